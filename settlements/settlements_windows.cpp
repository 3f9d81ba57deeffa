/*
 * Stores the openers of the settlements windows in the registries that later start them; no window
 * is created here. It must run before the first click, since a window without an opener only gives
 * the message that it is unavailable.
 */
#include "settlements/settlements_windows.h"

#include "core/window_factories.h"
#include "settlements/tform54.h"
#include "settlements/tform55.h"
#include "settlements/tform56.h"
#include "settlements/tform57.h"
#include "settlements/tform79.h"
#include "settlements/tform83.h"

namespace settlements {

void Zarejestruj_Okna_Rozrachunkow()
{
    core::Ustaw_Okno_Modulu(core::Modul::Rozrachunki, &Otworz_TForm54);
    Ustaw_Okno_Rozrachunkow(Okno_Rozrachunkow::Przelewy, &Otworz_TForm57);
    Ustaw_Okno_Rozrachunkow(Okno_Rozrachunkow::Zestawienie, &Otworz_TForm55);
    Ustaw_Okno_Rozrachunkow(Okno_Rozrachunkow::Wydruk_Zapisow, &Otworz_TForm56);
    Ustaw_Okno_Paczek(&Otworz_TForm79);
    Ustaw_Import_Paczek(&Otworz_TForm83);
}

}  // namespace settlements
