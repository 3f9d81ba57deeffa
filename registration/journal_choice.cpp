/*
 * Sets the shared state for the journal the operator picks and then opens it through
 * Otworz_Dziennik. Journals "F" and "I" first fill the list and wait for a leading account; the
 * others go straight on with a fixed one. The state must be complete before Otworz, which passes
 * it on.
 */
#include "registration/journal_choice.h"

#include "core/message_service.h"
#include "core/routines.h"
#include "platform/text/text.h"
#include "registration/journal_lock.h"

namespace registration {

namespace text = platform::text;
using core::Stan_Wspolny;

const std::vector<Przycisk_Dziennika>& Przyciski_Dziennikow()
{
    // The switch is a pointer to a member, so a button reads the value of whichever state it is
    // given at that moment.
    static const std::vector<Przycisk_Dziennika> przyciski = {
        {"Dziennik Finansowy", 'F', &Stan_Wspolny::RFin}, {"Dziennik Sprzedaży", 'S', &Stan_Wspolny::RSpr},
        {"Dziennik Handlowy", 'H', &Stan_Wspolny::RHan},  {"Dziennik Zakupu", 'Z', &Stan_Wspolny::RZak},
        {"Dziennik Usług O.", 'U', &Stan_Wspolny::RUsl},  {"Dziennik Rozliczeń", 'R', &Stan_Wspolny::RRoz},
        {"Dziennik Pozostałe", 'P', &Stan_Wspolny::RPoz}, {"Dziennik Detal", 'D', &Stan_Wspolny::RDet},
        {"Dziennik Inne", 'I', &Stan_Wspolny::Stat},
    };
    return przyciski;
}

bool Przycisk_Dziennika_Wlaczony(const Przycisk_Dziennika& p, const Stan_Wspolny& stan)
{
    return (stan.*p.przelacznik).str() == "T";
}

std::string Tytul_Wyboru_Dziennika(const Stan_Wspolny& stan)
{
    return text::pad("Wybór Dzienników Księgowych", 55) + core::Nazwa_Miesiaca(stan.Miesiac_Ksiegowy) + "20" +
           core::Dwie_Cyfry(stan.Rok_Ksiegowy);
}

Wybor_Dziennika::Wybor_Dziennika(Kontekst_Rejestracji& kontekst, Lista_Dziennikow& lista)
    : k_(kontekst), lista_(lista)
{
}

bool Wybor_Dziennika::Otworz()
{
    return Otworz_Dziennik(k_.baza, k_.stan, pokaz_menu);
}

bool Wybor_Dziennika::Dziennik(char litera)
{
    Stan_Wspolny& s = k_.stan;
    if (litera != 'F' && litera != 'I') {
        // A dot and 24 blanks make the 25 characters of an account; it stands for "no leading
        // account".
        s.Konto_Biezace = "." + std::string(24, ' ');
        s.Typ_Dziennika = std::string(1, litera);
        s.Typ_Konta_Fin = "";
        return Otworz();
    }

    try {
        if (litera == 'F')
            lista_.Lista_Kont_Wiodacych(k_.baza, s.Miesiac_Roboczy);
        else
            lista_.Lista_Dziennikow_Innych(k_.baza);
    } catch (const std::exception& e) {
        // No list, no journal: a partial list would offer the wrong accounts.
        core::Pokaz_Blad_Bazy(e);
        return false;
    }
    // Set before the list is shown, because the list window works with the same shared state.
    s.Typ_Konta_Fin = "";
    s.Typ_Dziennika = std::string(1, litera);
    if (pokaz_liste)
        pokaz_liste();
    // A blank account means nothing was picked, so no journal is opened.
    if (text::trim(s.Konto_Biezace.str()).empty())
        return false;
    // The letter is put in again in case it changed while the list was open.
    s.Typ_Dziennika = std::string(1, litera);
    return Otworz();
}

}  // namespace registration
