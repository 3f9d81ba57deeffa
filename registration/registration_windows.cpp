#include "registration/registration_windows.h"

#include "core/modal_dialog.h"
#include "core/window_factories.h"
#include "registration/journal_windows.h"
#include "registration/registration_pickers.h"
#include "registration/tform24.h"
#include "registration/tform29.h"
#include "registration/tform34.h"
#include "registration/tform35.h"

namespace registration {

void Zarejestruj_Okna_Rejestracji()
{
    // While the journals are open the registration borrows the dictionary windows as pickers;
    // they need the data module, which only this entry has.
    core::Ustaw_Okno_Modulu(core::Modul::Dzienniki, [](core::TDataModule1& dm, QWidget* rodzic) {
        Wybieraki_W_Uzyciu wybieraki(Wybieraki_Z_Modulu(dm));
        Otworz_TForm24(dm, rodzic);
    });
    Ustaw_Okno_Dziennika(Okno_Dziennika::Rejestracja, &Otworz_TForm29);
    Ustaw_Okno_Dziennika(Okno_Dziennika::Wydruk_Dziennika, [](Kontekst_Rejestracji& k, Lista_Dziennikow& l, QWidget* r) {
        TForm35 okno(k, l, r);
        core::Pokaz_Modalnie(okno);
    });
    Ustaw_Okno_Dziennika(Okno_Dziennika::Zestawienie_Zbiorcze,
                         [](Kontekst_Rejestracji& k, Lista_Dziennikow& l, QWidget* r) {
                             TForm34 okno(k, l, r);
                             core::Pokaz_Modalnie(okno);
                         });
}

}  // namespace registration
