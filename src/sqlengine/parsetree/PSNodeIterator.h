#ifndef KELVRA_SQLENGINE_PSNODEITERATOR_H
#define KELVRA_SQLENGINE_PSNODEITERATOR_H

#include <cstdint>

namespace Kelvra {
namespace SQLEngine {

class PSParseNode;

/// Walks the children of one node in order. The count is read again at every
/// step, so children appended meanwhile are visited too. Valid while the node lives;
/// it does not own the node.
class PSNodeIterator
{
public:
    /// A missing node raises "InvalidArgument".
    explicit PSNodeIterator(PSParseNode* node);

    bool HasMore() const;
    /// The next child; "InvalidOperation" (GetNext) when none is left.
    PSParseNode* GetNext();

private:
    uint64_t m_position;
    PSParseNode* m_node;
};

} // namespace SQLEngine
} // namespace Kelvra

#endif
