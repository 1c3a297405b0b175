#include "zorbel/http/PutData.h"

#include <cstring>

namespace zorbel {

PutData::PutData(const char* body) : PutData(body, body == nullptr ? 0 : std::strlen(body))
{
}

PutData::PutData(const char* body, size_t length) : m_body(body), m_handedOut(0), m_remaining(length), m_done(false)
{
}

size_t PutData::read_callback(char* buffer, size_t size, size_t count)
{
    if (m_body == nullptr || m_done)
    {
        return 0;
    }
    // A product that wraps cannot be a real buffer size; treat it as "all".
    const uint64_t wanted = (count != 0 && size > SIZE_MAX / count) ? UINT64_MAX : uint64_t(size) * count;
    const uint64_t copied = wanted < m_remaining ? wanted : m_remaining;
    std::memcpy(buffer, m_body + m_handedOut, static_cast<size_t>(copied));
    if (wanted < m_remaining)
    {
        m_handedOut += wanted;
        m_remaining -= wanted;
    }
    else
    {
        m_handedOut += copied;
        m_remaining = 0;
        m_done = true;
    }
    return static_cast<size_t>(copied);
}

size_t PutData::ReadFunction(char* buffer, size_t size, size_t count, void* userData)
{
    return static_cast<PutData*>(userData)->read_callback(buffer, size, count);
}

} // namespace zorbel
