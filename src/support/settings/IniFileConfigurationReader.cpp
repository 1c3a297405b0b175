#include "support/settings/IniFileConfigurationReader.h"

#include "support/exceptions/ErrorException.h"
#include "support/exceptions/KelvraThrow.h"
#include "support/exceptions/ProductException.h"
#include "support/files/TextFile.h"
#include "support/numbers/NumberConverter.h"
#include "support/text/StringUtilities.h"

#include <cstdlib>
#include <memory>
#include <string>
#include <sys/stat.h>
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

void Trim(std::string& text)
{
    RTrim(text);
    LTrim(text);
}

// Removes enclosing quotes from a value; a quote that closes early, or never,
// is a syntax error. One quote character alone stays as it is.
void Unquote(std::string& value)
{
    if (value.size() < 2 || (value[0] != '"' && value[0] != '\''))
    {
        return;
    }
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

    const bool fromHome = directory == homeMarker;
    const bool etcOnly = directory == etcMarker;
    if (!fromHome && !etcOnly && !directory.IsEmpty() && directory.CodeUnitAt(0) == u'/')
    {
        const bool endsWithSlash = directory.CodeUnitAt(directory.GetLength() - 1) == u'/';
        candidates.push_back(directory + kelvra_wstring(endsWithSlash ? "" : "/") + fileName);
    }
    if (!etcOnly)
    {
        const char* home = std::getenv("HOME");
        if (home != nullptr && home[0] == '/')
        {
            candidates.push_back(kelvra_wstring(std::string(home)) + kelvra_wstring("/.") + fileName);
        }
    }
    candidates.push_back(kelvra_wstring("/etc/") + fileName);

    for (const kelvra_wstring& candidate : candidates)
    {
        // A directory opens for reading but reads as nothing: it would end the
        // search with an empty configuration.
        struct stat info;
        if (stat(candidate.GetAsAnsiString(kelvra_wstring::s_appCharEncoding).c_str(), &info) == 0 &&
            S_ISDIR(info.st_mode))
        {
            continue;
        }
        try
        {
            return new TextFile(candidate, OPENMODE_READONLY);
        }
        catch (const ProductException& e)
        {
            if (e.GetMessageKeyOrText() != kelvra_wstring("CannotOpenFile"))
            {
                throw;
            }
        }
    }
    return nullptr;
}

bool IniFileConfigurationReader::LoadConfiguration(SectionMap& out, const kelvra_wstring& directory,
                                                   const kelvra_wstring& fileName,
                                                   const kelvra_wstring* sectionFilter)
{
    std::unique_ptr<TextFile> file(OpenIniFile(directory, fileName));
    if (!file)
    {
        return false;
    }

    kelvra_wstring filter;
    if (sectionFilter != nullptr)
    {
        filter = *sectionFilter;
        filter.ToUpper();
    }

    long long lineNumber = 0;
    try
    {
        kelvra_wstring currentSection;
        std::string line;
        while (file->ReadLine(line))
        {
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

            if (sectionFilter != nullptr && !(currentSection == filter))
            {
                continue;
            }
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
    KeyValueMap copy = loaded[name];
    out.swap(copy);
    return true;
}

} // namespace Support
} // namespace Kelvra
