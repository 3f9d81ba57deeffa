/*
 * Opens, closes and drops Firebird databases and runs transactions on them. The form of the name
 * decides the route: a server name is attached with a password, while a plain path uses the
 * embedded engine and first takes a LockGuard, held as long as the attachment. A Transaction
 * starts on the attachment of its Database, keeps a reference to it and so must not outlive it.
 * Both classes hold a raw Firebird handle that is null once closed, and the other methods test it
 * to know their state. Statements run through the Transaction shorthands, and retry_on_conflict
 * repeats a whole transaction after an update conflict.
 */
#include "platform/db/fb_internal.h"
#include "platform/db/lock_guard.h"

#include <cstdlib>

namespace fs = std::filesystem;
using Firebird::ThrowStatusWrapper;

namespace platform::db {
namespace {

// Splits "host[/port]:/path" into the server part and the file; empty server for embedded.
bool split_server_name(std::string_view name, std::string* server, std::string* file)
{
    // "localhost/3050:/srv/a.adb" splits at the first colon into "localhost/3050" and
    // "/srv/a.adb". Either output may be null when only the answer matters.
    auto colon = name.find(':');
    if (colon == std::string_view::npos || colon == 0)
        return false;
    // "C:\..." or "C:/..." is a drive letter, not a host.
    if (colon == 1)
        return false;
    std::string_view host = name.substr(0, colon);
    if (host.find('/') == 0)
        return false;  // an absolute path that merely contains a colon later on
    if (server)
        *server = std::string(host);
    if (file)
        *file = std::string(name.substr(colon + 1));
    return true;
}

// Builds the connection parameters; the caller disposes of the returned block. Page size, dialect,
// default character set and forced writes are added only for a new database.
Firebird::IXpbBuilder* connect_block(ThrowStatusWrapper& st, const ConnectParams& p, bool creating, bool server)
{
    auto* dpb = fb::util()->getXpbBuilder(&st, Firebird::IXpbBuilder::DPB, nullptr, 0);
    dpb->insertString(&st, isc_dpb_user_name, p.user.c_str());
    if (server)
        dpb->insertString(&st, isc_dpb_password, p.password.c_str());
    else
        dpb->insertString(&st, isc_dpb_config, "Providers=Engine12");  // never fall back to a server
    dpb->insertString(&st, isc_dpb_lc_ctype, "UTF8");
    if (creating) {
        dpb->insertInt(&st, isc_dpb_page_size, 8192);
        dpb->insertInt(&st, isc_dpb_sql_dialect, 3);
        dpb->insertString(&st, isc_dpb_set_db_charset, "UTF8");
        dpb->insertInt(&st, isc_dpb_force_write, p.force_writes ? 1 : 0);
    }
    return dpb;
}

std::unique_ptr<LockGuard> take_guard(const ConnectParams& p)
{
    // The path is made absolute here and in drop(), so both arrive at the same guard file.
    const char* lock = std::getenv("FIREBIRD_LOCK");
    return std::make_unique<LockGuard>(fs::absolute(p.name), lock ? lock : "");
}

}  // namespace

bool is_server_name(std::string_view name)
{
    return split_server_name(name, nullptr, nullptr);
}

Database::Database(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}

Database::~Database()
{
    try {
        detach();
    } catch (...) {
        // A destructor cannot report; the connection is gone either way.
    }
}

std::unique_ptr<Database> Database::open(const ConnectParams& params, bool creating)
{
    fb::require_prepared();
    auto impl = std::make_unique<Impl>();
    impl->params = params;
    const bool server = is_server_name(params.name);
    // The guard comes before the attachment, so the embedded engine does not touch the file
    // without it. A server name needs none.
    if (!server)
        impl->guard = take_guard(params);
    try {
        impl->attachment = fb::call([&](ThrowStatusWrapper& st) {
            auto* dpb = connect_block(st, params, creating, server);
            auto* provider = fb::provider();
            auto* att = creating ? provider->createDatabase(&st, params.name.c_str(), dpb->getBufferLength(&st),
                                                            dpb->getBuffer(&st))
                                 : provider->attachDatabase(&st, params.name.c_str(), dpb->getBufferLength(&st),
                                                            dpb->getBuffer(&st));
            dpb->dispose();
            return att;
        });
    } catch (...) {
        // The attachment failed, so the guard is told to abandon before the error goes on to the
        // caller.
        if (impl->guard)
            impl->guard->abandon();
        throw;
    }
    // The constructor is private, which make_unique could not reach.
    return std::unique_ptr<Database>(new Database(std::move(impl)));
}

std::unique_ptr<Database> Database::attach(const ConnectParams& params)
{
    return open(params, false);
}

std::unique_ptr<Database> Database::create(const ConnectParams& params)
{
    return open(params, true);
}

// May be called again: without an attachment it does nothing, which lets the destructor call it
// after an explicit detach or drop.
void Database::detach()
{
    if (!impl_ || !impl_->attachment)
        return;
    // Listeners and kept statements depend on the attachment, so they go while it still exists.
    impl_->cancel_listeners();
    impl_->statements.clear();
    auto* att = impl_->attachment;
    // Cleared before the call, so that after a failure the object already counts as detached and
    // the destructor does not try the same handle again.
    impl_->attachment = nullptr;
    try {
        fb::call([&](ThrowStatusWrapper& st) { att->detach(&st); });
    } catch (...) {
        att->release();  // the server is gone: drop our handle anyway
        impl_->guard.reset();
        throw;
    }
    impl_->guard.reset();
}

void Database::drop()
{
    // Unlike detach(), dropping a database that is not open is an error.
    if (!impl_ || !impl_->attachment)
        throw DbError(ErrorKind::Other, "Baza danych nie jest otwarta");
    impl_->cancel_listeners();
    impl_->statements.clear();
    auto* att = impl_->attachment;
    impl_->attachment = nullptr;
    fb::call([&](ThrowStatusWrapper& st) { att->dropDatabase(&st); });
    if (!is_server()) {
        // Only an embedded database has a guard file. It goes while the guard is still held, and a
        // failed removal is ignored because the database itself is already dropped.
        std::error_code ec;
        fs::remove(LockGuard::guard_file(fs::absolute(impl_->params.name)), ec);
    }
    impl_->guard.reset();
}

bool Database::attached() const
{
    return impl_ && impl_->attachment;
}

// Judged from the name alone, so the answer stays the same after detach().
bool Database::is_server() const
{
    return is_server_name(impl_->params.name);
}

const ConnectParams& Database::params() const
{
    return impl_->params;
}

// Gives the live handle or throws, so that work on a detached database ends in a DbError and not
// in a null pointer.
Firebird::IAttachment* attachment_of(Database& db)
{
    auto* att = db.impl().attachment;
    if (!att)
        throw DbError(ErrorKind::Other, "Baza danych nie jest otwarta");
    return att;
}

// ---------------------------------------------------------------------------------------------

Transaction::Transaction(Database& db) : Transaction(db, TransactionOptions{}) {}

Transaction::Transaction(Database& db, const TransactionOptions& options) : db_(db), impl_(std::make_unique<Impl>())
{
    auto* att = attachment_of(db);
    impl_->transaction = fb::call([&](ThrowStatusWrapper& st) {
        auto* tpb = fb::util()->getXpbBuilder(&st, Firebird::IXpbBuilder::TPB, nullptr, 0);
        tpb->insertTag(&st, options.read_only ? isc_tpb_read : isc_tpb_write);
        // Snapshot keeps one view for the whole transaction. Read committed sees what others
        // commit meanwhile, and rec_version lets it read the last committed version of a row that
        // another transaction is changing.
        if (options.isolation == TransactionOptions::Isolation::Snapshot) {
            tpb->insertTag(&st, isc_tpb_concurrency);
        } else {
            tpb->insertTag(&st, isc_tpb_read_committed);
            tpb->insertTag(&st, isc_tpb_rec_version);
        }
        // On meeting another transaction's uncommitted change, a statement waits for that
        // transaction to end instead of failing at once.
        tpb->insertTag(&st, isc_tpb_wait);
        auto* tr = att->startTransaction(&st, tpb->getBufferLength(&st), tpb->getBuffer(&st));
        tpb->dispose();
        return tr;
    });
}

Transaction::~Transaction()
{
    if (active()) {
        try {
            rollback();
        } catch (...) {
            // The attachment may be gone; nothing more to undo here.
        }
    }
}

void Transaction::commit()
{
    if (!impl_->transaction)
        throw DbError(ErrorKind::Other, "Transakcja nie jest aktywna");
    fb::call([&](ThrowStatusWrapper& st) { impl_->transaction->commit(&st); });
    // Cleared only after success: when the commit throws, the transaction is still active and can
    // be rolled back, by retry_on_conflict or by the destructor.
    impl_->transaction = nullptr;
}

// Does nothing on a finished transaction, whereas commit() throws there.
void Transaction::rollback()
{
    if (!impl_->transaction)
        return;
    auto* tr = impl_->transaction;
    // Cleared first, so active() is false even if the rollback fails; the handle is then released
    // by hand below.
    impl_->transaction = nullptr;
    try {
        fb::call([&](ThrowStatusWrapper& st) { tr->rollback(&st); });
    } catch (...) {
        tr->release();
        throw;
    }
}

bool Transaction::active() const
{
    return impl_->transaction != nullptr;
}

Firebird::ITransaction* transaction_of(Transaction& tr)
{
    auto* t = tr.impl().transaction;
    if (!t)
        throw DbError(ErrorKind::Other, "Transakcja nie jest aktywna");
    return t;
}

std::uint64_t Transaction::execute(std::string_view sql, const Params& params)
{
    Statement st(reusable_statement(*this, sql));
    return st.execute(*this, params);
}

Cursor Transaction::query(std::string_view sql, const Params& params)
{
    // The Statement ends with this call, but the cursor shares its implementation, so the rows can
    // still be read afterwards.
    Statement st(reusable_statement(*this, sql));
    return st.open(*this, params);
}

Cursor Transaction::execute_returning(std::string_view sql, const Params& params)
{
    Statement st(reusable_statement(*this, sql));
    return st.execute_returning(*this, params);
}

// The body may run several times, so anything it changes outside the database must bear repeating.
// It must not commit by itself, since the commit that follows would throw on a finished
// transaction.
void retry_on_conflict(Database& db, int attempts, const std::function<void(Transaction&)>& body)
{
    for (int attempt = 1;; ++attempt) {
        // Declared outside the try block, so it is still there to roll back in the handler. Errors
        // that are not retried leave through its destructor, which rolls back too.
        Transaction tr(db);
        try {
            body(tr);
            tr.commit();
            return;
        } catch (const DbError& e) {
            // With attempts = 3, conflicts in runs 1 and 2 are retried and one in run 3 is thrown,
            // as 3 >= 3. Zero or less still gives one run. A conflict raised by the commit counts
            // as well.
            if (e.kind() != ErrorKind::UpdateConflict || attempt >= attempts)
                throw;
            tr.rollback();
        }
    }
}

}  // namespace platform::db
