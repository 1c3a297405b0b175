// Conversions between LargeInteger and Boost's cpp_int, the reference arithmetic of
// the differential tests, and a generator of awkward random values.
#ifndef KELVRA_TESTS_SUPPORT_NUMBERS_LARGEINTEGERORACLE_H
#define KELVRA_TESTS_SUPPORT_NUMBERS_LARGEINTEGERORACLE_H

#include "support/exceptions/InvalidArgumentException.h"
#include "support/exceptions/SupportException.h"
#include "support/numbers/LargeInteger.h"

#include <boost/multiprecision/cpp_int.hpp>

#include <random>
#include <stdexcept>
#include <string>

namespace KelvraTest
{

using BigInt = boost::multiprecision::cpp_int;
using Kelvra::Support::LargeInteger;

// Works from the top word down, so words {5, 6} give 6 x 2^32 + 5. It reads all MAX_WORDS words
// without looking at the used count, which IsNormalised checks separately.
inline BigInt ToBig(const LargeInteger& value)
{
    BigInt result = 0;
    for (int i = LargeInteger::MAX_WORDS - 1; i >= 0; --i)
    {
        result <<= 32;
        result += value.GetWord(static_cast<unsigned short>(i));
    }
    return result;
}

// Takes a value from 0 up to but excluding Limit(). Bits from 448 up stay in `rest` and are
// dropped without an error, so 2^448 would come back as zero.
inline LargeInteger FromBig(const BigInt& value)
{
    unsigned int words[LargeInteger::MAX_WORDS] = {};
    BigInt rest = value;
    for (int i = 0; i < LargeInteger::MAX_WORDS; ++i)
    {
        words[i] = static_cast<unsigned int>(rest & 0xFFFFFFFFU);
        rest >>= 32;
    }
    return LargeInteger(words);
}

inline BigInt Pow(unsigned base, unsigned exponent)
{
    return boost::multiprecision::pow(BigInt(base), exponent);
}

// 2^448 is fourteen 32-bit words, the first value that no longer fits; the largest that does is
// one less.
inline const BigInt& Limit()
{
    static const BigInt limit = BigInt(1) << 448;
    return limit;
}

/// The count invariant: normalised, and no bit above the count.
inline bool IsNormalised(const LargeInteger& value)
{
    const unsigned short count = value.GetUsedWords();
    // An oversized count, which a constructor can leave in place, is refused here before it serves
    // as a word index.
    if (count > LargeInteger::MAX_WORDS)
    {
        return false;
    }
    for (unsigned short i = count; i < LargeInteger::MAX_WORDS; ++i)
    {
        if (0 != value.GetWord(i))
        {
            return false;
        }
    }
    // Zero must have a count of 0 and any other value a nonzero top word: the words {5, 0} pass
    // with count 1 and fail with count 2.
    return 0 == count || 0 != value.GetWord(static_cast<unsigned short>(count - 1));
}

/// Random values of random word counts, biased toward the words that break carry
/// and borrow chains (0, 1, all ones, the top bit alone).
class RandomValues
{
public:
    // The engine's output is fixed by the standard for a given seed, so the same draws recur on
    // the next run.
    explicit RandomValues(unsigned long long seed) : m_engine(seed) {}

    LargeInteger Next(unsigned short maxWords = LargeInteger::MAX_WORDS)
    {
        unsigned int words[LargeInteger::MAX_WORDS] = {};
        // Draws 0 to maxWords inclusive, so zero comes up too. maxWords must not exceed MAX_WORDS,
        // the size of the array filled below. The count is only an upper bound on the used words,
        // as the top words drawn may be 0.
        const unsigned short count = static_cast<unsigned short>(m_engine() % (maxWords + 1U));
        for (unsigned short i = 0; i < count; ++i)
        {
            switch (m_engine() % 6)
            {
            case 0: words[i] = 0; break;
            case 1: words[i] = 0xFFFFFFFFU; break;
            case 2: words[i] = 1; break;
            case 3: words[i] = 0x80000000U; break;
            default: words[i] = static_cast<unsigned int>(m_engine()); break;
            }
        }
        return LargeInteger(words);
    }

    unsigned long long Word64()
    {
        switch (m_engine() % 4)
        {
        case 0: return m_engine() & 0xFFFFFFFFULL;
        case 1: return 0xFFFFFFFFFFFFFFFFULL;
        default: return m_engine();
        }
    }

    // Both ends are included and high must not be below low: Uniform(-2, 2) takes a remainder by
    // 5, which is 0 to 4, and adds -2.
    int Uniform(int low, int high)
    {
        return low + static_cast<int>(m_engine() % static_cast<unsigned long long>(high - low + 1));
    }

private:
    std::mt19937_64 m_engine;
};

inline std::string Narrow(const Kelvra::Support::kelvra_wstring& text)
{
    return text.GetAsAnsiString(Kelvra::Support::ENC_UTF_8);
}

/// The class, message key and first message parameter of the error that `action`
/// raises, as "SupportException TDWNumericArithmeticError(Add)"; "none" when it
/// raises nothing.
template <typename Action>
std::string RaisedError(Action action)
{
    // Only ErrorException and types derived from it are turned into text; an exception of another
    // type passes through to the test framework.
    try
    {
        action();
    }
    catch (const Kelvra::Support::ErrorException& error)
    {
        std::string kind = "ErrorException";
        if (nullptr != dynamic_cast<const Kelvra::Support::SupportException*>(&error))
        {
            kind = "SupportException";
        }
        else if (nullptr != dynamic_cast<const Kelvra::Support::InvalidArgumentException*>(&error))
        {
            kind = "InvalidArgumentException";
        }
        const auto& params = error.GetMessageParams();
        return kind + " " + Narrow(error.GetMessageKeyOrText()) + "(" +
               (params.empty() ? std::string() : Narrow(params[0])) + ")";
    }
    return "none";
}

} // namespace KelvraTest

#endif
