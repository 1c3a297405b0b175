#ifndef KELVRA_SUPPORT_IMESSAGESOURCE_H
#define KELVRA_SUPPORT_IMESSAGESOURCE_H

#include "support/text/kelvra_wstring.h"
#include "support/threads/ThreadSafeSharedObject.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Kelvra {
namespace Support {

/// Turns message keys into text, from the message file of a component, in a locale.
///
/// When a key is not found the native error code comes back as -1, the text is the
/// source's own error text and no parameter is substituted. An exception raised
/// while loading is logged by the source and propagates to the caller. Shared by
/// reference count (SharedPtr<IMessageSource>).
class IMessageSource : public ThreadSafeSharedObject
{
public:
    virtual ~IMessageSource() {}

    /// The native error code stored with the key.
    virtual int32_t GetNativeErrorCode(const kelvra_wstring& key, int32_t componentId) = 0;

    virtual void LoadMessage(const std::string& locale, const kelvra_wstring& key,
                             int32_t componentId, kelvra_wstring& out) = 0;

    virtual void LoadMessage(const std::string& locale, const kelvra_wstring& key,
                             int32_t componentId, kelvra_wstring& out,
                             int32_t& nativeErrorCode) = 0;

    /// Each placeholder (the parameter's number between two percent signs) is
    /// replaced by the parameter of that number.
    virtual void LoadMessage(const std::string& locale, const kelvra_wstring& key,
                             int32_t componentId, const std::vector<kelvra_wstring>& parameters,
                             kelvra_wstring& out) = 0;

    virtual void LoadMessage(const std::string& locale, const kelvra_wstring& key,
                             int32_t componentId, const std::vector<kelvra_wstring>& parameters,
                             kelvra_wstring& out, int32_t& nativeErrorCode) = 0;
};

} // namespace Support
} // namespace Kelvra

#endif
