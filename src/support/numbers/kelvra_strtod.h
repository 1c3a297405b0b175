#ifndef KELVRA_SUPPORT_KELVRA_STRTOD_H
#define KELVRA_SUPPORT_KELVRA_STRTOD_H

#ifdef __cplusplus
extern "C" {
#endif

/* Decimal text to the nearest double (ties to even), whatever the locale and
 * the rounding mode. Accepts leading white space, one sign, digits with at
 * most one '.', and an exponent; no hexadecimal form, no inf or nan. *end (if
 * `end` is not null) receives the first character not used, `text` itself
 * when no number was found. Never sets errno, never fails. */
double kelvra_strtod(const char* text, char** end);

#ifdef __cplusplus
}
#endif

#endif
