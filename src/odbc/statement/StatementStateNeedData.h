#ifndef KELVRA_ODBC_STATEMENT_STATEMENTSTATENEEDDATA_H
#define KELVRA_ODBC_STATEMENT_STATEMENTSTATENEEDDATA_H

#include "odbc/statement/NeedDataSource.h"
#include "odbc/statement/StatementState.h"

namespace Kelvra {
namespace ODBC {

/// What the need-data states S8 to S10 share: an execution waits for values
/// the application sends with SQLParamData and SQLPutData. Every other
/// statement call is a sequence error (HY010), but SQLGetCursorName; setting
/// a cursor attribute of a statement prepared with SQLPrepare is HY011.
/// SQLCancel outside a running call ends the sequence, and so does any
/// failure while naming a parameter, sending a piece or executing: the
/// statement goes back to the state the origin names.
class StatementStateNeedData : public StatementState
{
public:
    StatementStateNeedData(Statement& statement, NeedDataSource origin);

    bool IsNeedDataState() const override { return true; }
    bool HasCursor() const override { return false; }
    NeedDataSource GetOrigin() const { return m_origin; }

    void SQLBindCol(SQLUSMALLINT column, SQLSMALLINT cType, void* buffer, SQLLEN bufferLength,
                    SQLLEN* indicator) override;
    void SQLBindParameter(SQLUSMALLINT parameter, SQLSMALLINT ioType, SQLSMALLINT cType, SQLSMALLINT sqlType,
                          SQLULEN columnSize, SQLSMALLINT decimalDigits, void* buffer, SQLLEN bufferLength,
                          SQLLEN* indicator) override;
    std::unique_ptr<StatementState> SQLCancel() override;
    std::unique_ptr<StatementState> SQLCloseCursor() override;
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
    StateReturn SQLExtendedFetch(SQLUSMALLINT orientation, SQLLEN offset, SQLULEN* rowCount,
                                 SQLUSMALLINT* rowStatus) override;
    StateReturn SQLFetch() override;
    StateReturn SQLFetchScroll(SQLSMALLINT orientation, SQLLEN offset) override;
    std::unique_ptr<StatementState> SQLFreeStmt(SQLUSMALLINT option) override;
    StateReturn SQLGetData(SQLUSMALLINT column, SQLSMALLINT cType, void* buffer, SQLLEN bufferLength,
                           SQLLEN* indicator) override;
    void SQLGetStmtAttrW(SQLINTEGER attribute, void* value, SQLINTEGER bufferLength,
                         SQLINTEGER* stringLength) override;
    StateReturn SQLMoreResults() override;
    void SQLNumParams(SQLSMALLINT* count) override;
    void SQLNumResultCols(SQLSMALLINT* count) override;
    StateReturn SQLPrepareW(const void* text, int32_t length) override;
    void SQLRowCount(SQLLEN* count) override;
    void SQLSetCursorNameW(const void* name, SQLSMALLINT length) override;
    StateReturn SQLSetPos(SQLSETPOSIROW row, SQLUSMALLINT operation, SQLUSMALLINT lockType) override;
    void SQLSetStmtAttrW(SQLINTEGER attribute, void* value, SQLINTEGER length) override;
    StateReturn ExecuteCatalogFunction(CatalogFunctionId id, const std::vector<Support::Variant>& arguments) override;

protected:
    /// The state a cancel or a failure leaves to: S1, S3 or S2 by the origin.
    std::unique_ptr<StatementState> MakeNewLeaveNeedDataState();
    /// Names the next parameter that needs data through the token (which may
    /// be null); false when none is left.
    bool NameNextParameter(void** token);
    /// Sends one piece of the named parameter; then `next` with SQL_SUCCESS,
    /// or the failure's end of the sequence.
    StateReturn SendPiece(void* data, SQLLEN length, std::unique_ptr<StatementState> next);
    /// Inside a handler: posts and logs the failure, cancels the execution and
    /// leaves the sequence with SQL_ERROR.
    StateReturn FailSequence(const char* functionName);

    const NeedDataSource m_origin;

private:
    // The name its log lines give the class (a member, so that no other file's
    // name of the same kind is in the way).
    static constexpr const char* CLASS_NAME = "StatementStateNeedData";
};

} // namespace ODBC
} // namespace Kelvra

#endif
