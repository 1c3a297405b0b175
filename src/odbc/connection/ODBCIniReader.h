#ifndef KELVRA_ODBC_CONNECTION_ODBCINIREADER_H
#define KELVRA_ODBC_CONNECTION_ODBCINIREADER_H

#include "odbc/connection/settings/ConnectionSettingParser.h"
#include "support/threads/ForkHeldCriticalSection.h"
#include "support/text/kelvra_wstring.h"

#include <string>

namespace Kelvra {
namespace ODBC {

/// Reads every key and value of one section of the user's or system's ODBC
/// INI data through the installer library's SQLGetPrivateProfileString. The
/// driver does not link that library: the function is looked up first among
/// the symbols the process has (a driver manager brings its installer library),
/// then in the libraries of the "ODBCInstLib" setting (by default the installer
/// library of the detected driver manager; both iODBC's and unixODBC's when no
/// manager was detected).
///
/// Long key lists and values are read whole: the buffer grows until the answer
/// fits, up to MAX_BUFFER_LENGTH bytes; data longer than that is refused with a
/// diagnostic ("OdbcIniEntryTooLong"), never cut. unixODBC's installer library
/// cuts lines longer than its own limit while reading the file, so through it
/// a value that reaches that limit is refused too. Every call runs under one
/// process-wide lock.
class ODBCIniReader
{
public:
    typedef int (*GetPrivateProfileStringFunction)(const char* section, const char* key, const char* defaultValue,
                                                   char* buffer, int bufferLength, const char* fileName);

    static constexpr int INITIAL_BUFFER_LENGTH = 4096;
    static constexpr int MAX_BUFFER_LENGTH = 1 << 20;

    /// Adds every key of the section (keys trimmed, replacing values already
    /// there) from ".odbc.ini" when dataSource, ".odbcinst.ini" otherwise. A
    /// section that does not exist adds nothing. Raises HY000
    /// "NoSQLGetPrivateProfileString" when the function cannot be found.
    static void GetKeyValuePairs(bool dataSource, const Support::kelvra_wstring& section, SettingsMap& pairs);

    /// Forgets the function and closes the library handle (a library the reader
    /// opened stays mapped); the next read looks again.
    static void UnloadODBCInstLib();

    /// Where the function was found: "" (not yet), "process", or the library's name.
    static std::string GetSource();

    /// The reading loop over a given function. A value whose key and value
    /// reach lineLimit bytes (when not 0) may have been cut by the library and
    /// is refused.
    static void GetKeyValuePairsT(GetPrivateProfileStringFunction function, const std::string& section,
                                  const std::string& fileName, SettingsMap& pairs, size_t lineLimit = 0);

private:
    static GetPrivateProfileStringFunction FindFunction();

    // Held only to read local files: a fork waits for it, so that a child
    // finds it free and the function found whole.
    static Support::ForkHeldCriticalSection s_lock;
    static void* s_handle;
    static GetPrivateProfileStringFunction s_fnPtr;
    static std::string s_source;
    static size_t s_lineLimit;
};

} // namespace ODBC
} // namespace Kelvra

#endif
