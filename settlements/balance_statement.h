#pragma once
// The turnover and balance statement of the settlement accounts (TForm55) without a screen: for
// the system month, one row per contractor code kept under an account prefix, with the opening
// balance, the month's turnover, the cumulative turnover and the debit and credit balance, read
// from the stored turnovers FJ_OBR, named from the contractor file FJ_ROZR, filtered by the size
// of the balance and totalled.
//
// The statement table (kept in key order, the total row "R A Z E M" always last whatever the
// keys; rows the balance filter marks with nazwa "*" are hidden):
//   konto  text 25  "Konto"        bilwn, bilma  "BO [WN]", "BO [MA]"
//   miewn, miema    "Mie [WN]", "Mie [MA]"       narwn, narma  "Nar [WN]", "Nar [MA]"
//   salwn, salma    "Sal [WN]", "Sal [MA]"       nazwa  text 60  "Nazwa Konta"
//   ADR1, ADR2      text 30  "adres1", "adres2"
// Amounts are exact money; the grid shows a zero as an empty cell.
#include "core/shared_state.h"
#include "platform/db/db.h"
#include "platform/memtable/table.h"

#include <functional>
#include <string>
#include <string_view>

namespace settlements {

inline constexpr std::string_view Komunikat_Blednego_Salda = "Błędna wartość salda ... !!!";

// "Zestawienie Obrotów i Sald" padded to 100, the name of the system month, "20" and the year.
std::string Tytul_Zestawienia_Rozrachunkow(const core::Stan_Wspolny& stan);

// The inputs of "&Start", as typed.
struct Parametry_Zestawienia_Rozrachunkow {
    std::string konto = "201";      // Edit1: the account prefix
    std::string od_salda = "0";     // MaskEdit1
    std::string do_salda = "999999999";  // MaskEdit2
    bool per_saldo = false;         // CheckBox1 "PerSaldo"
    bool zakres = false;            // CheckBox2 "Zakres"
    std::string od_nr = "0";        // MaskEdit3
    std::string do_nr = "ZZZZZ";    // MaskEdit4
};

// A code range edit as it reads after it is left: upper case, padded to 5, Uzupelnij_Zerami, cut
// or padded to 5 again ("12" gives "00012", "a" gives "A0000", "ZZZZZ" stays).
std::string Normuj_Kod_Zakresu(std::string_view tekst);

class Zestawienie_Rozrachunkow {
public:
    Zestawienie_Rozrachunkow(platform::db::Database& baza, core::Stan_Wspolny& stan);

    platform::memtable::Table& Tabela() { return tabela_; }
    const platform::memtable::Table& Tabela() const { return tabela_; }
    core::Stan_Wspolny& Stan() { return stan_; }
    const core::Stan_Wspolny& Stan() const { return stan_; }

    // Called once per turnover row read with the progress bar's position (1..100, wrapping).
    std::function<void(int)> Postep;

    enum class Wynik {
        Pominiety,       // the prefix is empty: nothing changed
        Bledna_Granica,  // a bound is not an amount: shown, nothing changed
        Policzony,
        Blad,            // a read failed: shown, the statement emptied
    };
    // "&Start". With Bledna_Granica, `bledna_granica` says which bound: 1 the lower, 2 the upper.
    Wynik Start(const Parametry_Zestawienia_Rozrachunkow& p, int* bledna_granica = nullptr);

    // The prefix of the statement now shown (upper case, trimmed); empty while there is none.
    const std::string& Prefiks() const { return prefiks_; }
    bool Policzone() const { return policzone_; }

    // The navigator's delete of the current row: "Czy napewno wykasować daną pozycję ?" titled
    // "Ważne Pytanie"; Yes removes the row from the statement only (the database is not touched)
    // and the total row follows the rows that remain. True when a row went.
    bool Usun_Biezacy();

    // The row of the totals, -1 when there is none.
    int Wiersz_Razem() const;

    // Enter or a double-click on the current row: Start_Rozliczenia "T", Konto_Rozliczenia the
    // row's key (25 characters; the total row gives "R A Z E M") and the card in settle mode.
    // False (nothing set) on an empty statement.
    bool Przygotuj_Karte();

    // The report data of the prints and the notes: the visible rows in key order, the total row
    // last, with the columns KONTO, BILWN ... SALMA (a zero handed over as null), NAZWA, ADR1, ADR2.
    // Without `z_razem` the contractor rows alone (the notes).
    void Dane_Wydruku(platform::memtable::Table& dane, bool z_razem = true) const;

private:
    void Wyczysc();
    void Licz(const Parametry_Zestawienia_Rozrachunkow& p, platform::Money od, platform::Money do_);
    void Przelicz_Razem();

    platform::db::Database& baza_;
    core::Stan_Wspolny& stan_;
    platform::memtable::Table tabela_;
    std::string prefiks_;
    bool policzone_ = false;
};

}  // namespace settlements
