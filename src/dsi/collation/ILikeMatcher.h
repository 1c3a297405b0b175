#ifndef KELVRA_DSI_ILIKEMATCHER_H
#define KELVRA_DSI_ILIKEMATCHER_H

#include <cstdint>

namespace Kelvra {
namespace DSI {

/// A compiled LIKE pattern. Matching does not change the matcher, so one matcher
/// serves any number of values in turn.
class ILikeMatcher
{
public:
    virtual ~ILikeMatcher() {}

    /// True when the length bytes of value match the pattern.
    virtual bool Match(const void* value, uint32_t length) const = 0;
};

} // namespace DSI
} // namespace Kelvra

#endif
