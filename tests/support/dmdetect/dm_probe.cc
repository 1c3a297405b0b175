// Helper program of the driver-manager detection test. It prints what the
// detection finds in its own process as one line:
//   name|version|encoding|installer libraries joined by ':'
// Arguments: libraries to load with RTLD_GLOBAL first (as an application linked
// with a driver manager has them); "--local LIB" to load LIB with RTLD_LOCAL
// only; or "--stack LIB" to load LIB with RTLD_LOCAL and run the detection from
// inside a call that passes through LIB.
// Built once plainly and once per foreign manager with -rdynamic and that
// manager's marker symbols, which the program's global scope then exports.

#include <dlfcn.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "support/platform/DMCharacteristics.h"

#if defined(KELVRA_PROBE_KELVRADM)
extern "C" int DMCallbackGetInfo(void)
{
    return 0;
}
#elif defined(KELVRA_PROBE_DDDM)
extern "C" const char* getFileVersionString(void)
{
    return "07.16.0389 (B0562, U0408)";
}
#elif defined(KELVRA_PROBE_UODBCOLD)
extern "C" int uodbc_get_stats(void)
{
    return 0;
}
#elif defined(KELVRA_PROBE_SYMTAB)
extern "C" {
void* odbcapi_symtab[1] = {nullptr};
}
#endif

using Kelvra::Support::DMCharacteristics;

namespace {

int Report()
{
    DMCharacteristics dm;
    std::string libs;
    for (const std::string& lib : dm.GetODBCInstLibs())
    {
        libs += (libs.empty() ? "" : ":") + lib;
    }
    std::printf("%s|%s|%d|%s\n", dm.GetName().c_str(), dm.GetVersion().c_str(),
                static_cast<int>(dm.GetEncoding()), libs.c_str());
    return 0;
}

}  // namespace

int main(int argc, char** argv)
{
    if ((3 == argc) && (0 == std::strncmp(argv[1], "--", 2)))
    {
        void* lib = dlopen(argv[2], RTLD_NOW | RTLD_LOCAL);
        if ((nullptr != lib) && (0 == std::strcmp(argv[1], "--local")))
        {
            return Report();
        }
        typedef int (*Callback)(void);
        typedef int (*Call)(Callback);
        Call call = lib ? reinterpret_cast<Call>(dlsym(lib, "kelvra_fake_dm_call")) : nullptr;
        if (nullptr == call)
        {
            std::printf("cannot load %s\n", argv[2]);
            return 2;
        }
        return call(&Report);
    }
    for (int i = 1; i < argc; ++i)
    {
        if (nullptr == dlopen(argv[i], RTLD_NOW | RTLD_GLOBAL))
        {
            std::printf("cannot load %s: %s\n", argv[i], dlerror());
            return 2;
        }
    }
    return Report();
}
