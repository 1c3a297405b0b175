#include "dsi/collation/DSIBinaryHasherWithRightTrimmer.h"

using namespace Kelvra::Support;

namespace Kelvra {
namespace DSI {

DSIBinaryHasherWithRightTrimmer::DSIBinaryHasherWithRightTrimmer(EncodingType encoding) : m_trimmer(RightTrimmer::CreateRightTrimmer(encoding))
{
}

DSIBinaryHasherWithRightTrimmer::~DSIBinaryHasherWithRightTrimmer()
{
}

uint32_t DSIBinaryHasherWithRightTrimmer::Hash(const uint8_t* value, uint32_t length)
{
    if (value == nullptr)
    {
        return m_seed;
    }
    const RightTrimmer::TrimResult trimmed = m_trimmer->RightTrim(value, length);
    // An all-blank value trims to nothing but is still a value, not a null.
    static const uint8_t s_empty = 0;
    return HashBytes(trimmed.first != nullptr ? trimmed.first : &s_empty, trimmed.second);
}

} // namespace DSI
} // namespace Kelvra
