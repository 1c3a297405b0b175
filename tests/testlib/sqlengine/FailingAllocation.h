#ifndef KELVRA_TESTLIB_SQLENGINE_FAILINGALLOCATION_H
#define KELVRA_TESTLIB_SQLENGINE_FAILINGALLOCATION_H

#include <cstddef>
#include <cstdlib>
#include <new>

namespace Kelvra {
namespace Testing {

/// Makes operator new of the calling thread throw std::bad_alloc once `count`
/// more allocations have succeeded (0: the next one fails); -1 disarms. Takes
/// effect only in a test program that expands KELVRA_DEFINE_FAILING_OPERATOR_NEW
/// in one of its sources.
void FailAllocationAfter(int count);

/// The countdown itself (the operator new below reads it).
int& AllocationCountdown();

/// Disarms the countdown when the scope ends.
class AllocationFailureScope
{
public:
    explicit AllocationFailureScope(int count) { FailAllocationAfter(count); }
    ~AllocationFailureScope() { FailAllocationAfter(-1); }
};

} // namespace Testing
} // namespace Kelvra

/// Replaces the program's operator new and delete with malloc and free, failing
/// where the calling thread's countdown says so.
#define KELVRA_DEFINE_FAILING_OPERATOR_NEW                                                                          \
    void* operator new(std::size_t size)                                                                            \
    {                                                                                                               \
        int& countdown = ::Kelvra::Testing::AllocationCountdown();                                                 \
        if (countdown == 0)                                                                                         \
        {                                                                                                           \
            countdown = -1;                                                                                         \
            throw std::bad_alloc();                                                                                 \
        }                                                                                                           \
        if (countdown > 0)                                                                                          \
        {                                                                                                           \
            --countdown;                                                                                            \
        }                                                                                                           \
        void* block = std::malloc(size == 0 ? 1 : size);                                                            \
        if (block == nullptr)                                                                                       \
        {                                                                                                           \
            throw std::bad_alloc();                                                                                 \
        }                                                                                                           \
        return block;                                                                                               \
    }                                                                                                               \
    void* operator new[](std::size_t size) { return operator new(size); }                                           \
    void operator delete(void* block) noexcept { std::free(block); }                                                \
    void operator delete[](void* block) noexcept { std::free(block); }                                              \
    void operator delete(void* block, std::size_t) noexcept { std::free(block); }                                   \
    void operator delete[](void* block, std::size_t) noexcept { std::free(block); }

#endif
