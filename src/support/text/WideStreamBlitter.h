#ifndef KELVRA_SUPPORT_STRINGS_WIDESTREAMBLITTER_H
#define KELVRA_SUPPORT_STRINGS_WIDESTREAMBLITTER_H

#include "support/text/AbstractWideStreamConverter.h"

namespace Kelvra {
namespace Support {

/// Copies the bytes unchanged: for identical encodings and for US-ASCII into an
/// ASCII-compatible one. Raw pieces may end inside a character; null-terminated
/// pieces end on whole code units and, for UTF-8 and UTF-16, on whole characters.
class WideStreamBlitter : public AbstractWideStreamConverter
{
public:
    WideStreamBlitter(EncodingType source, EncodingType target, bool nullTerminated);

protected:
    void DoConvert() override;
    void DoConvertWithNul() override;

private:
    void Copy(long long room, bool wholeCharacters);
};

} // namespace Support
} // namespace Kelvra

#endif
