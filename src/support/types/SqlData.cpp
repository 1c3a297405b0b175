/*
 * Base behaviour shared by the SQL value holders: construction, the defaults for sizing and
 * borrowing a buffer, and conversion from an application value. Convert asks the process-wide
 * factory for a converter matching source and target, runs it, and passes its outcome to the
 * common result check. Holders that can resize or borrow replace SetLength and AttachBuffer.
 */
#include "support/types/SqlData.h"

#include "support/conversions/ConversionResult.h"
#include "support/conversions/ConversionUtilities.h"
#include "support/conversions/ICToSqlConverter.h"
#include "support/conversions/SqlConverterFactory.h"
#include "support/exceptions/InvalidOperationException.h"
#include "support/exceptions/KelvraThrow.h"
#include "support/exceptions/SupportError.h"
#include "support/conversions/DiscardingWarningListener.h"
#include "support/platform/AutoPtr.h"

#include <string>
#include <vector>

namespace Kelvra {
namespace Support {

SqlData::SqlData(SqlTypeMetadata* metadata)
    : m_metadata(metadata), m_length(0), m_convertedLength(0), m_isNull(false)
{
}

SqlData::~SqlData()
{
}

void SqlData::SetLength(std::uint32_t)
{
}

void SqlData::AttachBuffer(std::uint8_t*, std::uint32_t)
{
    RaiseInvalidOperation("AttachBuffer", __FILE__, __LINE__);
}

void SqlData::Convert(SqlCData& source, IWarningListener* listener)
{
    AutoPtr<ICToSqlConverter> converter =
        SqlConverterFactory::GetProcessWide().CreateNewCToSqlConverter(source, *this, listener);
    // The converter returns its outcome as an object owned here, and null means there is nothing
    // to report.
    AutoPtr<ConversionResult> result(converter->Convert(source, *this));
    if (!result.IsNull())
    {
        // The check needs a real listener, so this stack object stands in for a null one and lives
        // only until the check ends.
        DiscardingWarningListener discard;
        ConversionUtilities::CheckConversionResultUnsafe((nullptr != listener) ? listener : &discard,
                                                         result.Get(), 0, 0);
    }
}

void SqlData::RaiseInvalidOperation(const char* operation, const char* file, int line)
{
    std::vector<kelvra_wstring> msgParams;
    msgParams.push_back(kelvra_wstring(operation));
    msgParams.push_back(kelvra_wstring(file));
    msgParams.push_back(kelvra_wstring(std::to_string(line)));
    KLTHROW(InvalidOperationException(SupportError(KL_ERR_INVALID_OPR), msgParams));
}

} // namespace Support
} // namespace Kelvra
