#ifndef KELVRA_ODBC_DIAGNOSTICS_DIAGRECORD_H
#define KELVRA_ODBC_DIAGNOSTICS_DIAGRECORD_H

#include "support/exceptions/DiagState.h"
#include "support/exceptions/SQLState.h"
#include "support/text/kelvra_wstring.h"

#include <cstdint>

namespace Kelvra {
namespace ODBC {

/// One status record of a diagnostic area. Records are owned by their
/// manager's pool and reused from call to call.
class DiagRecord
{
public:
    DiagRecord();

    DiagRecord(const DiagRecord&) = delete;
    DiagRecord& operator=(const DiagRecord&) = delete;

    /// With copyText the text is copied into the record; otherwise the record
    /// points at the caller's string, which must outlive it (only the manager's
    /// shared truncation text is used that way).
    void InitializeRecord(int64_t row, int32_t column, Support::DiagState state, const Support::SQLState& sqlState,
                          int32_t nativeCode, const Support::kelvra_wstring* text, bool copyText);

    /// The sort key: no-data records (class 02) 100; warnings (class 01) 1, or
    /// 0 for a state ODBC defines; errors 250 for a transaction state, else 200,
    /// plus 1 unless ODBC defines the state.
    static int32_t GetSqlStateRank(const Support::SQLState& sqlState, Support::DiagState state);
    void UpdateRank() { m_rank = GetSqlStateRank(m_sqlState, m_state); }

    /// Row ascending (so -1 comes before real rows), then rank descending.
    static bool RecordCompare(const DiagRecord* left, const DiagRecord* right);

    const Support::kelvra_wstring& GetText() const { return *m_text; }
    int64_t GetRowNumber() const { return m_rowNumber; }
    int32_t GetColumnNumber() const { return m_columnNumber; }
    Support::DiagState GetState() const { return m_state; }
    const Support::SQLState& GetSqlState() const { return m_sqlState; }
    int32_t GetRank() const { return m_rank; }
    int32_t GetNativeErrorCode() const { return m_nativeErrorCode; }

private:
    Support::kelvra_wstring m_ownText;
    const Support::kelvra_wstring* m_text;
    int64_t m_rowNumber;
    int32_t m_columnNumber;
    Support::DiagState m_state;
    Support::SQLState m_sqlState;
    int32_t m_rank;
    int32_t m_nativeErrorCode;
};

} // namespace ODBC
} // namespace Kelvra

#endif
