#pragma once
// Starting outside programs (a support sender, a signer, an archiver, a broker): always by an
// absolute path to an executable file, with an argument list handed over as it stands, never
// through a shell and never looked for in the working folder or on the search path. Which program
// to run is a setting of the operator's own program folder, so no file that happens to lie in the
// current folder can be started in its place.
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace platform::os {

// True for an absolute path naming an existing regular file (links followed) this process may
// execute. Every start below refuses any other path and starts nothing.
bool is_startable_program(const std::filesystem::path& program);

// Starts the program detached (it outlives the caller, which does not wait). No working folder is
// set. True when it started; the caller learns nothing more.
bool start_program(const std::filesystem::path& program, const std::vector<std::string>& arguments = {});

struct Program_Result {
    int exit_code = -1;               // -1 when the program ended by a signal
    std::vector<std::string> lines;   // standard output and error as they came, without line ends
};

// Starts the program in `working_folder` (empty: the caller's) and waits for its end while the
// calling thread's event loop keeps running, so the caller's windows keep repainting. None when
// the path is refused or the program cannot be started.
std::optional<Program_Result> run_program(const std::filesystem::path& program,
                                          const std::vector<std::string>& arguments,
                                          const std::filesystem::path& working_folder);

}  // namespace platform::os
