/*
 * Opens the year-end transfer window: the constructor selects Rodzaj_PK::Wynik_Finansowy and sets
 * the caption, leaving the rest to Okno_Przeksiegowania.
 */
#include "registration/tform73.h"

#include "core/modal_dialog.h"

namespace registration {

TForm73::TForm73(Kontekst_PK& kontekst, QWidget* rodzic) : Okno_Przeksiegowania(kontekst, Rodzaj_PK::Wynik_Finansowy, rodzic)
{
    setObjectName(QStringLiteral("TForm73"));
    setWindowTitle(QStringLiteral("Przeksięgowanie na Wynik Finansowy"));
}

void Otworz_TForm73(core::TDataModule1& dm, QWidget* rodzic)
{
    // Declared before the window, which takes it by reference.
    Kontekst_PK kontekst = Kontekst_PK::Z_Modulu(dm);
    TForm73 okno(kontekst, rodzic);
    core::Pokaz_Modalnie(okno);
}

}  // namespace registration
