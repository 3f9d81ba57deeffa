#pragma once
// One row of the settlement card as the settling windows read it, with the texts they show for
// it. Amounts are the row's own (a currency document's row in its currency); the rate turns
// them into złoty where two rows are compared or the figures are summed.
#include "platform/memtable/table.h"
#include "platform/money/money.h"

#include <QDate>

#include <cstdint>
#include <optional>
#include <string>

namespace settlements {

struct Pozycja_Karty {
    int wiersz = -1;
    std::int64_t data = 0, mies = 0;
    std::string trej;
    std::int64_t tnum = 0, tpoz = 0;
    std::string tdok, ndok, opis;
    std::optional<QDate> terd;
    platform::Money k_do, k_ro;
    std::string s_do;
    std::optional<long double> kurs;

    // The debit side is "W"; every other side counts as credit.
    bool Wn() const { return s_do == "W"; }
    // Pozostalo_Pozycji: what is still open of the row on the card (exact, so never rounded).
    platform::Money Pozostalo() const { return k_do - k_ro; }
    // An amount of this row in złoty: converted once at the row's rate, as the figures do.
    platform::Money W_Zlotych(platform::Money kwota) const;

    // "5/1": day and month.
    std::string Tekst_Dnia() const;
    // "S  1", or for journal "F" "F  2/3": journal, two blanks, number (and position).
    std::string Tekst_Numeru() const;
    // "FV FV/1/24": type, a blank, the document's number.
    std::string Tekst_Dokumentu() const;
};

Pozycja_Karty Czytaj_Pozycje(const platform::memtable::Table& tabela, int wiersz);

// An amount in the shortest decimal form with the decimal comma ("40", "12,5", "-20").
std::string Tekst_Liczby(platform::Money kwota);
// What an amount field holds, read back: empty (or blanks) gives none; "12," reads as 12,00.
std::optional<platform::Money> Kwota_Z_Pola(std::string_view tekst);

}  // namespace settlements
