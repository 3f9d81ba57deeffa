/*
 * Keeps one map of window openers for the VAT menu, beside its fixed button list and caption.
 * Ustaw_Okno_VAT and Usun_Okno_VAT change the map and Otwieracz_VAT looks into it, so the answer
 * for a window depends on what has been registered up to that moment.
 */
#include "vat/vat_menu.h"

#include "core/routines.h"
#include "core/shared_state.h"
#include "platform/text/text.h"

#include <map>

namespace vat {
namespace {

std::map<Okno_VAT, core::Otwieracz_Okna>& Rejestr()
{
    // Built on the first call, so a registration made during another source file's static
    // initialisation already finds a usable map.
    static std::map<Okno_VAT, core::Otwieracz_Okna> rejestr;
    return rejestr;
}

}  // namespace

const std::vector<Przycisk_Menu_VAT>& Przyciski_Menu_VAT()
{
    static const std::vector<Przycisk_Menu_VAT> przyciski = {
        {"BitBtn1", "Rejestry VAT", Okno_VAT::Rejestry},
        {"BitBtn2", "Deklaracja VAT-7", Okno_VAT::Deklaracja},
        {"BitBtn3", "Kartoteka Roczna VAT", Okno_VAT::Kartoteka_Roczna},
        {"BitBtn4", "Struktura Sprzedaży", std::nullopt},
        {"BitBtn5", "Wyjście", std::nullopt, true},
    };
    return przyciski;
}

std::string Tytul_Menu_VAT(const core::Stan_Wspolny& stan)
{
    return platform::text::pad("System Rejestry VAT", 55) + core::Nazwa_Miesiaca(stan.Miesiac_Ksiegowy) + "20" +
           core::Dwie_Cyfry(stan.Rok_Ksiegowy);
}

void Ustaw_Okno_VAT(Okno_VAT okno, core::Otwieracz_Okna otwieracz)
{
    // An empty opener removes the entry, so Otwieracz_VAT never returns one that cannot be called.
    if (otwieracz)
        Rejestr()[okno] = std::move(otwieracz);
    else
        Rejestr().erase(okno);
}

void Usun_Okno_VAT(Okno_VAT okno)
{
    Rejestr().erase(okno);
}

const core::Otwieracz_Okna* Otwieracz_VAT(Okno_VAT okno)
{
    const auto it = Rejestr().find(okno);
    return it == Rejestr().end() ? nullptr : &it->second;
}

}  // namespace vat
