#pragma once
// A folder only its user may enter: the program folder, the plug-in's settings folder.
#include "platform/os/program_folder.h"

#include <filesystem>
#include <string_view>

namespace platform::os {

// Creates the folder with its parents when missing, the folder itself owner-only (0700); an
// existing folder is left as it is. ProgramFolderError names it as "folderu <whose> <path>"
// ("programu", "ustawień wtyczki") when it cannot be made or is a file.
void ensure_private_folder(const std::filesystem::path& folder, std::string_view whose);

}  // namespace platform::os
