#ifndef KELVRA_SUPPORT_PLATFORM_DMCHARACTERISTICSCONSTANTS_H
#define KELVRA_SUPPORT_PLATFORM_DMCHARACTERISTICSCONSTANTS_H

#include <string>
#include <vector>

namespace Kelvra {
namespace Support {

// Names of the driver managers that can load the driver, and the installer
// libraries (the ones that provide SQLGetPrivateProfileString) each one ships.
// Every library name the detection and the setting reader hand out lives here.

extern const std::string DRIVERMANAGER_UNKNOWN;  // "Unknown"
extern const std::string DRIVERMANAGER_NONE;     // "None"
extern const std::string IODBC_NAME;             // "iODBC"
extern const std::string UNIXODBC_NAME;          // "unixODBC"
extern const std::string KELVRADM_NAME;          // "KelvraDM"
extern const std::string DDDM_NAME;              // "DataDirect Driver Manager"

extern const char* const IODBC_ODBCINSTLIBS[1];     // "libiodbcinst.so.2"
extern const char* const UNIXODBC_ODBCINSTLIBS[1];  // "libodbcinst.so.2"
extern const char* const KELVRADM_ODBCINSTLIBS[1];  // "libodbcinst.so.2"
extern const char* const DDDM_ODBCINSTLIBS[1];      // "libodbcinst.so.2"

extern const std::vector<std::string> IODBC_ODBCINSTLIB_VECTOR;
extern const std::vector<std::string> UNIXODBC_ODBCINSTLIB_VECTOR;
extern const std::vector<std::string> KELVRADM_ODBCINSTLIB_VECTOR;
extern const std::vector<std::string> DDDM_ODBCINSTLIB_VECTOR;

extern const std::string UNIXODBC_VERSION_OLD;  // "2.2.12 or earlier"
extern const std::string UNIXODBC_VERSION_NEW;  // "2.2.14 or 2.3.x branch"
extern const std::string VERSION_UNKNOWN;       // "Unknown"

// Marker symbols that only one driver manager exports, in the order they are
// tested: the first one found decides.
extern const char* const IODBC_VERSION_SYMBOL;          // "iodbc_version"
extern const char* const UNIXODBC_MARKER_SYMBOL;        // "uodbc_get_stats"
extern const char* const UNIXODBC_NEW_MARKER_SYMBOL;    // "ODBCGetTryWaitValue"
extern const char* const KELVRADM_MARKER_SYMBOL;        // "DMCallbackGetInfo"
extern const char* const DDDM_VERSION_SYMBOL;           // "getFileVersionString"
extern const char* const IODBC_MARKER_SYMBOL;           // "odbcapi_symtab"

}  // namespace Support
}  // namespace Kelvra

#endif
