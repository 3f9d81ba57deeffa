#pragma once
// The logic of the journal menu TForm27, without a screen: its caption and its month panel.
#include "core/shared_state.h"
#include "registration/journal_list.h"

#include <string>

namespace registration {

// The journal's title (the prints' "kto"): outside F and I "Dziennik " + the trimmed journal
// name; in F and I that text, two blanks, the list row's konto (25 characters, blank-padded), "-"
// and its nazwa without trailing blanks. Empty for a letter that is no journal.
std::string Tytul_Dziennika(const core::Stan_Wspolny& stan, const Lista_Dziennikow& lista);

// Outside F and I: "Dziennik " + the journal's name, trimmed, padded to 50 characters; in F and
// I: "Dziennik " + trimmed name, two blanks, the list row's konto, "-" and its nazwa, padded or cut
// to 60; then the name of the working month, "20" and the year's two digits. Empty for a letter
// that is no journal.
std::string Tytul_Menu_Dziennika(const core::Stan_Wspolny& stan, const Lista_Dziennikow& lista);

// The panel shown while the working month is not the system month.
struct Panel_Miesiaca {
    bool widoczny = false;
    std::string rodzaj;            // "m-c Archiwum" (earlier) or "m-c Roboczy" (later)
    std::string miesiac_systemu;   // month name of Miesiac_Ksiegowy + " 20" + year
    std::string miesiac_roboczy;   // the same of Miesiac_Roboczy
};
Panel_Miesiaca Panel_Miesiaca_Menu(const core::Stan_Wspolny& stan);

}  // namespace registration
