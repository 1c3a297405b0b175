#include "odbc/connection/ODBCIniReader.h"

#include "odbc/diagnostics/ODBCInternalException.h"
#include "support/numbers/NumberConverter.h"
#include "support/platform/DMCharacteristics.h"
#include "support/platform/DMCharacteristicsConstants.h"
#include "support/settings/KelvraSettingReader.h"
#include "support/threads/SingletonWrapperT.h"

#include <dlfcn.h>

#include <vector>

namespace Kelvra {
namespace ODBC {

using namespace Kelvra::Support;

ForkHeldCriticalSection ODBCIniReader::s_lock(FORK_RANK_INI_FILES);
void* ODBCIniReader::s_handle = nullptr;
ODBCIniReader::GetPrivateProfileStringFunction ODBCIniReader::s_fnPtr = nullptr;
std::string ODBCIniReader::s_source;
size_t ODBCIniReader::s_lineLimit = 0;

namespace {

const char* const FUNCTION_NAME = "SQLGetPrivateProfileString";

// unixODBC's INI reader takes lines of at most 1000 bytes; the key, the
// separator and the value of a longer line are cut. A little room is left for
// blanks around the separator.
const size_t UNIXODBC_LINE_LIMIT = 990;

ODBCIniReader::GetPrivateProfileStringFunction Lookup(void* handle)
{
    return reinterpret_cast<ODBCIniReader::GetPrivateProfileStringFunction>(dlsym(handle, FUNCTION_NAME));
}

// The line limit of the library the function lives in (0 when it has none).
size_t LineLimitOf(ODBCIniReader::GetPrivateProfileStringFunction function)
{
    Dl_info info;
    if (dladdr(reinterpret_cast<void*>(function), &info) != 0 && info.dli_fname != nullptr &&
        std::string(info.dli_fname).find("libodbcinst") != std::string::npos)
    {
        return UNIXODBC_LINE_LIMIT;
    }
    return 0;
}

[[noreturn]] void ThrowTooLong(const std::string& what, size_t limit)
{
    std::vector<kelvra_wstring> parameters;
    parameters.push_back(kelvra_wstring(what.c_str()));
    parameters.push_back(NumberConverter::ConvertUIntNativeToWString(limit));
    throw ODBCInternalException(kelvra_wstring("OdbcIniEntryTooLong"), parameters);
}

// A value: both installer libraries fill the buffer (length - 1 bytes) when
// they cut it, so a full buffer is read again into a larger one.
int ReadValue(ODBCIniReader::GetPrivateProfileStringFunction function, const std::string& section,
              const std::string& key, const std::string& fileName, std::vector<char>& buffer)
{
    while (true)
    {
        const int length = static_cast<int>(buffer.size());
        const int result = function(section.c_str(), key.c_str(), "", buffer.data(), length, fileName.c_str());
        if (result < length - 1)
        {
            return result;
        }
        if (length >= ODBCIniReader::MAX_BUFFER_LENGTH)
        {
            ThrowTooLong(key, ODBCIniReader::MAX_BUFFER_LENGTH);
        }
        buffer.assign(static_cast<size_t>(length) * 2, '\0');
    }
}

// The key list: unixODBC lists only the names that fit whole and may stop
// well short of a full buffer, so a list is trusted only when a buffer twice
// as large gives the same answer with room to spare.
int ReadKeyList(ODBCIniReader::GetPrivateProfileStringFunction function, const std::string& section,
                const std::string& fileName, std::vector<char>& buffer)
{
    int result = function(section.c_str(), nullptr, "", buffer.data(), static_cast<int>(buffer.size()),
                          fileName.c_str());
    while (true)
    {
        if (static_cast<int>(buffer.size()) >= ODBCIniReader::MAX_BUFFER_LENGTH)
        {
            ThrowTooLong(section, ODBCIniReader::MAX_BUFFER_LENGTH);
        }
        buffer.assign(buffer.size() * 2, '\0');
        const int larger = function(section.c_str(), nullptr, "", buffer.data(), static_cast<int>(buffer.size()),
                                    fileName.c_str());
        if (larger == result && larger < static_cast<int>(buffer.size()) - 1)
        {
            return larger;
        }
        result = larger;
    }
}

// The libraries to look in: the "ODBCInstLib" setting, else the detected
// manager's. A manager that was not detected (iodbctest carries iODBC inside
// the program, where no library shows its marker) may still be either: both
// installer libraries are tried, iODBC's first since such a manager is taken
// for iODBC already.
std::vector<std::string> CandidateLibraries()
{
    std::vector<std::string> libraries = KelvraSettingReader::GetODBCInstLibs();
    const DMCharacteristics* detected = SingletonWrapperT<DMCharacteristics>::s_instance;
    if (libraries.empty() && detected != nullptr && detected->GetName() == DRIVERMANAGER_UNKNOWN)
    {
        libraries = IODBC_ODBCINSTLIB_VECTOR;
        libraries.insert(libraries.end(), UNIXODBC_ODBCINSTLIB_VECTOR.begin(), UNIXODBC_ODBCINSTLIB_VECTOR.end());
    }
    return libraries;
}

kelvra_wstring Decode(const char* bytes, size_t length)
{
    return kelvra_wstring(reinterpret_cast<const unsigned char*>(bytes), static_cast<int>(length),
                          kelvra_wstring::s_appCharEncoding);
}

} // namespace

ODBCIniReader::GetPrivateProfileStringFunction ODBCIniReader::FindFunction()
{
    if (s_fnPtr != nullptr)
    {
        return s_fnPtr;
    }
    void* process = dlopen(nullptr, RTLD_LAZY);
    if (process != nullptr)
    {
        GetPrivateProfileStringFunction function = Lookup(process);
        if (function != nullptr)
        {
            s_handle = process;
            s_fnPtr = function;
            s_source = "process";
            s_lineLimit = LineLimitOf(function);
            return s_fnPtr;
        }
        dlclose(process);
    }
    const std::vector<std::string> libraries = CandidateLibraries();
    std::string tried;
    for (const std::string& library : libraries)
    {
        tried += (tried.empty() ? "" : ", ") + library;
        // Kept mapped after dlclose: unixODBC's installer library caches the INI
        // files it read and has no way to free that cache, which unmapping
        // would leak on every unload.
        void* handle = dlopen(library.c_str(), RTLD_LAZY | RTLD_NODELETE);
        if (handle == nullptr)
        {
            continue;
        }
        GetPrivateProfileStringFunction function = Lookup(handle);
        if (function == nullptr)
        {
            dlclose(handle);
            continue;
        }
        s_handle = handle;
        s_fnPtr = function;
        s_source = library;
        s_lineLimit = LineLimitOf(function);
        return s_fnPtr;
    }
    throw ODBCInternalException(kelvra_wstring("NoSQLGetPrivateProfileString"),
                                std::vector<kelvra_wstring>(1, kelvra_wstring(tried.empty() ? "none" : tried.c_str())));
}

void ODBCIniReader::GetKeyValuePairs(bool dataSource, const kelvra_wstring& section, SettingsMap& pairs)
{
    CriticalSectionLock lock(s_lock);
    GetPrivateProfileStringFunction function = FindFunction();
    const std::string sectionBytes = section.IsNull() ? std::string() : section.GetAsAnsiString(
                                                                            kelvra_wstring::s_appCharEncoding);
    GetKeyValuePairsT(function, sectionBytes, dataSource ? ".odbc.ini" : ".odbcinst.ini", pairs, s_lineLimit);
}

void ODBCIniReader::GetKeyValuePairsT(GetPrivateProfileStringFunction function, const std::string& section,
                                      const std::string& fileName, SettingsMap& pairs, size_t lineLimit)
{
    std::vector<char> keys(INITIAL_BUFFER_LENGTH, '\0');
    const int keysLength = ReadKeyList(function, section, fileName, keys);
    if (keysLength <= 0)
    {
        return;
    }
    std::vector<char> value(INITIAL_BUFFER_LENGTH, '\0');
    // The walk never passes the bytes the function said it wrote.
    const size_t end = static_cast<size_t>(keysLength);
    size_t position = 0;
    while (position < end && keys[position] != '\0')
    {
        size_t nameLength = 0;
        while (position + nameLength < end && keys[position + nameLength] != '\0')
        {
            ++nameLength;
        }
        kelvra_wstring key = Decode(&keys[position], nameLength);
        key.Trim();
        const std::string trimmed = key.GetAsAnsiString(kelvra_wstring::s_appCharEncoding);
        const int valueLength = ReadValue(function, section, trimmed, fileName, value);
        const size_t length = valueLength > 0 ? static_cast<size_t>(valueLength) : 0;
        if (lineLimit != 0 && trimmed.size() + length >= lineLimit)
        {
            // The library reads its files line by line up to a fixed length and
            // cuts longer lines without saying so: a value that reaches that
            // length may be cut, and a cut value must not pass for the whole one.
            ThrowTooLong(trimmed, lineLimit);
        }
        pairs[key] = Variant(Decode(value.data(), length));
        position += nameLength + 1;
    }
}

void ODBCIniReader::UnloadODBCInstLib()
{
    CriticalSectionLock lock(s_lock);
    if (s_handle != nullptr)
    {
        dlclose(s_handle);
    }
    s_handle = nullptr;
    s_fnPtr = nullptr;
    s_source.clear();
    s_lineLimit = 0;
}

std::string ODBCIniReader::GetSource()
{
    CriticalSectionLock lock(s_lock);
    return s_source;
}

} // namespace ODBC
} // namespace Kelvra
