#ifndef KELVRA_SUPPORT_EQUIVALENT_KELVRA_INT_H
#define KELVRA_SUPPORT_EQUIVALENT_KELVRA_INT_H

#include <cstdint>

namespace Kelvra {
namespace Support {

/// The same 64 bits seen as a pointer or as an integer of the pointer's width, signed
/// (IsSigned true) or unsigned. The handle generator makes handle values with it.
template <typename T, bool IsSigned>
struct equivalent_kelvra_int;

static_assert(sizeof(void*) == sizeof(long long), "pointers and 64-bit integers have the same width");

template <>
struct equivalent_kelvra_int<void*, true>
{
    typedef long long type;

    static void* CastFrom(long long value) { return reinterpret_cast<void*>(static_cast<std::intptr_t>(value)); }
    static long long CastTo(void* value) { return static_cast<long long>(reinterpret_cast<std::intptr_t>(value)); }
};

template <>
struct equivalent_kelvra_int<void*, false>
{
    typedef unsigned long long type;

    static void* CastFrom(unsigned long long value)
    {
        return reinterpret_cast<void*>(static_cast<std::uintptr_t>(value));
    }
    static unsigned long long CastTo(void* value)
    {
        return static_cast<unsigned long long>(reinterpret_cast<std::uintptr_t>(value));
    }
};

} // namespace Support
} // namespace Kelvra

#endif
