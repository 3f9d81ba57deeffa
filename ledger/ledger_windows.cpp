#include "ledger/ledger_windows.h"

#include "core/window_factories.h"
#include "ledger/tform37.h"

namespace ledger {

void Zarejestruj_Okna_Ksiegi()
{
    core::Ustaw_Okno_Modulu(core::Modul::Ksiega, &Otworz_TForm37);
}

}  // namespace ledger
