#include "support/platform/AutoPtr.h"
#include "support/text/kelvra_wstring.h"
#include "support/text/CopyingRightTrimmer.h"
#include "support/text/InplaceRightTrimmer.h"
#include "support/text/RightTrimmer.h"
#include "support/types/SqlDataFactory.h"
#include "support/types/SqlTypeMetadata.h"
#include "support/types/SqlTypeMetadataFactory.h"
#include "support/types/SqlVarLengthAttachedType.h"

#include <gtest/gtest.h>

#include <sql.h>

#include <string>
#include <typeinfo>

using namespace Kelvra::Support;

namespace {

std::string Trim(RightTrimmer& trimmer, const std::string& bytes)
{
    RightTrimmer::TrimResult result =
        trimmer.RightTrim(reinterpret_cast<const unsigned char*>(bytes.data()), static_cast<unsigned int>(bytes.size()));
    // Reading every byte of the result catches a length past the buffer under ASan.
    return std::string(reinterpret_cast<const char*>(result.first), result.second);
}

} // namespace

TEST(RightTrimmer, TrimmerClassPerEncoding)
{
    struct
    {
        int encoding;
        const std::type_info& type;
    } const rows[] = {
        {ENC_UTF_8, typeid(InplaceRightTrimmer<unsigned char, 32, 9>)},
        {ENC_LATIN1, typeid(InplaceRightTrimmer<unsigned char, 32, 9>)},
        {16, typeid(InplaceRightTrimmer<unsigned char, 32, 9>)},
        {20, typeid(InplaceRightTrimmer<unsigned char, 32, 9>)},
        {40, typeid(InplaceRightTrimmer<unsigned char, 32, 9>)},
        {89, typeid(InplaceRightTrimmer<unsigned char, 32, 9>)},
        {ENC_UTF_16LE, typeid(InplaceRightTrimmer<unsigned short, 32, 9>)},
        {ENC_UTF_16BE, typeid(InplaceRightTrimmer<unsigned short, 8192, 2304>)},
        {ENC_UTF_32LE, typeid(InplaceRightTrimmer<unsigned int, 32u, 9u>)},
        {ENC_UTF_32BE, typeid(InplaceRightTrimmer<unsigned int, 536870912u, 150994944u>)},
        {ENC_SJIS, typeid(CopyingRightTrimmer)},
        {41, typeid(CopyingRightTrimmer)},
        {84, typeid(CopyingRightTrimmer)},
        {91, typeid(CopyingRightTrimmer)},
        {95, typeid(CopyingRightTrimmer)},
        {108, typeid(CopyingRightTrimmer)},
    };
    for (const auto& row : rows)
    {
        AutoPtr<RightTrimmer> trimmer = RightTrimmer::CreateRightTrimmer(static_cast<EncodingType>(row.encoding));
        EXPECT_EQ(row.type, typeid(*trimmer)) << row.encoding;
    }
}

TEST(RightTrimmer, InPlaceTable)
{
    using std::string;
    struct
    {
        EncodingType encoding;
        string in;
        unsigned int length;
    } const rows[] = {
        {ENC_UTF_8, "ab \t ", 2},
        {ENC_UTF_8, "   ", 0},
        {ENC_UTF_8, "", 0},
        {ENC_UTF_8, "a\n ", 2},
        {ENC_UTF_8, "\xC3\xA9\xC2\xA0 ", 4},  // a no-break space is text
        {ENC_UTF_16LE, string("a\0 \0\t\0", 6), 2},
        {ENC_UTF_16LE, string("a\0 \0\t\0x", 7), 2},
        {ENC_UTF_16LE, string(" \0\0 ", 4), 4},  // U+2000 is not a space here
        {ENC_UTF_16LE, string("\0", 1), 0},
        {ENC_UTF_16BE, string("\0a\0 ", 4), 2},
        {ENC_UTF_16BE, string("\0a \0", 4), 4},
        {ENC_UTF_32LE, string("a\0\0\0 \0\0\0\t\0\0\0", 12), 4},
        {ENC_UTF_32LE, string("a\0\0\0 \0\0", 7), 4},
        {ENC_UTF_32BE, string("\0\0\0a\0\0\0 ", 8), 4},
        {ENC_UTF_32BE, string("\0\0\0", 3), 0},
        {ENC_UTF_32BE, string("\0\0\0\t\0\0\0 ", 8), 0},
    };
    for (const auto& row : rows)
    {
        AutoPtr<RightTrimmer> trimmer = RightTrimmer::CreateRightTrimmer(row.encoding);
        const unsigned char* data = reinterpret_cast<const unsigned char*>(row.in.data());
        RightTrimmer::TrimResult result = trimmer->RightTrim(data, static_cast<unsigned int>(row.in.size()));
        EXPECT_EQ(data, result.first) << row.encoding << " " << row.in.size();
        EXPECT_EQ(row.length, result.second) << row.encoding << " " << row.in.size();
        EXPECT_EQ((RightTrimmer::TrimResult(nullptr, 0)), trimmer->RightTrim(nullptr, 5));
    }
}

TEST(RightTrimmer, CopyingTrimsAndReencodes)
{
    struct
    {
        EncodingType encoding;
        std::string in;
        std::string out;
    } const rows[] = {
        // "ibm-1250" and "ibm-1252" are ASCII-compatible, yet take the copying road.
        {ENC_IBM_1250, "caf\xE9  \t ", "caf\xE9"},
        {ENC_IBM_1252, "x\xA0 ", "x\xA0"},
        // SJIS: a two-byte character whose second byte is 0x20-free, then blanks.
        {ENC_SJIS, "\x82\xA0\x82\xA2 \t", "\x82\xA0\x82\xA2"},
        {ENC_SJIS, "   ", ""},
        // EBCDIC: the space is 0x40 and the tab 0x05.
        {ENC_IBM037, "\xC1\x40\x05\x40", "\xC1"},
        {ENC_IBM037, "\xC1\x20", "\xC1\x20"},
    };
    for (const auto& row : rows)
    {
        AutoPtr<RightTrimmer> trimmer = RightTrimmer::CreateRightTrimmer(row.encoding);
        EXPECT_EQ(row.out, Trim(*trimmer, row.in)) << row.encoding;
    }
    AutoPtr<RightTrimmer> trimmer = RightTrimmer::CreateRightTrimmer(ENC_SJIS);
    EXPECT_EQ((RightTrimmer::TrimResult(nullptr, 0)), trimmer->RightTrim(nullptr, 3));
    const unsigned char byte = 'a';
    EXPECT_EQ((RightTrimmer::TrimResult(&byte, 0)), trimmer->RightTrim(&byte, 0));
}

TEST(RightTrimmer, CopyingNeverReturnsMoreThanItsBuffer)
{
    // Invalid input decodes to substitutes that may re-encode longer than the bytes
    // they came from; stateful encodings add shift sequences.
    struct
    {
        EncodingType encoding;
        std::string in;
    } const rows[] = {
        {ENC_SJIS, "\x81"},
        {ENC_SJIS, "\x81\x81\x81\x81\x81\x81\x81 "},
        {ENC_SJIS, "\xFF\xFF\xFF\xFF"},
        {ENC_EUC_JP, "\x8E\x8E\x8E\x8E\x8E"},
        {ENC_ISO_2022_LOCALE_JA_VERSION_1, "\x1B$B\x30\x21\x1B(B \x1B$B\x30\x21"},
        {ENC_BIG5, "\xA4"},
    };
    for (const auto& row : rows)
    {
        AutoPtr<RightTrimmer> trimmer = RightTrimmer::CreateRightTrimmer(row.encoding);
        // Trim a few times with one trimmer: its buffer is reused and only grows.
        for (int round = 0; round < 3; ++round)
        {
            const std::string out = Trim(*trimmer, row.in);
            EXPECT_LE(out.size(), 8 * row.in.size() + 8) << row.encoding;
            // Trimming is idempotent on its own output.
            EXPECT_EQ(out, Trim(*trimmer, out)) << row.encoding;
        }
    }
}

TEST(RightTrimmer, SqlValues)
{
    SqlTypeMetadataFactory metadataFactory;
    AutoPtr<SqlTypeMetadata> metadata(metadataFactory.CreateNewSqlTypeMetadata(SQL_CHAR, false, TDW_BUFFER_ATTACHED));
    AutoPtr<SqlData> value(SqlDataFactory().CreateNewSqlData(metadata.Get()));
    unsigned char bytes[] = {'a', 'b', ' ', ' '};
    value->AttachBuffer(bytes, 4);

    for (EncodingType encoding : {ENC_UTF_8, ENC_SJIS})
    {
        AutoPtr<RightTrimmer> trimmer = RightTrimmer::CreateRightTrimmer(encoding);
        value->SetNull(false);
        RightTrimmer::TrimResult result = trimmer->RightTrim(*value);
        EXPECT_EQ(2u, result.second);
        EXPECT_EQ("ab", std::string(reinterpret_cast<const char*>(result.first), result.second));
        value->SetNull(true);
        EXPECT_EQ((RightTrimmer::TrimResult(nullptr, 0)), trimmer->RightTrim(*value));
    }
}
