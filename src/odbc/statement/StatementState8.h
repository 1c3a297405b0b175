#ifndef KELVRA_ODBC_STATEMENT_STATEMENTSTATE8_H
#define KELVRA_ODBC_STATEMENT_STATEMENTSTATE8_H

#include "odbc/statement/StatementStateNeedData.h"

namespace Kelvra {
namespace ODBC {

/// S8: the execution returned SQL_NEED_DATA and no parameter is named yet. SQLParamData names the first one (S9, SQL_NEED_DATA, even when none is found); SQLPutData is a sequence error.
class StatementState8 : public StatementStateNeedData
{
public:
    StatementState8(Statement& statement, NeedDataSource origin);

    int GetNumber() const override { return 8; }
    StateReturn SQLParamData(void** token) override;
};

} // namespace ODBC
} // namespace Kelvra

#endif
