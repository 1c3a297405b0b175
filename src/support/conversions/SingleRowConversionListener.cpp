#include "support/conversions/SingleRowConversionListener.h"

namespace Kelvra {
namespace Support {

SingleRowConversionListener::SingleRowConversionListener() = default;

SingleRowConversionListener::~SingleRowConversionListener() = default;

void SingleRowConversionListener::Post(const ConversionResult& result)
{
    m_result.Attach(new ConversionResult(result));
}

AutoPtr<ConversionResult> SingleRowConversionListener::TakeResult()
{
    return AutoPtr<ConversionResult>(m_result.Detach());
}

} // namespace Support
} // namespace Kelvra
