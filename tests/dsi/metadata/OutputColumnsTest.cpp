#include "dsi/metadata/DSIMetadataSource.h"
#include "dsi/metadata/DSIOutputMetadataColumnFactory.h"
#include "support/exceptions/ErrorException.h"
#include "support/types/SqlTypeMetadataFactory.h"

#include <gtest/gtest.h>

#include <sql.h>
#include <sqlext.h>
#include <sqlucode.h>

#include <map>
#include <string>
#include <vector>

using namespace Kelvra::DSI;
using namespace Kelvra::Support;

namespace {

typedef DSIOutputMetadataColumnFactory Factory;

// The name limits of a connection with the framework's default properties.
std::map<uint32_t, uint16_t> DefaultLimits()
{
    return {{Factory::CATALOG_NAME_LIMIT_KEY, 0}, {Factory::SCHEMA_NAME_LIMIT_KEY, 256},
            {Factory::TABLE_NAME_LIMIT_KEY, 0},   {Factory::COLUMN_NAME_LIMIT_KEY, 0},
            {Factory::PROCEDURE_NAME_LIMIT_KEY, 0}, {Factory::USER_NAME_LIMIT_KEY, 0},
            {Factory::IDENTIFIER_LIMIT_KEY, 255}};
}

class Columns
{
public:
    explicit Columns(std::map<uint32_t, uint16_t> limits = DefaultLimits()) : m_limits(limits) {}
    ~Columns() { Clear(); }

    void Clear()
    {
        for (DSIOutputMetadataColumn* column : list)
        {
            delete column;
        }
        list.clear();
    }

    void Populate(int32_t tableId, bool isOLEDB, bool isODBC3, const DSIMetadataSource* source = nullptr)
    {
        Factory::PopulateDSIOutputMetadataColumnList(SqlTypeMetadataFactory::GetProcessWide(), Reader(),
                                                     static_cast<DSIMetadataTableID>(tableId), isOLEDB, isODBC3,
                                                     list, source);
    }

    AutoPtr<DSIOutputMetadataColumn> One(int32_t tableId, int32_t tag, bool isOLEDB = false, bool isODBC3 = true)
    {
        return Factory::CreateDSIMetadataColumn(SqlTypeMetadataFactory::GetProcessWide(), Reader(),
                                                static_cast<DSIMetadataTableID>(tableId),
                                                static_cast<DSIOutputMetadataColumnTag>(tag), DSI_DERIVED_NONE,
                                                isOLEDB, isODBC3);
    }

    std::string Names() const
    {
        std::string names;
        for (DSIOutputMetadataColumn* column : list)
        {
            kelvra_wstring name;
            column->GetName(name);
            names += (names.empty() ? "" : ",") + name.GetAsAnsiString(ENC_UTF_8);
        }
        return names;
    }

    std::string Sourced() const
    {
        std::string names;
        for (DSIOutputMetadataColumn* column : list)
        {
            if (column->GetDerivedColumnID() == DSI_DERIVED_NONE)
            {
                kelvra_wstring name;
                column->GetName(name);
                names += (names.empty() ? "" : ",") + name.GetAsAnsiString(ENC_UTF_8);
            }
        }
        return names;
    }

    std::vector<DSIOutputMetadataColumn*> list;

private:
    Factory::LimitReader Reader()
    {
        return [this](uint32_t key) { return m_limits.at(key); };
    }
    std::map<uint32_t, uint16_t> m_limits;
};

void ExpectColumnsError(const std::function<void()>& action, const char* key, const char* param)
{
    try
    {
        action();
        ADD_FAILURE() << "no error, expected " << key;
    }
    catch (const ErrorException& e)
    {
        EXPECT_EQ(DIAG_GENERAL_ERROR, e.GetStateKey());
        EXPECT_EQ(kelvra_wstring(key), e.GetMessageKeyOrText());
        ASSERT_EQ(1u, e.GetMessageParams().size());
        EXPECT_EQ(kelvra_wstring(param), e.GetMessageParams()[0]);
    }
}

} // namespace

TEST(OutputColumnListsTest, NamesPerKindAndNaming)
{
    struct Case
    {
        int32_t kind;
        bool isOLEDB;
        bool isODBC3;
        const char* names;
    };
    const Case cases[] = {
        {0, false, true, "TABLE_CAT,TABLE_SCHEM,TABLE_NAME,TABLE_TYPE,REMARKS"},
        {0, false, false, "TABLE_QUALIFIER,TABLE_OWNER,TABLE_NAME,TABLE_TYPE,REMARKS"},
        {0, true, false,
         "TABLE_CATALOG,TABLE_SCHEMA,TABLE_NAME,TABLE_TYPE,TABLE_GUID,DESCRIPTION,TABLE_PROPID,DATE_CREATED,"
         "DATE_MODIFIED"},
        {3, true, true, "TABLE_CATALOG,TABLE_SCHEMA,TABLE_NAME,TABLE_TYPE,DESCRIPTION"},
        {5, false, true,
         "TABLE_CAT,TABLE_SCHEM,TABLE_NAME,COLUMN_NAME,DATA_TYPE,TYPE_NAME,COLUMN_SIZE,BUFFER_LENGTH,"
         "DECIMAL_DIGITS,NUM_PREC_RADIX,NULLABLE,REMARKS,COLUMN_DEF,SQL_DATA_TYPE,SQL_DATETIME_SUB,"
         "CHAR_OCTET_LENGTH,ORDINAL_POSITION,IS_NULLABLE,USER_DATA_TYPE"},
        {5, false, false,
         "TABLE_QUALIFIER,TABLE_OWNER,TABLE_NAME,COLUMN_NAME,DATA_TYPE,TYPE_NAME,PRECISION,LENGTH,SCALE,RADIX,"
         "NULLABLE,REMARKS,COLUMN_DEF,SQL_DATA_TYPE,SQL_DATETIME_SUB,CHAR_OCTET_LENGTH,ORDINAL_POSITION,IS_NULLABLE,"
         "USER_DATA_TYPE"},
        {7, false, true,
         "PKTABLE_CAT,PKTABLE_SCHEM,PKTABLE_NAME,PKCOLUMN_NAME,FKTABLE_CAT,FKTABLE_SCHEM,FKTABLE_NAME,"
         "FKCOLUMN_NAME,KEY_SEQ,UPDATE_RULE,DELETE_RULE,FK_NAME,PK_NAME,DEFERRABILITY"},
        {7, false, false,
         "PKTABLE_QUALIFIER,PKTABLE_OWNER,PKTABLE_NAME,PKCOLUMN_NAME,FKTABLE_QUALIFIER,FKTABLE_OWNER,"
         "FKTABLE_NAME,FKCOLUMN_NAME,KEY_SEQ,UPDATE_RULE,DELETE_RULE,FK_NAME,PK_NAME,DEFERRABILITY"},
        {8, false, true, "TABLE_CAT,TABLE_SCHEM,TABLE_NAME,COLUMN_NAME,KEY_SEQ,PK_NAME"},
        {9, false, false,
         "SCOPE,COLUMN_NAME,DATA_TYPE,TYPE_NAME,PRECISION,LENGTH,SCALE,PSEUDO_COLUMN"},
        {10, false, false,
         "TABLE_QUALIFIER,TABLE_OWNER,TABLE_NAME,NON_UNIQUE,INDEX_QUALIFIER,INDEX_NAME,TYPE,SEQ_IN_INDEX,"
         "COLUMN_NAME,COLLATION,CARDINALITY,PAGES,FILTER_CONDITION"},
        {11, false, false,
         "PROCEDURE_QUALIFIER,PROCEDURE_OWNER,PROCEDURE_NAME,NUM_INPUT_PARAMS,NUM_OUTPUT_PARAMS,NUM_RESULT_SETS,"
         "REMARKS,PROCEDURE_TYPE"},
        {12, false, true,
         "PROCEDURE_CAT,PROCEDURE_SCHEM,PROCEDURE_NAME,COLUMN_NAME,COLUMN_TYPE,DATA_TYPE,TYPE_NAME,COLUMN_SIZE,"
         "BUFFER_LENGTH,DECIMAL_DIGITS,NUM_PREC_RADIX,NULLABLE,REMARKS,COLUMN_DEF,SQL_DATA_TYPE,SQL_DATETIME_SUB,"
         "CHAR_OCTET_LENGTH,ORDINAL_POSITION,IS_NULLABLE,IS RESULT SET COLUMN,USER_DATA_TYPE"},
        {13, false, false,
         "TYPE_NAME,DATA_TYPE,PRECISION,LITERAL_PREFIX,LITERAL_SUFFIX,CREATE_PARAMS,NULLABLE,CASE_SENSITIVE,"
         "SEARCHABLE,UNSIGNED_ATTRIBUTE,MONEY,AUTO_INCREMENT,LOCAL_TYPE_NAME,MINIMUM_SCALE,MAXIMUM_SCALE,"
         "SQL_DATA_TYPE,SQL_DATETIME_SUB,NUM_PREC_RADIX,INTERVAL_PRECISION,USER_DATA_TYPE"},
        {14, true, true,
         "CATALOG_NAME,SCHEMA_NAME,SCHEMA_OWNER,DEFAULT_CHARACTER_SET_CATALOG,DEFAULT_CHARACTER_SET_SCHEMA,"
         "DEFAULT_CHARACTER_SET_NAME"},
        {2, true, true,
         "TABLE_CATALOG,TABLE_SCHEMA,SCHEMA_OWNER,DEFAULT_CHARACTER_SET_CATALOG,DEFAULT_CHARACTER_SET_SCHEMA,"
         "DEFAULT_CHARACTER_SET_NAME"},
        {15, true, false, "TABLE_CAT,TABLE_SCHEM,PROCEDURE_NAME,REMARKS,PROCEDURE_TYPE,SPECIFIC_NAME"},
        {16, false, false,
         "TABLE_CAT,TABLE_SCHEM,PROCEDURE_NAME,COLUMN_NAME,COLUMN_TYPE,DATA_TYPE,TYPE_NAME,COLUMN_SIZE,"
         "BUFFER_LENGTH,DECIMAL_DIGITS,NUM_PREC_RADIX,NULLABLE,REMARKS,CHAR_OCTET_LENGTH,ORDINAL_POSITION,"
         "IS_NULLABLE,SPECIFIC_NAME,USER_DATA_TYPE"},
        {17, false, true,
         "TABLE_CAT,TABLE_SCHEM,TABLE_NAME,COLUMN_NAME,DATA_TYPE,COLUMN_SIZE,DECIMAL_DIGITS,NUM_PREC_RADIX,"
         "COLUMN_USAGE,REMARKS,CHAR_OCTET_LENGTH,IS_NULLABLE"},
    };
    for (const Case& c : cases)
    {
        Columns columns;
        columns.Populate(c.kind, c.isOLEDB, c.isODBC3);
        EXPECT_EQ(c.names, columns.Names()) << "kind " << c.kind << " oledb " << c.isOLEDB << " odbc3 " << c.isODBC3;
    }
}

TEST(OutputColumnListsTest, CountsAndSourcedColumns)
{
    const size_t odbcCounts[] = {5, 5, 5, 5, 7, 19, 8, 14, 6, 8, 13, 8, 21, 20, 5, 6, 18, 12};
    const size_t oledbCounts[] = {9, 2, 6, 5, 7, 29, 10, 18, 8, 8, 13, 8, 17, 21, 6, 6, 18, 12};
    for (int32_t kind = 0; kind <= 17; ++kind)
    {
        Columns odbc;
        odbc.Populate(kind, false, true);
        EXPECT_EQ(odbcCounts[kind], odbc.list.size()) << kind;
        Columns oledb;
        oledb.Populate(kind, true, true);
        EXPECT_EQ(oledbCounts[kind], oledb.list.size()) << kind;
    }
    Columns catalogs;
    catalogs.Populate(DSI_CATALOGONLY_METADATA, false, true);
    EXPECT_EQ("TABLE_CAT", catalogs.Sourced());
    Columns types;
    types.Populate(DSI_TABLETYPEONLY_METADATA, false, true);
    EXPECT_EQ("TABLE_TYPE", types.Sourced());
}

TEST(OutputColumnListsTest, KindAbove17IsRefusedAndLeavesTheVector)
{
    Columns columns;
    columns.Populate(DSI_TABLES_METADATA, false, true);
    ExpectColumnsError([&] { columns.Populate(18, false, true); }, "InvalidMetadataTableID", "18");
    EXPECT_EQ(5u, columns.list.size());
}

TEST(OutputColumnTest, SizesFromTheConnectionLimits)
{
    struct Case
    {
        int32_t tag;
        uint32_t size;
    };
    const Case defaults[] = {{0, 1024}, {1, 256}, {2, 1024}, {10, 1024}, {5, 1024}, {11, 1024},
                             {44, 255}, {33, 1024}, {3, 32}, {16, 128}, {22, 4000}, {47, 1}};
    Columns columns;
    for (const Case& c : defaults)
    {
        AutoPtr<DSIOutputMetadataColumn> column = columns.One(DSI_STATISTICS_METADATA, c.tag);
        EXPECT_EQ(c.size, column->GetColumnSize()) << c.tag;
        EXPECT_EQ(c.size, column->GetColumnMetadata()->columnLength) << c.tag;
    }
    std::map<uint32_t, uint16_t> limits = DefaultLimits();
    limits[Factory::CATALOG_NAME_LIMIT_KEY] = 65535;
    Columns wide(limits);
    EXPECT_EQ(65535u, wide.One(DSI_TABLES_METADATA, 0)->GetColumnSize());
}

TEST(OutputColumnTest, TypesNullabilityAndAttributes)
{
    Columns columns;
    AutoPtr<DSIOutputMetadataColumn> ascOrDesc = columns.One(DSI_STATISTICS_METADATA, 47);
    EXPECT_EQ(SQL_WCHAR, ascOrDesc->GetMetadata()->GetSqlType());
    EXPECT_EQ(SQL_NULLABLE, ascOrDesc->IsNullable());
    AutoPtr<DSIOutputMetadataColumn> remarks = columns.One(DSI_TABLES_METADATA, 4);
    EXPECT_EQ(SQL_WVARCHAR, remarks->GetMetadata()->GetSqlType());
    EXPECT_EQ(SQL_PRED_NONE, remarks->GetSearchable());
    EXPECT_EQ(SQL_ATTR_READONLY, remarks->GetUpdatable());
    EXPECT_FALSE(remarks->IsUnnamed());
    kelvra_wstring label;
    remarks->GetLabel(label);
    EXPECT_EQ(kelvra_wstring("REMARKS"), label);
    AutoPtr<DSIOutputMetadataColumn> userType = columns.One(DSI_COLUMNS_METADATA, 72);
    EXPECT_EQ(SQL_SMALLINT, userType->GetMetadata()->GetSqlType());
    EXPECT_TRUE(userType->GetMetadata()->IsUnsigned());
    EXPECT_EQ(SQL_NO_NULLS, userType->IsNullable());
    EXPECT_EQ(SQL_TYPE_TIMESTAMP, columns.One(DSI_TABLES_METADATA, 75)->GetMetadata()->GetSqlType());
    EXPECT_EQ(SQL_GUID, columns.One(DSI_TABLES_METADATA, 98)->GetMetadata()->GetSqlType());
    EXPECT_EQ(SQL_BIT, columns.One(DSI_TYPE_INFO_METADATA, 93)->GetMetadata()->GetSqlType());

    // TABLE_NAME may be NULL in the result sets of SQLTables (its lists of
    // catalogs, schemas and table types included) and nowhere else.
    for (int32_t kind = 0; kind <= 17; ++kind)
    {
        const bool tables = kind <= 3 || kind == DSI_CATALOGSCHEMAONLY_METADATA;
        EXPECT_EQ(tables ? SQL_NULLABLE : SQL_NO_NULLS, columns.One(kind, 2)->IsNullable()) << kind;
    }
    // Columns whose type or nullability ODBC documents per result set.
    struct Typed
    {
        DSIMetadataTableID kind;
        DSIOutputMetadataColumnTag tag;
        int16_t sqlType;
        int16_t nullable;
    };
    const Typed typed[] = {
        {DSI_COLUMNS_METADATA, DSI_NUM_PREC_RADIX_COLUMN_TAG, SQL_SMALLINT, SQL_NULLABLE},
        {DSI_PROCEDURE_COLUMNS_METADATA, DSI_NUM_PREC_RADIX_COLUMN_TAG, SQL_SMALLINT, SQL_NULLABLE},
        {DSI_TYPE_INFO_METADATA, DSI_NUM_PREC_RADIX_COLUMN_TAG, SQL_INTEGER, SQL_NULLABLE},
        {DSI_COLUMNS_METADATA, DSI_ORDINAL_POSITION_COLUMN_TAG, SQL_INTEGER, SQL_NO_NULLS},
        {DSI_PROCEDURE_COLUMNS_METADATA, DSI_ORDINAL_POSITION_COLUMN_TAG, SQL_INTEGER, SQL_NO_NULLS},
        {DSI_STATISTICS_METADATA, DSI_ORDINAL_POSITION_COLUMN_TAG, SQL_SMALLINT, SQL_NULLABLE},
        {DSI_STATISTICS_METADATA, DSI_COLUMN_NAME_COLUMN_TAG, SQL_WVARCHAR, SQL_NULLABLE},
        {DSI_COLUMNS_METADATA, DSI_COLUMN_NAME_COLUMN_TAG, SQL_WVARCHAR, SQL_NO_NULLS},
    };
    for (const Typed& t : typed)
    {
        AutoPtr<DSIOutputMetadataColumn> column = columns.One(t.kind, t.tag);
        EXPECT_EQ(t.sqlType, column->GetMetadata()->GetSqlType()) << t.kind << "/" << t.tag;
        EXPECT_EQ(t.nullable, column->IsNullable()) << t.kind << "/" << t.tag;
    }
    EXPECT_EQ(kelvra_wstring("IS RESULT SET COLUMN"), Factory::GetColumnName(DSI_PROCEDURE_COLUMNS_METADATA,
                                                                              DSI_IS_RESULT_SET_COLUMN_COLUMN_TAG,
                                                                              false, true));
    EXPECT_EQ(kelvra_wstring("TABLE_PROPID"),
              Factory::GetColumnName(DSI_TABLES_METADATA, DSI_PROPID_COLUMN_TAG, false, false));
    EXPECT_EQ(kelvra_wstring("COLUMN_PROPID"),
              Factory::GetColumnName(DSI_COLUMNS_METADATA, DSI_PROPID_COLUMN_TAG, true, true));
    // Tags renamed for ODBC 2 follow the ODBC flag alone, also with OLE DB naming,
    // in the result sets that ODBC 2 had them in.
    EXPECT_EQ(kelvra_wstring("SEQ_IN_INDEX"),
              Factory::GetColumnName(DSI_STATISTICS_METADATA, DSI_ORDINAL_POSITION_COLUMN_TAG, true, false));
    EXPECT_EQ(kelvra_wstring("ORDINAL_POSITION"),
              Factory::GetColumnName(DSI_COLUMNS_METADATA, DSI_ORDINAL_POSITION_COLUMN_TAG, true, false));
}

TEST(OutputColumnTest, TagsWithoutAColumnAreRefused)
{
    Columns columns;
    const int32_t refused[] = {51, 52, 67, 68, 69, 70, 74, 112, -1};
    for (int32_t tag : refused)
    {
        ExpectColumnsError([&] { columns.One(DSI_TABLES_METADATA, tag); }, "InvalidColumnTag",
                       std::to_string(tag).c_str());
    }
}

namespace {

// A source with no rows whose only job is to offer replacement metadata.
class ReplacingSource : public DSIMetadataSource
{
public:
    ReplacingSource() : DSIMetadataSource(DSIMetadataRestrictions()) {}
    void CloseCursor() override {}
    bool GetMetadata(DSIOutputMetadataColumnTag, SqlData*, int64_t, int64_t) override { return false; }
    bool Move(DSIDirection, int64_t) override { return false; }

    void GetOverriddenColumnMetadata(AutoValueMap<DSIOutputMetadataColumnTag, SqlTypeMetadata>& types,
                                     AutoValueMap<DSIOutputMetadataColumnTag, DSIColumnMetadata>& columns) const override
    {
        types.Insert(DSI_TYPE_NAME_COLUMN_TAG, SqlTypeMetadataFactory::GetProcessWide().CreateNewSqlTypeMetadata(
                                                   SQL_WLONGVARCHAR, false, TDW_BUFFER_OWNED));
        types.Insert(DSI_DEFERRABILITY_COLUMN_TAG,
                     SqlTypeMetadataFactory::GetProcessWide().CreateNewSqlTypeMetadata(SQL_INTEGER, false,
                                                                                      TDW_BUFFER_OWNED));
        DSIColumnMetadata* renamed = new DSIColumnMetadata();
        renamed->name = kelvra_wstring("MY_KEY_SEQ");
        columns.Insert(DSI_KEY_SEQ_COLUMN_TAG, renamed);
    }
};

} // namespace

TEST(OutputColumnListsTest, SourceReplacementsReachTheFirstColumnOfEachTag)
{
    ReplacingSource source;
    Columns typeInfo;
    typeInfo.Populate(DSI_TYPE_INFO_METADATA, false, true);
    typeInfo.Populate(DSI_TYPE_INFO_METADATA, false, true, &source);
    ASSERT_EQ(40u, typeInfo.list.size());
    EXPECT_EQ(SQL_WLONGVARCHAR, typeInfo.list[0]->GetMetadata()->GetSqlType());
    EXPECT_EQ(SQL_WVARCHAR, typeInfo.list[20]->GetMetadata()->GetSqlType());
    kelvra_wstring name;
    typeInfo.list[0]->GetName(name);
    EXPECT_EQ(kelvra_wstring("TYPE_NAME"), name);
    EXPECT_EQ(SQL_NO_NULLS, typeInfo.list[0]->IsNullable());

    // Kind 8 has KEY_SEQ but no DEFERRABILITY: that replacement is dropped unused.
    Columns keys;
    keys.Populate(DSI_PRIMARY_KEYS_METADATA, false, true, &source);
    keys.list[4]->GetName(name);
    EXPECT_EQ(kelvra_wstring("MY_KEY_SEQ"), name);

    AutoPtr<DSIOutputMetadataColumn> column = typeInfo.One(DSI_TYPE_INFO_METADATA, 16);
    SqlTypeMetadata* before = column->GetMetadata();
    column->ReplaceMetadata(AutoPtr<SqlTypeMetadata>(), AutoPtr<DSIColumnMetadata>());
    EXPECT_EQ(before, column->GetMetadata());
    AutoPtr<DSIColumnMetadata> bare(new DSIColumnMetadata());
    bare->collation = SharedPtr<ICollation>();
    EXPECT_THROW(column->ReplaceMetadata(AutoPtr<SqlTypeMetadata>(), std::move(bare)), ErrorException);
    EXPECT_EQ(before, column->GetMetadata());
}
