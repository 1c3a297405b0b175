#ifndef KELVRA_SUPPORT_SECURITY_GSSAPITYPES_H
#define KELVRA_SUPPORT_SECURITY_GSSAPITYPES_H

// The GSS-API C types and constants that the security layer uses, as the
// standard C binding (RFC 2744) defines them and the system's Kerberos library
// (MIT krb5) lays them out. Declared here because the library is loaded at run
// time and its development headers are not needed to build.

#include <cstddef>
#include <cstdint>

extern "C" {

typedef uint32_t OM_uint32;

typedef struct gss_name_struct* gss_name_t;
typedef struct gss_cred_id_struct* gss_cred_id_t;
typedef struct gss_ctx_id_struct* gss_ctx_id_t;
typedef struct gss_channel_bindings_struct* gss_channel_bindings_t;
typedef int gss_cred_usage_t;

typedef struct gss_OID_desc_struct
{
    OM_uint32 length;
    void* elements;
} gss_OID_desc, *gss_OID;

typedef struct gss_OID_set_desc_struct
{
    size_t count;
    gss_OID elements;
} gss_OID_set_desc, *gss_OID_set;

typedef struct gss_buffer_desc_struct
{
    size_t length;
    void* value;
} gss_buffer_desc, *gss_buffer_t;

} // extern "C"

namespace Kelvra {
namespace Support {
namespace GSS {

const OM_uint32 S_COMPLETE = 0;
const OM_uint32 S_CONTINUE_NEEDED = 1;
/// Bits 16 to 31 of a major status: a routine or calling error.
const OM_uint32 ERROR_MASK = 0xFFFF0000u;
const OM_uint32 ROUTINE_ERROR_MASK = 0x00FF0000u;
const OM_uint32 CALLING_ERROR_MASK = 0xFF000000u;
const OM_uint32 SUPPLEMENTARY_INFO_MASK = 0x0000FFFFu;

const int C_GSS_CODE = 1;
const int C_MECH_CODE = 2;

const OM_uint32 C_INDEFINITE = 0xFFFFFFFFu;
const gss_cred_usage_t C_INITIATE = 1;
const gss_cred_usage_t C_ACCEPT = 2;

const OM_uint32 C_DELEG_FLAG = 1;
const OM_uint32 C_MUTUAL_FLAG = 2;

inline bool IsError(OM_uint32 major) { return (major & ERROR_MASK) != 0; }

/// A step of establishing a context either completes or needs another token;
/// any other status, supplementary bits included (a duplicate or old token is
/// a replay), fails the exchange.
inline bool IsEstablishmentFailure(OM_uint32 major) { return major != S_COMPLETE && major != S_CONTINUE_NEEDED; }

} // namespace GSS
} // namespace Support
} // namespace Kelvra

#endif
