/*
 * Records a string truncation as results are forwarded, and the closing call posts one only if
 * none was seen.
 */
#include "support/conversions/bulk/CutValueListener.h"

#include "support/conversions/ConversionResult.h"

namespace Kelvra {
namespace Support {

void CutValueListener::Post(const ConversionResult& result)
{
    if (CONV_STRING_TRUNCATION == result.GetConversionState())
    {
        m_truncationPosted = true;
    }
    m_listener.Post(result);
}

void CutValueListener::PostTruncationIfMissing()
{
    if (!m_truncationPosted)
    {
        // Setting the flag makes a second call post nothing.
        m_truncationPosted = true;
        m_listener.Post(ConversionResult::MAKE_STRING_TRUNCATION());
    }
}

} // namespace Support
} // namespace Kelvra
