#include "zorbel/dsi/ZDriverSettings.h"

#include "support/exceptions/ErrorException.h"
#include "support/settings/KelvraSettingReader.h"
#include "zorbel/dsi/ZSettingChecks.h"
#include "zorbel/Zorbel.h"
#include "zorbel/rest/InterfaceSettings.h"

namespace ZorbelODBC {

namespace {

std::string Read(const char* key)
{
    try
    {
        return Kelvra::Support::KelvraSettingReader::ReadSetting(key);
    }
    catch (const Kelvra::Support::ErrorException&)
    {
        return std::string();
    }
}

const int64_t MAX_SECONDS = 999999;
const int64_t MIN_CHUNK_SIZE = 1024;
const int64_t MAX_CHUNK_SIZE = 1073741824; // 1 GiB: a chunk is held in memory whole
// The bounds of a reply held in memory: from 1 KiB (a status reply fits) to
// 4 GiB (the longest text the JSON reader takes).
const int64_t MIN_REPLY_SIZE = 1024;
const int64_t MAX_REPLY_SIZE = 4294967296LL;

// An unset number keeps its default; a set one must be a whole number in its
// range, or the connection fails naming the key.
template <typename T>
void ReadWholeNumber(const char* key, int64_t min, int64_t max, T& value)
{
    const std::string text = Read(key);
    if (!text.empty())
    {
        value = static_cast<T>(ZSettingChecks::WholeNumber(key, text, min, max));
    }
}

void ReadSeconds(const char* key, long& seconds)
{
    ReadWholeNumber(key, 1, MAX_SECONDS, seconds);
}

} // namespace

std::string ZDriverSettings::ReadDefaultEndpoint()
{
    const std::string endpoint = Read(Z_INI_DEFAULT_ENDPOINT);
    return endpoint.empty() ? Z_DEFAULT_ENDPOINT : endpoint;
}

zorbel::HttpSettings ZDriverSettings::ReadHttpSettings()
{
    zorbel::HttpSettings settings;
    settings.m_caFile = Read(Z_INI_CA_FILE);
    ReadSeconds(Z_INI_CONNECT_TIMEOUT, settings.m_connectTimeoutSeconds);
    ReadSeconds(Z_INI_LOW_SPEED_TIMEOUT, settings.m_lowSpeedTimeoutSeconds);
    ReadWholeNumber(Z_INI_LOW_SPEED_LIMIT, 1, MAX_CHUNK_SIZE, settings.m_lowSpeedLimitBytes);
    ReadSeconds(Z_INI_REQUEST_TIMEOUT, settings.m_requestTimeoutSeconds);
    settings.m_s3Endpoint = Read(Z_INI_S3_ENDPOINT);
    settings.m_azureBlobEndpoint = Read(Z_INI_AZURE_BLOB_ENDPOINT);
    settings.m_oracleBmcHost = Read(Z_INI_ORACLE_BMC_HOST);
    ReadWholeNumber(Z_INI_MAX_REPLY_SIZE, MIN_REPLY_SIZE, MAX_REPLY_SIZE, settings.m_maxReplyBytes);
    ReadWholeNumber(Z_INI_MAX_INLINE_RESULT_SIZE, MIN_REPLY_SIZE, MAX_REPLY_SIZE, settings.m_maxInlineResultBytes);
    return settings;
}

int64_t ZDriverSettings::ReadDownloadChunkSize()
{
    int64_t size = zorbel::InterfaceSettings::DEFAULT_DOWNLOAD_CHUNK_SIZE;
    ReadWholeNumber(Z_INI_DOWNLOAD_CHUNK_SIZE, MIN_CHUNK_SIZE, MAX_CHUNK_SIZE, size);
    return size;
}

} // namespace ZorbelODBC
