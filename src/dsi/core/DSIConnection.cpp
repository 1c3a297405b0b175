#include "dsi/core/DSIConnection.h"

#include "dsi/core/DSIErrors.h"
#include "dsi/core/IDriver.h"
#include "dsi/core/IEnvironment.h"
#include "dsi/core/ISqlToCBulkConverterFactory.h"
#include "dsi/core/SqlToCBulkConverterFactoryRegistry.h"
#include "dsi/collation/ICollation.h"
#include "dsi/dataengine/DSIDefaultMetadataFilterFactory.h"
#include "dsi/messages/DSILocale.h"
#include "dsi/results/DSIColumnMetadata.h"
#include "dsi/properties/DSIAttributeValues.h"
#include "dsi/properties/DSIConnProperties.h"
#include "dsi/properties/DSIExceptionUtilities.h"
#include "dsi/properties/DSIPropertyUtilities.h"
#include "support/conversions/SqlConverterFactory.h"
#include "support/exceptions/ErrorException.h"
#include "support/settings/KelvraSettingReader.h"
#include "support/types/SqlCDataPool.h"
#include "support/types/SqlCDataTypeUtilities.h"
#include "support/types/SqlCTypeMetadataFactory.h"
#include "support/types/SqlDataFactory.h"
#include "support/types/SqlDataTypeUtilities.h"
#include "support/types/SqlTypeMetadataFactory.h"
#include "support/types/TypeConversionInfo.h"
#include "support/types/UtilityFactory.h"

#include <memory>
#include <utility>
#include <vector>

namespace Kelvra {
namespace DSI {

using Support::AttributeData;
using Support::AttributeType;
using Support::CriticalSectionLock;
using Support::kelvra_wstring;
using Support::Variant;

namespace {

const kelvra_wstring UID_KEY("UID");
const kelvra_wstring PWD_KEY("PWD");
const kelvra_wstring DSN_KEY("DSN");
const kelvra_wstring LOCALE_KEY("LOCALE");

struct PropertyDefault
{
    DSIConnPropertyKey m_key;
    AttributeType m_kind;
    unsigned long long m_number;
    const wchar_t* m_text;
};

// The framework's default of every key whose default is a constant; keys 13,
// 169, 170 and 173 are computed.
const PropertyDefault PROPERTY_DEFAULTS[] = {
    { DSI_CONN_ACCESSIBLE_PROCEDURES, Support::ATTR_WSTRING, 0, L"Y" },
    { DSI_CONN_ACCESSIBLE_TABLES, Support::ATTR_WSTRING, 0, L"Y" },
    { DSI_CONN_RESERVED_3, Support::ATTR_UINT16, 0, nullptr },
    { DSI_CONN_AGGREGATE_FUNCTIONS, Support::ATTR_UINT32, 127, nullptr },
    { DSI_CONN_ALTER_DOMAIN, Support::ATTR_UINT32, 1, nullptr },
    { DSI_CONN_ALTER_TABLE, Support::ATTR_UINT32, 256, nullptr },
    { DSI_CONN_BOOKMARK_PERSISTENCE, Support::ATTR_UINT32, 0, nullptr },
    { DSI_CONN_CATALOG_LOCATION, Support::ATTR_UINT16, 1, nullptr },
    { DSI_CONN_CATALOG_NAME, Support::ATTR_WSTRING, 0, L"Y" },
    { DSI_CONN_CATALOG_NAME_SEPARATOR, Support::ATTR_WSTRING, 0, L"." },
    { DSI_CONN_CATALOG_TERM, Support::ATTR_WSTRING, 0, L"catalog" },
    { DSI_CONN_CATALOG_USAGE, Support::ATTR_UINT32, 31, nullptr },
    // 13: computed
    { DSI_CONN_COLUMN_ALIAS, Support::ATTR_WSTRING, 0, L"Y" },
    { DSI_CONN_CONCAT_NULL_BEHAVIOR, Support::ATTR_UINT16, 0, nullptr },
    { DSI_CONN_ACCESS_MODE, Support::ATTR_UINT32, 0, nullptr },
    { DSI_CONN_ANSI_APP, Support::ATTR_INT32, 0, nullptr },
    { DSI_CONN_AUTO_IPD, Support::ATTR_UINT32, 1, nullptr },
    { DSI_CONN_AUTOCOMMIT, Support::ATTR_UINT32, 1, nullptr },
    { DSI_CONN_CONNECTION_DEAD, Support::ATTR_UINT32, 0, nullptr },
    { DSI_CONN_CONNECTION_TIMEOUT, Support::ATTR_UINT32, 0, nullptr },
    { DSI_CONN_CURRENT_CATALOG, Support::ATTR_WSTRING, 0, L"" },
    { DSI_CONN_LOGIN_TIMEOUT, Support::ATTR_UINT32, 0, nullptr },
    { DSI_CONN_PACKET_SIZE, Support::ATTR_UINT32, 4096, nullptr },
    { DSI_CONN_QUIET_MODE, Support::ATTR_UINT_NATIVE, 0, nullptr },
    { DSI_CONN_TXN_ISOLATION, Support::ATTR_UINT32, 1, nullptr },
    { DSI_CONN_CONVERT_FUNCTIONS, Support::ATTR_UINT32, 3, nullptr },
    { DSI_CONN_CORRELATION_NAME, Support::ATTR_UINT16, 2, nullptr },
    { DSI_CONN_CREATE_ASSERTION, Support::ATTR_UINT32, 0, nullptr },
    { DSI_CONN_CREATE_CHARACTER_SET, Support::ATTR_UINT32, 0, nullptr },
    { DSI_CONN_CREATE_COLLATION, Support::ATTR_UINT32, 0, nullptr },
    { DSI_CONN_CREATE_DOMAIN, Support::ATTR_UINT32, 0, nullptr },
    { DSI_CONN_CREATE_SCHEMA, Support::ATTR_UINT32, 0, nullptr },
    { DSI_CONN_CREATE_TABLE, Support::ATTR_UINT32, 0, nullptr },
    { DSI_CONN_CREATE_TRANSLATION, Support::ATTR_UINT32, 0, nullptr },
    { DSI_CONN_CREATE_VIEW, Support::ATTR_UINT32, 0, nullptr },
    { DSI_CONN_CURSOR_COMMIT_BEHAVIOR, Support::ATTR_UINT16, 1, nullptr },
    { DSI_CONN_CURSOR_ROLLBACK_BEHAVIOR, Support::ATTR_UINT16, 1, nullptr },
    { DSI_CONN_CURSOR_SENSITIVITY, Support::ATTR_UINT_NATIVE, 0, nullptr },
    { DSI_CONN_DATA_SOURCE_READ_ONLY, Support::ATTR_WSTRING, 0, L"Y" },
    { DSI_CONN_DBMS_NAME, Support::ATTR_WSTRING, 0, L"TEXT" },
    { DSI_CONN_DBMS_VER, Support::ATTR_WSTRING, 0, L"00.00.0000" },
    { DSI_CONN_DATETIME_LITERALS, Support::ATTR_UINT32, 65535, nullptr },
    { DSI_CONN_DDL_INDEX, Support::ATTR_UINT32, 0, nullptr },
    { DSI_CONN_DEFAULT_TXN_ISOLATION, Support::ATTR_UINT32, 1, nullptr },
    { DSI_CONN_DESCRIBE_PARAMETER, Support::ATTR_WSTRING, 0, L"Y" },
    { DSI_CONN_DROP_ASSERTION, Support::ATTR_UINT32, 0, nullptr },
    { DSI_CONN_DROP_CHARACTER_SET, Support::ATTR_UINT32, 0, nullptr },
    { DSI_CONN_DROP_COLLATION, Support::ATTR_UINT32, 0, nullptr },
    { DSI_CONN_DROP_DOMAIN, Support::ATTR_UINT32, 0, nullptr },
    { DSI_CONN_DROP_SCHEMA, Support::ATTR_UINT32, 0, nullptr },
    { DSI_CONN_DROP_TABLE, Support::ATTR_UINT32, 0, nullptr },
    { DSI_CONN_DROP_TRANSLATION, Support::ATTR_UINT32, 0, nullptr },
    { DSI_CONN_DROP_VIEW, Support::ATTR_UINT32, 0, nullptr },
    { DSI_CONN_EXPRESSIONS_IN_ORDERBY, Support::ATTR_WSTRING, 0, L"Y" },
    { DSI_CONN_GROUP_BY, Support::ATTR_UINT16, 2, nullptr },
    { DSI_CONN_IDENTIFIER_CASE, Support::ATTR_UINT16, 4, nullptr },
    { DSI_CONN_IDENTIFIER_QUOTE_CHAR, Support::ATTR_WSTRING, 0, L"\"" },
    { DSI_CONN_INDEX_KEYWORDS, Support::ATTR_UINT32, 0, nullptr },
    { DSI_CONN_INSERT_STATEMENT, Support::ATTR_UINT32, 7, nullptr },
    { DSI_CONN_INTEGRITY, Support::ATTR_WSTRING, 0, L"N" },
    { DSI_CONN_KEYWORDS, Support::ATTR_WSTRING, 0, L"" },
    { DSI_CONN_LIKE_ESCAPE_CLAUSE, Support::ATTR_WSTRING, 0, L"Y" },
    { DSI_CONN_MAX_ASYNC_CONCURRENT_STATEMENTS, Support::ATTR_UINT32, 0, nullptr },
    { DSI_CONN_MAX_BINARY_LITERAL_LEN, Support::ATTR_UINT32, 0, nullptr },
    { DSI_CONN_MAX_CATALOG_NAME_LEN, Support::ATTR_UINT16, 0, nullptr },
    { DSI_CONN_MAX_CHAR_LITERAL_LEN, Support::ATTR_UINT32, 0, nullptr },
    { DSI_CONN_MAX_COLUMN_NAME_LEN, Support::ATTR_UINT16, 0, nullptr },
    { DSI_CONN_MAX_COLUMNS_IN_GROUP_BY, Support::ATTR_UINT16, 0, nullptr },
    { DSI_CONN_MAX_COLUMNS_IN_INDEX, Support::ATTR_UINT16, 0, nullptr },
    { DSI_CONN_MAX_COLUMNS_IN_ORDER_BY, Support::ATTR_UINT16, 0, nullptr },
    { DSI_CONN_MAX_COLUMNS_IN_SELECT, Support::ATTR_UINT16, 0, nullptr },
    { DSI_CONN_MAX_COLUMNS_IN_TABLE, Support::ATTR_UINT16, 0, nullptr },
    { DSI_CONN_MAX_CONCURRENT_ACTIVITIES, Support::ATTR_UINT16, 0, nullptr },
    { DSI_CONN_MAX_CURSOR_NAME_LEN, Support::ATTR_UINT16, 0, nullptr },
    { DSI_CONN_MAX_IDENTIFIER_LEN, Support::ATTR_UINT16, 255, nullptr },
    { DSI_CONN_MAX_INDEX_SIZE, Support::ATTR_UINT32, 0, nullptr },
    { DSI_CONN_MAX_PROCEDURE_NAME_LEN, Support::ATTR_UINT16, 0, nullptr },
    { DSI_CONN_MAX_ROW_SIZE, Support::ATTR_UINT32, 0, nullptr },
    { DSI_CONN_MAX_ROW_SIZE_INCLUDES_LONG, Support::ATTR_WSTRING, 0, L"N" },
    { DSI_CONN_MAX_SCHEMA_NAME_LEN, Support::ATTR_UINT16, 256, nullptr },
    { DSI_CONN_MAX_STATEMENT_LEN, Support::ATTR_UINT32, 0, nullptr },
    { DSI_CONN_MAX_TABLE_NAME_LEN, Support::ATTR_UINT16, 0, nullptr },
    { DSI_CONN_MAX_TABLES_IN_SELECT, Support::ATTR_UINT16, 0, nullptr },
    { DSI_CONN_MAX_USER_NAME_LEN, Support::ATTR_UINT16, 0, nullptr },
    { DSI_CONN_MULT_RESULT_SETS, Support::ATTR_WSTRING, 0, L"N" },
    { DSI_CONN_MULTIPLE_ACTIVE_TXN, Support::ATTR_WSTRING, 0, L"Y" },
    { DSI_CONN_NON_NULLABLE_COLUMNS, Support::ATTR_UINT16, 0, nullptr },
    { DSI_CONN_NULL_COLLATION, Support::ATTR_UINT16, 1, nullptr },
    { DSI_CONN_NUMERIC_FUNCTIONS, Support::ATTR_UINT32, 16777215, nullptr },
    { DSI_CONN_ODBC_SQL_CONFORMANCE, Support::ATTR_INT16, 1, nullptr },
    { DSI_CONN_OJ_CAPABILITIES, Support::ATTR_UINT32, 127, nullptr },
    { DSI_CONN_ORDER_BY_COLUMNS_IN_SELECT, Support::ATTR_WSTRING, 0, L"N" },
    { DSI_CONN_OUTER_JOINS, Support::ATTR_WSTRING, 0, L"Y" },
    { DSI_CONN_PARAM_ARRAY_ROW_COUNTS, Support::ATTR_UINT32, 1, nullptr },
    { DSI_CONN_PROCEDURE_TERM, Support::ATTR_WSTRING, 0, L"" },
    { DSI_CONN_PROCEDURES, Support::ATTR_WSTRING, 0, L"N" },
    { DSI_CONN_QUOTED_IDENTIFIER_CASE, Support::ATTR_UINT16, 3, nullptr },
    { DSI_CONN_SCHEMA_TERM, Support::ATTR_WSTRING, 0, L"schema" },
    { DSI_CONN_SCHEMA_USAGE, Support::ATTR_UINT32, 31, nullptr },
    { DSI_CONN_SERVER_NAME, Support::ATTR_WSTRING, 0, L"" },
    { DSI_CONN_SPECIAL_CHARACTERS, Support::ATTR_WSTRING, 0, L"" },
    { DSI_CONN_SQL_CONFORMANCE, Support::ATTR_UINT32, 1, nullptr },
    { DSI_CONN_STRING_FUNCTIONS, Support::ATTR_UINT32, 491519, nullptr },
    { DSI_CONN_SUBQUERIES, Support::ATTR_UINT32, 31, nullptr },
    { DSI_CONN_CONVERT_BIGINT, Support::ATTR_UINT32, 16285695, nullptr },
    { DSI_CONN_CONVERT_BINARY, Support::ATTR_UINT32, 14946049, nullptr },
    { DSI_CONN_CONVERT_BIT, Support::ATTR_UINT32, 14974975, nullptr },
    { DSI_CONN_CONVERT_CHAR, Support::ATTR_UINT32, 33554431, nullptr },
    { DSI_CONN_CONVERT_GUID, Support::ATTR_UINT32, 31461121, nullptr },
    { DSI_CONN_CONVERT_DATE, Support::ATTR_UINT32, 14847745, nullptr },
    { DSI_CONN_CONVERT_DECIMAL, Support::ATTR_UINT32, 16278527, nullptr },
    { DSI_CONN_CONVERT_DOUBLE, Support::ATTR_UINT32, 16285695, nullptr },
    { DSI_CONN_CONVERT_FLOAT, Support::ATTR_UINT32, 16285695, nullptr },
    { DSI_CONN_CONVERT_INTEGER, Support::ATTR_UINT32, 16285695, nullptr },
    { DSI_CONN_CONVERT_INTERVAL_YEAR_MONTH, Support::ATTR_UINT32, 15232799, nullptr },
    { DSI_CONN_CONVERT_INTERVAL_DAY_TIME, Support::ATTR_UINT32, 15757087, nullptr },
    { DSI_CONN_CONVERT_LONGVARBINARY, Support::ATTR_UINT32, 14946049, nullptr },
    { DSI_CONN_CONVERT_LONGVARCHAR, Support::ATTR_UINT32, 33289215, nullptr },
    { DSI_CONN_CONVERT_NUMERIC, Support::ATTR_UINT32, 16278527, nullptr },
    { DSI_CONN_CONVERT_REAL, Support::ATTR_UINT32, 16285695, nullptr },
    { DSI_CONN_CONVERT_SMALLINT, Support::ATTR_UINT32, 16285695, nullptr },
    { DSI_CONN_CONVERT_TIME, Support::ATTR_UINT32, 14880513, nullptr },
    { DSI_CONN_CONVERT_TIMESTAMP, Support::ATTR_UINT32, 14913281, nullptr },
    { DSI_CONN_CONVERT_TINYINT, Support::ATTR_UINT32, 16285695, nullptr },
    { DSI_CONN_CONVERT_VARBINARY, Support::ATTR_UINT32, 14946049, nullptr },
    { DSI_CONN_CONVERT_VARCHAR, Support::ATTR_UINT32, 33554431, nullptr },
    { DSI_CONN_CONVERT_WCHAR, Support::ATTR_UINT32, 33554431, nullptr },
    { DSI_CONN_CONVERT_WLONGVARCHAR, Support::ATTR_UINT32, 33289215, nullptr },
    { DSI_CONN_CONVERT_WVARCHAR, Support::ATTR_UINT32, 33554431, nullptr },
    { DSI_CONN_SYSTEM_FUNCTIONS, Support::ATTR_UINT32, 7, nullptr },
    { DSI_CONN_TABLE_TERM, Support::ATTR_WSTRING, 0, L"table" },
    { DSI_CONN_TIMEDATE_ADD_INTERVALS, Support::ATTR_UINT32, 511, nullptr },
    { DSI_CONN_TIMEDATE_DIFF_INTERVALS, Support::ATTR_UINT32, 511, nullptr },
    { DSI_CONN_TIMEDATE_FUNCTIONS, Support::ATTR_UINT32, 1048575, nullptr },
    { DSI_CONN_TXN_CAPABLE, Support::ATTR_UINT16, 0, nullptr },
    { DSI_CONN_TXN_ISOLATION_OPTION, Support::ATTR_UINT32, 1, nullptr },
    { DSI_CONN_UNION, Support::ATTR_UINT32, 3, nullptr },
    { DSI_CONN_USER_NAME, Support::ATTR_WSTRING, 0, L"" },
    { DSI_CONN_BATCH_ROW_COUNT, Support::ATTR_UINT32, 0, nullptr },
    { DSI_CONN_BATCH_SUPPORT, Support::ATTR_UINT32, 0, nullptr },
    { DSI_CONN_DYNAMIC_CURSOR_ATTRIBUTES1, Support::ATTR_UINT32, 0, nullptr },
    { DSI_CONN_DYNAMIC_CURSOR_ATTRIBUTES2, Support::ATTR_UINT32, 0, nullptr },
    { DSI_CONN_FORWARD_ONLY_CURSOR_ATTRIBUTES1, Support::ATTR_UINT32, 0, nullptr },
    { DSI_CONN_FORWARD_ONLY_CURSOR_ATTRIBUTES2, Support::ATTR_UINT32, 0, nullptr },
    { DSI_CONN_INFO_SCHEMA_VIEWS, Support::ATTR_UINT32, 0, nullptr },
    { DSI_CONN_KEYSET_CURSOR_ATTRIBUTES1, Support::ATTR_UINT32, 0, nullptr },
    { DSI_CONN_KEYSET_CURSOR_ATTRIBUTES2, Support::ATTR_UINT32, 0, nullptr },
    { DSI_CONN_PARAM_ARRAY_SELECTS, Support::ATTR_UINT32, 3, nullptr },
    { DSI_CONN_ROW_UPDATES, Support::ATTR_WSTRING, 0, L"N" },
    { DSI_CONN_SEARCH_PATTERN_ESCAPE, Support::ATTR_WSTRING, 0, L"\\" },
    { DSI_CONN_STATIC_CURSOR_ATTRIBUTES1, Support::ATTR_UINT32, 0, nullptr },
    { DSI_CONN_STATIC_CURSOR_ATTRIBUTES2, Support::ATTR_UINT32, 0, nullptr },
    { DSI_CONN_SQL92_DATETIME_FUNCTIONS, Support::ATTR_UINT32, 7, nullptr },
    { DSI_CONN_SQL92_FOREIGN_KEY_DELETE_RULE, Support::ATTR_UINT32, 0, nullptr },
    { DSI_CONN_SQL92_FOREIGN_KEY_UPDATE_RULE, Support::ATTR_UINT32, 0, nullptr },
    { DSI_CONN_SQL92_NUMERIC_VALUE_FUNCTIONS, Support::ATTR_UINT32, 0, nullptr },
    { DSI_CONN_SQL92_PREDICATES, Support::ATTR_UINT32, 16135, nullptr },
    { DSI_CONN_SQL92_GRANT, Support::ATTR_UINT32, 16, nullptr },
    { DSI_CONN_SQL92_RELATIONAL_JOIN_OPERATORS, Support::ATTR_UINT32, 346, nullptr },
    { DSI_CONN_SQL92_REVOKE, Support::ATTR_UINT32, 16, nullptr },
    { DSI_CONN_SQL92_ROW_VALUE_CONSTRUCTOR, Support::ATTR_UINT32, 15, nullptr },
    { DSI_CONN_SQL92_STRING_FUNCTIONS, Support::ATTR_UINT32, 6, nullptr },
    { DSI_CONN_SQL92_VALUE_EXPRESSIONS, Support::ATTR_UINT32, 13, nullptr },
    { DSI_CONN_RESERVED_165, Support::ATTR_UINT32, 0, nullptr },
    { DSI_CONN_RESERVED_166, Support::ATTR_UINT16, 0, nullptr },
    { DSI_CONN_RESET_CONNECTION, Support::ATTR_WSTRING, 0, L"" },
    { DSI_CONN_ASYNC_DBC_FUNCTIONS_ENABLE, Support::ATTR_INT16, 1, nullptr },
    // 169: computed
    // 170: computed
    { DSI_CONN_TRANSLATE_LIB, Support::ATTR_WSTRING, 0, L"" },
    { DSI_CONN_TRANSLATE_OPTION, Support::ATTR_UINT32, 0, nullptr },
    // 173: computed
    { DSI_CONN_RETURN_VALUE_ESCAPES, Support::ATTR_UINT32, 0, nullptr },
};

AttributeData* MakeDefault(const PropertyDefault& entry)
{
    switch (entry.m_kind)
    {
    case Support::ATTR_WSTRING:
        return AttributeData::MakeNewWStringAttributeData(kelvra_wstring(entry.m_text));
    case Support::ATTR_UINT16:
        return AttributeData::MakeNewUInt16AttributeData(static_cast<uint16_t>(entry.m_number));
    case Support::ATTR_INT16:
        return AttributeData::MakeNewInt16AttributeData(static_cast<int16_t>(entry.m_number));
    case Support::ATTR_UINT32:
        return AttributeData::MakeNewUInt32AttributeData(static_cast<uint32_t>(entry.m_number));
    case Support::ATTR_INT32:
        return AttributeData::MakeNewInt32AttributeData(static_cast<int32_t>(entry.m_number));
    default:
        return AttributeData::MakeNewUIntNativeAttributeData(entry.m_number);
    }
}

std::string ReadDriverLocale()
{
    try
    {
        return Support::KelvraSettingReader::GetDriverLocale();
    }
    catch (const Support::ErrorException&)
    {
        return std::string();
    }
}

bool IsAttributeKey(DSIConnPropertyKey key)
{
    static const std::vector<bool> attributeKeys = [] {
        std::vector<bool> keys(DSI_CONN_RETURN_VALUE_ESCAPES + 1, false);
        const DSIConnProperties& map = DSIConnProperties::GetInstance();
        for (int attribute = 0; attribute < 20000; ++attribute)
        {
            DSIConnPropertyKey found;
            if (map.MapConnAttrKeyToDSIConnPropKey(attribute, found) && found < static_cast<int>(keys.size()))
            {
                keys[found] = true;
            }
        }
        return keys;
    }();
    return key >= 0 && key < static_cast<int>(attributeKeys.size()) && attributeKeys[key];
}

} // namespace

DSIConnection::DSIConnection(IEnvironment* environment, bool setDefaults) :
    m_properties("DSIConnPropNotFound", "Kelvra::DSI::DSIConnection::SetProperty"),
    m_environment(environment),
    m_transactionListener(nullptr),
    m_driverLocale(ReadDriverLocale()),
    m_locale(m_driverLocale),
    m_appCharEncoding(kelvra_wstring::GetCurrentAppCharEncoding()),
    m_dialogAllowed(false),
    m_parentWindow(nullptr),
    m_warningListener(nullptr),
    m_isResetting(false),
    m_metadataFilterFactory(nullptr)
{
    // A half-made connection frees what it holds through its members.
    if (setDefaults)
    {
        SetDefaultPropertyValues();
    }
    std::unique_ptr<Support::UtilityFactory> utilityFactory(
        m_environment->GetParentDriver()->CreateUtilityFactory());
    m_converterFactory.reset(utilityFactory->CreateSqlConverterFactory());
    m_dataFactory.reset(utilityFactory->CreateSqlDataFactory());
    m_dataTypeUtilities.reset(utilityFactory->CreateSqlDataTypeUtilities());
    m_typeMetadataFactory.reset(utilityFactory->CreateSqlTypeMetadataFactory());
    m_cDataTypeUtilities.reset(utilityFactory->CreateSqlCDataTypeUtilities());
    m_cTypeMetadataFactory.reset(utilityFactory->CreateSqlCTypeMetadataFactory());

    m_cTypeMetadataFactory->SetCCharEncoding(m_appCharEncoding);
    if (m_cTypeMetadataFactory->GetSqlCDataTypeUtilities() == nullptr)
    {
        m_cTypeMetadataFactory->SetSqlCDataTypeUtilities(m_cDataTypeUtilities.get());
    }
    m_typeConversionInfo.reset(new Support::TypeConversionInfo(
        m_cDataTypeUtilities.get(), m_dataTypeUtilities.get(), m_converterFactory.get()));
    m_cDataPool.reset(new Support::SqlCDataPool(m_cTypeMetadataFactory.get()));
}

DSIConnection::~DSIConnection()
{
    // The pool and the conversion information borrow the factories.
    m_cDataPool.reset();
    m_typeConversionInfo.reset();
    m_bulkConverterFactory.reset();
    delete m_metadataFilterFactory;
}

void DSIConnection::SetDefaultPropertyValues()
{
    DSIPropertyUtilities::SetCatalogSupport(this, true);
    DSIPropertyUtilities::SetReadOnly(this, true);
    DSIPropertyUtilities::SetSchemaSupport(this, true);
    DSIPropertyUtilities::SetStoredProcedureSupport(this, false);

    for (const PropertyDefault& entry : PROPERTY_DEFAULTS)
    {
        SetProperty(entry.m_key, MakeDefault(entry));
    }

    // The collation sequence names the database's wide encoding and the
    // default collation.
    std::string collation(kelvra_wstring::GetEncodingName(kelvra_wstring::s_databaseWCharEncoding));
    if (!collation.empty())
    {
        collation += "_";
    }
    kelvra_wstring sequence(collation);
    Support::SharedPtr<ICollation> defaultCollation = DSIColumnMetadata::GetDefaultCollation();
    if (!defaultCollation.IsNull())
    {
        sequence = sequence + defaultCollation->GetCollationName();
    }
    SetProperty(DSI_CONN_COLLATION_SEQ, AttributeData::MakeNewWStringAttributeData(sequence));

    IDriver* driver = m_environment->GetParentDriver();
    SetProperty(DSI_CONN_DRIVER_NAME, driver->GetProperty(DSI_DRIVER_DRIVER_NAME)->Clone());
    SetProperty(DSI_CONN_DRIVER_VER, driver->GetProperty(DSI_DRIVER_DRIVER_VERSION)->Clone());
    SetProperty(DSI_CONN_APP_CHAR_ENCODING,
                AttributeData::MakeNewInt16AttributeData(static_cast<int16_t>(m_appCharEncoding)));
}

Support::SharedPtr<Support::IMessageSource> DSIConnection::GetMessageSource()
{
    return m_environment->GetMessageSource();
}

Support::IWarningListener* DSIConnection::GetWarningListener()
{
    return m_warningListener;
}

void DSIConnection::RegisterWarningListener(Support::IWarningListener* listener)
{
    m_warningListener = listener;
}

void DSIConnection::BeginTransaction()
{
    DSIErrors::Raise("FuncNotSupported");
}

void DSIConnection::Commit()
{
    DSIErrors::Raise("FuncNotSupported");
}

void DSIConnection::Rollback()
{
    DSIErrors::Raise("FuncNotSupported");
}

void DSIConnection::ClonePropertyMap(std::map<DSIConnPropertyKey, AttributeData*>& out)
{
    CriticalSectionLock lock(m_lock);
    m_properties.Clone(out);
}

AttributeData* DSIConnection::GetCustomProperty(int key)
{
    DSIErrors::RaiseForNumber("CustomPropNotFound", key);
}

AttributeType DSIConnection::GetCustomPropertyType(int key)
{
    DSIErrors::RaiseForNumber("CustomPropNotFound", key);
}

bool DSIConnection::IsCustomProperty(int /*key*/)
{
    return false;
}

void DSIConnection::SetCustomProperty(int key, AttributeData* value)
{
    delete value;
    DSIErrors::RaiseForNumber("CustomPropNotFound", key);
}

AttributeData* DSIConnection::GetProperty(DSIConnPropertyKey key)
{
    CriticalSectionLock lock(m_lock);
    return m_properties.Get(key);
}

void DSIConnection::SetProperty(DSIConnPropertyKey key, AttributeData* value)
{
    std::unique_ptr<AttributeData> owned(value);
    if (owned == nullptr)
    {
        DSIErrors::RaiseNullValue("Kelvra::DSI::DSIConnection::SetProperty");
    }
    CriticalSectionLock lock(m_lock);
    if (key == DSI_CONN_CURRENT_CATALOG && !m_isResetting)
    {
        // A catalog of the wrong kind raises the support error here, before
        // anything is stored.
        const kelvra_wstring* catalog = owned->GetWStringValue();
        if (!IsValidCatalog(*catalog))
        {
            DSIErrors::RaiseInvalidCatalog(*catalog);
        }
    }
    m_properties.Set(key, owned.release());
}

void DSIConnection::SetConnectionSettings(const DSIConnSettingRequestMap& settings)
{
    CriticalSectionLock lock(m_lock);
    m_connectionSettings = settings;
}

void DSIConnection::ClearConnectionSettings()
{
    CriticalSectionLock lock(m_lock);
    m_connectionSettings.clear();
}

kelvra_wstring DSIConnection::GetDataSourceName()
{
    CriticalSectionLock lock(m_lock);
    DSIConnSettingRequestMap::const_iterator it = m_connectionSettings.find(DSN_KEY);
    if (it == m_connectionSettings.end() || it->second.GetWStringValue().IsNull())
    {
        return kelvra_wstring("");
    }
    return it->second.GetWStringValue();
}

const std::string& DSIConnection::GetLocale()
{
    CriticalSectionLock lock(m_lock);
    // Looked up each time, so that a reconnect with another locale (or none)
    // is seen. The value becomes part of message-file paths: only a language
    // tag is taken, whatever was asked for.
    std::string requested = m_driverLocale;
    DSIConnSettingRequestMap::const_iterator it = m_connectionSettings.find(LOCALE_KEY);
    if (it != m_connectionSettings.end())
    {
        requested = it->second.GetStringValue();
    }
    m_locale = DSILocale::Choose(requested);
    return m_locale;
}

Support::ILogger* DSIConnection::GetLog()
{
    return m_environment->GetParentDriver()->GetDriverLog();
}

IEnvironment* DSIConnection::GetParentEnvironment()
{
    return m_environment;
}

IMetadataFilterFactory* DSIConnection::CreateMetadataFilterFactory()
{
    return new DSIDefaultMetadataFilterFactory(this);
}

IMetadataFilterFactory* DSIConnection::GetMetadataFilterFactory()
{
    CriticalSectionLock lock(m_lock);
    if (m_metadataFilterFactory == nullptr)
    {
        m_metadataFilterFactory = CreateMetadataFilterFactory();
        if (m_metadataFilterFactory == nullptr)
        {
            DSIErrors::Raise("GenErr1",
                             kelvra_wstring("Kelvra::DSI::DSIConnection::GetMetadataFilterFactory returned NULL"));
        }
    }
    return m_metadataFilterFactory;
}

ISqlToCBulkConverterFactory* DSIConnection::GetSqlToCBulkConverterFactory()
{
    // Statements of the connection may ask first on several threads: exactly
    // one factory is made, and never replaced while the connection lives.
    CriticalSectionLock lock(m_lock);
    if (m_bulkConverterFactory == nullptr)
    {
        const SqlToCBulkConverterFactoryRegistry::Maker maker = SqlToCBulkConverterFactoryRegistry::GetMaker();
        if (nullptr != maker)
        {
            m_bulkConverterFactory.reset(maker(*this));
        }
    }
    return (m_bulkConverterFactory != nullptr) ? m_bulkConverterFactory.get()
                                               : SqlToCBulkConverterFactoryRegistry::GetFactoryWithoutConverters();
}

Support::SqlConverterFactory* DSIConnection::GetSqlConverterFactory()
{
    return m_converterFactory.get();
}

Support::SqlDataFactory* DSIConnection::GetSqlDataFactory()
{
    return m_dataFactory.get();
}

Support::SqlDataTypeUtilities* DSIConnection::GetSqlDataTypeUtilities()
{
    return m_dataTypeUtilities.get();
}

Support::SqlTypeMetadataFactory* DSIConnection::GetSqlTypeMetadataFactory()
{
    return m_typeMetadataFactory.get();
}

Support::SqlCDataTypeUtilities* DSIConnection::GetSqlCDataTypeUtilities()
{
    return m_cDataTypeUtilities.get();
}

void DSIConnection::RenewAppCharEncoding()
{
    CriticalSectionLock lock(m_lock);
    const AttributeData* current = m_properties.Find(DSI_CONN_APP_CHAR_ENCODING);
    if (current != nullptr && current->GetInt16Value() != static_cast<int16_t>(m_appCharEncoding))
    {
        return;
    }
    m_appCharEncoding = kelvra_wstring::GetCurrentAppCharEncoding();
    m_properties.Set(DSI_CONN_APP_CHAR_ENCODING,
                     AttributeData::MakeNewInt16AttributeData(static_cast<int16_t>(m_appCharEncoding)));
    m_cTypeMetadataFactory->SetCCharEncoding(m_appCharEncoding);
}

Support::SqlCTypeMetadataFactory* DSIConnection::GetSqlCTypeMetadataFactory()
{
    return m_cTypeMetadataFactory.get();
}

Support::TypeConversionInfo* DSIConnection::GetTypeConversionInfo()
{
    return m_typeConversionInfo.get();
}

Support::SqlCDataPool* DSIConnection::GetSqlCDataPool()
{
    return m_cDataPool.get();
}

bool DSIConnection::IsSensitiveAttribute(const kelvra_wstring& name)
{
    return name.IsEqual(UID_KEY, false) || name.IsEqual(PWD_KEY, false);
}

void DSIConnection::RegisterTransactionStateListener(ITransactionStateListener* listener)
{
    m_transactionListener = listener;
}

void DSIConnection::Reset()
{
    CriticalSectionLock lock(m_lock);
    struct ResettingFlag
    {
        explicit ResettingFlag(bool& flag) : m_flag(flag) { m_flag = true; }
        ~ResettingFlag() { m_flag = false; }
        bool& m_flag;
    } resetting(m_isResetting);

    // What the driver reports about its data source cannot be changed by the
    // application: keep it, so that a reset connection still describes the
    // same source. Only the attributes go back to their defaults.
    std::vector<DSIConnPropertyKey> driverKeys;
    m_properties.ForEachKey([&driverKeys](DSIConnPropertyKey key) {
        if (!IsAttributeKey(key))
        {
            driverKeys.push_back(key);
        }
    });
    std::vector<std::pair<DSIConnPropertyKey, std::unique_ptr<AttributeData>>> driverValues;
    for (DSIConnPropertyKey key : driverKeys)
    {
        driverValues.emplace_back(key, m_properties.Take(key));
    }
    const auto restoreDriverValues = [this, &driverValues] {
        for (std::pair<DSIConnPropertyKey, std::unique_ptr<AttributeData>>& entry : driverValues)
        {
            m_properties.Set(entry.first, entry.second.release());
        }
    };
    try
    {
        SetDefaultPropertyValues();
    }
    catch (...)
    {
        restoreDriverValues();
        throw;
    }
    restoreDriverValues();
    DoReset();
}

void DSIConnection::ToNativeSQL(const kelvra_wstring& in, kelvra_wstring& out)
{
    out = in;
}

void DSIConnection::OnCancel()
{
}

void DSIConnection::ClearCancel()
{
}

std::map<unsigned int, ConnectionSettingInfo>& DSIConnection::GetConnectionSettingInfo()
{
    return m_settingInfo;
}

void DSIConnection::SetAppDialogInfo(bool dialogAllowed, void* parentWindow)
{
    m_dialogAllowed = dialogAllowed;
    m_parentWindow = parentWindow;
}

bool DSIConnection::IsValidCatalog(const kelvra_wstring& /*catalog*/)
{
    return true;
}

bool DSIConnection::IsDialogAllowed()
{
    return m_dialogAllowed;
}

void* DSIConnection::GetParentWindowHandle()
{
    return m_parentWindow;
}

const Variant& DSIConnection::GetRequiredSetting(const kelvra_wstring& key, const DSIConnSettingRequestMap& settings)
{
    DSIConnSettingRequestMap::const_iterator it = settings.find(key);
    if (it == settings.end())
    {
        DSIExceptionUtilities::DSIThrowRequiredSettingNotFoundException(key);
    }
    return it->second;
}

bool DSIConnection::GetOptionalSetting(const kelvra_wstring& key, const DSIConnSettingRequestMap& settings,
                                       const Variant** out)
{
    DSIConnSettingRequestMap::const_iterator it = settings.find(key);
    if (it == settings.end())
    {
        return false;
    }
    *out = &it->second;
    return true;
}

const Variant& DSIConnection::GetOptionalSettingOrDefault(const kelvra_wstring& key,
                                                          const DSIConnSettingRequestMap& settings,
                                                          const Variant& fallback)
{
    DSIConnSettingRequestMap::const_iterator it = settings.find(key);
    return it == settings.end() ? fallback : it->second;
}

void DSIConnection::VerifyRequiredSetting(const kelvra_wstring& key, const DSIConnSettingRequestMap& settings,
                                          DSIConnSettingResponseMap& response, bool emptyCountsAsGiven)
{
    VerifySetting(key, settings, std::vector<Variant>(1, Variant(kelvra_wstring("?"))), response,
                  emptyCountsAsGiven, Support::SETTING_REQUIRED);
}

void DSIConnection::VerifyOptionalSetting(const kelvra_wstring& key, const DSIConnSettingRequestMap& settings,
                                          DSIConnSettingResponseMap& response, bool emptyCountsAsGiven)
{
    VerifySetting(key, settings, std::vector<Variant>(1, Variant(kelvra_wstring("?"))), response,
                  emptyCountsAsGiven, Support::SETTING_OPTIONAL);
}

void DSIConnection::VerifyRequiredSetting(const kelvra_wstring& key, const DSIConnSettingRequestMap& settings,
                                          const std::vector<Variant>& values, DSIConnSettingResponseMap& response,
                                          bool emptyCountsAsGiven)
{
    VerifySetting(key, settings, values, response, emptyCountsAsGiven, Support::SETTING_REQUIRED);
}

void DSIConnection::VerifyOptionalSetting(const kelvra_wstring& key, const DSIConnSettingRequestMap& settings,
                                          const std::vector<Variant>& values, DSIConnSettingResponseMap& response,
                                          bool emptyCountsAsGiven)
{
    VerifySetting(key, settings, values, response, emptyCountsAsGiven, Support::SETTING_OPTIONAL);
}

void DSIConnection::VerifySetting(const kelvra_wstring& key, const DSIConnSettingRequestMap& settings,
                                  const std::vector<Variant>& values, DSIConnSettingResponseMap& response,
                                  bool emptyCountsAsGiven, Support::ConnectionSettingStatus status)
{
    DSIConnSettingRequestMap::const_iterator it = settings.find(key);
    if (it != settings.end())
    {
        if (emptyCountsAsGiven || !it->second.GetStringValue().empty())
        {
            return;
        }
    }
    std::unique_ptr<Support::ConnectionSetting> wanted(new Support::ConnectionSetting(status));
    wanted->SetLabel(key);
    wanted->SetAllowEmpty(emptyCountsAsGiven);
    for (const Variant& value : values)
    {
        wanted->InsertValue(value);
    }
    Support::ConnectionSetting*& slot = response[key];
    delete slot;
    slot = wanted.release();
}

bool IConnection::IsValueSupported(DSIConnPropertyKey key, const AttributeData& value)
{
    if (key != DSI_CONN_ACCESS_MODE && key != DSI_CONN_AUTOCOMMIT)
    {
        return true;
    }
    uint64_t number = 0;
    return DSIAttributeValues::TryGetUnsigned(value, number) && number <= 1;
}

} // namespace DSI
} // namespace Kelvra
