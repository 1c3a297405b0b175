/*
 * Defines the conversion switches, two of them aliases of flags in other classes, and two helpers:
 * one raises a conversion result's error, the other stores text in an SqlData holder in the
 * encoding its metadata names.
 */
#include "support/conversions/ConversionUtilities.h"

#include "support/conversions/ConversionResult.h"
#include "support/exceptions/InvalidOperationException.h"
#include "support/exceptions/KelvraThrow.h"
#include "support/exceptions/SupportError.h"
#include "support/numbers/NumberConverter.h"
#include "support/text/kelvra_wstring.h"
#include "support/types/SqlData.h"
#include "support/types/SqlTypeMetadata.h"

#include <new>

#include <cstring>
#include <limits>
#include <string>
#include <vector>

namespace Kelvra {
namespace Support {

// A reference, not a copy: a write through either name changes the same flag, so the two classes
// cannot disagree.
bool& ConversionUtilities::s_keepNumstringLeadingZero = SqlTypeMetadata::s_keepNumstringLeadingZero;
bool ConversionUtilities::s_numstringTruncateZero = true;
bool ConversionUtilities::s_padIntervalLeadingField = false;
bool ConversionUtilities::s_keepZeroTimestampFraction = false;
bool ConversionUtilities::s_keepZeroTimeFraction = false;
bool& ConversionUtilities::s_UseStdlibStrtod = NumberConverter::s_useStdlibStrtod;

// Both pointers are dereferenced untested and must not be null. Check is told to throw, so errors
// leave as exceptions and a normal return is false, after a warning. The result is not freed here.
bool ConversionUtilities::CheckConversionResultUnsafe(IWarningListener* listener,
                                                      const ConversionResult* result,
                                                      std::int16_t column, std::int64_t row)
{
    return result->Check(*listener, column, row, true);
}

void ConversionUtilities::ConvertWStringToSqlData(const kelvra_wstring& source, SqlData& target)
{
    // Handled before the type check, so a null source is accepted for a holder of any type.
    if (source.IsNull())
    {
        target.SetNull(true);
        return;
    }
    // Text is copied into the holder's buffer after SetLength, which fixed-size
    // holders ignore: a text into one of them would overrun its embedded value.
    const SqlTypeMetadata* metadata = target.GetMetadata();
    // Missing metadata counts as TDW_SQL_NOTYPE. That value must lie outside both ranges below,
    // because metadata is dereferenced later without another test.
    const TDWType type = (nullptr != metadata) ? metadata->GetTDWType() : TDW_SQL_NOTYPE;
    const bool takesText = ((TDW_SQL_CHAR <= type) && (type <= TDW_SQL_WLONGVARCHAR)) ||
                           ((TDW_SQL_BINARY <= type) && (type <= TDW_SQL_LONGVARBINARY));
    if (!takesText)
    {
        std::vector<kelvra_wstring> msgParams;
        msgParams.push_back(kelvra_wstring("ConvertWStringToSqlData"));
        msgParams.push_back(kelvra_wstring(__FILE__));
        msgParams.push_back(kelvra_wstring(std::to_string(__LINE__)));
        KLTHROW(InvalidOperationException(SupportError(KL_ERR_INVALID_OPR), msgParams));
    }
    // Clears a null mark that the holder may still carry from earlier use.
    target.SetNull(false);

    if (ENC_UTF_16LE == metadata->GetEncoding())
    {
        // The wide string's own form: the code units are the bytes.
        const std::uint32_t byteCount = static_cast<std::uint32_t>(source.GetLengthInBytes());
        target.SetLength(byteCount);
        if (0 != byteCount)
        {
            std::memcpy(target.GetBuffer(), source.GetConstBuffer(), byteCount);
        }
        return;
    }
    const std::string encoded = source.GetAsAnsiString(metadata->GetEncoding());
    // Tested before the narrowing cast: a size of 4294967296 would become 0 and store an empty
    // value.
    if (encoded.size() > std::numeric_limits<std::uint32_t>::max())
    {
        throw std::bad_alloc();
    }
    const std::uint32_t byteCount = static_cast<std::uint32_t>(encoded.size());
    // The length excludes the terminating zero, and it is set before GetBuffer is asked for the
    // destination.
    target.SetLength(byteCount);
    if (0 != byteCount)
    {
        std::memcpy(target.GetBuffer(), encoded.data(), byteCount);
    }
}

} // namespace Support
} // namespace Kelvra
