// Correctly rounded decimal-to-binary conversion. Our own scanner fixes the
// accepted syntax (no hex, no inf/nan, '.' only, exponents clamped); short
// inputs are rounded in integer arithmetic (DecimalToBinary), and the rest go
// to the C library's correctly rounded strtod_l in the C locale.
#include "support/numbers/kelvra_strtod.h"

#include "support/numbers/DecimalToBinary.h"

#include <cerrno>
#include <cfenv>
#include <clocale>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include <locale.h>

namespace
{

// An exponent beyond this ends in overflow or zero for any mantissa that
// matters, and clamping keeps the arithmetic from wrapping.
const int kExponentClamp = 19999;

locale_t CLocale()
{
    static locale_t s_c = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(0));
    return s_c;
}

// Loaded with the library so that the first conversion does not pay for it.
const locale_t s_cLocaleAtLoad = CLocale();

inline bool IsDigit(char c)
{
    return static_cast<unsigned char>(c - '0') < 10;
}

double Nearest(const char* number, char** stop)
{
    locale_t c = CLocale();
    int mode = std::fegetround();
    if (mode != FE_TONEAREST)
    {
        std::fesetround(FE_TONEAREST);
    }
    double value = c != static_cast<locale_t>(0) ? strtod_l(number, stop, c) : std::strtod(number, stop);
    if (mode != FE_TONEAREST)
    {
        std::fesetround(mode);
    }
    return value;
}

} // namespace

extern "C" double kelvra_strtod(const char* text, char** end)
{
    const char* p = text;
    while (*p == ' ' || (*p >= '\t' && *p <= '\r'))
    {
        ++p;
    }
    const char* numberStart = p;
    bool negative = false;
    if (*p == '+' || *p == '-')
    {
        negative = *p == '-';
        ++p;
    }

    // Up to 19 significant digits are gathered for the exact path.
    uint64_t mantissa = 0;
    int kept = 0;         // significant digits in `mantissa`
    int extra = 0;        // integer digits past the 19 kept
    bool extraNonZero = false;
    int fractionKept = 0; // kept digits that lie after the point
    bool anyDigit = false;
    bool seenPoint = false;
    for (;; ++p)
    {
        char ch = *p;
        if (IsDigit(ch))
        {
            anyDigit = true;
            if (kept == 0 && ch == '0')
            {
                if (seenPoint)
                {
                    ++fractionKept; // leading fraction zeros only scale
                }
                continue;
            }
            if (kept < 19)
            {
                mantissa = mantissa * 10 + static_cast<uint64_t>(ch - '0');
                ++kept;
                if (seenPoint)
                {
                    ++fractionKept;
                }
            }
            else
            {
                extraNonZero |= ch != '0';
                if (!seenPoint)
                {
                    ++extra;
                }
            }
        }
        else if (ch == '.' && !seenPoint)
        {
            seenPoint = true;
        }
        else
        {
            break;
        }
    }
    if (!anyDigit)
    {
        if (end != nullptr)
        {
            *end = const_cast<char*>(text);
        }
        return 0.0;
    }
    const char* mantissaEnd = p;

    long exponent = 0;
    bool clamped = false;
    if (*p == 'e' || *p == 'E')
    {
        const char* q = p + 1;
        bool expNegative = false;
        if (*q == '+' || *q == '-')
        {
            expNegative = *q == '-';
            ++q;
        }
        if (IsDigit(*q))
        {
            while (*q == '0')
            {
                ++q;
            }
            int significant = 0;
            while (IsDigit(*q))
            {
                if (significant < 9)
                {
                    exponent = exponent * 10 + (*q - '0');
                }
                ++significant;
                ++q;
            }
            if (significant > 8 || exponent > kExponentClamp)
            {
                exponent = kExponentClamp;
                clamped = true;
            }
            if (expNegative)
            {
                exponent = -exponent;
            }
            p = q;
        }
    }
    if (end != nullptr)
    {
        *end = const_cast<char*>(p);
    }
    if (mantissa == 0)
    {
        return negative ? -0.0 : 0.0;
    }

    if (!extraNonZero)
    {
        // Up to 19 digits and a short exponent: rounded in integer arithmetic,
        // with no need to look at the rounding mode.
        long e10 = exponent + extra - fractionKept;
        uint64_t m = mantissa;
        while (e10 < -Kelvra::Support::DecimalToBinary::MAX_EXPONENT && m % 10 == 0)
        {
            m /= 10;
            ++e10;
        }
        double value = 0;
        if (e10 >= -Kelvra::Support::DecimalToBinary::MAX_EXPONENT &&
            e10 <= Kelvra::Support::DecimalToBinary::MAX_EXPONENT &&
            Kelvra::Support::DecimalToBinary::ToDouble(m, static_cast<int>(e10),
                                                       Kelvra::Support::DecimalToBinary::TIES_TO_EVEN, value))
        {
            return negative ? -value : value;
        }
    }

    int savedErrno = errno;
    double value;
    if (!clamped)
    {
        value = Nearest(numberStart, nullptr);
    }
    else
    {
        std::string copy(numberStart, mantissaEnd);
        copy += 'e';
        copy += std::to_string(exponent);
        value = Nearest(copy.c_str(), nullptr);
    }
    errno = savedErrno;
    return value;
}
