/*
 * Composes the journal menu's texts from the shared state and the list's row. Tytul_Dziennika
 * makes the base title, Tytul_Menu_Dziennika lengthens it to a fixed width and appends the month,
 * and an empty title passes through as empty. Panel_Miesiaca_Menu works apart from them, by
 * comparing the two months.
 */
#include "registration/journal_menu.h"

#include "core/routines.h"
#include "platform/text/text.h"

namespace registration {

namespace text = platform::text;

std::string Tytul_Dziennika(const core::Stan_Wspolny& stan, const Lista_Dziennikow& lista)
{
    const std::string litera = stan.Typ_Dziennika;
    const std::string nazwa = core::Nazwa_Dziennika(litera);
    if (nazwa.empty())
        return {};
    const std::string tytul = text::trim("Dziennik " + nazwa);
    if (litera == "F" || litera == "I")
        return tytul + "  " + text::pad(lista.Konto(), 25) + "-" + text::trim_right(lista.Nazwa());
    return tytul;
}

std::string Tytul_Menu_Dziennika(const core::Stan_Wspolny& stan, const Lista_Dziennikow& lista)
{
    const std::string tytul = Tytul_Dziennika(stan, lista);
    if (tytul.empty())
        return {};
    const std::string miesiac = core::Nazwa_Miesiaca(stan.Miesiac_Roboczy) + "20" + core::Dwie_Cyfry(stan.Rok_Ksiegowy);
    const std::string litera = stan.Typ_Dziennika;
    if (litera == "F" || litera == "I")
        return text::fit(tytul, 60) + miesiac;
    return text::pad(tytul, 50) + miesiac;
}

Panel_Miesiaca Panel_Miesiaca_Menu(const core::Stan_Wspolny& stan)
{
    Panel_Miesiaca p;
    if (stan.Miesiac_Roboczy == stan.Miesiac_Ksiegowy)
        return p;
    const std::string rok = core::Dwie_Cyfry(stan.Rok_Ksiegowy);
    p.widoczny = true;
    // Working month 3 with system month 5 gives "m-c Archiwum"; 6 with 5 gives "m-c Roboczy".
    p.rodzaj = stan.Miesiac_Roboczy < stan.Miesiac_Ksiegowy ? "m-c Archiwum" : "m-c Roboczy";
    p.miesiac_systemu = core::Nazwa_Miesiaca(stan.Miesiac_Ksiegowy) + " 20" + rok;
    p.miesiac_roboczy = core::Nazwa_Miesiaca(stan.Miesiac_Roboczy) + " 20" + rok;
    return p;
}

}  // namespace registration
