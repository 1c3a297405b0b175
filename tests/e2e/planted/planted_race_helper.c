/* Built without the thread checker, and called by the planted driver's
 * writing thread: it stands in for the libraries the driver runs on that are
 * not instrumented either (libstdc++'s out-of-line string code, libcurl,
 * OpenSSL). What such a library writes for the driver the checker sees only
 * through its interceptors (memcpy here), and the runs' settings must keep
 * those: a race on a string the driver shares between threads looks like
 * this one. */

#include <string.h>

__attribute__((visibility("default"))) void planted_helper_copy(void* to, const void* from, size_t size)
{
    memcpy(to, from, size);
}
