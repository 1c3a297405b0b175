#include "odbc/statement/StatementState10.h"

#include "dsi/properties/DSIDriverPropertyKey.h"
#include "dsi/results/IResult.h"
#include "odbc/descriptors/AppDescriptor.h"
#include "odbc/descriptors/ImplParamDescriptor.h"
#include "odbc/descriptors/ImplRowDescriptor.h"
#include "odbc/query/QueryExecutor.h"
#include "odbc/query/QueryManager.h"
#include "odbc/statement/Statement.h"
#include "odbc/statement/StatementState4.h"
#include "odbc/statement/StatementState5.h"
#include "odbc/statement/StatementState9.h"
#include "odbc/statement/StatementUtilities.h"
#include "support/threads/CriticalSection.h"

#include <exception>

namespace Kelvra {
namespace ODBC {

StatementState10::StatementState10(Statement& statement, NeedDataSource origin) :
    StatementStateNeedData(statement, origin)
{
}

StateReturn StatementState10::SQLPutData(void* data, SQLLEN length)
{
    return SendPiece(data, length, nullptr);
}

StateReturn StatementState10::SQLParamData(void** token)
{
    StateReturn outcome;
    std::exception_ptr failure;
    bool resultSet = false;
    {
        // The order every execution takes the parameter descriptors in.
        Support::CriticalSectionLock apdLock(m_statement.GetCurrentAPD().GetLock());
        Support::CriticalSectionLock ipdLock(m_statement.GetIPD().GetLock());
        try
        {
            if (NameNextParameter(token))
            {
                outcome.next.reset(new StatementState9(m_statement, m_origin));
                outcome.result = SQL_NEED_DATA;
                return outcome;
            }
            m_statement.GetDiagManager().Clear();
            QueryManager& manager = GetQueryManagerOrThrow();
            outcome.result = manager.GetQueryExecutor()->CompleteExecution();
            DSI::IResult* result = manager.GetCurrentResult();
            m_statement.GetIRD().PopulateRecords(result != nullptr ? result->GetSelectColumns() : nullptr);
            // A direct execution ends in the state of the result it made, and so
            // does any execution of a driver that asks for the next state from
            // the result: before it ran, the result's kind may not have been known.
            const bool fromResult =
                (StatementUtilities::GetDriverNumber(m_statement, DSI::DSI_DRIVER_NEXT_STATE_FROM_RESULT, 0) & 1) !=
                0;
            resultSet = (m_origin == NEED_DATA_FROM_EXEC_DIRECT || fromResult)
                            ? HasResultSetNow()
                            : m_origin == NEED_DATA_FROM_EXECUTE_WITH_RESULT;
        }
        catch (...)
        {
            failure = std::current_exception();
        }
    }
    if (!failure)
    {
        // The cursor state reads the statement's attributes, whose lock is
        // taken before the descriptors' (SQLSetStmtAttr sets descriptor fields
        // under it): it is made once the descriptors are let go.
        try
        {
            if (resultSet)
            {
                outcome.next.reset(new StatementState5(m_statement));
            }
            else
            {
                outcome.next.reset(new StatementState4(m_statement));
            }
            return outcome;
        }
        catch (...)
        {
            failure = std::current_exception();
        }
    }
    // Leaving the sequence replaces the query manager under the state lock,
    // which is never taken inside the descriptors' locks (binding takes them
    // the other way round).
    try
    {
        std::rethrow_exception(failure);
    }
    catch (...)
    {
        return FailSequence("SQLParamData");
    }
}

} // namespace ODBC
} // namespace Kelvra
