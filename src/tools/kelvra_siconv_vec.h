#ifndef KELVRA_SICONV_VEC_H
#define KELVRA_SICONV_VEC_H

/* SSE2 kernels of the code-page converters (internal to kelvra_siconv.c).
 * Each converts a leading run of plain text whole blocks at a time and
 * returns the output bytes written, storing the input bytes used in *used.
 * A kernel takes a block only when every unit in it is of its kind and the
 * output has room for the whole block, so its output is byte for byte what
 * the one-sequence path would write; it stops at the first other block. */

#include <emmintrin.h>
#include <stddef.h>
#include <stdint.h>

#define V_LOAD(p) _mm_loadu_si128((const __m128i *)(const void *)(p))
#define V_STORE(p, v) _mm_storeu_si128((__m128i *)(void *)(p), (v))

/* Kernels that find a unit of another kind inside a block still store the
 * whole block (within the room they checked) but count only the units before
 * it: the bytes stored beyond the count lie in free room and are overwritten
 * by what follows. */

/* 8-bit units (ASCII, or any byte when `all`) to 8-, 16- or 32-bit units. */
static inline size_t vec_8_to_8(const uint8_t *s, size_t n, uint8_t *d, size_t room, size_t *used)
{
    size_t i = 0;
    while (n - i >= 16 && room - i >= 16) {
        __m128i v = V_LOAD(s + i);
        unsigned m = (unsigned)_mm_movemask_epi8(v);
        V_STORE(d + i, v);
        if (m) {
            i += (size_t)__builtin_ctz(m);
            break;
        }
        i += 16;
    }
    *used = i;
    return i;
}

static inline size_t vec_8_to_16(const uint8_t *s, size_t n, uint8_t *d, size_t room, size_t *used, int all)
{
    const __m128i z = _mm_setzero_si128();
    size_t i = 0;
    while (n - i >= 16 && room - 2 * i >= 32) {
        __m128i v = V_LOAD(s + i);
        unsigned m = all ? 0 : (unsigned)_mm_movemask_epi8(v);
        V_STORE(d + 2 * i, _mm_unpacklo_epi8(v, z));
        V_STORE(d + 2 * i + 16, _mm_unpackhi_epi8(v, z));
        if (m) {
            i += (size_t)__builtin_ctz(m);
            break;
        }
        i += 16;
    }
    *used = i;
    return 2 * i;
}

static inline size_t vec_8_to_32(const uint8_t *s, size_t n, uint8_t *d, size_t room, size_t *used, int all)
{
    const __m128i z = _mm_setzero_si128();
    size_t i = 0;
    while (n - i >= 16 && room - 4 * i >= 64) {
        __m128i v = V_LOAD(s + i);
        unsigned m = all ? 0 : (unsigned)_mm_movemask_epi8(v);
        __m128i lo = _mm_unpacklo_epi8(v, z), hi = _mm_unpackhi_epi8(v, z);
        uint8_t *o = d + 4 * i;
        V_STORE(o, _mm_unpacklo_epi16(lo, z));
        V_STORE(o + 16, _mm_unpackhi_epi16(lo, z));
        V_STORE(o + 32, _mm_unpacklo_epi16(hi, z));
        V_STORE(o + 48, _mm_unpackhi_epi16(hi, z));
        if (m) {
            i += (size_t)__builtin_ctz(m);
            break;
        }
        i += 16;
    }
    *used = i;
    return 4 * i;
}

/* Bit mask of the 16-bit lanes of v with no bit of mask set (2 bits a lane). */
static inline unsigned v16_clear_bits(__m128i v, __m128i mask)
{
    return (unsigned)_mm_movemask_epi8(_mm_cmpeq_epi16(_mm_and_si128(v, mask), _mm_setzero_si128()));
}

static inline int v16_clear(__m128i v, __m128i mask)
{
    return v16_clear_bits(v, mask) == 0xFFFF;
}

static inline unsigned v32_clear_bits(__m128i v, __m128i mask)
{
    return (unsigned)_mm_movemask_epi8(_mm_cmpeq_epi32(_mm_and_si128(v, mask), _mm_setzero_si128()));
}

static inline int v32_clear(__m128i v, __m128i mask)
{
    return v32_clear_bits(v, mask) == 0xFFFF;
}

/* 16-bit units below `limit` (0x80 or 0x100) to bytes, 16 units a time. */
static inline size_t vec_16_to_8(const uint8_t *s, size_t n, uint8_t *d, size_t room, size_t *used, unsigned limit)
{
    const __m128i mask = _mm_set1_epi16((short)(uint16_t)~(limit - 1));
    size_t o = 0;
    while (n - 2 * o >= 32 && room - o >= 16) {
        __m128i a = V_LOAD(s + 2 * o), b = V_LOAD(s + 2 * o + 16);
        uint32_t ok = v16_clear_bits(a, mask) | v16_clear_bits(b, mask) << 16;
        V_STORE(d + o, _mm_packus_epi16(a, b));
        if (ok != 0xFFFFFFFFu) {
            o += (size_t)__builtin_ctz(~ok) / 2;
            break;
        }
        o += 16;
    }
    *used = 2 * o;
    return o;
}

/* 32-bit units below 0x80 to bytes, 16 units a time. */
static inline size_t vec_32_to_8(const uint8_t *s, size_t n, uint8_t *d, size_t room, size_t *used)
{
    const __m128i mask = _mm_set1_epi32((int)0xFFFFFF80u);
    size_t o = 0;
    while (n - 4 * o >= 64 && room - o >= 16) {
        const uint8_t *p = s + 4 * o;
        __m128i a = V_LOAD(p), b = V_LOAD(p + 16), c = V_LOAD(p + 32), e = V_LOAD(p + 48);
        uint64_t ok = (uint64_t)v32_clear_bits(a, mask) | (uint64_t)v32_clear_bits(b, mask) << 16 |
                      (uint64_t)v32_clear_bits(c, mask) << 32 | (uint64_t)v32_clear_bits(e, mask) << 48;
        V_STORE(d + o, _mm_packus_epi16(_mm_packs_epi32(a, b), _mm_packs_epi32(c, e)));
        if (ok != UINT64_MAX) {
            o += (size_t)__builtin_ctzll(~ok) / 4;
            break;
        }
        o += 16;
    }
    *used = 4 * o;
    return o;
}

/* Eight two-byte UTF-8 sequences (16 bytes, lead bytes at even offsets) to
 * their eight code points as 16-bit lanes; 0 when the block is anything else. */
static inline int v_utf8_pairs(__m128i v, __m128i *cps)
{
    /* As little-endian 16-bit lanes a pair reads cont << 8 | lead:
     * lead 110xxxxx (not C0/C1), continuation 10xxxxxx. */
    __m128i shape = _mm_cmpeq_epi16(_mm_and_si128(v, _mm_set1_epi16((short)0xC0E0)), _mm_set1_epi16((short)0x80C0));
    __m128i overlong = _mm_cmpeq_epi16(_mm_and_si128(v, _mm_set1_epi16(0x001E)), _mm_setzero_si128());
    if (_mm_movemask_epi8(_mm_andnot_si128(overlong, shape)) != 0xFFFF)
        return 0;
    __m128i hi = _mm_slli_epi16(_mm_and_si128(v, _mm_set1_epi16(0x001F)), 6);
    __m128i lo = _mm_and_si128(_mm_srli_epi16(v, 8), _mm_set1_epi16(0x003F));
    *cps = _mm_or_si128(hi, lo);
    return 1;
}

static inline size_t vec_utf8_pairs_to_16(const uint8_t *s, size_t n, uint8_t *d, size_t room, size_t *used)
{
    size_t i = 0;
    __m128i cps;
    while (n - i >= 16 && room - i >= 16 && v_utf8_pairs(V_LOAD(s + i), &cps)) {
        V_STORE(d + i, cps);
        i += 16;
    }
    *used = i;
    return i;
}

static inline size_t vec_utf8_pairs_to_32(const uint8_t *s, size_t n, uint8_t *d, size_t room, size_t *used)
{
    const __m128i z = _mm_setzero_si128();
    size_t i = 0;
    __m128i cps;
    while (n - i >= 16 && room - 2 * i >= 32 && v_utf8_pairs(V_LOAD(s + i), &cps)) {
        V_STORE(d + 2 * i, _mm_unpacklo_epi16(cps, z));
        V_STORE(d + 2 * i + 16, _mm_unpackhi_epi16(cps, z));
        i += 16;
    }
    *used = i;
    return 2 * i;
}

/* Eight code points U+0080..U+07FF in 16-bit lanes to their two-byte UTF-8
 * forms (16 bytes); 0 when a lane is out of that range. */
static inline int v_pairs_utf8(__m128i u, __m128i *out)
{
    if (!v16_clear(u, _mm_set1_epi16((short)0xF800)))
        return 0;
    __m128i ascii = _mm_cmpeq_epi16(_mm_and_si128(u, _mm_set1_epi16((short)0xFF80)), _mm_setzero_si128());
    if (_mm_movemask_epi8(ascii))
        return 0;
    __m128i lead = _mm_or_si128(_mm_srli_epi16(u, 6), _mm_set1_epi16(0x00C0));
    __m128i cont = _mm_slli_epi16(_mm_or_si128(_mm_and_si128(u, _mm_set1_epi16(0x003F)), _mm_set1_epi16(0x0080)), 8);
    *out = _mm_or_si128(lead, cont);
    return 1;
}

static inline size_t vec_16_pairs_to_utf8(const uint8_t *s, size_t n, uint8_t *d, size_t room, size_t *used)
{
    size_t i = 0;
    __m128i o;
    while (n - i >= 16 && room - i >= 16 && v_pairs_utf8(V_LOAD(s + i), &o)) {
        V_STORE(d + i, o);
        i += 16;
    }
    *used = i;
    return i;
}

static inline size_t vec_32_pairs_to_utf8(const uint8_t *s, size_t n, uint8_t *d, size_t room, size_t *used)
{
    size_t o = 0;
    __m128i out;
    while (n - 2 * o >= 32 && room - o >= 16) {
        __m128i a = V_LOAD(s + 2 * o), b = V_LOAD(s + 2 * o + 16);
        if (!v32_clear(_mm_or_si128(a, b), _mm_set1_epi32((int)0xFFFFF800u)))
            break;
        if (!v_pairs_utf8(_mm_packs_epi32(a, b), &out))
            break;
        V_STORE(d + o, out);
        o += 16;
    }
    *used = 2 * o;
    return o;
}

/* Byte swaps of 16- and 32-bit units, 16 bytes at a time. */
static inline __m128i v_bswap16(__m128i v)
{
    return _mm_or_si128(_mm_slli_epi16(v, 8), _mm_srli_epi16(v, 8));
}

static inline __m128i v_bswap32(__m128i v)
{
    v = _mm_shufflehi_epi16(_mm_shufflelo_epi16(v, 0xB1), 0xB1);
    return v_bswap16(v);
}

#endif
