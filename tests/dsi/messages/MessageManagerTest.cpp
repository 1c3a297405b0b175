/*
 * Tests how a locale, a key and a component id become a message text and a native error code.
 * Small XML files are written to a temporary directory that ScopedDriverServices makes the message
 * directory, and texts are then requested from DSIMessageManager or from DSIMessageSource. A
 * lookup checks the locale, picks the file registered for the component, falls back to English for
 * framework files only, and puts vendor and component names in front. The source also fills in
 * parameters. Loaded messages are kept until a setting change drops them, and the last test does
 * this while other threads are reading.
 */
#include "dsi/exceptions/DSIException.h"
#include "dsi/messages/DSILocale.h"
#include "dsi/messages/DSIMessageManager.h"
#include "dsi/messages/DSIMessageSource.h"
#include "testlib/RecordingLogger.h"
#include "testlib/ScopedDriverServices.h"

#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

using namespace Kelvra::DSI;
using Kelvra::Support::kelvra_wstring;
using Kelvra::Support::SharedPtr;
using Kelvra::Testing::RecordingLogger;
using Kelvra::Testing::ScopedDriverServices;
using Kelvra::Testing::TempDirectory;

namespace {

std::string Utf8(const kelvra_wstring& s)
{
    return s.GetAsAnsiString(Kelvra::Support::ENC_UTF_8);
}

// The part that failure texts share. It begins with a space because it follows the bracketed
// prefix, and ends with a quote that opens the key.
const std::string RETRIEVE = " An error occurred while attempting to retrieve the error message for key '";

// The directory is declared first because the services are constructed with its path, and it is
// destroyed last, after the services are gone.
class MessageManagerTest : public ::testing::Test
{
protected:
    MessageManagerTest() : m_services(&m_log, m_dir.Path())
    {
        // The same key stands in two packages with the codes 10 and 20, so the code shows which
        // component's entry was found.
        m_dir.Write("en-US/ODBCMessages.xml",
                    "<Messages><Package DefaultComponent=\"ODBC\" ID=\"1\">"
                    "<Error Key=\"Hello\" NativeErrorCode=\"10\">Hello %1%.</Error></Package>"
                    "<Package DefaultComponent=\"DSI\" ID=\"2\">"
                    "<Error Key=\"Hello\" NativeErrorCode=\"20\">DSI hello.</Error></Package></Messages>");
        m_dir.Write("en-US/ZMessages.xml", "<Messages><Package DefaultComponent=\"Driver\" ID=\"101\">"
                                           "<Error Key=\"ZKey\" NativeErrorCode=\"5\">From %1%.</Error>"
                                           "</Package></Messages>");
    }

    std::string Get(DSIMessageManager& manager, const std::string& locale, const char* key, int component,
                    int& code)
    {
        kelvra_wstring text;
        // Starts at 0, so a -1 seen by a test was set by the manager.
        int32_t nativeCode = 0;
        manager.GetErrorMessage(locale, kelvra_wstring(key), component, text, nativeCode);
        code = nativeCode;
        return Utf8(text);
    }

    TempDirectory m_dir;
    RecordingLogger m_log;
    ScopedDriverServices m_services;
};

TEST_F(MessageManagerTest, FindsFrameworkAndDriverMessagesWithVendorPrefix)
{
    DSIMessageManager manager(true);
    manager.SetVendorName(kelvra_wstring("Zorbel"));
    // Ties a file's base name to component ids; the .xml ending and the locale are added at the
    // lookup.
    manager.RegisterMessages(kelvra_wstring("ZMessages"), {101});
    int code = 0;
    // The manager leaves %1% as it is; parameters are filled in by the message source.
    EXPECT_EQ("[Zorbel][ODBC] (10) Hello %1%.", Get(manager, "en-US", "Hello", 1, code));
    EXPECT_EQ(10, code);
    EXPECT_EQ("[Zorbel][DSI] (20) DSI hello.", Get(manager, "en-US", "Hello", 2, code));
    EXPECT_EQ("[Zorbel][Driver] (5) From %1%.", Get(manager, "en-US", "ZKey", 101, code));
    EXPECT_EQ(5, code);
}

TEST_F(MessageManagerTest, ErrorTextsNameTheReason)
{
    DSIMessageManager manager(true);
    manager.SetVendorName(kelvra_wstring("Zorbel"));
    int code = 0;
    // A component without a registered file cannot name itself, so the failure is reported under
    // the DSI prefix.
    EXPECT_EQ("[Zorbel][DSI]" + RETRIEVE + "Foo' and component ID 101: Invalid source component ID: 101",
              Get(manager, "en-US", "Foo", 101, code));
    EXPECT_EQ(-1, code);

    manager.RegisterMessages(kelvra_wstring("ZMessages"), {101});
    // Once the component is registered, the same lookup gets as far as the file, and the text
    // names the file that was searched.
    EXPECT_EQ("[Zorbel][DSI]" + RETRIEVE + "Foo' and component ID 101: Message not found in file \"" + m_dir.Path() +
                  "en-US/ZMessages.xml\"",
              Get(manager, "en-US", "Foo", 101, code));
    EXPECT_EQ(-1, code);

    // No German files at all: the driver's file has no fallback.
    EXPECT_EQ("[Zorbel][DSI]" + RETRIEVE + "ZKey' and component ID 101: Could not open error message files - Check that \"" +
                  m_dir.Path() + "de-DE/ZMessages.xml\" or \"" + m_dir.Path() +
                  "ZMessages_de-DE.xml\" exists and are accessible.",
              Get(manager, "de-DE", "ZKey", 101, code));
    EXPECT_EQ(-1, code);
}

TEST_F(MessageManagerTest, FrameworkMessagesFallBackToEnglishDriverMessagesDoNot)
{
    DSIMessageManager manager(false);
    manager.RegisterMessages(kelvra_wstring("ZMessages"), {101});
    int code = 0;
    // There is no French file, so the framework component is answered from en-US.
    EXPECT_EQ("[ODBC] (10) Hello %1%.", Get(manager, "fr-FR", "Hello", 1, code));
    EXPECT_EQ(10, code);
    // The key exists in the English driver file, but a driver component does not fall back to it,
    // so the lookup fails.
    Get(manager, "fr-FR", "ZKey", 101, code);
    EXPECT_EQ(-1, code);

    // A locale with its own framework file uses it.
    m_dir.Write("ODBCMessages_de-DE.xml", "<Messages><Package DefaultComponent=\"ODBC\" ID=\"1\">"
                                          "<Error Key=\"Hello\" NativeErrorCode=\"10\">Hallo %1%.</Error>"
                                          "</Package></Messages>");
    // Here the file lies directly in the message directory with the locale in its name, the second
    // place that is searched. It was written after the manager had already been used: files for a
    // locale are looked for when that locale is first needed.
    EXPECT_EQ("[ODBC] (10) Hallo %1%.", Get(manager, "de-DE", "Hello", 1, code));
}

TEST_F(MessageManagerTest, LocaleThatIsNoLanguageTagIsNotUsed)
{
    DSIMessageManager manager(false);
    m_dir.Write("secret/ODBCMessages.xml", "<Messages><Package DefaultComponent=\"X\" ID=\"1\">"
                                           "<Error Key=\"Hello\" NativeErrorCode=\"66\">leaked</Error>"
                                           "</Package></Messages>");
    int code = 0;
    // The first name is a well-formed tag, so it simply selects a directory. The other two contain
    // dots and slashes; they must be replaced by en-US before a path is built, or code 66 would
    // come back from the other directory.
    for (const char* locale : {"secret", "en-US/../secret", "../secret"})
    {
        const std::string text = Get(manager, locale, "Hello", 1, code);
        // Compares as std::string because the loop variable is a char pointer, and == on pointers
        // would compare addresses.
        if (std::string(locale) == "secret")
        {
            // A well-formed tag: the reader looks in <dir>/secret/.
            EXPECT_EQ(66, code);
            continue;
        }
        EXPECT_EQ("[ODBC] (10) Hello %1%.", text) << locale;
        EXPECT_EQ(10, code);
    }
}

TEST_F(MessageManagerTest, RegistrationRules)
{
    DSIMessageManager manager(false);
    manager.RegisterMessages(kelvra_wstring("ZMessages"), {4, 101});
    manager.RegisterMessages(kelvra_wstring("SixMessages"), {6});
    // Component 101 already has a file, so this registration has no effect. No file named Other
    // exists, so the ZKey lookup below would fail if it had replaced the first one.
    manager.RegisterMessages(kelvra_wstring("Other"), {101});
    int code = 0;
    // 4 keeps its framework file; 101 keeps the first registration.
    const std::string engine = Get(manager, "en-US", "ZKey", 4, code);
    // No file for component 4 was written, so the lookup fails, and the path in the failure text
    // tells which file was chosen.
    EXPECT_NE(std::string::npos, engine.find("SQLEngineMessages")) << engine;
    EXPECT_EQ("[Driver] (5) From %1%.", Get(manager, "en-US", "ZKey", 101, code));
    // Id 6 is a framework id without a reader.
    EXPECT_EQ("[DSI]" + RETRIEVE +
                  "ZKey' and component ID 6: No message found for the given MessageID/Component combination.",
              Get(manager, "en-US", "ZKey", 6, code));
    EXPECT_EQ(-1, code);
}

TEST_F(MessageManagerTest, VendorChangesAndComponentNames)
{
    DSIMessageManager manager(true);
    manager.SetVendorName(kelvra_wstring("Zorbel"));
    int code = 0;
    EXPECT_EQ("[Zorbel][ODBC] (10) Hello %1%.", Get(manager, "en-US", "Hello", 1, code));
    manager.SetVendorName(kelvra_wstring("Zorbel"));
    manager.SetVendorStringPrefixed(false);
    // The message was already looked up with the vendor name in front, so a prefix setting has to
    // reach messages that were loaded earlier.
    EXPECT_EQ("[ODBC] (10) Hello %1%.", Get(manager, "en-US", "Hello", 1, code));
    manager.SetComponentName(1, kelvra_wstring("Layer"));
    EXPECT_EQ("[Layer] (10) Hello %1%.", Get(manager, "en-US", "Hello", 1, code));
    manager.SetComponentName(2, kelvra_wstring("Frame"));
    // The prefix of a failure text is the name of component 2, so renaming that component changes
    // it too.
    EXPECT_EQ("[Frame]" + RETRIEVE + "X' and component ID 77: Invalid source component ID: 77",
              Get(manager, "en-US", "X", 77, code));
}

TEST_F(MessageManagerTest, MalformedFileGivesAnErrorText)
{
    // The file ends inside a tag. The parse error must come back as a text with code -1, not as an
    // exception.
    m_dir.Write("en-US/SQLEngineMessages.xml", "<Messages><Package");
    DSIMessageManager manager(false);
    int code = 0;
    EXPECT_EQ("[DSI]" + RETRIEVE + "K' and component ID 4: XML_Parse() failed while parsing error message file.",
              Get(manager, "en-US", "K", 4, code));
    EXPECT_EQ(-1, code);
}

TEST(MessageManagerIdsTest, CustomComponentIds)
{
    // The framework owns ids 1 to 7 and 11. The other ids tried below count as custom, including
    // 0, a negative one and the gaps 8 and 10; being custom does not mean that a file is
    // registered for the id.
    for (int id : {1, 2, 3, 4, 5, 6, 7, 11})
    {
        EXPECT_FALSE(DSIMessageManager::IsCustomComponentID(id)) << id;
    }
    for (int id : {0, -1, 8, 10, 12, 101})
    {
        EXPECT_TRUE(DSIMessageManager::IsCustomComponentID(id)) << id;
    }
}

TEST(LocaleTest, LanguageTags)
{
    // The first part has 2 to 8 letters; further parts follow single hyphens and have up to 8
    // letters or digits.
    for (const char* tag : {"en", "en-US", "fr-FR", "zh-Hant-TW", "sr-Latn-RS-x1", "abcdefgh-12345678"})
    {
        EXPECT_TRUE(DSILocale::IsLanguageTag(tag)) << tag;
    }
    // Each entry breaks one rule, among them nine characters in a part, an empty part, an
    // underscore and a leading digit. The trailing space and newline show that the whole string
    // has to match.
    for (const char* bad : {"", "e", "abcdefghi", "en-", "en--US", "en_US", "../en", "en/US", "en-US ", "en-123456789",
                            "1n-US", "en-US\n"})
    {
        EXPECT_FALSE(DSILocale::IsLanguageTag(bad)) << bad;
    }
    EXPECT_EQ("de-DE", DSILocale::Choose("de-DE"));
    // Whatever is not a language tag is replaced by en-US, so it never becomes part of a path.
    EXPECT_EQ("en-US", DSILocale::Choose("../../etc"));
}

TEST_F(MessageManagerTest, SourceSubstitutesOnlyFoundMessages)
{
    DSIMessageSource* source = new DSIMessageSource(true);
    // The shared pointer owns the source; the raw pointer stays valid as long as it lives and is
    // used for the calls below.
    SharedPtr<Kelvra::Support::IMessageSource> hold(source);
    source->SetVendorName(kelvra_wstring("Zorbel"));
    source->RegisterMessages("ZMessages", 101);
    kelvra_wstring text;
    int32_t code = 0;
    source->LoadMessage("en-US", kelvra_wstring("ZKey"), 101, {kelvra_wstring("here")}, text, code);
    EXPECT_EQ("[Zorbel][Driver] (5) From here.", Utf8(text));
    source->LoadMessage("en-US", kelvra_wstring("Nope"), 101, {kelvra_wstring("%1%")}, text, code);
    EXPECT_EQ(-1, code);
    EXPECT_EQ(std::string::npos, Utf8(text).find("here"));
    // This call takes no locale. It returns the code from the file, or -1 for a key that is not
    // there.
    EXPECT_EQ(5, source->GetNativeErrorCode(kelvra_wstring("ZKey"), 101));
    EXPECT_EQ(-1, source->GetNativeErrorCode(kelvra_wstring("Nope"), 101));

    // An exception's text comes through the source, parameters filled in.
    DSIException error = DSIException(kelvra_wstring("Hello"), std::vector<kelvra_wstring>{kelvra_wstring("world")});
    // Without a component the exception is looked up under DSI, hence 20 and not 10. There are no
    // German files, so the English text is used, and as that text has no placeholder, the
    // parameter does not appear.
    EXPECT_EQ("[Zorbel][DSI] (20) DSI hello.", Utf8(error.GetMessageText(source, "de-DE")));
}

TEST_F(MessageManagerTest, SettingChangeDropsLoadedMessages)
{
    DSIMessageSource* source = new DSIMessageSource(false);
    SharedPtr<Kelvra::Support::IMessageSource> hold(source);
    kelvra_wstring text;
    int32_t code = 0;
    source->LoadMessage("en-US", kelvra_wstring("Hello"), 2, text, code);
    EXPECT_EQ("[DSI] (20) DSI hello.", Utf8(text));
    // Replaces the file after it was loaded. The next lookup still gives 20, because it is
    // answered from memory.
    m_dir.Write("en-US/ODBCMessages.xml", "<Messages><Package DefaultComponent=\"DSI\" ID=\"2\">"
                                          "<Error Key=\"Hello\" NativeErrorCode=\"21\">Changed.</Error>"
                                          "</Package></Messages>");
    source->LoadMessage("en-US", kelvra_wstring("Hello"), 2, text, code);
    EXPECT_EQ(20, code);
    // The notification drops the loaded messages, so the following lookup reads the file again and
    // finds 21. The directory has not changed.
    source->OnSettingChanged("ERRORMESSAGESPATH", "", "x");
    source->LoadMessage("en-US", kelvra_wstring("Hello"), 2, text, code);
    EXPECT_EQ("[DSI] (21) Changed.", Utf8(text));
}

} // namespace

namespace {

TEST(MessageDirectorySettingTest, ChangedDirectoryIsReadAtTheNextLookup)
{
    using Kelvra::Support::KelvraSettingReader;
    TempDirectory first;
    TempDirectory second;
    // Both directories hold the same key with different codes, so the answer shows which one was
    // read.
    first.Write("en-US/ODBCMessages.xml", "<Messages><Package DefaultComponent=\"ODBC\" ID=\"1\">"
                                          "<Error Key=\"K\" NativeErrorCode=\"1\">first</Error></Package></Messages>");
    second.Write("en-US/ODBCMessages.xml", "<Messages><Package DefaultComponent=\"ODBC\" ID=\"1\">"
                                           "<Error Key=\"K\" NativeErrorCode=\"2\">second</Error></Package></Messages>");
    RecordingLogger log;
    ScopedDriverServices services(&log, first.Path());
    KelvraSettingReader::InitializeInstance(kelvra_wstring("kelvra_no_such_file.ini"),
                                            kelvra_wstring("KELVRA_TEST_NO_SUCH_VARIABLE"), kelvra_wstring("Driver"));
    {
        // The source lives in an inner block so that it is gone before the setting reader is
        // finalized.
        DSIMessageSource* source = new DSIMessageSource(false);
        SharedPtr<Kelvra::Support::IMessageSource> hold(source);
        kelvra_wstring text;
        int32_t code = 0;
        source->LoadMessage("en-US", kelvra_wstring("K"), 1, text, code);
        EXPECT_EQ("[ODBC] (1) first", Utf8(text));
        // Cuts off the trailing slash, so the lookup has to work with a directory setting that
        // lacks one. The test does not notify the source itself: changing the setting must be
        // enough to drop the messages already loaded.
        KelvraSettingReader::SetErrorMessagesPath(second.Path().substr(0, second.Path().size() - 1));
        source->LoadMessage("en-US", kelvra_wstring("K"), 1, text, code);
        EXPECT_EQ("[ODBC] (2) second", Utf8(text));
    }
    KelvraSettingReader::Finalize();
}

} // namespace

namespace {

TEST(MessageSourceThreadsTest, ConcurrentLookupsAgree)
{
    TempDirectory dir;
    std::string body;
    for (int i = 0; i < 300; ++i)
    {
        // Key K7 has the native code 7 and so on, which lets a thread check an answer from the key
        // alone.
        body += "<Error Key=\"K" + std::to_string(i) + "\" NativeErrorCode=\"" + std::to_string(i) + "\">m%1%</Error>";
    }
    dir.Write("en-US/ODBCMessages.xml", "<Messages><Package DefaultComponent=\"ODBC\" ID=\"1\">" + body +
                                            "</Package></Messages>");
    RecordingLogger log(Kelvra::Support::LOG_OFF);
    ScopedDriverServices services(&log, dir.Path());
    DSIMessageSource* source = new DSIMessageSource(true);
    SharedPtr<Kelvra::Support::IMessageSource> hold(source);
    std::vector<std::thread> threads;
    std::atomic<int> wrong(0);
    for (int t = 0; t < 4; ++t)
    {
        threads.emplace_back([&, t]() {
            // Only en-US has a file. fr-FR and de fall back to it, and "../x" is no language tag,
            // so all four must give the same English text.
            const char* locales[] = {"en-US", "fr-FR", "../x", "de"};
            for (int i = 0; i < 300; ++i)
            {
                // 7 and 300 have no common factor, so each thread visits all 300 keys once, and
                // the t * 13 shifts the starting point so that threads ask for different keys at
                // the same step.
                const int k = (i * 7 + t * 13) % 300;
                kelvra_wstring text;
                // Neither a valid code nor the -1 of a failure, so a lookup that leaves the code
                // untouched is counted as wrong.
                int32_t code = -2;
                source->LoadMessage(locales[(i + t) % 4], kelvra_wstring(("K" + std::to_string(k)).c_str()), 1,
                                    {kelvra_wstring("!")}, text, code);
                // The prefix is switched on but no vendor name was set, so the default name Kelvra
                // appears.
                if (code != k || Utf8(text) != "[Kelvra][ODBC] (" + std::to_string(k) + ") m!")
                {
                    ++wrong;
                }
                if (t == 0 && i % 50 == 0)
                {
                    // Thread 0 drops the loaded messages six times, at i = 0, 50 and so on up to
                    // 250, while the others are looking keys up. They must still get complete and
                    // correct texts.
                    source->OnSettingChanged("ERRORMESSAGESPATH", "", "");
                }
            }
        });
    }
    for (std::thread& thread : threads)
    {
        thread.join();
    }
    // Read only after all threads are joined, so the count is final.
    EXPECT_EQ(0, wrong.load());
}

} // namespace
