#include "platform/os/program_folder.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <optional>
#include <sys/stat.h>

namespace fs = std::filesystem;

namespace platform::os {
namespace {

std::mutex folder_mutex;
std::optional<fs::path> cached_folder;

fs::path choose_folder()
{
    const char* home_env = std::getenv("MOXU_HOME");
    if (home_env && *home_env)
        return fs::absolute(fs::path(home_env)).lexically_normal();
    const char* home = std::getenv("HOME");
    if (!home || !*home)
        throw ProgramFolderError("Nie można ustalić folderu programu: brak zmiennych MOXU_HOME i HOME");
    return fs::path(home) / ".local" / "share" / "moxu";
}

} // namespace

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
    if (::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST)
        throw ProgramFolderError("Nie można utworzyć folderu " + name + ": " + std::strerror(errno));
    if (!fs::is_directory(folder, ec))
        throw ProgramFolderError("Folder " + name + " jest plikiem, a nie folderem");
}

fs::path program_folder()
{
    std::lock_guard lock(folder_mutex);
    if (!cached_folder) {
        fs::path folder = choose_folder();
        ensure_private_folder(folder, "programu");
        cached_folder = folder;
    }
    return *cached_folder;
}

void reset_program_folder()
{
    std::lock_guard lock(folder_mutex);
    cached_folder.reset();
}

} // namespace platform::os
