#ifndef KELVRA_SUPPORT_MODP_NUMTOA_H
#define KELVRA_SUPPORT_MODP_NUMTOA_H

#include <stdint.h>

/* Locale-free decimal writers after the stringencoders method: digits come out
 * least significant first and the text is reversed in place. None allocates or
 * fails; each writes NUL-terminated text at the start of the buffer. */
#ifdef __cplusplus
extern "C" {
#endif

/* Buffers: 12, 11, 21 and 21 bytes. */
void modp_itoa10(int32_t value, char* buffer);
void modp_uitoa10(uint32_t value, char* buffer);
void modp_litoa10(int64_t value, char* buffer);
void modp_ulitoa10(uint64_t value, char* buffer);

/* Fixed form with exactly `precision` (0..15) fraction digits; "%e" outside
 * 10^-precision .. 2^31-1. Needs 28 bytes. Returns the text length. */
int modp_dtoa(double value, char* buffer, int precision);

/* Fixed form with at most `precision` fraction digits, trailing zeros
 * dropped; "%.*g" outside the range. Needs 28 bytes. */
int modp_dtoa2(double value, char* buffer, int precision);

/* Fixed form with at most `precision` significant digits in all (whole part
 * permitting), trailing zeros dropped; "%.*g" outside the range. Needs 23
 * bytes. This is the one the framework uses for REAL/FLOAT/DOUBLE text. */
int modp_dtoa3(double value, char* buffer, uint16_t precision);

/* printf's "%.*g" (general != 0) or "%.*e" form of value, always with the C
   locale's point whatever the process locale; terminated; returns the length
   (0 when size is too small). */
int modp_ctoa(double value, char* buffer, int size, int precision, int general);

#ifdef __cplusplus
}
#endif

#endif
