#include "vat/vat_windows.h"

#include "core/dictionary_menu.h"
#include "core/window_factories.h"
#include "vat/tform13.h"
#include "vat/tform62.h"

namespace vat {

void Zarejestruj_Okna_VAT()
{
    core::Ustaw_Okno_Modulu(core::Modul::Rejestry_VAT, &Otworz_TForm62);
    core::Ustaw_Okno_Slownika(core::Okno_Slownika::Rejestry_VAT, &Otworz_TForm13);
}

}  // namespace vat
