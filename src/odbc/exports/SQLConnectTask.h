#ifndef KELVRA_ODBC_EXPORTS_SQLCONNECTTASK_H
#define KELVRA_ODBC_EXPORTS_SQLCONNECTTASK_H

#include "odbc/driver/AsyncConfig.h"
#include "odbc/exports/AnsiConnectionString.h"
#include "odbc/exports/ConnectionTask.h"
#include "odbc/exports/TaskText.h"

#include <sql.h>
#include <sqlext.h>
#include <sqlucode.h>

#include <type_traits>

namespace Kelvra {
namespace ODBC {

/// SQLConnect (wide false: 8-bit text, lengths in bytes) and SQLConnectW.
template <bool wide>
class SQLConnectTask : public ConnectionTask<SQLConnectTask<wide>>
{
public:
    typedef typename std::conditional<wide, SQLWCHAR, SQLCHAR>::type Char;
    struct TaskParameters
    {
        Char* ServerName;
        SQLSMALLINT NameLength1;
        Char* UserName;
        SQLSMALLINT NameLength2;
        Char* Authentication;
        SQLSMALLINT NameLength3;
    };
    static const int KIND = TASK_CONNECT;
    static const uintptr_t FUNCTION_ID = SQL_API_SQLCONNECT;
    static constexpr const char* TASK_NAME = "SQLConnectTask";

    SQLConnectTask(Connection& connection, const TaskParameters& parameters) :
        ConnectionTask<SQLConnectTask<wide>>(connection), m_parameters(parameters)
    {
        if (wide)
        {
            m_serverName.Take(m_parameters.ServerName, m_parameters.NameLength1);
            m_userName.Take(m_parameters.UserName, m_parameters.NameLength2);
            m_authentication.Take(m_parameters.Authentication, m_parameters.NameLength3);
        }
    }

    static SQLRETURN DoSynchronously(Connection& connection, const TaskParameters& p)
    {
        connection.RenewAppCharEncoding();
        if (wide)
        {
            return connection.SQLConnectW(p.ServerName, p.NameLength1, p.UserName, p.NameLength2, p.Authentication,
                                          p.NameLength3);
        }
        const std::unique_ptr<AnsiInputText> server = AnsiConnectionString::Read(
            connection, reinterpret_cast<const SQLCHAR*>(p.ServerName), p.NameLength1, "DSN");
        const std::unique_ptr<AnsiInputText> user = AnsiConnectionString::Read(
            connection, reinterpret_cast<const SQLCHAR*>(p.UserName), p.NameLength2, "UID");
        const std::unique_ptr<AnsiInputText> authentication = AnsiConnectionString::Read(
            connection, reinterpret_cast<const SQLCHAR*>(p.Authentication), p.NameLength3, "PWD");
        return connection.SQLConnectW(server->GetText(), server->GetLengthAs<SQLSMALLINT>(), user->GetText(),
                                      user->GetLengthAs<SQLSMALLINT>(), authentication->GetText(),
                                      authentication->GetLengthAs<SQLSMALLINT>());
    }

    SQLRETURN RunTask(Connection& connection) { return DoSynchronously(connection, m_parameters); }

private:
    TaskParameters m_parameters;
    TaskText m_serverName;
    TaskText m_userName;
    TaskText m_authentication;
};

} // namespace ODBC
} // namespace Kelvra

#endif
