#ifndef KELVRA_ODBC_STATEMENT_STATEMENTSTATE6_H
#define KELVRA_ODBC_STATEMENT_STATEMENTSTATE6_H

#include "odbc/statement/StatementStateCursor.h"

namespace Kelvra {
namespace ODBC {

/// S6, the cursor is positioned by SQLFetch or SQLFetchScroll.
class StatementState6 : public StatementStateCursor
{
public:
    explicit StatementState6(Statement& statement);

    int GetNumber() const override { return 6; }
};

} // namespace ODBC
} // namespace Kelvra

#endif
