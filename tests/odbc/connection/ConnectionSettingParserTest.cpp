#include "odbc/connection/settings/ConnectionSettingParser.h"
#include "odbc/utilities/MalformedTextException.h"
#include "support/exceptions/ErrorException.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

using namespace Kelvra::Support;
using Kelvra::ODBC::ConnectionSettingMap;
using Kelvra::ODBC::ConnectionSettingParser;
using Kelvra::ODBC::SettingsMap;

namespace {

kelvra_wstring WideOf(const std::string& text)
{
    kelvra_wstring out;
    out.SetFromUTF8(text);
    return out;
}

// "KEY=value|" per entry, in map order.
std::string Dump(const SettingsMap& map)
{
    std::string out;
    for (const auto& entry : map)
    {
        out += entry.first.GetAsAnsiString(ENC_UTF_8) + "=" + entry.second.GetStringValue() + "|";
    }
    return out;
}

struct ParseCase
{
    const char* name;
    const char* text;
    const char* settings;
    const char* asTyped;
    bool isDriver;
};

const ParseCase PARSE_CASES[] = {
    {"BracesKeepSemicolons", "DSN=abc;UID={u;v}}w}", "DSN=abc|UID=u;v}w|", "DSN=abc|UID={u;v}}w}|", false},
    {"KeysTrimmedAndUpperCased", " dsn =x", "DSN=x|", "DSN=x|", false},
    {"FirstKeyWins", "UID=a;UID=b", "UID=a|", "UID=a|", false},
    {"DriverBeforeDsn", "DRIVER={X};DSN=Y", "DRIVER=X|DSN=Y|", "DRIVER={X}|DSN=Y|", true},
    {"DsnBeforeDriver", "DSN=Y;DRIVER={X}", "DRIVER=X|DSN=Y|", "DRIVER={X}|DSN=Y|", false},
    {"PlainValueKeepsTrailingBlanks", "UID=u1 ;DSN=x", "DSN=x|UID=u1 |", "DSN=x|UID=u1 |", false},
    {"EmptyAtTheEnd", "KEY=", "KEY=|", "KEY=|", false},
    {"EmptyBeforeSemicolon", "KEY=;", "KEY=|", "KEY=|", false},
    {"EmptyBraces", "KEY={}", "KEY=|", "KEY={}|", false},
    {"SeparatorsAround", ";;  ;DSN=x;;", "DSN=x|", "DSN=x|", false},
    {"BlankAfterSeparator", "PWD=   p w ", "PWD=p w |", "PWD=p w |", false},
    {"BlanksAfterBrace", "A={x} \t;B=2 ", "A=x|B=2 |", "A={x}|B=2 |", false},
    {"EqualsInValues", "A=b=c;B={=;}", "A=b=c|B==;|", "A=b=c|B={=;}|", false},
    {"Utf8Values", "UID=\xc3\xa9t\xc3\xa9;LOCALE={\xe6\x97\xa5;}", "LOCALE=\xe6\x97\xa5;|UID=\xc3\xa9t\xc3\xa9|",
     "LOCALE={\xe6\x97\xa5;}|UID=\xc3\xa9t\xc3\xa9|", false},
    {"Empty", "", "", "", false},
};

class ParseTest : public ::testing::TestWithParam<ParseCase>
{
};

std::string ParseName(const ::testing::TestParamInfo<ParseCase>& info)
{
    return info.param.name;
}

} // namespace

INSTANTIATE_TEST_SUITE_P(Strings, ParseTest, ::testing::ValuesIn(PARSE_CASES), ParseName);

TEST_P(ParseTest, FillsBothMaps)
{
    SettingsMap settings;
    SettingsMap asTyped;
    EXPECT_EQ(GetParam().isDriver, ConnectionSettingParser::ParseConnectionString(WideOf(GetParam().text), settings, asTyped));
    EXPECT_EQ(GetParam().settings, Dump(settings));
    EXPECT_EQ(GetParam().asTyped, Dump(asTyped));

    // What is built from the as-typed map parses back to the same settings.
    const kelvra_wstring built = ConnectionSettingParser::BuildConnectionString(asTyped, GetParam().isDriver);
    SettingsMap again;
    SettingsMap againTyped;
    ConnectionSettingParser::ParseConnectionString(built, again, againTyped);
    EXPECT_EQ(Dump(settings), Dump(again));
}

// An attribute that cannot be read as written is refused, named as written
// (never a key that took in the next), with the character where it goes
// wrong; the pairs before it stay.
struct RefusedCase
{
    const char* name;
    std::string text;
    const char* key;
    const char* attribute;
    const char* character;
    const char* before;
};

const RefusedCase REFUSED_CASES[] = {
    {"NoValueBeforeTheNext", "A;B=1", "ConnStrAttrNoValue", "A", "1", ""},
    {"NoValueAtTheEnd", "DSN=x; A ", "ConnStrAttrNoValue", "A", "8", "DSN=x|"},
    {"NoValueBeforeAToken", "ENDPOINT=e;READONLY;APITOKEN=t", "ConnStrAttrNoValue", "READONLY", "12", "ENDPOINT=e|"},
    {"NoValueCountsCharacters", "UID=\xc3\xa9;X", "ConnStrAttrNoValue", "X", "7", "UID=\xc3\xa9|"},
    {"NoValueShowsNoSecret", "APITOKEN{t0k3n};B=1", "ConnStrAttrNoValue", "APITOKEN...", "1", ""},
    {"NoValueShowsALongNameCut", std::string(70, 'n') + ";B=1", "ConnStrAttrNoValue",
     "nnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnn...", "1", ""},
    {"TextAfterBrace", "A={x}B=2", "ConnStrAttrAfterBrace", "A", "6", ""},
    {"TextAfterBraceAndBlanks", "DSN=d;APITOKEN={t} x;ENDPOINT=e", "ConnStrAttrAfterBrace", "APITOKEN", "20", "DSN=d|"},
    {"OpenBrace", "DSN=x;A={x", "ConnStrAttrOpenBrace", "A", "9", "DSN=x|"},
    {"OpenBraceTakesNoKey", "A={x;B=2", "ConnStrAttrOpenBrace", "A", "3", ""},
    {"NulInAValue", std::string("A=x\0y;B=1", 9), "ConnStrAttrNul", "A", "4", ""},
    {"NulInBraces", std::string("A={x\0}", 6), "ConnStrAttrNul", "A", "5", ""},
    {"NulAfterBraces", std::string("A={x}\0", 6), "ConnStrAttrNul", "A", "6", ""},
    {"NulInAKey", std::string("A\0B=1", 5), "ConnStrAttrNul", "A", "2", ""},
    {"NulBetweenAttributes", std::string("A=1;\0;B=2", 9), "ConnStrNulAfterAttr", "A", "5", "A=1|"},
};

class RefusedTest : public ::testing::TestWithParam<RefusedCase>
{
};

std::string RefusedName(const ::testing::TestParamInfo<RefusedCase>& info)
{
    return info.param.name;
}

INSTANTIATE_TEST_SUITE_P(Strings, RefusedTest, ::testing::ValuesIn(REFUSED_CASES), RefusedName);

TEST_P(RefusedTest, NamesTheAttribute)
{
    const RefusedCase& c = GetParam();
    SettingsMap settings;
    SettingsMap asTyped;
    try
    {
        ConnectionSettingParser::ParseConnectionString(WideOf(c.text), settings, asTyped);
        ADD_FAILURE() << "accepted";
    }
    catch (const ErrorException& error)
    {
        EXPECT_EQ(WideOf(c.key), error.GetMessageKeyOrText());
        EXPECT_EQ(DIAG_GENERAL_ERROR, error.GetStateKey());
        ASSERT_EQ(2u, error.GetMessageParams().size());
        EXPECT_EQ(c.attribute, error.GetMessageParams()[0].GetAsAnsiString(ENC_UTF_8));
        EXPECT_EQ(WideOf(c.character), error.GetMessageParams()[1]);
    }
    EXPECT_EQ(c.before, Dump(settings));
}

// Text that is not text is refused naming the attribute it stands in, found
// in the well-formed text before the fault.
TEST(ConnectionSettingParserTest, NamesTheAttributeOfTextThatIsNoText)
{
    const std::pair<const char*, const char*> cases[] = {
        {"DSN=x;APITOKEN=ab", "APITOKEN"}, {"DSN=x;APITOKEN={a;b}}", "APITOKEN"}, {"DSN=x; AP", "AP"},
        {"DSN=x;", "DSN"}, {"NOVALUE;UID=", "UID"}, {"", ""}};
    for (const auto& c : cases)
    {
        try
        {
            ConnectionSettingParser::RaiseNotText(Kelvra::ODBC::MalformedTextException(ENC_UTF_16LE, WideOf(c.first), 3));
        }
        catch (const ErrorException& error)
        {
            EXPECT_EQ(WideOf("ConnStrAttrNotText"), error.GetMessageKeyOrText());
            ASSERT_EQ(3u, error.GetMessageParams().size());
            EXPECT_EQ(WideOf(c.second), error.GetMessageParams()[0]) << c.first;
            EXPECT_EQ(WideOf("UTF-16LE"), error.GetMessageParams()[1]);
            EXPECT_EQ(WideOf("4"), error.GetMessageParams()[2]);
        }
    }
}

TEST(ConnectionSettingParserTest, RefusesMalformedStringsWithThePosition)
{
    const std::pair<const char*, const char*> cases[] = {{"=1", "0"}, {"A=1;;=2", "5"}};
    for (const auto& c : cases)
    {
        SettingsMap settings;
        SettingsMap asTyped;
        try
        {
            ConnectionSettingParser::ParseConnectionString(WideOf(c.first), settings, asTyped);
            ADD_FAILURE() << c.first << " was accepted";
        }
        catch (const ErrorException& error)
        {
            EXPECT_EQ(WideOf("InvalidConnStr"), error.GetMessageKeyOrText()) << c.first;
            EXPECT_EQ(DIAG_GENERAL_ERROR, error.GetStateKey());
            ASSERT_EQ(1u, error.GetMessageParams().size());
            EXPECT_EQ(WideOf(c.second), error.GetMessageParams()[0]) << c.first;
        }
    }
    // Pairs before the fault stay.
    SettingsMap settings;
    SettingsMap asTyped;
    EXPECT_THROW(ConnectionSettingParser::ParseConnectionString(kelvra_wstring(), settings, asTyped), ErrorException);
}

TEST(ConnectionSettingParserTest, BuildsStringsAndBrowseRequests)
{
    SettingsMap settings;
    SettingsMap asTyped;
    ConnectionSettingParser::ParseConnectionString(WideOf("UID=u;DSN=d"), settings, asTyped);
    EXPECT_EQ(WideOf("DSN=d;UID=u;"), ConnectionSettingParser::BuildConnectionString(asTyped, false));
    asTyped.clear();
    settings.clear();
    ConnectionSettingParser::ParseConnectionString(WideOf("UID=u;DRIVER={d}"), settings, asTyped);
    EXPECT_EQ(WideOf("DRIVER={d};UID=u;"), ConnectionSettingParser::BuildConnectionString(asTyped, true));
    EXPECT_EQ(WideOf(""), ConnectionSettingParser::BuildConnectionString(SettingsMap(), true));

    ConnectionSettingMap request;
    ConnectionSetting host(SETTING_REQUIRED);
    host.SetLabel(WideOf("Host"));
    host.InsertValue(Variant(WideOf("?")));
    request[WideOf("HOST")] = host;
    ConnectionSetting mode(SETTING_OPTIONAL);
    mode.SetLabel(WideOf("Mode"));
    for (const char* value : {"a", "b", "c"})
    {
        mode.InsertValue(Variant(WideOf(value)));
    }
    request[WideOf("MODE")] = mode;
    ConnectionSetting plain(SETTING_REQUIRED);
    plain.InsertValue(Variant(WideOf("?")));
    request[WideOf("PORT")] = plain;
    EXPECT_EQ(WideOf("HOST:Host=?;*MODE:Mode={a,b,c};PORT=?;"), ConnectionSettingParser::BuildConnectionString(request));
}

TEST(ConnectionSettingParserTest, QuotesValuesThatNeedIt)
{
    EXPECT_EQ(WideOf("abc"), ConnectionSettingParser::FormatAttrValue(WideOf("abc")));
    EXPECT_EQ(WideOf("{a;b}"), ConnectionSettingParser::FormatAttrValue(WideOf("a;b")));
    EXPECT_EQ(WideOf("{x}}y}"), ConnectionSettingParser::FormatAttrValue(WideOf("x}y")));
    EXPECT_EQ(WideOf("{a@b}"), ConnectionSettingParser::FormatAttrValue(WideOf("a@b")));
}

// Random text never crashes the parser; what it accepts, quoted and built
// again, parses back to the same settings.
TEST(ConnectionSettingParserTest, SurvivesRandomText)
{
    std::mt19937 random(20240611);
    const std::string alphabet = std::string("AbC=;{} \t=;{}}x\xc3\xa9\0", 18);
    for (int round = 0; round < 3000; ++round)
    {
        std::string text;
        const int length = static_cast<int>(random() % 24);
        for (int i = 0; i < length; ++i)
        {
            text += alphabet[random() % alphabet.size()];
        }
        SettingsMap settings;
        SettingsMap asTyped;
        bool isDriver = false;
        try
        {
            isDriver = ConnectionSettingParser::ParseConnectionString(WideOf(text), settings, asTyped);
        }
        catch (const ErrorException&)
        {
            continue;
        }
        SettingsMap quoted;
        for (const auto& entry : settings)
        {
            // A ";" outside braces always ends an attribute: no key takes in the next.
            EXPECT_EQ(std::string::npos, entry.first.GetAsAnsiString(ENC_UTF_8).find_first_of(std::string(";\0", 2)))
                << text;
            quoted[entry.first] = Variant(ConnectionSettingParser::FormatAttrValue(entry.second.GetWStringValue()));
        }
        SettingsMap again;
        SettingsMap againTyped;
        ConnectionSettingParser::ParseConnectionString(ConnectionSettingParser::BuildConnectionString(quoted, isDriver),
                                                       again, againTyped);
        // Quoting drops the blanks at a plain value's start; nothing else may change.
        for (auto& entry : settings)
        {
            kelvra_wstring value = entry.second.GetWStringValue();
            const std::string bytes = value.GetAsAnsiString(ENC_UTF_8);
            if (bytes.find_first_of("[]{}(),;?*=!@") == std::string::npos)
            {
                value.LTrim();
            }
            entry.second = Variant(value);
        }
        EXPECT_EQ(Dump(settings), Dump(again)) << text;
    }
}
