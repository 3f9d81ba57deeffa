#include "app/program_windows.h"

#include "core/technical_windows.h"
#include "core/tform2.h"
#include "core/window_factories.h"
#include "ledger/ledger_windows.h"
#include "ledger/tform22.h"
#include "registration/registration_windows.h"

namespace app {

void Zarejestruj_Okna_Programu()
{
    core::Ustaw_Okno_Modulu(core::Modul::Plany_Kont, &core::Otworz_TForm2);
    registration::Zarejestruj_Okna_Rejestracji();
    ledger::Zarejestruj_Okna_Ksiegi();
    core::Ustaw_Okno_Techniczne(core::Okno_Techniczne::TForm22, &ledger::Otworz_TForm22);
}

}  // namespace app
