#include "odbc/descriptors/Descriptor.h"

#include "dsi/core/IConnection.h"
#include "odbc/connection/Connection.h"
#include "odbc/descriptors/DescriptorHelper.h"
#include "odbc/diagnostics/InvalidTypeException.h"
#include "odbc/diagnostics/NoDataException.h"
#include "odbc/diagnostics/ODBCInternalException.h"
#include "odbc/utilities/CallErrors.h"
#include "odbc/utilities/CallLog.h"
#include "support/exceptions/ErrorException.h"

#include <sqlext.h>

#include <cstring>
#include <functional>

namespace Kelvra {
namespace ODBC {

using namespace Kelvra::Support;

namespace {

const char* const CLASS_NAME = "Descriptor";

// Holds the locks of two descriptors in the global order, once each.
class OrderedLocks
{
public:
    OrderedLocks(CriticalSection& first, CriticalSection& second) : m_first(first), m_second(&second)
    {
        m_first.Lock();
        if (m_second == &m_first)
        {
            m_second = nullptr;
            return;
        }
        m_second->Lock();
    }
    ~OrderedLocks()
    {
        if (m_second != nullptr)
        {
            m_second->Unlock();
        }
        m_first.Unlock();
    }

    OrderedLocks(const OrderedLocks&) = delete;
    OrderedLocks& operator=(const OrderedLocks&) = delete;

private:
    CriticalSection& m_first;
    CriticalSection* m_second;
};

ErrorException InvalidLength()
{
    return ErrorException(DIAG_INVALID_STR_OR_BUFFER_LENGTH, ODBC_ERROR, kelvra_wstring("InvalidStrOrBuffLen"), -1,
                          -1);
}

// The integer carried in a pointer-sized ODBC value argument.
intptr_t ArgumentValue(void* value)
{
    return reinterpret_cast<intptr_t>(value);
}

} // namespace

Descriptor::Descriptor(void* handle, const SharedPtr<IMessageSource>& messageSource, ILogger* log,
                       Connection& connection, int16_t allocationType) :
    m_header(allocationType),
    m_diagnostics(messageSource, kelvra_wstring(""), kelvra_wstring("")),
    m_handle(handle),
    m_log(log),
    m_connection(connection)
{
    m_diagnostics.SetLocale(connection.GetDiagManager().GetLocale());
    m_diagnostics.SetODBCVersion(connection.GetDiagManager().GetODBCVersion());
}

Descriptor::~Descriptor()
{
}

template <typename Body>
SQLRETURN Descriptor::RunCall(const char* functionName, CallKind kind, Body body)
{
    try
    {
        CallLog::Enter(m_log, CLASS_NAME, functionName);
        m_diagnostics.Clear();
        body();
        return m_diagnostics.HasWarning() ? SQL_SUCCESS_WITH_INFO : SQL_SUCCESS;
    }
    catch (NoDataException& noData)
    {
        if (kind == GET_CALL)
        {
            return SQL_NO_DATA;
        }
        CallErrors::Post(m_diagnostics, m_log, CLASS_NAME, functionName, noData);
    }
    catch (InvalidTypeException& invalidType)
    {
        if (kind == SET_CALL)
        {
            ErrorException inconsistent(DIAG_INCONSISTENT_DSCPTR_INFO, invalidType.GetComponentId(),
                                        invalidType.GetMessageKeyOrText(), invalidType.GetMessageParams(), -1, -1);
            CallErrors::Post(m_diagnostics, m_log, CLASS_NAME, functionName, inconsistent);
        }
        else
        {
            CallErrors::Post(m_diagnostics, m_log, CLASS_NAME, functionName, invalidType);
        }
    }
    catch (...)
    {
        CallErrors::PostCurrentException(m_diagnostics, m_log, CLASS_NAME, functionName);
    }
    return SQL_ERROR;
}

SQLRETURN Descriptor::SQLGetDescFieldW(SQLSMALLINT recNumber, SQLSMALLINT field, void* value, SQLINTEGER bufferLength,
                                       SQLINTEGER* stringLength)
{
    return RunCall("SQLGetDescFieldW", GET_CALL, [&]() {
        CallLog::Info(m_log, CLASS_NAME, "SQLGetDescFieldW", "FieldIdentifier: %s (%d)",
                      DescriptorHelper::GetFieldName(field), static_cast<int>(field));
        CriticalSectionLock lock(GetLock());
        if (recNumber < 0)
        {
            throw ErrorException(DIAG_INVALID_DSCPTR_INDEX, ODBC_ERROR, kelvra_wstring("InvalidDescIndex"), -1, -1);
        }
        if (DescriptorHelper::IsStringField(field) && bufferLength < 0)
        {
            throw InvalidLength();
        }
        if (field == SQL_DESC_BIND_TYPE)
        {
            // The row size travels as an SQLINTEGER at the interface; the header keeps 64 bits.
            uint64_t bindType = 0;
            GetField(&m_diagnostics, static_cast<uint16_t>(recNumber), field, &bindType, bufferLength, nullptr,
                     false);
            const uint32_t narrowed = static_cast<uint32_t>(bindType);
            if (value != nullptr)
            {
                std::memcpy(value, &narrowed, sizeof narrowed);
            }
            if (stringLength != nullptr)
            {
                *stringLength = static_cast<SQLINTEGER>(sizeof narrowed);
            }
            return;
        }
        int32_t length = 0;
        GetField(&m_diagnostics, static_cast<uint16_t>(recNumber), field, value, bufferLength, &length, false);
        if (stringLength != nullptr)
        {
            *stringLength = length;
        }
    });
}

SQLRETURN Descriptor::SQLSetDescFieldW(SQLSMALLINT recNumber, SQLSMALLINT field, void* value,
                                       SQLINTEGER bufferLength)
{
    return RunCall("SQLSetDescFieldW", SET_CALL, [&]() {
        CallLog::Info(m_log, CLASS_NAME, "SQLSetDescFieldW", "FieldIdentifier: %s (%d)",
                      DescriptorHelper::GetFieldName(field), static_cast<int>(field));
        CriticalSectionLock lock(GetLock());
        if (recNumber < 0)
        {
            throw ErrorException(DIAG_INVALID_DSCPTR_INDEX, ODBC_ERROR, kelvra_wstring("InvalidDescIndex"), -1, -1);
        }
        if (DescriptorHelper::IsStringField(field) && bufferLength < 0 && bufferLength != SQL_NTS)
        {
            throw InvalidLength();
        }
        void* argument = value;
        int32_t length = bufferLength;
        if (field == SQL_DESC_BIND_TYPE)
        {
            argument = reinterpret_cast<void*>(static_cast<uintptr_t>(static_cast<uint32_t>(ArgumentValue(value))));
            length = 8;
        }
        SetDescField(static_cast<uint16_t>(recNumber), field, argument, length);
    });
}

SQLRETURN Descriptor::SQLGetDescRecW(SQLSMALLINT recNumber, void* name, SQLSMALLINT bufferLength,
                                     SQLSMALLINT* stringLength, SQLSMALLINT* type, SQLSMALLINT* subType,
                                     SQLLEN* length, SQLSMALLINT* precision, SQLSMALLINT* scale,
                                     SQLSMALLINT* nullable)
{
    return RunCall("SQLGetDescRecW", GET_CALL, [&]() {
        CriticalSectionLock lock(GetLock());
        if (recNumber < 0)
        {
            throw ErrorException(DIAG_INVALID_DSCPTR_INDEX, ODBC_ERROR, kelvra_wstring("InvalidDescIndex"), -1, -1);
        }
        if (bufferLength < 0)
        {
            throw InvalidLength();
        }
        GetRecord(&m_diagnostics, static_cast<uint16_t>(recNumber), name, bufferLength, stringLength, type, subType,
                  length, precision, scale, nullable);
    });
}

SQLRETURN Descriptor::SQLSetDescRec(SQLSMALLINT recNumber, SQLSMALLINT type, SQLSMALLINT subType, SQLLEN length,
                                    SQLSMALLINT precision, SQLSMALLINT scale, void* data, SQLLEN* stringLength,
                                    SQLLEN* indicator)
{
    return RunCall("SQLSetDescRec", SET_CALL, [&]() {
        CriticalSectionLock lock(GetLock());
        if (recNumber < 0)
        {
            throw ErrorException(DIAG_INVALID_DSCPTR_INDEX, ODBC_ERROR, kelvra_wstring("InvalidDescIndex"), -1, -1);
        }
        SetRecord(static_cast<uint16_t>(recNumber), type, subType, length, precision, scale, data, stringLength,
                  indicator);
    });
}

SQLRETURN Descriptor::SQLCopyDesc(Descriptor& source)
{
    return RunCall("SQLCopyDesc", SET_CALL, [&]() {
        if (&source == this)
        {
            // Applied literally, a copy onto itself would first drop the records
            // it is about to copy: it changes nothing instead.
            return;
        }
        const bool sourceFirst =
            source.GetLockRank() < GetLockRank() ||
            (source.GetLockRank() == GetLockRank() && std::less<CriticalSection*>()(&source.GetLock(), &GetLock()));
        OrderedLocks locks(sourceFirst ? source.GetLock() : GetLock(), sourceFirst ? GetLock() : source.GetLock());
        CopyDesc(source);
    });
}

void Descriptor::GetHeaderField(int16_t field, void* value, int32_t* stringLength)
{
    if (!IsSupportedHeaderField(field))
    {
        throw ODBCInternalException(OdbcErrDescFieldNotSupported);
    }
    CriticalSectionLock lock(GetLock());
    GetField(nullptr, 0, field, value, 0, stringLength, false);
}

DescriptorHeader Descriptor::GetHeader()
{
    CriticalSectionLock lock(GetLock());
    return m_header;
}

void Descriptor::SetHeaderField(int16_t field, void* value)
{
    if (!IsSupportedHeaderField(field))
    {
        ThrowFieldIdentError();
    }
    CriticalSectionLock lock(GetLock());
    SetField(0, field, value, 0);
}

void Descriptor::GetNonStringField(uint16_t recNumber, int16_t field, void* value)
{
    CriticalSectionLock lock(GetLock());
    if (value == nullptr)
    {
        throw ODBCInternalException(OdbcErrInvalidOutputBuff);
    }
    if (DescriptorHelper::IsStringField(field))
    {
        throw ODBCInternalException(kelvra_wstring("CannotGetStrDescFieldInNonStrMethod"));
    }
    GetField(nullptr, recNumber, field, value, 0, nullptr, false);
}

void Descriptor::CopyCommonRecordFields(Descriptor& source, uint16_t from, uint16_t to)
{
    // The concise type goes first: the defaults it resets are then overwritten
    // by the copied sizes.
    int16_t conciseType = 0;
    source.GetNonStringField(from, SQL_DESC_CONCISE_TYPE, &conciseType);
    SetField(to, SQL_DESC_CONCISE_TYPE, &conciseType, SQL_IS_SMALLINT);
    int16_t code = 0;
    source.GetNonStringField(from, SQL_DESC_DATETIME_INTERVAL_CODE, &code);
    SetField(to, SQL_DESC_DATETIME_INTERVAL_CODE, &code, SQL_IS_SMALLINT);
    int32_t intervalPrecision = 0;
    source.GetNonStringField(from, SQL_DESC_DATETIME_INTERVAL_PRECISION, &intervalPrecision);
    SetField(to, SQL_DESC_DATETIME_INTERVAL_PRECISION, &intervalPrecision, SQL_IS_INTEGER);
    int16_t precision = 0;
    source.GetNonStringField(from, SQL_DESC_PRECISION, &precision);
    SetField(to, SQL_DESC_PRECISION, &precision, SQL_IS_SMALLINT);
    int16_t scale = 0;
    source.GetNonStringField(from, SQL_DESC_SCALE, &scale);
    SetField(to, SQL_DESC_SCALE, &scale, SQL_IS_SMALLINT);
    uint64_t length = 0;
    source.GetNonStringField(from, SQL_DESC_LENGTH, &length);
    SetField(to, SQL_DESC_LENGTH, &length, SQL_IS_UINTEGER);
    int64_t octetLength = 0;
    source.GetNonStringField(from, SQL_DESC_OCTET_LENGTH, &octetLength);
    SetField(to, SQL_DESC_OCTET_LENGTH, &octetLength, SQL_IS_UINTEGER);
}

void Descriptor::CopyCommonHeaderFields(Descriptor& source)
{
    source.GetHeaderField(SQL_DESC_COUNT, &m_header.m_count, nullptr);
    source.GetHeaderField(SQL_DESC_ARRAY_STATUS_PTR, &m_header.m_arrayStatusPtr, nullptr);
}

void Descriptor::RegisterListener(IDescriptorListener*)
{
    throw ODBCInternalException(kelvra_wstring("CannotAssocNonExpDescWithDeleteListener"));
}

void Descriptor::UnregisterListener(IDescriptorListener*)
{
    throw ODBCInternalException(kelvra_wstring("CannotAssocNonExpDescWithDeleteListener"));
}

void Descriptor::DropRecord(uint16_t)
{
    throw ODBCInternalException(kelvra_wstring("CannotDropRecOfImplRowDesc"));
}

void Descriptor::SetDescField(uint16_t recNumber, int16_t field, void* value, int32_t bufferLength)
{
    RejectReadOnlyField(field);
    const intptr_t number = ArgumentValue(value);
    // An integer field arrives in the pointer itself; the setters read it from
    // memory of the field's own width.
    const auto setAs = [&](auto local) { SetField(recNumber, field, &local, bufferLength); };
    switch (DescriptorHelper::GetFieldType(field, *m_connection.GetDSIConnection()->GetSqlDataTypeUtilities()))
    {
    case DESC_FIELD_INT16:
        setAs(static_cast<int16_t>(number));
        return;
    case DESC_FIELD_UINT16:
        setAs(static_cast<uint16_t>(number));
        return;
    case DESC_FIELD_INT32:
        setAs(static_cast<int32_t>(number));
        return;
    case DESC_FIELD_UINT32:
        setAs(static_cast<uint32_t>(number));
        return;
    case DESC_FIELD_INT_NATIVE:
        setAs(static_cast<int64_t>(number));
        return;
    case DESC_FIELD_UINT_NATIVE:
        setAs(static_cast<uint64_t>(number));
        return;
    default:
        SetField(recNumber, field, value, bufferLength);
        return;
    }
}

void Descriptor::ThrowFieldIdentError()
{
    throw ErrorException(DIAG_INVALID_DSCPTR_FIELD_IDENT, ODBC_ERROR, kelvra_wstring("InvalidDescFieldIdent"), -1, -1);
}

void Descriptor::ThrowBookmarkError()
{
    throw ErrorException(DIAG_INVALID_DSCPTR_INDEX, ODBC_ERROR, kelvra_wstring("BookmarkColumnNotSupported"), -1, -1);
}

} // namespace ODBC
} // namespace Kelvra
