#ifndef KELVRA_ODBC_EXPORTS_SQLPREPARETASK_H
#define KELVRA_ODBC_EXPORTS_SQLPREPARETASK_H

#include "odbc/driver/AsyncConfig.h"
#include "odbc/exports/AnsiInputText.h"
#include "odbc/exports/StatementTask.h"
#include "odbc/exports/TaskText.h"

#include <sql.h>
#include <sqlext.h>
#include <sqlucode.h>

#include <type_traits>

namespace Kelvra {
namespace ODBC {

/// SQLPrepare (wide false) and SQLPrepareW.
template <bool wide>
class SQLPrepareTask : public StatementTask<SQLPrepareTask<wide>>
{
public:
    typedef typename std::conditional<wide, SQLWCHAR, SQLCHAR>::type Char;
    struct TaskParameters
    {
        Char* StatementText;
        SQLINTEGER TextLength;
    };
    static const int KIND = TASK_PREPARE;
    static const uintptr_t FUNCTION_ID = SQL_API_SQLPREPARE;
    static constexpr const char* TASK_NAME = "SQLPrepareTask";

    SQLPrepareTask(Statement& statement, const TaskParameters& parameters) :
        StatementTask<SQLPrepareTask<wide>>(statement), m_parameters(parameters)
    {
        if (wide)
        {
            m_text.Take(m_parameters.StatementText, m_parameters.TextLength);
        }
    }

    static SQLRETURN DoSynchronously(Statement& statement, const TaskParameters& p)
    {
        if (wide)
        {
            return statement.SQLPrepareW(p.StatementText, p.TextLength);
        }
        const AnsiInputText text(reinterpret_cast<const unsigned char*>(p.StatementText), p.TextLength,
                                 statement.GetConnection().GetAppCharEncoding());
        return statement.SQLPrepareW(text.GetText(), text.GetLengthAs<SQLINTEGER>());
    }

    SQLRETURN RunTask(Statement& statement) { return DoSynchronously(statement, m_parameters); }

private:
    TaskParameters m_parameters;
    TaskText m_text;
};

} // namespace ODBC
} // namespace Kelvra

#endif
