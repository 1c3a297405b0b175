#ifndef ZORBEL_RESULTS_LISTINGPACE_H
#define ZORBEL_RESULTS_LISTINGPACE_H

#include <algorithm>
#include <chrono>

namespace zorbel {

/// The pauses between the passes of a streaming listing while the command
/// runs: the shortest after a pass that queued files, then twice the one
/// before after each pass that queued none, up to the longest.
struct ListingPace
{
    /// The shortest pause: a status poll's of the service's first seconds,
    /// or the longest when that is shorter.
    static constexpr std::chrono::milliseconds SHORTEST{50};

    explicit ListingPace(std::chrono::milliseconds longest) :
        m_shortest(std::min(SHORTEST, longest)), m_longest(longest)
    {
    }
    ListingPace(std::chrono::milliseconds shortest, std::chrono::milliseconds longest) :
        m_shortest(shortest), m_longest(longest)
    {
    }

    std::chrono::milliseconds m_shortest;
    std::chrono::milliseconds m_longest;
};

} // namespace zorbel

#endif
