#ifndef KELVRA_SUPPORT_ABSTRACTCOLUMNSEGMENT_H
#define KELVRA_SUPPORT_ABSTRACTCOLUMNSEGMENT_H

#include <cstdint>

namespace Kelvra {
namespace Support {

/// The layouts a column segment can have; the kind says which record the segment is.
enum ColumnSegmentKind : std::uint32_t
{
    /// A FixedRowSizeColumnSegment: values and lengths a fixed distance apart.
    COLUMN_SEGMENT_FIXED_ROW_SIZE = 1,
    /// A DataLengthColumnSegment: one (value address, length) entry per row.
    COLUMN_SEGMENT_DATA_LENGTH = 2,
    /// Kinds from here up belong to converters that define segments of their own.
    COLUMN_SEGMENT_FIRST_CUSTOM = 0x8000
};

/// The part every column segment starts with: a run of consecutive rows of one
/// result column, handed by the data store to the column's bulk converter. A plain
/// record that the data store fills and the converter only reads; the kind tells
/// which derived record it is.
struct AbstractColumnSegment
{
    AbstractColumnSegment(std::uint32_t kind, std::uint64_t rowCount) : m_kind(kind), m_rowCount(rowCount) {}

    std::uint32_t m_kind;
    std::uint64_t m_rowCount;
};

} // namespace Support
} // namespace Kelvra

#endif
