#ifndef KELVRA_ODBC_STATEMENT_STATEMENTSTATECURSOR_H
#define KELVRA_ODBC_STATEMENT_STATEMENTSTATECURSOR_H

#include "odbc/statement/StatementState.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace Kelvra {
namespace Support {
class SqlCData;
} // namespace Support
} // namespace Kelvra

namespace Kelvra {
namespace ODBC {

/// The cursor states S5 (not positioned), S6 (positioned by SQLFetch or
/// SQLFetchScroll) and S7 (positioned by SQLExtendedFetch). Preparing,
/// executing, catalog calls, cursor names and the cursor-defining attributes
/// wait until the cursor is closed (24000).
class StatementStateCursor : public StatementState
{
public:
    explicit StatementStateCursor(Statement& statement);
    ~StatementStateCursor() override;

    bool HasCursor() const override { return true; }

    /// With no call in progress the cancel closes the cursor, when the
    /// statement lets it (Statement::CancelClosesIdleCursor); an ODBC 2
    /// application is told so (01S05).
    std::unique_ptr<StatementState> SQLCancel() override;
    std::unique_ptr<StatementState> SQLCloseCursor() override;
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
    /// The column asked for as on its last call, which ended well: the
    /// cursor's settled read (Cursor::GetSettledData), else SQLGetData.
    StateReturn QuickGetData(SQLUSMALLINT column, SQLSMALLINT cType, void* buffer, SQLLEN bufferLength,
                             SQLLEN* indicator) override;
    /// Positioned by SQLFetch with a row set of one: the cursor's single-row
    /// fetch (Cursor::FetchNextSingleRow), else SQLFetch.
    StateReturn QuickFetch() override;
    void SQLGetStmtAttrW(SQLINTEGER attribute, void* value, SQLINTEGER bufferLength,
                         SQLINTEGER* stringLength) override;
    StateReturn SQLMoreResults() override;
    StateReturn SQLPrepareW(const void* text, int32_t length) override;
    void SQLRowCount(SQLLEN* count) override;
    void SQLSetCursorNameW(const void* name, SQLSMALLINT length) override;
    StateReturn SQLSetPos(SQLSETPOSIROW row, SQLUSMALLINT operation, SQLUSMALLINT lockType) override;
    void SQLSetStmtAttrW(SQLINTEGER attribute, void* value, SQLINTEGER length) override;
    StateReturn ExecuteCatalogFunction(CatalogFunctionId id, const std::vector<Support::Variant>& arguments) override;

protected:
    /// Closes the cursor: the prepared state S3 follows a statement prepared by
    /// SQLPrepare, the allocated state S1 (dropping the query manager) any other.
    std::unique_ptr<StatementState> CloseCursorState();

private:
    bool IsPositioned() const { return GetNumber() != 5; }

    /// What one SQLGetData call asks for: the description of the
    /// application's buffer follows from it alone.
    struct GetDataRequest
    {
        int64_t m_bufferLength;
        uint64_t m_recordLength;
        int16_t m_cType;
        int16_t m_recordType;
        int16_t m_recordPrecision;
        int16_t m_recordScale;
        bool m_hasRecord;

        bool operator==(const GetDataRequest& other) const;
    };

    /// SQLGetData's description of one column's buffer, made on first use
    /// and described anew only when a call asks for something else, so that
    /// the cursor sees the same target and keeps the converter it made for it.
    struct GetDataTarget
    {
        std::unique_ptr<Support::SqlCData> m_cData;
        GetDataRequest m_request;
        bool m_isDescribed;
        /// The last call with this description finished: the cursor holds
        /// what it made for it and need not look at the description again.
        bool m_isSettled;
    };

    /// The column's target; columns beyond the cached ones share one that is
    /// described afresh on every call (the cursor refuses such columns).
    GetDataTarget& GetDataTargetOf(SQLUSMALLINT column);
    /// Describes the target for the call anew unless the request (with the
    /// ARD record it reads for SQL_ARD_TYPE and SQL_C_DEFAULT) is the one it
    /// was described for; true when the cursor need not look at it again.
    bool DescribeGetDataTarget(GetDataTarget& target, SQLUSMALLINT column, SQLSMALLINT cType, SQLLEN bufferLength);

    std::vector<std::unique_ptr<GetDataTarget>> m_getDataTargets;
};

} // namespace ODBC
} // namespace Kelvra

#endif
