#ifndef KELVRA_SUPPORT_SUPPORTEXCEPTION_H
#define KELVRA_SUPPORT_SUPPORTEXCEPTION_H

#include "support/exceptions/ErrorException.h"
#include "support/exceptions/SupportError.h"

namespace Kelvra {
namespace Support {

/// An error of the support layer, raised from a SupportError (component SUPPORT_ERROR).
class SupportException : public ErrorException
{
public:
    explicit SupportException(const SupportError& error);
    SupportException(const SupportError& error, const std::vector<kelvra_wstring>& messageParams);
};

} // namespace Support
} // namespace Kelvra

#endif
