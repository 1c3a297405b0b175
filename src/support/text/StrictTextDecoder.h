#ifndef KELVRA_SUPPORT_TEXT_STRICTTEXTDECODER_H
#define KELVRA_SUPPORT_TEXT_STRICTTEXTDECODER_H

#include "support/text/EncodingType.h"

#include <cstddef>

namespace Kelvra {
namespace Support {

class kelvra_wstring;

/// Decodes text that must be taken exactly as it was given: every byte, NULs
/// included, and only when every byte belongs to a well-formed character of
/// its encoding. The lenient decoders (the wide string converter, which result
/// cells and logs rely on) put U+FFFD in place of what is not text; this one
/// says where the text stops being text instead, so that the caller can refuse
/// it. Keeps no state; safe from any thread.
class StrictTextDecoder
{
public:
    /// What a decoding found.
    struct Outcome
    {
        /// Every byte was part of a well-formed character.
        bool wellFormed;
        /// Where the first byte that is not part of one stands (the byte
        /// length of the text when wellFormed).
        size_t faultOffset;
        /// The characters (code points) before that byte.
        size_t faultCharacter;
    };

    /// Decodes `length` bytes of `text` in `encoding` into out. When the text
    /// is not well-formed (a broken, overlong or cut sequence, a surrogate
    /// that is not half of a pair, a code point above U+10FFFF), out holds the
    /// well-formed text before the fault. A null text with length 0 is the
    /// empty text. Raises only for an encoding ICU cannot open.
    static Outcome Decode(const void* text, size_t length, EncodingType encoding, kelvra_wstring& out);

    /// The characters (code points) before the first NUL of the text, or -1
    /// when it holds none.
    static long long FindNul(const kelvra_wstring& text);
};

} // namespace Support
} // namespace Kelvra

#endif
