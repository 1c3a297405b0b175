#include "odbc/descriptors/AppDescriptor.h"

#include "dsi/core/IConnection.h"
#include "odbc/connection/Connection.h"
#include "odbc/descriptors/DescriptorHelper.h"
#include "odbc/diagnostics/NoDataException.h"
#include "support/exceptions/ErrorException.h"

#include <sqlext.h>

#include <atomic>
#include <cstring>

namespace Kelvra {
namespace ODBC {

using namespace Kelvra::Support;

namespace {

bool IsAppHeaderField(int16_t field)
{
    switch (field)
    {
    case SQL_DESC_ARRAY_SIZE:
    case SQL_DESC_ARRAY_STATUS_PTR:
    case SQL_DESC_BIND_OFFSET_PTR:
    case SQL_DESC_BIND_TYPE:
    case SQL_DESC_COUNT:
    case SQL_DESC_ALLOC_TYPE:
        return true;
    default:
        return false;
    }
}

bool IsRecordField(int16_t field)
{
    return AppDescriptorRecord::IsSupportedField(field) || AppDescriptorRecord::IsSupportedSDKField(field);
}

// The next stamp of a descriptor's bindings (never 0: a reader that has seen
// none holds 0).
uint64_t NextBoundColumnsVersion()
{
    static std::atomic<uint64_t> s_last(0);
    return ++s_last;
}

// The SQLLEN at byte offset of an application array.
SQLLEN ReadLength(const SQLLEN* base, int64_t offset)
{
    SQLLEN value;
    std::memcpy(&value, reinterpret_cast<const char*>(base) + offset, sizeof value);
    return value;
}

} // namespace

AppDescriptor::AppDescriptor(void* handle, const SharedPtr<IMessageSource>& messageSource, ILogger* log,
                             bool bookmarkRecordAllowed, Connection& connection, int16_t allocationType) :
    Descriptor(handle, messageSource, log, connection, allocationType),
    m_defaultRecord(*connection.GetDSIConnection()),
    m_bookmarkRecordAllowed(bookmarkRecordAllowed),
    m_bindOffsetInEffect(0),
    m_boundColumnsVersion(NextBoundColumnsVersion())
{
    m_records.push_back(bookmarkRecordAllowed ? new AppDescriptorRecord(*connection.GetDSIConnection()) : nullptr);
}

AppDescriptor::~AppDescriptor()
{
}

bool AppDescriptor::IsSupportedHeaderField(int16_t field)
{
    return IsAppHeaderField(field);
}

void AppDescriptor::RejectReadOnlyField(int16_t field)
{
    if (field == SQL_DESC_NUM_PREC_RADIX || field == SQL_DESC_ALLOC_TYPE)
    {
        throw ErrorException(DIAG_INVALID_DSCPTR_FIELD_IDENT, ODBC_ERROR, kelvra_wstring("ReadOnlyDescField"), -1, -1);
    }
}

void AppDescriptor::GetField(IWarningListener* listener, uint16_t recNumber, int16_t field, void* value,
                             int32_t bufferLength, int32_t* stringLength, bool lengthsInCharacters)
{
    CriticalSectionLock lock(GetLock());
    if (IsAppHeaderField(field))
    {
        m_header.GetField(field, value, stringLength);
        return;
    }
    if (IsRecordField(field))
    {
        if (recNumber == 0 && !m_bookmarkRecordAllowed)
        {
            ThrowBookmarkError();
        }
        GetRecordOrDefault(recNumber).GetField(listener, field, value, bufferLength, stringLength,
                                               lengthsInCharacters);
        return;
    }
    AppDescriptorRecord* record = GetRecord(recNumber);
    if (record == nullptr || !record->HasCustomField(field))
    {
        ThrowFieldIdentError();
    }
    record->GetCustomField(listener, field, value, bufferLength, stringLength, lengthsInCharacters);
}

void AppDescriptor::SetField(uint16_t recNumber, int16_t field, void* value, int32_t bufferLength)
{
    CriticalSectionLock lock(GetLock());
    if (IsAppHeaderField(field))
    {
        m_header.SetField(field, value);
        if (field == SQL_DESC_COUNT)
        {
            ResizeRecords(static_cast<uint16_t>(m_header.m_count));
            SetModifiedBoundColumns();
        }
        return;
    }
    if (IsRecordField(field))
    {
        if (recNumber == 0 && !m_bookmarkRecordAllowed)
        {
            // There is no parameter 0: a write to it is accepted and changes nothing.
            return;
        }
        // Any field may unbind the record or change what a fetch writes (a
        // type or a length clears the data pointer): first a new stamp, so
        // that a write that fails half-way is seen too.
        SetModifiedBoundColumns();
        FindOrCreateRecord(recNumber).SetField(&m_diagnostics, field, value, bufferLength);
        return;
    }
    AppDescriptorRecord* record = GetRecord(recNumber);
    if (record == nullptr || !record->HasCustomField(field))
    {
        ThrowFieldIdentError();
    }
    SetModifiedBoundColumns();
    record->SetCustomField(&m_diagnostics, field, value, bufferLength);
}

void AppDescriptor::SetDescField(uint16_t recNumber, int16_t field, void* value, int32_t bufferLength)
{
    CriticalSectionLock lock(GetLock());
    RejectReadOnlyField(field);
    if (DescriptorHelper::GetStandardFieldType(field) != DESC_FIELD_NONE || IsRecordField(field))
    {
        Descriptor::SetDescField(recNumber, field, value, bufferLength);
        return;
    }
    AppDescriptorRecord* record = GetRecord(recNumber);
    if (record == nullptr || !record->HasCustomField(field))
    {
        ThrowFieldIdentError();
    }
    SetModifiedBoundColumns();
    record->SetCustomField(&m_diagnostics, field, value, bufferLength);
}

bool AppDescriptor::DynamicHasRecord(uint16_t recNumber)
{
    return GetRecord(recNumber) != nullptr;
}

AppDescriptorRecord* AppDescriptor::GetRecord(uint16_t recNumber)
{
    CriticalSectionLock lock(GetLock());
    return recNumber < m_records.size() ? m_records[recNumber] : nullptr;
}

AppDescriptorRecord& AppDescriptor::FindOrCreateRecord(uint16_t recNumber)
{
    CriticalSectionLock lock(GetLock());
    if (recNumber >= m_records.size())
    {
        m_records.DeleteResize(static_cast<size_t>(recNumber) + 1);
        m_header.m_count = static_cast<int16_t>(recNumber);
    }
    if (m_records[recNumber] == nullptr)
    {
        m_records.Replace(recNumber, new AppDescriptorRecord(*GetParentConnection().GetDSIConnection()));
    }
    return *m_records[recNumber];
}

const AppDescriptorRecord& AppDescriptor::GetRecordOrDefault(uint16_t recNumber)
{
    CriticalSectionLock lock(GetLock());
    if (recNumber >= m_records.size())
    {
        throw NoDataException(kelvra_wstring("InvalidDescIndex"));
    }
    const AppDescriptorRecord* record = m_records[recNumber];
    return record != nullptr ? *record : m_defaultRecord;
}

void AppDescriptor::ResizeRecords(uint16_t count)
{
    m_records.DeleteResize(static_cast<size_t>(count) + 1);
}

void AppDescriptor::DropRecord(uint16_t recNumber)
{
    CriticalSectionLock lock(GetLock());
    if (recNumber >= m_records.size() || m_records[recNumber] == nullptr)
    {
        return;
    }
    m_records.Replace(recNumber, nullptr);
    if (recNumber == m_header.m_count)
    {
        uint16_t highest = recNumber;
        while (highest > 0 && m_records[highest] == nullptr)
        {
            --highest;
        }
        m_header.m_count = static_cast<int16_t>(highest);
        ResizeRecords(highest);
    }
    SetModifiedBoundColumns();
}

void AppDescriptor::CheckSequentialRecords(uint16_t count)
{
    CriticalSectionLock lock(GetLock());
    bool sequential = m_header.m_count >= count;
    for (uint16_t number = 1; sequential && number <= count; ++number)
    {
        sequential = m_records[number] != nullptr;
    }
    if (!sequential)
    {
        throw ErrorException(DIAG_COUNT_FIELD_INCORRECT, ODBC_ERROR, kelvra_wstring("DescRecNotSeq"), -1, -1);
    }
}

void AppDescriptor::GetRecord(IWarningListener* listener, uint16_t recNumber, void*, int16_t, int16_t*,
                              int16_t* type, int16_t* subType, SQLLEN* length, int16_t* precision, int16_t* scale,
                              int16_t*)
{
    CriticalSectionLock lock(GetLock());
    if (recNumber == 0 && !m_bookmarkRecordAllowed)
    {
        ThrowBookmarkError();
    }
    // An application record has no name and no nullability: those outputs stay untouched.
    const AppDescriptorRecord& record = GetRecordOrDefault(recNumber);
    if (type != nullptr)
    {
        record.GetField(listener, SQL_DESC_TYPE, type, 0, nullptr, false);
    }
    if (subType != nullptr)
    {
        record.GetField(listener, SQL_DESC_DATETIME_INTERVAL_CODE, subType, 0, nullptr, false);
    }
    if (length != nullptr)
    {
        record.GetField(listener, SQL_DESC_OCTET_LENGTH, length, 0, nullptr, false);
    }
    if (precision != nullptr)
    {
        record.GetField(listener, SQL_DESC_PRECISION, precision, 0, nullptr, false);
    }
    if (scale != nullptr)
    {
        record.GetField(listener, SQL_DESC_SCALE, scale, 0, nullptr, false);
    }
}

void AppDescriptor::SetRecord(uint16_t recNumber, int16_t type, int16_t subType, SQLLEN length, int16_t precision,
                              int16_t scale, void* data, SQLLEN* stringLength, SQLLEN* indicator)
{
    CriticalSectionLock lock(GetLock());
    if (recNumber == 0 && !m_bookmarkRecordAllowed)
    {
        ThrowBookmarkError();
    }
    // The fields below are written to the record itself: a write that fails
    // half-way has unbound it.
    SetModifiedBoundColumns();
    AppDescriptorRecord& record = FindOrCreateRecord(recNumber);
    if (type == SQL_DATETIME || type == SQL_INTERVAL)
    {
        int16_t conciseType = type == SQL_DATETIME ? DescriptorHelper::GetConciseTypeForDatetimeSubcode(subType)
                                                   : DescriptorHelper::GetConciseTypeForIntervalSubcode(subType);
        record.SetField(&m_diagnostics, SQL_DESC_CONCISE_TYPE, &conciseType, SQL_IS_SMALLINT);
    }
    else
    {
        record.SetField(&m_diagnostics, SQL_DESC_TYPE, &type, SQL_IS_SMALLINT);
    }
    int64_t octetLength = length;
    record.SetField(&m_diagnostics, SQL_DESC_OCTET_LENGTH, &octetLength, SQL_IS_INTEGER);
    record.SetField(&m_diagnostics, SQL_DESC_PRECISION, &precision, SQL_IS_SMALLINT);
    record.SetField(&m_diagnostics, SQL_DESC_SCALE, &scale, SQL_IS_SMALLINT);
    record.SetField(&m_diagnostics, SQL_DESC_OCTET_LENGTH_PTR, stringLength, SQL_IS_POINTER);
    record.SetField(&m_diagnostics, SQL_DESC_INDICATOR_PTR, indicator, SQL_IS_POINTER);
    SetField(recNumber, SQL_DESC_DATA_PTR, data, SQL_IS_POINTER);
}

void AppDescriptor::CopyDesc(Descriptor& source)
{
    CriticalSectionLock lock(GetLock());
    CopyCommonHeaderFields(source);
    try
    {
        source.GetField(nullptr, 0, SQL_DESC_ARRAY_SIZE, &m_header.m_arraySize, 0, nullptr, false);
        source.GetField(nullptr, 0, SQL_DESC_BIND_OFFSET_PTR, &m_header.m_bindOffsetPtr, 0, nullptr, false);
        source.GetField(nullptr, 0, SQL_DESC_BIND_TYPE, &m_header.m_bindType, 0, nullptr, false);
    }
    catch (const ErrorException& error)
    {
        if (!DescriptorHelper::IsMissingField(error))
        {
            throw;
        }
    }
    // The copied count sizes the records; every old record goes first.
    const int16_t count = m_header.m_count;
    int16_t zero = 0;
    SetField(0, SQL_DESC_COUNT, &zero, SQL_IS_SMALLINT);
    int16_t restored = count;
    SetField(0, SQL_DESC_COUNT, &restored, SQL_IS_SMALLINT);
    for (uint16_t number = m_bookmarkRecordAllowed ? 0 : 1; number <= static_cast<uint16_t>(count); ++number)
    {
        if (!source.DynamicHasRecord(number))
        {
            continue;
        }
        CopyCommonRecordFields(source, number, number);
        FindOrCreateRecord(number);
        try
        {
            void* pointer = nullptr;
            source.GetNonStringField(number, SQL_DESC_INDICATOR_PTR, &pointer);
            SetField(number, SQL_DESC_INDICATOR_PTR, pointer, SQL_IS_POINTER);
            source.GetNonStringField(number, SQL_DESC_OCTET_LENGTH_PTR, &pointer);
            SetField(number, SQL_DESC_OCTET_LENGTH_PTR, pointer, SQL_IS_POINTER);
            source.GetNonStringField(number, SQL_DESC_DATA_PTR, &pointer);
            SetField(number, SQL_DESC_DATA_PTR, pointer, SQL_IS_POINTER);
        }
        catch (const ErrorException& error)
        {
            if (!DescriptorHelper::IsMissingField(error))
            {
                throw;
            }
        }
    }
}

void AppDescriptor::PositionRecord(AppDescriptorRecord& record, uint64_t row)
{
    const int64_t index = static_cast<int64_t>(row - 1);
    int64_t lengthOffset = m_bindOffsetInEffect;
    int64_t dataOffset = m_bindOffsetInEffect;
    if (m_header.m_bindType != SQL_BIND_BY_COLUMN)
    {
        lengthOffset += index * static_cast<int64_t>(m_header.m_bindType);
        dataOffset = lengthOffset;
    }
    else
    {
        lengthOffset += index * static_cast<int64_t>(sizeof(SQLLEN));
        dataOffset += index * record.GetElementSize();
    }
    record.SetRowOffset(lengthOffset);
    record.GetData().SetOffset(dataOffset);
}

bool AppDescriptor::FindNextNeedDataAtExecParamValue(bool first, uint16_t& paramNumber, uint64_t& rowNumber,
                                                     uint64_t& processedRowNumber)
{
    CriticalSectionLock lock(GetLock());
    const uint16_t lastParam = static_cast<uint16_t>(m_header.m_count);
    uint64_t row = 1;
    uint16_t startParam = 1;
    uint64_t processed = 0;
    if (!first)
    {
        // The previous hit comes from the caller: each execution keeps its
        // own place, though several statements may share the descriptor.
        if (paramNumber >= lastParam)
        {
            row = rowNumber + 1;
            processed = processedRowNumber;
        }
        else
        {
            // The same row again: it was counted already.
            row = rowNumber;
            startParam = static_cast<uint16_t>(paramNumber + 1);
            processed = processedRowNumber - 1;
        }
    }
    const SQLUSMALLINT* operations = static_cast<const SQLUSMALLINT*>(m_header.m_arrayStatusPtr);
    for (; row <= m_header.m_arraySize; ++row, startParam = 1)
    {
        if (operations != nullptr && operations[row - 1] == SQL_PARAM_IGNORE)
        {
            continue;
        }
        ++processed;
        for (uint32_t number = startParam; number <= lastParam; ++number)
        {
            AppDescriptorRecord* record = m_records[number];
            if (record == nullptr)
            {
                continue;
            }
            PositionRecord(*record, row);
            const int64_t offset = record->GetRowOffset();
            if (record->GetIndicatorPtr() != nullptr && ReadLength(record->GetIndicatorPtr(), offset) == SQL_NULL_DATA)
            {
                continue;
            }
            if (record->GetOctetLengthPtr() == nullptr)
            {
                continue;
            }
            const SQLLEN length = ReadLength(record->GetOctetLengthPtr(), offset);
            if (length == SQL_DATA_AT_EXEC || length <= SQL_LEN_DATA_AT_EXEC_OFFSET)
            {
                paramNumber = static_cast<uint16_t>(number);
                rowNumber = row;
                processedRowNumber = processed;
                return true;
            }
        }
    }
    return false;
}

uint64_t AppDescriptor::GetBoundColumnsVersion()
{
    CriticalSectionLock lock(GetLock());
    return m_boundColumnsVersion;
}

void AppDescriptor::SetModifiedBoundColumns()
{
    CriticalSectionLock lock(GetLock());
    m_boundColumnsVersion = NextBoundColumnsVersion();
}

int64_t AppDescriptor::CaptureBindOffset()
{
    CriticalSectionLock lock(GetLock());
    m_bindOffsetInEffect = 0;
    if (m_header.m_bindOffsetPtr != nullptr)
    {
        SQLLEN offset;
        std::memcpy(&offset, m_header.m_bindOffsetPtr, sizeof offset);
        m_bindOffsetInEffect = offset;
    }
    return m_bindOffsetInEffect;
}

} // namespace ODBC
} // namespace Kelvra
