#ifndef KELVRA_DSI_ICOLLATOR_H
#define KELVRA_DSI_ICOLLATOR_H

#include <cstdint>

namespace Kelvra {
namespace DSI {

/// Orders two character values given as bytes in one encoding.
class ICollator
{
public:
    virtual ~ICollator() {}

    /// Negative, 0 or positive as left sorts before, equal to or after right.
    virtual int32_t Compare(const uint8_t* left, uint32_t leftLength, const uint8_t* right,
                            uint32_t rightLength) = 0;
};

} // namespace DSI
} // namespace Kelvra

#endif
