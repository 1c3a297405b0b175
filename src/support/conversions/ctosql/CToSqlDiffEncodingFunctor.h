#ifndef KELVRA_SUPPORT_CTOSQLDIFFENCODINGFUNCTOR_H
#define KELVRA_SUPPORT_CTOSQLDIFFENCODINGFUNCTOR_H

#include "support/platform/AutoPtr.h"
#include "support/text/EncodingType.h"
#include "support/text/IWStreamConverter.h"

#include <cstdint>

namespace Kelvra {
namespace Support {

class IConversionListener;
class SqlCTypeMetadata;
class SqlTypeMetadata;

/// Application text into a character column of another encoding: the text is
/// re-encoded and followed by one zero code unit of the column's encoding. The stream
/// converter is made on the first value and restarted for each later one. As with the
/// same-encoding copy, text with more characters than the column holds is cut after
/// the last whole character that fits and refused (22001), the value's length being
/// the bytes kept; broken Unicode text is an invalid character value.
class CToSqlDiffEncodingFunctor
{
public:
    CToSqlDiffEncodingFunctor(const SqlCTypeMetadata& cMeta, const SqlTypeMetadata& sqlMeta);
    ~CToSqlDiffEncodingFunctor();

    /// The column's most bytes and a terminator, or less when the source's text can
    /// never need that much in the column's encoding.
    std::uint64_t TargetLengthFor(long long sourceLength) const;
    std::uint64_t GetCapturedLength() const { return m_capturedLength; }
    /// Whether a stream converter has been made yet.
    bool HasStreamConverter() const { return !m_converter.IsNull(); }

    /// Fails only by the stream converter's exceptions.
    void operator()(const void* source, long long sourceLength, void* target, long long& length,
                    IConversionListener& listener);

private:
    CToSqlDiffEncodingFunctor(const CToSqlDiffEncodingFunctor&) = delete;
    CToSqlDiffEncodingFunctor& operator=(const CToSqlDiffEncodingFunctor&) = delete;

    EncodingType m_sourceEncoding;
    EncodingType m_targetEncoding;
    std::uint64_t m_capturedLength;
    std::uint64_t m_columnCharacters;
    AutoPtr<IWStreamConverter, AutoPtr_DefaultDeallocator<IWStreamConverter> > m_converter;
};

} // namespace Support
} // namespace Kelvra

#endif
