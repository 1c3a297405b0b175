#ifndef KELVRA_BUF_H
#define KELVRA_BUF_H

#include <stdint.h>
#include <stdio.h>

#ifdef __cplusplus
extern "C" {
#endif

/* A block of bytes with a read offset (get) and a write offset (put):
 * one party appends at put while another consumes from get.
 * Invariant: 0 <= get <= put <= size. */
typedef struct BUF {
    unsigned char *data; /* storage, null in the empty buffer */
    uint64_t size;       /* bytes of storage */
    uint32_t flags;      /* BUF_MAPPED: the storage is not ours */
    uint64_t get;        /* first unread byte */
    uint64_t put;        /* one past the last written byte */
} BUF;

/* Bit 0 of flags ("mapped"): the storage belongs to someone else (caller's
 * memory, a stack block, a mapping) and is never reallocated or freed. */
#define BUF_MAPPED 1u

#define BUF_INIT { 0, 0, 0, 0, 0 }

/* Most unread bytes buf_dump shows (0: none). */
extern unsigned long buf_dump_max;
/* Largest scratch block the big-endian code-page readers take from the stack. */
extern unsigned long buf_local_max;

/* Moves the unread bytes to offset 0. */
void buf_pack(BUF *b);
/* Sets every byte of the storage; everything becomes unread. */
BUF *buf_fill(BUF *b, int byte);
/* Makes room for n more bytes (powers of two, at least 8); 0, or -1 when
 * memory cannot be had (the buffer is unchanged then). */
int _buf_fit(BUF *b, unsigned long n);
/* Packs and shrinks the storage to exactly the unread bytes. */
void buf_fix(BUF *b);
/* Appends printf-style text followed by an uncounted zero byte; on a failed
 * growth nothing is appended and -1 is returned, else the text's length. */
int buf_printf(BUF *b, const char *format, ...) __attribute__((format(printf, 2, 3)));
/* Appends a file's contents (null, "" or "-": standard input); 0 or -1. */
int buf_load(BUF *b, const char *path);
/* Writes the unread bytes to a file (null: standard output); 0 or -1. */
int buf_save(BUF *b, const char *path);
/* Describes the buffer, with a hex dump of its first unread bytes. */
void buf_dump(BUF *b, FILE *stream);

#ifdef __cplusplus
}
#endif

#endif
