#ifndef KELVRA_SUPPORT_CTOSQLIDENTENCODINGFUNCTOR_H
#define KELVRA_SUPPORT_CTOSQLIDENTENCODINGFUNCTOR_H

#include "support/conversions/ConversionResult.h"
#include "support/conversions/IConversionListener.h"
#include "support/conversions/ctosql/CToSqlText.h"
#include "support/text/EncodingType.h"
#include "support/types/SqlTypeMetadata.h"

#include <cstdint>
#include <cstring>

namespace Kelvra {
namespace Support {

class SqlCTypeMetadata;

/// Application text into a character column of the same encoding, N bytes per code
/// unit (1, 2 or 4): the bytes are copied and followed by one zero code unit. Text
/// with more characters than the column holds is cut after the last whole character
/// that fits and refused (22001); the value's length is then the bytes kept. Broken
/// Unicode text is an invalid character value and nothing is copied.
template <std::uint8_t N>
class CToSqlIdentEncodingFunctor
{
public:
    CToSqlIdentEncodingFunctor(const SqlCTypeMetadata&, const SqlTypeMetadata& sqlMeta)
        : m_capturedLength(CToSqlText::GetCapturedLength(sqlMeta)),
          m_columnCharacters(CToSqlText::GetColumnCharacters(sqlMeta)), m_encoding(sqlMeta.GetEncoding())
    {
    }

    /// The value's size before the call: the column's most bytes and a terminator, or
    /// less when the source is shorter.
    std::uint64_t TargetLengthFor(long long sourceLength) const
    {
        const std::uint64_t needed = static_cast<std::uint64_t>(sourceLength < 0 ? 0 : sourceLength) + N;
        return needed < m_capturedLength ? needed : m_capturedLength;
    }
    std::uint64_t GetCapturedLength() const { return m_capturedLength; }

    void operator()(const void* source, long long sourceLength, void* target, long long& length,
                    IConversionListener& listener)
    {
        const long long capacity = length;
        const long long size = sourceLength < 0 ? 0 : sourceLength;
        length = 0;
        if (capacity < N)
        {
            // Not even room for the terminator (a column of no characters, say).
            if (size > 0)
            {
                listener.Post(ConversionResult::MAKE_STRING_TRUNCATION_ERR());
            }
            return;
        }
        std::uint8_t* const out = static_cast<std::uint8_t*>(target);
        if (!CToSqlText::IsWellFormed(source, size, m_encoding))
        {
            std::memset(out, 0, N);
            listener.Post(ConversionResult::MAKE_INVALID_CHAR_VAL_FOR_CAST());
            return;
        }
        const long long kept = CToSqlText::FitPrefix(source, size, m_encoding, m_columnCharacters, capacity - N);
        if (kept > 0)
        {
            std::memcpy(out, source, static_cast<size_t>(kept));
        }
        std::memset(out + kept, 0, N);
        if (kept < size)
        {
            listener.Post(ConversionResult::MAKE_STRING_TRUNCATION_ERR());
            length = -kept;
            return;
        }
        length = size;
    }

private:
    std::uint64_t m_capturedLength;
    std::uint64_t m_columnCharacters;
    EncodingType m_encoding;
};

} // namespace Support
} // namespace Kelvra

#endif
