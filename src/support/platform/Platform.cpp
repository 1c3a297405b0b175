#include "support/platform/Platform.h"

#include "support/numbers/NumberConverter.h"
#include "support/files/FileSystemUtils.h"
#include "support/platform/Impl.h"
#include "support/platform/StdErrMirror.h"
#include "support/text/ICUCallGuard.h"
#include "support/text/ODBCStringConverter.h"
#include "support/text/TextCodec.h"
#include "support/text/WideStreamConverterFactory.h"
#include "support/text/WideStringConverter.h"
#include "support/threads/ForkHeldCriticalSection.h"
#include "tools/kelvra_trace.h"

#include <unicode/locid.h>

#include <cerrno>
#include <cstdlib>
#include <memory>
#include <pwd.h>
#include <unistd.h>
#include <vector>

namespace Kelvra {
namespace Support {

namespace {

// ICU reads its default locale under a lock of its own. The first look at
// its fixed locales (the root one of the case mappings) makes their table
// under its locks too: done here once, so that no later case mapping does.
const icu::Locale& DefaultLocale()
{
    ICUCallGuard call;
    icu::Locale::getRoot();
    return icu::Locale::getDefault();
}

} // namespace

Platform* Platform::s_platform = nullptr;
int32_t Platform::s_initCount = 0;
bool& Platform::s_traceToStdErr = StdErrMirror::s_on;

Platform* Platform::InitializePlatform(bool traceToStdErr)
{
    if (s_initCount++ == 0)
    {
        try
        {
            s_platform = new Platform(traceToStdErr);
        }
        catch (...)
        {
            --s_initCount;
            throw;
        }
    }
    else if (traceToStdErr)
    {
        s_traceToStdErr = true;
    }
    return s_platform;
}

void Platform::UninitializePlatform()
{
    if (s_initCount <= 0)
    {
        return;
    }
    if (s_initCount-- == 1)
    {
        Platform* platform = s_platform;
        s_platform = nullptr;
        delete platform;
    }
}

void Platform::LogToStdErr(const std::string& text)
{
    StdErrMirror::Write(text);
}

void Platform::SetLogToStdErr(bool on)
{
    s_traceToStdErr = on;
}

Platform::Platform(bool traceToStdErr)
    : m_lock(nullptr),
      m_odbcStringConverter(nullptr),
      m_wstringConverter(nullptr),
      m_streamConverterFactory(nullptr),
      m_localeName(nullptr),
      m_wstringEncoding(ENC_UTF_16LE)
{
    // Held across a fork: the ODBC string converter is made under it once.
    std::unique_ptr<CriticalSection> lock(new ForkHeldCriticalSection(FORK_RANK_OUTER_CACHES));
    std::unique_ptr<WideStringConverter> wstringConverter(new WideStringConverter());
    std::unique_ptr<WideStreamConverterFactory> factory(new WideStreamConverterFactory());
    std::unique_ptr<kelvra_wstring> localeName(new kelvra_wstring(DefaultLocale().getName()));
    m_lock = lock.release();
    m_wstringConverter = wstringConverter.release();
    m_streamConverterFactory = factory.release();
    m_localeName = localeName.release();
    s_traceToStdErr = traceToStdErr;
    TextCodec::Install(m_wstringConverter, m_streamConverterFactory);
}

Platform::~Platform()
{
    // ICU's u_cleanup is deliberately not called: other users of ICU in the host
    // process (and a later reload of this library) still need its data.
    TextCodec::Install(nullptr, nullptr);
    delete m_lock;
    delete m_odbcStringConverter;
    delete m_wstringConverter;
    delete m_streamConverterFactory;
    delete m_localeName;
}

IODBCStringConverter* Platform::GetODBCStringConverter() const
{
    CriticalSectionLock lock(*m_lock);
    if (m_odbcStringConverter == nullptr)
    {
        m_odbcStringConverter = new ODBCStringConverter(kelvra_wstring::s_driverManagerEncoding, *m_wstringConverter);
    }
    return m_odbcStringConverter;
}

IWStringConverter* Platform::GetWStringConverter() const
{
    return m_wstringConverter;
}

WideStreamConverterFactory* Platform::GetWStreamConverterFactory() const
{
    return m_streamConverterFactory;
}

kelvra_wstring Platform::GetInitialValue() const
{
    const char* home = std::getenv("HOME");
    return home == nullptr ? kelvra_wstring() : kelvra_wstring(home);
}

kelvra_wstring Platform::GetApplicationName() const
{
    // readlink does not say how long the path is: grow until it fits.
    std::vector<char> path(256);
    for (;;)
    {
        const ssize_t length = readlink("/proc/self/exe", path.data(), path.size());
        if (length < 0)
        {
            return kelvra_wstring("Unknown");
        }
        if (static_cast<size_t>(length) < path.size())
        {
            kelvra_wstring full(reinterpret_cast<const unsigned char*>(path.data()), static_cast<int>(length), ENC_UTF_8);
            kelvra_wstring directory;
            kelvra_wstring fileName;
            FileSystemUtils::SplitPath(full, directory, fileName);
            return fileName;
        }
        if (path.size() >= 65536)
        {
            return kelvra_wstring("Unknown");
        }
        path.resize(path.size() * 2);
    }
}

std::string Platform::GetProcessLocale() const
{
    const icu::Locale& locale = DefaultLocale();
    return std::string(locale.getLanguage()) + "-" + locale.getCountry();
}

kelvra_wstring Platform::GetCurrentUserName() const
{
    // Start with 1 KiB; a directory entry that needs more gets more.
    std::vector<char> work(1024);
    for (;;)
    {
        struct passwd entry;
        struct passwd* found = nullptr;
        const int rc = getpwuid_r(getuid(), &entry, work.data(), work.size(), &found);
        if (rc == ERANGE && work.size() < 65536)
        {
            work.resize(work.size() * 2);
            continue;
        }
        if (rc == 0 && found != nullptr && found->pw_name != nullptr)
        {
            return kelvra_wstring(found->pw_name);
        }
        if (kelvra_trace_mode)
        {
            Impl::Trace(1, __func__, __FILE__, __LINE__,
                        "Failed to retrieve username (Error code %d); using empty string instead", rc);
        }
        return kelvra_wstring(' ', 0);
    }
}

kelvra_wstring Platform::GetDriverProcessId() const
{
    return NumberConverter::ConvertInt64ToWString(static_cast<long long>(getpid()));
}

} // namespace Support
} // namespace Kelvra
