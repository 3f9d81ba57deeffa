/*
 * Holds the table of the main buttons and derives a button's state and the window caption from the
 * shared state. The window builds its grid from the table, finds its buttons by the names in it
 * and passes its entries back when one is pressed.
 */
#include "core/main_window_buttons.h"

#include "core/routines.h"
#include "platform/text/text.h"

#include <stdexcept>

namespace core {

const std::vector<Przycisk_Glowny>& Przyciski_Glowne()
{
    using S = Stan_Wspolny;
    // Static, so references to entries stay valid for the whole run. BitBtn2 and BitBtn5 open the
    // same module and differ in mode and switch; BitBtn7 and BitBtn3 share one switch and change
    // together.
    static const std::vector<Przycisk_Glowny> przyciski = {
        {"BitBtn1", "Dzienniki Księgowe", Modul::Dzienniki, "", nullptr},
        {"BitBtn2", "System Księga Główna", Modul::Ksiega, "B", &S::SGlo},
        {"BitBtn5", "System Konta Pozabilansowe", Modul::Ksiega, "P", &S::SPoz},
        {"BitBtn4", "System Rozrachunki ", Modul::Rozrachunki, "", &S::SRoz},
        {"BitBtn6", "System Rejestry VAT", Modul::Rejestry_VAT, "", &S::SVat},
        {"BitBtn7", "System Wydatki/Z Budżetowe", Modul::Wydatki, "", &S::SWyd},
        {"BitBtn8", "System Dochody Budżetowe", Modul::Dochody, "", &S::SDoc},
        {"BitBtn10", "System Koszty z.5", Modul::Koszty, "", &S::SKos},
        {"BitBtn3", "Uzgodnienie W/K/I/Z/M", Modul::Uzgodnienie, "", &S::SWyd},
        {"BitBtn11", "Zakładowe Plany Kont", Modul::Plany_Kont, "", nullptr},
        {"BitBtn12", "Funkcje Techniczne", Modul::Funkcje_Techniczne, "", nullptr},
        {"BitBtn9", "Koniec programu", std::nullopt, "", nullptr},
    };
    return przyciski;
}

const Przycisk_Glowny& Przycisk_Glowny_O_Nazwie(std::string_view nazwa)
{
    for (const auto& p : Przyciski_Glowne())
        if (p.nazwa == nazwa)
            return p;
    throw std::out_of_range("Brak przycisku " + std::string(nazwa));
}

bool Przycisk_Wlaczony(const Przycisk_Glowny& p, const Stan_Wspolny& stan)
{
    // The null test must come first: a null member pointer cannot be applied to the state.
    return !p.przelacznik || (stan.*(p.przelacznik)) == "T";
}

std::string Tytul_Okna_Glownego(const Stan_Wspolny& stan)
{
    namespace txt = platform::text;
    // The fixed text has 13 characters, and 13 + 56 = 69, so even an empty name fills the 68 kept
    // and the month starts in the same place.
    const std::string poczatek = "System MOXU: " + txt::trim(stan.nzwskr.str()) + Spacje(56);
    return txt::cut(poczatek, 68) + Nazwa_Miesiaca(stan.Miesiac_Ksiegowy) + "20" + Dwie_Cyfry(stan.Rok_Ksiegowy);
}

std::string Opis_Programu()
{
    // The "\r" breaks become "\n" in the message service before the box is drawn.
    return "MOXU - System Finansowo-Księgowy, wersja 1.0\r\r"
           "Pomoc techniczna: administrator systemu w Twojej jednostce.\r"
           "Zgłoszenia błędów: opisz kroki, komunikat i dołącz plik Log.txt z folderu programu.";
}

}  // namespace core
