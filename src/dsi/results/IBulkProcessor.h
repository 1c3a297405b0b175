#ifndef KELVRA_DSI_RESULTS_IBULKPROCESSOR_H
#define KELVRA_DSI_RESULTS_IBULKPROCESSOR_H

#include <cstdint>

namespace Kelvra {
namespace Support {
struct AbstractColumnSegment;
class ErrorException;
} // namespace Support

namespace DSI {

/// The processor of one bound column in a bulk fetch, made by the ODBC layer's
/// cursor. A result's BulkFetch receives one per bound column and hands each
/// the segments of its column, in row order.
class IBulkProcessor
{
public:
    virtual ~IBulkProcessor() {}

    /// The 0-based result column the processor serves.
    virtual uint16_t GetColumnIndex() const = 0;
    /// Converts the segment's rows into the application's buffers, after the
    /// rows processed so far in this fetch; returns the rows converted.
    virtual uint64_t Process(const Support::AbstractColumnSegment& segment) = 0;
    /// The result could not read its cell in row `row` (from 0) of the segment
    /// it hands over next, which marks that cell with a retrieval-error
    /// length: the row fails with the cell's own error (its state and message,
    /// with the row and column numbers of the row set) and the others are
    /// converted as usual.
    virtual void PostCellError(uint64_t row, const Support::ErrorException& error) = 0;
};

} // namespace DSI
} // namespace Kelvra

#endif
