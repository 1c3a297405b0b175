/*
 * Finds one INI file among a few fixed places and turns its text into a map of sections, each a
 * map of keys to values. The single-section LoadConfiguration runs on top of the section-map one,
 * which calls OpenIniFile, then ReadWhole, then parses the text line by line. OpenIniFile empties
 * the notes at the start of a search and both it and ReadWhole add to them, so they must be
 * fetched before the next load.
 */
#include "support/settings/IniFileConfigurationReader.h"

#include "support/exceptions/ErrorException.h"
#include "support/exceptions/KelvraThrow.h"
#include "support/exceptions/ProductException.h"
#include "support/files/TextFile.h"
#include "support/numbers/NumberConverter.h"
#include "support/text/StringUtilities.h"
#include "tools/kelvra_wopen.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <memory>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace Kelvra {
namespace Support {

namespace
{

// Thrown inside the parse loop only; turned into "IniParseError" with the path
// and line by the loop's handler.
struct SyntaxError
{
};

// The start of what is said about a file that is passed over.
std::string Named(const kelvra_wstring& path)
{
    return "configuration file " + path.GetAsAnsiString(ENC_UTF_8);
}

const std::string& TooLarge()
{
    // Built on the first call and kept for the life of the process, so the returned reference
    // stays valid.
    static const std::string s_text =
        " holds more than " + std::to_string(IniFileConfigurationReader::MAX_FILE_SIZE) + " bytes: not read";
    return s_text;
}

// Why a file of this type and size is not read; empty when it is read.
std::string Unusable(const struct stat& info)
{
    const char* const kind = kelvra_file_kind(info.st_mode);
    if (kind == nullptr)
    {
        // The bound itself is allowed: a file of 1048576 bytes is read, one of 1048577 is not.
        return info.st_size > IniFileConfigurationReader::MAX_FILE_SIZE ? TooLarge() : std::string();
    }
    return std::string(" is ") + kind + ", not a regular file: not read";
}

void Trim(std::string& text)
{
    RTrim(text);
    LTrim(text);
}

// Removes enclosing quotes from a value; a quote that closes early, or never,
// is a syntax error. One quote character alone stays as it is.
void Unquote(std::string& value)
{
    // The size test comes first, so value[0] is not looked at in an empty value.
    if (value.size() < 2 || (value[0] != '"' && value[0] != '\''))
    {
        return;
    }
    // The next quote of the same kind has to be the last character. For "a"b" it is found at index
    // 2 while the last index is 4, so the value is refused; the other kind of quote inside is
    // plain text. Two quotes alone give an empty value.
    const size_t close = value.find(value[0], 1);
    if (close != value.size() - 1)
    {
        throw SyntaxError();
    }
    value = value.substr(1, value.size() - 2);
}

} // namespace

IniFileConfigurationReader::IniFileConfigurationReader(bool keepKeyCase) : m_keepKeyCase(keepKeyCase)
{
}

IniFileConfigurationReader::~IniFileConfigurationReader()
{
}

TextFile* IniFileConfigurationReader::OpenIniFile(const kelvra_wstring& directory, const kelvra_wstring& fileName)
{
    const kelvra_wstring homeMarker("$HOME");
    const kelvra_wstring etcMarker("$ETC");
    std::vector<kelvra_wstring> candidates;
    m_notes.clear();

    const bool fromHome = directory == homeMarker;
    const bool etcOnly = directory == etcMarker;
    if (!fromHome && !etcOnly && !directory.IsEmpty() && directory.CodeUnitAt(0) == u'/')
    {
        // Avoids a doubled slash: the directory "/" with "x.ini" gives "/x.ini", and "/opt" gives
        // "/opt/x.ini".
        const bool endsWithSlash = directory.CodeUnitAt(directory.GetLength() - 1) == u'/';
        candidates.push_back(directory + kelvra_wstring(endsWithSlash ? "" : "/") + fileName);
    }
    if (!etcOnly)
    {
        const char* home = std::getenv("HOME");
        if (home != nullptr && home[0] == '/')
        {
            // The file in the home directory is a hidden one: with HOME "/home/u", "x.ini" becomes
            // "/home/u/.x.ini".
            candidates.push_back(kelvra_wstring(std::string(home)) + kelvra_wstring("/.") + fileName);
        }
    }
    candidates.push_back(kelvra_wstring("/etc/") + fileName);

    for (const kelvra_wstring& candidate : candidates)
    {
        const std::string path = candidate.GetAsAnsiString(ENC_UTF_8);
        const std::string shown = Named(candidate);
        // A look before the open spares a device the open's side effects; the
        // descriptor's own type and size decide, whatever the name leads to by then.
        struct stat info;
        // A name that cannot be examined here counts as missing and leaves no note.
        if (stat(path.c_str(), &info) != 0)
        {
            continue;
        }
        std::string unusable = Unusable(info);
        if (!unusable.empty())
        {
            m_notes.push_back(shown + unusable);
            continue;
        }
        const int descriptor = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
        if (descriptor < 0)
        {
            // errno is saved at once, since the string work below may change it.
            const int error = errno;
            // These two codes mean the file went away after the look above, so it is treated as
            // missing, without a note.
            if (error != ENOENT && error != ENOTDIR)
            {
                m_notes.push_back(shown + " cannot be opened (" + std::strerror(error) + "): not read");
            }
            continue;
        }
        // When fstat fails, the right-hand side is not evaluated and unusable is still empty from
        // the check above. The note below tells the two failures apart by that.
        if (fstat(descriptor, &info) != 0 || !(unusable = Unusable(info)).empty())
        {
            close(descriptor);
            m_notes.push_back(shown + (unusable.empty() ? std::string(" cannot be examined: not read") : unusable));
            continue;
        }
        FILE* stream = fdopen(descriptor, "r");
        if (stream == nullptr)
        {
            // Until fdopen succeeds the descriptor belongs to this method and has to be closed by
            // hand; afterwards it belongs to the stream.
            close(descriptor);
            continue;
        }
        return new TextFile(candidate, stream, true);
    }
    return nullptr;
}

bool IniFileConfigurationReader::ReadWhole(TextFile& file, std::string& content)
{
    // One byte past the bound tells a file that grew since it was examined.
    content.clear();
    char buffer[65536];
    int64_t count;
    while ((count = file.Read(buffer, sizeof buffer)) > 0)
    {
        content.append(buffer, static_cast<size_t>(count));
        // Tested after each chunk, so content passes the bound by at most one buffer before it is
        // dropped.
        if (static_cast<int64_t>(content.size()) > MAX_FILE_SIZE)
        {
            m_notes.push_back(Named(file.GetName()) + TooLarge());
            content.clear();
            return false;
        }
    }
    return true;
}

bool IniFileConfigurationReader::LoadConfiguration(SectionMap& out, const kelvra_wstring& directory,
                                                   const kelvra_wstring& fileName,
                                                   const kelvra_wstring* sectionFilter)
{
    // Declared outside the try block because the handler below still asks the file for its name.
    // The pointer deletes the file on every way out, exceptions included.
    std::unique_ptr<TextFile> file(OpenIniFile(directory, fileName));
    if (!file)
    {
        return false;
    }

    kelvra_wstring filter;
    if (sectionFilter != nullptr)
    {
        filter = *sectionFilter;
        // Section names are upper-cased as they are parsed, so the filter has to be upper-cased
        // too before the two are compared.
        filter.ToUpper();
    }

    std::string content;
    // A file that outgrew the bound gives the same result as no file: false, with out untouched.
    if (!ReadWhole(*file, content))
    {
        return false;
    }

    long long lineNumber = 0;
    try
    {
        kelvra_wstring currentSection;
        std::string line;
        // Lines end at a line feed, which is not part of them; the last line
        // needs none.
        for (size_t start = 0; start < content.size();)
        {
            size_t end = content.find('\n', start);
            if (end == std::string::npos)
            {
                end = content.size();
            }
            line.assign(content, start, end - start);
            // Without a final line feed this passes the end and stops the loop: "a=1" has size 3,
            // end is 3 and start becomes 4. With one, start equals the size, so no extra empty
            // line is counted.
            start = end + 1;
            ++lineNumber;
            const size_t comment = line.find_first_of("#;");
            if (comment != std::string::npos)
            {
                line.erase(comment);
            }
            Trim(line);
            if (line.empty())
            {
                continue;
            }
            if (line.front() == '[' && line.back() == ']' && line.size() >= 2)
            {
                std::string name = line.substr(1, line.size() - 2);
                StrToUpper(name);
                currentSection = kelvra_wstring(name);
                continue;
            }

            const size_t equals = line.find('=');
            // The line is already trimmed, so an equals sign at index 0 means there is no key.
            // "k=" is accepted and stores an empty value, and "a=b=c" gives the key "a" and the
            // value "b=c".
            if (equals == std::string::npos || equals == 0)
            {
                throw SyntaxError();
            }
            std::string key = line.substr(0, equals);
            std::string value = line.substr(equals + 1);
            Trim(key);
            Trim(value);
            if (!m_keepKeyCase)
            {
                StrToUpper(key);
            }
            Unquote(value);

            // Sections are filtered after the syntax checks, so a broken line in a section nobody
            // asked for still fails the load.
            if (sectionFilter != nullptr && !(currentSection == filter))
            {
                continue;
            }
            // A repeated key keeps its last value. The map ignores case, so "Host" and "HOST"
            // share one entry even when key case is kept. A section enters the map with its first
            // stored key.
            out[currentSection][kelvra_wstring(key)] = Variant(value);
        }
    }
    catch (...)
    {
        // Whatever failed inside the loop, the caller learns which file and line.
        KLTHROW(ProductException(kelvra_wstring("IniParseError"),
                                 {file->GetName(), NumberConverter::ConvertIntNativeToWString(lineNumber)}));
    }
    return true;
}

bool IniFileConfigurationReader::LoadConfiguration(KeyValueMap& out, const kelvra_wstring& directory,
                                                   const kelvra_wstring& fileName, const kelvra_wstring* section,
                                                   bool)
{
    kelvra_wstring name;
    if (section != nullptr)
    {
        name = *section;
        name.ToUpper();
    }
    SectionMap loaded;
    if (!LoadConfiguration(loaded, directory, fileName, section != nullptr ? &name : nullptr))
    {
        return false;
    }
    // Indexing adds an empty map when the section is absent. With a null section the name stays
    // empty and picks the keys that stand before the first section header. Swapping in a finished
    // copy leaves out alone until everything has succeeded.
    KeyValueMap copy = loaded[name];
    out.swap(copy);
    return true;
}

} // namespace Support
} // namespace Kelvra
