#ifndef KELVRA_ODBC_UTILITIES_MALFORMEDTEXTEXCEPTION_H
#define KELVRA_ODBC_UTILITIES_MALFORMEDTEXTEXCEPTION_H

#include "support/exceptions/ErrorException.h"
#include "support/text/EncodingType.h"
#include "support/text/kelvra_wstring.h"

#include <cstddef>

namespace Kelvra {
namespace ODBC {

/// Text the application passed that is not well-formed in the encoding it
/// came in (bytes that are not UTF-8 in an 8-bit call, a lone surrogate in a
/// wide one): refused with 22018 "InputTextNotText" rather than altered. It
/// keeps where the text stopped being text, so that a caller that knows what
/// the text is (a connection string) can name the part concerned; it never
/// holds the text after the fault.
class MalformedTextException : public Support::ErrorException
{
public:
    /// before: the well-formed text ahead of the fault; faultCharacter: the
    /// characters it holds.
    MalformedTextException(Support::EncodingType encoding, const Support::kelvra_wstring& before,
                           size_t faultCharacter);

    Support::EncodingType GetEncoding() const { return m_encoding; }
    const Support::kelvra_wstring& GetTextBefore() const { return m_before; }
    size_t GetFaultCharacter() const { return m_faultCharacter; }

private:
    Support::EncodingType m_encoding;
    Support::kelvra_wstring m_before;
    size_t m_faultCharacter;
};

} // namespace ODBC
} // namespace Kelvra

#endif
