/*
 * Asks the kernel for the caller's affinity mask, and counts the machine's processors only when
 * that call fails.
 */
#include "platform/os/cpu_count.h"

#include <sched.h>

#include <algorithm>
#include <thread>

namespace platform::os {

int usable_cores()
{
    cpu_set_t set;
    CPU_ZERO(&set);
    if (sched_getaffinity(0, sizeof set, &set) == 0)
        return std::max(CPU_COUNT(&set), 1);
    return std::max(int(std::thread::hardware_concurrency()), 1);
}

}  // namespace platform::os
