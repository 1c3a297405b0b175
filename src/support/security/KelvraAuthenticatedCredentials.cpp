/*
 * Reports the name of a client whose GSS-API context was accepted, and refuses whatever would act
 * in that client's place. The constructor takes over the context handle, GetName reads the peer's
 * name out of it through the wrapper, and the destructor deletes it. The other overrides end in
 * Refuse, which raises before a result is due. The borrowed wrapper must outlive the object, since
 * the destructor still calls it.
 */
#include "support/security/KelvraAuthenticatedCredentials.h"

#include "support/exceptions/InvalidOperationException.h"
#include "support/exceptions/KelvraThrow.h"
#include "support/numbers/NumberConverter.h"
#include "support/security/GSSAPIWrapper.h"
#include "support/security/KelvraSecurityLog.h"

namespace Kelvra {
namespace Support {

namespace {

const char* const CLASS_NAME = "KelvraAuthenticatedCredentials";
const char* const SOURCE_NAME = "Security/KelvraAuthenticatedCredentials_Unix";

} // namespace

KelvraAuthenticatedCredentials::KelvraAuthenticatedCredentials(ILogger* log, GSSAPIWrapper* wrapper,
                                                               gss_ctx_id_t context)
    : KelvraCredentials(log, wrapper), m_context(context)
{
}

KelvraAuthenticatedCredentials::~KelvraAuthenticatedCredentials()
{
    if (m_context != nullptr)
    {
        OM_uint32 minor = 0;
        // The wrapper may try to load the library and raise; an exception leaving a destructor
        // would end the process.
        try
        {
            m_wrapper->gss_delete_sec_context(&minor, &m_context, nullptr);
        }
        catch (...)
        {
            // The context exists only while the library is loaded.
        }
    }
}

// Callers pass their own __LINE__, so the error points at the refusing method: ExecuteAs yields
// "KelvraAuthenticatedCredentials::ExecuteAs", the source name and that line as text. Being
// noreturn, it lets the handle methods end without a return statement.
void KelvraAuthenticatedCredentials::Refuse(const char* operation, int line)
{
    KLTHROW(InvalidOperationException(SupportError(KL_ERR_INVALID_OPR),
                                      {kelvra_wstring(std::string(CLASS_NAME) + "::" + operation),
                                       kelvra_wstring(SOURCE_NAME), NumberConverter::ConvertInt32ToWString(line)}));
}

gss_cred_id_t KelvraAuthenticatedCredentials::GetCredentialHandle()
{
    Refuse("GetCredentialHandle", __LINE__);
}

gss_cred_id_t KelvraAuthenticatedCredentials::GetCredentialHandle(const kelvra_wstring&)
{
    Refuse("GetCredentialHandle", __LINE__);
}

ISecurityContext* KelvraAuthenticatedCredentials::GetSecurityContext(const kelvra_wstring&)
{
    Refuse("GetSecurityContext", __LINE__);
}

ISecurityContext* KelvraAuthenticatedCredentials::GetSecurityContext(const kelvra_wstring&, const kelvra_wstring&)
{
    Refuse("GetSecurityContext", __LINE__);
}

void KelvraAuthenticatedCredentials::ExecuteAs(PrivilegedAction&)
{
    Refuse("ExecuteAs", __LINE__);
}

kelvra_wstring KelvraAuthenticatedCredentials::GetName()
{
    KelvraSecurityLog::Enter(m_log, CLASS_NAME, "GetName");
    OM_uint32 minor = 0;
    gss_name_t name = nullptr;
    // Asks for the source name alone, which in an accepted context is the initiating client; a
    // null pointer skips an output.
    const OM_uint32 major =
        m_wrapper->gss_inquire_context(&minor, m_context, &name, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr);
    if (GSS::IsError(major))
    {
        KelvraSecurityLog::Fail(m_log, *m_wrapper, CLASS_NAME, "GetName", "Failed to inquire context for name",
                                KL_ERR_IS_ACQUIRE_CRED_FAILED, major, minor);
    }
    kelvra_wstring result;
    // The inquired name is the caller's to release, and DisplayName can raise, so both ways out
    // release it.
    try
    {
        result = KelvraSecurityLog::DisplayName(m_log, *m_wrapper, CLASS_NAME, name, KL_ERR_IS_ACQUIRE_CRED_FAILED);
    }
    catch (...)
    {
        m_wrapper->gss_release_name(&minor, &name);
        throw;
    }
    m_wrapper->gss_release_name(&minor, &name);
    return result;
}

} // namespace Support
} // namespace Kelvra
