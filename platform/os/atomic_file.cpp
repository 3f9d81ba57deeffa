/*
 * Replaces files by writing a temporary beside the target, syncing it and renaming it over the
 * target, so the target's name does not lead to half-written content. A single file goes through
 * write, prepare and commit, and the destructor removes a temporary that was not put in place. A
 * group is prepared as a whole before its first rename; each old file keeps a second link until
 * all renames are done, so a failure can be undone.
 */
#include "platform/os/atomic_file.h"

#include <memory>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <set>
#include <system_error>

namespace platform::os {

namespace fs = std::filesystem;

namespace {

// 0 means no forced failure. The group calls take the value with std::exchange, so it acts on one
// call at most.
std::size_t fail_step_ = 0;

// A bare file name has an empty parent path, which open cannot use, so it becomes ".".
fs::path folder_of(const fs::path& target)
{
    return target.has_parent_path() ? target.parent_path() : fs::path(".");
}

void sync_folder(const fs::path& folder)
{
    const int dfd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY);
    if (dfd >= 0) {
        ::fsync(dfd);
        ::close(dfd);
    }
}

// A second name for the target's current file, unique in its folder, so that a failed group can
// put it back.
fs::path keep_old_file(const fs::path& target)
{
    std::string name = ".";
    name.append(target.filename().string()).append(".old.XXXXXX");
    std::string pattern = (folder_of(target) / name).string();
    // mkstemp serves to find a free name. Its empty file is removed again because link refuses a
    // name that exists.
    const int fd = ::mkstemp(pattern.data());
    if (fd < 0)
        throw FileError(errno, target);
    ::close(fd);
    ::unlink(pattern.c_str());
    // A link rather than a rename, so the target stays in place under its own name meanwhile.
    if (::link(target.c_str(), pattern.c_str()) != 0)
        throw FileError(errno, target);
    return pattern;
}

}  // namespace

AtomicFile::AtomicFile(fs::path target) : target_(std::move(target))
{
    // The temporary must be in the target's folder: rename cannot move a file between file
    // systems.
    const fs::path folder = target_.has_parent_path() ? target_.parent_path() : fs::path(".");
    std::string name = ".";  // built by appends: GCC 12 warns falsely (restrict) on a chain of +
    name.append(target_.filename().string()).append(".XXXXXX");
    std::string pattern = (folder / name).string();
    fd_ = ::mkstemp(pattern.data());
    if (fd_ < 0)
        fail(errno);
    // A non-empty temporary_ tells the destructor there is a file to remove; it is emptied once
    // the file is in place.
    temporary_ = pattern;
    // The permissions of the file it replaces, or those of a new file under the umask.
    struct stat st;
    mode_t mode;
    if (::stat(target_.c_str(), &st) == 0) {
        mode = st.st_mode & 07777;
    } else {
        const mode_t mask = ::umask(0);
        ::umask(mask);
        // mkstemp creates the file for its owner alone, so a new file's mode is worked out here: a
        // mask of 022 gives 0644.
        mode = 0666 & ~mask;
    }
    ::fchmod(fd_, mode);
}

AtomicFile::~AtomicFile()
{
    if (fd_ >= 0)
        ::close(fd_);
    if (!temporary_.empty())
        ::unlink(temporary_.c_str());
}

void AtomicFile::fail(int error) const
{
    throw FileError(error, target_);
}

void AtomicFile::flush_buffer()
{
    std::size_t done = 0;
    while (done < buffer_.size()) {
        // write may take fewer bytes than offered, so done moves on by what was taken and the loop
        // offers the rest.
        const ssize_t n = ::write(fd_, buffer_.data() + done, buffer_.size() - done);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            fail(errno);
        }
        done += std::size_t(n);
    }
    buffer_.clear();
}

void AtomicFile::write(std::string_view bytes)
{
    buffer_.append(bytes);
    // Small writes gather until 65536 bytes are waiting; prepare flushes what is left.
    if (buffer_.size() >= (1u << 16))
        flush_buffer();
}

void AtomicFile::prepare()
{
    // A closed descriptor means the file is prepared already, so commit may follow an earlier
    // prepare.
    if (fd_ < 0)
        return;
    flush_buffer();
    // The data must reach the disk before the rename, or a crash could leave the new name on
    // incomplete content.
    if (::fsync(fd_) != 0)
        fail(errno);
    const int fd = fd_;
    // Cleared before the result of close is checked, so the destructor cannot close the same
    // number twice.
    fd_ = -1;
    if (::close(fd) != 0)
        fail(errno);
}

// Returns the error instead of throwing, so that commit_group can first remove the spare link. On
// failure temporary_ stays set and the destructor cleans up.
int AtomicFile::rename_prepared()
{
    if (::rename(temporary_.c_str(), target_.c_str()) != 0)
        return errno;
    temporary_.clear();
    return 0;
}

bool AtomicFile::commit(bool keep_existing)
{
    prepare();
    if (keep_existing) {
        // link fails when the target exists, which makes the check and the creation one step. On
        // false the temporary is left to the destructor.
        if (::link(temporary_.c_str(), target_.c_str()) != 0) {
            if (errno == EEXIST)
                return false;
            fail(errno);
        }
        ::unlink(temporary_.c_str());
        temporary_.clear();
    } else {
        if (::rename(temporary_.c_str(), target_.c_str()) != 0)
            fail(errno);
        temporary_.clear();
    }
    // The folder's entry too, so that a crash leaves the old file or the new one.
    sync_folder(folder_of(target_));
    return true;
}

void write_file_atomically(const fs::path& target, std::string_view bytes)
{
    AtomicFile file(target);
    file.write(bytes);
    file.commit();
}

namespace {

// The renames of a group; `fail_at` is the step of fail_group_step_for_tests (renames are steps
// n + 1 to 2n).
void commit_group(const std::vector<AtomicFile*>& files, std::size_t fail_at)
{
    const std::size_t n = files.size();
    // Write errors such as a full disk come out here, before any target has changed.
    for (AtomicFile* f : files)
        f->prepare();
    for (AtomicFile* f : files) {
        struct stat st;
        // lstat does not follow links, so a symbolic link is refused with EINVAL and a folder with
        // EISDIR. A missing target passes.
        if (::lstat(f->target().c_str(), &st) == 0 && !S_ISREG(st.st_mode))
            throw FileError(S_ISDIR(st.st_mode) ? EISDIR : EINVAL, f->target());
    }
    struct Renamed {
        fs::path target;
        fs::path old_file;  // empty: there was no target
    };
    std::vector<Renamed> renamed;
    auto put_back = [&] {
        // Newest first: if a target is listed twice, its second old file holds the first new
        // content, and the original must come back last.
        for (auto it = renamed.rbegin(); it != renamed.rend(); ++it) {
            if (it->old_file.empty())
                ::unlink(it->target.c_str());
            else
                ::rename(it->old_file.c_str(), it->target.c_str());
        }
    };
    try {
        for (std::size_t i = 0; i < n; ++i) {
            AtomicFile& f = *files[i];
            struct stat st;
            const fs::path old_file = ::lstat(f.target().c_str(), &st) == 0 ? keep_old_file(f.target()) : fs::path();
            // With three files the renames are steps 4 to 6, so fail_at 5 fails the second one.
            const int error = fail_at == n + i + 1 ? EIO : f.rename_prepared();
            if (error != 0) {
                // This target has not changed yet, so its spare link is just dropped; put_back
                // handles the files renamed before it.
                if (!old_file.empty())
                    ::unlink(old_file.c_str());
                throw FileError(error, f.target());
            }
            renamed.push_back({f.target(), old_file});
        }
    } catch (...) {
        put_back();
        throw;
    }
    // A set, so that a folder shared by several files is synced once.
    std::set<fs::path> folders;
    for (const Renamed& r : renamed) {
        folders.insert(folder_of(r.target));
        if (!r.old_file.empty())
            ::unlink(r.old_file.c_str());
    }
    for (const fs::path& folder : folders)
        sync_folder(folder);
}

}  // namespace

void write_files_atomically(const std::vector<std::pair<std::filesystem::path, std::string>>& files)
{
    // Taken at the start, so the switch is cleared even when a later step throws.
    const std::size_t fail_at = std::exchange(fail_step_, 0);
    std::vector<std::unique_ptr<AtomicFile>> open;
    std::vector<AtomicFile*> group;
    for (const auto& [target, bytes] : files) {
        // The group holds plain pointers, which stay valid as the vector grows because each object
        // is allocated separately. If a step throws, the destructors remove the temporaries.
        open.push_back(std::make_unique<AtomicFile>(target));
        group.push_back(open.back().get());
        // The size already counts this file, so steps 1 to n fall on the opened files in order.
        if (fail_at == open.size())
            throw FileError(EIO, target);
        open.back()->write(bytes);
    }
    commit_group(group, fail_at);
}

void commit_atomically(const std::vector<AtomicFile*>& files)
{
    commit_group(files, std::exchange(fail_step_, 0));
}

void fail_group_step_for_tests(std::size_t step)
{
    fail_step_ = step;
}

}  // namespace platform::os
