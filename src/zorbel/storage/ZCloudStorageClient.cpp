#include "zorbel/storage/ZCloudStorageClient.h"

#include "support/interfaces/ILogger.h"
#include "zorbel/Zorbel.h"
#include "zorbel/rest/Utils.h"

#include <sstream>

ZCloudStorageClient::ZCloudStorageClient()
{
}

ZCloudStorageClient::~ZCloudStorageClient()
{
}

void ZCloudStorageClient::SetCommandPath(const std::string& path)
{
    std::lock_guard<std::mutex> lock(m_commandPathLock);
    commandPath = path;
}

std::string ZCloudStorageClient::GetCommandPath() const
{
    std::lock_guard<std::mutex> lock(m_commandPathLock);
    return commandPath;
}

bool ZCloudStorageClient::CheckLabelWithClusterApi(const std::string& label, Kelvra::Support::ILogger* log) const
{
    const std::string path = ZorbelODBC::Z_CLUSTER + "/" + Utils::PercentEncode(label);
    std::stringstream reply;
    const long status = Utils::Get(path, reply, m_service, log);
    if (status == 404)
    {
        return false;
    }
    rapidjson::Document document;
    Utils::ParseJsonReply("GetAsJson", Kelvra::Support::LOG_ERROR, path, status, reply.str(), &document, log);
    return document.IsObject() && document.HasMember("id");
}
