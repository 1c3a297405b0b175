#ifndef KELVRA_SUPPORT_PRODUCTVERSION_H
#define KELVRA_SUPPORT_PRODUCTVERSION_H

namespace Kelvra {
namespace Support {

/// The framework's version, logged at driver start-up.
class ProductVersion
{
public:
    static const char* GetFrameworkVersion();
};

} // namespace Support
} // namespace Kelvra

#endif
