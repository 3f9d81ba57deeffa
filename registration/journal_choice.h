#pragma once
// The logic of the journal choice TForm24, without a screen: its caption, its nine journal
// buttons and what pressing one does. The window supplies the two modal steps (the leading-account
// list TForm28 and the journal menu TForm27); tests supply their own.
#include "core/shared_state.h"
#include "registration/journal_list.h"
#include "registration/registration_context.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace registration {

struct Przycisk_Dziennika {
    std::string_view napis;   // caption
    char litera;              // journal letter
    core::Tekst<1> core::Stan_Wspolny::*przelacznik;  // switch of FJ_BAZA enabling it
};

// The nine journal buttons in the window's order (F, S, H, Z, U, R, P, D, I).
const std::vector<Przycisk_Dziennika>& Przyciski_Dziennikow();
// A journal button is enabled only when its switch holds "T" exactly ("t" or a blank do not).
bool Przycisk_Dziennika_Wlaczony(const Przycisk_Dziennika& p, const core::Stan_Wspolny& stan);

// "Wybór Dzienników Księgowych" padded to 55 characters, the name of the system month, "20" and
// the year's two digits.
std::string Tytul_Wyboru_Dziennika(const core::Stan_Wspolny& stan);

class Wybor_Dziennika {
public:
    Wybor_Dziennika(Kontekst_Rejestracji& kontekst, Lista_Dziennikow& lista);

    // The list window over the list (sets or empties Konto_Biezace) and the journal menu.
    std::function<void()> pokaz_liste;
    std::function<void()> pokaz_menu;

    // The journal button of that letter. S, H, Z, U, R, P and D open their one journal; F and I
    // build the list, let the operator pick from it and open the picked journal. Returns true when
    // the journal menu ran.
    bool Dziennik(char litera);

private:
    bool Otworz();

    Kontekst_Rejestracji& k_;
    Lista_Dziennikow& lista_;
};

}  // namespace registration
