#pragma once
// What the journal windows and the registration classes need of the running program: the
// database connection, the shared state, the account check and the data module's
// exclusive-access check (Blokada, which the calendar runs). The program takes them from the
// data module; tests put them together from a test database.
#include "core/account_check.h"
#include "core/shared_state.h"
#include "platform/db/db.h"

#include <functional>

namespace core {
class TDataModule1;
}

namespace registration {

struct Kontekst_Rejestracji {
    platform::db::Database& baza;
    core::Stan_Wspolny& stan;
    core::Sprawdzanie_Konta& sprawdzanie;
    // TDataModule1::Blokada: re-reads the parameter row; true when other programs are connected.
    std::function<bool()> Blokada = {};

    static Kontekst_Rejestracji Z_Modulu(core::TDataModule1& dm);
};

}  // namespace registration
