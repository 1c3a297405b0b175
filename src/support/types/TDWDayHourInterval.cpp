#include "support/types/TDWDayHourInterval.h"

#include <cstddef>
#include <cstring>

#include "support/numbers/MurmurHashUtility.h"

namespace Kelvra
{
namespace Support
{
    static_assert(offsetof(TDWDayHourInterval, isNegative) == 8, "hashed as its fields and then the sign byte");

    namespace
    {
        /// 8-bit text handed to the interval parser is UTF-8.
        const EncodingType ENC_UTF8 = static_cast<EncodingType>(0);

    const IntervalEngine::IntervalShape SHAPE = {
        2,
        false,
        {' ', '\0', '\0', '\0'},
        {0, 24, 0, 0},
        {24ULL, 1ULL, 1ULL, 1ULL},
        KL_ERR_INVALID_DAYHOUR_INTERVAL_VALUE,
        "KL_ERR_INVALID_DAYHOUR_INTERVAL_VALUE",
        false};
    }

    const IntervalEngine::IntervalShape& TDWDayHourInterval::Shape()
    {
        return SHAPE;
    }

    IntervalEngine::IntervalFields TDWDayHourInterval::ToFields() const
    {
        IntervalEngine::IntervalFields fields;
        fields.field[0] = day;
        fields.field[1] = hour;
        fields.isNegative = isNegative;
        return fields;
    }

    TDWDayHourInterval TDWDayHourInterval::FromFields(const IntervalEngine::IntervalFields& in_fields)
    {
        TDWDayHourInterval value;
        value.day = IntervalEngine::StoreField(in_fields.field[0]);
        value.hour = IntervalEngine::StoreField(in_fields.field[1]);
        value.isNegative = in_fields.isNegative;
        return value;
    }

    TDWDayHourInterval::TDWDayHourInterval() : day(0), hour(0), isNegative(false)
    {
    }

    TDWDayHourInterval::TDWDayHourInterval(uint32_t in_day, uint32_t in_hour, bool in_isNegative)
    {
        IntervalEngine::IntervalFields fields;
        fields.field[0] = in_day;
        fields.field[1] = in_hour;
        fields.isNegative = in_isNegative;
        *this = FromFields(IntervalEngine::Build(Shape(), fields));
    }

    bool TDWDayHourInterval::IsValid() const
    {
        return IntervalEngine::IsValid(Shape(), ToFields());
    }

    void TDWDayHourInterval::SetToInvalidValue()
    {
        day = UINT32_MAX;
        hour = UINT32_MAX;
    }

    bool TDWDayHourInterval::operator==(const TDWDayHourInterval& in_other) const
    {
        return 0 == IntervalEngine::Compare(Shape(), ToFields(), in_other.ToFields());
    }

    bool TDWDayHourInterval::operator!=(const TDWDayHourInterval& in_other) const
    {
        return !(*this == in_other);
    }

    bool TDWDayHourInterval::operator<(const TDWDayHourInterval& in_other) const
    {
        return IntervalEngine::Compare(Shape(), ToFields(), in_other.ToFields()) < 0;
    }

    bool TDWDayHourInterval::operator<=(const TDWDayHourInterval& in_other) const
    {
        return IntervalEngine::Compare(Shape(), ToFields(), in_other.ToFields()) <= 0;
    }

    bool TDWDayHourInterval::operator>(const TDWDayHourInterval& in_other) const
    {
        return IntervalEngine::Compare(Shape(), ToFields(), in_other.ToFields()) > 0;
    }

    bool TDWDayHourInterval::operator>=(const TDWDayHourInterval& in_other) const
    {
        return IntervalEngine::Compare(Shape(), ToFields(), in_other.ToFields()) >= 0;
    }

    TDWDayHourInterval& TDWDayHourInterval::operator-()
    {
        isNegative = !isNegative;
        return *this;
    }

    uint64_t TDWDayHourInterval::Hash(const void* in_bytes, uint32_t in_seed)
    {
        return MurmurHashUtility::Hash(in_bytes, 9, in_seed);
    }

    TDWDayHourInterval::TDWDayHourInterval(const std::string& in_text, bool in_throwOnError) : TDWDayHourInterval()
    {
        Set(in_text, in_throwOnError);
    }

    TDWDayHourInterval::TDWDayHourInterval(const kelvra_wstring& in_text, bool in_throwOnError) : TDWDayHourInterval()
    {
        Set(in_text, in_throwOnError);
    }

    TDWDayHourInterval::TDWDayHourInterval(const kelvra_wstring& in_text, uint64_t in_leadingPrecision, bool in_throwOnError) : TDWDayHourInterval()
    {
        const std::string text = in_text.GetAsAnsiString(ENC_UTF8);
        Set(text.data(), text.size(), in_leadingPrecision, in_throwOnError);
    }

    void TDWDayHourInterval::Set(const char* in_text, size_t in_length, uint64_t in_leadingPrecision, bool in_throwOnError)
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

    void TDWDayHourInterval::Set(const char* in_text, size_t in_length, bool in_throwOnError)
    {
        Set(in_text, in_length, 9, in_throwOnError);
    }

    void TDWDayHourInterval::Set(const char* in_text, bool in_throwOnError)
    {
        Set(in_text, (nullptr == in_text) ? 0 : std::strlen(in_text), 9, in_throwOnError);
    }

    void TDWDayHourInterval::Set(const std::string& in_text, bool in_throwOnError)
    {
        Set(in_text.data(), in_text.size(), 9, in_throwOnError);
    }

    void TDWDayHourInterval::Set(const kelvra_wstring& in_text, bool in_throwOnError)
    {
        const std::string text = in_text.GetAsAnsiString(ENC_UTF8);
        Set(text.data(), text.size(), 9, in_throwOnError);
    }

    bool TDWDayHourInterval::Validate(uint32_t in_day, uint32_t in_hour)
    {
        IntervalEngine::IntervalFields fields;
        fields.field[0] = in_day;
        fields.field[1] = in_hour;
        return IntervalEngine::Validate(Shape(), fields);
    }

    std::string TDWDayHourInterval::ToString() const
    {
        return IntervalEngine::Print(Shape(), ToFields(), -1);
    }

    TDWDayHourInterval TDWDayHourInterval::operator+(const TDWDayHourInterval& in_other) const
    {
        return FromFields(IntervalEngine::Add(Shape(), ToFields(), in_other.ToFields()));
    }

    TDWDayHourInterval TDWDayHourInterval::operator-(const TDWDayHourInterval& in_other) const
    {
        IntervalEngine::IntervalFields other = in_other.ToFields();
        other.isNegative = !other.isNegative;
        return FromFields(IntervalEngine::Add(Shape(), ToFields(), other));
    }

    TDWDayHourInterval& TDWDayHourInterval::operator+=(const TDWDayHourInterval& in_other)
    {
        *this = FromFields(IntervalEngine::AddInPlace(Shape(), ToFields(), in_other.ToFields()));
        return *this;
    }
}
}
