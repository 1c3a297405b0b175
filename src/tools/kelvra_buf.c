/* The tool library's byte buffer: growth by powers of two, packing of the
 * unread bytes, printf-style appends, whole-file loads and saves. */
#include "tools/kelvra_buf.h"

#include <ctype.h>
#include <stdarg.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>

/* Keeps a byte queue in one block: appends go in at put, and the bytes from get up to put are
   still unread. Growth passes through buf_grow_to, which picks a rounded size, to buf_resize, the
   one place that reallocates or frees storage and that refuses a mapped block. Packing and growing
   move the bytes, so a pointer or offset into the data may be stale after a fit, fix, append or
   load. */
unsigned long buf_dump_max = 1024;
unsigned long buf_local_max = 131072;

/* Smallest power of two that is at least n and at least 8 (0 on overflow). */
static uint64_t pow2_at_least(uint64_t n)
{
    /* Doubles from 8: a need of 9 gives 16, one of 100 gives 128. */
    uint64_t p = 8;
    while (p < n) {
        /* Doubling 2^63 would wrap to 0 and the loop would never end. */
        if (p > UINT64_MAX / 2)
            return 0;
        p *= 2;
    }
    return p;
}

/* Reallocates owned storage to exactly `size` bytes; 0 or -1. */
static int buf_resize(BUF *b, uint64_t size)
{
    if (b->flags & BUF_MAPPED)
        return -1;
    /* Freed by hand, since realloc to size 0 may return null, which would read as a failure below. */
    if (size == 0) {
        free(b->data);
        b->data = NULL;
        b->size = 0;
        return 0;
    }
    if (size > SIZE_MAX)
        return -1;
    /* A separate pointer keeps the old block reachable when realloc fails. */
    unsigned char *p = realloc(b->data, (size_t)size);
    if (!p)
        return -1;
    b->data = p;
    b->size = size;
    return 0;
}

/* Grows owned storage to the power of two that holds `need` bytes. */
static int buf_grow_to(BUF *b, uint64_t need)
{
    if (b->size >= need)
        return 0;
    uint64_t size = pow2_at_least(need);
    return size ? buf_resize(b, size) : -1;
}

void buf_pack(BUF *b)
{
    if (b->get == 0)
        return;
    uint64_t n = b->put - b->get;
    if (n)
        memmove(b->data, b->data + b->get, (size_t)n);
    b->put = n;
    b->get = 0;
}

BUF *buf_fill(BUF *b, int byte)
{
    if (b->size)
        memset(b->data, byte, (size_t)b->size);
    b->get = 0;
    b->put = b->size;
    return b;
}

int _buf_fit(BUF *b, unsigned long n)
{
    /* Space already read is reclaimed first: with size 16, get 10 and put 14, a request for 10
       fits after packing (16 - 4 = 12). */
    buf_pack(b);
    if (b->size - b->put >= n)
        return 0;
    if (b->put > UINT64_MAX - n)
        return -1;
    return buf_grow_to(b, b->put + n);
}

void buf_fix(BUF *b)
{
    buf_pack(b);
    /* Mapped storage keeps its size, as buf_resize refuses it; owned storage with nothing unread
       is freed. */
    if (b->put < b->size)
        buf_resize(b, b->put);
}

int buf_printf(BUF *b, const char *format, ...)
{
    char scratch[999];
    uint64_t room = b->size - b->put;
    va_list ap;

    va_start(ap, format);
    /* Without room the text goes to scratch just for its length, which vsnprintf returns in full
       even when it truncates. */
    int len = room ? vsnprintf((char *)b->data + b->put, (size_t)room, format, ap)
                   : vsnprintf(scratch, sizeof scratch, format, ap);
    va_end(ap);
    if (len < 0)
        return -1;
    /* The extra byte is for the terminator: 8 characters need 9 bytes of room. */
    if ((uint64_t)len + 1 > room) {
        buf_pack(b);
        if (b->size - b->put < (uint64_t)len + 1 && buf_grow_to(b, b->put + (uint64_t)len + 1) != 0)
            return -1;
        /* The first pass used up ap, so the arguments are started again. */
        va_start(ap, format);
        vsnprintf((char *)b->data + b->put, (size_t)(b->size - b->put), format, ap);
        va_end(ap);
    }
    b->put += (uint64_t)len;
    return len;
}

int buf_load(BUF *b, const char *path)
{
    int from_stdin = !path || !*path || strcmp(path, "-") == 0;
    FILE *f = from_stdin ? stdin : fopen(path, "r");
    struct stat st;
    int rc = 0;

    if (!f)
        return -1;
    if (fstat(fileno(f), &st) != 0) {
        fclose(f);
        return -1;
    }
    buf_pack(b);
    if (S_ISREG(st.st_mode)) {
        uint64_t fsize = (uint64_t)st.st_size;
        if (b->size - b->put < fsize && buf_grow_to(b, b->put + fsize) != 0)
            rc = -1;
        else if (fsize && fread(b->data + b->put, (size_t)fsize, 1, f) == 1)
            b->put += fsize;
    } else {
        if (b->size - b->put < 4096 && buf_grow_to(b, b->put + 4096) != 0)
            rc = -1;
        while (rc == 0) {
            size_t got = fread(b->data + b->put, 1, (size_t)(b->size - b->put), f);
            b->put += got;
            if (got == 0 || feof(f) || ferror(f))
                break;
            /* Keeps room for the next read: 4096 bytes read into a block of 4096 ask for 8192. */
            if (b->size - b->put < b->size && buf_grow_to(b, b->size + b->put) != 0) {
                rc = -1;
                break;
            }
        }
        buf_fix(b);
    }
    fclose(f);
    return rc;
}

int buf_save(BUF *b, const char *path)
{
    FILE *f = path ? fopen(path, "w") : stdout;
    if (!f)
        return -1;
    uint64_t n = b->put - b->get;
    int rc = 0;
    if (n && fwrite(b->data + b->get, 1, (size_t)n, f) != n)
        rc = -1;
    /* Buffered bytes may reach the file only when fclose flushes them, so its result counts too. */
    if (fclose(f) != 0)
        rc = -1;
    /* A failed save leaves get alone and the bytes unread. */
    if (rc == 0)
        b->get = b->put;
    return rc;
}

/* Lines of 32 bytes: the printable characters, '|', then the bytes in hex. */
static void buf_hexdump(FILE *out, const unsigned char *p, uint64_t count)
{
    for (uint64_t at = 0; at < count; at += 32) {
        uint64_t n = count - at < 32 ? count - at : 32;
        fputs("  ", out);
        for (uint64_t i = 0; i < 32; ++i) {
            if (i == 16)
                fputc(' ', out);
            /* Blanks pad a short last line so that its '|' lines up. */
            int c = i < n ? p[at + i] : ' ';
            fputc(i < n && !(c < 0x80 && isprint(c)) ? '.' : c, out);
        }
        fputc('|', out);
        for (uint64_t i = 0; i < n; ++i)
            fprintf(out, " %s%02X", i == 16 ? " " : "", p[at + i]);
        fputc('\n', out);
    }
}

void buf_dump(BUF *b, FILE *stream)
{
    FILE *out = stream ? stream : stderr;
    fprintf(out, "BUF %p { data=%p%s size=%zu get=%zu put=%zu ", (void *)b, (void *)b->data,
            (b->flags & BUF_MAPPED) ? " mapped" : "", (size_t)b->size, (size_t)b->get, (size_t)b->put);
    uint64_t unread = b->put - b->get;
    if (unread && buf_dump_max) {
        fputc('\n', out);
        buf_hexdump(out, b->data + b->get, unread < buf_dump_max ? unread : buf_dump_max);
    }
    fputs("}\n", out);
}
