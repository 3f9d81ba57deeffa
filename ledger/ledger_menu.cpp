/*
 * Keeps one process-wide table from view to opener and answers the ledger menu's questions from it
 * and from the shared state. Openers are put in and taken out at run time. Asking for a view and
 * opening it both look in the same table, so a view counts as available exactly while it has an
 * opener.
 */
#include "ledger/ledger_menu.h"

#include "core/message_service.h"
#include "core/routines.h"
#include "core/window_factories.h"
#include "platform/text/text.h"

#include <map>

namespace ledger {
namespace {

// The map is built at the first call, so registration works however early in program start it
// comes.
std::map<Widok_Ksiegi, Otwieracz_Widoku>& Widoki()
{
    static std::map<Widok_Ksiegi, Otwieracz_Widoku> widoki;
    return widoki;
}

}  // namespace

const std::vector<Przycisk_Ksiegi>& Przyciski_Ksiegi()
{
    using W = Widok_Ksiegi;
    static const std::vector<Przycisk_Ksiegi> przyciski = {
        {"BitBtn1", "Karta Analitycza Konta", W::Karta},
        {"BitBtn2", "Poszukiwanie wg Kwoty", W::Poszukiwanie},
        {"BitBtn3", "Wydruk Zapisów na Kartach", W::Wydruk_Zapisow},
        {"BitBtn4", "Zestawienie Obrotów i Sald", W::Zestawienie},
        {"BitBtn5", "Zestawienie Dzienników", W::Dzienniki},
        {"BitBtn6", "Bilans", W::Bilans},
        {"BitBtn7", "Zestawienie Statystyczne", W::Statystyka},
        {"BitBtn8", "Wydruk Zapisów Chronolog.", W::Chronologia},
        {"BitBtn9", "Export do BIP", W::BIP},
        {"BitBtn10", "Wyjście", std::nullopt},
    };
    return przyciski;
}

std::string Tytul_Ksiegi(const core::Stan_Wspolny& stan)
{
    const std::string poczatek = stan.Tryb_Ksiegi == "P" ? "System Konta Pozabilansowe " : "System Księga Główna ";
    // Padding and then cutting puts the month name in the same column in both modes: 21 + 43 = 64
    // characters for "B" and 27 + 43 = 70 for "P", both cut to 55.
    return platform::text::cut(poczatek + core::Spacje(43), 55) + core::Nazwa_Miesiaca(stan.Miesiac_Ksiegowy) + "20" +
           core::Dwie_Cyfry(stan.Rok_Ksiegowy);
}

bool BIP_Widoczny(const core::Stan_Wspolny& stan)
{
    return stan.Tryb_Ksiegi == "P";
}

bool Bilans_Dozwolony(Kontekst_Ksiegi& k)
{
    // A context without a Blokada function counts as exclusive access.
    if (!k.Blokada || !k.Blokada())
        return true;
    // This refusal is heard whatever the sound switch says.
    core::Odtworz_Dzwiek("mail.wav");
    core::Pokaz_Informacje(Komunikat_Bilans_Zajety);
    return false;
}

void Ustaw_Widok_Ksiegi(Widok_Ksiegi widok, Otwieracz_Widoku otwieracz)
{
    // An empty opener removes the entry, so the map never holds a function that would throw when
    // called.
    if (otwieracz)
        Widoki()[widok] = std::move(otwieracz);
    else
        Widoki().erase(widok);
}

void Usun_Widok_Ksiegi(Widok_Ksiegi widok)
{
    Widoki().erase(widok);
}

bool Widok_Dostepny(Widok_Ksiegi widok)
{
    return Widoki().count(widok) > 0;
}

bool Otworz_Widok_Ksiegi(Widok_Ksiegi widok, Kontekst_Ksiegi& kontekst, QWidget* rodzic)
{
    const auto it = Widoki().find(widok);
    if (it == Widoki().end()) {
        core::Pokaz_Informacje(core::Komunikat_Niedostepne, "Informacja");
        return false;
    }
    it->second(kontekst, rodzic);
    return true;
}

}  // namespace ledger
