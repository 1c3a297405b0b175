/*
 * Defines the driver manager names, installer library lists, version texts and marker symbols that
 * the header declares. The plain arrays and character pointers are constant-initialised, while the
 * strings and vectors are constructed when the static initialisers run, in the order written here.
 * Each vector copies its list from the array of the same prefix, so a library name is edited in
 * the array alone.
 */
#include "support/platform/DMCharacteristicsConstants.h"

namespace Kelvra {
namespace Support {

const std::string DRIVERMANAGER_UNKNOWN = "Unknown";
const std::string DRIVERMANAGER_NONE = "None";
const std::string IODBC_NAME = "iODBC";
const std::string UNIXODBC_NAME = "unixODBC";
const std::string KELVRADM_NAME = "KelvraDM";
const std::string DDDM_NAME = "DataDirect Driver Manager";

// The header repeats the array size of 1, so adding a library means changing the bound in both
// files; the vectors follow by themselves through std::begin and std::end.
const char* const IODBC_ODBCINSTLIBS[1] = {"libiodbcinst.so.2"};
const char* const UNIXODBC_ODBCINSTLIBS[1] = {"libodbcinst.so.2"};
const char* const KELVRADM_ODBCINSTLIBS[1] = {"libodbcinst.so.2"};
const char* const DDDM_ODBCINSTLIBS[1] = {"libodbcinst.so.2"};

const std::vector<std::string> IODBC_ODBCINSTLIB_VECTOR(std::begin(IODBC_ODBCINSTLIBS),
                                                        std::end(IODBC_ODBCINSTLIBS));
const std::vector<std::string> UNIXODBC_ODBCINSTLIB_VECTOR(std::begin(UNIXODBC_ODBCINSTLIBS),
                                                           std::end(UNIXODBC_ODBCINSTLIBS));
const std::vector<std::string> KELVRADM_ODBCINSTLIB_VECTOR(std::begin(KELVRADM_ODBCINSTLIBS),
                                                           std::end(KELVRADM_ODBCINSTLIBS));
const std::vector<std::string> DDDM_ODBCINSTLIB_VECTOR(std::begin(DDDM_ODBCINSTLIBS),
                                                       std::end(DDDM_ODBCINSTLIBS));

const std::string UNIXODBC_VERSION_OLD = "2.2.12 or earlier";
const std::string UNIXODBC_VERSION_NEW = "2.2.14 or 2.3.x branch";
const std::string VERSION_UNKNOWN = "Unknown";

const char* const IODBC_VERSION_SYMBOL = "iodbc_version";
const char* const UNIXODBC_MARKER_SYMBOL = "uodbc_get_stats";
const char* const UNIXODBC_NEW_MARKER_SYMBOL = "ODBCGetTryWaitValue";
const char* const KELVRADM_MARKER_SYMBOL = "DMCallbackGetInfo";
const char* const DDDM_VERSION_SYMBOL = "getFileVersionString";
const char* const IODBC_MARKER_SYMBOL = "odbcapi_symtab";

}  // namespace Support
}  // namespace Kelvra
