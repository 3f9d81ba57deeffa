#include "platform/db/fb_internal.h"

#include "platform/os/atomic_file.h"

#include <atomic>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <system_error>

namespace fs = std::filesystem;

namespace platform::db {
namespace {

std::atomic<bool> prepared{false};
std::mutex shutdown_mutex;
bool shut_down = false;

void write_if_changed(const fs::path& file, const std::string& content)
{
    std::ifstream in(file, std::ios::binary);
    std::stringstream old;
    old << in.rdbuf();
    if (in && old.str() == content)
        return;
    in.close();
    // Whole or not at all: two programs starting at once each write a temporary file of their
    // own, and a program killed mid-write leaves the old configuration.
    try {
        platform::os::write_file_atomically(file, content);
    } catch (const std::system_error& e) {
        throw DbError(ErrorKind::Other, "Nie można zapisać pliku " + file.string() + ": " + e.code().message());
    }
}

void link_to_engine(const fs::path& root, const fs::path& engine, const char* name)
{
    fs::path link = root / name;
    fs::path target = engine / name;
    std::error_code ec;
    if (fs::is_symlink(fs::symlink_status(link, ec))) {
        if (fs::read_symlink(link, ec) == target)
            return;
        fs::remove(link, ec);
    } else if (fs::exists(fs::symlink_status(link, ec))) {
        fs::remove_all(link, ec);
    }
    if (!fs::exists(target, ec))
        return;  // UDF or fbtrace.conf may be missing in some installs; the engine copes
    fs::create_symlink(target, link, ec);
    if (ec)
        throw DbError(ErrorKind::Other, "Nie można utworzyć dowiązania " + link.string() + ": " + ec.message());
}

}  // namespace

fs::path engine_folder()
{
    return fs::path(MOXU_FIREBIRD_ENGINE_DIR);
}

bool firebird_prepared()
{
    return prepared.load();
}

void prepare_firebird(const fs::path& program_folder)
{
    const fs::path engine = engine_folder();
    if (!fs::exists(engine / "plugins" / "libEngine12.so"))
        throw DbError(ErrorKind::Other, "Brak silnika bazy danych Firebird (pakiet firebird3.0-server-core) ... !!!");

    const fs::path root = fs::absolute(program_folder / "firebird");
    const fs::path lock = root / "lock";
    const fs::path tmp = root / "tmp";
    fs::create_directories(lock);
    fs::create_directories(tmp);

    // SuperClassic: several processes of one user (MOXU, Sturno, a second MOXU) may open one file,
    // coordinated through the one lock folder below.
    write_if_changed(root / "firebird.conf",
                     "# Written by the program: private Firebird root of this program folder.\n"
                     "ServerMode = SuperClassic\n"
                     "SecurityDatabase = " + (root / "security3.fdb").string() + "\n"
                     "UdfAccess = None\n");
    for (const char* name : {"intl", "plugins", "UDF", "firebird.msg", "plugins.conf", "fbtrace.conf"})
        link_to_engine(root, engine, name);

    // Always override what was inherited: two lock folders must never reach one file.
    ::setenv("FIREBIRD", root.c_str(), 1);
    ::setenv("FIREBIRD_LOCK", lock.c_str(), 1);
    ::setenv("FIREBIRD_TMP", tmp.c_str(), 1);
    prepared = true;

    const fs::path security = root / "security3.fdb";
    if (!fs::exists(security)) {
        ConnectParams p;
        p.name = security.string();
        p.force_writes = true;
        auto db = Database::create(p);
        db->detach();
    }
}

void shutdown_firebird()
{
    std::lock_guard lock(shutdown_mutex);
    if (shut_down || !prepared)
        return;
    shut_down = true;
    try {
        fb::call([](Firebird::ThrowStatusWrapper& st) { fb::provider()->shutdown(&st, 5000, fb_shutrsn_app_stopped); });
    } catch (const DbError&) {
        // Shutting down at exit: nothing left to report to.
    }
}

namespace fb {

Firebird::IMaster* master()
{
    static Firebird::IMaster* m = Firebird::fb_get_master_interface();
    return m;
}

Firebird::IUtil* util()
{
    static Firebird::IUtil* u = master()->getUtilInterface();
    return u;
}

Firebird::IProvider* provider()
{
    static Firebird::IProvider* p = master()->getDispatcher();
    return p;
}

void require_prepared()
{
    if (!prepared)
        throw DbError(ErrorKind::NotPrepared, "Firebird environment not prepared");
}

unsigned bytes_per_char(unsigned charset)
{
    switch (charset & 0xff) {
    case 4:  // UTF8
    case 3:  // UNICODE_FSS
        return charset == 3 ? 3 : 4;
    case 5:  // SJIS
    case 6:  // EUCJ
    case 44:  // KSC
    case 56:  // GB2312
    case 57:  // BIG5
    case 67:  // GBK
    case 68:  // CP943C
    case 69:  // GB18030
        return 2;
    default:
        return 1;
    }
}

}  // namespace fb
}  // namespace platform::db
