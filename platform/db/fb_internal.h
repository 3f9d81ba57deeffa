#pragma once
// Private to platform/db: the Firebird client objects behind the public classes.
#include "platform/db/db.h"

#include <firebird/Interface.h>

#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

namespace platform::db {

class LockGuard;
struct ListenerState;

namespace fb {

Firebird::IMaster* master();
Firebird::IUtil* util();
Firebird::IProvider* provider();

// Refuses every call made before prepare_firebird().
void require_prepared();

// Turns a Firebird status into our error; `context` (may be empty) is put before the engine text.
[[noreturn]] void raise(Firebird::IStatus* status, const std::string& context = {});

// Runs a call of the client with a throwing status wrapper and converts its exception.
template <class F>
auto call(F&& f, const std::string& context = {}) -> decltype(f(std::declval<Firebird::ThrowStatusWrapper&>()))
{
    Firebird::ThrowStatusWrapper status(master()->getStatus());
    try {
        return f(status);
    } catch (const Firebird::FbException& e) {
        status.dispose();
        raise(e.getStatus(), context);
    }
}

// Bytes of one character in a Firebird character set (UTF8 = 4).
unsigned bytes_per_char(unsigned charset);

}  // namespace fb

struct Database::Impl {
    ConnectParams params;
    Firebird::IAttachment* attachment = nullptr;
    std::unique_ptr<LockGuard> guard;
    std::mutex listeners_mutex;
    std::vector<std::weak_ptr<ListenerState>> listeners;
    // Statements run through Transaction::execute/query, prepared once per attachment: preparing
    // costs more than running most of them.
    std::unordered_map<std::string, std::shared_ptr<Statement::Impl>> statements;

    void cancel_listeners();
};

// A prepared statement for this text: the attachment's cached one when it is free, else a new one.
std::shared_ptr<Statement::Impl> reusable_statement(Transaction& tr, std::string_view sql);

struct Transaction::Impl {
    Firebird::ITransaction* transaction = nullptr;
};

Firebird::IAttachment* attachment_of(Database& db);
Firebird::ITransaction* transaction_of(Transaction& tr);

}  // namespace platform::db
