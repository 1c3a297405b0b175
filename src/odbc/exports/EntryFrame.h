#ifndef KELVRA_ODBC_EXPORTS_ENTRYFRAME_H
#define KELVRA_ODBC_EXPORTS_ENTRYFRAME_H

#include "odbc/driver/DriverCalls.h"
#include "odbc/exports/EventHandlerHelper.h"
#include "odbc/exports/HandleTraits.h"
#include "odbc/exports/ProfileLogger.h"
#include "support/exceptions/DiagState.h"
#include "support/exceptions/ErrorException.h"
#include "support/text/kelvra_wstring.h"

#include <sql.h>

#include <cstdint>

namespace Kelvra {
namespace ODBC {

/// Posts a failure to the diagnostics of one kind of handle (LogErrorMessage).
typedef void (*ErrorPoster)(SQLHANDLE handle, Support::ErrorException& error, const char* functionName);

/// The shared, non-template part of the frame every exported function runs in:
/// the invalid-handle log line and the mapping of an escaped exception to one
/// diagnostic record and SQL_ERROR. No exception ever leaves an export.
class EntryFrame
{
public:
    /// How an allocation failure is reported: as HY001 "MemAllocErr" (the
    /// dispatcher, the text-converting exports), or as any other failure
    /// ("GenErr1" with its text).
    enum OutOfMemory
    {
        OOM_AS_GENERAL_ERROR,
        OOM_AS_MEM_ALLOC_ERR
    };

    /// Call only inside a handler. An ErrorException is posted as it is; an
    /// allocation failure as said; anything else as HY000 "GenErr1" with the
    /// exception's text ("Unknown exception." when it has none), or "GenErr"
    /// when building that fails. The handle's earlier records go. Returns
    /// SQL_ERROR; never throws.
    static SQLRETURN MapCurrentException(ErrorPoster poster, SQLHANDLE handle, const char* functionName,
                                         OutOfMemory outOfMemory, const char* traceName) noexcept;

    /// The error line for a handle that is not registered.
    static void LogInvalidHandle(const char* functionName, const char* text) noexcept;
    /// The error line for an exception about to be posted.
    static void LogError(const char* functionName, const Support::ErrorException& error) noexcept;
    /// Clears the diagnostics (when they hold anything) and posts the error.
    static void ReplaceDiagnostics(DiagManager& diagnostics, Support::ErrorException& error);
};

/// The object of a registered handle of the kind, the call counted in on it
/// until the hold goes (see HandleTraits); or null (after logging the kind's
/// invalid-handle text at error level).
template <typename T>
T* GetHandleObject(SQLHANDLE handle, const char* functionName, HandleGate::Hold& hold,
                   HandleGate::Arrival arrival = HandleGate::WAIT_WHILE_CLOSED)
{
    T* object = HandleTraits<T>::Enter(handle, hold, arrival);
    if (object == nullptr)
    {
        EntryFrame::LogInvalidHandle(functionName, HandleTraits<T>::InvalidHandleText());
    }
    return object;
}

/// Logs the error, then, when the handle is (still) registered, replaces its
/// diagnostics with it. Never throws.
template <typename T>
void LogErrorMessage(SQLHANDLE handle, Support::ErrorException& error, const char* functionName)
{
    try
    {
        EntryFrame::LogError(functionName, error);
        T* object = HandleTraits<T>::Find(handle);
        if (object != nullptr)
        {
            EntryFrame::ReplaceDiagnostics(HandleTraits<T>::Diagnostics(*object), error);
        }
    }
    catch (...)
    {
    }
}

/// The same for an error built from a state and a message key (component 1,
/// no parameters, no row or column).
template <typename T>
void LogErrorMessage(SQLHANDLE handle, Support::DiagState state, const Support::kelvra_wstring& key,
                     const char* functionName)
{
    try
    {
        Support::ErrorException error(state, Support::ODBC_ERROR, key, -1, -1);
        LogErrorMessage<T>(handle, error, functionName);
    }
    catch (...)
    {
    }
}

/// Nothing to do for an invalid handle.
struct NoInvalidHandleAction
{
    void operator()() const {}
};

/// The frame of a direct entry point on a handle of kind T: the entry and exit
/// lines, the lookup (an unregistered handle: onInvalid, then
/// SQL_INVALID_HANDLE, no record, no event), the start and end events (those
/// of Events, the handle kind's unless said otherwise), and the mapping of
/// every escaped exception. body(T&) returns the result. The call is counted
/// in on the handle from the lookup until its failure, if any, is posted
/// (`arrival`: how it comes in while another call frees the handle), and in
/// the driver (DriverCalls) from before its entry line until after its exit
/// line.
template <typename T, typename Events = HandleTraits<T>, typename Body, typename OnInvalid>
SQLRETURN RunEntryPoint(const char* functionName, uintptr_t functionId, SQLHANDLE handle,
                        EntryFrame::OutOfMemory outOfMemory, Body body, OnInvalid onInvalid,
                        HandleGate::Arrival arrival = HandleGate::WAIT_WHILE_CLOSED) noexcept
{
    const DriverCalls::Call call;
    try
    {
        ProfileLogger logger(functionName);
        EventHandlerHelper events(functionId);
        HandleGate::Hold hold;
        try
        {
            T* object = GetHandleObject<T>(handle, functionName, hold, arrival);
            if (object == nullptr)
            {
                onInvalid();
                return SQL_INVALID_HANDLE;
            }
            events.Start(Events::StartEvent(), Events::DSIObject(*object));
            return body(*object);
        }
        catch (...)
        {
            return EntryFrame::MapCurrentException(&LogErrorMessage<T>, handle, functionName, outOfMemory,
                                                   functionName);
        }
    }
    catch (...)
    {
        return SQL_ERROR;
    }
}

template <typename T, typename Events = HandleTraits<T>, typename Body>
SQLRETURN RunEntryPoint(const char* functionName, uintptr_t functionId, SQLHANDLE handle,
                        EntryFrame::OutOfMemory outOfMemory, Body body) noexcept
{
    return RunEntryPoint<T, Events>(functionName, functionId, handle, outOfMemory, body, NoInvalidHandleAction());
}

} // namespace ODBC
} // namespace Kelvra

#endif
