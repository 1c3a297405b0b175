#ifndef KELVRA_SUPPORT_FIXEDROWSIZECOLUMNSEGMENT_H
#define KELVRA_SUPPORT_FIXEDROWSIZECOLUMNSEGMENT_H

#include "support/conversions/bulk/AbstractColumnSegment.h"

#include <cstdint>

namespace Kelvra {
namespace Support {

/// A segment whose source values lie a fixed number of bytes apart, and their 64-bit
/// lengths likewise. A row size or length stride of 0 repeats the first row.
struct FixedRowSizeColumnSegment : AbstractColumnSegment
{
    FixedRowSizeColumnSegment(std::uint64_t rowCount, const void* data, long long rowSize,
                              const long long* lengths, long long lengthStride)
        : AbstractColumnSegment(COLUMN_SEGMENT_FIXED_ROW_SIZE, rowCount), m_data(data), m_rowSize(rowSize),
          m_lengths(lengths), m_lengthStride(lengthStride)
    {
    }

    /// The first row's source value.
    const void* m_data;
    /// Bytes from one row's value to the next.
    long long m_rowSize;
    /// The first row's source length.
    const long long* m_lengths;
    /// Bytes from one row's length to the next.
    long long m_lengthStride;
};

} // namespace Support
} // namespace Kelvra

#endif
