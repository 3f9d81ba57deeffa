/*
 * Picks the program folder from the environment once, creates it, and hands out the cached path
 * until a reset.
 */
#include "platform/os/program_folder.h"

#include "platform/os/private_folder.h"

#include <cstdlib>
#include <mutex>
#include <optional>

namespace fs = std::filesystem;

namespace platform::os {
namespace {

std::mutex folder_mutex;
std::optional<fs::path> cached_folder;

fs::path choose_folder()
{
    const char* home_env = std::getenv("MOXU_HOME");
    // Made absolute now, so a later change of the working folder does not move it: "data/../x"
    // under /srv gives /srv/x.
    if (home_env && *home_env)
        return fs::absolute(fs::path(home_env)).lexically_normal();
    const char* home = std::getenv("HOME");
    if (!home || !*home)
        throw ProgramFolderError("Nie można ustalić folderu programu: brak zmiennych MOXU_HOME i HOME");
    return fs::path(home) / ".local" / "share" / "moxu";
}

} // namespace

fs::path program_folder()
{
    std::lock_guard lock(folder_mutex);
    if (!cached_folder) {
        fs::path folder = choose_folder();
        // The path is cached only after this succeeds; when it throws, the next call starts
        // afresh.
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
