#include "support/types/TDWSingleFieldInterval.h"

#include <cstddef>
#include <cstring>

#include "support/numbers/MurmurHashUtility.h"

namespace Kelvra
{
namespace Support
{
    static_assert(offsetof(TDWSingleFieldInterval, isNegative) == 4, "hashed as its fields and then the sign byte");

    namespace
    {
        /// 8-bit text handed to the interval parser is UTF-8.
        const EncodingType ENC_UTF8 = static_cast<EncodingType>(0);

    const IntervalEngine::IntervalShape SHAPE = {
        1,
        false,
        {'\0', '\0', '\0', '\0'},
        {0, 0, 0, 0},
        {1ULL, 1ULL, 1ULL, 1ULL},
        KL_ERR_INVALID_SINGLE_FIELD_INTERVAL_VALUE,
        "KL_ERR_INVALID_SINGLE_FIELD_INTERVAL_VALUE",
        true};
    }

    const IntervalEngine::IntervalShape& TDWSingleFieldInterval::Shape()
    {
        return SHAPE;
    }

    IntervalEngine::IntervalFields TDWSingleFieldInterval::ToFields() const
    {
        IntervalEngine::IntervalFields fields;
        fields.field[0] = value;
        fields.isNegative = isNegative;
        return fields;
    }

    TDWSingleFieldInterval TDWSingleFieldInterval::FromFields(const IntervalEngine::IntervalFields& in_fields)
    {
        TDWSingleFieldInterval value;
        value.value = IntervalEngine::StoreField(in_fields.field[0]);
        value.isNegative = in_fields.isNegative;
        return value;
    }

    TDWSingleFieldInterval::TDWSingleFieldInterval() : value(0), isNegative(false)
    {
    }

    TDWSingleFieldInterval::TDWSingleFieldInterval(uint32_t in_value, bool in_isNegative)
    {
        IntervalEngine::IntervalFields fields;
        fields.field[0] = in_value;
        fields.isNegative = in_isNegative;
        *this = FromFields(IntervalEngine::Build(Shape(), fields));
    }

    bool TDWSingleFieldInterval::IsValid() const
    {
        return IntervalEngine::IsValid(Shape(), ToFields());
    }

    void TDWSingleFieldInterval::SetToInvalidValue()
    {
        value = UINT32_MAX;
    }

    bool TDWSingleFieldInterval::operator==(const TDWSingleFieldInterval& in_other) const
    {
        return 0 == IntervalEngine::Compare(Shape(), ToFields(), in_other.ToFields());
    }

    bool TDWSingleFieldInterval::operator!=(const TDWSingleFieldInterval& in_other) const
    {
        return !(*this == in_other);
    }

    bool TDWSingleFieldInterval::operator<(const TDWSingleFieldInterval& in_other) const
    {
        return IntervalEngine::Compare(Shape(), ToFields(), in_other.ToFields()) < 0;
    }

    bool TDWSingleFieldInterval::operator<=(const TDWSingleFieldInterval& in_other) const
    {
        return IntervalEngine::Compare(Shape(), ToFields(), in_other.ToFields()) <= 0;
    }

    bool TDWSingleFieldInterval::operator>(const TDWSingleFieldInterval& in_other) const
    {
        return IntervalEngine::Compare(Shape(), ToFields(), in_other.ToFields()) > 0;
    }

    bool TDWSingleFieldInterval::operator>=(const TDWSingleFieldInterval& in_other) const
    {
        return IntervalEngine::Compare(Shape(), ToFields(), in_other.ToFields()) >= 0;
    }

    TDWSingleFieldInterval& TDWSingleFieldInterval::operator-()
    {
        isNegative = !isNegative;
        return *this;
    }

    uint64_t TDWSingleFieldInterval::Hash(const void* in_bytes, uint32_t in_seed)
    {
        return MurmurHashUtility::Hash(in_bytes, 5, in_seed);
    }

    TDWSingleFieldInterval::TDWSingleFieldInterval(const std::string& in_text, bool in_throwOnError) : TDWSingleFieldInterval()
    {
        Set(in_text, in_throwOnError);
    }

    TDWSingleFieldInterval::TDWSingleFieldInterval(const kelvra_wstring& in_text, bool in_throwOnError) : TDWSingleFieldInterval()
    {
        Set(in_text, in_throwOnError);
    }

    TDWSingleFieldInterval::TDWSingleFieldInterval(const kelvra_wstring& in_text, uint64_t in_leadingPrecision, bool in_throwOnError) : TDWSingleFieldInterval()
    {
        const std::string text = in_text.GetAsAnsiString(ENC_UTF8);
        Set(text.data(), text.size(), in_leadingPrecision, in_throwOnError);
    }

    void TDWSingleFieldInterval::Set(const char* in_text, size_t in_length, uint64_t in_leadingPrecision, bool in_throwOnError)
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

    void TDWSingleFieldInterval::Set(const char* in_text, size_t in_length, bool in_throwOnError)
    {
        Set(in_text, in_length, 9, in_throwOnError);
    }

    void TDWSingleFieldInterval::Set(const char* in_text, bool in_throwOnError)
    {
        Set(in_text, (nullptr == in_text) ? 0 : std::strlen(in_text), 9, in_throwOnError);
    }

    void TDWSingleFieldInterval::Set(const std::string& in_text, bool in_throwOnError)
    {
        Set(in_text.data(), in_text.size(), 9, in_throwOnError);
    }

    void TDWSingleFieldInterval::Set(const kelvra_wstring& in_text, bool in_throwOnError)
    {
        const std::string text = in_text.GetAsAnsiString(ENC_UTF8);
        Set(text.data(), text.size(), 9, in_throwOnError);
    }

    bool TDWSingleFieldInterval::Validate(uint32_t in_value)
    {
        IntervalEngine::IntervalFields fields;
        fields.field[0] = in_value;
        return IntervalEngine::Validate(Shape(), fields);
    }

    std::string TDWSingleFieldInterval::ToString() const
    {
        return IntervalEngine::Print(Shape(), ToFields(), -1);
    }

    TDWSingleFieldInterval TDWSingleFieldInterval::operator+(const TDWSingleFieldInterval& in_other) const
    {
        return FromFields(IntervalEngine::Add(Shape(), ToFields(), in_other.ToFields()));
    }

    TDWSingleFieldInterval TDWSingleFieldInterval::operator-(const TDWSingleFieldInterval& in_other) const
    {
        IntervalEngine::IntervalFields other = in_other.ToFields();
        other.isNegative = !other.isNegative;
        return FromFields(IntervalEngine::Add(Shape(), ToFields(), other));
    }

    TDWSingleFieldInterval& TDWSingleFieldInterval::operator+=(const TDWSingleFieldInterval& in_other)
    {
        *this = FromFields(IntervalEngine::AddInPlace(Shape(), ToFields(), in_other.ToFields()));
        return *this;
    }
}
}
