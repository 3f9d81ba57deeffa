/*
 * Accepts a folder that exists, or creates it with its parents, and reports a failure as
 * ProgramFolderError with a Polish message.
 */
#include "platform/os/private_folder.h"

#include <cerrno>
#include <cstring>
#include <string>
#include <sys/stat.h>

namespace fs = std::filesystem;

namespace platform::os {

void ensure_private_folder(const fs::path& folder, std::string_view whose)
{
    const std::string name = std::string(whose) + " " + folder.string();
    std::error_code ec;
    auto st = fs::status(folder, ec);
    if (fs::exists(st)) {
        if (!fs::is_directory(st))
            throw ProgramFolderError("Folder " + name + " jest plikiem, a nie folderem");
        return;
    }
    // Parents first, then the folder itself with owner-only rights.
    if (folder.has_parent_path())
        fs::create_directories(folder.parent_path(), ec);
    // An error in creating the parents is not looked at above, because mkdir() then fails as well
    // and reports it. EEXIST passes: another process may have made the folder since the check, and
    // the test below refuses anything but a folder.
    if (::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST)
        throw ProgramFolderError("Nie można utworzyć folderu " + name + ": " + std::strerror(errno));
    if (!fs::is_directory(folder, ec))
        throw ProgramFolderError("Folder " + name + " jest plikiem, a nie folderem");
}

} // namespace platform::os
