// Character columns (CHAR, VARCHAR, LONGVARCHAR, WCHAR, WVARCHAR, WLONGVARCHAR) through
// the bulk converters give, row by row, exactly what the single-value converters give:
// every byte of every element, every length and every row's result.
#include "DifferentialHarness.h"

#include <cstdint>
#include <random>
#include <string>
#include <vector>

namespace Kelvra {
namespace Testing {
namespace {

using namespace Support;

/// Texts for every target: numbers in and out of each range, bits, dates, times,
/// timestamps, GUIDs, interval fields, text that is no value, and non-ASCII text.
/// "\xED\xA0\x80" stands for a lone surrogate (ill-formed in every encoding).
const std::vector<std::string>& Texts()
{
    // Columns pick texts by index from a seeded generator, so adding or moving an entry changes
    // the data of every run. A hex escape goes on for as long as hex digits follow, so plain text
    // right after one must not begin with 0 to 9 or a to f.
    static const std::vector<std::string> texts = {
        "", " ", "0", "1", "-1", "+1", " 42 ", "2", "127", "128", "-128", "-129", "255", "256", "32767", "32768",
        "-32769", "65535", "65536", "2147483647", "2147483648", "-2147483649", "4294967295", "4294967296",
        "9223372036854775807", "9223372036854775808", "-9223372036854775809", "18446744073709551615",
        "18446744073709551616", "1.5", "-1.5", "0.5", "-0.5", "1e3", "1.25E-2", "3.4e38", "3.5e38", "1e309",
        "-1e309", "NaN", "INFINITY", "-INFINITY", "123456789012345678901234567890.123456789",
        "0.000000000000000000000000000000000000001", "99999999999999999999999999999999999999", "abc", "1x",
        "--1", "1.2.3", "0x10", "true", "2024-01-02", "2024-02-30", "0001-01-01", "9999-12-31",
        "{d '2024-01-02'}", "2024-01-02 03:04:05", "2024-01-02 00:00:00.000", "12:34:56", "23:59:59.999999",
        "24:00:00", "{t '01:02:03'}", "12:34", "2024-01-02 03:04:05.123456789", "{ts '2024-01-02 03:04:05.5'}",
        "2024-01-02T03:04:05", "01234567-89ab-cdef-0123-456789abcdef", "{01234567-89AB-CDEF-0123-456789ABCDEF}",
        "0123456789abcdef0123456789abcdef", "01234567-89ab-cdef-0123-456789abcde", "5", "-5", "99", "100",
        "1 02", "1 02:03", "1 02:03:04.5", "-1 02:03:04.123456789", "02:03", "02:03:04.5", "10-11", "-10-11",
        "999999999", "1000000000", "3 04", "INTERVAL '5' DAY", "\xC3\xA9", "na\xC3\xAFve caf\xC3\xA9",
        "\xE6\x97\xA5\xE6\x9C\xAC\xE8\xAA\x9E", "\xF0\x9D\x84\x9E music", "a\tb", "bad\xFF", "x\xED\xA0\x80y",
        "the quick brown fox jumps over the lazy dog", "1234567890123456789012345678901234567890",
    };
    return texts;
}

/// The code points of UTF-8 text, read leniently (surrogates pass, bad bytes are
/// kept as U+FFFF sentinels).
std::vector<std::uint32_t> CodePoints(const std::string& text)
{
    std::vector<std::uint32_t> out;
    for (size_t i = 0; i < text.size();)
    {
        const unsigned char lead = static_cast<unsigned char>(text[i]);
        // The number of bytes that follow the lead byte, read from its high bits. A stray
        // continuation byte, or a lead of 0xF8 and above, gives -1.
        const int extra = lead < 0x80 ? 0 : (lead >> 5) == 6 ? 1 : (lead >> 4) == 14 ? 2 : (lead >> 3) == 30 ? 3 : -1;
        // Also catches a sequence that runs past the end of the text. One sentinel is stored and
        // one byte skipped, so reading picks up again at the very next byte.
        if (extra < 0 || i + static_cast<size_t>(extra) >= text.size() + (extra == 0 ? 1 : 0))
        {
            out.push_back(0xFFFF);
            ++i;
            continue;
        }
        // The mask keeps the payload bits of the lead byte: 0x1F, 0x0F or 0x07 for one, two or
        // three further bytes. For C3 A9 the lead gives 3, and the next byte makes it 0xE9.
        std::uint32_t point = extra == 0 ? lead : (lead & (0x3F >> extra));
        for (int k = 1; k <= extra; ++k)
        {
            point = (point << 6) | (static_cast<unsigned char>(text[i + static_cast<size_t>(k)]) & 0x3F);
        }
        out.push_back(point);
        i += static_cast<size_t>(extra) + 1;
    }
    return out;
}

/// UTF-8 text as the stored bytes of a column in the encoding.
std::string Stored(const std::string& text, EncodingType encoding)
{
    // Returned untouched, so ill-formed bytes such as 0xFF reach the converters as they are and
    // not as sentinels.
    if (ENC_UTF_8 == encoding)
    {
        return text;
    }
    std::string out;
    // Appends one code unit, low byte first, which fits the little-endian encodings used here:
    // 0xE9 becomes E9 00 in UTF-16LE.
    auto unit = [&out, encoding](std::uint32_t value) {
        const int width = EncodingInfo::GetNumBytesInCodeUnit(encoding);
        for (int b = 0; b < width; ++b)
        {
            out += static_cast<char>((value >> (8 * b)) & 0xFF);
        }
    };
    for (std::uint32_t point : CodePoints(text))
    {
        // Points above 0xFFFF need a surrogate pair in UTF-16. U+1D11E less 0x10000 is 0xD11E,
        // which gives D834 and DD1E. A lone surrogate is below the limit and is written as a
        // single unit, so it stays ill-formed.
        if (ENC_UTF_16LE == encoding && point > 0xFFFF)
        {
            unit(0xD800 + ((point - 0x10000) >> 10));
            unit(0xDC00 + ((point - 0x10000) & 0x3FF));
        }
        else
        {
            unit(point);
        }
    }
    return out;
}

/// A column of random texts from the list, NULLs among them, and texts cut short at
/// a random whole code unit.
SourceColumn RandomColumn(int sqlType, EncodingType encoding, std::mt19937& random)
{
    // The generator comes in by reference and moves on with each call, so successive columns
    // differ.
    SourceColumn column{sqlType, encoding, {}};
    const std::vector<std::string>& texts = Texts();
    for (int i = 0; i < 48; ++i)
    {
        // Of the 20 outcomes, 0 makes a NULL, 1 a shortened text, and the other 18 keep the text
        // whole.
        const std::uint32_t pick = random() % 20;
        if (0 == pick)
        {
            column.cells.push_back({true, ""});
            continue;
        }
        std::string stored = Stored(texts[random() % texts.size()], encoding);
        if (1 == pick && !stored.empty())
        {
            const size_t width = EncodingInfo::GetNumBytesInCodeUnit(encoding);
            // Keeps from none to all of the units: 10 bytes of width 2 leave 0, 2, 4, 6, 8 or 10
            // bytes. The cut respects units but not characters, so it can split a UTF-8 sequence
            // or a surrogate pair.
            stored.resize(random() % (stored.size() / width + 1) * width);
        }
        column.cells.push_back({false, stored});
    }
    return column;
}

struct TextSource
{
    int sqlType;
    EncodingType encoding;
};

void PrintTo(const TextSource& source, std::ostream* os)
{
    *os << source.sqlType << " in encoding " << source.encoding;
}

class TextSourceDifferentialTest : public BulkFactoryTest, public ::testing::WithParamInterface<TextSource>
{
};

TEST_P(TextSourceDifferentialTest, BulkRowsEqualSingleValueRows)
{
    const TextSource& source = GetParam();
    // The seed depends on the source alone, so a failing case gets the same columns when it is run
    // again, and each source gets its own.
    std::mt19937 random(static_cast<std::uint32_t>(1000 * source.sqlType + source.encoding));
    DifferentialRun run(Factory(), m_warnings);
    int targets = 0;
    for (int c = TDW_SQL_C_CHAR; c <= TDW_SQL_C_GUID; ++c)
    {
        // SQL_C_LONG is a target for LONGVARCHAR alone among the character types, so the others
        // skip it.
        if (TDW_SQL_C_LONG == c && TDW_SQL_LONGVARCHAR != source.sqlType)
        {
            continue;
        }
        ++targets;
        for (const Binding& binding : BindingsFor(c, source.encoding))
        {
            const SourceColumn column = RandomColumn(source.sqlType, source.encoding, random);
            // The same column goes through both settings of the last argument, so a difference
            // between the two cannot come from the data.
            run.Compare(column, c, binding, false);
            run.Compare(column, c, binding, true);
            // Stops at the first binding that differs, which keeps one fault from flooding the
            // output. The return also skips the count below, which would be too low by then.
            if (HasFailure())
            {
                return;
            }
        }
    }
    // The C types from CHAR to GUID are numbered 0 to 34, which makes 35 targets, or 34 without
    // SQL_C_LONG. The count guards against a target dropping out of the loop unnoticed.
    EXPECT_EQ(TDW_SQL_LONGVARCHAR == source.sqlType ? 35 : 34, targets);
}

INSTANTIATE_TEST_SUITE_P(
    Sources, TextSourceDifferentialTest,
    ::testing::Values(TextSource{TDW_SQL_CHAR, ENC_UTF_8}, TextSource{TDW_SQL_VARCHAR, ENC_UTF_8},
                      TextSource{TDW_SQL_LONGVARCHAR, ENC_UTF_8}, TextSource{TDW_SQL_WCHAR, ENC_UTF_16LE},
                      TextSource{TDW_SQL_WCHAR, ENC_UTF_32LE}, TextSource{TDW_SQL_WVARCHAR, ENC_UTF_16LE},
                      TextSource{TDW_SQL_WVARCHAR, ENC_UTF_32LE}, TextSource{TDW_SQL_WLONGVARCHAR, ENC_UTF_16LE},
                      TextSource{TDW_SQL_WLONGVARCHAR, ENC_UTF_32LE}),
    [](const ::testing::TestParamInfo<TextSource>& info) {
        // The type alone would not do as a name: the wide types appear once in UTF-16LE and once
        // in UTF-32LE, and test names must be unique.
        return "Sql" + std::to_string(info.param.sqlType) + "Encoding" + std::to_string(info.param.encoding);
    });

} // namespace
} // namespace Testing
} // namespace Kelvra
