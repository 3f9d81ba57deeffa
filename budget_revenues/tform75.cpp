/*
 * Supplies the costs menu with its caption and button table and shows it modally; Menu_Budzetu
 * does the rest.
 */
#include "budget_revenues/tform75.h"

#include "core/modal_dialog.h"

namespace budget_revenues {

using budget_expenditures::Okno_Budzetu;
using budget_expenditures::Przycisk_Menu_Budzetu;
using A = Przycisk_Menu_Budzetu::Akcja;

const std::vector<Przycisk_Menu_Budzetu>& Przyciski_Kosztow()
{
    // Created once, so the reference returned stays valid. Entries marked Nieczynny carry no
    // target window; an entry marked Okno names one. The mode text is empty throughout, as these
    // windows are opened without an analysis mode.
    static const std::vector<Przycisk_Menu_Budzetu> przyciski = {
        {"BitBtn1", "Karta Analitycza Konta", A::Okno, Okno_Budzetu::TForm76, ""},
        {"BitBtn2", "Zestawienie Kosztów", A::Okno, Okno_Budzetu::TForm77, ""},
        {"BitBtn3", "Wydruk Zapisów na Kartach", A::Nieczynny, std::nullopt, ""},
        {"BitBtn4", "Rozdzielnik Kosztów", A::Nieczynny, std::nullopt, ""},
        {"BitBtn5", "Arkusz Wyników i Kosztów", A::Nieczynny, std::nullopt, ""},
        {"BitBtn6", "Wyjście", A::Wyjscie, std::nullopt, ""},
    };
    return przyciski;
}

TForm75::TForm75(core::TDataModule1& dm, QWidget* rodzic)
    : Menu_Budzetu(dm, "TForm75", "System Koszty", Przyciski_Kosztow(), rodzic)
{
}

void Otworz_TForm75(core::TDataModule1& dm, QWidget* rodzic)
{
    TForm75 okno(dm, rodzic);
    core::Pokaz_Modalnie(okno);
}

}  // namespace budget_revenues
