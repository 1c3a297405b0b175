#ifndef KELVRA_ODBC_STATEMENT_STATEMENTSTATE1_H
#define KELVRA_ODBC_STATEMENT_STATEMENTSTATE1_H

#include "odbc/statement/StatementStateAllocated.h"

namespace Kelvra {
namespace ODBC {

/// S1, allocated: entering it forgets the prepared statement and its results.
class StatementState1 : public StatementStateAllocated
{
public:
    explicit StatementState1(Statement& statement);

    int GetNumber() const override { return 1; }
};

} // namespace ODBC
} // namespace Kelvra

#endif
