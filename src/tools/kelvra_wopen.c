/* Opening the files the system writes: regular files only, without waiting. */
#define _GNU_SOURCE
#include "tools/kelvra_wopen.h"

#include <errno.h>
#include <fcntl.h>
#include <stddef.h>
#include <sys/stat.h>
#include <unistd.h>

const char *kelvra_file_kind(mode_t mode)
{
    if (S_ISREG(mode))
        return NULL;
    if (S_ISDIR(mode))
        return "a directory";
    if (S_ISFIFO(mode))
        return "a FIFO";
    if (S_ISCHR(mode))
        return "a character device";
    if (S_ISBLK(mode))
        return "a block device";
    if (S_ISSOCK(mode))
        return "a socket";
    if (S_ISLNK(mode))
        return "a symbolic link";
    return "of another kind";
}

/* The error that refuses a file of this mode. */
static int refusal(mode_t mode)
{
    if (S_ISLNK(mode))
        return ELOOP;
    if (S_ISDIR(mode))
        return EISDIR;
    return ENXIO;
}

int kelvra_open_to_write(const char *path, int access)
{
    struct stat info;
    int descriptor;
    int flags;

    if (path == NULL) {
        errno = EINVAL;
        return -1;
    }
    /* A name that is missing, or that cannot be looked at, is left to the
     * open, which creates it or says why not. */
    if (lstat(path, &info) == 0 && !S_ISREG(info.st_mode)) {
        errno = refusal(info.st_mode);
        return -1;
    }
    descriptor = open(path, access | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0666);
    if (descriptor < 0)
        return -1;
    if (fstat(descriptor, &info) != 0) {
        const int error = errno;
        close(descriptor);
        errno = error;
        return -1;
    }
    if (!S_ISREG(info.st_mode)) {
        close(descriptor);
        errno = refusal(info.st_mode);
        return -1;
    }
    /* Writes to a regular file do not heed the flag on Linux; the descriptor
     * is handed on as a plain blocking one all the same. */
    flags = fcntl(descriptor, F_GETFL);
    if (flags >= 0 && (flags & O_NONBLOCK))
        fcntl(descriptor, F_SETFL, flags & ~O_NONBLOCK);
    return descriptor;
}
