#include "odbc/connection/states/ConnectionState.h"

#include "dsi/core/IConnection.h"
#include "dsi/core/IDriver.h"
#include "odbc/attributes/Attributes.h"
#include "odbc/connection/Connection.h"
#include "odbc/connection/ConnectionAttributes.h"
#include "odbc/descriptors/AppDescriptor.h"
#include "odbc/diagnostics/ODBCInternalException.h"
#include "odbc/driver/Driver.h"
#include "odbc/driver/ODBCFunctionsHelper.h"
#include "odbc/environment/Environment.h"
#include "odbc/environment/EnvironmentAttributes.h"
#include "odbc/statement/Statement.h"
#include "odbc/utilities/KelvraWStringHelper.h"
#include "support/conversions/VoidPtrConverter.h"
#include "support/exceptions/ErrorException.h"
#include "support/numbers/NumberConverter.h"
#include "support/platform/DMCharacteristics.h"
#include "support/threads/SingletonWrapperT.h"

#include <sqlext.h>

#include <cstring>
#include <memory>

namespace Kelvra {
namespace ODBC {

using namespace Kelvra::Support;

namespace {

// Attributes of the DataDirect driver manager, meaningless to this driver.
const SQLINTEGER DATADIRECT_ATTRIBUTE_1 = 1041;
const SQLINTEGER DATADIRECT_ATTRIBUTE_2 = 1042;

[[noreturn]] void ThrowNullPointer()
{
    throw ErrorException(DIAG_INVALID_NULL_PTR, ODBC_ERROR, kelvra_wstring("InvalidNullParam"), -1, -1);
}

bool IsUnderDataDirect()
{
    const DMCharacteristics* manager = SingletonWrapperT<DMCharacteristics>::s_instance;
    return manager != nullptr && manager->GetName() == "DataDirect Driver Manager";
}

uint32_t ReadDriverSwitch(Connection* connection, DSI::DSIDriverPropertyKey key)
{
    try
    {
        const AttributeData* value = connection->GetParentEnvironment().GetDriver().GetDSIDriver()->GetProperty(key);
        return value != nullptr ? value->GetUInt32Value() : 0;
    }
    catch (const ErrorException&)
    {
        return 0;
    }
}

bool IsText(const AttributeData* value, const char* text)
{
    return value != nullptr && value->GetType() == ATTR_WSTRING && *value->GetWStringValue() == kelvra_wstring(text);
}

} // namespace

void ConnectionState::ThrowNoConnection()
{
    throw ErrorException(DIAG_CONN_NOT_OPEN, ODBC_ERROR, kelvra_wstring("NoEstConn"), -1, -1);
}

void ConnectionState::ThrowAlreadyConnected()
{
    throw ErrorException(DIAG_CONN_NAME_IN_USE, ODBC_ERROR, kelvra_wstring("ConnAlreadyEst"), -1, -1);
}

void ConnectionState::ThrowSequenceError()
{
    throw ErrorException(DIAG_FUNC_SQNCE_ERR, ODBC_ERROR, kelvra_wstring("FuncSeqErr"), -1, -1);
}

void ConnectionState::ThrowCannotBeSetNow()
{
    throw ErrorException(DIAG_ATTR_CANT_BE_SET_NOW, ODBC_ERROR, kelvra_wstring("AttrCantBeSetNow"), -1, -1);
}

void ConnectionState::ThrowInvalidTransType()
{
    throw ErrorException(DIAG_INVALID_TRANSACTION_OPCODE, ODBC_ERROR, kelvra_wstring("InvalidTransType"), -1, -1);
}

void ConnectionState::CheckCompletionType(SQLSMALLINT completionType)
{
    if (completionType != SQL_COMMIT && completionType != SQL_ROLLBACK)
    {
        ThrowInvalidTransType();
    }
}

SQLRETURN ConnectionState::SQLAllocHandle(Connection* connection, SQLSMALLINT handleType, void*, void** outputHandle)
{
    if (handleType != SQL_HANDLE_STMT && handleType != SQL_HANDLE_DESC)
    {
        throw ODBCInternalException(kelvra_wstring("AllocNonStmtDescInConn"));
    }
    if (outputHandle == nullptr)
    {
        ThrowNullPointer();
    }
    *outputHandle = nullptr;
    if (handleType == SQL_HANDLE_DESC)
    {
        connection->AllocateExplicitAppDescriptor(outputHandle);
    }
    else
    {
        connection->AllocateStatement(outputHandle);
    }
    return SQL_SUCCESS;
}

SQLRETURN ConnectionState::SQLCancelHandle(Connection* connection)
{
    if (connection->IsInCancelableCall())
    {
        connection->GetDSIConnection()->OnCancel();
    }
    return SQL_SUCCESS;
}

SQLRETURN ConnectionState::SQLEndTran(Connection*, SQLSMALLINT, SQLSMALLINT)
{
    return SQL_SUCCESS;
}

SQLRETURN ConnectionState::SQLExecute(Connection*, Statement* statement)
{
    return statement->SQLExecute();
}

SQLRETURN ConnectionState::SQLExecDirectW(Connection*, Statement* statement, const void* text, SQLINTEGER length)
{
    return statement->SQLExecDirectW(text, length);
}

void ConnectionState::SQLFreeHandle(Connection* connection, SQLSMALLINT handleType, void* handle)
{
    if (handleType == SQL_HANDLE_DESC)
    {
        AppDescriptor* descriptor = connection->GetParentEnvironment().GetDriver().GetAppDescriptor(handle);
        if (descriptor == nullptr)
        {
            throw ODBCInternalException(kelvra_wstring("InvalidAppDesc"));
        }
        if (!descriptor->IsExplicit())
        {
            throw ErrorException(DIAG_INVALID_USE_OF_AUTO_DSCPTR_HANDLE, ODBC_ERROR,
                                 kelvra_wstring("FreeImplicitAppDesc"), -1, -1);
        }
        connection->DeleteExplicitAppDescriptor(descriptor);
        return;
    }
    if (handleType != SQL_HANDLE_STMT)
    {
        throw ODBCInternalException(kelvra_wstring("FreeNonStmtDescInConn"));
    }
    Statement* statement = connection->GetParentEnvironment().GetDriver().MapStatementHandle(handle);
    if (statement == nullptr || &statement->GetConnection() != connection)
    {
        throw ODBCInternalException(kelvra_wstring("InvalidStmt"));
    }
    connection->DeleteStatement(statement);
}

SQLRETURN ConnectionState::SQLGetFunctions(Connection* connection, SQLUSMALLINT functionId, SQLUSMALLINT* supported)
{
    if (supported == nullptr)
    {
        ThrowNullPointer();
    }
    if (functionId == SQL_API_ALL_FUNCTIONS)
    {
        ODBCFunctionsHelper::GetFunctionsODBC2(supported);
    }
    else if (functionId == SQL_API_ODBC3_ALL_FUNCTIONS)
    {
        ODBCFunctionsHelper::GetFunctionsODBC3(supported);
    }
    else
    {
        const int32_t version = connection->GetParentEnvironment().GetAttributes()->GetAttribute(SQL_ATTR_ODBC_VERSION)
                                    ->GetInt32Value();
        ODBCFunctionsHelper::FunctionIsSupported(functionId, supported, version);
    }
    return SQL_SUCCESS;
}

void ConnectionState::SQLGetInfoW(Connection* connection, SQLUSMALLINT infoType, void* value,
                                  SQLSMALLINT bufferLength, SQLSMALLINT* stringLength)
{
    if (infoType == SQL_DRIVER_AWARE_POOLING_SUPPORTED || infoType == SQL_ASYNC_NOTIFICATION)
    {
        const SQLUINTEGER zero = 0;
        if (value != nullptr)
        {
            std::memcpy(value, &zero, sizeof(zero));
        }
        if (stringLength != nullptr)
        {
            *stringLength = sizeof(zero);
        }
        return;
    }
    const AttributeData* info = connection->GetInfo(infoType);
    if (info == nullptr)
    {
        throw ErrorException(DIAG_INVALID_INFO_TYPE, ODBC_ERROR, kelvra_wstring("GetInfoPropNotFound"),
                             std::vector<kelvra_wstring>(1, NumberConverter::ConvertUInt16ToWString(infoType)), -1,
                             -1);
    }
    if (infoType == SQL_CURSOR_SENSITIVITY)
    {
        const SQLUINTEGER sensitivity = static_cast<SQLUINTEGER>(info->GetUIntNativeValue());
        if (value != nullptr)
        {
            std::memcpy(value, &sensitivity, sizeof(sensitivity));
        }
        if (stringLength != nullptr)
        {
            *stringLength = sizeof(sensitivity);
        }
        return;
    }
    int32_t length = 0;
    Attributes::ExtractAttrData(&connection->GetDiagManager(), info, bufferLength, value, &length);
    if (stringLength != nullptr)
    {
        *stringLength = static_cast<SQLSMALLINT>(length > INT16_MAX ? INT16_MAX : length);
    }
}

void ConnectionState::SQLNativeSqlW(Connection* connection, const void* inText, SQLINTEGER inLength, void* outText,
                                    SQLINTEGER outBufferLength, SQLINTEGER* outLength)
{
    if (inText == nullptr)
    {
        ThrowNullPointer();
    }
    if (outText != nullptr && outBufferLength < 0)
    {
        throw ErrorException(DIAG_INVALID_STR_OR_BUFFER_LENGTH, ODBC_ERROR, kelvra_wstring("InvalidStrOrBuffLen"), -1,
                             -1);
    }
    const kelvra_wstring in = KelvraWStringHelper::ReadSQLWCHARStatement(inText, inLength);
    kelvra_wstring out;
    connection->GetDSIConnection()->ToNativeSQL(in, out);
    KelvraWStringHelper::ExtractWStringForODBCReturnValue(out, true, outText, static_cast<int>(outBufferLength),
                                                          outLength, &connection->GetDiagManager(), nullptr);
}

void ConnectionState::SQLGetConnectAttr(Connection* connection, SQLINTEGER attribute, void* value,
                                        SQLINTEGER bufferLength, SQLINTEGER* stringLength)
{
    connection->GetAttributes()->GetAttribute(attribute, value, bufferLength, stringLength);
}

void ConnectionState::SQLSetConnectAttr(Connection* connection, SQLINTEGER attribute, void* value,
                                        SQLINTEGER stringLength)
{
    const uint32_t number = VoidPtrConverter::GetUInt32FromVoidPtr(value);
    if (attribute == SQL_ATTR_AUTOCOMMIT && number == SQL_AUTOCOMMIT_OFF && !connection->IsTransactionsSupported())
    {
        if (connection->IsConnected())
        {
            // A source without transactions works in auto-commit mode whatever
            // the application asks. Applications that switch it off at every
            // connect must still connect: the option is changed, not refused.
            if (!IsText(connection->GetInfo(SQL_DATA_SOURCE_READ_ONLY), "Y"))
            {
                connection->GetDiagManager().PostWarning(DIAG_OPT_VAL_CHANGED, ODBC_ERROR,
                                                          kelvra_wstring("OptAttrValChangedWarn"), -1, -1);
            }
            return;
        }
        if (ReadDriverSwitch(connection, DSI::DSI_DRIVER_DELAYED_AUTOCOMMIT_OFF) != 1)
        {
            connection->SetDelayedAutocommitOff(true);
        }
        throw ErrorException(DIAG_OPTL_FEAT_NOT_IMPLD, ODBC_ERROR, kelvra_wstring("TransNotSupported"), -1, -1);
    }
    if (attribute == SQL_ATTR_ASYNC_DBC_FUNCTIONS_ENABLE &&
        !connection->GetDiagManager().IsAtLeastODBCVersion(SQL_OV_ODBC3_80))
    {
        throw ErrorException(DIAG_INVALID_ATTR_OPT_IDENT, ODBC_ERROR, OdbcErrInvalidAttrIdent,
                             std::vector<kelvra_wstring>(1, kelvra_wstring("SQL_ATTR_ASYNC_DBC_FUNCTIONS_ENABLE")), -1,
                             -1);
    }
    if (attribute == SQL_ATTR_CURRENT_CATALOG && connection->HasOpenCursors())
    {
        throw ErrorException(DIAG_INVALID_CURSOR_STATE, ODBC_ERROR, kelvra_wstring("InvalidCursorStateSetCatalog"), -1,
                             -1);
    }
    if ((attribute == DATADIRECT_ATTRIBUTE_1 || attribute == DATADIRECT_ATTRIBUTE_2) && IsUnderDataDirect())
    {
        return;
    }

    ConnectionAttributes* attributes = connection->GetAttributes();
    attributes->SetAttribute(attribute, value, stringLength);

    if (attribute == SQL_ATTR_AUTOCOMMIT)
    {
        connection->GetAndSetAutocommitEnabled();
    }
    else if (attribute == SQL_ATTR_ASYNC_DBC_FUNCTIONS_ENABLE)
    {
        connection->SetAsynchronousExecutionEnabled(number == SQL_ASYNC_DBC_ENABLE_ON);
    }
    else if (attribute == SQL_ATTR_ASYNC_ENABLE)
    {
        connection->SetStatementExecutionMode(number == SQL_ASYNC_ENABLE_ON);
    }
    else if (attribute == SQL_ATTR_RESET_CONNECTION)
    {
        connection->ApplyResetDefaults();
    }
}

SQLRETURN ConnectionState::ExecuteInTransaction(Connection* connection, Statement* statement, bool isDirect,
                                                const void* text, SQLINTEGER length)
{
    if (!connection->BeginTransaction(statement))
    {
        return SQL_ERROR;
    }
    const SQLRETURN result =
        isDirect ? statement->SQLExecDirectW(text, length) : statement->SQLExecute();
    if (result == SQL_ERROR)
    {
        return result;
    }
    if (!connection->IsTransactionInProgress())
    {
        connection->CompleteStatementTransactions();
    }
    return result;
}

SQLRETURN ConnectionState::ExecuteCatalogInTransaction(Connection* connection, Statement* statement,
                                                       CatalogFunctionId id, const std::vector<Variant>& arguments)
{
    if (!connection->BeginTransaction(statement))
    {
        return SQL_ERROR;
    }
    return statement->ExecuteCatalogFunction(id, arguments);
}

void ConnectionState::EndTransaction(Connection* connection, SQLSMALLINT completionType)
{
    CheckCompletionType(completionType);
    if (completionType == SQL_COMMIT)
    {
        connection->CommitAllTransactions(false);
    }
    else
    {
        connection->RollbackAllTransactions(false);
    }
}

void ConnectionState::FreeWithoutStatements(Connection* connection, SQLSMALLINT handleType, void* handle)
{
    if (handleType == SQL_HANDLE_DESC)
    {
        ConnectionState::SQLFreeHandle(connection, handleType, handle);
        return;
    }
    if (handleType == SQL_HANDLE_STMT)
    {
        throw ODBCInternalException(kelvra_wstring("FreeStmtWithoutAllocStmt"));
    }
    throw ODBCInternalException(kelvra_wstring("FreeNonStmtDescInConn"));
}

void ConnectionState::RefusePacketSize(SQLINTEGER attribute)
{
    if (attribute == SQL_ATTR_PACKET_SIZE)
    {
        ThrowCannotBeSetNow();
    }
}

} // namespace ODBC
} // namespace Kelvra
