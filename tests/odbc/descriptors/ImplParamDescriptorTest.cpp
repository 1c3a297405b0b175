// The implementation parameter descriptor: its type rules, its read-only and
// name fields, population and update by the query executor, and copies into it.

#include "DescriptorFixture.h"

#include "dsi/exceptions/BadStateException.h"
#include "dsi/exceptions/CallbackException.h"
#include "dsi/parameters/IParameterManager.h"
#include "dsi/parameters/IParameterSource.h"
#include "odbc/descriptors/ExecuteParamSource.h"
#include "support/platform/Platform.h"
#include "support/text/IODBCStringConverter.h"
#include "support/text/kelvra_wstring.h"
#include "testlib/SqlwcharTestUtil.h"
#include "testlib/dsi/ScriptedQueryExecutor.h"

#include <memory>
#include <vector>

using namespace DescriptorTest;
using Kelvra::Testing::ScriptedParameter;
using Kelvra::Testing::ScriptedQueryExecutor;

namespace {

using ImplParamDescriptorTest = DescriptorFixture;

// Checks an implementation parameter descriptor from three sides: an application setting fields, a
// query executor describing parameters, and another descriptor being copied in. Each test makes
// its own descriptor and reads results back through the field interface, so a value is judged as
// an application would see it. Set gives back an empty string on success and the SQLSTATE
// otherwise, which is why calls are compared with "". The fixture class here runs the same kind of
// test for an application that declared ODBC 2 behaviour.
class ImplParamDescriptorOdbc2 : public DescriptorFixture
{
protected:
    ImplParamDescriptorOdbc2() : DescriptorFixture(SQL_OV_ODBC2) {}
};

// Encodes the text in the driver manager's current encoding and adds four zero bytes. Four bytes
// cover a terminator of up to one UTF-32 unit, so the result can be passed with SQL_NTS whatever
// the width. For U"p" with two-byte units the buffer is 2 + 4 = 6 bytes.
std::vector<unsigned char> Text(const std::u32string& text)
{
    std::vector<unsigned char> bytes = SqlwcharTest::Encode(text, Support::kelvra_wstring::s_driverManagerEncoding);
    bytes.resize(bytes.size() + 4, 0);
    return bytes;
}

// Reads the name back as UTF-8 so that it compares with a plain literal. The buffer size is given
// in bytes: at four bytes a unit, 64 bytes hold 15 characters and a terminator, so test names must
// stay short. EXPECT is used because ASSERT cannot appear in a function that returns a value.
std::string ReadName(Descriptor& descriptor, SQLSMALLINT record)
{
    unsigned char name[64] = {};
    SQLINTEGER length = 0;
    EXPECT_EQ(SQL_SUCCESS, descriptor.SQLGetDescFieldW(record, SQL_DESC_NAME, name, sizeof name, &length));
    Support::kelvra_wstring text;
    Support::Platform::s_platform->GetODBCStringConverter()->ConvertSQLWCHARCharsToWString(name, length, true, text);
    return text.GetAsAnsiString(Support::ENC_UTF_8);
}

// Lets the tests compare a refusal with a fixed key such as ParamRegistNotPermit.
std::string ParamKeyOf(const Support::ErrorException& error)
{
    return error.GetMessageKeyOrText().GetAsAnsiString(Support::ENC_UTF_8);
}

// Builds one scripted parameter in a single expression. Length and precision are separate
// arguments: the decimal(10, 2) below passes length 0, precision 10 and scale 2, while the
// character parameter passes length 100 and -1 for the other two.
ScriptedParameter Parameter(int16_t sqlType, uint32_t length, int16_t precision, int16_t scale,
                            DSI::DSIParameterType type, const char* name)
{
    ScriptedParameter parameter;
    parameter.sqlType = sqlType;
    parameter.length = length;
    parameter.precision = precision;
    parameter.scale = scale;
    parameter.type = type;
    parameter.name = name;
    return parameter;
}

} // namespace

TEST_F(ImplParamDescriptorTest, ConciseTypeKeepsOrResetsTheSizes)
{
    const auto ipd = MakeIpd();
    ASSERT_EQ("", Set(*ipd, 1, SQL_DESC_CONCISE_TYPE, SQL_VARCHAR));
    ASSERT_EQ("", Set(*ipd, 1, SQL_DESC_LENGTH, 50));
    // Setting the type the record already has must not reset the length, so the 50 survives. An
    // application may repeat the type without losing its sizes.
    ASSERT_EQ("", Set(*ipd, 1, SQL_DESC_CONCISE_TYPE, SQL_VARCHAR));
    EXPECT_EQ(50, Get(*ipd, 1, SQL_DESC_LENGTH));
    // Precision means nothing to an approximate number.
    ASSERT_EQ("", Set(*ipd, 1, SQL_DESC_CONCISE_TYPE, SQL_DOUBLE));
    // The precision that comes with the type is read first instead of written as a literal.
    // Setting 7 must succeed and still leave this value in place.
    const int64_t precision = Get(*ipd, 1, SQL_DESC_PRECISION);
    ASSERT_EQ("", Set(*ipd, 1, SQL_DESC_PRECISION, 7));
    EXPECT_EQ(precision, Get(*ipd, 1, SQL_DESC_PRECISION));
    // The verbose interval type takes the code set before.
    EXPECT_EQ("HY021", Set(*ipd, 2, SQL_DESC_TYPE, SQL_INTERVAL));
    // The same SQL_DESC_TYPE call fails before this line and succeeds after it. SQL_INTERVAL alone
    // does not say which interval is meant; with the day code stored, the two combine to
    // SQL_INTERVAL_DAY. The order code first, type second is therefore required.
    ASSERT_EQ("", Set(*ipd, 2, SQL_DESC_DATETIME_INTERVAL_CODE, SQL_CODE_DAY));
    ASSERT_EQ("", Set(*ipd, 2, SQL_DESC_TYPE, SQL_INTERVAL));
    EXPECT_EQ(SQL_INTERVAL_DAY, Get(*ipd, 2, SQL_DESC_CONCISE_TYPE));
    // Codes that exist just for C buffers are no SQL types. SQL_C_SLONG, for example, is
    // SQL_C_LONG plus the signed offset, 4 - 20 = -16, and must not slip through as a parameter
    // type.
    EXPECT_EQ("HY021", Set(*ipd, 2, SQL_DESC_TYPE, SQL_C_DEFAULT));
    EXPECT_EQ("HY021", Set(*ipd, 2, SQL_DESC_CONCISE_TYPE, SQL_C_SLONG));
    // SQL_C_ULONG as a value type makes an unsigned integer parameter.
    ASSERT_EQ("", Set(*ipd, 3, SQL_DESC_CONCISE_TYPE, SQL_INTEGER));
    EXPECT_EQ(0, Get(*ipd, 3, SQL_DESC_UNSIGNED));
    // The field can be read but not set by an application. The copy test further down therefore
    // sets the flag through the record's metadata.
    EXPECT_EQ("HY091", Set(*ipd, 3, SQL_DESC_UNSIGNED, SQL_TRUE));
}

TEST_F(ImplParamDescriptorOdbc2, ConciseTypesFollowTheApplicationsVersion)
{
    const auto ipd = MakeIpd();
    // The ODBC 3 code 91 is accepted and read back as the ODBC 2 code 9. SQL_DATE and SQL_DATETIME
    // are both 9, so the concise and the verbose type show the same number here.
    ASSERT_EQ("", Set(*ipd, 1, SQL_DESC_CONCISE_TYPE, SQL_TYPE_DATE));
    EXPECT_EQ(SQL_DATE, Get(*ipd, 1, SQL_DESC_CONCISE_TYPE));
    EXPECT_EQ(SQL_DATETIME, Get(*ipd, 1, SQL_DESC_TYPE));
}

TEST_F(ImplParamDescriptorTest, NamesAndTheUnnamedFlag)
{
    const auto ipd = MakeIpd();
    std::vector<unsigned char> name = Text(U"größe");
    ASSERT_EQ(SQL_SUCCESS, ipd->SQLSetDescFieldW(1, SQL_DESC_NAME, name.data(), SQL_NTS));
    EXPECT_EQ("größe", ReadName(*ipd, 1));
    // A byte length counts bytes: two characters of the text.
    const int unit = SqlwcharTest::Width(Support::kelvra_wstring::s_driverManagerEncoding);
    // With two-byte units this passes 4 bytes, with four-byte units 8; either way the stored name
    // is "gr". The rest of the buffer is ignored although no terminator follows the second
    // character.
    ASSERT_EQ(SQL_SUCCESS, ipd->SQLSetDescFieldW(1, SQL_DESC_NAME, name.data(), 2 * unit));
    EXPECT_EQ("gr", ReadName(*ipd, 1));
    // One byte more than a whole unit, 3 or 5 bytes, would cut a character in half and is refused.
    EXPECT_EQ(SQL_ERROR, ipd->SQLSetDescFieldW(1, SQL_DESC_NAME, name.data(), unit + 1));
    EXPECT_EQ("HY000", State(*ipd));
    // SQL_NTS is -3 and the one negative length accepted here; -7 is an invalid length, not a
    // request to search for the terminator.
    EXPECT_EQ(SQL_ERROR, ipd->SQLSetDescFieldW(1, SQL_DESC_NAME, name.data(), -7));
    EXPECT_EQ("HY090", State(*ipd));
    unsigned char out[8];
    // SQL_NTS describes a string handed in. As the size of an output buffer it has no meaning, so
    // the read fails.
    EXPECT_EQ(SQL_ERROR, ipd->SQLGetDescFieldW(1, SQL_DESC_NAME, out, SQL_NTS, nullptr));
    EXPECT_EQ("HY090", State(*ipd));

    // A parameter becomes named by being given a name, not by setting the flag, so SQL_NAMED is
    // refused. Record 0 is the header and has no such field. SQL_UNNAMED on a real record is
    // accepted.
    EXPECT_EQ("HY092", Set(*ipd, 1, SQL_DESC_UNNAMED, SQL_NAMED));
    EXPECT_EQ("07009", Set(*ipd, 0, SQL_DESC_UNNAMED, SQL_UNNAMED));
    EXPECT_EQ("", Set(*ipd, 1, SQL_DESC_UNNAMED, SQL_UNNAMED));

    // SQLGetDescRec counts the name in characters.
    ASSERT_EQ(SQL_SUCCESS, ipd->SQLSetDescFieldW(1, SQL_DESC_NAME, name.data(), SQL_NTS));
    unsigned char shortName[64];
    SQLSMALLINT nameLength = 0;
    // Starts at a value that is no nullability code, so the check for SQL_NULLABLE proves that the
    // call wrote it.
    SQLSMALLINT nullable = -1;
    // Room for 3 characters, while the name has 5: the call warns with 01004 and still reports the
    // full length 5, from which an application can size its next buffer. The null pointers leave
    // out the fields not wanted.
    EXPECT_EQ(SQL_SUCCESS_WITH_INFO, ipd->SQLGetDescRecW(1, shortName, 3, &nameLength, nullptr, nullptr, nullptr,
                                                         nullptr, nullptr, &nullable));
    EXPECT_EQ(5, nameLength);
    EXPECT_EQ(SQL_NULLABLE, nullable);
    EXPECT_EQ("01004", State(*ipd));
}

TEST_F(ImplParamDescriptorTest, ExecutorPopulatesTheParameters)
{
    const auto ipd = MakeIpd();
    ASSERT_EQ("", Set(*ipd, 5, SQL_DESC_CONCISE_TYPE, SQL_INTEGER));
    // Removes the record set above, so that the count of 2 after population comes from the
    // executor and not from leftovers.
    ipd->DropRecords();
    EXPECT_EQ(0, Get(*ipd, 0, SQL_DESC_COUNT));

    // The first parameter has no name and must come out as SQL_UNNAMED, the second as SQL_NAMED. A
    // return value has no input side, and the application sees it as SQL_PARAM_OUTPUT.
    ScriptedQueryExecutor executor({Parameter(SQL_VARCHAR, 100, -1, -1, DSI::PARAM_INPUT, ""),
                                    Parameter(SQL_DECIMAL, 0, 10, 2, DSI::PARAM_RETURN_VALUE, "total")});
    ipd->PopulateParameters(&executor);
    EXPECT_EQ(2, Get(*ipd, 0, SQL_DESC_COUNT));
    EXPECT_EQ(SQL_VARCHAR, Get(*ipd, 1, SQL_DESC_CONCISE_TYPE));
    EXPECT_EQ(100, Get(*ipd, 1, SQL_DESC_LENGTH));
    EXPECT_EQ(SQL_UNNAMED, Get(*ipd, 1, SQL_DESC_UNNAMED));
    EXPECT_EQ(SQL_DECIMAL, Get(*ipd, 2, SQL_DESC_CONCISE_TYPE));
    EXPECT_EQ(10, Get(*ipd, 2, SQL_DESC_PRECISION));
    EXPECT_EQ(2, Get(*ipd, 2, SQL_DESC_SCALE));
    EXPECT_EQ(SQL_PARAM_OUTPUT, Get(*ipd, 2, SQL_DESC_PARAMETER_TYPE));
    EXPECT_EQ(SQL_NAMED, Get(*ipd, 2, SQL_DESC_UNNAMED));
    EXPECT_EQ("total", ReadName(*ipd, 2));

    // Registration belongs to the population only.
    try
    {
        // The executor kept the manager it was given. The object must still be usable after
        // PopulateParameters returns, because it has to answer a late call with an exception.
        executor.m_lastManager->RegisterParameter(3);
        ADD_FAILURE() << "late registration accepted";
    }
    catch (const DSI::BadStateException& error)
    {
        EXPECT_EQ("ParamRegistNotPermit", ParamKeyOf(error));
    }
    ScriptedQueryExecutor zero;
    // Parameters count from 1, so 0 is refused. The exception raised inside the executor's
    // callback leaves PopulateParameters, where the test catches it.
    zero.m_populateHook = [](DSI::IParameterManager* manager) { manager->RegisterParameter(0); };
    try
    {
        ipd->PopulateParameters(&zero);
        ADD_FAILURE() << "parameter 0 accepted";
    }
    catch (const DSI::CallbackException& error)
    {
        EXPECT_EQ("InvalidParamRegistIndex", ParamKeyOf(error));
        EXPECT_EQ(Support::DIAG_GENERAL_ERROR, error.GetStateKey());
    }
    // Registration is closed after a failed population as well: even the valid number 1 is refused
    // now.
    EXPECT_THROW(zero.m_lastManager->RegisterParameter(1), DSI::BadStateException);

    // What the executor described is checked like an application's record.
    ScriptedQueryExecutor tooPrecise({Parameter(SQL_DECIMAL, 0, 39, 0, DSI::PARAM_INPUT, "")});
    try
    {
        ipd->PopulateParameters(&tooPrecise);
        ADD_FAILURE() << "precision 39 accepted";
    }
    catch (const Support::ErrorException& error)
    {
        EXPECT_EQ(Support::DIAG_INVALID_PRECISION_OR_SCALE, error.GetStateKey());
    }
}

TEST_F(ImplParamDescriptorTest, ExecutorUpdatesTheApplicationsParameters)
{
    const auto ipd = MakeIpd();
    // Records 1 and 3 are set and 2 is left out, which makes a gap that the update has to report.
    ASSERT_EQ("", Set(*ipd, 1, SQL_DESC_CONCISE_TYPE, SQL_CHAR));
    ASSERT_EQ("", Set(*ipd, 3, SQL_DESC_CONCISE_TYPE, SQL_INTEGER));
    ScriptedQueryExecutor executor({ScriptedParameter(), ScriptedParameter(), ScriptedParameter()});
    std::vector<bool> seen;
    std::vector<bool> changed;
    // Called once for each parameter number, with a null source where the application described
    // nothing. A hook must test for null before it uses the source, as this one does for number 2.
    executor.m_updateHook = [&](uint16_t number, DSI::IParameterSource* source) {
        seen.push_back(source != nullptr);
        if (source == nullptr)
        {
            return;
        }
        changed.push_back(source->HasBindingChanged());
        EXPECT_EQ(number, source->GetParameterNumber());
        if (number == 1)
        {
            // Writes through the source into the record. SQL_CHAR takes one byte a character here,
            // so length and octet length both become 30.
            source->SetLength(30);
        }
    };
    ipd->UpdateParameters(&executor);
    EXPECT_EQ((std::vector<bool>{true, false, true}), seen);
    EXPECT_EQ((std::vector<bool>{true, true}), changed);
    EXPECT_EQ(30, Get(*ipd, 1, SQL_DESC_LENGTH));
    EXPECT_EQ(30, Get(*ipd, 1, SQL_DESC_OCTET_LENGTH));
    // Each source saw the change flag once; the next update sees it cleared.
    changed.clear();
    seen.clear();
    ipd->UpdateParameters(&executor);
    // Two entries, because number 2 has no source and returns early. The flag is still clear for
    // number 1 although the first update wrote a length after reading it: the executor's own write
    // does not count as a new binding.
    EXPECT_EQ((std::vector<bool>{false, false}), changed);

    // Number 2 lies in the gap, so there is no parameter to execute and the call throws. For
    // number 3 the caller owns the returned source, hence the unique_ptr.
    EXPECT_THROW(ipd->MakeNewExecuteParamSource(2, true), Support::ErrorException);
    std::unique_ptr<ODBC::ExecuteParamSource> source(ipd->MakeNewExecuteParamSource(3, true));
    EXPECT_EQ(SQL_INTEGER, source->GetSqlType());
}

TEST_F(ImplParamDescriptorTest, CopyFromAnApplicationDescriptorKeepsTheTypeFields)
{
    // An application descriptor has no SQL_DESC_UNSIGNED and no name: the copy
    // skips what the source lacks instead of failing half-way.
    const auto apd = MakeApd();
    SQLINTEGER number = 0;
    double real = 0;
    ASSERT_EQ(SQL_SUCCESS, apd->SQLSetDescRec(1, SQL_C_LONG, 0, 4, 0, 0, &number, nullptr, nullptr));
    ASSERT_EQ(SQL_SUCCESS, apd->SQLSetDescRec(2, SQL_C_DOUBLE, 0, 8, 0, 0, &real, nullptr, nullptr));
    const auto ipd = MakeIpd();
    // A record beyond those of the source. The copy must remove it: the count drops to 2 and
    // reading record 4 fails afterwards.
    ASSERT_EQ("", Set(*ipd, 4, SQL_DESC_CONCISE_TYPE, SQL_CHAR));
    ASSERT_EQ(SQL_SUCCESS, ipd->SQLCopyDesc(*apd)) << State(*ipd);
    EXPECT_EQ(2, Get(*ipd, 0, SQL_DESC_COUNT));
    // The C codes match the SQL codes for these types, 4 for the integer and 8 for the double, so
    // the type carries over directly. The parameter type, which the source does not have, is
    // SQL_PARAM_INPUT.
    EXPECT_EQ(SQL_INTEGER, Get(*ipd, 1, SQL_DESC_CONCISE_TYPE));
    EXPECT_EQ(SQL_DOUBLE, Get(*ipd, 2, SQL_DESC_CONCISE_TYPE));
    EXPECT_EQ(SQL_PARAM_INPUT, Get(*ipd, 2, SQL_DESC_PARAMETER_TYPE));
    Get(*ipd, 4, SQL_DESC_CONCISE_TYPE, SQL_ERROR);

    // Between two parameter descriptors everything travels.
    std::vector<unsigned char> name = Text(U"p");
    SQLULEN processed = 0;
    ASSERT_EQ(SQL_SUCCESS, ipd->SQLSetDescFieldW(1, SQL_DESC_NAME, name.data(), SQL_NTS));
    ASSERT_EQ("", Set(*ipd, 1, SQL_DESC_PARAMETER_TYPE, SQL_PARAM_INPUT_OUTPUT));
    ASSERT_EQ("", SetPointer(*ipd, 0, SQL_DESC_ROWS_PROCESSED_PTR, &processed));
    // Goes to the metadata directly, since setting SQL_DESC_UNSIGNED as a field gives HY091.
    // Without this the copy's flag could not be told from the default 0.
    ipd->GetRecord(1)->GetMetadata().SetIsUnsigned(true);
    const auto copy = MakeIpd();
    ASSERT_EQ(SQL_SUCCESS, copy->SQLCopyDesc(*ipd)) << State(*copy);
    EXPECT_EQ("p", ReadName(*copy, 1));
    EXPECT_EQ(SQL_PARAM_INPUT_OUTPUT, Get(*copy, 1, SQL_DESC_PARAMETER_TYPE));
    EXPECT_EQ(1, Get(*copy, 1, SQL_DESC_UNSIGNED));
    // The header pointer is copied as an address, so both descriptors now refer to the same
    // variable.
    EXPECT_EQ(reinterpret_cast<intptr_t>(&processed), Get(*copy, 0, SQL_DESC_ROWS_PROCESSED_PTR));
}
