/*
 * Pins the tables that link error types, diagnostic states, five-character SQLSTATE texts and
 * message keys. A support error type indexes a table that gives a state number and a key, and the
 * state number in turn selects the SQLSTATE text. The expected values are written out as plain
 * numbers and strings, so reordering an enumeration or a table makes a test fail. The remaining
 * tests cover parsing a SQLSTATE from text and the row and column that an error carries.
 */
#include "support/exceptions/DiagState.h"
#include "support/exceptions/SQLState.h"
#include "support/exceptions/SupportError.h"

#include <gtest/gtest.h>

#include <string>

using namespace Kelvra::Support;

TEST(SQLState, TableInStateOrder)
{
    std::string all;
    // Walks the states by number, so the expected string fixes each one's position as well as its
    // spelling: counting from 0, 22003 is 32 and HY000 is 63. A state inserted in the middle
    // shifts all later numbers, and with them the state column of the error table further down.
    for (int i = 0; i < DIAG_STATE_COUNT; ++i)
    {
        all += SQLState(static_cast<DiagState>(i)).c_str();
        // Adds a space after the last state too, which is why the expected string ends with one.
        all += ' ';
    }
    EXPECT_EQ("01000 01001 01002 01003 01004 01006 01007 01S00 01S01 01S02 01S05 01S06 01S07 01S08 01S09 "
              "07001 07002 07005 07006 07009 07S01 08001 08002 08003 08004 08007 08S01 21000 21S01 21S02 "
              "22001 22002 22003 22007 22008 22012 22015 22018 22019 22025 22026 23000 24000 25000 25S01 "
              "25S02 25S03 28000 34000 3C000 3D000 3F000 40001 40002 40003 42000 42S01 42S02 42S11 42S12 "
              "42S21 42S22 44000 HY000 HY001 HY003 HY004 HY007 HY008 HY009 HY010 HY011 HY012 HY013 HY014 "
              "HY015 HY016 HY017 HY018 HY019 HY020 HY021 HY024 HY090 HY091 HY092 HY095 HY096 HY097 HY098 "
              "HY099 HY100 HY101 HY103 HY104 HY105 HY106 HY107 HY109 HY110 HY111 HYC00 HYT00 HYT01 IM007 "
              "IM008 IM009 ",
              all);

    // The loop above uses bare numbers and would not notice two enumerators with swapped names.
    // These rows tie the names to their texts.
    const struct
    {
        DiagState state;
        const char* sqlState;
    } named[] = {
        { DIAG_PREPD_STMT_NOT_CURSOR_SPEC, "07005" }, { DIAG_INVALID_DSCPTR_INDEX, "07009" },
        { DIAG_INVALID_ESC_CHAR, "22019" },           { DIAG_INVALID_ESC_SQNCE, "22025" },
        { DIAG_INVALID_CURSOR_STATE, "24000" },       { DIAG_INVALID_CURSOR_NAME, "34000" },
        { DIAG_DUPLICATE_CURSOR_NAME, "3C000" },      { DIAG_GENERAL_ERROR, "HY000" },
        { DIAG_INVALID_APP_BUFFER_TYPE, "HY003" },    { DIAG_INVALID_SQL_DATA_TYPE, "HY004" },
        { DIAG_STMT_NOT_PREPARED, "HY007" },          { DIAG_INVALID_NULL_PTR, "HY009" },
        { DIAG_FUNC_SQNCE_ERR, "HY010" },             { DIAG_INVALID_TRANSACTION_OPCODE, "HY012" },
        { DIAG_CANT_MODIFY_ROW_DSCPTR, "HY016" },     { DIAG_INCONSISTENT_DSCPTR_INFO, "HY021" },
        { DIAG_INVALID_ATTR_VAL, "HY024" },           { DIAG_INVALID_STR_OR_BUFFER_LENGTH, "HY090" },
        { DIAG_INVALID_DSCPTR_FIELD_IDENT, "HY091" }, { DIAG_INVALID_ATTR_OPT_IDENT, "HY092" },
        { DIAG_INVALID_PRECISION_OR_SCALE, "HY104" }, { DIAG_INVALID_CURSOR_POS, "HY109" },
        { DIAG_OPTL_FEAT_NOT_IMPLD, "HYC00" },
    };
    for (const auto& n : named)
    {
        EXPECT_STREQ(n.sqlState, SQLState(n.state).c_str());
    }
    // The invalid state lies outside the range that starts at 0, so it must not be used as an
    // index into the state table.
    EXPECT_EQ(-1, DIAG_INVALID);
}

TEST(SQLState, SetClearAndFromString)
{
    SQLState state(DIAG_GENERAL_ERROR);
    EXPECT_TRUE(state.IsSet());
    state.Clear();
    // A cleared state and a default-constructed one both count as not set. A cleared state reads
    // as an empty string, not as "00000".
    EXPECT_FALSE(state.IsSet());
    EXPECT_STREQ("", state.c_str());
    EXPECT_FALSE(SQLState().IsSet());

    // FromString strips white space at both ends, cuts the rest to five characters and pads a
    // shorter text with zeros. "HY0" becomes "HY000", "ABCDEFG" becomes "ABCDE", and "a b" keeps
    // its inner space and becomes "a b00". Letter case is left alone, so "hy010" stays in lower
    // case.
    const struct
    {
        const char* text;
        const char* expected;
    } cases[] = {
        { "HY0", "HY000" },    { "  42S02 ", "42S02" }, { "", "00000" },
        { " \t\r\n\v\f", "00000" }, { "ABCDEFG", "ABCDE" }, { "  hy010  ", "hy010" },
        { "a b", "a b00" },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.text);
        const SQLState s = SQLState::FromString(c.text);
        EXPECT_STREQ(c.expected, s.c_str());
        // Holds for the empty and all-blank texts too: they give "00000", which counts as a set
        // state, unlike the result of Clear.
        EXPECT_TRUE(s.IsSet());
    }
    // Equality depends on the characters, not on whether the state was made from text or from an
    // enumerator.
    EXPECT_TRUE(SQLState::FromString("HY000") == SQLState(DIAG_GENERAL_ERROR));
}

namespace {

// One expected error. The numbers are plain int and not the enumeration types, so the rows keep
// the numeric values themselves fixed and do not follow a renumbered enumeration.
struct ErrorRow
{
    // The SupportErrorType value, which is also the index into SupportError::s_errorTable.
    int type;
    // The DiagState number, the same position that the state order test counts. Type 5 has state
    // 32, which reads "22003".
    int state;
    const char* sqlState;
    const char* key;
};

// Types run from 0 to 72 without gaps, and many share a state: types 6 to 22 all give 33, "22007",
// and differ only in their message key. A new error type needs a row here, or the count check in
// the next test fails.
const ErrorRow g_expectedErrors[] = {
    { 0, 4, "01004", "StrRightTrunc" },
    { 1, 12, "01S07", "FractionalTrunc" },
    { 2, 18, "07006", "RestrictedDataTypeAttrViolation" },
    { 3, 18, "07006", "InvalidMultiFieldIntervalConversion" },
    { 4, 30, "22001", "StrRightTruncErr" },
    { 5, 32, "22003", "NumericValOutOfRange" },
    { 6, 33, "22007", "InvalidDatetimeFormat" },
    { 7, 33, "22007", "InvalidDateFormat" },
    { 8, 33, "22007", "InvalidTimeFormat" },
    { 9, 33, "22007", "InvalidTimestampFormat" },
    { 10, 33, "22007", "InvalidDatetimeValue" },
    { 11, 33, "22007", "InvalidDateValue" },
    { 12, 33, "22007", "InvalidTimeValue" },
    { 13, 33, "22007", "InvalidTimestampValue" },
    { 14, 33, "22007", "InvalidYearMonthIntervalValue" },
    { 15, 33, "22007", "InvalidDayHourIntervalValue" },
    { 16, 33, "22007", "InvalidDayMinuteIntervalValue" },
    { 17, 33, "22007", "InvalidDaySecondIntervalValue" },
    { 18, 33, "22007", "InvalidHourMinuteIntervalValue" },
    { 19, 33, "22007", "InvalidHourSecondIntervalValue" },
    { 20, 33, "22007", "InvalidMinuteSecondIntervalValue" },
    { 21, 33, "22007", "InvalidSecondIntervalValue" },
    { 22, 33, "22007", "InvalidSingleFieldIntervalValue" },
    { 23, 34, "22008", "IntervalArithOverflow" },
    { 24, 34, "22008", "DatetimeFieldOverflow" },
    { 25, 36, "22015", "IntervalFieldOverflow" },
    { 26, 36, "22015", "LeadingPrecisionExceeded" },
    { 27, 36, "22015", "FractionalPrecisionExceeded" },
    { 28, 37, "22018", "InvalidCharValForCast" },
    { 29, 37, "22018", "InvalidGuidValue" },
    { 30, 63, "HY000", "ConvInvalidData" },
    { 31, 63, "HY000", "ConvLogicError" },
    { 32, 63, "HY000", "InvalidArgument" },
    { 33, 63, "HY000", "InvalidArgumentParam" },
    { 34, 63, "HY000", "InvalidOperation" },
    { 35, 63, "HY000", "DataConvAlgorithmError" },
    { 36, 63, "HY000", "DataConvNotSupported" },
    { 37, 63, "HY000", "DataConvAlgorithmNotSupported" },
    { 38, 63, "HY000", "ErrSemaphoreMaxValue" },
    { 39, 63, "HY000", "ErrSemaphoreInit" },
    { 40, 63, "HY000", "TDWTypeNotFoundForCType" },
    { 41, 63, "HY000", "TDWNumericArithmeticError" },
    { 42, 63, "HY000", "TDWNumericOperationOnInvalid" },
    { 43, 63, "HY000", "TDWNumericStringError" },
    { 44, 63, "HY000", "TDWNumericValueError" },
    { 45, 63, "HY000", "TDWNumericOutOfRangeError" },
    { 46, 63, "HY000", "TDWTypeNotFoundForSqlType" },
    { 47, 63, "HY000", "UnexpectedBufferEnd" },
    { 48, 63, "HY000", "DetectedBufferDescriptorLoop" },
    { 49, 63, "HY000", "CannotGenerateHandle" },
    { 50, 63, "HY000", "WarningListenerNotValid" },
    { 51, 63, "HY000", "PrecLessThanZero" },
    { 52, 63, "HY000", "MaxPrecisionExceeded" },
    { 53, 63, "HY000", "ScaleLessThanZero" },
    { 54, 63, "HY000", "HandleInsertionFailed" },
    { 55, 63, "HY000", "SQLTDWTypeNotSupported" },
    { 56, 63, "HY000", "SQLTypeNotSupported" },
    { 57, 66, "HY004", "InvalidParamSqlDataType" },
    { 58, 73, "HY013", "OutOfMemoryError" },
    { 59, 73, "HY013", "OutOfMemToSerialize" },
    { 60, 63, "HY000", "IntegratedSecurityAuthFailed" },
    { 61, 63, "HY000", "FailedToAcquireCredentials" },
    { 62, 63, "HY000", "GSSAPILoadFailed" },
    { 63, 63, "HY000", "ThreadImpersonationFailed" },
    { 64, 63, "HY000", "FailedToGetUsername" },
    { 65, 63, "HY000", "SecurityContextInProgress" },
    { 66, 63, "HY000", "NoSecurityAPI" },
    { 67, 63, "HY000", "InvalidNumeric" },
    { 68, 63, "HY000", "LibLoadErr" },
    { 69, 63, "HY000", "LibFunctLoadErr" },
    { 70, 63, "HY000", "SwapFileEncryptErr" },
    { 71, 63, "HY000", "SwapLimitErr" },
    { 72, 63, "HY000", "SwapWriteError" },};

} // namespace

TEST(SupportError, TableGivesStateAndKey)
{
    // Stops the test when the number of rows and the number of types differ, before the rows are
    // used as indexes into the error table.
    ASSERT_EQ(SUPPORT_ERROR_TYPE_COUNT, static_cast<int>(sizeof(g_expectedErrors) / sizeof(g_expectedErrors[0])));
    for (const ErrorRow& row : g_expectedErrors)
    {
        SCOPED_TRACE(row.key);
        const SupportError error(static_cast<SupportErrorType>(row.type));
        // The table is read by index, so each entry must sit at the position of its own type. An
        // entry in the wrong place would give another error's state and key.
        EXPECT_EQ(row.type, static_cast<int>(SupportError::s_errorTable[row.type].m_type));
        EXPECT_EQ(row.state, static_cast<int>(error.GetDiagState()));
        EXPECT_STREQ(row.sqlState, SQLState(error.GetDiagState()).c_str());
        EXPECT_EQ(row.key, error.GetMsgKey().GetAsAnsiString(ENC_UTF_8));
        // An error made without a position reports -1 for row and column, the value that
        // ErrorException prints as UNKNOWN.
        EXPECT_EQ(-1, error.GetRowNumber());
        EXPECT_EQ(-1, error.GetColNumber());
    }
}

TEST(SupportError, PositionAndInit)
{
    const SupportError invalidArg(KL_ERR_INVALID_ARG);
    EXPECT_EQ(DIAG_GENERAL_ERROR, invalidArg.GetDiagState());
    EXPECT_EQ("InvalidArgument", invalidArg.GetMsgKey().GetAsAnsiString(ENC_UTF_8));

    SupportError error(static_cast<SupportErrorType>(5), 7, 2);
    EXPECT_EQ(DIAG_NUMERIC_VAL_OUT_OF_RANGE, error.GetDiagState());
    EXPECT_EQ("NumericValOutOfRange", error.GetMsgKey().GetAsAnsiString(ENC_UTF_8));
    EXPECT_EQ(7, error.GetRowNumber());
    EXPECT_EQ(2, error.GetColNumber());

    // Init changes the type, and with it the state and key, but leaves the position alone. The
    // error goes from type 5 with "22003" to type 29 with "22018" and still reports row 7, column
    // 2.
    error.Init(KL_ERR_INVALID_GUID_VALUE);
    EXPECT_EQ(DIAG_INVALID_CHAR_VAL_FOR_CAST, error.GetDiagState());
    EXPECT_EQ("InvalidGuidValue", error.GetMsgKey().GetAsAnsiString(ENC_UTF_8));
    EXPECT_EQ(7, error.GetRowNumber());
    EXPECT_EQ(2, error.GetColNumber());
}
