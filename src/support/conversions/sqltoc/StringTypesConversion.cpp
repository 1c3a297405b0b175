/*
 * Converts character data to integers, bits, floating-point and exact numbers, dates, times,
 * timestamps and GUIDs, and re-encodes text between encodings. The text conversions trim blanks,
 * settle empty input and any special word or braced escape, and pass what remains to a value type
 * or number reader whose result goes to the caller's outputs. Problems are posted to the listener,
 * some as warnings beside a stored value; where a function takes cToSql, that flag picks which
 * result is posted. The wide-character entry points first build a NarrowedText, must check its
 * IsValid, and then follow the narrow path. ConvertCharHelper stands apart: it drives a stream
 * converter that the caller keeps between calls.
 */
#include "support/conversions/sqltoc/StringTypesConversion.h"

#include "support/conversions/ConversionResult.h"
#include "support/conversions/IConversionListener.h"
#include "support/exceptions/ErrorException.h"
#include "support/numbers/NumberConverter.h"
#include "support/text/EncodingInfo.h"
#include "support/text/IWStringConverter.h"
#include "support/text/StringUtilities.h"
#include "support/text/TextCodec.h"
#include "support/types/TDWExactNumericType.h"
#include "support/types/TDWGuid.h"
#include "support/types/TDWTimestamp.h"
#include "support/types/TypeNameConstants.h"

#include <cmath>
#include <cstring>
#include <exception>
#include <limits>
#include <new>
#include <type_traits>

namespace Kelvra {
namespace Support {
namespace StringTypesConversion {

// NaN is kept as bit patterns so that ConvertCharToApproxNum can copy the exact bytes to the
// target, with no floating-point conversion that might alter them.
const std::uint32_t s_notANumber32 = 0x7FC00000u;
const std::uint64_t s_notANumber64 = 0x7FF8000000000000ULL;

namespace {

// The smallest normal magnitudes: anything smaller is stored as +0.
const double SMALLEST_NORMAL_DOUBLE = 2.2250738585072014e-308;
// Compared with the parsed double before it is narrowed, so for a float target "1e-40" becomes 0
// although a double holds it as a normal number.
const double SMALLEST_NORMAL_FLOAT = 1.1754943508222875e-38;
// The largest finite float written as a double. The range test runs in double precision, so the
// later cast to float never sees a finite value beyond the float range.
const double LARGEST_FLOAT = 3.4028234663852886e38;

// The parse's message key for a number with more significant digits than it keeps.
const char* const TOO_MANY_DIGITS_KEY = "TDWNumericOutOfRangeError";

/// The text without the blanks around it.
void TrimBlanks(const char*& text, unsigned long& length)
{
    // Only spaces count; tabs and line breaks stay in the text. The caller's pointer and length
    // are moved and the characters are not touched, and text made of blanks alone ends with length
    // 0, which callers must test before reading text[0].
    while (length > 0 && ' ' == text[0])
    {
        ++text;
        --length;
    }
    while (length > 0 && ' ' == text[length - 1])
    {
        --length;
    }
}

// What FindSpecialWord makes of a text. The integer and exact-number readers turn the words into
// out-of-range results through PostSpecialWord, whereas the floating-point reader stores them as
// values.
enum SpecialWord
{
    NOT_SPECIAL,
    POSITIVE_INFINITY,
    NEGATIVE_INFINITY,
    NOT_A_NUMBER
};

/// Whether the trimmed text is a prefix of at least 3 characters of "INFINITY", is
/// "NaN", or a prefix of at least 4 of "-INFINITY", all ignoring ASCII case (in
/// every locale).
SpecialWord FindSpecialWord(const char* text, unsigned long length)
{
    if (length >= 3 && DoesStringBeginWithCI(POS_INF_STR, text, length))
    {
        return POSITIVE_INFINITY;
    }
    if (IsEqualCI(NAN_STR, text, length))
    {
        return NOT_A_NUMBER;
    }
    // The sign counts as a character, hence 4 where the positive form needs 3: "-INF" matches and
    // "-IN" does not. A leading '+' is not recognised, so "+INF" stays NOT_SPECIAL and goes on to
    // the number parser.
    if (length >= 4 && DoesStringBeginWithCI(NEG_INF_STR, text, length))
    {
        return NEGATIVE_INFINITY;
    }
    return NOT_SPECIAL;
}

// The direction tells the listener on which side the value fell out of range;
// CONV_OVERFLOW_INVALID is used where neither side applies, as for NaN.
const ConversionResult& OutOfRange(std::int32_t direction)
{
    return ConversionResult::MAKE_NUMERIC_OUT_OF_RANGE(direction);
}

/// Posts the out-of-range result of a special word (the infinities toward their
/// sides, NaN without a direction) and returns true; false for any other text.
bool PostSpecialWord(const char* text, unsigned long length, IConversionListener& listener)
{
    switch (FindSpecialWord(text, length))
    {
    case POSITIVE_INFINITY:
        listener.Post(OutOfRange(CONV_OVERFLOW_TOO_LARGE));
        return true;
    case NEGATIVE_INFINITY:
        listener.Post(OutOfRange(CONV_OVERFLOW_TOO_SMALL));
        return true;
    case NOT_A_NUMBER:
        listener.Post(OutOfRange(CONV_OVERFLOW_INVALID));
        return true;
    default:
        return false;
    }
}

/// The digits the direct integer read takes: 19 always fit 64 bits.
constexpr unsigned long MAX_DIRECT_DIGITS = 19;

/// Reads trimmed text that is an optional sign and 1 to 19 digits straight into T,
/// with the outcome the exact decimal gives the same text: a zero of either sign is
/// 0, a value beyond T posts the overflow of its sign. Returns false, having done
/// nothing, for any other text; `written` tells whether `value` was set.
template <typename T>
bool ReadDigitsDirectly(const char* text, unsigned long length, T& value, bool& written,
                        IConversionListener& listener)
{
    // Reads text[0], so the caller must have ruled out empty text.
    const bool negative = '-' == text[0];
    const unsigned long start = (negative || '+' == text[0]) ? 1 : 0;
    // The unsigned subtraction covers two cases in one test. "-42" gives 3 - 1 - 1 = 1 and goes
    // on; a lone "-" gives 1 - 1 - 1, which wraps to a huge number and is turned away just as 20
    // digits are.
    if (length - start - 1 >= MAX_DIRECT_DIGITS)
    {
        // No digits at all, or more than 19: the decimal path decides.
        return false;
    }
    std::uint64_t magnitude = 0;
    for (unsigned long i = start; i < length; ++i)
    {
        // The subtraction is unsigned, so characters below '0', such as '.' or a blank, wrap to
        // large numbers and fail the same single test as letters do.
        const unsigned digit = static_cast<unsigned char>(text[i]) - static_cast<unsigned>('0');
        if (digit > 9)
        {
            return false;
        }
        magnitude = magnitude * 10 + digit;
    }
    typedef typename std::make_unsigned<T>::type Unsigned;
    // For signed char, largest is 127 and deepest 128, so "-128" fits and "-129" posts an overflow
    // toward the small side. For unsigned char, deepest is 0, so "-0" is accepted and "-1" is not.
    const std::uint64_t largest = static_cast<Unsigned>(std::numeric_limits<T>::max());
    // The most negative value's magnitude, or 0 for an unsigned T (only zero fits).
    const std::uint64_t deepest = std::is_signed<T>::value ? largest + 1 : 0;
    if (negative ? magnitude > deepest : magnitude > largest)
    {
        // The text was understood, so the function returns true although nothing is stored;
        // returning false would send it through the decimal path and post a second result.
        written = false;
        listener.Post(OutOfRange(negative ? CONV_OVERFLOW_TOO_SMALL : CONV_OVERFLOW_TOO_LARGE));
        return true;
    }
    // The sign is applied in unsigned arithmetic, where wrapping is defined. Negating the most
    // negative value as a T would overflow: for signed char, 0 - 128 keeps the low byte 0x80,
    // which is -128.
    value = static_cast<T>(negative ? static_cast<Unsigned>(0 - magnitude) : static_cast<Unsigned>(magnitude));
    written = true;
    return true;
}

// The length is checked first because the text is a counted range that need not end in a null, so
// memcmp must not read past it.
bool StartsWith(const char* text, unsigned long length, const char* prefix)
{
    const size_t size = std::strlen(prefix);
    return length >= size && 0 == std::memcmp(text, prefix, size);
}

bool EndsWith(const char* text, unsigned long length, const char* suffix)
{
    const size_t size = std::strlen(suffix);
    return length >= size && 0 == std::memcmp(text + length - size, suffix, size);
}

/// When the text is wrapped in `opening` ... `closing`, narrows it to what lies
/// between and returns true.
bool Unwrap(const char*& text, unsigned long& length, const char* opening, const char* closing)
{
    const size_t open = std::strlen(opening);
    const size_t close = std::strlen(closing);
    // The combined length test keeps the two marks from sharing characters: "{d '}" both starts
    // with "{d '" and ends with "'}", but its 5 characters are fewer than 4 + 2. On failure text
    // and length are unchanged, so a caller can try another escape next.
    if (length < open + close || !StartsWith(text, length, opening) || !EndsWith(text, length, closing))
    {
        return false;
    }
    text += open;
    length -= static_cast<unsigned long>(open + close);
    return true;
}

/// The number of characters after the last point of the text.
unsigned long DigitsAfterPoint(const char* text, unsigned long length)
{
    // For "12.345" the scan from the end meets the point at i = 3 and returns 6 - 3 = 3. The count
    // is of characters, not checked digits, and is 0 when there is no point.
    for (unsigned long i = length; i > 0; --i)
    {
        if ('.' == text[i - 1])
        {
            return length - i;
        }
    }
    return 0;
}

/// Cuts the fraction to `precision` digits. Returns false after posting when a digit
/// beyond the precision was not zero.
void ApplyFractionPrecision(const char* text, unsigned long length, bool cToSql, short precision,
                            std::uint32_t& fraction, IConversionListener& listener)
{
    // Nothing can be lost when the fraction is zero, when all nine digits are wanted, or when the
    // text has no more digits than the precision. A negative precision is treated as 0.
    if (0 == fraction || precision >= 9 || DigitsAfterPoint(text, length) <= static_cast<unsigned long>(
                                                                              precision < 0 ? 0 : precision))
    {
        return;
    }
    // The fraction counts billionths of a second. With precision 3 the loop runs six times and
    // unit is 1000000, so 123456789 has remainder 456789 and is cut to 123000000. Precision 0
    // gives 1000000000, which still fits 32 bits.
    std::uint32_t unit = 1;
    for (int i = precision < 0 ? 0 : precision; i < 9; ++i)
    {
        unit *= 10;
    }
    const std::uint32_t remainder = fraction % unit;
    if (0 == remainder)
    {
        return;
    }
    // Toward SQL, lost digits are posted as a field overflow and the fraction stays uncut; toward
    // C it is cut and a truncation is posted.
    if (cToSql)
    {
        listener.Post(ConversionResult::MAKE_DATETIME_FIELD_OVERFLOW());
        return;
    }
    fraction -= remainder;
    listener.Post(ConversionResult::MAKE_FRACTIONAL_TRUNCATION(CONV_TRUNCATION_ROUNDED_DOWN));
}

/// The outcome for an empty date or timestamp text, which depends on the direction.
void PostEmptyDateText(bool cToSql, IConversionListener& listener)
{
    // Callers also use this for a braced escape that does not unwrap, so a malformed escape and an
    // empty text get the same result.
    listener.Post(cToSql ? ConversionResult::MAKE_INVALID_CHAR_VAL_FOR_CAST() : OutOfRange(CONV_OVERFLOW_INVALID));
}

/// Parses the text between any escape into a timestamp; false when it is not valid.
bool ParseTimestamp(const char* text, unsigned long length, TDWTimestamp& value)
{
    value.Set(text, length, false);
    return value.IsValid();
}

/// Whether the text begins with a date: four year digits (after a '-' for a negative
/// year) followed by '-'.
bool BeginsWithDate(const char* text, unsigned long length)
{
    // Only the place of the dash is tested, index 4 in "2024-01-31" and 5 in "-2024-01-31"; the
    // digits are left to the parser. The test keeps a time alone, such as "12:34:56", from being
    // taken as a date.
    const unsigned long dash = (length > 0 && '-' == text[0]) ? 5 : 4;
    return length > dash && '-' == text[dash];
}

} // namespace

// ---- Numbers ------------------------------------------------------------------------

template <typename T>
bool ReadInteger(const char* text, unsigned long length, bool cToSql, T& value, IConversionListener& listener)
{
    // A true return means value was set, possibly with a truncation posted as well; on false,
    // value is untouched and a result has been posted.
    TrimBlanks(text, length);
    if (0 == length)
    {
        listener.Post(ConversionResult::MAKE_INVALID_CHAR_VAL_FOR_CAST());
        return false;
    }
    // Most integer text fits 64 bits: read it without the exact decimal.
    bool written = false;
    // This comes before the special words because a word fails the digit test at once and posts
    // nothing, so plain integers skip the word comparisons.
    if (ReadDigitsDirectly<T>(text, length, value, written, listener))
    {
        return written;
    }
    if (PostSpecialWord(text, length, listener))
    {
        return false;
    }
    TDWExactNumericType number;
    number.Set(text, length, false);
    if (!number.IsValid())
    {
        listener.Post(ConversionResult::MAKE_INVALID_CHAR_VAL_FOR_CAST());
        return false;
    }
    bool overflow = false;
    const T integer = number.GetInteger<T>(overflow);
    const bool negative = !number.IsPositive();
    if (overflow)
    {
        listener.Post(OutOfRange(negative ? CONV_OVERFLOW_TOO_SMALL : CONV_OVERFLOW_TOO_LARGE));
        return false;
    }
    // The value is stored before the fraction is looked at, so "12.7" leaves the integer in value
    // and also posts a truncation. Dropping the fraction moves a negative number up and a positive
    // one down, which is why the direction follows the sign.
    value = integer;
    if (number.HasFraction())
    {
        listener.Post(cToSql ? ConversionResult::MAKE_STRING_TRUNCATION_ERR()
                             : ConversionResult::MAKE_FRACTIONAL_TRUNCATION(
                                   negative ? CONV_TRUNCATION_ROUNDED_UP : CONV_TRUNCATION_ROUNDED_DOWN));
    }
    return true;
}

// For callers that need only the listener's results; ReadInteger also tells whether value was
// written.
template <typename T>
void StringToInteger(const char* text, unsigned long length, bool cToSql, T& value, IConversionListener& listener)
{
    ReadInteger<T>(text, length, cToSql, value, listener);
}

#define KELVRA_STRING_TO_INTEGER(T)                                                                          \
    template bool ReadInteger<T>(const char*, unsigned long, bool, T&, IConversionListener&);                \
    template void StringToInteger<T>(const char*, unsigned long, bool, T&, IConversionListener&);
// The template bodies are visible only in this source file, so a T used elsewhere must be listed
// here or the program will not link. The types of equal size, such as long and int on some
// platforms, are still distinct and need their own entries.
KELVRA_STRING_TO_INTEGER(signed char)
KELVRA_STRING_TO_INTEGER(unsigned char)
KELVRA_STRING_TO_INTEGER(short)
KELVRA_STRING_TO_INTEGER(unsigned short)
KELVRA_STRING_TO_INTEGER(int)
KELVRA_STRING_TO_INTEGER(unsigned int)
KELVRA_STRING_TO_INTEGER(long)
KELVRA_STRING_TO_INTEGER(unsigned long)
KELVRA_STRING_TO_INTEGER(long long)
KELVRA_STRING_TO_INTEGER(unsigned long long)
#undef KELVRA_STRING_TO_INTEGER

bool ConvertCharToBit(const char* text, long long length, unsigned char& bit, IConversionListener& listener)
{
    // A negative length counts as empty text, which for a bit is posted as out of range rather
    // than as an invalid character value.
    unsigned long size = length < 0 ? 0 : static_cast<unsigned long>(length);
    TrimBlanks(text, size);
    if (0 == size)
    {
        listener.Post(OutOfRange(CONV_OVERFLOW_INVALID));
        return false;
    }
    // Shortcut for the commonest texts, which need no exact number.
    if (1 == size && ('0' == text[0] || '1' == text[0]))
    {
        bit = static_cast<unsigned char>(text[0] - '0');
        return true;
    }
    // Infinities are posted here without a direction, unlike in ReadInteger, which is why
    // PostSpecialWord is not used.
    if (NOT_SPECIAL != FindSpecialWord(text, size))
    {
        listener.Post(OutOfRange(CONV_OVERFLOW_INVALID));
        return false;
    }
    TDWExactNumericType number;
    number.Set(text, size, false);
    if (!number.IsValid())
    {
        listener.Post(ConversionResult::MAKE_INVALID_CHAR_VAL_FOR_CAST());
        return false;
    }
    // Zero is settled before the sign is asked, so "-0" does not depend on which sign the number
    // type gives a zero. What is then not positive, such as "-0.5", is refused instead of being
    // truncated to 0.
    if (number.IsZero())
    {
        bit = 0;
        return true;
    }
    if (!number.IsPositive())
    {
        listener.Post(OutOfRange(CONV_OVERFLOW_TOO_SMALL));
        return false;
    }
    const TDWExactNumericType one(1);
    const TDWExactNumericType two(2);
    if (number >= two)
    {
        listener.Post(OutOfRange(CONV_OVERFLOW_TOO_LARGE));
        return false;
    }
    if (number == one)
    {
        bit = 1;
        return true;
    }
    // Strictly between 0 and 2 but not 1: the kept bit is the integer part, and the
    // warning's direction equals it.
    bit = number < one ? 0 : 1;
    listener.Post(ConversionResult::MAKE_FRACTIONAL_TRUNCATION(0 == bit ? CONV_TRUNCATION_ROUNDED_UP
                                                                         : CONV_TRUNCATION_ROUNDED_DOWN));
    return true;
}

// Writes a double or a float, chosen by isDouble, and leaves the target alone whenever it posts a
// result. A null target still has its text checked and results posted. The bytes are copied with
// memcpy, so the target needs no particular alignment.
void ConvertCharToApproxNum(const char* text, long long length, void* target, long long& targetLength,
                            IConversionListener& listener, bool isDouble)
{
    (void)targetLength;
    unsigned long size = length < 0 ? 0 : static_cast<unsigned long>(length);
    TrimBlanks(text, size);
    if (0 == size)
    {
        listener.Post(ConversionResult::MAKE_INVALID_CHAR_VAL_FOR_CAST());
        return;
    }
    double value = 0;
    switch (FindSpecialWord(text, size))
    {
    // The infinities are valid values here: they skip the range checks below, are stored without a
    // posted result, and stay infinite in the cast to float.
    case POSITIVE_INFINITY:
        value = std::numeric_limits<double>::infinity();
        break;
    case NEGATIVE_INFINITY:
        value = -std::numeric_limits<double>::infinity();
        break;
    case NOT_A_NUMBER:
        if (nullptr != target)
        {
            if (isDouble)
            {
                std::memcpy(target, &s_notANumber64, sizeof(s_notANumber64));
            }
            else
            {
                std::memcpy(target, &s_notANumber32, sizeof(s_notANumber32));
            }
        }
        return;
    default:
        // The decimal readers skip leading white space of their own; only blanks
        // count as padding here, so a tab or line break in front is not a number.
        if (' ' != text[0] && 0 != std::isspace(static_cast<unsigned char>(text[0])))
        {
            listener.Post(ConversionResult::MAKE_INVALID_CHAR_VAL_FOR_CAST());
            return;
        }
        try
        {
            value = ConvertStringToFloatingPoint<double>(text, size, true);
        }
        catch (const std::bad_alloc&)
        {
            // Running out of memory says nothing about the text, so it must reach the caller and
            // not be swallowed by the catch-all below, which reports invalid text.
            throw;
        }
        catch (...)
        {
            listener.Post(ConversionResult::MAKE_INVALID_CHAR_VAL_FOR_CAST());
            return;
        }
        {
            const double magnitude = std::fabs(value);
            if (std::isnan(value))
            {
                listener.Post(ConversionResult::MAKE_INVALID_CHAR_VAL_FOR_CAST());
                return;
            }
            // The zero replacement also turns "-0" into +0, since its magnitude is below the
            // limit.
            if (magnitude < (isDouble ? SMALLEST_NORMAL_DOUBLE : SMALLEST_NORMAL_FLOAT))
            {
                value = 0.0;
            }
            else if (std::isinf(value) || (!isDouble && magnitude > LARGEST_FLOAT))
            {
                // An infinity here came from a number too large to represent, because the infinity
                // words were handled in their own cases. For a float target "1e39" is refused too,
                // while a double target keeps it.
                listener.Post(OutOfRange('-' == text[0] ? CONV_OVERFLOW_TOO_SMALL : CONV_OVERFLOW_TOO_LARGE));
                return;
            }
        }
        break;
    }
    if (nullptr == target)
    {
        return;
    }
    if (isDouble)
    {
        std::memcpy(target, &value, sizeof(value));
    }
    else
    {
        const float single = static_cast<float>(value);
        std::memcpy(target, &single, sizeof(single));
    }
}

// Sets digitCount only when it returns true. Callers get the parsed number itself and fit it to a
// precision and scale separately, as WriteExactNumericStruct does.
bool ConvertCharToSqlExactNumeric(const char* text, unsigned long length, TDWExactNumericType& number,
                                  short& digitCount, IConversionListener& listener)
{
    TrimBlanks(text, length);
    if (0 == length)
    {
        listener.Post(ConversionResult::MAKE_INVALID_CHAR_VAL_FOR_CAST());
        return false;
    }
    if (PostSpecialWord(text, length, listener))
    {
        return false;
    }
    try
    {
        number.Set(text, length, true);
    }
    catch (const ErrorException& error)
    {
        // This parse reports failure by throwing, and the message key separates too many
        // significant digits, posted as out of range without a direction, from malformed text.
        // Exceptions of other types pass through to the caller.
        const bool tooManyDigits = error.GetMessageKeyOrText() == kelvra_wstring(TOO_MANY_DIGITS_KEY);
        listener.Post(tooManyDigits ? OutOfRange(CONV_OVERFLOW_INVALID)
                                    : ConversionResult::MAKE_INVALID_CHAR_VAL_FOR_CAST());
        return false;
    }
    // Counts the digits as written, leading and trailing zeros included, and stops at the first
    // other character so that exponent digits are left out: "-0012.50e3" gives 6.
    unsigned long digits = 0;
    for (unsigned long i = 0; i < length; ++i)
    {
        const char c = text[i];
        if (c >= '0' && c <= '9')
        {
            ++digits;
        }
        else if ('+' != c && '-' != c && '.' != c)
        {
            break;
        }
    }
    // Capped because a longer text would overflow the short.
    digitCount = static_cast<short>(digits > 32767 ? 32767 : digits);
    return true;
}

// An overflow posts its result and writes nothing; a truncation writes the shortened number and
// then posts a warning. With a null target the results are still posted.
void WriteExactNumericStruct(const TDWExactNumericType& number, void* target, short precision, short scale,
                             IConversionListener& listener)
{
    SQL_NUMERIC_STRUCT result;
    // Cleared first, since the whole structure is copied to the target and bytes left unset would
    // otherwise carry stack contents.
    std::memset(&result, 0, sizeof(result));
    bool overflow = false;
    bool truncated = false;
    number.ToSqlNumericStruct(result, precision, scale, overflow, truncated);
    const bool negative = !number.IsPositive();
    if (overflow)
    {
        listener.Post(OutOfRange(negative ? CONV_OVERFLOW_TOO_SMALL : CONV_OVERFLOW_TOO_LARGE));
        return;
    }
    if (nullptr != target)
    {
        std::memcpy(target, &result, sizeof(result));
    }
    if (truncated)
    {
        listener.Post(ConversionResult::MAKE_FRACTIONAL_TRUNCATION(negative ? CONV_TRUNCATION_ROUNDED_UP
                                                                            : CONV_TRUNCATION_ROUNDED_DOWN));
    }
}

// The narrowed copy must outlive the parse, which reads straight from its buffer. The digit count
// is needed only to satisfy the call.
void ConvertWCharToExactNum(const void* text, long long lengthInBytes, short sqlPrecision,
                            const EncodingType& encoding, void* target, short precision, short scale,
                            IConversionListener& listener)
{
    (void)sqlPrecision;
    NarrowedText narrow(text, lengthInBytes, encoding);
    if (!narrow.IsValid())
    {
        listener.Post(ConversionResult::MAKE_INVALID_CHAR_VAL_FOR_CAST());
        return;
    }
    TDWExactNumericType number;
    short digits = 0;
    if (ConvertCharToSqlExactNumeric(narrow.GetText(), narrow.GetLength(), number, digits, listener))
    {
        WriteExactNumericStruct(number, target, precision, scale, listener);
    }
}

// ---- Dates, times and timestamps ------------------------------------------------------

void StringToTimestamp(const char* text, unsigned long length, bool cToSql, short precision, TDWTimestamp* value,
                       IConversionListener& listener)
{
    TrimBlanks(text, length);
    if (0 == length)
    {
        PostEmptyDateText(cToSql, listener);
        return;
    }
    // The shortest full escape has 26 characters: 5 for the opening, 19 for "2024-01-31 12:34:56"
    // and 2 for the closing. A shorter text starting with a brace is not unwrapped and goes to the
    // parser as it stands.
    if (length >= 26 && '{' == text[0] && !Unwrap(text, length, "{ts '", "'}"))
    {
        PostEmptyDateText(cToSql, listener);
        return;
    }
    TDWTimestamp parsed;
    if (!ParseTimestamp(text, length, parsed))
    {
        listener.Post(ConversionResult::MAKE_INVALID_CHAR_VAL_FOR_CAST());
        return;
    }
    ApplyFractionPrecision(text, length, cToSql, precision, parsed.fraction, listener);
    if (nullptr != value)
    {
        *value = parsed;
    }
}

void StringToDate(const char* text, unsigned long length, bool cToSql, short& year, unsigned short& month,
                  unsigned short& day, IConversionListener& listener)
{
    TrimBlanks(text, length);
    if (0 == length)
    {
        PostEmptyDateText(cToSql, listener);
        return;
    }
    if ('{' == text[0])
    {
        // "{d '2024-01-31'}" is 4 + 10 + 2 = 16 characters, and the timestamp escape needs at
        // least 26. The second Unwrap sees the original text because a failed one changes nothing.
        const bool unwrapped = length >= 16 && (Unwrap(text, length, "{d '", "'}") ||
                                                (length >= 26 && Unwrap(text, length, "{ts '", "'}")));
        if (!unwrapped)
        {
            PostEmptyDateText(cToSql, listener);
            return;
        }
    }
    TDWTimestamp parsed;
    if (!BeginsWithDate(text, length) || !ParseTimestamp(text, length, parsed))
    {
        listener.Post(ConversionResult::MAKE_INVALID_CHAR_VAL_FOR_CAST());
        return;
    }
    // The date is stored before the time of day is examined, so the outputs are set even when
    // "2024-01-31 12:00:00" then posts a result for its time part.
    year = parsed.year;
    month = parsed.month;
    day = parsed.day;
    if (0 != parsed.hour || 0 != parsed.minute || 0 != parsed.second || 0 != parsed.fraction)
    {
        listener.Post(cToSql ? ConversionResult::MAKE_DATETIME_FIELD_OVERFLOW()
                             : ConversionResult::MAKE_FRACTIONAL_TRUNCATION(CONV_TRUNCATION_ROUNDED_DOWN));
    }
}

void StringToTime(const char* text, unsigned long length, bool cToSql, short precision, unsigned short& hour,
                  unsigned short& minute, unsigned short& second, unsigned int& fraction,
                  IConversionListener& listener)
{
    TrimBlanks(text, length);
    if (0 == length)
    {
        listener.Post(ConversionResult::MAKE_INVALID_CHAR_VAL_FOR_CAST());
        return;
    }
    if ('{' == text[0])
    {
        // "{t '12:34:56'}" is 4 + 8 + 2 = 14 characters. Unlike the date reader, a bad escape is
        // posted as an invalid character value in both directions.
        const bool unwrapped = length >= 14 && (Unwrap(text, length, "{t '", "'}") ||
                                                (length >= 26 && Unwrap(text, length, "{ts '", "'}")));
        if (!unwrapped)
        {
            listener.Post(ConversionResult::MAKE_INVALID_CHAR_VAL_FOR_CAST());
            return;
        }
    }
    TDWTimestamp parsed;
    // A time of 00:00:00 is ambiguous: it may have been written or may be the default for a date
    // alone. The colon decides, so "00:00:00" is accepted and "2024-01-31" is refused.
    if (!ParseTimestamp(text, length, parsed) ||
        (0 == parsed.hour && 0 == parsed.minute && 0 == parsed.second &&
         nullptr == std::memchr(text, ':', length)))
    {
        listener.Post(ConversionResult::MAKE_INVALID_CHAR_VAL_FOR_CAST());
        return;
    }
    std::uint32_t kept = parsed.fraction;
    ApplyFractionPrecision(text, length, cToSql, precision, kept, listener);
    hour = parsed.hour;
    minute = parsed.minute;
    second = parsed.second;
    fraction = kept;
}

// ---- GUIDs ------------------------------------------------------------------------------

void ConvertCharToGuid(const char* text, unsigned long length, tagSQLGUID* target, long long& targetLength,
                       IConversionListener& listener)
{
    // Set before anything is checked, so the length is reported even when the text is refused or
    // target is null.
    targetLength = static_cast<long long>(sizeof(tagSQLGUID));
    TrimBlanks(text, length);
    // The full escape is 7 + 36 + 2 = 45 characters with a hyphenated GUID inside. A shorter text
    // in braces, such as a 38-character braced GUID, is not mistaken for a broken escape and is
    // left to the GUID parser.
    if (0 == length || (length >= 45 && '{' == text[0] && !Unwrap(text, length, "{guid '", "'}")))
    {
        listener.Post(OutOfRange(CONV_OVERFLOW_INVALID));
        return;
    }
    TDWGuid guid;
    guid.Set(text, length, false);
    if (!guid.IsValid())
    {
        listener.Post(OutOfRange(CONV_OVERFLOW_INVALID));
        return;
    }
    if (nullptr != target)
    {
        // Filled locally and copied as bytes, so the target may lie at any address.
        tagSQLGUID value;
        value.Data1 = guid.Data1;
        value.Data2 = guid.Data2;
        value.Data3 = guid.Data3;
        std::memcpy(value.Data4, guid.Data4, sizeof(value.Data4));
        std::memcpy(static_cast<void*>(target), &value, sizeof(value));
    }
}

void ConvertWCharToGuid(const char* text, long long lengthInBytes, tagSQLGUID* target, long long& targetLength,
                        const EncodingType& encoding, IConversionListener& listener)
{
    // If narrowing fails, the result is an invalid character value and targetLength is not set;
    // every later failure is posted by ConvertCharToGuid as out of range.
    NarrowedText narrow(text, lengthInBytes, encoding);
    if (!narrow.IsValid())
    {
        listener.Post(ConversionResult::MAKE_INVALID_CHAR_VAL_FOR_CAST());
        return;
    }
    ConvertCharToGuid(narrow.GetText(), narrow.GetLength(), target, targetLength, listener);
}

// ---- Re-encoding ------------------------------------------------------------------------

void ConvertCharHelper(const void* source, long long sourceBytes, EncodingType sourceEncoding, void* target,
                       long long targetCapacity, EncodingType targetEncoding, long long* written, long long* total,
                       bool terminate,
                       AutoPtr<IWStreamConverter, AutoPtr_DefaultDeallocator<IWStreamConverter> >& converter,
                       IConversionListener& listener)
{
    // The converter stays in the caller's pointer, so a run of values with the same encoding pair
    // reuses it after a reset. The terminate flag is handed over only when a new converter is
    // made.
    if (!converter.IsNull() && converter->CanConvert(sourceEncoding, targetEncoding))
    {
        converter->ReInitialize();
    }
    else
    {
        converter.Attach(
            TextCodec::GetWStreamConverterFactory().MakeNewWStreamConverter(sourceEncoding, targetEncoding, terminate));
    }
    converter->SetSource(static_cast<const unsigned char*>(source), sourceBytes < 0 ? 0 : sourceBytes);

    long long done = 0;
    // Starts true so that a null target, which writes nothing, still has its whole source measured
    // below.
    bool left = true;
    if (nullptr != target)
    {
        converter->SetTarget(static_cast<unsigned char*>(target), targetCapacity < 0 ? 0 : targetCapacity);
        const int count = converter->Convert(true);
        done = count < 0 ? 0 : count;
        left = converter->HasTargetDataLeft();
        if (left)
        {
            listener.Post(ConversionResult::MAKE_STRING_TRUNCATION());
        }
    }
    if (nullptr != written)
    {
        *written = done;
    }
    // Measuring the rest costs a further conversion, so it is skipped unless the caller asks for
    // the total.
    if (nullptr == total)
    {
        return;
    }
    // The converter goes on from where the target filled up, so the count starts at what was
    // already written. If the target took 1000 and two scratch rounds report 1024 and 976, the
    // total is 3000. The scratch contents are thrown away.
    long long measured = done;
    if (left)
    {
        const long long SCRATCH = 1024;
        unsigned char scratch[SCRATCH];
        for (;;)
        {
            converter->SetTarget(scratch, SCRATCH);
            const int filled = converter->Convert(false);
            // A negative count ends the measuring: one last call in the mode used for the real
            // target supplies the final amount, and a negative answer there adds nothing.
            if (filled < 0)
            {
                const int last = converter->Convert(true);
                measured += last < 0 ? 0 : last;
                break;
            }
            // Counted as written: a scratch full of whole characters may stop short of
            // its last code units, so a fixed count per scratch would overstate.
            measured += filled;
            // Stopping on a zero count matters as well, since a converter that makes no progress
            // while still reporting data would loop forever.
            if (0 == filled || !converter->HasTargetDataLeft())
            {
                break;
            }
        }
    }
    *total = measured;
}

// ---- Narrowing ----------------------------------------------------------------------------

NarrowedText::NarrowedText(const void* text, long long lengthInBytes, EncodingType encoding)
    : m_heap(nullptr), m_text(m_inline), m_length(0), m_valid(false)
{
    const long long unit = EncodingInfo::GetNumBytesInCodeUnit(encoding);
    // The limit keeps count + 1, the capacity passed to the converter below, within an int.
    // Refused input leaves an empty, terminated string with IsValid false.
    if (lengthInBytes < 0 || unit <= 0 || lengthInBytes / unit >= std::numeric_limits<int>::max())
    {
        m_inline[0] = '\0';
        return;
    }
    // Bytes that do not fill a whole code unit are dropped: 7 bytes of a two-byte encoding give 3
    // units.
    const long long count = lengthInBytes / unit;
    char* out = m_inline;
    // Short text uses the buffer inside the object and avoids an allocation. A count equal to
    // INLINE_SIZE already goes to the heap, because the terminator needs one more character.
    if (static_cast<unsigned long long>(count) >= INLINE_SIZE)
    {
        m_heap = new char[static_cast<size_t>(count) + 1];
        out = m_heap;
    }
    m_text = out;
    // Set before the conversion and kept if it fails, so the length means something only after
    // IsValid has returned true.
    m_length = static_cast<unsigned long>(count);
    const int bytes = static_cast<int>(count * unit);
    m_valid = TextCodec::GetWStringConverter().ConvertToASCIIString(text, bytes, encoding, out,
                                                                    static_cast<int>(count) + 1);
}

NarrowedText::~NarrowedText()
{
    // Null when the inline buffer was used, and deleting null does nothing. The pointer from
    // GetText must not be used after this object is gone.
    delete[] m_heap;
}

} // namespace StringTypesConversion
} // namespace Support
} // namespace Kelvra
