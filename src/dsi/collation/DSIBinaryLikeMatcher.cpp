#include "dsi/collation/DSIBinaryLikeMatcher.h"

using namespace Kelvra::Support;

namespace Kelvra {
namespace DSI {

DSIBinaryLikeMatcher::DSIBinaryLikeMatcher(const uint8_t* pattern, uint32_t patternLength,
                                           const uint8_t* escape, uint32_t escapeLength,
                                           EncodingType encoding, LikePatternRules rules)
    : DSIBinaryLikeHelper(encoding, rules)
{
    m_unitSize = GetUnitSize();
    std::vector<MetaChar> wildcards;
    ParsePatternAndEscapeStrings(pattern, patternLength, escape, escapeLength, wildcards, m_pattern);
    BuildNodes(m_pattern, wildcards, m_nodes);
}

DSIBinaryLikeMatcher::~DSIBinaryLikeMatcher()
{
}

bool DSIBinaryLikeMatcher::ConvertAndMatch(const void* value, uint32_t length) const
{
    if (value == nullptr)
    {
        if (length != 0)
        {
            return false;
        }
        static const uint8_t s_empty = 0;
        value = &s_empty;
    }
    return MatchImpl(static_cast<const uint8_t*>(value), length);
}

bool DSIBinaryLikeMatcher::MatchImpl(const uint8_t* value, uint32_t length) const
{
    const size_t count = m_nodes.size();
    if (count == 0)
    {
        return false;
    }

    uint32_t offset = 0;
    size_t index = 0;
    // The percent node that a failure returns to, and where its literal was last found.
    int32_t activePercent = -1;
    uint32_t activeFound = 0;

    while (index < count)
    {
        const LikeNode& node = m_nodes[index];
        const bool isLast = index + 1 == count;

        if (isLast)
        {
            // A final bare percent takes whatever is left.
            if (node.kind == LIKE_NODE_PERCENT && node.length == 0)
            {
                return true;
            }
            // A failing final percent cannot be helped by moving an earlier one:
            // it already takes the last occurrence.
            if (EndsWith(value, length, offset, node))
            {
                return true;
            }
            if (node.kind == LIKE_NODE_PERCENT)
            {
                return false;
            }
        }
        else if (node.kind == LIKE_NODE_PERCENT)
        {
            uint32_t found = 0;
            if (!Search(value, length, offset, node, found))
            {
                // No later placement of earlier percents can make this literal appear.
                return false;
            }
            activePercent = static_cast<int32_t>(index);
            activeFound = found;
            offset = found + static_cast<uint32_t>(node.length);
            ++index;
            continue;
        }
        else
        {
            bool matched;
            if (node.kind == LIKE_NODE_UNDERSCORE)
            {
                matched = SkipN(value, length, offset, node.count);
            }
            else
            {
                matched = StartsWith(value, length, offset, node);
                if (matched)
                {
                    offset += static_cast<uint32_t>(node.length);
                }
            }
            if (matched)
            {
                ++index;
                continue;
            }
        }

        // Backtrack: move the nearest percent to its next occurrence and match the
        // nodes after it again. The occurrence strictly advances, so this ends.
        if (node.percentIndex < 0 || node.percentIndex != activePercent)
        {
            return false;
        }
        const LikeNode& percent = m_nodes[static_cast<size_t>(activePercent)];
        uint32_t found = 0;
        if (!Search(value, length, activeFound + m_unitSize, percent, found))
        {
            return false;
        }
        activeFound = found;
        offset = found + static_cast<uint32_t>(percent.length);
        index = static_cast<size_t>(activePercent) + 1;
    }
    return false;
}

} // namespace DSI
} // namespace Kelvra
