#include "odbc/connection/settings/ConnectionSettingParser.h"

#include "odbc/diagnostics/ODBCInternalException.h"
#include "support/numbers/NumberConverter.h"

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
    const size_t end = bytes.size();
    bool decided = false;
    bool isDriverConnection = false;
    size_t pos = 0;
    while (true)
    {
        while (pos < end && (IsBlank(bytes[pos]) || bytes[pos] == ';'))
        {
            ++pos;
        }
        if (pos == end)
        {
            break;
        }

        const size_t separator = bytes.find('=', pos);
        if (separator == std::string::npos)
        {
            ThrowInvalid(end);
        }
        if (separator == pos)
        {
            ThrowInvalid(pos);
        }
        kelvra_wstring key = FromUtf8(Trim(bytes.substr(pos, separator - pos)));
        key.ToUpper();
        pos = separator + 1;
        while (pos < end && IsBlank(bytes[pos]))
        {
            ++pos;
        }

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

        std::string value;
        std::string written;
        if (pos < end && bytes[pos] == '{')
        {
            const size_t open = pos;
            size_t i = pos + 1;
            while (true)
            {
                if (i >= end)
                {
                    ThrowInvalid(open);
                }
                if (bytes[i] == '}')
                {
                    if (i + 1 < end && bytes[i + 1] == '}')
                    {
                        value += '}';
                        i += 2;
                        continue;
                    }
                    break;
                }
                value += bytes[i];
                ++i;
            }
            written = bytes.substr(open, i - open + 1);
            pos = i + 1;
        }
        else
        {
            const size_t terminator = bytes.find(';', pos);
            const size_t stop = terminator == std::string::npos ? end : terminator;
            value = bytes.substr(pos, stop - pos);
            written = value;
            pos = stop;
        }

        if (settingsMap.find(key) == settingsMap.end())
        {
            settingsMap[key] = Variant(FromUtf8(value));
            asTypedMap[key] = Variant(FromUtf8(written));
        }

        while (pos < end && IsBlank(bytes[pos]))
        {
            ++pos;
        }
        if (pos < end && bytes[pos] == ';')
        {
            ++pos;
        }
    }
    return isDriverConnection;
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
