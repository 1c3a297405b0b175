#include "support/security/KelvraSecurityLog.h"

#include "support/exceptions/KelvraThrow.h"
#include "support/exceptions/SupportException.h"
#include "support/interfaces/ILogger.h"
#include "support/platform/Impl.h"
#include "support/security/GSSAPIWrapper.h"
#include "tools/kelvra_trace.h"

#include <cstring>

namespace Kelvra {
namespace Support {

namespace {

const char* const LOG_NAMESPACE = "Kelvra::Support";

} // namespace

void KelvraSecurityLog::Enter(ILogger* log, const char* className, const char* functionName)
{
    if (log != nullptr)
    {
        log->LogFunctionEntrance(LOG_NAMESPACE, className, functionName);
    }
    if (kelvra_trace_mode)
    {
        Impl::Trace(3, functionName, __FILE__, __LINE__, "%s::%s", className, functionName);
    }
}

void KelvraSecurityLog::Fail(ILogger* log, GSSAPIWrapper& wrapper, const char* className, const char* functionName,
                             const char* what, SupportErrorType error, OM_uint32 major, OM_uint32 minor)
{
    Fail(log, className, functionName, what, error, wrapper.GetErrorMessage(major, minor));
}

void KelvraSecurityLog::Fail(ILogger* log, const char* className, const char* functionName, const char* what,
                             SupportErrorType error, const kelvra_wstring& text)
{
    const std::string narrow = text.GetAsAnsiString(ENC_UTF_8);
    if (log != nullptr)
    {
        log->LogError(LOG_NAMESPACE, className, functionName, "%s: %s", what, narrow.c_str());
    }
    if (kelvra_trace_mode)
    {
        Impl::TraceError(functionName, __FILE__, __LINE__, "%s: %s", what, narrow.c_str());
    }
    KLTHROW(SupportException(SupportError(error), {text}));
}

OM_uint32 KelvraSecurityLog::ImportName(GSSAPIWrapper& wrapper, const kelvra_wstring& name, gss_name_t* imported,
                                        OM_uint32* minor)
{
    std::string text = name.GetAsAnsiString(ENC_UTF_8);
    gss_buffer_desc buffer;
    buffer.length = text.size();
    buffer.value = text.empty() ? nullptr : &text[0];
    return wrapper.gss_import_name(minor, &buffer, nullptr, imported);
}

kelvra_wstring KelvraSecurityLog::DisplayName(ILogger* log, GSSAPIWrapper& wrapper, const char* className,
                                              gss_name_t name, SupportErrorType error)
{
    OM_uint32 minor = 0;
    gss_buffer_desc buffer = {0, nullptr};
    const OM_uint32 major = wrapper.gss_display_name(&minor, name, &buffer, nullptr);
    if (GSS::IsError(major))
    {
        Fail(log, wrapper, className, "GetName", "Failed to get display name", error, major, minor);
    }
    kelvra_wstring result("");
    if (buffer.value != nullptr && buffer.length > 0)
    {
        result = kelvra_wstring(static_cast<const unsigned char*>(buffer.value), static_cast<int>(buffer.length),
                                ENC_LATIN1);
    }
    OM_uint32 ignored = 0;
    wrapper.gss_release_buffer(&ignored, &buffer);
    return result;
}

AutoArrayPtr<unsigned char> KelvraSecurityLog::CopyToken(const gss_buffer_desc& buffer)
{
    AutoArrayPtr<unsigned char> token;
    if (buffer.value != nullptr && buffer.length > 0)
    {
        token.Reallocate(buffer.length);
        std::memcpy(token.Get(), buffer.value, buffer.length);
    }
    return token;
}

} // namespace Support
} // namespace Kelvra
