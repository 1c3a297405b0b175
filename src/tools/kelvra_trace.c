/* The trace channel: "TR4CE"-driven line writer, hex dump and value columns. */
#define _GNU_SOURCE
#include "tools/kelvra_trace.h"

#include "tools/kelvra_clock.h"
#include "tools/kelvra_wopen.h"

#include <errno.h>
#include <execinfo.h>
#include <fcntl.h>
#include <pthread.h>
#include <stdint.h>
#include <stdio_ext.h>
#include <stdlib.h>
#include <string.h>
#include <sys/file.h>
#include <time.h>
#include <unistd.h>

int kelvra_trace_mode = -1;
FILE *kelvra_trace_file = NULL;
double trace_start = 0.0;
char trace_name[KELVRA_TRACE_NAME_SIZE] = "";

/* A line is built in this many bytes unless its message is long. */
#define TRACE_BUFFER_SIZE 10000
/* Room kept behind the message for the suffix pieces of a line. */
#define TRACE_SUFFIX_ROOM 666
/* Most frames a stack dump writes. */
#define TRACE_STACK_FRAMES 128

/* Serialises the check so that two first callers open the output only once. */
static pthread_mutex_t trace_check_lock = PTHREAD_MUTEX_INITIALIZER;

/* The file's name as the variable gave it, for what is said when it cannot be
 * written; set with the file, never freed (the file is never closed). */
static char *trace_path = NULL;
/* 1 from a write to the file that failed (said then on standard error) until
 * a line reaches the file again: one word per run of failures. */
static int trace_failing = 0;

static void say_trace(const char *path, const char *what)
{
    fprintf(stderr, "TR4CE: cannot write %s; %s\n", path != NULL ? path : "the trace file", what);
    fflush(stderr);
}

/* The file named by the variable, opened to append as every file the system
 * writes is (a regular file, never through a link, without waiting); NULL
 * when it cannot be. */
static FILE *open_trace_file(const char *path)
{
    FILE *out;
    const int descriptor = kelvra_open_to_write(path, O_WRONLY | O_APPEND | O_CREAT);
    if (descriptor < 0)
        return NULL;
    out = fdopen(descriptor, "a");
    if (out == NULL)
        close(descriptor);
    return out;
}

static int trace_mode_now(void)
{
    return __atomic_load_n(&kelvra_trace_mode, __ATOMIC_ACQUIRE);
}

static double wall_seconds(void)
{
    struct timespec ts;
    clock_gettime(CLOCK_REALTIME, &ts);
    /* Microsecond resolution, as the start time has always been kept. */
    return (double)ts.tv_sec + (double)(ts.tv_nsec / 1000) * 0.000001;
}

void _kelvra_trace_check(void)
{
    const char *value;
    const char *colon;
    const char *p;
    int refused = 0;
    int mode;

    pthread_mutex_lock(&trace_check_lock);
    value = getenv("TR4CE");
    if (value == NULL) {
        __atomic_store_n(&kelvra_trace_mode, 0, __ATOMIC_RELEASE);
        pthread_mutex_unlock(&trace_check_lock);
        return;
    }

    /* The leading number as atoi reads it; a value starting with a letter is 0. */
    mode = (int)strtol(value, NULL, 10);
    if (mode == 0) {
        __atomic_store_n(&kelvra_trace_mode, 0, __ATOMIC_RELEASE);
        pthread_mutex_unlock(&trace_check_lock);
        return;
    }

    if (trace_start == 0.0)
        trace_start = wall_seconds();

    /* Option letters count anywhere before the first ':'; all else is ignored. */
    colon = strchr(value, ':');
    for (p = value; *p != '\0' && p != colon; ++p) {
        switch (*p) {
        case 'f': mode |= KELVRA_TRACE_FLUSH; break;
        case 'l': mode |= KELVRA_TRACE_LOCK; break;
        case 'n': mode |= KELVRA_TRACE_NOFILE; break;
        case 'p': mode |= KELVRA_TRACE_PID; break;
        case 's': mode |= KELVRA_TRACE_SECONDS; break;
        case 't': mode |= KELVRA_TRACE_THREAD; break;
        default: break;
        }
    }

    if (kelvra_trace_file == NULL) {
        FILE *out = NULL;
        /* An empty name is no file: standard error, without a word. */
        if (colon != NULL && colon[1] != '\0') {
            trace_path = strdup(colon + 1);
            out = open_trace_file(colon + 1);
            refused = out == NULL;
        }
        if (out == NULL)
            out = stderr;
        if (mode & KELVRA_TRACE_FLUSH)
            setvbuf(out, NULL, _IOLBF, 4096);
        kelvra_trace_file = out;
    }

    /* Published last, so that a reader that sees tracing on also sees the output. */
    __atomic_store_n(&kelvra_trace_mode, mode, __ATOMIC_RELEASE);
    pthread_mutex_unlock(&trace_check_lock);
    /* Said once, as the output is chosen once, and outside the lock. */
    if (refused)
        say_trace(trace_path, "trace lines go to standard error");
}

/* Runs the check when the mode word is still negative; returns the mode word
 * when a line of this level is admitted and 0 when it is not. */
static int trace_admit(int level)
{
    int mode = trace_mode_now();
    if (mode < 0) {
        _kelvra_trace_check();
        mode = trace_mode_now();
    }
    if (mode == 0 || level > (mode & KELVRA_TRACE_LEVEL_MASK))
        return 0;
    return mode;
}

static FILE *trace_output(void)
{
    return kelvra_trace_file != NULL ? kelvra_trace_file : stderr;
}

/* The low 16 bits of the thread id folded with its bits 16 to 31. */
static unsigned int thread_mark(void)
{
    uint32_t tid = (uint32_t)gettid();
    return (tid & 0xFFFFu) ^ ((tid >> 16) & 0xFFFFu);
}

static const char *base_name(const char *path)
{
    const char *slash;
    if (path == NULL)
        return "(?)";
    slash = strrchr(path, '/');
    return slash != NULL ? slash + 1 : path;
}

/* Appends formatted text at *pos, never writing at or beyond limit. */
static void append_bounded(char *buffer, size_t limit, size_t *pos, const char *format, ...)
    __attribute__((format(printf, 4, 5)));
static void append_bounded(char *buffer, size_t limit, size_t *pos, const char *format, ...)
{
    va_list args;
    int n;
    size_t room;

    if (*pos + 1 >= limit)
        return;
    room = limit - *pos;
    va_start(args, format);
    n = vsnprintf(buffer + *pos, room, format, args);
    va_end(args);
    if (n < 0)
        return;
    *pos += (size_t)n < room ? (size_t)n : room - 1;
}

/* After a write to the file: a failure (a full file system, a file size limit)
 * is said once, and a line that reached the file again ends the run. The
 * stream's error mark also holds what a row of a dump or a buffered line left
 * behind. */
static void note_file_write(FILE *out, int failing, int wrote)
{
    if (!wrote || ferror(out)) {
        clearerr(out);
        if (!__atomic_exchange_n(&trace_failing, 1, __ATOMIC_ACQ_REL))
            say_trace(trace_path, "trace lines are dropped until it can be written");
    } else if (failing) {
        __atomic_store_n(&trace_failing, 0, __ATOMIC_RELEASE);
    }
}

/* With option l, other processes appending to the file wait for the lock, and
 * this process's other threads for the stream's: the line is in the file,
 * whole, before either is released. A line left in the stream's buffer would
 * go out later with a write(2) of the whole buffer, unlocked, and perhaps cut
 * where the buffer ends. */
static int lock_output(int mode, FILE *out)
{
    if (!(mode & KELVRA_TRACE_LOCK))
        return 0;
    flockfile(out);
    if (flock(fileno(out), LOCK_EX) != 0)
        return 1;
    return 2;
}

static void unlock_output(int locked, FILE *out)
{
    if (locked == 2)
        flock(fileno(out), LOCK_UN);
    if (locked != 0)
        funlockfile(out);
}

/* A line, or a row of a dump: every write of the trace goes through here. */
static void write_line(int mode, const char *line, size_t length)
{
    FILE *out = trace_output();
    /* While writes fail, each line is flushed: the first that reaches the file
     * is known to have. */
    const int failing = __atomic_load_n(&trace_failing, __ATOMIC_ACQUIRE);
    const int locked = lock_output(mode, out);
    int wrote;

    wrote = fwrite(line, 1, length, out) == length;
    if ((mode & (KELVRA_TRACE_FLUSH | KELVRA_TRACE_LOCK)) || failing)
        wrote = fflush(out) == 0 && wrote;
    unlock_output(locked, out);
    if (out != stderr)
        note_file_write(out, failing, wrote);
}

int kelvra_trace_va(int level, const char *function, const char *file, int line,
                    const char *format, va_list args)
{
    const int saved_errno = errno;
    char local[TRACE_BUFFER_SIZE];
    char *buffer = local;
    char *heap = NULL;
    size_t capacity = sizeof local;
    size_t pos;
    size_t format_length;
    int prefix;
    int message;
    int mode;
    va_list first;
    va_list again;

    mode = trace_admit(level);
    if (mode == 0) {
        errno = saved_errno;
        return 0;
    }
    if (function == NULL)
        function = "(?)";
    if (format == NULL)
        format = "";

    va_copy(first, args);
    va_copy(again, args);

    prefix = snprintf(buffer, capacity, "%s:%d\t", function, line);
    if (prefix < 0)
        prefix = 0;
    if ((size_t)prefix < capacity)
        message = vsnprintf(buffer + prefix, capacity - (size_t)prefix, format, first);
    else
        message = vsnprintf(NULL, 0, format, first);
    if (message < 0) {
        /* A format the C library refuses: the line carries no message. */
        message = 0;
        format = "";
    }

    if ((size_t)message + TRACE_SUFFIX_ROOM > TRACE_BUFFER_SIZE - 1 - (size_t)prefix
        || (size_t)prefix >= capacity) {
        capacity = (size_t)prefix + (size_t)message + TRACE_SUFFIX_ROOM;
        heap = malloc(capacity);
        if (heap == NULL) {
            va_end(first);
            va_end(again);
            errno = saved_errno;
            return 0;
        }
        buffer = heap;
        snprintf(buffer, capacity, "%s:%d\t", function, line);
        if (message > 0)
            vsnprintf(buffer + prefix, capacity - (size_t)prefix, format, again);
        else
            buffer[prefix] = '\0';
    }
    va_end(first);
    va_end(again);
    pos = (size_t)prefix + (size_t)message;

    /* Every suffix piece stays one byte short of the end, kept for the newline. */
    format_length = strlen(format);
    if (format_length > 0
        && (format[format_length - 1] == ' ' || format[format_length - 1] == ':'))
        append_bounded(buffer, capacity - 1, &pos, "%s", errname(saved_errno));
    if (trace_name[0] != '\0'
        || (mode & (KELVRA_TRACE_SECONDS | KELVRA_TRACE_THREAD | KELVRA_TRACE_LOCK
                    | KELVRA_TRACE_TAB | KELVRA_TRACE_TIME)))
        append_bounded(buffer, capacity - 1, &pos, "\t");
    if (mode & KELVRA_TRACE_TIME) {
        struct timespec ts;
        struct tm local_time;
        clock_gettime(CLOCK_REALTIME, &ts);
        if (kelvra_local_time(ts.tv_sec, &local_time))
            append_bounded(buffer, capacity - 1, &pos, " %02d:%02d:%02d", local_time.tm_hour,
                           local_time.tm_min, local_time.tm_sec);
    }
    if (mode & KELVRA_TRACE_SECONDS)
        append_bounded(buffer, capacity - 1, &pos, " @%.5f", wall_seconds() - trace_start);
    if (mode & KELVRA_TRACE_THREAD)
        append_bounded(buffer, capacity - 1, &pos, " #%04X", thread_mark());
    if (mode & KELVRA_TRACE_PID)
        append_bounded(buffer, capacity - 1, &pos, " pid:%u", (unsigned int)getpid());
    if (trace_name[0] != '\0')
        append_bounded(buffer, capacity - 1, &pos, " %s", trace_name);
    if (!(mode & KELVRA_TRACE_NOFILE))
        append_bounded(buffer, capacity - 1, &pos, " %s", base_name(file));
    buffer[pos++] = '\n';

    write_line(mode, buffer, pos);
    free(heap);
    errno = saved_errno;
    return 1;
}

int kelvra_trace(int level, const char *function, const char *file, int line,
                 const char *format, ...)
{
    va_list args;
    int written;

    va_start(args, format);
    written = kelvra_trace_va(level, function, file, line, format, args);
    va_end(args);
    return written;
}

void kelvra_stack(int level, const char *function, const char *file, int line)
{
    void *frames[TRACE_STACK_FRAMES];
    FILE *out;
    int count;
    int mode;
    int locked;

    mode = trace_admit(level);
    if (mode == 0)
        return;
    kelvra_trace(level, function, file, line, "<stack trace>");
    count = backtrace(frames, TRACE_STACK_FRAMES);
    out = trace_output();
    locked = lock_output(mode, out);
    /* The frames go straight to the descriptor, so the stream goes first. */
    fflush(out);
    backtrace_symbols_fd(frames, count, fileno(out));
    fflush(out);
    unlock_output(locked, out);
}

/* The end of a dump or value row: a newline, or with option t the thread mark. */
static void row_ending(int mode, char *ending, size_t size)
{
    if (mode & KELVRA_TRACE_THREAD)
        snprintf(ending, size, "\t#%04X\n", thread_mark());
    else
        snprintf(ending, size, "\n");
}

void kelvra_tdump(int level, const char *function, const char *file, int line,
                  const void *data, int length)
{
    const unsigned char *bytes = (const unsigned char *)data;
    char ending[16];
    char row[256];
    int mode;
    int offset;

    mode = trace_admit(level);
    if (mode == 0)
        return;
    kelvra_trace(level, function, file, line, "%p[%d]", data, length);
    if (bytes == NULL || length <= 0)
        return;

    row_ending(mode, ending, sizeof ending);
    for (offset = 0; offset < length; offset += 32) {
        size_t pos = 0;
        int i;

        row[pos++] = ' ';
        row[pos++] = ' ';
        for (i = 0; i < 32; ++i) {
            if (i == 16)
                row[pos++] = ' ';
            if (offset + i < length) {
                unsigned char c = bytes[offset + i];
                /* Printable in the "C" locale, whatever the process locale is. */
                row[pos++] = (c >= 0x20 && c < 0x7F) ? (char)c : '.';
            } else {
                row[pos++] = ' ';
            }
        }
        row[pos++] = '|';
        for (i = 0; i < 32 && offset + i < length; ++i) {
            if (i == 16)
                row[pos++] = ' ';
            pos += (size_t)snprintf(row + pos, sizeof row - pos, " %02X", bytes[offset + i]);
        }
        pos += (size_t)snprintf(row + pos, sizeof row - pos, "%s", ending);
        write_line(mode, row, pos);
    }
}

void kelvra_prvec(int level, const char *function, const char *file, int line,
                  const unsigned int *values, int count)
{
    char ending[16];
    char row[16 * 12 + 16];
    unsigned int all = 0;
    int bits = 0;
    int width;
    int mode;
    int i;

    (void)function;
    (void)file;
    (void)line;
    mode = trace_admit(level);
    if (mode == 0 || values == NULL || count <= 0)
        return;

    for (i = 0; i < count; ++i)
        all |= values[i];
    while (all != 0) {
        ++bits;
        all >>= 1;
    }
    width = 1 + (3 * bits) / 10;

    row_ending(mode, ending, sizeof ending);
    for (i = 0; i < count; i += 16) {
        size_t pos = 0;
        int j;
        for (j = i; j < count && j < i + 16; ++j)
            append_bounded(row, sizeof row, &pos, " %*d", width, (int)values[j]);
        append_bounded(row, sizeof row, &pos, "%s", ending);
        write_line(mode, row, pos);
    }
}

void kelvra_trace_prepare_fork(void)
{
    pthread_mutex_lock(&trace_check_lock);
    if (kelvra_trace_file != NULL && kelvra_trace_file != stderr)
        fflush(kelvra_trace_file);
}

void kelvra_trace_after_fork_in_parent(void)
{
    pthread_mutex_unlock(&trace_check_lock);
}

void kelvra_trace_after_fork_in_child(void)
{
    FILE *inherited = kelvra_trace_file;

    if (inherited != NULL && inherited != stderr) {
        FILE *own;
        /* What is still buffered is the parent's to write. */
        __fpurge(inherited);
        own = trace_path != NULL ? open_trace_file(trace_path) : NULL;
        if (own != NULL) {
            if (__atomic_load_n(&kelvra_trace_mode, __ATOMIC_RELAXED) & KELVRA_TRACE_FLUSH)
                setvbuf(own, NULL, _IOLBF, 4096);
            kelvra_trace_file = own;
            /* Closes the child's copy of the parent's descriptor; nothing is
             * left to flush. */
            fclose(inherited);
        }
    }
    pthread_mutex_unlock(&trace_check_lock);
}

void _kelvra_trace_name(const char *name)
{
    if (name == NULL) {
        trace_name[0] = '\0';
        return;
    }
    snprintf(trace_name, sizeof trace_name, "%s", name);
}

int kelvra_sprintf(char *buffer, unsigned long size, const char *format, ...)
{
    va_list args;
    int n;

    if (buffer == NULL || size == 0)
        return 0;
    va_start(args, format);
    n = vsnprintf(buffer, size, format != NULL ? format : "", args);
    va_end(args);
    if (n < 0) {
        buffer[0] = '\0';
        return 0;
    }
    if ((unsigned long)n >= size)
        n = (int)(size - 1);
    return n;
}
