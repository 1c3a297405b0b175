/*
 * Checks that the message keys named in the source code have an en-US text in the installed
 * message files. The C++ headers and sources and the .y and .l files under src are collected
 * recursively and searched with regular expressions, which gives a map from each key to the files
 * that use it. The fixture points a DSIMessageSource at the real resources/messages directory, and
 * the tests look keys up through it. Source tree and message files are read at run time, so
 * KELVRA_SOURCE_DIR must name an existing checkout, and a key added to the code without a message
 * fails here.
 */
#include "dsi/messages/DSIMessageSource.h"
#include "testlib/RecordingLogger.h"
#include "testlib/ScopedDriverServices.h"

#include <gtest/gtest.h>

#include <dirent.h>
#include <sys/stat.h>

#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

using namespace Kelvra::DSI;
using Kelvra::Support::kelvra_wstring;
using Kelvra::Support::SharedPtr;
using Kelvra::Testing::RecordingLogger;
using Kelvra::Testing::ScopedDriverServices;

namespace {

const std::string SOURCE_DIR = KELVRA_SOURCE_DIR;
const std::string MESSAGE_DIR = SOURCE_DIR + "/resources/messages/";
const int DRIVER_COMPONENT = 101;
const int SQLENGINE_COMPONENT = 4;

// Adds the matching files below the directory to the list, going down into subdirectories. A
// directory that cannot be opened adds nothing and reports nothing; the minimum number of keys
// checked by the test catches a wrong root.
void ListSources(const std::string& directory, std::vector<std::string>& files)
{
    DIR* dir = opendir(directory.c_str());
    if (dir == nullptr)
    {
        return;
    }
    while (dirent* entry = readdir(dir))
    {
        const std::string name = entry->d_name;
        // Without this check the recursion would enter the same directory again and again.
        if (name == "." || name == "..")
        {
            continue;
        }
        const std::string path = directory + "/" + name;
        struct stat info;
        if (stat(path.c_str(), &info) != 0)
        {
            continue;
        }
        if (S_ISDIR(info.st_mode))
        {
            ListSources(path, files);
        }
        else if (std::regex_search(name, std::regex("\\.(cpp|h|y|l)$")))
        {
            files.push_back(path);
        }
    }
    closedir(dir);
}

// Where code names a message key: the first argument of an exception, the
// argument after a component id, or a state table row.
std::map<std::string, std::set<std::string> > KeysUsedBySources()
{
    // Allows an L prefix or a kelvra_wstring( before the quote and captures a name that starts
    // with a capital and has at least one more letter or digit. The other groups are
    // non-capturing, so the key is group 1 in each pattern: Exception(L"GenErr1") yields GenErr1.
    const std::string quoted = "(?:L|kelvra_wstring\\(|Support::kelvra_wstring\\()?\"([A-Z][A-Za-z0-9]+)\"";
    const std::vector<std::regex> patterns = {
        std::regex("Exception\\(\\s*" + quoted),
        std::regex("(?:_ERROR|[Cc]omponentId?)\\s*,\\s*" + quoted),
        std::regex("\\bDIAG_[A-Z0-9_]+\\s*,\\s*" + quoted),
    };
    std::vector<std::string> files;
    ListSources(SOURCE_DIR + "/src", files);
    std::map<std::string, std::set<std::string> > keys;
    for (const std::string& file : files)
    {
        std::ifstream in(file);
        std::string line;
        // Patterns are applied to one line at a time, so a key is found only when it stands on the
        // same line as the text before it.
        while (std::getline(in, line))
        {
            if (line.find("Trace") != std::string::npos)
            {
                continue; // trace lines name functions, not keys
            }
            for (const std::regex& pattern : patterns)
            {
                for (std::sregex_iterator it(line.begin(), line.end(), pattern), end; it != end; ++it)
                {
                    // Stores the path relative to the source root, the + 1 dropping the slash,
                    // because the test compares its beginning with "src/zorbel/".
                    keys[(*it)[1]].insert(file.substr(SOURCE_DIR.size() + 1));
                }
            }
        }
    }
    return keys;
}

class MessageCatalogueTest : public ::testing::Test
{
protected:
    // Members are built in declaration order: the log, the services that use it, then the source.
    // The shared pointer comes last since it takes over the raw pointer, and so it is the first to
    // be destroyed, while services and log still exist.
    MessageCatalogueTest() : m_services(&m_log, MESSAGE_DIR), m_source(new DSIMessageSource(true))
    {
        m_source->SetVendorName(kelvra_wstring("Zorbel"));
        m_source->RegisterMessages("ZMessages", DRIVER_COMPONENT);
    }

    // Returns the native error code, or -1 when the lookup fails; the text then holds the reason,
    // which the tests print.
    int32_t Lookup(const std::string& key, int component, std::string& text)
    {
        kelvra_wstring wide;
        int32_t code = -1;
        m_source->LoadMessage("en-US", kelvra_wstring(key.c_str()), component, wide, code);
        text = wide.GetAsAnsiString(Kelvra::Support::ENC_UTF_8);
        return code;
    }

    RecordingLogger m_log;
    ScopedDriverServices m_services;
    DSIMessageSource* m_source;
    SharedPtr<Kelvra::Support::IMessageSource> m_hold{m_source};
};

TEST_F(MessageCatalogueTest, EveryKeyTheCodeUsesResolves)
{
    const std::map<std::string, std::set<std::string> > keys = KeysUsedBySources();
    ASSERT_GT(keys.size(), 20u) << "the source scan found almost nothing";
    for (const auto& entry : keys)
    {
        bool driverOnly = true;
        bool sqlEngineOnly = true;
        for (const std::string& file : entry.second)
        {
            // 11 and 14 are the lengths of the two prefixes. One file outside the directory turns
            // the flag off for good, and since a key has at least one file, both flags cannot stay
            // true.
            driverOnly = driverOnly && file.compare(0, 11, "src/zorbel/") == 0;
            sqlEngineOnly = sqlEngineOnly && file.compare(0, 14, "src/sqlengine/") == 0;
        }
        std::string text;
        // A key used only by the driver is looked up under 101 and one used only by the SQL engine
        // under 4. A key shared between them, or used elsewhere, must be in the framework's
        // messages.
        const int component = driverOnly ? DRIVER_COMPONENT : (sqlEngineOnly ? SQLENGINE_COMPONENT : 1);
        EXPECT_NE(-1, Lookup(entry.first, component, text))
            << "The key " << entry.first << " (used in " << *entry.second.begin()
            << ") has no en-US message: add it to resources/messages/en-US/"
            << (driverOnly ? "ZMessages.xml" : (sqlEngineOnly ? "SQLEngineMessages.xml" : "ODBCMessages.xml"))
            << ". " << text;
    }
}

TEST_F(MessageCatalogueTest, FrameworkKeysResolveUnderEveryFrameworkComponent)
{
    std::string text;
    for (int component : {1, 2, 3})
    {
        EXPECT_NE(-1, Lookup("GenErr1", component, text)) << text;
        EXPECT_NE(-1, Lookup("FuncNotSupported", component, text)) << text;
        EXPECT_NE(-1, Lookup("InvalidAttrIdent", component, text)) << text;
    }
    Lookup("DSIConnPropNotFound", 2, text);
    // The vendor and component prefix, a space and the parenthesis before the native code make 15
    // characters.
    EXPECT_EQ("[Zorbel][DSI] (", text.substr(0, 15));

    kelvra_wstring wide;
    int32_t code = 0;
    m_source->LoadMessage("en-US", kelvra_wstring("DSIConnPropNotFound"), 2, {kelvra_wstring("42")}, wide, code);
    // The parameter must have replaced its placeholder inside the sentence.
    EXPECT_NE(std::string::npos, wide.GetAsAnsiString(Kelvra::Support::ENC_UTF_8).find(" 42 ")) << code;
    for (const char* key : {"ZCurlErr", "ZServerError", "InvalidSelectStatement"})
    {
        EXPECT_NE(-1, Lookup(key, DRIVER_COMPONENT, text)) << key << ": " << text;
    }
    for (const char* key : {"ParsingFailure", "ReservedKeywordUsed", "InvalidSqlDataTypeSpecified"})
    {
        EXPECT_NE(-1, Lookup(key, 4, text)) << key << ": " << text;
    }
}

TEST_F(MessageCatalogueTest, EveryInstalledFileParsesCompletely)
{
    // A key no file holds forces each reader through its whole file.
    std::string text;
    for (int component : {1, 4, 5, 7, 11, DRIVER_COMPONENT})
    {
        Lookup("NoSuchKeyAnywhere", component, text);
        EXPECT_NE(std::string::npos, text.find("Message not found in file")) << component << ": " << text;
    }
    // Catches problems that a reader only logged and that the returned text did not show.
    for (const std::string& line : m_log.m_lines)
    {
        EXPECT_EQ(std::string::npos, line.find("ERROR")) << line;
    }
}

} // namespace
