/*
 * Keeps a registry from window kind to opener function: Ustaw_Okno_Dziennika fills it, and the
 * menus ask it whether a window is available or have it opened.
 */
#include "registration/journal_windows.h"

#include <map>

namespace registration {
namespace {

std::map<Okno_Dziennika, Otwieracz_Okna_Dziennika>& Tabela()
{
    // Created on first use, so registering works even during static initialisation.
    static std::map<Okno_Dziennika, Otwieracz_Okna_Dziennika> tabela;
    return tabela;
}

}  // namespace

void Ustaw_Okno_Dziennika(Okno_Dziennika okno, Otwieracz_Okna_Dziennika otwieracz)
{
    // An empty function is never stored, so an entry found in the map can be called.
    if (otwieracz)
        Tabela()[okno] = std::move(otwieracz);
    else
        Tabela().erase(okno);
}

void Usun_Okno_Dziennika(Okno_Dziennika okno)
{
    Tabela().erase(okno);
}

bool Okno_Dziennika_Dostepne(Okno_Dziennika okno)
{
    return Tabela().contains(okno);
}

bool Otworz_Okno_Dziennika(Okno_Dziennika okno, Kontekst_Rejestracji& kontekst, Lista_Dziennikow& lista,
                           QWidget* rodzic)
{
    const auto it = Tabela().find(okno);
    if (it == Tabela().end())
        return false;
    it->second(kontekst, lista, rodzic);
    return true;
}

}  // namespace registration
