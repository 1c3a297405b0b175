#include "support/files/FileUtils.h"

#include "support/exceptions/KelvraThrow.h"
#include "support/exceptions/ProductException.h"

#include <cstring>

namespace Kelvra {
namespace Support {

void FileUtils::GetModeString(FileOpenMode mode, char* out)
{
    static const char* const kModes[] = {"rb", "wb", "ab", "r+b", "w+b", "a+b"};
    const int index = static_cast<int>(mode) - 1;
    if (index < 0 || index >= static_cast<int>(sizeof kModes / sizeof kModes[0]))
    {
        KLTHROW(ProductException(kelvra_wstring("UnrecognizedOpenMode")));
    }
    std::strcpy(out, kModes[index]);
}

} // namespace Support
} // namespace Kelvra
