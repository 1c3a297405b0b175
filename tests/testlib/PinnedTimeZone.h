#ifndef KELVRA_TESTLIB_PINNEDTIMEZONE_H
#define KELVRA_TESTLIB_PINNEDTIMEZONE_H

#include <cstdlib>
#include <ctime>
#include <string>

namespace Kelvra {
namespace Testing {

/// Pins the process's time zone (TZ) for a test and restores the one before.
class PinnedTimeZone
{
public:
    explicit PinnedTimeZone(const char* zone)
    {
        const char* previous = std::getenv("TZ");
        m_hadPrevious = previous != nullptr;
        m_previous = m_hadPrevious ? previous : "";
        setenv("TZ", zone, 1);
        tzset();
    }
    ~PinnedTimeZone()
    {
        if (m_hadPrevious)
        {
            setenv("TZ", m_previous.c_str(), 1);
        }
        else
        {
            unsetenv("TZ");
        }
        tzset();
    }

    PinnedTimeZone(const PinnedTimeZone&) = delete;
    PinnedTimeZone& operator=(const PinnedTimeZone&) = delete;

private:
    bool m_hadPrevious;
    std::string m_previous;
};

} // namespace Testing
} // namespace Kelvra

#endif
