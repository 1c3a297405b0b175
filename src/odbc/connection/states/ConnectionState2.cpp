#include "odbc/connection/states/ConnectionState2.h"

#include "dsi/core/IConnection.h"
#include "dsi/core/IDriver.h"
#include "odbc/connection/Connection.h"
#include "odbc/connection/settings/ConnectionSettings.h"
#include "odbc/diagnostics/NoDataException.h"
#include "odbc/diagnostics/ODBCInternalException.h"
#include "odbc/driver/Driver.h"
#include "odbc/environment/Environment.h"
#include "odbc/utilities/KelvraWStringHelper.h"
#include "odbc/utilities/MalformedTextException.h"
#include "support/exceptions/ErrorException.h"
#include "support/settings/AttributeData.h"

#include <sqlext.h>

#include <memory>

namespace Kelvra {
namespace ODBC {

using namespace Kelvra::Support;

namespace {

bool ChecksSettingsBeforeConnect(Connection* connection)
{
    try
    {
        const AttributeData* value = connection->GetParentEnvironment().GetDriver().GetDSIDriver()->GetProperty(
            DSI::DSI_DRIVER_CHECK_SETTINGS_BEFORE_CONNECT);
        return value == nullptr || value->GetUInt32Value() != 0;
    }
    catch (const ErrorException&)
    {
        return true;
    }
}

// Names the missing keys and where they are set, in words.
[[noreturn]] void ThrowMissingSettings(const ConnectionSettings& settings)
{
    throw ErrorException(DIAG_UNABLE_TO_CONNECT, ODBC_ERROR, kelvra_wstring("MissingConnSettings"),
                         std::vector<kelvra_wstring>(1, settings.GetMissingRequiredSettingsAsList()), -1, -1);
}

void PostTruncation(Connection* connection)
{
    connection->GetDiagManager().PostWarning(DIAG_STR_RIGHT_TRUNC_WARNING, ODBC_ERROR,
                                             kelvra_wstring("StrRightTruncWarn"), std::vector<kelvra_wstring>(), -1,
                                             -1);
}

// One of SQLConnect's texts, taken whole: DSN, UID or PWD, named in the refusal.
kelvra_wstring ReadConnectArgument(const void* text, SQLSMALLINT length, const char* attribute)
{
    try
    {
        const kelvra_wstring value = KelvraWStringHelper::ReadSQLWCHARText(text, length);
        ConnectionSettingParser::RefuseNul(value, kelvra_wstring(attribute));
        return value;
    }
    catch (const MalformedTextException& fault)
    {
        ConnectionSettingParser::RaiseNotText(fault, kelvra_wstring(attribute));
    }
}

} // namespace

kelvra_wstring ConnectionState2::ReadConnectionString(const void* inString, SQLSMALLINT inLength)
{
    if (inString == nullptr)
    {
        throw ODBCInternalException(kelvra_wstring("InvalidConnStr"), std::vector<kelvra_wstring>(1, kelvra_wstring("0")));
    }
    try
    {
        return KelvraWStringHelper::ReadSQLWCHARText(inString, inLength);
    }
    catch (const MalformedTextException& fault)
    {
        ConnectionSettingParser::RaiseNotText(fault);
    }
}

namespace {

// Completion that cannot show a dialog: no window to show it in.
bool CompletesWithoutDialog(void* windowHandle, SQLUSMALLINT driverCompletion)
{
    return driverCompletion == SQL_DRIVER_NOPROMPT ||
           (windowHandle == nullptr &&
            (driverCompletion == SQL_DRIVER_COMPLETE || driverCompletion == SQL_DRIVER_COMPLETE_REQUIRED));
}

} // namespace

bool ConnectionState2::IsAuthorizationFailure(const ErrorException& error)
{
    if (error.HasCustomState())
    {
        return error.GetCustomState() == SQLState(DIAG_INVALID_AUTH_SPEC);
    }
    return error.GetStateKey() == DIAG_INVALID_AUTH_SPEC;
}

SQLRETURN ConnectionState2::Connect(Connection* connection, ConnectionSettings& settings, bool takeLocale)
{
    DSI::IConnection* dsi = connection->GetDSIConnection();
    dsi->Connect(settings.RetrieveAllSettings());
    if (takeLocale)
    {
        connection->GetDiagManager().SetLocale(dsi->GetLocale());
    }
    dsi->SetProperty(DSI::DSI_CONN_RESET_CONNECTION,
                     AttributeData::MakeNewWStringAttributeData(settings.GetResultConnectionString()));
    return connection->GetDiagManager().HasError() ? SQL_ERROR : SQL_SUCCESS;
}

bool ConnectionState2::WriteBrowseResult(Connection* connection, ConnectionSettings& settings, void* outString,
                                         SQLSMALLINT outBufferLength, SQLSMALLINT* outLength, bool& truncated)
{
    const bool complete = settings.GetResultConnectionString(truncated, outString, outBufferLength, outLength);
    if (truncated)
    {
        PostTruncation(connection);
    }
    return complete;
}

SQLRETURN ConnectionState2::SQLConnectW(Connection* connection, const void* serverName, SQLSMALLINT serverLength,
                                        const void* userName, SQLSMALLINT userLength, const void* authentication,
                                        SQLSMALLINT authenticationLength)
{
    ConnectionSettings settings(ReadConnectArgument(serverName, serverLength, "DSN"),
                                ReadConnectArgument(userName, userLength, "UID"),
                                ReadConnectArgument(authentication, authenticationLength, "PWD"), *connection);
    if (ChecksSettingsBeforeConnect(connection))
    {
        settings.UpdateSettings(connection);
        if (!settings.IsRequiredUnknownSettingsEmpty())
        {
            ThrowMissingSettings(settings);
        }
    }
    connection->GetDSIConnection()->SetAppDialogInfo(false, nullptr);
    return Connect(connection, settings, false);
}

SQLRETURN ConnectionState2::SQLDriverConnectW(Connection* connection, void* windowHandle, const void* inString,
                                              SQLSMALLINT inLength, void* outString, SQLSMALLINT outBufferLength,
                                              SQLSMALLINT* outLength, SQLUSMALLINT driverCompletion)
{
    const kelvra_wstring text = ReadConnectionString(inString, inLength);
    if (driverCompletion > SQL_DRIVER_COMPLETE_REQUIRED)
    {
        throw ErrorException(DIAG_INVALID_DRIVER_COMPLETION, ODBC_ERROR, kelvra_wstring("InvalidDriverCompletion"), -1,
                             -1);
    }
    DSI::IConnection* dsi = connection->GetDSIConnection();
    dsi->SetAppDialogInfo(driverCompletion != SQL_DRIVER_NOPROMPT, windowHandle);
    ConnectionSettings settings(text, *connection);

    bool prompt = driverCompletion == SQL_DRIVER_PROMPT;
    if (!prompt && (driverCompletion != SQL_DRIVER_NOPROMPT || ChecksSettingsBeforeConnect(connection)))
    {
        settings.UpdateSettings(connection);
        if (!settings.IsRequiredUnknownSettingsEmpty())
        {
            // Without a dialog the missing keys are named, as SQL_DRIVER_NOPROMPT
            // names them: a dialog that cannot be shown is no cancelled one.
            if (CompletesWithoutDialog(windowHandle, driverCompletion))
            {
                const kelvra_wstring credentials = settings.GetMissingCredentialsAsString();
                if (!credentials.IsEmpty())
                {
                    connection->GetDiagManager().PostError(DIAG_INVALID_AUTH_SPEC, ODBC_ERROR,
                                                           kelvra_wstring("CredentialMissing"),
                                                           std::vector<kelvra_wstring>(1, credentials), -1, -1);
                }
                ThrowMissingSettings(settings);
            }
            prompt = true;
        }
    }
    if (prompt && settings.UpdateSettingsWithDialog(connection, windowHandle, driverCompletion) == SQL_NO_DATA)
    {
        return SQL_NO_DATA;
    }

    bool truncated = false;
    settings.GetResultConnectionString(truncated, outString, outBufferLength, outLength);
    const SQLRETURN result = Connect(connection, settings, true);
    if (truncated)
    {
        PostTruncation(connection);
    }
    if (result == SQL_ERROR)
    {
        return SQL_ERROR;
    }
    return truncated ? SQL_SUCCESS_WITH_INFO : SQL_SUCCESS;
}

SQLRETURN ConnectionState2::SQLBrowseConnectW(Connection* connection, const void* inString, SQLSMALLINT inLength,
                                              void* outString, SQLSMALLINT outBufferLength, SQLSMALLINT* outLength)
{
    const kelvra_wstring text = ReadConnectionString(inString, inLength);
    std::unique_ptr<ConnectionSettings> settings(new ConnectionSettings(text, *connection));
    settings->UpdateSettings(connection);

    bool truncated = false;
    if (connection->GetDiagManager().HasRecordWithODBC3xState(SQLState(DIAG_INVALID_CONN_STR_ATTR)))
    {
        // The string named attributes the driver does not know: start again
        // from the data source alone and ask for what it needs.
        settings->RemoveExceptDSNOrDriver();
        settings->UpdateSettings(connection);
        WriteBrowseResult(connection, *settings, outString, outBufferLength, outLength, truncated);
        connection->SetSettings(std::move(settings));
        return SQL_NEED_DATA;
    }
    const bool complete = WriteBrowseResult(connection, *settings, outString, outBufferLength, outLength, truncated);
    if (!complete || truncated)
    {
        // A complete string that the application cannot hold whole does not connect.
        connection->SetSettings(std::move(settings));
        return SQL_NEED_DATA;
    }
    try
    {
        connection->GetDSIConnection()->SetAppDialogInfo(false, nullptr);
        return Connect(connection, *settings, true);
    }
    catch (ErrorException& error)
    {
        if (!IsAuthorizationFailure(error))
        {
            throw;
        }
        connection->GetDiagManager().PostError(error);
        settings->RemoveUidPwdSettings();
        settings->UpdateSettings(connection);
        WriteBrowseResult(connection, *settings, outString, outBufferLength, outLength, truncated);
        connection->SetSettings(std::move(settings));
        return SQL_NEED_DATA;
    }
}

SQLRETURN ConnectionState2::SQLExecute(Connection*, Statement*)
{
    return SQL_INVALID_HANDLE;
}

SQLRETURN ConnectionState2::SQLExecDirectW(Connection*, Statement*, const void*, SQLINTEGER)
{
    return SQL_INVALID_HANDLE;
}

void ConnectionState2::SQLFreeHandle(Connection* connection, SQLSMALLINT handleType, void* handle)
{
    FreeWithoutStatements(connection, handleType, handle);
}

SQLRETURN ConnectionState2::SQLGetFunctions(Connection*, SQLUSMALLINT, SQLUSMALLINT*)
{
    ThrowSequenceError();
}

void ConnectionState2::SQLNativeSqlW(Connection*, const void*, SQLINTEGER, void*, SQLINTEGER, SQLINTEGER*)
{
    ThrowNoConnection();
}

void ConnectionState2::SQLGetConnectAttr(Connection* connection, SQLINTEGER attribute, void* value,
                                         SQLINTEGER bufferLength, SQLINTEGER* stringLength)
{
    try
    {
        ConnectionState::SQLGetConnectAttr(connection, attribute, value, bufferLength, stringLength);
    }
    catch (const NoDataException&)
    {
        switch (attribute)
        {
        case SQL_ATTR_ACCESS_MODE:
        case SQL_ATTR_AUTOCOMMIT:
        case SQL_ATTR_LOGIN_TIMEOUT:
        case SQL_ATTR_TRACE:
        case SQL_ATTR_TRACEFILE:
        case SQL_ATTR_ODBC_CURSORS:
            throw;
        default:
            ThrowNoConnection();
        }
    }
}

void ConnectionState2::SQLSetConnectAttr(Connection* connection, SQLINTEGER attribute, void* value,
                                         SQLINTEGER stringLength)
{
    if (attribute == SQL_ATTR_TRANSLATE_LIB || attribute == SQL_ATTR_TRANSLATE_OPTION)
    {
        ThrowNoConnection();
    }
    ConnectionState::SQLSetConnectAttr(connection, attribute, value, stringLength);
}

} // namespace ODBC
} // namespace Kelvra
