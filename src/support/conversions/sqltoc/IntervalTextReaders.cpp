/*
 * Reads interval text into plain field structures, either as a whole interval literal or as a bare
 * value. The two literal readers are the outer layer: they let the given parser split a literal
 * into quoted value, qualifier and precisions, run the bare reader on the quoted value and check
 * the result against the kind asked for. Text that is no literal goes to the bare reader as it
 * stands. Errors in the text come back as result codes, and the structure may then be partly
 * filled. It must start out zeroed, since the day-time reader adds to fieldCount and fieldSet.
 */
#include "support/conversions/sqltoc/IntervalTextReaders.h"

#include "support/exceptions/ErrorException.h"
#include "support/types/IntervalHelpers.h"
#include "support/types/intervalparser/IntervalParserFacade.h"

#include <cstring>
#include <limits>
#include <string>
#include <vector>

namespace Kelvra {
namespace Support {
namespace CharToIntervalTypesConversion {

namespace {

// Indexed by a digit count from 0 to 9; ClampPrecision and the nine-digit limit on fractions keep
// the index within these ten entries.
const std::uint32_t POWERS_OF_TEN[] = {1u,      10u,      100u,      1000u,      10000u,
                                       100000u, 1000000u, 10000000u, 100000000u, 1000000000u};

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

// Bounds any precision to the 0 to 9 digits that POWERS_OF_TEN covers: -1 gives 0, 12 gives 9.
short ClampPrecision(long long precision)
{
    return static_cast<short>(precision < 0 ? 0 : (precision > 9 ? 9 : precision));
}

std::uint32_t ClampToField(long long value)
{
    if (value < 0)
    {
        return 0;
    }
    const long long top = static_cast<long long>(std::numeric_limits<std::uint32_t>::max());
    return static_cast<std::uint32_t>(value > top ? top : value);
}

/// Skips the sign and the blanks around the value; false when nothing is left.
bool TrimAndSign(const char*& text, unsigned long& length, bool& negative)
{
    size_t rest = length;
    negative = !LTrimAndGetSign(text, rest);
    while (rest > 0 && ' ' == text[rest - 1])
    {
        --rest;
    }
    length = static_cast<unsigned long>(rest);
    return rest > 0;
}

/// Reads the leading field: one to nine digits. A tenth digit gives the overflow code
/// of the value's sign.
std::uint32_t ReadLeadingField(const char* text, unsigned long length, unsigned long& pos, bool negative,
                               std::uint32_t& field)
{
    if (pos >= length || !IsDigit(text[pos]))
    {
        return INTERVAL_TEXT_INVALID;
    }
    std::uint32_t value = 0;
    unsigned long digits = 0;
    while (pos < length && IsDigit(text[pos]))
    {
        // The limit is on digits, not on size, so leading zeros count. Testing before the
        // multiplication keeps value at 999999999 or less, which fits 32 bits. On this exit field
        // is left untouched.
        if (9 == digits)
        {
            return negative ? INTERVAL_TEXT_LEADING_TOO_LONG_NEGATIVE : INTERVAL_TEXT_LEADING_TOO_LONG_POSITIVE;
        }
        value = value * 10u + static_cast<std::uint32_t>(text[pos] - '0');
        ++digits;
        ++pos;
    }
    field = value;
    return INTERVAL_TEXT_OK;
}

/// Reads a field after the leading one: one or two digits.
std::uint32_t ReadTrailingField(const char* text, unsigned long length, unsigned long& pos, std::uint32_t& field)
{
    if (pos >= length || !IsDigit(text[pos]))
    {
        return INTERVAL_TEXT_INVALID;
    }
    std::uint32_t value = 0;
    unsigned long digits = 0;
    while (pos < length && IsDigit(text[pos]))
    {
        // A third digit is an error of form, unlike the leading field's overflow: '5 100' is
        // invalid text. The size of the number is not checked here, so 99 passes and is left to
        // the callers.
        if (2 == digits)
        {
            return INTERVAL_TEXT_INVALID;
        }
        value = value * 10u + static_cast<std::uint32_t>(text[pos] - '0');
        ++digits;
        ++pos;
    }
    field = value;
    return INTERVAL_TEXT_OK;
}

/// The text handed to the literal parser: NUL-terminated and ended by a line feed.
/// Short texts stay on the stack.
class LiteralText
{
public:
    // Appends a line feed only if the text does not already end in one. 158 characters without one
    // need 160 bytes and just fit m_local; 159 go to the heap vector.
    LiteralText(const char* text, unsigned long length)
    {
        const bool hasLineFeed = length > 0 && '\n' == text[length - 1];
        const size_t size = static_cast<size_t>(length) + (hasLineFeed ? 1 : 2);
        char* out = m_local;
        if (size > sizeof(m_local))
        {
            m_heap.resize(size);
            out = m_heap.data();
        }
        std::memcpy(out, text, static_cast<size_t>(length));
        size_t end = static_cast<size_t>(length);
        if (!hasLineFeed)
        {
            out[end++] = '\n';
        }
        out[end] = '\0';
        m_text = out;
    }
    const char* Get() const { return m_text; }

private:
    char m_local[160];
    std::vector<char> m_heap;
    // Points into this object's own buffer, so a copy of the object would still refer to the
    // original's characters. Use it in place, as ParseLiteral does.
    const char* m_text;
};

/// Only a text that starts (after blanks and tabs) with '{' or the keyword can be a
/// literal, and the parser reads up to the first NUL: anything else goes straight to
/// the value parser.
bool MayBeLiteral(const char* text, unsigned long length)
{
    if (nullptr != std::memchr(text, '\0', static_cast<size_t>(length)))
    {
        return false;
    }
    unsigned long pos = 0;
    while (pos < length && (' ' == text[pos] || '\t' == text[pos]))
    {
        ++pos;
    }
    return pos < length && ('{' == text[pos] || 'i' == text[pos] || 'I' == text[pos]);
}

bool IsKeyword(const std::string& word)
{
    static const char* const KEYWORDS[] = {"YEAR", "MONTH", "DAY", "HOUR", "MINUTE", "SECOND", "TO"};
    for (const char* keyword : KEYWORDS)
    {
        if (word == keyword)
        {
            return true;
        }
    }
    return false;
}

/// The parser stops at the end of a complete literal and does not look at what
/// follows it; a literal must end there, so the qualifier after the quoted value may
/// hold only keywords, precisions in balanced parentheses, and the closing brace last.
bool QualifierIsWhole(const char* text, unsigned long length)
{
    // Works on the caller's text, not on the parser's copy. In {INTERVAL '5' DAY(3)} it skips to
    // the first quote, passes over the 5, then meets the word DAY, a balanced (3) and the brace,
    // and accepts. With DAY X after the value, X is no keyword and the text is refused.
    unsigned long pos = 0;
    while (pos < length && '\'' != text[pos])
    {
        ++pos;
    }
    // Only a brace before the first quote counts as the opening one; a brace inside the quoted
    // value does not.
    const bool braced = nullptr != std::memchr(text, '{', static_cast<size_t>(pos));
    for (++pos; pos < length; ++pos)
    {
        if ('\'' == text[pos])
        {
            if (pos + 1 < length && '\'' == text[pos + 1])
            {
                ++pos;
                continue;
            }
            break;
        }
    }
    int depth = 0;
    bool closed = false;
    for (++pos; pos < length; ++pos)
    {
        const char c = text[pos];
        if (' ' == c || '\t' == c || '\n' == c || IsDigit(c) || ',' == c)
        {
            continue;
        }
        if (closed)
        {
            return false;
        }
        if ('(' == c)
        {
            ++depth;
        }
        else if (')' == c)
        {
            if (--depth < 0)
            {
                return false;
            }
        }
        else if ('}' == c)
        {
            closed = true;
            if (!braced || 0 != depth)
            {
                return false;
            }
        }
        else
        {
            std::string word;
            while (pos < length && ((text[pos] >= 'a' && text[pos] <= 'z') || (text[pos] >= 'A' && text[pos] <= 'Z')))
            {
                // Clearing bit 0x20 makes an ASCII letter upper case ('d' 0x64 becomes 'D' 0x44);
                // the loop condition admits letters only, so no other character is altered.
                word += static_cast<char>(text[pos] & ~0x20);
                ++pos;
            }
            // An unexpected character such as ';' arrives here with an empty word, which is no
            // keyword. A word that passes therefore has at least one letter, and the step back
            // below makes up for the for loop's own ++pos, which would otherwise skip the
            // character after the word.
            if (!IsKeyword(word))
            {
                return false;
            }
            --pos;
        }
    }
    return 0 == depth && closed == braced;
}

/// Runs the literal parser; a scanner failure counts as a text that is no literal.
bool ParseLiteral(const char* text, unsigned long length, IntervalParserFacade& parser, IntervalData& data)
{
    // Bare values leave here before any copy or parse. After a false result data may be partly
    // filled, and the callers do not use it.
    if (!MayBeLiteral(text, length))
    {
        return false;
    }
    LiteralText literal(text, length);
    try
    {
        return parser.Parse(literal.Get(), data) && QualifierIsWhole(text, length);
    }
    catch (const ErrorException&)
    {
        return false;
    }
}

// The set of field bits a kind must have, compared for equality with fieldSet. DAY TO MINUTE gives
// 1 + 2 + 4 = 7. Kinds that are not day-time give 0, which no successful read produces, so they
// end as INTERVAL_TEXT_INVALID.
std::uint32_t RequiredDaySecondFields(IntervalType kind)
{
    switch (kind)
    {
    case INTERVAL_DAY:
        return INTERVAL_FIELD_DAY;
    case INTERVAL_HOUR:
        return INTERVAL_FIELD_HOUR;
    case INTERVAL_MINUTE:
        return INTERVAL_FIELD_MINUTE;
    case INTERVAL_SECOND:
        return INTERVAL_FIELD_SECOND;
    case INTERVAL_DAY_TO_HOUR:
        return INTERVAL_FIELD_DAY | INTERVAL_FIELD_HOUR;
    case INTERVAL_DAY_TO_MINUTE:
        return INTERVAL_FIELD_DAY | INTERVAL_FIELD_HOUR | INTERVAL_FIELD_MINUTE;
    case INTERVAL_DAY_TO_SECOND:
        return INTERVAL_FIELD_DAY | INTERVAL_FIELD_HOUR | INTERVAL_FIELD_MINUTE | INTERVAL_FIELD_SECOND;
    case INTERVAL_HOUR_TO_MINUTE:
        return INTERVAL_FIELD_HOUR | INTERVAL_FIELD_MINUTE;
    case INTERVAL_HOUR_TO_SECOND:
        return INTERVAL_FIELD_HOUR | INTERVAL_FIELD_MINUTE | INTERVAL_FIELD_SECOND;
    case INTERVAL_MINUTE_TO_SECOND:
        return INTERVAL_FIELD_MINUTE | INTERVAL_FIELD_SECOND;
    default:
        return 0;
    }
}

/// The trailing fields of a literal stay within their units; the leading one is the
/// caller's to check.
bool TrailingFieldsInRange(IntervalType kind, const DaySecondValueStruct& value)
{
    const std::uint32_t fields = RequiredDaySecondFields(kind);
    // The leading field has no upper limit here: '100:30' as MINUTE TO SECOND passes, while '1:75'
    // as HOUR TO MINUTE fails on minute 75.
    const bool dayLeads = 0 != (fields & INTERVAL_FIELD_DAY);
    const bool hourLeads = !dayLeads && 0 != (fields & INTERVAL_FIELD_HOUR);
    const bool minuteLeads = !dayLeads && !hourLeads && 0 != (fields & INTERVAL_FIELD_MINUTE);
    if (dayLeads && 0 != (fields & INTERVAL_FIELD_HOUR) && value.hour > 23)
    {
        return false;
    }
    if (!minuteLeads && 0 != (fields & INTERVAL_FIELD_MINUTE) && (dayLeads || hourLeads) && value.minute > 59)
    {
        return false;
    }
    if (fields != INTERVAL_FIELD_SECOND && 0 != (fields & INTERVAL_FIELD_SECOND) && value.second > 59)
    {
        return false;
    }
    return true;
}

} // namespace

// Finds the first field from the text's shape, reads on from there in the order day, hour, minute,
// second, fraction, and at the end moves the numbers if the shape was ambiguous for kind. Fields
// are neither limited to their units nor matched with kind; fieldSet tells the caller what was
// read. For '5 10:20' it stores day 5, hour 10, minute 20 and fieldSet 7.
std::uint32_t CharToDaySecondInterval(const char* text, unsigned long length, DaySecondValueStruct& value,
                                      const IntervalType& kind, short secondsPrecision)
{
    const short precision = ClampPrecision(secondsPrecision);
    bool negative = false;
    const bool hasValue = TrimAndSign(text, length, negative);
    value.isNegative = negative;
    if (!hasValue)
    {
        return INTERVAL_TEXT_INVALID;
    }

    // The first field follows from the character after the leading run of digits.
    unsigned long run = 0;
    while (run < length && IsDigit(text[run]))
    {
        ++run;
    }
    int field = 0; // 0 day, 1 hour, 2 minute, 3 second
    if (run == length || ' ' == text[run])
    {
        field = 0;
    }
    else if ('.' == text[run])
    {
        field = 3;
    }
    else if (':' == text[run])
    {
        unsigned long next = run + 1;
        while (next < length && IsDigit(text[next]))
        {
            ++next;
        }
        // Digits that end in '.' must be seconds, so '20:30.5' starts at minutes. '20:30:15.5' and
        // '20:30' start at hours, though the latter may still be moved below.
        field = (next < length && '.' == text[next]) ? 2 : 1;
    }
    else
    {
        return INTERVAL_TEXT_INVALID;
    }

    static const char SEPARATORS[] = {' ', ':', ':', '.'};
    std::uint32_t* const slots[] = {&value.day, &value.hour, &value.minute, &value.second};
    static const std::uint32_t BITS[] = {INTERVAL_FIELD_DAY, INTERVAL_FIELD_HOUR, INTERVAL_FIELD_MINUTE,
                                         INTERVAL_FIELD_SECOND};
    unsigned long pos = 0;
    bool first = true;
    bool fractionRead = false;
    for (; field < 4; ++field)
    {
        ++value.fieldCount;
        const std::uint32_t code = first ? ReadLeadingField(text, length, pos, negative, *slots[field])
                                         : ReadTrailingField(text, length, pos, *slots[field]);
        if (INTERVAL_TEXT_OK != code)
        {
            return code;
        }
        first = false;
        value.fieldSet |= BITS[field];
        if (pos == length)
        {
            break;
        }
        if (text[pos] != SEPARATORS[field])
        {
            return INTERVAL_TEXT_INVALID;
        }
        ++pos;
        if (pos == length)
        {
            break;
        }
        if (3 == field)
        {
            // The fraction: one to nine digits, fitted to the precision by position.
            ++value.fieldCount;
            std::uint32_t digits = 0;
            std::uint32_t fraction = 0;
            while (pos < length && IsDigit(text[pos]) && digits < 9)
            {
                fraction = fraction * 10u + static_cast<std::uint32_t>(text[pos] - '0');
                ++digits;
                ++pos;
            }
            if (0 == digits)
            {
                return INTERVAL_TEXT_INVALID;
            }
            // Digits after the ninth give the too-long code only if nothing else follows:
            // '1.1234567891' is too long, '1.123456789x' is invalid.
            if (pos < length)
            {
                for (unsigned long rest = pos; rest < length; ++rest)
                {
                    if (!IsDigit(text[rest]))
                    {
                        return INTERVAL_TEXT_INVALID;
                    }
                }
                return INTERVAL_TEXT_FRACTION_TOO_LONG;
            }
            const std::uint32_t wanted = static_cast<std::uint32_t>(precision);
            // The digits are a decimal fraction, so they are scaled by position. With precision 3,
            // '.5' becomes 500; '.123456' becomes 123 and is marked truncated for the lost 456;
            // '.120000' becomes 120 unmarked, as only zeros are dropped.
            if (digits <= wanted)
            {
                value.fraction = fraction * POWERS_OF_TEN[wanted - digits];
            }
            else
            {
                const std::uint32_t divisor = POWERS_OF_TEN[digits - wanted];
                value.fraction = fraction / divisor;
                value.isFractionTruncated = 0 != (fraction % divisor);
            }
            fractionRead = true;
            break;
        }
    }

    // Without a '.', a lone number was read as days and 'N:N' as hours and minutes; kind now
    // settles what they mean. '90' for MINUTE moves from day to minute, and '10:20' for MINUTE TO
    // SECOND becomes minute 10, second 20.
    if (!fractionRead)
    {
        const bool hourForm = INTERVAL_HOUR == kind || INTERVAL_HOUR_TO_MINUTE == kind || INTERVAL_HOUR_TO_SECOND == kind;
        const bool minuteForm = INTERVAL_MINUTE == kind || INTERVAL_MINUTE_TO_SECOND == kind;
        if (INTERVAL_FIELD_DAY == value.fieldSet && (hourForm || minuteForm || INTERVAL_SECOND == kind))
        {
            const std::uint32_t number = value.day;
            value.day = 0;
            if (hourForm)
            {
                value.hour = number;
                value.fieldSet = INTERVAL_FIELD_HOUR;
            }
            else if (minuteForm)
            {
                value.minute = number;
                value.fieldSet = INTERVAL_FIELD_MINUTE;
            }
            else
            {
                value.second = number;
                value.fieldSet = INTERVAL_FIELD_SECOND;
            }
        }
        else if ((INTERVAL_FIELD_HOUR | INTERVAL_FIELD_MINUTE) == value.fieldSet &&
                 (INTERVAL_SECOND == kind || INTERVAL_MINUTE_TO_SECOND == kind))
        {
            // The order matters: minute must be saved to second before hour overwrites it.
            value.second = value.minute;
            value.minute = value.hour;
            value.hour = 0;
            value.fieldSet = INTERVAL_FIELD_MINUTE | INTERVAL_FIELD_SECOND;
        }
    }
    return INTERVAL_TEXT_OK;
}

// A lone number lands in value.year even for INTERVAL_MONTH: '14' then gives year 14, month 0 and
// fieldSet 2, so fieldSet has to be checked before year is taken as years. In the 'Y-M' form a
// month above 11 is refused, so '1-12' is invalid.
std::uint32_t CharToYearMonthInterval(const char* text, unsigned long length, YearMonthValueStruct& value,
                                      const IntervalType& kind)
{
    bool negative = false;
    const bool hasValue = TrimAndSign(text, length, negative);
    value.isNegative = negative;
    if (!hasValue)
    {
        return INTERVAL_TEXT_INVALID;
    }
    unsigned long pos = 0;
    const std::uint32_t code = ReadLeadingField(text, length, pos, negative, value.year);
    if (INTERVAL_TEXT_OK != code)
    {
        return code;
    }
    if (pos == length)
    {
        value.month = 0;
        value.isSingleNumber = true;
        value.fieldSet = (INTERVAL_MONTH == kind) ? 2u : 1u;
        return INTERVAL_TEXT_OK;
    }
    if ('-' != text[pos])
    {
        return INTERVAL_TEXT_INVALID;
    }
    ++pos;
    std::uint32_t month = 0;
    if (INTERVAL_TEXT_OK != ReadTrailingField(text, length, pos, month) || pos != length || month > 11)
    {
        return INTERVAL_TEXT_INVALID;
    }
    value.month = month;
    value.isSingleNumber = false;
    value.fieldSet = 3;
    return INTERVAL_TEXT_OK;
}

// A bare value returns straight from the fallback, and comparing its fields with kind is left to
// the caller; only a literal goes through the kind, field and range checks below.
std::uint32_t CharIntervalLiteralToDaySecondInterval(const char* text, unsigned long length,
                                                     DaySecondValueStruct& value, IntervalType kind,
                                                     IntervalParserFacade& parser, short secondsPrecision)
{
    IntervalData data;
    if (!ParseLiteral(text, length, parser, data))
    {
        return CharToDaySecondInterval(text, length, value, kind, secondsPrecision);
    }

    value.leadingPrecision = ClampToField(data.leadingPrecision);
    value.isLeadingPrecisionSet = data.isLeadingPrecisionSet;
    value.fractionalPrecision = ClampToField(data.fractionalPrecision);
    value.isFractionalPrecisionSet = data.isFractionalPrecisionSet;
    // A precision named in the literal wins over the argument. It is reported after the same
    // clamping that fits the fraction, so value.fractionalPrecision matches the digits in
    // value.fraction.
    const short precision =
        data.isFractionalPrecisionSet ? ClampPrecision(data.fractionalPrecision) : ClampPrecision(secondsPrecision);
    if (data.isFractionalPrecisionSet)
    {
        value.fractionalPrecision = static_cast<std::uint32_t>(precision);
    }

    // The quoted value is read by the literal's own qualifier, not by kind, so '10:20' MINUTE TO
    // SECOND lands in minute and second before the two kinds are compared.
    const IntervalType literalKind = static_cast<IntervalType>(data.intervalType);
    const std::uint32_t code = CharToDaySecondInterval(data.intervalString.data(),
                                                       static_cast<unsigned long>(data.intervalString.size()),
                                                       value, literalKind, precision);
    // A sign inside the quotes counts as much as one before them: two cancel.
    value.isNegative = (value.isNegative != data.isNegative);

    if (data.intervalType != static_cast<std::int32_t>(kind))
    {
        return INTERVAL_TEXT_INVALID;
    }
    // This also catches quoted values shorter than their qualifier: '5' DAY TO HOUR sets only bit
    // 1 where 3 is required.
    if (value.fieldSet != RequiredDaySecondFields(kind) || !TrailingFieldsInRange(kind, value))
    {
        return INTERVAL_TEXT_INVALID;
    }
    // The reader's code still matters after these checks: a fraction of ten digits has its seconds
    // bit set already, and its INTERVAL_TEXT_FRACTION_TOO_LONG comes through here.
    return code;
}

// Follows the same path as the day-time literal reader: parser first, bare reader as the fallback,
// then sign, kind and field checks. It has no separate range check, since CharToYearMonthInterval
// has already refused months above 11.
std::uint32_t CharIntervalLiteralToYearMonthInterval(const char* text, unsigned long length,
                                                     YearMonthValueStruct& value, IntervalType kind,
                                                     IntervalParserFacade& parser)
{
    IntervalData data;
    if (!ParseLiteral(text, length, parser, data))
    {
        return CharToYearMonthInterval(text, length, value, kind);
    }

    value.leadingPrecision = ClampToField(data.leadingPrecision);
    value.isLeadingPrecisionSet = data.isLeadingPrecisionSet;
    const IntervalType literalKind = static_cast<IntervalType>(data.intervalType);
    const std::uint32_t code = CharToYearMonthInterval(data.intervalString.data(),
                                                       static_cast<unsigned long>(data.intervalString.size()),
                                                       value, literalKind);
    value.isNegative = (value.isNegative != data.isNegative);

    if (data.intervalType != static_cast<std::int32_t>(kind))
    {
        return INTERVAL_TEXT_INVALID;
    }
    std::uint32_t required = 0;
    switch (kind)
    {
    case INTERVAL_YEAR:
        required = 1;
        break;
    case INTERVAL_MONTH:
        required = 2;
        break;
    case INTERVAL_YEAR_TO_MONTH:
        required = 3;
        break;
    default:
        return INTERVAL_TEXT_INVALID;
    }
    // '5' as YEAR TO MONTH gives 1 where 3 is required, and '5-3' as YEAR gives 3 where 1 is;
    // neither is accepted.
    if (value.fieldSet != required)
    {
        return INTERVAL_TEXT_INVALID;
    }
    return code;
}

} // namespace CharToIntervalTypesConversion
} // namespace Support
} // namespace Kelvra
