#ifndef KELVRA_DSI_EXACTNUMERICHASHER_H
#define KELVRA_DSI_EXACTNUMERICHASHER_H

#include "dsi/collation/DSIBinaryHasher.h"

namespace Kelvra {
namespace DSI {

/// Hashes an exact numeric value held as a TDWExactNumericType by its canonical
/// key, so that equal numbers of different scale hash equally.
class ExactNumericHasher : public DSIBinaryHasher
{
public:
    uint32_t Hash(const uint8_t* value, uint32_t length) override;
};

} // namespace DSI
} // namespace Kelvra

#endif
