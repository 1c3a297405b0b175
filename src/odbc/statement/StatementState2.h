#ifndef KELVRA_ODBC_STATEMENT_STATEMENTSTATE2_H
#define KELVRA_ODBC_STATEMENT_STATEMENTSTATE2_H

#include "odbc/statement/StatementStatePrepared.h"

namespace Kelvra {
namespace ODBC {

/// S2, prepared: the statement produces no result set.
class StatementState2 : public StatementStatePrepared
{
public:
    explicit StatementState2(Statement& statement);

    int GetNumber() const override { return 2; }
};

} // namespace ODBC
} // namespace Kelvra

#endif
