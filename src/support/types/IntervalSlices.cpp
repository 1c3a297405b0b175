/*
 * Turns the text of an interval value into unsigned numbers and a sign. LTrimAndGetSign advances
 * the caller's pointer and shrinks the length to match, while ConvertSlices reads separator
 * positions as offsets from the pointer it is given, so positions found before trimming no longer
 * fit the trimmed text.
 */
#include "support/types/IntervalSlices.h"

#include "support/numbers/NumberConverter.h"

namespace Kelvra
{
namespace Support
{
    template <size_t N>
    void ConvertSlices(
        const char* in_text,
        size_t in_length,
        const size_t* in_separators,
        size_t in_separatorCount,
        uint32_t (&out_fields)[N])
    {
        static_assert(N >= 2 && N <= 5, "interval records hold two to five numbers");
        size_t start = 0;
        size_t i = 0;
        // With N = 3, "12:34:56" and separators 2 and 5 give the slices 0-2, 3-5 and 6-8, so 12,
        // 34 and 56. The bound i + 1 < N keeps one field free for the slice after the last
        // separator, which is written below the loop.
        for (; (i < in_separatorCount) && (i + 1 < N); ++i)
        {
            const size_t end = in_separators[i];
            out_fields[i] = NumberConverter::ConvertStringToUInt32(in_text + start, end - start, true);
            start = end + 1;
        }
        out_fields[i] = NumberConverter::ConvertStringToUInt32(in_text + start, in_length - start, true);
        for (++i; i < N; ++i)
        {
            out_fields[i] = 0;
        }
    }

    template void ConvertSlices<2>(const char*, size_t, const size_t*, size_t, uint32_t (&)[2]);
    template void ConvertSlices<3>(const char*, size_t, const size_t*, size_t, uint32_t (&)[3]);
    template void ConvertSlices<4>(const char*, size_t, const size_t*, size_t, uint32_t (&)[4]);
    template void ConvertSlices<5>(const char*, size_t, const size_t*, size_t, uint32_t (&)[5]);

    bool LTrimAndGetSign(const char*& io_text, size_t& io_length)
    {
        while ((0 < io_length) && (' ' == *io_text))
        {
            ++io_text;
            --io_length;
        }
        if (0 == io_length)
        {
            return true;
        }
        if ('+' == *io_text)
        {
            ++io_text;
            --io_length;
            return true;
        }
        if ('-' == *io_text)
        {
            ++io_text;
            --io_length;
            return false;
        }
        return true;
    }
}
}
