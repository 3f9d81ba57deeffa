/*
 * The opener builds a closing context from the data module and shows the shared closing window in
 * its Wydatki_980 mode.
 */
#include "registration/tform87.h"

#include "core/modal_dialog.h"

namespace registration {

TForm87::TForm87(Kontekst_PK& kontekst, QWidget* rodzic) : Okno_Przeksiegowania(kontekst, Rodzaj_PK::Wydatki_980, rodzic)
{
    setObjectName(QStringLiteral("TForm87"));
    setWindowTitle(QStringLiteral("Przeksięgowanie wydatków na konto 980"));
}

void Otworz_TForm87(core::TDataModule1& dm, QWidget* rodzic)
{
    // Declared before the window, which takes it by reference, so it outlives it.
    Kontekst_PK kontekst = Kontekst_PK::Z_Modulu(dm);
    TForm87 okno(kontekst, rodzic);
    core::Pokaz_Modalnie(okno);
}

}  // namespace registration
