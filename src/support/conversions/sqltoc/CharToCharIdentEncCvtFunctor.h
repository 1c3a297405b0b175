#ifndef KELVRA_SUPPORT_CHARTOCHARIDENTENCCVTFUNCTOR_H
#define KELVRA_SUPPORT_CHARTOCHARIDENTENCCVTFUNCTOR_H

#include "support/conversions/ConversionResult.h"
#include "support/conversions/IConversionListener.h"

#include <cstdint>
#include <cstring>

namespace Kelvra {
namespace Support {

/// Copies SQL text into an application text buffer of the same encoding, whose code
/// units are W bytes wide (1, 2 or 4). The bytes are copied as they are, with one
/// memory copy; only the cut point is rounded down to a whole code unit so that the
/// terminator of W zero bytes always lies inside the buffer.
template <int W>
class CharToCharIdentEncCvtFunctor
{
    static_assert(1 == W || 2 == W || 4 == W, "code units are 1, 2 or 4 bytes wide");

public:
    explicit CharToCharIdentEncCvtFunctor(long long capacity = 0) : m_capacity(capacity) {}

    /// How many bytes of text a buffer of `capacity` bytes takes beside its terminator.
    static long long GetRetrievalLength(long long capacity) { return capacity < W ? 0 : capacity - W; }

    long long GetCapacity() const { return m_capacity; }
    void SetCapacity(long long capacity) { m_capacity = capacity; }

    void operator()(const void* source, long long sourceLength, void* target, long long& targetLength,
                    IConversionListener& listener) const
    {
        // A marker or a negative length carries no text.
        const long long length = sourceLength < 0 ? 0 : sourceLength;
        targetLength = length;
        if (nullptr == target)
        {
            return;
        }
        if (m_capacity < W)
        {
            // Not even the terminator fits: write nothing rather than outside the buffer.
            listener.Post(ConversionResult::MAKE_STRING_TRUNCATION());
            return;
        }
        long long copied = length;
        if (length + W > m_capacity)
        {
            listener.Post(ConversionResult::MAKE_STRING_TRUNCATION());
            copied = (m_capacity - W) / W * W;
        }
        unsigned char* out = static_cast<unsigned char*>(target);
        if (copied > 0)
        {
            std::memcpy(out, source, static_cast<size_t>(copied));
        }
        std::memset(out + copied, 0, W);
    }

private:
    long long m_capacity;
};

} // namespace Support
} // namespace Kelvra

#endif
