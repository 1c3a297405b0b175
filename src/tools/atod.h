#ifndef KELVRA_TOOLS_ATOD_H
#define KELVRA_TOOLS_ATOD_H

#ifdef __cplusplus
extern "C" {
#endif

/* Fast decimal text to double. Not correctly rounded: the digits are rounded
 * once to at most 20 significant digits and scaled by one multiplication, so
 * the result can be a unit or two in the last place off.
 * With `length` null the text is read up to its zero byte; otherwise at most
 * *length (capped at 1279) bytes are read and *length receives the count of
 * bytes consumed, or -1 when no number was found. Never fails. */
double atod(const char *text, int *length);

#ifdef __cplusplus
}
#endif

#endif
