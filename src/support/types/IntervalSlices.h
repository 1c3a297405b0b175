#ifndef KELVRA_SUPPORT_TYPES_INTERVALSLICES_H
#define KELVRA_SUPPORT_TYPES_INTERVALSLICES_H

#include <cstddef>
#include <cstdint>

namespace Kelvra
{
namespace Support
{
    /// Splits interval text at in_separatorCount separator positions (each the index of
    /// a separator character, ascending; fewer than N) and stores one unsigned 32-bit
    /// number per slice in out_fields; the fields after the last slice become 0.
    /// A slice is one or more digits after at most one '+'. Anything else, an empty slice
    /// or a value above 4,294,967,295 makes the number converter throw its exception.
    /// Instantiated for N = 2, 3, 4 and 5.
    template <size_t N>
    void ConvertSlices(
        const char* in_text,
        size_t in_length,
        const size_t* in_separators,
        size_t in_separatorCount,
        uint32_t (&out_fields)[N]);

    /// Skips leading blanks (spaces only) and one sign. Returns false only when the sign
    /// was '-'. With length 0, or blanks only, returns true (the latter with length 0).
    bool LTrimAndGetSign(const char*& io_text, size_t& io_length);
}
}

#endif
