/*
 * Describes the expenditures menu as data and hands it to the shared menu base: a table of
 * buttons, plus a title built from the system month and year. The opener shows the window modally
 * and destroys it on return.
 */
#include "budget_expenditures/tform44.h"

#include "core/data_module.h"
#include "core/modal_dialog.h"

namespace budget_expenditures {

using A = Przycisk_Menu_Budzetu::Akcja;

const std::vector<Przycisk_Menu_Budzetu>& Przyciski_Wydatkow()
{
    // Built on the first call and then shared by reference. The last letter tells apart two
    // buttons that open the same window: TForm45, TForm51 and TForm52 each appear once with "A"
    // and once with "S". Rows that open no window carry std::nullopt as their target.
    static const std::vector<Przycisk_Menu_Budzetu> przyciski = {
        {"BitBtn1", "Karta Ewid.Wydatków Analit.", A::Okno, Okno_Budzetu::TForm45, "A"},
        {"BitBtn2", "Karta Ewid.Wydatków Syntet.", A::Okno, Okno_Budzetu::TForm45, "S"},
        {"BitBtn3", "Zest.Obr.i Sald Zobowiąz.Anal", A::Okno, Okno_Budzetu::TForm51, "A"},
        {"BitBtn4", "Zest.Obr.i Sald Analitycznie", A::Okno, Okno_Budzetu::TForm46, ""},
        {"BitBtn6", "Zest.Obr.i Sald Syntetycznie", A::Okno, Okno_Budzetu::TForm47, ""},
        {"BitBtn7", "Karta Zobowiązania Budż.Analit", A::Okno, Okno_Budzetu::TForm52, "A"},
        {"BitBtn8", "Karta Zobowiązania Budż.Synt", A::Okno, Okno_Budzetu::TForm52, "S"},
        {"BitBtn9", "Wyjście", A::Wyjscie, std::nullopt, ""},
        {"BitBtn11", "Zest.Obr.i Sald Zobowiąz.Synt", A::Okno, Okno_Budzetu::TForm51, "S"},
        {"BitBtn5", "&Plan-->Wydatki+Zobowiązania", A::Okno, Okno_Budzetu::TForm95, ""},
        {"Button1", "?", A::Pomoc, std::nullopt, "",
         "Opis działania przycisku : Plan-->Wydatki+Zobowiązania"},
    };
    return przyciski;
}

std::string Tytul_Menu_Wydatkow(const core::TDataModule1& dm)
{
    return Tytul_Menu_Budzetu("System Wydatki/Zobowiązania Budżetowe", dm.Stan().Miesiac_Ksiegowy,
                              dm.Stan().Rok_Ksiegowy);
}

TForm44::TForm44(core::TDataModule1& dm, QWidget* rodzic)
    : Menu_Budzetu(dm, "TForm44", Tytul_Menu_Wydatkow(dm), Przyciski_Wydatkow(), rodzic)
{
}

void Otworz_TForm44(core::TDataModule1& dm, QWidget* rodzic)
{
    TForm44 okno(dm, rodzic);
    core::Pokaz_Modalnie(okno);
}

}  // namespace budget_expenditures
