#include "support/types/TDWGuid.h"

#include "support/types/MurmurHashUtility.h"
#include "support/types/TypedValueErrors.h"

#include <cstring>

namespace Kelvra {
namespace Support {

static_assert(sizeof(uint32_t) + 2 * sizeof(uint16_t) + 8 == 16, "the ODBC GUID layout");

namespace
{
    const char HEX_DIGITS[] = "0123456789ABCDEF";

    int HexValue(char c)
    {
        if (c >= '0' && c <= '9')
        {
            return c - '0';
        }
        if (c >= 'A' && c <= 'F')
        {
            return c - 'A' + 10;
        }
        if (c >= 'a' && c <= 'f')
        {
            return c - 'a' + 10;
        }
        return -1;
    }

    /// Reads `count` hex digits (count / 2 bytes, high nibble first) into `value`.
    bool ReadHex(const char* text, size_t count, uint64_t& value)
    {
        value = 0;
        for (size_t i = 0; i < count; ++i)
        {
            const int digit = HexValue(text[i]);
            if (digit < 0)
            {
                return false;
            }
            value = (value << 4) | static_cast<uint64_t>(digit);
        }
        return true;
    }

    void WriteHex(char* out, uint64_t value, size_t count)
    {
        for (size_t i = count; i > 0; --i)
        {
            out[i - 1] = HEX_DIGITS[value & 0xF];
            value >>= 4;
        }
    }
}

TDWGuid::TDWGuid() : Data1(0), Data2(0), Data3(0), Data4{0, 0, 0, 0, 0, 0, 0, 0}, m_isValid(false)
{
}

TDWGuid::TDWGuid(uint32_t data1, uint16_t data2, uint16_t data3, const uint8_t* data4)
    : Data1(data1), Data2(data2), Data3(data3), Data4{0, 0, 0, 0, 0, 0, 0, 0}, m_isValid(true)
{
    if (nullptr != data4)
    {
        std::memcpy(Data4, data4, sizeof(Data4));
    }
}

TDWGuid::TDWGuid(const TDWGuid& other) : Data1(other.Data1), Data2(other.Data2), Data3(other.Data3), m_isValid(true)
{
    std::memcpy(Data4, other.Data4, sizeof(Data4));
}

TDWGuid& TDWGuid::operator=(const TDWGuid& other)
{
    Data1 = other.Data1;
    Data2 = other.Data2;
    Data3 = other.Data3;
    std::memcpy(Data4, other.Data4, sizeof(Data4));
    m_isValid = other.m_isValid;
    return *this;
}

TDWGuid::TDWGuid(const char* text, bool throwOnError) : TDWGuid()
{
    Set(text, throwOnError);
}

TDWGuid::TDWGuid(const char* text, size_t length, bool throwOnError) : TDWGuid()
{
    Set(text, length, throwOnError);
}

TDWGuid::TDWGuid(const std::string& text, bool throwOnError) : TDWGuid()
{
    Set(text, throwOnError);
}

TDWGuid::TDWGuid(const kelvra_wstring& text, bool throwOnError) : TDWGuid()
{
    Set(text, throwOnError);
}

void TDWGuid::Set(const char* text, size_t length, bool throwOnError)
{
    if (nullptr == text)
    {
        text = "";
        length = 0;
    }
    // Blanks (spaces only) are trimmed from both ends.
    while (length > 0 && ' ' == *text)
    {
        ++text;
        --length;
    }
    while (length > 0 && ' ' == text[length - 1])
    {
        --length;
    }
    const char* trimmed = text;
    const size_t trimmedLength = length;
    if (length > 0 && '{' == text[0])
    {
        if (length < 2 || '}' != text[length - 1])
        {
            length = 0; // An unmatched brace: refused below as a wrong length.
        }
        else
        {
            ++text;
            length -= 2;
        }
    }

    bool ok = TEXT_LENGTH == length && '-' == text[8] && '-' == text[13] && '-' == text[18] && '-' == text[23];
    uint64_t value = 0;
    if (ok && (ok = ReadHex(text, 8, value)))
    {
        Data1 = static_cast<uint32_t>(value);
    }
    if (ok && (ok = ReadHex(text + 9, 4, value)))
    {
        Data2 = static_cast<uint16_t>(value);
    }
    if (ok && (ok = ReadHex(text + 14, 4, value)))
    {
        Data3 = static_cast<uint16_t>(value);
    }
    for (size_t i = 0; ok && i < 8; ++i)
    {
        // Bytes 0 and 1 come from the fourth group, 2 to 7 from the fifth.
        const size_t at = (i < 2) ? 19 + 2 * i : 24 + 2 * (i - 2);
        if ((ok = ReadHex(text + at, 2, value)))
        {
            Data4[i] = static_cast<uint8_t>(value);
        }
    }
    m_isValid = ok;
    if (!ok && throwOnError)
    {
        ThrowTypedValueError(KL_ERR_INVALID_GUID_VALUE, std::string(trimmed, trimmedLength));
    }
}

void TDWGuid::Set(const char* text, bool throwOnError)
{
    Set(text, (nullptr == text) ? 0 : std::strlen(text), throwOnError);
}

void TDWGuid::Set(const std::string& text, bool throwOnError)
{
    Set(text.data(), text.size(), throwOnError);
}

void TDWGuid::Set(const kelvra_wstring& text, bool throwOnError)
{
    const std::string utf8 = text.GetAsAnsiString(ENC_UTF_8);
    Set(utf8.data(), utf8.size(), throwOnError);
}

int TDWGuid::Compare(const TDWGuid& other) const
{
    if (Data1 != other.Data1)
    {
        return Data1 < other.Data1 ? -1 : 1;
    }
    if (Data2 != other.Data2)
    {
        return Data2 < other.Data2 ? -1 : 1;
    }
    if (Data3 != other.Data3)
    {
        return Data3 < other.Data3 ? -1 : 1;
    }
    return std::memcmp(Data4, other.Data4, sizeof(Data4));
}

bool TDWGuid::operator==(const TDWGuid& other) const
{
    return 0 == Compare(other) && m_isValid == other.m_isValid;
}

bool TDWGuid::operator!=(const TDWGuid& other) const
{
    return !(*this == other);
}

bool TDWGuid::operator<(const TDWGuid& other) const
{
    return Compare(other) < 0;
}

bool TDWGuid::operator<=(const TDWGuid& other) const
{
    return *this == other || Compare(other) < 0;
}

bool TDWGuid::operator>(const TDWGuid& other) const
{
    return Compare(other) > 0;
}

bool TDWGuid::operator>=(const TDWGuid& other) const
{
    return *this == other || Compare(other) > 0;
}

void ToCharArrayHelper(const TDWGuid& guid, char* buffer, bool terminate)
{
    WriteHex(buffer, guid.Data1, 8);
    buffer[8] = '-';
    WriteHex(buffer + 9, guid.Data2, 4);
    buffer[13] = '-';
    WriteHex(buffer + 14, guid.Data3, 4);
    buffer[18] = '-';
    WriteHex(buffer + 19, guid.Data4[0], 2);
    WriteHex(buffer + 21, guid.Data4[1], 2);
    buffer[23] = '-';
    for (size_t i = 2; i < 8; ++i)
    {
        WriteHex(buffer + 24 + 2 * (i - 2), guid.Data4[i], 2);
    }
    if (terminate)
    {
        buffer[TDWGuid::TEXT_LENGTH] = '\0';
    }
}

void TDWGuid::ToCharArray(char* buffer, bool terminate) const
{
    ToCharArrayHelper(*this, buffer, terminate);
}

void TDWGuid::ToCharArray(char* buffer, size_t& length) const
{
    ToCharArrayHelper(*this, buffer, true);
    length = TEXT_LENGTH;
}

char* TDWGuid::ToCharArray(size_t& length) const
{
    char* buffer = new char[TEXT_LENGTH + 1];
    ToCharArrayHelper(*this, buffer, true);
    length = TEXT_LENGTH;
    return buffer;
}

std::string TDWGuid::ToString() const
{
    char buffer[TEXT_LENGTH + 1];
    ToCharArrayHelper(*this, buffer, true);
    return std::string(buffer, TEXT_LENGTH);
}

unsigned long long TDWGuid::Hash(const void* bytes, unsigned int seed) const
{
    return MurmurHashUtility::Hash(bytes, 16, seed);
}

} // namespace Support
} // namespace Kelvra
