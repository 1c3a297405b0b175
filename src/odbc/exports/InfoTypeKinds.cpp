/*
 * Classifies an information type number by finding it in fixed lists, one list for each kind of
 * answer. A number is first checked against the known ranges, and an unknown one throws before any
 * list is searched. No number stands in two lists, so the order of the searches does not affect
 * the answer. A known number found in no list takes the 32-bit unsigned kind.
 */
#include "odbc/exports/InfoTypeKinds.h"

#include "support/exceptions/ErrorException.h"
#include "support/text/kelvra_wstring.h"
#include "tools/kelvra_trace.h"

#include <algorithm>
#include <iterator>

namespace Kelvra {
namespace ODBC {

using namespace Kelvra::Support;

namespace {

// Text answers.
const uint16_t TEXT_TYPES[] = {2,  6,  7,  10, 11, 13,  14,  16,  17,  18,  19,    20,    21,    25,   27, 29, 36, 37, 38,
                               39, 40, 41, 42, 45, 47,  73,  77,  87,  89,  90,    94,    103,   111, 113, 171, 10000,
                               10002, 10003, 10004};
const uint16_t INT32_TYPES[] = {8, 43, 78, 79, 80, 83, 86};
const uint16_t INT16_TYPES[] = {9, 12, 15};
const uint16_t UINT16_TYPES[] = {0,  1,  22, 23, 24, 28, 30,  31,  32,  33,  34,  35,  46,  74,   75,
                                 84, 85, 88, 93, 97, 98, 99, 100, 101, 106, 107, 114, 116, 10005};
const uint16_t NATIVE_TYPES[] = {3, 4, 5, 76, 135};

// Linear search over the half-open range from first to last, so the lists need not be kept sorted.
bool In(const uint16_t* first, const uint16_t* last, uint16_t type)
{
    return std::find(first, last, type) != last;
}

} // namespace

AttributeType InfoTypeKinds::GetInfoSqlType(uint16_t infoType)
{
    // The type is unsigned, so 0 needs no test of its own. 173 passes and 174 throws.
    const bool known = infoType <= 173 || (infoType >= 10000 && infoType <= 10005) ||
                       (infoType >= 10021 && infoType <= 10025);
    if (!known)
    {
        // ODBC's state for an information type out of range, in both forms.
        if (kelvra_trace_mode)
        {
            kelvra_trace(1, "GetInfoSqlType", "CInterface/CInterfaceUtilities", __LINE__,
                         "Throwing: ErrorException(DIAG_INVALID_INFO_TYPE, ODBC_ERROR, InvalidGetInfoField)");
        }
        throw ErrorException(DIAG_INVALID_INFO_TYPE, ODBC_ERROR, kelvra_wstring("InvalidGetInfoField"), -1, -1);
    }
    // SQLGetInfo converts an answer only when it gets this kind, so a text type left out of the
    // list would reach an ANSI caller as unconverted wide text.
    if (In(std::begin(TEXT_TYPES), std::end(TEXT_TYPES), infoType))
    {
        return ATTR_WSTRING;
    }
    if (In(std::begin(INT32_TYPES), std::end(INT32_TYPES), infoType))
    {
        return ATTR_INT32;
    }
    if (In(std::begin(INT16_TYPES), std::end(INT16_TYPES), infoType))
    {
        return ATTR_INT16;
    }
    if (In(std::begin(UINT16_TYPES), std::end(UINT16_TYPES), infoType))
    {
        return ATTR_UINT16;
    }
    if (In(std::begin(NATIVE_TYPES), std::end(NATIVE_TYPES), infoType))
    {
        return ATTR_UINT_NATIVE;
    }
    // A gap in the lists ends here and not in an error: 10001 is in range but unlisted, so it is
    // ATTR_UINT32.
    return ATTR_UINT32;
}

} // namespace ODBC
} // namespace Kelvra
