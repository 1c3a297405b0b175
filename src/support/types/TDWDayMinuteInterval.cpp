#include "support/types/TDWDayMinuteInterval.h"

#include <cstddef>
#include <cstring>

#include "support/numbers/MurmurHashUtility.h"

namespace Kelvra
{
namespace Support
{
    static_assert(offsetof(TDWDayMinuteInterval, isNegative) == 12, "hashed as its fields and then the sign byte");

    namespace
    {
        /// 8-bit text handed to the interval parser is UTF-8.
        const EncodingType ENC_UTF8 = static_cast<EncodingType>(0);

    const IntervalEngine::IntervalShape SHAPE = {
        3,
        false,
        {' ', ':', '\0', '\0'},
        {0, 24, 60, 0},
        {1440ULL, 60ULL, 1ULL, 1ULL},
        KL_ERR_INVALID_DAYMINUTE_INTERVAL_VALUE,
        "KL_ERR_INVALID_DAYMINUTE_INTERVAL_VALUE",
        false};
    }

    const IntervalEngine::IntervalShape& TDWDayMinuteInterval::Shape()
    {
        return SHAPE;
    }

    IntervalEngine::IntervalFields TDWDayMinuteInterval::ToFields() const
    {
        IntervalEngine::IntervalFields fields;
        fields.field[0] = day;
        fields.field[1] = hour;
        fields.field[2] = minute;
        fields.isNegative = isNegative;
        return fields;
    }

    TDWDayMinuteInterval TDWDayMinuteInterval::FromFields(const IntervalEngine::IntervalFields& in_fields)
    {
        TDWDayMinuteInterval value;
        value.day = IntervalEngine::StoreField(in_fields.field[0]);
        value.hour = IntervalEngine::StoreField(in_fields.field[1]);
        value.minute = IntervalEngine::StoreField(in_fields.field[2]);
        value.isNegative = in_fields.isNegative;
        return value;
    }

    TDWDayMinuteInterval::TDWDayMinuteInterval() : day(0), hour(0), minute(0), isNegative(false)
    {
    }

    TDWDayMinuteInterval::TDWDayMinuteInterval(uint32_t in_day, uint32_t in_hour, uint32_t in_minute, bool in_isNegative)
    {
        IntervalEngine::IntervalFields fields;
        fields.field[0] = in_day;
        fields.field[1] = in_hour;
        fields.field[2] = in_minute;
        fields.isNegative = in_isNegative;
        *this = FromFields(IntervalEngine::Build(Shape(), fields));
    }

    bool TDWDayMinuteInterval::IsValid() const
    {
        return IntervalEngine::IsValid(Shape(), ToFields());
    }

    void TDWDayMinuteInterval::SetToInvalidValue()
    {
        day = UINT32_MAX;
        hour = UINT32_MAX;
        minute = UINT32_MAX;
    }

    bool TDWDayMinuteInterval::operator==(const TDWDayMinuteInterval& in_other) const
    {
        return 0 == IntervalEngine::Compare(Shape(), ToFields(), in_other.ToFields());
    }

    bool TDWDayMinuteInterval::operator!=(const TDWDayMinuteInterval& in_other) const
    {
        return !(*this == in_other);
    }

    bool TDWDayMinuteInterval::operator<(const TDWDayMinuteInterval& in_other) const
    {
        return IntervalEngine::Compare(Shape(), ToFields(), in_other.ToFields()) < 0;
    }

    bool TDWDayMinuteInterval::operator<=(const TDWDayMinuteInterval& in_other) const
    {
        return IntervalEngine::Compare(Shape(), ToFields(), in_other.ToFields()) <= 0;
    }

    bool TDWDayMinuteInterval::operator>(const TDWDayMinuteInterval& in_other) const
    {
        return IntervalEngine::Compare(Shape(), ToFields(), in_other.ToFields()) > 0;
    }

    bool TDWDayMinuteInterval::operator>=(const TDWDayMinuteInterval& in_other) const
    {
        return IntervalEngine::Compare(Shape(), ToFields(), in_other.ToFields()) >= 0;
    }

    TDWDayMinuteInterval& TDWDayMinuteInterval::operator-()
    {
        isNegative = !isNegative;
        return *this;
    }

    uint64_t TDWDayMinuteInterval::Hash(const void* in_bytes, uint32_t in_seed)
    {
        return MurmurHashUtility::Hash(in_bytes, 13, in_seed);
    }

    TDWDayMinuteInterval::TDWDayMinuteInterval(const std::string& in_text, bool in_throwOnError) : TDWDayMinuteInterval()
    {
        Set(in_text, in_throwOnError);
    }

    TDWDayMinuteInterval::TDWDayMinuteInterval(const kelvra_wstring& in_text, bool in_throwOnError) : TDWDayMinuteInterval()
    {
        Set(in_text, in_throwOnError);
    }

    TDWDayMinuteInterval::TDWDayMinuteInterval(const kelvra_wstring& in_text, uint64_t in_leadingPrecision, bool in_throwOnError) : TDWDayMinuteInterval()
    {
        const std::string text = in_text.GetAsAnsiString(ENC_UTF8);
        Set(text.data(), text.size(), in_leadingPrecision, in_throwOnError);
    }

    void TDWDayMinuteInterval::Set(const char* in_text, size_t in_length, uint64_t in_leadingPrecision, bool in_throwOnError)
    {
        IntervalEngine::IntervalFields fields;
        if (IntervalEngine::Parse(Shape(), in_text, in_length, in_leadingPrecision, 0,
                                  IntervalEngine::PARSE_LEADING_PRECISION, in_throwOnError, fields))
        {
            *this = FromFields(fields);
        }
        else
        {
            isNegative = fields.isNegative;
            SetToInvalidValue();
        }
    }

    void TDWDayMinuteInterval::Set(const char* in_text, size_t in_length, bool in_throwOnError)
    {
        Set(in_text, in_length, 9, in_throwOnError);
    }

    void TDWDayMinuteInterval::Set(const char* in_text, bool in_throwOnError)
    {
        Set(in_text, (nullptr == in_text) ? 0 : std::strlen(in_text), 9, in_throwOnError);
    }

    void TDWDayMinuteInterval::Set(const std::string& in_text, bool in_throwOnError)
    {
        Set(in_text.data(), in_text.size(), 9, in_throwOnError);
    }

    void TDWDayMinuteInterval::Set(const kelvra_wstring& in_text, bool in_throwOnError)
    {
        const std::string text = in_text.GetAsAnsiString(ENC_UTF8);
        Set(text.data(), text.size(), 9, in_throwOnError);
    }

    bool TDWDayMinuteInterval::Validate(uint32_t in_day, uint32_t in_hour, uint32_t in_minute)
    {
        IntervalEngine::IntervalFields fields;
        fields.field[0] = in_day;
        fields.field[1] = in_hour;
        fields.field[2] = in_minute;
        return IntervalEngine::Validate(Shape(), fields);
    }

    std::string TDWDayMinuteInterval::ToString() const
    {
        return IntervalEngine::Print(Shape(), ToFields(), -1);
    }

    TDWDayMinuteInterval TDWDayMinuteInterval::operator+(const TDWDayMinuteInterval& in_other) const
    {
        return FromFields(IntervalEngine::Add(Shape(), ToFields(), in_other.ToFields()));
    }

    TDWDayMinuteInterval TDWDayMinuteInterval::operator-(const TDWDayMinuteInterval& in_other) const
    {
        IntervalEngine::IntervalFields other = in_other.ToFields();
        other.isNegative = !other.isNegative;
        return FromFields(IntervalEngine::Add(Shape(), ToFields(), other));
    }

    TDWDayMinuteInterval& TDWDayMinuteInterval::operator+=(const TDWDayMinuteInterval& in_other)
    {
        *this = FromFields(IntervalEngine::AddInPlace(Shape(), ToFields(), in_other.ToFields()));
        return *this;
    }
}
}
