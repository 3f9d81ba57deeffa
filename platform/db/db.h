#pragma once
// The one door to Firebird. Nothing outside this folder includes a Firebird header.
//
//   platform::db::prepare_firebird(program_folder);          // once, before anything else
//   auto db = platform::db::Database::attach({path});        // plain path = embedded
//   platform::db::Transaction tr(*db);                       // read_committed rec_version wait
//   tr.execute("update FJ_BAZA set ile = ile + 1 where LP = ?", {1});
//   auto rows = tr.query("select KONTO, NAZWA from FJ_ZPLK where KONTO starting with ?", {"201"});
//   while (rows.next()) use(rows["KONTO"].text(), rows["NAZWA"].text());
//   tr.commit();                                             // leaving scope uncommitted rolls back
#include "platform/money/money.h"

#include <QDate>
#include <QDateTime>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace platform::db {

// ---------------------------------------------------------------------------------------------
// Environment

// Makes <program folder>/firebird the private Firebird root (firebird.conf, links to the engine's
// intl/plugins/UDF/firebird.msg, the security database) and points FIREBIRD and FIREBIRD_LOCK at
// it. Must run before any other call of this layer; calls made before it are refused.
void prepare_firebird(const std::filesystem::path& program_folder);
bool firebird_prepared();
// The folder holding plugins/libEngine12.so, found when the program was built.
std::filesystem::path engine_folder();
// Cancels listeners, detaches everything and shuts the client down; call once at program end.
void shutdown_firebird();

// ---------------------------------------------------------------------------------------------
// Errors

enum class ErrorKind {
    UpdateConflict,      // isc_update_conflict / isc_deadlock
    LockConflict,        // lock conflict on no-wait transaction
    UniqueViolation,     // unique key / primary key violation
    LoginRefused,        // wrong user name or password
    OtherEngine,         // file held by another engine instance (a server or another program)
    LockFolderMismatch,  // file attached by a program with another lock folder
    NotPrepared,         // prepare_firebird() has not run
    Other,
};

class DbError : public std::runtime_error {
public:
    DbError(ErrorKind kind, std::string message, std::vector<std::intptr_t> codes = {},
            std::string sqlstate = {});
    ErrorKind kind() const { return kind_; }
    const std::vector<std::intptr_t>& codes() const { return codes_; }  // gds codes, in order
    const std::string& sqlstate() const { return sqlstate_; }
    bool has_code(std::intptr_t code) const;

private:
    ErrorKind kind_;
    std::vector<std::intptr_t> codes_;
    std::string sqlstate_;
};

// ---------------------------------------------------------------------------------------------
// Values bound to parameters

struct Null {};
using Value = std::variant<Null, std::int64_t, platform::Money, std::string, QDate, QDateTime, double>;

// Lets callers write {1, "text", money, QDate(...)} in parameter lists.
struct Param {
    Value value;
    Param() : value(Null{}) {}
    Param(Null) : value(Null{}) {}
    Param(std::nullptr_t) : value(Null{}) {}
    Param(int v) : value(std::int64_t(v)) {}
    Param(long v) : value(std::int64_t(v)) {}
    Param(long long v) : value(std::int64_t(v)) {}
    Param(unsigned v) : value(std::int64_t(v)) {}
    Param(platform::Money v) : value(v) {}
    Param(const char* v) : value(std::string(v)) {}
    Param(std::string v) : value(std::move(v)) {}
    Param(std::string_view v) : value(std::string(v)) {}
    Param(const QString& v) : value(v.toStdString()) {}
    Param(QDate v) : value(v.isNull() ? Value(Null{}) : Value(v)) {}
    Param(QDateTime v) : value(v.isNull() ? Value(Null{}) : Value(v)) {}
    Param(double v) : value(v) {}
    template <class T>
    Param(const std::optional<T>& v) : Param(v ? Param(*v) : Param()) {}
};
using Params = std::vector<Param>;

// ---------------------------------------------------------------------------------------------
// Database

struct ConnectParams {
    std::string name;          // "/path/file.adb" (embedded) or "host[/port]:/path/file.adb" (server)
    std::string user = "SYSDBA";
    std::string password;      // ignored embedded (the engine checks none)
    bool force_writes = true;  // create only; tests turn it off
};

// "host[/port]:/path" names a server; anything else is an embedded file.
bool is_server_name(std::string_view name);

class Transaction;

class Database {
public:
    static std::unique_ptr<Database> attach(const ConnectParams& params);
    static std::unique_ptr<Database> create(const ConnectParams& params);
    ~Database();
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    void detach();
    void drop();  // drops the database file; the object is detached afterwards
    bool attached() const;
    bool is_server() const;
    const ConnectParams& params() const;

    struct Impl;
    Impl& impl() { return *impl_; }

private:
    explicit Database(std::unique_ptr<Impl> impl);
    static std::unique_ptr<Database> open(const ConnectParams& params, bool creating);
    std::unique_ptr<Impl> impl_;
};

// ---------------------------------------------------------------------------------------------
// Rows

class Field {
public:
    bool is_null() const;
    std::int64_t integer() const;           // exact numerics at scale 0 (any width)
    platform::Money money() const;          // exact numerics at scale -2 (any width)
    std::string text() const;               // CHAR(n) gives exactly n characters; numbers as text
    QDate date() const;
    QDateTime timestamp() const;
    double floating() const;
    // Convenience: null reads as 0 / empty.
    std::int64_t integer_or(std::int64_t fallback) const { return is_null() ? fallback : integer(); }
    std::string text_or_empty() const { return is_null() ? std::string() : text(); }

    struct Data;
    explicit Field(const Data* d) : d_(d) {}

private:
    const Data* d_;
};

// What a result column holds, as the statement describes it.
enum class ColumnKind { Text, Integer, Money, Scaled, Floating, Date, Timestamp, Time, Boolean, Blob, Other };
struct ColumnInfo {
    std::string name;    // alias as selected, upper case as stored
    ColumnKind kind;
    int length = 0;      // characters for text columns
    int scale = 0;       // exact numerics: 0 integer, -2 money, other scales Scaled
};

// Row-by-row reading of a SELECT (or the single row of EXECUTE PROCEDURE / RETURNING).
class Cursor {
public:
    Cursor(Cursor&&) noexcept;
    Cursor& operator=(Cursor&&) noexcept;
    ~Cursor();

    bool next();
    int column_count() const;
    std::string column_name(int index) const;  // alias (as selected), upper case as stored
    ColumnInfo column_info(int index) const;
    Field operator[](int index) const;
    Field operator[](std::string_view name) const;  // case-insensitive
    void close();

    struct Impl;
    explicit Cursor(std::unique_ptr<Impl> impl);

private:
    std::unique_ptr<Impl> impl_;
};

// A prepared statement; stays usable in later transactions of the same attachment.
class Statement {
public:
    Statement(Transaction& tr, std::string_view sql);
    struct Impl;
    explicit Statement(std::shared_ptr<Impl> impl);
    Statement(Statement&&) noexcept;
    Statement& operator=(Statement&&) noexcept;
    ~Statement();

    // Runs a statement without a result set; returns the number of rows it changed.
    std::uint64_t execute(Transaction& tr, const Params& params = {});
    // Runs a statement with RETURNING (or EXECUTE PROCEDURE) and gives its single row.
    Cursor execute_returning(Transaction& tr, const Params& params = {});
    // Opens the result set of a SELECT.
    Cursor open(Transaction& tr, const Params& params = {});

    const std::shared_ptr<Impl>& shared_impl() const { return impl_; }

private:
    std::shared_ptr<Impl> impl_;  // shared with the cursors it opened
};

// Parameters of a transaction other than the usual ones (read_committed, rec_version, wait,
// read-write).
struct TransactionOptions {
    enum class Isolation { ReadCommitted, Snapshot };
    Isolation isolation = Isolation::ReadCommitted;
    bool read_only = false;

    // One consistent state of the database for every statement of the transaction, which writes
    // nothing: a set of reads that must agree with each other (an export of several tables).
    static TransactionOptions read_only_snapshot()
    {
        TransactionOptions o;
        o.isolation = Isolation::Snapshot;
        o.read_only = true;
        return o;
    }
};

class Transaction {
public:
    // read_committed, rec_version, wait: the parameters every program of the system uses.
    explicit Transaction(Database& db);
    Transaction(Database& db, const TransactionOptions& options);
    ~Transaction();  // an active transaction leaving scope is rolled back
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;

    void commit();
    void rollback();
    bool active() const;
    Database& database() { return db_; }

    // Shorthands for one-off statements.
    std::uint64_t execute(std::string_view sql, const Params& params = {});
    Cursor query(std::string_view sql, const Params& params = {});
    Cursor execute_returning(std::string_view sql, const Params& params = {});

    struct Impl;
    Impl& impl() { return *impl_; }

private:
    Database& db_;
    std::unique_ptr<Impl> impl_;
};

// Runs body in a fresh transaction and commits it; on an update conflict rolls back and runs the
// body again, up to `attempts` times in all, then passes the error on. Other errors pass at once.
void retry_on_conflict(Database& db, int attempts, const std::function<void(Transaction&)>& body);

// ---------------------------------------------------------------------------------------------
// Scripts: statements ended by ";" (or by the terminator chosen with SET TERM), comments and
// quoted strings understood; each statement is committed after it runs, as isql does with AUTODDL.

class ScriptError : public DbError {
public:
    ScriptError(const DbError& cause, int statement_number, std::string first_line);
    int statement_number() const { return number_; }
    const std::string& first_line() const { return first_line_; }

private:
    int number_;
    std::string first_line_;
};

std::vector<std::string> split_script(std::string_view script);
void run_script(Database& db, std::string_view script);

// ---------------------------------------------------------------------------------------------
// Quoting for DDL, which takes no parameters.

std::string quote_identifier(std::string_view name);   // "O""Brien"
std::string quote_literal(std::string_view text);      // 'a''b'

// ---------------------------------------------------------------------------------------------
// Users of the security database (SQL on an attachment; the service API knows no tags).

struct UserAccount {
    std::string name;
    std::string password;    // only for create/alter; empty leaves it as it is on alter
    std::string first_name;
    std::string middle_name;
    std::string last_name;
    std::vector<std::pair<std::string, std::string>> tags;  // e.g. {"POZIOM", "0"}
    std::optional<bool> admin;
};

void create_user(Database& db, const UserAccount& user);
void alter_user(Database& db, const UserAccount& user);
void drop_user(Database& db, std::string_view name);
// Rows of SEC$USERS with their SEC$USER_ATTRIBUTES; a non-admin user sees only its own.
std::vector<UserAccount> list_users(Database& db);

// ---------------------------------------------------------------------------------------------
// Services

struct ServiceParams {
    std::string server;        // empty = embedded; else "host" or "host/port"
    std::string user = "SYSDBA";
    std::string password;
};

using LineCallback = std::function<void(const std::string&)>;

class Services {
public:
    explicit Services(ServiceParams params);
    ~Services();

    void backup(const std::string& database, const std::string& backup_file, const LineCallback& verbose = {});
    void restore(const std::string& backup_file, const std::string& database, bool replace = false,
                 const LineCallback& verbose = {});
    // Offline validation (validate_db + full, no repair, no sweep); returns report lines, none = no errors.
    std::vector<std::string> validate_offline(const std::string& database);
    // Online validation (server only); returns the report lines.
    std::vector<std::string> validate_online(const std::string& database);
    // Data and index page statistics.
    std::vector<std::string> statistics(const std::string& database);
    std::string server_version();

    struct Impl;

private:
    std::unique_ptr<Impl> impl_;
};

}  // namespace platform::db
