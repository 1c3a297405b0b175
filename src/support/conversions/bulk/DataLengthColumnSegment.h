#ifndef KELVRA_SUPPORT_DATALENGTHCOLUMNSEGMENT_H
#define KELVRA_SUPPORT_DATALENGTHCOLUMNSEGMENT_H

#include "support/conversions/bulk/AbstractColumnSegment.h"
#include "support/conversions/bulk/DataLengthColumn.h"

#include <cstdint>

namespace Kelvra {
namespace Support {

/// A segment that gives each row's value address and length in an array of cells,
/// one per row in row order: the layout the service's results hand over.
struct DataLengthColumnSegment : AbstractColumnSegment
{
    DataLengthColumnSegment(std::uint64_t rowCount, const DataLengthColumn* cells)
        : AbstractColumnSegment(COLUMN_SEGMENT_DATA_LENGTH, rowCount), m_cells(cells)
    {
    }

    const DataLengthColumn* m_cells;
};

} // namespace Support
} // namespace Kelvra

#endif
