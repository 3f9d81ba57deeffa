#pragma once
// Zip archives for deliveries: a new archive replacing any file of that name, entries added
// under names given as raw bytes in the DOS code page (never flagged as UTF-8), deflated at the
// fastest level, no Zip64 and no encryption. The archive is written to a temporary file and
// renamed over the target when it is closed, so a failure leaves no half archive behind.
#include <filesystem>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace platform::zip {

class Zip_Error : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class Archive_Writer {
public:
    // Throws Zip_Error when the archive cannot be begun (its folder missing, say).
    explicit Archive_Writer(const std::filesystem::path& archive);
    ~Archive_Writer();  // discards an archive that was not closed
    Archive_Writer(const Archive_Writer&) = delete;
    Archive_Writer& operator=(const Archive_Writer&) = delete;

    // Adds the file's bytes (read at close) under `entry_name`, taken as it stands (CP852 bytes
    // for letters beyond ASCII).
    void add_file(const std::filesystem::path& file, const std::string& entry_name);
    // Writes the archive; throws Zip_Error on failure (nothing is left at the target then).
    void close();

private:
    struct Impl;
    Impl* impl_;
};

struct Entry {
    std::string name;     // raw bytes
    int method = 0;       // 0 stored, 8 deflate
    bool utf8_flag = false;
    std::string content;
};

// An existing package (a workbook .xlsx, a document .docx): its entries read, and a copy written
// to a new path with some entries replaced and every other entry copied unchanged. The copy goes
// into a temporary file in the target's folder and is renamed over the target once complete, so
// a failure leaves nothing at the target; the package itself is never written.
class Package {
public:
    // Zip_Error "<file>: <reason>" when the file is missing or is not a zip archive.
    explicit Package(const std::filesystem::path& file);
    ~Package();
    Package(const Package&) = delete;
    Package& operator=(const Package&) = delete;

    const std::filesystem::path& file() const;
    // The entry's bytes, none when there is no such entry (Zip_Error when it cannot be read).
    std::optional<std::string> read(const std::string& name) const;
    // The same, Zip_Error "<file>: brak części <name>" when it is missing.
    std::string read_required(const std::string& name) const;
    // Writes the copy; `replaced` maps entry names to their new bytes.
    void write_copy(const std::filesystem::path& target, const std::map<std::string, std::string>& replaced) const;

private:
    struct Impl;
    Impl* impl_;
};

// Every entry of an archive, in order (for checks).
std::vector<Entry> read_entries(const std::filesystem::path& archive);

}  // namespace platform::zip
