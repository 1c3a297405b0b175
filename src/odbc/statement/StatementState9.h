#ifndef KELVRA_ODBC_STATEMENT_STATEMENTSTATE9_H
#define KELVRA_ODBC_STATEMENT_STATEMENTSTATE9_H

#include "odbc/statement/StatementStateNeedData.h"

namespace Kelvra {
namespace ODBC {

/// S9: SQLParamData named a parameter and nothing was sent for it yet. SQLPutData sends the first piece (S10); another SQLParamData is a sequence error.
class StatementState9 : public StatementStateNeedData
{
public:
    StatementState9(Statement& statement, NeedDataSource origin);

    int GetNumber() const override { return 9; }
    StateReturn SQLPutData(void* data, SQLLEN length) override;
};

} // namespace ODBC
} // namespace Kelvra

#endif
