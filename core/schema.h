#pragma once
// The database schema (core/schema.sql, compiled into the program) and the creation of a new
// database from it.
#include "platform/db/db.h"

#include <filesystem>
#include <memory>
#include <string_view>

namespace core {

// The text of core/schema.sql.
std::string_view schema_script();

// Creates the database named by `params` (a plain path is embedded) and applies `script` to it
// statement by statement. On any failure the half-made database is dropped, so no file remains,
// and the error is passed on: a platform::db::ScriptError names the failing statement by its
// number and first line.
std::unique_ptr<platform::db::Database> create_database(const platform::db::ConnectParams& params,
                                                        std::string_view script);

// The same with the program's schema.
std::unique_ptr<platform::db::Database> create_database(const platform::db::ConnectParams& params);

// An embedded database file with the program's schema; forced writes stay on in production.
std::unique_ptr<platform::db::Database> create_database(const std::filesystem::path& file,
                                                        bool force_writes = true);

}  // namespace core
