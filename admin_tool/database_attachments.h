#pragma once
// Polaczenia_Bazy: who is attached to the accounting database now. The monitoring table
// MON$ATTACHMENTS shows the attachments of every process on the file (also in embedded mode,
// where the accounting program and Sturno open one file from two processes through one lock
// folder), so the list covers programs this process knows nothing of. System attachments (the
// engine's own workers) are left out; the reading attachment is marked, so a caller can ask for
// "anybody but me".
#include <cstdint>
#include <string>
#include <vector>

namespace platform::db {
class Transaction;
}

namespace admin_tool {

struct Polaczenie_Bazy {
    std::int64_t id = 0;
    std::string uzytkownik;  // the user name the attachment logged in with
    bool wlasne = false;     // the attachment of the reading transaction
    bool operator==(const Polaczenie_Bazy&) const = default;
};

class Polaczenia_Bazy {
public:
    // The user attachments in the order they were made; reads in the caller's transaction.
    static std::vector<Polaczenie_Bazy> Czytaj(platform::db::Transaction& tr);
    // Those of them that are not the reader's own.
    static std::vector<Polaczenie_Bazy> Inne(platform::db::Transaction& tr);
};

}  // namespace admin_tool
