/*
 * Tries three kinds of stream converter in a fixed order and returns the first that fits the pair,
 * newly allocated for the caller.
 */
#include "support/text/WideStreamConverterFactory.h"

#include "support/text/EncodingInfo.h"
#include "support/text/SiconvStreamConverter.h"
#include "support/text/WideStreamBlitter.h"
#include "support/text/WideStreamConverter.h"
#include "support/text/WideStringConverter.h"

namespace Kelvra {
namespace Support {

IWStreamConverter* WideStreamConverterFactory::MakeNewWStreamConverter(EncodingType source, EncodingType target,
                                                                       bool nullTerminated)
{
    // The ASCII test works one way only: ASCII bytes stand unchanged in a compatible target, but
    // text in such an encoding may hold bytes ASCII lacks.
    if (source == target || (source == ENC_US_ASCII && EncodingInfo::IsAsciiCompatible(target)))
    {
        return new WideStreamBlitter(source, target, nullTerminated);
    }
    SICONV_PROC routine =
        siconv_proc(WideStringConverter::GetRoutineCode(source), WideStringConverter::GetRoutineCode(target));
    if (routine != nullptr)
    {
        return new SiconvStreamConverter(source, target, nullTerminated, routine);
    }
    return new WideStreamConverter(source, target, nullTerminated);
}

} // namespace Support
} // namespace Kelvra
