/*
 * Keeps a table from window identifiers to opener functions, so menus can open windows without
 * knowing their classes. Openers are registered first, and Otworz_Okno_Budzetu() later looks one
 * up and runs it, or informs the user when there is none.
 */
#include "budget_expenditures/budget_windows.h"

#include "core/message_service.h"
#include "core/window_factories.h"

#include <map>

namespace budget_expenditures {
namespace {

// The table is created on first use, so registering works even during static initialisation of
// another source file.
std::map<Okno_Budzetu, Otwieracz_Okna_Budzetu>& Tabela()
{
    static std::map<Okno_Budzetu, Otwieracz_Okna_Budzetu> tabela;
    return tabela;
}

}  // namespace

std::string_view Nazwa_Okna_Budzetu(Okno_Budzetu okno)
{
    switch (okno) {
    case Okno_Budzetu::TForm45: return "TForm45";
    case Okno_Budzetu::TForm46: return "TForm46";
    case Okno_Budzetu::TForm47: return "TForm47";
    case Okno_Budzetu::TForm49: return "TForm49";
    case Okno_Budzetu::TForm50: return "TForm50";
    case Okno_Budzetu::TForm51: return "TForm51";
    case Okno_Budzetu::TForm52: return "TForm52";
    case Okno_Budzetu::TForm76: return "TForm76";
    case Okno_Budzetu::TForm77: return "TForm77";
    case Okno_Budzetu::TForm90: return "TForm90";
    case Okno_Budzetu::TForm95: return "TForm95";
    }
    // Reached only for a value outside the enumeration; the result is then an empty view.
    return {};
}

void Ustaw_Okno_Budzetu(Okno_Budzetu okno, Otwieracz_Okna_Budzetu otwieracz)
{
    // A second registration replaces the first. An empty function may be stored, but it counts as
    // unavailable.
    Tabela()[okno] = std::move(otwieracz);
}

void Usun_Okno_Budzetu(Okno_Budzetu okno)
{
    Tabela().erase(okno);
}

bool Okno_Budzetu_Dostepne(Okno_Budzetu okno)
{
    const auto it = Tabela().find(okno);
    return it != Tabela().end() && it->second;
}

bool Otworz_Okno_Budzetu(Okno_Budzetu okno, core::TDataModule1& dm, QWidget* rodzic)
{
    const auto it = Tabela().find(okno);
    if (it == Tabela().end() || !it->second) {
        core::Pokaz_Informacje(core::Komunikat_Niedostepne, "Informacja");
        return false;
    }
    // A copy: the opener may be replaced while its window is open.
    const Otwieracz_Okna_Budzetu otwieracz = it->second;
    otwieracz(dm, rodzic);
    return true;
}

}  // namespace budget_expenditures
