#ifndef KELVRA_TOOLS_KELVRA_UTIL_H
#define KELVRA_TOOLS_KELVRA_UTIL_H

#include <stdint.h>
#include <stdio.h>
#include <time.h>

#ifdef __cplusplus
extern "C" {
#endif

/* Routines meant for small command-line programs (they end the process,
 * change the environment or run a shell). They stay out of the driver
 * library's exported symbols. */
#define KELVRA_TOOLS_INTERNAL __attribute__((visibility("hidden")))

/* printf into a new heap string (free it); its length, or -1. */
int kelvra_asprintf(char **result, const char *format, ...) __attribute__((format(printf, 2, 3)));

/* Fatal message to stderr and _exit(1). A leading ':' puts the program name
 * first; a trailing ':' appends errno's symbolic name. */
KELVRA_TOOLS_INTERNAL void die(const char *format, ...) __attribute__((format(printf, 1, 2), noreturn));

/* Moves NAME=VALUE arguments (after argv[0]) into the environment; returns
 * the new argument count. */
KELVRA_TOOLS_INTERNAL int envargs(char **argv);

/* Formats a command line (at most 9,999 bytes) and runs it through the shell. */
KELVRA_TOOLS_INTERNAL int systemf(const char *format, ...) __attribute__((format(printf, 1, 2)));

/* Hex dump, 32 bytes a line, to `stream` (stderr when null). */
void hexdumpf(FILE *stream, const void *data, int count);

/* How many of the first `count` bytes equal `byte`. */
unsigned charcount(const char *data, unsigned count, int byte);

/* Length of the common prefix of two blocks, at most `count`. */
unsigned long memsame(const void *a, const void *b, unsigned long count);

/* Day numbers count from 1900-01-01 (day 0) in the Gregorian calendar. */
int tm2day(const struct tm *date);
int day2tm(struct tm *date, int day);

/* Decimal with thousands commas; buffers of 14 and 27 bytes hold the largest. */
int prettyint(char *buffer, unsigned value);
int prettybig(char *buffer, unsigned long long value);

/* One item of a value vector; a negative length marks a null item. */
typedef struct valvec_item
{
    char *data;
    int64_t length;
} valvec_item;

uint32_t valvec_len(const valvec_item *vector, unsigned count);
void valvec_use(valvec_item *vector, unsigned count, char *storage);
int valvec_cmp(unsigned count, const int *order, const valvec_item *a, const valvec_item *b);

#ifdef __cplusplus
}
#endif

#endif
