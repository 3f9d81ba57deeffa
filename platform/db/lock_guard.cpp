/*
 * Keeps processes with different lock folders off one database file by means of flock on a file
 * beside it. The constructor first tries for the exclusive lock; getting it shows that nobody else
 * holds a guard, so it records its own folder and steps down to a shared lock. Otherwise it takes
 * the shared lock and must find its own folder in the record. The lock lasts until abandon or the
 * destructor closes the descriptor.
 */
#include "platform/db/lock_guard.h"

#include "platform/db/db.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace platform::db {
namespace {

std::string read_record(int fd)
{
    std::string s;
    char buf[4096];
    ::lseek(fd, 0, SEEK_SET);
    ssize_t n;
    while ((n = ::read(fd, buf, sizeof buf)) > 0)
        s.append(buf, static_cast<size_t>(n));
    return s;
}

// Emptied first, or a shorter path would keep the tail of a longer one: "/a" over "/home/x" would
// read "/aome/x". Call it with the exclusive lock held.
void write_record(int fd, const std::string& record)
{
    ::lseek(fd, 0, SEEK_SET);
    if (::ftruncate(fd, 0) != 0 || ::write(fd, record.data(), record.size()) != static_cast<ssize_t>(record.size()))
        throw DbError(ErrorKind::Other, std::string("Nie można zapisać pliku blokady bazy: ") + std::strerror(errno));
    ::fsync(fd);
}

[[noreturn]] void refuse(const std::string& other)
{
    throw DbError(ErrorKind::LockFolderMismatch,
                  "Baza danych jest otwarta przez program z innym folderem blokad (" + other + ") ... !!!");
}

}  // namespace

fs::path LockGuard::guard_file(const fs::path& database_file)
{
    fs::path g = database_file;
    g += ".fblock";
    return g;
}

LockGuard::LockGuard(const fs::path& database_file, const std::string& lock_folder)
{
    const fs::path path = guard_file(database_file);
    path_ = path;
    // The guard file is created with the database's permission bits, less the umask, so that users
    // sharing the database can open the guard too; 0644 serves when there is no database yet.
    mode_t mode = 0644;
    struct stat st {};
    if (::stat(database_file.c_str(), &st) == 0)
        mode = st.st_mode & 0777;
    fd_ = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, mode);
    if (fd_ < 0)
        throw DbError(ErrorKind::Other, "Nie można otworzyć pliku " + path.string() + ": " + std::strerror(errno));

    for (int attempt = 0; attempt < 50; ++attempt) {
        if (::flock(fd_, LOCK_EX | LOCK_NB) == 0) {
            // Nobody has the file open: this lock folder serves it from now on.
            write_record(fd_, lock_folder);
            ::flock(fd_, LOCK_SH);
            // Stepping down from exclusive to shared is not atomic, so the record is read again in
            // case another process rewrote it in the gap.
            if (read_record(fd_) == lock_folder)
                return;
            continue;  // another process slipped in between; look again
        }
        ::flock(fd_, LOCK_SH);
        const std::string holder = read_record(fd_);
        if (holder == lock_folder)
            return;
        ::flock(fd_, LOCK_UN);
        ::close(fd_);
        fd_ = -1;
        refuse(holder);
    }
    ::close(fd_);
    fd_ = -1;
    throw DbError(ErrorKind::Other, "Nie można ustalić folderu blokad bazy " + database_file.string());
}

std::unique_ptr<LockGuard> LockGuard::try_exclusive(const fs::path& database_file)
{
    std::unique_ptr<LockGuard> g(new LockGuard);
    g->path_ = guard_file(database_file);
    mode_t mode = 0644;
    struct stat st {};
    if (::stat(database_file.c_str(), &st) == 0)
        mode = st.st_mode & 0777;
    g->fd_ = ::open(g->path_.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, mode);
    if (g->fd_ < 0)
        throw DbError(ErrorKind::Other, "Nie można otworzyć pliku " + g->path_.string() + ": " + std::strerror(errno));
    // flock belongs to the open file, not the process, so a guard held elsewhere in this program
    // also makes this fail.
    if (::flock(g->fd_, LOCK_EX | LOCK_NB) != 0)
        return nullptr;  // the destructor closes the descriptor
    return g;
}

void LockGuard::abandon()
{
    if (fd_ < 0)
        return;
    // The exclusive lock shows that no other guard relies on the record; without it the file
    // stays.
    if (::flock(fd_, LOCK_EX | LOCK_NB) == 0)
        ::unlink(path_.c_str());
    ::flock(fd_, LOCK_UN);
    ::close(fd_);
    fd_ = -1;
}

LockGuard::~LockGuard()
{
    if (fd_ >= 0) {
        ::flock(fd_, LOCK_UN);
        ::close(fd_);
    }
}

}  // namespace platform::db
