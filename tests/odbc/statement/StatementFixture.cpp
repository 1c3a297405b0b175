/*
 * Moves a test statement straight into a numbered state without preparing or executing anything,
 * and reads the number of its current state. Enter first installs what a real execution would
 * leave behind, then makes the transition. Both functions use the fixture's own statement when
 * none is given, and hold the statement's lock while they work.
 */
#include "StatementFixture.h"

#include "odbc/driver/Driver.h"
#include "odbc/statement/StatementState.h"
#include "odbc/statement/StatementState1.h"
#include "odbc/statement/StatementState2.h"
#include "odbc/statement/StatementState3.h"
#include "odbc/statement/StatementState4.h"
#include "odbc/statement/StatementState5.h"
#include "odbc/statement/StatementState6.h"
#include "odbc/statement/StatementState7.h"

namespace StatementTest {

using namespace Kelvra::ODBC;

void StatementFixture::Enter(int state, bool prepared, Statement* statement)
{
    Statement& target = statement != nullptr ? *statement : *m_statement;
    Kelvra::Support::CriticalSectionLock lock(target.GetCriticalSection());
    // S1 returns early, so an earlier query manager and row descriptor stay as they were.
    if (state == 1)
    {
        target.TransitionState(std::unique_ptr<StatementState>(new StatementState1(target)));
        return;
    }
    // S2 and S4 have no result set, so they get neither a result nor columns.
    const bool hasResultSet = state == 3 || state >= 5;
    target.ReplaceQueryManager(
        std::unique_ptr<QueryManager>(new TestQueryManager(target, hasResultSet ? m_result.get() : nullptr)));
    target.GetIRD().PopulateRecords(hasResultSet ? m_columns.Get() : nullptr);
    target.SetPreparedBySQLPrepare(prepared);
    std::unique_ptr<StatementState> next;
    switch (state)
    {
    case 2:
        next.reset(new StatementState2(target));
        break;
    case 3:
        next.reset(new StatementState3(target));
        break;
    case 4:
        next.reset(new StatementState4(target));
        break;
    case 5:
        next.reset(new StatementState5(target));
        break;
    case 6:
        next.reset(new StatementState6(target));
        break;
    // Any number not handled above ends up in S7.
    default:
        next.reset(new StatementState7(target));
        break;
    }
    target.TransitionState(std::move(next));
}

int StatementFixture::StateNumber(Statement* statement)
{
    Statement& target = statement != nullptr ? *statement : *m_statement;
    Kelvra::Support::CriticalSectionLock lock(target.GetCriticalSection());
    return target.GetCurrentState().GetNumber();
}

} // namespace StatementTest
