/*
 * Answers questions about SQLSTATEs from tables that are loaded once into s_instance. The
 * constructor expands the string lists into one ODBC 3 to ODBC 2 map and turns the list of
 * ODBC-defined states into an array of flags indexed by DiagState. The static functions then only
 * read that instance: the conversion looks in the map and falls back on the class, while the
 * origin functions compare the class letters or test a flag. A new state belongs in a list here,
 * not in the lookup code.
 */
#include "odbc/diagnostics/StateUtilities.h"

#include <cstring>

namespace Kelvra {
namespace ODBC {

using Support::DiagState;
using Support::SQLState;

namespace {

const char* const ORIGIN_ODBC = "ODBC 3.0";
const char* const ORIGIN_ISO = "ISO 9075";

// ODBC 3 SQLSTATEs that ODBC 2 reports unchanged.
const char* const UNCHANGED[] = {
    "01000", "01002", "01004", "01006", "01S00", "01S01", "01S02", "01S03", "01S04", "01S05", "07001",
    "07006", "08001", "08002", "08003", "08004", "08007", "08S01", "21000", "21S01", "21S02", "22001",
    "22003", "22005", "22008", "22012", "22026", "23000", "24000", "25000", "28000", "34000", "37000",
    "3C000", "40001", "70100", "S1002", "S1094", "S1108", "S1T00", "IM007", "IM008", "IM009"};

// Warnings that ODBC 2 reports as the general warning.
const char* const TO_GENERAL_WARNING[] = {"01001", "01003", "01007", "01S06", "01S07", "01S08", "01S09"};

// States that ODBC 2 reports as the general error.
const char* const TO_GENERAL_ERROR[] = {"07002", "07S01", "22002", "22007", "22015", "22019", "22025",
                                        "25S01", "25S02", "25S03", "3D000", "3F000", "40003", "44000",
                                        "HY000", "HY007", "HY013", "HY014", "HY016", "HY017", "HY018",
                                        "HY019", "HY020", "HY021", "HY024"};

// Driver and driver-manager states whose ODBC 2 form has "S1" in place of "HY".
const char* const HY_TO_S1[] = {"HY001", "HY003", "HY004", "HY008", "HY009", "HY010", "HY011", "HY012",
                                "HY015", "HY090", "HY091", "HY092", "HY093", "HY095", "HY096", "HY097",
                                "HY098", "HY099", "HY100", "HY101", "HY103", "HY104", "HY105", "HY106",
                                "HY107", "HY109", "HY110", "HY111", "HYC00", "HYT00", "HYT01"};

// Table and index states whose ODBC 2 form has "S00" in place of "42S".
const char* const S42_TO_S00[] = {"42S01", "42S02", "42S11", "42S12", "42S21", "42S22"};

// Pairs that follow no prefix rule, ODBC 3 state first: 07009 becomes S1002 and 42000 becomes
// 37000.
const char* const SINGLES[][2] = {{"22018", "22005"}, {"07005", "24000"}, {"42000", "37000"}, {"07009", "S1002"}};

// The states that ODBC defines itself.
const DiagState ODBC_SPECIFIC[] = {
    Support::DIAG_INVALID_CONN_STR_ATTR,          Support::DIAG_ERR_IN_ROW,
    Support::DIAG_OPT_VAL_CHANGED,                Support::DIAG_FETCH_BEFORE_FIRST_ROWSET,
    Support::DIAG_FRACTIONAL_TRUNC,               Support::DIAG_INVALID_USE_OF_DEFAULT_PARAM,
    Support::DIAG_COMM_LINK_FAILURE,              Support::DIAG_INSERT_VAL_LIST_MISMATCH,
    Support::DIAG_DEGREE_MISMATCH,                Support::DIAG_TRANSACTION_STATE_UNKNOWN,
    Support::DIAG_TRANSACTION_STILL_ACTIVE,       Support::DIAG_TRANSACTION_ROLLED_BACK,
    Support::DIAG_BASE_TABLE_OR_VIEW_EXISTS,      Support::DIAG_BASE_TABLE_OR_VIEW_NOT_FOUND,
    Support::DIAG_INDEX_EXISTS,                   Support::DIAG_INDEX_NOT_FOUND,
    Support::DIAG_COLUMN_EXISTS,                  Support::DIAG_COLUMN_NOT_FOUND,
    Support::DIAG_FUNC_TYPE_OUT_OF_RANGE,         Support::DIAG_COLUMN_TYPE_OUT_OF_RANGE,
    Support::DIAG_SCOPE_TYPE_OUT_OF_RANGE,        Support::DIAG_NULLABLE_TYPE_OUT_OF_RANGE,
    Support::DIAG_UNIQUENESS_OPT_TYPE_OUT_OF_RANGE, Support::DIAG_ACCURACY_OPT_TYPE_OUT_OF_RANGE,
    Support::DIAG_INVALID_PARAM_TYPE,             Support::DIAG_ROW_VAL_OUT_OF_RANGE,
    Support::DIAG_INVALID_CURSOR_POS,             Support::DIAG_INVALID_DRIVER_COMPLETION,
    Support::DIAG_INVALID_BOOKMARK_VAL,           Support::DIAG_TIMEOUT_EXPIRED,
    Support::DIAG_CONN_TIMEOUT_EXPIRED,           Support::DIAG_NO_DSN_OR_DRIVER_SPECIFIED,
    Support::DIAG_DIALOG_FAILED};

// Guards the flag array: the highest valid index is DIAG_STATE_COUNT - 1, and an enum variable can
// hold a value beyond it.
bool IsInTable(const DiagState& state)
{
    return state >= 0 && state < Support::DIAG_STATE_COUNT;
}

} // namespace

// Built during static initialization, so an initializer in another source file cannot count on it
// being ready.
const StateUtilities StateUtilities::s_instance;

StateUtilities::StateUtilities()
{
    // The lists are disjoint; a state entered in two of them would silently take the value from
    // the later loop, because operator[] overwrites.
    for (const char* state : UNCHANGED)
    {
        m_odbc3To2[SQLState::FromString(state)] = SQLState::FromString(state);
    }
    for (const char* state : TO_GENERAL_WARNING)
    {
        m_odbc3To2[SQLState::FromString(state)] = SQLState::FromString("01000");
    }
    for (const char* state : TO_GENERAL_ERROR)
    {
        m_odbc3To2[SQLState::FromString(state)] = SQLState::FromString("S1000");
    }
    for (const char* state : HY_TO_S1)
    {
        // Skipping two characters drops the HY: HY090 gives S1 plus 090, which is S1090.
        m_odbc3To2[SQLState::FromString(state)] = SQLState::FromString(std::string("S1") + (state + 2));
    }
    for (const char* state : S42_TO_S00)
    {
        // Skipping three characters drops the 42S: 42S02 gives S00 plus 02, which is S0002.
        m_odbc3To2[SQLState::FromString(state)] = SQLState::FromString(std::string("S00") + (state + 3));
    }
    for (const auto& pair : SINGLES)
    {
        m_odbc3To2[SQLState::FromString(pair[0])] = SQLState::FromString(pair[1]);
    }

    // States missing from ODBC_SPECIFIC must read as false, so the whole array is cleared before
    // the listed flags are set.
    std::memset(m_odbcSpecific, 0, sizeof(m_odbcSpecific));
    for (DiagState state : ODBC_SPECIFIC)
    {
        m_odbcSpecific[state] = true;
    }
}

// A value outside the table yields the general error state instead of being looked up.
SQLState StateUtilities::GetODBC3xState(const DiagState& state)
{
    return IsInTable(state) ? SQLState(state) : SQLState(Support::DIAG_GENERAL_ERROR);
}

SQLState StateUtilities::ConvertODBC3xTo2xState(const SQLState& state)
{
    return s_instance.GetODBC2xStateFrom3xState(state);
}

SQLState StateUtilities::GetODBC2xStateFrom3xState(const SQLState& state) const
{
    const auto found = m_odbc3To2.find(state);
    if (found != m_odbc3To2.end())
    {
        return found->second;
    }
    // Not listed: 01S10 falls to 01000 by its first two characters, whereas HY117 and 02000 both
    // fall to S1000.
    const char* text = state.c_str();
    return SQLState::FromString(text[0] == '0' && text[1] == '1' ? "01000" : "S1000");
}

// Judges by the class alone, so 42S02 has an ISO 9075 class origin although its subclass origin is
// ODBC 3.0.
const char* StateUtilities::GetClassOrigin(const SQLState& state)
{
    const char* text = state.c_str();
    return text[0] == 'I' && text[1] == 'M' ? ORIGIN_ODBC : ORIGIN_ISO;
}

const char* StateUtilities::GetSubclassOrigin(const DiagState& state)
{
    return IsStateODBCSpecific(state) ? ORIGIN_ODBC : ORIGIN_ISO;
}

bool StateUtilities::IsStateODBCSpecific(const DiagState& state)
{
    // The range test must come first, since it protects the array access after it.
    return IsInTable(state) && s_instance.m_odbcSpecific[state];
}

} // namespace ODBC
} // namespace Kelvra
