#ifndef KELVRA_SICONV_H
#define KELVRA_SICONV_H

/* Direct converters between UTF-8, UTF-16LE/BE, UTF-32LE/BE, Latin-1 and
 * Windows-1252. Each converter takes the unread bytes of `in` (get..put) and
 * appends to `out` (put..size), advancing in->get and out->put only, and
 * returns one of the SICONV_* codes. No terminator is written. */

#include "tools/kelvra_buf.h"

#ifdef __cplusplus
extern "C" {
#endif

enum {
    SICONV_UTF8 = 0,
    SICONV_UTF16LE = 1,
    SICONV_UTF16BE = 2,
    SICONV_UTF32LE = 3,
    SICONV_UTF32BE = 4,
    SICONV_LATIN1 = 5,
    SICONV_CP1252 = 6,
    SICONV_COUNT = 7
};

enum {
    SICONV_DONE = 0,         /* all input consumed */
    SICONV_BAD_INPUT = -1,   /* the next input sequence is malformed */
    SICONV_INCOMPLETE = -2,  /* the input ends inside a sequence */
    SICONV_OUTPUT_FULL = -3  /* the next output sequence does not fit */
};

typedef int (*SICONV_PROC)(BUF *in, BUF *out);

/* Names of the seven encodings, then a null entry. */
extern const char *const siconv_name[SICONV_COUNT + 1];
/* Bytes per code unit of each encoding. */
extern const unsigned char siconv_unit[SICONV_COUNT];
/* Result code names, indexed by the negated code. */
extern const char *const siconv_errname[4];
/* Process-wide switch for the vector paths (on by default); the one-sequence
 * paths give the same output, so this only matters for testing and timing. */
extern int siconv_vector;

/* The converter for a pair, or null. */
SICONV_PROC siconv_proc(unsigned from, unsigned to);
/* Worst-case output bytes for `length` input bytes; -1 for an unknown number. */
long siconv_size(unsigned from, unsigned to, unsigned long length);
/* Encoding number of a name (ASCII case ignored), or -1. */
int str2siconv(const char *name);

/* Byte swaps of whole units: in place, or from src into dst. */
void utf16_bswapin(void *data, unsigned long units);
void utf32_bswapin(void *data, unsigned long units);
void utf16_bswapto(void *dst, const void *src, unsigned long units);
void utf32_bswapto(void *dst, const void *src, unsigned long units);

int utf8_utf16(BUF *in, BUF *out);
int utf8_utf16be(BUF *in, BUF *out);
int utf8_utf32(BUF *in, BUF *out);
int utf8_utf32be(BUF *in, BUF *out);
int utf8_latin1(BUF *in, BUF *out);
int utf8_cp1252(BUF *in, BUF *out);
int utf16_utf8(BUF *in, BUF *out);
int utf16_latin1(BUF *in, BUF *out);
int utf16_cp1252(BUF *in, BUF *out);
int utf16be_utf8(BUF *in, BUF *out);
int utf16be_latin1(BUF *in, BUF *out);
int utf16be_cp1252(BUF *in, BUF *out);
int utf32_utf8(BUF *in, BUF *out);
int utf32be_utf8(BUF *in, BUF *out);
int latin1_utf8(BUF *in, BUF *out);
int latin1_utf16(BUF *in, BUF *out);
int latin1_utf16be(BUF *in, BUF *out);
int latin1_utf32(BUF *in, BUF *out);
int latin1_utf32be(BUF *in, BUF *out);
int latin1_cp1252(BUF *in, BUF *out);
int cp1252_utf8(BUF *in, BUF *out);
int cp1252_utf16(BUF *in, BUF *out);
int cp1252_utf16be(BUF *in, BUF *out);
int cp1252_latin1(BUF *in, BUF *out);

#ifdef __cplusplus
}
#endif

#endif
