#include "zorbel/rest/Interface.h"

#include "support/interfaces/ILogger.h"
#include "zorbel/ZErrors.h"
#include "zorbel/Zorbel.h"
#include "zorbel/rest/Utils.h"
#include "zorbel/storage/StorageClientFactory.h"
#include "zorbel/storage/ZCloudStorageClient.h"

#include <rapidjson/document.h>

namespace zorbel {

namespace {

const char* const LOG_NAMESPACE = "zorbel";

} // namespace

Interface::Interface(const InterfaceSettings& settings, Kelvra::Support::ILogger* logger, const char* className) :
    m_logger(logger),
    m_className(className),
    m_catalogsSupported(false),
    m_schemaName(settings.schemaName),
    m_clusterLabel(settings.clusterLabel),
    m_bucketRegion(settings.bucketRegion),
    m_maxCharLength(settings.maxCharLength),
    m_isOdbc3(false),
    m_appendLimit(settings.appendLimit),
    m_streamResults(settings.streamResults),
    m_useS3(settings.useS3)
{
    m_service.m_baseUrl = settings.endpoint;
    m_service.m_apiToken = settings.apiToken;
    m_service.m_proxy = settings.proxySettings;
    m_service.m_http = settings.http;
    if (m_service.m_baseUrl.empty() || m_service.m_baseUrl.back() != '/')
    {
        m_service.m_baseUrl += '/';
    }

    const std::string provider = DetectCloudStorageProvider();
    m_storageClient = StorageClientFactory::Create(provider, m_bucketRegion, m_logger);
    m_storageClient->InitClient(m_service, m_logger);
    if (!m_clusterLabel.empty() && !m_storageClient->DoesLabelExist(m_clusterLabel, m_logger))
    {
        m_logger->LogError(LOG_NAMESPACE, m_className, "Interface", "Cluster Label Not Found");
        ZErrors::Raise(Kelvra::Support::DIAG_GENERAL_ERROR, "ClusterLabelNotFound", {m_clusterLabel});
    }
    // Always replaced by the engine's own path in the subclass's constructor.
    SetBaseUrl("api/v1.2/commands?command_type=command_source=ODBC");
}

Interface::~Interface()
{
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

std::string Interface::RemoveIdentifierBackquotes(const std::string& sql)
{
    std::string out;
    out.reserve(sql.size());
    bool inLiteral = false;
    for (char c : sql)
    {
        if (c == '\'')
        {
            // A doubled quote inside a literal closes and reopens it: same result.
            inLiteral = !inLiteral;
        }
        else if (c == '`' && !inLiteral)
        {
            continue;
        }
        out += c;
    }
    return out;
}

} // namespace zorbel
