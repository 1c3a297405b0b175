#include "odbc/parameters/ParamValueConverter.h"

#include "dsi/core/IConnection.h"
#include "odbc/descriptors/DataParamSource.h"
#include "odbc/descriptors/ImplParamDescriptorRecord.h"
#include "odbc/diagnostics/DiagManager.h"
#include "odbc/diagnostics/ODBCInternalException.h"
#include "support/conversions/ConversionResult.h"
#include "support/conversions/ConversionUtilities.h"
#include "support/conversions/ICToSqlConverter.h"
#include "support/conversions/SqlConverterFactory.h"
#include "support/exceptions/ErrorException.h"
#include "support/text/EncodingInfo.h"
#include "support/text/kelvra_wstring.h"
#include "support/types/SqlCData.h"
#include "support/types/SqlData.h"
#include "support/types/SqlDataFactory.h"
#include "support/types/SqlTypeMetadata.h"
#include "support/types/TypeConversionInfo.h"

#include <sqlext.h>
#include <sqlucode.h>

#include <cstring>
#include <limits>

namespace Kelvra {
namespace ODBC {

using namespace Kelvra::Support;

namespace {

[[noreturn]] void RaiseInvalidLength(int64_t row, int32_t param)
{
    throw ErrorException(DIAG_INVALID_STR_OR_BUFFER_LENGTH, ODBC_ERROR, kelvra_wstring("InvalidStrOrBuffLen"), row,
                         param);
}

bool IsCharOrBinaryCType(int16_t cType)
{
    return cType == SQL_C_CHAR || cType == SQL_C_WCHAR || cType == SQL_C_BINARY;
}

bool IsCharOrBinarySqlType(const SqlTypeMetadata& metadata)
{
    return metadata.IsCharacterType() || metadata.IsWideCharacterType() || metadata.IsBinaryType();
}

// A column of size 0 has no declared bound: its converter is built for the
// largest value an SQL value can hold, so that no row of the execution is cut
// against a size nobody gave.
uint64_t UnboundedColumnSize(const SqlTypeMetadata& metadata)
{
    const uint64_t most = std::numeric_limits<uint32_t>::max();
    if (metadata.IsBinaryType())
    {
        return most;
    }
    const EncodingType encoding = metadata.GetEncoding();
    const uint64_t unit = EncodingInfo::GetNumBytesInCodeUnit(encoding);
    const uint64_t widest = EncodingInfo::GetMaxCodeUnitsInCodePoint(encoding) * unit;
    return (most - unit) / (widest == 0 ? 1 : widest);
}

AutoPtr<ICToSqlConverter> MakeConverter(SqlCData& cValue, DataParamSource& source, DiagManager* diagnostics,
                                        SqlConverterFactory& factory)
{
    SqlData& sqlValue = *source.GetSqlData();
    const SqlTypeMetadata& metadata = *sqlValue.GetMetadata();
    if (metadata.GetLengthOrIntervalPrecision() != 0 || !IsCharOrBinarySqlType(metadata))
    {
        return factory.CreateNewCToSqlConverter(cValue, sqlValue, diagnostics);
    }
    // The converter copies what it needs from the metadata, so a resolved copy
    // serves and the parameter's own description stays as the application left it.
    AutoPtr<SqlTypeMetadata> resolved(metadata.Clone());
    resolved->SetLengthOrIntervalPrecision(UnboundedColumnSize(metadata));
    AutoPtr<SqlData> shape(source.GetIpdRecord()->GetConnection().GetSqlDataFactory()->CreateNewSqlData(resolved.Get()));
    return factory.CreateNewCToSqlConverter(cValue, *shape, diagnostics);
}

} // namespace

SQLLEN ParamValueConverter::ReadLength(const SQLLEN* pointer)
{
    SQLLEN value = 0;
    std::memcpy(&value, pointer, sizeof value);
    return value;
}

SQLLEN* ParamValueConverter::AtOffset(SQLLEN* base, int64_t offset)
{
    if (base == nullptr)
    {
        return nullptr;
    }
    return reinterpret_cast<SQLLEN*>(reinterpret_cast<uint8_t*>(base) + offset);
}

int64_t ParamValueConverter::MeasureTerminatedText(const uint8_t* text, uint8_t unit)
{
    static const uint8_t zero[4] = {0, 0, 0, 0};
    int64_t length = 0;
    while (std::memcmp(text + length, zero, unit) != 0)
    {
        length += unit;
    }
    return length;
}

int64_t ParamValueConverter::GetLengthOfSourceData(const void* data, const SQLLEN* lengthPtr, int64_t row,
                                                   uint16_t param)
{
    if (lengthPtr != nullptr)
    {
        const SQLLEN length = ReadLength(lengthPtr);
        if (length != SQL_NTS)
        {
            if (length >= 0 && (data != nullptr || length == 0))
            {
                return length;
            }
            RaiseInvalidLength(row, param);
        }
    }
    if (data == nullptr)
    {
        RaiseInvalidLength(row, param);
    }
    return SQL_NTS;
}

void ParamValueConverter::ConvertInputParamValue(const SQLLEN* lengthPtr, const SQLLEN* indicatorPtr,
                                                 SqlCData* cValue, int64_t row, int32_t param,
                                                 DataParamSource* source, DiagManager* diagnostics,
                                                 SqlConverterFactory& factory,
                                                 AutoPtr<ICToSqlConverter>& converter, EncodingType charEncoding)
{
    SqlCTypeMetadata& cMetadata = *cValue->GetMetadata();
    SqlData& sqlValue = *source->GetSqlData();
    SqlTypeMetadata& sqlMetadata = *sqlValue.GetMetadata();
    const uint16_t number = static_cast<uint16_t>(param);
    int16_t cType = cMetadata.GetSqlCType();
    const SQLLEN indicator = indicatorPtr != nullptr ? ReadLength(indicatorPtr) : 0;
    int64_t length = 0;

    if (indicatorPtr != nullptr &&
        (indicator == SQL_NULL_DATA || (indicator != SQL_DEFAULT_PARAM && cValue->GetBuffer() == nullptr)))
    {
        cValue->SetNull(true);
    }
    else
    {
        if (lengthPtr != nullptr && ReadLength(lengthPtr) == SQL_DEFAULT_PARAM)
        {
            source->SetDefaultValue(true);
            return;
        }
        if (cValue->GetBuffer() == nullptr)
        {
            RaiseInvalidLength(row, param);
        }
        cValue->SetNull(false);
        if (IsCharOrBinaryCType(cType))
        {
            length = GetLengthOfSourceData(cValue->GetBuffer(), lengthPtr, row, number);
        }
        else if (cType == SQL_C_DEFAULT)
        {
            const TypeConversionInfo& info = TypeConversionInfo::s_instance;
            cType = TypeConversionInfo::GetSqlTypeForTDWType(
                info.GetCDefaultType(info.GetTDWTypeForSqlCode(sqlMetadata.GetSqlType())));
            if (cType == SQL_C_WCHAR)
            {
                cMetadata.SetEncoding(kelvra_wstring::s_driverManagerEncoding);
            }
            else if (cType == SQL_C_CHAR)
            {
                cMetadata.SetEncoding(charEncoding);
            }
            if (IsCharOrBinarySqlType(sqlMetadata) || cType == SQL_C_CHAR || cType == SQL_C_WCHAR)
            {
                length = GetLengthOfSourceData(cValue->GetBuffer(), lengthPtr, row, number);
            }
            else
            {
                length = sqlValue.GetLength();
            }
            if (sqlMetadata.IsIntervalType())
            {
                if (cMetadata.IsLengthOrIntervalPrecisionDefault())
                {
                    cMetadata.SetLengthOrIntervalPrecision(sqlMetadata.GetLengthOrIntervalPrecision());
                }
                if (cMetadata.IsPrecisionDefault())
                {
                    cMetadata.SetPrecision(sqlMetadata.GetPrecision());
                    cMetadata.SetScale(sqlMetadata.GetScale());
                }
            }
        }
        else
        {
            length = cMetadata.HasFixedCapacity() ? cMetadata.GetFixedCapacity()
                                                  : static_cast<int64_t>(cMetadata.GetOctetLength());
        }

        if (length == SQL_NTS)
        {
            const uint8_t* text = cValue->GetBuffer() + cValue->GetOffset();
            if (cType == SQL_C_CHAR || cType == SQL_C_BINARY)
            {
                length = MeasureTerminatedText(text, 1);
            }
            else if (cType == SQL_C_WCHAR)
            {
                length = MeasureTerminatedText(
                    text, EncodingInfo::GetNumBytesInCodeUnit(kelvra_wstring::s_driverManagerEncoding));
            }
            else
            {
                throw ODBCInternalException(kelvra_wstring("DataConvError"));
            }
        }
    }
    cValue->SetInputLength(length);

    // The SQL value's room before the conversion. A text or binary source never
    // needs more than four bytes per source byte; other sources are text of a
    // few dozen characters at most, and the converter sizes the value itself,
    // so a column declared huge never costs its declared size here.
    uint64_t room = sqlMetadata.GetLengthOrIntervalPrecision();
    if (room == 0 && IsCharOrBinarySqlType(sqlMetadata))
    {
        room = static_cast<uint64_t>(length);
    }
    if (sqlMetadata.IsWideCharacterType())
    {
        const uint64_t unit = EncodingInfo::GetNumBytesInCodeUnit(sqlMetadata.GetEncoding());
        room = room > std::numeric_limits<uint64_t>::max() / unit ? std::numeric_limits<uint64_t>::max() : room * unit;
    }
    const uint64_t sourceBytes = static_cast<uint64_t>(length);
    const uint64_t cap = IsCharOrBinaryCType(cType)
                             ? (sourceBytes >= (std::numeric_limits<uint64_t>::max() >> 2) ? std::numeric_limits<uint64_t>::max()
                                                                                         : sourceBytes * 4)
                             : 256;
    if (room > cap)
    {
        room = cap;
    }
    sqlValue.SetLength(static_cast<uint32_t>(room > std::numeric_limits<uint32_t>::max()
                                                 ? std::numeric_limits<uint32_t>::max()
                                                 : room));

    if (converter.IsNull())
    {
        converter = MakeConverter(*cValue, *source, diagnostics, factory);
    }
    AutoPtr<ConversionResult> result(converter->Convert(*cValue, sqlValue));
    if (!result.IsNull())
    {
        ConversionUtilities::CheckConversionResultUnsafe(diagnostics, result.Get(), static_cast<int16_t>(param), row);
    }
}

} // namespace ODBC
} // namespace Kelvra
