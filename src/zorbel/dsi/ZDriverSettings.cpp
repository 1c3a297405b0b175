#include "zorbel/dsi/ZDriverSettings.h"

#include "support/exceptions/ErrorException.h"
#include "support/settings/KelvraSettingReader.h"
#include "zorbel/AsciiText.h"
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

// A whole number from 1 to 999999; anything else keeps the default.
void ReadPositive(const char* key, long& value)
{
    const std::string text = Read(key);
    if (zorbel::AsciiText::IsAllDigits(text) && text.size() <= 6)
    {
        const long number = std::stol(text);
        if (number >= 1)
        {
            value = number;
        }
    }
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
    ReadPositive(Z_INI_CONNECT_TIMEOUT, settings.m_connectTimeoutSeconds);
    ReadPositive(Z_INI_LOW_SPEED_TIMEOUT, settings.m_lowSpeedTimeoutSeconds);
    ReadPositive(Z_INI_LOW_SPEED_LIMIT, settings.m_lowSpeedLimitBytes);
    ReadPositive(Z_INI_REQUEST_TIMEOUT, settings.m_requestTimeoutSeconds);
    settings.m_s3Endpoint = Read(Z_INI_S3_ENDPOINT);
    settings.m_azureBlobEndpoint = Read(Z_INI_AZURE_BLOB_ENDPOINT);
    settings.m_oracleBmcHost = Read(Z_INI_ORACLE_BMC_HOST);
    return settings;
}

int64_t ZDriverSettings::ReadDownloadChunkSize()
{
    const std::string text = Read(Z_INI_DOWNLOAD_CHUNK_SIZE);
    if (zorbel::AsciiText::IsAllDigits(text) && text.size() <= 12)
    {
        const int64_t value = std::stoll(text);
        if (value >= 1024)
        {
            return value;
        }
    }
    return zorbel::InterfaceSettings::DEFAULT_DOWNLOAD_CHUNK_SIZE;
}

} // namespace ZorbelODBC
