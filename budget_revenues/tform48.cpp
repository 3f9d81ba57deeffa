/*
 * Builds the revenues menu from a button table and a caption and shows it modally; the behaviour
 * itself comes from Menu_Budzetu.
 */
#include "budget_revenues/tform48.h"

#include "core/data_module.h"
#include "core/modal_dialog.h"

namespace budget_revenues {

using budget_expenditures::Okno_Budzetu;
using budget_expenditures::Przycisk_Menu_Budzetu;
using A = Przycisk_Menu_Budzetu::Akcja;

const std::vector<Przycisk_Menu_Budzetu>& Przyciski_Dochodow()
{
    // Built on the first call and kept, so the returned reference stays valid. The last text is
    // the analysis mode: "A" and "S" lead to the same window in two modes.
    static const std::vector<Przycisk_Menu_Budzetu> przyciski = {
        {"BitBtn1", "Karta Ewid.Dochodów Analit.", A::Okno, Okno_Budzetu::TForm49, "A"},
        {"BitBtn2", "Karta Ewid.Dochodów Syntet.", A::Okno, Okno_Budzetu::TForm49, "S"},
        {"BitBtn3", "Zest.Obr.i Sald Analitycznie", A::Okno, Okno_Budzetu::TForm50, "A"},
        {"BitBtn4", "Zest.Obr.i Sald Syntetycznie", A::Okno, Okno_Budzetu::TForm50, "S"},
        {"BitBtn5", "Wyjście", A::Wyjscie, std::nullopt, ""},
    };
    return przyciski;
}

std::string Tytul_Menu_Dochodow(const core::TDataModule1& dm)
{
    return budget_expenditures::Tytul_Menu_Budzetu("System Dochody Budżetowe Budżetowe", dm.Stan().Miesiac_Ksiegowy,
                                                   dm.Stan().Rok_Ksiegowy);
}

// Caption and table are evaluated before the base exists, which is why Tytul_Menu_Dochodow takes
// `dm` as an argument.
TForm48::TForm48(core::TDataModule1& dm, QWidget* rodzic)
    : Menu_Budzetu(dm, "TForm48", Tytul_Menu_Dochodow(dm), Przyciski_Dochodow(), rodzic)
{
}

void Otworz_TForm48(core::TDataModule1& dm, QWidget* rodzic)
{
    TForm48 okno(dm, rodzic);
    core::Pokaz_Modalnie(okno);
}

}  // namespace budget_revenues
