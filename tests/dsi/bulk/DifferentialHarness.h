#ifndef KELVRA_TESTS_DSI_BULK_DIFFERENTIALHARNESS_H
#define KELVRA_TESTS_DSI_BULK_DIFFERENTIALHARNESS_H

// Runs a column through a bulk converter and, row by row, through the single-value
// converter of the same pair built from the same metadata, and compares every byte
// of every element, every length and every row's result.
#include "BulkTestSupport.h"

#include "support/conversions/ConversionResult.h"
#include "support/conversions/SingleRowConversionListener.h"
#include "support/conversions/SqlConverterFactory.h"
#include "support/conversions/bulk/DataLengthColumnSegment.h"
#include "support/conversions/sqltoc/CharToFromWCharCvtFunctor.h"
#include "support/conversions/sqltoc/SqlToCFunctorBodies.h"
#include "support/text/EncodingInfo.h"
#include "support/types/SqlCData.h"
#include "support/types/SqlData.h"
#include "testlib/RecordingBulkListener.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <random>
#include <sstream>
#include <string>
#include <vector>

namespace Kelvra {
namespace Testing {

/// One cell of a source column: NULL, or the value's stored bytes.
struct SourceCell
{
    bool isNull;
    std::string bytes;
};

/// A source column: its SQL type number, its encoding and its cells, and what its
/// SQL metadata is set to besides the type's defaults (a negative number leaves the
/// default).
struct SourceColumn
{
    int sqlType;
    Support::EncodingType encoding;
    std::vector<SourceCell> cells;
    int precision = -1;
    int scale = -1;
    long long leadingPrecision = -1;
};

/// What the bound buffer's C metadata is set to besides its type's defaults (a
/// negative number leaves the default).
struct Binding
{
    std::string label;
    int encoding = -2;
    long long octetLength = 64;
    long long fixedCapacity = -1;
    int precision = -1;
    int scale = -1;
    long long leadingPrecision = -1;
};

/// A held SQL value over given bytes, as the data store's holders hold them.
class HeldValue : public Support::SqlData
{
public:
    HeldValue(Support::SqlTypeMetadata* metadata, const SourceCell& cell) : SqlData(metadata), m_bytes(cell.bytes)
    {
        StoreLength(static_cast<std::uint32_t>(m_bytes.size()));
        SetNull(cell.isNull);
    }
    std::uint8_t* GetBuffer() override { return reinterpret_cast<std::uint8_t*>(&m_bytes[0]); }

private:
    std::string m_bytes;
};

inline std::string Describe(const Support::ConversionResult* result)
{
    if (nullptr == result)
    {
        return "none";
    }
    std::ostringstream out;
    out << "state " << result->GetConversionState() << " overflow " << result->GetOverflowSpecifier()
        << " truncation " << result->GetFractionalTruncationSpecifier() << " key "
        << result->GetMessageKey().GetAsAnsiString(Support::ENC_UTF_8);
    return out.str();
}

inline std::string Hex(const unsigned char* bytes, size_t count)
{
    static const char digits[] = "0123456789abcdef";
    std::string out;
    for (size_t i = 0; i < count; ++i)
    {
        out += digits[bytes[i] >> 4];
        out += digits[bytes[i] & 0xF];
    }
    return out;
}

/// Compares the bulk and single-value paths over one column and one binding, with a
/// bound buffer or (nullTarget) without one. Reports each mismatch with the row.
class DifferentialRun
{
public:
    DifferentialRun(DSI::ISqlToCBulkConverterFactory& factory, Support::IWarningListener& warnings)
        : m_factory(factory), m_warnings(warnings)
    {
    }

    void Compare(const SourceColumn& column, int cType, const Binding& binding, bool nullTarget)
    {
        using namespace Support;
        SCOPED_TRACE("pair " + std::to_string(column.sqlType) + " (encoding " + std::to_string(column.encoding) +
                     ") into " + std::to_string(cType) + ", " + binding.label + (nullTarget ? ", no buffer" : ""));
        AutoPtr<SqlTypeMetadata> sqlMetadata = SqlMetadataFor(column.sqlType);
        sqlMetadata->SetEncoding(column.encoding);
        if (column.precision >= 0)
        {
            sqlMetadata->SetPrecision(static_cast<std::int16_t>(column.precision));
        }
        if (column.scale >= 0)
        {
            sqlMetadata->SetScale(static_cast<std::int16_t>(column.scale));
        }
        if (column.leadingPrecision >= 0)
        {
            sqlMetadata->SetLengthOrIntervalPrecision(static_cast<std::uint64_t>(column.leadingPrecision));
        }
        SqlCTypeMetadataFactory cFactory;
        SqlCData single(cFactory, TypeConversionInfo::GetSqlTypeForTDWType(static_cast<TDWType>(cType)));
        SqlCTypeMetadata& cMetadata = *single.GetMetadata();
        Apply(binding, cMetadata);

        AutoPtr<ISqlToCBulkConverter> bulk = m_factory.Create(*sqlMetadata, cMetadata, m_warnings);
        ASSERT_FALSE(bulk.IsNull());
        const long long capacity = GetSqlToCTargetCapacity(cMetadata);
        const size_t rows = column.cells.size();
        const long long stride = (std::max<long long>(capacity, 64) + 16 + 7) / 8 * 8;
        const size_t elementSize = static_cast<size_t>(stride);

        // The bulk path: one segment of the whole column.
        std::vector<DataLengthColumn> cells(rows);
        for (size_t i = 0; i < rows; ++i)
        {
            const SourceCell& cell = column.cells[i];
            cells[i] = cell.isNull ? DataLengthColumn()
                                   : DataLengthColumn(cell.bytes.data(), static_cast<long long>(cell.bytes.size()));
        }
        std::vector<unsigned char> bulkBytes(elementSize * rows, FILL);
        std::vector<long long> lengths(rows, -77);
        RecordingBulkListener listener;
        const long long done = bulk->Convert(DataLengthColumnSegment(rows, cells.data()),
                                             nullTarget ? nullptr : bulkBytes.data(), capacity, stride,
                                             lengths.data(), 8, listener);
        EXPECT_EQ(static_cast<long long>(rows), done);

        // The single-value path, value by value.
        std::vector<unsigned char> singleBytes(elementSize * rows, FILL);
        AutoPtr<ISqlToCConverter> converter;
        const bool transcode = IsTextTarget(column.sqlType, cType) && column.encoding != cMetadata.GetEncoding();
        if (!transcode)
        {
            const SqlToCConverterBuilder builder =
                SqlConverterFactory::GetProcessWide().GetSqlToCBuilder(column.sqlType, cType);
            ASSERT_NE(nullptr, builder);
            converter = builder(*sqlMetadata, cMetadata);
        }
        for (size_t i = 0; i < rows; ++i)
        {
            SCOPED_TRACE("row " + std::to_string(i) + ": " + Hex(reinterpret_cast<const unsigned char*>(
                                                                     column.cells[i].bytes.data()),
                                                                 column.cells[i].bytes.size()));
            unsigned char* element = &singleBytes[i * elementSize];
            SingleRowConversionListener rowResult;
            for (const ConversionResult& posted : listener.PostsOf(i + 1))
            {
                rowResult.Post(posted);
            }
            AutoPtr<ConversionResult> expected;
            long long expectedLength = 0;
            bool expectedNull = column.cells[i].isNull;
            if (transcode)
            {
                if (!expectedNull)
                {
                    CharToFromWCharCvtFunctor functor(column.encoding, cMetadata.GetEncoding());
                    SingleRowConversionListener reference;
                    expectedLength = capacity;
                    functor(column.cells[i].bytes.data(), static_cast<long long>(column.cells[i].bytes.size()),
                            nullTarget ? nullptr : element, expectedLength, reference);
                    expected = reference.TakeResult();
                }
            }
            else
            {
                HeldValue value(sqlMetadata.Get(), column.cells[i]);
                single.SetBuffer(element);
                single.SetHasBuffer(!nullTarget);
                single.SetNull(false);
                single.SetConvertedLength(-77);
                expected.Attach(converter->Convert(value, single));
                expectedNull = single.IsNull();
                expectedLength = single.GetConvertedLength();
            }
            if (expectedNull)
            {
                EXPECT_EQ(CONV_NULL_DATA_LENGTH, lengths[i]);
            }
            else
            {
                EXPECT_EQ(expectedLength, lengths[i]);
            }
            EXPECT_EQ(Describe(expected.Get()), Describe(rowResult.GetResult()));
            EXPECT_EQ(Hex(element, elementSize), Hex(&bulkBytes[i * elementSize], elementSize));
            if (IsVariableTarget(cType) && capacity >= 0 && capacity < stride)
            {
                // Nothing beyond the capacity, whatever the value.
                EXPECT_EQ(std::string(static_cast<size_t>(stride - capacity), static_cast<char>(FILL)),
                          std::string(reinterpret_cast<const char*>(&bulkBytes[i * elementSize + capacity]),
                                      static_cast<size_t>(stride - capacity)));
            }
            if (::testing::Test::HasFailure())
            {
                return;
            }
        }
        ++m_runs;
    }

    int Runs() const { return m_runs; }

    static constexpr unsigned char FILL = 0xA5;

private:
    static bool IsTextTarget(int s, int c)
    {
        return Support::TDW_SQL_CHAR <= s && s <= Support::TDW_SQL_WLONGVARCHAR &&
               (Support::TDW_SQL_C_CHAR == c || Support::TDW_SQL_C_WCHAR == c);
    }

    static bool IsVariableTarget(int c)
    {
        return Support::TDW_SQL_C_CHAR == c || Support::TDW_SQL_C_WCHAR == c || Support::TDW_SQL_C_BINARY == c;
    }

    static void Apply(const Binding& binding, Support::SqlCTypeMetadata& metadata)
    {
        if (binding.encoding >= -1)
        {
            metadata.SetEncoding(static_cast<Support::EncodingType>(binding.encoding));
        }
        metadata.SetOctetLength(static_cast<std::uint64_t>(binding.octetLength));
        if (binding.fixedCapacity >= 0)
        {
            metadata.SetFixedCapacity(binding.fixedCapacity);
        }
        if (binding.precision >= 0)
        {
            metadata.SetPrecision(static_cast<std::int16_t>(binding.precision));
        }
        if (binding.scale >= 0)
        {
            metadata.SetScale(static_cast<std::int16_t>(binding.scale));
        }
        if (binding.leadingPrecision >= 0)
        {
            metadata.SetLengthOrIntervalPrecision(static_cast<std::uint64_t>(binding.leadingPrecision));
        }
    }

    DSI::ISqlToCBulkConverterFactory& m_factory;
    Support::IWarningListener& m_warnings;
    int m_runs = 0;
};

/// The bindings each C type is tried with: capacities around every text length for
/// text and binary buffers (fixed capacities too), both wide widths, the column's own
/// encoding, and the precisions that change the conversions.
inline std::vector<Binding> BindingsFor(int cType, Support::EncodingType columnEncoding)
{
    using namespace Support;
    std::vector<Binding> out;
    const long long capacities[] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 16, 20, 21, 22, 24, 33, 64};
    switch (cType)
    {
    case TDW_SQL_C_CHAR:
    case TDW_SQL_C_WCHAR:
    {
        std::vector<int> encodings = {TDW_SQL_C_CHAR == cType ? ENC_UTF_8 : ENC_UTF_16LE};
        if (TDW_SQL_C_WCHAR == cType)
        {
            encodings.push_back(ENC_UTF_32LE);
        }
        if (std::find(encodings.begin(), encodings.end(), columnEncoding) == encodings.end())
        {
            encodings.push_back(columnEncoding);
        }
        for (int encoding : encodings)
        {
            for (long long capacity : capacities)
            {
                Binding binding;
                binding.label = "encoding " + std::to_string(encoding) + ", capacity " + std::to_string(capacity);
                binding.encoding = encoding;
                binding.octetLength = capacity;
                out.push_back(binding);
            }
        }
        Binding fixed;
        fixed.label = "fixed capacity 6 over 64";
        fixed.encoding = columnEncoding;
        fixed.fixedCapacity = 6;
        out.push_back(fixed);
        return out;
    }
    case TDW_SQL_C_BINARY:
        for (long long capacity : capacities)
        {
            Binding binding;
            binding.label = "capacity " + std::to_string(capacity);
            binding.octetLength = capacity;
            out.push_back(binding);
        }
        {
            Binding fixed;
            fixed.label = "fixed capacity 5 over 64";
            fixed.fixedCapacity = 5;
            out.push_back(fixed);
        }
        // Around the binary images of GUIDs (20 bytes) and exact numbers (68 bytes).
        for (long long capacity : {19, 20, 67, 68})
        {
            Binding binding;
            binding.label = "capacity " + std::to_string(capacity);
            binding.octetLength = capacity;
            out.push_back(binding);
        }
        return out;
    case TDW_SQL_C_NUMERIC:
        for (int precision : {38, 10, 5, 1})
        {
            Binding binding;
            binding.label = "precision " + std::to_string(precision) + ", scale " + std::to_string(precision / 3);
            binding.precision = precision;
            binding.scale = precision / 3;
            out.push_back(binding);
        }
        return out;
    case TDW_SQL_C_TYPE_TIMESTAMP:
        for (int precision : {0, 3, 6, 9})
        {
            Binding binding;
            binding.label = "precision " + std::to_string(precision);
            binding.precision = precision;
            out.push_back(binding);
        }
        return out;
    default:
        break;
    }
    if (TDW_SQL_C_INTERVAL_DAY <= cType && cType <= TDW_SQL_C_INTERVAL_YEAR_TO_MONTH)
    {
        for (long long leading : {2, 9, 0})
        {
            for (int precision : {6, 0, 3})
            {
                Binding binding;
                binding.label = "leading " + std::to_string(leading) + ", precision " + std::to_string(precision);
                binding.leadingPrecision = leading;
                binding.precision = precision;
                out.push_back(binding);
            }
        }
        return out;
    }
    out.push_back(Binding{"defaults"});
    return out;
}

} // namespace Testing
} // namespace Kelvra

#endif
