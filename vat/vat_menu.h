#pragma once
// What the VAT menu TForm62 shows, without a screen: its caption, its five buttons and the window
// each opens. The register view, the VAT-7 worksheet and the yearly card register their openers
// here as they are built; a button whose window has no opener stands disabled. "Struktura
// Sprzedaży" has no window at all and is always disabled.
#include "core/window_factories.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace core {
struct Stan_Wspolny;
}

namespace vat {

enum class Okno_VAT {
    Rejestry,          // register view TForm63
    Deklaracja,        // VAT-7 worksheet TForm64
    Kartoteka_Roczna,  // yearly VAT-7 card TForm65
};

struct Przycisk_Menu_VAT {
    std::string_view nazwa;          // objectName
    std::string_view napis;          // caption
    std::optional<Okno_VAT> okno;    // none: "Struktura Sprzedaży" or "Wyjście"
    bool wyjscie = false;            // "Wyjście", which closes the menu
};

// The buttons in the order the window lays them out.
const std::vector<Przycisk_Menu_VAT>& Przyciski_Menu_VAT();

// "System Rejestry VAT" padded with blanks to 55 characters, the name of the system month (with
// its trailing blank), "20" and the year's two digits.
std::string Tytul_Menu_VAT(const core::Stan_Wspolny& stan);

// The registry of the menu's windows; each opener creates its window over the menu, shows it
// modally and frees it.
void Ustaw_Okno_VAT(Okno_VAT okno, core::Otwieracz_Okna otwieracz);
void Usun_Okno_VAT(Okno_VAT okno);
// The opener of the window, null while none is registered.
const core::Otwieracz_Okna* Otwieracz_VAT(Okno_VAT okno);

}  // namespace vat
