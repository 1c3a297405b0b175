/*
 * Exercises the behaviour a DSI connection gives a driver: its default properties, the app
 * encoding, catalog checks, reset, setting lookups, refusals and use from several threads. A
 * fixture owns a test driver and an environment made from it, and the tests that need a connection
 * build one on top of these, so property changes on one connection stay out of the next test. The
 * encoding settings of kelvra_wstring are static and shared by the whole process, so a test that
 * changes them must put them back before it ends. Values travel as raw AttributeData pointers:
 * SetProperty takes over the one it is given, while GetProperty lends one the connection still
 * owns.
 */
#include "dsi/core/ISqlToCBulkConverterFactory.h"
#include "dsi/exceptions/DSIException.h"
#include "dsi/exceptions/InvalidCatalogException.h"
#include "dsi/messages/DSILocale.h"
#include "dsi/metadata/IMetadataFilterFactory.h"
#include "dsi/properties/DSIConnProperties.h"
#include "support/text/kelvra_wstring.h"
#include "support/types/SqlCTypeMetadataFactory.h"
#include "testlib/dsi/ExpectDSIError.h"
#include "testlib/dsi/TestConnection.h"
#include "testlib/dsi/TestDriver.h"
#include "testlib/dsi/TestEnvironment.h"
#include "testlib/dsi/TestStatement.h"

#include <gtest/gtest.h>
#include <sql.h>
#include <sqlext.h>

#include <memory>
#include <set>
#include <string>
#include <thread>
#include <utility>
#include <vector>

using namespace Kelvra;
using DSI::DSIConnPropertyKey;
using DSI::DSIConnSettingRequestMap;
using DSI::DSIConnSettingResponseMap;
using Support::AttributeData;
using Support::AttributeType;
using Support::kelvra_wstring;
using Testing::TestConnection;

namespace {

// One expected row: the property key, the kind its value must have, and the value itself in one of
// two fields. The kind decides which field counts: ATTR_WSTRING rows are compared through m_text,
// the rest through m_number.
struct ConnectionDefault
{
    // Held as a plain int so that the table can list keys by number; it is cast to
    // DSIConnPropertyKey at the lookup.
    int m_key;
    AttributeType m_kind;
    // Wide enough for every numeric kind in the table. Text rows carry 0 here, which is not
    // compared.
    unsigned long long m_number;
    // Null in numeric rows, so it may be turned into a string only after the kind has been found
    // to be ATTR_WSTRING.
    const wchar_t* m_text;
};

// Every key with a constant default, its kind and its value.
const ConnectionDefault CONNECTION_DEFAULTS[] = {
    { 1, Support::ATTR_WSTRING, 0, L"Y" },
    { 2, Support::ATTR_WSTRING, 0, L"Y" },
    { 3, Support::ATTR_UINT16, 0ull, nullptr },
    { 4, Support::ATTR_UINT32, 127ull, nullptr },
    { 5, Support::ATTR_UINT32, 1ull, nullptr },
    { 6, Support::ATTR_UINT32, 256ull, nullptr },
    { 7, Support::ATTR_UINT32, 0ull, nullptr },
    { 8, Support::ATTR_UINT16, 1ull, nullptr },
    { 9, Support::ATTR_WSTRING, 0, L"Y" },
    { 10, Support::ATTR_WSTRING, 0, L"." },
    { 11, Support::ATTR_WSTRING, 0, L"catalog" },
    { 12, Support::ATTR_UINT32, 31ull, nullptr },
    { 14, Support::ATTR_WSTRING, 0, L"Y" },
    { 15, Support::ATTR_UINT16, 0ull, nullptr },
    { 16, Support::ATTR_UINT32, 0ull, nullptr },
    { 17, Support::ATTR_INT32, 0ull, nullptr },
    { 18, Support::ATTR_UINT32, 1ull, nullptr },
    { 19, Support::ATTR_UINT32, 1ull, nullptr },
    { 20, Support::ATTR_UINT32, 0ull, nullptr },
    { 21, Support::ATTR_UINT32, 0ull, nullptr },
    { 22, Support::ATTR_WSTRING, 0, L"" },
    { 23, Support::ATTR_UINT32, 0ull, nullptr },
    { 24, Support::ATTR_UINT32, 4096ull, nullptr },
    { 25, Support::ATTR_UINT_NATIVE, 0ull, nullptr },
    { 26, Support::ATTR_UINT32, 1ull, nullptr },
    { 27, Support::ATTR_UINT32, 3ull, nullptr },
    { 28, Support::ATTR_UINT16, 2ull, nullptr },
    { 29, Support::ATTR_UINT32, 0ull, nullptr },
    { 30, Support::ATTR_UINT32, 0ull, nullptr },
    { 31, Support::ATTR_UINT32, 0ull, nullptr },
    { 32, Support::ATTR_UINT32, 0ull, nullptr },
    { 33, Support::ATTR_UINT32, 0ull, nullptr },
    { 34, Support::ATTR_UINT32, 0ull, nullptr },
    { 35, Support::ATTR_UINT32, 0ull, nullptr },
    { 36, Support::ATTR_UINT32, 0ull, nullptr },
    { 37, Support::ATTR_UINT16, 1ull, nullptr },
    { 38, Support::ATTR_UINT16, 1ull, nullptr },
    { 39, Support::ATTR_UINT_NATIVE, 0ull, nullptr },
    { 40, Support::ATTR_WSTRING, 0, L"Y" },
    { 41, Support::ATTR_WSTRING, 0, L"TEXT" },
    { 42, Support::ATTR_WSTRING, 0, L"00.00.0000" },
    { 43, Support::ATTR_UINT32, 65535ull, nullptr },
    { 44, Support::ATTR_UINT32, 0ull, nullptr },
    { 45, Support::ATTR_UINT32, 1ull, nullptr },
    { 46, Support::ATTR_WSTRING, 0, L"Y" },
    { 47, Support::ATTR_UINT32, 0ull, nullptr },
    { 48, Support::ATTR_UINT32, 0ull, nullptr },
    { 49, Support::ATTR_UINT32, 0ull, nullptr },
    { 50, Support::ATTR_UINT32, 0ull, nullptr },
    { 51, Support::ATTR_UINT32, 0ull, nullptr },
    { 52, Support::ATTR_UINT32, 0ull, nullptr },
    { 53, Support::ATTR_UINT32, 0ull, nullptr },
    { 54, Support::ATTR_UINT32, 0ull, nullptr },
    { 55, Support::ATTR_WSTRING, 0, L"Y" },
    { 56, Support::ATTR_UINT16, 2ull, nullptr },
    { 57, Support::ATTR_UINT16, 4ull, nullptr },
    { 58, Support::ATTR_WSTRING, 0, L"\"" },
    { 59, Support::ATTR_UINT32, 0ull, nullptr },
    { 60, Support::ATTR_UINT32, 7ull, nullptr },
    { 61, Support::ATTR_WSTRING, 0, L"N" },
    { 62, Support::ATTR_WSTRING, 0, L"" },
    { 63, Support::ATTR_WSTRING, 0, L"Y" },
    { 64, Support::ATTR_UINT32, 0ull, nullptr },
    { 65, Support::ATTR_UINT32, 0ull, nullptr },
    { 66, Support::ATTR_UINT16, 0ull, nullptr },
    { 67, Support::ATTR_UINT32, 0ull, nullptr },
    { 68, Support::ATTR_UINT16, 0ull, nullptr },
    { 69, Support::ATTR_UINT16, 0ull, nullptr },
    { 70, Support::ATTR_UINT16, 0ull, nullptr },
    { 71, Support::ATTR_UINT16, 0ull, nullptr },
    { 72, Support::ATTR_UINT16, 0ull, nullptr },
    { 73, Support::ATTR_UINT16, 0ull, nullptr },
    { 74, Support::ATTR_UINT16, 0ull, nullptr },
    { 75, Support::ATTR_UINT16, 0ull, nullptr },
    { 76, Support::ATTR_UINT16, 255ull, nullptr },
    { 77, Support::ATTR_UINT32, 0ull, nullptr },
    { 78, Support::ATTR_UINT16, 0ull, nullptr },
    { 79, Support::ATTR_UINT32, 0ull, nullptr },
    { 80, Support::ATTR_WSTRING, 0, L"N" },
    { 81, Support::ATTR_UINT16, 256ull, nullptr },
    { 82, Support::ATTR_UINT32, 0ull, nullptr },
    { 83, Support::ATTR_UINT16, 0ull, nullptr },
    { 84, Support::ATTR_UINT16, 0ull, nullptr },
    { 85, Support::ATTR_UINT16, 0ull, nullptr },
    { 86, Support::ATTR_WSTRING, 0, L"N" },
    { 87, Support::ATTR_WSTRING, 0, L"Y" },
    { 88, Support::ATTR_UINT16, 0ull, nullptr },
    { 89, Support::ATTR_UINT16, 1ull, nullptr },
    { 90, Support::ATTR_UINT32, 16777215ull, nullptr },
    { 91, Support::ATTR_INT16, 1ull, nullptr },
    { 92, Support::ATTR_UINT32, 127ull, nullptr },
    { 93, Support::ATTR_WSTRING, 0, L"N" },
    { 94, Support::ATTR_WSTRING, 0, L"Y" },
    { 95, Support::ATTR_UINT32, 1ull, nullptr },
    { 96, Support::ATTR_WSTRING, 0, L"" },
    { 97, Support::ATTR_WSTRING, 0, L"N" },
    { 98, Support::ATTR_UINT16, 3ull, nullptr },
    { 99, Support::ATTR_WSTRING, 0, L"schema" },
    { 100, Support::ATTR_UINT32, 31ull, nullptr },
    { 101, Support::ATTR_WSTRING, 0, L"" },
    { 102, Support::ATTR_WSTRING, 0, L"" },
    { 103, Support::ATTR_UINT32, 1ull, nullptr },
    { 104, Support::ATTR_UINT32, 491519ull, nullptr },
    { 105, Support::ATTR_UINT32, 31ull, nullptr },
    { 106, Support::ATTR_UINT32, 16285695ull, nullptr },
    { 107, Support::ATTR_UINT32, 14946049ull, nullptr },
    { 108, Support::ATTR_UINT32, 14974975ull, nullptr },
    { 109, Support::ATTR_UINT32, 33554431ull, nullptr },
    { 110, Support::ATTR_UINT32, 31461121ull, nullptr },
    { 111, Support::ATTR_UINT32, 14847745ull, nullptr },
    { 112, Support::ATTR_UINT32, 16278527ull, nullptr },
    { 113, Support::ATTR_UINT32, 16285695ull, nullptr },
    { 114, Support::ATTR_UINT32, 16285695ull, nullptr },
    { 115, Support::ATTR_UINT32, 16285695ull, nullptr },
    { 116, Support::ATTR_UINT32, 15232799ull, nullptr },
    { 117, Support::ATTR_UINT32, 15757087ull, nullptr },
    { 118, Support::ATTR_UINT32, 14946049ull, nullptr },
    { 119, Support::ATTR_UINT32, 33289215ull, nullptr },
    { 120, Support::ATTR_UINT32, 16278527ull, nullptr },
    { 121, Support::ATTR_UINT32, 16285695ull, nullptr },
    { 122, Support::ATTR_UINT32, 16285695ull, nullptr },
    { 123, Support::ATTR_UINT32, 14880513ull, nullptr },
    { 124, Support::ATTR_UINT32, 14913281ull, nullptr },
    { 125, Support::ATTR_UINT32, 16285695ull, nullptr },
    { 126, Support::ATTR_UINT32, 14946049ull, nullptr },
    { 127, Support::ATTR_UINT32, 33554431ull, nullptr },
    { 128, Support::ATTR_UINT32, 33554431ull, nullptr },
    { 129, Support::ATTR_UINT32, 33289215ull, nullptr },
    { 130, Support::ATTR_UINT32, 33554431ull, nullptr },
    { 131, Support::ATTR_UINT32, 7ull, nullptr },
    { 132, Support::ATTR_WSTRING, 0, L"table" },
    { 133, Support::ATTR_UINT32, 511ull, nullptr },
    { 134, Support::ATTR_UINT32, 511ull, nullptr },
    { 135, Support::ATTR_UINT32, 1048575ull, nullptr },
    { 136, Support::ATTR_UINT16, 0ull, nullptr },
    { 137, Support::ATTR_UINT32, 1ull, nullptr },
    { 138, Support::ATTR_UINT32, 3ull, nullptr },
    { 139, Support::ATTR_WSTRING, 0, L"" },
    { 140, Support::ATTR_UINT32, 0ull, nullptr },
    { 141, Support::ATTR_UINT32, 0ull, nullptr },
    { 142, Support::ATTR_UINT32, 0ull, nullptr },
    { 143, Support::ATTR_UINT32, 0ull, nullptr },
    { 144, Support::ATTR_UINT32, 0ull, nullptr },
    { 145, Support::ATTR_UINT32, 0ull, nullptr },
    { 146, Support::ATTR_UINT32, 0ull, nullptr },
    { 147, Support::ATTR_UINT32, 0ull, nullptr },
    { 148, Support::ATTR_UINT32, 0ull, nullptr },
    { 149, Support::ATTR_UINT32, 3ull, nullptr },
    { 150, Support::ATTR_WSTRING, 0, L"N" },
    { 151, Support::ATTR_WSTRING, 0, L"\\" },
    { 152, Support::ATTR_UINT32, 0ull, nullptr },
    { 153, Support::ATTR_UINT32, 0ull, nullptr },
    { 154, Support::ATTR_UINT32, 7ull, nullptr },
    { 155, Support::ATTR_UINT32, 0ull, nullptr },
    { 156, Support::ATTR_UINT32, 0ull, nullptr },
    { 157, Support::ATTR_UINT32, 0ull, nullptr },
    { 158, Support::ATTR_UINT32, 16135ull, nullptr },
    { 159, Support::ATTR_UINT32, 16ull, nullptr },
    { 160, Support::ATTR_UINT32, 346ull, nullptr },
    { 161, Support::ATTR_UINT32, 16ull, nullptr },
    { 162, Support::ATTR_UINT32, 15ull, nullptr },
    { 163, Support::ATTR_UINT32, 6ull, nullptr },
    { 164, Support::ATTR_UINT32, 13ull, nullptr },
    { 165, Support::ATTR_UINT32, 0ull, nullptr },
    { 166, Support::ATTR_UINT16, 0ull, nullptr },
    { 167, Support::ATTR_WSTRING, 0, L"" },
    { 168, Support::ATTR_INT16, 1ull, nullptr },
    { 171, Support::ATTR_WSTRING, 0, L"" },
    { 172, Support::ATTR_UINT32, 0ull, nullptr },
    { 174, Support::ATTR_UINT32, 0ull, nullptr },
};

// Widens a numeric value of any kind used in the table to one type, so that a single comparison
// serves all of them. The getter has to match the stored kind, hence the switch.
unsigned long long NumberOf(const AttributeData& value)
{
    switch (value.GetType())
    {
    case Support::ATTR_UINT16: return value.GetUInt16Value();
    // The cast sign-extends a negative number: an INT16 of -1 becomes 18446744073709551615, so an
    // expected negative value would have to be written in the table in that widened form.
    case Support::ATTR_INT16: return static_cast<unsigned long long>(value.GetInt16Value());
    case Support::ATTR_UINT32: return value.GetUInt32Value();
    case Support::ATTR_INT32: return static_cast<unsigned long long>(value.GetInt32Value());
    case Support::ATTR_UINT_NATIVE: return value.GetUIntNativeValue();
    // Any other kind yields the largest 64-bit value. No row expects that number, the highest
    // being 33554431, so an unhandled kind shows up as a mismatch and not as a false match with 0.
    default: return ~0ull;
    }
}

// Gives a narrow UTF-8 string, which lets the assertions compare with plain literals and print
// readable text when they fail.
std::string Utf8(const kelvra_wstring& text)
{
    return text.GetAsAnsiString(Support::ENC_UTF_8);
}

// Works for text properties that are present. A missing key makes GetProperty throw, and the value
// must be of the wide string kind, because its string pointer is dereferenced unchecked.
std::string TextOf(DSI::IConnection& connection, DSIConnPropertyKey key)
{
    return Utf8(*connection.GetProperty(key)->GetWStringValue());
}

// Shared ground for the tests. GoogleTest builds a new fixture object for each test, so driver and
// environment properties set in one test do not reach another.
class DSIConnectionTest : public ::testing::Test
{
protected:
    // Uses m_driver while initialising m_environment, which works because members are initialised
    // in the order of their declaration, whatever the order of this list.
    DSIConnectionTest() : m_environment(m_driver.CreateEnvironment()) {}

    // The connection keeps pointing at the fixture's environment, so it has to be destroyed first.
    // Holding it in a local of the test body ensures that, as the fixture outlives the body.
    // Passing false leaves the property store without its defaults.
    std::unique_ptr<TestConnection> MakeConnection(bool setDefaults = true)
    {
        return std::unique_ptr<TestConnection>(new TestConnection(m_environment.get(), setDefaults));
    }

    // Must stay declared before m_environment: it is then built first and destroyed last, so the
    // environment does not outlive the driver that created it.
    Testing::TestDriver m_driver;
    std::unique_ptr<DSI::IEnvironment> m_environment;
};

} // namespace

// Walks the table and compares kind first, then value. A driver or application reads these through
// getters tied to a kind, so a default of the right number but the wrong kind counts as a failure
// too.
TEST_F(DSIConnectionTest, DefaultsHaveTheirKindsAndValues)
{
    std::unique_ptr<TestConnection> connection = MakeConnection();
    // Guards the completeness of the table: 170 rows plus the 4 keys whose defaults are computed
    // make 174. Adding a key with a constant default means adding a row and raising the total
    // here.
    EXPECT_EQ(174u, sizeof(CONNECTION_DEFAULTS) / sizeof(CONNECTION_DEFAULTS[0]) + 4);
    for (const ConnectionDefault& expected : CONNECTION_DEFAULTS)
    {
        // Names the key in each failure message, since the assertions below share the same source
        // line for all rows.
        SCOPED_TRACE("key " + std::to_string(expected.m_key));
        AttributeData* value = connection->GetProperty(static_cast<DSIConnPropertyKey>(expected.m_key));
        // An ASSERT and not an EXPECT, because the getters below depend on the kind. It leaves the
        // test at the first wrong kind, so later keys are not looked at in that run.
        ASSERT_EQ(expected.m_kind, value->GetType());
        if (expected.m_kind == Support::ATTR_WSTRING)
        {
            EXPECT_EQ(Utf8(kelvra_wstring(expected.m_text)), Utf8(*value->GetWStringValue()));
        }
        else
        {
            EXPECT_EQ(expected.m_number, NumberOf(*value));
        }
    }
}

// Covers the four defaults that depend on the process or the driver and so cannot stand in the
// constant table: collation, driver name, driver version and application encoding.
TEST_F(DSIConnectionTest, ComputedDefaults)
{
    // Has to come before the connection is made, since the connection takes its driver name from
    // the driver's property while it sets its defaults.
    m_driver.SetProperty(DSI::DSI_DRIVER_DRIVER_NAME,
                         AttributeData::MakeNewWStringAttributeData(kelvra_wstring("libtest.so")));
    std::unique_ptr<TestConnection> connection = MakeConnection();
    const std::string wideEncoding = kelvra_wstring::GetEncodingName(kelvra_wstring::s_databaseWCharEncoding);
    // The collation is the name of the database wide encoding followed by _BINARY, or just BINARY
    // when that encoding has no name. Working out the expected text from the current static keeps
    // the test independent of the platform.
    EXPECT_EQ(wideEncoding.empty() ? "BINARY" : wideEncoding + "_BINARY", TextOf(*connection, DSI::DSI_CONN_COLLATION_SEQ));
    EXPECT_EQ("libtest.so", TextOf(*connection, DSI::DSI_CONN_DRIVER_NAME));
    EXPECT_EQ("10.01.1031", TextOf(*connection, DSI::DSI_CONN_DRIVER_VER));
    AttributeData* encoding = connection->GetProperty(DSI::DSI_CONN_APP_CHAR_ENCODING);
    // The encoding is stored as a signed 16-bit number, so the kind is settled before
    // GetInt16Value is called and the enum value is narrowed to the same type for the comparison.
    ASSERT_EQ(Support::ATTR_INT16, encoding->GetType());
    EXPECT_EQ(static_cast<int16_t>(kelvra_wstring::s_appCharEncoding), encoding->GetInt16Value());

    // The copies are the connection's own: the driver's value is untouched.
    connection->SetProperty(DSI::DSI_CONN_DRIVER_NAME, AttributeData::MakeNewWStringAttributeData(kelvra_wstring("x")));
    EXPECT_EQ("libtest.so", Utf8(*m_driver.GetProperty(DSI::DSI_DRIVER_DRIVER_NAME)->GetWStringValue()));
}

// The application's encoding is the connection's, decided when it is made and
// again before each connect; a driver's own choice of it stays.
TEST_F(DSIConnectionTest, AppEncodingIsDecidedWhenMadeAndBeforeEachConnect)
{
    // Both statics are saved because the test changes both, and connections made by later tests in
    // the same process take their encoding from them.
    const Support::EncodingType saved = kelvra_wstring::s_appCharEncoding;
    const bool savedConfigured = kelvra_wstring::s_appCharEncodingIsConfigured;
    // Reads the encoding from the two places that hold it, the property and the C type metadata
    // factory. Comparing them as a pair catches a renewal that updates one and forgets the other.
    const auto encodings = [](TestConnection& connection) {
        return std::make_pair(connection.GetProperty(DSI::DSI_CONN_APP_CHAR_ENCODING)->GetInt16Value(),
                              static_cast<int16_t>(connection.GetSqlCTypeMetadataFactory()->GetCCharEncoding()));
    };
    // The expected pair when both places agree on one encoding.
    const auto pair = [](Support::EncodingType encoding) {
        return std::make_pair(static_cast<int16_t>(encoding), static_cast<int16_t>(encoding));
    };
    kelvra_wstring::s_appCharEncodingIsConfigured = true;
    kelvra_wstring::s_appCharEncoding = Support::ENC_LATIN1;
    // Made while Latin-1 is configured, so that is the encoding this connection starts with.
    std::unique_ptr<TestConnection> connection = MakeConnection();
    EXPECT_EQ(pair(Support::ENC_LATIN1), encodings(*connection));

    // Changing the static alone must not affect a connection that already exists; the pair stays
    // Latin-1 until RenewAppCharEncoding is called, and then both halves move to EUC-JP.
    kelvra_wstring::s_appCharEncoding = Support::ENC_EUC_JP;
    EXPECT_EQ(pair(Support::ENC_LATIN1), encodings(*connection));
    connection->RenewAppCharEncoding();
    EXPECT_EQ(pair(Support::ENC_EUC_JP), encodings(*connection));

    // Without a configured one, the locale's (UTF-8 here).
    kelvra_wstring::s_appCharEncodingIsConfigured = false;
    // s_appCharEncoding still holds EUC-JP here, yet the result is UTF-8: with the configured flag
    // off, the static's value is passed over. The expectation relies on the test running under a
    // UTF-8 locale.
    connection->RenewAppCharEncoding();
    EXPECT_EQ(pair(Support::ENC_UTF_8), encodings(*connection));

    // Stands for a driver that picks the encoding itself by setting the property. From then on a
    // renewal has to leave it alone.
    connection->SetProperty(DSI::DSI_CONN_APP_CHAR_ENCODING,
                            AttributeData::MakeNewInt16AttributeData(Support::ENC_UTF_16LE));
    // Turning the flag on again makes EUC-JP the configured encoding, so the renewal has a
    // different value to offer. Without that, UTF-16LE surviving would prove less.
    kelvra_wstring::s_appCharEncodingIsConfigured = true;
    connection->RenewAppCharEncoding();
    EXPECT_EQ(Support::ENC_UTF_16LE, connection->GetProperty(DSI::DSI_CONN_APP_CHAR_ENCODING)->GetInt16Value());

    kelvra_wstring::s_appCharEncoding = saved;
    kelvra_wstring::s_appCharEncodingIsConfigured = savedConfigured;
}

// The collation default is worked out when the connection is made, so the encoding must be set
// beforehand. With UTF-16LE the name and the suffix give UTF-16LE_BINARY.
TEST_F(DSIConnectionTest, CollationFollowsTheDatabaseWideEncoding)
{
    const Support::EncodingType saved = kelvra_wstring::s_databaseWCharEncoding;
    kelvra_wstring::SetDatabaseWCharEncoding(Support::ENC_UTF_16LE);
    std::unique_ptr<TestConnection> connection = MakeConnection();
    EXPECT_EQ("UTF-16LE_BINARY", TextOf(*connection, DSI::DSI_CONN_COLLATION_SEQ));
    // Restores the process-wide encoding through the same setter, so that later tests start from
    // the value they would have had.
    kelvra_wstring::SetDatabaseWCharEncoding(saved);
}

// A connection made without defaults has an empty property store, and a lookup then fails with an
// error naming the key instead of returning null.
TEST_F(DSIConnectionTest, WithoutDefaultsNothingIsStored)
{
    std::unique_ptr<TestConnection> connection = MakeConnection(false);
    // Samples text and numeric keys from both ends of the range. The error's parameter is the key
    // as decimal text, such as 167.
    for (int key : { 1, 22, 167, 174 })
    {
        EXPECT_DSI_ERROR(connection->GetProperty(static_cast<DSIConnPropertyKey>(key)), "DSIConnPropNotFound",
                         Support::DIAG_GENERAL_ERROR, std::to_string(key));
    }
    // The data pool does not depend on the defaults, so it has to be there all the same.
    EXPECT_NE(nullptr, connection->GetSqlCDataPool());
}

// ODBC reaches some properties by two routes, as a connection attribute and as an info type. Both
// must map to the same property, so that a value set through one is seen through the other.
TEST_F(DSIConnectionTest, PropertyRoundTripsThroughTheAttributeMap)
{
    std::unique_ptr<TestConnection> connection = MakeConnection();
    const DSI::DSIConnProperties& map = DSI::DSIConnProperties::GetInstance();
    DSIConnPropertyKey attributeKey;
    DSIConnPropertyKey infoKey;
    // The mapping functions fill their second argument and report success by their result. The
    // ASSERT stops the test before an unset key could be used.
    ASSERT_TRUE(map.MapConnAttrKeyToDSIConnPropKey(SQL_ATTR_CURRENT_CATALOG, attributeKey));
    ASSERT_TRUE(map.MapConnInfoKeyToDSIConnPropKey(SQL_DATABASE_NAME, infoKey));
    EXPECT_EQ("", TextOf(*connection, infoKey));
    connection->SetProperty(attributeKey, AttributeData::MakeNewWStringAttributeData(kelvra_wstring("sales")));
    // The value was set under SQL_ATTR_CURRENT_CATALOG and is read under SQL_DATABASE_NAME, which
    // shows that both name one stored property.
    EXPECT_EQ("sales", TextOf(*connection, infoKey));

    ASSERT_TRUE(map.MapConnAttrKeyToDSIConnPropKey(SQL_ATTR_LOGIN_TIMEOUT, attributeKey));
    connection->SetProperty(attributeKey, AttributeData::MakeNewUInt32AttributeData(30));
    EXPECT_EQ(30u, connection->GetProperty(DSI::DSI_CONN_LOGIN_TIMEOUT)->GetUInt32Value());

    std::map<DSIConnPropertyKey, AttributeData*> copy;
    // Puts an entry in the target beforehand, and of another kind than the connection's text
    // value, to show that cloning copes with a map that is not empty.
    copy[DSI::DSI_CONN_DBMS_NAME] = AttributeData::MakeNewUInt32AttributeData(1);
    connection->ClonePropertyMap(copy);
    // The full set of 174 keys: the 170 constant defaults and the 4 computed ones. The entry
    // placed beforehand shares its key with one of them and so adds nothing to the count.
    EXPECT_EQ(174u, copy.size());
    EXPECT_EQ("sales", Utf8(*copy[DSI::DSI_CONN_CURRENT_CATALOG]->GetWStringValue()));
    // Different pointers prove a deep copy. The caller may change or delete the clone without
    // touching the connection.
    EXPECT_NE(connection->GetProperty(DSI::DSI_CONN_CURRENT_CATALOG), copy[DSI::DSI_CONN_CURRENT_CATALOG]);
    for (auto& entry : copy)
    {
        // The values in a cloned map belong to the caller, who has to delete each one.
        delete entry.second;
    }
}

// Follows the current catalog through every way of being refused. After each the stored value must
// still be the last accepted one, so the check has to run before the old value is replaced.
TEST_F(DSIConnectionTest, RejectedCatalogKeepsTheOldOneExceptDuringReset)
{
    std::unique_ptr<TestConnection> connection = MakeConnection();
    // Stored before the check is installed. It gives the later refusals a value to preserve that
    // differs from the default empty one.
    connection->SetProperty(DSI::DSI_CONN_CURRENT_CATALOG, AttributeData::MakeNewWStringAttributeData(kelvra_wstring("good")));
    // Stands for the driver's own verdict on a catalog: with it in place, good is the one name
    // accepted.
    connection->SetCatalogCheck([](const kelvra_wstring& catalog) { return catalog == kelvra_wstring("good"); });
    EXPECT_DSI_ERROR(connection->SetProperty(DSI::DSI_CONN_CURRENT_CATALOG,
                                             AttributeData::MakeNewWStringAttributeData(kelvra_wstring("bad"))),
                     "InvalidCurrentCatalog", Support::DIAG_INVALID_CATALOG_NAME, "bad");
    EXPECT_EQ("good", TextOf(*connection, DSI::DSI_CONN_CURRENT_CATALOG));
    // The same refusal once more, this time for the exception's type, so that callers can catch a
    // bad catalog apart from other errors.
    EXPECT_THROW(connection->SetProperty(DSI::DSI_CONN_CURRENT_CATALOG,
                                         AttributeData::MakeNewWStringAttributeData(kelvra_wstring("bad"))),
                 DSI::InvalidCatalogException);

    // No value at all is refused for every key, the catalog included.
    EXPECT_DSI_ERROR(connection->SetProperty(DSI::DSI_CONN_CURRENT_CATALOG, nullptr), "GenErr1",
                     Support::DIAG_GENERAL_ERROR, "Kelvra::DSI::DSIConnection::SetProperty: no value given");
    // The same rule is checked on four kinds of object: connection, driver, environment and
    // statement. Each throws on a null value instead of storing it, so a stored property can be
    // dereferenced.
    EXPECT_THROW(connection->SetProperty(DSI::DSI_CONN_DBMS_NAME, nullptr), DSI::DSIException);
    EXPECT_THROW(m_driver.SetProperty(DSI::DSI_DRIVER_DRIVER_NAME, nullptr), DSI::DSIException);
    EXPECT_THROW(m_environment->SetProperty(DSI::DSI_ENV_ATTR_203, nullptr), DSI::DSIException);
    // CreateStatement hands over ownership. The statement is declared after its connection and is
    // therefore destroyed before it.
    std::unique_ptr<DSI::IStatement> statement(connection->CreateStatement());
    EXPECT_THROW(statement->SetProperty(DSI::DSI_STMT_MAX_ROWS, nullptr), DSI::DSIException);
    EXPECT_EQ("good", TextOf(*connection, DSI::DSI_CONN_CURRENT_CATALOG));

    // A catalog that is not text is refused, and nothing leaks or changes.
    EXPECT_THROW(connection->SetProperty(DSI::DSI_CONN_CURRENT_CATALOG, AttributeData::MakeNewUInt32AttributeData(3)),
                 Support::ErrorException);
    EXPECT_EQ("good", TextOf(*connection, DSI::DSI_CONN_CURRENT_CATALOG));

    // The reset stores the default "" without asking the driver.
    connection->SetCatalogCheck([](const kelvra_wstring&) { return false; });
    // The check now refuses every name, the default included, so this passes only if Reset
    // bypasses it. A reset that asked the driver would fail here and leave good in place.
    connection->Reset();
    EXPECT_EQ("", TextOf(*connection, DSI::DSI_CONN_CURRENT_CATALOG));
}

// Reset has to tell two groups of properties apart: attributes the application may change go back
// to their defaults, while what the driver reports about its data source stays, whether it was set
// before or during the connect.
TEST_F(DSIConnectionTest, ResetRestoresAttributesAndKeepsWhatTheDriverReports)
{
    std::unique_ptr<TestConnection> connection = MakeConnection();
    // What a driver says about its data source, from its constructor and its connect.
    connection->SetProperty(DSI::DSI_CONN_DBMS_NAME, AttributeData::MakeNewWStringAttributeData(kelvra_wstring("Zorbel")));
    connection->SetProperty(DSI::DSI_CONN_IDENTIFIER_QUOTE_CHAR,
                            AttributeData::MakeNewWStringAttributeData(kelvra_wstring("`")));
    // Registers a value for the test connection to apply when it connects, so it must come before
    // Connect.
    connection->SetConnectOverride(DSI::DSI_CONN_CONVERT_BINARY, AttributeData::MakeNewUInt32AttributeData(0));
    connection->Connect(DSIConnSettingRequestMap());
    // What the application changed.
    connection->SetProperty(DSI::DSI_CONN_AUTOCOMMIT, AttributeData::MakeNewUInt32AttributeData(0));
    // Each changed attribute gets a value other than its default, 0 against 1 for autocommit and 1
    // against 0 for access mode, so a reset that skipped one would be noticed.
    connection->SetProperty(DSI::DSI_CONN_ACCESS_MODE, AttributeData::MakeNewUInt32AttributeData(1));
    connection->SetProperty(DSI::DSI_CONN_TRANSLATE_LIB, AttributeData::MakeNewWStringAttributeData(kelvra_wstring("x.so")));

    connection->Reset();
    // Shows that the driver's own reset hook ran exactly once for the one call.
    EXPECT_EQ(1, connection->m_resetCount);
    EXPECT_EQ("Zorbel", TextOf(*connection, DSI::DSI_CONN_DBMS_NAME));
    EXPECT_EQ("`", TextOf(*connection, DSI::DSI_CONN_IDENTIFIER_QUOTE_CHAR));
    EXPECT_EQ(0u, connection->GetProperty(DSI::DSI_CONN_CONVERT_BINARY)->GetUInt32Value());
    EXPECT_EQ(1u, connection->GetProperty(DSI::DSI_CONN_AUTOCOMMIT)->GetUInt32Value());
    EXPECT_EQ(0u, connection->GetProperty(DSI::DSI_CONN_ACCESS_MODE)->GetUInt32Value());
    EXPECT_EQ("", TextOf(*connection, DSI::DSI_CONN_TRANSLATE_LIB));
}

// Both values last from a successful connect to the next disconnect. The test uses one connection
// object twice, because a locale left over from the first connect would show up in the second.
TEST_F(DSIConnectionTest, DataSourceNameAndLocaleBelongToTheCurrentConnection)
{
    std::unique_ptr<TestConnection> connection = MakeConnection();
    // The locale in force when the connection string names none. It is read from the connection,
    // so the test does not depend on how the driver is configured.
    const std::string driverLocale = connection->GetLocale();
    EXPECT_EQ("", Utf8(connection->GetDataSourceName()));

    DSIConnSettingRequestMap first;
    // The keys are written dsn and Locale here and DSN further down, since setting names are
    // matched without regard to case.
    first[kelvra_wstring("dsn")] = Support::Variant(kelvra_wstring("Sales"));
    first[kelvra_wstring("Locale")] = Support::Variant(kelvra_wstring("de-DE"));
    connection->Connect(first);
    EXPECT_EQ("Sales", Utf8(connection->GetDataSourceName()));
    EXPECT_EQ("de-DE", connection->GetLocale());

    connection->Disconnect();
    EXPECT_EQ("", Utf8(connection->GetDataSourceName()));
    EXPECT_EQ(driverLocale, connection->GetLocale());

    DSIConnSettingRequestMap second;
    second[kelvra_wstring("DSN")] = Support::Variant(kelvra_wstring("Finance"));
    connection->Connect(second);
    EXPECT_EQ("Finance", Utf8(connection->GetDataSourceName()));
    // The second request has no locale, so de-DE from the first must be gone and the driver's
    // locale back in use.
    EXPECT_EQ(driverLocale, connection->GetLocale());

    // A failed attempt leaves the previous connection's values alone.
    connection->Disconnect();
    // The request that fails carries the name Sales. The name staying empty afterwards shows that
    // it is taken over only once the connect has succeeded.
    connection->FailNextConnect("ConnFailed");
    EXPECT_THROW(connection->Connect(first), Support::ErrorException);
    EXPECT_EQ("", Utf8(connection->GetDataSourceName()));
}

// Checks the syntax test by itself first, then its effect on a connect.
TEST_F(DSIConnectionTest, LocaleMustBeALanguageTag)
{
    // The cases mark the limits: the first part needs at least 2 characters and no part may exceed
    // 8, so abcdefgh-12345678 passes while e, abcdefghi and en-123456789 fail. Parts are joined by
    // single hyphens; an underscore, a space, a dot, a slash or an empty part is refused.
    const std::pair<const char*, bool> cases[] = {
        { "en", true },         { "en-US", true },       { "zh-Hant-TW", true }, { "abcdefgh-12345678", true },
        { "e", false },         { "abcdefghi", false },  { "en_US", false },     { "en-", false },
        { "../../etc", false }, { "en-US/..", false },   { "", false },          { "en-123456789", false },
        { "de DE", false },     { "-en", false },
    };
    for (const auto& c : cases)
    {
        EXPECT_EQ(c.second, DSI::DSILocale::IsLanguageTag(c.first)) << c.first;
    }
    std::unique_ptr<TestConnection> connection = MakeConnection();
    const std::string driverLocale = connection->GetLocale();
    DSIConnSettingRequestMap settings;
    settings[kelvra_wstring("LOCALE")] = Support::Variant(kelvra_wstring("../../tmp/evil"));
    // A malformed locale does not make the connect fail. It is ignored, and the locale stays the
    // driver's, which itself has to be a valid tag.
    connection->Connect(settings);
    EXPECT_EQ(driverLocale, connection->GetLocale());
    EXPECT_TRUE(DSI::DSILocale::IsLanguageTag(connection->GetLocale())) << connection->GetLocale();
}

// Sensitive here means exactly the keys UID and PWD in any mix of case.
TEST_F(DSIConnectionTest, SensitiveSettingKeys)
{
    std::unique_ptr<TestConnection> connection = MakeConnection();
    for (const char* key : { "UID", "uid", "Uid", "PWD", "pwd", "pWd" })
    {
        EXPECT_TRUE(connection->IsSensitiveAttribute(kelvra_wstring(key))) << key;
    }
    // The whole key has to match: neither the longer PWDX nor the shorter UI counts, and the empty
    // key is accepted as an ordinary one.
    for (const char* key : { "PWDX", "USER", "DSN", "", "UI" })
    {
        EXPECT_FALSE(connection->IsSensitiveAttribute(kelvra_wstring(key))) << key;
    }
}

// Autocommit and access mode take just a few values, and the check goes by number whatever the
// integer kind: 0 as UINT32 and 1 as UINT_NATIVE both pass for autocommit.
TEST_F(DSIConnectionTest, ValueSupportForAccessModeAndAutocommit)
{
    std::unique_ptr<TestConnection> connection = MakeConnection();
    // A value to offer for a key and the verdict expected. m_value is allocated with the table and
    // freed by the loop that goes through it.
    struct Case
    {
        DSIConnPropertyKey m_key;
        AttributeData* m_value;
        bool m_supported;
    };
    const Case cases[] = {
        { DSI::DSI_CONN_AUTOCOMMIT, AttributeData::MakeNewUIntNativeAttributeData(2), false },
        { DSI::DSI_CONN_AUTOCOMMIT, AttributeData::MakeNewUIntNativeAttributeData(1), true },
        { DSI::DSI_CONN_AUTOCOMMIT, AttributeData::MakeNewUInt32AttributeData(0), true },
        { DSI::DSI_CONN_ACCESS_MODE, AttributeData::MakeNewUInt32AttributeData(7), false },
        { DSI::DSI_CONN_ACCESS_MODE, AttributeData::MakeNewInt32AttributeData(-1), false },
        { DSI::DSI_CONN_ACCESS_MODE, AttributeData::MakeNewWStringAttributeData(kelvra_wstring("1")), false },
        { DSI::DSI_CONN_PACKET_SIZE, AttributeData::MakeNewUIntNativeAttributeData(12345), true },
    };
    for (const Case& c : cases)
    {
        // Takes ownership of the raw pointer from the table, so the value is freed at the end of
        // its round even when an expectation fails.
        std::unique_ptr<AttributeData> value(c.m_value);
        EXPECT_EQ(c.m_supported, connection->IsValueSupported(c.m_key, *value)) << c.m_key;
        // A null result means that the connection has no substitute to suggest. That holds for
        // supported and unsupported values alike.
        EXPECT_EQ(nullptr, connection->GetNewSimilarValue(c.m_key, *value));
    }
}

// Covers the three ways to read a setting, which differ in what a missing key leads to: an error,
// a false result or the caller's fallback. These are static functions, so no connection is made.
TEST_F(DSIConnectionTest, SettingLookups)
{
    DSIConnSettingRequestMap settings;
    settings[kelvra_wstring("Host")] = Support::Variant(kelvra_wstring("db"));
    EXPECT_EQ("db", Utf8(DSI::DSIConnection::GetRequiredSetting(kelvra_wstring("HOST"), settings).GetWStringValue()));
    // The error carries the key as the caller spelled it, which tells the user which setting is
    // missing.
    EXPECT_DSI_ERROR(DSI::DSIConnection::GetRequiredSetting(kelvra_wstring("APITOKEN"), settings),
                     "DSIReqSettingNotFound", Support::DIAG_INVALID_AUTH_SPEC, "APITOKEN");
    const Support::Variant* found = nullptr;
    // On success the pointer is aimed at the variant held in the settings map, so it is valid no
    // longer than that entry.
    EXPECT_TRUE(DSI::DSIConnection::GetOptionalSetting(kelvra_wstring("host"), settings, &found));
    ASSERT_NE(nullptr, found);
    EXPECT_FALSE(DSI::DSIConnection::GetOptionalSetting(kelvra_wstring("port"), settings, &found));
    const Support::Variant fallback(kelvra_wstring("443"));
    // Comparing addresses shows that the fallback itself comes back by reference and not a copy.
    // It therefore has to outlive the use of the result, and passing a temporary would leave the
    // reference dangling.
    EXPECT_EQ(&fallback, &DSI::DSIConnection::GetOptionalSettingOrDefault(kelvra_wstring("port"), settings, fallback));
}

// The verify functions compare a request with what the driver needs and add to the response
// whatever still has to be asked for. An empty response means that nothing is missing.
TEST_F(DSIConnectionTest, SettingVerification)
{
    // One setting is present but empty and one has a real value, while PORT is left out
    // altogether. Together they cover the three states a setting can be in.
    DSIConnSettingRequestMap settings;
    settings[kelvra_wstring("Token")] = Support::Variant(kelvra_wstring(""));
    settings[kelvra_wstring("Host")] = Support::Variant(kelvra_wstring("db"));

    // One call and its outcome: which key, through the required or the optional function, whether
    // an empty value is good enough, and whether the key must then appear in the response.
    struct Case
    {
        const char* m_key;
        bool m_required;
        bool m_emptyCounts;
        bool m_reported;
    };
    // The first two rows differ in m_emptyCounts alone: the empty Token is reported when empty
    // does not count and accepted when it does. For PORT the flag makes no difference, since there
    // is no value at all.
    const Case cases[] = {
        { "TOKEN", true, false, true },  { "TOKEN", true, true, false },  { "token", false, false, true },
        { "HOST", true, false, false },  { "PORT", true, true, true },    { "PORT", false, false, true },
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::string(c.m_key) + (c.m_required ? " required" : " optional"));
        DSIConnSettingResponseMap response;
        if (c.m_required)
        {
            DSI::DSIConnection::VerifyRequiredSetting(kelvra_wstring(c.m_key), settings, response, c.m_emptyCounts);
        }
        else
        {
            DSI::DSIConnection::VerifyOptionalSetting(kelvra_wstring(c.m_key), settings, response, c.m_emptyCounts);
        }
        // An ASSERT, because the lines below dereference the first entry, which an empty response
        // does not have.
        ASSERT_EQ(c.m_reported ? 1u : 0u, response.size());
        if (c.m_reported)
        {
            Support::ConnectionSetting* wanted = response.begin()->second;
            // The response uses the spelling of the call, not that of the request: asking for
            // token yields token although the request holds Token. The label is the same text.
            EXPECT_EQ(c.m_key, Utf8(response.begin()->first));
            EXPECT_EQ(c.m_required, wanted->IsRequired());
            EXPECT_EQ(c.m_emptyCounts, wanted->AllowsEmpty());
            kelvra_wstring label;
            wanted->GetLabel(label);
            EXPECT_EQ(c.m_key, Utf8(label));
            // With no list of allowed values, the setting offers a single placeholder, a question
            // mark, meaning that the user may type any value.
            ASSERT_EQ(1u, wanted->GetValues().size());
            EXPECT_EQ("?", Utf8(wanted->GetValues()[0].GetWStringValue()));
        }
        for (auto& entry : response)
        {
            // The response map holds raw pointers, and deleting the settings in it is up to the
            // caller.
            delete entry.second;
        }
    }

    // The list form offers the allowed values in order and replaces an entry
    // already there.
    DSIConnSettingResponseMap response;
    // An optional entry under MODE is already waiting when the call below asks for mode as
    // required. Names are matched without regard to case, so both fall on one entry.
    response[kelvra_wstring("MODE")] = new Support::ConnectionSetting(Support::SETTING_OPTIONAL);
    const std::vector<Support::Variant> modes = { Support::Variant(kelvra_wstring("fast")),
                                                  Support::Variant(kelvra_wstring("safe")) };
    DSI::DSIConnection::VerifyRequiredSetting(kelvra_wstring("mode"), settings, modes, response, false);
    // Still one entry, and now a required one: the old setting was replaced, neither kept nor
    // joined by a second.
    ASSERT_EQ(1u, response.size());
    EXPECT_TRUE(response.begin()->second->IsRequired());
    ASSERT_EQ(2u, response.begin()->second->GetValues().size());
    EXPECT_EQ("safe", Utf8(response.begin()->second->GetValues()[1].GetWStringValue()));
    delete response.begin()->second;
}

// Shows what a connection answers when the driver has not added a feature: transactions and custom
// properties are refused with an error, while the metadata filter factory and native SQL have
// working defaults.
TEST_F(DSIConnectionTest, RefusalsOfTheBase)
{
    std::unique_ptr<TestConnection> connection = MakeConnection();
    EXPECT_DSI_ERROR(connection->BeginTransaction(), "FuncNotSupported", Support::DIAG_GENERAL_ERROR, "");
    EXPECT_THROW(connection->BeginTransaction(), DSI::DSIException);
    EXPECT_DSI_ERROR(connection->Commit(), "FuncNotSupported", Support::DIAG_GENERAL_ERROR, "");
    EXPECT_DSI_ERROR(connection->Rollback(), "FuncNotSupported", Support::DIAG_GENERAL_ERROR, "");
    // The question whether a custom property exists is answered with false and does not throw, so
    // callers can ask before they use the three functions below, which do.
    EXPECT_FALSE(connection->IsCustomProperty(9));
    EXPECT_DSI_ERROR(connection->GetCustomProperty(9), "CustomPropNotFound", Support::DIAG_GENERAL_ERROR, "9");
    EXPECT_DSI_ERROR(connection->GetCustomPropertyType(9), "CustomPropNotFound", Support::DIAG_GENERAL_ERROR, "9");
    EXPECT_DSI_ERROR(connection->SetCustomProperty(9, AttributeData::MakeNewUInt32AttributeData(1)),
                     "CustomPropNotFound", Support::DIAG_GENERAL_ERROR, "9");
    DSI::IMetadataFilterFactory* filters = connection->GetMetadataFilterFactory();
    ASSERT_NE(nullptr, filters);
    // The second call returns the same object. The connection keeps it, so callers must not delete
    // it.
    EXPECT_EQ(filters, connection->GetMetadataFilterFactory());
    // Needs a connection of its own, because the first one has already handed out a factory.
    std::unique_ptr<TestConnection> withoutFilters = MakeConnection();
    withoutFilters->m_withoutMetadataFilterFactory = true;
    EXPECT_DSI_ERROR(withoutFilters->GetMetadataFilterFactory(), "GenErr1", Support::DIAG_GENERAL_ERROR,
                     "Kelvra::DSI::DSIConnection::GetMetadataFilterFactory returned NULL");
    kelvra_wstring native;
    connection->ToNativeSQL(kelvra_wstring("SELECT 1"), native);
    // The default translation passes the statement through unchanged.
    EXPECT_EQ("SELECT 1", Utf8(native));
}

// Checks that a connection knows its environment and its log, and that each service object it
// lends out is present without a connect having taken place.
TEST_F(DSIConnectionTest, ContextAndServices)
{
    std::unique_ptr<TestConnection> connection = MakeConnection();
    EXPECT_EQ(m_environment.get(), connection->GetParentEnvironment());
    EXPECT_EQ(m_driver.GetDriverLog(), connection->GetLog());
    EXPECT_FALSE(connection->IsDialogAllowed());
    // The window handle is opaque to the connection, so the address of any local will do. It is
    // compared but not dereferenced here.
    int window = 0;
    connection->SetAppDialogInfo(true, &window);
    EXPECT_TRUE(connection->IsDialogAllowed());
    EXPECT_EQ(&window, connection->GetParentWindowHandle());
    EXPECT_TRUE(connection->GetConnectionSettingInfo().empty());
    EXPECT_NE(nullptr, connection->GetSqlConverterFactory());
    EXPECT_NE(nullptr, connection->GetSqlDataFactory());
    EXPECT_NE(nullptr, connection->GetSqlDataTypeUtilities());
    EXPECT_NE(nullptr, connection->GetSqlTypeMetadataFactory());
    EXPECT_NE(nullptr, connection->GetSqlCDataTypeUtilities());
    EXPECT_NE(nullptr, connection->GetSqlCTypeMetadataFactory());
    EXPECT_NE(nullptr, connection->GetTypeConversionInfo());
    EXPECT_NE(nullptr, connection->GetSqlCDataPool());
    std::unique_ptr<DSI::IStatement> statement(connection->CreateStatement());
    EXPECT_EQ(connection.get(), statement->GetParentConnection());
}

// The factory is shared by all callers of a connection. When several threads ask for it at the
// same moment they must all receive the same object, with no second one made and lost.
TEST_F(DSIConnectionTest, OneBulkConverterFactoryEvenWhenThreadsAskTogether)
{
    std::unique_ptr<TestConnection> connection = MakeConnection();
    // Sized before the threads start, so the vector does not reallocate while they run. Each
    // thread writes its own element, which makes a lock unnecessary.
    std::vector<DSI::ISqlToCBulkConverterFactory*> seen(8, nullptr);
    std::vector<std::thread> threads;
    for (size_t i = 0; i < seen.size(); ++i)
    {
        // The index is captured by value, since the loop changes it while the threads run.
        // Connection and vector are captured by reference and outlive the threads, which are
        // joined below.
        threads.emplace_back([&connection, &seen, i] { seen[i] = connection->GetSqlToCBulkConverterFactory(); });
    }
    for (std::thread& thread : threads)
    {
        thread.join();
    }
    // Needed beside the set check: eight null pointers would also collapse into a set of size 1.
    ASSERT_NE(nullptr, seen[0]);
    EXPECT_EQ(1u, std::set<DSI::ISqlToCBulkConverterFactory*>(seen.begin(), seen.end()).size());
    EXPECT_EQ(seen[0], connection->GetSqlToCBulkConverterFactory());
}

// One thread replaces a property over and over while another looks up a different one, so the two
// meet in the property store itself and not in a single value. The reader's key is left alone by
// the writer, which keeps the borrowed pointer valid while its kind is read.
TEST_F(DSIConnectionTest, PropertiesReadWhileAnotherThreadWrites)
{
    std::unique_ptr<TestConnection> connection = MakeConnection();
    std::thread writer([&connection] {
        for (int i = 0; i < 2000; ++i)
        {
            connection->SetProperty(DSI::DSI_CONN_USER_NAME,
                                    AttributeData::MakeNewWStringAttributeData(kelvra_wstring(std::to_string(i))));
        }
    });
    for (int i = 0; i < 2000; ++i)
    {
        // An EXPECT lets the loop run on to the join. An ASSERT would return from the test with
        // the thread still joinable, and destroying such a std::thread ends the program.
        EXPECT_EQ(Support::ATTR_INT16, connection->GetProperty(DSI::DSI_CONN_APP_CHAR_ENCODING)->GetType());
    }
    // Must come before the last check: the pointer read there is for the key the writer replaces,
    // and the final value, 1999 after counting from 0 through 2000 rounds, is certain only once
    // the writer has finished.
    writer.join();
    EXPECT_EQ("1999", TextOf(*connection, DSI::DSI_CONN_USER_NAME));
}
