#ifndef KELVRA_ODBC_ENVIRONMENT_ENVIRONMENTSTATE2CONNECTION_H
#define KELVRA_ODBC_ENVIRONMENT_ENVIRONMENTSTATE2CONNECTION_H

#include "odbc/environment/EnvironmentState.h"

namespace Kelvra {
namespace ODBC {

/// E2: an environment with at least one connection. Attributes can no longer
/// be set (HY010); freeing the last connection returns to E1; SQLEndTran ends
/// the transactions of every connection.
class EnvironmentState2Connection : public EnvironmentState
{
public:
    explicit EnvironmentState2Connection(Environment& environment) : EnvironmentState(environment) {}

    std::unique_ptr<EnvironmentState> SQLAllocHandle(SQLSMALLINT handleType, void* inputHandle, void** outputHandle,
                                                     SQLRETURN& result) override;
    std::unique_ptr<EnvironmentState> SQLEndTran(SQLSMALLINT completionType, SQLRETURN& result) override;
    /// A connection that is still connected is refused with HY010.
    std::unique_ptr<EnvironmentState> SQLFreeHandle(SQLSMALLINT handleType, void* handle) override;
    void SQLSetEnvAttr(SQLINTEGER attribute, void* value, SQLINTEGER length) override;
};

} // namespace ODBC
} // namespace Kelvra

#endif
