#include "zorbel/storage/oracle/RestUtilities.h"

#include "support/text/StringUtilities.h"
#include "zorbel/http/UrlText.h"
#include "zorbel/storage/oracle/RestResponse.h"

#include <openssl/bio.h>
#include <openssl/err.h>
#include <openssl/evp.h>
#include <openssl/pem.h>

#include <memory>
#include <new>

namespace RestAction {

namespace {

std::string Trim(std::string text)
{
    return Kelvra::Support::LTrim(Kelvra::Support::RTrim(text));
}

// A key with a pass phrase must fail to load, never prompt on a terminal.
int NoPassphrase(char*, int, int, void*)
{
    return 0;
}

struct BioDeleter
{
    void operator()(BIO* bio) const { BIO_free(bio); }
};
struct KeyDeleter
{
    void operator()(EVP_PKEY* key) const { EVP_PKEY_free(key); }
};
struct DigestDeleter
{
    void operator()(EVP_MD_CTX* context) const { EVP_MD_CTX_free(context); }
};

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
    std::string encoded(4 * ((bytes.size() + 2) / 3) + 1, '\0');
    const int length = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(&encoded[0]),
                                       reinterpret_cast<const unsigned char*>(bytes.data()),
                                       static_cast<int>(bytes.size()));
    encoded.resize(length > 0 ? static_cast<size_t>(length) : 0);
    return encoded;
}

std::string Utilities::URIEncode(const std::string& text, void*)
{
    return zorbel::UrlText::PercentEncode(text);
}

std::string Utilities::CalculateSHA256(const std::string& text)
{
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    if (EVP_Digest(text.data(), text.size(), digest, &length, EVP_sha256(), nullptr) != 1)
    {
        ERR_clear_error();
        throw std::bad_alloc();
    }
    return std::string(reinterpret_cast<const char*>(digest), length);
}

void Utilities::GenerateRSASHA256Signature(const std::string& data, const std::string& pemKey,
                                           std::vector<unsigned char>& signature)
{
    signature.clear();
    std::unique_ptr<BIO, BioDeleter> reader(BIO_new_mem_buf(pemKey.data(), static_cast<int>(pemKey.size())));
    std::unique_ptr<EVP_PKEY, KeyDeleter> key(
        reader ? PEM_read_bio_PrivateKey(reader.get(), nullptr, NoPassphrase, nullptr) : nullptr);
    std::unique_ptr<EVP_MD_CTX, DigestDeleter> context(EVP_MD_CTX_new());
    size_t length = 0;
    // The default padding of an RSA key is PKCS #1 v1.5.
    if (key && EVP_PKEY_is_a(key.get(), "RSA") && context &&
        EVP_DigestSignInit(context.get(), nullptr, EVP_sha256(), nullptr, key.get()) == 1 &&
        EVP_DigestSign(context.get(), nullptr, &length,
                       reinterpret_cast<const unsigned char*>(data.data()), data.size()) == 1)
    {
        signature.resize(length);
        if (EVP_DigestSign(context.get(), signature.data(), &length,
                           reinterpret_cast<const unsigned char*>(data.data()), data.size()) == 1)
        {
            signature.resize(length);
        }
        else
        {
            signature.clear();
        }
    }
    // What OpenSSL queued about the key stays here, not in another caller's report.
    ERR_clear_error();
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
