#include "support/conversions/sqltoc/BinaryTypesConversion.h"

#include "support/conversions/ConversionResult.h"
#include "support/conversions/IConversionListener.h"
#include "support/conversions/sqltoc/SqlToCBufferUtilities.h"

#include <cstring>

namespace Kelvra {
namespace Support {
namespace BinaryTypesConversion {

const char s_hexCharacters[17] = "0123456789ABCDEF";

namespace {

// The byte count of a binary value: a bulk marker is empty; any other negative length
// -m is m bytes of a value that arrived cut.
long long SourceBytes(long long sourceLength, bool& arrivedCut)
{
    arrivedCut = false;
    if (sourceLength >= 0)
    {
        return sourceLength;
    }
    if (SqlToCBufferUtilities::IsLengthMarker(sourceLength))
    {
        return 0;
    }
    arrivedCut = true;
    return -sourceLength;
}

} // namespace

void ConvertBinaryToChar(const void* source, long long sourceLength, void* target, long long capacity,
                         long long& targetLength, IConversionListener& listener)
{
    bool arrivedCut = false;
    const long long bytes = SourceBytes(sourceLength, arrivedCut);
    targetLength = 2 * bytes;
    if (nullptr == target)
    {
        return;
    }
    const long long room = SqlToCBufferUtilities::NormaliseCapacity(capacity);
    long long written = bytes;
    if (2 * bytes + 1 > room)
    {
        listener.Post(ConversionResult::MAKE_STRING_TRUNCATION());
        written = room > 0 ? (room - 1) / 2 : 0;
        if (0 == room)
        {
            return;
        }
    }
    else if (arrivedCut)
    {
        listener.Post(ConversionResult::MAKE_STRING_TRUNCATION());
    }
    const unsigned char* in = static_cast<const unsigned char*>(source);
    char* out = static_cast<char*>(target);
    for (long long i = 0; i < written; ++i)
    {
        *out++ = s_hexCharacters[in[i] >> 4];
        *out++ = s_hexCharacters[in[i] & 0x0F];
    }
    *out = '\0';
}

void ConvertBinaryToWChar(const void* source, long long sourceLength, void* target, long long capacity,
                          long long& targetLength, EncodingType encoding, IConversionListener& listener)
{
    bool arrivedCut = false;
    const long long bytes = SourceBytes(sourceLength, arrivedCut);
    const long long unit = EncodingInfo::GetNumBytesInCodeUnit(encoding);
    targetLength = 2 * bytes * unit;
    if (nullptr == target)
    {
        return;
    }
    const long long room = SqlToCBufferUtilities::NormaliseCapacity(capacity);
    long long written = bytes;
    if ((2 * bytes + 1) * unit > room)
    {
        listener.Post(ConversionResult::MAKE_STRING_TRUNCATION());
        if (room < unit)
        {
            // Not even a terminator fits: the buffer is cleared.
            if (room > 0)
            {
                std::memset(target, 0, static_cast<size_t>(room));
            }
            return;
        }
        written = (room - unit) / unit / 2;
    }
    else if (arrivedCut)
    {
        listener.Post(ConversionResult::MAKE_STRING_TRUNCATION());
    }
    const unsigned char* in = static_cast<const unsigned char*>(source);
    unsigned char* out = static_cast<unsigned char*>(target);
    std::memset(out, 0, static_cast<size_t>((2 * written + 1) * unit));
    const bool bigEndian = ENC_UTF_16BE == encoding || ENC_UTF_32BE == encoding;
    unsigned char* place = out + (bigEndian ? unit - 1 : 0);
    for (long long i = 0; i < written; ++i)
    {
        *place = static_cast<unsigned char>(s_hexCharacters[in[i] >> 4]);
        place += unit;
        *place = static_cast<unsigned char>(s_hexCharacters[in[i] & 0x0F]);
        place += unit;
    }
}

} // namespace BinaryTypesConversion
} // namespace Support
} // namespace Kelvra
