#include "ledger/ledger_windows.h"

#include "core/modal_dialog.h"
#include "core/technical_windows.h"
#include "core/window_factories.h"
#include "ledger/ledger_menu.h"
#include "ledger/tform36.h"
#include "ledger/tform37.h"
#include "ledger/tform40.h"
#include "ledger/tform41.h"
#include "ledger/tform42.h"
#include "ledger/tform66.h"

namespace ledger {

void Zarejestruj_Okna_Ksiegi()
{
    core::Ustaw_Okno_Modulu(core::Modul::Ksiega, &Otworz_TForm37);
    Ustaw_Widok_Ksiegi(Widok_Ksiegi::Wydruk_Zapisow, [](Kontekst_Ksiegi& kontekst, QWidget* rodzic) {
        TForm42 okno(kontekst, rodzic);
        core::Pokaz_Modalnie(okno);
    });
    Ustaw_Widok_Ksiegi(Widok_Ksiegi::Bilans, [](Kontekst_Ksiegi& kontekst, QWidget* rodzic) {
        TForm66 okno(kontekst, rodzic);
        core::Pokaz_Modalnie(okno);
    });
    core::Ustaw_Okno_Techniczne(core::Okno_Techniczne::TForm36, &Otworz_TForm36);
    Ustaw_Widok_Ksiegi(Widok_Ksiegi::Poszukiwanie, [](Kontekst_Ksiegi& kontekst, QWidget* rodzic) {
        TForm40 okno(kontekst, rodzic);
        core::Pokaz_Modalnie(okno);
    });
    Ustaw_Widok_Ksiegi(Widok_Ksiegi::Dzienniki, [](Kontekst_Ksiegi& kontekst, QWidget* rodzic) {
        TForm41 okno(kontekst, rodzic);
        core::Pokaz_Modalnie(okno);
    });
}

}  // namespace ledger
