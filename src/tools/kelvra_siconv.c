/* Direct code-page converters. Every converter is one loop over a decoder
 * and an encoder of code points, with an SSE2 kernel in front for runs of
 * plain text; big-endian forms swap bytes around the little-endian ones. */
#include "tools/kelvra_siconv.h"
#include "tools/kelvra_ascii.h"
#include "tools/kelvra_siconv_vec.h"

#include <limits.h>
#include <stdlib.h>
#include <string.h>

const char *const siconv_name[SICONV_COUNT + 1] = {
    "UTF-8", "UTF-16LE", "UTF-16BE", "UTF-32LE", "UTF-32BE", "LATIN1", "CP1252", NULL
};
const unsigned char siconv_unit[SICONV_COUNT] = { 1, 2, 2, 4, 4, 1, 1 };
const char *const siconv_errname[4] = { "", "BAD_INPUT", "INCOMPLETE", "OUTPUT_FULL" };
int siconv_vector = 1;

/* Windows-1252 bytes 0x80..0x9F. The five bytes the code page leaves
 * undefined map to the code points of the same value. */
static const uint16_t ms2u[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178
};
/* Bytes for U+0080..U+009F: only the undefined ones round-trip. */
static const uint8_t u0080_ms[32] = {
    0x1A, 0x81, 0x1A, 0x1A, 0x1A, 0x1A, 0x1A, 0x1A, 0x1A, 0x1A, 0x1A, 0x1A, 0x1A, 0x8D, 0x1A, 0x8F,
    0x90, 0x1A, 0x1A, 0x1A, 0x1A, 0x1A, 0x1A, 0x1A, 0x1A, 0x1A, 0x1A, 0x1A, 0x1A, 0x9D, 0x1A, 0x1A
};
/* Bytes for U+0150..U+017F (0: not in the code page). */
static const uint8_t u0150_ms[48] = {
    [0x02] = 0x8C, [0x03] = 0x9C, [0x10] = 0x8A, [0x11] = 0x9A,
    [0x28] = 0x9F, [0x2D] = 0x8E, [0x2E] = 0x9E
};
/* Bytes for U+2010..U+203F (0: not in the code page). */
static const uint8_t u2010_ms[48] = {
    [0x03] = 0x96, [0x04] = 0x97, [0x08] = 0x91, [0x09] = 0x92, [0x0A] = 0x82,
    [0x0C] = 0x93, [0x0D] = 0x94, [0x0E] = 0x84, [0x10] = 0x86, [0x11] = 0x87,
    [0x12] = 0x95, [0x16] = 0x85, [0x20] = 0x89, [0x29] = 0x8B, [0x2A] = 0x9B
};

#define REPLACEMENT_BYTE 0x1A

/* ---- decoders: bytes used (> 0), or SICONV_BAD_INPUT / SICONV_INCOMPLETE ---- */

static inline int dec_utf8(const uint8_t *s, const uint8_t *se, uint32_t *cp)
{
    uint32_t b = s[0];
    size_t left = (size_t)(se - s);
    if (b < 0x80) {
        *cp = b;
        return 1;
    }
    /* Continuation bytes, overlong leads and leads of values above U+10FFFF
     * can start nothing. */
    if (b < 0xC2 || b > 0xF4)
        return SICONV_BAD_INPUT;
    if (b < 0xE0) {
        if (left < 2)
            return SICONV_INCOMPLETE;
        if ((s[1] & 0xC0) != 0x80)
            return SICONV_BAD_INPUT;
        *cp = (b & 0x1F) << 6 | (s[1] & 0x3F);
        return 2;
    }
    if (b < 0xF0) {
        if (left < 3)
            return SICONV_INCOMPLETE;
        if ((s[1] & 0xC0) != 0x80 || (s[2] & 0xC0) != 0x80)
            return SICONV_BAD_INPUT;
        if ((b == 0xE0 && s[1] < 0xA0) || (b == 0xED && s[1] >= 0xA0))
            return SICONV_BAD_INPUT;
        *cp = (b & 0x0F) << 12 | (uint32_t)(s[1] & 0x3F) << 6 | (s[2] & 0x3F);
        return 3;
    }
    if (left < 4)
        return SICONV_INCOMPLETE;
    if ((s[1] & 0xC0) != 0x80 || (s[2] & 0xC0) != 0x80 || (s[3] & 0xC0) != 0x80)
        return SICONV_BAD_INPUT;
    if ((b == 0xF0 && s[1] < 0x90) || (b == 0xF4 && s[1] >= 0x90))
        return SICONV_BAD_INPUT;
    *cp = (b & 0x07) << 18 | (uint32_t)(s[1] & 0x3F) << 12 | (uint32_t)(s[2] & 0x3F) << 6 | (s[3] & 0x3F);
    return 4;
}

static inline int dec_utf16(const uint8_t *s, const uint8_t *se, uint32_t *cp)
{
    if (se - s < 2)
        return SICONV_INCOMPLETE;
    uint32_t u = s[0] | (uint32_t)s[1] << 8;
    if (u < 0xD800 || u > 0xDFFF) {
        *cp = u;
        return 2;
    }
    if (u > 0xDBFF)
        return SICONV_BAD_INPUT;
    if (se - s < 4)
        return SICONV_INCOMPLETE;
    uint32_t low = s[2] | (uint32_t)s[3] << 8;
    if (low < 0xDC00 || low > 0xDFFF)
        return SICONV_BAD_INPUT;
    *cp = 0x10000 + ((u - 0xD800) << 10) + (low - 0xDC00);
    return 4;
}

static inline int dec_utf32(const uint8_t *s, const uint8_t *se, uint32_t *cp)
{
    if (se - s < 4)
        return SICONV_INCOMPLETE;
    uint32_t v = s[0] | (uint32_t)s[1] << 8 | (uint32_t)s[2] << 16 | (uint32_t)s[3] << 24;
    if (v > 0x10FFFF || (v >= 0xD800 && v <= 0xDFFF))
        return SICONV_BAD_INPUT;
    *cp = v;
    return 4;
}

static inline int dec_latin1(const uint8_t *s, const uint8_t *se, uint32_t *cp)
{
    (void)se;
    *cp = s[0];
    return 1;
}

static inline int dec_cp1252(const uint8_t *s, const uint8_t *se, uint32_t *cp)
{
    (void)se;
    uint32_t b = s[0];
    *cp = (b >= 0x80 && b <= 0x9F) ? ms2u[b - 0x80] : b;
    return 1;
}

/* ---- encoders: bytes written, or SICONV_OUTPUT_FULL ---- */

static inline int enc_utf8(uint32_t cp, uint8_t *d, const uint8_t *de)
{
    size_t room = (size_t)(de - d);
    if (cp < 0x80) {
        if (room < 1)
            return SICONV_OUTPUT_FULL;
        d[0] = (uint8_t)cp;
        return 1;
    }
    if (cp < 0x800) {
        if (room < 2)
            return SICONV_OUTPUT_FULL;
        d[0] = (uint8_t)(0xC0 | cp >> 6);
        d[1] = (uint8_t)(0x80 | (cp & 0x3F));
        return 2;
    }
    if (cp < 0x10000) {
        if (room < 3)
            return SICONV_OUTPUT_FULL;
        d[0] = (uint8_t)(0xE0 | cp >> 12);
        d[1] = (uint8_t)(0x80 | (cp >> 6 & 0x3F));
        d[2] = (uint8_t)(0x80 | (cp & 0x3F));
        return 3;
    }
    if (room < 4)
        return SICONV_OUTPUT_FULL;
    d[0] = (uint8_t)(0xF0 | cp >> 18);
    d[1] = (uint8_t)(0x80 | (cp >> 12 & 0x3F));
    d[2] = (uint8_t)(0x80 | (cp >> 6 & 0x3F));
    d[3] = (uint8_t)(0x80 | (cp & 0x3F));
    return 4;
}

static inline int enc_utf16(uint32_t cp, uint8_t *d, const uint8_t *de)
{
    size_t room = (size_t)(de - d);
    if (cp < 0x10000) {
        if (room < 2)
            return SICONV_OUTPUT_FULL;
        d[0] = (uint8_t)cp;
        d[1] = (uint8_t)(cp >> 8);
        return 2;
    }
    if (room < 4)
        return SICONV_OUTPUT_FULL;
    uint32_t hi = 0xD800 + ((cp - 0x10000) >> 10), lo = 0xDC00 + (cp & 0x3FF);
    d[0] = (uint8_t)hi;
    d[1] = (uint8_t)(hi >> 8);
    d[2] = (uint8_t)lo;
    d[3] = (uint8_t)(lo >> 8);
    return 4;
}

static inline int enc_utf32(uint32_t cp, uint8_t *d, const uint8_t *de)
{
    if (de - d < 4)
        return SICONV_OUTPUT_FULL;
    d[0] = (uint8_t)cp;
    d[1] = (uint8_t)(cp >> 8);
    d[2] = (uint8_t)(cp >> 16);
    d[3] = (uint8_t)(cp >> 24);
    return 4;
}

static inline int enc_latin1(uint32_t cp, uint8_t *d, const uint8_t *de)
{
    if (de - d < 1)
        return SICONV_OUTPUT_FULL;
    d[0] = cp <= 0xFF ? (uint8_t)cp : REPLACEMENT_BYTE;
    return 1;
}

static inline uint8_t cp1252_byte(uint32_t cp)
{
    uint8_t b = 0;
    if (cp < 0x80 || (cp >= 0xA0 && cp <= 0xFF))
        return (uint8_t)cp;
    if (cp >= 0x80 && cp <= 0x9F)
        return u0080_ms[cp - 0x80];
    if (cp >= 0x150 && cp < 0x180)
        b = u0150_ms[cp - 0x150];
    else if (cp >= 0x2010 && cp < 0x2040)
        b = u2010_ms[cp - 0x2010];
    else if (cp == 0x0192)
        b = 0x83;
    else if (cp == 0x02C6)
        b = 0x88;
    else if (cp == 0x02DC)
        b = 0x98;
    else if (cp == 0x20AC)
        b = 0x80;
    else if (cp == 0x2122)
        b = 0x99;
    return b ? b : REPLACEMENT_BYTE;
}

static inline int enc_cp1252(uint32_t cp, uint8_t *d, const uint8_t *de)
{
    if (de - d < 1)
        return SICONV_OUTPUT_FULL;
    d[0] = cp1252_byte(cp);
    return 1;
}

/* ---- vector fronts: one per converter kind (output bytes; *used input) ---- */

static inline size_t fast_a8_8(const uint8_t *s, size_t n, uint8_t *d, size_t room, size_t *used)
{
    return vec_8_to_8(s, n, d, room, used);
}

static inline size_t fast_a8_16(const uint8_t *s, size_t n, uint8_t *d, size_t room, size_t *used)
{
    return vec_8_to_16(s, n, d, room, used, 0);
}

static inline size_t fast_l8_16(const uint8_t *s, size_t n, uint8_t *d, size_t room, size_t *used)
{
    return vec_8_to_16(s, n, d, room, used, 1);
}

static inline size_t fast_a8_32(const uint8_t *s, size_t n, uint8_t *d, size_t room, size_t *used)
{
    return vec_8_to_32(s, n, d, room, used, 0);
}

static inline size_t fast_l8_32(const uint8_t *s, size_t n, uint8_t *d, size_t room, size_t *used)
{
    return vec_8_to_32(s, n, d, room, used, 1);
}

static inline size_t fast_a16_8(const uint8_t *s, size_t n, uint8_t *d, size_t room, size_t *used)
{
    return vec_16_to_8(s, n, d, room, used, 0x80);
}

static inline size_t fast_l16_8(const uint8_t *s, size_t n, uint8_t *d, size_t room, size_t *used)
{
    return vec_16_to_8(s, n, d, room, used, 0x100);
}

/* Runs of ASCII and of two-byte sequences, alternately, until neither moves. */
#define FAST_ALTERNATING(name, K1, K2)                                                       \
    static inline size_t name(const uint8_t *s, size_t n, uint8_t *d, size_t room, size_t *used) \
    {                                                                                        \
        size_t in = 0, out = 0, u1, u2;                                                      \
        for (;;) {                                                                           \
            out += K1;                                                                       \
            in += u1;                                                                        \
            out += K2;                                                                       \
            in += u2;                                                                        \
            if (!u1 && !u2)                                                                  \
                break;                                                                       \
        }                                                                                    \
        *used = in;                                                                          \
        return out;                                                                          \
    }

FAST_ALTERNATING(fast_utf8_16, vec_8_to_16(s + in, n - in, d + out, room - out, &u1, 0),
                 vec_utf8_pairs_to_16(s + in, n - in, d + out, room - out, &u2))
FAST_ALTERNATING(fast_utf8_32, vec_8_to_32(s + in, n - in, d + out, room - out, &u1, 0),
                 vec_utf8_pairs_to_32(s + in, n - in, d + out, room - out, &u2))
FAST_ALTERNATING(fast_16_utf8, vec_16_to_8(s + in, n - in, d + out, room - out, &u1, 0x80),
                 vec_16_pairs_to_utf8(s + in, n - in, d + out, room - out, &u2))
FAST_ALTERNATING(fast_32_utf8, vec_32_to_8(s + in, n - in, d + out, room - out, &u1),
                 vec_32_pairs_to_utf8(s + in, n - in, d + out, room - out, &u2))

/* ---- the converters ---- */

/* When to try the kernels. From 8-bit text a kernel pays even for a short run (the
 * one-sequence UTF-8 decoder is the slow part), so only a try that took nothing
 * sends the converter one sequence at a time through the next VEC_SKIP_MIN bytes.
 * From 16- and 32-bit text one sequence is cheap, and a try that does not fill one
 * block of VEC_GOOD_RUN code units costs more than it saves, as on text that mixes
 * scripts word by word. After such a try the converter goes one sequence at a time
 * for a pause that doubles with every poor try (up to VEC_SKIP_MAX bytes) and halves
 * with every good one, so mixed text runs at the one-sequence speed while long
 * plain runs still go whole blocks at a time. */
#define VEC_GOOD_RUN 16
#define VEC_SKIP_MIN 16
#define VEC_SKIP_MAX 4096

/* The bytes the one-sequence path takes before the kernels try again, after a try
 * that took `used` bytes; `skip` carries the pause from try to try, `unit` is the
 * input's code unit in bytes (0 for 8-bit text: no growing pause). */
static inline size_t vec_pause(size_t used, size_t *skip, size_t unit)
{
    if (!unit)
        return used ? 0 : VEC_SKIP_MIN;
    if (used >= VEC_GOOD_RUN * unit) {
        *skip = *skip / 2 > VEC_SKIP_MIN ? *skip / 2 : VEC_SKIP_MIN;
        return 0;
    }
    size_t pause = *skip;
    if (*skip < VEC_SKIP_MAX * unit)
        *skip *= 2;
    return pause;
}

#define SICONV_DEFINE(name, DEC, ENC, FAST, BACKOFF_UNIT)                               \
    int name(BUF *in, BUF *out)                                                          \
    {                                                                                    \
        if (in->get >= in->put)                                                          \
            return SICONV_DONE;                                                          \
        const uint8_t *s0 = in->data + in->get, *s = s0, *se = in->data + in->put;       \
        uint8_t *d0 = out->data ? out->data + out->put : NULL, *d = d0;                  \
        const uint8_t *de = out->data ? out->data + out->size : NULL;                    \
        size_t vec_skip = VEC_SKIP_MIN;                                                  \
        int rc = SICONV_DONE;                                                            \
        for (;;) {                                                                       \
            /* Where the one-sequence path hands back to the kernels. */                 \
            const uint8_t *scalar_end = se;                                              \
            if (siconv_vector && se - s >= 16) {                                         \
                size_t used;                                                             \
                size_t wrote = FAST(s, (size_t)(se - s), d, (size_t)(de - d), &used);    \
                s += used;                                                               \
                d += wrote;                                                              \
                size_t skip = vec_pause(used, &vec_skip, BACKOFF_UNIT);                  \
                scalar_end = (size_t)(se - s) > skip ? s + skip : se;                    \
            }                                                                            \
            if (s >= se)                                                                 \
                break;                                                                   \
            do {                                                                         \
                uint32_t cp;                                                             \
                int n = DEC(s, se, &cp);                                                 \
                if (n < 0) {                                                             \
                    rc = n;                                                              \
                    goto done;                                                           \
                }                                                                        \
                int m = ENC(cp, d, de);                                                  \
                if (m < 0) {                                                             \
                    rc = m;                                                              \
                    goto done;                                                           \
                }                                                                        \
                s += n;                                                                  \
                d += m;                                                                  \
            } while (s < scalar_end);                                                    \
        }                                                                                \
    done:                                                                                \
        in->get += (uint64_t)(s - s0);                                                   \
        out->put += (uint64_t)(d - d0);                                                  \
        return rc;                                                                       \
    }

SICONV_DEFINE(utf8_utf16, dec_utf8, enc_utf16, fast_utf8_16, 0)
SICONV_DEFINE(utf8_utf32, dec_utf8, enc_utf32, fast_utf8_32, 0)
SICONV_DEFINE(utf8_latin1, dec_utf8, enc_latin1, fast_a8_8, 0)
SICONV_DEFINE(utf8_cp1252, dec_utf8, enc_cp1252, fast_a8_8, 0)
SICONV_DEFINE(utf16_utf8, dec_utf16, enc_utf8, fast_16_utf8, 2)
SICONV_DEFINE(utf16_latin1, dec_utf16, enc_latin1, fast_l16_8, 2)
SICONV_DEFINE(utf16_cp1252, dec_utf16, enc_cp1252, fast_a16_8, 2)
SICONV_DEFINE(utf32_utf8, dec_utf32, enc_utf8, fast_32_utf8, 4)
SICONV_DEFINE(latin1_utf8, dec_latin1, enc_utf8, fast_a8_8, 0)
SICONV_DEFINE(latin1_utf16, dec_latin1, enc_utf16, fast_l8_16, 0)
SICONV_DEFINE(latin1_utf32, dec_latin1, enc_utf32, fast_l8_32, 0)
SICONV_DEFINE(latin1_cp1252, dec_latin1, enc_cp1252, fast_a8_8, 0)
SICONV_DEFINE(cp1252_utf8, dec_cp1252, enc_utf8, fast_a8_8, 0)
SICONV_DEFINE(cp1252_utf16, dec_cp1252, enc_utf16, fast_a8_16, 0)
SICONV_DEFINE(cp1252_latin1, dec_cp1252, enc_latin1, fast_a8_8, 0)

/* ---- byte swaps ---- */

void utf16_bswapto(void *dst, const void *src, unsigned long units)
{
    uint8_t *d = dst;
    const uint8_t *s = src;
    unsigned long i = 0;
    for (; units - i >= 8; i += 8)
        V_STORE(d + 2 * i, v_bswap16(V_LOAD(s + 2 * i)));
    for (; i < units; ++i) {
        uint8_t a = s[2 * i], b = s[2 * i + 1];
        d[2 * i] = b;
        d[2 * i + 1] = a;
    }
}

void utf32_bswapto(void *dst, const void *src, unsigned long units)
{
    uint8_t *d = dst;
    const uint8_t *s = src;
    unsigned long i = 0;
    for (; units - i >= 4; i += 4)
        V_STORE(d + 4 * i, v_bswap32(V_LOAD(s + 4 * i)));
    for (; i < units; ++i) {
        uint8_t a = s[4 * i], b = s[4 * i + 1], c = s[4 * i + 2], e = s[4 * i + 3];
        d[4 * i] = e;
        d[4 * i + 1] = c;
        d[4 * i + 2] = b;
        d[4 * i + 3] = a;
    }
}

void utf16_bswapin(void *data, unsigned long units)
{
    utf16_bswapto(data, data, units);
}

void utf32_bswapin(void *data, unsigned long units)
{
    utf32_bswapto(data, data, units);
}

/* ---- big-endian writers: the little-endian converter, then swap what it wrote ---- */

#define SICONV_TO_BE(name, le, unit, swap)                                                   \
    int name(BUF *in, BUF *out)                                                              \
    {                                                                                        \
        uint64_t start = out->put;                                                           \
        int rc = le(in, out);                                                                \
        if (out->put > start)                                                                \
            swap(out->data + start, (unsigned long)((out->put - start) / unit));             \
        return rc;                                                                           \
    }

SICONV_TO_BE(utf8_utf16be, utf8_utf16, 2, utf16_bswapin)
SICONV_TO_BE(utf8_utf32be, utf8_utf32, 4, utf32_bswapin)
SICONV_TO_BE(latin1_utf16be, latin1_utf16, 2, utf16_bswapin)
SICONV_TO_BE(latin1_utf32be, latin1_utf32, 4, utf32_bswapin)
SICONV_TO_BE(cp1252_utf16be, cp1252_utf16, 2, utf16_bswapin)

/* ---- big-endian readers ---- */

#define LOCAL_SCRATCH 131072

/* Swaps the whole units of the unread input into a scratch block on the stack
 * (at most buf_local_max bytes) and runs the little-endian converter from
 * there, a block at a time. A block that ends inside a surrogate pair simply
 * continues with the next one, so the output is that of one run over the
 * whole input, and nothing is ever allocated. */
static int from_BE(BUF *in, BUF *out, unsigned unit, SICONV_PROC le)
{
    uint8_t scratch[LOCAL_SCRATCH];
    uint64_t avail = in->put - in->get;
    uint64_t whole = avail - avail % unit;
    uint64_t cap = buf_local_max < LOCAL_SCRATCH ? buf_local_max : LOCAL_SCRATCH;
    int rc = SICONV_DONE;

    cap -= cap % 4;
    if (cap < 8)
        cap = 8;
    while (whole > 0) {
        uint64_t chunk = whole < cap ? whole : cap;
        BUF tmp = { scratch, chunk, BUF_MAPPED, 0, chunk };
        if (unit == 2)
            utf16_bswapto(scratch, in->data + in->get, (unsigned long)(chunk / 2));
        else
            utf32_bswapto(scratch, in->data + in->get, (unsigned long)(chunk / 4));
        rc = le(&tmp, out);
        in->get += tmp.get;
        whole -= tmp.get;
        if (rc == SICONV_INCOMPLETE && whole > chunk - tmp.get && tmp.get > 0)
            continue; /* the block ended inside a pair; more input follows */
        if (rc != SICONV_DONE)
            break;
    }
    if (rc == SICONV_DONE && avail % unit)
        rc = SICONV_INCOMPLETE;
    return rc;
}

int utf16be_utf8(BUF *in, BUF *out)
{
    return from_BE(in, out, 2, utf16_utf8);
}

int utf16be_latin1(BUF *in, BUF *out)
{
    return from_BE(in, out, 2, utf16_latin1);
}

int utf16be_cp1252(BUF *in, BUF *out)
{
    return from_BE(in, out, 2, utf16_cp1252);
}

int utf32be_utf8(BUF *in, BUF *out)
{
    return from_BE(in, out, 4, utf32_utf8);
}

/* ---- tables ---- */

static const SICONV_PROC proc_map[SICONV_COUNT][SICONV_COUNT] = {
    /* UTF-8 */ { NULL, utf8_utf16, utf8_utf16be, utf8_utf32, utf8_utf32be, utf8_latin1, utf8_cp1252 },
    /* UTF-16LE */ { utf16_utf8, NULL, NULL, NULL, NULL, utf16_latin1, utf16_cp1252 },
    /* UTF-16BE */ { utf16be_utf8, NULL, NULL, NULL, NULL, utf16be_latin1, utf16be_cp1252 },
    /* UTF-32LE */ { utf32_utf8, NULL, NULL, NULL, NULL, NULL, NULL },
    /* UTF-32BE */ { utf32be_utf8, NULL, NULL, NULL, NULL, NULL, NULL },
    /* LATIN1 */ { latin1_utf8, latin1_utf16, latin1_utf16be, latin1_utf32, latin1_utf32be, NULL, latin1_cp1252 },
    /* CP1252 */ { cp1252_utf8, cp1252_utf16, cp1252_utf16be, NULL, NULL, cp1252_latin1, NULL },
};

/* Output bytes per input byte, in quarters, worst case for each pair. From
 * Latin-1 a byte can become two UTF-8 bytes, from Windows-1252 three. */
static const unsigned char size_map[SICONV_COUNT][SICONV_COUNT] = {
    /* UTF-8 */ { 4, 8, 8, 16, 16, 4, 4 },
    /* UTF-16LE */ { 6, 4, 4, 8, 8, 2, 2 },
    /* UTF-16BE */ { 6, 4, 4, 8, 8, 2, 2 },
    /* UTF-32LE */ { 4, 4, 4, 4, 4, 1, 1 },
    /* UTF-32BE */ { 4, 4, 4, 4, 4, 1, 1 },
    /* LATIN1 */ { 8, 8, 8, 16, 16, 4, 4 },
    /* CP1252 */ { 12, 8, 8, 16, 16, 4, 4 },
};

SICONV_PROC siconv_proc(unsigned from, unsigned to)
{
    if (from >= SICONV_COUNT || to >= SICONV_COUNT)
        return NULL;
    return proc_map[from][to];
}

long siconv_size(unsigned from, unsigned to, unsigned long length)
{
    if (from >= SICONV_COUNT || to >= SICONV_COUNT)
        return -1;
    /* 64-bit arithmetic: a large length must never wrap to a small size. */
    unsigned long long n = (unsigned long long)size_map[from][to] * length / 4;
    return n > (unsigned long long)LONG_MAX ? LONG_MAX : (long)n;
}

int str2siconv(const char *name)
{
    static const struct {
        const char *name;
        int number;
    } names[] = {
        { "utf-8", 0 },     { "utf8", 0 },      { "utf-16", 1 },    { "utf16", 1 },
        { "utf-16le", 1 },  { "utf16le", 1 },   { "utf-16be", 2 },  { "utf16be", 2 },
        { "utf-32", 3 },    { "utf32", 3 },     { "utf-32le", 3 },  { "utf32le", 3 },
        { "utf-32be", 4 },  { "utf32be", 4 },   { "latin1", 5 },    { "iso-8859-1", 5 },
        { "iso8859-1", 5 }, { "cp1252", 6 },    { "ms-ansi", 6 },   { "msansi", 6 },
    };
    if (!name)
        return -1;
    for (size_t i = 0; i < sizeof names / sizeof names[0]; ++i)
        if (kelvra_ascii_casecmp(name, names[i].name) == 0)
            return names[i].number;
    return -1;
}
