#ifndef KELVRA_SUPPORT_STRINGS_WIDESTREAMCONVERTERFACTORY_H
#define KELVRA_SUPPORT_STRINGS_WIDESTREAMCONVERTERFACTORY_H

#include "support/text/IWStreamConverter.h"

namespace Kelvra {
namespace Support {

/// Picks the cheapest stream converter for a pair: a byte copy for identical
/// encodings and ASCII into an ASCII-compatible encoding, the tool library's
/// routine where one covers the pair, ICU for everything else. Keeps no state.
class WideStreamConverterFactory : public IWStreamConverterFactory
{
public:
    IWStreamConverter* MakeNewWStreamConverter(EncodingType source, EncodingType target,
                                               bool nullTerminated) override;
};

} // namespace Support
} // namespace Kelvra

#endif
