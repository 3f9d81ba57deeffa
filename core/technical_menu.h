#pragma once
// The logic of the technical functions menu (TForm7): its buttons in the order of the form, the
// rights check in front of four window buttons and the calendar, and the caption with the system
// month (built by one routine, which the calendar calls again after it moved the month).
#include "core/technical_windows.h"

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace core {

struct Stan_Wspolny;

inline constexpr std::string_view Komunikat_Za_Niskie_Uprawnienia = "Za niskie uprawnienia ... pa,pa ...";

// Who may press a button.
enum class Prawo_Przycisku {
    Kazdy,           // no check
    Tylko_Pelne,     // refused for every level other than 0
    Bez_Poziomu_2,   // refused for level 2 only (the calendar: it limits the moves itself)
};

// What a button does besides its rights check.
enum class Akcja_Przycisku { Okno, Wyjscie, Program_Wysylki };

struct Przycisk_Techniczny {
    std::string_view nazwa;   // the component's name, also the objectName
    std::string_view napis;   // caption, verbatim
    Akcja_Przycisku akcja;
    std::optional<Okno_Techniczne> okno;  // for Akcja_Przycisku::Okno
    Prawo_Przycisku prawo;
};

// The fifteen buttons in the order of the form.
const std::vector<Przycisk_Techniczny>& Przyciski_Techniczne();
const Przycisk_Techniczny* Znajdz_Przycisk_Techniczny(std::string_view nazwa);

// A pure function of the button's right and the operator's access level.
bool Uprawniony(Prawo_Przycisku prawo, int poziom_dostepu);

// The turnover control and the reindexing open over the visible menu; every other window opens
// while the menu is hidden.
bool Otwierane_Nad_Menu(Okno_Techniczne okno);

// "Funkcje Techniczne" padded to 65 characters, the month name of Miesiac_Ksiegowy (with its
// trailing blank), "20" and the two-digit year (characters, never bytes).
std::string Tytul_Menu_Technicznego(const Stan_Wspolny& stan);

// The outside program of "Wyślij plik do autora": the key glimstra of the section Programy of
// setup.ini in `folder`, read when the button is pressed. Only an absolute path to an executable
// file starts, detached and with no arguments; an empty, relative or missing path, or a settings
// file that cannot be read, starts nothing and shows nothing. True when it started.
inline constexpr std::string_view Sekcja_Programow = "Programy";
inline constexpr std::string_view Klucz_Programu_Wysylki = "glimstra";
bool Uruchom_Program_Wysylki(const std::filesystem::path& folder);

}  // namespace core
