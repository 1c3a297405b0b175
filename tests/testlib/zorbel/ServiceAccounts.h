#ifndef KELVRA_TESTLIB_ZORBEL_SERVICEACCOUNTS_H
#define KELVRA_TESTLIB_ZORBEL_SERVICEACCOUNTS_H

#include "zorbel/http/ServiceEndpoint.h"
#include "zorbel/rest/ServiceAccount.h"

#include <deque>
#include <memory>

namespace Kelvra {
namespace Testing {

/// The accounts a test's storage clients ask the service about, as the engine
/// interface gives them one, alive as long as the test.
class ServiceAccounts
{
public:
    zorbel::StoreAccount* For(const zorbel::ServiceEndpoint& service, Kelvra::Support::ILogger* log)
    {
        m_accounts.emplace_back(new zorbel::ServiceAccount(service, log));
        return m_accounts.back().get();
    }

private:
    std::deque<std::unique_ptr<zorbel::ServiceAccount> > m_accounts;
};

} // namespace Testing
} // namespace Kelvra

#endif
