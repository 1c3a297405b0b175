// Every comparison the driver makes without regard to case, and every fold of
// a name or keyword, under the Turkish locales, set as an application that
// calls setlocale(LC_ALL, "") under LANG=tr_TR.UTF-8 gets them (the C
// library's locale and ICU's default one): there i upper-cases to a dotted
// capital I and I lower-cases to a dotless i. The driver's answers are those
// of the C locale.
#include "dsi/logging/DSILogger.h"
#include "odbc/connection/settings/ConnectionSettingParser.h"
#include "support/conversions/ConversionResult.h"
#include "support/conversions/IConversionListener.h"
#include "support/conversions/sqltoc/StringTypesConversion.h"
#include "support/numbers/NumberConverter.h"
#include "support/settings/IniFileConfigurationReader.h"
#include "support/settings/KelvraSettingReader.h"
#include "support/text/StringUtilities.h"
#include "support/text/kelvra_wstring.h"
#include "testlib/LocaleUnderTest.h"
#include "testlib/SkipUnlessStrict.h"
#include "testlib/TempDir.h"
#include "tools/kelvra_siconv.h"

#include <gtest/gtest.h>

#include <unicode/unistr.h>

#include <cctype>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

using namespace Kelvra::Support;
using Kelvra::ODBC::ConnectionSettingParser;
using Kelvra::ODBC::SettingsMap;

namespace {

std::string Utf8(const kelvra_wstring& text)
{
    return text.GetAsAnsiString(ENC_UTF_8);
}

// "KEY=value|" per entry, in map order.
template <typename Map>
std::string KeysOf(const Map& map)
{
    std::string out;
    for (const auto& entry : map)
    {
        out += Utf8(entry.first) + "=" + entry.second.GetStringValue() + "|";
    }
    return out;
}

std::string ParsedKeys(const std::string& text)
{
    kelvra_wstring wide;
    wide.SetFromUTF8(text);
    SettingsMap settings;
    SettingsMap asTyped;
    ConnectionSettingParser::ParseConnectionString(wide, settings, asTyped);
    // A lookup by the driver's own spelling of a key finds it.
    return KeysOf(settings) + (settings.count(kelvra_wstring("APITOKEN")) == 1 ? "found" : "lost");
}

const char* const DRIVER_FILE = "[Driver]\ndefaultendpoint=http://e/\nCAFile=/ca.pem\n"
                                "[DRIVER]\nS3ENDPOINT=https://s3/\n[driver]\nLogLevel=info\n[Other]\nLogPath=/x\n";

std::string SectionKeys(const KelvraTest::TempDir& folder, bool keepKeyCase)
{
    IniFileConfigurationReader reader(keepKeyCase);
    IniFileConfigurationReader::KeyValueMap section;
    const kelvra_wstring name("Driver");
    if (!reader.LoadConfiguration(section, kelvra_wstring(folder.Path()), kelvra_wstring("driver.ini"), &name, false))
    {
        return "not read";
    }
    return KeysOf(section) + (section.count(kelvra_wstring("DEFAULTENDPOINT")) == 1 ? "found" : "lost");
}

std::string SectionNames(const KelvraTest::TempDir& folder)
{
    IniFileConfigurationReader reader(false);
    IniFileConfigurationReader::SectionMap sections;
    reader.LoadConfiguration(sections, kelvra_wstring(folder.Path()), kelvra_wstring("driver.ini"), nullptr);
    std::string out;
    for (const auto& entry : sections)
    {
        out += Utf8(entry.first) + "|";
    }
    return out;
}

// The settings the setting reader reads from the file, by the names its
// callers give them.
std::string ReaderSettings(const KelvraTest::TempDir& folder)
{
    setenv("KELVRAINI", (folder / "driver.ini").c_str(), 1);
    KelvraSettingReader::InitializeInstance(kelvra_wstring("driver.ini"), kelvra_wstring("KELVRAINI"),
                                            kelvra_wstring("Driver"));
    const std::string out = KelvraSettingReader::ReadSetting("DefaultEndpoint") + "|" +
                            KelvraSettingReader::ReadSetting("S3Endpoint") + "|" +
                            KelvraSettingReader::GetLogLevel() + "|" + KelvraSettingReader::ReadSetting("cafile");
    KelvraSettingReader::Finalize();
    unsetenv("KELVRAINI");
    return out;
}

class CountingListener : public IConversionListener
{
public:
    void Post(const ConversionResult& result) override
    {
        m_state = result.GetConversionState() == CONV_NUMERIC_OUT_OF_RANGE ? "22003" : "22018";
    }
    std::string m_state;
};

std::string NumberText(double value)
{
    return std::isnan(value) ? "nan" : std::isinf(value) ? (value < 0 ? "-inf" : "inf") : "finite";
}

// Each word through the three readers of number text: the number parser, the
// SQL-to-C reader of text into a double, and the integer reader, which tells an
// infinity (22003) from text that is no number (22018).
std::string NumberWords(const std::vector<std::string>& words)
{
    std::string out;
    for (const std::string& word : words)
    {
        try
        {
            out += NumberText(ConvertStringToFloatingPoint<double>(word.data(), word.size(), true));
        }
        catch (...)
        {
            out += "refused";
        }
        double value = 0;
        long long length = 0;
        CountingListener asDouble;
        StringTypesConversion::ConvertCharToApproxNum(word.data(), static_cast<long long>(word.size()), &value,
                                                      length, asDouble, true);
        out += "," + (asDouble.m_state.empty() ? NumberText(value) : asDouble.m_state);
        long long integer = 0;
        CountingListener asInteger;
        StringTypesConversion::StringToInteger<long long>(word.data(), word.size(), false, integer, asInteger);
        out += "," + asInteger.m_state + "|";
    }
    return out;
}

std::string LevelsOf(const std::vector<std::string>& words)
{
    std::string out;
    for (const std::string& word : words)
    {
        Kelvra::Support::LogLevel level = LOG_OFF;
        out += std::to_string(Kelvra::DSI::DSILogger::TryConvertStringToLogLevel(word, level) ? level : -1) + "|";
    }
    return out;
}

std::string Folded(std::string text, bool upper)
{
    upper ? StrToUpper(text) : StrToLower(text);
    return text;
}

std::string WideFolded(const char* text, bool upper)
{
    kelvra_wstring wide(text);
    return Utf8(upper ? wide.ToUpper() : wide.ToLower());
}

std::string WideStdFolded(const std::wstring& text, bool upper)
{
    std::wstring copy(text);
    upper ? StrToUpper(copy) : StrToLower(copy);
    return Utf8(kelvra_wstring(copy));
}

bool SameKey(const kelvra_wstring& left, const kelvra_wstring& right)
{
    const kelvra_wstring::CaseInsensitiveComparator less;
    return !less(left, right) && !less(right, left);
}

bool SameSettingKey(const std::string& left, const std::string& right)
{
    const KelvraStringCaseInsensitiveComparator less;
    return !less(left, right) && !less(right, left);
}

class CaseFolding : public ::testing::TestWithParam<const char*>
{
};

TEST_P(CaseFolding, NamesAndKeywordsFoldAsInTheCLocale)
{
    KelvraTest::TempDir folder;
    KelvraTest::WriteAll(folder / "driver.ini", DRIVER_FILE);
    KelvraTest::LocaleUnderTest locale(GetParam());
    if (!locale.Ready())
    {
        KELVRA_SKIP_UNLESS_STRICT(locale.Problem());
    }
    // The locale folds i as Turkish does, in the C library and in ICU:
    // otherwise the rows below would prove nothing.
    ASSERT_NE('I', std::toupper('i'));
    icu::UnicodeString probe("i");
    ASSERT_EQ(0x130, probe.toUpper().charAt(0));

    const struct
    {
        const char* what;
        std::string got;
        std::string expected;
    } rows[] = {
        {"connection-string keys in lower case",
         ParsedKeys("DRIVER={ZorbelODBC};dsi=Hive;apitoken=T;max_char_size=77;endpoint=E"),
         "APITOKEN=T|DRIVER=ZorbelODBC|DSI=Hive|ENDPOINT=E|MAX_CHAR_SIZE=77|found"},
        {"connection-string keys in mixed case", ParsedKeys("DRIVER={ZorbelODBC};ApiToken=T;Cluster_Label=Id"),
         "APITOKEN=T|CLUSTER_LABEL=Id|DRIVER=ZorbelODBC|found"},
        {"driver's file: [Driver], [DRIVER] and [driver] are the section Driver, keys upper-cased",
         SectionKeys(folder, false),
         "CAFILE=/ca.pem|DEFAULTENDPOINT=http://e/|LOGLEVEL=info|S3ENDPOINT=https://s3/|found"},
        {"driver's file: keys kept as written match by any case", SectionKeys(folder, true),
         "CAFile=/ca.pem|defaultendpoint=http://e/|LogLevel=info|S3ENDPOINT=https://s3/|found"},
        {"driver's file: section names", SectionNames(folder), "DRIVER|OTHER|"},
        {"setting reader: the file's settings by their callers' names", ReaderSettings(folder),
         "http://e/|https://s3/|info|/ca.pem"},
        {"setting keys", std::to_string(SameSettingKey("LogFileSize", "LOGFILESIZE")) +
                             std::to_string(SameSettingKey("DriverLocale", "driverlocale")) +
                             std::to_string(SameSettingKey("LogLevel", "LogPath")),
         "110"},
        {"number words", NumberWords({"Infinity", "inf", "INFIN", "-Infinity", "-inf", "nan", "NaN", "in", "ınf"}),
         "inf,inf,22003|inf,inf,22003|inf,inf,22003|-inf,-inf,22003|-inf,-inf,22003|nan,nan,22003|"
         "nan,nan,22003|refused,22018,22018|refused,22018,22018|"},
        {"log level words", LevelsOf({"info", "INFO", "Warning", "WARNING", "log_info", "LOG_WARNING"}),
         "4|4|3|3|4|3|"},
        {"encoding names", std::to_string(str2siconv("LATIN1")) + std::to_string(str2siconv("ISO-8859-1")) +
                               std::to_string(str2siconv("MS-ANSI")),
         "556"},
        {"8-bit text upper-cased", Folded("info straße \xC4\xB1", true), "INFO STRAßE \xC4\xB1"},
        {"8-bit text lower-cased", Folded("INFO \xC4\xB0", false), "info \xC4\xB0"},
        {"8-bit comparisons", std::to_string(CompareCI("apitoken", "APITOKEN")) +
                                  std::to_string(IsEqualCI("Infinity", "INFINITY")) +
                                  std::to_string(DoesStringBeginWithCI("INFINITY", "inf", 3)),
         "011"},
        {"wide text upper-cased", WideFolded("info", true), "INFO"},
        {"wide text lower-cased", WideFolded("INFO", false), "info"},
        {"std::wstring upper-cased", WideStdFolded(L"info", true), "INFO"},
        {"std::wstring lower-cased", WideStdFolded(L"INFO", false), "info"},
        {"wide keys", std::to_string(SameKey(kelvra_wstring("apitoken"), kelvra_wstring("APITOKEN"))) +
                          std::to_string(kelvra_wstring("Info").IsEqual(kelvra_wstring("INFO"), false)),
         "11"},
    };
    for (const auto& row : rows)
    {
        EXPECT_EQ(row.expected, row.got) << row.what;
    }
}

INSTANTIATE_TEST_SUITE_P(TurkishLocales, CaseFolding, ::testing::Values("tr_TR.UTF-8", "tr_TR.ISO-8859-9"),
                         [](const ::testing::TestParamInfo<const char*>& info) {
                             return std::string(info.param).find("UTF") != std::string::npos ? "Utf8" : "Latin5";
                         });

} // namespace
