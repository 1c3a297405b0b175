#include "zorbel/storage/RangeBody.h"

#include "zorbel/storage/StoreRange.h"

namespace zorbel {

RangeBody::RangeBody(long long offset, const ResultFileSource::RangeSink& sink) :
    m_offset(offset),
    m_sink(sink),
    m_handed(0)
{
}

bool RangeBody::Accepts(const HttpReply& reply)
{
    return StoreRange::CheckRangeStart(m_offset, reply.m_status, reply.Header("content-range")).empty();
}

bool RangeBody::Write(const char* data, size_t size)
{
    m_handed += static_cast<long long>(size);
    return m_sink(data, size);
}

} // namespace zorbel
