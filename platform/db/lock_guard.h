#pragma once
// Embedded files are shared by processes of one lock folder only. Beside the database file,
// "<file>.fblock" records which lock folder serves it; a process of another lock folder is refused
// while anyone is attached, since two lock folders on one file would corrupt it.
#include <filesystem>
#include <memory>
#include <string>

namespace platform::db {

class LockGuard {
public:
    // Takes the guard for `database_file` on behalf of `lock_folder`; throws a DbError of kind
    // LockFolderMismatch when another lock folder serves the file now.
    LockGuard(const std::filesystem::path& database_file, const std::string& lock_folder);
    ~LockGuard();
    LockGuard(const LockGuard&) = delete;
    LockGuard& operator=(const LockGuard&) = delete;

    static std::filesystem::path guard_file(const std::filesystem::path& database_file);

    // The exclusive form, for replacing the file itself: taken without waiting, and only while no
    // process (this one included) has the file open through a guard. While it is held every other
    // opener waits at the guard, so nobody can open the file in between; the record of the lock
    // folder stays as it was. Null when somebody holds the file now.
    static std::unique_ptr<LockGuard> try_exclusive(const std::filesystem::path& database_file);

    // Gives the guard up after a failed open; the record goes too when nobody else holds it, so
    // a file that turned out not to be a database gets nothing written beside it.
    void abandon();

private:
    LockGuard() = default;
    std::filesystem::path path_;
    int fd_ = -1;
};

}  // namespace platform::db
