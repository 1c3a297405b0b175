#ifndef KELVRA_SUPPORT_STARTUPINITEXCEPTION_H
#define KELVRA_SUPPORT_STARTUPINITEXCEPTION_H

#include "support/exceptions/ProductException.h"

namespace Kelvra {
namespace Support {

/// A failure while the driver starts up (for example an unknown encoding setting).
class StartupInitException : public ProductException
{
public:
    explicit StartupInitException(const kelvra_wstring& messageKey);
    StartupInitException(const kelvra_wstring& messageKey, const std::vector<kelvra_wstring>& messageParams);
};

} // namespace Support
} // namespace Kelvra

#endif
