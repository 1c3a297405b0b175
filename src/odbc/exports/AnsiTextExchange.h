#ifndef KELVRA_ODBC_EXPORTS_ANSITEXTEXCHANGE_H
#define KELVRA_ODBC_EXPORTS_ANSITEXTEXCHANGE_H

#include "support/text/EncodingType.h"

#include <sql.h>

#include <cstdint>
#include <functional>
#include <vector>

namespace Kelvra {
namespace Support {
class IODBCStringConverter;
} // namespace Support

namespace ODBC {

class DiagManager;

/// The 8-bit text of the ANSI exports around the layer's wide operations.
///
/// Text in: the application's bytes, in its encoding, become a wide buffer in
/// the driver manager's encoding that always holds the whole text, NULs
/// included; bytes that are not text in that encoding raise
/// MalformedTextException (22018), never U+FFFD.
///
/// Text out: the wide operation is called with a wide buffer of its own (read
/// again with a large enough one when the first was too small, or when the
/// application gave no buffer), so the whole text is known. The application
/// receives the longest prefix of whole characters that fits with its
/// terminator, and the length in bytes of the whole 8-bit text, whether or
/// not it was cut and whether or not a buffer was given. Lengths are 64-bit
/// throughout; only the wide operation's own length type bounds a request.
class AnsiTextExchange
{
public:
    /// The converter and wide encoding of the process (the driver manager's)
    /// and the application's 8-bit encoding of the calling handle's connection.
    explicit AnsiTextExchange(Support::EncodingType appEncoding);
    /// For tests: another wide encoding through its own converter.
    AnsiTextExchange(Support::IODBCStringConverter& converter, Support::EncodingType wideEncoding,
                     Support::EncodingType appEncoding);

    /// A wide copy of 8-bit text. A null text gives no buffer and keeps the
    /// length the caller gave; a negative length other than SQL_NTS raises
    /// HY090 "InvalidStrOrBuffLen" before anything is read.
    class WideInput
    {
    public:
        WideInput(const AnsiTextExchange& exchange, const void* text, int64_t length);

        /// The terminated wide text, or null for a null text.
        void* Data() { return m_isNull ? nullptr : m_buffer.data(); }
        /// Code units, or the caller's own length for a null text.
        int64_t Characters() const { return m_characters; }
        /// Bytes, or the caller's own length for a null text.
        int64_t Bytes() const { return m_bytes; }

    private:
        std::vector<unsigned char> m_buffer;
        bool m_isNull;
        int64_t m_characters;
        int64_t m_bytes;
    };

    /// One call of a wide operation: writes into buffer (null, or room for
    /// capacity units, counted in bytes or characters as the operation does)
    /// and stores the whole text's length in that unit, or a negative length
    /// when it reports none.
    using WideRead = std::function<SQLRETURN(void* buffer, int64_t capacity, int64_t& length)>;

    struct Outcome
    {
        SQLRETURN result;
        /// Bytes of the whole 8-bit text; meaningful when lengthKnown.
        int64_t length;
        bool lengthKnown;
        /// The text and its terminator did not fit the application's buffer.
        bool truncated;
    };

    /// Reads text through the wide operation into the application's buffer
    /// (null, or bufferLength bytes; the caller refuses negative lengths).
    /// The operation's capacity is kept within maxCapacity. Only SQL_SUCCESS
    /// and SQL_SUCCESS_WITH_INFO write anything; other results come back as
    /// the operation gave them.
    Outcome Read(const WideRead& read, bool wideCountsBytes, int64_t maxCapacity, void* buffer,
                 int64_t bufferLength) const;

    /// The result of a read the application sees: SQL_SUCCESS becomes
    /// SQL_SUCCESS_WITH_INFO, with a 01004 warning posted, when the text was cut.
    static SQLRETURN ReportTruncation(const Outcome& outcome, DiagManager& diagnostics);
    /// HY090 "InvalidStrOrBuffLen".
    [[noreturn]] static void ThrowInvalidLength();

    /// One call of a wide "get" whose buffer and lengths are SQLINTEGER bytes
    /// (connection and statement attributes, descriptor fields).
    using IntegerLengthGet = std::function<SQLRETURN(void* buffer, SQLINTEGER capacity, SQLINTEGER* length)>;
    /// The ANSI form of such a get for a text value, in the application's
    /// encoding: refuses a negative buffer length, reads through the wide get,
    /// stores the 8-bit length and reports a cut.
    static SQLRETURN GetIntegerLengthText(const IntegerLengthGet& get, void* value, SQLINTEGER bufferLength,
                                          SQLINTEGER* lengthPtr, DiagManager& diagnostics,
                                          Support::EncodingType appEncoding);

    /// Bytes of one code unit of the wide encoding.
    unsigned UnitSize() const { return m_unitSize; }
    /// The same for the process's wide encoding (the driver manager's).
    static unsigned ProcessUnitSize();

private:
    Support::IODBCStringConverter& m_converter;
    Support::EncodingType m_wideEncoding;
    Support::EncodingType m_appEncoding;
    unsigned m_unitSize;
};

} // namespace ODBC
} // namespace Kelvra

#endif
