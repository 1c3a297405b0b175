/*
 * Fills, ranks and orders diagnostic records so that the highest-ranked one for a row comes first.
 * InitializeRecord stores the fields but not the rank, so UpdateRank must follow it before
 * RecordCompare is used to sort; a reused record otherwise keeps the rank of its previous error.
 */
#include "odbc/diagnostics/DiagRecord.h"

#include "odbc/diagnostics/StateUtilities.h"

namespace Kelvra {
namespace ODBC {

using namespace Kelvra::Support;

DiagRecord::DiagRecord() :
    m_ownText(""),
    m_text(&m_ownText),
    m_rowNumber(-1),
    m_columnNumber(-1),
    m_state(DIAG_GENERAL_ERROR),
    m_rank(0),
    m_nativeErrorCode(-1)
{
}

void DiagRecord::InitializeRecord(int64_t row, int32_t column, DiagState state, const SQLState& sqlState,
                                  int32_t nativeCode, const kelvra_wstring* text, bool copyText)
{
    m_rowNumber = row;
    m_columnNumber = column;
    m_state = state;
    m_sqlState = sqlState;
    m_nativeErrorCode = nativeCode;
    // A null text becomes an empty copy, so m_text points at a real string whatever copyText says.
    if (copyText || text == nullptr)
    {
        m_ownText = text != nullptr ? *text : kelvra_wstring("");
        m_text = &m_ownText;
    }
    else
    {
        m_text = text;
    }
}

int32_t DiagRecord::GetSqlStateRank(const SQLState& sqlState, DiagState state)
{
    const char* text = sqlState.c_str();
    const bool specific = StateUtilities::IsStateODBCSpecific(state);
    if (text[0] == '0' && text[1] == '2')
    {
        return 100;
    }
    if (text[0] == '0' && text[1] == '1')
    {
        return specific ? 0 : 1;
    }
    // DIAG_SERIALIZATION_FAILURE ends at 251 and DIAG_TRANSACTION_ROLLED_BACK, which ODBC defines,
    // at 250; DIAG_GENERAL_ERROR ends at 201.
    int32_t rank = 200;
    switch (state)
    {
    case DIAG_CONN_FAILURE_DURING_TRANSACTION:
    case DIAG_INVALID_TRANSACTION_STATE:
    case DIAG_TRANSACTION_STATE_UNKNOWN:
    case DIAG_TRANSACTION_STILL_ACTIVE:
    case DIAG_TRANSACTION_ROLLED_BACK:
    case DIAG_SERIALIZATION_FAILURE:
    case DIAG_INTEGRITY_CONSTRAINT_VIOLATION_ROLLBACK:
    case DIAG_STMT_COMPLETION_UNKNOWN:
    case DIAG_INVALID_TRANSACTION_OPCODE:
        rank = 250;
        break;
    default:
        break;
    }
    return specific ? rank : rank + 1;
}

bool DiagRecord::RecordCompare(const DiagRecord* left, const DiagRecord* right)
{
    if (left->m_rowNumber != right->m_rowNumber)
    {
        return left->m_rowNumber < right->m_rowNumber;
    }
    // Equal ranks give false both ways, which std::sort needs from its comparison.
    return left->m_rank > right->m_rank;
}

} // namespace ODBC
} // namespace Kelvra
