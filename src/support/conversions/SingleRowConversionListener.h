#ifndef KELVRA_SUPPORT_SINGLEROWCONVERSIONLISTENER_H
#define KELVRA_SUPPORT_SINGLEROWCONVERSIONLISTENER_H

#include "support/conversions/ConversionResult.h"
#include "support/conversions/IConversionListener.h"
#include "support/platform/AutoPtr.h"

namespace Kelvra {
namespace Support {

/// The listener of one single-value conversion: it keeps a copy of the last result
/// posted, which the converter hands, owned, to its caller. A warning posted after an
/// error is dropped, so a failed value never reaches the caller as a warning.
class SingleRowConversionListener : public IConversionListener
{
public:
    SingleRowConversionListener();
    ~SingleRowConversionListener() override;

    /// Keeps a copy of the result, replacing any earlier one unless that one is an
    /// error and this one a warning. Never raises for an error.
    void Post(const ConversionResult& result) override;

    /// The result held, or null when nothing was posted.
    const ConversionResult* GetResult() const { return m_result.Get(); }

    /// Hands the held result to the caller, leaving the listener empty.
    AutoPtr<ConversionResult> TakeResult();

private:
    SingleRowConversionListener(const SingleRowConversionListener&) = delete;
    SingleRowConversionListener& operator=(const SingleRowConversionListener&) = delete;

    AutoPtr<ConversionResult> m_result;
};

} // namespace Support
} // namespace Kelvra

#endif
