#ifndef KELVRA_ODBC_STATEMENT_STATEMENTSTATEALLOCATED_H
#define KELVRA_ODBC_STATEMENT_STATEMENTSTATEALLOCATED_H

#include "odbc/statement/StatementState.h"

namespace Kelvra {
namespace ODBC {

/// The allocated state: nothing prepared, no result. Describing and fetching
/// are out of sequence; attributes of every kind may be set.
class StatementStateAllocated : public StatementState
{
public:
    explicit StatementStateAllocated(Statement& statement) : StatementState(statement) {}

    StateReturn SQLColAttributeW(SQLUSMALLINT column, SQLUSMALLINT field, void* charAttribute,
                                 SQLSMALLINT bufferLength, SQLSMALLINT* stringLength,
                                 SQLLEN* numericAttribute) override;
    StateReturn EndTransaction(int16_t completionType, bool flag) override;
    StateReturn SQLExecDirectW(const void* text, int32_t length) override;
    StateReturn SQLExecute() override;
    StateReturn SQLFetch() override;
    StateReturn SQLFetchScroll(SQLSMALLINT orientation, SQLLEN offset) override;
    StateReturn SQLGetData(SQLUSMALLINT column, SQLSMALLINT cType, void* buffer, SQLLEN bufferLength,
                           SQLLEN* indicator) override;
    StateReturn SQLMoreResults() override;
    void SQLNumParams(SQLSMALLINT* count) override;
    void SQLNumResultCols(SQLSMALLINT* count) override;
    StateReturn SQLSetPos(SQLSETPOSIROW row, SQLUSMALLINT operation, SQLUSMALLINT lockType) override;
    StateReturn ExecuteCatalogFunction(CatalogFunctionId id, const std::vector<Support::Variant>& arguments) override;
};

} // namespace ODBC
} // namespace Kelvra

#endif
