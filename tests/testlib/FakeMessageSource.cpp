/*
 * Answers message lookups from a table that a test fills beforehand. The shorter LoadMessage
 * overloads all end in the one that takes both parameters and a native code, so counting, locale
 * recording, lookup and substitution happen in one place.
 */
#include "testlib/FakeMessageSource.h"

namespace Kelvra {
namespace Testing {

using Support::kelvra_wstring;

void FakeMessageSource::Add(int32_t componentId, const std::string& key, const std::string& text,
                            int32_t nativeCode)
{
    // Adding the same component and key again replaces the earlier entry.
    m_messages[{ componentId, key }] = Entry{ text, nativeCode };
}

int32_t FakeMessageSource::GetNativeErrorCode(const kelvra_wstring& key, int32_t componentId)
{
    // The table is keyed by UTF-8 text, so the wide key is converted first. This lookup leaves the
    // load count and last locale alone.
    auto it = m_messages.find({ componentId, key.GetAsAnsiString(Support::ENC_UTF_8) });
    return it == m_messages.end() ? -1 : it->second.nativeCode;
}

void FakeMessageSource::LoadMessage(const std::string& locale, const kelvra_wstring& key, int32_t componentId,
                                    kelvra_wstring& out)
{
    int32_t ignored = 0;
    // With no parameters the substitution loop does not run, and markers such as "%1%" stay in the
    // text.
    LoadMessage(locale, key, componentId, std::vector<kelvra_wstring>(), out, ignored);
}

void FakeMessageSource::LoadMessage(const std::string& locale, const kelvra_wstring& key, int32_t componentId,
                                    kelvra_wstring& out, int32_t& nativeErrorCode)
{
    LoadMessage(locale, key, componentId, std::vector<kelvra_wstring>(), out, nativeErrorCode);
}

void FakeMessageSource::LoadMessage(const std::string& locale, const kelvra_wstring& key, int32_t componentId,
                                    const std::vector<kelvra_wstring>& parameters, kelvra_wstring& out)
{
    int32_t ignored = 0;
    LoadMessage(locale, key, componentId, parameters, out, ignored);
}

void FakeMessageSource::LoadMessage(const std::string& locale, const kelvra_wstring& key, int32_t componentId,
                                    const std::vector<kelvra_wstring>& parameters, kelvra_wstring& out,
                                    int32_t& nativeErrorCode)
{
    // Counted before the lookup, so unknown keys count too.
    ++m_loadCount;
    m_lastLocale = locale;
    const std::string keyText = key.GetAsAnsiString(Support::ENC_UTF_8);
    auto it = m_messages.find({ componentId, keyText });
    if (it == m_messages.end())
    {
        out.SetFromUTF8("Unknown key: " + keyText);
        nativeErrorCode = -1;
        return;
    }
    std::string text = it->second.text;
    for (size_t i = 0; i < parameters.size(); ++i)
    {
        const std::string marker = "%" + std::to_string(i + 1) + "%";
        const std::string value = parameters[i].GetAsAnsiString(Support::ENC_UTF_8);
        // Markers count from 1, so parameters[0] replaces "%1%". The search resumes behind the
        // inserted value: a 3-byte value put in at 4 continues at 7, so a value holding its own
        // marker cannot loop for ever.
        for (size_t pos = text.find(marker); pos != std::string::npos; pos = text.find(marker, pos + value.size()))
        {
            text.replace(pos, marker.size(), value);
        }
    }
    out.SetFromUTF8(text);
    nativeErrorCode = it->second.nativeCode;
}

} // namespace Testing
} // namespace Kelvra
