/*
 * Finds or makes the database under the program folder and hands it back attached, together with
 * its year. prepare_firebird runs before the database is touched, then the folder is made sure of,
 * and whatever stands at the path decides between create_new and attach_existing. read_rok comes
 * last, since it needs the open connection. A DbError from creating, attaching or reading is
 * rethrown as FirstStartError with the path and the original text.
 */
#include "core/first_start.h"

#include "core/schema.h"
#include "platform/os/program_folder.h"

#include <fstream>
#include <system_error>

namespace fs = std::filesystem;
using platform::db::DbError;
using platform::db::ErrorKind;

namespace core {
namespace {

// isc_bad_db_format: "file ... is not a valid database" (the layer keeps Firebird's headers).
constexpr std::intptr_t bad_db_format = 335544323;

std::string text_of(const fs::path& p)
{
    return p.string();
}

// Whether the file begins like a Firebird database: a header page (type 1) of a valid page size
// with an ODS version marked as Firebird's (0x8000). Only used to word an attach failure.
bool looks_like_database(const fs::path& file)
{
    std::ifstream in(file, std::ios::binary);
    unsigned char head[20] = {};
    // A file shorter than 20 bytes fails this read and counts as no database.
    if (!in.read(reinterpret_cast<char*>(head), sizeof head))
        return false;
    // Both numbers are put together low byte first: bytes 0x00 0x20 give 0x2000, a page size of
    // 8192.
    const unsigned page_size = head[16] | (head[17] << 8);
    const unsigned ods = head[18] | (head[19] << 8);
    const bool valid_page = page_size == 1024 || page_size == 2048 || page_size == 4096 || page_size == 8192 ||
                            page_size == 16384 || page_size == 32768;
    return head[0] == 1 && valid_page && (ods & 0x8000) != 0;
}

void make_database_folder(const fs::path& folder)
{
    std::error_code ec;
    if (fs::is_directory(folder, ec))
        return;
    // symlink_status looks at the link itself, so a dangling link is refused here, although
    // is_directory, which follows links, saw nothing.
    if (fs::exists(fs::symlink_status(folder, ec)))
        throw FirstStartError("Folder bazy danych " + text_of(folder) +
                              " jest plikiem, a nie folderem ... !!!");
    fs::create_directories(folder, ec);
    if (ec || !fs::is_directory(folder))
        throw FirstStartError("Nie można utworzyć folderu bazy danych " + text_of(folder) + " (" + ec.message() +
                              ") ... !!!");
}

std::unique_ptr<platform::db::Database> create_new(const fs::path& file)
{
    try {
        return create_database(file, true);
    } catch (const std::exception& e) {
        throw FirstStartError("Nie można utworzyć bazy danych " + text_of(file) + " ... !!!\n" + e.what());
    }
}

std::unique_ptr<platform::db::Database> attach_existing(const fs::path& file)
{
    std::error_code ec;
    if (!fs::is_regular_file(file, ec))
        throw FirstStartError("Plik " + text_of(file) + " nie jest bazą danych ... !!!");
    platform::db::ConnectParams params;
    params.name = file.string();
    try {
        return platform::db::Database::attach(params);
    } catch (const DbError& e) {
        // Only an error of kind Other can be worded as "not a database", and then either the
        // engine's code or a failed header check is enough. Any other kind is reported as a
        // failure to open, whatever the header looks like.
        if (e.kind() == ErrorKind::Other && (e.has_code(bad_db_format) || !looks_like_database(file)))
            throw FirstStartError("Plik " + text_of(file) + " nie jest bazą danych ... !!!\n" + e.what());
        throw FirstStartError("Nie można otworzyć bazy danych " + text_of(file) + " ... !!!\n" + e.what());
    }
}

int read_rok(platform::db::Database& db, const fs::path& file)
{
    try {
        platform::db::Transaction tr(db);
        auto rows = tr.query("select ROK from FJ_BAZA where LP = 1");
        // This error is no DbError, so it passes the catch below and keeps its own wording.
        if (!rows.next())
            throw FirstStartError("Brak parametrów systemu (FJ_BAZA, LP = 1) w bazie danych " + text_of(file) +
                                  " ... !!!");
        const int rok = int(rows["ROK"].integer_or(0));
        rows.close();
        tr.commit();
        return rok;
    } catch (const DbError& e) {
        throw FirstStartError("Nie można odczytać parametrów systemu (FJ_BAZA) z bazy danych " + text_of(file) +
                              " ... !!!\n" + e.what());
    }
}

}  // namespace

fs::path stand_in_database_path(const fs::path& program_folder)
{
    return program_folder / "MOXO_INTER" / "Bazamoxo.adb";
}

FirstStart first_start(const fs::path& program_folder)
{
    FirstStart start;
    start.program_folder = program_folder;

    platform::db::prepare_firebird(program_folder);

    start.database_path = stand_in_database_path(program_folder);
    make_database_folder(start.database_path.parent_path());

    std::error_code ec;
    // A dangling link counts as present, so no database is created through it; attach_existing
    // then refuses it as no regular file.
    if (!fs::exists(fs::symlink_status(start.database_path, ec))) {
        start.database = create_new(start.database_path);
        start.created = true;
    } else {
        start.database = attach_existing(start.database_path);
    }

    start.rok = read_rok(*start.database, start.database_path);
    return start;
}

FirstStart first_start()
{
    return first_start(platform::os::program_folder());
}

}  // namespace core
