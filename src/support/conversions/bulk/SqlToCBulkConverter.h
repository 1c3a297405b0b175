#ifndef KELVRA_SUPPORT_SQLTOCBULKCONVERTER_H
#define KELVRA_SUPPORT_SQLTOCBULKCONVERTER_H

#include "support/conversions/ConversionFunctors.h"
#include "support/conversions/ConversionResult.h"
#include "support/conversions/IBulkConversionListener.h"
#include "support/conversions/bulk/CutValueListener.h"
#include "support/conversions/bulk/DataLengthColumnSegment.h"
#include "support/conversions/bulk/FixedRowSizeColumnSegment.h"
#include "support/conversions/bulk/ISqlToCBulkConverter.h"

#include <cstdint>
#include <cstring>
#include <type_traits>
#include <utility>

namespace Kelvra {
namespace Support {

namespace BulkConverterDetail {

/// Whether F reaches its conversion through SqlToCFunctorHelper::Convert.
template <typename F, typename = void>
struct HasHelperEntry : std::false_type
{
};
template <typename F>
struct HasHelperEntry<F, std::void_t<decltype(&F::Convert)>> : std::true_type
{
};

/// The rows of a fixed-row-size segment. Lengths are read byte-wise: a row-wise
/// layout may place them at any distance.
struct FixedRowSizeRows
{
    explicit FixedRowSizeRows(const FixedRowSizeColumnSegment& segment) : m_segment(segment) {}
    const void* Value(std::uint64_t row) const
    {
        return static_cast<const unsigned char*>(m_segment.m_data) +
               static_cast<long long>(row) * m_segment.m_rowSize;
    }
    long long Length(std::uint64_t row) const
    {
        long long length;
        std::memcpy(&length,
                    reinterpret_cast<const unsigned char*>(m_segment.m_lengths) +
                        static_cast<long long>(row) * m_segment.m_lengthStride,
                    sizeof(length));
        return length;
    }
    const FixedRowSizeColumnSegment& m_segment;
};

/// The rows of a data-length segment.
struct DataLengthRows
{
    explicit DataLengthRows(const DataLengthColumnSegment& segment) : m_cells(segment.m_cells) {}
    const void* Value(std::uint64_t row) const { return m_cells[row].m_data; }
    long long Length(std::uint64_t row) const { return m_cells[row].m_length; }
    const DataLengthColumn* m_cells;
};

} // namespace BulkConverterDetail

/// The one bulk converter frame: it walks the rows of a column segment and hands each
/// value that is neither NULL nor a retrieval error to its per-value functor F, which
/// the builder initialised from the pair's metadata and which is the converter's only
/// state. F is called directly (no virtual dispatch, no lookup, no allocation per
/// row); the frame itself knows nothing of types.
///
/// Source lengths: CONV_NULL_DATA_LENGTH marks a NULL cell (its entry gets the
/// marker), the three values above it a cell that could not be retrieved (the row's
/// retrieval error is posted and the entry keeps the capacity); any other negative
/// length -L is the first L bytes of a longer value: F converts those L bytes and the
/// row reports a string truncation once, so no functor ever reads past them.
template <typename F>
class SqlToCBulkConverter : public ISqlToCBulkConverter, public F
{
public:
    /// The functor is made from the arguments.
    template <typename... Args>
    explicit SqlToCBulkConverter(Args&&... args) : F(std::forward<Args>(args)...)
    {
    }

    ~SqlToCBulkConverter() override {}

    long long Convert(const AbstractColumnSegment& segment, void* target, long long targetCapacity,
                      long long targetStride, long long* lengths, long long lengthsStride,
                      IBulkConversionListener& listener) override
    {
        switch (segment.m_kind)
        {
        case COLUMN_SEGMENT_DATA_LENGTH:
            return ConvertDataLength(static_cast<const DataLengthColumnSegment&>(segment), target, targetCapacity,
                                     targetStride, lengths, lengthsStride, listener);
        case COLUMN_SEGMENT_FIXED_ROW_SIZE:
            return ConvertFixRowSize(static_cast<const FixedRowSizeColumnSegment&>(segment), target, targetCapacity,
                                     targetStride, lengths, lengthsStride, listener);
        default:
            if (segment.m_kind >= COLUMN_SEGMENT_FIRST_CUSTOM)
            {
                return ConvertCustom(segment, target, targetCapacity, targetStride, lengths, lengthsStride, listener);
            }
            RaiseInvalidSegmentKind(__FILE__, __LINE__);
        }
    }

    /// The segment kinds from COLUMN_SEGMENT_FIRST_CUSTOM up; a converter class of its
    /// own may take them. The frame refuses them with InvalidOperationException.
    virtual long long ConvertCustom(const AbstractColumnSegment& segment, void* target, long long targetCapacity,
                                    long long targetStride, long long* lengths, long long lengthsStride,
                                    IBulkConversionListener& listener)
    {
        (void)segment;
        (void)target;
        (void)targetCapacity;
        (void)targetStride;
        (void)lengths;
        (void)lengthsStride;
        (void)listener;
        RaiseCustomSegmentKind(__FILE__, __LINE__);
    }

    long long ConvertFixRowSize(const FixedRowSizeColumnSegment& segment, void* target, long long targetCapacity,
                                long long targetStride, long long* lengths, long long lengthsStride,
                                IBulkConversionListener& listener)
    {
        return ConvertRows(BulkConverterDetail::FixedRowSizeRows(segment), segment.m_rowCount, target,
                           targetCapacity, targetStride, lengths, lengthsStride, listener);
    }

    long long ConvertDataLength(const DataLengthColumnSegment& segment, void* target, long long targetCapacity,
                                long long targetStride, long long* lengths, long long lengthsStride,
                                IBulkConversionListener& listener)
    {
        return ConvertRows(BulkConverterDetail::DataLengthRows(segment), segment.m_rowCount, target,
                           targetCapacity, targetStride, lengths, lengthsStride, listener);
    }

    /// The functor, for callers that run it themselves.
    F& GetFunctor() { return *this; }

private:
    SqlToCBulkConverter(const SqlToCBulkConverter&) = delete;
    SqlToCBulkConverter& operator=(const SqlToCBulkConverter&) = delete;

    void CallFunctor(const void* source, long long sourceLength, void* target, long long& length,
                     IConversionListener& listener)
    {
        if constexpr (BulkConverterDetail::HasHelperEntry<F>::value)
        {
            this->F::Convert(source, sourceLength, target, length, listener);
        }
        else
        {
            F::operator()(source, sourceLength, target, length, listener);
        }
    }

    void ConvertCutValue(const void* source, long long bytes, void* target, long long& length,
                         IConversionListener& listener)
    {
        CutValueListener cutListener(listener);
        CallFunctor(source, bytes, target, length, cutListener);
        cutListener.PostTruncationIfMissing();
    }

    // The row loop of both layouts. Entries are written byte-wise, since a row-wise
    // binding may place them at any distance; the counter is read and written through
    // the listener's address on every row, so that a result posted while a row is
    // converted is recorded against that row.
    template <typename Rows>
    long long ConvertRows(const Rows& rows, std::uint64_t rowCount, void* target, long long targetCapacity,
                          long long targetStride, long long* lengths, long long lengthsStride,
                          IBulkConversionListener& listener)
    {
        if (nullptr == lengths)
        {
            RaiseMissingLengths(__FILE__, __LINE__);
        }
        std::uint64_t* const counter = listener.GetRowNumberSource();
        const std::uint64_t start = *counter;
        unsigned char* const elements = static_cast<unsigned char*>(target);
        unsigned char* const entries = reinterpret_cast<unsigned char*>(lengths);
        for (std::uint64_t row = 0; row < rowCount; ++row)
        {
            const long long index = static_cast<long long>(row);
            unsigned char* const entry = entries + index * lengthsStride;
            std::memcpy(entry, &targetCapacity, sizeof(targetCapacity));
            void* const element = (nullptr == elements) ? nullptr : elements + index * targetStride;
            const long long sourceLength = rows.Length(row);
            long long length = targetCapacity;
            if (sourceLength >= 0)
            {
                CallFunctor(rows.Value(row), sourceLength, element, length, listener);
            }
            else if (CONV_NULL_DATA_LENGTH == sourceLength)
            {
                length = CONV_NULL_DATA_LENGTH;
            }
            else if (IsRetrievalErrorLength(sourceLength))
            {
                listener.Post(ConversionResult::MAKE_RETRIEVAL_ERROR());
            }
            else
            {
                ConvertCutValue(rows.Value(row), -sourceLength, element, length, listener);
            }
            std::memcpy(entry, &length, sizeof(length));
            ++*counter;
        }
        return static_cast<long long>(*counter - start);
    }
};

} // namespace Support
} // namespace Kelvra

#endif
