#ifndef KELVRA_SUPPORT_INPLACERIGHTTRIMMER_H
#define KELVRA_SUPPORT_INPLACERIGHTTRIMMER_H

#include "support/text/RightTrimmer.h"

namespace Kelvra {
namespace Support {

/// Trims in place for encodings whose space and tab are single code units: the
/// result points at the data, whose length only shrinks. CodeUnit is the code
/// unit's width; Space and Tab are the two code units as they read when the unit's
/// bytes are loaded as a little-endian integer (so the big-endian encodings give
/// byte-swapped values). Stateless: one trimmer may serve several threads.
template <typename CodeUnit, CodeUnit Space, CodeUnit Tab>
class InplaceRightTrimmer : public RightTrimmer
{
public:
    using RightTrimmer::RightTrim;

    TrimResult RightTrim(const unsigned char* data, unsigned int length) override
    {
        if (nullptr == data)
        {
            return TrimResult(nullptr, 0);
        }
        const unsigned int width = sizeof(CodeUnit);
        // A trailing partial code unit is not part of the text.
        unsigned int end = length - (length % width);
        while (end > 0)
        {
            const CodeUnit unit = LoadLittleEndian(data + end - width);
            if ((Space != unit) && (Tab != unit))
            {
                break;
            }
            end -= width;
        }
        return TrimResult(data, end);
    }

private:
    // The data need not be aligned for the code unit.
    static CodeUnit LoadLittleEndian(const unsigned char* bytes)
    {
        CodeUnit unit = 0;
        for (unsigned int i = sizeof(CodeUnit); i > 0; --i)
        {
            unit = static_cast<CodeUnit>((unit << 8) | bytes[i - 1]);
        }
        return unit;
    }
};

} // namespace Support
} // namespace Kelvra

#endif
