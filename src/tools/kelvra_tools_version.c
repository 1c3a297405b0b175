/* Version of the tool library, reported in trace headers. */
#include "tools/kelvra_tools_version.h"

const char *kelvra_tools_version(void)
{
    return "2.1.1";
}
