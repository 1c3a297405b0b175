/*
 * Exercises small helpers for calendar days, number formatting, byte scanning, splitting, value
 * vectors, dumps, argument lists and process control, against literal expected results. The day
 * conversions are compared with gmtime_r as well. The tests hand no data to each other, but the
 * environment variables set through envargs stay in the process after that test ends.
 */
#include "tools/kelvra_util.h"
#include "tools/split.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>
#include <vector>

TEST(KelvraUtil, DayNumbersMatchTheCalendar)
{
    // tm counts years from 1900 and months from 0, so 70/0/1 is 1 January 1970: 70 * 365 days plus
    // the 17 leap days of 1904 to 1968 give 25567.
    struct tm epoch = {};
    epoch.tm_year = 70;
    epoch.tm_mday = 1;
    EXPECT_EQ(25567, tm2day(&epoch));

    struct Case
    {
        // Day 0 is 1 January 1900, a Monday, and negative days go back into 1899. Day 59 is 31 +
        // 28, so it is 1 March in 1900, while 36583 = 100 * 365 + 24 + 59 still falls on 29
        // February 2000.
        int day;
        int year, mon, mday, wday, yday;
    } cases[] = {
        {25567, 70, 0, 1, 4, 0},
        {59, 0, 2, 1, 4, 59},      // 1900 is not a leap year
        {36583, 100, 1, 29, 2, 59}, // 2000 is
        {36584, 100, 2, 1, 3, 60},
        {0, 0, 0, 1, 1, 0},
        {-1, -1, 11, 31, 0, 364},
    };
    for (const Case& c : cases)
    {
        struct tm t = {};
        day2tm(&t, c.day);
        EXPECT_EQ(c.year, t.tm_year) << c.day;
        EXPECT_EQ(c.mon, t.tm_mon) << c.day;
        EXPECT_EQ(c.mday, t.tm_mday) << c.day;
        EXPECT_EQ(c.wday, t.tm_wday) << c.day;
        EXPECT_EQ(c.yday, t.tm_yday) << c.day;
    }

    // Every day of +-200 years around 1900..2100 against the C library.
    for (int day = -200 * 366; day < 400 * 366; ++day)
    {
        // Widened before the multiplication: the last day lies 120,832 days after 1970, over 10
        // thousand million seconds, which a 32-bit int cannot hold.
        time_t seconds = static_cast<time_t>(day - 25567) * 86400;
        struct tm ref;
        gmtime_r(&seconds, &ref);
        struct tm t = {};
        day2tm(&t, day);
        ASSERT_EQ(ref.tm_year, t.tm_year) << day;
        ASSERT_EQ(ref.tm_mon, t.tm_mon) << day;
        ASSERT_EQ(ref.tm_mday, t.tm_mday) << day;
        ASSERT_EQ(ref.tm_wday, t.tm_wday) << day;
        ASSERT_EQ(ref.tm_yday, t.tm_yday) << day;
        // The inverse gets the C library's fields, not those of day2tm, so two errors that cancel
        // out cannot hide.
        ASSERT_EQ(day, tm2day(&ref));
    }
}

TEST(KelvraUtil, PrettyNumbers)
{
    // Room for the longest result: 20 digits, 6 commas and the terminator.
    char buf[27];
    struct Case
    {
        unsigned long long value;
        const char* text;
    } cases[] = {{0, "0"}, {999, "999"}, {1000, "1,000"}, {1234567, "1,234,567"},
                 {4294967295u, "4,294,967,295"}, {18446744073709551615ull, "18,446,744,073,709,551,615"}};
    for (const Case& c : cases)
    {
        EXPECT_EQ(static_cast<int>(std::strlen(c.text)), prettybig(buf, c.value));
        EXPECT_STREQ(c.text, buf);
        // The cast to unsigned would cut larger values, so those go through prettybig alone.
        if (c.value <= 4294967295u)
        {
            EXPECT_EQ(static_cast<int>(std::strlen(c.text)), prettyint(buf, static_cast<unsigned>(c.value)));
            EXPECT_STREQ(c.text, buf);
        }
    }
}

TEST(KelvraUtil, BytesAndSplit)
{
    EXPECT_EQ(2ul, memsame("abcd", "abxd", 4));
    EXPECT_EQ(4ul, memsame("abcd", "abcd", 4));
    EXPECT_EQ(3u, charcount("a,b,,c", 6, ','));
    // The literal is split because "a" would otherwise be read as a further hex digit. The -1 must
    // match the byte 0xFF whether char is signed or not.
    EXPECT_EQ(1u, charcount("\xff" "a", 2, -1));

    struct Case
    {
        const char* text;
        const char* delimiters;
        std::vector<std::string> fields;
    } cases[] = {
        {",a,,b,", ",", {"a", "b"}},
        {"a b\tc", " \t", {"a", "b", "c"}},
        {"abc", "", {"abc"}},
        {"", "", {}},
        {",,,", ",", {}},
    };
    for (const Case& c : cases)
    {
        // The entry already present shows that Split appends. Empty fields are dropped, and with
        // no delimiters the text stays one field.
        std::vector<std::string> fields{"kept"};
        Split(c.text, fields, c.delimiters);
        std::vector<std::string> expected{"kept"};
        expected.insert(expected.end(), c.fields.begin(), c.fields.end());
        EXPECT_EQ(expected, fields) << c.text;
    }
}

TEST(KelvraUtil, ValueVectors)
{
    char a1[] = "abc";
    char a2[] = "xy";
    // Length -1 with a null pointer is a null value, which adds nothing to the sum: 3 + 0 + 2 + 0
    // = 5.
    valvec_item vec[] = {{a1, 3}, {nullptr, -1}, {a2, 2}, {a1, 0}};
    EXPECT_EQ(5u, valvec_len(vec, 4));
    char storage[5];
    valvec_use(vec, 4, storage);
    EXPECT_EQ(0, std::memcmp(storage, "abcxy", 5));
    EXPECT_EQ(storage, vec[0].data);
    EXPECT_EQ(storage + 3, vec[2].data);
    EXPECT_EQ(nullptr, vec[1].data);

    char b[] = "abd";
    valvec_item x[] = {{a1, 3}};
    valvec_item y[] = {{b, 3}};
    valvec_item shorter[] = {{a1, 2}};
    valvec_item null1[] = {{nullptr, -1}};
    EXPECT_LT(valvec_cmp(1, nullptr, x, y), 0);
    EXPECT_EQ(0, valvec_cmp(1, nullptr, x, x));
    // Equal over the first two bytes, so the length decides.
    EXPECT_EQ(1, valvec_cmp(1, nullptr, x, shorter));
    EXPECT_LT(valvec_cmp(1, nullptr, null1, x), 0); // null first, never read
    EXPECT_GT(valvec_cmp(1, nullptr, x, null1), 0);
    EXPECT_EQ(0, valvec_cmp(1, nullptr, null1, null1));
}

TEST(KelvraUtil, AsprintfAndHexdump)
{
    char* text = nullptr;
    ASSERT_EQ(7, kelvra_asprintf(&text, "%s-%d", "abc", 123));
    EXPECT_STREQ("abc-123", text);
    std::free(text);

    char* out = nullptr;
    size_t outSize = 0;
    FILE* f = open_memstream(&out, &outSize);
    std::string data = "0123456789abcdefQ\x01";
    hexdumpf(f, data.data(), static_cast<int>(data.size()));
    hexdumpf(f, data.data(), 0);
    // open_memstream settles its pointer and size on a flush or close, so the stream is closed
    // before they are read.
    std::fclose(f);
    std::string expected = "  0123456789abcdef Q." + std::string(14, ' ') +
                           "| 30 31 32 33 34 35 36 37 38 39 61 62 63 64 65 66  51 01\n";
    EXPECT_EQ(expected, std::string(out, outSize));
    std::free(out);
}

TEST(KelvraUtil, EnvargsMovesAssignments)
{
    char p0[] = "prog", p1[] = "KELVRA_T_A=1", p2[] = "x", p3[] = "KELVRA_T_B=2=3", p4[] = "y";
    char* argv[] = {p0, p1, p2, p3, p4, nullptr};
    // The remaining arguments close up and keep a null at the end. A value starts after the first
    // equals sign and may contain more of them.
    EXPECT_EQ(3, envargs(argv));
    EXPECT_STREQ("prog", argv[0]);
    EXPECT_STREQ("x", argv[1]);
    EXPECT_STREQ("y", argv[2]);
    EXPECT_EQ(nullptr, argv[3]);
    EXPECT_STREQ("1", std::getenv("KELVRA_T_A"));
    EXPECT_STREQ("2=3", std::getenv("KELVRA_T_B"));
}

TEST(KelvraUtil, DieAndSystemf)
{
    EXPECT_EXIT(die("bad %d", 7), testing::ExitedWithCode(1), "^bad 7\n$");
    // errno is set inside the statement, so it happens in the child process that runs die. A
    // message ending in a colon gets the errno name.
    EXPECT_EXIT((errno = ENOENT, die("open:")), testing::ExitedWithCode(1), "^open: ENOENT\n$");
    EXPECT_EXIT(die(":oops"), testing::ExitedWithCode(1), "test_tools:oops\n$");
    EXPECT_EQ(0, systemf("exit %d", 0));
    EXPECT_NE(0, systemf("exit %d", 3));
    std::string huge(10000, 'x');
    EXPECT_EQ(-1, systemf("echo %s", huge.c_str())); // never runs a cut line
}
