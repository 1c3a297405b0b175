#ifndef KELVRA_ODBC_STATEMENT_STATEMENTSTATE3_H
#define KELVRA_ODBC_STATEMENT_STATEMENTSTATE3_H

#include "odbc/statement/StatementStatePrepared.h"

namespace Kelvra {
namespace ODBC {

/// S3, prepared: the statement produces a result set.
class StatementState3 : public StatementStatePrepared
{
public:
    explicit StatementState3(Statement& statement);

    int GetNumber() const override { return 3; }
};

} // namespace ODBC
} // namespace Kelvra

#endif
