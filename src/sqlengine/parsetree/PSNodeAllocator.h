#ifndef KELVRA_SQLENGINE_PSNODEALLOCATOR_H
#define KELVRA_SQLENGINE_PSNODEALLOCATOR_H

#include "support/text/kelvra_wstring.h"

#include <cstddef>

namespace Kelvra {
namespace SQLEngine {

/// Memory of parse nodes. A parse makes and frees thousands of small nodes; going
/// to the C allocator for each made the parse several times slower than the scan,
/// and freeing a large tree let the allocator hand its pages back to the system,
/// only to fault them in again for the next statement. Freed nodes are therefore
/// kept, per thread and per size (up to 8 MiB a thread), for the thread's next
/// nodes, and so are the string objects of short node texts (names, numbers; up to
/// 32,768 a thread), one per token, for the thread's next tokens; a thread's cache
/// is released when the thread ends. Sanitizer builds go straight to the global
/// operator new and delete and keep no strings, so that a node used after it was
/// deleted is still caught.
class PSNodeAllocator
{
public:
    /// size bytes for a node; raises std::bad_alloc when none are left.
    static void* Allocate(size_t size);
    /// Gives back a node's memory; size is the size it was allocated with.
    static void Release(void* block, size_t size) noexcept;
    /// A string object to write a node's text into: one kept by KeepText (its old
    /// text still in it), or the null string when none is kept.
    static Support::kelvra_wstring TakeText() noexcept;
    /// Keeps the object of a short text (one that holds no buffer of its own) for
    /// a later node, leaving the null string; any other text stays where it is.
    static void KeepText(Support::kelvra_wstring& text) noexcept;
    /// Returns the calling thread's cached memory (after an unusually large
    /// statement, or before a test counts the allocations of a parse).
    static void ReleaseThreadCache() noexcept;
};

} // namespace SQLEngine
} // namespace Kelvra

#endif
