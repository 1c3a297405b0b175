#ifndef KELVRA_SUPPORT_DATALENGTHCOLUMN_H
#define KELVRA_SUPPORT_DATALENGTHCOLUMN_H

#include "support/conversions/ConversionFunctors.h"

#include <cstdint>

namespace Kelvra {
namespace Support {

/// One cell of a data-length segment: where the value lies and its length in bytes,
/// or one of the length markers (CONV_NULL_DATA_LENGTH for NULL, the three values
/// above it for a cell the data store failed to retrieve). A default cell is NULL.
struct DataLengthColumn
{
    DataLengthColumn() : m_data(nullptr), m_length(CONV_NULL_DATA_LENGTH) {}
    DataLengthColumn(const void* data, long long length) : m_data(data), m_length(length) {}

    const void* m_data;
    long long m_length;
};

} // namespace Support
} // namespace Kelvra

#endif
