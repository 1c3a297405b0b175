#include "support/conversions/sqltoc/CharToIntervalConversion.h"

#include "support/conversions/ConversionResult.h"
#include "support/conversions/sqltoc/IntervalTextReaders.h"
#include "support/text/EncodingInfo.h"
#include "support/types/intervalparser/IntervalParserFacade.h"

#include <sql.h>
#include <sqlext.h>

#include <cstring>
#include <memory>
#include <vector>

namespace Kelvra {
namespace Support {
namespace CharToIntervalTypesConversion {

namespace {

const std::uint64_t LEADING_FIELD_MAX = 999999999ULL;

struct TargetInfo
{
    IntervalType kind;
    SQLINTERVAL code;
    bool hasSeconds;
    bool yearMonth;
};

bool GetTargetInfo(TDWType target, TargetInfo& info)
{
    switch (target)
    {
    case TDW_SQL_C_INTERVAL_DAY:
        info = {INTERVAL_DAY, SQL_IS_DAY, false, false};
        return true;
    case TDW_SQL_C_INTERVAL_DAY_TO_HOUR:
        info = {INTERVAL_DAY_TO_HOUR, SQL_IS_DAY_TO_HOUR, false, false};
        return true;
    case TDW_SQL_C_INTERVAL_DAY_TO_MINUTE:
        info = {INTERVAL_DAY_TO_MINUTE, SQL_IS_DAY_TO_MINUTE, false, false};
        return true;
    case TDW_SQL_C_INTERVAL_DAY_TO_SECOND:
        info = {INTERVAL_DAY_TO_SECOND, SQL_IS_DAY_TO_SECOND, true, false};
        return true;
    case TDW_SQL_C_INTERVAL_HOUR:
        info = {INTERVAL_HOUR, SQL_IS_HOUR, false, false};
        return true;
    case TDW_SQL_C_INTERVAL_HOUR_TO_MINUTE:
        info = {INTERVAL_HOUR_TO_MINUTE, SQL_IS_HOUR_TO_MINUTE, false, false};
        return true;
    case TDW_SQL_C_INTERVAL_HOUR_TO_SECOND:
        info = {INTERVAL_HOUR_TO_SECOND, SQL_IS_HOUR_TO_SECOND, true, false};
        return true;
    case TDW_SQL_C_INTERVAL_MINUTE:
        info = {INTERVAL_MINUTE, SQL_IS_MINUTE, false, false};
        return true;
    case TDW_SQL_C_INTERVAL_MINUTE_TO_SECOND:
        info = {INTERVAL_MINUTE_TO_SECOND, SQL_IS_MINUTE_TO_SECOND, true, false};
        return true;
    case TDW_SQL_C_INTERVAL_MONTH:
        info = {INTERVAL_MONTH, SQL_IS_MONTH, false, true};
        return true;
    case TDW_SQL_C_INTERVAL_SECOND:
        info = {INTERVAL_SECOND, SQL_IS_SECOND, true, false};
        return true;
    case TDW_SQL_C_INTERVAL_YEAR:
        info = {INTERVAL_YEAR, SQL_IS_YEAR, false, true};
        return true;
    case TDW_SQL_C_INTERVAL_YEAR_TO_MONTH:
        info = {INTERVAL_YEAR_TO_MONTH, SQL_IS_YEAR_TO_MONTH, false, true};
        return true;
    default:
        return false;
    }
}

std::uint64_t DigitCount(std::uint64_t value)
{
    std::uint64_t digits = 1;
    while (value >= 10)
    {
        value /= 10;
        ++digits;
    }
    return digits;
}

void PostCode(std::uint32_t code, IConversionListener& listener)
{
    switch (code)
    {
    case INTERVAL_TEXT_FRACTION_TOO_LONG:
        listener.Post(ConversionResult::MAKE_INTERVAL_FIELD_OVERFLOW(CONV_OVERFLOW_INVALID));
        break;
    case INTERVAL_TEXT_LEADING_TOO_LONG_NEGATIVE:
        listener.Post(ConversionResult::MAKE_INTERVAL_FIELD_OVERFLOW(CONV_OVERFLOW_TOO_SMALL));
        break;
    case INTERVAL_TEXT_LEADING_TOO_LONG_POSITIVE:
        listener.Post(ConversionResult::MAKE_INTERVAL_FIELD_OVERFLOW(CONV_OVERFLOW_TOO_LARGE));
        break;
    default:
        listener.Post(ConversionResult::MAKE_INVALID_CHAR_VAL_FOR_CAST());
        break;
    }
}

/// The normalised fields, 64 bits wide so that no carry wraps before the checks.
struct Fields
{
    std::uint64_t leading = 0;
    std::uint64_t day = 0, hour = 0, minute = 0, second = 0;
    std::uint64_t year = 0, month = 0;
    bool dropped = false;
};

void NormaliseDayTime(IntervalType kind, const DaySecondValueStruct& v, Fields& f)
{
    const std::uint64_t D = v.day, H = v.hour, M = v.minute, S = v.second;
    switch (kind)
    {
    case INTERVAL_DAY:
        f.day = D + H / 24 + M / 1440 + S / 86400;
        f.dropped = 0 != H % 24 || 0 != M % 1440 || 0 != S % 86400;
        f.leading = f.day;
        break;
    case INTERVAL_DAY_TO_HOUR:
    {
        const std::uint64_t t = H + M / 60 + S / 3600;
        f.hour = t % 24;
        f.day = D + t / 24;
        f.dropped = 0 != M % 60 || 0 != S % 3600;
        f.leading = f.day;
        break;
    }
    case INTERVAL_DAY_TO_MINUTE:
    case INTERVAL_DAY_TO_SECOND:
    {
        const bool seconds = INTERVAL_DAY_TO_SECOND == kind;
        const std::uint64_t t = M + S / 60;
        f.second = seconds ? S % 60 : 0;
        f.minute = t % 60;
        const std::uint64_t u = H + t / 60;
        f.hour = u % 24;
        f.day = D + u / 24;
        f.dropped = !seconds && 0 != S % 60;
        f.leading = f.day;
        break;
    }
    case INTERVAL_HOUR:
        f.hour = 24 * D + H + M / 60 + S / 3600;
        f.dropped = 0 != M % 60 || 0 != S % 3600;
        f.leading = f.hour;
        break;
    case INTERVAL_HOUR_TO_MINUTE:
    case INTERVAL_HOUR_TO_SECOND:
    {
        const bool seconds = INTERVAL_HOUR_TO_SECOND == kind;
        const std::uint64_t t = M + S / 60;
        f.second = seconds ? S % 60 : 0;
        f.minute = t % 60;
        f.hour = 24 * D + H + t / 60;
        f.dropped = !seconds && 0 != S % 60;
        f.leading = f.hour;
        break;
    }
    case INTERVAL_MINUTE:
        f.minute = 1440 * D + 60 * H + M + S / 60;
        f.dropped = 0 != S % 60;
        f.leading = f.minute;
        break;
    case INTERVAL_MINUTE_TO_SECOND:
        f.second = S % 60;
        f.minute = 1440 * D + 60 * H + M + S / 60;
        f.leading = f.minute;
        break;
    default: // SECOND
        f.second = 86400 * D + 3600 * H + 60 * M + S;
        f.leading = f.second;
        break;
    }
}

void NormaliseYearMonth(IntervalType kind, const YearMonthValueStruct& v, Fields& f)
{
    switch (kind)
    {
    case INTERVAL_MONTH:
        f.month = v.isSingleNumber ? v.year : 12ULL * v.year + v.month;
        f.leading = f.month;
        break;
    case INTERVAL_YEAR:
        f.year = v.year;
        f.dropped = !v.isSingleNumber && 0 != v.month;
        f.leading = f.year;
        break;
    default:
        f.year = v.year;
        f.month = v.month;
        f.leading = f.year;
        break;
    }
}

/// Fits a fraction of `from` digits to `to` digits; true when a non-zero digit was cut.
bool Refit(std::uint32_t& fraction, short from, short to)
{
    static const std::uint32_t POWERS[] = {1u,      10u,      100u,      1000u,      10000u,
                                           100000u, 1000000u, 10000000u, 100000000u, 1000000000u};
    if (to >= from)
    {
        fraction *= POWERS[to - from];
        return false;
    }
    const std::uint32_t divisor = POWERS[from - to];
    const bool cut = 0 != fraction % divisor;
    fraction /= divisor;
    return cut;
}

} // namespace

void ConvertTextToCInterval(TDWType target, const char* text, unsigned long length, void* destination,
                            long long& targetLength, short secondsPrecision, std::uint64_t leadingPrecision,
                            IConversionListener& listener, IntervalParserFacade& parser)
{
    targetLength = static_cast<long long>(sizeof(SQL_INTERVAL_STRUCT));
    TargetInfo info;
    if (nullptr == destination || !GetTargetInfo(target, info))
    {
        return;
    }
    SQL_INTERVAL_STRUCT out;
    std::memset(&out, 0, sizeof(out));
    std::memset(destination, 0, sizeof(out));

    // The application's seconds precision sizes the fraction: only 0 to 9 digits exist.
    const short precision = info.hasSeconds ? secondsPrecision : 0;
    if (precision < 0 || precision > 9)
    {
        listener.Post(ConversionResult::MAKE_INVALID_FRACTIONAL_PRECISION());
        return;
    }

    Fields fields;
    bool negative = false;
    bool leadingPrecisionSet = false;
    std::uint64_t literalPrecision = 0;
    bool fractionCut = false;
    std::uint32_t fraction = 0;
    if (info.yearMonth)
    {
        YearMonthValueStruct value;
        std::memset(&value, 0, sizeof(value));
        value.isSingleNumber = true;
        const std::uint32_t code = CharIntervalLiteralToYearMonthInterval(text, length, value, info.kind, parser);
        if (INTERVAL_TEXT_OK != code)
        {
            PostCode(code, listener);
            return;
        }
        NormaliseYearMonth(info.kind, value, fields);
        negative = value.isNegative;
        leadingPrecisionSet = value.isLeadingPrecisionSet;
        literalPrecision = value.leadingPrecision;
    }
    else
    {
        DaySecondValueStruct value;
        std::memset(&value, 0, sizeof(value));
        const std::uint32_t code =
            CharIntervalLiteralToDaySecondInterval(text, length, value, info.kind, parser, precision);
        if (INTERVAL_TEXT_OK != code)
        {
            PostCode(code, listener);
            return;
        }
        NormaliseDayTime(info.kind, value, fields);
        negative = value.isNegative;
        leadingPrecisionSet = value.isLeadingPrecisionSet;
        literalPrecision = value.leadingPrecision;
        fraction = value.fraction;
        fractionCut = value.isFractionTruncated;
        if (info.hasSeconds && value.isFractionalPrecisionSet)
        {
            fractionCut = Refit(fraction, static_cast<short>(value.fractionalPrecision), precision) || fractionCut;
        }
        if (!info.hasSeconds)
        {
            fraction = 0;
        }
    }

    const std::int32_t direction = negative ? CONV_OVERFLOW_TOO_SMALL : CONV_OVERFLOW_TOO_LARGE;
    const std::uint64_t digits = DigitCount(fields.leading);
    if ((leadingPrecisionSet && digits > literalPrecision) || digits > leadingPrecision)
    {
        listener.Post(ConversionResult::MAKE_INTERVAL_FIELD_OVERFLOW(direction));
        return;
    }
    if (fields.leading > LEADING_FIELD_MAX)
    {
        listener.Post(ConversionResult::MAKE_INVALID_CHAR_VAL_FOR_CAST());
        return;
    }

    out.interval_type = info.code;
    out.interval_sign = negative ? SQL_TRUE : SQL_FALSE;
    if (info.yearMonth)
    {
        out.intval.year_month.year = static_cast<SQLUINTEGER>(fields.year);
        out.intval.year_month.month = static_cast<SQLUINTEGER>(fields.month);
    }
    else
    {
        out.intval.day_second.day = static_cast<SQLUINTEGER>(fields.day);
        out.intval.day_second.hour = static_cast<SQLUINTEGER>(fields.hour);
        out.intval.day_second.minute = static_cast<SQLUINTEGER>(fields.minute);
        out.intval.day_second.second = static_cast<SQLUINTEGER>(fields.second);
        out.intval.day_second.fraction = fraction;
    }
    std::memcpy(destination, &out, sizeof(out));
    if (fields.dropped || fractionCut)
    {
        listener.Post(ConversionResult::MAKE_FRACTIONAL_TRUNCATION(negative ? CONV_TRUNCATION_ROUNDED_UP
                                                                            : CONV_TRUNCATION_ROUNDED_DOWN));
    }
}

void ConvertWideTextToCInterval(TDWType target, const void* source, long long sourceLength, EncodingType encoding,
                                void* destination, long long& targetLength, short secondsPrecision,
                                std::uint64_t leadingPrecision, IConversionListener& listener,
                                IntervalParserFacade* parser)
{
    targetLength = static_cast<long long>(sizeof(SQL_INTERVAL_STRUCT));
    if (nullptr == destination)
    {
        return;
    }
    const long long unit = EncodingInfo::GetNumBytesInCodeUnit(encoding);
    const long long units = sourceLength > 0 ? sourceLength / unit : 0;
    const bool bigEndian = ENC_UTF_16BE == encoding || ENC_UTF_32BE == encoding;
    std::vector<char> narrow(static_cast<size_t>(units) + 1, '\0');
    const unsigned char* in = static_cast<const unsigned char*>(source);
    for (long long i = 0; i < units; ++i, in += unit)
    {
        const long long low = bigEndian ? unit - 1 : 0;
        for (long long b = 0; b < unit; ++b)
        {
            if (b != low && 0 != in[b])
            {
                // A character above U+00FF has no 8-bit form, so it is no interval text.
                std::memset(destination, 0, sizeof(SQL_INTERVAL_STRUCT));
                listener.Post(ConversionResult::MAKE_INVALID_CHAR_VAL_FOR_CAST());
                return;
            }
        }
        narrow[static_cast<size_t>(i)] = static_cast<char>(in[low]);
    }
    std::unique_ptr<IntervalParserFacade> own;
    if (nullptr == parser)
    {
        own.reset(new IntervalParserFacade());
        parser = own.get();
    }
    ConvertTextToCInterval(target, narrow.data(), static_cast<unsigned long>(units), destination, targetLength,
                           secondsPrecision, leadingPrecision, listener, *parser);
}

} // namespace CharToIntervalTypesConversion
} // namespace Support
} // namespace Kelvra
