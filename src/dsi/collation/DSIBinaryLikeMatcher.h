#ifndef KELVRA_DSI_DSIBINARYLIKEMATCHER_H
#define KELVRA_DSI_DSIBINARYLIKEMATCHER_H

#include "dsi/collation/DSIBinaryLikeHelper.h"
#include "dsi/collation/DSILikeMatcher.h"

#include <string>

namespace Kelvra {
namespace DSI {

/// LIKE over the characters of one encoding: "%" any run of characters (also
/// none), "_" exactly one character (a UTF-8 sequence or a UTF-16 surrogate pair
/// is one), an escape character making "%", "_" or itself literal, byte equality
/// for everything else. Under SQL's rules the value's trailing spaces are ignored
/// and an escape before anything else is an error; under the search-pattern rules
/// of ODBC's catalog functions the trailing spaces count and such an escape is an
/// ordinary character.
///
/// Matching is greedy with backtracking to the nearest percent only: once a later
/// percent has matched, earlier ones are never retried, and a retried percent
/// resumes after its previous occurrence. So the work is bounded by the value's
/// length times the pattern's, whatever the pattern.
class DSIBinaryLikeMatcher : public DSILikeMatcher<DSIBinaryLikeMatcher>, private DSIBinaryLikeHelper
{
public:
    /// Compiles the pattern; raises "InvalidEscapeChar" and, under SQL's rules,
    /// "InvalidEscapeSequence".
    DSIBinaryLikeMatcher(const uint8_t* pattern, uint32_t patternLength, const uint8_t* escape,
                         uint32_t escapeLength, Kelvra::Support::EncodingType encoding,
                         LikePatternRules rules = LIKE_RULES_SQL);
    ~DSIBinaryLikeMatcher() override;

    bool ConvertAndMatch(const void* value, uint32_t length) const;

private:
    bool MatchImpl(const uint8_t* value, uint32_t length) const;

    // The unescaped pattern; the nodes point into it, so it never changes after
    // the nodes are built.
    std::string m_pattern;
};

} // namespace DSI
} // namespace Kelvra

#endif
