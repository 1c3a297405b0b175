#include "odbc/cursor/SqlToCBulkConverterWrapper.h"

#include "dsi/core/ISqlToCBulkConverterFactory.h"
#include "support/conversions/ConversionFunctors.h"
#include "support/conversions/ConversionResult.h"
#include "support/conversions/bulk/AbstractColumnSegment.h"
#include "support/conversions/bulk/ISqlToCBulkConverter.h"
#include "support/exceptions/ErrorException.h"
#include "support/exceptions/InvalidTypeConversionException.h"
#include "support/exceptions/SupportError.h"
#include "support/types/SqlCTypeMetadata.h"
#include "support/types/SqlTypeMetadata.h"
#include "support/types/TypeConversionInfo.h"

#include <sql.h>

#include <vector>

namespace Kelvra {
namespace ODBC {

namespace {

const int32_t CONVERSION_COMPONENT = 3;

uint8_t* At(void* base, uint64_t row, int64_t stride)
{
    return base == nullptr ? nullptr : static_cast<uint8_t*>(base) + static_cast<int64_t>(row) * stride;
}

} // namespace

SqlToCBulkConverterWrapper::DiagnosticListener::DiagnosticListener(uint16_t columnIndex, uint64_t& rowNumberSource,
                                                                   DiagManager& diagMgr) :
    MultiRowsConversionListener(columnIndex, rowNumberSource, diagMgr),
    m_truncation(Support::ConversionResult::MAKE_STRING_TRUNCATION())
{
}

void SqlToCBulkConverterWrapper::DiagnosticListener::Post(const Support::ConversionResult& result)
{
    if (result.GetConversionState() == Support::CONV_RETRIEVAL_ERROR && IsCellError(*GetRowNumberSource()))
    {
        // Its diagnostic is posted already, with the cell's own state.
        return;
    }
    const bool isTruncation =
        &result == &m_truncation ||
        (!result.IsPreformatted() && !result.GetSQLState().IsSet() &&
         result.GetConversionState() == Support::CONV_STRING_TRUNCATION &&
         result.GetComponentId() == CONVERSION_COMPONENT && result.GetMessageKey() == m_truncation.GetMessageKey());
    if (!isTruncation)
    {
        MultiRowsConversionListener::Post(result);
        return;
    }
    m_truncatedRows.push_back(*GetRowNumberSource());
    OnWarning();
}

void SqlToCBulkConverterWrapper::DiagnosticListener::Reset()
{
    MultiRowsConversionListener::Reset();
    m_truncatedRows.clear();
    m_cellErrorRows.clear();
}

bool SqlToCBulkConverterWrapper::DiagnosticListener::IsCellError(uint64_t row) const
{
    return m_cellErrorRows.count(row) != 0;
}

void SqlToCBulkConverterWrapper::DiagnosticListener::OnCellError(uint64_t row)
{
    m_cellErrorRows.insert(row);
    OnError(row);
}

void SqlToCBulkConverterWrapper::DiagnosticListener::DrainCachedWarnings(
    std::vector<DiagManager::CellCoordinate>& cells)
{
    for (uint64_t row : m_truncatedRows)
    {
        cells.push_back(DiagManager::CellCoordinate{static_cast<int64_t>(row), GetColumnNumber()});
    }
    m_truncatedRows.clear();
}

SqlToCBulkConverterWrapper::SqlToCBulkConverterWrapper(uint16_t columnIndex, const Support::SqlTypeMetadata& sqlMetadata,
                                                       const Support::SqlCTypeMetadata& cMetadata, void* data,
                                                       int64_t capacity, int64_t dataStride, int64_t* octetLength,
                                                       int64_t* indicator, int64_t lengthStride, DiagManager& diagMgr,
                                                       const DSI::ISqlToCBulkConverterFactory& factory) :
    m_columnIndex(columnIndex),
    m_data(static_cast<uint8_t*>(data)),
    m_capacity(capacity),
    m_dataStride(dataStride),
    m_octetLength(octetLength),
    m_indicator(indicator),
    m_lengthStride(lengthStride),
    m_rowNumber(1),
    m_processed(0),
    m_diagMgr(diagMgr),
    m_listener(columnIndex, m_rowNumber, diagMgr)
{
    m_converter.reset(factory.Create(sqlMetadata, cMetadata, diagMgr).Detach());
    if (m_converter == nullptr)
    {
        const Support::TypeConversionInfo& info = Support::TypeConversionInfo::s_instance;
        std::vector<Support::kelvra_wstring> names;
        names.push_back(info.GetNameStringForTypeMetadata(&sqlMetadata));
        names.push_back(info.GetNameStringForTypeMetadata(&cMetadata));
        throw Support::InvalidTypeConversionException(Support::SupportError(Support::KL_ERR_DATA_CONV_ALG_NOT_SUPPORTED),
                                                      names);
    }
}

SqlToCBulkConverterWrapper::~SqlToCBulkConverterWrapper()
{
}

void SqlToCBulkConverterWrapper::Reset(void* data, int64_t capacity, int64_t dataStride, int64_t* octetLength,
                                       int64_t* indicator, int64_t lengthStride)
{
    m_data = static_cast<uint8_t*>(data);
    m_capacity = capacity;
    m_dataStride = dataStride;
    m_octetLength = octetLength;
    m_indicator = indicator;
    m_lengthStride = lengthStride;
    m_rowNumber = 1;
    m_processed = 0;
    m_listener.Reset();
}

uint64_t SqlToCBulkConverterWrapper::Process(const Support::AbstractColumnSegment& segment)
{
    if (segment.m_rowCount == 0)
    {
        return 0;
    }
    const uint64_t firstRow = m_rowNumber;
    if (m_lengths.size() < segment.m_rowCount)
    {
        m_lengths.resize(segment.m_rowCount);
    }
    m_listener.RegisterRowNumberSource(m_rowNumber);
    const long long converted =
        m_converter->Convert(segment, At(m_data, m_processed, m_dataStride), m_capacity, m_dataStride,
                             reinterpret_cast<long long*>(m_lengths.data()), static_cast<long long>(sizeof(int64_t)),
                             m_listener);
    const uint64_t rows = converted < 0 ? 0 : static_cast<uint64_t>(converted);
    WriteLengths(firstRow, rows);
    m_processed += rows;
    m_rowNumber = firstRow + rows;
    return rows;
}

void SqlToCBulkConverterWrapper::PostCellError(uint64_t row, const Support::ErrorException& error)
{
    Support::ErrorException posted(error);
    posted.SetRowNumber(static_cast<int64_t>(m_rowNumber + row));
    posted.SetColumnNumber(static_cast<int32_t>(m_columnIndex) + 1);
    m_diagMgr.PostError(posted);
    m_listener.OnCellError(m_rowNumber + row);
}

void SqlToCBulkConverterWrapper::WriteLengths(uint64_t firstRow, uint64_t rows)
{
    // Each address on its own, as the row path does: a NULL needs an indicator,
    // a length goes wherever there is room for one.
    for (uint64_t i = 0; i < rows; ++i)
    {
        const int64_t length = m_lengths[i];
        if (m_listener.IsCellError(firstRow + i))
        {
            // A cell that could not be read leaves its buffers alone, as on
            // the row path.
            continue;
        }
        int64_t* octetLength = reinterpret_cast<int64_t*>(At(m_octetLength, m_processed + i, m_lengthStride));
        int64_t* indicator = reinterpret_cast<int64_t*>(At(m_indicator, m_processed + i, m_lengthStride));
        if (length == Support::CONV_NULL_DATA_LENGTH)
        {
            if (indicator == nullptr)
            {
                m_rowNumber = firstRow + i;
                m_listener.Post(Support::ConversionResult::MAKE_INDICATOR_VAR_NOT_SUPPLIED());
                continue;
            }
            // As on the row path, only the indicator tells of a NULL.
            *indicator = SQL_NULL_DATA;
            continue;
        }
        if (indicator != nullptr && indicator != octetLength)
        {
            *indicator = 0;
        }
        if (octetLength != nullptr)
        {
            // A cut value reports the length it needed.
            *octetLength = length < 0 ? -length : length;
        }
    }
}

} // namespace ODBC
} // namespace Kelvra
