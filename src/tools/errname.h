#ifndef KELVRA_TOOLS_ERRNAME_H
#define KELVRA_TOOLS_ERRNAME_H

/* Symbolic names of error numbers, signals and resolver errors, for trace lines. */

#ifdef __cplusplus
extern "C" {
#endif

/* The constant's name of an error number ("EPERM", "ENOENT", ...): the sign is
 * ignored, 10,000 + n names the same constant as n (socket error numbers), 0
 * gives "" and a number the platform does not define gives "Eunknown". */
const char *errname(int error);

/* Signal names by Linux signal number: [0] "", [1] "SIGHUP" ... [32] "SIGUNUSED". */
extern const char *const signame[];
extern const int nsignames;

/* Resolver (getaddrinfo) error names by negated error code: [0] "", [1] "EAI_BADFLAGS" ... */
extern const char *const eainame[];
extern const int neainames;

#ifdef __cplusplus
}
#endif

#endif
