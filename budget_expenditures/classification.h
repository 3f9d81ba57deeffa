#pragma once
// A budget classification (the expenditures' FJ_BWYD, the revenues' FJ_BDOC) as a dictionary of
// the list pattern: chapter, paragraph and position with their names and chapter symbol, and for
// every month a plan, an execution amount and ten group plans. The two tables have the same
// columns and the two dictionaries behave alike; what differs (table, captions, texts, layouts,
// the search, the copy button) is one Konfiguracja_Klasyfikacji, and Klasyfikacja does the rest
// for both:
//
//   - the editor's save (Zapisz_Z_Planem): in edit mode the plan of the system month becomes the
//     exact sum of the ten group plans typed, whatever the plan edit held; a group that is not a
//     number (an empty one included) is refused by name;
//   - the search of the expenditure window (Szukaj) over the masked text "rr-pppp-aa";
//   - the copy of the plans of the month before the working month into it (Kopiuj_Plan), in one
//     transaction, its log lines after the commit.
//
// The 144 amounts are loaded as money and kept out of the grid; a NULL amount stays NULL (an
// empty edit) and every reader takes it as 0.
#include "core/dictionary_list.h"

#include "platform/money/money.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace budget_expenditures {

struct Konfiguracja_Klasyfikacji {
    std::string tabela;              // FJ_BWYD
    core::Slownik wybor;             // the picker it is
    std::string nazwa_okna;          // TForm15
    std::string nazwa_edytora;       // TForm16
    std::string tytul_listy;         // "Klasyfikacja Wydatków Budżetowych"
    std::string tytul_edytora;       // "Korekta Klasyfikacji Budżetowej"
    std::string tytul_planu;         // "Plan Wydatków Budżetowych na miesiąc "
    // Grid captions of ANAL, NAZWA1, NAZWA2, and the grid's widths in pixels of the six columns.
    std::string tytul_anal;
    std::string tytul_nazwa1;
    std::string tytul_nazwa2;
    std::vector<int> szerokosci_siatki;
    std::string w_klasyfikacji;      // "w Klasyfikacji Wydatków Budżetowych" (end of the log lines)
    bool wyszukiwanie = false;       // the search field and "&Szukaj"
    std::string napis_kopii;         // "K&opiuj Plan"
    std::string pytanie_kopii;       // "Czy skopiować Plan Budżetowy Wydatków z zeszłego miesiąca ?"
    std::string komunikat_kopii;     // "Kopiowanie Planu Budżetowego Wydatków zakończone pomyślnie ... "
    std::vector<core::Uklad_Wydruku> wydruki;
    std::string tytul_eksportu;      // "&Export Excel"
    std::string arkusz_eksportu;     // "E&xcel New"
    std::string naglowek_eksportu;
};

// The expenditure classification, TForm15 and TForm16.
const Konfiguracja_Klasyfikacji& Konfiguracja_Wydatkow();

inline constexpr std::string_view Tytul_Pytania_Kopii = "Pytanie";
inline constexpr std::string_view Komunikat_Bez_Miesiaca_Zrodla =
    "Kopiowanie planu z zeszłego miesiąca możliwe jest od lutego ... !!!";
// "Pole Grupa <g> musi być liczbą !!! ..."
std::string Komunikat_Grupy(int grupa);
// The first empty key part of the typed texts, in the order chapter, paragraph, position; empty
// when all three are there.
std::string Komunikat_Pustego_Klucza(const core::Wartosci& wpisane);

// The description of the dictionary; `miesiac` (the system month, 1..12) chooses the amounts the
// editor shows.
core::Opis_Slownika Opis_Klasyfikacji(const Konfiguracja_Klasyfikacji& k, int miesiac);

class Klasyfikacja : public core::Lista_Slownika {
public:
    Klasyfikacja(core::TDataModule1& dm, const Konfiguracja_Klasyfikacji& k);

    const Konfiguracja_Klasyfikacji& Konfiguracja() const { return k_; }
    int Miesiac() const { return miesiac_; }  // the system month the editor shows

    // The sum of the ten group edits of the month, each read in the typed form ("," or "." and
    // at most two decimals); on the first that is not a number its message is shown and
    // zla_grupa names it.
    std::optional<platform::Money> Suma_Grup(const core::Wartosci& wpisane, int& zla_grupa) const;

    // The editor's OK: the books-closed refusal, the empty key parts, and in edit mode the plan
    // of the month put into `wpisane` as the sum of its groups; then Lista_Slownika::Zapisz.
    core::Wynik_Zapisu Zapisz_Z_Planem(core::Wartosci& wpisane, int& zla_grupa);

    // "&Szukaj" with the 10-character masked text "rr-pppp-aa": the three parts at their places,
    // each without its blanks (an empty part matches all); the list moves to the first row in
    // key order whose chapter, paragraph and position start with them. False (the position kept)
    // when nothing was typed or nothing matches.
    bool Szukaj(std::string_view tekst);

    // The copy of the plans: month s = working month - 1 into t = working month for every row
    // (plan, execution and ten groups; NULL as 0), after the question; one transaction, retried
    // on an update conflict. `postep` gets the counter per row (1..100, wrapping). The list is
    // reloaded on its row, then the closing message and one log line per row. False when nothing
    // was copied (no source month, answered No, or the error shown).
    bool Kopiuj_Plan(const std::function<void(int)>& postep = {});

private:
    const Konfiguracja_Klasyfikacji& k_;
    int miesiac_;
};

}  // namespace budget_expenditures
