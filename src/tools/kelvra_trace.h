#ifndef KELVRA_TOOLS_KELVRA_TRACE_H
#define KELVRA_TOOLS_KELVRA_TRACE_H

/*
 * The trace channel: the lowest diagnostic output of the system, a process-wide
 * printf-style line writer switched on only by the environment variable "TR4CE".
 *
 * TR4CE = <number>[<letters>][:<file>]
 *   number   the level in its low byte (a value of 256 or more sets mode bits
 *            directly; a value of 0, or no leading number, leaves tracing off;
 *            a negative value re-reads the variable before every line)
 *   letters  f flush after every line, s seconds since start, t thread mark,
 *            n no source file name, p process id, l flock around each line
 *            (the line is written out, flushed, before the lock is released,
 *            so processes appending to one file never cut each other's lines)
 *   file     appended to, when it is a regular file or missing (then created):
 *            a FIFO, a device, a directory or a symbolic link at the name is
 *            never opened or followed. A file that cannot be opened leaves
 *            the lines on standard error, and says so there once; a write to
 *            it that fails (a full file system, a file size limit) drops the
 *            line and says so once, until a line reaches the file again.
 *
 * A line: function ":" line TAB message [errno name] [TAB] [time] [ @secs]
 *         [ #thread] [ pid:N] [ name] [ file] NEWLINE
 *
 * Trace sites test kelvra_trace_mode against zero inline, so that nothing is
 * evaluated while tracing is off:
 *     if (kelvra_trace_mode) kelvra_trace(1, __func__, __FILE__, __LINE__, "...");
 * Nothing here ever fails or raises, and opening the file never waits.
 */

#include <stdarg.h>
#include <stdio.h>

#include "tools/errname.h"

#ifdef __cplusplus
extern "C" {
#endif

/* Mode word bits above the level byte. */
#define KELVRA_TRACE_LEVEL_MASK 0x00FF
#define KELVRA_TRACE_FLUSH      0x0100 /* f */
#define KELVRA_TRACE_SECONDS    0x0200 /* s */
#define KELVRA_TRACE_THREAD     0x0400 /* t */
#define KELVRA_TRACE_NOFILE     0x0800 /* n */
#define KELVRA_TRACE_PID        0x1000 /* p */
#define KELVRA_TRACE_LOCK       0x2000 /* l */
#define KELVRA_TRACE_TAB        0x4000 /* no letter: the tab before the suffix */
#define KELVRA_TRACE_TIME       0x8000 /* no letter: local time of day */

/* Capacity of the optional name written on every line, terminator included. */
#define KELVRA_TRACE_NAME_SIZE 128

/* The mode word: negative until the environment has been read, then 0 (off) or
 * the level and option bits. */
extern int kelvra_trace_mode;
/* Where lines go; set by the first check that switches tracing on, never closed. */
extern FILE *kelvra_trace_file;
/* Wall-clock seconds of the first check that switched tracing on. */
extern double trace_start;
/* Optional name written on every line; empty means none. */
extern char trace_name[KELVRA_TRACE_NAME_SIZE];

/* Reads "TR4CE" and sets the mode word, the start time and the output. */
void _kelvra_trace_check(void);

/* Writes one line when the level is admitted. Returns 1 when a line was written. */
int kelvra_trace(int level, const char *function, const char *file, int line,
                 const char *format, ...)
#ifdef __GNUC__
    __attribute__((format(printf, 5, 6)))
#endif
    ;

/* The same with an argument list; repeats the admission test itself. */
int kelvra_trace_va(int level, const char *function, const char *file, int line,
                    const char *format, va_list args)
#ifdef __GNUC__
    __attribute__((format(printf, 5, 0)))
#endif
    ;

/* Writes "<stack trace>" and then the current call stack, one frame a line. */
void kelvra_stack(int level, const char *function, const char *file, int line);

/* A header line "%p[%d]" and a hex dump of the block, 32 bytes a row. */
void kelvra_tdump(int level, const char *function, const char *file, int line,
                  const void *data, int length);

/* 32-bit values in aligned decimal columns, sixteen a row; no header line. */
void kelvra_prvec(int level, const char *function, const char *file, int line,
                  const unsigned int *values, int count);

/* Sets the name written on every line (cut to the capacity); null clears it. */
void _kelvra_trace_name(const char *name);

/* Around a fork of the process, in the forking thread: the driver's fork
 * handlers call kelvra_trace_prepare_fork after all their other work, just
 * before the fork, and one of the other two before any other after it.
 * Before the fork the stream's buffered lines go out
 * and the check is held; the parent then goes on as before, and the child
 * drops what its copy of the stream still holds (lines the parent writes
 * itself, or part of one a thread of the parent was writing) and appends
 * through a descriptor of its own, so that a line is never written twice or
 * cut and option l keeps the processes' lines apart. */
void kelvra_trace_prepare_fork(void);
void kelvra_trace_after_fork_in_parent(void);
void kelvra_trace_after_fork_in_child(void);

#ifdef __cplusplus
} /* extern "C" */

namespace Kelvra {
extern "C" {
#endif

/* Bounded printf: stores at most size - 1 characters and a terminating zero byte
 * (nothing at all when size is 0) and returns the number of characters stored. */
int kelvra_sprintf(char *buffer, unsigned long size, const char *format, ...)
#ifdef __GNUC__
    __attribute__((format(printf, 3, 4)))
#endif
    ;

#ifdef __cplusplus
} /* extern "C" */
} /* namespace Kelvra */
#endif

#endif
