#pragma once
// Zestawienie_Dochodow: the revenue turnover-and-balance statement of TForm50 without a screen.
//
// For one month m and a range of chapter + paragraph keys it puts into one in-memory table, one
// row per key (mode "A": chapter + paragraph + position; mode "S": chapter + paragraph):
//   bilwn  the execution of month m of the revenue classification (BIL_MA<m>; 0 "wg grupy")
//   bilma  the plan of month m (BIL_WN<m>, or "wg grupy" GR<m><g>)
//   miewn  the revenue of month m booked on the sub-accounts of the budget account (debit minus
//          credit turnover of FJ_OBR)
//   narwn  the revenue of months 1..m, plus bilwn;  narma = bilma;  salma = narma - narwn
//   miema, salwn  always 0
// with the names of the classification, the chapter symbol nazwd, the division dzialb and the
// paragraph paragb, closed by the total row "R A Z E M" (always last), in mode "S" optionally
// with chapter subtotals, and the control sum the RB-27 print carries.
//
// In mode "S" with the parameter selection the revenue is summed instead from the bank accounts
// of the chosen pages (each with its own structure and group filter), less the exclusion list;
// no plan rows are made then.
//
// The four range edits are trimmed once and those texts serve every test (plans, turnovers and
// the parameter selection alike). A failed read shows the error and leaves the statement empty
// with the control sum 0: a partial statement is never printed or reported.
// Amounts are exact money; the control sum is integer arithmetic.
#include "budget_expenditures/budget_account_page.h"
#include "platform/db/db.h"
#include "platform/memtable/table.h"
#include "platform/os/progress_counter.h"
#include "platform/report/report.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class QWidget;

namespace core {
struct Stan_Wspolny;
}

namespace budget_revenues {

struct Parametry_Zestawienia_Dochodow {
    std::string tryb = "A";   // "A" analytic, "S" synthetic
    int miesiac = 1;          // 1..12
    std::string konto;        // "Konto budżet", as typed
    std::string analityka = "99";
    bool analityka_widoczna = false;  // "Analityka" is shown (it then goes into the print's "kto")
    std::string rozdzial_od, paragraf_od, rozdzial_do, paragraf_do;  // as typed
    bool wg_grupy = false;
    int grupa = 1;            // 0..9
    bool bez_przekazania = false;
    bool miedzysumy = false;           // mode "S" only
    bool wybor_parametrow = false;     // mode "S" only
    bool wykluczenia = false;          // with the parameter selection only
    std::string lista_wykluczen;       // the exclusion list, line by line "Konto;Gr;Rozdz;Parag"
    std::vector<budget_expenditures::Wybor_Konta_Budzetowego> strony;  // the pages, in page order
};

// An exclusion entry: each part trimmed; characters missing from a short line read as empty.
struct Wykluczenie {
    std::string konto, grupa, rozdzial, paragraf;
};
std::vector<Wykluczenie> Czytaj_Wykluczenia(std::string_view lista);

// The revenue bank accounts of the parameter selection: the FJ_STRU accounts beginning "13" whose
// upper-cased TYPS is "D", in account order, the first ten.
std::vector<std::string> Konta_Bankowe_Dochodow(platform::db::Database& baza);
inline constexpr int Stron_Kont = 10;

// The statement print layouts by "Format Wydruku".
inline constexpr const char* Formaty_Wydruku[] = {"A4 ", "A3 ciągły", "A3 pojedynczy"};
std::string Uklad_Zestawienia(std::string_view format);

class Zestawienie_Dochodow {
public:
    Zestawienie_Dochodow(platform::db::Database& baza, core::Stan_Wspolny& stan);

    platform::memtable::Table& Tabela() { return tabela_; }
    const platform::memtable::Table& Tabela() const { return tabela_; }
    // The control sum of the last run (with or without subtotals): "kontrol" of the RB-27 print.
    std::int64_t Suma_Kontrolna() const { return suma_kontrolna_; }

    // Called per turnover row read and per completed row with the bar's position (1..100, wrapping).
    std::function<void(int pozycja)> Postep;

    enum class Wynik { Pominieta, Policzona, Blad };
    // "&Start". Pominieta (nothing changed) when the start key is above the end key.
    Wynik Licz(const Parametry_Zestawienia_Dochodow& p);

    // What the outputs are labelled with: the last run, or before any the window's opening values.
    void Ustaw_Etykiety(const Parametry_Zestawienia_Dochodow& p) { etykiety_ = p; }
    const Parametry_Zestawienia_Dochodow& Etykiety() const { return etykiety_; }

    // What the RB-27S package reads besides the rows: "Narastająco"/"Miesięcznie" and
    // "bez grafiki"/"z grafiką" (true when ticked), kept here by the window.
    bool miesiecznie = false;
    bool z_grafika = false;

    // "01-0830-01" (mode "A"), "01-0830" (mode "S"), "01-SSSS", "R A Z E M".
    std::string Klucz_Wyswietlany(int wiersz) const;
    // A grid cell: the key as above, amounts empty when 0, texts as stored.
    std::string Tekst_Komorki(int wiersz, int kolumna) const;

    // "Marzec  2024"
    std::string Od() const;
    // "Konto Budżetowe : [133]", or with "Analityka" shown "Konto Budżetowe : [133/99]".
    std::string Kto() const;
    // The "&Export Excel" title, cut to 100 characters.
    std::string Tytul_Eksportu() const;

    // The fourteen values per row of every print of the statement (statement and RB-27 layouts).
    void Dane_Wydruku(platform::memtable::Table& dane) const;
    // The RB-27 header ("kontrol", "dataMax" and Naglowek_RB); xml.ini is created when missing.
    platform::report::Parameters Parametry_RB27() const;

    // "&Drukuj" in a "Format Wydruku", "&Rb-27" with or without "RB-27 Samorządowe", "&Export
    // Excel". True (a path) when done; failures are shown.
    bool Drukuj(std::string_view format, QWidget* rodzic = nullptr) const;
    bool Drukuj_RB27(bool samorzadowe, QWidget* rodzic = nullptr) const;
    std::optional<std::filesystem::path> Eksportuj() const;

private:
    struct Klasyfikacja;
    void Plan(platform::db::Transaction& tr, const Parametry_Zestawienia_Dochodow& p, Klasyfikacja& k);
    void Obroty(platform::db::Transaction& tr, const Parametry_Zestawienia_Dochodow& p);
    void Parametry(platform::db::Transaction& tr, const Parametry_Zestawienia_Dochodow& p);
    void Dodaj_Plan(const std::string& klucz, platform::Money wykonanie, platform::Money plan);
    void Dodaj_Obroty(const std::string& klucz, platform::Money miesiac, platform::Money narastajaco);
    void Uzupelnij(const Parametry_Zestawienia_Dochodow& p, const Klasyfikacja& k);
    int Krok();

    platform::db::Database& baza_;
    core::Stan_Wspolny& stan_;
    platform::memtable::Table tabela_;
    std::int64_t suma_kontrolna_ = 0;
    Parametry_Zestawienia_Dochodow etykiety_;
    std::string od_, do_;  // the trimmed range keys of the run
    platform::os::Progress_Counter pasek_;
};

}  // namespace budget_revenues
