#include "dsi/collation/DSIBinaryLikeHelper.h"

#include "support/exceptions/DiagState.h"
#include "support/exceptions/ErrorException.h"
#include "support/exceptions/KelvraThrow.h"
#include "support/text/kelvra_wstring.h"

#include <algorithm>
#include <cstring>
#include <limits>

using namespace Kelvra::Support;

namespace Kelvra {
namespace DSI {

DSIBinaryLikeHelper::DSIBinaryLikeHelper(EncodingType encoding, LikePatternRules rules)
    : DSIBinaryCollator(encoding), m_rules(rules)
{
}

DSIBinaryLikeHelper::~DSIBinaryLikeHelper()
{
}

void DSIBinaryLikeHelper::ParsePatternAndEscapeStrings(const uint8_t* pattern, uint32_t patternLength,
                                                       const uint8_t* escape, uint32_t escapeLength,
                                                       std::vector<MetaChar>& wildcards,
                                                       std::string& unescaped) const
{
    const DSIEncodedUnits& units = GetUnits();
    std::string escapeUnit;
    if (escape != nullptr && escapeLength > 0)
    {
        escapeUnit.assign(reinterpret_cast<const char*>(escape), escapeLength);
        if (escapeLength != units.GetUnitSize() || escapeUnit == units.GetPercent() ||
            escapeUnit == units.GetUnderscore())
        {
            std::vector<kelvra_wstring> params;
            params.push_back(kelvra_wstring(escape, static_cast<int>(escapeLength), GetEncoding()));
            KLTHROW(ErrorException(DIAG_INVALID_ESC_CHAR, DSI_ERROR, kelvra_wstring("InvalidEscapeChar"),
                                   params, -1, -1));
        }
    }
    if (pattern == nullptr)
    {
        patternLength = 0;
    }
    FindIndexesInString(pattern, patternLength, escapeUnit, wildcards, unescaped);
}

void DSIBinaryLikeHelper::RemoveEscapeCharsFromString(const uint8_t* pattern, uint32_t patternLength,
                                                      const std::string& escape, std::string& unescaped,
                                                      std::vector<uint32_t>& escapedPositions) const
{
    const DSIEncodedUnits& units = GetUnits();
    const uint32_t unit = units.GetUnitSize();
    unescaped.clear();
    unescaped.reserve(patternLength);
    uint32_t at = 0;
    while (at + unit <= patternLength)
    {
        if (!escape.empty() && units.IsUnit(pattern, at, escape))
        {
            const uint32_t next = at + unit;
            if (next + unit > patternLength ||
                !(units.IsUnit(pattern, next, escape) || units.IsUnit(pattern, next, units.GetPercent()) ||
                  units.IsUnit(pattern, next, units.GetUnderscore())))
            {
                if (m_rules == LIKE_RULES_SQL)
                {
                    KLTHROW(ErrorException(DIAG_INVALID_ESC_SQNCE, DSI_ERROR,
                                           kelvra_wstring("InvalidEscapeSequence"), -1, -1));
                }
                // Before an ordinary character, or at the end, the escape is one
                // itself ("\a" is the two characters "\" and "a").
                unescaped.append(reinterpret_cast<const char*>(pattern + at), unit);
                at = next;
                continue;
            }
            escapedPositions.push_back(static_cast<uint32_t>(unescaped.size()));
            unescaped.append(reinterpret_cast<const char*>(pattern + next), unit);
            at = next + unit;
            continue;
        }
        unescaped.append(reinterpret_cast<const char*>(pattern + at), unit);
        at += unit;
    }
    // A trailing partial unit is plain data: it can only match the same bytes.
    if (at < patternLength)
    {
        unescaped.append(reinterpret_cast<const char*>(pattern + at), patternLength - at);
    }
}

void DSIBinaryLikeHelper::FindIndexesInString(const uint8_t* pattern, uint32_t patternLength,
                                              const std::string& escape, std::vector<MetaChar>& wildcards,
                                              std::string& unescaped) const
{
    std::vector<uint32_t> escapedPositions;
    RemoveEscapeCharsFromString(pattern, patternLength, escape, unescaped, escapedPositions);

    const DSIEncodedUnits& units = GetUnits();
    const uint32_t unit = units.GetUnitSize();
    const uint8_t* text = reinterpret_cast<const uint8_t*>(unescaped.data());
    const uint32_t length = static_cast<uint32_t>(unescaped.size());
    size_t nextEscaped = 0;
    for (uint32_t at = 0; at + unit <= length; at += unit)
    {
        if (nextEscaped < escapedPositions.size() && escapedPositions[nextEscaped] == at)
        {
            ++nextEscaped;
            continue;
        }
        if (units.IsUnit(text, at, units.GetPercent()))
        {
            wildcards.push_back(MetaChar(at, LIKE_WILDCARD_PERCENT));
        }
        else if (units.IsUnit(text, at, units.GetUnderscore()))
        {
            wildcards.push_back(MetaChar(at, LIKE_WILDCARD_UNDERSCORE));
        }
    }
}

DSIBinaryLikeHelper::MetaChar DSIBinaryLikeHelper::GetMetaCharPair(size_t index,
                                                                   const std::vector<MetaChar>& wildcards)
{
    if (index >= wildcards.size())
    {
        return MetaChar(std::numeric_limits<uint32_t>::max(), LIKE_WILDCARD_NONE);
    }
    return wildcards[index];
}

namespace {

LikeNode MakeNode(int32_t kind, const std::string& text, uint32_t from, uint32_t to, int32_t count,
                  int32_t percentIndex)
{
    LikeNode node;
    node.kind = kind;
    node.length = static_cast<int32_t>(to - from);
    node.literal = node.length > 0 ? reinterpret_cast<const uint8_t*>(text.data()) + from : nullptr;
    node.count = count;
    node.percentIndex = percentIndex;
    return node;
}

} // namespace

void DSIBinaryLikeHelper::BuildNodes(const std::string& unescaped, const std::vector<MetaChar>& wildcards,
                                     std::vector<LikeNode>& nodes) const
{
    const uint32_t unit = GetUnitSize();
    const uint32_t length = static_cast<uint32_t>(unescaped.size());
    nodes.clear();
    if (wildcards.empty())
    {
        nodes.push_back(MakeNode(LIKE_NODE_LITERAL, unescaped, 0, length, 0, -1));
        return;
    }

    int32_t lastPercent = -1;
    const uint32_t firstStart = GetMetaCharPair(0, wildcards).first;
    if (firstStart > 0)
    {
        nodes.push_back(MakeNode(LIKE_NODE_LITERAL, unescaped, 0, firstStart, 0, -1));
    }

    size_t index = 0;
    while (index < wildcards.size())
    {
        // A run: wildcards in adjacent units. Underscores count once each; any
        // number of percents collapse into one placed after the underscores.
        int32_t underscores = 0;
        bool hasPercent = false;
        uint32_t runEnd = wildcards[index].first;
        for (;;)
        {
            const MetaChar current = GetMetaCharPair(index, wildcards);
            if (current.first != runEnd)
            {
                break;
            }
            if (current.second == LIKE_WILDCARD_UNDERSCORE)
            {
                ++underscores;
            }
            else
            {
                hasPercent = true;
            }
            runEnd += unit;
            ++index;
        }
        const MetaChar nextRun = GetMetaCharPair(index, wildcards);
        const uint32_t textEnd = nextRun.second == LIKE_WILDCARD_NONE ? length : nextRun.first;

        if (underscores > 0)
        {
            nodes.push_back(MakeNode(LIKE_NODE_UNDERSCORE, unescaped, 0, 0, underscores, lastPercent));
        }
        if (hasPercent)
        {
            nodes.push_back(MakeNode(LIKE_NODE_PERCENT, unescaped, runEnd, textEnd, 0, -1));
            lastPercent = static_cast<int32_t>(nodes.size() - 1);
        }
        else if (textEnd > runEnd)
        {
            nodes.push_back(MakeNode(LIKE_NODE_LITERAL, unescaped, runEnd, textEnd, 0, lastPercent));
        }
    }
}

bool DSIBinaryLikeHelper::Search(const uint8_t* value, uint32_t length, uint32_t start, const LikeNode& node,
                                 uint32_t& found) const
{
    const uint32_t unit = GetUnitSize();
    for (uint32_t at = start; at <= length; at += unit)
    {
        if (StartsWith(value, length, at, node))
        {
            found = at;
            return true;
        }
        if (length - at < static_cast<uint32_t>(node.length))
        {
            break;
        }
    }
    return false;
}

bool DSIBinaryLikeHelper::SearchLast(const uint8_t* value, uint32_t length, uint32_t start,
                                     const LikeNode& node, uint32_t& found) const
{
    const uint32_t unit = GetUnitSize();
    const uint32_t literalLength = static_cast<uint32_t>(node.length);
    if (start > length || length - start < literalLength)
    {
        return false;
    }
    // Candidates keep the unit alignment of start.
    uint32_t at = start + ((length - literalLength - start) / unit) * unit;
    for (;;)
    {
        if (StartsWith(value, length, at, node))
        {
            found = at;
            return true;
        }
        if (at < start + unit)
        {
            return false;
        }
        at -= unit;
    }
}

bool DSIBinaryLikeHelper::EndsWith(const uint8_t* value, uint32_t length, uint32_t offset,
                                   const LikeNode& node) const
{
    switch (node.kind)
    {
    case LIKE_NODE_PERCENT:
    {
        if (node.length == 0)
        {
            return true;
        }
        uint32_t found = 0;
        return SearchLast(value, length, offset, node, found) &&
               CheckForTrailingSpaces(value, length, found + static_cast<uint32_t>(node.length));
    }
    case LIKE_NODE_UNDERSCORE:
        return SkipN(value, length, offset, node.count) && CheckForTrailingSpaces(value, length, offset);
    default:
        return StartsWith(value, length, offset, node) &&
               CheckForTrailingSpaces(value, length, offset + static_cast<uint32_t>(node.length));
    }
}

bool DSIBinaryLikeHelper::CheckForTrailingSpaces(const uint8_t* value, uint32_t length, uint32_t offset) const
{
    if (m_rules == LIKE_RULES_SEARCH_PATTERN)
    {
        return offset == length;
    }
    return GetUnits().OnlySpacesFrom(value, offset, length);
}

} // namespace DSI
} // namespace Kelvra
