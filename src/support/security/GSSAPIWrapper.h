#ifndef KELVRA_SUPPORT_SECURITY_GSSAPIWRAPPER_H
#define KELVRA_SUPPORT_SECURITY_GSSAPIWRAPPER_H

#include "support/security/GSSAPITypes.h"
#include "support/text/kelvra_wstring.h"
#include "support/threads/ForkHeldCriticalSection.h"

#include <atomic>
#include <string>

namespace Kelvra {
namespace Support {

/// The GSS-API functions of the system's Kerberos library, loaded on first
/// use instead of linked, so that a process without Kerberos runs normally and
/// only integrated security fails ("GSSAPILoadFailed", with the library name).
///
/// Every forwarding operation loads the library when needed and returns the
/// entry point's major status unchanged; judging it is the caller's job. A
/// failed load leaves the wrapper unloaded and the next call tries again.
///
/// Any thread may call it; loading and unloading are serialised by the
/// wrapper's lock (taken after KelvraSecurity's lock, never before). Unload
/// must only run once no other thread is inside a forwarding call.
class GSSAPIWrapper
{
public:
    /// The system's GSS-API library.
    static const char* const DEFAULT_LIBRARY_NAME; // "libgssapi_krb5.so.2"

    /// Nothing is loaded yet. libraryName is the library to open (tests pass
    /// their own).
    explicit GSSAPIWrapper(const std::string& libraryName = DEFAULT_LIBRARY_NAME);
    ~GSSAPIWrapper();

    GSSAPIWrapper(const GSSAPIWrapper&) = delete;
    GSSAPIWrapper& operator=(const GSSAPIWrapper&) = delete;

    /// Loads the library and its twelve entry points unless loaded already.
    void CheckDelayLoad();
    /// Closes the library; the next call loads it again.
    void Unload();
    bool IsLoaded() const { return m_isLoaded.load(std::memory_order_acquire); }
    const std::string& GetLibraryName() const { return m_libraryName; }

    OM_uint32 gss_acquire_cred(OM_uint32* minorStatus, gss_name_t desiredName, OM_uint32 timeRequested,
                               gss_OID_set desiredMechanisms, gss_cred_usage_t usage, gss_cred_id_t* credential,
                               gss_OID_set* actualMechanisms, OM_uint32* timeReceived);
    OM_uint32 gss_release_cred(OM_uint32* minorStatus, gss_cred_id_t* credential);
    OM_uint32 gss_display_status(OM_uint32* minorStatus, OM_uint32 statusValue, int statusType, gss_OID mechanism,
                                 OM_uint32* messageContext, gss_buffer_t statusString);
    OM_uint32 gss_release_buffer(OM_uint32* minorStatus, gss_buffer_t buffer);
    OM_uint32 gss_init_sec_context(OM_uint32* minorStatus, gss_cred_id_t credential, gss_ctx_id_t* context,
                                   gss_name_t targetName, gss_OID mechanism, OM_uint32 requestFlags,
                                   OM_uint32 timeRequested, gss_channel_bindings_t bindings, gss_buffer_t inputToken,
                                   gss_OID* actualMechanism, gss_buffer_t outputToken, OM_uint32* returnedFlags,
                                   OM_uint32* timeReceived);
    OM_uint32 gss_accept_sec_context(OM_uint32* minorStatus, gss_ctx_id_t* context, gss_cred_id_t credential,
                                     gss_buffer_t inputToken, gss_channel_bindings_t bindings, gss_name_t* sourceName,
                                     gss_OID* mechanism, gss_buffer_t outputToken, OM_uint32* returnedFlags,
                                     OM_uint32* timeReceived, gss_cred_id_t* delegatedCredential);
    OM_uint32 gss_delete_sec_context(OM_uint32* minorStatus, gss_ctx_id_t* context, gss_buffer_t outputToken);
    OM_uint32 gss_import_name(OM_uint32* minorStatus, gss_buffer_t nameBuffer, gss_OID nameType,
                              gss_name_t* name);
    OM_uint32 gss_display_name(OM_uint32* minorStatus, gss_name_t name, gss_buffer_t nameBuffer,
                               gss_OID* nameType);
    OM_uint32 gss_release_name(OM_uint32* minorStatus, gss_name_t* name);
    OM_uint32 gss_inquire_cred(OM_uint32* minorStatus, gss_cred_id_t credential, gss_name_t* name,
                               OM_uint32* lifetime, gss_cred_usage_t* usage, gss_OID_set* mechanisms);
    OM_uint32 gss_inquire_context(OM_uint32* minorStatus, gss_ctx_id_t context, gss_name_t* sourceName,
                                  gss_name_t* targetName, OM_uint32* lifetime, gss_OID* mechanism,
                                  OM_uint32* flags, int* locallyInitiated, int* isOpen);

    /// Readable text for a pair of status codes: the routine error, calling
    /// error, supplementary information and mechanism sections that apply, each
    /// with the library's messages, then "Major: <n> Minor: <n>".
    kelvra_wstring GetErrorMessage(unsigned int majorStatus, unsigned int minorStatus);

private:
    struct EntryPoints;

    /// Looks the twelve names up; raises on the first one missing.
    void LoadFunctionPointers(void* library, const char* libraryName);
    /// Appends one section of GetErrorMessage.
    void AppendStatusMessages(kelvra_wstring& text, OM_uint32 status, int statusType);

    std::atomic<bool> m_isLoaded;
    void* m_library;
    ForkHeldCriticalSection m_lock{FORK_RANK_LEAF};
    EntryPoints* m_entryPoints;
    std::string m_libraryName;
};

} // namespace Support
} // namespace Kelvra

#endif
