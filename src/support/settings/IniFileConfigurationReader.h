#ifndef KELVRA_SUPPORT_SETTINGS_INIFILECONFIGURATIONREADER_H
#define KELVRA_SUPPORT_SETTINGS_INIFILECONFIGURATIONREADER_H

#include "support/text/kelvra_wstring.h"
#include "support/settings/Variant.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace Kelvra {
namespace Support {

class TextFile;

/// Finds one INI-style configuration file and parses it into sections of keys
/// and values. Each call opens, reads, parses and closes the file.
///
/// Only a regular file of at most MAX_FILE_SIZE bytes is read: a FIFO, a
/// device, a directory or a larger file is passed over as if it were missing,
/// and GetNotes() says why. The file is opened without blocking (a FIFO never
/// holds the open) and judged by the descriptor that was opened.
///
/// Syntax: a comment starts at the first '#' or ';' anywhere on a line (inside
/// quotes too); lines are trimmed; "[name]" starts a section (its ASCII letters
/// upper-cased, inner blanks kept); "key = value" pairs, split at the first '=';
/// a value wholly enclosed in double quotes or apostrophes loses them. A line
/// that fits none of this raises "IniParseError" with the file's path and the
/// line's number.
class IniFileConfigurationReader
{
public:
    typedef std::map<kelvra_wstring, Variant, kelvra_wstring::CaseInsensitiveComparator> KeyValueMap;
    typedef std::map<kelvra_wstring, KeyValueMap, kelvra_wstring::CaseInsensitiveComparator> SectionMap;

    /// The most bytes a configuration file may hold.
    static const int64_t MAX_FILE_SIZE = 1048576;

    /// keepKeyCase false: every key's ASCII letters are upper-cased before it
    /// is stored. Names and keys fold alike in every locale.
    explicit IniFileConfigurationReader(bool keepKeyCase);
    virtual ~IniFileConfigurationReader();

    /// Loads one section (matched without regard to case) into out, which is
    /// cleared first; a file without that section gives an empty map. False when
    /// no candidate file opens (out is then untouched). On a parse error out is
    /// untouched too.
    bool LoadConfiguration(KeyValueMap& out, const kelvra_wstring& directory, const kelvra_wstring& fileName,
                           const kelvra_wstring* section, bool unused);

    /// Loads the whole file, or only the keys of sectionFilter when it is not
    /// null, adding to or overwriting entries of out. False when no candidate
    /// file opens. After a parse error out keeps what the earlier lines stored.
    bool LoadConfiguration(SectionMap& out, const kelvra_wstring& directory, const kelvra_wstring& fileName,
                           const kelvra_wstring* sectionFilter);

    /// The search: directory + "/" + fileName, then $HOME/.fileName, then
    /// /etc/fileName; the first that is a regular file within MAX_FILE_SIZE and
    /// opens for reading. The directory "$HOME" starts at the second step and
    /// "$ETC" tries the last alone. An empty or relative directory skips the
    /// first step (and an unset or relative HOME the second): the search never
    /// resolves against the current directory. Returns a new open file that the
    /// caller deletes, or null.
    TextFile* OpenIniFile(const kelvra_wstring& directory, const kelvra_wstring& fileName);

    /// Why the last search passed over files that exist, one sentence each
    /// ("configuration file <path> is a FIFO, not a regular file: not read").
    const std::vector<std::string>& GetNotes() const { return m_notes; }

private:
    /// The file's bytes, at most MAX_FILE_SIZE of them; false (with a note)
    /// when it holds more by the time it is read.
    bool ReadWhole(TextFile& file, std::string& content);

    bool m_keepKeyCase;
    std::vector<std::string> m_notes;
};

} // namespace Support
} // namespace Kelvra

#endif
