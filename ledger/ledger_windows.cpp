#include "ledger/ledger_windows.h"

#include "core/technical_windows.h"
#include "core/window_factories.h"
#include "ledger/tform36.h"
#include "ledger/tform37.h"

namespace ledger {

void Zarejestruj_Okna_Ksiegi()
{
    core::Ustaw_Okno_Modulu(core::Modul::Ksiega, &Otworz_TForm37);
    core::Ustaw_Okno_Techniczne(core::Okno_Techniczne::TForm36, &Otworz_TForm36);
}

}  // namespace ledger
