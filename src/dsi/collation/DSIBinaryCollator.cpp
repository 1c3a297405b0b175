#include "dsi/collation/DSIBinaryCollator.h"

#include <algorithm>
#include <cstring>

using namespace Kelvra::Support;

namespace Kelvra {
namespace DSI {

DSIBinaryCollator::DSIBinaryCollator(EncodingType encoding)
    : m_encoding(encoding),
      m_units(encoding),
      m_leftTrimmer(RightTrimmer::CreateRightTrimmer(encoding)),
      m_rightTrimmer(RightTrimmer::CreateRightTrimmer(encoding))
{
}

DSIBinaryCollator::~DSIBinaryCollator()
{
}

int32_t DSIBinaryCollator::Compare(const uint8_t* left, uint32_t leftLength, const uint8_t* right,
                                   uint32_t rightLength)
{
    return CompareBytes(left, leftLength, right, rightLength);
}

int32_t DSIBinaryCollator::CompareBytes(const uint8_t* left, uint32_t leftLength, const uint8_t* right,
                                        uint32_t rightLength) const
{
    const RightTrimmer::TrimResult leftTrimmed = m_leftTrimmer->RightTrim(left, leftLength);
    const RightTrimmer::TrimResult rightTrimmed = m_rightTrimmer->RightTrim(right, rightLength);
    left = leftTrimmed.first;
    leftLength = leftTrimmed.second;
    right = rightTrimmed.first;
    rightLength = rightTrimmed.second;
    const uint32_t common = std::min(leftLength, rightLength);
    if (common > 0)
    {
        const int order = std::memcmp(left, right, common);
        if (order != 0)
        {
            return order;
        }
    }
    if (leftLength == rightLength)
    {
        return 0;
    }
    return leftLength > rightLength ? 1 : -1;
}

} // namespace DSI
} // namespace Kelvra
