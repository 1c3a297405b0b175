#ifndef KELVRA_TOOLS_KELVRA_ASCII_H
#define KELVRA_TOOLS_KELVRA_ASCII_H

/*
 * Case rules of the ASCII letters alone, the same in every locale. The names
 * and keywords the driver compares without regard to case (setting keys,
 * section names, encoding and host names, header names, number words) are
 * ASCII; the C library's tolower, toupper and strcasecmp follow LC_CTYPE,
 * under which an application that called setlocale() with a Turkish locale
 * has i upper-case to a dotted capital I (a byte of its own in ISO-8859-9,
 * none in UTF-8) and I lower-case to a dotless i, and its keys would match
 * nothing. Every byte other than A-Z and a-z is left as it is.
 */

#include <stddef.h>

#ifdef __cplusplus
extern "C" {
#endif

static inline int kelvra_ascii_tolower(int c)
{
    return c >= 'A' && c <= 'Z' ? c + ('a' - 'A') : c;
}

static inline int kelvra_ascii_toupper(int c)
{
    return c >= 'a' && c <= 'z' ? c - ('a' - 'A') : c;
}

/* strcasecmp and strncasecmp by these rules: the first bytes that differ
 * after lower-casing, as unsigned char, give the sign; a zero byte ends a
 * text. Null pointers are not allowed. */
int kelvra_ascii_casecmp(const char *left, const char *right);
int kelvra_ascii_ncasecmp(const char *left, const char *right, size_t count);

#ifdef __cplusplus
}
#endif

#endif
