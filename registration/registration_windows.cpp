#include "registration/registration_windows.h"

#include "core/tform17.h"
#include "core/window_factories.h"
#include "registration/journal_windows.h"
#include "registration/registration_context.h"
#include "registration/registration_pickers.h"
#include "registration/jpk_wb_start.h"
#include "registration/tform24.h"
#include "registration/tform29.h"
#include "registration/tform43.h"
#include "registration/tform34.h"
#include "registration/tform35.h"
#include "registration/tform78.h"
#include "registration/tform84.h"
#include "registration/tform97.h"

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
    Ustaw_Okno_Dziennika(Okno_Dziennika::Kurs_Waluty, &Otworz_TForm97);
    Ustaw_Okno_Dziennika(Okno_Dziennika::Uzgodnienie, &Otworz_TForm43);
    Ustaw_Okno_Dziennika(Okno_Dziennika::Start_JPK_WB, &Otworz_Start_JPK_WB);
    // The journal menu's calendar moves only this program's working month.
    Ustaw_Okno_Dziennika(Okno_Dziennika::Kalendarz, [](Kontekst_Rejestracji& k, Lista_Dziennikow&, QWidget* rodzic) {
        core::Otworz_Kalendarz(k.baza, k.stan, k.Blokada, rodzic);
    });
    Ustaw_Okno_Dziennika(Okno_Dziennika::Import, &Otworz_TForm78);
    Ustaw_Okno_Dziennika(Okno_Dziennika::Eksport, &Otworz_TForm84);
    Ustaw_Okno_Dziennika(Okno_Dziennika::Wydruk_Dziennika, &Otworz_TForm35);
    Ustaw_Okno_Dziennika(Okno_Dziennika::Zestawienie_Zbiorcze, &Otworz_TForm34);
}

}  // namespace registration
