/*
 * Checks the static rules that turn ODBC 3 SQLSTATEs into ODBC 2 ones and name their origins, and
 * then the states that conversion outcomes and internal exceptions carry. The tests use tables of
 * cases and need no driver, platform set-up or message source.
 */
#include "odbc/diagnostics/DataWarningOrError.h"
#include "odbc/diagnostics/InvalidCTypeException.h"
#include "odbc/diagnostics/NoDataException.h"
#include "odbc/diagnostics/StateUtilities.h"

#include <gtest/gtest.h>

#include <string>

using namespace Kelvra::Support;
using namespace Kelvra::ODBC;

TEST(StateUtilitiesTest, MapsOdbc3StatesToOdbc2)
{
    // Some HY states keep their last three characters, as HY001 becomes S1001, but HY002 and HY024
    // fall back to S1000. Unlisted warnings such as 01ABC become 01000, and a state already in 2.x
    // form, S1094, passes through. 07005 and 24000 both give 24000, so the mapping cannot be
    // reversed.
    const std::pair<const char*, const char*> cases[] = {
        {"HY000", "S1000"}, {"HY001", "S1001"}, {"HYT00", "S1T00"}, {"HYT01", "S1T01"}, {"HYC00", "S1C00"},
        {"IM007", "IM007"}, {"01S07", "01000"}, {"01S08", "01000"}, {"01ABC", "01000"}, {"HY002", "S1000"},
        {"S1094", "S1094"}, {"42S02", "S0002"}, {"22018", "22005"}, {"07005", "24000"}, {"42000", "37000"},
        {"07009", "S1002"}, {"40002", "S1000"}, {"24000", "24000"}, {"HY024", "S1000"}};
    for (const auto& c : cases)
    {
        EXPECT_STREQ(c.second, StateUtilities::ConvertODBC3xTo2xState(SQLState::FromString(c.first)).c_str())
            << c.first;
    }
}

TEST(StateUtilitiesTest, TellsOriginsAndOdbcDefinedStates)
{
    EXPECT_TRUE(StateUtilities::IsStateODBCSpecific(DIAG_OPT_VAL_CHANGED));
    EXPECT_FALSE(StateUtilities::IsStateODBCSpecific(DIAG_CANCEL_TREATED_AS_CLOSE));
    EXPECT_FALSE(StateUtilities::IsStateODBCSpecific(DIAG_GENERAL_ERROR));
    EXPECT_FALSE(StateUtilities::IsStateODBCSpecific(static_cast<DiagState>(107)));
    // The marker for no state gets a plain false, so callers need not test for it first.
    EXPECT_FALSE(StateUtilities::IsStateODBCSpecific(DIAG_INVALID));
    EXPECT_STREQ("ODBC 3.0", StateUtilities::GetClassOrigin(SQLState::FromString("IM008")));
    EXPECT_STREQ("ISO 9075", StateUtilities::GetClassOrigin(SQLState::FromString("HY000")));
    EXPECT_STREQ("ODBC 3.0", StateUtilities::GetSubclassOrigin(DIAG_BASE_TABLE_OR_VIEW_NOT_FOUND));
    // Shares its class with the state above; only the subclass decides the origin here.
    EXPECT_STREQ("ISO 9075", StateUtilities::GetSubclassOrigin(DIAG_SYNTAX_ERR_OR_ACCESS_VIOLATION));
}

TEST(StateUtilitiesTest, LayerExceptionsCarryTheirStates)
{
    struct Case
    {
        TypeConversionResult result;
        DiagState state;
        bool isError;
    };
    // Only the two truncations are warnings. TCR_SUCCESS and the unlisted value 9 become general
    // errors, so an outcome without a mapping of its own is still reported.
    const Case cases[] = {{TCR_INVALID_DATE_FORMAT, DIAG_INVALID_DATETIME_FORMAT, true},
                          {TCR_INVALID_DATETIME_FORMAT, DIAG_INVALID_DATETIME_FORMAT, true},
                          {TCR_INVALID_CHARACTER_VALUE, DIAG_INVALID_CHAR_VAL_FOR_CAST, true},
                          {TCR_NUMERIC_OUT_OF_RANGE, DIAG_NUMERIC_VAL_OUT_OF_RANGE, true},
                          {TCR_STRING_RIGHT_TRUNCATED, DIAG_STR_RIGHT_TRUNC_WARNING, false},
                          {TCR_FRACTIONAL_TRUNCATION, DIAG_FRACTIONAL_TRUNC, false},
                          {TCR_OUT_OF_MEMORY, DIAG_MEM_ALLOC_ERR, true},
                          {TCR_SUCCESS, DIAG_GENERAL_ERROR, true},
                          {static_cast<TypeConversionResult>(9), DIAG_GENERAL_ERROR, true}};
    for (const Case& c : cases)
    {
        DataWarningOrError outcome(c.result, kelvra_wstring("K"), 3, 2);
        EXPECT_EQ(c.state, outcome.GetStateKey()) << c.result;
        EXPECT_EQ(c.isError, outcome.IsError()) << c.result;
        EXPECT_EQ(3, outcome.GetRowNumber());
        EXPECT_EQ(ODBC_ERROR, outcome.GetComponentId());
    }

    const InvalidCTypeException invalidType(kelvra_wstring("SqlCTypeNotSupported"));
    EXPECT_EQ(DIAG_GENERAL_ERROR, invalidType.GetStateKey());
    EXPECT_EQ(ODBC_ERROR, invalidType.GetComponentId());
    // An exception built from a message key alone reports no row.
    EXPECT_EQ(-1, invalidType.GetRowNumber());
    try
    {
        // Thrown as the derived type and caught by reference to the base: the cast succeeds only
        // if the object keeps its own type on the way.
        throw NoDataException(kelvra_wstring("AttrValNotFound"));
    }
    catch (const ODBCInternalException& caught)
    {
        EXPECT_NE(nullptr, dynamic_cast<const NoDataException*>(&caught));
    }
}
