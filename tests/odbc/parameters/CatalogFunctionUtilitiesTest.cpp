// The checks before a catalog function runs: which names may be null with
// SQL_ATTR_METADATA_ID on and off, name lengths against the connection's
// maxima (table search patterns measured by what they can match), the
// optional features, and the current catalog as an escaped pattern.

#include "ParametersFixture.h"

#include "dsi/core/IConnection.h"
#include "odbc/parameters/CatalogFunctionUtilities.h"
#include "odbc/statement/CatalogFunctionInfo.h"
#include "support/settings/AttributeData.h"

#include <cstring>

using namespace ParametersTest;
using Kelvra::ODBC::CatalogFunctionId;
using Kelvra::ODBC::CatalogFunctionUtilities;
using Kelvra::Support::AttributeData;
using Kelvra::Support::kelvra_wstring;
using Kelvra::Support::Variant;

namespace {

/// A name argument: null (the application passed a null pointer) or text.
Variant N(const char* text)
{
    return text == nullptr ? Variant(kelvra_wstring()) : Variant(kelvra_wstring(text));
}
const char* const NUL = nullptr;

class CatalogChecksTest : public ParametersFixture
{
protected:
    void SetUp() override
    {
        ParametersFixture::SetUp();
        Set(DSI::DSI_CONN_CATALOG_NAME, AttributeData::MakeNewWStringAttributeData(kelvra_wstring("Y")));
        Set(DSI::DSI_CONN_SCHEMA_TERM, AttributeData::MakeNewWStringAttributeData(kelvra_wstring("schema")));
        Set(DSI::DSI_CONN_SCHEMA_USAGE, AttributeData::MakeNewUInt32AttributeData(SQL_SU_DML_STATEMENTS));
        Set(DSI::DSI_CONN_SEARCH_PATTERN_ESCAPE, AttributeData::MakeNewWStringAttributeData(kelvra_wstring("!")));
        Set(DSI::DSI_CONN_MAX_TABLE_NAME_LEN, AttributeData::MakeNewUInt16AttributeData(5));
        for (DSI::DSIConnPropertyKey key : {DSI::DSI_CONN_MAX_CATALOG_NAME_LEN, DSI::DSI_CONN_MAX_SCHEMA_NAME_LEN,
                                            DSI::DSI_CONN_MAX_COLUMN_NAME_LEN, DSI::DSI_CONN_MAX_PROCEDURE_NAME_LEN})
        {
            Set(key, AttributeData::MakeNewUInt16AttributeData(6));
        }
    }
    void Set(DSI::DSIConnPropertyKey key, AttributeData* value)
    {
        m_connection->GetDSIConnection()->SetProperty(key, value);
    }
    Raised Validate(CatalogFunctionId id, const std::vector<Variant>& arguments, bool identifierFlag)
    {
        return Capture([&] {
            CatalogFunctionUtilities::ValidateParametersForCatalogFunction(m_statement, id, arguments, identifierFlag);
        });
    }
    Raised CheckFeatures(CatalogFunctionId id, const std::vector<Variant>& arguments)
    {
        return Capture([&] {
            CatalogFunctionUtilities::CheckOptionalFeaturesSupportedForCatalogFunction(m_statement, id, arguments);
        });
    }
};

struct RuleCase
{
    const char* name;
    CatalogFunctionId id;
    std::vector<Variant> arguments;
    bool identifierFlag;
    // "" when accepted.
    const char* key;
};

const RuleCase RULE_CASES[] = {
    {"ColumnsNullTableAsPattern", Kelvra::ODBC::CATALOG_COLUMNS, {N(""), N(""), N(NUL), N(NUL)}, false, ""},
    {"ColumnsNullTableAsIdentifier", Kelvra::ODBC::CATALOG_COLUMNS, {N("c"), N("s"), N(NUL), N("x")}, true,
     "InvalidNullTableName"},
    {"ColumnsNullColumnAsIdentifier", Kelvra::ODBC::CATALOG_COLUMNS, {N("c"), N("s"), N("t"), N(NUL)}, true,
     "InvalidNullColumnName"},
    {"NullCatalogAsIdentifier", Kelvra::ODBC::CATALOG_TABLES, {N(NUL), N("s"), N("t"), N("")}, true,
     "InvalidNullCatalogName"},
    {"NullSchemaAsIdentifier", Kelvra::ODBC::CATALOG_TABLES, {N("c"), N(NUL), N("t"), N("")}, true,
     "InvalidNullSchemaName"},
    {"TablesNullsAsPatterns", Kelvra::ODBC::CATALOG_TABLES, {N(NUL), N(NUL), N(NUL), N(NUL)}, false, ""},
    {"PrimaryKeysNullTableAsPattern", Kelvra::ODBC::CATALOG_PRIMARY_KEYS, {N(""), N(""), N(NUL)}, false,
     "InvalidNullTableName"},
    {"PrimaryKeysNullTableAsIdentifier", Kelvra::ODBC::CATALOG_PRIMARY_KEYS, {N("c"), N("s"), N(NUL)}, true,
     "InvalidNullTableName"},
    {"StatisticsNullTable", Kelvra::ODBC::CATALOG_STATISTICS, {N(""), N(""), N(NUL), Variant(0), Variant(0)}, false,
     "InvalidNullTableName"},
    {"ColumnPrivilegesNullTable", Kelvra::ODBC::CATALOG_COLUMN_PRIVILEGES, {N(""), N(""), N(NUL), N("")}, false,
     "InvalidNullTableName"},
    {"ForeignKeysBothTablesNull", Kelvra::ODBC::CATALOG_FOREIGN_KEYS,
     {N(""), N(""), N(NUL), N(""), N(""), N(NUL)}, false, "InvalidNullTableName"},
    {"ForeignKeysOnlyForeignTable", Kelvra::ODBC::CATALOG_FOREIGN_KEYS,
     {N(""), N(""), N(NUL), N(""), N(""), N("t")}, false, ""},
    {"ForeignKeysOneTableAsIdentifier", Kelvra::ODBC::CATALOG_FOREIGN_KEYS,
     {N("c"), N("s"), N(NUL), N("c"), N("s"), N("t")}, true, "InvalidNullTableName"},
    {"ForeignKeysForeignSchemaAsIdentifier", Kelvra::ODBC::CATALOG_FOREIGN_KEYS,
     {N("c"), N("s"), N("t"), N("c"), N(NUL), N("t")}, true, "InvalidNullSchemaName"},
    {"SpecialColumnsNullTable", Kelvra::ODBC::CATALOG_SPECIAL_COLUMNS,
     {Variant(1), N(""), N(""), N(NUL), Variant(0), Variant(0)}, false, "InvalidNullTableName"},
    {"SpecialColumnsNullCatalogAsIdentifier", Kelvra::ODBC::CATALOG_SPECIAL_COLUMNS,
     {Variant(1), N(NUL), N("s"), N("t"), Variant(0), Variant(0)}, true, "InvalidNullCatalogName"},
    {"ProceduresNullNameAsIdentifier", Kelvra::ODBC::CATALOG_PROCEDURES, {N("c"), N("s"), N(NUL)}, true,
     "InvalidNullProcName"},
    {"ProceduresNullNameAsPattern", Kelvra::ODBC::CATALOG_PROCEDURES, {N(""), N(""), N(NUL)}, false, ""},
    {"ProcedureColumnsNullColumnAsIdentifier", Kelvra::ODBC::CATALOG_PROCEDURE_COLUMNS,
     {N("c"), N("s"), N("p"), N(NUL)}, true, "InvalidNullColumnName"},
    {"TypeInfoHasNoRules", Kelvra::ODBC::CATALOG_TYPE_INFO, {Variant(0)}, true, ""},
    // Lengths: tables at most 5, the other names at most 6.
    {"TablePatternCountsWhatItMatches", Kelvra::ODBC::CATALOG_TABLES, {N(""), N(""), N("abc%de"), N("")}, false, ""},
    {"TablePatternTooLong", Kelvra::ODBC::CATALOG_TABLES, {N(""), N(""), N("abcdef%"), N("")}, false,
     "TableNameTooLong"},
    {"EscapedTablePattern", Kelvra::ODBC::CATALOG_COLUMNS, {N(""), N(""), N("a!_b%c"), N("")}, false, ""},
    {"PlainTableNameCountsEveryCharacter", Kelvra::ODBC::CATALOG_PRIMARY_KEYS, {N(""), N(""), N("abc%de")}, false,
     "TableNameTooLong"},
    {"IdentifierTableCountsEveryCharacter", Kelvra::ODBC::CATALOG_TABLES, {N("c"), N("s"), N("abc%de"), N("")}, true,
     "TableNameTooLong"},
    {"CatalogTooLong", Kelvra::ODBC::CATALOG_TABLES, {N("catalog"), N(""), N(""), N("")}, false, "CatalogNameTooLong"},
    {"SchemaTooLong", Kelvra::ODBC::CATALOG_PROCEDURES, {N(""), N("schemas"), N("")}, false, "SchemaNameTooLong"},
    {"ProcedureTooLong", Kelvra::ODBC::CATALOG_PROCEDURES, {N(""), N(""), N("procedu")}, false, "ProcNameTooLong"},
    {"ColumnTooLong", Kelvra::ODBC::CATALOG_COLUMNS, {N(""), N(""), N(""), N("columns")}, false, "ColumnNameTooLong"},
    {"ForeignCatalogTooLong", Kelvra::ODBC::CATALOG_FOREIGN_KEYS,
     {N(""), N(""), N("t"), N("catalog"), N(""), N("t")}, false, "CatalogNameTooLong"},
};

class ArgumentRuleTest : public CatalogChecksTest, public ::testing::WithParamInterface<RuleCase>
{
};

TEST_P(ArgumentRuleTest, AppliesTheFunctionsRules)
{
    const RuleCase& c = GetParam();
    const Raised raised = Validate(c.id, c.arguments, c.identifierFlag);
    EXPECT_EQ(c.key, raised.key);
    if (*c.key != '\0')
    {
        EXPECT_EQ(std::string(c.key).find("Null") != std::string::npos ? "HY009" : "HY090", raised.state);
    }
}

INSTANTIATE_TEST_SUITE_P(Rules, ArgumentRuleTest, ::testing::ValuesIn(RULE_CASES),
                         [](const ::testing::TestParamInfo<RuleCase>& info) { return std::string(info.param.name); });

TEST_F(CatalogChecksTest, NullCatalogAndSchemaAllowedWhenTheSourceHasNone)
{
    Set(DSI::DSI_CONN_CATALOG_NAME, AttributeData::MakeNewWStringAttributeData(kelvra_wstring("N")));
    Set(DSI::DSI_CONN_SCHEMA_USAGE, AttributeData::MakeNewUInt32AttributeData(0));
    EXPECT_EQ("", Validate(Kelvra::ODBC::CATALOG_TABLES, {N(NUL), N(NUL), N("t"), N("")}, true).state);
}

TEST_F(CatalogChecksTest, PatternLengthNeedsAOneCharacterEscape)
{
    Set(DSI::DSI_CONN_SEARCH_PATTERN_ESCAPE, AttributeData::MakeNewWStringAttributeData(kelvra_wstring("")));
    const Raised raised = Validate(Kelvra::ODBC::CATALOG_TABLES, {N(""), N(""), N("ab"), N("")}, false);
    EXPECT_EQ("22019", raised.state);
    EXPECT_EQ("InvalidArgumentValue", raised.key);
}

TEST_F(CatalogChecksTest, ActualLengthOfPatterns)
{
    // A character beyond the Basic Multilingual Plane (a surrogate pair) is one.
    const std::pair<const char*, int32_t> cases[] = {{"abc%de", 5}, {"a!_b%c", 4}, {"%%", 0},
                                                     {"a!!b", 3},   {"ab!", 3},    {"!x", 2},
                                                     {"\xf0\x9d\x84\x9e%\xf0\x9d\x84\x9e_", 3}};
    for (const auto& c : cases)
    {
        kelvra_wstring pattern;
        pattern.SetFromUTF8(c.first);
        EXPECT_EQ(c.second, CatalogFunctionUtilities::GetActualLength(pattern, kelvra_wstring("!"))) << c.first;
    }
}

TEST_F(CatalogChecksTest, OptionalFeatures)
{
    Set(DSI::DSI_CONN_CATALOG_NAME, AttributeData::MakeNewWStringAttributeData(kelvra_wstring("N")));
    Set(DSI::DSI_CONN_SCHEMA_USAGE, AttributeData::MakeNewUInt32AttributeData(0));
    EXPECT_EQ("", CheckFeatures(Kelvra::ODBC::CATALOG_TABLES, {N("%"), N(""), N("t"), N("")}).state);
    EXPECT_EQ("", CheckFeatures(Kelvra::ODBC::CATALOG_TABLES, {N(NUL), N(NUL), N("t"), N("")}).state);
    EXPECT_EQ("CatalogNameNotSupported",
              CheckFeatures(Kelvra::ODBC::CATALOG_TABLES, {N("main"), N(""), N("t"), N("")}).key);
    EXPECT_EQ("SchemaNotSupported", CheckFeatures(Kelvra::ODBC::CATALOG_COLUMNS, {N(""), N("s"), N("t"), N("")}).key);
    EXPECT_EQ("CatalogNameNotSupported",
              CheckFeatures(Kelvra::ODBC::CATALOG_FOREIGN_KEYS, {N(""), N(""), N("t"), N("c"), N(""), N("t")}).key);
    EXPECT_EQ("SchemaNotSupported",
              CheckFeatures(Kelvra::ODBC::CATALOG_SPECIAL_COLUMNS, {Variant(1), N(""), N("s"), N("t")}).key);
    EXPECT_EQ("HYC00", CheckFeatures(Kelvra::ODBC::CATALOG_TABLES, {N("main"), N(""), N("t"), N("")}).state);
    // Variable bookmarks, the one thing it would refuse, this driver's
    // statements do not take at all (HY024 when set).
    EXPECT_EQ("", CheckFeatures(Kelvra::ODBC::CATALOG_TYPE_INFO, {Variant(0)}).state);
}

TEST_F(CatalogChecksTest, UnknownFunctionIdIsAnInternalError)
{
    const CatalogFunctionId unknown = static_cast<CatalogFunctionId>(14);
    EXPECT_EQ("InvalidCatalogFuncID", Validate(unknown, {}, false).key);
    EXPECT_EQ("InvalidCatalogFuncID", CheckFeatures(unknown, {}).key);
    EXPECT_EQ("MetadataTableIDNotFoundForCatalogFunctionId", Capture([&] {
                  Kelvra::ODBC::CatalogFunctionInfo::GetDSIMetadataTableIdForCatalogFunctionId(unknown);
              }).key);
    EXPECT_EQ(DSI::DSIMetadataTableID(10), Kelvra::ODBC::CatalogFunctionInfo::GetDSIMetadataTableIdForCatalogFunctionId(
                                               Kelvra::ODBC::CATALOG_STATISTICS));
}

TEST_F(CatalogChecksTest, CurrentCatalogEscapedAsAPattern)
{
    const std::pair<const char*, const char*> cases[] = {{"my_db%", "my!_db!%"}, {"a!b", "a!!b"}, {"!_", "!!!_"}};
    for (const auto& c : cases)
    {
        const std::vector<unsigned char> wide =
            SqlwcharTest::Encode(std::u32string(c.first, c.first + std::strlen(c.first)) + U'\0',
                                 Support::kelvra_wstring::s_driverManagerEncoding);
        ASSERT_EQ(SQL_SUCCESS, m_connection->SQLSetConnectAttr(SQL_ATTR_CURRENT_CATALOG,
                                                               const_cast<unsigned char*>(wide.data()), SQL_NTS))
            << Testing::ODBCTestDriver::FirstState(m_connection->GetDiagManager());
        EXPECT_EQ(kelvra_wstring(c.second), CatalogFunctionUtilities::GetCurrentCatalog(m_statement, true)) << c.first;
        EXPECT_EQ(kelvra_wstring(c.first), CatalogFunctionUtilities::GetCurrentCatalog(m_statement, false));
    }
}

TEST_F(CatalogChecksTest, EmptyCurrentCatalogIsTheNullString)
{
    EXPECT_TRUE(CatalogFunctionUtilities::GetCurrentCatalog(m_statement, true).IsNull());
    EXPECT_TRUE(CatalogFunctionUtilities::GetCurrentCatalog(m_statement, false).IsNull());
}

} // namespace
