#ifndef KELVRA_SUPPORT_ISQLTOCBULKCONVERTER_H
#define KELVRA_SUPPORT_ISQLTOCBULKCONVERTER_H

#include "support/conversions/bulk/AbstractColumnSegment.h"

namespace Kelvra {
namespace Support {

class IBulkConversionListener;

/// A converter of one result column, a segment of rows at a time, into the
/// application's bound array of C values. Made for one bound column by the
/// connection's bulk converter factory; serves one thread at a time.
class ISqlToCBulkConverter
{
public:
    virtual ~ISqlToCBulkConverter() {}

    /// Converts every row of the segment. Per row: the row's length entry (at lengths
    /// plus the row's index times lengthsStride bytes; lengths is required) is set to
    /// targetCapacity, then receives the converted value's length in bytes, or
    /// CONV_NULL_DATA_LENGTH for a NULL cell; a cell the data store failed to retrieve
    /// posts the retrieval error for its row and keeps the capacity. Values go to
    /// target plus the row's index times targetStride bytes; a null target converts
    /// nothing and reports lengths only. Each row's problems are posted to the listener
    /// while its row counter holds that row's number; the counter moves on by one per
    /// row. Returns how far the counter moved.
    ///
    /// A segment kind other than 1, 2 and the custom kinds raises
    /// InvalidArgumentException before anything is read or written.
    virtual long long Convert(const AbstractColumnSegment& segment, void* target, long long targetCapacity,
                              long long targetStride, long long* lengths, long long lengthsStride,
                              IBulkConversionListener& listener) = 0;

protected:
    /// The refusals of the conversion frame, kept out of its per-functor instances:
    /// each writes the "Throwing: " trace line (when tracing is on) and raises with the
    /// named item (if any), the base name of the file and the line as parameters.
    [[noreturn]] static void RaiseInvalidSegmentKind(const char* file, int line);
    [[noreturn]] static void RaiseCustomSegmentKind(const char* file, int line);
    [[noreturn]] static void RaiseMissingLengths(const char* file, int line);
};

} // namespace Support
} // namespace Kelvra

#endif
