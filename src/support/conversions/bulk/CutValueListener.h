#ifndef KELVRA_SUPPORT_CUTVALUELISTENER_H
#define KELVRA_SUPPORT_CUTVALUELISTENER_H

#include "support/conversions/IConversionListener.h"

namespace Kelvra {
namespace Support {

/// Stands between a functor and the row's listener while a value that arrived cut
/// (a negative source length -L: the first L bytes of a longer value) is converted:
/// it passes every result on and notes whether a string truncation was among them,
/// so that such a row reports its truncation exactly once, whichever functor ran.
class CutValueListener : public IConversionListener
{
public:
    explicit CutValueListener(IConversionListener& listener) : m_listener(listener), m_truncationPosted(false) {}
    ~CutValueListener() override {}

    void Post(const ConversionResult& result) override;

    /// Posts the string truncation warning unless the functor posted one.
    void PostTruncationIfMissing();

private:
    CutValueListener(const CutValueListener&) = delete;
    CutValueListener& operator=(const CutValueListener&) = delete;

    IConversionListener& m_listener;
    bool m_truncationPosted;
};

} // namespace Support
} // namespace Kelvra

#endif
