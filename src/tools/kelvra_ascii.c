/* Comparison of texts by ASCII's case rules (kelvra_ascii.h). */
#include "tools/kelvra_ascii.h"

/* Walks both texts by lower-cased bytes; "AB" against "ac" gives 'b' - 'c' = -1. */
int kelvra_ascii_ncasecmp(const char *left, const char *right, size_t count)
{
    for (size_t i = 0; i < count; ++i) {
        const int l = kelvra_ascii_tolower((unsigned char)left[i]);
        const int r = kelvra_ascii_tolower((unsigned char)right[i]);
        if (l != r || l == '\0')
            return l - r;
    }
    return 0;
}

int kelvra_ascii_casecmp(const char *left, const char *right)
{
    /* With the largest possible count, a difference or a shared zero byte ends the walk. */
    return kelvra_ascii_ncasecmp(left, right, (size_t)-1);
}
