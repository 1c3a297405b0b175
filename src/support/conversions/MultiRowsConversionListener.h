#ifndef KELVRA_SUPPORT_MULTIROWSCONVERSIONLISTENER_H
#define KELVRA_SUPPORT_MULTIROWSCONVERSIONLISTENER_H

#include "support/conversions/IBulkConversionListener.h"

#include <cstdint>
#include <set>

namespace Kelvra {
namespace Support {

class IWarningListener;

/// The listener of one column during a bulk fetch. Each posted result is checked at
/// once (posted as a warning or an error on the statement's diagnostics, never
/// raised unless it is a retrieval error) and the current row is recorded as a
/// warning row or an error row, from which the fetch sets each row's status.
class MultiRowsConversionListener : public IBulkConversionListener
{
public:
    /// columnIndex is 0-based; rowNumberSource is the caller's row counter (borrowed).
    MultiRowsConversionListener(std::uint16_t columnIndex, std::uint64_t& rowNumberSource,
                                IWarningListener& listener);
    ~MultiRowsConversionListener() override;

    void Post(const ConversionResult& result) override;

    /// Records the current row as a warning row without posting anything, for warnings
    /// that a bulk converter reports by itself.
    void OnWarning();

    /// Records a row as an error row without posting anything, for an error whose
    /// diagnostic was posted by whoever found it.
    void OnError(std::uint64_t row);

    std::uint64_t* GetRowNumberSource() const override { return &m_rowNumber; }

    /// Copies the current value of source into the row counter (it is not re-bound).
    void RegisterRowNumberSource(std::uint64_t& source) override { m_rowNumber = source; }

    void Reset() override;

    /// The 1-based column number reported with every diagnostic.
    std::uint16_t GetColumnNumber() const { return m_columnNumber; }
    const std::set<std::uint64_t>& GetWarningRows() const { return m_warningRows; }
    const std::set<std::uint64_t>& GetErrorRows() const { return m_errorRows; }

private:
    MultiRowsConversionListener(const MultiRowsConversionListener&) = delete;
    MultiRowsConversionListener& operator=(const MultiRowsConversionListener&) = delete;

    std::uint16_t m_columnNumber;
    std::uint64_t& m_rowNumber;
    IWarningListener& m_listener;
    std::set<std::uint64_t> m_warningRows;
    std::set<std::uint64_t> m_errorRows;
};

} // namespace Support
} // namespace Kelvra

#endif
