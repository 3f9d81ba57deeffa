#pragma once
// "Spr.&Numer" of the registration: the last document numbers of the open journal in the month
// before and the month after the working month, as one message.
#include "core/shared_state.h"
#include "platform/db/db.h"

#include <string>
#include <string_view>

namespace registration {

// "Max nr pozycji w <journal> za <month> to :<number>", for the previous month, two carriage
// returns, the same for the next month. The journal is "Dzienniku " + its trimmed name, in F and
// I followed by a blank and the trimmed account of the journal choice list (`konto_listy`); a
// month is its trimmed name + "20" + the year, empty (number 0) when it does not exist; in F each
// number is followed by "/" and the position. A month table without documents of the journal
// gives 0; a database error passes on (a failed read must not look like an empty month).
std::string Komunikat_Numerow(platform::db::Transaction& tr, const core::Stan_Wspolny& stan,
                              std::string_view konto_listy);

}  // namespace registration
