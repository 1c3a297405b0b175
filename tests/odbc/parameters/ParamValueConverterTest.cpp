// One bound value into a parameter's SQL value: the length rules, NULL and
// default values, NUL-terminated text, and the column size the converter is
// built for.

#include "ParametersFixture.h"

#include "dsi/core/IConnection.h"
#include "odbc/descriptors/AppDescriptorRecord.h"
#include "odbc/parameters/ParamValueConverter.h"
#include "support/conversions/ICToSqlConverter.h"
#include "support/conversions/SqlConverterFactory.h"

#include <cstring>
#include <memory>

using namespace ParametersTest;
using Kelvra::ODBC::ParamValueConverter;

namespace {

// One combination of data pointer and length pointer, either of which may be null.
struct LengthCase
{
    const char* name;
    bool hasData;
    bool hasLength;
    SQLLEN length;
    // The answer, or -100 for HY090.
    int64_t expected;
};

// A missing length pointer means terminated text, but only if there is data. Without data the only
// length accepted is 0, and a negative length other than SQL_NTS is refused in any case.
const LengthCase LENGTH_CASES[] = {
    {"ByteCount", true, true, 5, 5},
    {"ZeroWithoutData", false, true, 0, 0},
    {"TerminatedText", true, true, SQL_NTS, SQL_NTS},
    {"NoLengthMeansTerminated", true, false, 0, SQL_NTS},
    {"NegativeLength", true, true, -7, -100},
    {"PositiveLengthWithoutData", false, true, 5, -100},
    {"NoLengthWithoutData", false, false, 0, -100},
    {"TerminatedWithoutData", false, true, SQL_NTS, -100},
};

class SourceLengthTest : public ::testing::TestWithParam<LengthCase>
{
};

TEST_P(SourceLengthTest, FollowsTheLengthRules)
{
    const LengthCase& c = GetParam();
    char data[8] = "abcdefg";
    SQLLEN length = c.length;
    int64_t answer = 0;
    const Raised raised = Capture([&] {
        // Row 7 and column 3 play no part in the answer; they are passed in only to be named by
        // the error.
        answer = ParamValueConverter::GetLengthOfSourceData(c.hasData ? data : nullptr, c.hasLength ? &length : nullptr,
                                                            7, 3);
    });
    if (c.expected == -100)
    {
        EXPECT_EQ("HY090", raised.state);
        EXPECT_EQ("InvalidStrOrBuffLen", raised.key);
        EXPECT_EQ(7, raised.row);
        EXPECT_EQ(3, raised.column);
    }
    else
    {
        EXPECT_EQ("", raised.state);
        EXPECT_EQ(c.expected, answer);
    }
}

INSTANTIATE_TEST_SUITE_P(Lengths, SourceLengthTest, ::testing::ValuesIn(LENGTH_CASES),
                         [](const ::testing::TestParamInfo<LengthCase>& info) { return std::string(info.param.name); });

/// One parameter bound as the case says, converted once.
class ConvertValueTest : public ParametersFixture
{
protected:
    /// Binds parameter 1 and converts its value; the source is kept for reading.
    Raised Convert(SQLSMALLINT cType, SQLSMALLINT sqlType, SQLULEN columnSize, void* buffer, SQLLEN bufferLength,
                   SQLLEN* indicator)
    {
        Bind(1, SQL_PARAM_INPUT, cType, sqlType, columnSize, buffer, bufferLength, indicator);
        // Made after Bind, since it is built from the bound record 1. It replaces the source of an
        // earlier call, so a test must read one result before converting again.
        m_source.reset(Ipd().MakeNewExecuteParamSource(1, true));
        ODBC::AppDescriptorRecord* record = Apd().GetRecord(1);
        return Capture([&] {
            // Row 4 and parameter 1 are the position that errors must carry. The record's length
            // and indicator pointers go in separately, though Bind set both from one argument.
            ParamValueConverter::ConvertInputParamValue(
                record->GetOctetLengthPtr(), record->GetIndicatorPtr(), &record->GetData(), 4, 1, m_source.get(),
                &Diagnostics(), *m_connection->GetDSIConnection()->GetSqlConverterFactory(), m_converter,
                m_connection->GetAppCharEncoding());
        });
    }

    std::unique_ptr<ODBC::ExecuteParamSource> m_source;
    // Set by the conversion when it needs a converter, and kept between calls of Convert; a
    // default value leaves it null.
    Support::AutoPtr<Support::ICToSqlConverter> m_converter;
};

// The indicator is looked at before the data pointer, so a null buffer is no error here. The same
// call without an indicator is one, as MissingDataWithoutIndicatorIsInvalidLength shows.
TEST_F(ConvertValueTest, NullIndicatorGivesNullEvenWithoutData)
{
    SQLLEN indicator = SQL_NULL_DATA;
    EXPECT_EQ("", Convert(SQL_C_SLONG, SQL_INTEGER, 0, nullptr, 0, &indicator).state);
    EXPECT_TRUE(m_source->IsNull());
    EXPECT_FALSE(m_source->IsInputDefaultValue());
}

TEST_F(ConvertValueTest, DefaultParamConvertsNothing)
{
    SQLLEN indicator = SQL_DEFAULT_PARAM;
    EXPECT_EQ("", Convert(SQL_C_SLONG, SQL_INTEGER, 0, nullptr, 0, &indicator).state);
    EXPECT_TRUE(m_source->IsInputDefaultValue());
    // With no value to convert, no converter may be built.
    EXPECT_TRUE(m_converter.IsNull());
}

TEST_F(ConvertValueTest, TerminatedCharacterAndBinaryTextAreMeasuredAtTheirNul)
{
    char text[8] = "abc";
    SQLLEN indicator = SQL_NTS;
    EXPECT_EQ("", Convert(SQL_C_CHAR, SQL_VARCHAR, 10, text, sizeof text, &indicator).state);
    EXPECT_EQ("abc", Bytes(*m_source->GetSqlData()));
    // The measured length, 3 and not the buffer's 8, is left in the application record's data,
    // where the conversion reads its input.
    EXPECT_EQ(3, Apd().GetRecord(1)->GetData().GetInputLength());

    // Drops the character converter, so that the binary conversion starts without one, as a first
    // conversion does.
    m_converter.Attach(nullptr);
    EXPECT_EQ("", Convert(SQL_C_BINARY, SQL_VARBINARY, 100, text, sizeof text, &indicator).state);
    EXPECT_EQ("abc", Bytes(*m_source->GetSqlData()));
}

// For a fixed-size C type the length says nothing about the data: SQL_NTS gives the 4 bytes of an
// SQLINTEGER, with no search for a NUL.
TEST_F(ConvertValueTest, FixedSizeValueIgnoresTerminatedLength)
{
    SQLINTEGER value = 42;
    SQLLEN indicator = SQL_NTS;
    EXPECT_EQ("", Convert(SQL_C_SLONG, SQL_INTEGER, 0, &value, 0, &indicator).state);
    EXPECT_EQ(4, Apd().GetRecord(1)->GetData().GetInputLength());
    SQLINTEGER converted = 0;
    // Copied out, because the buffer is untyped and reading it through an SQLINTEGER pointer would
    // assume its alignment.
    std::memcpy(&converted, m_source->GetSqlData()->GetBuffer(), sizeof converted);
    EXPECT_EQ(42, converted);
}

TEST_F(ConvertValueTest, InvalidLengthNamesRowAndParameter)
{
    char text[4] = "abc";
    SQLLEN indicator = -7;
    const Raised raised = Convert(SQL_C_CHAR, SQL_VARCHAR, 10, text, sizeof text, &indicator);
    EXPECT_EQ("HY090", raised.state);
    EXPECT_EQ(4, raised.row);
    EXPECT_EQ(1, raised.column);
}

// With neither pointer given, nothing says that the value is NULL, so this is an error and not a
// NULL.
TEST_F(ConvertValueTest, MissingDataWithoutIndicatorIsInvalidLength)
{
    EXPECT_EQ("HY090", Convert(SQL_C_SLONG, SQL_INTEGER, 0, nullptr, 0, nullptr).state);
}

// A number into a character column whose size nobody gave: the whole text,
// and the parameter's description still says 0.
TEST_F(ConvertValueTest, ColumnSizeZeroIsResolvedBeforeTheConverterIsBuilt)
{
    SQLINTEGER value = -1234567;
    SQLLEN indicator = 0;
    EXPECT_EQ("", Convert(SQL_C_SLONG, SQL_VARCHAR, 0, &value, 0, &indicator).state);
    EXPECT_EQ("-1234567", Bytes(*m_source->GetSqlData()));
    // The size worked out for the converter must not be written back to the parameter, which would
    // then claim a size that the application never gave.
    EXPECT_EQ(0u, m_source->GetLength());
}

// Six digits for a column of 3: losing digits is an error, not a shortened value with a warning.
TEST_F(ConvertValueTest, NumberTooLongForItsColumnIsRightTruncation)
{
    SQLINTEGER value = 123456;
    SQLLEN indicator = 0;
    const Raised raised = Convert(SQL_C_SLONG, SQL_VARCHAR, 3, &value, 0, &indicator);
    EXPECT_EQ("22001", raised.state);
    EXPECT_EQ(4, raised.row);
    EXPECT_EQ(1, raised.column);
}

} // namespace
