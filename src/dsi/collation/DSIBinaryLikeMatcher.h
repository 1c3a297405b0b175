#ifndef KELVRA_DSI_DSIBINARYLIKEMATCHER_H
#define KELVRA_DSI_DSIBINARYLIKEMATCHER_H

#include "dsi/collation/DSIBinaryLikeHelper.h"
#include "dsi/collation/DSILikeMatcher.h"

#include <string>

namespace Kelvra {
namespace DSI {

/// SQL LIKE over code units of one encoding: "%" any run of units (also none),
/// "_" exactly one unit, an escape character making "%", "_" or itself literal,
/// byte equality for everything else, trailing spaces of the value ignored.
///
/// Matching is greedy with backtracking to the nearest percent only: once a later
/// percent has matched, earlier ones are never retried, and a retried percent
/// resumes after its previous occurrence. So the work is bounded by the value's
/// length times the pattern's, whatever the pattern.
class DSIBinaryLikeMatcher : public DSILikeMatcher<DSIBinaryLikeMatcher>, private DSIBinaryLikeHelper
{
public:
    /// Compiles the pattern; raises "InvalidEscapeChar" and "InvalidEscapeSequence".
    DSIBinaryLikeMatcher(const uint8_t* pattern, uint32_t patternLength, const uint8_t* escape,
                         uint32_t escapeLength, Kelvra::Support::EncodingType encoding);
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
