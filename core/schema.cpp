#include "core/schema.h"

#include <system_error>

namespace fs = std::filesystem;

namespace core {

std::unique_ptr<platform::db::Database> create_database(const platform::db::ConnectParams& params,
                                                        std::string_view script)
{
    auto db = platform::db::Database::create(params);
    try {
        platform::db::run_script(*db, script);
    } catch (...) {
        // Leave nothing half-made behind: drop the database; should the engine refuse, detach and
        // remove the file ourselves (embedded only; a server's file is the server's to remove).
        try {
            db->drop();
        } catch (...) {
            try {
                db->detach();
            } catch (...) {
            }
            if (!platform::db::is_server_name(params.name)) {
                std::error_code ec;
                fs::remove(params.name, ec);
                fs::path guard = fs::absolute(params.name, ec);
                guard += ".fblock";
                fs::remove(guard, ec);
            }
        }
        throw;
    }
    return db;
}

std::unique_ptr<platform::db::Database> create_database(const platform::db::ConnectParams& params)
{
    return create_database(params, schema_script());
}

std::unique_ptr<platform::db::Database> create_database(const fs::path& file, bool force_writes)
{
    platform::db::ConnectParams params;
    params.name = file.string();
    params.force_writes = force_writes;
    return create_database(params);
}

}  // namespace core
