#ifndef KELVRA_SUPPORT_IBULKCONVERSIONLISTENER_H
#define KELVRA_SUPPORT_IBULKCONVERSIONLISTENER_H

#include "support/conversions/IConversionListener.h"

#include <cstdint>

namespace Kelvra {
namespace Support {

/// A listener for a row set: it knows which row each posted result belongs to
/// through a row counter that the bulk fetch path advances.
class IBulkConversionListener : public IConversionListener
{
public:
    ~IBulkConversionListener() override {}

    /// The address of the row counter.
    virtual std::uint64_t* GetRowNumberSource() const = 0;

    /// Copies the current value of source into the row counter.
    virtual void RegisterRowNumberSource(std::uint64_t& source) = 0;

    /// Forgets the rows recorded so far.
    virtual void Reset() = 0;
};

} // namespace Support
} // namespace Kelvra

#endif
