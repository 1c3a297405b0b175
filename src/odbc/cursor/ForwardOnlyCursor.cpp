#include "odbc/cursor/ForwardOnlyCursor.h"

#include "dsi/core/IConnection.h"
#include "dsi/core/ISqlToCBulkConverterFactory.h"
#include "dsi/core/IStatement.h"
#include "dsi/results/IColumn.h"
#include "dsi/results/IColumns.h"
#include "dsi/results/IResult.h"
#include "odbc/cursor/FixedWidthCellConverter.h"
#include "odbc/cursor/OutputDataMultipartConverter.h"
#include "odbc/cursor/SqlToCBulkConverterWrapper.h"
#include "odbc/descriptors/AppDescriptor.h"
#include "odbc/descriptors/AppDescriptorRecord.h"
#include "odbc/diagnostics/DataWarningOrError.h"
#include "odbc/diagnostics/NoDataException.h"
#include "odbc/diagnostics/ODBCInternalException.h"
#include "support/exceptions/ErrorException.h"
#include "support/settings/AttributeData.h"
#include "support/threads/CriticalSection.h"
#include "support/types/SqlCData.h"
#include "support/types/SqlCDataTypeUtilities.h"
#include "support/types/SqlCTypeMetadata.h"
#include "support/types/TypeConversionInfo.h"

#include <sqlext.h>

#include <set>

namespace Kelvra {
namespace ODBC {

using Support::ErrorException;
using Support::kelvra_wstring;

namespace {

[[noreturn]] void Raise(Support::DiagState state, const char* key, int64_t row, int32_t column)
{
    throw ErrorException(state, Support::ODBC_ERROR, kelvra_wstring(key), row, column);
}

SQLLEN* Offset(SQLLEN* base, int64_t offset)
{
    return base == nullptr ? nullptr
                           : reinterpret_cast<SQLLEN*>(reinterpret_cast<uint8_t*>(base) + offset);
}

} // namespace

ForwardOnlyCursor::ForwardOnlyCursor(DSI::IStatement* dsiStatement, DSI::IConnection& connection,
                                     DSI::IResult* result, DiagManager* diagMgr, Support::ILogger* log,
                                     bool bookmarks, bool restrictedGetData) :
    Cursor(dsiStatement, connection, result, diagMgr, log, bookmarks, restrictedGetData),
    m_truncatedCount(0),
    m_ard(nullptr),
    m_boundColumnsVersion(0),
    m_rowCounter(1),
    m_maxRows(0),
    m_lastRowsetSize(0),
    m_lastGetDataColumn(0),
    m_isDataAvailable(true),
    m_resultExhausted(false),
    m_isGetDataInProgress(false),
    m_isBulkActive(false),
    m_isBulkUnusable(false),
    m_bindingsChanged(true)
{
    m_result->SetCursorType(0);
    if (m_dsiStatement != nullptr)
    {
        m_maxRows = m_dsiStatement->GetProperty(DSI::DSI_STMT_MAX_ROWS)->GetUIntNativeValue();
    }
    m_multipartConverters.resize(m_columnCount + 1u);
    m_fixedWidthConverters.resize(m_columnCount + 1u);
    m_wholeText.resize(m_columnCount + 1u);
    m_settledReads.assign(m_columnCount + 1u, SettledRead{nullptr, SettledRead::NONE});
}

ForwardOnlyCursor::~ForwardOnlyCursor()
{
    m_multipartConverters.clear();
    m_fixedWidthConverters.clear();
    m_bulkProcessors.clear();
}

void ForwardOnlyCursor::CheckForIllegalConversion(int16_t sqlType, int16_t cType, uint16_t column)
{
    if (!Support::TypeConversionInfo::s_instance.CanConvertSqlToC(sqlType, cType))
    {
        Raise(Support::DIAG_RESTRICTED_DATA_TYPE_ATTR_VIOLATION, "DataConvNotSupported", 0, column);
    }
}

void ForwardOnlyCursor::CheckBoundColumns(AppDescriptor* ard)
{
    m_cDatas.assign(1, nullptr);
    m_highestBoundColumn = 0;
    m_boundRecords.assign(m_columnCount + 1u, nullptr);
    for (uint16_t column = 1; column <= m_columnCount; ++column)
    {
        AppDescriptorRecord* record = ard->GetRecord(column);
        if (record != nullptr && record->GetDataPtr() != nullptr)
        {
            m_boundRecords[column] = record;
            m_highestBoundColumn = column;
            CheckForIllegalConversion(m_columns[column - 1].sqlType, record->GetConciseType(), column);
            m_cDatas.push_back(&record->GetData());
        }
        else
        {
            m_cDatas.push_back(nullptr);
        }
        if (!m_restrictedGetData)
        {
            m_result->SetDataNeeded(static_cast<uint16_t>(column - 1), true);
        }
    }
    m_isBulkUnusable = false;
    ComputeGetDataAllowed();
    if (m_restrictedGetData)
    {
        for (uint16_t column = 1; column <= m_columnCount; ++column)
        {
            m_result->SetDataNeeded(static_cast<uint16_t>(column - 1),
                                    m_getDataAllowed[column] != 0 || m_boundRecords[column] != nullptr);
        }
    }
}

void ForwardOnlyCursor::ForgetSettledReads()
{
    for (SettledRead& settled : m_settledReads)
    {
        settled = SettledRead{nullptr, SettledRead::NONE};
    }
}

void ForwardOnlyCursor::ComputeGetDataAllowed()
{
    ForgetSettledReads();
    if (m_restrictedGetData)
    {
        m_getDataAllowed.assign(m_columnCount + 1u, 0);
        m_getDataAllowed[0] = (m_bookmarks && m_highestBoundColumn == 0) ? 1 : 0;
        for (uint16_t column = static_cast<uint16_t>(m_highestBoundColumn + 1); column <= m_columnCount; ++column)
        {
            m_getDataAllowed[column] = 1;
        }
    }
    else
    {
        m_getDataAllowed.assign(m_columnCount + 1u, 1);
        m_getDataAllowed[0] = m_bookmarks ? 1 : 0;
    }
}

int16_t ForwardOnlyCursor::GetEffectiveCType(uint16_t column, int16_t cType) const
{
    if (cType != SQL_C_DEFAULT)
    {
        return cType;
    }
    const Support::TypeConversionInfo& info = Support::TypeConversionInfo::s_instance;
    return Support::TypeConversionInfo::GetSqlTypeForTDWType(
        info.GetCDefaultType(info.GetTDWTypeForSqlCode(m_columns[column - 1].sqlType)));
}

bool ForwardOnlyCursor::NeedsMultipartConverter(uint16_t column, int16_t cType) const
{
    return m_columns[column - 1].isCharOrBinary &&
           (cType == SQL_C_DEFAULT || m_connection.GetSqlCDataTypeUtilities()->IsCharacterOrBinaryType(cType));
}

std::unique_ptr<OutputDataMultipartConverter> ForwardOnlyCursor::MakeMultipartConverter(uint16_t column,
                                                                                         bool boundMode)
{
    return OutputDataMultipartConverter::MakeNewResultSetMultipartConverter(m_connection, m_diagMgr, column, m_result,
                                                                             boundMode);
}

void ForwardOnlyCursor::RefreshConverters()
{
    ForgetSettledReads();
    for (uint16_t column = 1; column <= m_columnCount; ++column)
    {
        AppDescriptorRecord* record = column <= m_highestBoundColumn ? m_boundRecords[column] : nullptr;
        std::unique_ptr<OutputDataMultipartConverter>& multipart = m_multipartConverters[column];
        std::unique_ptr<FixedWidthCellConverter>& fixedWidth = m_fixedWidthConverters[column];
        if (multipart != nullptr)
        {
            multipart->Clear();
        }
        if (record == nullptr)
        {
            continue;
        }
        const int16_t cType = record->GetConciseType();
        if (NeedsMultipartConverter(column, cType))
        {
            if (multipart == nullptr)
            {
                multipart = MakeMultipartConverter(column, true);
            }
            fixedWidth.reset();
            const int16_t effective = GetEffectiveCType(column, cType);
            if (multipart->GetStrategy() == nullptr || multipart->GetStrategy()->GetCType() != effective)
            {
                multipart->InitializeStrategy(effective);
            }
            multipart->SetBoundMode(true);
            multipart->GetStrategy()->SetTarget(&record->GetData());
        }
        else
        {
            if (fixedWidth == nullptr)
            {
                fixedWidth.reset(new FixedWidthCellConverter(m_connection, m_result, static_cast<uint16_t>(column - 1),
                                                             m_diagMgr));
            }
            fixedWidth->SetTarget(&record->GetData());
            multipart.reset();
        }
    }
}

void ForwardOnlyCursor::StopBulk()
{
    if (m_isBulkActive)
    {
        m_isBulkActive = false;
        m_bulkProcessors.clear();
        // The row path's converters and SQLGetData's columns come back.
        m_bindingsChanged = true;
        ComputeGetDataAllowed();
    }
}

bool ForwardOnlyCursor::BuildBulkProcessors()
{
    std::set<uint32_t> indexes;
    for (uint16_t column = 1; column <= m_highestBoundColumn; ++column)
    {
        if (m_boundRecords[column] != nullptr)
        {
            indexes.insert(static_cast<uint32_t>(column - 1));
        }
    }
    if (indexes.empty() || !m_result->IsBulkFetchSupported(indexes))
    {
        m_isBulkUnusable = true;
        return false;
    }
    m_bulkProcessors.clear();
    const DSI::ISqlToCBulkConverterFactory* factory = m_connection.GetSqlToCBulkConverterFactory();
    try
    {
        for (uint16_t column = 1; column <= m_highestBoundColumn; ++column)
        {
            AppDescriptorRecord* record = m_boundRecords[column];
            if (record == nullptr)
            {
                continue;
            }
            m_bulkProcessors.emplace_back(new SqlToCBulkConverterWrapper(
                static_cast<uint16_t>(column - 1), *m_columns[column - 1].metadata, record->GetMetadata(),
                static_cast<uint8_t*>(record->GetDataPtr()) + record->GetData().GetOffset(), record->GetElementSize(),
                record->GetDataStride(), Offset(record->GetOctetLengthPtr(), record->GetRowOffset()),
                Offset(record->GetIndicatorPtr(), record->GetRowOffset()), record->GetLengthStride(), *m_diagMgr,
                *factory));
        }
    }
    catch (const ErrorException&)
    {
        // A pair without a bulk converter: the row path serves these bindings.
        m_bulkProcessors.clear();
        m_isBulkUnusable = true;
        m_bindingsChanged = true;
        return false;
    }
    return true;
}

bool ForwardOnlyCursor::FetchBulk(int64_t, uint64_t rowsetSize, uint16_t* rowStatus, uint64_t* rowsFetched,
                                  int16_t& returnCode)
{
    if (rowsetSize < 2)
    {
        StopBulk();
        return false;
    }
    if (m_isBulkActive && m_bindingsChanged)
    {
        // New bindings get new processors.
        m_isBulkActive = false;
        m_bulkProcessors.clear();
    }
    if (!m_isBulkActive)
    {
        if (!m_bindingsChanged || m_isBulkUnusable || !BuildBulkProcessors())
        {
            return false;
        }
        m_isBulkActive = true;
        m_bindingsChanged = false;
    }
    else
    {
        size_t next = 0;
        for (uint16_t column = 1; column <= m_highestBoundColumn; ++column)
        {
            AppDescriptorRecord* record = m_boundRecords[column];
            if (record == nullptr)
            {
                continue;
            }
            m_bulkProcessors[next++]->Reset(
                static_cast<uint8_t*>(record->GetDataPtr()) + record->GetData().GetOffset(), record->GetElementSize(),
                record->GetDataStride(), Offset(record->GetOctetLengthPtr(), record->GetRowOffset()),
                Offset(record->GetIndicatorPtr(), record->GetRowOffset()), record->GetLengthStride());
        }
    }

    std::vector<DSI::IBulkProcessor*> processors;
    for (const std::unique_ptr<SqlToCBulkConverterWrapper>& processor : m_bulkProcessors)
    {
        processors.push_back(processor.get());
    }
    uint64_t fetched = 0;
    while (fetched < rowsetSize)
    {
        const uint64_t rows = m_result->BulkFetch(rowsetSize - fetched, processors);
        if (rows == 0)
        {
            break;
        }
        fetched += rows;
    }

    m_isGetDataInProgress = false;
    m_lastGetDataColumn = 0;
    m_getDataAllowed.assign(m_getDataAllowed.size(), 0);
    m_lastRowsetSize = 0;
    if (rowsFetched != nullptr)
    {
        *rowsFetched = fetched;
    }
    if (fetched == 0)
    {
        m_position = AFTER_END;
        returnCode = SQL_NO_DATA;
        return true;
    }
    if (m_position == BEFORE_START)
    {
        m_rowCounter = fetched;
        m_position = ON_ROWSET;
    }
    else
    {
        m_rowCounter += fetched;
    }
    if (fetched < rowsetSize)
    {
        m_position = AFTER_END;
    }

    std::vector<uint16_t> scratch;
    uint16_t* statuses = rowStatus;
    if (statuses == nullptr)
    {
        scratch.assign(fetched, SQL_ROW_SUCCESS);
        statuses = scratch.data();
    }
    else
    {
        std::fill(statuses, statuses + fetched, static_cast<uint16_t>(SQL_ROW_SUCCESS));
    }
    uint64_t errors = 0;
    bool warned = false;
    std::vector<DiagManager::CellCoordinate> truncated;
    for (const std::unique_ptr<SqlToCBulkConverterWrapper>& processor : m_bulkProcessors)
    {
        SqlToCBulkConverterWrapper::DiagnosticListener& listener = processor->GetListener();
        for (uint64_t row : listener.GetErrorRows())
        {
            if (row >= 1 && row <= fetched && statuses[row - 1] == SQL_ROW_SUCCESS)
            {
                statuses[row - 1] = SQL_ROW_ERROR;
                ++errors;
            }
        }
        for (uint64_t row : listener.GetWarningRows())
        {
            if (row >= 1 && row <= fetched && statuses[row - 1] == SQL_ROW_SUCCESS)
            {
                statuses[row - 1] = SQL_ROW_SUCCESS_WITH_INFO;
                warned = true;
            }
        }
        listener.DrainCachedWarnings(truncated);
    }
    if (!truncated.empty())
    {
        m_diagMgr->PostTruncationWarnings(truncated.data(), truncated.size());
    }
    if (rowStatus != nullptr)
    {
        std::fill(rowStatus + fetched, rowStatus + rowsetSize, static_cast<uint16_t>(SQL_ROW_NOROW));
    }
    if (errors == fetched)
    {
        returnCode = SQL_ERROR;
    }
    else
    {
        returnCode = (errors > 0 || warned) ? SQL_SUCCESS_WITH_INFO : SQL_SUCCESS;
    }
    return true;
}

bool ForwardOnlyCursor::IsRetrievingData() const
{
    // Read at each fetch: the application may turn it off and on with the cursor open.
    if (m_dsiStatement == nullptr)
    {
        return true;
    }
    const Support::AttributeData* retrieve = m_dsiStatement->GetProperty(DSI::DSI_STMT_RETRIEVE_DATA);
    return retrieve == nullptr || retrieve->GetUIntNativeValue() != SQL_RD_OFF;
}

bool ForwardOnlyCursor::IsAtKnownEnd()
{
    if (m_position == AFTER_END || m_resultExhausted)
    {
        return true;
    }
    const uint64_t rowsPast = m_position == ON_ROWSET ? m_rowCounter : 0;
    if (m_maxRows != 0 && m_position == ON_ROWSET && rowsPast >= m_maxRows)
    {
        return true;
    }
    uint64_t count = 0;
    return m_result->GetRowCount(count) && rowsPast >= count;
}

int16_t ForwardOnlyCursor::FetchRowset(int16_t orientation, int64_t offset, uint64_t rowsetSize, AppDescriptor* ard,
                                       uint16_t* rowStatus, uint64_t* rowsFetched)
{
    Support::CriticalSectionLock lock(ard->GetLock());
    // Another statement may share the descriptor and have read it since, or
    // this statement may have another one now: the stamp tells.
    const bool bindingsSeen = ard == m_ard && ard->GetBoundColumnsVersion() == m_boundColumnsVersion;
    m_ard = ard;
    if (orientation != SQL_FETCH_NEXT)
    {
        Raise(Support::DIAG_FETCH_TYPE_OUT_OF_RANGE, "FetchTypeNotSupported", -1, -1);
    }
    if (m_position == AFTER_END)
    {
        if (rowsFetched != nullptr)
        {
            *rowsFetched = 0;
        }
        return SQL_NO_DATA;
    }
    if (!bindingsSeen)
    {
        m_bindingsChanged = true;
        CheckBoundColumns(ard);
        m_boundColumnsVersion = ard->GetBoundColumnsVersion();
    }
    uint64_t rows = rowsetSize;
    const bool isFirstFetch = m_position == BEFORE_START;
    if (m_maxRows != 0)
    {
        if (isFirstFetch)
        {
            rows = rows < m_maxRows ? rows : m_maxRows;
        }
        else if (m_maxRows <= m_rowCounter)
        {
            m_position = AFTER_END;
            // Rows fetched is 0 on every SQL_NO_DATA, so no row is read twice.
            if (rowsFetched != nullptr)
            {
                *rowsFetched = 0;
            }
            return SQL_NO_DATA;
        }
        else if (m_rowCounter + rows > m_maxRows)
        {
            rows = m_maxRows - m_rowCounter;
        }
    }
    if (rows != m_lastRowsetSize)
    {
        m_result->SetFetchRowsetSize(rows);
    }

    const int64_t bindOffset = ard->CaptureBindOffset();
    const uint64_t bindType = ard->GetHeaderHeld().m_bindType;
    for (uint16_t column = 1; column <= m_highestBoundColumn; ++column)
    {
        AppDescriptorRecord* record = m_boundRecords[column];
        if (record == nullptr)
        {
            continue;
        }
        record->SetRowOffset(bindOffset);
        record->GetData().SetOffset(bindOffset);
        if (bindType != SQL_BIND_BY_COLUMN)
        {
            record->SetLengthStride(static_cast<int64_t>(bindType));
            record->SetDataStride(static_cast<int64_t>(bindType));
        }
        else
        {
            record->SetLengthStride(static_cast<int64_t>(sizeof(SQLLEN)));
            record->SetDataStride(record->GetElementSize());
        }
    }

    // SQL_RD_OFF: the cursor moves and the bound buffers are left as they are
    // (SQLGetData still reads the row).
    const bool retrieve = IsRetrievingData();
    int16_t bulkResult = SQL_SUCCESS;
    if (!retrieve)
    {
        StopBulk();
    }
    else if (FetchBulk(offset, rows, rowStatus, rowsFetched, bulkResult))
    {
        return bulkResult;
    }
    // Without retrieval no converter is used: the next fetch that writes
    // still finds the bindings new (and may take the bulk path).
    if (m_bindingsChanged && retrieve)
    {
        RefreshConverters();
        m_bindingsChanged = false;
    }

    m_truncatedCount = 0;
    uint64_t errors = 0;
    uint64_t warnings = 0;
    uint64_t missing = 0;
    for (uint64_t row = 1; row <= rows; ++row)
    {
        if (m_result->Move(DSI::DSI_DIR_NEXT_ROW, 0))
        {
            const uint16_t status = retrieve ? FetchRow(row) : static_cast<uint16_t>(SQL_ROW_SUCCESS);
            switch (status)
            {
            case SQL_ROW_SUCCESS:
                break;
            case SQL_ROW_SUCCESS_WITH_INFO:
                ++warnings;
                break;
            case SQL_ROW_ERROR:
                ++errors;
                break;
            default:
                throw ODBCInternalException(kelvra_wstring("InvalidRowStatus"));
            }
            if (rowStatus != nullptr)
            {
                rowStatus[row - 1] = status;
            }
            continue;
        }
        m_position = AFTER_END;
        m_resultExhausted = true;
        FlushTruncationWarnings();
        if (row == 1)
        {
            if (rowsFetched != nullptr)
            {
                *rowsFetched = 0;
            }
            return SQL_NO_DATA;
        }
        for (uint64_t rest = row; rest <= rows; ++rest)
        {
            if (rowStatus != nullptr)
            {
                rowStatus[rest - 1] = SQL_ROW_NOROW;
            }
            ++missing;
        }
        break;
    }
    FlushTruncationWarnings();
    m_isGetDataInProgress = false;
    m_lastGetDataColumn = 0;
    if (rowsFetched != nullptr)
    {
        *rowsFetched = rows - missing;
    }
    if (isFirstFetch)
    {
        m_rowCounter = rows;
        m_position = ON_ROWSET;
    }
    else
    {
        m_rowCounter += rows;
    }
    m_lastRowsetSize = rows;
    if (errors > 0)
    {
        return errors + missing == rows ? SQL_ERROR : SQL_SUCCESS_WITH_INFO;
    }
    return warnings > 0 ? SQL_SUCCESS_WITH_INFO : SQL_SUCCESS;
}

uint16_t ForwardOnlyCursor::FetchRow(uint64_t row)
{
    uint16_t status = SQL_ROW_SUCCESS;
    bool truncated = false;
    for (uint16_t column = 1; column <= m_highestBoundColumn; ++column)
    {
        AppDescriptorRecord* record = m_boundRecords[column];
        if (record == nullptr)
        {
            continue;
        }
        try
        {
            SQLLEN* length = Offset(record->GetOctetLengthPtr(), record->GetRowOffset());
            SQLLEN* indicator = Offset(record->GetIndicatorPtr(), record->GetRowOffset());
            OutputDataMultipartConverter* multipart = m_multipartConverters[column].get();
            if (multipart != nullptr)
            {
                multipart->StartNewValue();
                multipart->SetRow(row);
                if (multipart->GetStrategy()->Convert(length, indicator))
                {
                    OnTruncation(row, column);
                    truncated = true;
                }
            }
            else
            {
                m_fixedWidthConverters[column]->ConvertFixedWidthType(length, indicator, static_cast<int64_t>(row));
            }
        }
        catch (DataWarningOrError& outcome)
        {
            outcome.SetRowNumber(static_cast<int64_t>(row));
            outcome.SetColumnNumber(column);
            m_diagMgr->PostDataWarningOrError(outcome);
            status = (status == SQL_ROW_ERROR || outcome.IsError()) ? SQL_ROW_ERROR : SQL_ROW_SUCCESS_WITH_INFO;
        }
        catch (ErrorException& error)
        {
            error.SetRowNumber(static_cast<int64_t>(row));
            error.SetColumnNumber(column);
            m_diagMgr->PostError(error);
            status = SQL_ROW_ERROR;
        }
        record->SetRowOffset(record->GetRowOffset() + record->GetLengthStride());
        record->GetData().SetOffset(record->GetData().GetOffset() + record->GetDataStride());
    }
    if (truncated && status == SQL_ROW_SUCCESS)
    {
        status = SQL_ROW_SUCCESS_WITH_INFO;
    }
    return status;
}

void ForwardOnlyCursor::OnTruncation(uint64_t row, uint16_t column)
{
    if (m_truncatedCount == TRUNCATION_BATCH)
    {
        FlushTruncationWarnings();
    }
    m_truncatedCells[m_truncatedCount].m_row = static_cast<int64_t>(row);
    m_truncatedCells[m_truncatedCount].m_column = column;
    ++m_truncatedCount;
}

void ForwardOnlyCursor::FlushTruncationWarnings()
{
    if (m_truncatedCount > 0)
    {
        m_diagMgr->PostTruncationWarnings(m_truncatedCells.data(), m_truncatedCount);
        m_truncatedCount = 0;
    }
}

uint64_t ForwardOnlyCursor::GetCurrentRow()
{
    if (m_position != ON_ROWSET)
    {
        Raise(Support::DIAG_INVALID_CURSOR_STATE, "InvalidCursorPos", -1, -1);
    }
    return m_rowCounter;
}

void ForwardOnlyCursor::CheckForGetDataErrors(uint16_t column)
{
    // A forward-only cursor has no current row in a row set of several (there
    // is no SQLSetPos to choose one), whichever path fetched it.
    if (m_lastRowsetSize >= 2 || m_isBulkActive)
    {
        Raise(Support::DIAG_INVALID_CURSOR_POS, "InvalidCursorPos", 0, column);
    }
    if (column > m_columnCount)
    {
        Raise(Support::DIAG_INVALID_DSCPTR_INDEX, "InvalidColNumInResultSet", 0, column);
    }
    if (column == 0)
    {
        if (m_bookmarks)
        {
            throw ODBCInternalException(kelvra_wstring("BookmarkColumnNotSupported"));
        }
        Raise(Support::DIAG_INVALID_DSCPTR_INDEX, "BookmarkColumnNotSupported", -1, -1);
    }
    if (column >= m_getDataAllowed.size() || m_getDataAllowed[column] == 0)
    {
        Raise(Support::DIAG_INVALID_DSCPTR_INDEX, "InvalidColNumInResultSet", 0, column);
    }
    if (m_restrictedGetData && column < m_lastGetDataColumn)
    {
        m_isDataAvailable = false;
        Raise(Support::DIAG_INVALID_DSCPTR_INDEX, "NotAllowedToGetSpecifiedColumn", 0, column);
    }
    if (m_position != ON_ROWSET)
    {
        Raise(Support::DIAG_INVALID_CURSOR_STATE, "InvalidCursorPos", -1, -1);
    }
}

bool ForwardOnlyCursor::GetWholeText(uint16_t column, Support::SqlCData* target, int64_t* lengthOrIndicator)
{
    uint8_t& wholeText = m_wholeText[column];
    if (wholeText == 0)
    {
        wholeText = OutputDataMultipartConverter::CopiesCharText(m_connection, *m_columns[column - 1].metadata) &&
                            m_result->CanRetrieveTextInto(static_cast<uint16_t>(column - 1))
                        ? 1
                        : 2;
    }
    const OutputDataMultipartConverter* multipart = m_multipartConverters[column].get();
    // A value read in part on an earlier row stays with the road that read it
    // until that road starts a new one.
    if (wholeText != 1 || !target->HasBuffer() || target->GetBuffer() == nullptr ||
        (multipart != nullptr && multipart->GetStrategy() != nullptr && multipart->GetStrategy()->HasDataRemaining()))
    {
        return false;
    }
    const int64_t written =
        m_result->RetrieveTextInto(static_cast<uint16_t>(column - 1),
                                   reinterpret_cast<char*>(target->GetBuffer() + target->GetOffset()),
                                   FixedWidthCellConverter::CapacityOf(*target));
    if (written < 0)
    {
        return false;
    }
    if (lengthOrIndicator != nullptr)
    {
        *lengthOrIndicator = written;
    }
    return true;
}

bool ForwardOnlyCursor::GetMultipartData(uint16_t column, int16_t cType, Support::SqlCData* target,
                                         int64_t* lengthOrIndicator)
{
    if (cType == SQL_C_CHAR && GetWholeText(column, target, lengthOrIndicator))
    {
        return true;
    }
    std::unique_ptr<OutputDataMultipartConverter>& multipart = m_multipartConverters[column];
    try
    {
        if (multipart != nullptr)
        {
            multipart->StartNewValue();
        }
        else
        {
            CheckForIllegalConversion(m_columns[column - 1].sqlType, cType, column);
            multipart = MakeMultipartConverter(column, false);
        }
        const int16_t effective = GetEffectiveCType(column, cType);
        if (multipart->GetStrategy() == nullptr || multipart->GetStrategy()->GetCType() != effective)
        {
            multipart->InitializeStrategy(effective);
        }
        multipart->GetStrategy()->Reset();
        multipart->SetBoundMode(false);
        multipart->SetRow(1);
        multipart->GetStrategy()->SetTarget(target);
        if (multipart->GetStrategy()->Convert(lengthOrIndicator, lengthOrIndicator))
        {
            const DiagManager::CellCoordinate cell = {1, column};
            m_diagMgr->PostTruncationWarnings(&cell, 1);
        }
    }
    catch (...)
    {
        multipart.reset();
        throw;
    }
    return false;
}

void ForwardOnlyCursor::GetData(uint16_t column, Support::SqlCData* target, int64_t* lengthOrIndicator,
                                bool targetUnchanged)
{
    CheckForGetDataErrors(column);
    // Settled again below only when this read ends on a straight road.
    SettledRead& settled = m_settledReads[column];
    settled = SettledRead{nullptr, SettledRead::NONE};
    const int16_t cType = target->GetMetadata()->GetSqlCType();
    const bool multipartRule = NeedsMultipartConverter(column, cType);
    // A bound column's converters serve SQLGetData now: the next fetch rebuilds them.
    const bool bound = column <= m_highestBoundColumn && m_boundRecords[column] != nullptr;
    if (bound)
    {
        m_bindingsChanged = true;
    }

    if (m_isGetDataInProgress && m_lastGetDataColumn == column)
    {
        OutputDataMultipartConverter* multipart = m_multipartConverters[column].get();
        if (multipart == nullptr || multipart->GetStrategy() == nullptr ||
            !multipart->GetStrategy()->HasDataRemaining())
        {
            if (m_isDataAvailable)
            {
                throw NoDataException(kelvra_wstring("NoMoreDataToFetch"));
            }
            Raise(Support::DIAG_INVALID_DSCPTR_INDEX, "NotAllowedToGetSpecifiedColumn", 0, column);
        }
        if (GetEffectiveCType(column, cType) != multipart->GetStrategy()->GetCType())
        {
            Raise(Support::DIAG_GENERAL_ERROR, "ChangeTypesInMultipartSQLGetDataNotSupported", 0, column);
        }
        multipart->SetBoundMode(false);
        multipart->SetRow(1);
        multipart->GetStrategy()->SetTarget(target);
        if (multipart->GetStrategy()->Convert(lengthOrIndicator, lengthOrIndicator))
        {
            const DiagManager::CellCoordinate cell = {1, column};
            m_diagMgr->PostTruncationWarnings(&cell, 1);
        }
        return;
    }

    bool probe = false;
    if (multipartRule && target->GetMetadata()->GetOctetLength() == 0 && m_multipartConverters[column] == nullptr)
    {
        // A zero-length buffer asks only whether there is data: nothing is used up.
        CheckForIllegalConversion(m_columns[column - 1].sqlType, cType, column);
        probe = true;
    }
    SettledRead::Road road = SettledRead::NONE;
    if (multipartRule)
    {
        road = GetMultipartData(column, cType, target, lengthOrIndicator) ? SettledRead::WHOLE_TEXT
                                                                          : SettledRead::NONE;
    }
    else
    {
        std::unique_ptr<FixedWidthCellConverter>& fixedWidth = m_fixedWidthConverters[column];
        if (fixedWidth == nullptr)
        {
            CheckForIllegalConversion(m_columns[column - 1].sqlType, cType, column);
            fixedWidth.reset(new FixedWidthCellConverter(m_connection, m_result, static_cast<uint16_t>(column - 1),
                                                         m_diagMgr));
        }
        fixedWidth->SetTarget(target, targetUnchanged);
        switch (fixedWidth->ConvertFixedWidthType(lengthOrIndicator, lengthOrIndicator, 1))
        {
        case FixedWidthCellConverter::ROAD_DIRECT:
            road = SettledRead::VALUE;
            break;
        case FixedWidthCellConverter::ROAD_TEXT:
            road = SettledRead::FIXED_TEXT;
            break;
        default:
            break;
        }
    }
    if (probe)
    {
        m_multipartConverters[column].reset();
        if (lengthOrIndicator != nullptr && *lengthOrIndicator != SQL_NULL_DATA)
        {
            *lengthOrIndicator = SQL_NO_TOTAL;
        }
        return;
    }
    m_lastGetDataColumn = column;
    m_isDataAvailable = true;
    m_isGetDataInProgress = true;
    if (!bound && road != SettledRead::NONE)
    {
        settled = SettledRead{target, road};
    }
}

bool ForwardOnlyCursor::GetSettledData(uint16_t column, Support::SqlCData* target, int64_t* lengthOrIndicator)
{
    // Whatever GetData would refuse, or read in part, or read a second time
    // (SQL_NO_DATA), goes to GetData; so does a column read out of order
    // where order is the rule.
    if (column >= m_settledReads.size() || m_position != ON_ROWSET || m_lastRowsetSize >= 2 ||
        (m_isGetDataInProgress && m_lastGetDataColumn == column) ||
        (m_restrictedGetData && column < m_lastGetDataColumn))
    {
        return false;
    }
    const SettledRead settled = m_settledReads[column];
    if (settled.m_road == SettledRead::NONE || settled.m_target != target || !target->HasBuffer() ||
        target->GetBuffer() == nullptr)
    {
        return false;
    }
    // The reads below change nothing when they decline (a NULL, a text that
    // does not fit or is not the cell's), so GetData can start afresh; an
    // error they raise is the one GetData's first step would raise.
    unsigned char* const buffer = target->GetBuffer() + target->GetOffset();
    const uint16_t index = static_cast<uint16_t>(column - 1);
    const int64_t written =
        settled.m_road == SettledRead::VALUE
            ? m_result->RetrieveDataInto(index, buffer)
            : m_result->RetrieveTextInto(index, reinterpret_cast<char*>(buffer),
                                         FixedWidthCellConverter::CapacityOf(*target));
    if (written < 0)
    {
        return false;
    }
    if (settled.m_road != SettledRead::WHOLE_TEXT)
    {
        target->SetNull(false);
        target->SetConvertedLength(written);
    }
    if (lengthOrIndicator != nullptr)
    {
        *lengthOrIndicator = written;
    }
    m_lastGetDataColumn = column;
    m_isDataAvailable = true;
    m_isGetDataInProgress = true;
    return true;
}

bool ForwardOnlyCursor::FetchNextSingleRow(AppDescriptor* ard, uint16_t* rowStatus, uint64_t* rowsFetched,
                                           int16_t& returnCode)
{
    // FetchRowset for a row set of one after one: nothing bound, so no row
    // offsets, no bulk path and no converters to refresh.
    if (ard != m_ard || m_position != ON_ROWSET || m_lastRowsetSize != 1 || m_highestBoundColumn != 0 ||
        m_maxRows != 0 || m_bindingsChanged || m_isBulkActive || m_truncatedCount != 0 ||
        ard->GetBoundColumnsVersion() != m_boundColumnsVersion)
    {
        return false;
    }
    ard->CaptureBindOffset();
    if (!m_result->Move(DSI::DSI_DIR_NEXT_ROW, 0))
    {
        m_position = AFTER_END;
        m_resultExhausted = true;
        if (rowsFetched != nullptr)
        {
            *rowsFetched = 0;
        }
        returnCode = SQL_NO_DATA;
        return true;
    }
    if (rowStatus != nullptr)
    {
        rowStatus[0] = SQL_ROW_SUCCESS;
    }
    m_isGetDataInProgress = false;
    m_lastGetDataColumn = 0;
    if (rowsFetched != nullptr)
    {
        *rowsFetched = 1;
    }
    ++m_rowCounter;
    returnCode = SQL_SUCCESS;
    return true;
}

} // namespace ODBC
} // namespace Kelvra
