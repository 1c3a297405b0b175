#ifndef KELVRA_SUPPORT_SECURITY_KELVRASECURITY_H
#define KELVRA_SUPPORT_SECURITY_KELVRASECURITY_H

#include "support/threads/ForkHeldCriticalSection.h"

#include <cstdint>
#include <string>

namespace Kelvra {
namespace Support {

class GSSAPIWrapper;
class ICredentialFactory;
class ILogger;

/// The process-wide entry to integrated security (Kerberos over GSS-API),
/// installed by the shared start-up. It owns the one GSS-API wrapper and counts
/// the uses of the security layer: the ODBC driver adds a use with its first
/// environment and drops it when it goes; the last use unloads the library
/// (the next GSS-API call loads it again).
///
/// Lock order: this object's lock before the wrapper's.
class KelvraSecurity
{
public:
    KelvraSecurity();
    /// Over another GSS-API library (tests pass their own).
    explicit KelvraSecurity(const std::string& libraryName);
    ~KelvraSecurity();

    KelvraSecurity(const KelvraSecurity&) = delete;
    KelvraSecurity& operator=(const KelvraSecurity&) = delete;

    void AddRefAPI();
    /// A release without a matching AddRefAPI is ignored.
    void ReleaseRefAPI();
    int32_t GetUseCount();

    /// A new credential factory over the wrapper, owned by the caller; it logs
    /// to log (may be null).
    ICredentialFactory* CreateCredentialFactory(ILogger* log);

    GSSAPIWrapper& GetWrapper() { return *m_wrapper; }

private:
    GSSAPIWrapper* m_wrapper;
    int32_t m_useCount;
    // The wrapper's lock is taken under it.
    ForkHeldCriticalSection m_lock{FORK_RANK_OUTER_CACHES};
};

} // namespace Support
} // namespace Kelvra

#endif
