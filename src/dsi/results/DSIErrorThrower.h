#ifndef KELVRA_DSI_DSIERRORTHROWER_H
#define KELVRA_DSI_DSIERRORTHROWER_H

#include "support/text/kelvra_wstring.h"

#include <cstdint>

namespace Kelvra {
namespace DSI {

/// The raises of the results and catalog classes, in one place: each writes the
/// "Throwing: " trace line and throws the DSI exception (HY000, component 2) with
/// the key and, where given, its one parameter.
class DSIErrorThrower
{
public:
    [[noreturn]] static void Throw(const char* key);
    [[noreturn]] static void Throw(const char* key, const Kelvra::Support::kelvra_wstring& param);
    [[noreturn]] static void Throw(const char* key, int64_t number);

    /// A column reference that does not exist: "InvalidColumnNum" or "InvalidColumnName".
    [[noreturn]] static void ThrowBadColumn(const char* key, const Kelvra::Support::kelvra_wstring& param);
    [[noreturn]] static void ThrowBadColumn(const char* key, int64_t number);
};

} // namespace DSI
} // namespace Kelvra

#endif
