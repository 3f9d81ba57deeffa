#pragma once
// Writing a file whole or not at all: the bytes go into a temporary file of a unique name
// (mkstemp, created exclusively) in the target's folder, which commit() flushes to disk (fsync)
// and renames over the target, then syncs the folder; the old file's permissions are kept.
// Without commit() the temporary file is removed and the target stays as it was. Every failure
// throws FileError (a std::system_error) carrying the system's error and the target.
#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>
#include <utility>
#include <vector>

namespace platform::os {

// A failure of a file write: the system's error and the file it concerns.
class FileError : public std::system_error {
public:
    FileError(int error, std::filesystem::path file)
        : std::system_error(error, std::generic_category(), file.string()), file_(std::move(file)) {}
    const std::filesystem::path& file() const { return file_; }

private:
    std::filesystem::path file_;
};

class AtomicFile {
public:
    explicit AtomicFile(std::filesystem::path target);
    ~AtomicFile();
    AtomicFile(const AtomicFile&) = delete;
    AtomicFile& operator=(const AtomicFile&) = delete;

    void write(std::string_view bytes);
    // Flushes the bytes to disk and closes the temporary file, leaving it in place for a later
    // commit() or a group commit (commit_atomically); idempotent.
    void prepare();
    // After prepare(): renames the temporary file over the target, without syncing the folder (a
    // group syncs its folders once); the system's error, or 0.
    int rename_prepared();
    // Renames over the target; with keep_existing an existing target is left alone and the
    // result is false.
    bool commit(bool keep_existing = false);
    const std::filesystem::path& target() const { return target_; }
    // The temporary file, for a library that writes a file only by its name (it must write the
    // same file, not replace it); commit() then syncs what it wrote and renames it.
    const std::filesystem::path& temporary() const { return temporary_; }

private:
    void flush_buffer();
    [[noreturn]] void fail(int error) const;
    std::filesystem::path target_;
    std::filesystem::path temporary_;
    int fd_ = -1;
    std::string buffer_;
};

// The whole file at once.
void write_file_atomically(const std::filesystem::path& target, std::string_view bytes);

// Several files that belong together (a set of definition files, the bank files of one export),
// all or none: every file is first written to its temporary file; then, before the first rename,
// every target is checked to be replaceable (absent, or a plain file; EISDIR otherwise); then the
// temporary files are renamed over their targets in the order given. A failure before the renames
// leaves every target as it was and removes the temporary files; a failing rename puts back the
// targets already renamed (their earlier files are kept under a hard link until the group is in
// place), so every target ends byte-identical to what it was. Throws FileError naming the file.
void write_files_atomically(const std::vector<std::pair<std::filesystem::path, std::string>>& files);
// The same for files already written through AtomicFile (a caller that streams its bytes); the
// temporary files of files not renamed are removed when their AtomicFile objects go.
void commit_atomically(const std::vector<AtomicFile*>& files);

// Tests only: the next group write fails at this step with EIO (0: never). For n files steps 1 to
// n write the files' temporary files (write_files_atomically only) and steps n + 1 to 2n rename
// them.
void fail_group_step_for_tests(std::size_t step);

}  // namespace platform::os
