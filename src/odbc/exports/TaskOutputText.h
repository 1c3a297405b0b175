#ifndef KELVRA_ODBC_EXPORTS_TASKOUTPUTTEXT_H
#define KELVRA_ODBC_EXPORTS_TASKOUTPUTTEXT_H

#include "support/platform/AutoArrayPtr.h"

#include <sql.h>

namespace Kelvra {
namespace ODBC {

class DiagManager;

/// A wide text result of a task: the operation writes into the task's own
/// buffer and length, and the poll that collects the result copies them into
/// its own buffers. So a task never writes into the application's memory
/// behind its back.
class TaskOutputText
{
public:
    TaskOutputText() : m_length(0), m_firstBufferLength(0) {}

    /// Points the caller's buffer (bufferLength code units) and length pointer
    /// at the task's own.
    template <typename Char>
    void Take(Char*& buffer, SQLSMALLINT bufferLength, SQLSMALLINT*& lengthPtr)
    {
        Allocate(buffer != nullptr, bufferLength);
        buffer = reinterpret_cast<Char*>(m_buffer.Get());
        lengthPtr = &m_length;
    }

    /// For a successful result (or SQL_NEED_DATA): the length and the text go
    /// to the polling call's buffers; a cut the first call's buffer did not
    /// already cause adds 01004. Returns the result.
    SQLRETURN Deliver(SQLRETURN result, void* buffer, SQLSMALLINT bufferLength, SQLSMALLINT* lengthPtr,
                      DiagManager& diagnostics);

private:
    void Allocate(bool hasBuffer, SQLSMALLINT bufferLength);

    Support::AutoArrayPtr<unsigned char> m_buffer;
    SQLSMALLINT m_length;
    SQLSMALLINT m_firstBufferLength;
};

} // namespace ODBC
} // namespace Kelvra

#endif
