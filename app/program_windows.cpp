#include "app/program_windows.h"

#include "core/technical_windows.h"
#include "core/tform2.h"
#include "core/window_factories.h"
#include "ledger/ledger_windows.h"
#include "registration/registration_windows.h"
#include "registration/tform73.h"
#include "registration/tform87.h"

namespace app {

void Zarejestruj_Okna_Programu()
{
    core::Ustaw_Okno_Modulu(core::Modul::Plany_Kont, &core::Otworz_TForm2);
    registration::Zarejestruj_Okna_Rejestracji();
    core::Ustaw_Okno_Techniczne(core::Okno_Techniczne::TForm73, &registration::Otworz_TForm73);
    core::Ustaw_Okno_Techniczne(core::Okno_Techniczne::TForm87, &registration::Otworz_TForm87);
    ledger::Zarejestruj_Okna_Ksiegi();
}

}  // namespace app
