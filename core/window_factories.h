#pragma once
// The windows the main window opens, one entry per module. Each entry creates its window, shows it
// modally and frees it. A module whose window is not built yet has a stand-in that says so
// ("Ta część programu nie jest jeszcze dostępna ..." titled "Informacja"); the code that builds a
// window replaces its entry with Ustaw_Okno_Modulu at program start.
#include <functional>
#include <string_view>

class QWidget;

namespace core {

class TDataModule1;

enum class Modul {
    Dzienniki,           // journal choice TForm24
    Ksiega,              // ledger menu TForm37 (balance or off-balance ledger, by Tryb_Ksiegi)
    Rozrachunki,         // settlements TForm54
    Rejestry_VAT,        // VAT registers TForm62
    Wydatki,             // budget expenditures TForm44
    Dochody,             // budget revenues TForm48
    Koszty,              // costs TForm75
    Uzgodnienie,         // W/K/I/Z/M reconciliation TForm53
    Plany_Kont,          // dictionary menu TForm2
    Funkcje_Techniczne,  // technical menu TForm7
};

inline constexpr std::string_view Komunikat_Niedostepne = "Ta część programu nie jest jeszcze dostępna ...";

// Opens the module's window modally over `rodzic` and frees it when it closes.
using Otwieracz_Okna = std::function<void(TDataModule1& dm, QWidget* rodzic)>;

// The class name of a module's window ("TForm24"), also its objectName.
std::string_view Nazwa_Okna(Modul modul);

void Ustaw_Okno_Modulu(Modul modul, Otwieracz_Okna otwieracz);
// Puts the stand-in back (tests that replaced an entry).
void Przywroc_Okno_Zastepcze(Modul modul);
void Otworz_Okno_Modulu(Modul modul, TDataModule1& dm, QWidget* rodzic);

}  // namespace core
