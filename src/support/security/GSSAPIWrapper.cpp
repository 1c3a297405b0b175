/*
 * Forwards GSS-API calls to a Kerberos library that is opened at run time, and turns status codes
 * into readable text. Each forwarding method first runs CheckDelayLoad, which opens the library
 * and fills the table of entry points on first use, then calls through that table. An atomic flag
 * tells whether the table is ready, and a lock serialises loading and unloading. Forwarded calls
 * run outside that lock, so Unload and the destructor need all calls to have finished. The error
 * text is built through the same forwarding methods, so asking for it can itself load the library.
 */
#include "support/security/GSSAPIWrapper.h"

#include "support/exceptions/KelvraThrow.h"
#include "support/exceptions/SupportException.h"
#include "support/numbers/NumberConverter.h"
#include "support/text/ICUUtils.h"

#include <dlfcn.h>
#include <type_traits>

namespace Kelvra {
namespace Support {

const char* const GSSAPIWrapper::DEFAULT_LIBRARY_NAME = "libgssapi_krb5.so.2";

namespace {

// A status text has never more than a handful of messages; the bound only
// keeps a library that never ends its list from holding the caller forever.
const int MAX_STATUS_MESSAGES = 64;

// Serves both a library that cannot be opened and one that lacks a function; the error carries the
// library name in either case.
[[noreturn]] void RaiseLoadFailed(const std::string& libraryName)
{
    KLTHROW(SupportException(SupportError(KL_ERR_GSSAPI_DELAY_LOAD_FAILED), {kelvra_wstring(libraryName)}));
}

} // namespace

// One pointer per library function. dlsym yields untyped addresses, so nothing checks these
// signatures against the library; each has to match the C binding exactly. The null defaults make
// a fresh EntryPoints() the unloaded state that CheckDelayLoad and Unload assign back.
struct GSSAPIWrapper::EntryPoints
{
    OM_uint32 (*acquireCred)(OM_uint32*, gss_name_t, OM_uint32, gss_OID_set, gss_cred_usage_t, gss_cred_id_t*,
                             gss_OID_set*, OM_uint32*) = nullptr;
    OM_uint32 (*releaseCred)(OM_uint32*, gss_cred_id_t*) = nullptr;
    OM_uint32 (*displayStatus)(OM_uint32*, OM_uint32, int, gss_OID, OM_uint32*, gss_buffer_t) = nullptr;
    OM_uint32 (*releaseBuffer)(OM_uint32*, gss_buffer_t) = nullptr;
    OM_uint32 (*initSecContext)(OM_uint32*, gss_cred_id_t, gss_ctx_id_t*, gss_name_t, gss_OID, OM_uint32, OM_uint32,
                                gss_channel_bindings_t, gss_buffer_t, gss_OID*, gss_buffer_t, OM_uint32*,
                                OM_uint32*) = nullptr;
    OM_uint32 (*acceptSecContext)(OM_uint32*, gss_ctx_id_t*, gss_cred_id_t, gss_buffer_t, gss_channel_bindings_t,
                                  gss_name_t*, gss_OID*, gss_buffer_t, OM_uint32*, OM_uint32*,
                                  gss_cred_id_t*) = nullptr;
    OM_uint32 (*deleteSecContext)(OM_uint32*, gss_ctx_id_t*, gss_buffer_t) = nullptr;
    OM_uint32 (*importName)(OM_uint32*, gss_buffer_t, gss_OID, gss_name_t*) = nullptr;
    OM_uint32 (*displayName)(OM_uint32*, gss_name_t, gss_buffer_t, gss_OID*) = nullptr;
    OM_uint32 (*releaseName)(OM_uint32*, gss_name_t*) = nullptr;
    OM_uint32 (*inquireCred)(OM_uint32*, gss_cred_id_t, gss_name_t*, OM_uint32*, gss_cred_usage_t*,
                             gss_OID_set*) = nullptr;
    OM_uint32 (*inquireContext)(OM_uint32*, gss_ctx_id_t, gss_name_t*, gss_name_t*, OM_uint32*, gss_OID*,
                                OM_uint32*, int*, int*) = nullptr;
};

// Opens nothing yet, so a wrong library name shows up as an exception from the first forwarded
// call, not here.
GSSAPIWrapper::GSSAPIWrapper(const std::string& libraryName)
    : m_isLoaded(false), m_library(nullptr), m_entryPoints(new EntryPoints()), m_libraryName(libraryName)
{
}

GSSAPIWrapper::~GSSAPIWrapper()
{
    // Unload writes to the table, so it has to run before the table is deleted.
    Unload();
    delete m_entryPoints;
}

// Double-checked loading: once the library is in, callers pay for one atomic read and take no
// lock. A failed load leaves the flag false, so the next call tries again from the start.
void GSSAPIWrapper::CheckDelayLoad()
{
    if (m_isLoaded.load(std::memory_order_acquire))
    {
        return;
    }
    CriticalSectionLock lock(m_lock);
    // Another thread may have finished loading while this one waited. The lock already orders the
    // memory, so a relaxed read is enough.
    if (m_isLoaded.load(std::memory_order_relaxed))
    {
        return;
    }
    // RTLD_NOW makes unresolved symbols fail here, not in the middle of a later call; RTLD_LOCAL
    // keeps the library's symbols from resolving references in libraries loaded afterwards.
    void* library = dlopen(m_libraryName.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (library == nullptr)
    {
        RaiseLoadFailed(m_libraryName);
    }
    try
    {
        LoadFunctionPointers(library, m_libraryName.c_str());
    }
    catch (...)
    {
        // Some pointers may already be filled when a later name is missing. Closing the library
        // leaves them dangling, so the table is reset before the error goes on.
        dlclose(library);
        *m_entryPoints = EntryPoints();
        throw;
    }
    m_library = library;
    // Published last: a thread that sees the flag sees every entry point.
    m_isLoaded.store(true, std::memory_order_release);
}

// Runs under CheckDelayLoad's lock and writes straight into the shared table, stopping with an
// exception at the first missing name. All twelve names are required, even if a caller needs only
// one.
void GSSAPIWrapper::LoadFunctionPointers(void* library, const char* libraryName)
{
    // Each name goes into the entry point of the same function type.
    auto load = [library, libraryName](auto& entry, const char* name) {
        void* symbol = dlsym(library, name);
        if (symbol == nullptr)
        {
            RaiseLoadFailed(libraryName);
        }
        entry = reinterpret_cast<std::remove_reference_t<decltype(entry)>>(symbol);
    };
    EntryPoints& e = *m_entryPoints;
    load(e.acquireCred, "gss_acquire_cred");
    load(e.releaseCred, "gss_release_cred");
    load(e.displayStatus, "gss_display_status");
    load(e.releaseBuffer, "gss_release_buffer");
    load(e.initSecContext, "gss_init_sec_context");
    load(e.acceptSecContext, "gss_accept_sec_context");
    load(e.deleteSecContext, "gss_delete_sec_context");
    load(e.importName, "gss_import_name");
    load(e.displayName, "gss_display_name");
    load(e.releaseName, "gss_release_name");
    load(e.inquireCred, "gss_inquire_cred");
    load(e.inquireContext, "gss_inquire_context");
}

// Not final: the next forwarded call opens the library again. When none is loaded it returns at
// once, so a second call has no effect.
void GSSAPIWrapper::Unload()
{
    if (!m_isLoaded.load(std::memory_order_acquire))
    {
        return;
    }
    CriticalSectionLock lock(m_lock);
    if (!m_isLoaded.load(std::memory_order_relaxed))
    {
        return;
    }
    // Cleared before dlclose, so a thread that checks from now on waits at the lock and reloads,
    // instead of calling into an unmapped library.
    m_isLoaded.store(false, std::memory_order_release);
    dlclose(m_library);
    m_library = nullptr;
    *m_entryPoints = EntryPoints();
}

// The pattern of all the forwarders: arguments and the library's status pass through unchanged,
// and a failed load is thrown as an exception, never returned as a status.
OM_uint32 GSSAPIWrapper::gss_acquire_cred(OM_uint32* minorStatus, gss_name_t desiredName, OM_uint32 timeRequested,
                                          gss_OID_set desiredMechanisms, gss_cred_usage_t usage,
                                          gss_cred_id_t* credential, gss_OID_set* actualMechanisms,
                                          OM_uint32* timeReceived)
{
    CheckDelayLoad();
    return m_entryPoints->acquireCred(minorStatus, desiredName, timeRequested, desiredMechanisms, usage, credential,
                                      actualMechanisms, timeReceived);
}

OM_uint32 GSSAPIWrapper::gss_release_cred(OM_uint32* minorStatus, gss_cred_id_t* credential)
{
    CheckDelayLoad();
    return m_entryPoints->releaseCred(minorStatus, credential);
}

OM_uint32 GSSAPIWrapper::gss_display_status(OM_uint32* minorStatus, OM_uint32 statusValue, int statusType,
                                            gss_OID mechanism, OM_uint32* messageContext, gss_buffer_t statusString)
{
    CheckDelayLoad();
    return m_entryPoints->displayStatus(minorStatus, statusValue, statusType, mechanism, messageContext,
                                        statusString);
}

// The memory came from the library, so it goes back through the library's own release function and
// not through free or delete.
OM_uint32 GSSAPIWrapper::gss_release_buffer(OM_uint32* minorStatus, gss_buffer_t buffer)
{
    CheckDelayLoad();
    return m_entryPoints->releaseBuffer(minorStatus, buffer);
}

OM_uint32 GSSAPIWrapper::gss_init_sec_context(OM_uint32* minorStatus, gss_cred_id_t credential, gss_ctx_id_t* context,
                                              gss_name_t targetName, gss_OID mechanism, OM_uint32 requestFlags,
                                              OM_uint32 timeRequested, gss_channel_bindings_t bindings,
                                              gss_buffer_t inputToken, gss_OID* actualMechanism,
                                              gss_buffer_t outputToken, OM_uint32* returnedFlags,
                                              OM_uint32* timeReceived)
{
    CheckDelayLoad();
    return m_entryPoints->initSecContext(minorStatus, credential, context, targetName, mechanism, requestFlags,
                                         timeRequested, bindings, inputToken, actualMechanism, outputToken,
                                         returnedFlags, timeReceived);
}

OM_uint32 GSSAPIWrapper::gss_accept_sec_context(OM_uint32* minorStatus, gss_ctx_id_t* context,
                                                gss_cred_id_t credential, gss_buffer_t inputToken,
                                                gss_channel_bindings_t bindings, gss_name_t* sourceName,
                                                gss_OID* mechanism, gss_buffer_t outputToken,
                                                OM_uint32* returnedFlags, OM_uint32* timeReceived,
                                                gss_cred_id_t* delegatedCredential)
{
    CheckDelayLoad();
    return m_entryPoints->acceptSecContext(minorStatus, context, credential, inputToken, bindings, sourceName,
                                           mechanism, outputToken, returnedFlags, timeReceived, delegatedCredential);
}

OM_uint32 GSSAPIWrapper::gss_delete_sec_context(OM_uint32* minorStatus, gss_ctx_id_t* context,
                                                gss_buffer_t outputToken)
{
    CheckDelayLoad();
    return m_entryPoints->deleteSecContext(minorStatus, context, outputToken);
}

OM_uint32 GSSAPIWrapper::gss_import_name(OM_uint32* minorStatus, gss_buffer_t nameBuffer, gss_OID nameType,
                                         gss_name_t* name)
{
    CheckDelayLoad();
    return m_entryPoints->importName(minorStatus, nameBuffer, nameType, name);
}

OM_uint32 GSSAPIWrapper::gss_display_name(OM_uint32* minorStatus, gss_name_t name, gss_buffer_t nameBuffer,
                                          gss_OID* nameType)
{
    CheckDelayLoad();
    return m_entryPoints->displayName(minorStatus, name, nameBuffer, nameType);
}

OM_uint32 GSSAPIWrapper::gss_release_name(OM_uint32* minorStatus, gss_name_t* name)
{
    CheckDelayLoad();
    return m_entryPoints->releaseName(minorStatus, name);
}

OM_uint32 GSSAPIWrapper::gss_inquire_cred(OM_uint32* minorStatus, gss_cred_id_t credential, gss_name_t* name,
                                          OM_uint32* lifetime, gss_cred_usage_t* usage, gss_OID_set* mechanisms)
{
    CheckDelayLoad();
    return m_entryPoints->inquireCred(minorStatus, credential, name, lifetime, usage, mechanisms);
}

OM_uint32 GSSAPIWrapper::gss_inquire_context(OM_uint32* minorStatus, gss_ctx_id_t context, gss_name_t* sourceName,
                                             gss_name_t* targetName, OM_uint32* lifetime, gss_OID* mechanism,
                                             OM_uint32* flags, int* locallyInitiated, int* isOpen)
{
    CheckDelayLoad();
    return m_entryPoints->inquireContext(minorStatus, context, sourceName, targetName, lifetime, mechanism, flags,
                                         locallyInitiated, isOpen);
}

// Fetches the messages for one status value one at a time: the library keeps its place in
// messageContext and sets it to 0 after the last.
void GSSAPIWrapper::AppendStatusMessages(kelvra_wstring& text, OM_uint32 status, int statusType)
{
    OM_uint32 messageContext = 0;
    // Counted after each pass and compared with the bound of 64, so the loop body runs at most 64
    // times.
    int messages = 0;
    do
    {
        OM_uint32 minor = 0;
        gss_buffer_desc message = {0, nullptr};
        const OM_uint32 major =
            gss_display_status(&minor, status, statusType, nullptr, &messageContext, &message);
        // Ends only this status value's messages; GetErrorMessage still adds its other sections
        // and the codes.
        if (GSS::IsError(major))
        {
            text += kelvra_wstring("\nError retrieving GSS error message.");
            return;
        }
        text += kelvra_wstring("\n");
        if (message.value != nullptr && message.length > 0)
        {
            // The library translates its messages into the code set of the
            // process's locale.
            text += kelvra_wstring(static_cast<const unsigned char*>(message.value), static_cast<int>(message.length),
                                   ICUUtils::GetDefaultAnsiEncoding());
        }
        gss_release_buffer(&minor, &message);
    } while (messageContext != 0 && ++messages < MAX_STATUS_MESSAGES);
}

// Splits majorStatus into its three fields and adds one section for each that is not zero. For
// example, with majorStatus 0x000D0001 and minorStatus 0, the routine mask gives 0x000D0000, the
// calling mask 0 and the supplementary mask 1, so the text has a routine and a supplementary
// section and then the two codes.
kelvra_wstring GSSAPIWrapper::GetErrorMessage(unsigned int majorStatus, unsigned int minorStatus)
{
    kelvra_wstring text("");
    struct Section
    {
        OM_uint32 mask;
        const char* heading;
    };
    const Section sections[] = {{GSS::ROUTINE_ERROR_MASK, "Routine Error: "},
                                {GSS::CALLING_ERROR_MASK, "Calling Error: "},
                                {GSS::SUPPLEMENTARY_INFO_MASK, "Supplementary Info: "}};
    for (const Section& section : sections)
    {
        // The bits stay in place, without a shift, since gss_display_status expects them where the
        // status had them.
        const OM_uint32 value = majorStatus & section.mask;
        if (value != 0)
        {
            if (!text.IsEmpty())
            {
                text += kelvra_wstring("\n");
            }
            text += kelvra_wstring(section.heading);
            AppendStatusMessages(text, value, GSS::C_GSS_CODE);
        }
    }
    if (minorStatus != 0)
    {
        if (!text.IsEmpty())
        {
            text += kelvra_wstring("\n");
        }
        text += kelvra_wstring("Mechanism Info: ");
        AppendStatusMessages(text, minorStatus, GSS::C_MECH_CODE);
    }
    // Only when both codes are zero is the text still empty here; then the line of codes stands
    // alone, without a leading line feed.
    if (!text.IsEmpty())
    {
        text += kelvra_wstring("\n");
    }
    text += kelvra_wstring("Major: ");
    text += NumberConverter::ConvertUInt32ToWString(majorStatus);
    text += kelvra_wstring(" Minor: ");
    text += NumberConverter::ConvertUInt32ToWString(minorStatus);
    return text;
}

} // namespace Support
} // namespace Kelvra
