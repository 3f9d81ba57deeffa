/*
 * Connects the ledger windows to the tables from which the main window, the technical menu and the
 * ledger menu open them. Each lambda builds its window on the stack and shows it modally, so the
 * window is destroyed as soon as the modal call returns. The card used to pick an invoice goes to
 * the registration module instead, with a context made for that one call.
 */
#include "ledger/ledger_windows.h"

#include "core/modal_dialog.h"
#include "core/technical_windows.h"
#include "core/window_factories.h"
#include "ledger/ledger_menu.h"
#include "ledger/tform36.h"
#include "ledger/tform37.h"
#include "ledger/tform39.h"
#include "ledger/tform40.h"
#include "ledger/tform41.h"
#include "ledger/tform42.h"
#include "ledger/tform66.h"
#include "ledger/tform100.h"
#include "ledger/tform68.h"
#include "ledger/tform85.h"
#include "registration/card_pick.h"
#include "registration/registration_context.h"

namespace ledger {

void Zarejestruj_Okna_Ksiegi()
{
    core::Ustaw_Okno_Modulu(core::Modul::Ksiega, &Otworz_TForm37);
    // A view has one entry in the table, so registering it again replaces the opener.
    Ustaw_Widok_Ksiegi(Widok_Ksiegi::Wydruk_Zapisow, [](Kontekst_Ksiegi& kontekst, QWidget* rodzic) {
        TForm42 okno(kontekst, rodzic);
        core::Pokaz_Modalnie(okno);
    });
    Ustaw_Widok_Ksiegi(Widok_Ksiegi::Bilans, [](Kontekst_Ksiegi& kontekst, QWidget* rodzic) {
        TForm66 okno(kontekst, rodzic);
        core::Pokaz_Modalnie(okno);
    });
    Ustaw_Widok_Ksiegi(Widok_Ksiegi::Statystyka, [](Kontekst_Ksiegi& kontekst, QWidget* rodzic) {
        TForm68 okno(kontekst, rodzic);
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
    Ustaw_Widok_Ksiegi(Widok_Ksiegi::Chronologia, [](Kontekst_Ksiegi& kontekst, QWidget* rodzic) {
        TForm85 okno(kontekst, rodzic);
        core::Pokaz_Modalnie(okno);
    });
    Ustaw_Widok_Ksiegi(Widok_Ksiegi::BIP, [](Kontekst_Ksiegi& kontekst, QWidget* rodzic) {
        TForm100 okno(kontekst, rodzic);
        core::Pokaz_Modalnie(okno);
    });
    // The invoice payment of the registration picks its invoice on the card in mode "N".
    registration::Ustaw_Karte_Wyboru([](registration::Kontekst_Rejestracji& r, QWidget* rodzic) {
        // The picker map is left empty, so Ma_Wybierak is false for every dictionary in this card.
        // The context is declared before the window and therefore outlives it.
        Kontekst_Ksiegi kontekst{r.baza, r.stan, r.sprawdzanie, r.Blokada, {}};
        TForm39 okno(kontekst, rodzic);
        core::Pokaz_Modalnie(okno);
    });
}

}  // namespace ledger
