#ifndef KELVRA_TESTLIB_DESCRIPTORS_H
#define KELVRA_TESTLIB_DESCRIPTORS_H

#include <dirent.h>

namespace KelvraTest {

/// How many descriptors this process has open, for tests that a failing call
/// leaves none behind.
inline int OpenDescriptorCount()
{
    int count = 0;
    DIR* dir = opendir("/proc/self/fd");
    if (dir == nullptr)
    {
        return -1;
    }
    while (dirent* entry = readdir(dir))
    {
        count += entry->d_name[0] != '.';
    }
    closedir(dir);
    // Less the one that listed them.
    return count - 1;
}

} // namespace KelvraTest

#endif
