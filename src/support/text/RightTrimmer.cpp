#include "support/text/RightTrimmer.h"

#include "support/text/CopyingRightTrimmer.h"
#include "support/text/InplaceRightTrimmer.h"
#include "support/text/TextCodec.h"
#include "support/types/SqlData.h"

namespace Kelvra {
namespace Support {

namespace {

// The ASCII-compatible single-byte and UTF-8 encodings whose space and tab are the
// bytes 20 and 09 wherever they appear. The IBM code pages 91 to 108 are left to the
// copying trimmer.
bool IsInplaceSingleByte(int encoding)
{
    return (0 == encoding) || ((5 <= encoding) && (encoding <= 16)) || (20 == encoding) ||
           ((29 <= encoding) && (encoding <= 31)) || ((33 <= encoding) && (encoding <= 36)) || (40 == encoding) ||
           ((54 <= encoding) && (encoding <= 61)) || ((68 <= encoding) && (encoding <= 70)) || (82 == encoding) ||
           (83 == encoding) || ((85 <= encoding) && (encoding <= 89));
}

} // namespace

AutoPtr<RightTrimmer> RightTrimmer::CreateRightTrimmer(EncodingType encoding)
{
    if (IsInplaceSingleByte(encoding))
    {
        return AutoPtr<RightTrimmer>(new InplaceRightTrimmer<unsigned char, 32, 9>());
    }
    switch (encoding)
    {
        case ENC_UTF_16LE:
            return AutoPtr<RightTrimmer>(new InplaceRightTrimmer<unsigned short, 32, 9>());
        case ENC_UTF_16BE:
            return AutoPtr<RightTrimmer>(new InplaceRightTrimmer<unsigned short, 8192, 2304>());
        case ENC_UTF_32LE:
            return AutoPtr<RightTrimmer>(new InplaceRightTrimmer<unsigned int, 32u, 9u>());
        case ENC_UTF_32BE:
            return AutoPtr<RightTrimmer>(new InplaceRightTrimmer<unsigned int, 536870912u, 150994944u>());
        default:
            return AutoPtr<RightTrimmer>(new CopyingRightTrimmer(TextCodec::GetWStringConverter(), encoding));
    }
}

RightTrimmer::TrimResult RightTrimmer::RightTrim(SqlData& value)
{
    if (value.IsNull())
    {
        return RightTrim(nullptr, 0);
    }
    return RightTrim(value.GetBuffer(), value.GetLength());
}

} // namespace Support
} // namespace Kelvra
