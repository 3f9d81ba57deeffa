/*
 * Puts a POSIX descriptor behind the opaque EqFile handle: opening allocates a small heap object,
 * writing goes through it and closing frees it. A call that gets past its null check leaves one
 * line in the current host's record, failures included. A handle must be closed exactly once and
 * not used afterwards.
 */
#include "plugin/host/host_file.h"

#include "plugin/host/host.h"

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

#include <string>

namespace eqhost {

namespace {

struct Plik {
    int fd;
};

void zapisz(std::string linia)
{
    if (Host* h = Host::Current())
        h->Note(std::move(linia));
}

}  // namespace

EqFile File_Open_Write(const char* path)
{
    if (!path)
        return nullptr;
    const int fd = ::open(path, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    zapisz(std::string("file_open ") + path + (fd < 0 ? " -> failed" : " -> opened"));
    if (fd < 0)
        return nullptr;
    return reinterpret_cast<EqFile>(new Plik{fd});
}

int64_t File_Write(EqFile file, const void* bytes, size_t count)
{
    if (!file)
        return 0;
    const int fd = reinterpret_cast<Plik*>(file)->fd;
    const auto* p = static_cast<const char*>(bytes);
    size_t zapisane = 0;
    // One write may take only part: with 4 of 10 bytes accepted, the next goes on at p + 4 for 6.
    while (zapisane < count) {
        const ssize_t n = ::write(fd, p + zapisane, count - zapisane);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        zapisane += size_t(n);
    }
    zapisz("file_write " + std::to_string(count) + " -> " + std::to_string(zapisane));
    return int64_t(zapisane);
}

EqBool File_Close(EqFile file)
{
    if (!file)
        return false;
    auto* plik = reinterpret_cast<Plik*>(file);
    const bool dobrze = ::close(plik->fd) == 0;
    // Freed even when close reports an error, so the handle ends with either result.
    delete plik;
    zapisz(std::string("file_close -> ") + (dobrze ? "true" : "false"));
    return dobrze;
}

}  // namespace eqhost
