#ifndef KELVRA_ODBC_EXPORTS_ANSIINPUTTEXT_H
#define KELVRA_ODBC_EXPORTS_ANSIINPUTTEXT_H

#include "odbc/exports/CInterfaceUtilities.h"
#include "support/platform/AutoArrayPtr.h"
#include "support/text/EncodingType.h"

#include <cstdint>

namespace Kelvra {
namespace ODBC {

/// One 8-bit text argument of an ANSI export, converted at construction (on
/// the caller's thread) into a zero-terminated wide buffer of its own for the
/// wide operation. A null text stays null and keeps the caller's length. A
/// negative length other than SQL_NTS is refused with HY090 before anything
/// is read; text that does not fit its buffer raises HY000
/// "InputStringToUnicodeConvErr". The given length is taken whole, a NUL
/// inside it included; bytes that are not text in the application's encoding
/// raise MalformedTextException (22018).
class AnsiInputText
{
public:
    /// length: bytes, or SQL_NTS. appEncoding: the application's encoding of
    /// the calling handle's connection. inBytes: the wide operation counts the
    /// text's length in bytes rather than code units.
    AnsiInputText(const unsigned char* text, int64_t length, Support::EncodingType appEncoding,
                  bool inBytes = false);

    AnsiInputText(const AnsiInputText&) = delete;
    AnsiInputText& operator=(const AnsiInputText&) = delete;

    /// The wide text, or null.
    const void* GetText() const { return m_isNull ? nullptr : m_buffer.Get(); }
    void* GetWritableText() { return m_isNull ? nullptr : m_buffer.Get(); }
    /// The converted length in code units (bytes with inBytes), or the
    /// caller's length for a null text.
    int64_t GetLength() const { return m_length; }
    /// The length as a wide operation with a Length argument takes it: whole
    /// texts only (CInterfaceUtilities::InputLength).
    template <typename Length>
    Length GetLengthAs() const
    {
        return CInterfaceUtilities::InputLength<Length>(m_length, m_callerLength);
    }

private:
    Support::AutoArrayPtr<uint32_t> m_buffer;
    int64_t m_length;
    int64_t m_callerLength;
    bool m_isNull;
};

} // namespace ODBC
} // namespace Kelvra

#endif
