#ifndef KELVRA_ODBC_STATEMENT_STATEMENTSTATE7_H
#define KELVRA_ODBC_STATEMENT_STATEMENTSTATE7_H

#include "odbc/statement/StatementStateCursor.h"

namespace Kelvra {
namespace ODBC {

/// S7, the cursor is positioned by SQLExtendedFetch.
class StatementState7 : public StatementStateCursor
{
public:
    explicit StatementState7(Statement& statement);

    int GetNumber() const override { return 7; }
};

} // namespace ODBC
} // namespace Kelvra

#endif
