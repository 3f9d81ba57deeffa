#pragma once
// Rozliczenie_Reczne: the logic of TForm60 ("Do Rozliczenia", settles an amount of the card's
// current row by hand) and TForm61 ("Przywrócenie Rozliczenia", takes back what was settled on the
// row since the card was loaded), without their windows.
//
// - Wypelnij (the first showing): the current row's texts and the start amount: the remaining
//   amount r = k_do - k_ro (TForm60) or k_ro (TForm61). A row with nothing to settle or nothing
//   settled, and an empty card, fill nothing.
// - Pozostalo: Edit6 for what Edit5 holds: the start amount minus it, or the start amount when
//   Edit5 is empty.
// - OK: Rozlicz_Pozycje adds the amount to k_ro with no limit. Przywroc_Pozycje takes it from k_ro
//   only within what the card settled (between 0 and k_ro), so k_ro never changes sign: a settled
//   part stored on the wrong side of 0 would turn the entry into an open item of the other sign.
//   A refusal names the row and changes nothing.
// Only k_ro changes; `po_zmianie` then recomputes the card's figures.
#include "platform/memtable/table.h"
#include "platform/money/money.h"
#include "settlements/card_row.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace settlements {

class Rozliczenie_Reczne {
public:
    enum class Rodzaj { Rozliczenie, Przywrocenie };  // TForm60, TForm61
    enum class Wynik { Nic, Zmieniono, Odmowa };

    Rozliczenie_Reczne(Rodzaj rodzaj, platform::memtable::Table& tabela, std::function<void()> po_zmianie = {});

    Rodzaj Jaki() const { return rodzaj_; }

    // The first showing: true when the fields were filled.
    bool Wypelnij();
    bool Wypelniona() const { return wypelniona_; }

    // The texts of the filled fields: Edit1 to Edit4, MaskEdit2 and the start of Edit5.
    const std::string& Dzien() const { return dzien_; }
    const std::string& Numer() const { return numer_; }
    const std::string& Dokument() const { return dokument_; }
    const std::string& Opis() const { return opis_; }
    const std::string& Kwota() const { return kwota_; }
    const std::string& Poczatek() const { return poczatek_; }

    // Edit6 for the text of Edit5 (empty while the fields are not filled).
    std::string Pozostalo(std::string_view edit5) const;

    // "&OK" with the text of Edit5.
    Wynik OK(std::string_view edit5);
    Wynik Rozlicz_Pozycje(std::string_view edit5);
    Wynik Przywroc_Pozycje(std::string_view edit5);

private:
    std::optional<Pozycja_Karty> Biezaca() const;

    Rodzaj rodzaj_;
    platform::memtable::Table& tabela_;
    std::function<void()> po_zmianie_;
    bool wypelniona_ = false;
    platform::Money start_;
    std::string dzien_, numer_, dokument_, opis_, kwota_, poczatek_;
};

}  // namespace settlements
