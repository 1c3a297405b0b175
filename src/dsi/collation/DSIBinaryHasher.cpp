#include "dsi/collation/DSIBinaryHasher.h"

#include "support/types/MurmurHashUtility.h"

using namespace Kelvra::Support;

namespace Kelvra {
namespace DSI {

DSIBinaryHasher::DSIBinaryHasher() : m_seed(0)
{
}

DSIBinaryHasher::~DSIBinaryHasher()
{
}

uint32_t DSIBinaryHasher::Hash(const uint8_t* value, uint32_t length)
{
    return HashBytes(value, length);
}

void DSIBinaryHasher::Seed(uint32_t seed)
{
    m_seed = seed;
}

uint32_t DSIBinaryHasher::HashBytes(const void* bytes, uint32_t length) const
{
    if (bytes == nullptr)
    {
        return m_seed;
    }
    return static_cast<uint32_t>(MurmurHashUtility::Hash(bytes, length, m_seed));
}

} // namespace DSI
} // namespace Kelvra
