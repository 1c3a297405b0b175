#include "odbc/statement/StatementState.h"

#include "dsi/core/IConnection.h"
#include "dsi/core/IStatement.h"
#include "dsi/properties/DSIAttributeValues.h"
#include "odbc/connection/Connection.h"
#include "odbc/descriptors/AppDescriptor.h"
#include "odbc/descriptors/DescriptorHelper.h"
#include "odbc/descriptors/ImplParamDescriptor.h"
#include "odbc/descriptors/ImplRowDescriptor.h"
#include "odbc/statement/QueryManager.h"
#include "odbc/statement/Statement.h"
#include "odbc/statement/StatementAttributes.h"
#include "odbc/statement/StatementUtilities.h"
#include "odbc/utilities/KelvraWStringHelper.h"
#include "support/exceptions/ErrorException.h"
#include "support/types/SqlDataTypeUtilities.h"
#include "support/types/TypeConversionInfo.h"

#include <cstring>

namespace Kelvra {
namespace ODBC {

using namespace Kelvra::Support;

namespace {

/// A field read into a local of its width.
template <typename T>
T ReadNumber(ImplRowDescriptor& ird, IWarningListener* listener, uint16_t column, int16_t field)
{
    T value = 0;
    ird.GetField(listener, column, field, &value, sizeof value, nullptr, false);
    return value;
}

template <typename T>
T ReadParameterNumber(ImplParamDescriptor& ipd, IWarningListener* listener, uint16_t parameter, int16_t field)
{
    T value = 0;
    ipd.GetField(listener, parameter, field, &value, sizeof value, nullptr, false);
    return value;
}

bool IsTimeOrTimestamp(int16_t type)
{
    return type == SQL_TIME || type == SQL_TIMESTAMP || type == SQL_TYPE_TIME || type == SQL_TYPE_TIMESTAMP;
}

bool IsIntervalWithSeconds(int16_t type)
{
    return type == SQL_INTERVAL_SECOND || type == SQL_INTERVAL_DAY_TO_SECOND ||
           type == SQL_INTERVAL_HOUR_TO_SECOND || type == SQL_INTERVAL_MINUTE_TO_SECOND;
}

bool IsUnsignedIntegerCType(int16_t cType)
{
    return cType == SQL_C_UTINYINT || cType == SQL_C_UBIGINT || cType == SQL_C_ULONG || cType == SQL_C_USHORT;
}

/// The driver reports an approximate numeric column's precision as its size.
bool SizeIsPrecision(Statement& statement)
{
    return StatementUtilities::ColumnSizeReturnsBinaryPrecisionForApproxNum(
        *statement.GetConnection().GetDSIConnection());
}

SqlDataTypeUtilities& TypeUtilities(Statement& statement)
{
    return *statement.GetConnection().GetDSIConnection()->GetSqlDataTypeUtilities();
}

void* Argument(intptr_t number)
{
    return reinterpret_cast<void*>(number);
}

} // namespace

void StatementState::Refuse(DiagState state, const char* key)
{
    throw ErrorException(state, ODBC_ERROR, kelvra_wstring(key), -1, -1);
}

void StatementState::ThrowSequenceError()
{
    Refuse(DIAG_FUNC_SQNCE_ERR, "FuncSeqErr");
}

void StatementState::ThrowInvalidCursorState()
{
    Refuse(DIAG_INVALID_CURSOR_STATE, "InvalidCursorState");
}

void StatementState::ThrowNotCursorSpecification()
{
    Refuse(DIAG_PREPD_STMT_NOT_CURSOR_SPEC, "PreparedStmtNotCursorSpec");
}

void StatementState::ThrowAttributeCannotBeSetNow()
{
    Refuse(DIAG_ATTR_CANT_BE_SET_NOW, "AttrCantBeSetNow");
}

void StatementState::ThrowExecutionNotBuilt()
{
    Refuse(DIAG_OPTL_FEAT_NOT_IMPLD, "FeatureNotSupported");
}

// ---- Bindings.

void StatementState::SQLBindCol(SQLUSMALLINT column, SQLSMALLINT cType, void* buffer, SQLLEN bufferLength,
                                SQLLEN* indicator)
{
    if (column == 0)
    {
        Refuse(DIAG_OPTL_FEAT_NOT_IMPLD, "BookmarkColumnNotSupported");
    }
    if (!TypeConversionInfo::s_instance.IsSupportedCType(cType))
    {
        Refuse(DIAG_OPTL_FEAT_NOT_IMPLD, "SqlCTypeNotSupported");
    }
    uint64_t maximum = 0;
    const AttributeData* maximumColumns = m_statement.GetConnection().GetInfo(SQL_MAX_COLUMNS_IN_SELECT);
    if (maximumColumns != nullptr && DSI::DSIAttributeValues::TryGetUnsigned(*maximumColumns, maximum) &&
        maximum != 0 && maximum < column)
    {
        Refuse(DIAG_INVALID_DSCPTR_INDEX, "InvalidDescIndex");
    }
    AppDescriptor& ard = m_statement.GetCurrentARD();
    CriticalSectionLock lock(ard.GetLock());
    if (buffer == nullptr)
    {
        ard.DropRecord(column);
        return;
    }
    try
    {
        ard.SetDescField(column, SQL_DESC_CONCISE_TYPE, Argument(cType), 0);
        ard.SetDescField(column, SQL_DESC_OCTET_LENGTH, Argument(bufferLength), 0);
        ard.SetDescField(column, SQL_DESC_DATA_PTR, buffer, 0);
        ard.SetDescField(column, SQL_DESC_OCTET_LENGTH_PTR, indicator, 0);
        ard.SetDescField(column, SQL_DESC_INDICATOR_PTR, indicator, 0);
    }
    catch (...)
    {
        // A half-made binding would be fetched into: the column is unbound instead.
        ard.DropRecord(column);
        throw;
    }
}

void StatementState::SQLBindParameter(SQLUSMALLINT parameter, SQLSMALLINT ioType, SQLSMALLINT cType,
                                      SQLSMALLINT sqlType, SQLULEN columnSize, SQLSMALLINT decimalDigits,
                                      void* buffer, SQLLEN bufferLength, SQLLEN* indicator)
{
    const TypeConversionInfo& conversions = TypeConversionInfo::s_instance;
    if (!conversions.IsSupportedCType(cType))
    {
        Refuse(DIAG_INVALID_APP_BUFFER_TYPE, "SqlCTypeNotSupported");
    }
    if (!conversions.IsSupportedSQLType(sqlType))
    {
        Refuse(DIAG_INVALID_SQL_DATA_TYPE, "SqlTypeNotSupported");
    }
    if (!conversions.CanConvertCToSql(cType, sqlType))
    {
        Refuse(DIAG_RESTRICTED_DATA_TYPE_ATTR_VIOLATION, "DataConvNotSupported");
    }
    if (ioType == SQL_PARAM_OUTPUT && (cType == SQL_C_CHAR || cType == SQL_C_BINARY) && buffer == nullptr &&
        bufferLength > 0)
    {
        Refuse(DIAG_INVALID_NULL_PTR, "InvalidArgumentValue");
    }

    AppDescriptor& apd = m_statement.GetCurrentAPD();
    ImplParamDescriptor& ipd = m_statement.GetIPD();
    // The order execution takes them in, so a binding never changes under an execution.
    CriticalSectionLock apdLock(apd.GetLock());
    CriticalSectionLock ipdLock(ipd.GetLock());
    int16_t apdCount = 0;
    int16_t ipdCount = 0;
    apd.GetHeaderField(SQL_DESC_COUNT, &apdCount, nullptr);
    ipd.GetHeaderField(SQL_DESC_COUNT, &ipdCount, nullptr);
    try
    {
        apd.SetDescField(parameter, SQL_DESC_OCTET_LENGTH_PTR, indicator, 0);
        apd.SetDescField(parameter, SQL_DESC_INDICATOR_PTR, indicator, 0);
        apd.SetDescField(parameter, SQL_DESC_CONCISE_TYPE, Argument(cType), 0);
        apd.SetDescField(parameter, SQL_DESC_OCTET_LENGTH, Argument(bufferLength), 0);

        ipd.SetDescField(parameter, SQL_DESC_CONCISE_TYPE, Argument(sqlType), 0);
        ipd.SetDescField(parameter, SQL_DESC_PARAMETER_TYPE, Argument(ioType), 0);
        const SqlDataTypeUtilities& types = TypeUtilities(m_statement);
        if (types.IsCharacterOrBinaryType(sqlType))
        {
            ipd.SetDescField(parameter, SQL_DESC_LENGTH, Argument(static_cast<intptr_t>(columnSize)), 0);
        }
        else if (types.IsExactNumericType(sqlType) && !types.IsIntegerType(sqlType))
        {
            ipd.SetDescField(parameter, SQL_DESC_PRECISION, Argument(static_cast<int16_t>(columnSize)), 0);
            ipd.SetDescField(parameter, SQL_DESC_SCALE, Argument(decimalDigits), 0);
        }
        else if (types.IsIntegerType(sqlType))
        {
            // Read-only to applications: written below the API's checks.
            int16_t isUnsigned = IsUnsignedIntegerCType(cType) ? SQL_TRUE : SQL_FALSE;
            ipd.SetField(parameter, SQL_DESC_UNSIGNED, &isUnsigned, 0);
        }
        else if (types.IsApproximateNumericType(sqlType))
        {
            ipd.SetDescField(parameter, SQL_DESC_PRECISION, Argument(static_cast<int16_t>(columnSize)), 0);
        }
        else if (IsTimeOrTimestamp(sqlType) || IsIntervalWithSeconds(sqlType))
        {
            ipd.SetDescField(parameter, SQL_DESC_PRECISION, Argument(decimalDigits), 0);
        }
        // Last: setting the data pointer runs the consistency check.
        apd.SetDescField(parameter, SQL_DESC_DATA_PTR, buffer, 0);
    }
    catch (...)
    {
        // A record this call created goes again, so a refused binding leaves
        // the descriptors' record counts as they were.
        int16_t count = 0;
        apd.GetHeaderField(SQL_DESC_COUNT, &count, nullptr);
        if (count != apdCount)
        {
            apd.DropRecord(parameter);
        }
        ipd.GetHeaderField(SQL_DESC_COUNT, &count, nullptr);
        if (count != ipdCount)
        {
            ipd.DropRecord(parameter);
        }
        throw;
    }
}

std::unique_ptr<StatementState> StatementState::SQLFreeStmt(SQLUSMALLINT option)
{
    switch (option)
    {
    case SQL_CLOSE:
    case SQL_DROP:
        break;
    case SQL_UNBIND:
    {
        AppDescriptor& ard = m_statement.GetCurrentARD();
        CriticalSectionLock lock(ard.GetLock());
        ard.SetDescField(0, SQL_DESC_COUNT, Argument(0), 0);
        ard.SetModifiedBoundColumns(true);
        break;
    }
    case SQL_RESET_PARAMS:
    {
        AppDescriptor& apd = m_statement.GetCurrentAPD();
        CriticalSectionLock lock(apd.GetLock());
        apd.SetDescField(0, SQL_DESC_COUNT, Argument(0), 0);
        break;
    }
    default:
        Refuse(DIAG_INVALID_ATTR_OPT_IDENT, "InvalidFreeStmtOptionIdent");
    }
    return nullptr;
}

// ---- Cancel and the refusals most states share.

std::unique_ptr<StatementState> StatementState::SQLCancel()
{
    if (m_statement.IsInCancelableFunction())
    {
        m_statement.GetDSIStatement()->OnCancel();
        if (m_statement.GetQueryManager() != nullptr)
        {
            m_statement.GetQueryManager()->CancelOperation(true);
        }
    }
    return nullptr;
}

std::unique_ptr<StatementState> StatementState::SQLCloseCursor()
{
    ThrowInvalidCursorState();
}

void StatementState::SQLDescribeColW(SQLUSMALLINT, void*, SQLSMALLINT, SQLSMALLINT*, SQLSMALLINT*, SQLULEN*,
                                     SQLSMALLINT*, SQLSMALLINT*)
{
    ThrowSequenceError();
}

void StatementState::SQLDescribeParam(SQLUSMALLINT, SQLSMALLINT*, SQLULEN*, SQLSMALLINT*, SQLSMALLINT*)
{
    ThrowSequenceError();
}

StateReturn StatementState::SQLExtendedFetch(SQLUSMALLINT, SQLLEN, SQLULEN*, SQLUSMALLINT*)
{
    ThrowSequenceError();
}

StateReturn StatementState::SQLParamData(void**)
{
    ThrowSequenceError();
}

StateReturn StatementState::SQLPutData(void*, SQLLEN)
{
    ThrowSequenceError();
}

StateReturn StatementState::SQLPrepareW(const void*, int32_t)
{
    ThrowExecutionNotBuilt();
}

void StatementState::SQLRowCount(SQLLEN*)
{
    ThrowSequenceError();
}

void StatementState::SQLNumParams(SQLSMALLINT* count)
{
    if (count != nullptr)
    {
        QueryManager* manager = m_statement.GetQueryManager();
        *count = manager != nullptr ? static_cast<SQLSMALLINT>(manager->GetNumParams()) : 0;
    }
}

void StatementState::SQLNumResultCols(SQLSMALLINT* count)
{
    if (count != nullptr)
    {
        ImplRowDescriptor& ird = m_statement.GetIRD();
        CriticalSectionLock lock(ird.GetLock());
        *count = ird.IsPopulated() ? static_cast<SQLSMALLINT>(ird.GetColumnCount()) : 0;
    }
}

// ---- Cursor names and attributes.

void StatementState::SQLGetCursorNameW(void* buffer, SQLSMALLINT bufferLength, SQLSMALLINT* nameLength)
{
    KelvraWStringHelper::ExtractWStringForODBCReturnValue(m_statement.GetCursorName(), true, buffer, bufferLength,
                                                          nameLength, &m_statement.GetDiagManager(), nullptr);
}

void StatementState::SQLSetCursorNameW(const void* name, SQLSMALLINT length)
{
    m_statement.GetConnection().SetCursorNameForStatement(KelvraWStringHelper::ReadSQLWCHARText(name, length),
                                                          &m_statement);
}

void StatementState::SQLGetStmtAttrW(SQLINTEGER attribute, void* value, SQLINTEGER bufferLength,
                                     SQLINTEGER* stringLength)
{
    if (attribute == SQL_ATTR_ROW_NUMBER)
    {
        ThrowInvalidCursorState();
    }
    m_statement.GetAttributes().GetAttribute(attribute, value, bufferLength, stringLength);
}

void StatementState::SQLSetStmtAttrW(SQLINTEGER attribute, void* value, SQLINTEGER length)
{
    m_statement.GetAttributes().SetAttribute(attribute, value, length);
}

// ---- Describing results and parameters.

bool StatementState::IsSQLColAttributeField(SQLUSMALLINT field)
{
    switch (field)
    {
    case SQL_DESC_ARRAY_STATUS_PTR:
    case SQL_DESC_DATETIME_INTERVAL_PRECISION:
    case SQL_DESC_ROWS_PROCESSED_PTR:
    case SQL_DESC_DATETIME_INTERVAL_CODE:
    case SQL_DESC_ALLOC_TYPE:
        return false;
    default:
        return true;
    }
}

void StatementState::DoColAttributeOnlyCount(SQLUSMALLINT field, SQLSMALLINT* stringLength,
                                             SQLLEN* numericAttribute)
{
    if (field != SQL_DESC_COUNT)
    {
        ThrowNotCursorSpecification();
    }
    ImplRowDescriptor& ird = m_statement.GetIRD();
    CriticalSectionLock lock(ird.GetLock());
    if (numericAttribute != nullptr)
    {
        *numericAttribute = ird.IsPopulated() ? ird.GetColumnCount() : 0;
    }
    if (stringLength != nullptr)
    {
        *stringLength = sizeof(SQLLEN);
    }
}

void StatementState::DoColAttributeAllFields(SQLUSMALLINT column, SQLUSMALLINT field, void* charAttribute,
                                             SQLSMALLINT bufferLength, SQLSMALLINT* stringLength,
                                             SQLLEN* numericAttribute)
{
    ImplRowDescriptor& ird = m_statement.GetIRD();
    IWarningListener* listener = &m_statement.GetDiagManager();
    CriticalSectionLock lock(ird.GetLock());
    if (!IsSQLColAttributeField(field))
    {
        Refuse(DIAG_INVALID_DSCPTR_FIELD_IDENT, "InvalidColAttrFieldIdent");
    }
    if (!ird.HasRecord(column))
    {
        Refuse(DIAG_INVALID_DSCPTR_INDEX, "InvalidDescIndex");
    }
    const int16_t conciseType = ReadNumber<int16_t>(ird, listener, column, SQL_DESC_CONCISE_TYPE);
    int16_t answered = static_cast<int16_t>(field);
    if (numericAttribute != nullptr)
    {
        const SqlDataTypeUtilities& types = TypeUtilities(m_statement);
        if (field == SQL_DESC_LENGTH && types.IsApproximateNumericType(conciseType))
        {
            answered = SQL_DESC_PRECISION;
        }
        else if (field == SQL_DESC_OCTET_LENGTH && types.IsExactNumericType(conciseType))
        {
            answered = SQL_DESC_DISPLAY_SIZE;
        }
    }
    const DescFieldType type = DescriptorHelper::GetFieldType(answered, TypeUtilities(m_statement));
    if (type == DESC_FIELD_WSTRING)
    {
        int32_t length = 0;
        ird.GetField(listener, column, answered, charAttribute, bufferLength, &length, false);
        if (stringLength != nullptr)
        {
            *stringLength = static_cast<SQLSMALLINT>(length);
        }
        return;
    }
    SQLLEN value = 0;
    switch (type)
    {
    case DESC_FIELD_INT16:
        value = ReadNumber<int16_t>(ird, listener, column, answered);
        break;
    case DESC_FIELD_UINT16:
        value = ReadNumber<uint16_t>(ird, listener, column, answered);
        break;
    case DESC_FIELD_INT32:
        value = ReadNumber<int32_t>(ird, listener, column, answered);
        break;
    case DESC_FIELD_UINT32:
        value = ReadNumber<uint32_t>(ird, listener, column, answered);
        break;
    case DESC_FIELD_INT_NATIVE:
        value = ReadNumber<int64_t>(ird, listener, column, answered);
        break;
    case DESC_FIELD_UINT_NATIVE:
        value = static_cast<SQLLEN>(ReadNumber<uint64_t>(ird, listener, column, answered));
        break;
    default:
        Refuse(DIAG_INVALID_DSCPTR_FIELD_IDENT, "InvalidDescFieldIdent");
    }
    if (numericAttribute != nullptr)
    {
        *numericAttribute = value;
    }
    if (stringLength != nullptr)
    {
        *stringLength = sizeof(SQLLEN);
    }
}

void StatementState::DoDescribeCol(SQLUSMALLINT column, void* name, SQLSMALLINT bufferLength,
                                   SQLSMALLINT* nameLength, SQLSMALLINT* dataType, SQLULEN* columnSize,
                                   SQLSMALLINT* decimalDigits, SQLSMALLINT* nullable)
{
    ImplRowDescriptor& ird = m_statement.GetIRD();
    IWarningListener* listener = &m_statement.GetDiagManager();
    CriticalSectionLock lock(ird.GetLock());
    if (!ird.HasRecord(column))
    {
        Refuse(DIAG_INVALID_DSCPTR_INDEX, "InvalidDescIndex");
    }
    if (name != nullptr || nameLength != nullptr)
    {
        int32_t length = 0;
        ird.GetField(listener, column, SQL_DESC_NAME, name, bufferLength, &length, true);
        if (nameLength != nullptr)
        {
            *nameLength = static_cast<SQLSMALLINT>(length);
        }
    }
    const int16_t conciseType = ReadNumber<int16_t>(ird, listener, column, SQL_DESC_CONCISE_TYPE);
    if (dataType != nullptr)
    {
        *dataType = conciseType;
    }
    if (columnSize != nullptr)
    {
        if (TypeUtilities(m_statement).IsApproximateNumericType(conciseType) && SizeIsPrecision(m_statement))
        {
            *columnSize = static_cast<SQLULEN>(ReadNumber<int16_t>(ird, listener, column, SQL_DESC_PRECISION));
        }
        else
        {
            *columnSize = ReadNumber<SQLULEN>(ird, listener, column, SQL_DESC_LENGTH);
        }
    }
    if (decimalDigits != nullptr)
    {
        *decimalDigits = ReadNumber<int16_t>(ird, listener, column,
                                             IsTimeOrTimestamp(conciseType) ? SQL_DESC_PRECISION : SQL_DESC_SCALE);
    }
    if (nullable != nullptr)
    {
        *nullable = ReadNumber<int16_t>(ird, listener, column, SQL_DESC_NULLABLE);
    }
}

void StatementState::DoDescribeParam(SQLUSMALLINT parameter, SQLSMALLINT* dataType, SQLULEN* parameterSize,
                                     SQLSMALLINT* decimalDigits, SQLSMALLINT* nullable)
{
    ImplParamDescriptor& ipd = m_statement.GetIPD();
    IWarningListener* listener = &m_statement.GetDiagManager();
    CriticalSectionLock lock(ipd.GetLock());
    const int16_t conciseType = ReadParameterNumber<int16_t>(ipd, listener, parameter, SQL_DESC_CONCISE_TYPE);
    if (dataType != nullptr)
    {
        *dataType = conciseType;
    }
    if (nullable != nullptr)
    {
        *nullable = ReadParameterNumber<int16_t>(ipd, listener, parameter, SQL_DESC_NULLABLE);
    }
    const SqlDataTypeUtilities& types = TypeUtilities(m_statement);
    if (parameterSize != nullptr)
    {
        if (types.IsApproximateNumericType(conciseType) && SizeIsPrecision(m_statement))
        {
            *parameterSize =
                static_cast<SQLULEN>(ReadParameterNumber<int16_t>(ipd, listener, parameter, SQL_DESC_PRECISION));
        }
        else
        {
            *parameterSize = ReadParameterNumber<SQLULEN>(ipd, listener, parameter, SQL_DESC_LENGTH);
        }
    }
    if (decimalDigits != nullptr)
    {
        if (IsTimeOrTimestamp(conciseType) || IsIntervalWithSeconds(conciseType))
        {
            *decimalDigits = ReadParameterNumber<int16_t>(ipd, listener, parameter, SQL_DESC_PRECISION);
        }
        else if (types.IsExactNumericType(conciseType))
        {
            *decimalDigits = ReadParameterNumber<int16_t>(ipd, listener, parameter, SQL_DESC_SCALE);
        }
        else
        {
            *decimalDigits = 0;
        }
    }
}

} // namespace ODBC
} // namespace Kelvra
