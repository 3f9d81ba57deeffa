/*
 * Describes one document in the shared state, runs the modal step on it and puts the working month
 * back afterwards.
 */
#include "core/go_to_document.h"

#include "core/shared_state.h"

namespace core {

void Go_To_Dziennik(Stan_Wspolny& stan, const Dokument_Do_Podgladu& d, const std::function<void()>& pokaz_rejestracje)
{
    // Sets the system month, not the value found at the call; the other fields written below stay
    // as they are.
    struct Przywroc_Miesiac {
        Stan_Wspolny& stan;
        ~Przywroc_Miesiac() { stan.Miesiac_Roboczy = stan.Miesiac_Ksiegowy; }
    } przywroc{stan};

    stan.Podglad_Konto = d.tkon;
    stan.Typ_Dziennika = d.trej;
    stan.Typ_Konta_Fin = "";
    stan.Miesiac_Roboczy = d.mies;
    stan.Podglad_Numer = d.tnum;
    stan.Podglad_Pozycja = d.tpoz;
    stan.Tryb_Podgladu = "T";
    stan.Miesiac_Otwarty = false;
    if (pokaz_rejestracje)
        pokaz_rejestracje();
}

}  // namespace core
