#include "support/platform/DMCharacteristics.h"

#include <dlfcn.h>
#include <execinfo.h>

#include "support/platform/DMCharacteristicsConstants.h"

namespace Kelvra {
namespace Support {

namespace {

// Number of return addresses captured by the first attempt of the stack walk.
const int INITIAL_FRAME_COUNT = 256;

// Image names that can be a driver manager: libodbc.so.2, libiodbc.so.2 and
// static-archive builds that keep "odbc.a" in the path.
bool IsDriverManagerImage(const std::string& path)
{
    return (std::string::npos != path.find("odbc.so")) ||
           (std::string::npos != path.find("odbc.a"));
}

AutoPtr<DMCharacteristics::DMInfo> MakeInfo(const std::string& name, const std::string& version)
{
    AutoPtr<DMCharacteristics::DMInfo> info(new DMCharacteristics::DMInfo());
    info->m_name = name;
    info->m_version = version;
    return info;
}

}  // namespace

DMCharacteristics::DMCharacteristics() :
    m_name(DRIVERMANAGER_UNKNOWN),
    m_version(VERSION_UNKNOWN),
    m_odbcInstLibs(IODBC_ODBCINSTLIB_VECTOR),
    m_encoding(ENC_UTF_32LE)
{
    AutoPtr<DMInfo> info(DetectDriverManager());
    if (info.IsNull())
    {
        // An undetected manager is treated like iODBC for SQLWCHAR and the
        // installer library; the name stays "Unknown" for the setting reader.
        return;
    }

    m_name = info->m_name;
    m_version = info->m_version;
    if (IODBC_NAME == m_name)
    {
        m_odbcInstLibs = IODBC_ODBCINSTLIB_VECTOR;
        m_encoding = ENC_UTF_32LE;
    }
    else if (UNIXODBC_NAME == m_name)
    {
        m_odbcInstLibs = UNIXODBC_ODBCINSTLIB_VECTOR;
        m_encoding = ENC_UTF_16LE;
    }
    else if (KELVRADM_NAME == m_name)
    {
        m_odbcInstLibs = KELVRADM_ODBCINSTLIB_VECTOR;
        m_encoding = ENC_UTF_8;
    }
    else if (DDDM_NAME == m_name)
    {
        m_odbcInstLibs = DDDM_ODBCINSTLIB_VECTOR;
        m_encoding = ENC_UTF_8;
    }
}

AutoPtr<DMCharacteristics::DMInfo> DMCharacteristics::DetectDriverManager()
{
    void* global = dlopen(nullptr, RTLD_LAZY | RTLD_LOCAL);
    if (nullptr == global)
    {
        return AutoPtr<DMInfo>();
    }
    AutoPtr<DMInfo> info(CheckHandle(global));
    if (!info.IsNull())
    {
        return info;
    }

    // The manager may have loaded us with RTLD_LOCAL: look at the libraries
    // that the calls into the driver came through.
    std::vector<void*> frames(INITIAL_FRAME_COUNT);
    int count = 0;
    for (;;)
    {
        count = backtrace(frames.data(), static_cast<int>(frames.size()));
        if (count < static_cast<int>(frames.size()))
        {
            break;
        }
        frames.resize(frames.size() * 2);
    }

    StackWalkState state;
    for (int i = 0; i < count; ++i)
    {
        if (CheckAddress(frames[i], 0, &state))
        {
            return AutoPtr<DMInfo>(state.m_info.Detach());
        }
    }
    return AutoPtr<DMInfo>();
}

AutoPtr<DMCharacteristics::DMInfo> DMCharacteristics::CheckHandle(void* handle)
{
    AutoPtr<DMInfo> info;
    if (void* symbol = dlsym(handle, IODBC_VERSION_SYMBOL))
    {
        // iODBC exports a pointer to its version text.
        const char* version = *static_cast<const char* const*>(symbol);
        info = MakeInfo(IODBC_NAME, (nullptr == version) ? VERSION_UNKNOWN : version);
    }
    else if (nullptr != dlsym(handle, UNIXODBC_MARKER_SYMBOL))
    {
        info = MakeInfo(UNIXODBC_NAME,
                        (nullptr != dlsym(handle, UNIXODBC_NEW_MARKER_SYMBOL)) ? UNIXODBC_VERSION_NEW
                                                                               : UNIXODBC_VERSION_OLD);
    }
    else if (nullptr != dlsym(handle, KELVRADM_MARKER_SYMBOL))
    {
        info = MakeInfo(KELVRADM_NAME, VERSION_UNKNOWN);
    }
    else if (void* symbol = dlsym(handle, DDDM_VERSION_SYMBOL))
    {
        typedef const char* (*VersionFunction)();
        const char* version = reinterpret_cast<VersionFunction>(symbol)();
        info = MakeInfo(DDDM_NAME, (nullptr == version) ? VERSION_UNKNOWN : version);
    }
    else if (nullptr != dlsym(handle, IODBC_MARKER_SYMBOL))
    {
        info = MakeInfo(IODBC_NAME, VERSION_UNKNOWN);
    }
    dlclose(handle);
    return info;
}

AutoPtr<DMCharacteristics::DMInfo> DMCharacteristics::CheckLibrary(const char* path, int flags)
{
    void* handle = dlopen(path, flags);
    if (nullptr == handle)
    {
        return AutoPtr<DMInfo>();
    }
    return CheckHandle(handle);
}

bool DMCharacteristics::CheckAddress(void* address, int, void* state)
{
    StackWalkState* walk = static_cast<StackWalkState*>(state);
    Dl_info image;
    if ((0 == dladdr(address, &image)) || (nullptr == image.dli_fname))
    {
        return !walk->m_info.IsNull();
    }

    std::string path(image.dli_fname);
    // Consecutive frames in one library: it was tested already.
    if (IsDriverManagerImage(path) && (path != walk->m_lastPath))
    {
        walk->m_info = CheckLibrary(path.c_str(), RTLD_LAZY | RTLD_LOCAL);
        walk->m_lastPath = path;
    }
    return !walk->m_info.IsNull();
}

}  // namespace Support
}  // namespace Kelvra
