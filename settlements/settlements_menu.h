#pragma once
// The logic of the settlements menu TForm54 without a screen: its caption, its six buttons, the
// restore flag the card reads, and the registry of the windows the menu opens besides the card.
//
// The turnover statement TForm55, the listing of entries TForm56 and the transfer order TForm57
// are built apart and register their openers here at program start (Ustaw_Okno_Rozrachunkow);
// until then their buttons say that the window is not available yet.
//
// The windows of the settlements reach the database, the shared state, the account check and the
// pickers through the same context as the ledger's windows (the settlements build on the ledger).
#include "ledger/ledger_context.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class QWidget;

namespace settlements {

using Kontekst_Rozrachunkow = ledger::Kontekst_Ksiegi;

// Tryb_Przywracania: the next card opens in restore mode. The menu sets it before it opens the
// card; the card reads it when it is created and clears it when it closes.
extern bool Tryb_Przywracania;

enum class Okno_Rozrachunkow {
    Zestawienie,     // turnover and balance statement TForm55
    Wydruk_Zapisow,  // listing of entries TForm56
    Przelewy,        // transfer order TForm57
};

enum class Akcja_Menu_Rozrachunkow { Karta, Przywrocenie, Okno, Wyjscie };

struct Przycisk_Rozrachunkow {
    std::string_view nazwa;  // objectName
    std::string_view napis;  // caption
    Akcja_Menu_Rozrachunkow akcja;
    std::optional<Okno_Rozrachunkow> okno;  // for Akcja_Menu_Rozrachunkow::Okno
};

// The six buttons in the order of the window.
const std::vector<Przycisk_Rozrachunkow>& Przyciski_Rozrachunkow();

// "System Rozrachunki" padded with blanks to 55 characters, the name of the system month (with
// its trailing blank), "20" and the year's two digits.
std::string Tytul_Menu_Rozrachunkow(const core::Stan_Wspolny& stan);

// Opens a window modally over `rodzic` and frees it.
using Otwieracz_Okna_Rozrachunkow = std::function<void(Kontekst_Rozrachunkow& kontekst, QWidget* rodzic)>;
void Ustaw_Okno_Rozrachunkow(Okno_Rozrachunkow okno, Otwieracz_Okna_Rozrachunkow otwieracz);
void Usun_Okno_Rozrachunkow(Okno_Rozrachunkow okno);
bool Okno_Rozrachunkow_Dostepne(Okno_Rozrachunkow okno);
// Runs the window's opener; without one shows Komunikat_Niedostepne titled "Informacja". True when
// the window ran.
bool Otworz_Okno_Rozrachunkow(Okno_Rozrachunkow okno, Kontekst_Rozrachunkow& kontekst, QWidget* rodzic);

}  // namespace settlements
