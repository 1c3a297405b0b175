#ifndef ZORBEL_DSI_BULKCOLDATAPAIR_H
#define ZORBEL_DSI_BULKCOLDATAPAIR_H

#include "support/types/TDWType.h"
#include "zorbel/dsi/ZCellReader.h"
#include "zorbel/dsi/ZColumnAllocator.h"

#include <cstdint>

namespace ZorbelODBC {

/// One bound column of a bulk fetch: the column's (value, length) entries
/// with the typed storage behind them, and how a cell of the column becomes a
/// typed value. Kept by the result from one bulk fetch to the next, so row
/// sets of the same size allocate nothing.
struct _BulkColDataPair
{
    ZColumnAllocator m_allocator;
    /// The result column the entry serves.
    uint16_t m_columnIndex = 0;
    /// The byte size of one typed value; 0 for a column handed over as text.
    int64_t m_elementSize = 0;
    /// Absent for columns handed over as text.
    CellConverter m_converter = nullptr;
    Kelvra::Support::TDWType m_type = Kelvra::Support::TDW_SQL_VARCHAR;
    /// The column's precision and scale, for the converter.
    int16_t m_precision = 0;
    int16_t m_scale = 0;
};

} // namespace ZorbelODBC

#endif
