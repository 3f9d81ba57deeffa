#pragma once
// Karta_Kosztow: the analytic card of a synthetic cost account (TForm76) without a screen.
//
// For an account (upper-cased, as accounts are stored) and months od..do it lists every entry of
// the months od..do on the account and on every account beginning with it, and, when od is 0, the
// opening-balance entries of FJ_BIL; the months before od add only to the state before the
// period, from the turnovers FJ_OBR. The amount of each row is spread over the ten cost columns
// k1..k10 by the layout position after the account's "/" (Kod_Kosztu). Four summary rows close the
// card: "stan pocz." (only when od > 0), "za okres", "narastająco" and "saldo", always after every
// other row, whatever the accounts listed.
//
// An entry row shows its amount as stored (debit on "W", credit on "M", nothing on any other
// side); the sums add each line's contribution to the turnovers (Udzial_W_Obrotach: in złoty, a
// currency document converted at its rate), so they agree with the turnovers of the months before
// od and with the opening balance. Amounts are exact money.
//
// Every table is named from its month number: the working month of the registration is never
// touched. A failed read shows the error, leaves the card empty and plays no sound.
//
// The outputs (print, export) are labelled with the account, the months, the description and the
// column titles of the last build (Etykiety), never with the window's fields as they stand later.
#include "budget_revenues/cost_account_check.h"
#include "core/account_check.h"
#include "core/shared_state.h"
#include "platform/db/db.h"
#include "platform/memtable/table.h"
#include "platform/money/money.h"
#include "platform/os/progress_counter.h"

#include <array>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

class QWidget;

namespace budget_revenues {

// The layout position of an account: the two characters after its first "/" read as a whole number
// from their leading digits ("04" 4, "1a" 1, "x1" and no "/" 0).
int Kod_Kosztu(std::string_view konto);
// Its cost column 1..10, or 0 when it has none.
int Kolumna_Kosztu(std::string_view konto);

inline constexpr int Rodzaj_Stanu_Poczatkowego = 90;
inline constexpr int Rodzaj_Bilansu_Otwarcia = 95;
inline constexpr int Rodzaj_Podsumowania = 99;

using Kwoty_Kosztow = std::array<platform::Money, Sprawdzenie_Konta_Kosztow::Kolumny>;

// Debit, credit and the ten columns of a summary row.
struct Suma_Kosztow {
    platform::Money wn, ma;
    Kwoty_Kosztow k{};
    Suma_Kosztow& operator+=(const Suma_Kosztow& s);
};

// "saldo": the cumulative debit minus credit on the side of its sign, the columns signed as they are.
Suma_Kosztow Saldo_Kosztow(const Suma_Kosztow& narastajaco);

// One row of the card. A row without a document (opening balance, summary) keeps the fillers:
// journal ".", leading account of 25 blanks, type "$$" and 20 dots as its number.
struct Wiersz_Karty_Kosztow {
    int rodzaj = 0;  // the day of an entry; 90, 95 or 99
    int miesiac = 0;
    std::string opis;
    std::int64_t newi = 0;
    platform::Money wn, ma;
    Kwoty_Kosztow k{};
    std::string trej = ".", tkon = std::string(25, ' ');
    std::int64_t tnum = 0, tpoz = 0;
    std::string tdok = "$$", ndok = std::string(20, '.'), knaz, kadr;
    std::string kont;
};

// What the outputs are labelled with.
struct Etykiety_Karty_Kosztow {
    std::string konto;  // trimmed, upper-cased
    std::string opis;   // the account's description (Label6)
    int od = 0, do_ = 0;
    Sprawdzenie_Konta_Kosztow::Tytuly_Kolumn tytuly = Sprawdzenie_Konta_Kosztow::Tytuly_Domyslne();
};

// The layouts of the prints: przycisk 1 "&Drukuj(1)" (no description, the ten columns) or 2
// "&Drukuj(2)" (with the description); typ 0 "Portret ciągły A3", 1 "Pejzaż pojedynczy A3".
std::string Szablon_Karty_Kosztow(int przycisk, int typ);

class Karta_Kosztow {
public:
    Karta_Kosztow(platform::db::Database& baza, core::Stan_Wspolny& stan);

    platform::memtable::Table& Tabela() { return tabela_; }
    const platform::memtable::Table& Tabela() const { return tabela_; }

    // Called once per row read with the progress bar's position (1..100, wrapping).
    std::function<void(int pozycja)> Postep;

    // The grid titles of k1..k10 (the account check's titles).
    void Ustaw_Tytuly(const Sprawdzenie_Konta_Kosztow::Tytuly_Kolumn& tytuly);
    Sprawdzenie_Konta_Kosztow::Tytuly_Kolumn Tytuly() const;

    enum class Wynik { Pominieta, Policzona, Blad };
    // "&Start": nothing for a blank account. Konto_Biezace takes the account. `opis` is the
    // description shown for it, kept for the outputs with the months and the present titles.
    Wynik Licz(std::string_view konto, int od, int do_, std::string_view opis = {});
    // Empties the card (closing).
    void Wyczysc();

    void Ustaw_Etykiety(Etykiety_Karty_Kosztow e) { etykiety_ = std::move(e); }
    const Etykiety_Karty_Kosztow& Etykiety() const { return etykiety_; }

    // "od Styczeń  2024  do Marzec  2024"
    std::string Od() const;
    // "Konto : [401] : Zużycie materiałów i energii"
    std::string Kto() const;
    // "Karta Analityczna konta 401 za okres od Styczeń  do Marzec  2024", cut to 100.
    std::string Tytul_Eksportu() const;

    // A cell as the grid shows it: the fillers and labels of the summary and opening-balance rows.
    std::string Tekst_Komorki(int wiersz, int kolumna) const;
    // The 21 values per row of the print: data, mies, trej, tkon, tnum, tpoz, tdok, ndok, k_wn,
    // k_ma, k1..k10, opis (nulls as the print wants them).
    void Dane_Wydruku(platform::memtable::Table& dane) const;
    // The grid's visible columns for "&Export Excel", the cost columns titled as at the build: the
    // summary rows' labels, their fillers left out.
    void Dane_Eksportu(platform::memtable::Table& dane) const;

    bool Drukuj(int przycisk, int typ, QWidget* rodzic = nullptr) const;
    std::optional<std::filesystem::path> Eksportuj() const;

private:
    // The months 0..ostatni of the turnovers into the state before the period, in one read.
    void Sumuj_Obroty_Miesiaca(const std::string& konto, int ostatni);
    void Czytaj_BO_Karty(const std::string& konto);
    void Czytaj_Zapisy_Miesiaca(int miesiac, const std::string& konto);
    void Dodaj_Sume(int rodzaj, std::int64_t newi, int miesiac, const Suma_Kosztow& s);
    void Dopisz_Wiersz_Karty(const Wiersz_Karty_Kosztow& w);
    void Krok();

    platform::db::Database& baza_;
    core::Stan_Wspolny& stan_;
    platform::memtable::Table tabela_;
    Etykiety_Karty_Kosztow etykiety_;
    // The entries' contributions need the full account check; the card runs its own, so the
    // shared results are never touched by a build.
    core::Wyniki_Konta wyniki_;
    core::Sprawdzanie_Konta sprawdzanie_{wyniki_};
    Suma_Kosztow przed_, okres_;
    platform::os::Progress_Counter licznik_;
};

}  // namespace budget_revenues
