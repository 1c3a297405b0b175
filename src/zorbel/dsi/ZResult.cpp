#include "zorbel/dsi/ZResult.h"

#include "dsi/results/DSIColumnMetadata.h"
#include "dsi/results/DSIResultSetColumn.h"
#include "dsi/results/IBulkProcessor.h"
#include "dsi/utilities/DSITypeUtilities.h"
#include "support/conversions/ConversionUtilities.h"
#include "support/conversions/bulk/DataLengthColumnSegment.h"
#include "support/exceptions/ErrorException.h"
#include "support/interfaces/ILogger.h"
#include "support/platform/AutoPtr.h"
#include "support/text/EncodingType.h"
#include "support/types/SqlData.h"
#include "support/types/SqlTypeMetadata.h"
#include "support/types/SqlTypeMetadataFactory.h"
#include "support/types/TypeConversionInfo.h"
#include "zorbel/ZErrors.h"
#include "zorbel/Zorbel.h"
#include "zorbel/dsi/ZCellReader.h"
#include "zorbel/storage/ZCloudStorageClient.h"
#include "zorbel/rest/Interface.h"
#include "zorbel/rest/ServiceTypes.h"

#include <sqlext.h>

#include <algorithm>
#include <cstring>
#include <limits>

namespace ZorbelODBC {

using Kelvra::Support::DIAG_GENERAL_ERROR;
using Kelvra::Support::ErrorException;
using Kelvra::Support::kelvra_wstring;
using Kelvra::Support::TDWType;
using zorbel::ZErrors;

ZResult::ZResult(zorbel::ResultSet* rowStore, Kelvra::Support::ILogger* logger, bool isODBC3,
                 zorbel::Interface* engineInterface, bool directExecution) :
    CommandResult(rowStore, logger,
                  engineInterface != nullptr ? engineInterface->GetStorageClient() : nullptr,
                  engineInterface != nullptr ? engineInterface->GetDownloadChunkSize() : DEFAULT_CHUNK_SIZE),
    m_interface(engineInterface),
    m_rows(rowStore),
    m_currentRowIndex(0),
    m_columns(true),
    m_rowsFetched(0),
    m_rowsBeforePiece(0),
    m_isODBC3(isODBC3),
    m_isDirectExecution(directExecution),
    m_atEnd(false)
{
    if (!m_isDirectExecution)
    {
        InitializeColumns();
    }
}

ZResult::~ZResult()
{
}

// ---- Columns

void ZResult::InitializeColumns()
{
    if (!m_columnTypes.empty())
    {
        return;
    }
    Kelvra::Support::SqlTypeMetadataFactory& factory = Kelvra::Support::SqlTypeMetadataFactory::GetProcessWide();
    const std::vector<std::string>& names = m_rows->GetColumnNames();
    const std::vector<std::string>& types = m_rows->GetColumnTypes();
    const bool prestoFamily = m_interface != nullptr && m_interface->GetDataSourceType() == 2;
    const int64_t maxCharLength = m_interface != nullptr ? m_interface->getMaxCharColLength() : 0;
    std::vector<TDWType> columnTypes;
    for (size_t i = 0; i < names.size(); ++i)
    {
        Kelvra::Support::AutoPtr<Kelvra::DSI::DSIColumnMetadata> column(new Kelvra::DSI::DSIColumnMetadata());
        column->name = ZErrors::ToWide(names[i]);
        column->label = column->name;
        column->unnamed = false;
        column->nullable = 1; // SQL_NULLABLE
        if (m_log != nullptr && m_log->GetLogLevel() >= Kelvra::Support::LOG_DEBUG)
        {
            m_log->LogDebug(LOG_NAMESPACE, LOG_CLASS, "Initialize Columns", "Column %u, Type: %s, Name: %s",
                            static_cast<unsigned>(i), types[i].c_str(), names[i].c_str());
        }
        const int16_t sqlType = GetSqlDataType(types[i], m_isODBC3);
        Kelvra::Support::AutoPtr<Kelvra::Support::SqlTypeMetadata> type(
            factory.CreateNewSqlTypeMetadata(sqlType, false, Kelvra::Support::TDW_BUFFER_OWNED));
        kelvra_wstring typeName;
        if (type->IsAnyCharacterType() || type->IsBinaryType())
        {
            const uint32_t length = static_cast<uint32_t>(
                std::min<int64_t>(std::max<int64_t>(maxCharLength, 1), std::numeric_limits<uint32_t>::max()));
            column->columnLength = length;
            type->SetLengthOrIntervalPrecision(length);
            type->SetOctetLength(length);
            column->caseSensitive = true;
            typeName = prestoFamily ? Z_NAME_VARCHAR : Z_NAME_STRING;
        }
        else
        {
            switch (type->GetTDWType())
            {
            case Kelvra::Support::TDW_SQL_BIT:
                typeName = Z_NAME_BIT;
                break;
            case Kelvra::Support::TDW_SQL_DECIMAL:
                typeName = Z_NAME_DECIMAL;
                type->SetPrecision(getPrecision(types[i]));
                type->SetScale(getScale(types[i]));
                break;
            case Kelvra::Support::TDW_SQL_SINTEGER:
                typeName = Z_NAME_INT;
                break;
            case Kelvra::Support::TDW_SQL_SBIGINT:
                typeName = Z_NAME_BIGINT;
                break;
            case Kelvra::Support::TDW_SQL_REAL:
                typeName = Z_NAME_REAL;
                break;
            case Kelvra::Support::TDW_SQL_DOUBLE:
                typeName = Z_NAME_DOUBLE;
                break;
            case Kelvra::Support::TDW_SQL_TYPE_DATE:
                typeName = Z_NAME_DATE;
                break;
            case Kelvra::Support::TDW_SQL_TYPE_TIME:
                typeName = Z_NAME_TIME;
                break;
            case Kelvra::Support::TDW_SQL_TYPE_TIMESTAMP:
                typeName = Z_NAME_TIMESTAMP;
                type->SetPrecision(9);
                break;
            case Kelvra::Support::TDW_SQL_INTERVAL_DAY_TO_SECOND:
                typeName = Z_NAME_INTERVAL_DAY_TO_SECOND;
                type->SetScale(getScale(types[i]));
                break;
            case Kelvra::Support::TDW_SQL_INTERVAL_YEAR_TO_MONTH:
                typeName = Z_NAME_INTERVAL_YEAR_TO_MONTH;
                break;
            default:
                if (m_log != nullptr)
                {
                    m_log->LogError(LOG_NAMESPACE, LOG_CLASS, "Initialize Columns", "Unsupported Column Type");
                }
                ZErrors::Raise(DIAG_GENERAL_ERROR, "ZUnsupportedType", {types[i]});
            }
        }
        type->SetTypeName(typeName);
        type->SetLocalTypeName(typeName);
        columnTypes.push_back(type->GetTDWType());
        Kelvra::DSI::IColumn* built = new Kelvra::DSI::DSIResultSetColumn(type.Get(), column.Get());
        type.Detach();
        column.Detach();
        m_columns.AddColumn(built);
    }
    std::vector<StraightRead> straightReads(columnTypes.size());
    for (size_t i = 0; i < columnTypes.size(); ++i)
    {
        StraightRead& read = straightReads[i];
        if (!ZCellReader::FindConverter(columnTypes[i], read.m_converter, read.m_valueSize))
        {
            read.m_converter = nullptr;
            read.m_valueSize = 0;
        }
        const Kelvra::Support::SqlTypeMetadata* metadata =
            m_columns.GetColumn(static_cast<uint16_t>(i))->GetMetadata();
        read.m_precision = metadata->GetPrecision();
        read.m_scale = metadata->GetScale();
    }
    m_straightReads.swap(straightReads);
    m_columnTypes.swap(columnTypes);
}

Kelvra::DSI::IColumns* ZResult::GetSelectColumns()
{
    return &m_columns;
}

// ---- Moving

bool ZResult::MoveToNextRow()
{
    if (IsFailed())
    {
        RaiseFailure();
    }
    if (m_atEnd)
    {
        return false;
    }
    const uint64_t moves = m_rowsFetched;
    bool found;
    if (moves == 0 && !IsStreaming() && m_rows->GetRowCount() > 0)
    {
        m_currentRowIndex = 0;
        found = true;
    }
    else if (moves != 0 && m_rows->GetRowCount() > 0 && m_currentRowIndex + 1 < m_rows->GetRowCount())
    {
        ++m_currentRowIndex;
        found = true;
    }
    else
    {
        // The rows of this piece are used up: the next chunk, once one is there.
        found = TakeNextChunk();
        if (found)
        {
            m_currentRowIndex = 0;
        }
    }
    if (found)
    {
        ++m_rowsFetched;
    }
    m_atEnd = !found;
    return found;
}

bool ZResult::TakeNextChunk()
{
    // Every row before the new piece has been handed over.
    const uint64_t handed = m_rowsFetched;
    if (!GetNextChunk())
    {
        return false;
    }
    m_rowsBeforePiece = handed;
    return true;
}

// ---- Row count

Kelvra::DSI::DSIResultType ZResult::GetResultType()
{
    return m_columnTypes.empty() ? Kelvra::DSI::DSI_ROW_COUNT : Kelvra::DSI::DSI_RESULT_SET;
}

bool ZResult::HasRowCount()
{
    return GetQueuedFileCount() == 0;
}

uint64_t ZResult::GetRowCount()
{
    // A statement without result columns reports no count of its own.
    if (m_columnTypes.empty())
    {
        return std::numeric_limits<uint64_t>::max();
    }
    // Every row in the row store at once, or the cursor on the last piece of
    // its files: the rows before that piece and the piece's own.
    if (!IsStreaming() && GetQueuedFileCount() == 0 && GetPiecesRead() <= 1)
    {
        return m_rows->GetRowCount();
    }
    if (HoldsLastPiece())
    {
        return m_rowsBeforePiece + m_rows->GetRowCount();
    }
    return std::numeric_limits<uint64_t>::max();
}

// ---- Cells

bool ZResult::IsBulkFetchSupported(const std::set<uint32_t>& columns)
{
    for (uint32_t column : columns)
    {
        if (column >= m_columnTypes.size())
        {
            return false;
        }
        const TDWType type = m_columnTypes[column];
        if (type != Kelvra::Support::TDW_SQL_VARCHAR && ZCellReader::IsTextType(type))
        {
            return false; // binary and wide-character cells take the row path
        }
    }
    return true;
}

void ZResult::RaiseNoCell(uint16_t column) const
{
    if (column >= m_columnTypes.size())
    {
        ZErrors::Raise(Kelvra::Support::DIAG_INVALID_DSCPTR_INDEX, "InvalidColumnNum", {std::to_string(column + 1)});
    }
    ZErrors::Raise(Kelvra::Support::DIAG_INVALID_CURSOR_STATE, "ZNoCurrentRow");
}

bool ZResult::CanRetrieveDataInto(uint16_t column, TDWType cType)
{
    if (column >= m_columnTypes.size())
    {
        return false;
    }
    const TDWType type = m_columnTypes[column];
    if (cType == Kelvra::Support::TDW_SQL_C_DEFAULT)
    {
        cType = Kelvra::Support::TypeConversionInfo::s_instance.GetCDefaultType(type);
    }
    // The pairs whose converter copies the value's bytes and nothing else.
    bool sameLayout = false;
    switch (type)
    {
    case Kelvra::Support::TDW_SQL_BIT:
        sameLayout = cType == Kelvra::Support::TDW_SQL_C_BIT;
        break;
    case Kelvra::Support::TDW_SQL_SINTEGER:
        sameLayout = cType == Kelvra::Support::TDW_SQL_C_SLONG || cType == Kelvra::Support::TDW_SQL_C_LONG;
        break;
    case Kelvra::Support::TDW_SQL_SBIGINT:
        sameLayout = cType == Kelvra::Support::TDW_SQL_C_SBIGINT;
        break;
    case Kelvra::Support::TDW_SQL_REAL:
        sameLayout = cType == Kelvra::Support::TDW_SQL_C_FLOAT;
        break;
    case Kelvra::Support::TDW_SQL_DOUBLE:
        sameLayout = cType == Kelvra::Support::TDW_SQL_C_DOUBLE;
        break;
    case Kelvra::Support::TDW_SQL_TYPE_DATE:
        sameLayout = cType == Kelvra::Support::TDW_SQL_C_TYPE_DATE;
        break;
    case Kelvra::Support::TDW_SQL_TYPE_TIMESTAMP:
        // The converter cuts the fraction to the column's precision: nothing
        // to cut at nanoseconds.
        sameLayout = cType == Kelvra::Support::TDW_SQL_C_TYPE_TIMESTAMP &&
                     m_columns.GetColumn(column)->GetMetadata()->GetPrecision() >= 9;
        break;
    default:
        break;
    }
    const StraightRead& read = m_straightReads[column];
    return sameLayout && read.m_converter != nullptr && read.m_valueSize <= MAX_DIRECT_VALUE;
}

int64_t ZResult::RetrieveDataInto(uint16_t column, void* destination)
{
    size_t length = 0;
    const char* cell = GetCurrentCell(column, length);
    const TDWType type = m_columnTypes[column];
    if (ZCellReader::IsNull(type, cell, length))
    {
        return -1;
    }
    const StraightRead& read = m_straightReads[column];
    // Read aside and copied: the caller's buffer need not be aligned, and it
    // keeps its bytes when the cell is no value of the column.
    alignas(8) unsigned char value[MAX_DIRECT_VALUE];
    read.m_converter(cell, length, value, 0, 0);
    std::memcpy(destination, value, read.m_valueSize);
    return static_cast<int64_t>(read.m_valueSize);
}

bool ZResult::CanRetrieveTextInto(uint16_t column)
{
    return column < m_columnTypes.size() && (m_columnTypes[column] == Kelvra::Support::TDW_SQL_VARCHAR ||
                                             m_columnTypes[column] == Kelvra::Support::TDW_SQL_DECIMAL);
}

int64_t ZResult::RetrieveTextInto(uint16_t column, char* destination, int64_t capacity)
{
    size_t length = 0;
    const char* cell = GetCurrentCell(column, length);
    const TDWType type = m_columnTypes[column];
    // Room for the terminator too, or the value's road cuts the text.
    if (static_cast<int64_t>(length) >= capacity || ZCellReader::IsNull(type, cell, length))
    {
        return -1;
    }
    if (type == Kelvra::Support::TDW_SQL_DECIMAL)
    {
        const StraightRead& read = m_straightReads[column];
        if (!ZCellReader::IsDecimalText(cell, length, read.m_precision, read.m_scale,
                                        Kelvra::Support::ConversionUtilities::s_keepNumstringLeadingZero,
                                        Kelvra::Support::ConversionUtilities::s_numstringTruncateZero))
        {
            return -1;
        }
    }
    else if (type != Kelvra::Support::TDW_SQL_VARCHAR)
    {
        return -1;
    }
    std::memcpy(destination, cell, length);
    destination[length] = '\0';
    return static_cast<int64_t>(length);
}

bool ZResult::RetrieveData(uint16_t column, Kelvra::Support::SqlData* data, int64_t offset, int64_t maxSize)
{
    size_t length = 0;
    const char* cell = GetCurrentCell(column, length);
    const TDWType type = m_columnTypes[column];
    if (ZCellReader::IsNull(type, cell, length))
    {
        data->SetNull(true);
        return false;
    }
    data->SetNull(false);
    switch (type)
    {
    case Kelvra::Support::TDW_SQL_VARCHAR:
        return Kelvra::DSI::DSITypeUtilities::OutputVarCharStringData(cell, length, data, offset, maxSize);
    case Kelvra::Support::TDW_SQL_WVARCHAR:
        return Kelvra::DSI::DSITypeUtilities::OutputWVarCharStringData(
            kelvra_wstring(reinterpret_cast<const unsigned char*>(cell), static_cast<int>(length),
                           Kelvra::Support::ENC_UTF_8),
            data, offset, maxSize);
    case Kelvra::Support::TDW_SQL_BINARY:
    case Kelvra::Support::TDW_SQL_VARBINARY:
    {
        // Each piece is read from its own digits, so that a value read in
        // many pieces costs its length once. The whole cell is checked as
        // its reading begins: a cell that is no binary value fails before
        // any of it is handed on.
        if (offset <= 0)
        {
            ZCellReader::CheckBinary(cell, length);
        }
        const size_t size = length / 2;
        uint64_t start = 0;
        const uint64_t piece = Kelvra::DSI::DSITypeUtilities::FindPiece(size, offset, maxSize, start);
        data->SetLength(static_cast<uint32_t>(piece));
        ZCellReader::ReadBinary(cell, length, static_cast<size_t>(start), static_cast<size_t>(piece),
                                data->GetBuffer());
        return start + piece < size;
    }
    default:
        break;
    }
    CellConverter converter = nullptr;
    size_t valueSize = 0;
    if (!ZCellReader::FindConverter(type, converter, valueSize))
    {
        if (m_log != nullptr)
        {
            m_log->LogError(LOG_NAMESPACE, LOG_CLASS, "Interface", "Unsupported Type");
        }
        ZErrors::Raise(DIAG_GENERAL_ERROR, "ZUnsupportedType",
                       {ZErrors::ToUtf8(m_columns.GetColumn(column)->GetMetadata()->GetLocalTypeName())});
    }
    const Kelvra::Support::SqlTypeMetadata* metadata = data->GetMetadata();
    converter(cell, length, data->GetBuffer(), metadata->GetPrecision(), metadata->GetScale());
    return false;
}

std::string ZResult::GetCurrentFieldText(uint16_t column) const
{
    if (!HasCurrentRow() || column >= m_rows->GetColumnCount())
    {
        return std::string();
    }
    const zorbel::ResultSet::Field& field = m_rows->GetField(m_currentRowIndex, column);
    return std::string(m_rows->GetFieldData(m_currentRowIndex, column), static_cast<size_t>(field.m_length));
}

// ---- Bulk fetch

void ZResult::InitializeBulkFetch(uint64_t rowCount, const std::vector<Kelvra::DSI::IBulkProcessor*>& processors)
{
    for (size_t i = 0; i < processors.size(); ++i)
    {
        _BulkColDataPair& entry = *m_bulkColumns[i];
        const uint16_t column = processors[i]->GetColumnIndex();
        if (column >= m_columnTypes.size())
        {
            ZErrors::Raise(Kelvra::Support::DIAG_INVALID_DSCPTR_INDEX, "InvalidColumnNum",
                           {std::to_string(column + 1)});
        }
        const TDWType type = m_columnTypes[column];
        const Kelvra::Support::SqlTypeMetadata* metadata = m_columns.GetColumn(column)->GetMetadata();
        entry.m_columnIndex = column;
        entry.m_type = type;
        entry.m_precision = metadata->GetPrecision();
        entry.m_scale = metadata->GetScale();
        entry.m_allocator.EnsureEntries(rowCount);
        if (type == Kelvra::Support::TDW_SQL_VARCHAR)
        {
            // The cell's bytes are the value, as on the row path.
            entry.m_converter = nullptr;
            entry.m_elementSize = 0;
            entry.m_allocator.setVoidPtr(type, rowCount);
            continue;
        }
        CellConverter converter = nullptr;
        size_t valueSize = 0;
        if (!ZCellReader::FindConverter(type, converter, valueSize))
        {
            // Wide-character cells are UTF-8 text that the row path widens,
            // binary cells hexadecimal text that it decodes.
            if (m_log != nullptr)
            {
                m_log->LogError(LOG_NAMESPACE, LOG_CLASS, "Initialize Bulk Fetch", "Unsupported Type");
            }
            ZErrors::Raise(DIAG_GENERAL_ERROR, "ZUnsupportedType",
                           {ZErrors::ToUtf8(metadata->GetLocalTypeName())});
        }
        entry.m_converter = converter;
        entry.m_elementSize = static_cast<int64_t>(valueSize);
        entry.m_allocator.setVoidPtr(type, rowCount);
    }
}

uint64_t ZResult::BulkFetch(uint64_t rowCount, const std::vector<Kelvra::DSI::IBulkProcessor*>& processors)
{
    if (IsFailed())
    {
        RaiseFailure();
    }
    if (m_atEnd || rowCount == 0)
    {
        return 0;
    }
    // The next row to hand over; m_currentRowIndex stays the last row handed
    // over, as after MoveToNextRow, so both ways of fetching can follow each other.
    size_t next = 0;
    if (m_rowsFetched == 0 && !IsStreaming() && m_rows->GetRowCount() > 0)
    {
        next = 0;
    }
    else if (m_rowsFetched != 0 && m_currentRowIndex + 1 < m_rows->GetRowCount())
    {
        next = m_currentRowIndex + 1;
    }
    else if (TakeNextChunk())
    {
        next = 0;
    }
    else
    {
        m_atEnd = true;
        return 0;
    }

    if (m_bulkColumns.size() > processors.size())
    {
        m_bulkColumns.resize(processors.size());
    }
    while (m_bulkColumns.size() < processors.size())
    {
        m_bulkColumns.emplace_back(new _BulkColDataPair());
    }
    const uint64_t rows = std::min<uint64_t>(rowCount, m_rows->GetRowCount() - next);
    InitializeBulkFetch(rows, processors);

    for (size_t i = 0; i < m_bulkColumns.size(); ++i)
    {
        _BulkColDataPair& entry = *m_bulkColumns[i];
        std::vector<ZColumnAllocator::Entry>& cells = entry.m_allocator.GetEntries();
        for (uint64_t r = 0; r < rows; ++r)
        {
            const zorbel::ResultSet::Field& field = m_rows->GetField(next + r, entry.m_columnIndex);
            const char* cell = m_rows->GetBuffer().data() + field.m_offset;
            const size_t length = static_cast<size_t>(field.m_length);
            ZColumnAllocator::Entry& pair = cells[r];
            if (ZCellReader::IsNull(entry.m_type, cell, length))
            {
                pair.m_length = Kelvra::Support::CONV_NULL_DATA_LENGTH;
            }
            else if (entry.m_converter == nullptr)
            {
                pair.m_data = cell;
                pair.m_length = static_cast<long long>(length);
            }
            else
            {
                try
                {
                    entry.m_converter(cell, length, entry.m_allocator.GetValue(r), entry.m_precision,
                                      entry.m_scale);
                    pair.m_length = entry.m_elementSize;
                }
                catch (const ErrorException& error)
                {
                    // Only this row fails, with the cell's own error, as on the
                    // row path; the row set goes on.
                    if (m_log != nullptr)
                    {
                        m_log->LogError(LOG_NAMESPACE, LOG_CLASS, "BulkFetch",
                                        "Cell of column %u in row %llu of the row set is no value of its type",
                                        static_cast<unsigned>(entry.m_columnIndex) + 1,
                                        static_cast<unsigned long long>(r + 1));
                    }
                    pair.m_length = Kelvra::Support::CONV_NULL_DATA_LENGTH + 1;
                    processors[i]->PostCellError(r, error);
                }
            }
        }
    }
    m_currentRowIndex = next + rows - 1;
    m_rowsFetched += rows;

    for (size_t i = 0; i < processors.size(); ++i)
    {
        const Kelvra::Support::DataLengthColumnSegment segment(rows,
                                                               m_bulkColumns[i]->m_allocator.GetEntries().data());
        processors[i]->Process(segment);
    }
    return rows;
}

// ---- Closing

void ZResult::DoCloseCursor()
{
    FinishFetch();
}

} // namespace ZorbelODBC
