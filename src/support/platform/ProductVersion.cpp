/*
 * Answers the version query with the tools library's own string, passed on unchanged.
 */
#include "support/platform/ProductVersion.h"

#include "tools/kelvra_tools_version.h"

namespace Kelvra {
namespace Support {

const char* ProductVersion::GetFrameworkVersion()
{
    return kelvra_tools_version();
}

} // namespace Support
} // namespace Kelvra
