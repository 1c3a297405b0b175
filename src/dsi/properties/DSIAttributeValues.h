#ifndef KELVRA_DSI_DSIATTRIBUTEVALUES_H
#define KELVRA_DSI_DSIATTRIBUTEVALUES_H

#include "support/settings/AttributeData.h"

#include <cstdint>

namespace Kelvra {
namespace DSI {

/// Reads integer property values whatever integer kind the writer chose: the
/// ODBC layer and drivers may store an unsigned 32-bit where a key's reader
/// expects a native-width number, and a check must not turn that into a failure.
class DSIAttributeValues
{
public:
    /// True, with `value` set, for every integer kind; a negative signed value
    /// is refused. False for text and pointers.
    static bool TryGetUnsigned(const Support::AttributeData& data, uint64_t& value);
    /// True, with `value` set, for every integer kind that fits in 64 signed bits.
    static bool TryGetSigned(const Support::AttributeData& data, int64_t& value);
};

} // namespace DSI
} // namespace Kelvra

#endif
