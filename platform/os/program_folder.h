#pragma once
// The program folder: settings files, the activity log, the private Firebird root, the report
// layouts and every file the program writes "beside itself". MOXU and Sturno share it.
#include <filesystem>
#include <stdexcept>

namespace platform::os {

class ProgramFolderError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// $MOXU_HOME when set and not empty (a relative value is taken against the working folder at
// the first call), else $HOME/.local/share/moxu. Created with its parents (0700) on first use.
std::filesystem::path program_folder();

// Forgets the folder computed earlier, so that a changed MOXU_HOME is read again (tests).
void reset_program_folder();

} // namespace platform::os
