#include "support/types/TDWHourSecondInterval.h"

#include <cstddef>
#include <cstring>

#include "support/numbers/MurmurHashUtility.h"

namespace Kelvra
{
namespace Support
{
    static_assert(offsetof(TDWHourSecondInterval, isNegative) == 16, "hashed as its fields and then the sign byte");

    namespace
    {
        /// 8-bit text handed to the interval parser is UTF-8.
        const EncodingType ENC_UTF8 = static_cast<EncodingType>(0);

    const IntervalEngine::IntervalShape SHAPE = {
        3,
        true,
        {':', ':', '\0', '\0'},
        {0, 60, 60, 0},
        {3600ULL, 60ULL, 1ULL, 1ULL},
        KL_ERR_INVALID_HOURSECOND_INTERVAL_VALUE,
        "KL_ERR_INVALID_HOURSECOND_INTERVAL_VALUE",
        false};
    }

    const IntervalEngine::IntervalShape& TDWHourSecondInterval::Shape()
    {
        return SHAPE;
    }

    IntervalEngine::IntervalFields TDWHourSecondInterval::ToFields() const
    {
        IntervalEngine::IntervalFields fields;
        fields.field[0] = hour;
        fields.field[1] = minute;
        fields.field[2] = second;
        fields.fraction = fraction;
        fields.isNegative = isNegative;
        return fields;
    }

    TDWHourSecondInterval TDWHourSecondInterval::FromFields(const IntervalEngine::IntervalFields& in_fields)
    {
        TDWHourSecondInterval value;
        value.hour = IntervalEngine::StoreField(in_fields.field[0]);
        value.minute = IntervalEngine::StoreField(in_fields.field[1]);
        value.second = IntervalEngine::StoreField(in_fields.field[2]);
        value.fraction = in_fields.fraction;
        value.isNegative = in_fields.isNegative;
        return value;
    }

    TDWHourSecondInterval::TDWHourSecondInterval() : hour(0), minute(0), second(0), fraction(0), isNegative(false)
    {
    }

    TDWHourSecondInterval::TDWHourSecondInterval(uint32_t in_hour, uint32_t in_minute, uint32_t in_second, uint32_t in_fraction, bool in_isNegative)
    {
        IntervalEngine::IntervalFields fields;
        fields.field[0] = in_hour;
        fields.field[1] = in_minute;
        fields.field[2] = in_second;
        fields.fraction = in_fraction;
        fields.isNegative = in_isNegative;
        *this = FromFields(IntervalEngine::Build(Shape(), fields));
    }

    bool TDWHourSecondInterval::IsValid() const
    {
        return IntervalEngine::IsValid(Shape(), ToFields());
    }

    void TDWHourSecondInterval::SetToInvalidValue()
    {
        hour = UINT32_MAX;
        minute = UINT32_MAX;
        second = UINT32_MAX;
        fraction = UINT32_MAX;
    }

    bool TDWHourSecondInterval::operator==(const TDWHourSecondInterval& in_other) const
    {
        return 0 == IntervalEngine::Compare(Shape(), ToFields(), in_other.ToFields());
    }

    bool TDWHourSecondInterval::operator!=(const TDWHourSecondInterval& in_other) const
    {
        return !(*this == in_other);
    }

    bool TDWHourSecondInterval::operator<(const TDWHourSecondInterval& in_other) const
    {
        return IntervalEngine::Compare(Shape(), ToFields(), in_other.ToFields()) < 0;
    }

    bool TDWHourSecondInterval::operator<=(const TDWHourSecondInterval& in_other) const
    {
        return IntervalEngine::Compare(Shape(), ToFields(), in_other.ToFields()) <= 0;
    }

    bool TDWHourSecondInterval::operator>(const TDWHourSecondInterval& in_other) const
    {
        return IntervalEngine::Compare(Shape(), ToFields(), in_other.ToFields()) > 0;
    }

    bool TDWHourSecondInterval::operator>=(const TDWHourSecondInterval& in_other) const
    {
        return IntervalEngine::Compare(Shape(), ToFields(), in_other.ToFields()) >= 0;
    }

    TDWHourSecondInterval& TDWHourSecondInterval::operator-()
    {
        isNegative = !isNegative;
        return *this;
    }

    uint64_t TDWHourSecondInterval::Hash(const void* in_bytes, uint32_t in_seed)
    {
        return MurmurHashUtility::Hash(in_bytes, 17, in_seed);
    }

    TDWHourSecondInterval::TDWHourSecondInterval(const std::string& in_text, bool in_throwOnError) : TDWHourSecondInterval()
    {
        Set(in_text, in_throwOnError);
    }

    TDWHourSecondInterval::TDWHourSecondInterval(const kelvra_wstring& in_text, bool in_throwOnError) : TDWHourSecondInterval()
    {
        Set(in_text, in_throwOnError);
    }

    TDWHourSecondInterval::TDWHourSecondInterval(
        const kelvra_wstring& in_text,
        uint64_t in_leadingPrecision,
        int16_t in_fractionalPrecision,
        bool in_throwOnError)
        : TDWHourSecondInterval()
    {
        const std::string text = in_text.GetAsAnsiString(ENC_UTF8);
        Set(text.data(), text.size(), in_leadingPrecision, in_fractionalPrecision, in_throwOnError);
    }

    void TDWHourSecondInterval::Parse(
        const char* in_text,
        size_t in_length,
        uint64_t in_leadingPrecision,
        int16_t in_fractionalPrecision,
        IntervalEngine::ParseMode in_mode,
        bool in_throwOnError)
    {
        IntervalEngine::IntervalFields fields;
        if (IntervalEngine::Parse(Shape(), in_text, in_length, in_leadingPrecision, in_fractionalPrecision, in_mode,
                                  in_throwOnError, fields))
        {
            *this = FromFields(fields);
        }
        else
        {
            isNegative = fields.isNegative;
            SetToInvalidValue();
        }
    }

    void TDWHourSecondInterval::Set(
        const char* in_text,
        size_t in_length,
        uint64_t in_leadingPrecision,
        int16_t in_fractionalPrecision,
        bool in_throwOnError)
    {
        Parse(in_text, in_length, in_leadingPrecision, in_fractionalPrecision, IntervalEngine::PARSE_PRECISIONS,
              in_throwOnError);
    }

    void TDWHourSecondInterval::Set(const char* in_text, size_t in_length, bool in_throwOnError)
    {
        Parse(in_text, in_length, 0, 9, IntervalEngine::PARSE_PLAIN, in_throwOnError);
    }

    void TDWHourSecondInterval::Set(const char* in_text, bool in_throwOnError)
    {
        Set(in_text, (nullptr == in_text) ? 0 : std::strlen(in_text), in_throwOnError);
    }

    void TDWHourSecondInterval::Set(const std::string& in_text, bool in_throwOnError)
    {
        Set(in_text.data(), in_text.size(), in_throwOnError);
    }

    void TDWHourSecondInterval::Set(const kelvra_wstring& in_text, bool in_throwOnError)
    {
        const std::string text = in_text.GetAsAnsiString(ENC_UTF8);
        Set(text.data(), text.size(), in_throwOnError);
    }

    bool TDWHourSecondInterval::Validate(uint32_t in_hour, uint32_t in_minute, uint32_t in_second, uint32_t in_fraction)
    {
        IntervalEngine::IntervalFields fields;
        fields.field[0] = in_hour;
        fields.field[1] = in_minute;
        fields.field[2] = in_second;
        fields.fraction = in_fraction;
        return IntervalEngine::Validate(Shape(), fields);
    }

    std::string TDWHourSecondInterval::ToString(int16_t in_precision) const
    {
        const int32_t precision = static_cast<int32_t>(in_precision);
        return IntervalEngine::Print(Shape(), ToFields(), (precision < 0) ? 0 : precision);
    }

    std::string TDWHourSecondInterval::ToString() const
    {
        return IntervalEngine::Print(Shape(), ToFields(), -1);
    }

    TDWHourSecondInterval TDWHourSecondInterval::Add(const TDWHourSecondInterval& in_other, int16_t in_precision) const
    {
        return FromFields(IntervalEngine::AddWithFraction(Shape(), ToFields(), in_other.ToFields(), in_precision));
    }

    TDWHourSecondInterval TDWHourSecondInterval::Subtract(const TDWHourSecondInterval& in_other, int16_t in_precision) const
    {
        IntervalEngine::IntervalFields other = in_other.ToFields();
        other.isNegative = !other.isNegative;
        return FromFields(IntervalEngine::AddWithFraction(Shape(), ToFields(), other, in_precision));
    }
}
}
