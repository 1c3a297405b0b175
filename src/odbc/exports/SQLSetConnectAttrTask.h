#ifndef KELVRA_ODBC_EXPORTS_SQLSETCONNECTATTRTASK_H
#define KELVRA_ODBC_EXPORTS_SQLSETCONNECTATTRTASK_H

#include "odbc/exports/AnsiTextExchange.h"
#include "odbc/exports/AttributeKinds.h"
#include "odbc/exports/CInterfaceUtilities.h"
#include "odbc/exports/ConnectionTask.h"

#include "odbc/connection/Connection.h"

#include "odbc/driver/AsyncConfig.h"

#include <sql.h>
#include <sqlext.h>

#include <cstdint>

namespace Kelvra
{
namespace ODBC
{

/// SQLSetConnectAttr (false) and SQLSetConnectAttrW (true). Never run as a
/// task: setting a connection attribute always completes on the caller's
/// thread. The ANSI form converts a text value (its length in bytes or
/// SQL_NTS; another negative length is HY090) and refuses an attribute
/// nobody defines (HY092).
template <bool Wide> class SQLSetConnectAttrTask : public ConnectionTask<SQLSetConnectAttrTask<Wide>>
{
public:
    struct TaskParameters
    {
        SQLINTEGER attribute;
        SQLPOINTER value;
        SQLINTEGER stringLength;
    };

    static const int KIND = TASK_SET_CONNECT_ATTR;
    static const uintptr_t FUNCTION_ID = SQL_API_SQLSETCONNECTATTR;
    static constexpr const char* TASK_NAME = "SQLSetConnectAttrTask";

    SQLSetConnectAttrTask(Connection& connection, const TaskParameters& parameters) :
        ConnectionTask<SQLSetConnectAttrTask<Wide>>(connection), m_parameters(parameters)
    {
    }

    static SQLRETURN DoSynchronously(Connection& connection, const TaskParameters& parameters)
    {
        if (Wide || AttributeKinds::OfConnectionAttribute(connection, parameters.attribute) != Support::ATTR_WSTRING ||
            parameters.value == nullptr)
        {
            return connection.SQLSetConnectAttr(parameters.attribute, parameters.value, parameters.stringLength);
        }
        const AnsiTextExchange exchange(connection.GetAppCharEncoding());
        AnsiTextExchange::WideInput value(exchange, parameters.value, parameters.stringLength);
        return connection.SQLSetConnectAttr(
            parameters.attribute, value.Data(),
            CInterfaceUtilities::InputLength<SQLINTEGER>(value.Bytes(), parameters.stringLength));
    }

    SQLRETURN RunTask(Connection& connection) { return DoSynchronously(connection, m_parameters); }

private:
    TaskParameters m_parameters;
};

} // namespace ODBC
} // namespace Kelvra

#endif
