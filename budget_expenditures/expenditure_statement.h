#pragma once
// Zestawienie_Wydatkow: the analytic statement of budget expenditures for one month (the window
// TForm46 "Zestawienie Obrotów i Sald") without a screen. One row per key of the expenditure
// classification (chapter 2 + paragraph 4 + position 2 run together) within a range of chapters
// and paragraphs, with
//   bilwn  the plan of the month          bilma  the classification's execution of the month
//   miema  the expenditure of the month   narma  bilma + the expenditure of months 1..m
//   narwn  = bilwn                        salwn  narwn - narma (negative when the plan is exceeded)
//   miewn, salma  always 0
// closed by the total row "R A Z E M" (total_row.h), which stays last whatever the keys hold.
//
// The plan comes from the classification (BIL_WN<m>/BIL_MA<m>, or GR<m><g> and 0 "wg grupy"), or,
// with setup.ini plan "T", from the debit turnovers (opening balance included) of the plan
// accounts 980, 981 and 982, each read at its own structure; the expenditure is the credit minus
// the debit turnover of every FJ_OBR account beginning with the budget account, read at the
// budget account's structure. Amounts are exact money; the statement only reads.
//
// The four range fields are trimmed once, and those texts serve the range check and every range
// test. A failed read shows the error and leaves the statement empty, without the sound.
#include "core/shared_state.h"
#include "platform/db/db.h"
#include "platform/memtable/table.h"

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

class QWidget;

namespace budget_expenditures {

struct Parametry_Zestawienia_Wydatkow {
    int miesiac = 1;                 // 1..12
    std::string konto;               // "Konto budżet", as typed
    std::string analityka = "99";    // "Analityka", as typed; "99" = every code
    bool analityka_widoczna = true;  // the analytic field is shown (the print's "kto" names it)
    std::string rozdzial_od, paragraf_od, rozdzial_do, paragraf_do;  // as typed
    bool bez_zasilenia = false;
    bool wg_grupy = false;
    int grupa = 1;  // 0..9
};

// The three print layouts of "Format Wydruku", in the radio group's order.
enum class Format_Zestawienia_Wydatkow { A4, A3_Ciagly, A3_Pojedynczy };
// "A4 ", "A3 ciągły", "A3 pojedynczy"
const std::vector<std::string>& Formaty_Zestawienia_Wydatkow();
// "BudZea", "BudZea1", "BudZea2"
std::string Uklad_Zestawienia_Wydatkow(Format_Zestawienia_Wydatkow format);

// "Zestawienie Obrotów i Sald Wydatków Budżetowych Analitycznie" padded to 100, the system month's
// name, "20" and the year.
std::string Tytul_Zestawienia_Wydatkow(const core::Stan_Wspolny& stan);

// The key as shown: "01-4210-01", the total row "R A Z E M".
std::string Klucz_Wyswietlany(std::string_view konto);

class Zestawienie_Wydatkow {
public:
    Zestawienie_Wydatkow(platform::db::Database& baza, core::Stan_Wspolny& stan);

    platform::memtable::Table& Tabela() { return tabela_; }
    const platform::memtable::Table& Tabela() const { return tabela_; }

    // Called once per turnover row read and once per completed row, with the bar's position
    // (1..100, wrapping).
    std::function<void(int pozycja)> Postep;

    enum class Wynik {
        Pominiety,  // the range's start lies above its end: nothing changed
        Policzony,
        Blad,       // the error shown, the statement empty
    };
    Wynik Start(const Parametry_Zestawienia_Wydatkow& p);

    // What the outputs are labelled with: the last build's selection, or before any the one set
    // here (the window's opening values).
    void Ustaw_Etykiety(const Parametry_Zestawienia_Wydatkow& p) { etykiety_ = p; }
    const Parametry_Zestawienia_Wydatkow& Etykiety() const { return etykiety_; }

    // "Marzec  2024"
    std::string Od() const;
    // "Konto Budżetowe : [130/99]  Grupa 3"
    std::string Kto() const;
    // "Zestawienie Obrotów i Sald dla Wydatków dla konta [130] za Marzec  2024" (before its cut)
    std::string Tytul_Eksportu() const;

    // The eleven values per row the print receives: konto as shown, the eight amounts (null when
    // 0), "nazwy" = nazwa + "-" + nazw2, and nazw2.
    void Dane_Wydruku(platform::memtable::Table& dane) const;
    // The grid's columns for "&Export Excel": konto as shown, the amounts, "Nazwa Pozycji",
    // "Nazwa Paragrafu".
    void Dane_Siatki(platform::memtable::Table& dane) const;
    // The table's columns for "E&xcel New": konto as shown and every amount as a number, 0 included.
    void Dane_Zbioru(platform::memtable::Table& dane) const;

    bool Drukuj(Format_Zestawienia_Wydatkow format, QWidget* rodzic = nullptr) const;
    std::optional<std::filesystem::path> Eksportuj() const;
    std::optional<std::filesystem::path> Eksportuj_Nowe(std::string_view tytul_okna, bool podglad,
                                                        QWidget* rodzic = nullptr) const;

private:
    platform::db::Database& baza_;
    core::Stan_Wspolny& stan_;
    platform::memtable::Table tabela_;
    Parametry_Zestawienia_Wydatkow etykiety_;
};

}  // namespace budget_expenditures
