/*
 * Maps each technical window to the function that opens it, so that this code can open windows
 * built by libraries it does not know. Openers are registered first; a later request runs the
 * registered one or shows a message. The table is shared by the whole process and has no lock.
 */
#include "core/technical_windows.h"

#include "core/message_service.h"

#include <map>

namespace core {
namespace {

std::map<Okno_Techniczne, Otwieracz_Okna>& Tabela()
{
    // A local static is created on first use, so an opener may be registered even from another
    // static object's constructor, whatever the initialisation order.
    static std::map<Okno_Techniczne, Otwieracz_Okna> tabela;
    return tabela;
}

}  // namespace

std::string_view Nazwa_Okna(Okno_Techniczne okno)
{
    switch (okno) {
    case Okno_Techniczne::TForm8: return "TForm8";
    case Okno_Techniczne::TForm73: return "TForm73";
    case Okno_Techniczne::TForm17: return "TForm17";
    case Okno_Techniczne::TForm25: return "TForm25";
    case Okno_Techniczne::TForm74: return "TForm74";
    case Okno_Techniczne::TForm72: return "TForm72";
    case Okno_Techniczne::TForm71: return "TForm71";
    case Okno_Techniczne::TForm22: return "TForm22";
    case Okno_Techniczne::TForm87: return "TForm87";
    case Okno_Techniczne::TForm36: return "TForm36";
    case Okno_Techniczne::TForm91: return "TForm91";
    case Okno_Techniczne::TForm98: return "TForm98";
    case Okno_Techniczne::TForm102: return "TForm102";
    }
    // Only a value outside the enumeration gets here and yields an empty name.
    return {};
}

void Ustaw_Okno_Techniczne(Okno_Techniczne okno, Otwieracz_Okna otwieracz)
{
    // A second registration for the same window replaces the first.
    Tabela()[okno] = std::move(otwieracz);
}

void Usun_Okno_Techniczne(Okno_Techniczne okno)
{
    Tabela().erase(okno);
}

bool Okno_Techniczne_Dostepne(Okno_Techniczne okno)
{
    const auto it = Tabela().find(okno);
    // An entry holding an empty opener counts as unavailable, the same test as in
    // Otworz_Okno_Techniczne.
    return it != Tabela().end() && it->second;
}

void Otworz_Okno_Techniczne(Okno_Techniczne okno, TDataModule1& dm, QWidget* rodzic)
{
    const auto it = Tabela().find(okno);
    if (it != Tabela().end() && it->second)
        it->second(dm, rodzic);
    else
        Pokaz_Informacje(Komunikat_Niedostepne, "Informacja");
}

}  // namespace core
