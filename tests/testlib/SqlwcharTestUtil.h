#ifndef KELVRA_TESTS_SQLWCHARTESTUTIL_H
#define KELVRA_TESTS_SQLWCHARTESTUTIL_H

// SQLWCHAR text of either driver-manager width built from code points, and a
// model of the ODBC output rule, for the tests of both widths.

#include "support/text/EncodingType.h"
#include "support/text/kelvra_wstring.h"

#include <string>
#include <vector>

namespace SqlwcharTest {

using Kelvra::Support::EncodingType;
using Kelvra::Support::kelvra_wstring;

inline unsigned Width(EncodingType encoding)
{
    return encoding == Kelvra::Support::ENC_UTF_16LE ? 2 : 4;
}

// The code points as little-endian SQLWCHAR bytes of the encoding's width.
inline std::vector<unsigned char> Encode(const std::u32string& text, EncodingType encoding)
{
    std::vector<unsigned char> out;
    auto put = [&out](unsigned value, unsigned width) {
        for (unsigned i = 0; i < width; ++i)
        {
            out.push_back(static_cast<unsigned char>(value >> (8 * i)));
        }
    };
    for (char32_t c : text)
    {
        if (Width(encoding) == 4)
        {
            put(c, 4);
        }
        else if (c >= 0x10000)
        {
            put(0xD800 + ((c - 0x10000) >> 10), 2);
            put(0xDC00 + ((c - 0x10000) & 0x3FF), 2);
        }
        else
        {
            put(c, 2);
        }
    }
    return out;
}

inline kelvra_wstring FromCodePoints(const std::u32string& text)
{
    std::u16string units;
    for (char32_t c : text)
    {
        if (c >= 0x10000)
        {
            units.push_back(static_cast<char16_t>(0xD800 + ((c - 0x10000) >> 10)));
            units.push_back(static_cast<char16_t>(0xDC00 + ((c - 0x10000) & 0x3FF)));
        }
        else
        {
            units.push_back(static_cast<char16_t>(c));
        }
    }
    kelvra_wstring result(' ', 0);
    if (!units.empty())
    {
        UChar* buffer = result.GetWritableBuffer(static_cast<int>(units.size() * 2));
        std::copy(units.begin(), units.end(), buffer);
        result.ReleaseWritableBuffer(static_cast<int>(units.size() * 2));
    }
    return result;
}

inline std::u16string Units(const kelvra_wstring& s)
{
    if (s.IsNull())
    {
        return u"<null>";
    }
    return std::u16string(reinterpret_cast<const char16_t*>(s.GetConstBuffer()), s.GetLength());
}

// What the ODBC rule writes for a buffer of bufferBytes: the longest prefix of
// whole characters that leaves room for one terminator unit.
struct Expected
{
    std::vector<unsigned char> bytes; // the prefix, without terminator
    bool truncated;
    bool writesTerminator;
};

inline Expected Model(const std::u32string& text, long long bufferBytes, EncodingType encoding)
{
    const unsigned w = Width(encoding);
    Expected e;
    const long long whole = bufferBytes - bufferBytes % w;
    if (whole < w)
    {
        e.truncated = true;
        e.writesTerminator = false;
        return e;
    }
    const long long room = whole - w;
    std::u32string prefix;
    long long used = 0;
    for (char32_t c : text)
    {
        const long long size = Encode(std::u32string(1, c), encoding).size();
        if (used + size > room)
        {
            break;
        }
        used += size;
        prefix.push_back(c);
    }
    e.bytes = Encode(prefix, encoding);
    e.truncated = prefix.size() < text.size();
    e.writesTerminator = true;
    return e;
}

} // namespace SqlwcharTest

#endif
