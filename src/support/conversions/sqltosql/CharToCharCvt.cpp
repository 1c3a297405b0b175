/*
 * Re-encodes text between two character encodings in one pass: room is made for the worst case,
 * the stream converter fills it, and a cut result is trimmed to whole characters before its length
 * is recorded. The converter kept in the object is handed to each call, which ties successive
 * values together.
 */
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
    // Division drops an incomplete last code unit: 7 bytes of 2-byte units count as 3, and 6 bytes
    // are converted.
    const std::uint64_t units = source.GetLength() / SqlToSqlHelpers::CodeUnitBytes(source);
    const std::uint32_t unitBytes = SqlToSqlHelpers::CodeUnitBytes(target);
    // Each source unit is counted as a whole character of the longest target form, so 10 units
    // into an encoding of up to four 1-byte units ask for 40 bytes.
    std::uint32_t room = SqlToSqlHelpers::MakeRoom(target, units * EncodingInfo::GetMaxCodeUnitsInCodePoint(to) * unitBytes);
    // The stream converter fills a short target to its last byte: only whole code
    // units are offered to it.
    room -= room % unitBytes;

    SingleRowConversionListener listener;
    long long written = 0;
    StringTypesConversion::ConvertCharHelper(source.GetBuffer(), units * SqlToSqlHelpers::CodeUnitBytes(source), from,
                                             0 == room ? nullptr : target.GetBuffer(), room, to, &written, nullptr,
                                             false, m_converter, listener);
    // With no room the converter gets a null target, so the truncation is posted here; an empty
    // source loses nothing and posts none.
    if (0 == room && units > 0)
    {
        listener.Post(ConversionResult::MAKE_STRING_TRUNCATION());
    }
    if (nullptr != listener.GetResult() && written > 0)
    {
        // A cut may end inside a character; that character is left out.
        written = static_cast<long long>(SqlToSqlHelpers::WholeCharacterPrefix(
            target.GetBuffer(), static_cast<std::size_t>(written), to));
    }
    // Set after the trimming, so both lengths leave out a split character.
    target.SetLength(static_cast<std::uint32_t>(written));
    target.SetConvertedLength(written);
    return SqlToSqlHelpers::Take(listener);
}

template class CharToCharCvt<unsigned char*>;

} // namespace Support
} // namespace Kelvra
