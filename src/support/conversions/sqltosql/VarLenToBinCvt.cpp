/*
 * Turns hexadecimal text into bytes in two passes: the first checks the whole text, the second
 * decodes as many bytes as the target has room for. Wide text is narrowed beforehand, so both text
 * kinds share one decoder.
 */
#include "support/conversions/sqltosql/VarLenToBinCvt.h"

#include "support/conversions/sqltosql/SqlToSqlHelpers.h"

namespace Kelvra {
namespace Support {

namespace {

/// The value of a hexadecimal digit of either case, or -1.
int HexValue(char c)
{
    if (c >= '0' && c <= '9')
    {
        return c - '0';
    }
    if (c >= 'A' && c <= 'F')
    {
        return c - 'A' + 10;
    }
    if (c >= 'a' && c <= 'f')
    {
        return c - 'a' + 10;
    }
    return -1;
}

ConversionResult* ConvertToBinary(const char* text, unsigned long length, SqlData& target)
{
    const std::uint32_t bytes = static_cast<std::uint32_t>(length / 2);
    // Set before validation, so rejected text such as "4G" still reports a converted length of 1.
    target.SetConvertedLength(bytes);
    bool valid = 0 == length % 2;
    // Checking everything first means a bad digit beyond the cut is still an error, not a
    // truncation, and -1 never reaches the shift below.
    for (unsigned long i = 0; i < length && valid; ++i)
    {
        valid = HexValue(text[i]) >= 0;
    }
    if (!valid)
    {
        SqlToSqlHelpers::MakeRoom(target, 0);
        return ConversionResult::INVALID_CHAR_VAL_FOR_CAST();
    }
    const std::uint32_t room = SqlToSqlHelpers::MakeRoom(target, bytes);
    const std::uint32_t kept = room < bytes ? room : bytes;
    // Fetched after MakeRoom, since growing a buffer may move it.
    std::uint8_t* out = target.GetBuffer();
    for (std::uint32_t i = 0; i < kept; ++i)
    {
        // For "4aFF", the first byte is (4 << 4) | 10 = 74 and the second is 255.
        out[i] = static_cast<std::uint8_t>((HexValue(text[2 * i]) << 4) | HexValue(text[2 * i + 1]));
    }
    target.SetLength(kept);
    return kept < bytes ? ConversionResult::STRING_TRUNCATION_CONV_RESULT() : nullptr;
}

} // namespace

template <typename Text>
ConversionResult* VarLenToBinCvt<Text>::Convert(SqlData& source, SqlData& target)
{
    if (SqlToSqlHelpers::ApplyNullRule(source, target))
    {
        return nullptr;
    }
    return SqlToSqlHelpers::WithSourceText<Text>(
        source, [&target](const char* text, unsigned long length) { return ConvertToBinary(text, length, target); });
}

template class VarLenToBinCvt<char*>;
template class VarLenToBinCvt<wchar_t*>;

} // namespace Support
} // namespace Kelvra
