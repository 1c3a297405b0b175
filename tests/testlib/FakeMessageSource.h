#ifndef KELVRA_TESTLIB_FAKEMESSAGESOURCE_H
#define KELVRA_TESTLIB_FAKEMESSAGESOURCE_H

#include "support/interfaces/IMessageSource.h"

#include <map>
#include <string>
#include <vector>

namespace Kelvra {
namespace Testing {

/// A message source over an in-memory table of (component, key) to (text, native
/// code). Placeholders "%1%", "%2%"... are replaced by the parameters. An unknown
/// key answers "Unknown key: <key>" with native code -1 and substitutes nothing.
class FakeMessageSource : public Support::IMessageSource
{
public:
    void Add(int32_t componentId, const std::string& key, const std::string& text, int32_t nativeCode);

    int32_t GetNativeErrorCode(const Support::kelvra_wstring& key, int32_t componentId) override;
    void LoadMessage(const std::string& locale, const Support::kelvra_wstring& key, int32_t componentId,
                     Support::kelvra_wstring& out) override;
    void LoadMessage(const std::string& locale, const Support::kelvra_wstring& key, int32_t componentId,
                     Support::kelvra_wstring& out, int32_t& nativeErrorCode) override;
    void LoadMessage(const std::string& locale, const Support::kelvra_wstring& key, int32_t componentId,
                     const std::vector<Support::kelvra_wstring>& parameters,
                     Support::kelvra_wstring& out) override;
    void LoadMessage(const std::string& locale, const Support::kelvra_wstring& key, int32_t componentId,
                     const std::vector<Support::kelvra_wstring>& parameters, Support::kelvra_wstring& out,
                     int32_t& nativeErrorCode) override;

    /// How many LoadMessage calls reached the source.
    int m_loadCount = 0;
    /// The locale of the last call.
    std::string m_lastLocale;

private:
    struct Entry
    {
        std::string text;
        int32_t nativeCode;
    };
    std::map<std::pair<int32_t, std::string>, Entry> m_messages;
};

} // namespace Testing
} // namespace Kelvra

#endif
