#include "zorbel/storage/StoreCrypto.h"

#include "zorbel/ZErrors.h"
#include "zorbel/http/OpenSslCallGuard.h"

#include <openssl/bio.h>
#include <openssl/err.h>
#include <openssl/evp.h>
#include <openssl/hmac.h>
#include <openssl/pem.h>

#include <memory>

namespace zorbel {

namespace {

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

std::string StoreCrypto::Sha256Hex(const std::string& data)
{
    std::string digest;
    if (!Sha256(data, digest))
    {
        ZErrors::Raise(Kelvra::Support::DIAG_GENERAL_ERROR, "ZStoreSigningFailed");
    }
    return Hex(digest);
}

bool StoreCrypto::Sha256(const std::string& data, std::string& digest)
{
    unsigned char bytes[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    {
        OpenSslCallGuard call;
        if (EVP_Digest(data.data(), data.size(), bytes, &length, EVP_sha256(), nullptr) != 1)
        {
            ERR_clear_error();
            return false;
        }
    }
    digest.assign(reinterpret_cast<const char*>(bytes), length);
    return true;
}

std::string StoreCrypto::HmacSha256(const std::string& key, const std::string& data)
{
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    bool made = false;
    {
        OpenSslCallGuard call;
        made = HMAC(EVP_sha256(), key.data(), static_cast<int>(key.size()),
                    reinterpret_cast<const unsigned char*>(data.data()), data.size(), digest, &length) != nullptr;
    }
    if (!made)
    {
        ZErrors::Raise(Kelvra::Support::DIAG_GENERAL_ERROR, "ZStoreSigningFailed");
    }
    return std::string(reinterpret_cast<const char*>(digest), length);
}

std::vector<unsigned char> StoreCrypto::RsaSha256Sign(const std::string& data, const std::string& pemKey)
{
    std::vector<unsigned char> signature;
    const unsigned char* bytes = reinterpret_cast<const unsigned char*>(data.data());
    OpenSslCallGuard call;
    std::unique_ptr<BIO, BioDeleter> reader(BIO_new_mem_buf(pemKey.data(), static_cast<int>(pemKey.size())));
    std::unique_ptr<EVP_PKEY, KeyDeleter> key(
        reader ? PEM_read_bio_PrivateKey(reader.get(), nullptr, NoPassphrase, nullptr) : nullptr);
    std::unique_ptr<EVP_MD_CTX, DigestDeleter> context(EVP_MD_CTX_new());
    size_t length = 0;
    // The default padding of an RSA key is PKCS #1 v1.5.
    if (key && EVP_PKEY_is_a(key.get(), "RSA") && context &&
        EVP_DigestSignInit(context.get(), nullptr, EVP_sha256(), nullptr, key.get()) == 1 &&
        EVP_DigestSign(context.get(), nullptr, &length, bytes, data.size()) == 1)
    {
        signature.resize(length);
        if (EVP_DigestSign(context.get(), signature.data(), &length, bytes, data.size()) == 1)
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
    return signature;
}

std::string StoreCrypto::Hex(const std::string& bytes)
{
    static const char DIGITS[] = "0123456789abcdef";
    std::string out;
    out.reserve(bytes.size() * 2);
    for (char c : bytes)
    {
        const unsigned char byte = static_cast<unsigned char>(c);
        out += DIGITS[byte >> 4];
        out += DIGITS[byte & 0x0F];
    }
    return out;
}

std::string StoreCrypto::Base64Encode(const std::string& bytes)
{
    // Plain arithmetic in OpenSSL, with no look-up: no guard.
    std::string out(4 * ((bytes.size() + 2) / 3) + 1, '\0');
    const int written = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(&out[0]),
                                        reinterpret_cast<const unsigned char*>(bytes.data()),
                                        static_cast<int>(bytes.size()));
    out.resize(written < 0 ? 0 : static_cast<size_t>(written));
    return out;
}

bool StoreCrypto::Base64Decode(const std::string& text, std::string& bytes)
{
    static const std::string ALPHABET = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    size_t end = text.size();
    while (end > 0 && text[end - 1] == '=' && text.size() - end < 2)
    {
        --end;
    }
    std::string out;
    out.reserve(end * 3 / 4);
    unsigned int buffer = 0;
    int bits = 0;
    for (size_t i = 0; i < end; ++i)
    {
        const size_t value = ALPHABET.find(text[i]);
        if (value == std::string::npos)
        {
            return false;
        }
        buffer = (buffer << 6) | static_cast<unsigned int>(value);
        bits += 6;
        if (bits >= 8)
        {
            bits -= 8;
            out += static_cast<char>((buffer >> bits) & 0xFF);
        }
    }
    // A lone trailing sextet cannot end a byte.
    if (bits >= 6)
    {
        return false;
    }
    bytes.swap(out);
    return true;
}

} // namespace zorbel
