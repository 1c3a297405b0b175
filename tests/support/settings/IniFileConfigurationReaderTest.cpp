#include "support/exceptions/ErrorException.h"
#include "support/exceptions/ProductException.h"
#include "support/files/TextFile.h"
#include "support/settings/IniFileConfigurationReader.h"
#include "testlib/TempDir.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

using namespace Kelvra::Support;
using KelvraTest::TempDir;
using KelvraTest::WriteAll;

namespace
{

std::string Narrow(const kelvra_wstring& text)
{
    return text.IsNull() ? "<null>" : text.GetAsAnsiString(ENC_UTF_8);
}

kelvra_wstring Wide(const std::string& utf8)
{
    kelvra_wstring result;
    result.SetFromUTF8(utf8);
    return result;
}

// The maps as "[SECTION] KEY=value; ...", sections and keys in map order.
std::string Show(const IniFileConfigurationReader::SectionMap& sections)
{
    std::string out;
    for (const auto& section : sections)
    {
        out += "[" + Narrow(section.first) + "]";
        for (const auto& entry : section.second)
        {
            out += " " + Narrow(entry.first) + "=" + entry.second.GetStringValue() + ";";
        }
    }
    return out;
}

std::string Show(const IniFileConfigurationReader::KeyValueMap& keys)
{
    std::string out;
    for (const auto& entry : keys)
    {
        out += Narrow(entry.first) + "=" + entry.second.GetStringValue() + ";";
    }
    return out;
}

// Sets HOME for one scope.
class ScopedHome
{
public:
    explicit ScopedHome(const char* value)
    {
        const char* old = std::getenv("HOME");
        m_hadOld = old != nullptr;
        if (m_hadOld)
        {
            m_old = old;
        }
        if (value == nullptr)
        {
            unsetenv("HOME");
        }
        else
        {
            setenv("HOME", value, 1);
        }
    }
    ~ScopedHome()
    {
        if (m_hadOld)
        {
            setenv("HOME", m_old.c_str(), 1);
        }
        else
        {
            unsetenv("HOME");
        }
    }

private:
    bool m_hadOld;
    std::string m_old;
};

class IniParse : public ::testing::Test
{
protected:
    // The whole file, or "!<key>|<path>|<line>" for the error it raised.
    std::string Parse(const std::string& text, const kelvra_wstring* filter = nullptr, bool keepCase = false)
    {
        WriteAll(m_dir / "t.ini", text);
        IniFileConfigurationReader reader(keepCase);
        IniFileConfigurationReader::SectionMap sections;
        try
        {
            EXPECT_TRUE(reader.LoadConfiguration(sections, Wide(m_dir.Path()), kelvra_wstring("t.ini"), filter));
        }
        catch (const ProductException& e)
        {
            std::string out = "!" + Narrow(e.GetMessageKeyOrText());
            for (const kelvra_wstring& param : e.GetMessageParams())
            {
                out += "|" + Narrow(param);
            }
            return out;
        }
        return Show(sections);
    }

    std::string Error(int line) { return "!IniParseError|" + (m_dir / "t.ini") + "|" + std::to_string(line); }

    TempDir m_dir;
};

} // namespace

TEST_F(IniParse, WholeFileTexts)
{
    struct Case
    {
        std::string text;
        std::string expected; // "!N": parse error on line N
    };
    const Case cases[] = {
        {"", ""},
        {"# only a comment\n\n   \n", ""},
        {"top=1\n[Driver]\nLogLevel = 4\n", "[<null>] TOP=1;[DRIVER] LOGLEVEL=4;"},
        {"[s]\nkey=\n", "[S] KEY=;"},
        {"[s]\na=b=c\n", "[S] A=b=c;"},
        {"[s]\nk = 'abc'\n", "[S] K=abc;"},
        {"[s]\nk = \"  spaced  \"\n", "[S] K=  spaced  ;"},
        {"[s]\nk = \"\n", "[S] K=\";"},
        {"[s]\nk = '\n", "[S] K=';"},
        {"[s]\nk = a'b'c\n", "[S] K=a'b'c;"},
        {"[s]\nk = ''\n", "[S] K=;"},
        {"[s]\nk = v ; trailing comment\nj=w#x\n", "[S] J=w; K=v;"},
        {"[s]\n\tk\t=\tv \r\n", "[S] K=v;"},
        {"[ Driver ]\nk=v\n", "[ DRIVER ] K=v;"},
        {"[s]\nLogLevel=4\nx=1\nLOGLEVEL=6\n", "[S] LOGLEVEL=6; X=1;"},
        {"[a]\nk=1\n[b]\nk=2\n[A]\nj=3\n", "[A] J=3; K=1;[B] K=2;"},
        {"[s]\nlast=line", "[S] LAST=line;"},
        {"[s]\nk=caf\xC3\xA9\n", "[S] K=caf\xC3\xA9;"},
        {"[]\nk=v\n", "[] K=v;"},
        // Errors, with the line that caused them.
        {"[s]\nkey\n", "!2"},
        {"[s]\n=value\n", "!2"},
        {"[s]\njust text\n", "!2"},
        {"[s]\nk = \"a;b\"\n", "!2"},
        {"[s]\nk = 'ab'c'\n", "!2"},
        {"[s]\nk = 'abc\n", "!2"},
        {"[s]\nk = \"abc'\n", "!2"},
        {"[s\n", "!1"},
        {"#1\n#2\n;3\n#4\n\n#6\nbroken\n", "!7"},
        {"[s]\nok=1\n\nbad\nok2=2\n", "!4"},
    };
    for (const Case& c : cases)
    {
        const std::string expected = c.expected.size() > 1 && c.expected[0] == '!' && c.expected[1] != 'I'
                                         ? Error(std::stoi(c.expected.substr(1)))
                                         : c.expected;
        EXPECT_EQ(expected, Parse(c.text)) << c.text;
    }
}

TEST_F(IniParse, FilterAndKeyCase)
{
    const std::string text = "above=1\n[DRIVER]\na=1\n[Other]\nb=2\n[driver]\nC=3\n[Driver]\nd=4\n";
    const kelvra_wstring filter("Driver");
    EXPECT_EQ("[DRIVER] A=1; C=3; D=4;", Parse(text, &filter));
    EXPECT_EQ("[DRIVER] a=1; C=3; d=4;", Parse(text, &filter, true));

    // The keys stored before a failing line stay in the caller's map.
    WriteAll(m_dir / "t.ini", "[x]\nk=1\n[y]\nbad\n");
    IniFileConfigurationReader reader(false);
    IniFileConfigurationReader::SectionMap sections;
    sections[kelvra_wstring("OLD")][kelvra_wstring("Z")] = Variant(std::string("9"));
    EXPECT_THROW(reader.LoadConfiguration(sections, Wide(m_dir.Path()), kelvra_wstring("t.ini"), nullptr),
                 ProductException);
    EXPECT_EQ("[OLD] Z=9;[X] K=1;", Show(sections));
}

TEST_F(IniParse, SingleSection)
{
    WriteAll(m_dir / "t.ini", "[driver]\nLogPath=/var/log\n[other]\nx=1\n");
    IniFileConfigurationReader reader(false);
    const kelvra_wstring driver("Driver");
    const kelvra_wstring missing("Missing");

    IniFileConfigurationReader::KeyValueMap keys;
    keys[kelvra_wstring("STALE")] = Variant(std::string("1"));
    EXPECT_TRUE(reader.LoadConfiguration(keys, Wide(m_dir.Path()), kelvra_wstring("t.ini"), &driver, false));
    EXPECT_EQ("LOGPATH=/var/log;", Show(keys));
    EXPECT_EQ("/var/log", keys[kelvra_wstring("logpath")].GetStringValue());
    EXPECT_EQ(VARIANT_STRING, keys[kelvra_wstring("logpath")].GetValueType());

    EXPECT_TRUE(reader.LoadConfiguration(keys, Wide(m_dir.Path()), kelvra_wstring("t.ini"), &missing, false));
    EXPECT_TRUE(keys.empty());

    // No file: false, map untouched. A parse error: raised, map untouched.
    keys[kelvra_wstring("KEEP")] = Variant(std::string("1"));
    {
        ScopedHome home(m_dir.Path().c_str());
        EXPECT_FALSE(reader.LoadConfiguration(keys, Wide(m_dir.Path()), kelvra_wstring("none.ini"), &driver, false));
    }
    WriteAll(m_dir / "t.ini", "[driver]\nok=1\noops\n");
    EXPECT_THROW(reader.LoadConfiguration(keys, Wide(m_dir.Path()), kelvra_wstring("t.ini"), &driver, false),
                 ProductException);
    EXPECT_EQ("KEEP=1;", Show(keys));
}

TEST(IniSearch, OrderDirectoryHomeEtc)
{
    TempDir dir;
    TempDir home;
    ScopedHome scopedHome(home.Path().c_str());
    IniFileConfigurationReader reader(false);
    auto opened = [&reader](const kelvra_wstring& directory, const std::string& name) {
        std::unique_ptr<TextFile> file(reader.OpenIniFile(directory, Wide(name)));
        return file ? Narrow(file->GetName()) : std::string("<none>");
    };

    // /etc/hostname exists on every machine this runs on: it shows the system step.
    WriteAll(dir / "hostname", "d");
    WriteAll(home / ".hostname", "h");
    EXPECT_EQ(dir / "hostname", opened(Wide(dir.Path()), "hostname"));
    EXPECT_EQ(dir / "hostname", opened(Wide(dir.Path() + "/"), "hostname"));
    EXPECT_EQ(home / ".hostname", opened(Wide(dir.Path() + "/none"), "hostname"));
    EXPECT_EQ(home / ".hostname", opened(kelvra_wstring("$HOME"), "hostname"));
    EXPECT_EQ("/etc/hostname", opened(kelvra_wstring("$ETC"), "hostname"));
    std::remove((home / ".hostname").c_str());
    EXPECT_EQ("/etc/hostname", opened(Wide(dir.Path() + "/none"), "hostname"));
    EXPECT_EQ("<none>", opened(Wide(dir.Path() + "/none"), "kelvra_no_such.ini"));
    EXPECT_EQ("<none>", opened(kelvra_wstring("$ETC"), "kelvra_no_such.ini"));

    // A directory of that name is passed over.
    mkdir((dir / "sub").c_str(), 0755);
    mkdir((dir / "sub/hostname").c_str(), 0755);
    EXPECT_EQ("/etc/hostname", opened(Wide(dir / "sub"), "hostname"));

    // The root directory is a directory like any other.
    EXPECT_EQ("/etc/hostname", opened(kelvra_wstring("/"), "etc/hostname"));
}

// A file that is not a regular file within the bound is passed over like a
// missing one, the search goes on to the next step, and the note says why; a
// FIFO never blocks the open.
TEST(IniSearch, OnlyRegularFilesWithinTheBound)
{
    struct Case
    {
        const char* name;
        std::function<void(const std::string&)> make;
        std::string note; // after "configuration file <path>"; empty: read
    };
    const std::string atBound(static_cast<size_t>(IniFileConfigurationReader::MAX_FILE_SIZE), '#');
    const Case cases[] = {
        {"regular", [](const std::string& path) { WriteAll(path, "[driver]\nk=d\n"); }, ""},
        {"at the bound", [&atBound](const std::string& path) { WriteAll(path, "[driver]\nk=d\n" + atBound.substr(13)); },
         ""},
        {"past the bound", [&atBound](const std::string& path) { WriteAll(path, atBound + "\n"); },
         " holds more than 1048576 bytes: not read"},
        {"fifo", [](const std::string& path) { ASSERT_EQ(0, mkfifo(path.c_str(), 0600)); },
         " is a FIFO, not a regular file: not read"},
        {"directory", [](const std::string& path) { ASSERT_EQ(0, mkdir(path.c_str(), 0700)); },
         " is a directory, not a regular file: not read"},
        {"link to a device", [](const std::string& path) { ASSERT_EQ(0, symlink("/dev/zero", path.c_str())); },
         " is a character device, not a regular file: not read"},
        {"unreadable", [](const std::string& path) {
             WriteAll(path, "[driver]\nk=d\n");
             chmod(path.c_str(), 0);
         },
         geteuid() == 0 ? "" : " cannot be opened (Permission denied): not read"},
    };
    for (const Case& c : cases)
    {
        TempDir dir;
        TempDir home;
        ScopedHome scopedHome(home.Path().c_str());
        WriteAll(home / ".t.ini", "[driver]\nk=home\n");
        c.make(dir / "t.ini");
        IniFileConfigurationReader reader(false);
        IniFileConfigurationReader::KeyValueMap keys;
        const kelvra_wstring section("Driver");
        ASSERT_TRUE(reader.LoadConfiguration(keys, Wide(dir.Path()), kelvra_wstring("t.ini"), &section, false))
            << c.name;
        EXPECT_EQ(c.note.empty() ? "K=d;" : "K=home;", Show(keys)) << c.name;
        const std::vector<std::string> expected =
            c.note.empty() ? std::vector<std::string>() : std::vector<std::string>{"configuration file " +
                                                                                    (dir / "t.ini") + c.note};
        EXPECT_EQ(expected, reader.GetNotes()) << c.name;
    }
}

TEST(IniSearch, NeverTheCurrentDirectory)
{
    TempDir dir;
    TempDir home;
    ScopedHome scopedHome(home.Path().c_str());
    WriteAll(dir / "planted.ini", "[driver]\nODBCInstLib=/tmp/evil.so\n");
    char previous[4096];
    ASSERT_NE(nullptr, getcwd(previous, sizeof previous));
    ASSERT_EQ(0, chdir(dir.Path().c_str()));
    IniFileConfigurationReader reader(false);
    std::unique_ptr<TextFile> bare(reader.OpenIniFile(kelvra_wstring(""), kelvra_wstring("planted.ini")));
    std::unique_ptr<TextFile> relative(reader.OpenIniFile(kelvra_wstring("."), kelvra_wstring("planted.ini")));
    {
        // A relative HOME would lead back to the current directory too.
        ScopedHome dotHome(".");
        WriteAll(dir / ".planted.ini", "[driver]\n");
        std::unique_ptr<TextFile> viaHome(reader.OpenIniFile(kelvra_wstring(""), kelvra_wstring("planted.ini")));
        EXPECT_EQ(nullptr, viaHome.get());
    }
    ASSERT_EQ(0, chdir(previous));
    EXPECT_EQ(nullptr, bare.get());
    EXPECT_EQ(nullptr, relative.get());
}

TEST(IniSearch, UnsetHomeSkipsTheHomeStep)
{
    ScopedHome scopedHome(nullptr);
    IniFileConfigurationReader reader(false);
    std::unique_ptr<TextFile> file(reader.OpenIniFile(kelvra_wstring(""), kelvra_wstring("hostname")));
    ASSERT_NE(nullptr, file.get());
    EXPECT_EQ("/etc/hostname", Narrow(file->GetName()));
}

// Random texts built from the characters the syntax gives meaning to: the parser
// either yields well-formed maps or names the first line that is not well-formed.
TEST_F(IniParse, SeededRandomTexts)
{
    const char alphabet[] = "[]==#;\"' \t\r\n\n\naaAbbZ\xFF";
    const size_t alphabetSize = sizeof alphabet - 1;
    unsigned int seed = 20261216;
    auto next = [&seed]() {
        seed = seed * 1103515245u + 12345u;
        return (seed >> 16) & 0x7FFF;
    };
    int errors = 0;
    for (int round = 0; round < 500; ++round)
    {
        std::string text;
        const unsigned int length = next() % 40;
        for (unsigned int i = 0; i < length; ++i)
        {
            text.push_back(alphabet[next() % alphabetSize]);
        }
        WriteAll(m_dir / "t.ini", text);
        IniFileConfigurationReader reader(false);
        IniFileConfigurationReader::SectionMap sections;
        try
        {
            ASSERT_TRUE(reader.LoadConfiguration(sections, Wide(m_dir.Path()), kelvra_wstring("t.ini"), nullptr));
        }
        catch (const ProductException& e)
        {
            ++errors;
            ASSERT_EQ("IniParseError", Narrow(e.GetMessageKeyOrText())) << text;
            ASSERT_EQ(2u, e.GetMessageParams().size());
            const int line = std::stoi(Narrow(e.GetMessageParams()[1]));
            // Every line before the reported one parses.
            size_t cut = 0;
            for (int n = 1; n < line; ++n)
            {
                cut = text.find('\n', cut);
                ASSERT_NE(std::string::npos, cut) << text;
                ++cut;
            }
            EXPECT_EQ(Parse(text.substr(0, cut)).find("!"), std::string::npos) << text;
            continue;
        }
        for (const auto& section : sections)
        {
            const std::string name = section.first.IsNull() ? std::string() : section.first.GetAsAnsiString(ENC_UTF_8);
            EXPECT_EQ(std::string::npos, name.find_first_of("#;abz")) << text;
            for (const auto& entry : section.second)
            {
                const std::string key = Narrow(entry.first);
                const std::string value = entry.second.GetStringValue();
                ASSERT_FALSE(key.empty()) << text;
                EXPECT_EQ(std::string::npos, key.find_first_of("#;=ab\n")) << text;
                EXPECT_NE(' ', key.front());
                EXPECT_NE(' ', key.back());
                EXPECT_EQ(std::string::npos, value.find_first_of("#;\n")) << text;
            }
        }
    }
    // The alphabet makes both outcomes common.
    EXPECT_GT(errors, 50) << errors;
    EXPECT_LT(errors, 450);
}
