/*
 * Writes small XML message files into a temporary directory and reads them back through
 * DSIXmlMessageReader, mostly by way of DSIMessageCache. The fixture's Lookup asks the cache for a
 * key, and the cache draws on the reader, whose parse stops at the wanted message and goes on from
 * there at the next call. Messages passed on the way end up in the cache, which the tests check
 * through the GetErrorMessage overload that takes no reader. Log lines are counted to tell apart
 * causes that share one exception text.
 */
#include "dsi/messages/DSIMessageCache.h"
#include "dsi/messages/DSIXmlMessageReader.h"
#include "testlib/RecordingLogger.h"
#include "testlib/ScopedDriverServices.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

using namespace Kelvra::DSI;
using Kelvra::Support::kelvra_wstring;
using Kelvra::Testing::RecordingLogger;
using Kelvra::Testing::ScopedDriverServices;
using Kelvra::Testing::TempDirectory;

namespace {

std::string ReaderUtf8(const kelvra_wstring& s)
{
    return s.GetAsAnsiString(Kelvra::Support::ENC_UTF_8);
}

std::string Package(int id, const std::string& body, const std::string& name = "ODBC")
{
    return "<Package DefaultComponent=\"" + name + "\" ID=\"" + std::to_string(id) + "\">" + body + "</Package>";
}

// The extra text lands inside the start tag right after a closing quote, so attributes passed in
// it must begin with a space. Nothing is escaped, which lets a test put markup into the text.
std::string Error(const std::string& key, int code, const std::string& text, const std::string& extra = "")
{
    return "<Error Key=\"" + key + "\" NativeErrorCode=\"" + std::to_string(code) + "\"" + extra + ">" + text +
           "</Error>";
}

std::string Document(const std::string& packages)
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Messages>" + packages + "</Messages>\n";
}

class XmlMessageReaderTest : public ::testing::Test
{
protected:
    XmlMessageReaderTest() : m_services(&m_log, m_dir.Path()) {}

    // Looks a key up through a reader of "Test" in en-US, as the cache does.
    DSIMessageCache::LookupResult Lookup(DSIXmlMessageReader& reader, const char* key, int component,
                                         std::string& text, int& code)
    {
        kelvra_wstring wideText;
        int32_t nativeCode = 0;
        DSIMessageCache::LookupResult result =
            m_cache.GetErrorMessage(reader, "en-US", kelvra_wstring(key), component, nullptr, wideText, nativeCode);
        text = ReaderUtf8(wideText);
        code = nativeCode;
        return result;
    }

    int CountLog(const std::string& part) const
    {
        int count = 0;
        for (const std::string& line : m_log.m_lines)
        {
            count += line.find(part) != std::string::npos ? 1 : 0;
        }
        return count;
    }

    // Order matters: m_services is built from m_dir and m_log, so both must be declared before it,
    // and they are destroyed after it.
    TempDirectory m_dir;
    RecordingLogger m_log;
    ScopedDriverServices m_services;
    DSIMessageCache m_cache;
    DSIComponentNameMap m_names;
};

TEST_F(XmlMessageReaderTest, CandidatePathsInOrderAndQuoted)
{
    ScopedDriverServices services(&m_log, "/opt/drv/msg/");
    DSIXmlMessageReader reader(kelvra_wstring("ODBCMessages"), "fr-FR", true, nullptr);
    std::vector<kelvra_wstring> paths = reader.GetCandidatePaths(false);
    ASSERT_EQ(2u, paths.size());
    EXPECT_EQ("/opt/drv/msg/fr-FR/ODBCMessages.xml", ReaderUtf8(paths[0]));
    EXPECT_EQ("/opt/drv/msg/ODBCMessages_fr-FR.xml", ReaderUtf8(paths[1]));
    // Quoting wraps the path in double quotes and doubles a quote inside it: a"b becomes "a""b".
    EXPECT_EQ("\"/opt/drv/msg/fr-FR/ODBCMessages.xml\"", ReaderUtf8(reader.GetCandidatePaths(true)[0]));
    EXPECT_EQ("\"a\"\"b\"", ReaderUtf8(DSIXmlMessageReader::QuotePath(kelvra_wstring("a\"b"))));
}

TEST_F(XmlMessageReaderTest, LocaleThatIsNoLanguageTagNamesNoFile)
{
    m_dir.Write("Test_x.xml", Document(Package(1, Error("K", 1, "t"))));
    // These fail as language tags, for instance by path characters, an underscore, a single letter
    // or 15 letters in a row. The candidate list is then empty, so no path is built from such a
    // locale.
    for (const char* locale : {"../..", "en-US/../x", "", "e", "en_US", "toolonglanguage"})
    {
        DSIXmlMessageReader reader(kelvra_wstring("Test"), locale, true, nullptr);
        EXPECT_TRUE(reader.GetCandidatePaths(false).empty()) << locale;
    }
}

TEST_F(XmlMessageReaderTest, SecondCandidateIsUsedAndTextIsPrefixed)
{
    m_dir.Write("Test_en-US.xml", Document(Package(1, Error("Hello", 123, "Hi %1%."))));
    DSIXmlMessageReader reader(kelvra_wstring("Test"), "en-US", true, &m_names);
    std::string text;
    int code = 0;
    // en-US/Test.xml is the first candidate and doesn't exist here, so the reader falls through to
    // Test_en-US.xml. The prefix is built from component name and native code, and the %1% marker
    // is left as it stands.
    EXPECT_EQ(DSIMessageCache::MESSAGE_FOUND, Lookup(reader, "Hello", 1, text, code));
    EXPECT_EQ("[ODBC] (123) Hi %1%.", text);
    EXPECT_EQ(123, code);
    EXPECT_EQ("\"" + m_dir.Path() + "Test_en-US.xml\"", ReaderUtf8(reader.GetActualPath()));
}

TEST_F(XmlMessageReaderTest, ComponentNamesAndEmptyTexts)
{
    // The name in the prefix is the Error element's own Component if it has one, even an empty
    // one, which gives "[]". Otherwise a name registered for the package ID wins over
    // DefaultComponent: package 9 says ODBC but yields "[Registered]", while package 1 has no
    // entry and yields "[ODBC]".
    m_dir.Write("en-US/Test.xml",
                Document(Package(1, Error("Own", 1, "a", " Component=\"Mine\"") + Error("Blank", 2, "b", " Component=\"\"") +
                                        Error("Empty", 3, "") + Error("Plain", 4, "d")) +
                         Package(9, Error("Named", 5, "e"))));
    m_names[9] = kelvra_wstring("Registered");
    DSIXmlMessageReader reader(kelvra_wstring("Test"), "en-US", true, &m_names);
    std::string text;
    int code = 0;
    Lookup(reader, "Own", 1, text, code);
    EXPECT_EQ("[Mine] (1) a", text);
    Lookup(reader, "Blank", 1, text, code);
    EXPECT_EQ("[] (2) b", text);
    Lookup(reader, "Empty", 1, text, code);
    EXPECT_EQ("[ODBC] (3) ", text);
    // An empty text is still delivered with its prefix, but it is logged.
    EXPECT_EQ(1, CountLog("Message for messagekey 'Empty'"));
    Lookup(reader, "Named", 9, text, code);
    EXPECT_EQ("[Registered] (5) e", text);
}

TEST_F(XmlMessageReaderTest, MessagesOfEarlierPackagesAreCachedOnTheWay)
{
    m_dir.Write("en-US/Test.xml",
                Document(Package(1, Error("A", 1, "one") + Error("A", 99, "duplicate")) + Package(2, Error("B", 2, "two"))));
    DSIXmlMessageReader reader(kelvra_wstring("Test"), "en-US", true, nullptr);
    std::string text;
    int code = 0;
    // To reach B in package 2 the reader has to parse package 1 first, and what it passes is
    // stored under its own component. Of the two entries for A the first one stays: code 1, not
    // 99.
    EXPECT_EQ(DSIMessageCache::MESSAGE_FOUND, Lookup(reader, "B", 2, text, code));
    kelvra_wstring cached;
    int32_t cachedCode = 0;
    ASSERT_TRUE(m_cache.GetErrorMessage("en-US", kelvra_wstring("A"), 1, cached, cachedCode));
    EXPECT_EQ("[ODBC] (1) one", ReaderUtf8(cached));
    // A key the file does not hold, after the whole file was read: not in the file.
    EXPECT_EQ(DSIMessageCache::MESSAGE_NOT_IN_FILE, Lookup(reader, "Missing", 2, text, code));
    EXPECT_EQ(DSIMessageCache::MESSAGE_NOT_IN_FILE, Lookup(reader, "Missing", 2, text, code));
    // The same key under another component is another message.
    EXPECT_EQ(DSIMessageCache::MESSAGE_NOT_IN_FILE, Lookup(reader, "B", 1, text, code));
}

TEST_F(XmlMessageReaderTest, ParseResumesAfterTheWantedMessage)
{
    std::string body;
    for (int i = 0; i < 2000; ++i)
    {
        body += Error("K" + std::to_string(i), i, "text " + std::to_string(i));
    }
    m_dir.Write("en-US/Test.xml", Document(Package(1, body)));
    DSIXmlMessageReader reader(kelvra_wstring("Test"), "en-US", true, nullptr);
    std::string text;
    int code = 0;
    EXPECT_EQ(DSIMessageCache::MESSAGE_FOUND, Lookup(reader, "K10", 1, text, code));
    kelvra_wstring cached;
    int32_t cachedCode = 0;
    // Suspended at K10: later messages are not read yet.
    EXPECT_FALSE(m_cache.GetErrorMessage("en-US", kelvra_wstring("K1500"), 1, cached, cachedCode));
    // Parsing picks up behind K10 and stores messages on its way to the last one, which is why
    // K1500 is in the cache afterwards.
    EXPECT_EQ(DSIMessageCache::MESSAGE_FOUND, Lookup(reader, "K1999", 1, text, code));
    EXPECT_EQ("[ODBC] (1999) text 1999", text);
    EXPECT_TRUE(m_cache.GetErrorMessage("en-US", kelvra_wstring("K1500"), 1, cached, cachedCode));
}

TEST_F(XmlMessageReaderTest, FileOfExactBufferMultipleIsReadToTheEnd)
{
    std::string document = Document(Package(1, Error("First", 1, "x") + Error("Last", 2, "y")));
    const size_t size = 2 * ParserContext::BUFFER_SIZE;
    // Blanks go in before the final newline, where XML allows white space after the root element,
    // and bring the file to exactly two buffers. The document must be shorter than that to begin
    // with, or the unsigned subtraction would wrap round.
    document.insert(document.size() - 1, std::string(size - document.size(), ' '));
    ASSERT_EQ(size, document.size());
    m_dir.Write("en-US/Test.xml", document);
    DSIXmlMessageReader reader(kelvra_wstring("Test"), "en-US", true, nullptr);
    std::string text;
    int code = 0;
    EXPECT_EQ(DSIMessageCache::MESSAGE_FOUND, Lookup(reader, "Last", 1, text, code));
    // Searching for an absent key forces a read to the end. With reads of one buffer each, no
    // short read announces the end of this file, and it must still count as a normal finish.
    EXPECT_EQ(DSIMessageCache::MESSAGE_NOT_IN_FILE, Lookup(reader, "Nothing", 1, text, code));
}

struct BadFile
{
    const char* name;
    std::string content;
    const char* what;
    const char* logged;
};

// WithParamInterface adds the parameter to the existing fixture; TestWithParam would bring in a
// second ::testing::Test base.
class BadMessageFileTest : public XmlMessageReaderTest, public ::testing::WithParamInterface<BadFile>
{
};

TEST_P(BadMessageFileTest, FailsWithItsErrorAndKeepsEarlierMessages)
{
    const BadFile& bad = GetParam();
    m_dir.Write("en-US/Test.xml", bad.content);
    DSIXmlMessageReader reader(kelvra_wstring("Test"), "en-US", true, nullptr);
    std::string text;
    int code = 0;
    try
    {
        Lookup(reader, "Wanted", 1, text, code);
        // FAIL leaves the test function at once, so the checks below run only after a caught
        // runtime_error.
        FAIL() << "no failure";
    }
    catch (const std::runtime_error& e)
    {
        EXPECT_STREQ(bad.what, e.what());
    }
    if (*bad.logged != '\0')
    {
        EXPECT_EQ(1, CountLog(bad.logged)) << ::testing::PrintToString(m_log.m_lines);
    }
    kelvra_wstring cached;
    int32_t cachedCode = 0;
    // Files without the key Before are not checked for it. The truncated one is among them: the
    // XML declaration with its newline takes 39 characters, the Messages tag 10 and the Package
    // tag 40, so a cut at 90 leaves just the opening bracket of the Error element.
    if (bad.content.find("\"Before\"") != std::string::npos)
    {
        EXPECT_TRUE(m_cache.GetErrorMessage("en-US", kelvra_wstring("Before"), 1, cached, cachedCode));
    }
    // The file is not read again: the reader reports the key as not in it.
    EXPECT_EQ(DSIMessageCache::MESSAGE_NOT_IN_FILE, Lookup(reader, "Wanted", 1, text, code));
}

const char* const PARSE_FAILED = "XML_Parse() failed while parsing error message file.";

// An empty file and one with no package have exception texts of their own. The others fail during
// the parse with one common text, so the logged fragment is what tells their causes apart.
INSTANTIATE_TEST_SUITE_P(
    Files, BadMessageFileTest,
    ::testing::Values(
        BadFile{"empty", "", "Error message file was empty.", "was empty"},
        BadFile{"noPackage", "<Messages/>", "Error message file contained no package tag.", ""},
        BadFile{"badCode", Document(Package(1, Error("Before", 1, "ok") + "<Error Key=\"Wanted\" NativeErrorCode=\"x\">t</Error>")),
                PARSE_FAILED, "Exception occured at line"},
        BadFile{"truncated", Document(Package(1, Error("Before", 1, "ok"))).substr(0, 90), PARSE_FAILED,
                "Parsing error occurred"},
        BadFile{"nested", Document(Package(1, Error("Before", 1, "ok") + Error("Wanted", 2, "<b>x</b>"))), PARSE_FAILED,
                "Unexpected nested element 'b'"},
        BadFile{"noKey", Document(Package(1, Error("Before", 1, "ok") + "<Error NativeErrorCode=\"1\">t</Error>")),
                PARSE_FAILED, "'Error' element with no 'Key' attribute"},
        BadFile{"noId", Document("<Package DefaultComponent=\"X\">" + Error("Wanted", 1, "t") + "</Package>"),
                PARSE_FAILED, "'Package' element with no 'ID' attribute"},
        BadFile{"strayEndTag", "<Other></Other>", PARSE_FAILED, "Unexpected end tag 'Other'"}),
    [](const ::testing::TestParamInfo<BadFile>& info) { return std::string(info.param.name); });

TEST_F(XmlMessageReaderTest, MissingFileIsTriedOnceOnly)
{
    DSIXmlMessageReader reader(kelvra_wstring("Test"), "en-US", true, nullptr);
    std::string text;
    int code = 0;
    EXPECT_EQ(DSIMessageCache::FILE_NOT_OPENED, Lookup(reader, "K", 1, text, code));
    // One line for each of the two candidate paths.
    EXPECT_EQ(2, CountLog("Exception occurred when attempting to open file"));
    m_dir.Write("en-US/Test.xml", Document(Package(1, Error("K", 1, "t"))));
    // The file exists now, but the reader remembers the failure: no further open is logged, so the
    // count stays at 2.
    EXPECT_EQ(DSIMessageCache::FILE_NOT_OPENED, Lookup(reader, "K", 1, text, code));
    EXPECT_EQ(2, CountLog("Exception occurred when attempting to open file"));
    EXPECT_TRUE(reader.GetActualPath().IsNull());
}

TEST_F(XmlMessageReaderTest, SingleLookupWithoutCache)
{
    m_dir.Write("en-US/Test.xml", Document(Package(2, Error("K", 7, "seven"))));
    DSIXmlMessageReader reader(kelvra_wstring("Test"), "en-US", true, nullptr);
    kelvra_wstring text;
    int32_t code = 0;
    // Here the reader is asked directly. An unknown key gives true as well, with code -1 and a
    // substitute text, so true doesn't mean that the key was found. False comes back when no file
    // could be opened, and then the text names both candidate paths.
    EXPECT_TRUE(reader.GetErrorMessage("en-US", kelvra_wstring("K"), 2, text, code));
    EXPECT_EQ("[ODBC] (7) seven", ReaderUtf8(text));
    EXPECT_TRUE(reader.GetErrorMessage("en-US", kelvra_wstring("Other"), 2, text, code));
    EXPECT_EQ(-1, code);
    EXPECT_EQ("[DSI]: Error message not found: Other", ReaderUtf8(text));

    DSIXmlMessageReader missing(kelvra_wstring("None"), "de-DE", true, nullptr);
    EXPECT_FALSE(missing.GetErrorMessage("de-DE", kelvra_wstring("K"), 2, text, code));
    EXPECT_EQ(-1, code);
    EXPECT_EQ("[DSI] The error message K could not be found in the de-DE locale. Check that \"" + m_dir.Path() +
                  "de-DE/None.xml\" or \"" + m_dir.Path() + "None_de-DE.xml\" exist.",
              ReaderUtf8(text));
}

} // namespace
