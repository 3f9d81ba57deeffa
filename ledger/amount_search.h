#pragma once
// The logic of the search of entries by amount TForm40 ("Poszukiwanie Zapisów wg Kwoty") without
// a screen: every entry of every journal over a range of months whose stored amount equals the
// amount sought (or also its negative), listed with its document, one row per entry, sides "W",
// "M" and "V" alike.
//
//   ledger::Szukaj_Kwoty s(kontekst);
//   s.Szukaj({.kwota = "150", .od_miesiaca = 1, .do_miesiaca = 3});
//
// Stored amounts and the typed amount both have at most two decimals, so they are compared
// exactly. Month 0 (which the spinners allow) has no tables and adds nothing. A read that fails
// shows the error and leaves the list empty, with no sound; the working month is restored on
// every way out.
#include "ledger/ledger_context.h"
#include "platform/memtable/table.h"

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

class QWidget;

namespace ledger {

struct Parametry_Szukania {
    std::string kwota;  // the amount text as typed ("150", "12,35")
    int od_miesiaca = 0;
    int do_miesiaca = 0;
    bool oba_znaki = false;  // "Znajdź kwoty dodatnie i ujemne"
};

// "Poszukiwanie Zapisów wg Kwoty" padded to 100, the month name, "20" and the year.
std::string Tytul_Szukania(const core::Stan_Wspolny& stan);

class Szukaj_Kwoty {
public:
    explicit Szukaj_Kwoty(Kontekst_Ksiegi& kontekst);

    // mies, data, trej, tkon, tnum, tpoz, tdok, ndok, k_wn, k_ma, kwota, opis (the grid's order);
    // ordered by mies, data, trej, tkon, tnum, tpoz, and within them as read.
    platform::memtable::Table& Tabela() { return tabela_; }
    const platform::memtable::Table& Tabela() const { return tabela_; }

    // Called once per entry read with the progress bar's position (1..100, then 1 again).
    std::function<void(int postep)> Postep;

    // Pominiety: the amount is empty or 0 (nothing searched, the list stays).
    enum class Wynik { Znaleziony, Pominiety, Blad };
    // "&Start". The amount text and the months are remembered for the print and the exports.
    Wynik Szukaj(const Parametry_Szukania& parametry);
    const Parametry_Szukania& Ostatnie() const { return ostatnie_; }

    // "&Drukuj": "Portret ciągły" prints KgSzu1 (portrait), "Pejzaż pojedynczy" KgSzu (landscape).
    bool Drukuj(std::string_view typ_wydruku, QWidget* rodzic = nullptr);
    // "&Export Excel" and "E&xcel New".
    std::optional<std::filesystem::path> Eksportuj();
    std::optional<std::filesystem::path> Eksportuj_Nowe(bool podglad, QWidget* rodzic = nullptr);

    // The print's parameters `od` and `kto`, and the export title, from what was searched.
    std::string Okres() const;
    std::string Kto() const;
    std::string Tytul_Eksportu() const;

private:
    void Miesiac(int miesiac, platform::Money kwota, bool oba_znaki);

    Kontekst_Ksiegi& k_;
    platform::memtable::Table tabela_;
    Parametry_Szukania ostatnie_;
};

}  // namespace ledger
