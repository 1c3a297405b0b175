#ifndef KELVRA_ODBC_EXPORTS_CINTERFACEUTILITIES_H
#define KELVRA_ODBC_EXPORTS_CINTERFACEUTILITIES_H

#include "support/platform/AutoArrayPtr.h"
#include "support/text/EncodingType.h"

#include "odbc/driver/HandleGate.h"

#include <sql.h>

#include <cstddef>
#include <cstdint>
#include <limits>
#include <string>

namespace Kelvra {
namespace Support {
class IODBCStringConverter;
class kelvra_wstring;
} // namespace Support

namespace ODBC {

class DiagManager;
class Driver;

/// The text buffers of the exports. The ODBC layer below them speaks only the
/// driver manager's wide encoding (SQLWCHAR: UTF-16LE under unixODBC, UTF-32LE
/// under iODBC, held as raw bytes, never as wchar_t); the ANSI exports convert
/// 8-bit text of the application's encoding into it and back, and
/// asynchronous wide calls copy the caller's text into buffers of their own.
///
/// Lengths are computed in 64 bits. A negative length other than SQL_NTS is
/// refused with HY090 before anything is sized or read. Text written back is
/// always cut at a whole character and zero-terminated.
///
/// Each operation has a form over the process's own converter and wide
/// encoding, and one over a given converter and encoding (used by tests of
/// both widths).
class CInterfaceUtilities
{
public:
    /// The diagnostics of a registered handle of the type, or null; the call
    /// is counted in on the handle until the hold goes (not an environment's).
    /// With appEncoding, also the application's 8-bit encoding of the handle's
    /// connection (an environment's: the process's, decided at start-up).
    static DiagManager* GetDiagManager(Driver* driver, SQLSMALLINT handleType, SQLHANDLE handle,
                                       HandleGate::Hold& hold, Support::EncodingType* appEncoding = nullptr);

    /// ANSI text (bytes, or SQL_NTS) in the application's encoding (the
    /// calling handle's connection's) into a zero-terminated wide buffer of
    /// outCapacity code units (bytes with inBytes). The given length is taken
    /// whole, a NUL inside it included; text that is not well-formed in that
    /// encoding raises MalformedTextException (22018). Only whole
    /// characters are written; truncated tells whether the whole text fitted.
    /// Returns the code units (bytes) written before the terminator. A null
    /// text returns 0 and touches nothing.
    static int ConvertSQLCHARBufferToSQLWCHARBuffer(const unsigned char* text, int64_t textLength,
                                                    Support::EncodingType appEncoding, void* out,
                                                    int64_t outCapacity, bool inBytes, bool& truncated);
    static int ConvertSQLCHARBufferToSQLWCHARBuffer(Support::IODBCStringConverter& converter,
                                                    const unsigned char* text, int64_t textLength,
                                                    Support::EncodingType appEncoding, void* out,
                                                    int64_t outCapacity, bool inBytes, bool& truncated);

    /// Wide text (code units, bytes with inBytes, or SQL_NTS) into the
    /// application's zero-terminated 8-bit buffer of outLength bytes, in the
    /// application's encoding (the calling handle's connection's).
    /// *outLengthPtr (may be null) receives the byte
    /// length of the whole converted text; truncated tells whether the text and
    /// its terminator did not fit. The cut keeps whole characters only. A null
    /// out writes nothing at all; outLength 0 writes nothing but the length.
    static void ConvertSQLWCHARBufferToSQLCHARBuffer(const void* text, int64_t textLength, unsigned char* out,
                                                     int64_t outLength, int64_t* outLengthPtr, bool inBytes,
                                                     Support::EncodingType appEncoding, bool& truncated);
    static void ConvertSQLWCHARBufferToSQLCHARBuffer(Support::IODBCStringConverter& converter, const void* text,
                                                     int64_t textLength, unsigned char* out, int64_t outLength,
                                                     int64_t* outLengthPtr, bool inBytes,
                                                     Support::EncodingType appEncoding, bool& truncated);

    /// Copies wide text of the driver manager (code units, or SQL_NTS) into the
    /// task's array, reusing it when it already has the size. A null text
    /// copies nothing. Returns the code units copied.
    static int CopySQLWCHARBufferFromDriverManager(const void* text, int64_t length,
                                                   Support::AutoArrayPtr<unsigned char>& copy);
    static int CopySQLWCHARBufferFromDriverManager(Support::EncodingType wideEncoding, const void* text,
                                                   int64_t length, Support::AutoArrayPtr<unsigned char>& copy);

    /// Copies length code units (bytes with inBytes) of a task's array into the
    /// caller's wide buffer of outLength code units (bytes), with a terminator
    /// when terminate. Never reads beyond the array nor writes beyond the
    /// buffer; a cut keeps whole characters and sets truncated.
    static void CopySQLWCHARBufferToDriverManager(const Support::AutoArrayPtr<unsigned char>& copy, int64_t length,
                                                  void* out, int64_t outLength, bool inBytes, bool& truncated,
                                                  bool terminate);
    static void CopySQLWCHARBufferToDriverManager(Support::EncodingType wideEncoding,
                                                  const Support::AutoArrayPtr<unsigned char>& copy, int64_t length,
                                                  void* out, int64_t outLength, bool inBytes, bool& truncated,
                                                  bool terminate);

    /// The process's SQLWCHAR converter and its encoding.
    static Support::IODBCStringConverter& GetConverter();
    static Support::EncodingType GetWideEncoding();

    /// Raises HY090 "InvalidStrOrBuffLen".
    [[noreturn]] static void RaiseInvalidLength();

    /// The length to give a wide operation, whose length argument is a Length,
    /// for input text an ANSI export converted (`converted` units or bytes; the
    /// converted buffer is zero-terminated) from the caller's text of
    /// `callerLength`. A length that Length cannot hold would wrap and cut the
    /// text, so: when the caller's text was terminated (SQL_NTS), the wide
    /// operation gets SQL_NTS and reads the whole text up to its terminator;
    /// otherwise the call is refused with HY090.
    template <typename Length>
    static Length InputLength(int64_t converted, int64_t callerLength)
    {
        if (converted <= static_cast<int64_t>(std::numeric_limits<Length>::max()))
        {
            return static_cast<Length>(converted);
        }
        if (callerLength != SQL_NTS)
        {
            RaiseInvalidLength();
        }
        return static_cast<Length>(SQL_NTS);
    }
};

} // namespace ODBC
} // namespace Kelvra

#endif
