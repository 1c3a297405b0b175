#ifndef ZORBEL_STORAGE_AZURE_AZURECONNECTIONSTRING_H
#define ZORBEL_STORAGE_AZURE_AZURECONNECTIONSTRING_H

#include <string>

namespace zorbel {

/// A Shared Key connection string of Azure storage: "Name=value" pairs
/// separated by ';' (DefaultEndpointsProtocol, AccountName, AccountKey,
/// EndpointSuffix, BlobEndpoint; names in any case, other names ignored).
/// The blob endpoint is BlobEndpoint when given, else
/// protocol://account.blob.suffix. The key never appears in a problem text.
class AzureConnectionString
{
public:
    /// The public endpoint suffix of Azure storage.
    static const char* const PUBLIC_SUFFIX;

    /// False, with what is wrong in `problem`, for a string without an account
    /// name, with a key that is not Base64, or with an endpoint that is not an
    /// http or https URL.
    bool Parse(const std::string& text, std::string& problem);

    const std::string& AccountName() const { return m_accountName; }
    /// The decoded account key (raw bytes).
    const std::string& DecodedKey() const { return m_decodedKey; }
    /// The blob service's base URL, without a trailing "/".
    const std::string& BlobEndpoint() const { return m_blobEndpoint; }

private:
    std::string m_accountName;
    std::string m_decodedKey;
    std::string m_blobEndpoint;
};

} // namespace zorbel

#endif
