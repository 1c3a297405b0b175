#ifndef KELVRA_SUPPORT_VARIANT_H
#define KELVRA_SUPPORT_VARIANT_H

#include "support/text/kelvra_wstring.h"

#include <cstdint>
#include <string>

namespace Kelvra {
namespace Support {

/// The kind of value a Variant was made from.
enum VariantType
{
    VARIANT_WSTRING = 0,
    VARIANT_STRING = 1,
    VARIANT_UINT16 = 2,
    VARIANT_UINT32 = 3,
    VARIANT_UINT64 = 4,
    VARIANT_INT16 = 5,
    VARIANT_INT32 = 6,
    VARIANT_INT64 = 7,
    VARIANT_NULL = 8,
    VARIANT_BOOL = 9
};

/// One connection-setting value: kept as wide text with the kind it was made
/// from. Numeric getters parse the text strictly, whatever the kind;
/// comparisons look at the text only.
class Variant
{
public:
    Variant();
    Variant(const Variant& other);
    Variant(const kelvra_wstring& value);
    Variant(const wchar_t* value);
    Variant(const std::string& value);
    Variant(const char* value);
    Variant(unsigned short value);
    Variant(unsigned int value);
    Variant(unsigned long value);
    Variant(unsigned long long value);
    Variant(short value);
    Variant(int value);
    Variant(long value);
    Variant(long long value);
    Variant(bool value);

    Variant& operator=(const Variant& other);
    template <typename T>
    Variant& operator=(const T& value)
    {
        Variant made(value);
        Swap(made);
        return *this;
    }

    VariantType GetValueType() const { return m_type; }
    const kelvra_wstring& GetWStringValue() const { return m_value; }
    /// The text in UTF-8.
    std::string GetStringValue() const;

    uint16_t GetUInt16Value() const;
    uint32_t GetUInt32Value() const;
    uint64_t GetUInt64Value() const;
    uint64_t GetUIntNativeValue() const;
    int16_t GetInt16Value() const;
    int32_t GetInt32Value() const;
    int64_t GetInt64Value() const;
    int64_t GetIntNativeValue() const;
    bool GetBoolValue() const;

    bool operator==(const Variant& other) const { return m_value == other.m_value; }
    bool operator!=(const Variant& other) const { return !(m_value == other.m_value); }
    bool operator<(const Variant& other) const { return m_value < other.m_value; }

    void Swap(Variant& other) noexcept;

private:
    kelvra_wstring m_value;
    VariantType m_type;
};

void swap(Variant& left, Variant& right) noexcept;

} // namespace Support
} // namespace Kelvra

#endif
