#ifndef KELVRA_TESTS_CHARSOURCETESTSUPPORT_H
#define KELVRA_TESTS_CHARSOURCETESTSUPPORT_H

#include "RecordingConversionListener.h"

#include "support/conversions/ConversionResult.h"
#include "support/platform/AutoPtr.h"
#include "support/text/EncodingInfo.h"
#include "support/types/SqlCTypeMetadata.h"
#include "support/types/SqlCTypeMetadataFactory.h"
#include "support/types/SqlTypeMetadata.h"
#include "support/types/SqlTypeMetadataFactory.h"

#include <sql.h>
#include <sqlext.h>
#include <sqlucode.h>

#include <string>

namespace Kelvra {
namespace Support {

/// The outcome codes of the readers' tables: "" for none.
inline std::string Outcome(const RecordingConversionListener& listener)
{
    const ConversionResult* last = listener.Last();
    if (nullptr != last && CONV_INVALID_CHAR_VAL_FOR_CAST == last->GetConversionState())
    {
        return "22018";
    }
    if (nullptr != last && CONV_STRING_TRUNCATION_ERR == last->GetConversionState())
    {
        return "22001";
    }
    return Describe(last);
}

/// The two metadata a functor is built from.
struct PairMetadata
{
    PairMetadata(std::int16_t sqlType, bool isUnsigned, std::int16_t cType)
        : sql(SqlTypeMetadataFactory().CreateNewSqlTypeMetadata(sqlType, isUnsigned, TDW_BUFFER_OWNED)),
          c(SqlCTypeMetadataFactory().CreateNewSqlCTypeMetadata(cType))
    {
    }
    AutoPtr<SqlTypeMetadata> sql;
    AutoPtr<SqlCTypeMetadata> c;
};

/// Text as code units of a wide encoding; `high` replaces the character '~' by a
/// code point above U+00FF.
inline std::string Encode(const std::string& text, EncodingType encoding)
{
    const int unit = EncodingInfo::GetNumBytesInCodeUnit(encoding);
    const bool bigEndian = ENC_UTF_16BE == encoding || ENC_UTF_32BE == encoding;
    std::string out;
    for (char c : text)
    {
        std::string codeUnit(static_cast<size_t>(unit), '\0');
        if ('~' == c)
        {
            // U+0151, a character that 8-bit text cannot hold.
            codeUnit[bigEndian ? unit - 1 : 0] = '\x51';
            codeUnit[bigEndian ? unit - 2 : 1] = '\x01';
        }
        else
        {
            codeUnit[bigEndian ? unit - 1 : 0] = c;
        }
        out += codeUnit;
    }
    return out;
}

} // namespace Support
} // namespace Kelvra

#endif
