/*
 * Hands function pointers that open the VAT windows to three registries: core's, the VAT menu's
 * and the registration's. Nothing is opened here; a window is built when its stored opener is
 * called. Both markings windows share one template, which returns the window's result to the
 * caller.
 */
#include "vat/vat_windows.h"

#include "core/dictionary_menu.h"
#include "core/modal_dialog.h"
#include "core/shared_state.h"
#include "core/window_factories.h"
#include "platform/text/text.h"
#include "registration/jpk_markings.h"
#include "vat/jpk_markings_window.h"
#include "vat/tform13.h"
#include "vat/tform62.h"
#include "vat/tform63.h"
#include "vat/tform64.h"
#include "vat/tform65.h"
#include "vat/vat_menu.h"

namespace vat {
namespace {

// The markings window of a variant over the registration; what "O&K" wrote, or nothing.
template <class Okno>
std::optional<core::Drugi_Opis> Otworz_Oznaczenia(const core::Stan_Wspolny& stan, const core::Drugi_Opis& opis,
                                                  QWidget* rodzic)
{
    // Trimmed and upper-cased first, so " t " counts as "T" and gives false; an empty Obro gives
    // true.
    const bool dzwieki = platform::text::upper(platform::text::trim(stan.Obro.str())) != "T";
    Okno okno(opis, dzwieki, rodzic);
    core::Pokaz_Modalnie(okno);
    // Read after the modal call returns, while the local window still exists.
    return okno.Wynik();
}

}  // namespace

void Zarejestruj_Okna_VAT()
{
    core::Ustaw_Okno_Modulu(core::Modul::Rejestry_VAT, &Otworz_TForm62);
    Ustaw_Okno_VAT(Okno_VAT::Deklaracja, &Otworz_TForm64);
    Ustaw_Okno_VAT(Okno_VAT::Kartoteka_Roczna, &Otworz_TForm65);
    core::Ustaw_Okno_Slownika(core::Okno_Slownika::Rejestry_VAT, &Otworz_TForm13);
    Ustaw_Okno_VAT(Okno_VAT::Rejestry, &Otworz_TForm63);
    // A window type used here needs a constructor taking (opis, bool, parent) and a Wynik()
    // convertible to the optional.
    registration::Ustaw_Okno_Oznaczen_JPK(4, &Otworz_Oznaczenia<TForm101>);
    registration::Ustaw_Okno_Oznaczen_JPK(5, &Otworz_Oznaczenia<TForm103>);
}

}  // namespace vat
