#ifndef KELVRA_SUPPORT_BINARYIMAGEFUNCTORBODIES_H
#define KELVRA_SUPPORT_BINARYIMAGEFUNCTORBODIES_H

#include "support/conversions/ConversionResult.h"
#include "support/conversions/IConversionListener.h"
#include "support/conversions/sqltoc/SqlToCBufferUtilities.h"
#include "support/text/EncodingInfo.h"
#include "support/text/EncodingType.h"
#include "support/types/SqlCTypeMetadata.h"
#include "support/types/SqlTypeMetadata.h"
#include "support/types/TDWDate.h"
#include "support/types/TDWDaySecondInterval.h"
#include "support/types/TDWExactNumericType.h"
#include "support/types/TDWGuid.h"
#include "support/types/TDWSingleFieldInterval.h"
#include "support/types/TDWTime.h"
#include "support/types/TDWTimestamp.h"

#include <sqltypes.h>

#include <cstddef>
#include <cstdint>
#include <cstring>

namespace Kelvra {
namespace Support {
namespace SqlToCFunctorBodies {

// Bodies of the functors that hand a fixed-size value to SQL_C_BINARY as the driver
// holds it, and of the GUID column's text and structure targets. The image goes
// whole or not at all: a buffer smaller than the image is refused with
// NumericValOutOfRange and nothing written. Alignment bytes of the images are zero,
// so no stale memory of the driver reaches the application.

/// How the image of a stored value is laid out.
enum ImageLayout
{
    /// The stored bytes as they are (integers, floating point, dates, timestamps).
    PLAIN_IMAGE,
    /// The exact numeric record, its two alignment gaps zeroed.
    EXACT_NUMERIC_IMAGE,
    /// A stored time packed to hour, minute, second and fraction (10 bytes).
    PACKED_TIME_IMAGE,
    /// Words and a one-byte flag, then 3 zero bytes (intervals, GUIDs).
    FLAGGED_IMAGE
};

// The exact numeric record: exponent, fourteen magnitude words, the used-word count,
// 2 alignment bytes, the sign, the invalid flag and 2 alignment bytes.
constexpr size_t EXACT_NUMERIC_IMAGE_SIZE = 68;
constexpr size_t EXACT_NUMERIC_FIRST_GAP = 62;
constexpr size_t EXACT_NUMERIC_SECOND_GAP = 66;
static_assert(sizeof(TDWExactNumericType) == EXACT_NUMERIC_IMAGE_SIZE, "the exact numeric record is 68 bytes");
// The images below are cut from these stored records.
static_assert(sizeof(TDWDate) == 6 && sizeof(TDWTimestamp) == 16, "dates and timestamps are stored unpadded");
static_assert(sizeof(TDWTime) == 12, "a stored time has 2 alignment bytes before its fraction");
static_assert(sizeof(TDWGuid) == 20 && sizeof(TDWSingleFieldInterval) == 8 && sizeof(TDWDaySecondInterval) == 24,
              "GUIDs and intervals are words and a flag, padded to 4 bytes");

/// Builds the image of N bytes of a stored value into `image`.
template <ImageLayout L, size_t N>
inline void BuildImage(const void* source, unsigned char* image)
{
    const unsigned char* bytes = static_cast<const unsigned char*>(source);
    switch (L)
    {
    case PLAIN_IMAGE:
        std::memcpy(image, bytes, N);
        break;
    case EXACT_NUMERIC_IMAGE:
        std::memcpy(image, bytes, N);
        std::memset(image + EXACT_NUMERIC_FIRST_GAP, 0, 2);
        std::memset(image + EXACT_NUMERIC_SECOND_GAP, 0, 2);
        break;
    case PACKED_TIME_IMAGE:
        // hour, minute, second; the stored record keeps 2 alignment bytes before the
        // fraction, which the image leaves out.
        std::memcpy(image, bytes, 6);
        std::memcpy(image + 6, bytes + 8, 4);
        break;
    case FLAGGED_IMAGE:
        std::memcpy(image, bytes, N - 3);
        std::memset(image + N - 3, 0, 3);
        break;
    }
}

/// A stored value into SQL_C_BINARY: all N bytes of its image, or nothing.
template <ImageLayout L, size_t N>
struct ValueToBinaryImage
{
    ValueToBinaryImage(const SqlTypeMetadata&, const SqlCTypeMetadata& c) : m_capacity(GetCapacity(c)) {}
    void Run(const void* source, long long sourceLength, void* target, long long& length,
             IConversionListener& listener) const
    {
        (void)sourceLength;
        length = m_capacity;
        if (m_capacity < static_cast<long long>(N))
        {
            listener.Post(ConversionResult::MAKE_NUMERIC_OUT_OF_RANGE(CONV_OVERFLOW_INVALID));
            return;
        }
        length = static_cast<long long>(N);
        if (nullptr != target)
        {
            unsigned char image[N];
            BuildImage<L, N>(source, image);
            std::memcpy(target, image, N);
        }
    }

    static long long GetCapacity(const SqlCTypeMetadata& c)
    {
        if (c.HasFixedCapacity())
        {
            return c.GetFixedCapacity();
        }
        const std::uint64_t octets = c.GetOctetLength();
        return octets > static_cast<std::uint64_t>(INT64_MAX) ? INT64_MAX : static_cast<long long>(octets);
    }

    long long m_capacity;
};

/// A GUID column into SQL_C_CHAR: the 36 characters and a terminator, or nothing.
struct GuidToChar
{
    GuidToChar(const SqlTypeMetadata& s, const SqlCTypeMetadata& c)
        : m_capacity(ValueToBinaryImage<PLAIN_IMAGE, 1>::GetCapacity(c))
    {
        (void)s;
    }
    void Run(const void* source, long long sourceLength, void* target, long long& length,
             IConversionListener& listener) const
    {
        (void)sourceLength;
        length = m_capacity;
        if (m_capacity <= static_cast<long long>(TDWGuid::TEXT_LENGTH))
        {
            listener.Post(ConversionResult::MAKE_NUMERIC_OUT_OF_RANGE(CONV_OVERFLOW_INVALID));
            return;
        }
        length = static_cast<long long>(TDWGuid::TEXT_LENGTH);
        if (nullptr != target)
        {
            char text[TDWGuid::TEXT_LENGTH + 1];
            ToCharArrayHelper(Read(source), text, true);
            std::memcpy(target, text, sizeof(text));
        }
    }

    /// The stored GUID's fields (the flag is not needed for its text).
    static TDWGuid Read(const void* source)
    {
        const unsigned char* bytes = static_cast<const unsigned char*>(source);
        std::uint32_t data1;
        std::uint16_t data2;
        std::uint16_t data3;
        std::memcpy(&data1, bytes, 4);
        std::memcpy(&data2, bytes + 4, 2);
        std::memcpy(&data3, bytes + 6, 2);
        return TDWGuid(data1, data2, data3, bytes + 8);
    }

    long long m_capacity;
};

/// A GUID column into SQL_C_WCHAR of the buffer's encoding: 36 code units and a
/// terminator, or nothing.
struct GuidToWChar
{
    GuidToWChar(const SqlTypeMetadata&, const SqlCTypeMetadata& c)
        : m_encoding(c.GetEncoding()), m_capacity(ValueToBinaryImage<PLAIN_IMAGE, 1>::GetCapacity(c))
    {
    }
    void Run(const void* source, long long sourceLength, void* target, long long& length,
             IConversionListener& listener) const
    {
        (void)sourceLength;
        const long long unit = EncodingInfo::GetNumBytesInCodeUnit(m_encoding);
        const long long text = static_cast<long long>(TDWGuid::TEXT_LENGTH);
        length = m_capacity;
        if (m_capacity < unit * (text + 1))
        {
            listener.Post(ConversionResult::MAKE_NUMERIC_OUT_OF_RANGE(CONV_OVERFLOW_INVALID));
            return;
        }
        length = unit * text;
        if (nullptr == target)
        {
            return;
        }
        char narrow[TDWGuid::TEXT_LENGTH + 1];
        ToCharArrayHelper(GuidToChar::Read(source), narrow, false);
        if (!SqlToCBufferUtilities::WidenAscii(narrow, text, target, m_capacity, m_encoding, true))
        {
            listener.Post(ConversionResult::MAKE_NUMERIC_OUT_OF_RANGE(CONV_OVERFLOW_INVALID));
        }
    }
    EncodingType m_encoding;
    long long m_capacity;
};

/// A GUID column into SQL_C_GUID: the four fields, no check.
struct GuidToGuid
{
    GuidToGuid(const SqlTypeMetadata&, const SqlCTypeMetadata&) {}
    void Run(const void* source, long long sourceLength, void* target, long long& length,
             IConversionListener& listener) const
    {
        (void)sourceLength;
        (void)listener;
        length = static_cast<long long>(sizeof(SQLGUID));
        if (nullptr != target)
        {
            std::memcpy(target, source, sizeof(SQLGUID));
        }
    }
};

} // namespace SqlToCFunctorBodies
} // namespace Support
} // namespace Kelvra

#endif
