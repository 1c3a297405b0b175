#include "zorbel/dsi/ZResult.h"

#include "dsi/exceptions/OperationCanceledException.h"
#include "dsi/results/DSIColumnMetadata.h"
#include "dsi/results/DSIResultSetColumn.h"
#include "dsi/results/IBulkProcessor.h"
#include "dsi/utilities/DSITypeUtilities.h"
#include "support/exceptions/ErrorException.h"
#include "support/interfaces/ILogger.h"
#include "support/conversions/bulk/DataLengthColumnSegment.h"
#include "support/interfaces/IWarningListener.h"
#include "support/platform/AutoPtr.h"
#include "support/text/EncodingType.h"
#include "support/text/StringUtilities.h"
#include "support/types/SqlData.h"
#include "support/types/SqlTypeMetadata.h"
#include "support/types/SqlTypeMetadataFactory.h"
#include "zorbel/ZErrors.h"
#include "zorbel/Zorbel.h"
#include "zorbel/dsi/ZCellReader.h"
#include "zorbel/rest/CallScope.h"
#include "zorbel/rest/Interface.h"
#include "zorbel/rest/ServiceTypes.h"

#include <sqlext.h>

#include <algorithm>
#include <cstring>
#include <limits>
#include <sstream>

namespace ZorbelODBC {

using Kelvra::Support::DIAG_GENERAL_ERROR;
using Kelvra::Support::ErrorException;
using Kelvra::Support::kelvra_wstring;
using Kelvra::Support::TDWType;
using zorbel::ZErrors;

namespace {

const char* const LOG_NAMESPACE = "zorbel";
const char* const LOG_CLASS = "ZResult";
const int64_t DEFAULT_CHUNK = 104857600; // 100 MiB
const std::chrono::seconds DEFAULT_CLOSE_WAIT(301);

std::string Trim(std::string text)
{
    return Kelvra::Support::LTrim(Kelvra::Support::RTrim(text));
}

// A signed 16-bit number as stream extraction reads it: blanks skipped, reading
// stops at the first byte that cannot continue it, no number gives 0.
int16_t ReadNumber(const std::string& text)
{
    std::istringstream stream(text);
    int16_t value = 0;
    stream >> value;
    return stream.fail() ? 0 : value;
}

// The text between `open` and `close` (to the end without `close`).
std::string Between(const std::string& text, size_t open, char close)
{
    const size_t end = text.find(close, open + 1);
    return text.substr(open + 1, end == std::string::npos ? std::string::npos : end - open - 1);
}

[[noreturn]] void RaiseInvalidType(const std::string& typeText)
{
    ZErrors::Raise(DIAG_GENERAL_ERROR, "ZInvalidDataTypeError", {typeText});
}

} // namespace

int16_t getPrecision(const std::string& typeText)
{
    const size_t open = typeText.find('(');
    if (open == std::string::npos)
    {
        const std::string name = Trim(typeText);
        if (name == "decimal")
        {
            return 10;
        }
        return (name == "interval year to month" || name == "interval day to second") ? 2 : 0;
    }
    std::string precision;
    const size_t comma = typeText.find(',');
    if (comma != std::string::npos)
    {
        if (Trim(Between(typeText, comma, ')')).empty())
        {
            RaiseInvalidType(typeText);
        }
        precision = typeText.substr(open + 1, comma > open ? comma - open - 1 : 0);
    }
    else
    {
        precision = Between(typeText, open, ')');
    }
    precision = Trim(precision);
    if (precision.empty())
    {
        RaiseInvalidType(typeText);
    }
    return ReadNumber(precision);
}

int16_t getScale(const std::string& typeText)
{
    const size_t comma = typeText.find(',');
    if (comma != std::string::npos && typeText.find(')') != std::string::npos)
    {
        const std::string scale = Trim(Between(typeText, comma, ')'));
        if (scale.empty())
        {
            RaiseInvalidType(typeText);
        }
        return ReadNumber(scale);
    }
    const std::string name = Trim(typeText.substr(0, typeText.find('(')));
    return name == "interval day to second" ? 6 : 0;
}

ZResult::ZResult(zorbel::ResultSet* rowStore, Kelvra::Support::ILogger* logger, bool isODBC3,
                 zorbel::Interface* engineInterface, bool directExecution) :
    m_interface(engineInterface),
    m_log(logger),
    m_resultSet(rowStore),
    m_currentRowIndex(0),
    m_columns(true),
    m_rowsFetched(0),
    m_fileOffset(0),
    m_isODBC3(isODBC3),
    m_isStreaming(false),
    m_isDirectExecution(directExecution),
    m_atEnd(false),
    m_piecesRead(0),
    m_failed(false),
    m_maxQueuedFiles(10),
    m_chunkSize(0),
    m_warningListener(nullptr),
    m_inlineTruncated(false),
    m_closeWait(DEFAULT_CLOSE_WAIT),
    m_cancel(nullptr)
{
    if (!m_isDirectExecution)
    {
        InitializeColumns();
    }
}

ZResult::~ZResult()
{
    if (m_isStreaming)
    {
        {
            std::lock_guard<std::mutex> lock(m_filesMutex);
            m_fetchFinished.Set();
            m_filesCondition.notify_all();
        }
        // Every blocking step of both threads ends once the fetch is finished
        // (request time-outs, waits woken by the flag): this wait is bounded.
        WaitForThreads(nullptr);
    }
}

// ---- Columns

void ZResult::InitializeColumns()
{
    if (!m_columnTypes.empty())
    {
        return;
    }
    Kelvra::Support::SqlTypeMetadataFactory& factory = Kelvra::Support::SqlTypeMetadataFactory::GetProcessWide();
    const std::vector<std::string>& names = m_resultSet->GetColumnNames();
    const std::vector<std::string>& types = m_resultSet->GetColumnTypes();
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
    m_columnTypes.swap(columnTypes);
}

Kelvra::DSI::IColumns* ZResult::GetSelectColumns()
{
    return &m_columns;
}

// ---- Files and chunks

void ZResult::AddFile(const std::string& name, long long size)
{
    std::unique_lock<std::mutex> lock(m_filesMutex);
    while (m_isStreaming && m_files.size() >= static_cast<size_t>(m_maxQueuedFiles) && !m_fetchFinished.Get() &&
           !m_failed.load())
    {
        m_filesCondition.wait(lock);
    }
    m_files.emplace_back(name, size);
    m_filesCondition.notify_all();
}

void ZResult::AddFiles(const ZResultFileQueue& files)
{
    std::lock_guard<std::mutex> lock(m_filesMutex);
    m_files.insert(m_files.end(), files.begin(), files.end());
    m_filesCondition.notify_all();
}

void ZResult::SetDelimiter(char delimiter)
{
    m_resultSet->SetDelimiter(delimiter);
}

void ZResult::AddRows(std::string& text, DeleteRow deleteRow)
{
    if (std::memchr(text.data(), '\x01', text.size()) != nullptr)
    {
        m_resultSet->SetDelimiter('\x01');
    }
    // Every line is a row, an empty one too: a line feed alone is the one row
    // of a single column holding the empty string.
    m_resultSet->ClearRows();
    m_resultSet->AddRows(text, deleteRow, m_log);
    m_currentRowIndex = 0;
    ++m_piecesRead;
}

uint32_t ZResult::getCurrentChunkSize()
{
    const int64_t full = std::max<int64_t>(m_interface != nullptr ? m_interface->GetDownloadChunkSize() : DEFAULT_CHUNK,
                                           20);
    if (!m_isStreaming)
    {
        return static_cast<uint32_t>(full);
    }
    // 5, 10, 15 and 20 MiB of 100, then the full size, across all files.
    const int64_t step = full / 20;
    int64_t size = m_chunkSize + step;
    if (size > full || size > 4 * step)
    {
        size = full;
    }
    m_chunkSize = size;
    return static_cast<uint32_t>(size);
}

size_t ZResult::GetQueuedFileCount()
{
    std::lock_guard<std::mutex> lock(m_filesMutex);
    return m_files.size();
}

bool ZResult::GetNextChunk()
{
    if (m_failed.load())
    {
        RaiseFailure();
    }
    // Inside an execution its limits hold; a fetch adds the statement's cancel.
    zorbel::CallLimits limits = zorbel::CallScope::Current();
    if (limits.m_cancel == nullptr)
    {
        limits.m_cancel = m_cancel;
    }
    const zorbel::CallScope scope(limits);
    ZCloudStorageClient* storage = m_interface != nullptr ? m_interface->GetStorageClient() : nullptr;
    std::unique_lock<std::mutex> lock(m_filesMutex);
    while (true)
    {
        // While streaming, an empty queue is the end only once no file can come.
        WaitForFiles(lock);
        if (m_failed.load())
        {
            lock.unlock();
            RaiseFailure();
        }
        if (m_files.empty())
        {
            return false;
        }
        m_resultSet->ClearRows();
        const long long size = m_files.front().second;
        if (size <= 0)
        {
            m_fileOffset = 0;
            m_files.pop_front();
            m_filesCondition.notify_all();
            continue;
        }
        long long end = std::min<long long>(m_fileOffset + getCurrentChunkSize() - 1, size - 1);
        long long consumed = 0;
        while (true)
        {
            // The range that ends at the file's end asks for one byte more than
            // the listing gave, so that a file longer than listed shows.
            const bool lastRange = end >= size - 1;
            const DeleteRow mode = lastRange ? DELETE_ROW_LAST_RANGE : DELETE_ROW_KEEP_TRAILING;
            consumed = storage == nullptr ? 0
                                          : storage->Download(lastRange ? size : end, mode, m_files, m_fileOffset,
                                                              m_resultSet.get(), m_log);
            if (consumed > 0 || lastRange)
            {
                break;
            }
            // No complete row in the range (a row longer than the chunk): read
            // a range twice as long, never an end of the rows.
            const long long span = end - m_fileOffset + 1;
            end = std::min<long long>(m_fileOffset + 2 * span - 1, size - 1);
            m_resultSet->ClearRows();
        }
        if (end >= size - 1 && consumed != size - m_fileOffset)
        {
            // The file is not what the listing said: an error, never a shorter
            // result or a half row.
            m_resultSet->ClearRows();
            const std::string name = m_files.front().first;
            const bool longer = consumed > size - m_fileOffset;
            lock.unlock();
            if (m_log != nullptr)
            {
                m_log->LogError(LOG_NAMESPACE, LOG_CLASS, "GetNextChunk",
                                "The store gave %lld bytes of %s from %lld, the listing %lld in all", consumed,
                                name.c_str(), m_fileOffset, size);
            }
            if (longer)
            {
                ZErrors::Raise(DIAG_GENERAL_ERROR, "ZResultFileLonger", {name, std::to_string(size)});
            }
            ZErrors::Raise(DIAG_GENERAL_ERROR, "ZResultDownloadIncomplete", {name});
        }
        m_fileOffset += consumed;
        if (m_fileOffset >= size)
        {
            m_fileOffset = 0;
            m_files.pop_front();
            m_filesCondition.notify_all();
        }
        ++m_piecesRead;
        if (m_resultSet->GetRowCount() > 0)
        {
            m_currentRowIndex = 0;
            return true;
        }
    }
}

// ---- Moving

void ZResult::WaitForFiles(std::unique_lock<std::mutex>& lock)
{
    while (m_isStreaming && m_files.empty() && !m_filesComplete.Get() && !m_listingDone.Get() && !m_failed.load() &&
           !m_fetchFinished.Get())
    {
        m_filesCondition.wait(lock);
    }
}

bool ZResult::MoveToNextRow()
{
    if (m_failed.load())
    {
        RaiseFailure();
    }
    if (m_atEnd)
    {
        return false;
    }
    const uint64_t moves = m_rowsFetched++;
    bool found;
    if (moves == 0 && !m_isStreaming && m_resultSet->GetRowCount() > 0)
    {
        m_currentRowIndex = 0;
        found = true;
    }
    else if (moves != 0 && m_resultSet->GetRowCount() > 0 && m_currentRowIndex + 1 < m_resultSet->GetRowCount())
    {
        ++m_currentRowIndex;
        found = true;
    }
    else
    {
        // The rows of this piece are used up: the next chunk, once one is there.
        found = GetNextChunk();
    }
    m_atEnd = !found;
    return found;
}

// ---- Row count

bool ZResult::HasRowCount()
{
    std::lock_guard<std::mutex> lock(m_filesMutex);
    return m_files.empty();
}

uint64_t ZResult::GetRowCount()
{
    std::lock_guard<std::mutex> lock(m_filesMutex);
    // Known only when every row is in the row store; a statement without
    // result columns reports no count of its own.
    if (m_isStreaming || !m_files.empty() || m_piecesRead > 1 || m_columnTypes.empty())
    {
        return std::numeric_limits<uint64_t>::max();
    }
    return m_resultSet->GetRowCount();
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

bool ZResult::RetrieveData(uint16_t column, Kelvra::Support::SqlData* data, int64_t offset, int64_t maxSize)
{
    if (column >= m_columnTypes.size())
    {
        ZErrors::Raise(Kelvra::Support::DIAG_INVALID_DSCPTR_INDEX, "InvalidColumnNum", {std::to_string(column + 1)});
    }
    if (!HasCurrentRow())
    {
        ZErrors::Raise(Kelvra::Support::DIAG_INVALID_CURSOR_STATE, "ZNoCurrentRow");
    }
    const zorbel::ResultSet::Field& field = m_resultSet->GetField(m_currentRowIndex, column);
    const char* cell = m_resultSet->GetFieldData(m_currentRowIndex, column);
    const size_t length = static_cast<size_t>(field.m_length);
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
        std::string bytes;
        ZCellReader::ReadBinary(cell, length, bytes);
        return Kelvra::DSI::DSITypeUtilities::OutputVarBinaryData(bytes.data(), bytes.size(), data, offset, maxSize);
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
    if (!HasCurrentRow() || column >= m_resultSet->GetColumnCount())
    {
        return std::string();
    }
    const zorbel::ResultSet::Field& field = m_resultSet->GetField(m_currentRowIndex, column);
    return std::string(m_resultSet->GetFieldData(m_currentRowIndex, column), static_cast<size_t>(field.m_length));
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
    if (m_failed.load())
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
    if (m_rowsFetched == 0 && !m_isStreaming && m_resultSet->GetRowCount() > 0)
    {
        next = 0;
    }
    else if (m_rowsFetched != 0 && m_currentRowIndex + 1 < m_resultSet->GetRowCount())
    {
        next = m_currentRowIndex + 1;
    }
    else if (GetNextChunk())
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
    const uint64_t rows = std::min<uint64_t>(rowCount, m_resultSet->GetRowCount() - next);
    InitializeBulkFetch(rows, processors);

    for (size_t i = 0; i < m_bulkColumns.size(); ++i)
    {
        _BulkColDataPair& entry = *m_bulkColumns[i];
        std::vector<ZColumnAllocator::Entry>& cells = entry.m_allocator.GetEntries();
        for (uint64_t r = 0; r < rows; ++r)
        {
            const zorbel::ResultSet::Field& field = m_resultSet->GetField(next + r, entry.m_columnIndex);
            const char* cell = m_resultSet->GetBuffer().data() + field.m_offset;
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

// ---- Closing and the streaming flags

void ZResult::NotifyAll()
{
    std::lock_guard<std::mutex> lock(m_filesMutex);
    m_filesCondition.notify_all();
}

void ZResult::SetFailed(const ErrorException* cause)
{
    std::lock_guard<std::mutex> lock(m_filesMutex);
    if (cause != nullptr && m_failure == nullptr)
    {
        m_failure.reset(new ErrorException(*cause));
    }
    m_failed.store(true);
    m_filesCondition.notify_all();
}

void ZResult::SetFilesComplete()
{
    std::lock_guard<std::mutex> lock(m_filesMutex);
    m_filesComplete.Set();
    m_filesCondition.notify_all();
}

void ZResult::SetListingDone()
{
    // Set and announced under the queue's mutex: once it is released the thread
    // touches the result no more, and the result may be freed.
    std::lock_guard<std::mutex> lock(m_filesMutex);
    m_listingDone.Set();
    m_filesCondition.notify_all();
}

void ZResult::SetPollingDone()
{
    std::lock_guard<std::mutex> lock(m_filesMutex);
    m_pollingDone.Set();
    m_filesCondition.notify_all();
}

bool ZResult::WaitForFetchFinished(std::chrono::milliseconds pause)
{
    std::unique_lock<std::mutex> lock(m_filesMutex);
    return m_filesCondition.wait_for(lock, pause, [this] { return m_fetchFinished.Get(); });
}

bool ZResult::WaitForThreads(const std::chrono::steady_clock::time_point* deadline)
{
    std::unique_lock<std::mutex> lock(m_filesMutex);
    const auto ended = [this] { return m_listingDone.Get() && m_pollingDone.Get(); };
    if (deadline == nullptr)
    {
        m_filesCondition.wait(lock, ended);
        return true;
    }
    return m_filesCondition.wait_until(lock, *deadline, ended);
}

void ZResult::DoCloseCursor()
{
    {
        std::lock_guard<std::mutex> lock(m_filesMutex);
        m_fetchFinished.Set();
        m_filesCondition.notify_all();
    }
    if (m_isStreaming)
    {
        const std::chrono::steady_clock::time_point deadline = std::chrono::steady_clock::now() + m_closeWait;
        if (!WaitForThreads(&deadline) && m_log != nullptr)
        {
            m_log->LogWarning(LOG_NAMESPACE, LOG_CLASS, "DoCloseCursor",
                              "The streaming threads are still running after the cursor was closed");
        }
    }
}

void ZResult::RaiseFailure()
{
    std::unique_ptr<ErrorException> failure;
    {
        std::lock_guard<std::mutex> lock(m_filesMutex);
        if (m_failure != nullptr)
        {
            failure.reset(new ErrorException(*m_failure));
        }
    }
    if (failure == nullptr)
    {
        ZErrors::Raise(DIAG_GENERAL_ERROR, "QueryFailedOrCancelled");
    }
    if (failure->GetStateKey() == Kelvra::Support::DIAG_OPERATION_CANCELED && !failure->HasPreformattedMessage())
    {
        throw Kelvra::DSI::OperationCanceledException(failure->GetComponentId(), failure->GetMessageKeyOrText(),
                                                      failure->GetMessageParams());
    }
    throw ErrorException(*failure);
}

void ZResult::ReportInlineTruncation()
{
    m_inlineTruncated = true;
    if (m_warningListener != nullptr)
    {
        m_warningListener->PostWarning(Kelvra::Support::DIAG_GENERAL_WARNING, zorbel::ZORBEL_MESSAGE_COMPONENT,
                                       kelvra_wstring("ZInlineResultsTruncated"), -1, -1);
    }
}

} // namespace ZorbelODBC
