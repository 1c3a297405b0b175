// The input side of an execution: walking the processed rows of bound
// arrays (column-wise and row-wise, with ignored rows), and each row's values
// converted as the data store reads them: numbers, text measured in
// characters against its column, NULL and default values, values already
// pushed piece by piece.

#include "ParametersFixture.h"

#include "dsi/parameters/IParameterSource.h"
#include "odbc/descriptors/ImplParamDescriptorRecord.h"
#include "odbc/parameters/InputParamSetIter.h"
#include "odbc/parameters/ParameterSetStatusSet.h"
#include "support/types/SqlTypeMetadata.h"

#include <cstring>
#include <memory>
#include <set>

using namespace ParametersTest;
using Kelvra::ODBC::InputParamSetIter;
using Kelvra::ODBC::ParameterSetStatusSet;

namespace {

class InputIterTest : public ParametersFixture
{
protected:
    /// The status set and the input iterator of one execution over the
    /// current bindings.
    void Start(uint16_t paramCount, const std::set<std::pair<uint64_t, uint16_t>>* pushed = nullptr)
    {
        Apd().CaptureBindOffset();
        m_statusSet.reset(new ParameterSetStatusSet(ParamsetSize(), &Ipd(), &Apd()));
        m_iter.reset(new InputParamSetIter(&Diagnostics(), *m_statement, &Apd(), &Ipd(), paramCount, *m_statusSet,
                                           pushed));
    }
    /// The source of parameter `number` in the current set.
    DSI::IParameterSource& Source(uint16_t number) { return FindSource(*m_iter->GetParameterSet(), number); }
    std::string Value(uint16_t number) { return Bytes(*Source(number).GetInputSqlData()); }
    SQLINTEGER Integer(uint16_t number)
    {
        SQLINTEGER value = 0;
        std::memcpy(&value, Source(number).GetInputSqlData()->GetBuffer(), sizeof value);
        return value;
    }
    void UseUtf8Column(uint16_t number) { Ipd().GetRecord(number)->GetMetadata().SetEncoding(Support::ENC_UTF_8); }

    std::unique_ptr<ParameterSetStatusSet> m_statusSet;
    std::unique_ptr<InputParamSetIter> m_iter;
};

TEST_F(InputIterTest, WalksAThousandColumnWiseRowsSkippingIgnoredOnes)
{
    const int rows = 1000;
    std::vector<SQLINTEGER> numbers(rows);
    std::vector<SQLLEN> numberIndicators(rows, 0);
    std::vector<char> texts(rows * 8, 0);
    std::vector<SQLLEN> textLengths(rows);
    std::vector<SQLUSMALLINT> operations(rows, SQL_PARAM_PROCEED);
    std::vector<SQLUSMALLINT> statuses(rows, SQL_PARAM_UNUSED);
    for (int row = 0; row < rows; ++row)
    {
        numbers[row] = row * 3;
        numberIndicators[row] = row % 10 == 9 ? SQL_NULL_DATA : 0;
        textLengths[row] = std::snprintf(&texts[row * 8], 8, "r%d", row + 1);
        operations[row] = row % 7 == 3 ? SQL_PARAM_IGNORE : SQL_PARAM_PROCEED;
    }
    SetAttr(SQL_ATTR_PARAMSET_SIZE, rows);
    SetAttrPointer(SQL_ATTR_PARAM_OPERATION_PTR, operations.data());
    SetAttrPointer(SQL_ATTR_PARAM_STATUS_PTR, statuses.data());
    Bind(1, SQL_PARAM_INPUT, SQL_C_SLONG, SQL_INTEGER, 0, numbers.data(), 0, numberIndicators.data());
    Bind(2, SQL_PARAM_INPUT, SQL_C_CHAR, SQL_VARCHAR, 7, texts.data(), 8, textLengths.data());
    UseUtf8Column(2);
    Start(2);

    const uint64_t processed = 1000 - 143;
    EXPECT_EQ(processed, m_iter->GetParameterSetCount());
    uint64_t sets = 0;
    for (int row = 0; row < rows; ++row)
    {
        if (operations[row] == SQL_PARAM_IGNORE)
        {
            continue;
        }
        ASSERT_TRUE(m_iter->Next()) << "row " << row + 1;
        ++sets;
        ASSERT_EQ(sets, m_iter->GetParameterSetIndex());
        EXPECT_EQ(row % 10 == 9, Source(1).IsNull()) << "row " << row + 1;
        if (row % 10 != 9)
        {
            EXPECT_EQ(row * 3, Integer(1)) << "row " << row + 1;
        }
        EXPECT_EQ("r" + std::to_string(row + 1), Value(2));
        m_statusSet->SetStatus(sets, DSI::PARAM_SET_SUCCESS);
    }
    EXPECT_EQ(processed, sets);
    EXPECT_FALSE(m_iter->Next());
    EXPECT_FALSE(m_iter->Next());
    for (int row = 0; row < rows; ++row)
    {
        EXPECT_EQ(operations[row] == SQL_PARAM_IGNORE ? SQL_PARAM_UNUSED : SQL_PARAM_SUCCESS, statuses[row]) << row;
    }
}

TEST_F(InputIterTest, RowWiseRowsMoveByTheBindTypeAndTheBindOffset)
{
    struct Row
    {
        SQLINTEGER number;
        SQLLEN numberIndicator;
        char text[8];
        SQLLEN textLength;
    };
    // The bind offset makes the application's rows start at the second element.
    Row rows[4] = {{-1, 0, "skip", 4}, {10, 0, "one", SQL_NTS}, {20, SQL_NULL_DATA, "two", 3}, {30, 0, "three", 5}};
    SQLLEN bindOffset = sizeof(Row);
    SetAttr(SQL_ATTR_PARAMSET_SIZE, 3);
    SetAttr(SQL_ATTR_PARAM_BIND_TYPE, sizeof(Row));
    SetAttrPointer(SQL_ATTR_PARAM_BIND_OFFSET_PTR, &bindOffset);
    Bind(1, SQL_PARAM_INPUT, SQL_C_SLONG, SQL_INTEGER, 0, &rows[0].number, 0, &rows[0].numberIndicator);
    Bind(2, SQL_PARAM_INPUT, SQL_C_CHAR, SQL_VARCHAR, 10, rows[0].text, 8, &rows[0].textLength);
    UseUtf8Column(2);
    Start(2);

    ASSERT_TRUE(m_iter->Next());
    EXPECT_EQ(10, Integer(1));
    EXPECT_EQ("one", Value(2));
    ASSERT_TRUE(m_iter->Next());
    EXPECT_TRUE(Source(1).IsNull());
    EXPECT_EQ("two", Value(2));
    ASSERT_TRUE(m_iter->Next());
    EXPECT_EQ(30, Integer(1));
    EXPECT_EQ("three", Value(2));
    EXPECT_FALSE(m_iter->Next());
}

struct TextCase
{
    const char* name;
    std::string text;
    SQLULEN columnSize;
    // "" when the value fits.
    const char* state;
    // The value's bytes afterwards: all of them when it fits, the whole
    // characters kept when it does not.
    std::string kept;
};

// Column sizes count characters, whatever bytes they take.
const TextCase TEXT_CASES[] = {
    {"FitsExactly", "hello", 5, "", "hello"},
    {"TenLettersForFive", "helloworld", 5, "22001", "hello"},
    {"FiveThreeByteCharacters", "\u20ac\u20ac\u20ac\u20ac\u20ac", 5, "", "\u20ac\u20ac\u20ac\u20ac\u20ac"},
    {"SixThreeByteCharactersForFive", "\u20ac\u20ac\u20ac\u20ac\u20ac\u20ac", 5, "22001",
     "\u20ac\u20ac\u20ac\u20ac\u20ac"},
    {"FourByteCharactersCountOnce", "a\U0001D11Eb", 3, "", "a\U0001D11Eb"},
    {"SizeZeroTakesTheWholeValue", std::string(30, 'x'), 0, "", std::string(30, 'x')},
    {"EmptyValue", "", 5, "", ""},
};

class CharacterColumnTest : public InputIterTest, public ::testing::WithParamInterface<TextCase>
{
};

TEST_P(CharacterColumnTest, MeasuresTextInCharacters)
{
    const TextCase& c = GetParam();
    ASSERT_EQ(Support::ENC_UTF_8, m_connection->GetAppCharEncoding());
    std::vector<char> buffer(c.text.begin(), c.text.end());
    buffer.push_back('\0');
    SQLLEN length = static_cast<SQLLEN>(c.text.size());
    Bind(1, SQL_PARAM_INPUT, SQL_C_CHAR, SQL_VARCHAR, c.columnSize, buffer.data(), buffer.size(), &length);
    UseUtf8Column(1);
    Start(1);
    const Raised raised = Capture([&] { m_iter->Next(); });
    EXPECT_EQ(c.state, raised.state);
    if (*c.state != '\0')
    {
        EXPECT_EQ(1, raised.row);
        EXPECT_EQ(1, raised.column);
    }
    EXPECT_EQ(c.kept, Value(1));
}

INSTANTIATE_TEST_SUITE_P(Sizes, CharacterColumnTest, ::testing::ValuesIn(TEXT_CASES),
                         [](const ::testing::TestParamInfo<TextCase>& info) { return std::string(info.param.name); });

class WideSourceTest : public InputIterTest, public ::testing::WithParamInterface<Support::EncodingType>
{
};

// SQLWCHAR text of the driver manager's width, NUL-terminated, into a UTF-8
// and a UTF-16 column.
TEST_P(WideSourceTest, ReencodesDriverManagerText)
{
    Support::kelvra_wstring::s_driverManagerEncoding = GetParam();
    const std::u32string text = U"h\u20acllo\U0001D11E";
    std::vector<unsigned char> wide = SqlwcharTest::Encode(text + U'\0', GetParam());
    SQLLEN length = SQL_NTS;
    Bind(1, SQL_PARAM_INPUT, SQL_C_WCHAR, SQL_VARCHAR, 6, wide.data(), wide.size(), &length);
    Bind(2, SQL_PARAM_INPUT, SQL_C_WCHAR, SQL_WVARCHAR, 6, wide.data(), wide.size(), &length);
    UseUtf8Column(1);
    Ipd().GetRecord(2)->GetMetadata().SetEncoding(Support::ENC_UTF_16LE);
    Start(2);
    ASSERT_TRUE(m_iter->Next());
    EXPECT_EQ("h\u20acllo\U0001D11E", Value(1));
    EXPECT_EQ(WideBytes(text, Support::ENC_UTF_16LE), Value(2));
}

INSTANTIATE_TEST_SUITE_P(Widths, WideSourceTest, ::testing::Values(Support::ENC_UTF_16LE, Support::ENC_UTF_32LE),
                         [](const ::testing::TestParamInfo<Support::EncodingType>& info) {
                             return std::string(info.param == Support::ENC_UTF_16LE ? "Utf16" : "Utf32");
                         });

TEST_F(InputIterTest, NullDefaultAndPushedValuesAreMarkedNotConverted)
{
    SQLINTEGER numbers[3] = {1, 2, 3};
    SQLLEN indicators[3] = {SQL_NULL_DATA, SQL_DEFAULT_PARAM, SQL_DATA_AT_EXEC};
    char texts[3][4] = {"ab", "cd", "ef"};
    SQLLEN textLengths[3] = {SQL_NTS, SQL_NULL_DATA, SQL_DEFAULT_PARAM};
    SetAttr(SQL_ATTR_PARAMSET_SIZE, 3);
    Bind(1, SQL_PARAM_INPUT, SQL_C_SLONG, SQL_INTEGER, 0, numbers, 0, indicators);
    Bind(2, SQL_PARAM_INPUT, SQL_C_CHAR, SQL_VARCHAR, 4, texts, 4, textLengths);
    UseUtf8Column(2);
    const std::set<std::pair<uint64_t, uint16_t>> pushed = {{3, 1}};
    Start(2, &pushed);

    ASSERT_TRUE(m_iter->Next());
    EXPECT_TRUE(Source(1).IsNull());
    EXPECT_FALSE(Source(1).IsPushedValue());
    EXPECT_EQ("ab", Value(2));
    ASSERT_TRUE(m_iter->Next());
    EXPECT_TRUE(Source(1).IsInputDefaultValue());
    EXPECT_FALSE(Source(1).IsNull());
    EXPECT_TRUE(Source(2).IsNull());
    ASSERT_TRUE(m_iter->Next());
    EXPECT_TRUE(Source(1).IsPushedValue());
    EXPECT_FALSE(Source(1).IsInputDefaultValue());
    EXPECT_TRUE(Source(2).IsInputDefaultValue());
    EXPECT_FALSE(m_iter->Next());
}

// An executor that asks for the pieces while it runs reads the sets before
// any piece came: the value is marked as one that arrives by push.
TEST_F(InputIterTest, DataAtExecutionValueIsNeverReadFromTheBuffer)
{
    SQLINTEGER token = 1;
    SQLLEN length = SQL_LEN_DATA_AT_EXEC(10);
    Bind(1, SQL_PARAM_INPUT, SQL_C_CHAR, SQL_VARCHAR, 10, &token, 0, &length);
    Start(1);
    ASSERT_TRUE(m_iter->Next());
    EXPECT_TRUE(Source(1).IsPushedValue());
}

TEST_F(InputIterTest, MissingBufferWithIndicatorIsRefused)
{
    SQLLEN indicator = 0;
    Bind(1, SQL_PARAM_INPUT, SQL_C_SLONG, SQL_INTEGER, 0, nullptr, 0, &indicator);
    Start(1);
    const Raised raised = Capture([&] { m_iter->Next(); });
    EXPECT_EQ("07002", raised.state);
    EXPECT_EQ("DescRecNotSeq", raised.key);
}

TEST_F(InputIterTest, OutputParametersHaveNoInputSource)
{
    SQLINTEGER number = 5;
    SQLINTEGER out = 0;
    Bind(1, SQL_PARAM_OUTPUT, SQL_C_SLONG, SQL_INTEGER, 0, &out, 0, nullptr);
    Bind(2, SQL_PARAM_INPUT, SQL_C_SLONG, SQL_INTEGER, 0, &number, 0, nullptr);
    Start(2);
    std::vector<DSI::IParameterSource*> sources;
    m_iter->GetParameterSet()->GetParamSources(sources);
    ASSERT_EQ(1u, sources.size());
    EXPECT_EQ(2, sources[0]->GetParameterNumber());
    EXPECT_EQ(2, m_iter->GetParameterSet()->GetTotalNumParams());
    ASSERT_TRUE(m_iter->Next());
    EXPECT_EQ(5, Integer(2));
}

} // namespace
