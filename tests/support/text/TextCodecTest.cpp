// The one place text finds its converters: a built-in pair before the platform
// object exists, the installed pair while it does, the built-in pair again after.
#include "support/text/IWStreamConverter.h"
#include "support/text/ODBCStringConverter.h"
#include "support/text/TextCodec.h"
#include "support/text/WideStreamConverterFactory.h"
#include "support/text/WideStringConverter.h"
#include "support/text/kelvra_wstring.h"

#include <gtest/gtest.h>

#include <memory>

using namespace Kelvra::Support;

// References taken before the install must come back once it ends, so the built-in pair has to
// live on meanwhile and not be made anew.
TEST(TextCodec, WideStringsDecodeThroughTheInstalledConverterWhileItIsInstalled)
{
    // A pair left installed by another test would make the address checks below meaningless, so
    // the test stops here.
    ASSERT_FALSE(TextCodec::IsInstalled());
    IWStringConverter& builtIn = TextCodec::GetWStringConverter();
    IWStreamConverterFactory& builtInFactory = TextCodec::GetWStreamConverterFactory();
    EXPECT_EQ(&builtIn, &TextCodec::GetWStringConverter());

    WideStringConverter installed;
    WideStreamConverterFactory installedFactory;
    // Both objects are locals and the codec hands out their own addresses, so they must be taken
    // out again before this scope ends.
    TextCodec::Install(&installed, &installedFactory);
    EXPECT_TRUE(TextCodec::IsInstalled());
    EXPECT_EQ(&installed, &TextCodec::GetWStringConverter());
    EXPECT_EQ(&installedFactory, &TextCodec::GetWStreamConverterFactory());
    // UTF-32 text goes through a pooled ICU converter: the loan shows in the pool.
    const kelvra_wstring text(std::wstring(L"\u00E9t\u00E9"));
    // The pool starts empty; one idle converter shows that the constructor above borrowed one and
    // gave it back.
    EXPECT_EQ(1u, installed.GetIdleConverterCount(ENC_UTF_32LE));
    EXPECT_EQ("\xC3\xA9t\xC3\xA9", text.GetAsAnsiString(ENC_UTF_8));

    TextCodec::Install(nullptr, nullptr);
    EXPECT_FALSE(TextCodec::IsInstalled());
    EXPECT_EQ(&builtIn, &TextCodec::GetWStringConverter());
    EXPECT_EQ(&builtInFactory, &TextCodec::GetWStreamConverterFactory());
    EXPECT_EQ(text, kelvra_wstring(std::wstring(L"\u00E9t\u00E9")));
}

TEST(TextCodec, TheSqlwcharConverterNeedsNoPlatformObject)
{
    ASSERT_FALSE(TextCodec::IsInstalled());
    const EncodingType saved = kelvra_wstring::s_driverManagerEncoding;
    // The encoding is set just around the constructor; the conversions below run after the old
    // value is back and still expect two-byte units.
    kelvra_wstring::s_driverManagerEncoding = ENC_UTF_16LE;
    ODBCStringConverter converter;
    kelvra_wstring::s_driverManagerEncoding = saved;
    kelvra_wstring out;
    // -3 is SQL_NTS: the zero unit behind "ab" ends the text. The length below is in bytes, 2
    // units of 2.
    converter.ConvertSQLWCHARCharsToWString(reinterpret_cast<const unsigned char*>(u"ab"), -3, true, out);
    EXPECT_EQ(kelvra_wstring("ab"), out);
    EXPECT_EQ(4, converter.GetLengthAsSQLWCHARString(out, true));
}
