#include "support/strings/WideStreamConverterFactory.h"

#include "support/platform/EncodingInfo.h"
#include "support/strings/SiconvStreamConverter.h"
#include "support/strings/WideStreamBlitter.h"
#include "support/strings/WideStreamConverter.h"
#include "support/strings/WideStringConverter.h"

namespace Kelvra {
namespace Support {

IWStreamConverter* WideStreamConverterFactory::MakeNewWStreamConverter(EncodingType source, EncodingType target,
                                                                       bool nullTerminated)
{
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
