#include "support/settings/Variant.h"

#include "support/numbers/NumberConverter.h"
#include "support/text/StringUtilities.h"

namespace Kelvra {
namespace Support {

Variant::Variant() : m_value(), m_type(VARIANT_NULL)
{
}

Variant::Variant(const Variant& other) : m_value(other.m_value), m_type(other.m_type)
{
}

Variant::Variant(const kelvra_wstring& value) : m_value(value), m_type(VARIANT_WSTRING)
{
}

Variant::Variant(const wchar_t* value) : m_value(value), m_type(VARIANT_WSTRING)
{
}

Variant::Variant(const std::string& value) : m_value(value), m_type(VARIANT_STRING)
{
}

Variant::Variant(const char* value) : m_value(value), m_type(VARIANT_STRING)
{
}

Variant::Variant(unsigned short value)
    : m_value(NumberConverter::ConvertUInt16ToWString(value)), m_type(VARIANT_UINT16)
{
}

Variant::Variant(unsigned int value)
    : m_value(NumberConverter::ConvertUInt32ToWString(value)), m_type(VARIANT_UINT32)
{
}

Variant::Variant(unsigned long value)
    : m_value(NumberConverter::ConvertUInt64ToWString(value)), m_type(VARIANT_UINT64)
{
}

Variant::Variant(unsigned long long value)
    : m_value(NumberConverter::ConvertUInt64ToWString(value)), m_type(VARIANT_UINT64)
{
}

Variant::Variant(short value) : m_value(NumberConverter::ConvertInt16ToWString(value)), m_type(VARIANT_INT16)
{
}

Variant::Variant(int value) : m_value(NumberConverter::ConvertInt32ToWString(value)), m_type(VARIANT_INT32)
{
}

Variant::Variant(long value) : m_value(NumberConverter::ConvertInt64ToWString(value)), m_type(VARIANT_INT64)
{
}

Variant::Variant(long long value) : m_value(NumberConverter::ConvertInt64ToWString(value)), m_type(VARIANT_INT64)
{
}

Variant::Variant(bool value) : m_value(value ? "1" : "0"), m_type(VARIANT_BOOL)
{
}

Variant& Variant::operator=(const Variant& other)
{
    if (this != &other)
    {
        m_value = other.m_value;
        m_type = other.m_type;
    }
    return *this;
}

std::string Variant::GetStringValue() const
{
    return m_value.GetAsAnsiString(ENC_UTF_8);
}

uint16_t Variant::GetUInt16Value() const
{
    return NumberConverter::ConvertWStringToUInt16(m_value, true);
}

uint32_t Variant::GetUInt32Value() const
{
    return NumberConverter::ConvertWStringToUInt32(m_value, true);
}

uint64_t Variant::GetUInt64Value() const
{
    return NumberConverter::ConvertWStringToUInt64(m_value, true);
}

uint64_t Variant::GetUIntNativeValue() const
{
    return NumberConverter::ConvertWStringToUIntNative(m_value, true);
}

int16_t Variant::GetInt16Value() const
{
    return NumberConverter::ConvertWStringToInt16(m_value, true);
}

int32_t Variant::GetInt32Value() const
{
    return NumberConverter::ConvertWStringToInt32(m_value, true);
}

int64_t Variant::GetInt64Value() const
{
    return NumberConverter::ConvertWStringToInt64(m_value, true);
}

int64_t Variant::GetIntNativeValue() const
{
    return NumberConverter::ConvertWStringToIntNative(m_value, true);
}

bool Variant::GetBoolValue() const
{
    if (m_type == VARIANT_NULL || m_value.IsNull() || m_value.IsEmpty())
    {
        return false;
    }
    std::string text = GetStringValue();
    if (m_type != VARIANT_WSTRING && m_type != VARIANT_STRING)
    {
        return text[0] != '0';
    }
    if (CompareCI(text.c_str(), "false") == 0 || CompareCI(text.c_str(), "no") == 0)
    {
        return false;
    }
    if (m_value.GetLength() > 1)
    {
        return true;
    }
    switch (text[0])
    {
    case '0':
    case 'F':
    case 'f':
    case 'N':
    case 'n':
        return false;
    default:
        return true;
    }
}

void Variant::Swap(Variant& other) noexcept
{
    m_value.Swap(other.m_value);
    VariantType type = m_type;
    m_type = other.m_type;
    other.m_type = type;
}

void swap(Variant& left, Variant& right) noexcept
{
    left.Swap(right);
}

} // namespace Support
} // namespace Kelvra
