#ifndef KELVRA_ODBC_STATEMENT_STATEMENTSTATE_H
#define KELVRA_ODBC_STATEMENT_STATEMENTSTATE_H

#include "odbc/statement/CatalogFunctionId.h"
#include "support/exceptions/DiagState.h"
#include "support/settings/Variant.h"

#include <sql.h>
#include <sqlext.h>

#include <cstdint>
#include <memory>
#include <vector>

namespace Kelvra {
namespace ODBC {

class Statement;
class StatementState;

/// What a state operation hands back: the next state (null: stay) and the
/// return code. Operations without a code of their own give SQL_SUCCESS, which
/// the call frame turns into SQL_SUCCESS_WITH_INFO when a warning was posted.
struct StateReturn
{
    std::unique_ptr<StatementState> next;
    SQLRETURN result = SQL_SUCCESS;
};

/// One ODBC statement state (S1 to S7; the need-data states join with data at
/// execution). The base carries the operations that work alike in every state
/// (bindings, parameters, cursor names, attributes, result description) and
/// the refusals most states share; each state overrides what its row of the
/// transition table says. A refusal is an ErrorException raised before any
/// work, so it changes nothing. States are made new on every transition and
/// owned by the statement; each keeps only its statement.
class StatementState
{
public:
    explicit StatementState(Statement& statement) : m_statement(statement) {}
    virtual ~StatementState() {}

    StatementState(const StatementState&) = delete;
    StatementState& operator=(const StatementState&) = delete;

    virtual bool IsNeedDataState() const { return false; }
    virtual bool HasCursor() const { return false; }
    /// The state's number (1 to 7) in the ODBC state tables.
    virtual int GetNumber() const = 0;

    virtual void SQLBindCol(SQLUSMALLINT column, SQLSMALLINT cType, void* buffer, SQLLEN bufferLength,
                            SQLLEN* indicator);
    virtual void SQLBindParameter(SQLUSMALLINT parameter, SQLSMALLINT ioType, SQLSMALLINT cType,
                                  SQLSMALLINT sqlType, SQLULEN columnSize, SQLSMALLINT decimalDigits, void* buffer,
                                  SQLLEN bufferLength, SQLLEN* indicator);
    /// S1 to S4: a call in progress is cancelled in the DSI statement and the
    /// query manager; nothing else.
    virtual std::unique_ptr<StatementState> SQLCancel();
    virtual std::unique_ptr<StatementState> SQLCloseCursor();
    virtual StateReturn SQLColAttributeW(SQLUSMALLINT column, SQLUSMALLINT field, void* charAttribute,
                                         SQLSMALLINT bufferLength, SQLSMALLINT* stringLength,
                                         SQLLEN* numericAttribute) = 0;
    virtual void SQLDescribeColW(SQLUSMALLINT column, void* name, SQLSMALLINT bufferLength, SQLSMALLINT* nameLength,
                                 SQLSMALLINT* dataType, SQLULEN* columnSize, SQLSMALLINT* decimalDigits,
                                 SQLSMALLINT* nullable);
    virtual void SQLDescribeParam(SQLUSMALLINT parameter, SQLSMALLINT* dataType, SQLULEN* parameterSize,
                                  SQLSMALLINT* decimalDigits, SQLSMALLINT* nullable);
    virtual StateReturn EndTransaction(int16_t completionType, bool flag) = 0;
    virtual StateReturn SQLExecDirectW(const void* text, int32_t length) = 0;
    virtual StateReturn SQLExecute() = 0;
    virtual StateReturn SQLExtendedFetch(SQLUSMALLINT orientation, SQLLEN offset, SQLULEN* rowCount,
                                         SQLUSMALLINT* rowStatus);
    virtual StateReturn SQLFetch() = 0;
    virtual StateReturn SQLFetchScroll(SQLSMALLINT orientation, SQLLEN offset) = 0;
    virtual std::unique_ptr<StatementState> SQLFreeStmt(SQLUSMALLINT option);
    virtual void SQLGetCursorNameW(void* buffer, SQLSMALLINT bufferLength, SQLSMALLINT* nameLength);
    virtual StateReturn SQLGetData(SQLUSMALLINT column, SQLSMALLINT cType, void* buffer, SQLLEN bufferLength,
                                   SQLLEN* indicator) = 0;
    virtual void SQLGetStmtAttrW(SQLINTEGER attribute, void* value, SQLINTEGER bufferLength,
                                 SQLINTEGER* stringLength);
    virtual StateReturn SQLMoreResults() = 0;
    virtual void SQLNumParams(SQLSMALLINT* count);
    virtual void SQLNumResultCols(SQLSMALLINT* count);
    virtual StateReturn SQLParamData(void** token);
    virtual StateReturn SQLPrepareW(const void* text, int32_t length);
    virtual StateReturn SQLPutData(void* data, SQLLEN length);
    virtual void SQLRowCount(SQLLEN* count);
    virtual void SQLSetCursorNameW(const void* name, SQLSMALLINT length);
    virtual StateReturn SQLSetPos(SQLSETPOSIROW row, SQLUSMALLINT operation, SQLUSMALLINT lockType) = 0;
    virtual void SQLSetStmtAttrW(SQLINTEGER attribute, void* value, SQLINTEGER length);
    virtual StateReturn ExecuteCatalogFunction(CatalogFunctionId id,
                                               const std::vector<Support::Variant>& arguments) = 0;

protected:
    /// The refusals of the transition table (no parameters, ODBC component).
    [[noreturn]] static void ThrowSequenceError();
    [[noreturn]] static void ThrowInvalidCursorState();
    [[noreturn]] static void ThrowNotCursorSpecification();
    [[noreturn]] static void ThrowAttributeCannotBeSetNow();
    [[noreturn]] static void Refuse(Support::DiagState state, const char* key);

    /// SQLColAttribute in the states with a result set: every column attribute.
    void DoColAttributeAllFields(SQLUSMALLINT column, SQLUSMALLINT field, void* charAttribute,
                                 SQLSMALLINT bufferLength, SQLSMALLINT* stringLength, SQLLEN* numericAttribute);
    /// SQLColAttribute in the states without one: only SQL_DESC_COUNT (07005 otherwise).
    void DoColAttributeOnlyCount(SQLUSMALLINT field, SQLSMALLINT* stringLength, SQLLEN* numericAttribute);
    /// SQLDescribeCol over the row descriptor.
    void DoDescribeCol(SQLUSMALLINT column, void* name, SQLSMALLINT bufferLength, SQLSMALLINT* nameLength,
                       SQLSMALLINT* dataType, SQLULEN* columnSize, SQLSMALLINT* decimalDigits,
                       SQLSMALLINT* nullable);
    /// SQLDescribeParam over the parameter descriptor (the prepared states).
    void DoDescribeParam(SQLUSMALLINT parameter, SQLSMALLINT* dataType, SQLULEN* parameterSize,
                         SQLSMALLINT* decimalDigits, SQLSMALLINT* nullable);
    /// False for the descriptor fields that are no column attributes.
    static bool IsSQLColAttributeField(SQLUSMALLINT field);

    /// Preparing, executing, catalog calls and the transaction end of the
    /// prepared, executed and cursor states belong to the execution machinery,
    /// which replaces these; until it joins they answer HYC00.
    [[noreturn]] void ThrowExecutionNotBuilt();

    Statement& m_statement;
};

} // namespace ODBC
} // namespace Kelvra

#endif
