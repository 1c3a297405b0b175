/*
 * Builds and throws the exceptions with which the bulk conversion frame refuses a call. Place
 * turns the call site into two parameters, file name and line number; raisers that have an item to
 * name put it in front, giving three.
 */
#include "support/conversions/bulk/ISqlToCBulkConverter.h"

#include "support/exceptions/InvalidArgumentException.h"
#include "support/exceptions/InvalidOperationException.h"
#include "support/exceptions/KelvraThrow.h"

#include <cstring>
#include <string>
#include <vector>

namespace Kelvra {
namespace Support {

namespace {

std::vector<kelvra_wstring> Place(const char* file, int line)
{
    // Only the text after the last '/' is kept, so a/b/Frame.h becomes Frame.h; a path with no
    // '/', such as one written with backslashes, stays whole.
    const char* slash = std::strrchr(file, '/');
    return {kelvra_wstring(nullptr == slash ? file : slash + 1), kelvra_wstring(std::to_string(line))};
}

} // namespace

void ISqlToCBulkConverter::RaiseInvalidSegmentKind(const char* file, int line)
{
    const std::vector<kelvra_wstring> msgParams = Place(file, line);
    KLTHROW(InvalidArgumentException(SupportError(KL_ERR_INVALID_ARG), msgParams));
}

void ISqlToCBulkConverter::RaiseCustomSegmentKind(const char* file, int line)
{
    std::vector<kelvra_wstring> msgParams = Place(file, line);
    msgParams.insert(msgParams.begin(), kelvra_wstring("SqlToCBulkConverter::ConvertCustom"));
    KLTHROW(InvalidOperationException(SupportError(KL_ERR_INVALID_OPR), msgParams));
}

void ISqlToCBulkConverter::RaiseMissingLengths(const char* file, int line)
{
    std::vector<kelvra_wstring> msgParams = Place(file, line);
    msgParams.insert(msgParams.begin(), kelvra_wstring("in_lengths"));
    KLTHROW(InvalidArgumentException(SupportError(KL_ERR_INVALID_ARG_PARAM), msgParams));
}

} // namespace Support
} // namespace Kelvra
