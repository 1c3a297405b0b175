#include "dsi/collation/ExactNumericHasher.h"

#include "support/types/TDWExactNumericType.h"

using namespace Kelvra::Support;

namespace Kelvra {
namespace DSI {

uint32_t ExactNumericHasher::Hash(const uint8_t* value, uint32_t length)
{
    if (value == nullptr || length < sizeof(TDWExactNumericType))
    {
        return m_seed;
    }
    return static_cast<uint32_t>(reinterpret_cast<const TDWExactNumericType*>(value)->Hash(m_seed));
}

} // namespace DSI
} // namespace Kelvra
