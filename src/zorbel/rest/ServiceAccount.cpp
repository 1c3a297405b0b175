#include "zorbel/rest/ServiceAccount.h"

#include "support/interfaces/ILogger.h"
#include "zorbel/Zorbel.h"
#include "zorbel/rest/Utils.h"

#include <rapidjson/document.h>

namespace zorbel {

namespace {

// The string members of an object; `present` tells whether there was one.
StoreCredentials TextsOf(const rapidjson::Value* object)
{
    StoreCredentials credentials;
    if (object == nullptr || !object->IsObject())
    {
        return credentials;
    }
    credentials.m_present = true;
    for (rapidjson::Value::ConstMemberIterator member = object->MemberBegin(); member != object->MemberEnd();
         ++member)
    {
        if (member->value.IsString())
        {
            credentials.m_texts[std::string(member->name.GetString(), member->name.GetStringLength())] =
                std::string(member->value.GetString(), member->value.GetStringLength());
        }
    }
    return credentials;
}

bool ClusterListHasLabel(const rapidjson::Document& document, const std::string& label)
{
    if (!document.IsArray())
    {
        return false;
    }
    for (const rapidjson::Value& element : document.GetArray())
    {
        if (!element.IsObject() || !element.HasMember("cluster") || !element["cluster"].IsObject())
        {
            continue;
        }
        const rapidjson::Value& cluster = element["cluster"];
        rapidjson::Value::ConstMemberIterator labels = cluster.FindMember("label");
        if (labels == cluster.MemberEnd() || !labels->value.IsArray())
        {
            continue;
        }
        for (const rapidjson::Value& name : labels->value.GetArray())
        {
            if (name.IsString() && label == std::string(name.GetString(), name.GetStringLength()))
            {
                return true;
            }
        }
    }
    return false;
}

} // namespace

ServiceAccount::ServiceAccount(const ServiceEndpoint& service, Kelvra::Support::ILogger* logger) :
    m_service(service),
    m_logger(logger)
{
}

StoreCredentials ServiceAccount::GetCredentials(Credentials which)
{
    rapidjson::Document reply;
    switch (which)
    {
    case ACCOUNT_KEYS:
        Utils::GetAsJson(ZorbelODBC::Z_AWS_API, &reply, m_service, m_logger);
        return TextsOf(&reply);
    case TEMPORARY_KEYS:
        Utils::GetAsJson(ZorbelODBC::Z_AWS_IAMPI, &reply, m_service, m_logger);
        return TextsOf(&reply);
    case STORAGE_CONFIG:
    default:
        Utils::GetAsJson(ZorbelODBC::Z_API, &reply, m_service, m_logger);
        if (!reply.IsObject())
        {
            return StoreCredentials();
        }
        rapidjson::Value::ConstMemberIterator config = reply.FindMember("storage_config");
        return TextsOf(config == reply.MemberEnd() ? nullptr : &config->value);
    }
}

bool ServiceAccount::HasClusterLabel(const std::string& label, bool inClusterList)
{
    rapidjson::Document document;
    if (inClusterList)
    {
        Utils::GetAsJson(ZorbelODBC::Z_AWS_CLUSTER, &document, m_service, m_logger);
        return ClusterListHasLabel(document, label);
    }
    const std::string path = ZorbelODBC::Z_CLUSTER + "/" + Utils::PercentEncode(label);
    std::string reply;
    const long status = Utils::Get(path, reply, m_service, m_logger);
    if (status == 404)
    {
        return false;
    }
    Utils::ParseJsonReply("GetAsJson", Kelvra::Support::LOG_ERROR, path, status, reply, &document, m_logger);
    return document.IsObject() && document.HasMember("id");
}

} // namespace zorbel
