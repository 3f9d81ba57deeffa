#include "registration/registration_windows.h"

#include "core/window_factories.h"
#include "registration/tform24.h"

namespace registration {

void Zarejestruj_Okna_Rejestracji()
{
    core::Ustaw_Okno_Modulu(core::Modul::Dzienniki, &Otworz_TForm24);
}

}  // namespace registration
