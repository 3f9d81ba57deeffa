#pragma once
// The logic of the trial balance window TForm38 without a screen: its caption, its statement
// table and the computation of "&Start" over FJ_OBR with the account check, and what Enter on a
// row hands to the analytic card. The print and the exports are in trial_balance_output.h.
//
// The statement table (one row per key, then the totals row "R A Z E M", which always stays last):
//   konto  text 25  "Konto"       bilwn, bilma  "BO [WN]", "BO [MA]"
//   miewn, miema    "Mie [WN]", "Mie [MA]"      narwn, narma  "Nar [WN]", "Nar [MA]"
//   salwn, salma    "Sal [WN]", "Sal [MA]"      nazwa  text 60  "Nazwa"
//   rodkon text 1   "Rodz.konta" (filled only by the JPK_KR preparation)
// Amounts are exact; a non-zero amount shows as "1 234,50", a zero as an empty cell.
#include "ledger/ledger_context.h"
#include "ledger/trial_balance_engine.h"
#include "platform/memtable/table.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace ledger {

// The highlighted columns of the grid.
inline const std::vector<std::string> Kolumny_Wyroznione = {"konto", "miewn", "miema", "salwn", "salma"};
// The amount columns, in table order.
inline const std::vector<std::string> Kolumny_Kwot = {"bilwn", "bilma", "miewn", "miema",
                                                      "narwn", "narma", "salwn", "salma"};

// "Zestawienie Obrotów i Sald   " + "Konta Bilansowe" (mode "B") or "Konta Pozabilansowe" (mode
// "P"), padded and cut to 100 characters, then the name of the system month, "20" and the year.
std::string Tytul_Zestawienia(const core::Stan_Wspolny& stan);
// "Persaldo = " and the amount with thousands separated and two decimals.
std::string Tekst_Persalda(platform::Money persaldo);

// What a statement was computed with: its inputs and its kinds. Only a statement computed whole
// carries them; the checks of the files written from it read these, never the window's inputs.
struct Parametry_Liczenia {
    Parametry_Zestawienia parametry;
    Filtr_Rodzaju filtr = Filtr_Rodzaju::Bilansowe;
};

class Zestawienie_Obrotow_I_Sald {
public:
    explicit Zestawienie_Obrotow_I_Sald(Kontekst_Ksiegi& kontekst);

    platform::memtable::Table& Tabela() { return tabela_; }
    const platform::memtable::Table& Tabela() const { return tabela_; }
    // The "Persaldo = ..." label; empty while there is no statement.
    const std::string& Persaldo() const { return persaldo_; }
    Kontekst_Ksiegi& Kontekst() { return k_; }

    // Where the turnover rows come from (FJ_OBR in the computation's transaction); tests wrap it.
    std::function<std::unique_ptr<Zrodlo_Obrotow>(platform::db::Transaction&)> Zrodlo;
    // Called once per row read with the progress bar's position.
    Postep_Zestawienia Postep;

    enum class Wynik {
        Pominiety,  // bounds or month range invalid: nothing changed, nothing shown
        Policzony,
        Blad,       // the error shown; the statement and the label emptied
    };
    // "&Start": the statement of the ledger mode's kinds, with the account names when asked.
    Wynik Start(const Parametry_Zestawienia& parametry, bool z_nazwami);
    // The same with any kind filter (the JPK_KR preparation passes "every kind but P").
    Wynik Start(const Parametry_Zestawienia& parametry, bool z_nazwami, Filtr_Rodzaju filtr);

    // The JPK_KR preparation: every account but the off-balance ones, each its own row (bounds
    // "0" and "A", 25 asterisks) for `miesiac` without a range, with the name and the kind of each
    // account from the full account check in description mode. No totals row, no "Persaldo", no
    // sound: the file is written next. A failed read shows its error and leaves the statement
    // empty.
    Wynik Przygotuj_JPK_KR(int miesiac);

    // The inputs of the statement now shown; none while there is none or after a failed
    // computation.
    const std::optional<Parametry_Liczenia>& Policzone_Z() const { return policzone_; }

    // Enter or a double-click on the current row: Konto_Karty := its key (25 characters; the
    // totals row gives "R A Z E M"), Start_Karty := "T", Tryb_Karty := "T". False (nothing set)
    // on an empty statement.
    bool Przygotuj_Karte();

    // The row of the totals, -1 when there is none.
    int Wiersz_Razem() const;

private:
    void Wyczysc();
    void Wypelnij(const Zestawienie& z, bool z_razem);
    // The read of FJ_OBR through the engine; throws on a failed read.
    Zestawienie Licz(const Parametry_Zestawienia& p, Filtr_Rodzaju filtr, bool z_nazwami, bool druga_faza);

    Kontekst_Ksiegi& k_;
    platform::memtable::Table tabela_;
    std::string persaldo_;
    std::optional<Parametry_Liczenia> policzone_;
};

}  // namespace ledger
