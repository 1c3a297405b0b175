#ifndef KELVRA_SUPPORT_CHARTOCHARCVT_H
#define KELVRA_SUPPORT_CHARTOCHARCVT_H

#include "support/conversions/ISqlToSqlConverter.h"
#include "support/platform/AutoPtr.h"
#include "support/text/IWStreamConverter.h"

namespace Kelvra {
namespace Support {

/// Character data re-encoded from the source's encoding into the target's (any two
/// character types whose encodings differ). The target is grown to the most the text
/// can take in the target encoding; its length and converted length are the bytes
/// written, no terminator. A target that cannot grow keeps what fits, in whole
/// characters, with a string truncation warning.
///
/// The stream converter is made on the first value and kept: reused while it serves
/// the pair of encodings, replaced when they change, and freed with the object. One
/// object therefore serves one thread at a time.
template <typename T>
class CharToCharCvt : public ISqlToSqlConverter
{
public:
    CharToCharCvt();
    ~CharToCharCvt() override;

    ConversionResult* Convert(SqlData& source, SqlData& target) override;

    /// The stream converter kept from the last value; null before the first.
    const IWStreamConverter* GetStreamConverter() const { return m_converter.Get(); }

private:
    CharToCharCvt(const CharToCharCvt&) = delete;
    CharToCharCvt& operator=(const CharToCharCvt&) = delete;

    AutoPtr<IWStreamConverter, AutoPtr_DefaultDeallocator<IWStreamConverter> > m_converter;
};

extern template class CharToCharCvt<unsigned char*>;

} // namespace Support
} // namespace Kelvra

#endif
