#pragma once
#include "core/picker_protocol.h"
// What the dictionary menu TForm2 shows, without a screen: its caption, its nine buttons and the
// window each opens. A dictionary window is registered here by the code that builds it; until
// then its button is disabled.
#include "core/window_factories.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace core {

struct Stan_Wspolny;

enum class Okno_Slownika {
    Plan_Kont,         // TForm3
    Uklady,            // TForm9
    Kontrahenci,       // TForm11
    Rejestry_VAT,      // TForm13
    Struktury,         // TForm4
    Wydatki,           // TForm15
    Dochody,           // TForm18
    Typy_Dokumentow,   // TForm20
};

struct Przycisk_Menu_Slownikow {
    std::string_view nazwa;              // objectName
    std::string_view napis;              // caption, as the users know it
    std::optional<Okno_Slownika> okno;   // none: "Wyjście", which closes the menu
};

// The buttons in the order the window lays them out.
const std::vector<Przycisk_Menu_Slownikow>& Przyciski_Menu_Slownikow();

// "Zakładowe Plany Kont" padded with blanks to 62 characters, the name of the system month (with
// its trailing blank), "20" and the year's two digits.
std::string Tytul_Menu_Slownikow(const Stan_Wspolny& stan);

// The registry of the dictionary windows (the chart of accounts is registered from the start).
void Ustaw_Okno_Slownika(Okno_Slownika okno, Otwieracz_Okna otwieracz);
void Usun_Okno_Slownika(Okno_Slownika okno);
// The opener of the window, null while none is registered.
const Otwieracz_Okna* Otwieracz_Slownika(Okno_Slownika okno);
// The window that serves a picker of this dictionary, when it is built; none otherwise.
const Otwieracz_Okna* Otwieracz_Wybieraka(Slownik slownik);

}  // namespace core
