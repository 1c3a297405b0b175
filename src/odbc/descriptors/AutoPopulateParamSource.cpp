/*
 * Lets a query executor fill in a parameter's description while the implementation parameter
 * descriptor is being populated. Setters translate DSI values to ODBC ones where needed and pass
 * the write through WriteRecord, which gives failures the exception type the executor's callback
 * expects. Methods that would need a parameter value throw instead, because none exists at this
 * stage. The order of setters matters for SetLength, which reads the type and encoding already in
 * the metadata.
 */
#include "odbc/descriptors/AutoPopulateParamSource.h"

#include "dsi/exceptions/BadStateException.h"
#include "dsi/exceptions/CallbackException.h"
#include "odbc/descriptors/ImplParamDescriptorRecord.h"
#include "support/exceptions/ErrorException.h"
#include "support/text/EncodingInfo.h"

#include <sqlext.h>

namespace Kelvra {
namespace ODBC {

using namespace Kelvra::Support;

namespace {

// Marked as never returning, so the value methods below can end with this call and need no return
// statement.
[[noreturn]] void RefuseDuringPopulate()
{
    throw DSI::BadStateException(ODBC_ERROR, kelvra_wstring("CannotQueryParmSrcDuringPopulate"));
}

} // namespace

AutoPopulateParamSource::AutoPopulateParamSource(ImplParamDescriptorRecord* record) : ImplParamSource(record)
{
    // The base class is constructed first, so it sees the flag's old value before it is cleared
    // here.
    record->SetBindingChanged(false);
}

// Runs the write at once, inside the call, which is why the setters' lambdas can capture their
// arguments by reference. An ErrorException becomes a CallbackException with the same component,
// message, parameters, row and column; other exception types pass through unchanged.
template <typename Write>
void AutoPopulateParamSource::WriteRecord(Write write)
{
    try
    {
        write();
    }
    catch (const DSI::CallbackException&)
    {
        throw;
    }
    catch (const ErrorException& error)
    {
        throw DSI::CallbackException(error.GetComponentId(), error.GetMessageKeyOrText(), error.GetMessageParams(),
                                     error.GetRowNumber(), error.GetColumnNumber());
    }
}

void AutoPopulateParamSource::SetCaseSensitive(bool caseSensitive)
{
    WriteRecord([&]() { m_record->SetCaseSensitive(caseSensitive ? SQL_TRUE : SQL_FALSE); });
}

void AutoPopulateParamSource::SetIntervalPrecision(int32_t precision)
{
    // The interval's leading precision shares the metadata slot that SetLength writes, so the
    // later of the two calls wins.
    WriteRecord([&]() {
        m_record->GetMetadata().SetLengthOrIntervalPrecision(static_cast<uint64_t>(static_cast<int64_t>(precision)));
    });
}

void AutoPopulateParamSource::SetLength(uint32_t length)
{
    // Set the type and encoding before the length, because the octet length is worked out from
    // them now and SetEncoding does not recompute it. Ten characters in an encoding with two-byte
    // code units give 20 octets, ten binary bytes give 10, and other types keep their octet
    // length.
    WriteRecord([&]() {
        SqlTypeMetadata& metadata = m_record->GetMetadata();
        metadata.SetLengthOrIntervalPrecision(length);
        if (metadata.IsBinaryType())
        {
            metadata.SetOctetLength(length);
        }
        else if (metadata.IsCharacterType() || metadata.IsWideCharacterType())
        {
            // Widened before multiplying, so a large length cannot overflow 32 bits: 3,000,000,000
            // two-byte units give 6,000,000,000 octets.
            metadata.SetOctetLength(static_cast<uint64_t>(length) *
                                    EncodingInfo::GetNumBytesInCodeUnit(metadata.GetEncoding()));
        }
    });
}

void AutoPopulateParamSource::SetName(const kelvra_wstring& name)
{
    WriteRecord([&]() { m_record->SetName(name); });
}

void AutoPopulateParamSource::SetParameterType(DSI::DSIParameterType type)
{
    int16_t stored = 0;
    // An unknown kind throws before WriteRecord is reached, so the record keeps its earlier
    // parameter type.
    switch (type)
    {
    case DSI::PARAM_INPUT:
        stored = SQL_PARAM_INPUT;
        break;
    case DSI::PARAM_INPUT_OUTPUT:
        stored = SQL_PARAM_INPUT_OUTPUT;
        break;
    case DSI::PARAM_OUTPUT:
    case DSI::PARAM_RETURN_VALUE:
        stored = SQL_PARAM_OUTPUT;
        break;
    default:
        throw DSI::CallbackException(ODBC_ERROR, kelvra_wstring("InvalidParameterType"));
    }
    WriteRecord([&]() { m_record->SetParameterType(stored); });
}

void AutoPopulateParamSource::SetPrecision(int16_t precision)
{
    WriteRecord([&]() { m_record->GetMetadata().SetPrecision(precision); });
}

void AutoPopulateParamSource::SetScale(int16_t scale)
{
    WriteRecord([&]() { m_record->GetMetadata().SetScale(scale); });
}

void AutoPopulateParamSource::SetEncoding(EncodingType encoding)
{
    WriteRecord([&]() { m_record->GetMetadata().SetEncoding(encoding); });
}

void AutoPopulateParamSource::SetNullable(DSI::DSINullable nullable)
{
    const int16_t stored =
        nullable == DSI::NULLABLE_NO_NULLS ? SQL_NO_NULLS
                                           : (nullable == DSI::NULLABLE_NULLABLE ? SQL_NULLABLE : SQL_NULLABLE_UNKNOWN);
    WriteRecord([&]() { m_record->SetNullable(stored); });
}

void AutoPopulateParamSource::SetSQLType(int16_t sqlType)
{
    // Goes through the record's field interface instead of straight to the metadata, as the other
    // type attributes do not. The value is passed by address, with SQL_IS_SMALLINT stating its
    // width.
    WriteRecord([&]() { m_record->SetField(nullptr, SQL_DESC_CONCISE_TYPE, &sqlType, SQL_IS_SMALLINT); });
}

void AutoPopulateParamSource::SetUnnamed(bool unnamed)
{
    WriteRecord([&]() { m_record->SetUnnamed(unnamed ? SQL_UNNAMED : SQL_NAMED); });
}

void AutoPopulateParamSource::SetUnsigned(bool isUnsigned)
{
    // SetField needs the address of a 16-bit integer, so the bool is first converted into a local
    // of that width.
    int16_t value = isUnsigned ? SQL_TRUE : SQL_FALSE;
    WriteRecord([&]() { m_record->SetField(nullptr, SQL_DESC_UNSIGNED, &value, SQL_IS_SMALLINT); });
}

void AutoPopulateParamSource::SetCustomField(int16_t field, AutoPtr<AttributeData> value)
{
    // The value arrives by ownership and is moved on to the record, so the caller no longer holds
    // it after this call, even if the write fails.
    WriteRecord([&]() { m_record->SetCustomField(field, std::move(value)); });
}

SqlData* AutoPopulateParamSource::GetSqlDataForOutput()
{
    RefuseDuringPopulate();
}

bool AutoPopulateParamSource::IsPushedValue()
{
    // Uses its own message key, unlike the other value methods, to say that the pushed state is
    // not known yet.
    throw DSI::BadStateException(ODBC_ERROR, kelvra_wstring("PushValueStatusUnknown"));
}

bool AutoPopulateParamSource::IsNull()
{
    RefuseDuringPopulate();
}

bool AutoPopulateParamSource::IsInputDefaultValue()
{
    RefuseDuringPopulate();
}

const void* AutoPopulateParamSource::GetInputData(uint32_t&)
{
    RefuseDuringPopulate();
}

SqlData* AutoPopulateParamSource::GetInputSqlData()
{
    RefuseDuringPopulate();
}

const AttributeData* AutoPopulateParamSource::GetCustomField(int16_t)
{
    RefuseDuringPopulate();
}

} // namespace ODBC
} // namespace Kelvra
