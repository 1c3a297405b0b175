/* The step channel of the debug step hook. */
#define _GNU_SOURCE
#include "tools/kelvra_step.h"

#include "tools/kelvra_ascii.h"
#include "tools/kelvra_sock.h"
#include "tools/kelvra_trace.h"

#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#define STEP_BUFFER_SIZE (STEP_TEXT_MAX + 1)

int step_parse(const char *value, char *name, char *host, int *port)
{
    const char *first;
    const char *second;
    size_t length;
    long number = 0;

    name[0] = host[0] = '\0';
    *port = STEP_DEFAULT_PORT;
    if (value == NULL)
        return 0;
    length = strlen(value);
    if (length > STEP_TEXT_MAX)
        return -1;
    first = strchr(value, ':');
    if (first == NULL) {
        memcpy(name, value, length + 1);
        return 0;
    }
    memcpy(name, value, (size_t)(first - value));
    name[first - value] = '\0';
    second = strchr(first + 1, ':');
    if (second == NULL) {
        strcpy(host, first + 1);
        return 0;
    }
    memcpy(host, first + 1, (size_t)(second - first - 1));
    host[second - first - 1] = '\0';
    /* As atoi reads it: leading digits; none, or 0, is the default port. */
    number = strtol(second + 1, NULL, 10);
    if (number < 0 || number > 65535)
        return -1;
    if (number != 0)
        *port = (int)number;
    return 0;
}

STEP *step_create(const char *name)
{
    const char *value = getenv("STEP");
    char own_name[STEP_BUFFER_SIZE];
    char host[STEP_BUFFER_SIZE];
    int port;
    const char *chosen;
    STEP *step;
    int skt;

    if (value == NULL || value[0] == '\0')
        return NULL;
    if (step_parse(value, own_name, host, &port) != 0) {
        if (kelvra_trace_mode)
            kelvra_trace(1, __func__, __FILE__, __LINE__, "STEP refused: %.40s...", value);
        return NULL;
    }
    chosen = name != NULL && name[0] != '\0' ? name : own_name;
    /* The prefix and at least one step character must fit a message. */
    if (chosen[0] == '\0' || strlen(chosen) + 3 > STEP_TEXT_MAX)
        return NULL;

    sock_init();
    skt = sock_connect(host[0] == '\0' || kelvra_ascii_casecmp(host, "localhost") == 0 ? NULL : host, port, 0);
    if (skt < 0) {
        sock_exit();
        return NULL;
    }
    step = malloc(sizeof(STEP) + strlen(chosen) + 10);
    if (step == NULL) {
        sock_close(skt);
        sock_exit();
        return NULL;
    }
    step->socket = skt;
    sprintf(step->prefix, "@%s:", chosen);
    return step;
}

static void step_kill(STEP *step)
{
    sock_close(step->socket);
    step->socket = -1;
}

void step_send(STEP *step, const char *message)
{
    const char *next;
    int left;
    unsigned char answer = 0xFF;

    if (step == NULL || step->socket == -1 || message == NULL)
        return;
    next = message;
    left = (int)strlen(message) + 1;
    while (left > 0) {
        const int sent = sock_send(step->socket, next, left);
        if (sent <= 0) {
            step_kill(step);
            return;
        }
        next += sent;
        left -= sent;
    }
    if (sock_recv(step->socket, &answer, 1) != 1 || answer != 0)
        step_kill(step);
}

void step_at(STEP *step, const char *text)
{
    char message[STEP_BUFFER_SIZE];
    int length;

    if (step == NULL || step->socket == -1 || text == NULL)
        return;
    length = snprintf(message, sizeof message, "%s%s", step->prefix, text);
    if (length < 0 || length > STEP_TEXT_MAX) {
        /* A cut step name would tell the controller of another step. */
        if (kelvra_trace_mode)
            kelvra_trace(1, __func__, __FILE__, __LINE__, "step name too long: %.40s...", text);
        return;
    }
    step_send(step, message);
}

void step_destroy(STEP *step)
{
    if (step != NULL) {
        if (step->socket != -1)
            sock_close(step->socket);
        free(step);
    }
    sock_exit();
}
