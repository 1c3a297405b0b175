#include "support/numbers/modp_numtoa.h"

#include <charconv>

namespace
{

const double powers10[16] = {1.0,     10.0,     100.0,     1000.0,     10000.0,     100000.0,
                             1000000.0, 10000000.0, 100000000.0, 1000000000.0, 10000000000.0,
                             100000000000.0, 1000000000000.0, 10000000000000.0,
                             100000000000000.0, 1000000000000000.0};

const double inverse_powers10[16] = {1.0,   1e-1,  1e-2,  1e-3,  1e-4,  1e-5,  1e-6,  1e-7,
                                     1e-8,  1e-9,  1e-10, 1e-11, 1e-12, 1e-13, 1e-14, 1e-15};

// Above this the whole part no longer fits the fixed-point path.
const double kFixedMax = 2147483647.0;

void Reverse(char* begin, char* end)
{
    while (end > begin)
    {
        char c = *end;
        *end-- = *begin;
        *begin++ = c;
    }
}

// Writes the digits of `v` least significant first; returns the new end.
char* PutDigitsReversed(uint64_t v, char* out)
{
    do
    {
        *out++ = static_cast<char>('0' + v % 10);
        v /= 10;
    } while (v != 0);
    return out;
}

int DigitCount(uint64_t v)
{
    int n = 0;
    while (v != 0)
    {
        ++n;
        v /= 10;
    }
    return n;
}

int ClampPrecision(int precision)
{
    if (precision < 0)
    {
        return 0;
    }
    return precision > 15 ? 15 : precision;
}

enum FractionStyle
{
    FRACTION_EXACT,       // exactly f digits, zeros kept
    FRACTION_TRIMMED      // trailing zeros dropped, no point for a zero fraction
};

// The shared fixed-point writer: `a` is a non-negative magnitude inside the
// fixed range, `f` the number of fraction digits wanted.
int WriteFixed(double a, bool negative, int f, FractionStyle style, char* buffer)
{
    uint64_t whole = static_cast<uint64_t>(a);
    char* out = buffer;
    if (f > 0)
    {
        double scaled = (a - static_cast<double>(whole)) * powers10[f];
        uint64_t frac = static_cast<uint64_t>(scaled);
        double rest = scaled - static_cast<double>(frac);
        if (rest > 0.5 || (rest == 0.5 && (frac == 0 || (frac & 1))))
        {
            ++frac;
            if (static_cast<double>(frac) >= powers10[f])
            {
                frac = 0;
                ++whole;
            }
        }
        if (style == FRACTION_EXACT || frac != 0)
        {
            int count = f;
            if (style == FRACTION_TRIMMED)
            {
                while (frac % 10 == 0)
                {
                    frac /= 10;
                    --count;
                }
            }
            char* start = out;
            if (frac != 0)
            {
                out = PutDigitsReversed(frac, out);
            }
            while (out - start < count)
            {
                *out++ = '0';
            }
            *out++ = '.';
        }
    }
    else
    {
        double rest = a - static_cast<double>(whole);
        if (rest > 0.5 || (rest == 0.5 && (whole & 1)))
        {
            ++whole;
        }
    }
    out = PutDigitsReversed(whole, out);
    if (negative)
    {
        *out++ = '-';
    }
    *out = '\0';
    Reverse(buffer, out - 1);
    return static_cast<int>(out - buffer);
}

template <typename U>
void WriteUnsigned(U value, bool negative, char* buffer)
{
    char* out = PutDigitsReversed(value, buffer);
    if (negative)
    {
        *out++ = '-';
    }
    *out = '\0';
    Reverse(buffer, out - 1);
}

} // namespace

extern "C" {

void modp_itoa10(int32_t value, char* buffer)
{
    // The magnitude is taken as unsigned so that INT32_MIN needs no negation.
    uint32_t magnitude = value < 0 ? 0u - static_cast<uint32_t>(value) : static_cast<uint32_t>(value);
    WriteUnsigned<uint64_t>(magnitude, value < 0, buffer);
}

void modp_uitoa10(uint32_t value, char* buffer)
{
    WriteUnsigned<uint64_t>(value, false, buffer);
}

void modp_litoa10(int64_t value, char* buffer)
{
    uint64_t magnitude = value < 0 ? 0u - static_cast<uint64_t>(value) : static_cast<uint64_t>(value);
    WriteUnsigned<uint64_t>(magnitude, value < 0, buffer);
}

void modp_ulitoa10(uint64_t value, char* buffer)
{
    WriteUnsigned<uint64_t>(value, false, buffer);
}

int modp_dtoa(double value, char* buffer, int precision)
{
    int p = ClampPrecision(precision);
    bool negative = value < 0;
    double a = negative ? -value : value;
    if (!(a <= kFixedMax) || a < inverse_powers10[p])
    {
        return modp_ctoa(value, buffer, 28, 6, 0);
    }
    return WriteFixed(a, negative, p, FRACTION_EXACT, buffer);
}

int modp_dtoa2(double value, char* buffer, int precision)
{
    int p = ClampPrecision(precision);
    bool negative = value < 0;
    double a = negative ? -value : value;
    if (!(a <= kFixedMax) || a < inverse_powers10[p])
    {
        return modp_ctoa(value, buffer, 28, p, 1);
    }
    return WriteFixed(a, negative, p, FRACTION_TRIMMED, buffer);
}

int modp_dtoa3(double value, char* buffer, uint16_t precision)
{
    if (value == 0.0)
    {
        value = 0.0; // negative zero is written as plain 0
    }
    int p = precision > 15 ? 15 : precision;
    bool negative = value < 0;
    double a = negative ? -value : value;
    if (!(a <= kFixedMax) || a < inverse_powers10[p])
    {
        return modp_ctoa(value, buffer, 23, p, 1);
    }
    int d = DigitCount(static_cast<uint64_t>(a));
    int f = p - (d < p ? d : p);
    return WriteFixed(a, negative, f, FRACTION_TRIMMED, buffer);
}

} // extern "C"

int modp_ctoa(double value, char* buffer, int size, int precision, int general)
{
    // snprintf would follow LC_NUMERIC, and an application in a decimal-comma
    // locale would then see "1,5e+20" in its buffers.
    if (size <= 0)
    {
        return 0;
    }
    const std::to_chars_result r =
        std::to_chars(buffer, buffer + size - 1, value,
                      general ? std::chars_format::general : std::chars_format::scientific, precision);
    if (r.ec != std::errc())
    {
        buffer[0] = '\0';
        return 0;
    }
    *r.ptr = '\0';
    return static_cast<int>(r.ptr - buffer);
}
