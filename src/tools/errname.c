/* Error, signal and resolver error names for the trace channel. */
#define _GNU_SOURCE
#include "tools/errname.h"

#include <string.h>

const char *errname(int error)
{
    /* Widen first: the absolute value of INT_MIN does not fit an int. */
    long long n = error < 0 ? -(long long)error : (long long)error;
    const char *name;

    if (n >= 10000)
        n -= 10000;
    if (n == 0)
        return "";
    if (n > 0x7FFFFFFF)
        return "Eunknown";
    /* glibc names each number by its one primary constant (EAGAIN, not
     * EWOULDBLOCK; EDEADLK, not EDEADLOCK; EOPNOTSUPP, not ENOTSUP). */
    name = strerrorname_np((int)n);
    return name ? name : "Eunknown";
}

const char *const signame[] = {
    "",          "SIGHUP",  "SIGINT",    "SIGQUIT", "SIGILL",    "SIGTRAP",   "SIGABRT",
    "SIGBUS",    "SIGFPE",  "SIGKILL",   "SIGUSR1", "SIGSEGV",   "SIGUSR2",   "SIGPIPE",
    "SIGALRM",   "SIGTERM", "SIGSTKFLT", "SIGCHLD", "SIGCONT",   "SIGSTOP",   "SIGTSTP",
    "SIGTTIN",   "SIGTTOU", "SIGURG",    "SIGXCPU", "SIGXFSZ",   "SIGVTALRM", "SIGPROF",
    "SIGWINCH",  "SIGIO",   "SIGPWR",    "SIGSYS",  "SIGUNUSED",
};
const int nsignames = (int)(sizeof signame / sizeof signame[0]);

const char *const eainame[] = {
    "",           "EAI_BADFLAGS", "EAI_NONAME",   "EAI_AGAIN",
    "EAI_FAIL",   "EAI_NODATA",   "EAI_FAMILY",   "EAI_SOCKTYPE",
    "EAI_SERVICE", "EAI_ADDRFAMILY", "EAI_MEMORY", "EAI_SYSTEM",
};
const int neainames = (int)(sizeof eainame / sizeof eainame[0]);
