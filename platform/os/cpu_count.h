#pragma once
// How many processors this process may run on: the cores of its affinity mask (a program started
// on some cores only gets those), at least 1.
namespace platform::os {

int usable_cores();

}  // namespace platform::os
