#include "driver/DriverLibrary.h"

#include "dsi/bulk/DSISqlToCBulkConverterFactory.h"
#include "dsi/bulk/DefaultSqlToCBulkBuilderFuncGenerator.h"
#include "dsi/core/SqlToCBulkConverterFactoryRegistry.h"

#include <dlfcn.h>

namespace Kelvra {
namespace Driver {

void DriverLibrary::Register()
{
    DSI::SqlToCBulkConverterFactoryRegistry::Register(
        &DSI::DSISqlToCBulkConverterFactory<DSI::Impl::DefaultSqlToCBulkBuilderFuncGenerator>::Make);
}

namespace {

// Runs when the library is loaded.
struct LoadTimeRegistration
{
    LoadTimeRegistration() { DriverLibrary::Register(); }
};

const LoadTimeRegistration s_registration;

} // namespace

} // namespace Driver
} // namespace Kelvra

// The library's static objects are never destroyed: they live until the
// process ends. A host may call the driver from its own exit handlers (a C++
// host from the destructors of its global objects), and exit handlers run in
// the reverse order of their registration: a handler registered before the
// host first called the driver runs after the destructors of every static
// object the library made since, function-local ones too. Whatever the
// driver touches then must still stand, so the compiler's registrations of
// those destructors, which all come here (this definition is local to the
// library and binds its own calls), are dropped. An exit handler proper (the
// driver's stop of its threads, registered through atexit, with no object)
// goes to the C library as usual. The objects' memory stays reachable from
// the objects themselves, so a leak checker counts none of it.
extern "C" __attribute__((visibility("hidden"))) int __cxa_atexit(void (*function)(void*), void* object,
                                                                   void* library)
{
    if (object != nullptr)
    {
        return 0;
    }
    typedef int (*Registration)(void (*)(void*), void*, void*);
    static const Registration next = reinterpret_cast<Registration>(dlsym(RTLD_NEXT, "__cxa_atexit"));
    return next != nullptr ? next(function, object, library) : -1;
}
