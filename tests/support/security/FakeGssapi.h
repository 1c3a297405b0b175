/* The script and the record of the fake GSS-API library that the security
 * tests load in place of the system's: each entry point answers as scripted
 * and counts the objects it hands out, so that a test can see what was asked
 * and that everything was released. Reached by dlsym("fake_gss_state_instance"). */
#ifndef KELVRA_TESTS_FAKEGSSAPI_H
#define KELVRA_TESTS_FAKEGSSAPI_H

#define FAKE_GSS_MAX_STEPS 8
#define FAKE_GSS_TEXT 128

typedef struct fake_gss_step {
    unsigned major;
    unsigned minor;
    unsigned returned_flags;
    int output_length;
    unsigned char output[64];
} fake_gss_step;

typedef struct fake_gss_state {
    /* Script: the major and minor status of each kind of call (0: success). */
    unsigned import_major, acquire_major, inquire_cred_major, display_name_major, inquire_context_major;
    unsigned failure_minor;
    /* gss_display_status fails; or gives two messages per status. */
    int display_status_fails, display_status_two_messages;
    /* The default principal's name and the authenticated client's. */
    char default_principal[FAKE_GSS_TEXT];
    char client_name[FAKE_GSS_TEXT];
    /* The answers of successive context steps. */
    fake_gss_step init_steps[FAKE_GSS_MAX_STEPS];
    fake_gss_step accept_steps[FAKE_GSS_MAX_STEPS];

    /* Record. */
    int acquire_calls, init_calls, accept_calls, delete_calls;
    int last_usage;
    char last_acquired[FAKE_GSS_TEXT]; /* "" for the default principal */
    unsigned last_request_flags;
    int last_input_length; /* -1: no input buffer */
    /* Objects handed out and not yet released (names, credentials, contexts,
     * buffers). */
    int live_objects;
} fake_gss_state;

#endif
