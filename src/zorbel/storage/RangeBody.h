#ifndef ZORBEL_STORAGE_RANGEBODY_H
#define ZORBEL_STORAGE_RANGEBODY_H

#include "zorbel/http/HttpTransport.h"
#include "zorbel/storage/ResultFileSource.h"

#include <cstddef>

namespace zorbel {

/// The body of one attempt at a ranged read, handed to the reader's sink as
/// it arrives: taken only when the reply is the range from the offset asked
/// for (StoreRange::CheckRangeStart), so that an error's text or a range
/// from elsewhere never reaches the rows; counts the bytes handed over.
class RangeBody : public HttpBodySink
{
public:
    /// `sink` must outlive the body.
    RangeBody(long long offset, const ResultFileSource::RangeSink& sink);

    bool Accepts(const HttpReply& reply) override;
    bool Write(const char* data, size_t size) override;

    /// Bytes handed to the sink.
    long long Handed() const { return m_handed; }

private:
    long long m_offset;
    const ResultFileSource::RangeSink& m_sink;
    long long m_handed;
};

} // namespace zorbel

#endif
