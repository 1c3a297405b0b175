#ifndef KELVRA_ODBC_DESCRIPTORS_DESCRIPTOR_H
#define KELVRA_ODBC_DESCRIPTORS_DESCRIPTOR_H

#include "odbc/descriptors/DescriptorHeader.h"
#include "odbc/diagnostics/DiagManager.h"
#include "support/interfaces/IMessageSource.h"
#include "support/threads/CriticalSection.h"
#include "support/threads/SharedPtr.h"

#include <sql.h>

#include <cstdint>

namespace Kelvra {
namespace Support {
class ILogger;
class IWarningListener;
} // namespace Support

namespace ODBC {

class Connection;
class IDescriptorListener;

/// The base of the four descriptor kinds (ARD and APD, IPD, IRD): the handle,
/// the header, the diagnostics, the lock and the parent connection, and the
/// five ODBC descriptor functions written once around the small set of
/// operations each kind supplies. GetField is the one reader of every field;
/// SetField the one writer below the API checks (used by the API, by records
/// and by copies); SetDescField the API-level writer.
///
/// Each API call clears the diagnostics, holds the descriptor's lock for its
/// work and turns every failure into a diagnostic record and SQL_ERROR; no
/// exception leaves it. A failed call keeps what it already wrote.
///
/// Locks (one global order, outermost first): a statement's API lock, the
/// application descriptors' locks (between two of them, the lower address
/// first), the implementation parameter descriptors' locks (likewise), then a
/// diagnostic manager's lock. The row descriptor has no lock of its own: it
/// uses its statement's API lock, so describing columns through the statement
/// and through the descriptor handle take the same lock. SQLCopyDesc takes the
/// two descriptors' locks in this order, so copies in opposite directions on
/// two threads cannot wait on each other, and a statement binding parameters
/// (APD, then IPD) never waits on a copy holding them the other way round.
class Descriptor
{
public:
    /// The diagnostics take the message source and the connection's locale and
    /// ODBC version.
    Descriptor(void* handle, const Support::SharedPtr<Support::IMessageSource>& messageSource,
               Support::ILogger* log, Connection& connection, int16_t allocationType);
    virtual ~Descriptor();

    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;

    // The ODBC functions. Lengths of text count bytes, except the name of
    // SQLGetDescRecW, which counts characters; text is SQLWCHAR in the driver
    // manager's wide encoding.
    SQLRETURN SQLGetDescFieldW(SQLSMALLINT recNumber, SQLSMALLINT field, void* value, SQLINTEGER bufferLength,
                               SQLINTEGER* stringLength);
    SQLRETURN SQLSetDescFieldW(SQLSMALLINT recNumber, SQLSMALLINT field, void* value, SQLINTEGER bufferLength);
    SQLRETURN SQLGetDescRecW(SQLSMALLINT recNumber, void* name, SQLSMALLINT bufferLength, SQLSMALLINT* stringLength,
                             SQLSMALLINT* type, SQLSMALLINT* subType, SQLLEN* length, SQLSMALLINT* precision,
                             SQLSMALLINT* scale, SQLSMALLINT* nullable);
    SQLRETURN SQLSetDescRec(SQLSMALLINT recNumber, SQLSMALLINT type, SQLSMALLINT subType, SQLLEN length,
                            SQLSMALLINT precision, SQLSMALLINT scale, void* data, SQLLEN* stringLength,
                            SQLLEN* indicator);
    /// Called on the target. Copying a descriptor onto itself changes nothing.
    SQLRETURN SQLCopyDesc(Descriptor& source);

    void* GetHandle() const { return m_handle; }
    DiagManager& GetDiagManager() { return m_diagnostics; }
    Connection& GetParentConnection() const { return m_connection; }
    Support::ILogger* GetLog() const { return m_log; }
    /// The lock guarding the header and the records (see the class comment).
    virtual Support::CriticalSection& GetLock() { return m_lock; }

    /// For internal callers: a header field the kind answers, else an internal error.
    void GetHeaderField(int16_t field, void* value, int32_t* stringLength);
    /// For internal callers that read several stored header fields at once
    /// (every fetch does): the header as it stands, under the lock.
    DescriptorHeader GetHeader();
    /// The header itself, for a caller that already holds GetLock() (a fetch
    /// holds the ARD's lock, and every call the API lock, the IRD's): no copy
    /// and no second lock on every row.
    const DescriptorHeader& GetHeaderHeld() const { return m_header; }
    /// For internal callers: a header field the kind answers (integers through a
    /// pointer to the number), else HY091.
    void SetHeaderField(int16_t field, void* value);
    /// For internal callers, under the lock: a field that is not text.
    void GetNonStringField(uint16_t recNumber, int16_t field, void* value);
    /// Copies the type fields of one record of the source into record `to`.
    void CopyCommonRecordFields(Descriptor& source, uint16_t from, uint16_t to);
    /// Copies SQL_DESC_COUNT and SQL_DESC_ARRAY_STATUS_PTR straight into the
    /// header (no record is made or dropped).
    void CopyCommonHeaderFields(Descriptor& source);

    /// Only explicitly allocated application descriptors are.
    virtual bool IsExplicit() const { return false; }
    /// Only explicit descriptors keep listeners: an internal error here.
    virtual void RegisterListener(IDescriptorListener* listener);
    virtual void UnregisterListener(IDescriptorListener* listener);

    /// Reads a header or record field. stringLength receives the width of a
    /// number, or the length of text in the unit the last argument chooses.
    virtual void GetField(Support::IWarningListener* listener, uint16_t recNumber, int16_t field, void* value,
                          int32_t bufferLength, int32_t* stringLength, bool lengthsInCharacters) = 0;
    /// Writes a field; integers arrive through a pointer to the number.
    virtual void SetField(uint16_t recNumber, int16_t field, void* value, int32_t bufferLength) = 0;
    virtual bool DynamicHasRecord(uint16_t recNumber) = 0;
    /// The row descriptor keeps this internal error; the other kinds drop the record.
    virtual void DropRecord(uint16_t recNumber);
    /// The API-level write: the read-only check, then the value argument is
    /// converted by the field's value type and handed to SetField.
    virtual void SetDescField(uint16_t recNumber, int16_t field, void* value, int32_t bufferLength);
    virtual void CopyDesc(Descriptor& source) = 0;
    virtual void GetRecord(Support::IWarningListener* listener, uint16_t recNumber, void* name,
                           int16_t bufferLength, int16_t* stringLength, int16_t* type, int16_t* subType,
                           SQLLEN* length, int16_t* precision, int16_t* scale, int16_t* nullable) = 0;
    virtual void SetRecord(uint16_t recNumber, int16_t type, int16_t subType, SQLLEN length, int16_t precision,
                           int16_t scale, void* data, SQLLEN* stringLength, SQLLEN* indicator) = 0;
    /// Raises the kind's error for a field the application may not set.
    virtual void RejectReadOnlyField(int16_t field) = 0;
    virtual bool IsSupportedHeaderField(int16_t field) = 0;

protected:
    /// The kind's place in the lock order: lower ranks are locked first.
    virtual int GetLockRank() const = 0;

    [[noreturn]] static void ThrowFieldIdentError();
    [[noreturn]] static void ThrowBookmarkError();

    DescriptorHeader m_header;
    DiagManager m_diagnostics;

private:
    enum CallKind
    {
        GET_CALL,
        SET_CALL
    };

    template <typename Body>
    SQLRETURN RunCall(const char* functionName, CallKind kind, Body body);

    void* m_handle;
    Support::ILogger* m_log;
    Support::CriticalSection m_lock;
    Connection& m_connection;
};

} // namespace ODBC
} // namespace Kelvra

#endif
