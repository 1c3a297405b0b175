/*
 * Copies as many bytes as fit, reports the full length whatever was copied, and posts at most one
 * truncation warning per call.
 */
#include "support/conversions/sqltoc/VariableTypesConversion.h"

#include "support/conversions/ConversionResult.h"
#include "support/conversions/IConversionListener.h"
#include "support/conversions/sqltoc/SqlToCBufferUtilities.h"

#include <cstring>

namespace Kelvra {
namespace Support {
namespace VariableTypesConversion {

void ConvertSqlToCIdent(const void* source, const long long& sourceLength, void* target,
                        long long& targetLength, IConversionListener& listener)
{
    long long length = sourceLength;
    bool arrivedCut = false;
    if (length < 0)
    {
        if (SqlToCBufferUtilities::IsLengthMarker(length))
        {
            length = 0;
        }
        else
        {
            length = -length;
            arrivedCut = true;
        }
    }
    if (nullptr == target)
    {
        // A length query: nothing is copied or posted, even for a value that arrived cut.
        targetLength = length;
        return;
    }
    const long long capacity = targetLength < 0 ? 0 : targetLength;
    // With 10 bytes and a capacity of 4, four are copied, the warning is posted and targetLength
    // leaves as 10.
    if (length > capacity)
    {
        if (capacity > 0)
        {
            std::memcpy(target, source, static_cast<size_t>(capacity));
        }
        listener.Post(ConversionResult::MAKE_STRING_TRUNCATION());
    }
    else
    {
        if (length > 0)
        {
            std::memcpy(target, source, static_cast<size_t>(length));
        }
        if (arrivedCut)
        {
            // Length -10 with a capacity of 16 copies all 10 bytes and still warns.
            listener.Post(ConversionResult::MAKE_STRING_TRUNCATION());
        }
    }
    targetLength = length;
}

} // namespace VariableTypesConversion
} // namespace Support
} // namespace Kelvra
