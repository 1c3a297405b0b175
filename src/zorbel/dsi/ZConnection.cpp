#include "zorbel/dsi/ZConnection.h"

#include "zorbel/dsi/ZStatement.h"

#include "dsi/core/IEnvironment.h"
#include "dsi/properties/DSIPropertyUtilities.h"
#include "support/interfaces/ILogger.h"
#include "support/interfaces/IMessageSource.h"
#include "support/interfaces/IWarningListener.h"
#include "support/security/SecretSettingNames.h"
#include "support/security/UrlSafety.h"
#include "support/settings/AttributeData.h"
#include "zorbel/AsciiText.h"
#include "zorbel/ZErrors.h"
#include "zorbel/Zorbel.h"
#include "zorbel/dialect/NativeSqlTranslation.h"
#include "zorbel/dsi/ZDriverSettings.h"
#include "zorbel/dsi/ZMetadataFilterFactory.h"
#include "zorbel/dsi/ZSettingChecks.h"
#include "zorbel/http/CallScope.h"
#include "zorbel/http/HttpTransport.h"
#include "zorbel/http/ProxySettings.h"
#include "zorbel/metadata/HiveMetadata.h"
#include "zorbel/metadata/PrestoMetadata.h"
#include "zorbel/rest/HiveInterface.h"
#include "zorbel/rest/InterfaceSettings.h"
#include "zorbel/rest/PrestoInterface.h"
#include "zorbel/rest/SornaInterface.h"
#include "zorbel/rest/SparkInterface.h"

#include <sqlext.h>

namespace ZorbelODBC {

using Kelvra::DSI::DSIConnSettingRequestMap;
using Kelvra::Support::AttributeData;
using Kelvra::Support::kelvra_wstring;
using Kelvra::Support::Variant;
using zorbel::ZErrors;

namespace {

const char* const LOG_NAMESPACE = "ZorbelODBC";
const char* const LOG_CLASS = "ZConnection";

const int64_t DEFAULT_MAX_CHAR_SIZE = 100000;
// Column sizes reach applications as 32-bit SQLINTEGER values (SQLGetTypeInfo,
// SQLColumns): a larger size would come back negative.
const int64_t MAX_MAX_CHAR_SIZE = 2147483647;

// What the translation writes with its ODBC meaning for each engine family
// (SQLGetInfo's function, interval, literal and LIKE-escape masks): nothing is
// advertised that an engine would run with another meaning or not at all.
// Hive and Spark: every string function but DIFFERENCE; every numeric function
// but TRUNCATE; every time and date function but CURTIME and CURRENT_TIME (no
// TIME type); intervals but fractions of a second; no time literals; no LIKE
// escape character for a pattern that is not a constant.
const uint32_t HIVE_STRING_FUNCTIONS = 0xFF7FFF;
const uint32_t HIVE_NUMERIC_FUNCTIONS = 0x7FFFFF;
const uint32_t HIVE_TIMEDATE_FUNCTIONS = 0x1BFDFF;
const uint32_t HIVE_TIMEDATE_INTERVALS = 0x1FE;
const uint32_t HIVE_DATETIME_LITERALS = 0xFFFD;
// Presto and the SQL command engine: every string function but DIFFERENCE and
// SOUNDEX; every numeric function but RAND (no seeded form); all the rest.
const uint32_t PRESTO_STRING_FUNCTIONS = 0xFD7FFF;
const uint32_t PRESTO_NUMERIC_FUNCTIONS = 0xFDFFFF;
const uint32_t PRESTO_TIMEDATE_FUNCTIONS = 0x1FFFFF;
const uint32_t PRESTO_TIMEDATE_INTERVALS = 0x1FF;
const uint32_t PRESTO_DATETIME_LITERALS = 0xFFFF;
// DATABASE, IFNULL and USER; CONVERT and CAST.
const uint32_t SYSTEM_FUNCTIONS = 0x7;
const uint32_t CONVERT_AND_CAST = 0x3;

// SQL_CVT_VARCHAR | SQL_CVT_WVARCHAR, and that with SQL_CVT_BIGINT.
const uint32_t CONVERT_TO_TEXT = 0x800100;
const uint32_t CONVERT_TO_TEXT_OR_BIGINT = 0x804100;

const wchar_t* const SHORT_KEYWORDS =
    L"CUBE,LIMIT,GROUPING,LOCALTIME,LOCALTIMESTAMP,NORMALIZE,RECURSIVE,ROLLUP,UESCAPE,UNNEST";

const wchar_t* const HIVE_KEYWORDS =
    L"ADMIN,AFTER,ANALYZE,ARCHIVE,BEFORE,BUCKET,BUCKETS,CHANGE,CLUSTER,CLUSTERED,CLUSTERSTATUS,COLLECTION,"
    L"COLUMNS,COMMENT,COMPACT,COMPACTIONS,COMPUTE,CONCATENATE,CONF,CUBE,DATA,DATABASE,DATABASES,DATETIME,"
    L"DBPROPERTIES,DEFINED,DELIMITED,DEPENDENCY,DIRECTORIES,DIRECTORY,DISABLE,DISTRIBUTE,DUMP,ELEM_TYPE,ENABLE,"
    L"ESCAPED,EXCHANGE,EXCLUSIVE,EXPLAIN,EXPORT,EXTENDED,FIELDS,FILE,FILEFORMAT,FOLLOWING,FORMAT,FORMATTED,"
    L"FUNCTION,FUNCTIONS,GROUPING,HOLD_DDLTIME,IDXPROPERTIES,IF,IGNORE,IMPORT,INDEXES,INPATH,INPUTDRIVER,"
    L"INPUTFORMAT,ITEMS,JAR,KEYS,KEY_TYPE,LATERAL,LESS,LIMIT,LINES,LOAD,LOCATION,LOCK,LOCKS,LOGICAL,LONG,MACRO,"
    L"MAPJOIN,MATCHED,MATERIALIZED,MERGE,METADATA,MINUS,MORE,MSCK,NOSCAN,NO_DROP,OFFLINE,OUT,OUTPUTDRIVER,"
    L"OUTPUTFORMAT,OVER,OVERWRITE,OWNER,PARTIALSCAN,PARTITION,PARTITIONED,PARTITIONS,PERCENT,PLUS,PRECEDING,"
    L"PRETTY,PRINCIPALS,PROTECTION,PURGE,RANGE,READONLY,READS,REBUILD,RECORDREADER,RECORDWRITER,REDUCE,REGEXP,"
    L"RELOAD,RENAME,REPAIR,REPL,REPLACE,REPLICATION,REWRITE,RLIKE,ROLE,ROLES,ROLLUP,ROW,SCHEMAS,SEMI,SERDE,"
    L"SERDEPROPERTIES,SERVER,SETS,SHARED,SHOW,SHOW_DATABASE,SKEWED,SORT,SORTED,SSL,STATISTICS,STATUS,STORED,"
    L"STREAMTABLE,TABLES,TABLESAMPLE,TBLPROPERTIES,TERMINATED,TOUCH,TRANSACTIONS,TRANSFORM,TRIGGER,TRUNCATE,"
    L"UNARCHIVE,UNBOUNDED,UNDO,UNIONTYPE,UNIQUEJOIN,UNLOCK,UNSET,UNSIGNED,URI,USE,UTC,UTCTIMESTAMP,UTC_TMESTAMP,"
    L"VALUE_TYPE,WHILE,WINDOW";

AttributeData* WideText(const wchar_t* text)
{
    return AttributeData::MakeNewWStringAttributeData(kelvra_wstring(text));
}

// The setting's text, or `fallback` when the key is absent.
std::string OptionalText(const kelvra_wstring& key, const DSIConnSettingRequestMap& settings,
                         const std::string& fallback)
{
    const Variant* value = nullptr;
    return Kelvra::DSI::DSIConnection::GetOptionalSetting(key, settings, &value) ? value->GetStringValue()
                                                                                  : fallback;
}

// A setting the connection cannot do without; its absence is a mistake in the
// configuration, named with what the key is for and where it is set.
std::string RequiredText(const kelvra_wstring& key, const DSIConnSettingRequestMap& settings, const char* meaning)
{
    const Variant* value = nullptr;
    if (!Kelvra::DSI::DSIConnection::GetOptionalSetting(key, settings, &value))
    {
        ZErrors::Raise(Kelvra::Support::DIAG_GENERAL_ERROR, "ZMissingSetting", {ZErrors::ToUtf8(key), meaning});
    }
    return value->GetStringValue();
}

uint32_t ConnectionProperty(Kelvra::DSI::DSIConnection& connection, Kelvra::DSI::DSIConnPropertyKey key)
{
    const AttributeData* value = connection.GetProperty(key);
    return value != nullptr ? value->GetUInt32Value() : 0;
}

bool OptionalBool(const kelvra_wstring& key, const DSIConnSettingRequestMap& settings, bool fallback)
{
    const Variant* value = nullptr;
    return Kelvra::DSI::DSIConnection::GetOptionalSetting(key, settings, &value) ? value->GetBoolValue() : fallback;
}

// Every value that becomes part of a request's header lines or its URL: the
// token header, the request line, the proxy and its credentials, the region in
// the store's signature, and the store endpoints of the driver's file. None may
// hold a line break that would start a header of its own.
void RefuseControlCharactersInRequests(const DSIConnSettingRequestMap& settings, const zorbel::InterfaceSettings& in,
                                       const ProxySettings* proxy)
{
    const Variant* given = nullptr;
    const std::string endpointKey = Kelvra::DSI::DSIConnection::GetOptionalSetting(Z_ENDPOINT_KEY, settings, &given)
                                        ? ZErrors::ToUtf8(Z_ENDPOINT_KEY)
                                        : std::string(Z_INI_DEFAULT_ENDPOINT);
    const std::pair<std::string, const std::string*> values[] = {
        {endpointKey, &in.endpoint},
        {ZErrors::ToUtf8(Z_APITOKEN_KEY), &in.apiToken},
        {ZErrors::ToUtf8(Z_BUCKET_REGION), &in.bucketRegion},
        {Z_INI_S3_ENDPOINT, &in.http.m_s3Endpoint},
        {Z_INI_AZURE_BLOB_ENDPOINT, &in.http.m_azureBlobEndpoint},
        {Z_INI_ORACLE_BMC_HOST, &in.http.m_oracleBmcHost},
        {ZErrors::ToUtf8(Z_PROXY_HOST), proxy != nullptr ? &proxy->m_host : nullptr},
        {ZErrors::ToUtf8(Z_PROXY_USERNAME), proxy != nullptr ? &proxy->m_userName : nullptr},
        {ZErrors::ToUtf8(Z_PROXY_PASSWORD), proxy != nullptr ? &proxy->m_password : nullptr},
    };
    for (const auto& value : values)
    {
        if (value.second != nullptr)
        {
            ZSettingChecks::RefuseControlCharacters(value.first, *value.second);
        }
    }
}

} // namespace

ZConnection::ZConnection(Kelvra::DSI::IEnvironment* environment) :
    Kelvra::DSI::DSIConnection(environment, true),
    m_logger(environment->GetLog()),
    m_interfaceType(INTERFACE_NONE)
{
    SetConnectionPropertyValues();
}

const wchar_t* ZConnection::HiveKeywords()
{
    return HIVE_KEYWORDS;
}

ZConnection::~ZConnection()
{
    m_interface.reset();
}

void ZConnection::SetConnectionPropertyValues()
{
    using namespace Kelvra::DSI;
    SetProperty(DSI_CONN_IDENTIFIER_QUOTE_CHAR, WideText(L"`"));
    SetProperty(DSI_CONN_SERVER_NAME, WideText(L"ZorbelODBC"));
    SetProperty(DSI_CONN_DBMS_VER, WideText(L"0.8.1"));
    SetProperty(DSI_CONN_CATALOG_NAME, WideText(L"N"));
    SetProperty(DSI_CONN_CATALOG_TERM, WideText(L""));
    SetProperty(DSI_CONN_CATALOG_USAGE, AttributeData::MakeNewUInt32AttributeData(0));
    SetProperty(DSI_CONN_CONVERT_FUNCTIONS, AttributeData::MakeNewUInt32AttributeData(2)); // SQL_FN_CVT_CAST
    // The service runs statements that change data and schema, each on its
    // own: not read-only, no transactions. Switching auto-commit off is then
    // answered with 01S02, auto-commit staying on.
    DSIPropertyUtilities::SetReadOnly(this, false);
    const DSIConnPropertyKey noConversions[] = {
        DSI_CONN_CONVERT_BINARY,       DSI_CONN_CONVERT_CHAR,         DSI_CONN_CONVERT_GUID,
        DSI_CONN_CONVERT_DATE,         DSI_CONN_CONVERT_DECIMAL,      DSI_CONN_CONVERT_FLOAT,
        DSI_CONN_CONVERT_INTERVAL_DAY_TIME, DSI_CONN_CONVERT_INTERVAL_YEAR_MONTH, DSI_CONN_CONVERT_LONGVARBINARY,
        DSI_CONN_CONVERT_LONGVARCHAR,  DSI_CONN_CONVERT_NUMERIC,      DSI_CONN_CONVERT_SMALLINT,
        DSI_CONN_CONVERT_TINYINT,      DSI_CONN_CONVERT_TIME,         DSI_CONN_CONVERT_VARBINARY,
        DSI_CONN_CONVERT_WCHAR,        DSI_CONN_CONVERT_WLONGVARCHAR,
    };
    for (DSIConnPropertyKey key : noConversions)
    {
        SetProperty(key, AttributeData::MakeNewUInt32AttributeData(0));
    }
}

void ZConnection::SetConversionBitmasks(bool hiveFamily)
{
    using namespace Kelvra::DSI;
    const DSIConnPropertyKey toText[] = {DSI_CONN_CONVERT_BIGINT,    DSI_CONN_CONVERT_BIT,
                                         DSI_CONN_CONVERT_DOUBLE,    DSI_CONN_CONVERT_TIMESTAMP,
                                         DSI_CONN_CONVERT_VARCHAR,   DSI_CONN_CONVERT_WVARCHAR};
    for (DSIConnPropertyKey key : toText)
    {
        SetProperty(key, AttributeData::MakeNewUInt32AttributeData(CONVERT_TO_TEXT));
    }
    SetProperty(DSI_CONN_NULL_COLLATION, AttributeData::MakeNewUInt16AttributeData(hiveFamily ? 4 : 1));
    // The Hive family keeps the framework's conformance (entry level); set
    // anyway, so that a reconnect to another engine does not keep the last one's.
    SetProperty(DSI_CONN_SQL_CONFORMANCE, AttributeData::MakeNewUInt32AttributeData(hiveFamily ? 1 : 8));
    SetProperty(DSI_CONN_CONVERT_INTEGER,
                AttributeData::MakeNewUInt32AttributeData(hiveFamily ? CONVERT_TO_TEXT_OR_BIGINT : 0));
    SetProperty(DSI_CONN_CONVERT_REAL, AttributeData::MakeNewUInt32AttributeData(hiveFamily ? CONVERT_TO_TEXT : 0));
}

void ZConnection::Connect(const DSIConnSettingRequestMap& settings)
{
    m_logger->LogFunctionEntrance(LOG_NAMESPACE, LOG_CLASS, "Connect");
    Disconnect();
    SetConnectionSettings(settings);
    // Every request of the connect ends by SQL_ATTR_LOGIN_TIMEOUT, else by
    // SQL_ATTR_CONNECTION_TIMEOUT, when the application set one.
    const uint32_t login = ConnectionProperty(*this, Kelvra::DSI::DSI_CONN_LOGIN_TIMEOUT);
    zorbel::CallLimits limits =
        login != 0 ? zorbel::CallScope::Current().Within(zorbel::TimeLimit::LOGIN, login)
                   : zorbel::CallScope::Current().Within(
                         zorbel::TimeLimit::CONNECTION,
                         ConnectionProperty(*this, Kelvra::DSI::DSI_CONN_CONNECTION_TIMEOUT));
    limits.m_connecting = true;
    const zorbel::CallScope scope(limits);
    try
    {
        zorbel::InterfaceSettings interfaceSettings;
        std::string dsi;
        ReadSettings(settings, interfaceSettings, dsi);
        LogSettings(settings);
        CreateInterface(settings, dsi, interfaceSettings);
    }
    catch (...)
    {
        Disconnect();
        throw;
    }
}

void ZConnection::ReadSettings(const DSIConnSettingRequestMap& settings, zorbel::InterfaceSettings& out,
                               std::string& dsi)
{
    out.endpoint = OptionalText(Z_ENDPOINT_KEY, settings, ZDriverSettings::ReadDefaultEndpoint());

    const Variant* maxCharSize = nullptr;
    if (GetOptionalSetting(Z_MAX_CHAR_SIZE, settings, &maxCharSize) && !maxCharSize->GetWStringValue().IsEmpty())
    {
        out.maxCharLength = ZSettingChecks::WholeNumber(ZErrors::ToUtf8(Z_MAX_CHAR_SIZE),
                                                        maxCharSize->GetStringValue(), 1, MAX_MAX_CHAR_SIZE);
    }
    else
    {
        out.maxCharLength = DEFAULT_MAX_CHAR_SIZE;
    }

    dsi = RequiredText(Z_DSI_KEY, settings, "the engine: Hive, Presto, Spark or SQLCommand");
    out.apiToken = RequiredText(Z_APITOKEN_KEY, settings, "the account's API token");
    out.clusterLabel = RequiredText(Z_LABEL_KEY, settings, "the cluster that runs the commands; it may be empty");

    m_proxySettings.reset();
    if (OptionalText(Z_PROXY_ENABLED, settings, "false") == "true")
    {
        const std::string host = RequiredText(Z_PROXY_HOST, settings, "the proxy's host, with PROXY_ENABLED=true");
        const std::string port = RequiredText(Z_PROXY_PORT, settings, "the proxy's port, with PROXY_ENABLED=true");
        long parsedPort = 0;
        if (!ProxySettings::ParsePort(port, parsedPort))
        {
            ZErrors::Raise(Kelvra::Support::DIAG_GENERAL_ERROR, "ZInvalidProxyPort", {port});
        }
        const std::string user = OptionalText(Z_PROXY_USERNAME, settings, "");
        const std::string password = OptionalText(Z_PROXY_PASSWORD, settings, "");
        const std::string type = OptionalText(Z_PROXY_TYPE, settings, "HTTP");
        // An empty value counts as unset; any other stays an HTTP proxy.
        if (!type.empty() && !zorbel::HttpTransport::IsProxyTypeName(type))
        {
            WarnOfUnknownProxyType(type);
        }
        m_proxySettings.reset(new ProxySettings(host, port, user, password, type));
    }
    out.proxySettings = m_proxySettings.get();

    out.schemaName = OptionalText(Z_SCHEMA_NAME, settings, "");
    out.appendLimit = OptionalBool(kelvra_wstring(Z_APPEND_LIMIT), settings, false);
    out.streamResults = OptionalBool(kelvra_wstring(Z_STREAM_RESULTS), settings, false);
    out.catalog = OptionalText(Z_CATALOG_KEY, settings, "");
    m_catalogName.reset(new kelvra_wstring(ZErrors::ToWide(out.catalog)));
    if (!out.catalog.empty())
    {
        m_logger->LogDebug(LOG_NAMESPACE, LOG_CLASS, "Connect", "Catalog name is : %s", out.catalog.c_str());
    }
    out.useS3 = OptionalBool(kelvra_wstring(Z_USE_S3), settings, true);
    out.bucketRegion = OptionalText(Z_BUCKET_REGION, settings, "");
    if (!out.bucketRegion.empty())
    {
        m_logger->LogDebug(LOG_NAMESPACE, LOG_CLASS, "Connect", "Provided region is : %s", out.bucketRegion.c_str());
    }
    out.http = ZDriverSettings::ReadHttpSettings();
    out.downloadChunkSize = ZDriverSettings::ReadDownloadChunkSize();
    RefuseControlCharactersInRequests(settings, out, m_proxySettings.get());
    if (Kelvra::Support::UrlSafety::IsCleartextToRemoteHost(out.endpoint))
    {
        m_logger->LogWarning(LOG_NAMESPACE, LOG_CLASS, "Connect",
                             "The API token goes unencrypted over plain HTTP to %s, which is not a loopback "
                             "address: use an https:// endpoint unless every network on the way is trusted.",
                             Kelvra::Support::UrlSafety::HideCredentials(out.endpoint).c_str());
    }
}

void ZConnection::WarnOfUnknownProxyType(const std::string& type)
{
    const std::string key = ZErrors::ToUtf8(Z_PROXY_TYPE);
    const std::string names = zorbel::HttpTransport::ProxyTypeNames();
    m_logger->LogWarning(LOG_NAMESPACE, LOG_CLASS, "Connect",
                         "%s '%s' is none of the proxy types %s (matched exactly, case included): the proxy is "
                         "spoken to as an HTTP proxy.",
                         key.c_str(), type.c_str(), names.c_str());
    Kelvra::Support::IWarningListener* listener = GetWarningListener();
    if (listener == nullptr)
    {
        return;
    }
    // The interface takes no parameters with a keyed warning: the message is
    // made here as the diagnostics would make it.
    const kelvra_wstring messageKey("ZUnknownProxyType");
    kelvra_wstring text(messageKey);
    int32_t nativeCode = -1;
    try
    {
        GetMessageSource()->LoadMessage(GetLocale(), messageKey, zorbel::ZORBEL_MESSAGE_COMPONENT,
                                        {ZErrors::ToWide(key), ZErrors::ToWide(type), ZErrors::ToWide(names)}, text,
                                        nativeCode);
    }
    catch (...)
    {
        // A warning never fails the connect: its key stands in for its text.
    }
    listener->PostPreformattedWarning(Kelvra::Support::DIAG_GENERAL_WARNING, nativeCode, text, -1, -1);
}

void ZConnection::LogSettings(const DSIConnSettingRequestMap& settings)
{
    for (const auto& setting : settings)
    {
        const std::string key = ZErrors::ToUtf8(setting.first);
        // By the names that stand in the key, not the key alone: no value of a
        // key that holds a secret's name reaches the log, whatever its spelling.
        if (Kelvra::Support::SecretSettingNames::IsSecret(key))
        {
            continue;
        }
        m_logger->LogDebug(LOG_NAMESPACE, LOG_CLASS, "Connect", "%s = %s", key.c_str(),
                           Kelvra::Support::UrlSafety::HideCredentials(setting.second.GetStringValue()).c_str());
    }
}

void ZConnection::CreateInterface(const DSIConnSettingRequestMap& settings, const std::string& dsi,
                                  zorbel::InterfaceSettings& interfaceSettings)
{
    const InterfaceType type = getInterfaceType(dsi);
    switch (type)
    {
    case INTERFACE_PRESTO:
        m_interface.reset(new zorbel::PrestoInterface(interfaceSettings, m_logger));
        break;
    case INTERFACE_HIVE:
        interfaceSettings.streamResults = false;
        m_interface.reset(new zorbel::HiveInterface(interfaceSettings, m_logger));
        break;
    case INTERFACE_SPARK:
    {
        const std::string appId = RequiredText(Z_APPID_KEY, settings, "the Spark application id, which Spark needs");
        if (appId.empty())
        {
            m_logger->LogError(LOG_NAMESPACE, LOG_CLASS, "Connect", "App Id is empty");
        }
        // The id becomes part of the command path: digits only.
        if (!zorbel::AsciiText::IsAllDigits(appId))
        {
            ZErrors::Raise(Kelvra::Support::DIAG_GENERAL_ERROR, "ZInvalidAPPID");
        }
        interfaceSettings.streamResults = false;
        m_interface.reset(new zorbel::SparkInterface(interfaceSettings, appId, m_logger));
        break;
    }
    case INTERFACE_SQL_COMMAND:
        interfaceSettings.clusterLabel.clear();
        interfaceSettings.streamResults = false;
        m_interface.reset(new zorbel::SornaInterface(interfaceSettings, m_logger));
        break;
    case INTERFACE_NONE:
    default:
        m_logger->LogError(LOG_NAMESPACE, LOG_CLASS, "Connect", "Invalid DSI");
        ZErrors::Raise(Kelvra::Support::DIAG_GENERAL_ERROR, "ZInvalidDSI", {dsi});
    }
    m_interface->Open();
    // Presto reads its catalog from its own tables; the other engines ask
    // the service's metadata paths.
    if (type == INTERFACE_PRESTO)
    {
        m_catalogMetadata.reset(new zorbel::PrestoMetadata(*m_interface));
    }
    else
    {
        m_catalogMetadata.reset(new zorbel::HiveMetadata(*m_interface));
    }
    m_interfaceType = type;
    SetEngineProperties(type);
}

void ZConnection::SetEngineProperties(InterfaceType type)
{
    using namespace Kelvra::DSI;
    const bool presto = type == INTERFACE_PRESTO;
    const bool hiveFamily = type == INTERFACE_HIVE || type == INTERFACE_SPARK;
    const std::string& name = type == INTERFACE_PRESTO  ? Z_PRESTO_STR
                              : type == INTERFACE_HIVE  ? Z_HIVE_STR
                              : type == INTERFACE_SPARK ? Z_SPARK_STR
                                                        : Z_SORNA_STR;
    SetProperty(DSI_CONN_DBMS_NAME, AttributeData::MakeNewWStringAttributeData(ZErrors::ToWide(name)));
    SetProperty(DSI_CONN_CATALOG_NAME, WideText(presto ? L"Y" : L"N"));
    SetProperty(DSI_CONN_CATALOG_TERM, WideText(presto ? L"catalog" : L""));
    SetProperty(DSI_CONN_CATALOG_USAGE, AttributeData::MakeNewUInt32AttributeData(presto ? 31 : 0));
    // Hive and Spark read a backquoted name without regard to case, and Presto
    // folds a quoted name to lower case as it does an unquoted one; all three
    // keep names in lower case. Identifier arguments of the catalog functions
    // follow (`Orders` finds orders there, as it does in a statement).
    SetProperty(DSI_CONN_QUOTED_IDENTIFIER_CASE,
                AttributeData::MakeNewUInt16AttributeData(hiveFamily || presto ? SQL_IC_LOWER : SQL_IC_SENSITIVE));
    SetProperty(DSI_CONN_KEYWORDS, WideText(type == INTERFACE_HIVE ? HIVE_KEYWORDS
                                            : type == INTERFACE_SPARK ? L""
                                                                      : SHORT_KEYWORDS));
    SetConversionBitmasks(hiveFamily);
    SetFunctionBitmasks(hiveFamily);
}

void ZConnection::SetFunctionBitmasks(bool hiveFamily)
{
    using namespace Kelvra::DSI;
    const std::pair<DSIConnPropertyKey, uint32_t> masks[] = {
        {DSI_CONN_STRING_FUNCTIONS, hiveFamily ? HIVE_STRING_FUNCTIONS : PRESTO_STRING_FUNCTIONS},
        {DSI_CONN_NUMERIC_FUNCTIONS, hiveFamily ? HIVE_NUMERIC_FUNCTIONS : PRESTO_NUMERIC_FUNCTIONS},
        {DSI_CONN_TIMEDATE_FUNCTIONS, hiveFamily ? HIVE_TIMEDATE_FUNCTIONS : PRESTO_TIMEDATE_FUNCTIONS},
        {DSI_CONN_SYSTEM_FUNCTIONS, SYSTEM_FUNCTIONS},
        {DSI_CONN_TIMEDATE_ADD_INTERVALS, hiveFamily ? HIVE_TIMEDATE_INTERVALS : PRESTO_TIMEDATE_INTERVALS},
        {DSI_CONN_TIMEDATE_DIFF_INTERVALS, hiveFamily ? HIVE_TIMEDATE_INTERVALS : PRESTO_TIMEDATE_INTERVALS},
        {DSI_CONN_DATETIME_LITERALS, hiveFamily ? HIVE_DATETIME_LITERALS : PRESTO_DATETIME_LITERALS},
        {DSI_CONN_CONVERT_FUNCTIONS, CONVERT_AND_CAST},
    };
    for (const auto& mask : masks)
    {
        SetProperty(mask.first, AttributeData::MakeNewUInt32AttributeData(mask.second));
    }
    SetProperty(DSI_CONN_LIKE_ESCAPE_CLAUSE, WideText(hiveFamily ? L"N" : L"Y"));
}

Kelvra::DSI::IStatement* ZConnection::CreateStatement()
{
    return new ZStatement(this, m_interface.get(), m_catalogMetadata.get());
}

Kelvra::DSI::IMetadataFilterFactory* ZConnection::CreateMetadataFilterFactory()
{
    return new ZMetadataFilterFactory(this);
}

void ZConnection::Disconnect()
{
    m_catalogMetadata.reset();
    m_interface.reset();
    m_proxySettings.reset();
    m_catalogName.reset();
    m_interfaceType = INTERFACE_NONE;
    ClearConnectionSettings();
}

Kelvra::Support::ILogger* ZConnection::GetLog()
{
    return m_logger;
}

bool ZConnection::PromptDialog(Kelvra::DSI::DSIConnSettingResponseMap&, Kelvra::DSI::DSIConnSettingRequestMap&, void*,
                               Kelvra::DSI::PromptType)
{
    return false;
}

void ZConnection::ToNativeSQL(const kelvra_wstring& in, kelvra_wstring& out)
{
    NativeSqlTranslation::ToNativeSQL(this, GetConnectionSettings(), m_logger, m_catalogName.get(), in, out);
}

void ZConnection::UpdateConnectionSettings(const DSIConnSettingRequestMap& settings,
                                           Kelvra::DSI::DSIConnSettingResponseMap& response)
{
    VerifyRequiredSetting(Z_APITOKEN_KEY, settings, response, true);
    VerifyRequiredSetting(Z_DSI_KEY, settings, response, true);
    VerifyRequiredSetting(Z_LABEL_KEY, settings, response, true);
    VerifyOptionalSetting(Z_ENDPOINT_KEY, settings, response, true);
}

void ZConnection::DoReset()
{
}

} // namespace ZorbelODBC
