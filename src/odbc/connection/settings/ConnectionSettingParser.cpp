#include "odbc/connection/settings/ConnectionSettingParser.h"

#include "odbc/diagnostics/ODBCInternalException.h"
#include "odbc/utilities/MalformedTextException.h"
#include "support/exceptions/ErrorException.h"
#include "support/numbers/NumberConverter.h"
#include "support/security/SecretSettingNames.h"
#include "support/text/EncodingInfo.h"
#include "support/text/StrictTextDecoder.h"

#include <string>
#include <vector>

namespace Kelvra {
namespace ODBC {

using namespace Kelvra::Support;

const kelvra_wstring ConnectionSettingParser::DRIVER_STR("DRIVER");
const kelvra_wstring ConnectionSettingParser::DSN_STR("DSN");
const kelvra_wstring ConnectionSettingParser::KEYVALUE_SEPARATOR_STR("=");
const kelvra_wstring ConnectionSettingParser::KEYVALUE_TERMINATOR_STR(";");

namespace {

bool IsBlank(char c)
{
    return c == ' ' || (c >= 9 && c <= 13);
}

[[noreturn]] void ThrowInvalid(size_t position)
{
    // The position (a byte offset in the UTF-8 text) tells the application where to look.
    throw ODBCInternalException(kelvra_wstring("InvalidConnStr"),
                                std::vector<kelvra_wstring>(1, NumberConverter::ConvertUIntNativeToWString(position)));
}

kelvra_wstring FromUtf8(const std::string& text)
{
    kelvra_wstring out;
    out.SetFromUTF8(text);
    return out;
}

std::string Trim(const std::string& text)
{
    size_t begin = 0;
    size_t end = text.size();
    while (begin < end && IsBlank(text[begin]))
    {
        ++begin;
    }
    while (end > begin && IsBlank(text[end - 1]))
    {
        --end;
    }
    return text.substr(begin, end - begin);
}

bool IsContinuation(char c)
{
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

// The longest a message shows of an attribute's name.
const size_t SHOWN_NAME_BYTES = 64;

// An attribute's name as a message may show it. A name read from a string
// that is not well-formed (text without "=", a key cut by a NUL) may hold
// what was meant as a value: where a secret's name stands in it, the message
// shows no more than that name; a long one is cut at a whole character.
kelvra_wstring Shown(const std::string& name)
{
    const size_t secret = SecretSettingNames::EndOfSecretName(name);
    size_t keep = secret != std::string::npos ? secret : name.size();
    if (keep > SHOWN_NAME_BYTES)
    {
        keep = SHOWN_NAME_BYTES;
        while (keep > 0 && IsContinuation(name[keep]))
        {
            --keep;
        }
    }
    return FromUtf8(keep < name.size() ? name.substr(0, keep) + "..." : name);
}

// The 1-based character at a byte offset of UTF-8 text.
kelvra_wstring CharacterAt(const std::string& bytes, size_t offset)
{
    size_t characters = 1;
    for (size_t i = 0; i < offset && i < bytes.size(); ++i)
    {
        characters += IsContinuation(bytes[i]) ? 0 : 1;
    }
    return NumberConverter::ConvertUIntNativeToWString(characters);
}

// An attribute that cannot be read as written: 01S00, the connect fails.
[[noreturn]] void ThrowAttributeFault(const char* key, const std::string& name, const kelvra_wstring& where)
{
    throw ErrorException(DIAG_GENERAL_ERROR, ODBC_ERROR, kelvra_wstring(key),
                         std::vector<kelvra_wstring>{Shown(name), where}, -1, -1);
}

// One pair of the connection string as the grammar reads it.
struct Pair
{
    std::string key;
    std::string value;
    std::string written;
};

// Reads the pairs of a connection string's UTF-8 bytes, one at a time. A ";"
// outside braces always ends an attribute; whatever cannot be read as
// written is refused, naming the attribute, never read as part of another.
class Scanner
{
public:
    explicit Scanner(const std::string& bytes) : m_bytes(bytes), m_end(bytes.size()), m_pos(0) {}

    // The next pair; false at the end of the text.
    bool Next(Pair& pair)
    {
        SkipSeparators();
        if (m_pos == m_end)
        {
            return false;
        }
        const size_t start = m_pos;
        size_t i = m_pos;
        while (i < m_end && m_bytes[i] != '=' && m_bytes[i] != ';' && m_bytes[i] != '\0')
        {
            ++i;
        }
        const std::string name = Trim(m_bytes.substr(start, i - start));
        if (i < m_end && m_bytes[i] == '\0')
        {
            RaiseNul(name, i);
        }
        if (i == m_end || m_bytes[i] == ';')
        {
            ThrowAttributeFault("ConnStrAttrNoValue", name, CharacterAt(m_bytes, start));
        }
        if (name.empty())
        {
            ThrowInvalid(start);
        }
        pair.key = name;
        m_pos = i + 1;
        while (m_pos < m_end && IsBlank(m_bytes[m_pos]))
        {
            ++m_pos;
        }
        if (m_pos < m_end && m_bytes[m_pos] == '{')
        {
            ReadBraced(pair);
        }
        else
        {
            ReadPlain(pair);
        }
        m_previous = name;
        return true;
    }

private:
    void SkipSeparators()
    {
        while (m_pos < m_end && (IsBlank(m_bytes[m_pos]) || m_bytes[m_pos] == ';'))
        {
            ++m_pos;
        }
    }

    // A NUL where a key is read belongs to the key read so far, or, standing
    // between attributes, follows the attribute before it.
    [[noreturn]] void RaiseNul(const std::string& name, size_t at) const
    {
        if (name.empty() && !m_previous.empty())
        {
            ThrowAttributeFault("ConnStrNulAfterAttr", m_previous, CharacterAt(m_bytes, at));
        }
        ThrowAttributeFault("ConnStrAttrNul", name, CharacterAt(m_bytes, at));
    }

    void ReadBraced(Pair& pair)
    {
        const size_t open = m_pos;
        size_t i = m_pos + 1;
        pair.value.clear();
        while (true)
        {
            if (i >= m_end)
            {
                ThrowAttributeFault("ConnStrAttrOpenBrace", pair.key, CharacterAt(m_bytes, open));
            }
            if (m_bytes[i] == '\0')
            {
                ThrowAttributeFault("ConnStrAttrNul", pair.key, CharacterAt(m_bytes, i));
            }
            if (m_bytes[i] == '}')
            {
                if (i + 1 < m_end && m_bytes[i + 1] == '}')
                {
                    pair.value += '}';
                    i += 2;
                    continue;
                }
                break;
            }
            pair.value += m_bytes[i];
            ++i;
        }
        pair.written = m_bytes.substr(open, i - open + 1);
        m_pos = i + 1;
        while (m_pos < m_end && IsBlank(m_bytes[m_pos]))
        {
            ++m_pos;
        }
        if (m_pos < m_end && m_bytes[m_pos] == '\0')
        {
            ThrowAttributeFault("ConnStrAttrNul", pair.key, CharacterAt(m_bytes, m_pos));
        }
        if (m_pos < m_end && m_bytes[m_pos] != ';')
        {
            ThrowAttributeFault("ConnStrAttrAfterBrace", pair.key, CharacterAt(m_bytes, m_pos));
        }
    }

    void ReadPlain(Pair& pair)
    {
        const size_t terminator = m_bytes.find(';', m_pos);
        const size_t stop = terminator == std::string::npos ? m_end : terminator;
        const size_t nul = m_bytes.find('\0', m_pos);
        if (nul < stop)
        {
            ThrowAttributeFault("ConnStrAttrNul", pair.key, CharacterAt(m_bytes, nul));
        }
        pair.value = m_bytes.substr(m_pos, stop - m_pos);
        pair.written = pair.value;
        m_pos = stop;
    }

    const std::string& m_bytes;
    const size_t m_end;
    size_t m_pos;
    std::string m_previous;
};

// The attribute in which well-formed text that was cut short ends: the one
// whose key or value was being read, or, between attributes, the one before.
std::string AttributeAtEndOf(const std::string& bytes)
{
    std::string current;
    size_t pos = 0;
    const size_t end = bytes.size();
    while (true)
    {
        while (pos < end && (IsBlank(bytes[pos]) || bytes[pos] == ';'))
        {
            ++pos;
        }
        if (pos == end)
        {
            return current;
        }
        const size_t separator = bytes.find_first_of("=;", pos);
        current = Trim(bytes.substr(pos, (separator == std::string::npos ? end : separator) - pos));
        if (separator == std::string::npos || bytes[separator] == ';')
        {
            pos = separator == std::string::npos ? end : separator;
            continue;
        }
        pos = separator + 1;
        while (pos < end && IsBlank(bytes[pos]))
        {
            ++pos;
        }
        if (pos < end && bytes[pos] == '{')
        {
            for (++pos; pos < end; ++pos)
            {
                if (bytes[pos] == '}' && pos + 1 < end && bytes[pos + 1] == '}')
                {
                    ++pos;
                }
                else if (bytes[pos] == '}')
                {
                    break;
                }
            }
        }
        pos = bytes.find(';', pos);
        if (pos == std::string::npos)
        {
            return current;
        }
    }
}

void Emit(kelvra_wstring& out, const kelvra_wstring& key, const Variant& value)
{
    out += key;
    out += ConnectionSettingParser::KEYVALUE_SEPARATOR_STR;
    out += value.GetWStringValue().IsNull() ? kelvra_wstring("") : value.GetWStringValue();
    out += ConnectionSettingParser::KEYVALUE_TERMINATOR_STR;
}

} // namespace

bool ConnectionSettingParser::ParseConnectionString(const kelvra_wstring& text, SettingsMap& settingsMap,
                                                    SettingsMap& asTypedMap)
{
    if (text.IsNull())
    {
        ThrowInvalid(0);
    }
    const std::string bytes = text.GetAsAnsiString(ENC_UTF_8);
    Scanner scanner(bytes);
    bool decided = false;
    bool isDriverConnection = false;
    Pair pair;
    while (scanner.Next(pair))
    {
        kelvra_wstring key = FromUtf8(pair.key);
        key.ToUpper();
        if (!decided)
        {
            if (key == DRIVER_STR)
            {
                decided = true;
                isDriverConnection = true;
            }
            else if (key == DSN_STR)
            {
                decided = true;
            }
        }
        if (settingsMap.find(key) == settingsMap.end())
        {
            settingsMap[key] = Variant(FromUtf8(pair.value));
            asTypedMap[key] = Variant(FromUtf8(pair.written));
        }
    }
    return isDriverConnection;
}

void ConnectionSettingParser::RaiseNotText(const MalformedTextException& fault)
{
    RaiseNotText(fault, FromUtf8(AttributeAtEndOf(fault.GetTextBefore().GetAsAnsiString(ENC_UTF_8))));
}

void ConnectionSettingParser::RaiseNotText(const MalformedTextException& fault, const kelvra_wstring& attribute)
{
    throw ErrorException(DIAG_GENERAL_ERROR, ODBC_ERROR, kelvra_wstring("ConnStrAttrNotText"),
                         std::vector<kelvra_wstring>{Shown(attribute.GetAsAnsiString(ENC_UTF_8)),
                                                     kelvra_wstring(EncodingInfo::GetEncodingName(fault.GetEncoding())),
                                                     NumberConverter::ConvertUIntNativeToWString(
                                                         fault.GetFaultCharacter() + 1)},
                         -1, -1);
}

void ConnectionSettingParser::RefuseNul(const kelvra_wstring& value, const kelvra_wstring& attribute)
{
    const long long at = StrictTextDecoder::FindNul(value);
    if (at >= 0)
    {
        ThrowAttributeFault("ConnStrAttrNul", attribute.GetAsAnsiString(ENC_UTF_8),
                            NumberConverter::ConvertUIntNativeToWString(static_cast<unsigned long long>(at) + 1));
    }
}

kelvra_wstring ConnectionSettingParser::BuildConnectionString(const SettingsMap& settings, bool isDriverConnection)
{
    kelvra_wstring out("");
    const kelvra_wstring& first = isDriverConnection ? DRIVER_STR : DSN_STR;
    const SettingsMap::const_iterator lead = settings.find(first);
    if (lead != settings.end())
    {
        Emit(out, lead->first, lead->second);
    }
    for (SettingsMap::const_iterator it = settings.begin(); it != settings.end(); ++it)
    {
        if (it != lead)
        {
            Emit(out, it->first, it->second);
        }
    }
    return out;
}

kelvra_wstring ConnectionSettingParser::BuildConnectionString(const ConnectionSettingMap& settings)
{
    kelvra_wstring out("");
    for (const auto& entry : settings)
    {
        const ConnectionSetting& setting = entry.second;
        if (setting.IsOptional())
        {
            out += kelvra_wstring("*");
        }
        out += entry.first;
        kelvra_wstring label;
        setting.GetLabel(label);
        if (!label.IsNull() && !label.IsEmpty())
        {
            out += kelvra_wstring(":");
            out += label;
        }
        out += KEYVALUE_SEPARATOR_STR;
        const std::vector<Variant>& values = setting.GetValues();
        if (values.size() == 1)
        {
            out += values.front().GetWStringValue();
        }
        else
        {
            out += kelvra_wstring("{");
            for (size_t i = 0; i < values.size(); ++i)
            {
                if (i != 0)
                {
                    out += kelvra_wstring(",");
                }
                out += values[i].GetWStringValue();
            }
            out += kelvra_wstring("}");
        }
        out += KEYVALUE_TERMINATOR_STR;
    }
    return out;
}

kelvra_wstring ConnectionSettingParser::FormatAttrValue(const kelvra_wstring& value)
{
    if (value.IsNull())
    {
        return kelvra_wstring("");
    }
    const std::string bytes = value.GetAsAnsiString(ENC_UTF_8);
    if (bytes.find_first_of("[]{}(),;?*=!@") == std::string::npos)
    {
        return value;
    }
    std::string quoted("{");
    for (char c : bytes)
    {
        quoted += c;
        if (c == '}')
        {
            quoted += '}';
        }
    }
    quoted += '}';
    return FromUtf8(quoted);
}

} // namespace ODBC
} // namespace Kelvra
