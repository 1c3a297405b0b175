#ifndef KELVRA_DSI_DSIBINARYLIKEHELPER_H
#define KELVRA_DSI_DSIBINARYLIKEHELPER_H

#include "dsi/collation/DSIBinaryCollator.h"
#include "dsi/collation/LikeNode.h"

#include <cstdint>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

namespace Kelvra {
namespace DSI {

/// Pattern compiling and node matching over byte strings of one encoding. Every
/// position is a byte offset; scans move one code unit at a time and compare whole
/// units, so a literal is never found at an offset inside a unit. "_" stands for
/// one character, whatever number of units it takes.
class DSIBinaryLikeHelper : private DSIBinaryCollator
{
public:
    /// A wildcard's position in the unescaped pattern and its kind.
    typedef std::pair<uint32_t, LikeWildCardTypes> MetaChar;

    DSIBinaryLikeHelper(Kelvra::Support::EncodingType encoding, LikePatternRules rules);
    ~DSIBinaryLikeHelper() override;

    uint32_t GetUnitSize() const { return GetUnits().GetUnitSize(); }

    /// Checks the escape, removes the escape units and lists the wildcards of the
    /// unescaped pattern. Raises "InvalidEscapeChar" (22019) and, under SQL's
    /// rules, "InvalidEscapeSequence" (22025).
    void ParsePatternAndEscapeStrings(const uint8_t* pattern, uint32_t patternLength,
                                      const uint8_t* escape, uint32_t escapeLength,
                                      std::vector<MetaChar>& wildcards, std::string& unescaped) const;

    /// The wildcard at index, or position -1 (all bits) with kind none outside the list.
    static MetaChar GetMetaCharPair(size_t index, const std::vector<MetaChar>& wildcards);

    /// Builds the nodes over the unescaped pattern (which must outlive them).
    void BuildNodes(const std::string& unescaped, const std::vector<MetaChar>& wildcards,
                    std::vector<LikeNode>& nodes) const;

    /// The first offset at or after start where literal occurs, stepping by whole
    /// units; false when there is none.
    bool Search(const uint8_t* value, uint32_t length, uint32_t start, const LikeNode& node,
                uint32_t& found) const;

    /// The last unit-aligned occurrence at or after start; false when there is none.
    bool SearchLast(const uint8_t* value, uint32_t length, uint32_t start, const LikeNode& node,
                    uint32_t& found) const;

    /// True when the value continues at offset with exactly the literal.
    bool StartsWith(const uint8_t* value, uint32_t length, uint32_t offset, const LikeNode& node) const
    {
        const uint32_t literalLength = static_cast<uint32_t>(node.length);
        if (offset > length || length - offset < literalLength)
        {
            return false;
        }
        // The first byte decides most offsets of a search without a call.
        return literalLength == 0 ||
               (value[offset] == node.literal[0] && std::memcmp(value + offset, node.literal, literalLength) == 0);
    }

    /// The last node anchored to the end of the value: the node matches from offset
    /// (a final percent takes the last occurrence of its literal) and nothing
    /// follows but, under SQL's rules, encoded spaces.
    bool EndsWith(const uint8_t* value, uint32_t length, uint32_t offset, const LikeNode& node) const;

    /// Skips count characters from offset; false when fewer remain.
    bool SkipN(const uint8_t* value, uint32_t length, uint32_t& offset, int32_t count) const
    {
        if (offset > length)
        {
            return false;
        }
        const DSIEncodedUnits& units = GetUnits();
        const uint32_t unit = units.GetUnitSize();
        if (units.IsFixedWidth())
        {
            const uint64_t step = static_cast<uint64_t>(count) * unit;
            if (length - offset < step)
            {
                return false;
            }
            offset += static_cast<uint32_t>(step);
            return true;
        }
        uint32_t at = offset;
        for (int32_t i = 0; i < count; ++i)
        {
            // A trailing partial unit is data, never a character.
            if (length - at < unit)
            {
                return false;
            }
            at += units.CharacterLength(value, at, length);
        }
        offset = at;
        return true;
    }

    /// True when the value ends at offset: under SQL's rules, when nothing but
    /// encoded spaces follows it.
    bool CheckForTrailingSpaces(const uint8_t* value, uint32_t length, uint32_t offset) const;

private:
    // Escape positions are recorded in the unescaped text.
    void FindIndexesInString(const uint8_t* pattern, uint32_t patternLength, const std::string& escape,
                             std::vector<MetaChar>& wildcards, std::string& unescaped) const;
    void RemoveEscapeCharsFromString(const uint8_t* pattern, uint32_t patternLength,
                                     const std::string& escape, std::string& unescaped,
                                     std::vector<uint32_t>& escapedPositions) const;

    LikePatternRules m_rules;
};

} // namespace DSI
} // namespace Kelvra

#endif
