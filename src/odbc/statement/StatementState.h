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

class QueryManager;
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
    /// A statement prepared by SQLPrepare describes its markers in every
    /// state after its execution as before it (clients describe before each
    /// execution); any other statement has no prepared markers (HY010).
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
    /// SQLGetData and SQLFetch from the statement's quick frame: the same
    /// answers, by a shorter road where the state has one.
    virtual StateReturn QuickGetData(SQLUSMALLINT column, SQLSMALLINT cType, void* buffer, SQLLEN bufferLength,
                                     SQLLEN* indicator)
    {
        return SQLGetData(column, cType, buffer, bufferLength, indicator);
    }
    virtual StateReturn QuickFetch() { return SQLFetch(); }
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
    /// SQLDescribeParam over the parameter descriptor.
    void DoDescribeParam(SQLUSMALLINT parameter, SQLSMALLINT* dataType, SQLULEN* parameterSize,
                         SQLSMALLINT* decimalDigits, SQLSMALLINT* nullable);
    /// False for the descriptor fields that are no column attributes.
    static bool IsSQLColAttributeField(SQLUSMALLINT field);

    // ---- Preparing and executing (shared by the states that allow them).

    /// A new SQL query manager over the DSI executor the data engine prepares
    /// for the text; for direct execution the row descriptor waits for the
    /// execution, otherwise it describes the prepared result.
    std::unique_ptr<QueryManager> InternalPrepare(const void* text, int32_t length, bool isDirect);
    /// SQLPrepare in S1 to S4: S3 when the prepared statement has a result
    /// set, S2 otherwise; SQL_ERROR without a change when the connection
    /// refuses to begin a transaction. Errors as the state's row says.
    StateReturn DoPrepare(const void* text, int32_t length);
    /// SQLExecDirect in S1 to S4: S8, S5 or S4 by the outcome; on an error
    /// the query manager goes, and S2 to S4 post it and fall back to S1.
    StateReturn DoExecDirect(const void* text, int32_t length);
    /// Executes the manager's statement under the parameter descriptors'
    /// locks and describes the result it leaves.
    SQLRETURN InternalExecute(QueryManager& manager);
    /// InternalExecute on the statement's query manager.
    SQLRETURN DoExecute();
    /// SQLExecute in S2 to S4, with the next state the state table gives.
    StateReturn DoExecutePrepared();
    /// A catalog function's result as a catalog query manager; in S1 errors
    /// propagate, in S2 to S4 they are posted and the statement falls back to S1.
    StateReturn DoExecuteCatalogFunction(CatalogFunctionId id, const std::vector<Support::Variant>& arguments);
    /// The need-data state that follows an execution waiting for values
    /// (origin 1 direct, 2 prepared with a result set, 3 prepared without).
    std::unique_ptr<StatementState> MakeNeedDataState(int origin);
    /// The query manager has a current result that is a result set.
    bool HasResultSetNow();
    /// A transaction's end: the cursor behaviour of the data source for the
    /// completion type (HY000 "InvalidTransType" for an unknown type).
    uint16_t GetCursorBehavior(int16_t completionType);
    /// Inside a handler: posts the current exception (non-errors as HY000),
    /// and the allocated state with SQL_ERROR.
    StateReturn PostAndFallBack(const char* functionName);
    /// The statement's query manager; an internal error when there is none.
    QueryManager& GetQueryManagerOrThrow();

    // ---- Results (shared by the states with one).

    /// SQLFetch and SQLFetchScroll: one row set of the ARD's size into the
    /// row descriptor's status array and rows-processed count.
    SQLRETURN DoFetchScroll(SQLSMALLINT orientation, SQLLEN offset);
    /// SQLExtendedFetch: SQL_ROWSET_SIZE rows into the application's arrays.
    SQLRETURN DoExtendedFetch(SQLUSMALLINT orientation, SQLLEN offset, SQLULEN* rowCount, SQLUSMALLINT* rowStatus);
    /// SQLRowCount in S4 to S7 (-1 when the result has no count or it does not fit).
    void DoRowCount(SQLLEN* count);
    /// SQLMoreResults in S4 to S7.
    StateReturn DoMoreResults();

    Statement& m_statement;

private:
    // The name its log lines give the class (a member, so that no other file's
    // name of the same kind is in the way).
    static constexpr const char* CLASS_NAME = "StatementState";
};

} // namespace ODBC
} // namespace Kelvra

#endif
