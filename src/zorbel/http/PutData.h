#ifndef ZORBEL_HTTP_PUTDATA_H
#define ZORBEL_HTTP_PUTDATA_H

#include <cstddef>
#include <cstdint>

namespace zorbel {

/// The body of an HTTP PUT, handed to libcurl in pieces. The body is not owned
/// and must outlive the transfer.
class PutData
{
public:
    /// A NUL-terminated body (null for none).
    explicit PutData(const char* body);
    /// A body of `length` bytes, NULs included.
    PutData(const char* body, size_t length);

    /// Copies the next min(size × count, remaining) bytes into the buffer and
    /// returns their number; 0 once everything has been handed out.
    size_t read_callback(char* buffer, size_t size, size_t count);

    /// libcurl's read function over a PutData passed as its user data.
    static size_t ReadFunction(char* buffer, size_t size, size_t count, void* userData);

private:
    const char* m_body;
    uint64_t m_handedOut;
    uint64_t m_remaining;
    bool m_done;
};

} // namespace zorbel

#endif
