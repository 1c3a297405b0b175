#ifndef KELVRA_ODBC_STATEMENT_STATEMENTSTATEEXECUTED_H
#define KELVRA_ODBC_STATEMENT_STATEMENTSTATEEXECUTED_H

#include "odbc/statement/StatementState.h"

namespace Kelvra {
namespace ODBC {

/// The executed state S4: a row count or no result, no cursor. Cursor calls
/// answer 24000; SQL_CLOSE returns to the prepared or the allocated state.
class StatementStateExecuted : public StatementState
{
public:
    explicit StatementStateExecuted(Statement& statement) : StatementState(statement) {}

    StateReturn SQLColAttributeW(SQLUSMALLINT column, SQLUSMALLINT field, void* charAttribute,
                                 SQLSMALLINT bufferLength, SQLSMALLINT* stringLength,
                                 SQLLEN* numericAttribute) override;
    void SQLDescribeColW(SQLUSMALLINT column, void* name, SQLSMALLINT bufferLength, SQLSMALLINT* nameLength,
                         SQLSMALLINT* dataType, SQLULEN* columnSize, SQLSMALLINT* decimalDigits,
                         SQLSMALLINT* nullable) override;
    StateReturn EndTransaction(int16_t completionType, bool flag) override;
    StateReturn SQLExecDirectW(const void* text, int32_t length) override;
    StateReturn SQLExecute() override;
    StateReturn SQLExtendedFetch(SQLUSMALLINT orientation, SQLLEN offset, SQLULEN* rowCount,
                                 SQLUSMALLINT* rowStatus) override;
    StateReturn SQLFetch() override;
    StateReturn SQLFetchScroll(SQLSMALLINT orientation, SQLLEN offset) override;
    std::unique_ptr<StatementState> SQLFreeStmt(SQLUSMALLINT option) override;
    StateReturn SQLGetData(SQLUSMALLINT column, SQLSMALLINT cType, void* buffer, SQLLEN bufferLength,
                           SQLLEN* indicator) override;
    StateReturn SQLMoreResults() override;
    void SQLRowCount(SQLLEN* count) override;
    void SQLSetCursorNameW(const void* name, SQLSMALLINT length) override;
    StateReturn SQLSetPos(SQLSETPOSIROW row, SQLUSMALLINT operation, SQLUSMALLINT lockType) override;
    void SQLSetStmtAttrW(SQLINTEGER attribute, void* value, SQLINTEGER length) override;
    StateReturn ExecuteCatalogFunction(CatalogFunctionId id, const std::vector<Support::Variant>& arguments) override;
};

} // namespace ODBC
} // namespace Kelvra

#endif
