#pragma once
// The host's file system as its support table offers it: POSIX open, write and close.
#include "plugin/host_interface.h"

#include <cstddef>
#include <cstdint>

namespace eqhost {

// Creates the file or empties an existing one (a shorter document saved over a longer one must
// not keep the old tail); null when it cannot be opened.
EqFile File_Open_Write(const char* path);
// The bytes written: fewer than asked when the file system refuses the rest.
int64_t File_Write(EqFile file, const void* bytes, size_t count);
EqBool File_Close(EqFile file);

}  // namespace eqhost
