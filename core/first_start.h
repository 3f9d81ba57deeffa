#pragma once
// The first start of MOXU (issue W1-1, Part 1.102 "First start"): the program folder, the private
// Firebird root, the database path, the database created from the schema or attached, and the
// accounting year read from FJ_BAZA. Start-up proper (setup.ini, login, refusals) is Part 1.101's.
#include "platform/db/db.h"

#include <filesystem>
#include <memory>
#include <stdexcept>

namespace core {

// A start that cannot go on; the message (Polish, for the user) names the file or folder at fault.
class FirstStartError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct FirstStart {
    std::filesystem::path program_folder;
    std::filesystem::path database_path;
    std::unique_ptr<platform::db::Database> database;  // attached
    bool created = false;  // the database was created (from the schema) by this start
    int rok = 0;           // ROK of the FJ_BAZA row LP = 1: the accounting year's two digits
};

// The stand-in for the database path until setup.ini exists (next issue): the folder that the
// default `sciezka` "C:\MOXO_INTER" maps to, plus "Bazamoxo.adb".
std::filesystem::path stand_in_database_path(const std::filesystem::path& program_folder);

// Steps 2-5 for a given program folder: prepare_firebird, the database path (its folder created
// when missing), create the database (forced writes on) and apply the schema when the file is
// missing, else attach; read ROK of the FJ_BAZA row LP = 1. A file at the path that is not a
// database is reported and never overwritten. Throws FirstStartError (or the program folder's
// or the Firebird environment's own error) with a message naming the path.
FirstStart first_start(const std::filesystem::path& program_folder);

// All five steps: the program folder is platform::os::program_folder().
FirstStart first_start();

}  // namespace core
