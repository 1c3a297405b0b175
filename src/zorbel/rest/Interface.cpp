#include "zorbel/rest/Interface.h"

#include "support/exceptions/ErrorException.h"
#include "support/interfaces/ILogger.h"
#include "zorbel/ZErrors.h"
#include "zorbel/Zorbel.h"
#include "zorbel/http/CallScope.h"
#include "zorbel/http/HttpTransport.h"
#include "zorbel/http/JsonText.h"
#include "zorbel/http/UrlText.h"
#include "zorbel/rest/ServiceAccount.h"
#include "zorbel/rest/ServiceTypes.h"
#include "zorbel/rest/Utils.h"
#include "zorbel/storage/StorageClientFactory.h"
#include "zorbel/storage/ZCloudStorageClient.h"
#include "zorbel/storage/ZUnsupportedStorageClient.h"

#include <rapidjson/document.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <sqlext.h>

#include <cstring>
#include <functional>

namespace zorbel {

namespace {

const char* const LOG_NAMESPACE = "zorbel";
const int MAX_ATTEMPTS = 6;
const char* const HIVE_PATH = "api/v1.2/hive";
const char* const KILL_BODY = "{\"status\": \"kill\"}";
// The line the service puts after inline rows that it cut short.
const std::string TRUNCATION_TRAILER = "\r\n<font color=red>Results are limited by ";
const std::string TRUNCATION_END = ".</font>\n";

using Kelvra::Support::DIAG_GENERAL_ERROR;
using Kelvra::Support::DIAG_OPERATION_CANCELED;

// The string member, or "" when it is missing or not a string.
std::string StringMember(const rapidjson::Value& object, const char* name)
{
    if (!object.IsObject())
    {
        return std::string();
    }
    rapidjson::Value::ConstMemberIterator member = object.FindMember(name);
    if (member == object.MemberEnd() || !member->value.IsString())
    {
        return std::string();
    }
    return std::string(member->value.GetString(), member->value.GetStringLength());
}

bool HasMember(const rapidjson::Value& object, const char* name)
{
    return object.IsObject() && object.HasMember(name);
}

// The service answered with its own error object: asking again gets the same.
bool IsServiceError(const Kelvra::Support::ErrorException& error)
{
    return error.GetMessageKeyOrText() == Kelvra::Support::kelvra_wstring("ZServerError");
}

// A refused token, a call that was cancelled or ran out of time, or a reply
// past its bound: another attempt fails alike.
bool EndsTheAttempts(const Kelvra::Support::ErrorException& error)
{
    const Kelvra::Support::DiagState state = error.GetStateKey();
    return state == Kelvra::Support::DIAG_INVALID_AUTH_SPEC || state == DIAG_OPERATION_CANCELED ||
           CallScope::Current().Expired() ||
           error.GetMessageKeyOrText() == Kelvra::Support::kelvra_wstring("ZReplyTooLarge") ||
           error.GetMessageKeyOrText() == Kelvra::Support::kelvra_wstring("ZReplyHeadersTooLarge");
}

// The string's text as `out`: where it lies inside `replyText` (a reply read in
// place), moved to the buffer's front and the buffer handed over, so that rows
// of many megabytes are never held twice; elsewhere, copied.
void TakeInlineText(const rapidjson::Value& value, std::string& replyText, std::string& out)
{
    const char* const text = value.GetString();
    const size_t length = value.GetStringLength();
    const std::less<const char*> before;
    if (before(text, replyText.data()) || before(replyText.data() + replyText.size(), text + length))
    {
        out.assign(text, length);
        return;
    }
    std::memmove(&replyText[0], text, length);
    replyText.resize(length);
    out.swap(replyText);
    replyText.clear();
}

} // namespace

Interface::Interface(const InterfaceSettings& settings, Kelvra::Support::ILogger* logger, const char* className) :
    m_logger(logger),
    m_className(className),
    m_catalogsSupported(false),
    m_schemaName(settings.schemaName),
    m_clusterLabel(settings.clusterLabel),
    m_bucketRegion(settings.bucketRegion),
    m_maxCharLength(settings.maxCharLength),
    m_downloadChunkSize(settings.downloadChunkSize),
    m_isOdbc3(false),
    m_appendLimit(settings.appendLimit),
    m_streamResults(settings.streamResults),
    m_useS3(settings.useS3),
    m_clock(&PollClock::Real())
{
    m_service.m_baseUrl = settings.endpoint;
    m_service.m_apiToken = settings.apiToken;
    m_service.m_proxy = settings.proxySettings;
    m_service.m_http = settings.http;
    // One transport for every request of the connection, the stores' too:
    // its kept connections spare each poll and each range a new handshake.
    m_service.m_transport = std::make_shared<HttpTransport>(settings.proxySettings, settings.http, logger);
    if (m_service.m_baseUrl.empty() || m_service.m_baseUrl.back() != '/')
    {
        m_service.m_baseUrl += '/';
    }

    m_account.reset(new ServiceAccount(m_service, m_logger));
    // Until the service names the store, results come inline only.
    m_storageClient.reset(new ZUnsupportedStorageClient());
    m_storageClient->SetAccount(m_account.get());
    m_storageClient->InitClient(m_service, m_logger);
    // Always replaced by the engine's own path in the subclass's constructor.
    SetBaseUrl("api/v1.2/commands?command_type=command_source=ODBC");
}

Interface::~Interface()
{
}

void Interface::Open()
{
    const std::string provider = DetectCloudStorageProvider();
    std::unique_ptr<ZCloudStorageClient> storage = StorageClientFactory::Create(provider, m_bucketRegion, m_logger);
    storage->SetAccount(m_account.get());
    storage->InitClient(m_service, m_logger);
    m_storageClient = std::move(storage);
    if (!m_clusterLabel.empty() && !m_storageClient->DoesLabelExist(m_clusterLabel, m_logger))
    {
        m_logger->LogError(LOG_NAMESPACE, m_className, "Interface", "Cluster Label Not Found");
        ZErrors::Raise(Kelvra::Support::DIAG_GENERAL_ERROR, "ClusterLabelNotFound", {m_clusterLabel});
    }
}

// ---- The Hive catalog's names

bool Interface::GetHiveList(const std::string& path, rapidjson::Document& reply) const
{
    // A schema or table the service does not know has nothing to list.
    return Utils::GetAsJsonUnlessMissing(path, &reply, m_service, m_logger) && reply.IsArray();
}

bool Interface::IsMadeOfDots(const std::string& name)
{
    return !name.empty() && name.find_first_not_of('.') == std::string::npos;
}

void Interface::GetHiveSchemas(std::vector<std::string>& schemas) const
{
    rapidjson::Document reply;
    Utils::GetAsJson(HIVE_PATH, &reply, m_service, m_logger);
    if (!reply.IsArray())
    {
        return;
    }
    for (const rapidjson::Value& name : reply.GetArray())
    {
        if (name.IsString())
        {
            schemas.emplace_back(name.GetString(), name.GetStringLength());
        }
    }
}

void Interface::GetHiveTables(const std::string& schema, std::vector<std::string>& tables) const
{
    m_logger->LogDebug(LOG_NAMESPACE, "Interface", "GetTablesForSchema", "Getting tables for schema %s",
                       schema.c_str());
    rapidjson::Document reply;
    if (schema.empty() || IsMadeOfDots(schema) ||
        !GetHiveList(std::string(HIVE_PATH) + "/" + UrlText::PathSegment(schema), reply))
    {
        m_logger->LogDebug(LOG_NAMESPACE, "Interface", "GetTablesForSchema", "No matching tables for schema: %s",
                           schema.c_str());
        return;
    }
    for (const rapidjson::Value& name : reply.GetArray())
    {
        if (name.IsString())
        {
            tables.emplace_back(name.GetString(), name.GetStringLength());
        }
    }
}

void Interface::GetHiveColumns(const std::string& schema, const std::string& table,
                               std::vector<ResultColumn>& columns) const
{
    m_logger->LogDebug(LOG_NAMESPACE, "Interface", "GetColumnsForTable", "Getting columns for table %s",
                       table.c_str());
    rapidjson::Document reply;
    if (schema.empty() || table.empty() || IsMadeOfDots(schema) || IsMadeOfDots(table) ||
        !GetHiveList(std::string(HIVE_PATH) + "/" + UrlText::PathSegment(schema) + "/" + UrlText::PathSegment(table),
                     reply))
    {
        m_logger->LogDebug(LOG_NAMESPACE, "Interface", "GetColumnsForTable", "No matching columns for table: %s",
                           table.c_str());
        return;
    }
    for (const rapidjson::Value& column : reply.GetArray())
    {
        columns.push_back(ResultColumn{StringMember(column, "name"), StringMember(column, "type")});
    }
}

void Interface::SetStorageClient(std::unique_ptr<ZCloudStorageClient> client)
{
    m_storageClient = std::move(client);
}

void Interface::SetBaseUrl(const std::string& path)
{
    m_commandPath = path;
    if (!m_clusterLabel.empty())
    {
        m_commandPath += "&label=" + Utils::PercentEncode(m_clusterLabel);
    }
}

std::string Interface::DetectCloudStorageProvider()
{
    rapidjson::Document document;
    Utils::GetAsJson(ZorbelODBC::Z_ABOUT_API, &document, m_service, m_logger);
    if (document.IsObject())
    {
        rapidjson::Value::ConstMemberIterator provider = document.FindMember("provider");
        if (provider != document.MemberEnd() && provider->value.IsString())
        {
            return std::string(provider->value.GetString(), provider->value.GetStringLength());
        }
    }
    return std::string();
}

int32_t Interface::IssueCommandAndFetchQueryId(const std::string& sql, bool isDdlOrDml, std::string* commandPath)
{
    const std::string body = MakeQueryString(sql, isDdlOrDml);
    rapidjson::Document document;
    Utils::PostAsJson(m_commandPath, body, &document, m_service, m_logger);

    rapidjson::Value::ConstMemberIterator id;
    if (!document.IsObject() || (id = document.FindMember("id")) == document.MemberEnd() || !id->value.IsInt())
    {
        m_logger->LogError(LOG_NAMESPACE, m_className, "IssueCommandAndFetchQueryId",
                           "Id not present in the Json Received");
        ZErrors::Raise(Kelvra::Support::DIAG_GENERAL_ERROR, "QueryIdMissing");
    }
    const int32_t commandId = id->value.GetInt();
    // The statement text may hold values the application passed: debug only.
    m_logger->LogDebug(LOG_NAMESPACE, m_className, "IssueCommandAndFetchQueryId", "Query: %s Query Id: %d",
                       sql.c_str(), commandId);

    // Each command has its own result path: a reply without one must not leave
    // the previous command's path in place.
    std::string path;
    rapidjson::Value::ConstMemberIterator pathMember = document.FindMember("path");
    if (pathMember != document.MemberEnd() && pathMember->value.IsString())
    {
        path.assign(pathMember->value.GetString(), pathMember->value.GetStringLength());
    }
    m_storageClient->SetCommandPath(path);
    if (commandPath != nullptr)
    {
        *commandPath = path;
    }
    return commandId;
}

std::string Interface::CommandPath(int64_t commandId) const
{
    return ZorbelODBC::Z_COMMAND + std::to_string(commandId);
}

std::string Interface::AnalysisLink(int32_t commandId) const
{
    return m_service.m_baseUrl + ZErrors::ToUtf8(ZorbelODBC::Z_ANALYSE_URI) + std::to_string(commandId);
}

std::chrono::milliseconds Interface::PauseBeforeNextPoll(std::chrono::steady_clock::time_point start)
{
    // The pause never outlasts the call's time limit: its expiry is noticed on time.
    std::chrono::milliseconds pause = CalculateSleepTime(start);
    const CallLimits& limits = CallScope::Current();
    if (limits.HasDeadline())
    {
        pause = std::min(pause, std::chrono::milliseconds(limits.RemainingMs()));
    }
    return pause;
}

std::chrono::milliseconds Interface::CalculateSleepTime(std::chrono::steady_clock::time_point start)
{
    const long long seconds = std::chrono::duration_cast<std::chrono::seconds>(m_clock->Now() - start).count();
    if (seconds < 10)
    {
        return std::chrono::milliseconds(50);
    }
    return std::chrono::milliseconds(seconds < 25 ? 1000 : 2000);
}

std::string Interface::GetCommandStatus(const rapidjson::Document& reply, int32_t commandId) const
{
    const rapidjson::Value& status = reply["status"];
    if (status.IsString())
    {
        const std::string word(status.GetString(), status.GetStringLength());
        if (word == "done" || word == "error" || word == "cancelled" || word == "waiting" || word == "running" ||
            word.find("cancel") != std::string::npos)
        {
            return word;
        }
    }
    rapidjson::StringBuffer buffer;
    rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
    status.Accept(writer);
    ZErrors::Raise(DIAG_GENERAL_ERROR, "ZUnknownQueryStatus",
                   {std::to_string(commandId), Utils::ReplyExcerpt(std::string(), buffer.GetString())});
}


void Interface::GetQueryStatusWithResult(int32_t commandId, rapidjson::Document& document, std::string& replyText)
{
    const std::string path = CommandPath(commandId) + "/status_with_results?" + (m_useS3 ? "inline=false" : "raw=true");
    // Six attempts at most, and all of them within the time of one request.
    const CallScope budget(TimeLimit::REQUEST, m_service.m_http.RequestSeconds(0));
    for (int attempt = 0;; )
    {
        document.SetNull();
        try
        {
            // Without the store the reply carries the rows: their own bound.
            Utils::GetAsJsonInPlace(path, replyText, &document, m_service, m_logger, true, !m_useS3);
            if (!HasMember(document, "status"))
            {
                m_logger->LogError(LOG_NAMESPACE, m_className, "GetQueryStatusWithResult", "status not found in json");
                ZErrors::Raise(DIAG_GENERAL_ERROR, "QueryStatusMissing", {std::to_string(commandId)});
            }
            return;
        }
        catch (Kelvra::Support::ErrorException& error)
        {
            const std::string status = StringMember(document, "status");
            // A command the service reports as failed is not asked about again.
            if (attempt + 1 >= MAX_ATTEMPTS || EndsTheAttempts(error) || (IsServiceError(error) && status == "error"))
            {
                throw;
            }
            ++attempt;
            m_logger->LogDebug("ZorbelODBC", "utils", "GetAsJson", "query status is %s and attempt number %d",
                               status.c_str(), attempt);
        }
    }
}

void Interface::GetQlog(int32_t commandId, std::vector<ResultColumn>& columns)
{
    const std::chrono::steady_clock::time_point start = m_clock->Now();
    rapidjson::Document document;
    std::string replyText;
    while (true)
    {
        GetQueryStatusWithResult(commandId, document, replyText);
        if (!HasMember(document, "qlog"))
        {
            m_logger->LogError(LOG_NAMESPACE, m_className, "GetQlog", "No qlog present");
            ZErrors::Raise(DIAG_GENERAL_ERROR, "QueryLogMissing", {std::to_string(commandId)});
        }
        const std::string status = GetCommandStatus(document, commandId);
        m_logger->LogDebug(LOG_NAMESPACE, m_className, "GetQlog", "Status: %s", status.c_str());
        if (status == "done")
        {
            InitializeMetadata(document, commandId, columns);
            return;
        }
        if (status == "error")
        {
            RaiseCommandError(commandId, "GetQlog");
        }
        if (status.find("cancel") != std::string::npos)
        {
            m_logger->LogDebug(LOG_NAMESPACE, m_className, "GetQlog", "Query Got Cancelled");
            ZErrors::RaiseCancelled(DIAG_OPERATION_CANCELED, "ZPrepareOperationCancelled", {std::to_string(commandId)});
        }
        if (!document["qlog"].IsNull())
        {
            break;
        }
        m_clock->Sleep(PauseBeforeNextPoll(start));
    }

    // The command still runs, but its query log is known: it may already say
    // that the query failed.
    rapidjson::Document qlog;
    ParseQlog(document, qlog, commandId);
    rapidjson::Value::ConstMemberIterator messages = qlog.IsObject() ? qlog.FindMember("messages") : qlog.MemberEnd();
    if (qlog.IsObject() && messages != qlog.MemberEnd())
    {
        if (!messages->value.IsArray())
        {
            RaiseSchemaFailure("PathToSchema", &messages->value);
        }
        for (const rapidjson::Value& message : messages->value.GetArray())
        {
            if (StringMember(message, "message_type") == "ERROR")
            {
                const std::string text = StringMember(message, "message");
                m_logger->LogDebug(LOG_NAMESPACE, m_className, "GetQlog", "Error");
                m_logger->LogError(LOG_NAMESPACE, m_className, "GetQlog", "Error Message: %s", text.c_str());
                ZErrors::Raise(DIAG_GENERAL_ERROR, "ZUnknownError", {AnalysisLink(commandId), text});
            }
        }
    }
    InitializeMetadata(document, commandId, columns);
}

void Interface::ParseQlog(const rapidjson::Document& statusDocument, rapidjson::Document& qlogDocument,
                          int32_t commandId)
{
    (void)commandId;
    const rapidjson::Value& value = statusDocument["qlog"];
    const std::string text = value.IsString() ? std::string(value.GetString(), value.GetStringLength()) : "";
    m_logger->LogDebug(LOG_NAMESPACE, m_className, "ParseQlog", "Qlog string: %s", text.c_str());
    const JsonText::Outcome outcome = JsonText::Parse(text, qlogDocument);
    if (!value.IsString() || outcome != JsonText::PARSED)
    {
        m_logger->LogError(LOG_NAMESPACE, m_className, "ParseQlog", "Error while parsing metadata");
        const std::string excerpt = Utils::ReplyExcerpt(std::string(), text);
        JsonText::RaiseIfTooDeep(outcome, excerpt);
        ZErrors::Raise(DIAG_GENERAL_ERROR, "JSONParseFailure", {excerpt});
    }
}

void Interface::InitializeMetadata(const rapidjson::Document& statusDocument, int32_t commandId,
                                   std::vector<ResultColumn>& columns)
{
    if (!HasMember(statusDocument, "qlog"))
    {
        m_logger->LogError(LOG_NAMESPACE, m_className, "GetQlog", "No qlog present");
        ZErrors::Raise(DIAG_GENERAL_ERROR, "QueryLogMissing", {std::to_string(commandId)});
    }
    if (statusDocument["qlog"].IsNull())
    {
        m_logger->LogError(LOG_NAMESPACE, m_className, "ParseQlog", "Qlog is empty");
        ZErrors::Raise(DIAG_GENERAL_ERROR, "EmptyQlogReceived", {std::to_string(commandId)});
    }
    rapidjson::Document qlog;
    ParseQlog(statusDocument, qlog, commandId);
    if (!HasMember(qlog, "ZORB-QUERY-SCHEMA"))
    {
        return;
    }
    rapidjson::Value schema;
    PathToSchema(statusDocument, schema, commandId, qlog);
    for (const rapidjson::Value& column : schema.GetArray())
    {
        if (!column.IsObject() || !column.HasMember("ColumnName") || !column["ColumnName"].IsString() ||
            !column.HasMember("ColumnType") || !column["ColumnType"].IsString())
        {
            RaiseSchemaFailure("InitializeMetadata", &column);
        }
        columns.push_back(ResultColumn{StringMember(column, "ColumnName"), StringMember(column, "ColumnType")});
    }
}

void Interface::TakeSchemaFromFirstMember(rapidjson::Value& schema, rapidjson::Document& qlogDocument) const
{
    rapidjson::Value& holder = qlogDocument["ZORB-QUERY-SCHEMA"];
    if (!holder.IsObject() || holder.MemberBegin() == holder.MemberEnd())
    {
        RaiseSchemaFailure("PathToSchema", &holder);
    }
    schema = holder.MemberBegin()->value; // moves, leaving a null behind
    if (!schema.IsArray())
    {
        RaiseSchemaFailure("PathToSchema", &schema);
    }
}

void Interface::RaiseSchemaFailure(const char* function, const rapidjson::Value* value) const
{
    m_logger->LogError(LOG_NAMESPACE, m_className, function, "JSON Parse Failure");
    std::string text;
    if (value != nullptr && value->IsString())
    {
        text.assign(value->GetString(), value->GetStringLength());
    }
    else if (value != nullptr)
    {
        rapidjson::StringBuffer buffer;
        rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
        value->Accept(writer);
        text.assign(buffer.GetString(), buffer.GetSize());
    }
    ZErrors::Raise(DIAG_GENERAL_ERROR, "JSONParseFailure", {Utils::ReplyExcerpt(std::string(), text)});
}

std::string Interface::GetDataTypeName(const std::string& typeName) const
{
    if (typeName.compare(0, 7, "decimal") == 0)
    {
        return ZErrors::ToUtf8(ZorbelODBC::Z_NAME_DECIMAL);
    }
    if (ZorbelODBC::GetSqlDataType(typeName, m_isOdbc3) != SQL_VARCHAR)
    {
        return typeName;
    }
    return ZErrors::ToUtf8(GetDataSourceType() == 2 ? ZorbelODBC::Z_NAME_VARCHAR : ZorbelODBC::Z_NAME_STRING);
}

void Interface::GetResults(rapidjson::Document& statusDocument, std::string& replyText, CommandRows& rows) const
{
    std::string& text = rows.m_inlineText;
    rows.m_inline = ProcessResults(statusDocument, replyText, text, rows.m_locations, m_logger);
    if (!rows.m_inline || !Utils::endsWith(text, TRUNCATION_END))
    {
        return;
    }
    m_logger->LogDebug(LOG_NAMESPACE, m_className, "GetResults", "Results are truncated");
    // Only the trailer that forms the text's last line is the service's;
    // anything else is data.
    const size_t at = text.rfind(TRUNCATION_TRAILER);
    if (at != std::string::npos && text.find('\n', at + 2) == text.size() - 1)
    {
        m_logger->LogDebug(LOG_NAMESPACE, m_className, "GetResults", "Truncated Message found at %llu",
                           static_cast<unsigned long long>(at));
        text.resize(at);
        rows.m_truncated = true;
    }
}

bool Interface::ProcessResults(rapidjson::Document& reply, std::string& replyText, std::string& inlineText,
                               std::vector<std::string>& locations, Kelvra::Support::ILogger* log) const
{
    rapidjson::Value::ConstMemberIterator isInline = reply.IsObject() ? reply.FindMember("inline") : reply.MemberEnd();
    if (reply.IsObject() && isInline != reply.MemberEnd() && isInline->value.IsBool() && isInline->value.GetBool() &&
        !m_useS3)
    {
        // Rows the reply promises but does not hold are an error, never an
        // empty result.
        rapidjson::Value::ConstMemberIterator results = reply.FindMember("results");
        if (results == reply.MemberEnd() || !results->value.IsString())
        {
            const char* problem = results == reply.MemberEnd() ? "the reply has no \"results\""
                                  : results->value.IsNull()  ? "\"results\" is null"
                                                             : "\"results\" is not text";
            log->LogError(LOG_NAMESPACE, m_className, "ProcessResults", "Inline results: %s", problem);
            ZErrors::Raise(DIAG_GENERAL_ERROR, "ZInlineResultsUnreadable", {problem});
        }
        TakeInlineText(results->value, replyText, inlineText);
        reply.SetNull();
        return true;
    }
    log->LogDebug(LOG_NAMESPACE, m_className, "ProcessResults", "Getting results from Cloud Storage");
    if (HasMember(reply, "result_location") && reply["result_location"].IsArray())
    {
        for (const rapidjson::Value& location : reply["result_location"].GetArray())
        {
            if (location.IsString())
            {
                locations.emplace_back(location.GetString(), location.GetStringLength());
            }
        }
    }
    return false;
}

std::string Interface::GetErrorLogs(int32_t commandId, rapidjson::Document& document)
{
    m_logger->LogDebug(LOG_NAMESPACE, m_className, "GetErrorLogs", "Calling error_logs api");
    const std::string path = CommandPath(commandId) + "/error_logs";
    const CallScope budget(TimeLimit::REQUEST, m_service.m_http.RequestSeconds(0));
    for (int attempt = 0;;)
    {
        try
        {
            Utils::GetAsJson(path, &document, m_service, m_logger, true);
            break;
        }
        catch (Kelvra::Support::ErrorException& error)
        {
            if (attempt + 1 >= MAX_ATTEMPTS || EndsTheAttempts(error) || IsServiceError(error))
            {
                throw;
            }
            ++attempt;
            m_logger->LogDebug(LOG_NAMESPACE, m_className, "GetErrorLogs", "attempt number %d", attempt);
        }
    }
    return StringMember(document, "error_log");
}

void Interface::RaiseCommandError(int32_t commandId, const char* function)
{
    rapidjson::Document errorDocument;
    const std::string errorLog = GetErrorLogs(commandId, errorDocument);
    m_logger->LogError(LOG_NAMESPACE, m_className, function, "Unknown Error: %s", errorLog.c_str());
    ZErrors::Raise(DIAG_GENERAL_ERROR, "ZUnknownError", {AnalysisLink(commandId), errorLog});
}

void Interface::CancelQuery(int32_t commandId) const
{
    rapidjson::Document document;
    Utils::PutAsJson(CommandPath(commandId), KILL_BODY, &document, m_service, m_logger);
}

Kelvra::Support::kelvra_wstring Interface::GetLog(int64_t commandId)
{
    std::string text;
    const std::string path = CommandPath(commandId) + "/logs";
    const long status = Utils::Get(path, text, m_service, m_logger);
    if (status >= 400)
    {
        ZErrors::Raise(Kelvra::Support::DIAG_UNABLE_TO_CONNECT, "ZServerError",
                       {std::to_string(status), Utils::ReplyExcerpt(path, text)});
    }
    return ZErrors::ToWide(text);
}

} // namespace zorbel
