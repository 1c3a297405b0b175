/*
 * Carries out the environment calls while no connection exists. Allocating the first connection is
 * the one operation here that returns a new state; SQLEndTran returns null to stay, and
 * SQLFreeHandle throws whatever it is given.
 */
#include "odbc/environment/EnvironmentState1Allocated.h"

#include "odbc/diagnostics/ODBCInternalException.h"
#include "odbc/environment/Environment.h"
#include "odbc/environment/EnvironmentAttributes.h"
#include "odbc/environment/EnvironmentState2Connection.h"

namespace Kelvra {
namespace ODBC {

std::unique_ptr<EnvironmentState> EnvironmentState1Allocated::SQLAllocHandle(SQLSMALLINT handleType, void*,
                                                                            void** outputHandle, SQLRETURN& result)
{
    // A refusal or failure throws past the lines below, so the environment stays in E1 with no
    // connection listed.
    AllocateConnection(handleType, outputHandle);
    result = SQL_SUCCESS;
    return std::unique_ptr<EnvironmentState>(new EnvironmentState2Connection(m_environment));
}

std::unique_ptr<EnvironmentState> EnvironmentState1Allocated::SQLEndTran(SQLSMALLINT completionType,
                                                                        SQLRETURN& result)
{
    // Checked even with nothing to end, so a bad completion type is refused here just as in E2.
    CheckCompletionType(completionType);
    result = SQL_SUCCESS;
    return nullptr;
}

std::unique_ptr<EnvironmentState> EnvironmentState1Allocated::SQLFreeHandle(SQLSMALLINT, void*)
{
    throw ODBCInternalException(Support::kelvra_wstring("InvalidFreeHandleOperationInEnvAllocState"));
}

void EnvironmentState1Allocated::SQLSetEnvAttr(SQLINTEGER attribute, void* value, SQLINTEGER length)
{
    m_environment.GetAttributes()->SetAttribute(attribute, value, length);
}

} // namespace ODBC
} // namespace Kelvra
