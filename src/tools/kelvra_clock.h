#ifndef KELVRA_TOOLS_KELVRA_CLOCK_H
#define KELVRA_TOOLS_KELVRA_CLOCK_H

/*
 * Broken-down times in a process that may fork at any moment.
 *
 * glibc's localtime_r and gmtime_r take one lock of the C library's (the
 * time-zone lock), which fork() leaves as a thread of the parent held it: a
 * child forked while another thread was inside either waits for ever in its
 * own first call of either. So the driver calls neither but here:
 * - UTC needs no zone rules: kelvra_utc_time works the calendar out itself,
 *   with no lock at all.
 * - Local time does: kelvra_local_time calls localtime_r under a lock of its
 *   own, which the driver's fork handlers take before every fork, after
 *   every other lock of the driver and the trace channel's
 *   (kelvra_clock_prepare_fork), and release after it in both processes. So
 *   no thread of the driver is inside localtime_r when a fork happens. (A
 *   thread of the host's own may be.) The lock is a leaf: nothing else is
 *   taken while it is held.
 * Neither function sets errno or raises.
 */

#include <stdint.h>
#include <time.h>

#ifdef __cplusplus
extern "C" {
#endif

/* The UTC time of the seconds since 1970-01-01T00:00:00Z, as gmtime_r gives
 * it: every field of *out, tm_wday and tm_yday included, tm_isdst 0. Returns
 * 1, or 0 with *out untouched when the year does not fit an int. */
int kelvra_utc_time(int64_t seconds, struct tm *out);

/* localtime_r of the seconds under the clock's lock. Returns 1, or 0 when
 * localtime_r fails (then *out is zeroed). */
int kelvra_local_time(time_t seconds, struct tm *out);

/* Around a fork, in the forking thread (see ForkRegistration): prepare takes
 * the clock's lock, and each of the other two releases it. */
void kelvra_clock_prepare_fork(void);
void kelvra_clock_after_fork_in_parent(void);
void kelvra_clock_after_fork_in_child(void);

#ifdef __cplusplus
}
#endif

#endif
