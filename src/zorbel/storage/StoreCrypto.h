#ifndef ZORBEL_STORAGE_STORECRYPTO_H
#define ZORBEL_STORAGE_STORECRYPTO_H

#include <string>
#include <vector>

namespace zorbel {

/// The hashes, signatures and encodings that object-store request signatures
/// are made of. Texts are byte strings.
///
/// Every call of the driver's own into OpenSSL is made here. OpenSSL finds its
/// algorithms under process-wide locks of its own (read locks for the most
/// part, a write lock the first time an algorithm is looked for): a child
/// forked while a thread was inside one would wait for ever on its first
/// look-up that writes, such as its first key read. So each such call holds a
/// guard that a fork of the host takes alone, for the call only.
class StoreCrypto
{
public:
    /// SHA-256 of the bytes, as 64 lower-case hexadecimal digits.
    static std::string Sha256Hex(const std::string& data);
    /// SHA-256 of the bytes: 32 raw bytes; false when OpenSSL cannot make it.
    static bool Sha256(const std::string& data, std::string& digest);
    /// HMAC-SHA256 of the data under the key: 32 raw bytes.
    static std::string HmacSha256(const std::string& key, const std::string& data);
    /// The RSA signature (PKCS #1 v1.5, SHA-256) of the data under a private
    /// key in PEM text; empty when the text holds no RSA key that loads
    /// without a pass phrase, or when the signing fails.
    static std::vector<unsigned char> RsaSha256Sign(const std::string& data, const std::string& pemKey);
    /// Lower-case hexadecimal digits of the bytes.
    static std::string Hex(const std::string& bytes);
    static std::string Base64Encode(const std::string& bytes);
    /// The bytes of standard Base64 text (padding optional, no blanks); false
    /// for any other text.
    static bool Base64Decode(const std::string& text, std::string& bytes);
};

} // namespace zorbel

#endif
