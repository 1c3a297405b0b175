#include "sqlengine/common/SESqlError.h"

namespace Kelvra {
namespace SQLEngine {

using Support::DiagState;

const SESqlError::Row SESqlError::s_errorTable[SE_SQL_ERROR_COUNT] = {
#define KELVRA_SE_ERROR_ROW(type, value, state, key) {type, Support::state, key},
    KELVRA_SE_SQL_ERRORS(KELVRA_SE_ERROR_ROW)
#undef KELVRA_SE_ERROR_ROW
};

namespace {

// The rows are written in value order; a gap or a swap would name the wrong
// message for every later error.
constexpr bool RowsInValueOrder()
{
    int expected = 0;
#define KELVRA_SE_ERROR_CHECK(type, value, state, key)                                                           \
    if (value != expected++ || static_cast<int>(type) != value)                                                      \
    {                                                                                                               \
        return false;                                                                                               \
    }
    KELVRA_SE_SQL_ERRORS(KELVRA_SE_ERROR_CHECK)
#undef KELVRA_SE_ERROR_CHECK
    return expected == SE_SQL_ERROR_COUNT;
}
static_assert(RowsInValueOrder(), "the SQL error table must hold values 0 to 148 in order");

} // namespace

SESqlError::SESqlError(SESqlErrorType type) : SESqlError(type, -1, -1)
{
}

SESqlError::SESqlError(SESqlErrorType type, long long row, int column)
    : m_state(Support::DIAG_GENERAL_ERROR), m_row(row), m_column(column)
{
    Init(type);
}

void SESqlError::Init(SESqlErrorType type)
{
    const Row& row = s_errorTable[static_cast<int>(type)];
    m_state = row.m_state;
    m_key = Support::kelvra_wstring(row.m_key);
}

} // namespace SQLEngine
} // namespace Kelvra
