#pragma once
// Wykaz_Zapisow: the listing of entries on settlement accounts (TForm56) without its window. For a
// prefix such as "201" it lists every contractor's open items under it, grouped by contractor,
// each group opened by a header row with the contractor's name and closed by its balance
// (entries_listing_table.h).
//
// - The items come from the reader of open items that loads the settlement card
//   (open_items_reader.h), with the prefix and no code: the opening balance and the months 1 to
//   the working month of the moment, read by their own month numbers, so a contractor's group
//   shows exactly the rows of that contractor's card. The working month is never changed.
// - The balances and headers are computed from the finished items and added in one batch. A
//   group's balance sums its items in złoty (a currency document's remaining amount converted
//   once at its rate, as the card's figures are); the items keep their own amounts.
// - The prefix is the trimmed field in upper case (accounts are stored upper-case).
// - A failed read is shown and leaves the listing empty, with no sound.
// - The print and the exports are labelled with the prefix and working month of the last
//   "&Start", whatever the field holds meanwhile.
#include "core/grid_export.h"
#include "core/print_service.h"
#include "core/shared_state.h"
#include "platform/db/db.h"
#include "platform/memtable/table.h"
#include "settlements/entries_listing_table.h"
#include "settlements/open_items_reader.h"
#include "settlements/prefix_account_check.h"

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

class QWidget;

namespace settlements {

// "Wykaz Zapisów na Kartach" padded to 100, the system month's name, "20" and the year's digits.
std::string Tytul_Wykazu_Zapisow(const core::Stan_Wspolny& stan);

class Wykaz_Zapisow {
public:
    using Postep = std::function<void(int postep)>;

    Wykaz_Zapisow(platform::db::Database& baza, core::Stan_Wspolny& stan);

    platform::memtable::Table& Tabela() { return tabela_; }
    const platform::memtable::Table& Tabela() const { return tabela_; }

    // The display mode: "0" (the grid) and "1" only while "E&xcel New" runs.
    Tryb_Wykazu Tryb() const { return tryb_; }
    void Ustaw_Tryb(Tryb_Wykazu tryb) { tryb_ = tryb; }

    // Leaving the account field (nothing for an empty text). The description is empty after a
    // check that found no account.
    Konto_Prefiksu Sprawdz_Konto(std::string_view tekst);

    enum class Wynik { Nic, Wczytany, Blad };
    // "&Start": the listing of the field's prefix; nothing for an empty field.
    Wynik Start(std::string_view tekst, const Postep& postep = {});
    // The prefix and working month of the last "&Start" (empty and 0 before the first).
    const std::string& Prefiks() const { return prefiks_; }
    int Miesiac() const { return miesiac_; }

    // "&Drukuj": "Portret ciągły" prints RozWyk1 in portrait, "Pejzaż pojedynczy" RozWyk in
    // landscape.
    bool Drukuj(std::string_view typ_wydruku, QWidget* rodzic = nullptr) const;
    platform::report::Parameters Parametry_Wydruku() const;
    // "&Export Excel" of the grid (Tytul_Eksportu set first).
    std::optional<std::filesystem::path> Eksportuj(const core::Siatka_Eksportu& siatka);
    // "E&xcel New": in mode "1", back to mode "0" however it ends.
    std::optional<std::filesystem::path> Eksportuj_Nowe(bool podglad, QWidget* rodzic = nullptr);

private:
    void Dodaj_Wiersz_Wykazu(const Pozycja_Otwarta& p);
    void Dodaj_Salda_I_Naglowki(platform::db::Transaction& tr);

    platform::db::Database& baza_;
    core::Stan_Wspolny& stan_;
    platform::memtable::Table tabela_;
    Tryb_Wykazu tryb_ = Tryb_Wykazu::Siatka;
    std::string prefiks_;
    int miesiac_ = 0;
};

}  // namespace settlements
