/*
 * Keeps one map, shared by the whole program, from a module to the function that opens its window.
 * Ustaw_Okno_Modulu sets an entry, Przywroc_Okno_Zastepcze erases it, and Otworz_Okno_Modulu calls
 * it or shows a message when there is none.
 */
#include "core/window_factories.h"

#include "core/message_service.h"

#include <map>

namespace core {
namespace {

void Okno_Zastepcze(TDataModule1&, QWidget*)
{
    Pokaz_Informacje(Komunikat_Niedostepne, "Informacja");
}

std::map<Modul, Otwieracz_Okna>& Tabela()
{
    // Built on the first call, so an entry can be set even while other static objects are still
    // being initialised.
    static std::map<Modul, Otwieracz_Okna> tabela;
    return tabela;
}

}  // namespace

std::string_view Nazwa_Okna(Modul modul)
{
    switch (modul) {
    case Modul::Dzienniki: return "TForm24";
    case Modul::Ksiega: return "TForm37";
    case Modul::Rozrachunki: return "TForm54";
    case Modul::Rejestry_VAT: return "TForm62";
    case Modul::Wydatki: return "TForm44";
    case Modul::Dochody: return "TForm48";
    case Modul::Koszty: return "TForm75";
    case Modul::Uzgodnienie: return "TForm53";
    case Modul::Plany_Kont: return "TForm2";
    case Modul::Funkcje_Techniczne: return "TForm7";
    }
    // Reached only by a value outside the enumeration, which gets an empty name.
    return {};
}

void Ustaw_Okno_Modulu(Modul modul, Otwieracz_Okna otwieracz)
{
    Tabela()[modul] = std::move(otwieracz);
}

void Przywroc_Okno_Zastepcze(Modul modul)
{
    Tabela().erase(modul);
}

void Otworz_Okno_Modulu(Modul modul, TDataModule1& dm, QWidget* rodzic)
{
    const auto it = Tabela().find(modul);
    // An entry may hold an empty function, and calling that would throw std::bad_function_call, so
    // it counts as no entry.
    if (it != Tabela().end() && it->second)
        it->second(dm, rodzic);
    else
        Okno_Zastepcze(dm, rodzic);
}

}  // namespace core
