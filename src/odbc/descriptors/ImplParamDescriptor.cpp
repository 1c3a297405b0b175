#include "odbc/descriptors/ImplParamDescriptor.h"

#include "dsi/core/IConnection.h"
#include "dsi/dataengine/IQueryExecutor.h"
#include "dsi/exceptions/BadStateException.h"
#include "dsi/exceptions/CallbackException.h"
#include "odbc/attributes/Attributes.h"
#include "odbc/connection/Connection.h"
#include "odbc/descriptors/AutoPopulateParamSource.h"
#include "odbc/descriptors/DescriptorHelper.h"
#include "odbc/descriptors/ExecuteParamSource.h"
#include "odbc/descriptors/PushParamSource.h"
#include "odbc/diagnostics/ODBCInternalException.h"
#include "support/exceptions/ErrorException.h"
#include "support/text/EncodingInfo.h"
#include "support/text/kelvra_wstring.h"
#include "support/types/SqlDataTypeUtilities.h"

#include <sqlext.h>

#include <vector>

namespace Kelvra {
namespace ODBC {

using namespace Kelvra::Support;

namespace {

// A failure met while the executor is called back: a callback refusal with the
// same message, position and component.
DSI::CallbackException AsCallbackException(const ErrorException& error)
{
    return DSI::CallbackException(error.GetComponentId(), error.GetMessageKeyOrText(), error.GetMessageParams(),
                                  error.GetRowNumber(), error.GetColumnNumber());
}

} // namespace

ImplParamDescriptor::ImplParamDescriptor(void* handle, const SharedPtr<IMessageSource>& messageSource, ILogger* log,
                                         Connection& connection) :
    Descriptor(handle, messageSource, log, connection, SQL_DESC_ALLOC_AUTO),
    m_defaultRecord(*connection.GetDSIConnection(), 0),
    m_populating(false)
{
    m_records.push_back(nullptr);
}

ImplParamDescriptor::~ImplParamDescriptor()
{
}

bool ImplParamDescriptor::IsSupportedHeaderField(int16_t field)
{
    return DescriptorHelper::IsImplHeaderField(field);
}

void ImplParamDescriptor::RejectReadOnlyField(int16_t field)
{
    switch (field)
    {
    case SQL_DESC_UNSIGNED:
    case SQL_DESC_FIXED_PREC_SCALE:
    case SQL_DESC_CASE_SENSITIVE:
    case SQL_DESC_TYPE_NAME:
    case SQL_DESC_LOCAL_TYPE_NAME:
    case SQL_DESC_NUM_PREC_RADIX:
    case SQL_DESC_NULLABLE:
    case SQL_DESC_ALLOC_TYPE:
        throw ErrorException(DIAG_INVALID_DSCPTR_FIELD_IDENT, ODBC_ERROR, kelvra_wstring("ReadOnlyDescField"), -1, -1);
    default:
        return;
    }
}

void ImplParamDescriptor::GetField(IWarningListener* listener, uint16_t recNumber, int16_t field, void* value,
                                   int32_t bufferLength, int32_t* stringLength, bool lengthsInCharacters)
{
    CriticalSectionLock lock(GetLock());
    if (DescriptorHelper::IsImplHeaderField(field))
    {
        m_header.GetField(field, value, stringLength);
        return;
    }
    if (ImplParamDescriptorRecord::IsReadableField(field))
    {
        if (recNumber == 0)
        {
            ThrowBookmarkError();
        }
        GetRecordOrDefault(recNumber).GetField(listener, field, value, bufferLength, stringLength,
                                               lengthsInCharacters);
        if (field == SQL_DESC_CONCISE_TYPE && value != nullptr)
        {
            int16_t* conciseType = static_cast<int16_t*>(value);
            *conciseType = DescriptorHelper::AdaptConciseTypeWithOdbcVersion(*conciseType,
                                                                             m_diagnostics.GetODBCVersion());
        }
        return;
    }
    ImplParamDescriptorRecord* record = GetRecord(recNumber);
    if (record == nullptr || !record->HasCustomField(field))
    {
        ThrowFieldIdentError();
    }
    Attributes::ExtractAttrData(listener, record->GetCustomField(field), bufferLength, value, stringLength);
}

void ImplParamDescriptor::SetField(uint16_t recNumber, int16_t field, void* value, int32_t bufferLength)
{
    CriticalSectionLock lock(GetLock());
    if (DescriptorHelper::IsImplHeaderField(field))
    {
        m_header.SetField(field, value);
        if (field == SQL_DESC_COUNT)
        {
            m_records.DeleteResize(static_cast<size_t>(m_header.m_count) + 1);
        }
        return;
    }
    const bool writable =
        (ImplParamDescriptorRecord::IsReadableField(field) && field != 16386 && field != 16387) ||
        field == SQL_DESC_DATA_PTR;
    if (!writable)
    {
        ThrowFieldIdentError();
    }
    if (recNumber == 0)
    {
        ThrowBookmarkError();
    }
    FindOrCreateRecord(recNumber).SetField(&m_diagnostics, field, value, bufferLength);
}

void ImplParamDescriptor::SetDescField(uint16_t recNumber, int16_t field, void* value, int32_t bufferLength)
{
    CriticalSectionLock lock(GetLock());
    if (field == SQL_DESC_UNNAMED)
    {
        if (recNumber == 0)
        {
            ThrowBookmarkError();
        }
        if (reinterpret_cast<intptr_t>(value) == SQL_NAMED)
        {
            throw ErrorException(DIAG_INVALID_ATTR_OPT_IDENT, ODBC_ERROR, kelvra_wstring("DescUnnamedNotAllowed"), -1,
                                 -1);
        }
    }
    if (DescriptorHelper::GetStandardFieldType(field) == DESC_FIELD_NONE)
    {
        ImplParamDescriptorRecord* record = GetRecord(recNumber);
        if (record != nullptr && record->HasCustomField(field))
        {
            const AttributeType type = GetParentConnection().GetDSIConnection()->GetSqlDataTypeUtilities()
                                           ->GetCustomMetadataFieldType(field);
            record->SetCustomField(field,
                                   AutoPtr<AttributeData>(Attributes::MakeNewAttrData(value, type, bufferLength)));
            return;
        }
    }
    Descriptor::SetDescField(recNumber, field, value, bufferLength);
}

bool ImplParamDescriptor::DynamicHasRecord(uint16_t recNumber)
{
    return GetRecord(recNumber) != nullptr;
}

ImplParamDescriptorRecord* ImplParamDescriptor::GetRecord(uint16_t recNumber)
{
    CriticalSectionLock lock(GetLock());
    return recNumber < m_records.size() ? m_records[recNumber] : nullptr;
}

ImplParamDescriptorRecord& ImplParamDescriptor::FindOrCreateRecord(uint16_t recNumber)
{
    CriticalSectionLock lock(GetLock());
    if (recNumber >= m_records.size())
    {
        m_records.DeleteResize(static_cast<size_t>(recNumber) + 1);
        m_header.m_count = static_cast<int16_t>(recNumber);
    }
    if (m_records[recNumber] == nullptr)
    {
        m_records.Replace(recNumber,
                          new ImplParamDescriptorRecord(*GetParentConnection().GetDSIConnection(), recNumber));
    }
    return *m_records[recNumber];
}

const ImplParamDescriptorRecord& ImplParamDescriptor::GetRecordOrDefault(uint16_t recNumber)
{
    CriticalSectionLock lock(GetLock());
    if (recNumber >= m_records.size())
    {
        throw ErrorException(DIAG_INVALID_DSCPTR_INDEX, ODBC_ERROR, kelvra_wstring("InvalidDescIndex"), -1, -1);
    }
    const ImplParamDescriptorRecord* record = m_records[recNumber];
    return record != nullptr ? *record : m_defaultRecord;
}

ImplParamDescriptorRecord& ImplParamDescriptor::ExistingRecord(uint16_t number)
{
    ImplParamDescriptorRecord* record = GetRecord(number);
    if (record == nullptr)
    {
        throw ErrorException(DIAG_INVALID_DSCPTR_INDEX, ODBC_ERROR, kelvra_wstring("InvalidDescIndex"), -1, -1);
    }
    return *record;
}

void ImplParamDescriptor::DropRecord(uint16_t recNumber)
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
        m_records.DeleteResize(static_cast<size_t>(highest) + 1);
    }
}

void ImplParamDescriptor::DropRecords()
{
    CriticalSectionLock lock(GetLock());
    m_records.DeleteResize(1);
    m_records.Replace(0, nullptr);
    m_header.m_count = 0;
}

void ImplParamDescriptor::CheckSequentialRecords(uint16_t count)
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

void ImplParamDescriptor::GetRecord(IWarningListener* listener, uint16_t recNumber, void* name,
                                    int16_t bufferLength, int16_t* stringLength, int16_t* type, int16_t* subType,
                                    SQLLEN* length, int16_t* precision, int16_t* scale, int16_t* nullable)
{
    CriticalSectionLock lock(GetLock());
    if (recNumber == 0)
    {
        ThrowBookmarkError();
    }
    const ImplParamDescriptorRecord& record = GetRecordOrDefault(recNumber);
    if (name != nullptr || stringLength != nullptr)
    {
        int32_t nameLength = 0;
        GetField(listener, recNumber, SQL_DESC_NAME, name, bufferLength, &nameLength, true);
        if (stringLength != nullptr)
        {
            *stringLength = static_cast<int16_t>(nameLength > INT16_MAX ? INT16_MAX : nameLength);
        }
    }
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
    if (nullable != nullptr)
    {
        record.GetField(listener, SQL_DESC_NULLABLE, nullable, 0, nullptr, false);
    }
}

void ImplParamDescriptor::SetRecord(uint16_t recNumber, int16_t type, int16_t subType, SQLLEN length,
                                    int16_t precision, int16_t scale, void* data, SQLLEN*, SQLLEN*)
{
    CriticalSectionLock lock(GetLock());
    if (recNumber == 0)
    {
        ThrowBookmarkError();
    }
    ImplParamDescriptorRecord& record = FindOrCreateRecord(recNumber);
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
    record.SetField(&m_diagnostics, SQL_DESC_DATA_PTR, data, SQL_IS_POINTER);
}

void ImplParamDescriptor::CopyDesc(Descriptor& source)
{
    CriticalSectionLock lock(GetLock());
    CopyCommonHeaderFields(source);
    const int16_t count = m_header.m_count;
    m_records.DeleteResize(1);
    m_records.DeleteResize(static_cast<size_t>(count) + 1);
    try
    {
        source.GetField(nullptr, 0, SQL_DESC_ROWS_PROCESSED_PTR, &m_header.m_rowsProcessedPtr, 0, nullptr, false);
    }
    catch (const ErrorException& error)
    {
        if (!DescriptorHelper::IsMissingField(error))
        {
            throw;
        }
    }
    for (uint16_t number = 1; number <= static_cast<uint16_t>(count); ++number)
    {
        if (!source.DynamicHasRecord(number))
        {
            continue;
        }
        CopyCommonRecordFields(source, number, number);
        // An application descriptor has none of the fields below: each one the
        // source lacks is skipped, so such a copy keeps the type fields it copied.
        const int16_t shortFields[] = {SQL_DESC_UNSIGNED, SQL_DESC_PARAMETER_TYPE, SQL_DESC_UNNAMED};
        for (int16_t field : shortFields)
        {
            try
            {
                int16_t value = 0;
                source.GetNonStringField(number, field, &value);
                SetField(number, field, &value, SQL_IS_SMALLINT);
            }
            catch (const ErrorException& error)
            {
                if (!DescriptorHelper::IsMissingField(error))
                {
                    throw;
                }
            }
        }
        try
        {
            int32_t caseSensitive = 0;
            source.GetNonStringField(number, SQL_DESC_CASE_SENSITIVE, &caseSensitive);
            SetField(number, SQL_DESC_CASE_SENSITIVE, &caseSensitive, SQL_IS_INTEGER);
        }
        catch (const ErrorException& error)
        {
            if (!DescriptorHelper::IsMissingField(error))
            {
                throw;
            }
        }
        try
        {
            int32_t bytes = 0;
            source.GetField(nullptr, number, SQL_DESC_NAME, nullptr, 0, &bytes, false);
            const size_t unit = EncodingInfo::GetNumBytesInCodeUnit(kelvra_wstring::s_driverManagerEncoding);
            std::vector<unsigned char> name(static_cast<size_t>(bytes) + unit, 0);
            source.GetField(nullptr, number, SQL_DESC_NAME, name.data(), static_cast<int32_t>(name.size()), &bytes,
                            false);
            SetField(number, SQL_DESC_NAME, name.data(), bytes);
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

void ImplParamDescriptor::CheckRecords()
{
    for (size_t number = 1; number < m_records.size(); ++number)
    {
        const ImplParamDescriptorRecord* record = m_records[number];
        if (record != nullptr)
        {
            record->CheckConsistency(record->GetConciseType(), record->GetMetadata());
        }
    }
}

void ImplParamDescriptor::PopulateParameters(DSI::IQueryExecutor* executor)
{
    CriticalSectionLock lock(GetLock());
    m_populating = true;
    try
    {
        executor->PopulateParameters(this);
    }
    catch (...)
    {
        m_populating = false;
        m_parameterSources.DeleteClear();
        throw;
    }
    m_populating = false;
    m_parameterSources.DeleteClear();
    CheckRecords();
}

void ImplParamDescriptor::UpdateParameters(DSI::IQueryExecutor* executor)
{
    CriticalSectionLock lock(GetLock());
    try
    {
        executor->UpdateParameters(this);
    }
    catch (...)
    {
        m_parameterSources.DeleteClear();
        throw;
    }
    m_parameterSources.DeleteClear();
    CheckRecords();
}

DSI::IParameterSource* ImplParamDescriptor::RegisterParameter(uint16_t number)
{
    if (number == 0)
    {
        throw DSI::CallbackException(ODBC_ERROR, kelvra_wstring("InvalidParamRegistIndex"));
    }
    CriticalSectionLock lock(GetLock());
    if (!m_populating)
    {
        throw DSI::BadStateException(ODBC_ERROR, kelvra_wstring("ParamRegistNotPermit"));
    }
    try
    {
        AutoPtr<DSI::IParameterSource> source(new AutoPopulateParamSource(&FindOrCreateRecord(number)));
        m_parameterSources.push_back(source.Get());
        return source.Detach();
    }
    catch (const DSI::CallbackException&)
    {
        throw;
    }
    catch (const ErrorException& error)
    {
        throw AsCallbackException(error);
    }
}

DSI::IParameterSource* ImplParamDescriptor::GetParameter(uint16_t number)
{
    if (number == 0)
    {
        throw DSI::CallbackException(ODBC_ERROR, kelvra_wstring("InvalidParamRegistIndex"));
    }
    CriticalSectionLock lock(GetLock());
    ImplParamDescriptorRecord* record = GetRecord(number);
    if (record == nullptr)
    {
        return nullptr;
    }
    AutoPtr<DSI::IParameterSource> source(new AutoPopulateParamSource(record));
    m_parameterSources.push_back(source.Get());
    return source.Detach();
}

ExecuteParamSource* ImplParamDescriptor::MakeNewExecuteParamSource(uint16_t number, bool inputSide)
{
    return new ExecuteParamSource(&ExistingRecord(number), inputSide);
}

PushParamSource* ImplParamDescriptor::MakeNewPushParamSource(uint16_t number)
{
    return new PushParamSource(&ExistingRecord(number));
}

} // namespace ODBC
} // namespace Kelvra
