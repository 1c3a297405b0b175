#include "zorbel/storage/StoreCrypto.h"

#include "zorbel/ZErrors.h"

#include <openssl/evp.h>
#include <openssl/hmac.h>

namespace zorbel {

std::string StoreCrypto::Sha256Hex(const std::string& data)
{
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    if (EVP_Digest(data.data(), data.size(), digest, &length, EVP_sha256(), nullptr) != 1)
    {
        ZErrors::Raise(Kelvra::Support::DIAG_GENERAL_ERROR, "ZStoreSigningFailed");
    }
    return Hex(std::string(reinterpret_cast<const char*>(digest), length));
}

std::string StoreCrypto::HmacSha256(const std::string& key, const std::string& data)
{
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    if (HMAC(EVP_sha256(), key.data(), static_cast<int>(key.size()), reinterpret_cast<const unsigned char*>(data.data()),
             data.size(), digest, &length) == nullptr)
    {
        ZErrors::Raise(Kelvra::Support::DIAG_GENERAL_ERROR, "ZStoreSigningFailed");
    }
    return std::string(reinterpret_cast<const char*>(digest), length);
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
