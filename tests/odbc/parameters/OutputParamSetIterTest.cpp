// The output side of an execution: the values the data store writes into each
// set's output sources reach the application's buffers when the next set is
// asked for (the last one when the walk ends), with NULLs, truncation and the
// input/output rules.

#include "ParametersFixture.h"

#include "dsi/parameters/IParameterSource.h"
#include "odbc/parameters/OutputParamSetIter.h"
#include "odbc/parameters/ParameterSetStatusSet.h"
#include "support/types/SqlTypeMetadata.h"

#include <cstring>
#include <memory>

using namespace ParametersTest;
using Kelvra::ODBC::OutputParamSetIter;
using Kelvra::ODBC::ParameterSetStatusSet;

namespace {

class OutputIterTest : public ParametersFixture
{
protected:
    void Start(uint16_t paramCount)
    {
        Apd().CaptureBindOffset();
        m_statusSet.reset(new ParameterSetStatusSet(ParamsetSize(), &Ipd(), &Apd()));
        m_iter.reset(new OutputParamSetIter(&Diagnostics(), m_statement->GetLog(), &Apd(), &Ipd(), *m_statusSet,
                                            paramCount));
    }
    DSI::IParameterSource& Source(uint16_t number) { return FindSource(*m_iter->GetParameterSet(), number); }
    /// What the data store does: writes an output value (null: NULL).
    void WriteInteger(uint16_t number, const SQLINTEGER* value)
    {
        Support::SqlData* data = Source(number).GetSqlDataForOutput();
        data->SetNull(value == nullptr);
        if (value != nullptr)
        {
            std::memcpy(data->GetBuffer(), value, sizeof *value);
        }
    }
    void WriteText(uint16_t number, const std::string& text)
    {
        Support::SqlData* data = Source(number).GetSqlDataForOutput();
        data->SetNull(false);
        data->SetLength(static_cast<uint32_t>(text.size()));
        std::memcpy(data->GetBuffer(), text.data(), text.size());
    }

    std::unique_ptr<ParameterSetStatusSet> m_statusSet;
    std::unique_ptr<OutputParamSetIter> m_iter;
};

TEST_F(OutputIterTest, WritesEachSetBackWhenTheNextIsAskedFor)
{
    SQLINTEGER numbers[3] = {0, 0, 0};
    SQLLEN numberIndicators[3] = {7, 7, 7};
    char texts[3][4] = {"???", "???", "???"};
    SQLLEN textLengths[3] = {7, 7, 7};
    SQLUSMALLINT statuses[3] = {SQL_PARAM_UNUSED, SQL_PARAM_UNUSED, SQL_PARAM_UNUSED};
    SetAttr(SQL_ATTR_PARAMSET_SIZE, 3);
    SetAttrPointer(SQL_ATTR_PARAM_STATUS_PTR, statuses);
    Bind(1, SQL_PARAM_OUTPUT, SQL_C_SLONG, SQL_INTEGER, 0, numbers, 0, numberIndicators);
    Bind(2, SQL_PARAM_OUTPUT, SQL_C_CHAR, SQL_VARCHAR, 10, texts, 4, textLengths);
    Ipd().GetRecord(2)->GetMetadata().SetEncoding(Support::ENC_UTF_8);
    Start(2);

    const SQLINTEGER values[3] = {11, 22, 33};
    for (int set = 0; set < 3; ++set)
    {
        ASSERT_TRUE(m_iter->Next());
        EXPECT_EQ(static_cast<uint64_t>(set + 1), m_iter->GetParameterSetIndex());
        // Nothing of this set is written before the next call.
        EXPECT_EQ(0, numbers[set]);
        WriteInteger(1, set == 1 ? nullptr : &values[set]);
        WriteText(2, set == 2 ? "abcdefgh" : "ok");
        m_statusSet->SetStatus(set + 1, DSI::PARAM_SET_SUCCESS);
    }
    EXPECT_FALSE(m_iter->Next());

    EXPECT_EQ(11, numbers[0]);
    EXPECT_EQ(SQL_NULL_DATA, numberIndicators[1]);
    EXPECT_EQ(33, numbers[2]);
    EXPECT_EQ(4, numberIndicators[2]);
    EXPECT_STREQ("ok", texts[0]);
    EXPECT_EQ(2, textLengths[0]);
    // Cut to the buffer, the whole length reported, a truncation warning on the cell.
    EXPECT_STREQ("abc", texts[2]);
    EXPECT_EQ(8, textLengths[2]);
    const std::vector<Testing::DiagRecordText> records = Testing::ODBCTestDriver::Records(Diagnostics());
    ASSERT_EQ(1u, records.size());
    EXPECT_EQ("01004", records[0].sqlState);
    SQLLEN row = 0;
    SQLINTEGER column = 0;
    Diagnostics().SQLGetDiagFieldW(1, SQL_DIAG_ROW_NUMBER, &row, 0, nullptr);
    Diagnostics().SQLGetDiagFieldW(1, SQL_DIAG_COLUMN_NUMBER, &column, 0, nullptr);
    EXPECT_EQ(3, row);
    EXPECT_EQ(2, column);
    EXPECT_EQ(SQL_PARAM_SUCCESS, statuses[2]);
}

TEST_F(OutputIterTest, NullWithoutIndicatorFailsThatSet)
{
    SQLINTEGER numbers[2] = {0, 0};
    SQLUSMALLINT statuses[2] = {SQL_PARAM_UNUSED, SQL_PARAM_UNUSED};
    SetAttr(SQL_ATTR_PARAMSET_SIZE, 2);
    SetAttrPointer(SQL_ATTR_PARAM_STATUS_PTR, statuses);
    Bind(1, SQL_PARAM_OUTPUT, SQL_C_SLONG, SQL_INTEGER, 0, numbers, 0, nullptr);
    Start(1);
    ASSERT_TRUE(m_iter->Next());
    WriteInteger(1, nullptr);
    const Raised raised = Capture([&] { m_iter->Next(); });
    EXPECT_EQ("22002", raised.state);
    EXPECT_EQ(SQL_PARAM_ERROR, statuses[0]);
}

TEST_F(OutputIterTest, InputOutputWithoutIndicatorIsWrittenOnlyWhenAskedFor)
{
    SQLINTEGER untouched = 5;
    SQLINTEGER written = 6;
    SQLLEN indicator = 0;
    Bind(1, SQL_PARAM_INPUT_OUTPUT, SQL_C_SLONG, SQL_INTEGER, 0, &untouched, 0, nullptr);
    Bind(2, SQL_PARAM_INPUT_OUTPUT, SQL_C_SLONG, SQL_INTEGER, 0, &written, 0, &indicator);
    Start(2);
    ASSERT_TRUE(m_iter->Next());
    // The data store produced nothing for either: the one with an indicator
    // learns that its value is NULL.
    EXPECT_FALSE(m_iter->Next());
    EXPECT_EQ(5, untouched);
    EXPECT_EQ(SQL_NULL_DATA, indicator);
}

TEST_F(OutputIterTest, MissingBufferIsSkippedForNullAndRefusedOtherwise)
{
    SQLLEN nullIndicator = SQL_NULL_DATA;
    Bind(1, SQL_PARAM_OUTPUT, SQL_C_SLONG, SQL_INTEGER, 0, nullptr, 0, &nullIndicator);
    Start(1);
    ASSERT_TRUE(m_iter->Next());
    EXPECT_FALSE(m_iter->Next());

    SQLLEN indicator = 0;
    Bind(1, SQL_PARAM_OUTPUT, SQL_C_SLONG, SQL_INTEGER, 0, nullptr, 0, &indicator);
    Start(1);
    ASSERT_TRUE(m_iter->Next());
    const Raised raised = Capture([&] { m_iter->Next(); });
    EXPECT_EQ("HY090", raised.state);
    EXPECT_EQ(1, raised.row);
    EXPECT_EQ(1, raised.column);
}

} // namespace
