#ifndef KELVRA_TESTLIB_LOCALEUNDERTEST_H
#define KELVRA_TESTLIB_LOCALEUNDERTEST_H

#include "testlib/TempDir.h"

#include <unicode/locid.h>

#include <clocale>
#include <cstdlib>
#include <string>

namespace KelvraTest {

/// The process under a locale such as "tr_TR.UTF-8" for the object's life, as
/// an application that calls setlocale(LC_ALL, "") under LANG=tr_TR.UTF-8 runs:
/// the C library's locale (every category) and ICU's default locale. A fresh
/// machine has only C and C.UTF-8, so the locale is compiled with localedef into
/// a temporary folder that LOCPATH names. The previous locales, and LOCPATH, come
/// back at the end. When the locale cannot be made, Ready() is false and
/// Problem() says why (the caller skips with KELVRA_SKIP_UNLESS_STRICT).
class LocaleUnderTest
{
public:
    explicit LocaleUnderTest(const std::string& name)
        : m_previousC(std::setlocale(LC_ALL, nullptr)), m_previousIcu(icu::Locale::getDefault())
    {
        const char* path = std::getenv("LOCPATH");
        m_hadPath = path != nullptr;
        m_previousPath = path != nullptr ? path : "";
        const size_t dot = name.find('.');
        const std::string language = name.substr(0, dot);
        const std::string codeSet = dot == std::string::npos ? "UTF-8" : name.substr(dot + 1);
        // localedef warns (and exits with 1) over harmless points of some
        // sources: what counts is that setlocale takes the result.
        const std::string command = "localedef -i '" + language + "' -f '" + codeSet + "' '" + m_folder.Path() +
                                    "/" + name + "' >/dev/null 2>&1";
        (void)std::system(command.c_str());
        setenv("LOCPATH", m_folder.Path().c_str(), 1);
        if (std::setlocale(LC_ALL, name.c_str()) == nullptr)
        {
            m_problem = "localedef cannot build the locale " + name + " here (the locales package is missing)";
            Restore();
            return;
        }
        UErrorCode status = U_ZERO_ERROR;
        icu::Locale::setDefault(icu::Locale(language.c_str()), status);
        m_ready = U_SUCCESS(status);
        if (!m_ready)
        {
            m_problem = "ICU does not take " + language + " as its default locale";
            Restore();
        }
    }

    ~LocaleUnderTest()
    {
        if (m_ready)
        {
            Restore();
        }
    }

    LocaleUnderTest(const LocaleUnderTest&) = delete;
    LocaleUnderTest& operator=(const LocaleUnderTest&) = delete;

    bool Ready() const { return m_ready; }
    const std::string& Problem() const { return m_problem; }

private:
    void Restore()
    {
        std::setlocale(LC_ALL, m_previousC.c_str());
        UErrorCode status = U_ZERO_ERROR;
        icu::Locale::setDefault(m_previousIcu, status);
        if (m_hadPath)
        {
            setenv("LOCPATH", m_previousPath.c_str(), 1);
        }
        else
        {
            unsetenv("LOCPATH");
        }
    }

    TempDir m_folder;
    std::string m_previousC;
    icu::Locale m_previousIcu;
    bool m_hadPath = false;
    std::string m_previousPath;
    bool m_ready = false;
    std::string m_problem;
};

} // namespace KelvraTest

#endif
