#ifndef KELVRA_TOOLS_KELVRA_WOPEN_H
#define KELVRA_TOOLS_KELVRA_WOPEN_H

/*
 * Opening the files the system writes (its log, the log's copies, the trace
 * channel's file), which often lie in folders that others may write too: a
 * name there must never send the lines elsewhere, nor make the writer wait.
 */

#include <sys/types.h>

#ifdef __cplusplus
extern "C" {
#endif

/* Opens path to write. access is O_WRONLY or O_RDWR with any of O_APPEND,
 * O_CREAT and O_TRUNC; a file it creates gets the mode 0666 less the umask.
 *
 * Only a regular file is opened, and never through a symbolic link at the
 * last component of the path: a link is refused with ELOOP (a dangling one
 * too: its target is never created), a directory with EISDIR, and a FIFO, a
 * device or a socket with ENXIO. What the name shows is refused before any
 * open, so that a device never sees one; what the descriptor is decides, so
 * that a name swapped between the look and the open is refused too. The open
 * never waits (a FIFO without a reader is refused at once); the descriptor
 * that comes back blocks as a regular file's does, and is closed on exec.
 *
 * Returns the descriptor, or -1 with errno set. */
int kelvra_open_to_write(const char *path, int access);

/* What a file of this mode is, as messages name it ("a FIFO", "a character
 * device", "a directory", "a symbolic link", ...); NULL for a regular file. */
const char *kelvra_file_kind(mode_t mode);

#ifdef __cplusplus
}
#endif

#endif
