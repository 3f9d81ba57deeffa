/*
 * Finds a sound file by name in the program folder and hands it to a separate player process,
 * while a detached thread waits for that process. When a Silent_Sounds recorder is installed, the
 * name is stored there instead and nothing is looked up or started. Recorders are chained through
 * previous_, so they must be destroyed in reverse order of creation.
 */
#include "platform/os/sound.h"

#include "platform/os/program_folder.h"

#include <cctype>
#include <filesystem>
#include <mutex>
#include <spawn.h>
#include <sys/wait.h>
#include <thread>

extern char** environ;

namespace fs = std::filesystem;

namespace platform::os {
namespace {

// Guards the recorder pointer and the recorders' lists of names.
std::mutex sound_mutex;
Silent_Sounds* silent = nullptr;

// The system's ALSA player (Debian package alsa-utils), by absolute path: never a program found
// through PATH or the working folder.
const char* const player = "/usr/bin/aplay";

bool same_name_ignoring_case(const std::string& a, std::string_view b)
{
    if (a.size() != b.size())
        return false;
    // The casts matter: tolower() is undefined for negative char values.
    for (std::size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

// Empty when nothing matches or the folder cannot be opened; if several names differ only in case,
// the first in directory order wins.
fs::path find_in_program_folder(std::string_view file_name)
{
    std::error_code ec;
    const fs::path folder = program_folder();
    for (const auto& entry : fs::directory_iterator(folder, ec)) {
        if (entry.is_regular_file(ec) && same_name_ignoring_case(entry.path().filename().string(), file_name))
            return entry.path();
    }
    return {};
}

}  // namespace

void play_sound(std::string_view file_name)
{
    {
        // Held through the append, so the recorder cannot be destroyed in between, and released
        // before the disk and process work.
        std::lock_guard lock(sound_mutex);
        if (silent) {
            silent->played_.emplace_back(file_name);
            return;
        }
    }
    fs::path file;
    try {
        file = find_in_program_folder(file_name);
    } catch (const std::exception&) {
        return;
    }
    std::error_code ec;
    if (file.empty() || !fs::exists(player, ec))
        return;
    std::string path = file.string();
    char arg0[] = "aplay";
    char quiet[] = "-q";
    char* argv[] = {arg0, quiet, path.data(), nullptr};
    pid_t pid = 0;
    if (::posix_spawn(&pid, player, nullptr, nullptr, argv, environ) != 0)
        return;
    // Reap the player when it ends, so it leaves no zombie behind; the program never waits for it.
    std::thread([pid] { ::waitpid(pid, nullptr, 0); }).detach();
}

Silent_Sounds::Silent_Sounds()
{
    std::lock_guard lock(sound_mutex);
    previous_ = silent;
    silent = this;
}

Silent_Sounds::~Silent_Sounds()
{
    std::lock_guard lock(sound_mutex);
    silent = previous_;
}

std::vector<std::string> Silent_Sounds::played() const
{
    std::lock_guard lock(sound_mutex);
    return played_;
}

}  // namespace platform::os
