/*
 * Supplies the shared behaviour of the ODBC statement states: default answers that a state may
 * replace, and the Do functions that carry out the real work. Preparing or executing replaces the
 * statement's query manager, refills the row descriptor from the current result and returns a
 * StateReturn with the next state. The numbered states follow from the result: 2 and 3 are
 * prepared without and with a result set, 4 and 5 executed without and with one, 8 waits for
 * parameter data and 1 is the fallback. A null next state leaves the current one in place.
 * Descriptor locks guard bindings against a running fetch or execution.
 */
#include "odbc/statement/StatementState.h"

#include "dsi/core/IConnection.h"
#include "dsi/core/IStatement.h"
#include "dsi/properties/DSIAttributeValues.h"
#include "odbc/connection/Connection.h"
#include "odbc/descriptors/AppDescriptor.h"
#include "odbc/descriptors/DescriptorHelper.h"
#include "odbc/descriptors/ImplParamDescriptor.h"
#include "odbc/descriptors/ImplRowDescriptor.h"
#include "dsi/dataengine/IDataEngine.h"
#include "dsi/dataengine/IQueryExecutor.h"
#include "dsi/properties/DSIDriverPropertyKey.h"
#include "dsi/results/IResult.h"
#include "odbc/diagnostics/ODBCInternalException.h"
#include "odbc/parameters/CatalogFunctionUtilities.h"
#include "odbc/query/CatalogQueryManager.h"
#include "odbc/query/QueryExecutor.h"
#include "odbc/query/QueryManager.h"
#include "odbc/query/SQLQueryManager.h"
#include "odbc/statement/CatalogFunctionInfo.h"
#include "odbc/statement/StatementState1.h"
#include "odbc/statement/StatementState2.h"
#include "odbc/statement/StatementState3.h"
#include "odbc/statement/StatementState4.h"
#include "odbc/statement/StatementState5.h"
#include "odbc/statement/StatementState8.h"
#include "odbc/utilities/CallErrors.h"
#include "odbc/utilities/CallLog.h"
#include "odbc/statement/Statement.h"
#include "odbc/statement/StatementAttributes.h"
#include "odbc/statement/StatementUtilities.h"
#include "odbc/utilities/KelvraWStringHelper.h"
#include "support/exceptions/ErrorException.h"
#include "support/types/SqlDataTypeUtilities.h"
#include "support/types/TypeConversionInfo.h"
#include "tools/kelvra_trace.h"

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

// The IPD counterpart of ReadNumber. T has to match the field's own width, since GetField is told
// the size of the local.
template <typename T>
T ReadParameterNumber(ImplParamDescriptor& ipd, IWarningListener* listener, uint16_t parameter, int16_t field)
{
    T value = 0;
    ipd.GetField(listener, parameter, field, &value, sizeof value, nullptr, false);
    return value;
}

// Accepts both the ODBC 2 codes (SQL_TIME, SQL_TIMESTAMP) and the ODBC 3 codes (SQL_TYPE_TIME,
// SQL_TYPE_TIMESTAMP). Dates are absent because they have no fractional seconds.
bool IsTimeOrTimestamp(int16_t type)
{
    return type == SQL_TIME || type == SQL_TIMESTAMP || type == SQL_TYPE_TIME || type == SQL_TYPE_TIMESTAMP;
}

// Lists the interval types that end in seconds and so carry a fractional precision. An interval
// such as SQL_INTERVAL_DAY_TO_MINUTE does not.
bool IsIntervalWithSeconds(int16_t type)
{
    return type == SQL_INTERVAL_SECOND || type == SQL_INTERVAL_DAY_TO_SECOND ||
           type == SQL_INTERVAL_HOUR_TO_SECOND || type == SQL_INTERVAL_MINUTE_TO_SECOND;
}

// C types without an explicit unsigned form count as signed, character buffers included, and
// SQLBindParameter then records SQL_FALSE for the parameter.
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

// SetDescField receives integers inside its pointer argument. Going through intptr_t keeps the
// sign, so SQL_C_BINARY (-2) arrives as -2 and not as 65534.
void* Argument(intptr_t number)
{
    return reinterpret_cast<void*>(number);
}


// Returns the fallback when the attribute has no data or holds something other than an integer.
// GetAttribute can still throw, for example for an unknown attribute.
uint64_t AttributeNumber(Statement& statement, int32_t attribute, uint64_t fallback)
{
    uint64_t value = fallback;
    const AttributeData* data = statement.GetAttributes().GetAttribute(attribute);
    return data != nullptr && DSI::DSIAttributeValues::TryGetUnsigned(*data, value) ? value : fallback;
}

/// A connection information value as text (empty when there is none).
kelvra_wstring InfoText(Statement& statement, uint16_t infoType)
{
    const AttributeData* value = statement.GetConnection().GetInfo(infoType);
    if (value == nullptr || value->GetType() != ATTR_WSTRING || value->GetWStringValue() == nullptr)
    {
        return kelvra_wstring("");
    }
    return *value->GetWStringValue();
}

// A null next tells the caller to stay in the current state. Otherwise ownership of the new state
// moves out with the result.
StateReturn Outcome(std::unique_ptr<StatementState> next, SQLRETURN result)
{
    StateReturn outcome;
    outcome.next = std::move(next);
    outcome.result = result;
    return outcome;
}

} // namespace

// Throws in every case, so code after a call to it is not reached. Several functions here end in
// such a call without returning a value.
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


// ---- Bindings.

void StatementState::SQLBindCol(SQLUSMALLINT column, SQLSMALLINT cType, void* buffer, SQLLEN bufferLength,
                                SQLLEN* indicator)
{
    // Column 0 is the bookmark column in ODBC. Bookmarks are not offered, so it is refused before
    // any descriptor is touched.
    if (column == 0)
    {
        Refuse(DIAG_OPTL_FEAT_NOT_IMPLD, "BookmarkColumnNotSupported");
    }
    if (!TypeConversionInfo::s_instance.IsSupportedCType(cType))
    {
        Refuse(DIAG_OPTL_FEAT_NOT_IMPLD, "SqlCTypeNotSupported");
    }
    // A maximum of 0 means that the data source states no limit. With a maximum of 100, column 100
    // is accepted and 101 is refused. If the information is missing or not an integer, the check
    // is skipped.
    uint64_t maximum = 0;
    const AttributeData* maximumColumns = m_statement.GetConnection().GetInfo(SQL_MAX_COLUMNS_IN_SELECT);
    if (maximumColumns != nullptr && DSI::DSIAttributeValues::TryGetUnsigned(*maximumColumns, maximum) &&
        maximum != 0 && maximum < column)
    {
        Refuse(DIAG_INVALID_DSCPTR_INDEX, "InvalidDescIndex");
    }
    AppDescriptor& ard = m_statement.GetCurrentARD();
    // Held over the whole group of writes. DoFetchScroll and DoExtendedFetch take the same lock,
    // so a fetch sees either the old binding or the complete new one.
    CriticalSectionLock lock(ard.GetLock());
    // A null buffer unbinds the column, whatever the other arguments say, the indicator included.
    if (buffer == nullptr)
    {
        ard.DropRecord(column);
        return;
    }
    try
    {
        // Type and length go in before the data pointer, because setting that pointer runs the
        // consistency check against them. The one indicator argument fills two fields: the place
        // for the length and the place for the null marker.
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

// Validates the arguments first and then writes both sides of the binding: the application's
// buffer into the APD and the SQL type into the IPD. Refusals before the locks leave both
// descriptors untouched.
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
    // A pure output parameter of character or binary type needs a place to write to. A null buffer
    // that claims a positive length is contradictory and is refused; a length of 0 passes.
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
    // The counts from before the first write let the catch block tell a new record from an
    // existing one. If the APD had 2 records and binding parameter 3 fails, the count is now 3 and
    // record 3 is dropped. Rebinding parameter 2 leaves the count equal, so its record stays.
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
        // The SQL type decides which IPD fields the size arguments fill. A VARCHAR of size 50 sets
        // the length to 50, a DECIMAL(10,2) sets precision 10 and scale 2, and a timestamp with 3
        // decimal digits sets precision 3. For integers both arguments are ignored and just the
        // signedness is recorded. A type outside these groups, such as a date, keeps what setting
        // the concise type gave it.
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
            // SetField reads the value through the pointer, unlike SetDescField, which takes the
            // number inside it. That is why a local's address is passed.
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

// Returns null for each accepted option, so this default leaves the state unchanged. SQL_CLOSE and
// SQL_DROP need no work here; a state that holds a cursor has to close it in its own version.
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
        // In ODBC, setting the count to 0 removes the records above it, which unbinds every column
        // at once. Record number 0 addresses the header.
        ard.SetDescField(0, SQL_DESC_COUNT, Argument(0), 0);
        break;
    }
    case SQL_RESET_PARAMS:
    {
        AppDescriptor& apd = m_statement.GetCurrentAPD();
        CriticalSectionLock lock(apd.GetLock());
        // Releases the parameter bindings in the same way, through the APD's count. The IPD is
        // left as it is.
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
    // Outside a cancelable function there is nothing to stop, and the call succeeds without
    // effect. The query manager may be null during a cancelable call, for instance while DoPrepare
    // has dropped the old one and is still preparing the next.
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

// The default for states without an open cursor. A state that has one must override this, or the
// application could not close it.
std::unique_ptr<StatementState> StatementState::SQLCloseCursor()
{
    ThrowInvalidCursorState();
}

// The base class refuses calls that depend on a result or on pending parameter data. A state in
// which such a call is legal overrides it, usually by passing on to the matching Do function.
void StatementState::SQLDescribeColW(SQLUSMALLINT, void*, SQLSMALLINT, SQLSMALLINT*, SQLSMALLINT*, SQLULEN*,
                                     SQLSMALLINT*, SQLSMALLINT*)
{
    ThrowSequenceError();
}

void StatementState::SQLDescribeParam(SQLUSMALLINT parameter, SQLSMALLINT* dataType, SQLULEN* parameterSize,
                                      SQLSMALLINT* decimalDigits, SQLSMALLINT* nullable)
{
    // Parameter descriptions belong to a statement prepared by SQLPrepare. DoExecDirect and
    // DoExecuteCatalogFunction clear this flag, so after them the call is a sequence error even
    // though a query manager may exist.
    if (!m_statement.GetPreparedBySQLPrepare())
    {
        ThrowSequenceError();
    }
    DoDescribeParam(parameter, dataType, parameterSize, decimalDigits, nullable);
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

StateReturn StatementState::SQLPrepareW(const void* text, int32_t length)
{
    return DoPrepare(text, length);
}

void StatementState::SQLRowCount(SQLLEN*)
{
    ThrowSequenceError();
}

void StatementState::SQLNumParams(SQLSMALLINT* count)
{
    // A null count pointer is accepted and ignored. Without a query manager the answer is 0
    // instead of an error.
    if (count != nullptr)
    {
        QueryManager* manager = m_statement.GetQueryManager();
        *count = manager != nullptr ? static_cast<SQLSMALLINT>(manager->GetNumParams()) : 0;
    }
}

void StatementState::SQLNumResultCols(SQLSMALLINT* count)
{
    // The IRD lock keeps the populated check and the count consistent with each other. An
    // unpopulated descriptor, as for a statement without a result, reports 0 columns.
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
    // The name is set through the connection because ODBC requires cursor names to be unique
    // within one connection, which a single statement could not check.
    m_statement.GetConnection().SetCursorNameForStatement(KelvraWStringHelper::ReadSQLWCHARText(name, length),
                                                          &m_statement);
}

void StatementState::SQLGetStmtAttrW(SQLINTEGER attribute, void* value, SQLINTEGER bufferLength,
                                     SQLINTEGER* stringLength)
{
    // A row number has meaning just while a cursor is positioned on a row, so the base version
    // refuses it before asking the attribute store. A state with a cursor has to answer it itself.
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
    // These fields exist in descriptors but cannot be asked for through SQLColAttribute. A true
    // result does not prove that the field exists: DoColAttributeAllFields still checks its type.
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

// Serves a statement that has no result set to describe: the column count is the one field with an
// answer, and a request for another is refused as not being a cursor specification.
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

// Answers one field of one column. The field is checked before the column number, so a call that
// has both wrong reports the field. String fields go to charAttribute and integer fields to
// numericAttribute.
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
    // Covers a column number above the result's column count as well as an empty descriptor.
    if (!ird.HasRecord(column))
    {
        Refuse(DIAG_INVALID_DSCPTR_INDEX, "InvalidDescIndex");
    }
    const int16_t conciseType = ReadNumber<int16_t>(ird, listener, column, SQL_DESC_CONCISE_TYPE);
    int16_t answered = static_cast<int16_t>(field);
    // Two fields are answered from another one when a number is wanted. SQL_DESC_LENGTH of an
    // approximate numeric column returns its precision, and SQL_DESC_OCTET_LENGTH of an exact
    // numeric column returns its display size. The field type below is looked up for the replaced
    // field, so its width is right for the read.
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
    // A string field returns here, leaving numericAttribute unwritten. The length is received in
    // 32 bits and narrowed for the caller.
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
    // Each width is read in its own type and then widened, which keeps the sign. A concise type of
    // -9 read as int16 stays -9, while read as uint16 it would become 65527.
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
        // Field types that are neither strings nor integers, such as pointers, have no form in
        // which this call could return them.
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

// Each output pointer may be null and is then skipped. The IRD lock spans all the reads, so the
// values returned describe the same result.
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
    // The name is also read when just its length is wanted, so an application can ask for the size
    // first and pass a null buffer.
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
    // The size of an approximate numeric column is its precision when the driver is configured
    // that way. In the remaining cases the length field is the size.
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
    // For a time or timestamp this is the fractional-seconds precision, so TIMESTAMP(3) gives 3.
    // Other types give the scale, so DECIMAL(10,2) gives 2.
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

// The IPD version of DoDescribeCol. It reads what SQLBindParameter or InternalPrepare stored
// there, which means that a description can reflect the application's own binding when the IPD is
// not populated automatically.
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
    // Stricter than for columns: intervals with seconds also report their precision, just exact
    // numeric types report a scale, and everything else gives a plain 0 without reading the
    // descriptor.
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

// ---- Preparing and executing.

QueryManager& StatementState::GetQueryManagerOrThrow()
{
    // For paths that cannot work without a prepared or executed query. The statement keeps
    // ownership, so the reference is valid only until the next ReplaceQueryManager.
    QueryManager* manager = m_statement.GetQueryManager();
    if (manager == nullptr)
    {
        throw ODBCInternalException(kelvra_wstring("InvalidQueryMgr"));
    }
    return *manager;
}

// False without a query manager, without a current result and for a result that is just a row
// count. The answer picks state 3 over 2 after a prepare and state 5 over 4 after an execution.
bool StatementState::HasResultSetNow()
{
    QueryManager* manager = m_statement.GetQueryManager();
    DSI::IResult* result = manager != nullptr ? manager->GetCurrentResult() : nullptr;
    return result != nullptr && result->GetResultType() == DSI::DSI_RESULT_SET;
}

// The origin must match the values of NeedDataSource, as it is cast unchecked. Callers here pass 1
// for direct execution, 2 for a prepared statement with a result set and 3 for one without.
std::unique_ptr<StatementState> StatementState::MakeNeedDataState(int origin)
{
    return std::unique_ptr<StatementState>(new StatementState8(m_statement, static_cast<NeedDataSource>(origin)));
}

// Has to be called from inside a catch block, because it posts the exception being handled. The
// error is turned into SQL_ERROR together with a move to state 1, so the caller must not rethrow
// as well.
StateReturn StatementState::PostAndFallBack(const char* functionName)
{
    CallErrors::PostCurrentException(m_statement.GetDiagManager(), m_statement.GetLog(), CLASS_NAME, functionName);
    return Outcome(std::unique_ptr<StatementState>(new StatementState1(m_statement)), SQL_ERROR);
}

// Turns the text into a query manager and brings the descriptors in line with it. The statement's
// current manager is not touched: the new one is returned, and the caller installs it when nothing
// has failed.
std::unique_ptr<QueryManager> StatementState::InternalPrepare(const void* text, int32_t length, bool isDirect)
{
    kelvra_wstring sql = KelvraWStringHelper::ReadSQLWCHARStatement(text, length);
    Support::ILogger* log = m_statement.GetLog();
    if (StatementUtilities::GetDriverNumber(m_statement, DSI::DSI_DRIVER_LOG_PREPARED_QUERY, 4) == 4 &&
        (kelvra_trace_mode || (log != nullptr && log->GetLogLevel() >= LOG_DEBUG)))
    {
        // Statement text may carry secrets (storage keys in DDL): debug level only.
        CallLog::Debug(log, CLASS_NAME, "InternalPrepare", "Preparing query: %s",
                       sql.GetAsAnsiString(ENC_UTF_8).c_str());
    }
    // Translation runs after the log line, so the log shows the text as the application sent it.
    // The setting counts as 0 when the driver does not define it, and the text then goes to the
    // engine unchanged.
    if (StatementUtilities::GetDriverNumber(m_statement, DSI::DSI_DRIVER_TRANSLATE_SQL_TO_NATIVE, 0) == 1)
    {
        kelvra_wstring native;
        m_statement.GetDSIStatement()->GetParentConnection()->ToNativeSQL(sql, native);
        sql = native;
    }
    try
    {
        DSI::IDataEngine* engine = m_statement.GetDataEngine();
        if (engine == nullptr)
        {
            throw ODBCInternalException(kelvra_wstring("InvalidQueryMgr"));
        }
        // The engine has to know about direct execution before Prepare, which is the call that can
        // make use of it.
        if (isDirect)
        {
            engine->SetDirectExecute();
        }
        std::unique_ptr<DSI::IQueryExecutor> dsiExecutor(engine->Prepare(sql));
        std::unique_ptr<QueryManager> manager(new SQLQueryManager(std::move(dsiExecutor), m_statement));
        ImplParamDescriptor& ipd = m_statement.GetIPD();
        // dsiExecutor is empty after the move into the query manager, so the raw pointer is
        // fetched back from its new owner.
        DSI::IQueryExecutor* executor = manager->GetQueryExecutor()->GetDSIQueryExecutor();
        const bool autoIpd = AttributeNumber(m_statement, SQL_ATTR_ENABLE_AUTO_IPD, SQL_FALSE) == SQL_TRUE;
        // Two ways of treating the IPD. For direct execution, or with automatic population off,
        // the application's own records stay and are merely updated. Otherwise they are dropped
        // and rebuilt from the engine's parameters, and a statement without parameters ends with
        // an empty IPD.
        if (isDirect || !autoIpd)
        {
            if (manager->GetNumParams() > 0)
            {
                ipd.UpdateParameters(executor);
            }
        }
        else
        {
            ipd.DropRecords();
            if (manager->GetNumParams() > 0)
            {
                ipd.PopulateParameters(executor);
            }
        }
        // A prepared statement can be described before it runs, so its columns are loaded now.
        // Direct execution leaves this to InternalExecute, where the real result is known.
        if (!isDirect)
        {
            DSI::IResult* result = manager->GetCurrentResult();
            m_statement.GetIRD().PopulateRecords(result != nullptr ? result->GetSelectColumns() : nullptr);
        }
        return manager;
    }
    catch (const std::bad_alloc&)
    {
        // Turned into an ErrorException so that DoPrepare treats it like other statement errors
        // and the application gets a diagnostic record.
        throw ErrorException(DIAG_GENERAL_ERROR, ODBC_ERROR, kelvra_wstring("MemAllocErr"), -1, -1);
    }
}

StateReturn StatementState::DoPrepare(const void* text, int32_t length)
{
    // If the transaction cannot begin, the call fails with the state and the earlier query manager
    // unchanged.
    if (!m_statement.GetConnection().BeginTransaction(&m_statement))
    {
        return Outcome(nullptr, SQL_ERROR);
    }
    const int state = GetNumber();
    try
    {
        // The old query is released before the new one is prepared, so the engine does not have
        // both open at once. The prepared flag is set last, after the steps that can fail.
        m_statement.ReplaceQueryManager(nullptr);
        m_statement.ReplaceQueryManager(InternalPrepare(text, length, false));
        m_statement.SetPreparedBySQLPrepare(true);
    }
    catch (const ErrorException& error)
    {
        // Decides whether a failed prepare changes the state. State 1 has nothing to fall back to,
        // so the error is rethrown. In states 2 and 3 a bad pointer or length is rethrown too,
        // while another error, such as one from the engine, is posted and leads to state 1. Errors
        // with a custom SQLSTATE do not count as argument errors.
        const DiagState key = error.GetStateKey();
        const bool argumentError =
            !error.HasCustomState() && (key == DIAG_INVALID_NULL_PTR || key == DIAG_INVALID_STR_OR_BUFFER_LENGTH);
        if (state == 1 || ((state == 2 || state == 3) && argumentError))
        {
            throw;
        }
        return PostAndFallBack("SQLPrepareW");
    }
    catch (...)
    {
        // Exceptions of other kinds lead to the fallback just from state 4. Elsewhere they go to
        // the caller unchanged.
        if (state != 4)
        {
            throw;
        }
        return PostAndFallBack("SQLPrepareW");
    }
    if (HasResultSetNow())
    {
        return Outcome(std::unique_ptr<StatementState>(new StatementState3(m_statement)), SQL_SUCCESS);
    }
    return Outcome(std::unique_ptr<StatementState>(new StatementState2(m_statement)), SQL_SUCCESS);
}

// Takes the APD lock before the IPD lock, the same order as SQLBindParameter; reversing it in one
// place could deadlock two threads. Both are held until execution ends, so a rebinding has to
// wait.
SQLRETURN StatementState::InternalExecute(QueryManager& manager)
{
    AppDescriptor& apd = m_statement.GetCurrentAPD();
    ImplParamDescriptor& ipd = m_statement.GetIPD();
    CriticalSectionLock apdLock(apd.GetLock());
    CriticalSectionLock ipdLock(ipd.GetLock());
    QueryExecutor* executor = manager.GetQueryExecutor();
    // Reset clears what an earlier execution left in the executor, so it has to come before the
    // error check and before Execute.
    executor->Reset();
    executor->CheckExecuteErrors();
    apd.CaptureBindOffset();
    // The last point at which a cancel request that arrived during the setup can stop the
    // statement before the engine starts to work.
    m_statement.CheckAndThrowCanceledOperation();
    const SQLRETURN result = executor->Execute();
    // With SQL_NEED_DATA the execution is still waiting for parameter values, so there is no
    // result to announce or describe yet. Otherwise the row descriptor is refilled, with null when
    // the statement left no result.
    if (result != SQL_NEED_DATA)
    {
        DSI::IResult* current = manager.GetCurrentResult();
        if (current != nullptr)
        {
            m_statement.GetDiagManager().OnNewResult(*current);
        }
        m_statement.GetIRD().PopulateRecords(current != nullptr ? current->GetSelectColumns() : nullptr);
    }
    return result;
}

SQLRETURN StatementState::DoExecute()
{
    return InternalExecute(GetQueryManagerOrThrow());
}

StateReturn StatementState::DoExecDirect(const void* text, int32_t length)
{
    const int state = GetNumber();
    try
    {
        // Cleared before anything can fail, so the statement no longer counts as prepared even if
        // the direct execution ends in an error.
        m_statement.SetPreparedBySQLPrepare(false);
        m_statement.ReplaceQueryManager(nullptr);
        m_statement.ReplaceQueryManager(InternalPrepare(text, length, true));
        const SQLRETURN result = InternalExecute(GetQueryManagerOrThrow());
        // The next state follows from what happened: missing parameter data gives state 8, a
        // result set gives state 5, and a row count or no result gives state 4.
        std::unique_ptr<StatementState> next;
        if (result == SQL_NEED_DATA)
        {
            next = MakeNeedDataState(1);
        }
        else if (HasResultSetNow())
        {
            next.reset(new StatementState5(m_statement));
        }
        else
        {
            next.reset(new StatementState4(m_statement));
        }
        return Outcome(std::move(next), result);
    }
    catch (...)
    {
        CallLog::CurrentException(m_statement.GetLog(), CLASS_NAME, "SQLExecDirectW");
        // The query manager may be installed although its execution failed, so it is removed on
        // both paths: the rethrow from state 1 and the fallback to it.
        m_statement.ReplaceQueryManager(nullptr);
        if (state == 1)
        {
            throw;
        }
        return PostAndFallBack("SQLExecDirectW");
    }
}

// Executes a statement prepared earlier and works out the next state. Exceptions from the
// execution are not caught here, so they reach the caller without a state change.
StateReturn StatementState::DoExecutePrepared()
{
    const int state = GetNumber();
    // State 4 can also be reached by direct execution, which leaves no prepared statement that
    // could be run again.
    if (state == 4 && !m_statement.GetPreparedBySQLPrepare())
    {
        ThrowSequenceError();
    }
    const SQLRETURN result = DoExecute();
    // Tests the lowest bit of the setting, so 1 and 3 switch it on while 0 and 2 do not. An
    // undefined setting counts as 0.
    const bool fromResult = (StatementUtilities::GetDriverNumber(m_statement, DSI::DSI_DRIVER_NEXT_STATE_FROM_RESULT, 0) & 1) != 0;
    std::unique_ptr<StatementState> next;
    if (state == 4 && result != SQL_NEED_DATA)
    {
        // A re-execution keeps the executed state.
        return Outcome(nullptr, result);
    }
    // With the setting on, the actual result decides; without it, the state from the prepare does.
    // For example, a statement in state 2 whose execution yields a result set goes to state 5 with
    // the setting and to state 4 without it. State 4 gets this far just with SQL_NEED_DATA and
    // counts as having no result set.
    const bool resultSet = state == 4 ? false : (fromResult ? HasResultSetNow() : state == 3);
    if (result == SQL_NEED_DATA)
    {
        next = MakeNeedDataState(resultSet ? 2 : 3);
    }
    else if (resultSet)
    {
        next.reset(new StatementState5(m_statement));
    }
    else
    {
        next.reset(new StatementState4(m_statement));
    }
    return Outcome(std::move(next), result);
}

StateReturn StatementState::DoExecuteCatalogFunction(CatalogFunctionId id, const std::vector<Variant>& arguments)
{
    try
    {
        const bool metadataId = AttributeNumber(m_statement, SQL_ATTR_METADATA_ID, SQL_FALSE) == SQL_TRUE;
        // The argument checks run before the old query manager is dropped, so a refused call from
        // state 1 leaves the statement as it was.
        CatalogFunctionUtilities::ValidateParametersForCatalogFunction(&m_statement, id, arguments, metadataId);
        CatalogFunctionUtilities::CheckOptionalFeaturesSupportedForCatalogFunction(&m_statement, id, arguments);
        // Certain argument combinations turn SQLTables into a different listing, for instance of
        // schemas alone. The metadata table is chosen by this effective function, not by the one
        // that was called.
        const CatalogFunctionId effective =
            StatementUtilities::CheckForSQLTablesSpecialCases(id, arguments, metadataId);
        const DSI::DSIMetadataTableID tableId = CatalogFunctionInfo::GetMetadataTableId(effective);
        std::vector<Variant> effectiveArguments(arguments);
        // The arguments were copied first because the caller's vector is const and the catalog in
        // position 0 is replaced.
        if (tableId == DSI::DSI_SCHEMAONLY_METADATA && !effectiveArguments.empty())
        {
            // The schemas of the current catalog.
            effectiveArguments[0] = Variant(CatalogFunctionUtilities::GetCurrentCatalog(&m_statement, false));
        }
        m_statement.ReplaceQueryManager(nullptr);
        DSI::IDataEngine* engine = m_statement.GetDataEngine();
        if (engine == nullptr)
        {
            throw ODBCInternalException(kelvra_wstring("InvalidQueryMgr"));
        }
        const kelvra_wstring escape = InfoText(m_statement, SQL_SEARCH_PATTERN_ESCAPE);
        const kelvra_wstring quote = InfoText(m_statement, SQL_IDENTIFIER_QUOTE_CHAR);
        m_statement.CheckAndThrowCanceledOperation();
        std::unique_ptr<DSI::IResult> result(
            engine->MakeNewMetadataResult(tableId, effectiveArguments, escape, quote, metadataId));
        if (result == nullptr)
        {
            throw ODBCInternalException(kelvra_wstring("InvalidExecResults"));
        }
        // The columns are read while result still owns the object. The next statement moves it
        // into the query manager and leaves the local pointer empty, so these two must not be
        // swapped.
        m_statement.GetIRD().PopulateRecords(result->GetSelectColumns());
        m_statement.ReplaceQueryManager(
            std::unique_ptr<QueryManager>(new CatalogQueryManager(std::move(result), m_statement)));
        // A catalog result has no prepared text behind it. With the flag cleared, DoMoreResults
        // goes to state 1 when it runs out of results, and SQLDescribeParam is refused.
        m_statement.SetPreparedBySQLPrepare(false);
        return Outcome(std::unique_ptr<StatementState>(new StatementState5(m_statement)), SQL_SUCCESS);
    }
    catch (...)
    {
        if (GetNumber() == 1)
        {
            throw;
        }
        return PostAndFallBack("ExecuteCatalogFunction");
    }
}

// Reports what happens to cursors when a transaction ends, asked separately for commit and
// rollback. Closing the cursor is the answer when the connection has no usable value. A completion
// type other than the two is refused.
uint16_t StatementState::GetCursorBehavior(int16_t completionType)
{
    if (completionType != SQL_COMMIT && completionType != SQL_ROLLBACK)
    {
        Refuse(DIAG_GENERAL_ERROR, "InvalidTransType");
    }
    const AttributeData* value = m_statement.GetConnection().GetInfo(
        completionType == SQL_COMMIT ? SQL_CURSOR_COMMIT_BEHAVIOR : SQL_CURSOR_ROLLBACK_BEHAVIOR);
    uint64_t behavior = SQL_CB_CLOSE;
    if (value == nullptr || !DSI::DSIAttributeValues::TryGetUnsigned(*value, behavior))
    {
        return SQL_CB_CLOSE;
    }
    return static_cast<uint16_t>(behavior);
}

// ---- Results.

SQLRETURN StatementState::DoFetchScroll(SQLSMALLINT orientation, SQLLEN offset)
{
    AppDescriptor& ard = m_statement.GetCurrentARD();
    ImplRowDescriptor& ird = m_statement.GetIRD();
    CriticalSectionLock lock(ard.GetLock());
    const uint64_t rowsetSize = ard.GetHeaderHeld().m_arraySize;
    // The IRD's lock is the API lock, which this call holds.
    const DescriptorHeader& irdHeader = ird.GetHeaderHeld();
    return GetQueryManagerOrThrow().FetchRowset(orientation, offset, rowsetSize,
                                                static_cast<SQLUSMALLINT*>(irdHeader.m_arrayStatusPtr),
                                                static_cast<uint64_t*>(irdHeader.m_rowsProcessedPtr));
}

SQLRETURN StatementState::DoExtendedFetch(SQLUSMALLINT orientation, SQLLEN offset, SQLULEN* rowCount,
                                          SQLUSMALLINT* rowStatus)
{
    // Unlike DoFetchScroll, this uses the SQL_ROWSET_SIZE attribute, which has a default of 1, and
    // the pointers passed in the call. The array size in the ARD plays no part.
    QueryManager& manager = GetQueryManagerOrThrow();
    const uint64_t rowsetSize = AttributeNumber(m_statement, SQL_ROWSET_SIZE, 0);
    AppDescriptor& ard = m_statement.GetCurrentARD();
    CriticalSectionLock lock(ard.GetLock());
    // A local takes the count because the caller's pointer may be null. It starts at 0, which is
    // what the caller sees when the fetch reports no rows.
    uint64_t fetched = 0;
    const SQLRETURN result =
        manager.FetchRowset(static_cast<int16_t>(orientation), offset, rowsetSize, rowStatus, &fetched);
    if (rowCount != nullptr)
    {
        *rowCount = fetched;
    }
    return result;
}

void StatementState::DoRowCount(SQLLEN* count)
{
    // Returns before the query manager is asked for, so a null pointer succeeds even when there is
    // none.
    if (count == nullptr)
    {
        return;
    }
    DSI::IResult* result = GetQueryManagerOrThrow().GetCurrentResult();
    uint64_t rows = 0;
    // A statement that left no result at all (DDL, in some data stores) has
    // no count: unknown, like a result without one.
    if (result == nullptr || !result->GetRowCount(rows))
    {
        *count = -1;
        return;
    }
    // The DSI count is unsigned, but SQLLEN is signed. A count of 9223372036854775808, one above
    // INT64_MAX, would turn negative in the conversion, so -1 (unknown) is returned and a warning
    // carries the real number.
    if (rows > static_cast<uint64_t>(INT64_MAX))
    {
        const std::string text = std::to_string(rows);
        CallLog::Info(m_statement.GetLog(), CLASS_NAME, "SQLRowCount",
                      "Rowcount returned from DSII (%s) was truncated. Returning ROW_COUNT_UNKNOWN instead.",
                      text.c_str());
        m_statement.GetDiagManager().PostWarning(DIAG_GENERAL_WARNING, ODBC_ERROR,
                                                 kelvra_wstring("SQLRowcountTruncation"),
                                                 std::vector<kelvra_wstring>(1, kelvra_wstring(text)), -1, -1);
        *count = -1;
        return;
    }
    *count = static_cast<SQLLEN>(rows);
}

// Moves to the next result of the current query and picks the matching state. The same query
// manager stays in use; just its current result changes.
StateReturn StatementState::DoMoreResults()
{
    if (!m_statement.GetConnection().BeginTransaction(&m_statement))
    {
        return Outcome(nullptr, SQL_ERROR);
    }
    QueryManager& manager = GetQueryManagerOrThrow();
    const bool fromExecuted = GetNumber() == 4;
    if (manager.MoveToNextResult())
    {
        DSI::IResult* result = manager.GetCurrentResult();
        if (result == nullptr)
        {
            throw ODBCInternalException(kelvra_wstring("InvalidStmtResultType"));
        }
        // The row descriptor and the diagnostics have to describe the new result before the
        // application can ask about it, hence both updates come ahead of the state choice.
        m_statement.GetIRD().PopulateRecords(result->GetSelectColumns());
        m_statement.GetDiagManager().OnNewResult(*result);
        switch (result->GetResultType())
        {
        case DSI::DSI_RESULT_SET:
            return Outcome(std::unique_ptr<StatementState>(new StatementState5(m_statement)), SQL_SUCCESS);
        // A further row count while already in state 4 needs no new state object, so null is
        // returned there.
        case DSI::DSI_ROW_COUNT:
            return Outcome(fromExecuted ? nullptr : std::unique_ptr<StatementState>(new StatementState4(m_statement)),
                           SQL_SUCCESS);
        default:
            throw ODBCInternalException(kelvra_wstring("InvalidStmtResultType"));
        }
    }
    m_statement.GetDiagManager().OnNoResult();
    std::unique_ptr<StatementState> next;
    // With no results left, a prepared statement goes back to its prepared state so that it can be
    // executed again: state 2 when coming from state 4, state 3 otherwise. One that was executed
    // directly or came from a catalog function returns to state 1.
    if (m_statement.GetPreparedBySQLPrepare())
    {
        // The cast gives both branches of the conditional a common pointer type, since the two
        // state classes do not convert to each other.
        next.reset(fromExecuted ? static_cast<StatementState*>(new StatementState2(m_statement))
                                : new StatementState3(m_statement));
    }
    else
    {
        next.reset(new StatementState1(m_statement));
    }
    return Outcome(std::move(next), SQL_NO_DATA);
}

} // namespace ODBC
} // namespace Kelvra
