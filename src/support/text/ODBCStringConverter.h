#ifndef KELVRA_SUPPORT_STRINGS_ODBCSTRINGCONVERTER_H
#define KELVRA_SUPPORT_STRINGS_ODBCSTRINGCONVERTER_H

#include "support/text/IODBCStringConverter.h"
#include "support/threads/ForkHeldCriticalSection.h"

#include <unicode/ucnv.h>

#include <cstddef>
#include <cstdint>

namespace Kelvra {
namespace Support {

class IWStringConverter;

/// The process-wide converter for SQLWCHAR text, in the encoding the driver manager
/// uses (UTF-16LE under unixODBC, UTF-32LE under iODBC), fixed at construction.
///
/// Input is decoded by the wide string converter it is given; output into SQLWCHAR
/// buffers goes through its own ICU converter under its lock. An output length of
/// SQL_NTS, or any other negative length, is refused with HY090: an output buffer
/// is never measured by what it happens to hold.
class ODBCStringConverter : public IODBCStringConverter
{
public:
    /// Uses the driver manager's encoding and the process's wide string converter
    /// (the platform object's once it exists).
    ODBCStringConverter();
    /// Converts SQLWCHAR text in the given encoding, decoding through wideConverter
    /// (which must outlive this object).
    ODBCStringConverter(EncodingType sqlwcharEncoding, IWStringConverter& wideConverter);
    ~ODBCStringConverter() override;

    ODBCStringConverter(const ODBCStringConverter&) = delete;
    ODBCStringConverter& operator=(const ODBCStringConverter&) = delete;

    int ConvertWStringToSQLWCHARString(const kelvra_wstring& in, unsigned char* out, int outLength,
                                       bool lengthInBytes, bool& truncated) override;
    int GetLengthAsSQLWCHARString(const kelvra_wstring& in, bool lengthInBytes) override;
    void ConvertSQLWCHARCharsToWString(const unsigned char* in, int length, bool lengthInBytes,
                                       kelvra_wstring& out) override;
    void ConvertSQLCHARCharsToWString(const unsigned char* in, EncodingType encoding, int length,
                                      bool lengthInBytes, kelvra_wstring& out) override;
    using IODBCStringConverter::ConvertSQLCHARCharsToWString;
    int GetSQLCHARToSQLWCHARMaxBufferLength(const unsigned char* in, int length, bool lengthInBytes,
                                            bool withNullTerminator) override;

    /// The byte length of a null-terminated SQLWCHAR buffer.
    size_t GetSQLWCHARStringLength(const unsigned char* in);

    /// Resets the ICU converter if a conversion left it dirty.
    void FlushConverter();

    EncodingType GetEncoding() const { return m_encoding; }

    /// True when the width bytes of one code unit are all zero.
    static bool IsNullTerminator(const unsigned char* bytes, unsigned int width);

private:
    void Init(IWStringConverter& wideConverter);
    void WriteTerminator(unsigned char* at) const;
    int ResultLength(const unsigned char* out, const unsigned char* end, bool lengthInBytes) const;

    EncodingType m_encoding;
    uint8_t m_codeUnitSize;
    uint8_t m_maxCodeUnitsInCodePoint;
    uint8_t m_maxBytesInCodePoint;
    UConverter* m_converter;
    ForkHeldCriticalSection m_lock{FORK_RANK_LEAF};
    bool m_needsReset;
    IWStringConverter* m_wideConverter;
};

} // namespace Support
} // namespace Kelvra

#endif
