#ifndef KELVRA_ODBC_STATEMENT_STATEMENTSTATEPREPARED_H
#define KELVRA_ODBC_STATEMENT_STATEMENTSTATEPREPARED_H

#include "odbc/statement/StatementState.h"

namespace Kelvra {
namespace ODBC {

/// The prepared states S2 (no result set) and S3 (a result set): parameters
/// and, in S3, the result may be described; the cursor-defining attributes
/// can no longer change (HY011).
class StatementStatePrepared : public StatementState
{
public:
    explicit StatementStatePrepared(Statement& statement) : StatementState(statement) {}

    StateReturn SQLColAttributeW(SQLUSMALLINT column, SQLUSMALLINT field, void* charAttribute,
                                 SQLSMALLINT bufferLength, SQLSMALLINT* stringLength,
                                 SQLLEN* numericAttribute) override;
    void SQLDescribeColW(SQLUSMALLINT column, void* name, SQLSMALLINT bufferLength, SQLSMALLINT* nameLength,
                         SQLSMALLINT* dataType, SQLULEN* columnSize, SQLSMALLINT* decimalDigits,
                         SQLSMALLINT* nullable) override;
    void SQLDescribeParam(SQLUSMALLINT parameter, SQLSMALLINT* dataType, SQLULEN* parameterSize,
                          SQLSMALLINT* decimalDigits, SQLSMALLINT* nullable) override;
    StateReturn EndTransaction(int16_t completionType, bool flag) override;
    StateReturn SQLExecDirectW(const void* text, int32_t length) override;
    StateReturn SQLExecute() override;
    StateReturn SQLFetch() override;
    StateReturn SQLFetchScroll(SQLSMALLINT orientation, SQLLEN offset) override;
    StateReturn SQLGetData(SQLUSMALLINT column, SQLSMALLINT cType, void* buffer, SQLLEN bufferLength,
                           SQLLEN* indicator) override;
    StateReturn SQLMoreResults() override;
    StateReturn SQLSetPos(SQLSETPOSIROW row, SQLUSMALLINT operation, SQLUSMALLINT lockType) override;
    void SQLSetStmtAttrW(SQLINTEGER attribute, void* value, SQLINTEGER length) override;
    StateReturn ExecuteCatalogFunction(CatalogFunctionId id, const std::vector<Support::Variant>& arguments) override;

private:
    bool HasResultSet() const { return GetNumber() == 3; }
};

} // namespace ODBC
} // namespace Kelvra

#endif
