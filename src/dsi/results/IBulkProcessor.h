#ifndef KELVRA_DSI_RESULTS_IBULKPROCESSOR_H
#define KELVRA_DSI_RESULTS_IBULKPROCESSOR_H

#include <cstdint>

namespace Kelvra {
namespace Support {
struct AbstractColumnSegment;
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
};

} // namespace DSI
} // namespace Kelvra

#endif
