#include "support/text/CopyingRightTrimmer.h"

#include "support/text/IWStringConverter.h"

#include <algorithm>
#include <climits>
#include <new>

namespace Kelvra {
namespace Support {

CopyingRightTrimmer::CopyingRightTrimmer(IWStringConverter& converter, EncodingType encoding)
    : m_converter(converter), m_capacity(0), m_encoding(encoding)
{
}

CopyingRightTrimmer::~CopyingRightTrimmer()
{
}

RightTrimmer::TrimResult CopyingRightTrimmer::RightTrim(const unsigned char* data, unsigned int length)
{
    if (nullptr == data)
    {
        return TrimResult(nullptr, 0);
    }
    if (0 == length)
    {
        return TrimResult(data, 0);
    }
    if (length > static_cast<unsigned int>(INT_MAX))
    {
        // The converter counts bytes in an int.
        throw std::bad_alloc();
    }

    m_converter.ConvertToWString(data, static_cast<int>(length), m_encoding, m_work);
    m_work.RTrim();

    // Sized for what the trimmed text may take in the encoding, not for the input:
    // a substitute for invalid bytes, or a stateful encoding's shifts, can make the
    // re-encoded text longer than the bytes it came from.
    const int bound = m_converter.GetUpperBoundLengthAsEncoding(m_work, m_encoding);
    const unsigned int needed = std::max(1u, static_cast<unsigned int>(std::max(bound, 0)));
    if (m_capacity < needed)
    {
        m_buffer.Reallocate(needed);
        m_capacity = needed;
    }

    bool truncated = false;
    const int written = m_converter.ConvertFromWString(m_work, m_buffer.Get(), static_cast<int>(m_capacity),
                                                       m_encoding, truncated);
    // After an overflow the converter reports the length the text needs, not what it
    // wrote: never hand out more than the buffer holds.
    const unsigned int kept = std::min(static_cast<unsigned int>(std::max(written, 0)), m_capacity);
    return TrimResult(m_buffer.Get(), kept);
}

} // namespace Support
} // namespace Kelvra
