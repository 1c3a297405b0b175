/*
 * Spells bytes as hexadecimal digits in an 8-bit string first, then widens that string into the
 * target's code units. Sizes are counted in digits and multiplied by the code unit size only where
 * the target needs bytes.
 */
#include "support/conversions/sqltosql/BinaryCvt.h"

#include "support/conversions/sqltosql/SqlToSqlHelpers.h"

#include <string>

namespace Kelvra {
namespace Support {

namespace {

const char HEX_DIGITS[] = "0123456789ABCDEF";

} // namespace

template <typename Text>
ConversionResult* BinaryCvt<Text>::Convert(SqlData& source, SqlData& target)
{
    if (SqlToSqlHelpers::ApplyNullRule(source, target))
    {
        return nullptr;
    }
    const unsigned unit = SqlToSqlHelpers::CodeUnitBytes(target);
    // The 64-bit factor keeps the doubling from wrapping in 32 bits.
    const std::uint64_t digits = 2ULL * source.GetLength();
    target.SetConvertedLength(static_cast<std::int64_t>(digits * unit));
    const std::uint64_t room = SqlToSqlHelpers::MakeRoom(target, digits * unit) / unit;
    std::uint64_t kept = digits;
    ConversionResult* result = nullptr;
    if (room < digits)
    {
        // Leaves one unit free, then rounds down to an even count so no byte is split: room for 5
        // or 6 digits keeps 4, room for 4 keeps 2.
        kept = (0 == room) ? 0 : (room - 1) & ~1ULL;
        result = ConversionResult::STRING_TRUNCATION_CONV_RESULT();
    }
    const std::uint8_t* bytes = source.GetBuffer();
    std::string text(static_cast<std::size_t>(kept), '0');
    // The count kept is even in both cases, so i + 1 stays inside the text.
    for (std::size_t i = 0; i < text.size(); i += 2)
    {
        text[i] = HEX_DIGITS[bytes[i / 2] >> 4];
        text[i + 1] = HEX_DIGITS[bytes[i / 2] & 0x0F];
    }
    if (kept > 0)
    {
        SqlToSqlHelpers::WidenText(text.data(), text.size(), target.GetBuffer(), target);
    }
    target.SetLength(static_cast<std::uint32_t>(kept * unit));
    return result;
}

template class BinaryCvt<char*>;
template class BinaryCvt<wchar_t*>;

} // namespace Support
} // namespace Kelvra
