#ifndef KELVRA_SUPPORT_VOIDPTRCONVERTER_H
#define KELVRA_SUPPORT_VOIDPTRCONVERTER_H

#include <cstdint>

namespace Kelvra {
namespace Support {

/// Reads the integers that ODBC passes inside pointer arguments (SQLPOINTER values of
/// the attribute and descriptor-field setters). Stateless.
class VoidPtrConverter
{
public:
    /// The low 32 bits, signed or unsigned.
    static std::int32_t GetInt32FromVoidPtr(void* value)
    {
        return static_cast<std::int32_t>(static_cast<std::uint32_t>(reinterpret_cast<std::uintptr_t>(value)));
    }
    static std::uint32_t GetUInt32FromVoidPtr(void* value)
    {
        return static_cast<std::uint32_t>(reinterpret_cast<std::uintptr_t>(value));
    }

    /// The low 16 bits, signed or unsigned.
    static std::int16_t GetInt16FromVoidPtr(void* value)
    {
        return static_cast<std::int16_t>(static_cast<std::uint16_t>(reinterpret_cast<std::uintptr_t>(value)));
    }
    static std::uint16_t GetUInt16FromVoidPtr(void* value)
    {
        return static_cast<std::uint16_t>(reinterpret_cast<std::uintptr_t>(value));
    }

    /// The pointer itself, as a handle.
    static void* GetHandleFromVoidPtr(void* value) { return value; }
};

} // namespace Support
} // namespace Kelvra

#endif
