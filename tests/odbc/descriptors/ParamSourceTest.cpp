// The parameter sources: which operation each kind answers and which it
// refuses, and how the description getters and setters read and write the
// parameter descriptor's record.

#include "DescriptorFixture.h"

#include "dsi/exceptions/CallbackException.h"
#include "odbc/descriptors/AutoPopulateParamSource.h"
#include "odbc/descriptors/ExecuteParamSource.h"
#include "odbc/descriptors/PushParamSource.h"
#include "support/text/kelvra_wstring.h"
#include "support/types/SqlData.h"

#include <functional>
#include <map>
#include <memory>

using namespace DescriptorTest;

namespace {

// Checks the objects through which a query executor sees one parameter while describing it,
// reading its input, writing its output or receiving it in pieces. A table pairs a kind of source
// with an operation and the expected refusal; the parameterised test builds the source, runs the
// operation by name and compares the key. The remaining tests follow values between a source and
// its descriptor record: what the setters write, what the getters reject, and when the flag for a
// changed binding is used up.
enum SourceKind
{
    DESCRIBING,
    INPUT,
    OUTPUT,
    PUSH
};

typedef std::function<void(DSI::IParameterSource&)> Operation;

// Maps an operation's name to a call on the source. The names double as part of the test names.
// The map is built at the first call and shared by later ones; results are thrown away, since just
// the refusal matters.
const std::map<std::string, Operation>& Operations()
{
    static const std::map<std::string, Operation> operations = {
        {"IsNull", [](DSI::IParameterSource& source) { source.IsNull(); }},
        {"IsInputDefaultValue", [](DSI::IParameterSource& source) { source.IsInputDefaultValue(); }},
        {"GetInputData",
         [](DSI::IParameterSource& source) {
             uint32_t length = 0;
             source.GetInputData(length);
         }},
        {"GetInputSqlData", [](DSI::IParameterSource& source) { source.GetInputSqlData(); }},
        {"GetSqlDataForOutput", [](DSI::IParameterSource& source) { source.GetSqlDataForOutput(); }},
        {"IsPushedValue", [](DSI::IParameterSource& source) { source.IsPushedValue(); }},
        {"SetCustomField",
         [](DSI::IParameterSource& source) {
             // The attribute data is handed over in an AutoPtr, so it is released even when the
             // source refuses the call.
             source.SetCustomField(20000, Support::AutoPtr<Support::AttributeData>(
                                              Support::AttributeData::MakeNewInt32AttributeData(1)));
         }},
        {"SetLength", [](DSI::IParameterSource& source) { source.SetLength(5); }},
        {"SetSQLType", [](DSI::IParameterSource& source) { source.SetSQLType(SQL_CHAR); }},
    };
    return operations;
}

// One case: the source to build, the operation to run on it and the outcome.
struct RefusalRow
{
    SourceKind kind;
    const char* operation;
    // The refusal's message key; "" when the operation is answered.
    const char* key;
};

// The same operation can be refused for different reasons. SetLength is answered while describing
// and refused for input and push sources; GetSqlDataForOutput has a different key for describing,
// input and push. Pairs without a row are not tested.
const RefusalRow REFUSAL_ROWS[] = {
    {DESCRIBING, "IsNull", "CannotQueryParmSrcDuringPopulate"},
    {DESCRIBING, "IsInputDefaultValue", "CannotQueryParmSrcDuringPopulate"},
    {DESCRIBING, "GetInputData", "CannotQueryParmSrcDuringPopulate"},
    {DESCRIBING, "GetInputSqlData", "CannotQueryParmSrcDuringPopulate"},
    {DESCRIBING, "GetSqlDataForOutput", "CannotQueryParmSrcDuringPopulate"},
    {DESCRIBING, "IsPushedValue", "PushValueStatusUnknown"},
    {DESCRIBING, "SetLength", ""},
    {DESCRIBING, "SetSQLType", ""},
    {INPUT, "IsNull", ""},
    {INPUT, "IsInputDefaultValue", ""},
    {INPUT, "GetInputData", ""},
    {INPUT, "GetInputSqlData", ""},
    {INPUT, "GetSqlDataForOutput", "WriteToInputParam"},
    {INPUT, "IsPushedValue", ""},
    {INPUT, "SetCustomField", "CannotSetParmSrcAttrDuringExecution"},
    {INPUT, "SetLength", "CannotSetParmSrcAttrDuringPushData"},
    {INPUT, "SetSQLType", "CannotSetParmSrcAttrDuringPushData"},
    {OUTPUT, "GetInputData", "CannotReadFromOutputParam"},
    {OUTPUT, "GetInputSqlData", "CannotReadFromOutputParam"},
    {OUTPUT, "GetSqlDataForOutput", ""},
    {OUTPUT, "IsPushedValue", ""},
    {OUTPUT, "SetCustomField", "CannotSetParmSrcAttrDuringExecution"},
    {PUSH, "IsNull", ""},
    {PUSH, "GetInputData", ""},
    {PUSH, "GetInputSqlData", ""},
    {PUSH, "GetSqlDataForOutput", "CannotSetParmSrcAttrDuringPushData"},
    {PUSH, "IsPushedValue", "PushValueStatusUnknown"},
    {PUSH, "SetCustomField", "CannotSetParmSrcAttrDuringExecution"},
    {PUSH, "SetLength", "CannotSetParmSrcAttrDuringPushData"},
};

std::string RefusalName(const ::testing::TestParamInfo<RefusalRow>& info)
{
    // Indexed by SourceKind, so the order must match the enum, and a new kind needs an entry here.
    // The row {INPUT, "SetLength"} becomes InputSetLength. The framework needs unique names of
    // letters, digits and underscores, so a pair may appear once in the table.
    static const char* const kinds[] = {"Describing", "Input", "Output", "Push"};
    return std::string(kinds[info.param.kind]) + info.param.operation;
}

// Joins the descriptor helpers with the table row that GetParam returns.
class ParamSourceRefusals : public DescriptorFixture, public ::testing::WithParamInterface<RefusalRow>
{
};

class ParamSourceTest : public DescriptorFixture
{
protected:
    void SetUp() override
    {
        DescriptorFixture::SetUp();
        m_ipd = MakeIpd();
        // A character parameter of length 10 as record 1, the starting point for the tests below.
        // Setting it also marks the binding as changed, which one of them relies on.
        ASSERT_EQ("", Set(*m_ipd, 1, SQL_DESC_CONCISE_TYPE, SQL_VARCHAR));
        ASSERT_EQ("", Set(*m_ipd, 1, SQL_DESC_LENGTH, 10));
    }
    void TearDown() override
    {
        m_ipd.reset();
        DescriptorFixture::TearDown();
    }

    // Dereferences without a check, so the record must exist; the tests use number 1, made in
    // SetUp.
    ODBC::ImplParamDescriptorRecord& Record(uint16_t number) { return *m_ipd->GetRecord(number); }

    std::unique_ptr<ODBC::ImplParamDescriptor> m_ipd;
};

std::string SourceKeyOf(const Support::ErrorException& error)
{
    return error.GetMessageKeyOrText().GetAsAnsiString(Support::ENC_UTF_8);
}

} // namespace

TEST_P(ParamSourceRefusals, EachMomentAnswersItsOwnOperations)
{
    const RefusalRow& row = GetParam();
    const auto ipd = MakeIpd();
    ASSERT_EQ("", Set(*ipd, 1, SQL_DESC_CONCISE_TYPE, SQL_VARCHAR));
    ODBC::ImplParamDescriptorRecord* record = ipd->GetRecord(1);
    std::unique_ptr<DSI::IParameterSource> source;
    switch (row.kind)
    {
    case DESCRIBING:
        // The describing source is built straight on the record, while the others come from the
        // descriptor's factory functions by parameter number.
        source.reset(new ODBC::AutoPopulateParamSource(record));
        break;
    case INPUT:
    case OUTPUT:
        // One factory makes both execution sources; the flag selects the input side or the output
        // side.
        source.reset(ipd->MakeNewExecuteParamSource(1, row.kind == INPUT));
        break;
    case PUSH:
        source.reset(ipd->MakeNewPushParamSource(1));
        break;
    }
    try
    {
        // An operation name missing from the map throws std::out_of_range, which the handler below
        // does not catch, so a misspelt row fails its test.
        Operations().at(row.operation)(*source);
        // Reached when nothing was thrown. A row that expects a refusal has a key and fails here;
        // the reverse, an answered operation that throws, fails in the handler because its key is
        // empty.
        EXPECT_STREQ("", row.key);
    }
    catch (const DSI::CallbackException& error)
    {
        EXPECT_EQ(row.key, SourceKeyOf(error));
        EXPECT_EQ(Support::DIAG_GENERAL_ERROR, error.GetStateKey());
        EXPECT_EQ(Support::ODBC_ERROR, error.GetComponentId());
    }
}

INSTANTIATE_TEST_SUITE_P(Sources, ParamSourceRefusals, ::testing::ValuesIn(REFUSAL_ROWS), RefusalName);

TEST_F(ParamSourceTest, DescribingSourceWritesTheRecord)
{
    ODBC::AutoPopulateParamSource source(&Record(1));
    // The return value is stored as an output parameter, and the source reads it back as such: the
    // distinction is not kept in the record.
    source.SetParameterType(DSI::PARAM_RETURN_VALUE);
    EXPECT_EQ(DSI::PARAM_OUTPUT, source.GetParameterType());
    EXPECT_EQ(SQL_PARAM_OUTPUT, Get(*m_ipd, 1, SQL_DESC_PARAMETER_TYPE));
    // 3 is not an accepted parameter type here. The refusal must come before the write, so the
    // record still says output.
    EXPECT_THROW(source.SetParameterType(static_cast<DSI::DSIParameterType>(3)), DSI::CallbackException);
    EXPECT_EQ(SQL_PARAM_OUTPUT, Get(*m_ipd, 1, SQL_DESC_PARAMETER_TYPE));
    // Unlike the parameter type, an unknown nullability is not refused but becomes
    // NULLABLE_UNKNOWN.
    source.SetNullable(static_cast<DSI::DSINullable>(7));
    EXPECT_EQ(DSI::NULLABLE_UNKNOWN, source.IsNullable());

    // The octet length follows the encoding of the value.
    source.SetSQLType(SQL_WVARCHAR);
    source.SetEncoding(Support::ENC_UTF_16LE);
    source.SetLength(10);
    // 10 characters of two bytes each. Encoding and length both enter the result.
    EXPECT_EQ(20, Get(*m_ipd, 1, SQL_DESC_OCTET_LENGTH));
    EXPECT_EQ(20u, source.GetOctetLength());
    source.SetEncoding(Support::ENC_UTF_32LE);
    // No new SetLength is needed: the source works out 10 * 4 = 40 from the changed encoding.
    EXPECT_EQ(40u, source.GetOctetLength());
    source.SetSQLType(SQL_VARBINARY);
    source.SetLength(10);
    EXPECT_EQ(10, Get(*m_ipd, 1, SQL_DESC_OCTET_LENGTH));
    source.SetSQLType(SQL_INTEGER);
    // An integer has a fixed size. The length 99 is accepted without an error but must not reach
    // the octet length.
    const int64_t octets = Get(*m_ipd, 1, SQL_DESC_OCTET_LENGTH);
    source.SetLength(99);
    EXPECT_EQ(octets, Get(*m_ipd, 1, SQL_DESC_OCTET_LENGTH));
    EXPECT_EQ(static_cast<uint32_t>(octets), source.GetOctetLength());

    // Field values outside ODBC's ranges are refused by the getters.
    int16_t seven = 7;
    // Writes to the record directly, past the source's setter, which would have turned 7 into
    // NULLABLE_UNKNOWN. The record takes the value as it is, and the getter has to catch it.
    Record(1).SetField(nullptr, SQL_DESC_NULLABLE, &seven, SQL_IS_SMALLINT);
    try
    {
        source.IsNullable();
        ADD_FAILURE();
    }
    catch (const DSI::CallbackException& error)
    {
        EXPECT_EQ("DescFieldNotRecg", SourceKeyOf(error));
    }
    // Again a value just the record accepts; setting it properly through the source makes the
    // getter work again.
    Record(1).SetCaseSensitive(2);
    EXPECT_THROW(source.IsCaseSensitive(), DSI::CallbackException);
    source.SetCaseSensitive(true);
    EXPECT_TRUE(source.IsCaseSensitive());
    // A failing record write comes back as a callback refusal.
    EXPECT_THROW(source.SetSQLType(12345), DSI::CallbackException);
}

TEST_F(ParamSourceTest, BindingChangesAreSeenOnceAndValuesStartNull)
{
    // Asking the record leaves the flag set. Asking through a source uses it up, as the record
    // shows two checks later.
    EXPECT_TRUE(Record(1).HasBindingChanged());
    ODBC::AutoPopulateParamSource describing(&Record(1));
    EXPECT_TRUE(describing.HasBindingChanged());
    EXPECT_FALSE(Record(1).HasBindingChanged());

    // An input/output parameter keeps the flag for its output side.
    ASSERT_EQ("", Set(*m_ipd, 1, SQL_DESC_PARAMETER_TYPE, SQL_PARAM_INPUT_OUTPUT));
    // Setting the parameter type raised the flag again. The input source must leave it standing,
    // or the output source made after it would miss the change.
    std::unique_ptr<ODBC::ExecuteParamSource> input(m_ipd->MakeNewExecuteParamSource(1, true));
    EXPECT_TRUE(Record(1).HasBindingChanged());
    std::unique_ptr<ODBC::ExecuteParamSource> output(m_ipd->MakeNewExecuteParamSource(1, false));
    // Making the output source has cleared the record's flag, and the source remembers it for its
    // own answer.
    EXPECT_FALSE(Record(1).HasBindingChanged());
    EXPECT_TRUE(output->HasBindingChanged());

    // A NULL value has no bytes and leaves the length alone.
    uint32_t length = 77;
    EXPECT_TRUE(input->IsNull());
    EXPECT_EQ(nullptr, input->GetInputData(length));
    // The 77 is still there: a caller must look at the returned pointer before it trusts the
    // length.
    EXPECT_EQ(77u, length);
    Support::SqlData* value = input->GetSqlData();
    // The value starts as NULL, so the mark has to be removed before the bytes count. "abc" fits
    // the declared length of 10.
    value->SetNull(false);
    value->SetLength(3);
    std::memcpy(value->GetBuffer(), "abc", 3);
    const void* bytes = input->GetInputData(length);
    ASSERT_NE(nullptr, bytes);
    EXPECT_EQ(3u, length);
    EXPECT_EQ(0, std::memcmp(bytes, "abc", 3));

    // A pushed value reaches the executor in pieces, so it cannot be read here as a whole, even
    // though the buffer still holds "abc".
    input->SetPushed(true);
    EXPECT_TRUE(input->IsPushedValue());
    try
    {
        input->GetInputData(length);
        ADD_FAILURE();
    }
    catch (const DSI::CallbackException& error)
    {
        EXPECT_EQ("CannotReadFromPushedParam", SourceKeyOf(error));
    }
    // The table expects WriteToInputParam from an input source. With the default mark set, the
    // answer is WriteToDefaultParam instead.
    input->SetDefaultValue(true);
    try
    {
        input->GetSqlDataForOutput();
        ADD_FAILURE();
    }
    catch (const DSI::CallbackException& error)
    {
        EXPECT_EQ("WriteToDefaultParam", SourceKeyOf(error));
    }
    EXPECT_FALSE(output->WasSqlDataForOutputRequested());
    // Still NULL although the input side was given "abc": the two sources of one parameter do not
    // share their value. Asking for it is also what flips the request flag checked before and
    // after.
    EXPECT_TRUE(output->GetSqlDataForOutput()->IsNull());
    EXPECT_TRUE(output->WasSqlDataForOutputRequested());

    std::unique_ptr<ODBC::PushParamSource> piece(m_ipd->MakeNewPushParamSource(1));
    // A push source can be marked as default too. The mark can be queried, but there is no value
    // to read behind it.
    piece->SetDefaultValue(true);
    EXPECT_TRUE(piece->IsInputDefaultValue());
    try
    {
        piece->GetInputSqlData();
        ADD_FAILURE();
    }
    catch (const DSI::CallbackException& error)
    {
        EXPECT_EQ("CannotReadFromDefaultParam", SourceKeyOf(error));
    }
}
