/*
 * Runs the ODBC calls made on an environment handle, owns the connections allocated under it and
 * counts their open transactions. Each entry point goes through RunCall, which takes the
 * connections lock, clears the old diagnostics, runs the call on the current state object and
 * turns exceptions into return codes with a posted diagnostic. A state may hand back a successor,
 * which then replaces it. The transaction count has a lock of its own, and each successful
 * BeginTransaction is to be matched by one FinishTransaction.
 */
#include "odbc/environment/Environment.h"

#include "dsi/core/IEnvironment.h"
#include "odbc/connection/Connection.h"
#include "odbc/diagnostics/NoDataException.h"
#include "odbc/diagnostics/ODBCInternalException.h"
#include "odbc/driver/Driver.h"
#include "odbc/environment/EnvironmentAttributes.h"
#include "odbc/environment/EnvironmentState1Allocated.h"
#include "odbc/utilities/CallLog.h"
#include "support/exceptions/ErrorException.h"
#include "support/settings/AttributeData.h"

#include <sqlext.h>

#include <algorithm>
#include <map>
#include <new>
#include <string>

namespace Kelvra {
namespace ODBC {

using namespace Kelvra::Support;

namespace {

const char* const CLASS_NAME = "Environment";

// Gives a name for the log lines alone: 200 yields "SQL_ATTR_ODBC_VERSION", and an unlisted number
// yields "Unknown Attribute" instead of failing. The map is built once, on the first call.
const char* GetAttributeName(SQLINTEGER attribute)
{
    static const std::map<SQLINTEGER, const char*> names = {
        {0, "SQL_MAX_DRIVER_CONNECTIONS"},        {200, "SQL_ATTR_ODBC_VERSION"},
        {201, "SQL_ATTR_CONNECTION_POOLING"},     {202, "SQL_ATTR_CP_MATCH"},
        {203, "SQL_ATTR_APPLICATION_KEY"},        {204, "SQL_ATTR_PRIVATE_DRIVER_LOCATION"},
        {10001, "SQL_ATTR_OUTPUT_NTS"}};
    const auto found = names.find(attribute);
    return found != names.end() ? found->second : "Unknown Attribute";
}

} // namespace

// The DSI environment must not be null, as the log and the message source are taken from it here.
// The state and the attributes receive this object while it is still being built.
Environment::Environment(Driver& driver, DSI::IEnvironment* dsiEnvironment) :
    m_driver(driver),
    m_dsiEnvironment(dsiEnvironment),
    m_transactionCount(0),
    m_log(dsiEnvironment->GetLog()),
    m_diagnostics(dsiEnvironment->GetMessageSource(), kelvra_wstring(""), kelvra_wstring("")),
    m_state(new EnvironmentState1Allocated(*this)),
    m_attributes(new EnvironmentAttributes(*this)),
    m_handle(nullptr)
{
}

Environment::~Environment()
{
    // Each handle leaves the driver's map before its connection goes, so that
    // a stale handle can never reach a destroyed connection.
    std::vector<Connection*> connections;
    {
        // Taking the list under the lock waits for a call still inside RunCall. The connections
        // are then destroyed with the lock released and the member list already empty.
        CriticalSectionLock lock(m_connectionsLock);
        connections.swap(m_connections);
    }
    for (Connection* connection : connections)
    {
        // An exception must not leave a destructor, and one failed removal must not keep this
        // connection or the remaining ones from being deleted.
        try
        {
            m_driver.UnregisterConnection(connection->GetHandle());
        }
        catch (...)
        {
            CallLog::CurrentException(m_log, CLASS_NAME, "~Environment");
        }
        delete connection;
    }
}

IMessageSource* Environment::GetMessageSource()
{
    return m_dsiEnvironment->GetMessageSource().Get();
}

size_t Environment::NumAssociatedConnections()
{
    CriticalSectionLock lock(m_connectionsLock);
    return m_connections.size();
}

void Environment::AddConnection(Connection* connection)
{
    CriticalSectionLock lock(m_connectionsLock);
    m_connections.push_back(connection);
}

// Deletes a connection that is in the list and ignores any other pointer. The search compares
// addresses without dereferencing them, so a second call for a connection already deleted does
// nothing, provided its address has not been reused.
void Environment::DeleteConnection(Connection* connection)
{
    CriticalSectionLock lock(m_connectionsLock);
    const std::vector<Connection*>::iterator found = std::find(m_connections.begin(), m_connections.end(), connection);
    if (found == m_connections.end())
    {
        return;
    }
    m_connections.erase(found);
    // The handle is read from the connection, so this has to come before the delete.
    m_driver.UnregisterConnection(connection->GetHandle());
    delete connection;
}

template <typename Body>
SQLRETURN Environment::RunCall(const char* functionName, bool isAttributeCall, Body body)
{
    // Held to the call's very end, its failure posted: once the call that
    // frees the last connection lets go of it, another thread may free the
    // environment (a driver manager frees its shared environment with the
    // last connection), which waits for the lock to tell its connections.
    CriticalSectionLock lock(m_connectionsLock);
    try
    {
        CallLog::Enter(m_log, CLASS_NAME, functionName);
        // Cleared before the body runs, so a warning found afterwards belongs to this call.
        m_diagnostics.Clear();
        SQLRETURN result = body();
        // A warning changes plain success alone; any other code from the body is returned as it
        // is.
        if (result == SQL_SUCCESS && m_diagnostics.HasWarning())
        {
            result = SQL_SUCCESS_WITH_INFO;
        }
        return result;
    }
    catch (NoDataException& noData)
    {
        // For an attribute read, missing data is an ordinary answer and nothing is posted. In the
        // other calls it is posted as an error and ends in SQL_ERROR.
        if (isAttributeCall)
        {
            return SQL_NO_DATA;
        }
        // Posting or logging may throw as well; that is swallowed, since the caller expects a
        // return code and not a C++ exception.
        try
        {
            m_diagnostics.PostError(noData);
            CallLog::Error(m_log, CLASS_NAME, functionName, noData);
        }
        catch (...)
        {
        }
    }
    catch (ErrorException& error)
    {
        try
        {
            m_diagnostics.PostError(error);
            CallLog::Error(m_log, CLASS_NAME, functionName, error);
        }
        catch (...)
        {
        }
    }
    catch (const std::bad_alloc&)
    {
        // The error object is built inside the try because building it may run out of memory
        // again; the call then returns SQL_ERROR without a diagnostic.
        try
        {
            ErrorException error(DIAG_MEM_ALLOC_ERR, ODBC_ERROR, kelvra_wstring("MemAllocErr"), -1, -1);
            m_diagnostics.PostError(error);
            CallLog::Error(m_log, CLASS_NAME, functionName, error);
        }
        catch (...)
        {
        }
    }
    catch (...)
    {
        try
        {
            // The message comes from the exception being handled, so it must be fetched inside
            // this handler.
            ErrorException error(DIAG_GENERAL_ERROR, ODBC_ERROR, kelvra_wstring("GenErr1"),
                                 std::vector<kelvra_wstring>(1, ErrorException::GetCurrentExceptionMessage(
                                                                    nullptr, std::string())),
                                 -1, -1);
            m_diagnostics.PostError(error);
            CallLog::Error(m_log, CLASS_NAME, functionName, error);
        }
        catch (...)
        {
        }
    }
    return SQL_ERROR;
}

// The state does the work and reports through result, which starts as SQL_ERROR in case it sets
// nothing. An empty successor means the state stays.
SQLRETURN Environment::SQLAllocHandle(SQLSMALLINT handleType, void* inputHandle, void** outputHandle)
{
    return RunCall("SQLAllocHandle", false, [&]() {
        SQLRETURN result = SQL_ERROR;
        std::unique_ptr<EnvironmentState> next = m_state->SQLAllocHandle(handleType, inputHandle, outputHandle, result);
        if (next)
        {
            // Replaced after the state's method has returned, because the assignment destroys the
            // old state object. If that method throws, the old state remains in place.
            m_state = std::move(next);
        }
        return result;
    });
}

SQLRETURN Environment::SQLEndTran(SQLSMALLINT completionType)
{
    return RunCall("SQLEndTran", false, [&]() {
        SQLRETURN result = SQL_ERROR;
        std::unique_ptr<EnvironmentState> next = m_state->SQLEndTran(completionType, result);
        if (next)
        {
            m_state = std::move(next);
        }
        return result;
    });
}

SQLRETURN Environment::SQLFreeHandle(SQLSMALLINT handleType, void* handle)
{
    return RunCall("SQLFreeHandle", false, [&]() {
        // The state returns no code here: it either throws, which RunCall turns into a failure, or
        // the call succeeds.
        std::unique_ptr<EnvironmentState> next = m_state->SQLFreeHandle(handleType, handle);
        if (next)
        {
            m_state = std::move(next);
        }
        return static_cast<SQLRETURN>(SQL_SUCCESS);
    });
}

SQLRETURN Environment::SQLGetEnvAttr(SQLINTEGER attribute, void* value, SQLINTEGER bufferLength,
                                     SQLINTEGER* stringLength)
{
    // Logged before RunCall, so this line is written without the connections lock and ahead of the
    // call's own entry line.
    CallLog::Info(m_log, CLASS_NAME, "SQLGetEnvAttr", "Attribute: %s (%d)", GetAttributeName(attribute),
                  static_cast<int>(attribute));
    // The true makes RunCall answer SQL_NO_DATA for a NoDataException.
    return RunCall("SQLGetEnvAttr", true, [&]() {
        m_state->SQLGetEnvAttr(attribute, value, bufferLength, stringLength);
        return static_cast<SQLRETURN>(SQL_SUCCESS);
    });
}

SQLRETURN Environment::SQLSetEnvAttr(SQLINTEGER attribute, void* value, SQLINTEGER stringLength)
{
    CallLog::Info(m_log, CLASS_NAME, "SQLSetEnvAttr", "Attribute: %s (%d)", GetAttributeName(attribute),
                  static_cast<int>(attribute));
    return RunCall("SQLSetEnvAttr", false, [&]() {
        m_state->SQLSetEnvAttr(attribute, value, stringLength);
        return static_cast<SQLRETURN>(SQL_SUCCESS);
    });
}

SQLRETURN Environment::CommitAllTransactions()
{
    return EndAllTransactions(SQL_COMMIT);
}

SQLRETURN Environment::RollbackAllTransactions()
{
    return EndAllTransactions(SQL_ROLLBACK);
}

// Ends the open transactions of all connections under the connections lock, so the list cannot
// change during the loop. With no connections, or none in a transaction, the result is
// SQL_SUCCESS.
SQLRETURN Environment::EndAllTransactions(SQLSMALLINT completionType)
{
    CriticalSectionLock lock(m_connectionsLock);
    bool anyFailed = false;
    bool anyWarned = false;
    for (Connection* connection : m_connections)
    {
        if (!connection->IsTransactionInProgress())
        {
            continue;
        }
        // Every connection gets its chance: one that warns or fails does not
        // leave the others' transactions open.
        const SQLRETURN result = connection->SQLEndTran(SQL_HANDLE_ENV, completionType);
        // Failure outranks warning: results of success, error and success with info still end all
        // three transactions, and then the exception is thrown.
        anyFailed = anyFailed || result == SQL_ERROR || result == SQL_INVALID_HANDLE;
        anyWarned = anyWarned || result == SQL_SUCCESS_WITH_INFO;
    }
    if (anyFailed)
    {
        // The details are on the connections that failed.
        throw ErrorException(DIAG_TRANSACTION_STATE_UNKNOWN, ODBC_ERROR, kelvra_wstring("EnvTransOutcomeUnknown"), -1,
                             -1);
    }
    return anyWarned ? SQL_SUCCESS_WITH_INFO : SQL_SUCCESS;
}

void Environment::BeginTransaction(Connection& connection)
{
    // Read before any lock: the answer comes from the DSI objects.
    const AttributeData* multiple = connection.GetInfo(SQL_MULTIPLE_ACTIVE_TXN);
    // Anything but the wide string "Y", a missing value included, counts as not allowing several
    // transactions.
    const bool allowsMultiple = multiple != nullptr && multiple->GetType() == ATTR_WSTRING &&
                                *multiple->GetWStringValue() == kelvra_wstring("Y");
    // Check and increment share one lock; otherwise two threads could both see a count of 0 and
    // both begin.
    CriticalSectionLock lock(m_transactionLock);
    // The count spans all connections of the environment, while the permission is that of the
    // connection now beginning. With a count of 1 it passes on "Y" and is refused on "N". Both
    // refusals leave the count unchanged.
    if (m_transactionCount > 0 && !allowsMultiple)
    {
        throw ODBCInternalException(kelvra_wstring("MultipleTransNotSupported"));
    }
    if (!connection.IsTransactionsSupported())
    {
        throw ErrorException(DIAG_OPTL_FEAT_NOT_IMPLD, ODBC_ERROR, kelvra_wstring("TransNotSupported"), -1, -1);
    }
    ++m_transactionCount;
}

void Environment::FinishTransaction()
{
    CriticalSectionLock lock(m_transactionLock);
    // A finish without a matching begin leaves the count at 0 instead of making it negative.
    if (m_transactionCount > 0)
    {
        --m_transactionCount;
    }
}

int32_t Environment::GetTransactionCount()
{
    CriticalSectionLock lock(m_transactionLock);
    // A snapshot: another thread may change the count as soon as the lock is released.
    return m_transactionCount;
}

} // namespace ODBC
} // namespace Kelvra
