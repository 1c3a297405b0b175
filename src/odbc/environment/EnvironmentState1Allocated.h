#ifndef KELVRA_ODBC_ENVIRONMENT_ENVIRONMENTSTATE1ALLOCATED_H
#define KELVRA_ODBC_ENVIRONMENT_ENVIRONMENTSTATE1ALLOCATED_H

#include "odbc/environment/EnvironmentState.h"

namespace Kelvra {
namespace ODBC {

/// E1: an environment without connections. Attributes can be set; a first
/// connection moves it to E2; there is no transaction to end.
class EnvironmentState1Allocated : public EnvironmentState
{
public:
    explicit EnvironmentState1Allocated(Environment& environment) : EnvironmentState(environment) {}

    std::unique_ptr<EnvironmentState> SQLAllocHandle(SQLSMALLINT handleType, void* inputHandle, void** outputHandle,
                                                     SQLRETURN& result) override;
    /// Nothing to end: SQL_SUCCESS (after the completion type is checked).
    std::unique_ptr<EnvironmentState> SQLEndTran(SQLSMALLINT completionType, SQLRETURN& result) override;
    /// Refused: there is no connection to free.
    std::unique_ptr<EnvironmentState> SQLFreeHandle(SQLSMALLINT handleType, void* handle) override;
    void SQLSetEnvAttr(SQLINTEGER attribute, void* value, SQLINTEGER length) override;
};

} // namespace ODBC
} // namespace Kelvra

#endif
