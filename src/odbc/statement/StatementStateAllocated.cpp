#include "odbc/statement/StatementStateAllocated.h"

namespace Kelvra {
namespace ODBC {

StateReturn StatementStateAllocated::SQLColAttributeW(SQLUSMALLINT, SQLUSMALLINT, void*, SQLSMALLINT, SQLSMALLINT*,
                                                      SQLLEN*)
{
    ThrowSequenceError();
}

StateReturn StatementStateAllocated::EndTransaction(int16_t, bool)
{
    return StateReturn();
}

StateReturn StatementStateAllocated::SQLExecDirectW(const void* text, int32_t length)
{
    return DoExecDirect(text, length);
}

StateReturn StatementStateAllocated::SQLExecute()
{
    ThrowSequenceError();
}

StateReturn StatementStateAllocated::SQLFetch()
{
    ThrowSequenceError();
}

StateReturn StatementStateAllocated::SQLFetchScroll(SQLSMALLINT, SQLLEN)
{
    ThrowSequenceError();
}

StateReturn StatementStateAllocated::SQLGetData(SQLUSMALLINT, SQLSMALLINT, void*, SQLLEN, SQLLEN*)
{
    ThrowSequenceError();
}

StateReturn StatementStateAllocated::SQLMoreResults()
{
    StateReturn outcome;
    outcome.result = SQL_NO_DATA;
    return outcome;
}

void StatementStateAllocated::SQLNumParams(SQLSMALLINT*)
{
    ThrowSequenceError();
}

void StatementStateAllocated::SQLNumResultCols(SQLSMALLINT*)
{
    ThrowSequenceError();
}

StateReturn StatementStateAllocated::SQLSetPos(SQLSETPOSIROW, SQLUSMALLINT, SQLUSMALLINT)
{
    ThrowSequenceError();
}

StateReturn StatementStateAllocated::ExecuteCatalogFunction(CatalogFunctionId id,
                                                            const std::vector<Support::Variant>& arguments)
{
    return DoExecuteCatalogFunction(id, arguments);
}

} // namespace ODBC
} // namespace Kelvra
