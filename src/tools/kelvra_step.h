#ifndef KELVRA_TOOLS_KELVRA_STEP_H
#define KELVRA_TOOLS_KELVRA_STEP_H

/*
 * The step channel of the debug step hook: a test host reports named steps of
 * a thread to a controller over TCP and waits for the controller's one-byte
 * answer before the thread goes on.
 *
 * Wire format, one message per step: '@', the channel name, ':', the step
 * name and one zero byte. The controller answers each message with one byte;
 * 0 lets the thread go on, anything else (or a failed send or receive) ends
 * the channel: its socket is closed and later steps are dropped.
 *
 * The environment variable "STEP" holds "name:host:port"; each part may be
 * absent (an empty or "localhost" host is this machine, an absent, 0 or
 * non-numeric port is 5305). A value, or a message, longer than
 * STEP_TEXT_MAX bytes is refused rather than cut. Nothing here raises.
 */

#ifdef __cplusplus
extern "C" {
#endif

#define STEP_DEFAULT_PORT 5305
/* Longest "STEP" value and longest message, terminator excluded. */
#define STEP_TEXT_MAX 999

/* One channel, shared by the host that creates it and stores it per thread
 * and the driver that writes steps on it. One heap block (malloc/free). */
typedef struct STEP {
    int socket;    /* -1 once the channel is dead */
    char prefix[]; /* "@" name ":" */
} STEP;

/* Splits a "STEP" value into its parts: name and host of at most
 * STEP_TEXT_MAX bytes each (buffers of STEP_TEXT_MAX + 1), the port with its
 * default. Returns 0, or -1 for a value that is too long or a port outside
 * 1 to 65535. */
int step_parse(const char *value, char *name, char *host, int *port);
/* A new channel to the controller of "STEP", named by the argument (or, when
 * that is null or empty, by the name in "STEP"); null when "STEP" is unset or
 * malformed, no name is given or the controller cannot be reached. */
STEP *step_create(const char *name);
/* Sends prefix + text and waits for the answer. */
void step_at(STEP *step, const char *text);
/* Sends the message with its zero byte and waits for the answer. */
void step_send(STEP *step, const char *message);
/* Closes and frees the channel (null is fine). */
void step_destroy(STEP *step);

#ifdef __cplusplus
}
#endif

#endif
