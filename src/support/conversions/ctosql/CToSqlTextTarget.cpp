#include "support/conversions/ctosql/CToSqlTextTarget.h"

#include "support/conversions/ConversionResult.h"
#include "support/conversions/IConversionListener.h"
#include "support/conversions/ctosql/CToSqlText.h"
#include "support/text/EncodingInfo.h"
#include "support/text/ICUCallGuard.h"
#include "support/types/SqlTypeMetadata.h"

#include <unicode/ucnv.h>

#include <cstring>

namespace Kelvra {
namespace Support {

namespace {

// ASCII text in an encoding that is neither ASCII-compatible nor UTF-16/32 (EBCDIC
// code pages, say): ICU converts it. False when it cannot.
bool WriteThroughIcu(const char* text, std::size_t n, EncodingType encoding, std::uint8_t* out, std::size_t room)
{
    UErrorCode status = U_ZERO_ERROR;
    // Opens and closes both converters inside ICU.
    ICUCallGuard call;
    const int32_t written = ucnv_convert(EncodingInfo::GetEncodingName(encoding), "US-ASCII",
                                         reinterpret_cast<char*>(out), static_cast<int32_t>(room), text,
                                         static_cast<int32_t>(n), &status);
    return U_SUCCESS(status) && static_cast<std::size_t>(written) == n;
}

} // namespace

CToSqlTextTarget::CToSqlTextTarget(const SqlTypeMetadata& sqlMeta, std::uint64_t longestText)
    : m_characters(CToSqlText::GetColumnCharacters(sqlMeta)), m_encoding(sqlMeta.GetEncoding()),
      m_unit(EncodingInfo::GetNumBytesInCodeUnit(sqlMeta.GetEncoding()))
{
    if (m_characters > longestText)
    {
        m_characters = longestText;
    }
}

void CToSqlTextTarget::Write(const char* text, std::size_t n, void* target, long long& length,
                             IConversionListener& listener, CutRule rule) const
{
    const long long capacity = length;
    length = 0;
    if (capacity < m_unit)
    {
        listener.Post(CUT_IS_OUT_OF_RANGE == rule ? ConversionResult::MAKE_NUMERIC_OUT_OF_RANGE(CONV_OVERFLOW_INVALID)
                                                  : ConversionResult::MAKE_STRING_TRUNCATION_ERR());
        return;
    }
    const bool refuse = CUT_IS_TRUNCATION != rule;
    std::uint8_t* const out = static_cast<std::uint8_t*>(target);
    // Whole characters only; the terminator's code unit stays free.
    std::uint64_t fit = static_cast<std::uint64_t>(capacity / m_unit) - 1;
    if (fit > m_characters)
    {
        fit = m_characters;
    }
    std::size_t count = n;
    const bool cut = n > fit;
    if (cut)
    {
        if (refuse)
        {
            std::memset(out, 0, m_unit);
            listener.Post(CUT_IS_OUT_OF_RANGE == rule ? ConversionResult::MAKE_NUMERIC_OUT_OF_RANGE(CONV_OVERFLOW_INVALID)
                                                      : ConversionResult::MAKE_STRING_TRUNCATION_ERR());
            return;
        }
        count = static_cast<std::size_t>(fit);
    }

    const bool bigEndian = ENC_UTF_16BE == m_encoding || ENC_UTF_32BE == m_encoding;
    const bool wide = ENC_UTF_16LE == m_encoding || ENC_UTF_32LE == m_encoding || bigEndian;
    if (wide)
    {
        std::memset(out, 0, (count + 1) * m_unit);
        for (std::size_t i = 0; i < count; ++i)
        {
            out[i * m_unit + (bigEndian ? m_unit - 1 : 0)] = static_cast<std::uint8_t>(text[i]);
        }
    }
    else if (1 == m_unit && EncodingInfo::IsAsciiCompatible(m_encoding))
    {
        std::memcpy(out, text, count);
        out[count] = 0;
    }
    else if (!WriteThroughIcu(text, count, m_encoding, out, static_cast<std::size_t>(capacity) - m_unit))
    {
        std::memset(out, 0, m_unit);
        listener.Post(ConversionResult::MAKE_NUMERIC_OUT_OF_RANGE(CONV_OVERFLOW_INVALID));
        return;
    }
    else
    {
        std::memset(out + count * m_unit, 0, m_unit);
    }

    const long long bytes = static_cast<long long>(count * m_unit);
    if (cut)
    {
        listener.Post(ConversionResult::MAKE_STRING_TRUNCATION_ERR());
        length = -bytes;
        return;
    }
    length = bytes;
}

} // namespace Support
} // namespace Kelvra
