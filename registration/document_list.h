#pragma once
// The list of the open journal's documents in the working month with the sum of each
// document's debit lines and the total (the logic of TForm31). Every sum is in złoty: each "W"
// entry, whatever its account, converted once at its document's rate.
//
//   Wykaz_Dokumentow w(kontekst);
//   if (w.Licz() == Wykaz_Dokumentow::Wynik::Policzony) show(w.Tabela(), w.Razem());
#include "platform/memtable/table.h"
#include "platform/money/money.h"
#include "registration/registration_context.h"

#include <functional>
#include <string>

namespace registration {

class Wykaz_Dokumentow {
public:
    explicit Wykaz_Dokumentow(Kontekst_Rejestracji& kontekst);

    enum class Wynik {
        Policzony,  // rows listed, "notify.wav"
        Pusty,      // no document in the month: "mail.wav" and the warning shown
        Blad,       // a read failed: the error shown, the list left empty
    };
    // Steps of the list's first activation; `postep` gets the bar's position per document.
    Wynik Licz(const std::function<void(int)>& postep = {});

    platform::memtable::Table& Tabela() { return tabela_; }
    platform::Money Razem() const { return razem_; }
    std::string Etykieta() const { return etykieta_; }

private:
    Kontekst_Rejestracji& k_;
    platform::memtable::Table tabela_;
    platform::Money razem_;
    std::string etykieta_;
};

}  // namespace registration
