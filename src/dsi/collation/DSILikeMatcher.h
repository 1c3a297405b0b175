#ifndef KELVRA_DSI_DSILIKEMATCHER_H
#define KELVRA_DSI_DSILIKEMATCHER_H

#include "dsi/collation/ILikeMatcher.h"
#include "dsi/collation/LikeNode.h"

#include <vector>

namespace Kelvra {
namespace DSI {

/// A compiled pattern: its nodes and code-unit size. Match forwards to the
/// collation's own T::ConvertAndMatch.
template <typename T>
class DSILikeMatcher : public ILikeMatcher
{
public:
    bool Match(const void* value, uint32_t length) const override
    {
        return static_cast<const T*>(this)->ConvertAndMatch(value, length);
    }

    const std::vector<LikeNode>& GetNodes() const { return m_nodes; }

protected:
    DSILikeMatcher() : m_unitSize(1) {}

    std::vector<LikeNode> m_nodes;
    uint32_t m_unitSize;
};

} // namespace DSI
} // namespace Kelvra

#endif
