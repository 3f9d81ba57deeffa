/*
 * Writes and reads zip archives through libzip, turning its failures into Zip_Error. Writing is
 * deferred: entries are first only registered as sources, and libzip reads their bytes when the
 * archive is closed, so files and buffers must last until then. The handle is discarded on every
 * path that does not end in a successful close. Copying a package goes through a temporary file
 * that replaces the target by a rename as the last step.
 */
#include "platform/zip/zip_archive.h"

#include <zip.h>

#include <cstdio>
#include <fstream>
#include <system_error>

#include <unistd.h>
#include <iterator>

namespace platform::zip {

namespace {

// Returns a copy, because libzip's message belongs to the archive handle. Callers fetch it before
// they discard the handle.
std::string error_text(zip_t* za)
{
    return za ? std::string(zip_strerror(za)) : std::string("zip");
}

}  // namespace

struct Archive_Writer::Impl {
    // Non-null while the archive is open; the destructor relies on this to decide whether anything
    // is left to discard.
    zip_t* za = nullptr;
    std::filesystem::path path;
};

Archive_Writer::Archive_Writer(const std::filesystem::path& archive) : impl_(new Impl)
{
    impl_->path = archive;
    int err = 0;
    impl_->za = zip_open(archive.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &err);
    if (!impl_->za) {
        zip_error_t e;
        zip_error_init_with_code(&e, err);
        // The message is built before zip_error_fini, which may free the string it uses. impl_ is
        // deleted by hand because a constructor that throws does not run its destructor.
        const std::string text = "Nie można utworzyć archiwum " + archive.string() + ": " + zip_error_strerror(&e);
        zip_error_fini(&e);
        delete impl_;
        throw Zip_Error(text);
    }
    // libzip writes to a temporary file beside the target only at close; make sure the folder
    // is there now, so the failure is reported where the archive is begun.
    const auto folder = archive.has_parent_path() ? archive.parent_path() : std::filesystem::path(".");
    // With the error code, a folder that cannot be examined counts as missing instead of throwing
    // past the cleanup. A bare name such as "a.zip" has no parent path and is checked against ".".
    std::error_code ec;
    if (!std::filesystem::is_directory(folder, ec)) {
        zip_discard(impl_->za);
        delete impl_;
        throw Zip_Error("Nie można utworzyć archiwum " + archive.string() + ": brak katalogu " + folder.string());
    }
}

Archive_Writer::~Archive_Writer()
{
    if (impl_->za)
        zip_discard(impl_->za);
    delete impl_;
}

void Archive_Writer::add_file(const std::filesystem::path& file, const std::string& entry_name)
{
    // Start 0 and length -1 mean the whole file. It has to stay in place, unchanged, until
    // close().
    zip_source_t* src = zip_source_file(impl_->za, file.c_str(), 0, -1);
    if (!src)
        throw Zip_Error("Nie można dodać pliku " + file.string() + " do archiwum: " + error_text(impl_->za));
    // On success the archive takes over the source, so it is freed only when this call fails.
    // Adding a name a second time replaces the earlier entry.
    const zip_int64_t idx = zip_file_add(impl_->za, entry_name.c_str(), src, ZIP_FL_OVERWRITE | ZIP_FL_ENC_CP437);
    if (idx < 0) {
        zip_source_free(src);
        throw Zip_Error("Nie można dodać pliku " + file.string() + " do archiwum: " + error_text(impl_->za));
    }
    if (zip_set_file_compression(impl_->za, zip_uint64_t(idx), ZIP_CM_DEFLATE, 1) < 0)
        throw Zip_Error("Nie można ustawić kompresji: " + error_text(impl_->za));
}

void Archive_Writer::close()
{
    // A failed zip_close leaves the handle open, so it must still be discarded. Setting it to null
    // then keeps the destructor from discarding it again.
    if (zip_close(impl_->za) < 0) {
        const std::string text = "Nie można zapisać archiwum " + impl_->path.string() + ": " + error_text(impl_->za);
        zip_discard(impl_->za);
        impl_->za = nullptr;
        throw Zip_Error(text);
    }
    impl_->za = nullptr;
}

std::vector<Entry> read_entries(const std::filesystem::path& archive)
{
    int err = 0;
    zip_t* za = zip_open(archive.c_str(), ZIP_RDONLY, &err);
    if (!za)
        throw Zip_Error("Nie można otworzyć archiwum " + archive.string());
    std::vector<Entry> entries;
    // The UTF-8 flag is bit 11 of each local header's flags; read from the archive's bytes.
    std::ifstream in(archive, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), {});
    const zip_int64_t n = zip_get_num_entries(za, 0);
    for (zip_int64_t i = 0; i < n; ++i) {
        zip_stat_t st;
        zip_stat_init(&st);
        if (zip_stat_index(za, zip_uint64_t(i), ZIP_FL_ENC_RAW, &st) < 0)
            continue;
        Entry e;
        e.name = zip_get_name(za, zip_uint64_t(i), ZIP_FL_ENC_RAW);
        e.method = st.comp_method;
        zip_file_t* f = zip_fopen_index(za, zip_uint64_t(i), 0);
        if (f) {
            std::string buf(std::size_t(st.size), '\0');
            const zip_int64_t got = zip_fread(f, buf.data(), st.size);
            // A failed read leaves the content empty, and a short one trims it to the bytes
            // received.
            buf.resize(got > 0 ? std::size_t(got) : 0);
            e.content = std::move(buf);
            zip_fclose(f);
        }
        entries.push_back(std::move(e));
    }
    zip_close(za);
    // Local headers in order: signature PK\3\4, flags at offset 6.
    std::size_t pos = 0, k = 0;
    while (k < entries.size() && (pos = bytes.find(std::string("PK\x03\x04", 4), pos)) != std::string::npos) {
        // The flags are stored low byte first: bytes 00 08 give 0x0800, which is bit 11 set.
        const unsigned flags = unsigned(static_cast<unsigned char>(bytes[pos + 6])) |
                               (unsigned(static_cast<unsigned char>(bytes[pos + 7])) << 8);
        entries[k++].utf8_flag = (flags & 0x0800u) != 0;
        pos += 4;
    }
    return entries;
}

struct Package::Impl {
    std::filesystem::path file;
    zip_t* za = nullptr;
};

Package::Package(const std::filesystem::path& file) : impl_(new Impl{file, nullptr})
{
    int err = 0;
    impl_->za = zip_open(file.c_str(), ZIP_RDONLY, &err);
    if (!impl_->za) {
        zip_error_t e;
        zip_error_init_with_code(&e, err);
        const std::string text = file.string() + ": " + zip_error_strerror(&e);
        zip_error_fini(&e);
        delete impl_;
        throw Zip_Error(text);
    }
}

Package::~Package()
{
    // The archive was opened read-only, so there is nothing to write back. The handle cannot be
    // null here, since the constructor throws when opening fails.
    zip_discard(impl_->za);
    delete impl_;
}

const std::filesystem::path& Package::file() const { return impl_->file; }

std::optional<std::string> Package::read(const std::string& name) const
{
    zip_stat_t st;
    zip_stat_init(&st);
    // Looking the name up first separates an entry that is not found, which gives no value, from
    // one that is found but cannot be opened, which throws.
    if (zip_stat(impl_->za, name.c_str(), ZIP_FL_ENC_RAW, &st) != 0)
        return std::nullopt;
    zip_file_t* f = zip_fopen(impl_->za, name.c_str(), ZIP_FL_ENC_RAW);
    if (!f)
        throw Zip_Error(impl_->file.string() + ": " + error_text(impl_->za));
    std::string bytes;
    char buffer[65536];
    for (;;) {
        // Reads until 0 comes back rather than trusting a stated size. With full buffers, an entry
        // of 150000 bytes arrives as 65536, 65536 and 18928.
        const zip_int64_t n = zip_fread(f, buffer, sizeof buffer);
        if (n < 0) {
            // Copied before zip_fclose, which frees the handle that owns the message.
            const std::string why = zip_file_strerror(f);
            zip_fclose(f);
            throw Zip_Error(impl_->file.string() + ": " + why);
        }
        if (n == 0)
            break;
        bytes.append(buffer, std::size_t(n));
    }
    zip_fclose(f);
    return bytes;
}

std::string Package::read_required(const std::string& name) const
{
    auto bytes = read(name);
    if (!bytes)
        throw Zip_Error(impl_->file.string() + ": brak części " + name);
    // The explicit move avoids a copy: the string sits inside a local optional and would not be
    // moved by a plain return.
    return std::move(*bytes);
}

void Package::write_copy(const std::filesystem::path& target, const std::map<std::string, std::string>& replaced) const
{
    const auto folder = target.has_parent_path() ? target.parent_path() : std::filesystem::path(".");
    // For "out/a.xlsx" this is "out/.a.xlsx.XXXXXX", and mkstemp overwrites the X's in place.
    // Using the target's folder keeps the final rename within one file system.
    std::string temporary = (folder / ("." + target.filename().string() + ".XXXXXX")).string();
    const int fd = mkstemp(temporary.data());
    if (fd < 0)
        throw Zip_Error(target.string() + ": " + std::error_code(errno, std::generic_category()).message());
    ::close(fd);
    // Always throws, so nothing after a call to it runs. Callers must copy the libzip message and
    // discard the output archive beforehand.
    auto fail = [&](const std::string& why) {
        std::remove(temporary.c_str());
        throw Zip_Error(target.string() + ": " + why);
    };
    int err = 0;
    // Starts with no entries instead of reading the empty file mkstemp created.
    zip_t* out = zip_open(temporary.c_str(), ZIP_TRUNCATE, &err);
    if (!out) {
        zip_error_t e;
        zip_error_init_with_code(&e, err);
        const std::string why = zip_error_strerror(&e);
        zip_error_fini(&e);
        fail(why);
    }
    // The loop follows the package's own entries, so their order is kept and a name in `replaced`
    // that the package lacks has no effect.
    const zip_int64_t n = zip_get_num_entries(impl_->za, 0);
    for (zip_int64_t i = 0; i < n; ++i) {
        const char* name = zip_get_name(impl_->za, zip_uint64_t(i), ZIP_FL_ENC_RAW);
        if (!name)
            continue;
        const auto r = replaced.find(name);
        // The replaced bytes live in `replaced` until the archive is closed below.
        zip_source_t* source = r != replaced.end()
                                   ? zip_source_buffer(out, r->second.data(), r->second.size(), 0)
                                   : zip_source_zip(out, impl_->za, zip_uint64_t(i), 0, 0, -1);
        // The archive owns the source only after a successful add; otherwise it is freed here,
        // unless creating it was what failed.
        if (!source || zip_file_add(out, name, source, ZIP_FL_ENC_RAW | ZIP_FL_OVERWRITE) < 0) {
            const std::string why = error_text(out);
            if (source)
                zip_source_free(source);
            zip_discard(out);
            fail(why);
        }
    }
    // The copied entries are read from the package during this call, so its handle has to be open
    // still.
    if (zip_close(out) != 0) {
        const std::string why = error_text(out);
        zip_discard(out);
        fail(why);
    }
    std::error_code ec;
    // Replaces an existing target. The error-code form lets a failure pass through fail(), which
    // removes the temporary file.
    std::filesystem::rename(temporary, target, ec);
    if (ec)
        fail(ec.message());
}

}  // namespace platform::zip
