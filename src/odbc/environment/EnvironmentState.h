#ifndef KELVRA_ODBC_ENVIRONMENT_ENVIRONMENTSTATE_H
#define KELVRA_ODBC_ENVIRONMENT_ENVIRONMENTSTATE_H

#include <sql.h>

#include <memory>

namespace Kelvra {
namespace ODBC {

class Connection;
class Environment;

/// One state of an environment (E1 allocated, E2 with connections). The
/// environment calls its current state under its connections lock and installs
/// the state an operation returns (null: stay). Refusals are raised as
/// exceptions; the environment turns them into records.
class EnvironmentState
{
public:
    explicit EnvironmentState(Environment& environment) : m_environment(environment) {}
    virtual ~EnvironmentState() {}

    EnvironmentState(const EnvironmentState&) = delete;
    EnvironmentState& operator=(const EnvironmentState&) = delete;

    virtual std::unique_ptr<EnvironmentState> SQLAllocHandle(SQLSMALLINT handleType, void* inputHandle,
                                                             void** outputHandle, SQLRETURN& result) = 0;
    virtual std::unique_ptr<EnvironmentState> SQLEndTran(SQLSMALLINT completionType, SQLRETURN& result) = 0;
    virtual std::unique_ptr<EnvironmentState> SQLFreeHandle(SQLSMALLINT handleType, void* handle) = 0;
    virtual void SQLSetEnvAttr(SQLINTEGER attribute, void* value, SQLINTEGER length) = 0;
    /// The same in every state: the attribute store answers.
    void SQLGetEnvAttr(SQLINTEGER attribute, void* value, SQLINTEGER bufferLength, SQLINTEGER* stringLength);

protected:
    /// Makes, registers and lists a new connection and writes its handle out.
    /// On failure nothing is left behind and the output handle is null.
    Connection* AllocateConnection(SQLSMALLINT handleType, void** outputHandle);
    /// HY012 for a completion type other than commit and rollback.
    static void CheckCompletionType(SQLSMALLINT completionType);

    Environment& m_environment;
};

} // namespace ODBC
} // namespace Kelvra

#endif
