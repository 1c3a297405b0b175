/*
 * Turns each posted conversion result into a diagnostic plus a row entry: the result's own check
 * posts it, and the answer picks the error or the warning set. The current row is read through a
 * reference to the caller's counter, so that counter must stand at the right row before a value is
 * converted.
 */
#include "support/conversions/MultiRowsConversionListener.h"

#include "support/conversions/ConversionResult.h"

namespace Kelvra {
namespace Support {

MultiRowsConversionListener::MultiRowsConversionListener(std::uint16_t columnIndex,
                                                         std::uint64_t& rowNumberSource,
                                                         IWarningListener& listener)
    : m_columnNumber(static_cast<std::uint16_t>(columnIndex + 1)),
      m_rowNumber(rowNumberSource),
      m_listener(listener)
{
}

MultiRowsConversionListener::~MultiRowsConversionListener() = default;

void MultiRowsConversionListener::Post(const ConversionResult& result)
{
    const bool isError =
        result.Check(m_listener, m_columnNumber, static_cast<std::int64_t>(m_rowNumber), false);
    if (isError)
    {
        // Several errors in one row leave one entry, and a row may stand in both sets.
        m_errorRows.insert(m_rowNumber);
    }
    else
    {
        m_warningRows.insert(m_rowNumber);
    }
}

void MultiRowsConversionListener::OnWarning()
{
    m_warningRows.insert(m_rowNumber);
}

void MultiRowsConversionListener::OnError(std::uint64_t row)
{
    m_errorRows.insert(row);
}

void MultiRowsConversionListener::Reset()
{
    m_warningRows.clear();
    m_errorRows.clear();
}

} // namespace Support
} // namespace Kelvra
