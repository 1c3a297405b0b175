#ifndef KELVRA_DSI_DSIBINARYLIKEHELPER_H
#define KELVRA_DSI_DSIBINARYLIKEHELPER_H

#include "dsi/collation/DSIBinaryCollator.h"
#include "dsi/collation/LikeNode.h"

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace Kelvra {
namespace DSI {

/// Pattern compiling and node matching over byte strings of one encoding. Every
/// position is a byte offset; scans move one code unit at a time and compare whole
/// units, so a literal is never found at an offset inside a unit.
class DSIBinaryLikeHelper : private DSIBinaryCollator
{
public:
    /// A wildcard's position in the unescaped pattern and its kind.
    typedef std::pair<uint32_t, LikeWildCardTypes> MetaChar;

    explicit DSIBinaryLikeHelper(Kelvra::Support::EncodingType encoding);
    ~DSIBinaryLikeHelper() override;

    uint32_t GetUnitSize() const { return GetUnits().GetUnitSize(); }

    /// Checks the escape, removes the escape units and lists the wildcards of the
    /// unescaped pattern. Raises "InvalidEscapeChar" (22019) and
    /// "InvalidEscapeSequence" (22025).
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
    bool StartsWith(const uint8_t* value, uint32_t length, uint32_t offset, const LikeNode& node) const;

    /// The last node anchored to the end of the value: the node matches from offset
    /// (a final percent takes the last occurrence of its literal) and nothing but
    /// encoded spaces follows.
    bool EndsWith(const uint8_t* value, uint32_t length, uint32_t offset, const LikeNode& node) const;

    /// Skips count units from offset; false when fewer remain.
    bool SkipN(uint32_t length, uint32_t& offset, int32_t count) const;

    /// True when nothing but encoded spaces follows offset.
    bool CheckForTrailingSpaces(const uint8_t* value, uint32_t length, uint32_t offset) const;

private:
    // Escape positions are recorded in the unescaped text.
    void FindIndexesInString(const uint8_t* pattern, uint32_t patternLength, const std::string& escape,
                             std::vector<MetaChar>& wildcards, std::string& unescaped) const;
    void RemoveEscapeCharsFromString(const uint8_t* pattern, uint32_t patternLength,
                                     const std::string& escape, std::string& unescaped,
                                     std::vector<uint32_t>& escapedPositions) const;
};

} // namespace DSI
} // namespace Kelvra

#endif
