#ifndef KELVRA_ODBC_STATEMENT_STATEMENTSTATE5_H
#define KELVRA_ODBC_STATEMENT_STATEMENTSTATE5_H

#include "odbc/statement/StatementStateCursor.h"

namespace Kelvra {
namespace ODBC {

/// S5, a cursor is open but not positioned. Entering it opens the cursor
/// over the query manager's current result.
class StatementState5 : public StatementStateCursor
{
public:
    explicit StatementState5(Statement& statement);

    int GetNumber() const override { return 5; }
};

} // namespace ODBC
} // namespace Kelvra

#endif
