/* A host of the trace channel and nothing else, for the tests of processes
 * that write one trace file (tests/tools/test_trace_sharing.py). TR4CE says
 * where the lines go.
 *
 *   trace_writer turns LINES
 *       for each byte read from standard input writes LINES lines and then
 *       answers a byte on standard output; ends at the end of its input.
 *   trace_writer fork THREADS CHILDREN LINES
 *       the main thread forks CHILDREN children one after another while
 *       THREADS threads write; each child writes LINES lines in two halves,
 *       and between them waits until the parent's threads have written more
 *       than a stream's buffer holds. Prints "child: PID" for each child,
 *       "thread W: N lines" for each thread and "children: N of M" for those
 *       that ended with status 0.
 *
 * Line I of writer W (a thread's number, from 1; 0 for the main thread of a
 * process) says "wW I" and then FILLER_LENGTH(I) x's: lines of many lengths,
 * so that the ends of a stream's buffer fall inside lines. */
#include "tools/kelvra_trace.h"

#include <errno.h>
#include <pthread.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/wait.h>
#include <unistd.h>

#define FILLER_LENGTH(index) ((int)(((index) * 131L) % 400) + 1)
/* More bytes than a stream's buffer holds, in lines of the shortest kind. */
#define LINES_PAST_A_BUFFER 100

enum { MAX_THREADS = 16 };

static char s_filler[401];

static void write_line(int writer, long index)
{
    kelvra_trace(1, "write_line", __FILE__, __LINE__, "w%d %ld %.*s", writer, index, FILLER_LENGTH(index), s_filler);
}

static void write_lines(int writer, long first, long count)
{
    for (long index = first; index < first + count; ++index)
    {
        write_line(writer, index);
    }
}

static int case_turns(long lines)
{
    long written = 0;
    char turn;
    while (read(STDIN_FILENO, &turn, 1) == 1)
    {
        write_lines(0, written, lines);
        written += lines;
        if (write(STDOUT_FILENO, &turn, 1) != 1)
        {
            return 1;
        }
    }
    return 0;
}

/* The parent's threads write the lines the main thread grants them, so that
 * how many there are does not hang on how fast the children go. */
struct writers
{
    pthread_mutex_t lock;
    pthread_cond_t changed;
    int stop;
    /* Lines granted and not yet taken, lines granted in all, and each
     * thread's lines written. */
    long left;
    long granted;
    long written[MAX_THREADS];
};

struct writer
{
    struct writers* writers;
    int number;
};

static long written_in_all(const struct writers* writers)
{
    long sum = 0;
    for (int number = 0; number < MAX_THREADS; ++number)
    {
        sum += writers->written[number];
    }
    return sum;
}

static void* write_what_is_granted(void* argument)
{
    const struct writer* writer = argument;
    struct writers* writers = writer->writers;
    pthread_mutex_lock(&writers->lock);
    for (;;)
    {
        while (writers->left == 0 && !writers->stop)
        {
            pthread_cond_wait(&writers->changed, &writers->lock);
        }
        if (writers->left == 0)
        {
            pthread_mutex_unlock(&writers->lock);
            return NULL;
        }
        --writers->left;
        const long index = writers->written[writer->number];
        pthread_mutex_unlock(&writers->lock);
        write_line(writer->number, index);
        pthread_mutex_lock(&writers->lock);
        ++writers->written[writer->number];
        pthread_cond_broadcast(&writers->changed);
    }
}

/* Grants the threads more lines than a stream's buffer holds. */
static void grant(struct writers* writers)
{
    pthread_mutex_lock(&writers->lock);
    writers->left += LINES_PAST_A_BUFFER;
    writers->granted += LINES_PAST_A_BUFFER;
    pthread_cond_broadcast(&writers->changed);
    pthread_mutex_unlock(&writers->lock);
}

/* Returns once the threads have written every line granted. */
static void wait_until_written(struct writers* writers)
{
    pthread_mutex_lock(&writers->lock);
    while (written_in_all(writers) < writers->granted)
    {
        pthread_cond_wait(&writers->changed, &writers->lock);
    }
    pthread_mutex_unlock(&writers->lock);
}

/* The child's side: half its lines, a word to the parent, its answer, the
 * rest. */
static int child_writes(long lines, int toParent, int fromParent)
{
    char word = 'm';
    write_lines(0, 0, lines / 2);
    if (write(toParent, &word, 1) != 1 || read(fromParent, &word, 1) != 1)
    {
        return 1;
    }
    write_lines(0, lines / 2, lines - lines / 2);
    return 0;
}

static int case_fork(int threads, int children, long lines)
{
    struct writers writers;
    struct writer each[MAX_THREADS];
    pthread_t ids[MAX_THREADS];
    int succeeded = 0;
    if (threads < 1 || threads >= MAX_THREADS)
    {
        return 2;
    }
    memset(&writers, 0, sizeof writers);
    pthread_mutex_init(&writers.lock, NULL);
    pthread_cond_init(&writers.changed, NULL);
    for (int number = 1; number <= threads; ++number)
    {
        each[number].writers = &writers;
        each[number].number = number;
        pthread_create(&ids[number], NULL, write_what_is_granted, &each[number]);
    }
    for (int child = 0; child < children; ++child)
    {
        int toParent[2];
        int toChild[2];
        if (pipe(toParent) != 0 || pipe(toChild) != 0)
        {
            perror("pipe");
            return 1;
        }
        fflush(stdout);
        /* The threads write while the child is forked. */
        grant(&writers);
        const pid_t pid = fork();
        if (pid == 0)
        {
            exit(child_writes(lines, toParent[1], toChild[0]));
        }
        if (pid < 0)
        {
            perror("fork");
            return 1;
        }
        printf("child: %d\n", (int)pid);
        char word;
        int status = 0;
        if (read(toParent[0], &word, 1) == 1)
        {
            /* The child holds part of a line in its buffer: the parent's
             * threads write more than a buffer before it goes on. */
            grant(&writers);
            wait_until_written(&writers);
            if (write(toChild[1], &word, 1) != 1)
            {
                perror("write");
            }
        }
        while (waitpid(pid, &status, 0) < 0 && errno == EINTR)
        {
        }
        succeeded += WIFEXITED(status) && WEXITSTATUS(status) == 0;
        close(toParent[0]);
        close(toParent[1]);
        close(toChild[0]);
        close(toChild[1]);
    }
    pthread_mutex_lock(&writers.lock);
    writers.stop = 1;
    pthread_cond_broadcast(&writers.changed);
    pthread_mutex_unlock(&writers.lock);
    for (int number = 1; number <= threads; ++number)
    {
        pthread_join(ids[number], NULL);
        printf("thread %d: %ld lines\n", number, writers.written[number]);
    }
    printf("children: %d of %d\n", succeeded, children);
    return succeeded == children ? 0 : 1;
}

int main(int argc, char** argv)
{
    memset(s_filler, 'x', sizeof s_filler - 1);
    /* As the driver's fork handlers do (support/threads/ForkRegistration). */
    pthread_atfork(kelvra_trace_prepare_fork, kelvra_trace_after_fork_in_parent, kelvra_trace_after_fork_in_child);
    if (argc == 3 && strcmp(argv[1], "turns") == 0)
    {
        return case_turns(atol(argv[2]));
    }
    if (argc == 5 && strcmp(argv[1], "fork") == 0)
    {
        return case_fork(atoi(argv[2]), atoi(argv[3]), atol(argv[4]));
    }
    fprintf(stderr, "usage: %s turns LINES | fork THREADS CHILDREN LINES\n", argv[0]);
    return 2;
}
