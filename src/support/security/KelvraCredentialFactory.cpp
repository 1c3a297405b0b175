/*
 * Hands out initiating credentials and runs the server side of a token exchange. The first
 * accepting step creates one set of server credentials, which later steps and later clients reuse.
 * The half-built context is kept in m_context between calls, so tokens of two clients must not be
 * interleaved on one factory. Once GSS-API reports completion, the context passes to the returned
 * credentials and the factory is ready for the next client.
 */
#include "support/security/KelvraCredentialFactory.h"

#include "support/interfaces/ILogger.h"
#include "support/security/GSSAPIWrapper.h"
#include "support/security/KelvraAuthenticatedCredentials.h"
#include "support/security/KelvraLocalCredentials.h"
#include "support/security/KelvraSecurityLog.h"

namespace Kelvra {
namespace Support {

KelvraCredentialFactory::KelvraCredentialFactory(ILogger* log, GSSAPIWrapper* wrapper)
    : m_log(log), m_wrapper(wrapper), m_serverCredentials(nullptr), m_context(nullptr)
{
}

KelvraCredentialFactory::~KelvraCredentialFactory()
{
    // Non-null here means an exchange was begun but its context never handed over.
    if (m_context != nullptr)
    {
        OM_uint32 minor = 0;
        try
        {
            m_wrapper->gss_delete_sec_context(&minor, &m_context, nullptr);
        }
        catch (...)
        {
            // The context exists only while the library is loaded.
        }
    }
    delete m_serverCredentials;
}

ICredentials* KelvraCredentialFactory::GetLocalCredentials()
{
    KelvraSecurityLog::Enter(m_log, CLASS_NAME, "GetLocalCredentials");
    // The false selects initiating use. Each call makes a separate object with its own handle
    // cache, so handles are not shared between results.
    return new KelvraLocalCredentials(m_log, m_wrapper, false);
}

ICredentials* KelvraCredentialFactory::GetAuthenticatedCredentials(AutoArrayPtr<unsigned char> inputToken,
                                                                   AutoArrayPtr<unsigned char>& outputToken)
{
    KelvraSecurityLog::Enter(m_log, CLASS_NAME, "GetAuthenticatedCredentials");
    if (m_serverCredentials == nullptr)
    {
        m_serverCredentials = new KelvraLocalCredentials(m_log, m_wrapper, true);
    }
    if (m_log != nullptr)
    {
        m_log->LogDebug("Kelvra::Support", CLASS_NAME, "GetAuthenticatedCredentials",
                        "The size of received security token from client is : %llu bytes",
                        static_cast<unsigned long long>(inputToken.GetLength()));
    }
    // Acquires the accepting handle on the first step and gives the kept one afterwards; a failed
    // acquisition is tried again by the next call.
    gss_cred_id_t credential = m_serverCredentials->GetCredentialHandle();

    gss_buffer_desc input;
    input.length = inputToken.GetLength();
    input.value = inputToken.Get();
    gss_buffer_desc output = {0, nullptr};
    OM_uint32 minor = 0;
    // GSS-API creates the context when m_context is null and continues it otherwise. An empty
    // input token is passed as no buffer at all.
    const OM_uint32 major =
        m_wrapper->gss_accept_sec_context(&minor, &m_context, credential, input.length > 0 ? &input : nullptr,
                                          nullptr, nullptr, nullptr, &output, nullptr, nullptr, nullptr);
    // The token is copied and the library's buffer released before the status is judged, so the
    // failure path leaks nothing. The release writes to its own variable to keep minor intact for
    // the error report.
    AutoArrayPtr<unsigned char> token = KelvraSecurityLog::CopyToken(output);
    OM_uint32 ignored = 0;
    m_wrapper->gss_release_buffer(&ignored, &output);
    if (GSS::IsEstablishmentFailure(major))
    {
        KelvraSecurityLog::Fail(m_log, *m_wrapper, CLASS_NAME, "GetAuthenticatedCredentials",
                                "Failed to initialize security context", KL_ERR_IS_AUTH_FAILED, major, minor);
    }
    if (token.GetLength() > 0 && m_log != nullptr)
    {
        m_log->LogDebug("Kelvra::Support", CLASS_NAME, "GetAuthenticatedCredentials", "Output token size: %llu",
                        static_cast<unsigned long long>(token.GetLength()));
    }
    // Set before the completion test, because the last step may also produce a token that the
    // client needs.
    outputToken = std::move(token);
    // With the continue bit set the caller gets null and must bring the client's next token; a
    // major status of 0 falls through to completion.
    if ((major & GSS::S_CONTINUE_NEEDED) != 0)
    {
        return nullptr;
    }
    if (m_log != nullptr)
    {
        m_log->LogInfo("Kelvra::Support", CLASS_NAME, "GetAuthenticatedCredentials",
                       "Security context has been established.");
    }
    // m_context is cleared only after the new object holds it, so if the construction raises, the
    // factory still owns the context.
    ICredentials* credentials = new KelvraAuthenticatedCredentials(m_log, m_wrapper, m_context);
    m_context = nullptr;
    return credentials;
}

} // namespace Support
} // namespace Kelvra
