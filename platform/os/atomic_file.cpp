#include "platform/os/atomic_file.h"

#include <memory>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>

namespace platform::os {

namespace fs = std::filesystem;

AtomicFile::AtomicFile(fs::path target) : target_(std::move(target))
{
    const fs::path folder = target_.has_parent_path() ? target_.parent_path() : fs::path(".");
    std::string name = ".";  // built by appends: GCC 12 warns falsely (restrict) on a chain of +
    name.append(target_.filename().string()).append(".XXXXXX");
    std::string pattern = (folder / name).string();
    fd_ = ::mkstemp(pattern.data());
    if (fd_ < 0)
        fail(errno);
    temporary_ = pattern;
    // The permissions of the file it replaces, or those of a new file under the umask.
    struct stat st;
    mode_t mode;
    if (::stat(target_.c_str(), &st) == 0) {
        mode = st.st_mode & 07777;
    } else {
        const mode_t mask = ::umask(0);
        ::umask(mask);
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
    throw std::system_error(error, std::generic_category(), target_.string());
}

void AtomicFile::flush_buffer()
{
    std::size_t done = 0;
    while (done < buffer_.size()) {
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
    if (buffer_.size() >= (1u << 16))
        flush_buffer();
}

bool AtomicFile::commit(bool keep_existing)
{
    flush_buffer();
    if (::fsync(fd_) != 0)
        fail(errno);
    const int fd = fd_;
    fd_ = -1;
    if (::close(fd) != 0)
        fail(errno);
    if (keep_existing) {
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
    const fs::path folder = target_.has_parent_path() ? target_.parent_path() : fs::path(".");
    const int dfd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY);
    if (dfd >= 0) {
        ::fsync(dfd);
        ::close(dfd);
    }
    return true;
}

void write_file_atomically(const fs::path& target, std::string_view bytes)
{
    AtomicFile file(target);
    file.write(bytes);
    file.commit();
}

void write_files_atomically(const std::vector<std::pair<std::filesystem::path, std::string>>& files)
{
    std::vector<std::unique_ptr<AtomicFile>> open;
    for (const auto& [target, bytes] : files) {
        open.push_back(std::make_unique<AtomicFile>(target));
        open.back()->write(bytes);
    }
    for (auto& f : open)
        f->commit();
}

}  // namespace platform::os
