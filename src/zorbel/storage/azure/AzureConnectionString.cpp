#include "zorbel/storage/azure/AzureConnectionString.h"

#include "zorbel/AsciiText.h"
#include "zorbel/storage/StoreCrypto.h"

namespace zorbel {

const char* const AzureConnectionString::PUBLIC_SUFFIX = "core.windows.net";

namespace {

bool IsHttpUrl(const std::string& text)
{
    const size_t scheme = text.find("://");
    if (scheme == std::string::npos)
    {
        return false;
    }
    const std::string name = text.substr(0, scheme);
    return (AsciiText::EqualsIgnoreCase(name, "https") || AsciiText::EqualsIgnoreCase(name, "http")) &&
           text.size() > scheme + 3;
}

bool IsAccountName(const std::string& name)
{
    if (name.empty() || name.size() > 64)
    {
        return false;
    }
    for (char c : name)
    {
        // ASCII letters and digits: isalnum() would let the letters of the
        // application's 8-bit locale in (é under ISO-8859-1).
        if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')))
        {
            return false;
        }
    }
    return true;
}

} // namespace

bool AzureConnectionString::Parse(const std::string& text, std::string& problem)
{
    std::string protocol = "https";
    std::string suffix = PUBLIC_SUFFIX;
    std::string blobEndpoint;
    std::string accountName;
    std::string key;
    bool hasKey = false;
    size_t begin = 0;
    while (begin <= text.size())
    {
        size_t end = text.find(';', begin);
        if (end == std::string::npos)
        {
            end = text.size();
        }
        const std::string pair = text.substr(begin, end - begin);
        begin = end + 1;
        if (pair.empty())
        {
            continue;
        }
        const size_t equals = pair.find('=');
        if (equals == std::string::npos || equals == 0)
        {
            problem = "a part without a name and a value";
            return false;
        }
        const std::string name = pair.substr(0, equals);
        const std::string value = pair.substr(equals + 1);
        if (AsciiText::EqualsIgnoreCase(name, "DefaultEndpointsProtocol"))
        {
            protocol = value;
        }
        else if (AsciiText::EqualsIgnoreCase(name, "AccountName"))
        {
            accountName = value;
        }
        else if (AsciiText::EqualsIgnoreCase(name, "AccountKey"))
        {
            key = value;
            hasKey = true;
        }
        else if (AsciiText::EqualsIgnoreCase(name, "EndpointSuffix"))
        {
            suffix = value;
        }
        else if (AsciiText::EqualsIgnoreCase(name, "BlobEndpoint"))
        {
            blobEndpoint = value;
        }
    }
    if (!IsAccountName(accountName))
    {
        problem = "no valid AccountName";
        return false;
    }
    std::string decoded;
    if (!hasKey || key.empty() || !StoreCrypto::Base64Decode(key, decoded))
    {
        problem = "the AccountKey is missing or not Base64";
        return false;
    }
    if (blobEndpoint.empty())
    {
        if (!AsciiText::EqualsIgnoreCase(protocol, "https") && !AsciiText::EqualsIgnoreCase(protocol, "http"))
        {
            problem = "DefaultEndpointsProtocol is neither https nor http";
            return false;
        }
        if (suffix.empty())
        {
            problem = "an empty EndpointSuffix";
            return false;
        }
        blobEndpoint = protocol + "://" + accountName + ".blob." + suffix;
    }
    else if (!IsHttpUrl(blobEndpoint))
    {
        problem = "BlobEndpoint is not an http or https URL";
        return false;
    }
    while (!blobEndpoint.empty() && blobEndpoint.back() == '/')
    {
        blobEndpoint.pop_back();
    }
    m_accountName = accountName;
    m_decodedKey.swap(decoded);
    m_blobEndpoint = blobEndpoint;
    return true;
}

} // namespace zorbel
