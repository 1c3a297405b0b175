#ifndef KELVRA_ODBC_STATEMENT_STATEMENTSTATE10_H
#define KELVRA_ODBC_STATEMENT_STATEMENTSTATE10_H

#include "odbc/statement/StatementStateNeedData.h"

namespace Kelvra {
namespace ODBC {

/// S10: data was sent for the named parameter. SQLPutData sends more; SQLParamData names the next parameter (S9) or, with none left, completes the execution: S5 or S4 by the origin and the result.
class StatementState10 : public StatementStateNeedData
{
public:
    StatementState10(Statement& statement, NeedDataSource origin);

    int GetNumber() const override { return 10; }
    StateReturn SQLParamData(void** token) override;
    StateReturn SQLPutData(void* data, SQLLEN length) override;
};

} // namespace ODBC
} // namespace Kelvra

#endif
