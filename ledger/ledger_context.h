#pragma once
// What the windows of the general ledger need of the running program: the database connection,
// the shared state, the account check, the data module's exclusive-access check (Blokada) and
// the dictionary windows that serve as pickers. The program takes them from the data module
// (Z_Modulu); tests put them together from a test database.
#include "core/account_check.h"
#include "core/picker_protocol.h"
#include "core/shared_state.h"
#include "platform/db/db.h"
#include "registration/registration_context.h"

#include <functional>
#include <map>

class QWidget;

namespace core {
class TDataModule1;
}

namespace ledger {

// Opens a dictionary window modally over `rodzic` (the picker protocol is set up by the caller).
using Otwieracz_Wybieraka = std::function<void(QWidget* rodzic)>;

struct Kontekst_Ksiegi {
    platform::db::Database& baza;
    core::Stan_Wspolny& stan;
    core::Sprawdzanie_Konta& sprawdzanie;
    // TDataModule1::Blokada: re-reads the parameter row; true when other programs are connected.
    std::function<bool()> Blokada;
    // The pickers that exist; a dictionary without an entry is not built yet, and the buttons and
    // keys that would open it stay disabled.
    std::map<core::Slownik, Otwieracz_Wybieraka> Wybieraki;

    registration::Kontekst_Rejestracji Rejestracja() const { return {baza, stan, sprawdzanie, Blokada}; }
    bool Ma_Wybierak(core::Slownik slownik) const { return Wybieraki.count(slownik) > 0; }

    static Kontekst_Ksiegi Z_Modulu(core::TDataModule1& dm);
};

// The working month during a month walk, put back to what it was however the walk ends.
class Miesiac_Roboczy_Na_Czas {
public:
    explicit Miesiac_Roboczy_Na_Czas(core::Stan_Wspolny& stan) : stan_(stan), poprzedni_(stan.Miesiac_Roboczy) {}
    ~Miesiac_Roboczy_Na_Czas() { stan_.Miesiac_Roboczy = poprzedni_; }
    Miesiac_Roboczy_Na_Czas(const Miesiac_Roboczy_Na_Czas&) = delete;
    Miesiac_Roboczy_Na_Czas& operator=(const Miesiac_Roboczy_Na_Czas&) = delete;

private:
    core::Stan_Wspolny& stan_;
    int poprzedni_;
};

}  // namespace ledger
