#pragma once
// Writing a file whole or not at all: the bytes go into a temporary file of a unique name
// (mkstemp, created exclusively) in the target's folder, which commit() flushes to disk (fsync)
// and renames over the target, then syncs the folder; the old file's permissions are kept.
// Without commit() the temporary file is removed and the target stays as it was. Every failure
// throws std::system_error carrying the system's error and naming the target.
#include <filesystem>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace platform::os {

class AtomicFile {
public:
    explicit AtomicFile(std::filesystem::path target);
    ~AtomicFile();
    AtomicFile(const AtomicFile&) = delete;
    AtomicFile& operator=(const AtomicFile&) = delete;

    void write(std::string_view bytes);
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

// Several files that belong together (a set of definition files): every file is written to its
// temporary file first, and only when all of them are written are they renamed over their targets,
// in the order given. A failure while writing leaves every target as it was.
void write_files_atomically(const std::vector<std::pair<std::filesystem::path, std::string>>& files);

}  // namespace platform::os
