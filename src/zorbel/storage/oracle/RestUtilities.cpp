#include "zorbel/storage/oracle/RestUtilities.h"

#include "support/text/StringUtilities.h"
#include "zorbel/http/UrlText.h"
#include "zorbel/storage/StoreCrypto.h"
#include "zorbel/storage/oracle/RestResponse.h"

#include <new>

namespace RestAction {

namespace {

std::string Trim(std::string text)
{
    return Kelvra::Support::LTrim(Kelvra::Support::RTrim(text));
}

} // namespace

size_t Utilities::WriteCallback(char* data, size_t size, size_t count, void* response)
{
    const size_t bytes = size * count;
    static_cast<Response*>(response)->body.append(data, bytes);
    return bytes;
}

size_t Utilities::HeaderCallback(char* data, size_t size, size_t count, void* response)
{
    const size_t bytes = size * count;
    const std::string line(data, bytes);
    std::map<std::string, std::string>& headers = static_cast<Response*>(response)->headers;
    const size_t colon = line.find(':');
    if (colon != std::string::npos)
    {
        headers[Trim(line.substr(0, colon))] = Trim(line.substr(colon + 1));
    }
    else
    {
        const std::string name = Trim(line);
        if (!name.empty())
        {
            headers[name] = "present";
        }
    }
    return bytes;
}

std::string Utilities::Base64Encode(const std::string& bytes)
{
    return zorbel::StoreCrypto::Base64Encode(bytes);
}

std::string Utilities::URIEncode(const std::string& text, void*)
{
    return zorbel::UrlText::PercentEncode(text);
}

std::string Utilities::CalculateSHA256(const std::string& text)
{
    std::string digest;
    if (!zorbel::StoreCrypto::Sha256(text, digest))
    {
        throw std::bad_alloc();
    }
    return digest;
}

void Utilities::GenerateRSASHA256Signature(const std::string& data, const std::string& pemKey,
                                           std::vector<unsigned char>& signature)
{
    signature = zorbel::StoreCrypto::RsaSha256Sign(data, pemKey);
}

std::string Utilities::GetSignature(const std::string& data, const std::string& pemKey)
{
    std::vector<unsigned char> signature;
    GenerateRSASHA256Signature(data, pemKey, signature);
    if (signature.empty())
    {
        return std::string();
    }
    return Base64Encode(std::string(signature.begin(), signature.end()));
}

} // namespace RestAction
