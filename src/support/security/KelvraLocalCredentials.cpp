/*
 * Acquires Kerberos credential handles on demand and keeps them by principal name until the object
 * is destroyed. Both GetCredentialHandle forms look for a kept handle first and fall back to
 * DelayAcquireCredentials, which fills the cache. Security contexts and GetName are built on those
 * handles, so the first of these calls may be the one that contacts GSS-API and fails. Handles
 * given out remain owned here and must not be released by the receiver or used after this object
 * is gone. The cache has no lock of its own.
 */
#include "support/security/KelvraLocalCredentials.h"

#include "support/interfaces/ILogger.h"
#include "support/security/GSSAPIWrapper.h"
#include "support/security/KelvraSecurityContext.h"
#include "support/security/KelvraSecurityLog.h"

namespace Kelvra {
namespace Support {

KelvraLocalCredentials::KelvraLocalCredentials(ILogger* log, GSSAPIWrapper* wrapper, bool isServer)
    : KelvraCredentials(log, wrapper), m_isServer(isServer), m_defaultHandle(nullptr)
{
}

// Releases each cached handle once; m_defaultHandle is left alone, as releasing it too would free
// the same handle twice.
KelvraLocalCredentials::~KelvraLocalCredentials()
{
    // The default handle is one of the cached ones.
    for (auto& entry : m_handles)
    {
        OM_uint32 minor = 0;
        try
        {
            m_wrapper->gss_release_cred(&minor, &entry.second);
        }
        catch (...)
        {
            // Handles exist only while the library is loaded; nothing to free otherwise.
        }
    }
}

gss_cred_id_t KelvraLocalCredentials::GetCredentialHandle()
{
    KelvraSecurityLog::Enter(m_log, CLASS_NAME, "GetCredentialHandle(Default)");
    if (m_defaultHandle == nullptr)
    {
        // A default-built string stands for the default principal. If the acquisition raises,
        // m_defaultHandle stays null and the next call tries again.
        m_defaultHandle = DelayAcquireCredentials(kelvra_wstring());
    }
    return m_defaultHandle;
}

gss_cred_id_t KelvraLocalCredentials::GetCredentialHandle(const kelvra_wstring& principal)
{
    // Only a null principal means the default one; an empty string that is not null is looked up
    // and imported as a name.
    if (principal.IsNull())
    {
        return GetCredentialHandle();
    }
    KelvraSecurityLog::Enter(m_log, CLASS_NAME, "GetCredentialHandle");
    auto found = m_handles.find(principal);
    if (found != m_handles.end())
    {
        return found->second;
    }
    return DelayAcquireCredentials(principal);
}

// Acquires a handle for the principal, or for the default one when it is null, and returns the
// handle that ended up in the cache. That may be an older one than the handle just acquired.
gss_cred_id_t KelvraLocalCredentials::DelayAcquireCredentials(const kelvra_wstring& principal)
{
    OM_uint32 minor = 0;
    gss_name_t name = nullptr;
    if (!principal.IsNull())
    {
        const OM_uint32 major = KelvraSecurityLog::ImportName(*m_wrapper, principal, &name, &minor);
        if (GSS::IsError(major))
        {
            KelvraSecurityLog::Fail(m_log, *m_wrapper, CLASS_NAME, "DelayAcquireCredentials",
                                    "Failed to import name", KL_ERR_IS_ACQUIRE_CRED_FAILED, major, minor);
        }
    }
    gss_cred_id_t handle = nullptr;
    // A null name asks GSS-API for the default principal, and the null mechanism set for its
    // default mechanisms. The usage is fixed per object, so the cache never mixes accepting and
    // initiating handles.
    const OM_uint32 major = m_wrapper->gss_acquire_cred(&minor, name, GSS::C_INDEFINITE, nullptr,
                                                        m_isServer ? GSS::C_ACCEPT : GSS::C_INITIATE, &handle,
                                                        nullptr, nullptr);
    // The imported name is needed only for the acquisition, so it goes before the status is
    // judged; minor is left untouched for the error report.
    if (name != nullptr)
    {
        OM_uint32 ignored = 0;
        m_wrapper->gss_release_name(&ignored, &name);
    }
    if (GSS::IsError(major))
    {
        KelvraSecurityLog::Fail(m_log, *m_wrapper, CLASS_NAME, "DelayAcquireCredentials",
                                "Failed to acquire credentials", KL_ERR_IS_ACQUIRE_CRED_FAILED, major, minor);
    }
    if (m_log != nullptr)
    {
        m_log->LogInfo("Kelvra::Support", CLASS_NAME, "DelayAcquireCredentials",
                       "Successfully acquired credentials for current user.");
    }

    if (!principal.IsNull())
    {
        m_handles[principal] = handle;
        return handle;
    }
    // The default principal: shared with a named request for the same principal.
    kelvra_wstring displayName;
    // The handle is not cached yet, so the destructor would not find it; it has to be released
    // here if its name cannot be read.
    try
    {
        displayName = GetName(handle);
    }
    catch (...)
    {
        OM_uint32 ignored = 0;
        m_wrapper->gss_release_cred(&ignored, &handle);
        throw;
    }
    // Suppose "svc@REALM" was requested by name and cached as H1. The default acquisition then
    // gives H2 with the same display name: H2 is released and H1 returned. Overwriting the entry
    // instead would lose H1 while contexts may still use it.
    auto found = m_handles.find(displayName);
    if (found != m_handles.end())
    {
        OM_uint32 ignored = 0;
        m_wrapper->gss_release_cred(&ignored, &handle);
        return found->second;
    }
    // Filed under the display name, so a later request naming exactly that principal finds this
    // handle.
    m_handles[displayName] = handle;
    return handle;
}

ISecurityContext* KelvraLocalCredentials::GetSecurityContext(const kelvra_wstring& target)
{
    KelvraSecurityLog::Enter(m_log, CLASS_NAME, "GetSecurityContext(Default)");
    // The context receives the bare handle and does not keep these credentials alive by it, so
    // they should outlive the context.
    return new KelvraSecurityContext(m_log, m_wrapper, GetCredentialHandle(), target);
}

ISecurityContext* KelvraLocalCredentials::GetSecurityContext(const kelvra_wstring& principal,
                                                             const kelvra_wstring& target)
{
    KelvraSecurityLog::Enter(m_log, CLASS_NAME, "GetSecurityContext");
    return new KelvraSecurityContext(m_log, m_wrapper, GetCredentialHandle(principal), target);
}

kelvra_wstring KelvraLocalCredentials::GetName()
{
    KelvraSecurityLog::Enter(m_log, CLASS_NAME, "GetName");
    return GetName(GetCredentialHandle());
}

kelvra_wstring KelvraLocalCredentials::GetName(gss_cred_id_t handle)
{
    OM_uint32 minor = 0;
    gss_name_t name = nullptr;
    const OM_uint32 major = m_wrapper->gss_inquire_cred(&minor, handle, &name, nullptr, nullptr, nullptr);
    if (GSS::IsError(major))
    {
        KelvraSecurityLog::Fail(m_log, *m_wrapper, CLASS_NAME, "GetName", "Failed to inquire credentials for name",
                                KL_ERR_FAILED_GET_USERNAME, major, minor);
    }
    // The name is released whatever the display gives.
    struct NameRelease
    {
        GSSAPIWrapper& wrapper;
        gss_name_t& name;
        // Runs after the return value has been built, and also when DisplayName raises; in that
        // second case another exception escaping from here would end the process.
        ~NameRelease()
        {
            OM_uint32 ignored = 0;
            try
            {
                wrapper.gss_release_name(&ignored, &name);
            }
            catch (...)
            {
                // Loaded by the inquiry just made; nothing else can happen here.
            }
        }
    } release{*m_wrapper, name};
    return KelvraSecurityLog::DisplayName(m_log, *m_wrapper, CLASS_NAME, name, KL_ERR_FAILED_GET_USERNAME);
}

void KelvraLocalCredentials::ExecuteAs(PrivilegedAction& action)
{
    KelvraSecurityLog::Enter(m_log, CLASS_NAME, "ExecuteAs");
    // Runs on the calling thread with no change of identity, since the local user is already the
    // one running; what the action raises reaches the caller.
    action.Run();
}

} // namespace Support
} // namespace Kelvra
