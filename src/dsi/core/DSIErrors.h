#ifndef KELVRA_DSI_DSIERRORS_H
#define KELVRA_DSI_DSIERRORS_H

#include "support/exceptions/DiagState.h"
#include "support/text/kelvra_wstring.h"

#include <vector>

namespace Kelvra {
namespace DSI {

/// The raises shared by the DSI base classes, so that every refusal of the DSI
/// objects carries the DSI component, its state and its parameters the same way.
class DSIErrors
{
public:
    /// HY000 with the key and no parameter.
    [[noreturn]] static void Raise(const char* key);
    /// HY000 with one parameter.
    [[noreturn]] static void Raise(const char* key, const Support::kelvra_wstring& parameter);
    /// HY000 whose one parameter is a number in decimal (a property key, say).
    [[noreturn]] static void RaiseForNumber(const char* key, long long number);
    /// Any state, with parameters.
    [[noreturn]] static void RaiseWithState(Support::DiagState state, const char* key,
                                            const std::vector<Support::kelvra_wstring>& parameters);
    /// HY000 "GenErr1" for a property value that is missing altogether: a
    /// stored null would crash every later reader.
    [[noreturn]] static void RaiseNullValue(const char* operation);
    /// 3D000 "InvalidCurrentCatalog" naming the catalog.
    [[noreturn]] static void RaiseInvalidCatalog(const Support::kelvra_wstring& catalog);
};

} // namespace DSI
} // namespace Kelvra

#endif
