#pragma once
// What the main window (TForm1) shows, without a screen: its caption and its twelve buttons, with
// the module each opens, the ledger mode it sets first and the module switch of FJ_BAZA that
// enables it.
#include "core/shared_state.h"
#include "core/window_factories.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace core {

struct Przycisk_Glowny {
    std::string_view nazwa;    // objectName: "BitBtn1" .. "BitBtn12"
    std::string_view napis;    // caption, as the users know it (trailing blank included)
    std::optional<Modul> modul;  // the window it opens (none for "Koniec programu")
    std::string_view tryb_ksiegi;  // Tryb_Ksiegi set before opening ("B", "P" or nothing)
    // The module switch that enables the button (none: always enabled).
    Tekst<1> Stan_Wspolny::*przelacznik = nullptr;
};

// The buttons in the order the window lays them out.
const std::vector<Przycisk_Glowny>& Przyciski_Glowne();
const Przycisk_Glowny& Przycisk_Glowny_O_Nazwie(std::string_view nazwa);

// A button is enabled unless its switch is other than "T" ("t", blank or empty disable it).
bool Przycisk_Wlaczony(const Przycisk_Glowny& p, const Stan_Wspolny& stan);

// "System MOXU: " + trimmed nzwskr + 56 blanks, cut to 68 characters, then the name of the
// system month and "20" + the year's two digits.
std::string Tytul_Okna_Glownego(const Stan_Wspolny& stan);

// The text of "O Programie ...".
std::string Opis_Programu();

}  // namespace core
