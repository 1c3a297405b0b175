#include "dsi/collation/DSIBinaryHasherWithRightTrimmer.h"

using namespace Kelvra::Support;

namespace Kelvra {
namespace DSI {

DSIBinaryHasherWithRightTrimmer::DSIBinaryHasherWithRightTrimmer(EncodingType encoding) : m_units(encoding)
{
}

DSIBinaryHasherWithRightTrimmer::~DSIBinaryHasherWithRightTrimmer()
{
}

uint32_t DSIBinaryHasherWithRightTrimmer::Hash(const uint8_t* value, uint32_t length)
{
    return HashBytes(value, m_units.RightTrimmedLength(value, length));
}

} // namespace DSI
} // namespace Kelvra
