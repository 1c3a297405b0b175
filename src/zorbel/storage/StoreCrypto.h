#ifndef ZORBEL_STORAGE_STORECRYPTO_H
#define ZORBEL_STORAGE_STORECRYPTO_H

#include <string>

namespace zorbel {

/// The hashes and encodings that object-store request signatures are made of
/// (OpenSSL underneath). Texts are byte strings.
class StoreCrypto
{
public:
    /// SHA-256 of the bytes, as 64 lower-case hexadecimal digits.
    static std::string Sha256Hex(const std::string& data);
    /// HMAC-SHA256 of the data under the key: 32 raw bytes.
    static std::string HmacSha256(const std::string& key, const std::string& data);
    /// Lower-case hexadecimal digits of the bytes.
    static std::string Hex(const std::string& bytes);
    static std::string Base64Encode(const std::string& bytes);
    /// The bytes of standard Base64 text (padding optional, no blanks); false
    /// for any other text.
    static bool Base64Decode(const std::string& text, std::string& bytes);
};

} // namespace zorbel

#endif
