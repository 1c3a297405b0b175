#ifndef KELVRA_SUPPORT_CHARTOFROMWCHARCVTFUNCTOR_H
#define KELVRA_SUPPORT_CHARTOFROMWCHARCVTFUNCTOR_H

#include "support/platform/AutoPtr.h"
#include "support/text/EncodingType.h"
#include "support/text/IWStreamConverter.h"

namespace Kelvra {
namespace Support {

class IConversionListener;
class SqlCTypeMetadata;
class SqlTypeMetadata;

/// Delivers SQL text into an application text buffer of another encoding, for the
/// bulk converters of the character sources. The text is re-encoded with a stream
/// converter that the functor keeps between values (made on first use, replaced
/// when a value needs another pair of encodings), ended by a terminator of the
/// target encoding; text that does not fit is cut at a whole character with the
/// right-truncation warning, and the length reported is the whole re-encoded text's,
/// measured in a fixed scratch area. One functor serves one thread at a time.
class CharToFromWCharCvtFunctor
{
public:
    CharToFromWCharCvtFunctor(EncodingType sourceEncoding, EncodingType targetEncoding);
    /// The SQL text's encoding and the application buffer's.
    CharToFromWCharCvtFunctor(const SqlTypeMetadata& sqlMetadata, const SqlCTypeMetadata& cMetadata);
    /// A copy takes the encodings; it makes its own stream converter.
    CharToFromWCharCvtFunctor(const CharToFromWCharCvtFunctor& other);
    ~CharToFromWCharCvtFunctor();

    /// targetLength enters as the capacity in bytes and leaves as the whole re-encoded
    /// length in bytes, without the terminator. Text that is not well formed in the
    /// source encoding posts 22018 and leaves an empty text and a length of 0.
    void operator()(const void* source, long long sourceLength, void* target, long long& targetLength,
                    IConversionListener& listener);

    /// How many source bytes a buffer of `capacity` bytes can surely take: 0 below one
    /// character's most code units, -1 when the product does not fit 63 bits.
    long long GetRetrievalLength(long long capacity) const;

    EncodingType GetSourceEncoding() const { return m_sourceEncoding; }
    EncodingType GetTargetEncoding() const { return m_targetEncoding; }

private:
    CharToFromWCharCvtFunctor& operator=(const CharToFromWCharCvtFunctor&) = delete;

    IWStreamConverter& GetConverter();
    /// Re-encodes the converter's source into the target, posting the truncation, and
    /// returns the whole length; raises what the converter raises on ill-formed text.
    long long Reencode(IWStreamConverter& converter, void* target, long long capacity, long long unit,
                       IConversionListener& listener);

    EncodingType m_sourceEncoding;
    EncodingType m_targetEncoding;
    AutoPtr<IWStreamConverter> m_converter;
};

} // namespace Support
} // namespace Kelvra

#endif
