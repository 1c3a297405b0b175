#ifndef KELVRA_ODBC_CURSOR_SQLTOCBULKCONVERTERWRAPPER_H
#define KELVRA_ODBC_CURSOR_SQLTOCBULKCONVERTERWRAPPER_H

#include "dsi/results/IBulkProcessor.h"
#include "odbc/diagnostics/DiagManager.h"
#include "support/conversions/MultiRowsConversionListener.h"

#include <memory>
#include <set>
#include <vector>

namespace Kelvra {
namespace DSI {
class ISqlToCBulkConverterFactory;
} // namespace DSI

namespace Support {
class ISqlToCBulkConverter;
class SqlCTypeMetadata;
class SqlTypeMetadata;
} // namespace Support

namespace ODBC {

/// The bulk processor of one bound column: converts whole segments through the
/// connection's column converter, writes the length and indicator arrays, and
/// collects per-row problems and truncated cells for the row statuses.
class SqlToCBulkConverterWrapper : public DSI::IBulkProcessor
{
public:
    /// Hears the conversion results of one column: truncations are kept as
    /// cells to post after the row set in one go, everything else is posted at
    /// once; every result marks its row.
    class DiagnosticListener : public Support::MultiRowsConversionListener
    {
    public:
        DiagnosticListener(uint16_t columnIndex, uint64_t& rowNumberSource, DiagManager& diagMgr);

        void Post(const Support::ConversionResult& result) override;
        void Reset() override;
        /// The row's cell could not be read and its error is posted: the row is
        /// an error row, and the retrieval error that the converter posts for
        /// it is that same error.
        void OnCellError(uint64_t row);
        bool IsCellError(uint64_t row) const;
        /// Appends one cell per cached truncated row, in order, and empties the cache.
        void DrainCachedWarnings(std::vector<DiagManager::CellCoordinate>& cells);

    private:
        std::vector<uint64_t> m_truncatedRows;
        std::set<uint64_t> m_cellErrorRows;
        const Support::ConversionResult& m_truncation;
    };

    /// Raises InvalidTypeConversionException when the factory has no bulk
    /// converter for the pair. Either length address may be null.
    SqlToCBulkConverterWrapper(uint16_t columnIndex, const Support::SqlTypeMetadata& sqlMetadata,
                               const Support::SqlCTypeMetadata& cMetadata, void* data, int64_t capacity,
                               int64_t dataStride, int64_t* octetLength, int64_t* indicator, int64_t lengthStride,
                               DiagManager& diagMgr, const DSI::ISqlToCBulkConverterFactory& factory);
    ~SqlToCBulkConverterWrapper() override;

    /// Aims the wrapper at the buffers of a new fetch, from row 1.
    void Reset(void* data, int64_t capacity, int64_t dataStride, int64_t* octetLength, int64_t* indicator,
               int64_t lengthStride);

    uint16_t GetColumnIndex() const override { return m_columnIndex; }
    uint64_t Process(const Support::AbstractColumnSegment& segment) override;
    void PostCellError(uint64_t row, const Support::ErrorException& error) override;

    DiagnosticListener& GetListener() { return m_listener; }

private:
    void WriteLengths(uint64_t firstRow, uint64_t rows);

    std::unique_ptr<Support::ISqlToCBulkConverter> m_converter;
    uint16_t m_columnIndex;
    uint8_t* m_data;
    int64_t m_capacity;
    int64_t m_dataStride;
    int64_t* m_octetLength;
    int64_t* m_indicator;
    int64_t m_lengthStride;
    uint64_t m_rowNumber;
    uint64_t m_processed;
    DiagManager& m_diagMgr;
    DiagnosticListener m_listener;
    std::vector<int64_t> m_lengths;
};

} // namespace ODBC
} // namespace Kelvra

#endif
