// The schema database fixture: a closed template made once per test process by the program's own
// schema script, copied file by file for each test (a copy costs far less than a create).
#include "test_support.h"

#include <mutex>
#include <string_view>

namespace core {
std::string_view schema_script();
}

namespace fs = std::filesystem;
using platform::db::ConnectParams;
using platform::db::Database;

namespace tests {
namespace {
std::once_flag template_once;
fs::path template_file;
}  // namespace

fs::path schema_database_file()
{
    std::call_once(template_once, [] {
        fs::path dir = program_folder() / "template";
        fs::create_directories(dir);
        template_file = dir / "schema.fdb";
        ConnectParams p;
        p.name = template_file.string();
        p.force_writes = false;
        auto db = Database::create(p);
        platform::db::run_script(*db, core::schema_script());
        db->detach();
    });
    fs::path copy = fresh_folder("schema") / "Bazamoxo.adb";
    fs::copy_file(template_file, copy);
    return copy;
}

std::unique_ptr<Database> schema_database(fs::path* file)
{
    fs::path f = schema_database_file();
    if (file)
        *file = f;
    ConnectParams p;
    p.name = f.string();
    return Database::attach(p);
}

}  // namespace tests
