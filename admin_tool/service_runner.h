#pragma once
// The run of one service action (backup, restore, validation, statistics, ...), on the cursor and
// the guard of the operation runner: a service attachment is made with the parameters of
// TMainDm::Ustaw_Usluge for this run alone and released after it; each output line goes to the
// tab's memo as it arrives and the window repaints after it. A failed action raises the service's
// error (platform::db::Services reads the final status), which the general error handler shows;
// the caller shows success only when Wykonaj returned true.
#include "admin_tool/operation_runner.h"
#include "platform/db/db.h"

#include <functional>
#include <string>

namespace admin_tool {

class Wykonawca_Uslugi {
public:
    using Akcja = std::function<void(platform::db::Services&, const platform::db::LineCallback& na_linie)>;

    explicit Wykonawca_Uslugi(Wykonawca_Operacji& operacje) : operacje_(operacje) {}

    // na_linie receives each output line the action gives to its line callback.
    bool Wykonaj(const Akcja& akcja, const std::function<void(const std::string&)>& na_linie = {});

private:
    Wykonawca_Operacji& operacje_;
};

}  // namespace admin_tool
