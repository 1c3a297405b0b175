#ifndef KELVRA_SUPPORT_PLATFORM_DMCHARACTERISTICS_H
#define KELVRA_SUPPORT_PLATFORM_DMCHARACTERISTICS_H

#include <string>
#include <vector>

#include "support/platform/AutoPtr.h"
#include "support/text/EncodingType.h"

namespace Kelvra {
namespace Support {

// Which ODBC driver manager loaded the driver, and what follows from that: the
// width and encoding of SQLWCHAR and the installer library to load. Found once
// at start-up by looking for symbols that only one manager exports, first in the
// process's global scope and then in the libraries on the current call stack.
class DMCharacteristics
{
public:
    // The result of one detection.
    struct DMInfo
    {
        std::string m_name;
        std::string m_version;
    };

    DMCharacteristics();
    virtual ~DMCharacteristics() = default;

    const std::string& GetName() const { return m_name; }
    const std::string& GetVersion() const { return m_version; }
    const std::vector<std::string>& GetODBCInstLibs() const { return m_odbcInstLibs; }
    EncodingType GetEncoding() const { return m_encoding; }

    // Null when no known manager is found.
    static AutoPtr<DMInfo> DetectDriverManager();

    // Tests a dlopen handle for the marker symbols and closes it.
    static AutoPtr<DMInfo> CheckHandle(void* handle);

    // Opens the library with dlopen(path, flags) and tests it; null when it
    // does not open.
    static AutoPtr<DMInfo> CheckLibrary(const char* path, int flags);

    // One step of the call-stack walk; state is a StackWalkState. Returns
    // whether the state now holds a result.
    static bool CheckAddress(void* address, int, void* state);

    struct StackWalkState
    {
        AutoPtr<DMInfo> m_info;
        std::string m_lastPath;
    };

private:
    std::string m_name;
    std::string m_version;
    std::vector<std::string> m_odbcInstLibs;
    EncodingType m_encoding;
};

}  // namespace Support
}  // namespace Kelvra

#endif
