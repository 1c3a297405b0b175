#ifndef KELVRA_DSI_LIKENODE_H
#define KELVRA_DSI_LIKENODE_H

#include <cstdint>

namespace Kelvra {
namespace DSI {

/// The kind of one wildcard while a pattern is compiled.
enum LikeWildCardTypes
{
    LIKE_WILDCARD_NONE = -1,
    LIKE_WILDCARD_PERCENT = 0,
    LIKE_WILDCARD_UNDERSCORE = 1,
    // A percent that the percent following it absorbs.
    LIKE_WILDCARD_ABSORBED_PERCENT = 3
};

/// How a pattern reads.
enum LikePatternRules
{
    /// SQL's LIKE: the escape character must precede "%", "_" or itself, and
    /// trailing spaces of the value are ignored (the collation pads with spaces).
    LIKE_RULES_SQL = 0,
    /// The search patterns of ODBC's catalog functions: an escape character before
    /// any other character, or at the end, is an ordinary character; the value's
    /// trailing spaces are part of it.
    LIKE_RULES_SEARCH_PATTERN = 1
};

/// The kinds of compiled pattern steps.
enum LikeNodeKind
{
    LIKE_NODE_LITERAL = 0,
    LIKE_NODE_PERCENT = 1,
    LIKE_NODE_UNDERSCORE = 2
};

/// One step of a compiled LIKE pattern.
struct LikeNode
{
    int32_t kind;
    /// Kind 0: the text to match; kind 1: the text that must follow the percent.
    /// Points into the matcher's own pattern; null when empty.
    const uint8_t* literal;
    /// The literal's length in bytes.
    int32_t length;
    /// The number of "_" of an underscore run: characters, not code units.
    int32_t count;
    /// The index of the nearest percent node before this one; -1 when there is none
    /// and on percent nodes themselves.
    int32_t percentIndex;
};

} // namespace DSI
} // namespace Kelvra

#endif
