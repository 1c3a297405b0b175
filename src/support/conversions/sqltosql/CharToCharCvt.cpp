#include "support/conversions/sqltosql/CharToCharCvt.h"

#include "support/conversions/sqltoc/StringTypesConversion.h"
#include "support/conversions/sqltosql/SqlToSqlHelpers.h"
#include "support/text/EncodingInfo.h"

namespace Kelvra {
namespace Support {

template <typename T>
CharToCharCvt<T>::CharToCharCvt()
{
}

template <typename T>
CharToCharCvt<T>::~CharToCharCvt()
{
}

template <typename T>
ConversionResult* CharToCharCvt<T>::Convert(SqlData& source, SqlData& target)
{
    if (SqlToSqlHelpers::ApplyNullRule(source, target))
    {
        return nullptr;
    }
    const EncodingType from = source.GetMetadata()->GetEncoding();
    const EncodingType to = target.GetMetadata()->GetEncoding();
    const std::uint64_t units = source.GetLength() / SqlToSqlHelpers::CodeUnitBytes(source);
    const std::uint32_t room = SqlToSqlHelpers::MakeRoom(
        target, units * EncodingInfo::GetMaxCodeUnitsInCodePoint(to) * EncodingInfo::GetNumBytesInCodeUnit(to));

    SingleRowConversionListener listener;
    long long written = 0;
    StringTypesConversion::ConvertCharHelper(source.GetBuffer(), units * SqlToSqlHelpers::CodeUnitBytes(source), from,
                                             0 == room ? nullptr : target.GetBuffer(), room, to, &written, nullptr,
                                             false, m_converter, listener);
    if (0 == room && units > 0)
    {
        listener.Post(ConversionResult::MAKE_STRING_TRUNCATION());
    }
    target.SetLength(static_cast<std::uint32_t>(written));
    target.SetConvertedLength(written);
    return SqlToSqlHelpers::Take(listener);
}

template class CharToCharCvt<unsigned char*>;

} // namespace Support
} // namespace Kelvra
