#ifndef KELVRA_SUPPORT_DISCARDINGWARNINGLISTENER_H
#define KELVRA_SUPPORT_DISCARDINGWARNINGLISTENER_H

#include "support/interfaces/IWarningListener.h"

namespace Kelvra {
namespace Support {

/// A warning listener that drops every diagnostic. It stands in where a caller
/// passed no listener: warnings are then lost, while errors are still raised by
/// the result check that would have posted them.
class DiscardingWarningListener : public IWarningListener
{
public:
    void PostWarning(DiagState, int32_t, const kelvra_wstring&, int64_t, int32_t) override {}
    void PostPreformattedWarning(DiagState, int32_t, const kelvra_wstring&, int64_t, int32_t) override {}
    void PostError(DiagState, int32_t, const kelvra_wstring&, const std::vector<kelvra_wstring>&, int64_t,
                   int32_t) override
    {
    }
    void PostError(DiagState, int32_t, const kelvra_wstring&, int64_t, int32_t) override {}
    void PostError(const SQLState&, int32_t, const kelvra_wstring&, const std::vector<kelvra_wstring>&, int64_t,
                   int32_t) override
    {
    }
    void PostError(const SQLState&, int32_t, const kelvra_wstring&, int64_t, int32_t) override {}
    void PostPreformattedError(DiagState, int32_t, const kelvra_wstring&, int64_t, int32_t) override {}
    void PostPreformattedError(const SQLState&, int32_t, const kelvra_wstring&, int64_t, int32_t) override {}
};

} // namespace Support
} // namespace Kelvra

#endif
