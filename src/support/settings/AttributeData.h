#ifndef KELVRA_SUPPORT_ATTRIBUTEDATA_H
#define KELVRA_SUPPORT_ATTRIBUTEDATA_H

#include "support/text/kelvra_wstring.h"

#include <cstdint>

namespace Kelvra {
namespace Support {

/// The kinds of attribute values; 1 is not used.
enum AttributeType
{
    ATTR_POINTER = 0,
    ATTR_WSTRING = 2,
    ATTR_INT32 = 3,
    ATTR_UINT32 = 4,
    ATTR_INT16 = 5,
    ATTR_UINT16 = 6,
    ATTR_INT_NATIVE = 7,
    ATTR_UINT_NATIVE = 8
};

/// One typed, immutable attribute or property value, made on the heap by the
/// factories. Asking for another kind raises InvalidOperationException,
/// except that the 32-bit and native getters also take the narrower kinds
/// listed with them.
class AttributeData
{
public:
    /// An ATTR_UINT32 holding 0.
    AttributeData();
    ~AttributeData();

    AttributeData(const AttributeData&) = delete;
    AttributeData& operator=(const AttributeData&) = delete;

    static AttributeData* MakeNewInt16AttributeData(int16_t value);
    static AttributeData* MakeNewUInt16AttributeData(uint16_t value);
    static AttributeData* MakeNewInt32AttributeData(int32_t value);
    static AttributeData* MakeNewUInt32AttributeData(uint32_t value);
    static AttributeData* MakeNewIntNativeAttributeData(int64_t value);
    static AttributeData* MakeNewUIntNativeAttributeData(uint64_t value);
    /// An opaque number, never dereferenced or freed.
    static AttributeData* MakeNewPointerAttributeData(uint64_t value);
    /// Takes ownership of `value` (deleted also when making the value fails).
    static AttributeData* MakeNewWStringAttributeData(kelvra_wstring* value);
    static AttributeData* MakeNewWStringAttributeData(const kelvra_wstring& value);
    /// From the value's byte form in machine order: a 32-bit byte count and
    /// UTF-16 code units for ATTR_WSTRING, else 2, 4 or 8 bytes.
    static AttributeData* MakeNewAttributeDataFromKelvraByte(AttributeType type, const unsigned char* bytes);

    AttributeData* Clone() const;

    AttributeType GetType() const { return m_type; }
    uint64_t GetPointerValue() const;
    /// Still owned by this value.
    kelvra_wstring* GetWStringValue() const;
    int16_t GetInt16Value() const;
    uint16_t GetUInt16Value() const;
    /// Also ATTR_INT16 (sign-extended) and ATTR_UINT16.
    int32_t GetInt32Value() const;
    /// Also ATTR_UINT16.
    uint32_t GetUInt32Value() const;
    /// Also ATTR_INT32 (sign-extended).
    int64_t GetIntNativeValue() const;
    /// Also ATTR_UINT32.
    uint64_t GetUIntNativeValue() const;

    /// Different kinds are unequal; same kinds compare their values.
    bool operator==(const AttributeData& other) const;
    bool operator!=(const AttributeData& other) const { return !(*this == other); }
    /// Different kinds order by kind number.
    bool operator<(const AttributeData& other) const;

private:
    AttributeData(AttributeType type, uint64_t value);

    [[noreturn]] void ThrowWrongKind(const char* getter, int line) const;

    AttributeType m_type;
    union
    {
        uint64_t m_value;
        kelvra_wstring* m_wstring;
    };
};

} // namespace Support
} // namespace Kelvra

#endif
