#include "odbc/connection/Connection.h"

#include "dsi/core/IConnection.h"
#include "dsi/core/IDriver.h"
#include "dsi/core/IEnvironment.h"
#include "dsi/properties/DSIConnProperties.h"
#include "dsi/properties/DSIDriverProperties.h"
#include "dsi/properties/DSIEnvProperties.h"
#include "odbc/environment/Environment.h"
#include "odbc/utilities/CallLog.h"
#include "support/exceptions/ErrorException.h"

#include <sqlext.h>

namespace Kelvra {
namespace ODBC {

using namespace Kelvra::Support;

namespace {

const char* const CLASS_NAME = "Connection";

} // namespace

Connection::Connection(Environment& environment, std::unique_ptr<DSI::IConnection> dsiConnection) :
    m_environment(environment),
    m_dsiConnection(std::move(dsiConnection)),
    m_diagnostics(m_dsiConnection->GetMessageSource(), kelvra_wstring(""), kelvra_wstring("")),
    m_log(m_dsiConnection->GetLog()),
    m_handle(nullptr)
{
    m_diagnostics.SetODBCVersion(environment.GetODBCVersion());
    StoreFixedInfoValues();
}

Connection::~Connection()
{
}

void Connection::StoreFixedInfoValues()
{
    m_infoValues.Insert(SQL_NEED_LONG_DATA_LEN, AttributeData::MakeNewWStringAttributeData(kelvra_wstring("N")));
    m_infoValues.Insert(SQL_SCROLL_OPTIONS, AttributeData::MakeNewUInt32AttributeData(SQL_SO_FORWARD_ONLY));
    m_infoValues.Insert(SQL_FETCH_DIRECTION, AttributeData::MakeNewInt32AttributeData(SQL_FD_FETCH_NEXT));
    m_infoValues.Insert(SQL_LOCK_TYPES, AttributeData::MakeNewInt32AttributeData(SQL_LCK_EXCLUSIVE));
    m_infoValues.Insert(SQL_ODBC_API_CONFORMANCE, AttributeData::MakeNewInt16AttributeData(SQL_OAC_LEVEL2));
    m_infoValues.Insert(SQL_POS_OPERATIONS, AttributeData::MakeNewInt32AttributeData(0));
    m_infoValues.Insert(SQL_POSITIONED_STATEMENTS, AttributeData::MakeNewInt32AttributeData(0));
    m_infoValues.Insert(SQL_SCROLL_CONCURRENCY, AttributeData::MakeNewInt32AttributeData(SQL_SCCO_READ_ONLY));
    m_infoValues.Insert(SQL_STATIC_SENSITIVITY,
                        AttributeData::MakeNewInt32AttributeData(SQL_SS_ADDITIONS | SQL_SS_DELETIONS));
    m_infoValues.Insert(SQL_ODBC_SAG_CLI_CONFORMANCE, AttributeData::MakeNewInt16AttributeData(SQL_OSCC_NOT_COMPLIANT));

    bool anyOrder = false;
    try
    {
        const AttributeData* value = m_dsiConnection->GetParentEnvironment()->GetParentDriver()->GetProperty(
            DSI::DSI_DRIVER_GETDATA_ANY_ORDER);
        anyOrder = value != nullptr && value->GetInt32Value() == 1;
    }
    catch (const ErrorException&)
    {
        anyOrder = false;
    }
    m_infoValues.Insert(SQL_GETDATA_EXTENSIONS,
                        AttributeData::MakeNewUInt32AttributeData(
                            anyOrder ? (SQL_GD_ANY_COLUMN | SQL_GD_ANY_ORDER | SQL_GD_BLOCK | SQL_GD_BOUND)
                                     : SQL_GD_BLOCK));
}

AttributeData* Connection::GetInfo(uint16_t infoType)
{
    DSI::DSIDriverPropertyKey driverKey;
    if (DSI::DSIDriverProperties::GetInstance().MapDriverInfoKeyToDSIDriverPropKey(infoType, driverKey))
    {
        return m_dsiConnection->GetParentEnvironment()->GetParentDriver()->GetProperty(driverKey);
    }
    DSI::DSIEnvPropertyKey environmentKey;
    if (DSI::DSIEnvProperties::GetInstance().MapEnvInfoKeyToDSIEnvPropKey(infoType, environmentKey))
    {
        return m_dsiConnection->GetParentEnvironment()->GetProperty(environmentKey);
    }
    DSI::DSIConnPropertyKey connectionKey;
    if (DSI::DSIConnProperties::GetInstance().MapConnInfoKeyToDSIConnPropKey(infoType, connectionKey))
    {
        return m_dsiConnection->GetProperty(connectionKey);
    }
    CriticalSectionLock lock(m_infoLock);
    return m_infoValues.Find(infoType);
}

bool Connection::IsTransactionsSupported()
{
    const AttributeData* capable = GetInfo(SQL_TXN_CAPABLE);
    return capable != nullptr && capable->GetUInt16Value() != SQL_TC_NONE;
}

bool Connection::IsConnected()
{
    // Connecting arrives with the connection states.
    return false;
}

bool Connection::IsTransactionInProgress()
{
    // Transactions arrive with the transaction manager; until then none is ever begun.
    return false;
}

bool Connection::CanBeFreed()
{
    return !IsConnected();
}

SQLRETURN Connection::SQLEndTran(SQLSMALLINT, SQLSMALLINT completionType)
{
    CriticalSectionLock lock(m_connectionLock);
    CallLog::Enter(m_log, CLASS_NAME, "SQLEndTran");
    m_diagnostics.Clear();
    if (completionType != SQL_COMMIT && completionType != SQL_ROLLBACK)
    {
        ErrorException error(DIAG_INVALID_TRANSACTION_OPCODE, ODBC_ERROR, kelvra_wstring("InvalidTransType"), -1, -1);
        m_diagnostics.PostError(error);
        return SQL_ERROR;
    }
    return SQL_SUCCESS;
}

} // namespace ODBC
} // namespace Kelvra
