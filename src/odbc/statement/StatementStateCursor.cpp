#include "odbc/statement/StatementStateCursor.h"

#include "dsi/core/IConnection.h"
#include "dsi/properties/DSIAttributeValues.h"
#include "dsi/results/IResult.h"
#include "odbc/attributes/Attributes.h"
#include "odbc/connection/Connection.h"
#include "odbc/descriptors/AppDescriptor.h"
#include "odbc/descriptors/AppDescriptorRecord.h"
#include "odbc/descriptors/ImplRowDescriptor.h"
#include "odbc/diagnostics/ODBCInternalException.h"
#include "odbc/query/QueryManager.h"
#include "odbc/statement/Statement.h"
#include "odbc/statement/StatementAttributes.h"
#include "odbc/statement/StatementState1.h"
#include "odbc/statement/StatementState3.h"
#include "odbc/statement/StatementState4.h"
#include "odbc/statement/StatementState6.h"
#include "odbc/statement/StatementState7.h"
#include "support/settings/AttributeData.h"
#include "support/threads/CriticalSection.h"
#include "support/types/SqlCData.h"
#include "support/types/SqlCTypeMetadata.h"
#include "support/exceptions/ErrorException.h"

namespace Kelvra {
namespace ODBC {

using namespace Kelvra::Support;

std::unique_ptr<StatementState> StatementStateCursor::SQLCancel()
{
    if (m_statement.IsInCancelableFunction())
    {
        return StatementState::SQLCancel();
    }
    if (!m_statement.CancelClosesIdleCursor())
    {
        return nullptr;
    }
    if (m_statement.GetDiagManager().GetODBCVersion() == SQL_OV_ODBC2)
    {
        m_statement.GetDiagManager().PostWarning(DIAG_CANCEL_TREATED_AS_CLOSE, ODBC_ERROR,
                                                 kelvra_wstring("CancelTreatedAsCloseWarn"), -1, -1);
    }
    return CloseCursorState();
}

std::unique_ptr<StatementState> StatementStateCursor::CloseCursorState()
{
    QueryManager* manager = m_statement.GetQueryManager();
    if (manager != nullptr)
    {
        manager->CloseCursor();
        manager->NotifyDoneWithResults();
    }
    if (m_statement.GetPreparedBySQLPrepare())
    {
        m_statement.GetAttributes().RevertToSavedSettings();
        // Closing empties the row descriptor, but the prepared statement
        // still describes its result until it is executed again.
        DSI::IResult* result = manager != nullptr ? manager->GetCurrentResult() : nullptr;
        if (result != nullptr)
        {
            m_statement.GetIRD().PopulateRecords(result->GetSelectColumns());
        }
        return std::unique_ptr<StatementState>(new StatementState3(m_statement));
    }
    m_statement.ReplaceQueryManager(nullptr);
    m_statement.GetAttributes().RevertToSavedSettings();
    return std::unique_ptr<StatementState>(new StatementState1(m_statement));
}

std::unique_ptr<StatementState> StatementStateCursor::SQLCloseCursor()
{
    return CloseCursorState();
}

StateReturn StatementStateCursor::SQLColAttributeW(SQLUSMALLINT column, SQLUSMALLINT field, void* charAttribute,
                                                   SQLSMALLINT bufferLength, SQLSMALLINT* stringLength,
                                                   SQLLEN* numericAttribute)
{
    DoColAttributeAllFields(column, field, charAttribute, bufferLength, stringLength, numericAttribute);
    return StateReturn();
}

void StatementStateCursor::SQLDescribeColW(SQLUSMALLINT column, void* name, SQLSMALLINT bufferLength,
                                           SQLSMALLINT* nameLength, SQLSMALLINT* dataType, SQLULEN* columnSize,
                                           SQLSMALLINT* decimalDigits, SQLSMALLINT* nullable)
{
    DoDescribeCol(column, name, bufferLength, nameLength, dataType, columnSize, decimalDigits, nullable);
}

StatementStateCursor::StatementStateCursor(Statement& statement) : StatementState(statement)
{
}

StatementStateCursor::~StatementStateCursor()
{
}

StateReturn StatementStateCursor::EndTransaction(int16_t completionType, bool flag)
{
    StateReturn outcome;
    const uint16_t behavior = GetCursorBehavior(completionType);
    if (behavior == SQL_CB_PRESERVE)
    {
        return outcome;
    }
    QueryManager* manager = m_statement.GetQueryManager();
    if (manager != nullptr)
    {
        manager->CloseCursor();
    }
    if (behavior == SQL_CB_CLOSE && flag)
    {
        outcome.next.reset(new StatementState4(m_statement));
    }
    else if (behavior == SQL_CB_CLOSE && m_statement.GetPreparedBySQLPrepare())
    {
        outcome.next.reset(new StatementState3(m_statement));
    }
    else
    {
        outcome.next.reset(new StatementState1(m_statement));
    }
    return outcome;
}

StateReturn StatementStateCursor::SQLExecDirectW(const void*, int32_t)
{
    ThrowInvalidCursorState();
}

StateReturn StatementStateCursor::SQLExecute()
{
    if (m_statement.GetPreparedBySQLPrepare())
    {
        ThrowInvalidCursorState();
    }
    ThrowSequenceError();
}

StateReturn StatementStateCursor::SQLExtendedFetch(SQLUSMALLINT orientation, SQLLEN offset, SQLULEN* rowCount,
                                                   SQLUSMALLINT* rowStatus)
{
    if (GetNumber() == 6)
    {
        ThrowSequenceError();
    }
    StateReturn outcome;
    outcome.result = DoExtendedFetch(orientation, offset, rowCount, rowStatus);
    if (GetNumber() == 5)
    {
        outcome.next.reset(new StatementState7(m_statement));
    }
    return outcome;
}

StateReturn StatementStateCursor::SQLFetch()
{
    return SQLFetchScroll(SQL_FETCH_NEXT, 0);
}

StateReturn StatementStateCursor::SQLFetchScroll(SQLSMALLINT orientation, SQLLEN offset)
{
    if (GetNumber() == 7)
    {
        ThrowSequenceError();
    }
    StateReturn outcome;
    outcome.result = DoFetchScroll(orientation, offset);
    if (GetNumber() == 5)
    {
        outcome.next.reset(new StatementState6(m_statement));
    }
    return outcome;
}

std::unique_ptr<StatementState> StatementStateCursor::SQLFreeStmt(SQLUSMALLINT option)
{
    if (option == SQL_CLOSE)
    {
        return CloseCursorState();
    }
    return StatementState::SQLFreeStmt(option);
}

namespace {

/// Columns up to this number keep their own SQLGetData target.
const SQLUSMALLINT CACHED_GETDATA_COLUMNS = 4096;

} // namespace

bool StatementStateCursor::GetDataRequest::operator==(const GetDataRequest& other) const
{
    return m_bufferLength == other.m_bufferLength && m_cType == other.m_cType && m_hasRecord == other.m_hasRecord &&
           (!m_hasRecord || (m_recordLength == other.m_recordLength && m_recordType == other.m_recordType &&
                             m_recordPrecision == other.m_recordPrecision && m_recordScale == other.m_recordScale));
}

// Forced inline: one call for each SQLGetData.
__attribute__((always_inline)) inline StatementStateCursor::GetDataTarget&
StatementStateCursor::GetDataTargetOf(SQLUSMALLINT column)
{
    const size_t slot = column < CACHED_GETDATA_COLUMNS ? column + 1 : 0;
    if (m_getDataTargets.size() <= slot)
    {
        m_getDataTargets.resize(slot + 1);
    }
    std::unique_ptr<GetDataTarget>& target = m_getDataTargets[slot];
    if (target == nullptr)
    {
        target.reset(new GetDataTarget());
        target->m_cData.reset(new SqlCData(
            *m_statement.GetConnection().GetDSIConnection()->GetSqlCTypeMetadataFactory(), SQL_C_DEFAULT));
        target->m_isDescribed = false;
        target->m_isSettled = false;
    }
    if (slot == 0)
    {
        target->m_isDescribed = false;
    }
    return *target;
}

bool StatementStateCursor::DescribeGetDataTarget(GetDataTarget& target, SQLUSMALLINT column, SQLSMALLINT cType,
                                                 SQLLEN bufferLength)
{
    GetDataRequest request = {};
    request.m_bufferLength = bufferLength;
    request.m_cType = cType;
    if (cType == SQL_ARD_TYPE || cType == SQL_C_DEFAULT)
    {
        AppDescriptor& ard = m_statement.GetCurrentARD();
        CriticalSectionLock lock(ard.GetLock());
        const AppDescriptorRecord* record = ard.GetRecord(column);
        if (record == nullptr && cType == SQL_ARD_TYPE)
        {
            Refuse(DIAG_INVALID_DSCPTR_INDEX, "InvalidDescIndex");
        }
        if (record != nullptr)
        {
            request.m_hasRecord = true;
            request.m_recordType = record->GetConciseType();
            request.m_recordLength = record->GetMetadata().GetLengthOrIntervalPrecision();
            request.m_recordPrecision = record->GetMetadata().GetPrecision();
            request.m_recordScale = record->GetMetadata().GetScale();
        }
    }
    SqlCData& holder = *target.m_cData;
    if (target.m_isDescribed && request == target.m_request)
    {
        holder.ClearFields();
        return target.m_isSettled;
    }
    target.m_isDescribed = false;
    holder.SetSqlCType(cType == SQL_ARD_TYPE ? request.m_recordType : cType);
    SqlCTypeMetadata& metadata = *holder.GetMetadata();
    if (request.m_hasRecord)
    {
        metadata.SetLengthOrIntervalPrecision(request.m_recordLength);
        metadata.SetPrecision(request.m_recordPrecision);
        metadata.SetScale(request.m_recordScale);
    }
    else if (cType == SQL_C_CHAR)
    {
        metadata.SetLengthOrIntervalPrecision(static_cast<uint64_t>(bufferLength));
    }
    metadata.SetOctetLength(static_cast<uint64_t>(bufferLength));
    target.m_request = request;
    target.m_isDescribed = true;
    return false;
}

StateReturn StatementStateCursor::SQLGetData(SQLUSMALLINT column, SQLSMALLINT cType, void* buffer,
                                             SQLLEN bufferLength, SQLLEN* indicator)
{
    if (!IsPositioned())
    {
        ThrowInvalidCursorState();
    }
    GetDataTarget& target = GetDataTargetOf(column);
    SqlCData& holder = *target.m_cData;
    bool unchanged = false;
    if (cType != SQL_ARD_TYPE && cType != SQL_C_DEFAULT && target.m_isDescribed &&
        target.m_request.m_cType == cType && target.m_request.m_bufferLength == bufferLength)
    {
        // The row-by-row loop asks the same of a column on every row; without
        // an ARD record to read, the type and length are the whole request.
        holder.ClearFields();
        unchanged = target.m_isSettled;
    }
    else
    {
        unchanged = DescribeGetDataTarget(target, column, cType, bufferLength);
    }
    holder.SetBuffer(buffer);
    // Unsettled until the call ends well: a failure may leave the cursor
    // without what it would have made for this description.
    target.m_isSettled = false;
    GetQueryManagerOrThrow().GetData(column, &holder, reinterpret_cast<int64_t*>(indicator), unchanged);
    target.m_isSettled = true;
    return StateReturn();
}

StateReturn StatementStateCursor::QuickGetData(SQLUSMALLINT column, SQLSMALLINT cType, void* buffer,
                                               SQLLEN bufferLength, SQLLEN* indicator)
{
    // The target must be the one described for the column's last call, and
    // that call must have ended well: the cursor then holds what it made for it.
    const size_t slot = static_cast<size_t>(column) + 1;
    if (IsPositioned() && column < CACHED_GETDATA_COLUMNS && slot < m_getDataTargets.size() &&
        m_getDataTargets[slot] != nullptr && cType != SQL_ARD_TYPE && cType != SQL_C_DEFAULT)
    {
        GetDataTarget& target = *m_getDataTargets[slot];
        QueryManager* manager = m_statement.GetQueryManager();
        if (target.m_isDescribed && target.m_isSettled && target.m_request.m_cType == cType &&
            target.m_request.m_bufferLength == bufferLength && manager != nullptr)
        {
            SqlCData& holder = *target.m_cData;
            holder.ClearFields();
            holder.SetBuffer(buffer);
            if (manager->GetSettledData(column, &holder, reinterpret_cast<int64_t*>(indicator)))
            {
                return StateReturn();
            }
        }
    }
    return SQLGetData(column, cType, buffer, bufferLength, indicator);
}

StateReturn StatementStateCursor::QuickFetch()
{
    QueryManager* manager = m_statement.GetQueryManager();
    if (GetNumber() == 6 && manager != nullptr)
    {
        AppDescriptor& ard = m_statement.GetCurrentARD();
        CriticalSectionLock lock(ard.GetLock());
        if (ard.GetHeaderHeld().m_arraySize == 1)
        {
            // The IRD's lock is the API lock, which this call holds.
            const DescriptorHeader& irdHeader = m_statement.GetIRD().GetHeaderHeld();
            int16_t returnCode = SQL_SUCCESS;
            if (manager->FetchNextSingleRow(ard, static_cast<SQLUSMALLINT*>(irdHeader.m_arrayStatusPtr),
                                            static_cast<uint64_t*>(irdHeader.m_rowsProcessedPtr), returnCode))
            {
                StateReturn outcome;
                outcome.result = returnCode;
                return outcome;
            }
        }
    }
    return SQLFetch();
}

void StatementStateCursor::SQLGetStmtAttrW(SQLINTEGER attribute, void* value, SQLINTEGER bufferLength,
                                           SQLINTEGER* stringLength)
{
    if (attribute == SQL_ATTR_ROW_NUMBER && IsPositioned())
    {
        std::unique_ptr<AttributeData> row(
            AttributeData::MakeNewUIntNativeAttributeData(GetQueryManagerOrThrow().GetCursorRow()));
        int32_t length = 0;
        Attributes::ExtractAttrData(&m_statement.GetDiagManager(), row.get(), bufferLength, value, &length);
        if (stringLength != nullptr)
        {
            *stringLength = length;
        }
        return;
    }
    StatementState::SQLGetStmtAttrW(attribute, value, bufferLength, stringLength);
}

StateReturn StatementStateCursor::SQLMoreResults()
{
    return DoMoreResults();
}

StateReturn StatementStateCursor::SQLPrepareW(const void*, int32_t)
{
    ThrowInvalidCursorState();
}

void StatementStateCursor::SQLRowCount(SQLLEN* count)
{
    DoRowCount(count);
}

void StatementStateCursor::SQLSetCursorNameW(const void*, SQLSMALLINT)
{
    ThrowInvalidCursorState();
}

StateReturn StatementStateCursor::SQLSetPos(SQLSETPOSIROW, SQLUSMALLINT, SQLUSMALLINT)
{
    if (!IsPositioned())
    {
        ThrowInvalidCursorState();
    }
    uint64_t cursorType = SQL_CURSOR_FORWARD_ONLY;
    const AttributeData* value = m_statement.GetAttributes().GetAttribute(SQL_ATTR_CURSOR_TYPE);
    if (value != nullptr && DSI::DSIAttributeValues::TryGetUnsigned(*value, cursorType) &&
        cursorType != SQL_CURSOR_FORWARD_ONLY)
    {
        throw ODBCInternalException(kelvra_wstring("InvalidCursorType"));
    }
    // Nothing can be positioned on, updated or deleted in a forward-only cursor.
    Refuse(DIAG_INVALID_CURSOR_POS,
           GetQueryManagerOrThrow().IsCursorOnValidRow() ? "InvalidForwardSetPosOper" : "InvalidCursorPos");
}

void StatementStateCursor::SQLSetStmtAttrW(SQLINTEGER attribute, void* value, SQLINTEGER length)
{
    if (Statement::IsSpecialAttrToSetOnStmt(attribute))
    {
        ThrowInvalidCursorState();
    }
    StatementState::SQLSetStmtAttrW(attribute, value, length);
}

StateReturn StatementStateCursor::ExecuteCatalogFunction(CatalogFunctionId, const std::vector<Support::Variant>&)
{
    ThrowInvalidCursorState();
}

} // namespace ODBC
} // namespace Kelvra
