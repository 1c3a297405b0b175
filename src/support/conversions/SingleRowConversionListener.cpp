#include "support/conversions/SingleRowConversionListener.h"

namespace Kelvra {
namespace Support {

SingleRowConversionListener::SingleRowConversionListener() = default;

SingleRowConversionListener::~SingleRowConversionListener() = default;

namespace {

// Warnings: the two truncation notices and any driver-defined state of class 01.
bool IsWarning(const ConversionResult& result)
{
    switch (result.GetConversionState())
    {
    case CONV_STRING_TRUNCATION:
    case CONV_FRACTIONAL_TRUNCATION:
        return true;
    case CONV_CUSTOM_SQLSTATE:
    {
        const char* state = result.GetSQLState().c_str();
        return nullptr != state && '0' == state[0] && '1' == state[1];
    }
    default:
        return false;
    }
}

} // namespace

void SingleRowConversionListener::Post(const ConversionResult& result)
{
    // A value that already failed stays failed: a warning posted after the error
    // (a cut noticed after a range check, say) must not turn it into a success.
    if (!m_result.IsNull() && !IsWarning(*m_result) && IsWarning(result))
    {
        return;
    }
    m_result.Attach(new ConversionResult(result));
}

AutoPtr<ConversionResult> SingleRowConversionListener::TakeResult()
{
    return AutoPtr<ConversionResult>(m_result.Detach());
}

} // namespace Support
} // namespace Kelvra
