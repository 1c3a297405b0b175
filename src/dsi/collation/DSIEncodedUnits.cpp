#include "dsi/collation/DSIEncodedUnits.h"

#include "support/text/EncodingInfo.h"
#include "support/text/kelvra_wstring.h"

#include <cstring>

using namespace Kelvra::Support;

namespace Kelvra {
namespace DSI {

DSIEncodedUnits::DSIEncodedUnits(EncodingType encoding)
    : m_encoding(encoding),
      m_unitSize(EncodingInfo::GetNumBytesInCodeUnit(encoding)),
      // Other encodings count units: one unit for each character of the
      // single-byte ones and of UTF-32, one byte of the other multi-byte ones.
      m_form(encoding == ENC_UTF_8      ? FORM_UTF_8
             : encoding == ENC_UTF_16LE ? FORM_UTF_16LE
             : encoding == ENC_UTF_16BE ? FORM_UTF_16BE
                                        : FORM_FIXED)
{
    m_percent = EncodeUnit('%');
    m_underscore = EncodeUnit('_');
    m_space = EncodeUnit(' ');
    m_tab = EncodeUnit('\t');
}

std::string DSIEncodedUnits::EncodeUnit(char ch) const
{
    const std::string encoded = kelvra_wstring(ch, 1).GetAsAnsiString(m_encoding);
    if (encoded.size() != m_unitSize)
    {
        return std::string();
    }
    return encoded;
}

bool DSIEncodedUnits::IsUnit(const uint8_t* bytes, uint32_t offset, const std::string& unit) const
{
    return !unit.empty() && std::memcmp(bytes + offset, unit.data(), m_unitSize) == 0;
}

uint32_t DSIEncodedUnits::RightTrimmedLength(const uint8_t* bytes, uint32_t length) const
{
    if (bytes == nullptr)
    {
        return 0;
    }
    // Only whole units are blanks: a value whose length is not a multiple of the
    // unit ends in a partial unit, which is data.
    if (length % m_unitSize != 0)
    {
        return length;
    }
    while (length >= m_unitSize)
    {
        const uint32_t last = length - m_unitSize;
        if (!IsUnit(bytes, last, m_space) && !IsUnit(bytes, last, m_tab))
        {
            break;
        }
        length = last;
    }
    return length;
}

bool DSIEncodedUnits::OnlySpacesFrom(const uint8_t* bytes, uint32_t offset, uint32_t length) const
{
    if (offset >= length)
    {
        return true;
    }
    if ((length - offset) % m_unitSize != 0)
    {
        return false;
    }
    for (uint32_t at = offset; at < length; at += m_unitSize)
    {
        if (!IsUnit(bytes, at, m_space))
        {
            return false;
        }
    }
    return true;
}

} // namespace DSI
} // namespace Kelvra
