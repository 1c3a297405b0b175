#include "support/types/TDWSecondInterval.h"

#include <cstddef>
#include <cstring>

#include "support/numbers/MurmurHashUtility.h"

namespace Kelvra
{
namespace Support
{
    static_assert(offsetof(TDWSecondInterval, isNegative) == 8, "hashed as its fields and then the sign byte");

    namespace
    {
        /// 8-bit text handed to the interval parser is UTF-8.
        const EncodingType ENC_UTF8 = static_cast<EncodingType>(0);

    const IntervalEngine::IntervalShape SHAPE = {
        1,
        true,
        {'\0', '\0', '\0', '\0'},
        {0, 0, 0, 0},
        {1ULL, 1ULL, 1ULL, 1ULL},
        KL_ERR_INVALID_SECOND_INTERVAL_VALUE,
        "KL_ERR_INVALID_SECOND_INTERVAL_VALUE",
        false};
    }

    const IntervalEngine::IntervalShape& TDWSecondInterval::Shape()
    {
        return SHAPE;
    }

    IntervalEngine::IntervalFields TDWSecondInterval::ToFields() const
    {
        IntervalEngine::IntervalFields fields;
        fields.field[0] = second;
        fields.fraction = fraction;
        fields.isNegative = isNegative;
        return fields;
    }

    TDWSecondInterval TDWSecondInterval::FromFields(const IntervalEngine::IntervalFields& in_fields)
    {
        TDWSecondInterval value;
        value.second = IntervalEngine::StoreField(in_fields.field[0]);
        value.fraction = in_fields.fraction;
        value.isNegative = in_fields.isNegative;
        return value;
    }

    TDWSecondInterval::TDWSecondInterval() : second(0), fraction(0), isNegative(false)
    {
    }

    TDWSecondInterval::TDWSecondInterval(uint32_t in_second, uint32_t in_fraction, bool in_isNegative)
    {
        IntervalEngine::IntervalFields fields;
        fields.field[0] = in_second;
        fields.fraction = in_fraction;
        fields.isNegative = in_isNegative;
        *this = FromFields(IntervalEngine::Build(Shape(), fields));
    }

    bool TDWSecondInterval::IsValid() const
    {
        return IntervalEngine::IsValid(Shape(), ToFields());
    }

    void TDWSecondInterval::SetToInvalidValue()
    {
        second = UINT32_MAX;
        fraction = UINT32_MAX;
    }

    bool TDWSecondInterval::operator==(const TDWSecondInterval& in_other) const
    {
        return 0 == IntervalEngine::Compare(Shape(), ToFields(), in_other.ToFields());
    }

    bool TDWSecondInterval::operator!=(const TDWSecondInterval& in_other) const
    {
        return !(*this == in_other);
    }

    bool TDWSecondInterval::operator<(const TDWSecondInterval& in_other) const
    {
        return IntervalEngine::Compare(Shape(), ToFields(), in_other.ToFields()) < 0;
    }

    bool TDWSecondInterval::operator<=(const TDWSecondInterval& in_other) const
    {
        return IntervalEngine::Compare(Shape(), ToFields(), in_other.ToFields()) <= 0;
    }

    bool TDWSecondInterval::operator>(const TDWSecondInterval& in_other) const
    {
        return IntervalEngine::Compare(Shape(), ToFields(), in_other.ToFields()) > 0;
    }

    bool TDWSecondInterval::operator>=(const TDWSecondInterval& in_other) const
    {
        return IntervalEngine::Compare(Shape(), ToFields(), in_other.ToFields()) >= 0;
    }

    TDWSecondInterval& TDWSecondInterval::operator-()
    {
        isNegative = !isNegative;
        return *this;
    }

    uint64_t TDWSecondInterval::Hash(const void* in_bytes, uint32_t in_seed)
    {
        return MurmurHashUtility::Hash(in_bytes, 9, in_seed);
    }

    TDWSecondInterval::TDWSecondInterval(const std::string& in_text, bool in_throwOnError) : TDWSecondInterval()
    {
        Set(in_text, in_throwOnError);
    }

    TDWSecondInterval::TDWSecondInterval(const kelvra_wstring& in_text, bool in_throwOnError) : TDWSecondInterval()
    {
        Set(in_text, in_throwOnError);
    }

    TDWSecondInterval::TDWSecondInterval(
        const kelvra_wstring& in_text,
        uint64_t in_leadingPrecision,
        int16_t in_fractionalPrecision,
        bool in_throwOnError)
        : TDWSecondInterval()
    {
        const std::string text = in_text.GetAsAnsiString(ENC_UTF8);
        Set(text.data(), text.size(), in_leadingPrecision, in_fractionalPrecision, in_throwOnError);
    }

    void TDWSecondInterval::Parse(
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

    void TDWSecondInterval::Set(
        const char* in_text,
        size_t in_length,
        uint64_t in_leadingPrecision,
        int16_t in_fractionalPrecision,
        bool in_throwOnError)
    {
        Parse(in_text, in_length, in_leadingPrecision, in_fractionalPrecision, IntervalEngine::PARSE_PRECISIONS,
              in_throwOnError);
    }

    void TDWSecondInterval::Set(const char* in_text, size_t in_length, bool in_throwOnError)
    {
        Parse(in_text, in_length, 0, 9, IntervalEngine::PARSE_PLAIN, in_throwOnError);
    }

    void TDWSecondInterval::Set(const char* in_text, bool in_throwOnError)
    {
        Set(in_text, (nullptr == in_text) ? 0 : std::strlen(in_text), in_throwOnError);
    }

    void TDWSecondInterval::Set(const std::string& in_text, bool in_throwOnError)
    {
        Set(in_text.data(), in_text.size(), in_throwOnError);
    }

    void TDWSecondInterval::Set(const kelvra_wstring& in_text, bool in_throwOnError)
    {
        const std::string text = in_text.GetAsAnsiString(ENC_UTF8);
        Set(text.data(), text.size(), in_throwOnError);
    }

    bool TDWSecondInterval::Validate(uint32_t in_second, uint32_t in_fraction)
    {
        IntervalEngine::IntervalFields fields;
        fields.field[0] = in_second;
        fields.fraction = in_fraction;
        return IntervalEngine::Validate(Shape(), fields);
    }

    std::string TDWSecondInterval::ToString(uint16_t in_precision) const
    {
        const int32_t precision = static_cast<int32_t>(in_precision);
        return IntervalEngine::Print(Shape(), ToFields(), (precision < 0) ? 0 : precision);
    }

    std::string TDWSecondInterval::ToString() const
    {
        return IntervalEngine::Print(Shape(), ToFields(), -1);
    }

    TDWSecondInterval TDWSecondInterval::Add(const TDWSecondInterval& in_other, int16_t in_precision) const
    {
        return FromFields(IntervalEngine::AddWithFraction(Shape(), ToFields(), in_other.ToFields(), in_precision));
    }

    TDWSecondInterval TDWSecondInterval::Subtract(const TDWSecondInterval& in_other, int16_t in_precision) const
    {
        IntervalEngine::IntervalFields other = in_other.ToFields();
        other.isNegative = !other.isNegative;
        return FromFields(IntervalEngine::AddWithFraction(Shape(), ToFields(), other, in_precision));
    }
}
}
