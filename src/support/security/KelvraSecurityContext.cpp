#include "support/security/KelvraSecurityContext.h"

#include "support/exceptions/KelvraThrow.h"
#include "support/exceptions/SupportException.h"
#include "support/interfaces/ILogger.h"
#include "support/security/GSSAPIWrapper.h"
#include "support/security/KelvraSecurityLog.h"

namespace Kelvra {
namespace Support {

namespace {

const char* const FAILED = "Failed to initialize security context";

} // namespace

KelvraSecurityContext::KelvraSecurityContext(ILogger* log, GSSAPIWrapper* wrapper, gss_cred_id_t credential,
                                             const kelvra_wstring& target)
    : m_log(log),
      m_wrapper(wrapper),
      m_credential(credential),
      m_targetName(nullptr),
      m_context(nullptr),
      m_requestMutualAuthentication(false),
      m_requestDelegation(false),
      m_isEstablished(false)
{
    KelvraSecurityLog::Enter(m_log, CLASS_NAME, "KelvraSecurityContext");
    OM_uint32 minor = 0;
    const OM_uint32 major = KelvraSecurityLog::ImportName(*m_wrapper, target, &m_targetName, &minor);
    if (GSS::IsError(major))
    {
        KelvraSecurityLog::Fail(m_log, *m_wrapper, CLASS_NAME, "KelvraSecurityContext", FAILED,
                                KL_ERR_IS_AUTH_FAILED, major, minor);
    }
}

KelvraSecurityContext::~KelvraSecurityContext()
{
    OM_uint32 minor = 0;
    try
    {
        if (m_context != nullptr)
        {
            m_wrapper->gss_delete_sec_context(&minor, &m_context, nullptr);
        }
        if (m_targetName != nullptr)
        {
            m_wrapper->gss_release_name(&minor, &m_targetName);
        }
    }
    catch (...)
    {
        // Both exist only while the library is loaded.
    }
}

AutoArrayPtr<unsigned char> KelvraSecurityContext::GetToken()
{
    KelvraSecurityLog::Enter(m_log, CLASS_NAME, "GetToken");
    return UpdateToken(AutoArrayPtr<unsigned char>());
}

AutoArrayPtr<unsigned char> KelvraSecurityContext::UpdateToken(AutoArrayPtr<unsigned char> inputToken)
{
    KelvraSecurityLog::Enter(m_log, CLASS_NAME, "UpdateToken");
    if (m_isEstablished)
    {
        // The last token of the complete step went out; nothing follows it.
        if (m_log != nullptr)
        {
            m_log->LogInfo("Kelvra::Support", CLASS_NAME, "UpdateToken", "Security context has been established.");
        }
        return AutoArrayPtr<unsigned char>();
    }
    gss_buffer_desc input;
    input.length = inputToken.GetLength();
    input.value = inputToken.Get();
    const OM_uint32 requestFlags =
        (m_requestMutualAuthentication ? GSS::C_MUTUAL_FLAG : 0) | (m_requestDelegation ? GSS::C_DELEG_FLAG : 0);

    OM_uint32 minor = 0;
    OM_uint32 returnedFlags = 0;
    gss_buffer_desc output = {0, nullptr};
    const OM_uint32 major = m_wrapper->gss_init_sec_context(
        &minor, m_credential, &m_context, m_targetName, nullptr, requestFlags, GSS::C_INDEFINITE, nullptr,
        input.length > 0 ? &input : nullptr, nullptr, &output, &returnedFlags, nullptr);

    AutoArrayPtr<unsigned char> token = KelvraSecurityLog::CopyToken(output);
    OM_uint32 ignored = 0;
    m_wrapper->gss_release_buffer(&ignored, &output);

    if (GSS::IsEstablishmentFailure(major))
    {
        KelvraSecurityLog::Fail(m_log, *m_wrapper, CLASS_NAME, "UpdateToken", FAILED, KL_ERR_IS_AUTH_FAILED, major,
                                minor);
    }
    if ((major & GSS::S_CONTINUE_NEEDED) != 0)
    {
        if (token.GetLength() == 0)
        {
            // An unfinished context without a token to send would look established.
            KelvraSecurityLog::Fail(m_log, *m_wrapper, CLASS_NAME, "UpdateToken", FAILED, KL_ERR_IS_AUTH_FAILED,
                                    major, minor);
        }
    }
    else
    {
        if (m_requestMutualAuthentication && (returnedFlags & GSS::C_MUTUAL_FLAG) == 0)
        {
            KelvraSecurityLog::Fail(m_log, CLASS_NAME, "UpdateToken", FAILED, KL_ERR_IS_AUTH_FAILED,
                                    kelvra_wstring("Mutual authentication was requested but not granted."));
        }
        m_isEstablished = true;
    }

    if (token.GetLength() > 0)
    {
        if (m_log != nullptr)
        {
            m_log->LogDebug("Kelvra::Support", CLASS_NAME, "UpdateToken", "Output token size: %llu",
                            static_cast<unsigned long long>(token.GetLength()));
        }
        return token;
    }
    if (m_log != nullptr)
    {
        m_log->LogInfo("Kelvra::Support", CLASS_NAME, "UpdateToken", "Security context has been established.");
    }
    return token;
}

void KelvraSecurityContext::CheckNotStarted()
{
    if (m_context != nullptr)
    {
        KLTHROW(SupportException(SupportError(KL_ERR_SECURITY_CONTEXT_IN_PROGRESS)));
    }
}

void KelvraSecurityContext::SetRequestMutualAuthentication(bool request)
{
    CheckNotStarted();
    m_requestMutualAuthentication = request;
}

void KelvraSecurityContext::SetRequestDelegation(bool request)
{
    CheckNotStarted();
    m_requestDelegation = request;
}

} // namespace Support
} // namespace Kelvra
