#include "support/types/TDWYearMonthInterval.h"

#include <cstddef>
#include <cstring>

#include "support/numbers/MurmurHashUtility.h"

namespace Kelvra
{
namespace Support
{
    static_assert(offsetof(TDWYearMonthInterval, isNegative) == 8, "hashed as its fields and then the sign byte");

    namespace
    {
        /// 8-bit text handed to the interval parser is UTF-8.
        const EncodingType ENC_UTF8 = static_cast<EncodingType>(0);

    const IntervalEngine::IntervalShape SHAPE = {
        2,
        false,
        {'-', '\0', '\0', '\0'},
        {0, 12, 0, 0},
        {12ULL, 1ULL, 1ULL, 1ULL},
        KL_ERR_INVALID_YEARMONTH_INTERVAL_VALUE,
        "KL_ERR_INVALID_YEARMONTH_INTERVAL_VALUE",
        false};
    }

    const IntervalEngine::IntervalShape& TDWYearMonthInterval::Shape()
    {
        return SHAPE;
    }

    IntervalEngine::IntervalFields TDWYearMonthInterval::ToFields() const
    {
        IntervalEngine::IntervalFields fields;
        fields.field[0] = year;
        fields.field[1] = month;
        fields.isNegative = isNegative;
        return fields;
    }

    TDWYearMonthInterval TDWYearMonthInterval::FromFields(const IntervalEngine::IntervalFields& in_fields)
    {
        TDWYearMonthInterval value;
        value.year = IntervalEngine::StoreField(in_fields.field[0]);
        value.month = IntervalEngine::StoreField(in_fields.field[1]);
        value.isNegative = in_fields.isNegative;
        return value;
    }

    TDWYearMonthInterval::TDWYearMonthInterval() : year(0), month(0), isNegative(false)
    {
    }

    TDWYearMonthInterval::TDWYearMonthInterval(uint32_t in_year, uint32_t in_month, bool in_isNegative)
    {
        IntervalEngine::IntervalFields fields;
        fields.field[0] = in_year;
        fields.field[1] = in_month;
        fields.isNegative = in_isNegative;
        *this = FromFields(IntervalEngine::Build(Shape(), fields));
    }

    bool TDWYearMonthInterval::IsValid() const
    {
        return IntervalEngine::IsValid(Shape(), ToFields());
    }

    void TDWYearMonthInterval::SetToInvalidValue()
    {
        year = UINT32_MAX;
        month = UINT32_MAX;
    }

    bool TDWYearMonthInterval::operator==(const TDWYearMonthInterval& in_other) const
    {
        return 0 == IntervalEngine::Compare(Shape(), ToFields(), in_other.ToFields());
    }

    bool TDWYearMonthInterval::operator!=(const TDWYearMonthInterval& in_other) const
    {
        return !(*this == in_other);
    }

    bool TDWYearMonthInterval::operator<(const TDWYearMonthInterval& in_other) const
    {
        return IntervalEngine::Compare(Shape(), ToFields(), in_other.ToFields()) < 0;
    }

    bool TDWYearMonthInterval::operator<=(const TDWYearMonthInterval& in_other) const
    {
        return IntervalEngine::Compare(Shape(), ToFields(), in_other.ToFields()) <= 0;
    }

    bool TDWYearMonthInterval::operator>(const TDWYearMonthInterval& in_other) const
    {
        return IntervalEngine::Compare(Shape(), ToFields(), in_other.ToFields()) > 0;
    }

    bool TDWYearMonthInterval::operator>=(const TDWYearMonthInterval& in_other) const
    {
        return IntervalEngine::Compare(Shape(), ToFields(), in_other.ToFields()) >= 0;
    }

    TDWYearMonthInterval& TDWYearMonthInterval::operator-()
    {
        isNegative = !isNegative;
        return *this;
    }

    uint64_t TDWYearMonthInterval::Hash(const void* in_bytes, uint32_t in_seed)
    {
        return MurmurHashUtility::Hash(in_bytes, 9, in_seed);
    }

    TDWYearMonthInterval::TDWYearMonthInterval(const std::string& in_text, bool in_throwOnError) : TDWYearMonthInterval()
    {
        Set(in_text, in_throwOnError);
    }

    TDWYearMonthInterval::TDWYearMonthInterval(const kelvra_wstring& in_text, bool in_throwOnError) : TDWYearMonthInterval()
    {
        Set(in_text, in_throwOnError);
    }

    TDWYearMonthInterval::TDWYearMonthInterval(const kelvra_wstring& in_text, uint64_t in_leadingPrecision, bool in_throwOnError) : TDWYearMonthInterval()
    {
        const std::string text = in_text.GetAsAnsiString(ENC_UTF8);
        Set(text.data(), text.size(), in_leadingPrecision, in_throwOnError);
    }

    void TDWYearMonthInterval::Set(const char* in_text, size_t in_length, uint64_t in_leadingPrecision, bool in_throwOnError)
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

    void TDWYearMonthInterval::Set(const char* in_text, size_t in_length, bool in_throwOnError)
    {
        Set(in_text, in_length, 9, in_throwOnError);
    }

    void TDWYearMonthInterval::Set(const char* in_text, bool in_throwOnError)
    {
        Set(in_text, (nullptr == in_text) ? 0 : std::strlen(in_text), 9, in_throwOnError);
    }

    void TDWYearMonthInterval::Set(const std::string& in_text, bool in_throwOnError)
    {
        Set(in_text.data(), in_text.size(), 9, in_throwOnError);
    }

    void TDWYearMonthInterval::Set(const kelvra_wstring& in_text, bool in_throwOnError)
    {
        const std::string text = in_text.GetAsAnsiString(ENC_UTF8);
        Set(text.data(), text.size(), 9, in_throwOnError);
    }

    bool TDWYearMonthInterval::Validate(uint32_t in_year, uint32_t in_month)
    {
        IntervalEngine::IntervalFields fields;
        fields.field[0] = in_year;
        fields.field[1] = in_month;
        return IntervalEngine::Validate(Shape(), fields);
    }

    std::string TDWYearMonthInterval::ToString() const
    {
        return IntervalEngine::Print(Shape(), ToFields(), -1);
    }

    TDWYearMonthInterval TDWYearMonthInterval::operator+(const TDWYearMonthInterval& in_other) const
    {
        return FromFields(IntervalEngine::Add(Shape(), ToFields(), in_other.ToFields()));
    }

    TDWYearMonthInterval TDWYearMonthInterval::operator-(const TDWYearMonthInterval& in_other) const
    {
        IntervalEngine::IntervalFields other = in_other.ToFields();
        other.isNegative = !other.isNegative;
        return FromFields(IntervalEngine::Add(Shape(), ToFields(), other));
    }

    TDWYearMonthInterval& TDWYearMonthInterval::operator+=(const TDWYearMonthInterval& in_other)
    {
        *this = FromFields(IntervalEngine::AddInPlace(Shape(), ToFields(), in_other.ToFields()));
        return *this;
    }
}
}
