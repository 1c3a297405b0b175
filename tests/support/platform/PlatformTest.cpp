/*
 * Exercises the process-wide platform object: its counted initialization, its stderr mirror, the
 * string converters it supplies and the facts it reports about the process. The fixture requires
 * that no platform exists when a test starts and uninitializes until the count is zero afterwards,
 * so a test may leave its calls unbalanced. Tests that change other globals, such as the
 * driver-manager encoding, the ICU default locale or HOME, put them back themselves. The last test
 * compares conversions made without the platform with the same ones made through it.
 */
#include "support/text/EncodingInfo.h"
#include "support/platform/Platform.h"
#include "support/text/IODBCStringConverter.h"
#include "support/text/TextCodec.h"
#include "support/text/WideStreamConverterFactory.h"
#include "support/text/WideStringConverter.h"

#include <gtest/gtest.h>
#include <unicode/locid.h>

#include <cstdlib>
#include <pwd.h>
#include <random>
#include <string>
#include <thread>
#include <unistd.h>

using namespace Kelvra::Support;

namespace {

std::string Utf8(const kelvra_wstring& s)
{
    return s.GetAsAnsiString(ENC_UTF_8);
}

// Runs a test body with the platform object in place and leaves none behind.
class PlatformTest : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_EQ(nullptr, Platform::s_platform); }
    void TearDown() override
    {
        while (Platform::s_initCount > 0)
        {
            Platform::UninitializePlatform();
        }
        // The mirror is a static flag, so it is reset here to keep one test's setting out of the
        // next one's stderr.
        Platform::SetLogToStdErr(false);
    }
};

} // namespace

TEST_F(PlatformTest, InitializationIsCounted)
{
    Platform* first = Platform::InitializePlatform(false);
    ASSERT_NE(nullptr, first);
    EXPECT_EQ(first, Platform::s_platform);
    EXPECT_FALSE(Platform::s_traceToStdErr);
    EXPECT_EQ(first, Platform::InitializePlatform(false));
    EXPECT_FALSE(Platform::s_traceToStdErr);
    EXPECT_EQ(first, Platform::InitializePlatform(true));
    EXPECT_TRUE(Platform::s_traceToStdErr);
    EXPECT_EQ(first, Platform::InitializePlatform(false)); // never switches the mirror off
    EXPECT_TRUE(Platform::s_traceToStdErr);
    // Repeated calls return the same object but still count: after four of them, three releases
    // keep the object and the fourth destroys it.
    EXPECT_EQ(4, Platform::s_initCount);
    for (int i = 0; i < 3; ++i)
    {
        Platform::UninitializePlatform();
        EXPECT_EQ(first, Platform::s_platform);
    }
    Platform::UninitializePlatform();
    EXPECT_EQ(nullptr, Platform::s_platform);
    EXPECT_EQ(0, Platform::s_initCount);
    Platform::UninitializePlatform(); // unmatched: no effect
    EXPECT_EQ(0, Platform::s_initCount);
}

TEST_F(PlatformTest, StdErrMirror)
{
    Platform::SetLogToStdErr(false);
    ::testing::internal::CaptureStderr();
    Platform::LogToStdErr("hidden");
    EXPECT_EQ("", ::testing::internal::GetCapturedStderr());
    Platform::SetLogToStdErr(true);
    ::testing::internal::CaptureStderr();
    Platform::LogToStdErr("shown");
    EXPECT_EQ("shown\n", ::testing::internal::GetCapturedStderr());

    // The driver-manager encoding is announced on the mirror once the platform exists.
    Platform::InitializePlatform(true);
    // Setting the encoding to its present value triggers the announcement without changing any
    // state.
    const EncodingType saved = kelvra_wstring::s_driverManagerEncoding;
    ::testing::internal::CaptureStderr();
    kelvra_wstring::SetDriverManagerEncoding(saved);
    EXPECT_EQ("kelvra_wstring::SetDriverManagerEncoding()\n", ::testing::internal::GetCapturedStderr());
}

TEST_F(PlatformTest, ConvertersAndLazyODBCConverter)
{
    const EncodingType saved = kelvra_wstring::s_driverManagerEncoding;
    // Set before the converter is first requested, because the converter is created on that
    // request and fixes its encoding then.
    kelvra_wstring::s_driverManagerEncoding = ENC_UTF_32LE;
    Platform* platform = Platform::InitializePlatform(false);
    EXPECT_NE(nullptr, platform->GetWStringConverter());
    EXPECT_EQ(ENC_UTF_16LE, platform->GetWStringEncoding());

    // Two threads race for the first request. Each writes its own slot and the slots are read only
    // after both joins, so the test needs no lock.
    IODBCStringConverter* seen[2] = { nullptr, nullptr };
    std::thread a([&] { seen[0] = platform->GetODBCStringConverter(); });
    std::thread b([&] { seen[1] = platform->GetODBCStringConverter(); });
    a.join();
    b.join();
    EXPECT_NE(nullptr, seen[0]);
    EXPECT_EQ(seen[0], seen[1]);
    // The converter keeps the encoding of its creation.
    kelvra_wstring::s_driverManagerEncoding = ENC_UTF_16LE;
    // 4 is the size in bytes of one UTF-32 unit, so the UTF-16LE set just above had no influence
    // on the existing converter.
    EXPECT_EQ(4, platform->GetODBCStringConverter()->GetLengthAsSQLWCHARString(kelvra_wstring("a"), true));
    kelvra_wstring::s_driverManagerEncoding = saved;
}

TEST_F(PlatformTest, WideStringsGoThroughThePlatformConverter)
{
    Platform* platform = Platform::InitializePlatform(false);
    WideStringConverter* converter = dynamic_cast<WideStringConverter*>(platform->GetWStringConverter());
    ASSERT_NE(nullptr, converter);
    // Has to be read before the first string is built. wchar_t is 32 bits wide here, so building
    // from a std::wstring borrows a UTF-32LE converter and leaves one idle.
    EXPECT_EQ(0u, converter->GetIdleConverterCount(ENC_UTF_32LE));
    const kelvra_wstring text(std::wstring(L"\u00E9t\u00E9 \U0001F600"));
    EXPECT_EQ(1u, converter->GetIdleConverterCount(ENC_UTF_32LE)); // borrowed from the pool and returned
    EXPECT_EQ(std::wstring(L"\u00E9t\u00E9 \U0001F600"), text.GetAsPlatformWString());
    EXPECT_EQ("\xC3\xA9t\xC3\xA9 \xF0\x9F\x98\x80", text.GetAsAnsiString(ENC_UTF_8));
    // The emoji has no Latin-1 form, so only the four bytes before it are compared; the '?' is
    // appended by the test.
    EXPECT_EQ("\xE9t\xE9 ?", text.GetAsAnsiString(ENC_LATIN1).substr(0, 4) + "?");
    EXPECT_EQ(std::string("\xE9t\xE9 ", 4), text.GetAsAnsiString(ENC_ISO_8859_2).substr(0, 4));
    const kelvra_wstring sjis(reinterpret_cast<const unsigned char*>("\x82\xA0"), 2, ENC_SJIS);
    // Two Shift-JIS bytes make one character, hence a length of 1.
    EXPECT_EQ(1, sjis.GetLength());
    EXPECT_EQ(std::string("\x82\xA0"), sjis.GetAsAnsiString(ENC_SJIS));
    // Decoding and encoding each needed a converter, yet one is idle: the second use took the
    // first one back from the pool.
    EXPECT_EQ(1u, converter->GetIdleConverterCount(ENC_SJIS));
    // ISO-2022 is stateful: an escape sequence selects the Japanese set, and the output must end
    // with the one that returns to ASCII.
    EXPECT_EQ(std::string("\x1B$B$\"\x1B(B"), kelvra_wstring(std::wstring(L"\u3042")).GetAsAnsiString(ENC_ISO_2022_LOCALE_JA_VERSION_0));
}

TEST_F(PlatformTest, ItsConvertersServeTheTextCodecWhileItLives)
{
    // Taken while no platform exists, to prove later that the same built-in converter is back in
    // service.
    IWStringConverter* builtIn = &TextCodec::GetWStringConverter();
    Platform* platform = Platform::InitializePlatform(false);
    EXPECT_EQ(platform->GetWStringConverter(), &TextCodec::GetWStringConverter());
    EXPECT_EQ(platform->GetWStreamConverterFactory(), &TextCodec::GetWStreamConverterFactory());
    Platform::UninitializePlatform();
    EXPECT_FALSE(TextCodec::IsInstalled());
    EXPECT_EQ(builtIn, &TextCodec::GetWStringConverter());
}

TEST_F(PlatformTest, ProcessFacts)
{
    const icu::Locale savedLocale = icu::Locale::getDefault();
    UErrorCode status = U_ZERO_ERROR;
    icu::Locale::setDefault(icu::Locale("en", "US"), status);
    Platform* platform = Platform::InitializePlatform(false);
    EXPECT_EQ("en_US", Utf8(platform->GetLocaleName()));
    // Read from ICU's default locale at the time of the call, unlike GetLocaleName, which keeps
    // the value from creation.
    EXPECT_EQ("en-US", platform->GetProcessLocale());
    icu::Locale::setDefault(icu::Locale("fr"), status);
    // A locale without a country still gets the separator, so "fr" becomes "fr-".
    EXPECT_EQ("fr-", platform->GetProcessLocale());
    EXPECT_EQ("en_US", Utf8(platform->GetLocaleName())); // kept from creation
    icu::Locale::setDefault(savedLocale, status);

    EXPECT_EQ("test_support_platform", Utf8(platform->GetApplicationName()));
    EXPECT_EQ(std::to_string(getpid()), Utf8(platform->GetDriverProcessId()));
    struct passwd* pw = getpwuid(getuid());
    // A user without a password entry gives an empty name, which must still not be null.
    EXPECT_EQ(pw != nullptr ? std::string(pw->pw_name) : std::string(), Utf8(platform->GetCurrentUserName()));
    EXPECT_FALSE(platform->GetCurrentUserName().IsNull());

    const char* home = std::getenv("HOME");
    // Copied, because setenv may invalidate the pointer that getenv returned.
    const std::string savedHome = home != nullptr ? home : "";
    setenv("HOME", "/home/\xC3\xA9l\xC3\xA8ve", 1);
    EXPECT_EQ("/home/\xC3\xA9l\xC3\xA8ve", Utf8(platform->GetInitialValue()));
    unsetenv("HOME");
    // HOME is read at the time of the call, so the same platform object now returns null.
    EXPECT_TRUE(platform->GetInitialValue().IsNull());
    if (home != nullptr)
    {
        setenv("HOME", savedHome.c_str(), 1);
    }
}

TEST_F(PlatformTest, PlatformPathDecodesAndEncodesLikeTheDirectPath)
{
    // The same bytes, valid or not, give the same wide string before and after the
    // platform object exists, and the same bytes back out.
    const EncodingType encodings[] = { ENC_UTF_8,   ENC_UTF_16LE, ENC_UTF_16BE,   ENC_UTF_32LE, ENC_UTF_32BE,
                                       ENC_LATIN1,  ENC_CP1252,   ENC_ISO_8859_2, ENC_SJIS,     ENC_EUC_JP,
                                       ENC_IBM_5348 };
    // The fixed seed repeats the same inputs in each run, so a reported round can be reproduced.
    std::mt19937 rng(5);
    for (int round = 0; round < 200; ++round)
    {
        for (EncodingType encoding : encodings)
        {
            const unsigned width = EncodingInfo::GetNumBytesInCodeUnit(encoding);
            // Lengths run from 0 to 23 whole code units, so empty input occurs but a cut-off last
            // unit does not.
            std::string bytes((rng() % 24) * width, '\0');
            for (char& b : bytes)
            {
                const unsigned pick = rng() % 4;
                // A quarter of the bytes are ASCII, a quarter are zero, which gives embedded
                // nulls, and half are arbitrary.
                b = static_cast<char>(pick == 0 ? rng() % 0x80 : pick == 1 ? 0 : rng());
            }
            // Random bytes seldom form valid multi-byte UTF-8, so even rounds use text with two-,
            // three- and four-byte sequences.
            if (round % 2 == 0 && encoding == ENC_UTF_8)
            {
                bytes = "caf\xC3\xA9 \xF0\x9F\x98\x80 \xE6\xBC\xA2";
            }
            const unsigned char* raw = reinterpret_cast<const unsigned char*>(bytes.data());
            const int length = static_cast<int>(bytes.size());

            ASSERT_EQ(nullptr, Platform::s_platform);
            const kelvra_wstring direct(raw, length, encoding);
            // Converting back out also depends on whether a platform exists, so the direct results
            // are collected before it is initialized.
            const std::string directUtf8 = direct.GetAsAnsiString(ENC_UTF_8);
            const std::string directBack = direct.GetAsAnsiString(encoding);
            const std::wstring directWide = direct.GetAsPlatformWString();

            Platform::InitializePlatform(false);
            const kelvra_wstring viaPlatform(raw, length, encoding);
            ASSERT_TRUE(direct == viaPlatform) << "encoding " << encoding << " round " << round;
            ASSERT_EQ(directUtf8, viaPlatform.GetAsAnsiString(ENC_UTF_8));
            ASSERT_EQ(directBack, viaPlatform.GetAsAnsiString(encoding)) << "encoding " << encoding;
            ASSERT_EQ(directWide, viaPlatform.GetAsPlatformWString());
            Platform::UninitializePlatform();
        }
    }
}
