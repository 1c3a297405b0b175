/*
 * Widens an integer attribute of 16-bit, 32-bit or native width to 64 bits by switching on its
 * stored type. The two readers mirror each other: each takes both signed and unsigned kinds and
 * refuses a number its own result type cannot hold. The output is written only on success, so a
 * refused call leaves the caller's value as it was.
 */
#include "dsi/properties/DSIAttributeValues.h"

#include <limits>

namespace Kelvra {
namespace DSI {

using Support::AttributeData;

bool DSIAttributeValues::TryGetUnsigned(const AttributeData& data, uint64_t& value)
{
    int64_t signedValue = 0;
    switch (data.GetType())
    {
    case Support::ATTR_UINT16:
        value = data.GetUInt16Value();
        return true;
    case Support::ATTR_UINT32:
    case Support::ATTR_UINT_NATIVE:
        value = data.GetUIntNativeValue();
        return true;
    case Support::ATTR_INT16:
        signedValue = data.GetInt16Value();
        break;
    case Support::ATTR_INT32:
    case Support::ATTR_INT_NATIVE:
        signedValue = data.GetIntNativeValue();
        break;
    default:
        return false;
    }
    // The cast below would turn -1 into 18446744073709551615, so negatives are refused first; zero
    // passes.
    if (signedValue < 0)
    {
        return false;
    }
    value = static_cast<uint64_t>(signedValue);
    return true;
}

bool DSIAttributeValues::TryGetSigned(const AttributeData& data, int64_t& value)
{
    uint64_t unsignedValue = 0;
    switch (data.GetType())
    {
    case Support::ATTR_INT16:
        value = data.GetInt16Value();
        return true;
    case Support::ATTR_INT32:
    case Support::ATTR_INT_NATIVE:
        value = data.GetIntNativeValue();
        return true;
    case Support::ATTR_UINT16:
        value = data.GetUInt16Value();
        return true;
    case Support::ATTR_UINT32:
    case Support::ATTR_UINT_NATIVE:
        unsignedValue = data.GetUIntNativeValue();
        // The largest number accepted is 9223372036854775807; one more has no signed 64-bit
        // counterpart.
        if (unsignedValue > static_cast<uint64_t>(std::numeric_limits<int64_t>::max()))
        {
            return false;
        }
        value = static_cast<int64_t>(unsignedValue);
        return true;
    default:
        return false;
    }
}

} // namespace DSI
} // namespace Kelvra
