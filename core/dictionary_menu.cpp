/*
 * Holds the table of menu buttons and the registry that links each dictionary window to the
 * function opening it. The menu and the pickers look openers up in the same registry, a picker
 * first translating its dictionary to a window. A null opener means the window is not available at
 * the moment, so callers must test for it.
 */
#include "core/dictionary_menu.h"

#include "core/routines.h"
#include "core/shared_state.h"
#include "core/tform11.h"
#include "core/tform20.h"
#include "core/tform3.h"
#include "core/tform4.h"
#include "core/tform9.h"
#include "platform/text/text.h"

#include <map>

namespace core {
namespace {

// Built on first use, so code that registers a window during static initialisation finds the map
// ready.
std::map<Okno_Slownika, Otwieracz_Okna>& Rejestr()
{
    // The windows of this subsystem's later dictionaries add themselves here as they are built.
    static std::map<Okno_Slownika, Otwieracz_Okna> rejestr = {
        {Okno_Slownika::Plan_Kont, &Otworz_TForm3},
        {Okno_Slownika::Uklady, &Otworz_TForm9},
        {Okno_Slownika::Kontrahenci, &Otworz_TForm11},
        {Okno_Slownika::Struktury, &Otworz_TForm4},
        {Okno_Slownika::Typy_Dokumentow, &Otworz_TForm20},
    };
    return rejestr;
}

}  // namespace

const std::vector<Przycisk_Menu_Slownikow>& Przyciski_Menu_Slownikow()
{
    // The order of the rows is the layout order, which the numbers in the object names do not
    // follow.
    static const std::vector<Przycisk_Menu_Slownikow> przyciski = {
        {"BitBtn1", "Wykaz Kont Roboczych", Okno_Slownika::Plan_Kont},
        {"BitBtn2", "Układy Kakulacyjne", Okno_Slownika::Uklady},
        {"BitBtn4", "Kartoteka Kontrahentów", Okno_Slownika::Kontrahenci},
        {"BitBtn8", "Wykaz Rejestrów VAT", Okno_Slownika::Rejestry_VAT},
        {"BitBtn7", "Wykaz Struktur Kont", Okno_Slownika::Struktury},
        {"BitBtn3", "Klasyfikacja Wydatków", Okno_Slownika::Wydatki},
        {"BitBtn5", "Klasyfikacja Dochodów", Okno_Slownika::Dochody},
        {"BitBtn6", "Oznaczenia Dokumentów", Okno_Slownika::Typy_Dokumentow},
        {"BitBtn12", "Wyjście", std::nullopt},
    };
    return przyciski;
}

std::string Tytul_Menu_Slownikow(const Stan_Wspolny& stan)
{
    // The title has 20 characters, so 42 blanks follow it before the month. The century is fixed:
    // year 24 is shown as 2024.
    return platform::text::pad("Zakładowe Plany Kont", 62) + Nazwa_Miesiaca(stan.Miesiac_Ksiegowy) + "20" +
           Dwie_Cyfry(stan.Rok_Ksiegowy);
}

void Ustaw_Okno_Slownika(Okno_Slownika okno, Otwieracz_Okna otwieracz)
{
    // Replaces an opener already registered for this window, the initial ones included.
    Rejestr()[okno] = std::move(otwieracz);
}

void Usun_Okno_Slownika(Okno_Slownika okno)
{
    Rejestr().erase(okno);
}

// The pointer leads into the registry: it stays valid while other windows are added or removed,
// but not after this one is removed.
const Otwieracz_Okna* Otwieracz_Slownika(Okno_Slownika okno)
{
    const auto it = Rejestr().find(okno);
    // An entry holding an empty opener counts as not registered.
    return it != Rejestr().end() && it->second ? &it->second : nullptr;
}

// Null in two cases: the dictionary has no row in this table, or its window is not registered.
// Wydatki, for example, has a row here but no initial opener, so it gives null until
// Ustaw_Okno_Slownika() adds one.
const Otwieracz_Okna* Otwieracz_Wybieraka(Slownik slownik)
{
    static const std::map<Slownik, Okno_Slownika> okna = {
        {Slownik::Plan_Kont, Okno_Slownika::Plan_Kont},
        {Slownik::Uklady, Okno_Slownika::Uklady},
        {Slownik::Kontrahenci, Okno_Slownika::Kontrahenci},
        {Slownik::Typy_Dokumentow, Okno_Slownika::Typy_Dokumentow},
        {Slownik::Wydatki, Okno_Slownika::Wydatki},
        {Slownik::Dochody, Okno_Slownika::Dochody},
        {Slownik::Rejestry_VAT, Okno_Slownika::Rejestry_VAT},
    };
    const auto it = okna.find(slownik);
    return it == okna.end() ? nullptr : Otwieracz_Slownika(it->second);
}

}  // namespace core
