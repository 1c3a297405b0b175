#ifndef ZORBEL_STORAGE_ORACLE_RESTUTILITIES_H
#define ZORBEL_STORAGE_ORACLE_RESTUTILITIES_H

#include <cstddef>
#include <string>
#include <vector>

namespace RestAction {

struct Response;

/// The reply callbacks of a connection and the encodings and signatures of
/// signed object-store requests. Stateless; any thread may call them.
class Utilities
{
public:
    /// Appends size * count bytes to the response's body.
    static size_t WriteCallback(char* data, size_t size, size_t count, void* response);
    /// Stores one header line: split at the first ':' with name and value
    /// trimmed (a later line of the same name replaces an earlier one); a line
    /// without ':' (the status line) is a name with the value "present"; empty
    /// lines are ignored.
    static size_t HeaderCallback(char* data, size_t size, size_t count, void* response);

    /// Standard Base64 with padding, without line breaks.
    static std::string Base64Encode(const std::string& bytes);
    /// Percent-encodes every byte but letters, digits, '-', '.', '_' and '~'.
    /// `handle` may be null.
    static std::string URIEncode(const std::string& text, void* handle);
    /// The 32 bytes of the SHA-256 digest.
    static std::string CalculateSHA256(const std::string& text);
    /// RSA PKCS #1 v1.5 over SHA-256 with the private key of the PEM text
    /// (without a pass phrase). When no RSA key can be read, or signing fails,
    /// the signature is empty; the store then refuses the request. Nothing of
    /// the key reaches a log or an error.
    static void GenerateRSASHA256Signature(const std::string& data, const std::string& pemKey,
                                           std::vector<unsigned char>& signature);
    /// Base64 of the signature; empty when there is none.
    static std::string GetSignature(const std::string& data, const std::string& pemKey);
};

} // namespace RestAction

#endif
