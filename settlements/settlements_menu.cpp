/*
 * Holds the settlements menu's button table, its caption and a registry that maps each window to
 * the function opening it. Registration fills the map, and Otworz_Okno_Rozrachunkow looks the
 * opener up at the moment of use, so a later registration replaces an earlier one. The registry
 * and Tryb_Przywracania are state shared by the whole process and have no locking.
 */
#include "settlements/settlements_menu.h"

#include "core/message_service.h"
#include "core/routines.h"
#include "core/window_factories.h"
#include "platform/text/text.h"

#include <map>

namespace settlements {

bool Tryb_Przywracania = false;

namespace {

// A function-local static is built on first use, so registering works even during the start-up of
// other static objects.
std::map<Okno_Rozrachunkow, Otwieracz_Okna_Rozrachunkow>& Rejestr()
{
    static std::map<Okno_Rozrachunkow, Otwieracz_Okna_Rozrachunkow> r;
    return r;
}

}  // namespace

const std::vector<Przycisk_Rozrachunkow>& Przyciski_Rozrachunkow()
{
    using A = Akcja_Menu_Rozrachunkow;
    // A row with A::Okno must name its window, because TForm54 dereferences that optional without
    // a test.
    static const std::vector<Przycisk_Rozrachunkow> p = {
        {"BitBtn1", "Rozliczenie Kart Kontrahentów", A::Karta, std::nullopt},
        {"BitBtn2", "Zestawienie Obrotów i Sald", A::Okno, Okno_Rozrachunkow::Zestawienie},
        {"BitBtn4", "Wydruk Zapisów na Kartach", A::Okno, Okno_Rozrachunkow::Wydruk_Zapisow},
        {"BitBtn8", "Przelewy Bankowe", A::Okno, Okno_Rozrachunkow::Przelewy},
        {"BitBtn7", "Przywrócenie Rozliczeń", A::Przywrocenie, std::nullopt},
        {"BitBtn12", "Wyjście", A::Wyjscie, std::nullopt},
    };
    return p;
}

std::string Tytul_Menu_Rozrachunkow(const core::Stan_Wspolny& stan)
{
    return platform::text::fit("System Rozrachunki", 55) + core::Nazwa_Miesiaca(stan.Miesiac_Ksiegowy) + "20" +
           core::Dwie_Cyfry(stan.Rok_Ksiegowy);
}

void Ustaw_Okno_Rozrachunkow(Okno_Rozrachunkow okno, Otwieracz_Okna_Rozrachunkow otwieracz)
{
    Rejestr()[okno] = std::move(otwieracz);
}

void Usun_Okno_Rozrachunkow(Okno_Rozrachunkow okno)
{
    Rejestr().erase(okno);
}

bool Okno_Rozrachunkow_Dostepne(Okno_Rozrachunkow okno)
{
    const auto it = Rejestr().find(okno);
    // An entry holding an empty std::function counts as unavailable, just like no entry.
    return it != Rejestr().end() && it->second;
}

bool Otworz_Okno_Rozrachunkow(Okno_Rozrachunkow okno, Kontekst_Rozrachunkow& kontekst, QWidget* rodzic)
{
    const auto it = Rejestr().find(okno);
    if (it == Rejestr().end() || !it->second) {
        core::Pokaz_Informacje(core::Komunikat_Niedostepne, "Informacja");
        return false;
    }
    // The copy keeps the callable alive if the opener replaces or removes its own registry entry
    // while it runs.
    const Otwieracz_Okna_Rozrachunkow otworz = it->second;
    otworz(kontekst, rodzic);
    return true;
}

}  // namespace settlements
