#ifndef KELVRA_TOOLS_VERSION_H
#define KELVRA_TOOLS_VERSION_H

#ifdef __cplusplus
extern "C" {
#endif

/* The tool library's version text. */
const char *kelvra_tools_version(void);

#ifdef __cplusplus
}
#endif

#endif
