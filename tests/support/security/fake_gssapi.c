/* A GSS-API library for the security tests (see FakeGssapi.h). Built twice:
 * whole, and without gss_inquire_context (FAKE_GSS_PARTIAL). */
#include "FakeGssapi.h"

#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

typedef uint32_t OM_uint32;
typedef struct { size_t length; void *value; } gss_buffer_desc, *gss_buffer_t;
typedef struct { char text[FAKE_GSS_TEXT]; } fake_name;
typedef struct { char principal[FAKE_GSS_TEXT]; } fake_cred;
typedef struct { int steps; } fake_ctx;
typedef void *gss_OID;
typedef void *gss_OID_set;

fake_gss_state fake_gss_state_instance;

#define S fake_gss_state_instance
#define IS_ERROR(major) (((major) & 0xFFFF0000u) != 0)

static fake_name *new_name(const char *text)
{
    fake_name *name = calloc(1, sizeof *name);
    snprintf(name->text, sizeof name->text, "%s", text);
    __atomic_fetch_add(&S.live_objects, 1, __ATOMIC_RELAXED);
    return name;
}

static void fill_buffer(gss_buffer_t buffer, const void *bytes, size_t length)
{
    buffer->length = length;
    buffer->value = NULL;
    if (length > 0) {
        buffer->value = malloc(length);
        memcpy(buffer->value, bytes, length);
        __atomic_fetch_add(&S.live_objects, 1, __ATOMIC_RELAXED);
    }
}

OM_uint32 gss_import_name(OM_uint32 *minor, gss_buffer_t input, gss_OID type, fake_name **output)
{
    char text[FAKE_GSS_TEXT] = "";
    (void)type;
    *minor = 0;
    if (IS_ERROR(S.import_major)) {
        *minor = S.failure_minor;
        return S.import_major;
    }
    if (input->length > 0)
        snprintf(text, sizeof text, "%.*s", (int)input->length, (const char *)input->value);
    *output = new_name(text);
    return 0;
}

OM_uint32 gss_release_name(OM_uint32 *minor, fake_name **name)
{
    *minor = 0;
    if (*name != NULL) {
        free(*name);
        *name = NULL;
        __atomic_fetch_sub(&S.live_objects, 1, __ATOMIC_RELAXED);
    }
    return 0;
}

OM_uint32 gss_acquire_cred(OM_uint32 *minor, fake_name *name, OM_uint32 time, gss_OID_set mechs, int usage,
                           fake_cred **output, gss_OID_set *actual, OM_uint32 *received)
{
    fake_cred *cred;
    (void)time; (void)mechs; (void)actual; (void)received;
    *minor = 0;
    ++S.acquire_calls;
    S.last_usage = usage;
    snprintf(S.last_acquired, sizeof S.last_acquired, "%s", name ? name->text : "");
    if (IS_ERROR(S.acquire_major)) {
        *minor = S.failure_minor;
        return S.acquire_major;
    }
    cred = calloc(1, sizeof *cred);
    snprintf(cred->principal, sizeof cred->principal, "%s", name ? name->text : S.default_principal);
    __atomic_fetch_add(&S.live_objects, 1, __ATOMIC_RELAXED);
    *output = cred;
    return 0;
}

OM_uint32 gss_release_cred(OM_uint32 *minor, fake_cred **cred)
{
    *minor = 0;
    if (*cred != NULL) {
        free(*cred);
        *cred = NULL;
        __atomic_fetch_sub(&S.live_objects, 1, __ATOMIC_RELAXED);
    }
    return 0;
}

OM_uint32 gss_inquire_cred(OM_uint32 *minor, fake_cred *cred, fake_name **name, OM_uint32 *lifetime, int *usage,
                           gss_OID_set *mechs)
{
    (void)lifetime; (void)usage; (void)mechs;
    *minor = 0;
    if (IS_ERROR(S.inquire_cred_major)) {
        *minor = S.failure_minor;
        return S.inquire_cred_major;
    }
    *name = new_name(cred->principal);
    return 0;
}

OM_uint32 gss_display_name(OM_uint32 *minor, fake_name *name, gss_buffer_t buffer, gss_OID *type)
{
    (void)type;
    *minor = 0;
    if (IS_ERROR(S.display_name_major)) {
        *minor = S.failure_minor;
        return S.display_name_major;
    }
    fill_buffer(buffer, name->text, strlen(name->text));
    return 0;
}

OM_uint32 gss_release_buffer(OM_uint32 *minor, gss_buffer_t buffer)
{
    *minor = 0;
    if (buffer != NULL && buffer->value != NULL) {
        free(buffer->value);
        buffer->value = NULL;
        buffer->length = 0;
        __atomic_fetch_sub(&S.live_objects, 1, __ATOMIC_RELAXED);
    }
    return 0;
}

OM_uint32 gss_display_status(OM_uint32 *minor, OM_uint32 value, int type, gss_OID mech, OM_uint32 *context,
                             gss_buffer_t buffer)
{
    char text[FAKE_GSS_TEXT];
    (void)mech;
    *minor = 0;
    if (S.display_status_fails)
        return 0x00010000u; /* a routine error of its own */
    snprintf(text, sizeof text, "text of %u/%d part %u", value, type, *context);
    fill_buffer(buffer, text, strlen(text));
    *context = S.display_status_two_messages && *context == 0 ? 1 : 0;
    return 0;
}

static OM_uint32 run_step(const fake_gss_step *step, fake_ctx **context, gss_buffer_t output, OM_uint32 *minor)
{
    if (*context == NULL) {
        *context = calloc(1, sizeof **context);
        __atomic_fetch_add(&S.live_objects, 1, __ATOMIC_RELAXED);
    }
    ++(*context)->steps;
    *minor = step->minor;
    fill_buffer(output, step->output, IS_ERROR(step->major) ? 0 : (size_t)step->output_length);
    return step->major;
}

static void record_input(gss_buffer_t input)
{
    S.last_input_length = input == NULL ? -1 : (int)input->length;
}

OM_uint32 gss_init_sec_context(OM_uint32 *minor, fake_cred *cred, fake_ctx **context, fake_name *target,
                               gss_OID mech, OM_uint32 flags, OM_uint32 time, void *bindings, gss_buffer_t input,
                               gss_OID *actual, gss_buffer_t output, OM_uint32 *returned, OM_uint32 *received)
{
    const fake_gss_step *step = &S.init_steps[S.init_calls % FAKE_GSS_MAX_STEPS];
    (void)cred; (void)target; (void)mech; (void)time; (void)bindings; (void)actual; (void)received;
    ++S.init_calls;
    S.last_request_flags = flags;
    record_input(input);
    if (returned != NULL)
        *returned = step->returned_flags;
    return run_step(step, context, output, minor);
}

OM_uint32 gss_accept_sec_context(OM_uint32 *minor, fake_ctx **context, fake_cred *cred, gss_buffer_t input,
                                 void *bindings, fake_name **source, gss_OID *mech, gss_buffer_t output,
                                 OM_uint32 *returned, OM_uint32 *received, fake_cred **delegated)
{
    const fake_gss_step *step = &S.accept_steps[S.accept_calls % FAKE_GSS_MAX_STEPS];
    (void)cred; (void)bindings; (void)source; (void)mech; (void)returned; (void)received; (void)delegated;
    ++S.accept_calls;
    record_input(input);
    return run_step(step, context, output, minor);
}

OM_uint32 gss_delete_sec_context(OM_uint32 *minor, fake_ctx **context, gss_buffer_t output)
{
    (void)output;
    *minor = 0;
    ++S.delete_calls;
    if (*context != NULL) {
        free(*context);
        *context = NULL;
        __atomic_fetch_sub(&S.live_objects, 1, __ATOMIC_RELAXED);
    }
    return 0;
}

#ifndef FAKE_GSS_PARTIAL
OM_uint32 gss_inquire_context(OM_uint32 *minor, fake_ctx *context, fake_name **source, fake_name **target,
                              OM_uint32 *lifetime, gss_OID *mech, OM_uint32 *flags, int *local, int *open)
{
    (void)context; (void)target; (void)lifetime; (void)mech; (void)flags; (void)local; (void)open;
    *minor = 0;
    if (IS_ERROR(S.inquire_context_major)) {
        *minor = S.failure_minor;
        return S.inquire_context_major;
    }
    *source = new_name(S.client_name);
    return 0;
}
#endif
