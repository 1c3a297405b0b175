// Text read into integers: digits that fit 64 bits are read directly, the rest
// through the exact decimal. Both must give every text the outcome the exact decimal
// alone gives it: the same value written or not, the same results posted.
#include "support/conversions/ConversionResult.h"
#include "support/conversions/IConversionListener.h"
#include "support/conversions/sqltoc/StringTypesConversion.h"
#include "support/types/TDWExactNumericType.h"
#include "support/types/TypeNameConstants.h"

#include <gtest/gtest.h>

#include <strings.h>

#include <limits>
#include <random>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

namespace Kelvra {
namespace Support {
namespace {

// What one reading of a text did. Both readers are reduced to this form so that they can be
// compared with each other and with the written expectations.
struct ReadOutcome
{
    bool written;
    long long value; // as read into T, widened; unsigned long long values fit too
    // In the order posted, held by address and not owned. Comparing two lists compares identities,
    // so it relies on equal results being the same object.
    std::vector<const ConversionResult*> posts;

    bool operator==(const ReadOutcome& other) const
    {
        // The value counts only when both wrote one, since after a failure its content means
        // nothing. The posts are compared in either case.
        return written == other.written && (!written || value == other.value) && posts == other.posts;
    }
};

// Keeps the address of each posted result, so a posted object has to outlive the recorder and the
// outcomes copied from it.
class Recorder : public IConversionListener
{
public:
    void Post(const ConversionResult& result) override { m_posts.push_back(&result); }
    std::vector<const ConversionResult*> m_posts;
};

/// The reading through the exact decimal alone, step for step: blanks trimmed, the
/// special words, the decimal's parse and integer part, the fraction warning.
template <typename T>
ReadOutcome ThroughTheDecimal(std::string text, bool cToSql)
{
    // The text is taken by value because the trimming below shortens it.
    Recorder listener;
    ReadOutcome outcome{false, 0, {}};
    while (!text.empty() && ' ' == text.front())
    {
        // Spaces alone are trimmed. A tab stays in the text and is left for the decimal's parse to
        // judge.
        text.erase(0, 1);
    }
    while (!text.empty() && ' ' == text.back())
    {
        text.pop_back();
    }
    const size_t length = text.size();
    const char* p = text.c_str();
    if (0 == length)
    {
        // Empty text, and text made of blanks alone, is an invalid number rather than zero.
        listener.Post(ConversionResult::MAKE_INVALID_CHAR_VAL_FOR_CAST());
    }
    else if (length >= 3 && length <= POS_INF_STR.size() && 0 == strncasecmp(p, POS_INF_STR.c_str(), length))
    {
        // The comparison runs over the length of the text, so a beginning of the word from three
        // characters up is enough, in either case: "inf" counts as infinity. Shorter or longer
        // texts go on to the decimal.
        listener.Post(ConversionResult::MAKE_NUMERIC_OUT_OF_RANGE(CONV_OVERFLOW_TOO_LARGE));
    }
    else if (3 == length && 0 == strncasecmp(p, NAN_STR.c_str(), 3))
    {
        // This word has to match in full and has no signed form here, so "-nan" reaches the
        // decimal.
        listener.Post(ConversionResult::MAKE_NUMERIC_OUT_OF_RANGE(CONV_OVERFLOW_INVALID));
    }
    else if (length >= 4 && length <= NEG_INF_STR.size() && 0 == strncasecmp(p, NEG_INF_STR.c_str(), length))
    {
        // The minimum is one higher than for the positive word because of the sign, as in "-inf".
        listener.Post(ConversionResult::MAKE_NUMERIC_OUT_OF_RANGE(CONV_OVERFLOW_TOO_SMALL));
    }
    else
    {
        TDWExactNumericType number;
        number.Set(p, length, false);
        bool overflow = false;
        // GetInteger also reports through overflow, so it has to run before that flag is tested.
        // It is asked only of a valid number.
        const T integer = number.IsValid() ? number.GetInteger<T>(overflow) : T();
        // The sign comes from the decimal, not from the integer: -0.5 has the integer part 0,
        // which no longer shows that it was negative.
        const bool negative = !number.IsPositive();
        if (!number.IsValid())
        {
            listener.Post(ConversionResult::MAKE_INVALID_CHAR_VAL_FOR_CAST());
        }
        else if (overflow)
        {
            // An overflow is the sole result even when the text has a fraction too; 128.5 into a
            // signed byte is just too large.
            listener.Post(ConversionResult::MAKE_NUMERIC_OUT_OF_RANGE(negative ? CONV_OVERFLOW_TOO_SMALL
                                                                               : CONV_OVERFLOW_TOO_LARGE));
        }
        else
        {
            // A fraction does not prevent the write. The integer part is kept and a warning is
            // added.
            outcome.written = true;
            // An unsigned value above the signed maximum keeps its bits and shows as negative:
            // 18446744073709551615 becomes -1. The other reader's value is widened in the same
            // way, so they still compare equal.
            outcome.value = static_cast<long long>(integer);
            if (number.HasFraction())
            {
                // The direction picks the warning. Toward SQL it is a string truncation; toward C
                // it is a fractional one that names the side, so 1.5 cut to 1 is rounded down and
                // -1.5 cut to -1 is rounded up.
                listener.Post(cToSql ? ConversionResult::MAKE_STRING_TRUNCATION_ERR()
                                     : ConversionResult::MAKE_FRACTIONAL_TRUNCATION(
                                           negative ? CONV_TRUNCATION_ROUNDED_UP : CONV_TRUNCATION_ROUNDED_DOWN));
            }
        }
    }
    outcome.posts = listener.m_posts;
    return outcome;
}

template <typename T>
ReadOutcome ThroughTheReader(const std::string& text, bool cToSql)
{
    Recorder listener;
    // Starts from zero so that the widening below has a defined value even when the reader refuses
    // the text.
    T value = T();
    // The text is passed with its blanks, so the reader has to trim them itself to agree with the
    // decimal path.
    const bool written = StringTypesConversion::ReadInteger<T>(text.data(), text.size(), cToSql, value, listener);
    return {written, static_cast<long long>(value), listener.m_posts};
}

// The direct reader's outcome and the decimal path's, for one text.
template <typename T>
std::pair<ReadOutcome, ReadOutcome> BothPaths(const std::string& text, bool cToSql)
{
    // The reader's outcome is first and the decimal's second; the pinned test unpacks them in that
    // order.
    return {ThroughTheReader<T>(text, cToSql), ThroughTheDecimal<T>(text, cToSql)};
}

template <typename T>
void ExpectTheSameOutcomes(const std::vector<std::string>& texts)
{
    for (const std::string& text : texts)
    {
        for (bool cToSql : {false, true})
        {
            const ReadOutcome expected = ThroughTheDecimal<T>(text, cToSql);
            const ReadOutcome actual = ThroughTheReader<T>(text, cToSql);
            // ASSERT leaves this function at the first difference, so one fault does not print
            // thousands of messages. The caller still goes on to the next integer type.
            ASSERT_TRUE(expected == actual) << "'" << text << "' into a " << sizeof(T) << "-byte "
                                            << (std::is_signed<T>::value ? "signed" : "unsigned") << " integer: "
                                            << "written " << actual.written << " (expected " << expected.written
                                            << "), value " << actual.value << " (expected " << expected.value
                                            << "), " << actual.posts.size() << " results posted (expected "
                                            << expected.posts.size() << ")";
        }
    }
}

// The ends of every integer width and the texts around them, with signs, leading
// zeros, blanks, and the forms that leave the direct read to the decimal.
std::vector<std::string> BoundaryTexts()
{
    // The limits of the 8, 16, 32 and 64-bit types with their neighbours, then lengths around 19
    // and 20 digits, where a value may or may not fit 64 bits. The zero-padded ones are long texts
    // with small values, so the digit count alone cannot decide.
    std::vector<std::string> cores = {"0", "1", "9", "10", "100", "127", "128", "129", "255", "256", "32767",
                                      "32768", "32769", "65535", "65536", "2147483647", "2147483648",
                                      "2147483649", "4294967295", "4294967296", "9223372036854775807",
                                      "9223372036854775808", "9223372036854775809", "18446744073709551615",
                                      "18446744073709551616", "9999999999999999999", "10000000000000000000",
                                      "99999999999999999999", "0000000000000000000", "00000000000000000001",
                                      "0000000000000000000127", "1000000000000000000000000000000"};
    // Misplaced signs, exponents, fractions, inner blanks, other bases, separators and the special
    // words. "/" and ":" are the ASCII neighbours of "0" and "9", so a digit test that is one too
    // wide would accept them.
    std::vector<std::string> texts = {"", " ", "-", "+", "--1", "+-1", "1-", "1 2", "0x10", "1e3", "1E+2", "1.",
                                      ".5", "-.5", "1.5", "-1.5", "127.9", "-128.9", "255.0000", "1.0e1", "\xD9\xA3",
                                      "\t1", "1\t", "inf", "-INF", "Infinity", "nan", "NaN", "-nan", "+inf",
                                      "12a", "a12", "1,000", "1_000", "/", ":", "1/", "1:"};
    for (const std::string& core : cores)
    {
        for (const char* sign : {"", "-", "+"})
        {
            // Each core yields six texts per sign, 18 in all.
            const std::string signedCore = sign + core;
            texts.push_back(signedCore);
            texts.push_back("  " + signedCore + " ");
            texts.push_back(signedCore + ".0");
            texts.push_back(signedCore + ".5");
            // One more digit multiplies the value by ten: 127 becomes 1270 and leaves the signed
            // byte, and a 19-digit core grows to 20 digits.
            texts.push_back(signedCore + "0");
            // The zero goes between sign and digits. The conversion to std::string is needed
            // because two character pointers cannot be added.
            texts.push_back(std::string(sign) + "0" + core);
        }
    }
    return texts;
}

// A fixed seed makes the run repeatable, so a text that fails once can be produced again.
std::vector<std::string> RandomTexts(unsigned seed, size_t count)
{
    std::mt19937_64 random(seed);
    // Mostly digits, with the signs, point, blank and exponent letters, so that a fair share of
    // the mixtures come close to a valid number.
    const std::string alphabet = "0123456789+-. eE";
    std::vector<std::string> texts;
    for (size_t i = 0; i < count; ++i)
    {
        std::string text;
        // Cases 2 and 3 both reach the default branch, so about half of the texts are free
        // mixtures and a quarter each are integers and plain digit strings.
        switch (random() % 4)
        {
        case 0:
        {
            // A plain integer of any width, sometimes signed, sometimes padded.
            const unsigned long long magnitude = random() >> (random() % 64);
            // One in four texts gets a minus, one in four a plus and the rest no sign, followed by
            // up to two leading zeros.
            const int pick = static_cast<int>(random() % 4);
            text = (0 == pick ? "-" : (1 == pick ? "+" : "")) + std::string(random() % 3, '0') +
                   std::to_string(magnitude);
            break;
        }
        // The largest 64-bit value has 20 digits, so 21 or 22 can exceed every width. A count of 0
        // gives an empty text.
        case 1:
            // Digits only, up to 22 of them.
            for (size_t n = random() % 23; n > 0; --n)
            {
                text += static_cast<char>('0' + random() % 10);
            }
            break;
        default:
            // Anything from the characters a number is made of.
            for (size_t n = random() % 12; n > 0; --n)
            {
                text += alphabet[random() % alphabet.size()];
            }
            break;
        }
        texts.push_back(text);
    }
    return texts;
}

// Both readers against outcomes written down, so that a fault the two share
// fails too: the edges of the widths, signs, blanks, fractions, exponents and
// the special words.
TEST(IntegerTextRead, BothReadersGiveThePinnedOutcomes)
{
    // Taking the addresses once gives the table something to compare with, since posts are matched
    // by identity.
    const ConversionResult* const invalid = &ConversionResult::MAKE_INVALID_CHAR_VAL_FOR_CAST();
    const ConversionResult* const tooLarge = &ConversionResult::MAKE_NUMERIC_OUT_OF_RANGE(CONV_OVERFLOW_TOO_LARGE);
    const ConversionResult* const tooSmall = &ConversionResult::MAKE_NUMERIC_OUT_OF_RANGE(CONV_OVERFLOW_TOO_SMALL);
    const ConversionResult* const notANumber = &ConversionResult::MAKE_NUMERIC_OUT_OF_RANGE(CONV_OVERFLOW_INVALID);
    const ConversionResult* const cutDown = &ConversionResult::MAKE_FRACTIONAL_TRUNCATION(CONV_TRUNCATION_ROUNDED_DOWN);
    const ConversionResult* const cutUp = &ConversionResult::MAKE_FRACTIONAL_TRUNCATION(CONV_TRUNCATION_ROUNDED_UP);
    const ConversionResult* const cutParameter = &ConversionResult::MAKE_STRING_TRUNCATION_ERR();
    // Stands in for the type argument, so that cases of different integer types can share one
    // table.
    enum Width
    {
        S8,
        U8,
        S16,
        U32,
        S64,
        U64
    };
    struct Case
    {
        const char* text;
        Width width;
        bool cToSql;
        ReadOutcome expected;
    };
    // The fraction is dropped before the range is judged, so "32767.9" fits a short as 32767 and
    // "-32768.5" as -32768. The same text posts another warning when read toward SQL. "1.5E+1" is
    // 15 with no fraction left, "-0" is accepted by an unsigned type, and the largest unsigned
    // 64-bit value is expected as -1 because of the widening.
    const Case cases[] = {
        {"127", S8, false, {true, 127, {}}},
        {"128", S8, false, {false, 0, {tooLarge}}},
        {"-128", S8, false, {true, -128, {}}},
        {"-129", S8, false, {false, 0, {tooSmall}}},
        {"  +42 ", S8, false, {true, 42, {}}},
        {"255", U8, false, {true, 255, {}}},
        {"-1", U8, false, {false, 0, {tooSmall}}},
        {"-0", U8, false, {true, 0, {}}},
        {"0032767", S16, false, {true, 32767, {}}},
        {"32767.9", S16, false, {true, 32767, {cutDown}}},
        {"-32768.5", S16, false, {true, -32768, {cutUp}}},
        {"-32768.5", S16, true, {true, -32768, {cutParameter}}},
        {"4294967295", U32, false, {true, 4294967295LL, {}}},
        {"4294967296", U32, false, {false, 0, {tooLarge}}},
        {"1e3", U32, false, {true, 1000, {}}},
        {"1.5E+1", U32, false, {true, 15, {}}},
        {"-9223372036854775808", S64, false, {true, std::numeric_limits<long long>::min(), {}}},
        {"9223372036854775808", S64, false, {false, 0, {tooLarge}}},
        {"18446744073709551615", U64, false, {true, -1, {}}},
        {"18446744073709551616", U64, false, {false, 0, {tooLarge}}},
        {"12a", S64, false, {false, 0, {invalid}}},
        {"1 2", S64, false, {false, 0, {invalid}}},
        {"", S64, false, {false, 0, {invalid}}},
        {"inf", S64, false, {false, 0, {tooLarge}}},
        {"-Infinity", S64, false, {false, 0, {tooSmall}}},
        {"NaN", S64, false, {false, 0, {notANumber}}},
    };
    for (const Case& c : cases)
    {
        std::pair<ReadOutcome, ReadOutcome> both;
        // Turns the width back into a type, since a template argument cannot be chosen from table
        // data.
        switch (c.width)
        {
        case S8: both = BothPaths<signed char>(c.text, c.cToSql); break;
        case U8: both = BothPaths<unsigned char>(c.text, c.cToSql); break;
        case S16: both = BothPaths<short>(c.text, c.cToSql); break;
        case U32: both = BothPaths<unsigned int>(c.text, c.cToSql); break;
        case S64: both = BothPaths<long long>(c.text, c.cToSql); break;
        case U64: both = BothPaths<unsigned long long>(c.text, c.cToSql); break;
        }
        const ReadOutcome& direct = both.first;
        const ReadOutcome& decimal = both.second;
        // Both readers are checked with EXPECT, so a failure shows whether one or both are wrong,
        // and the remaining cases still run.
        EXPECT_TRUE(c.expected == direct) << "'" << c.text << "' read directly: written " << direct.written
                                          << ", value " << direct.value << ", " << direct.posts.size() << " posted";
        EXPECT_TRUE(c.expected == decimal) << "'" << c.text << "' through the decimal: written " << decimal.written
                                           << ", value " << decimal.value << ", " << decimal.posts.size() << " posted";
    }
}

// long and long long are separate types even where they have the same size, so each needs its own
// instantiation of the reader and its own run.
TEST(IntegerTextRead, DirectReadGivesTheDecimalsOutcomeOnBoundaryTexts)
{
    const std::vector<std::string> texts = BoundaryTexts();
    ExpectTheSameOutcomes<signed char>(texts);
    ExpectTheSameOutcomes<unsigned char>(texts);
    ExpectTheSameOutcomes<short>(texts);
    ExpectTheSameOutcomes<unsigned short>(texts);
    ExpectTheSameOutcomes<int>(texts);
    ExpectTheSameOutcomes<unsigned int>(texts);
    ExpectTheSameOutcomes<long>(texts);
    ExpectTheSameOutcomes<unsigned long>(texts);
    ExpectTheSameOutcomes<long long>(texts);
    ExpectTheSameOutcomes<unsigned long long>(texts);
}

TEST(IntegerTextRead, DirectReadGivesTheDecimalsOutcomeOnRandomTexts)
{
    // 20000 texts, each read in two directions into ten types, come to 400000 comparisons if none
    // fails. The same list serves all types, so narrow ones meet many values out of their range.
    const std::vector<std::string> texts = RandomTexts(20260217, 20000);
    ExpectTheSameOutcomes<signed char>(texts);
    ExpectTheSameOutcomes<unsigned char>(texts);
    ExpectTheSameOutcomes<short>(texts);
    ExpectTheSameOutcomes<unsigned short>(texts);
    ExpectTheSameOutcomes<int>(texts);
    ExpectTheSameOutcomes<unsigned int>(texts);
    ExpectTheSameOutcomes<long>(texts);
    ExpectTheSameOutcomes<unsigned long>(texts);
    ExpectTheSameOutcomes<long long>(texts);
    ExpectTheSameOutcomes<unsigned long long>(texts);
}

} // namespace
} // namespace Support
} // namespace Kelvra
