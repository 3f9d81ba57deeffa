/*
 * Fills the menus' registries with functions that open windows, so the menus need not know the
 * window classes. Some windows have their own opening function, plain technical windows get one
 * from the template, and the subsystems register the rest themselves. No window is created here:
 * each function builds its window when called with the data module and a parent.
 */
#include "app/program_windows.h"

#include "budget_expenditures/budget_expenditures_windows.h"
#include "budget_revenues/budget_revenues_windows.h"
#include "core/data_module.h"
#include "core/modal_dialog.h"
#include "core/technical_windows.h"
#include "core/tform102.h"
#include "core/tform17.h"
#include "core/tform2.h"
#include "core/tform25.h"
#include "core/tform7.h"
#include "core/tform71.h"
#include "core/tform72.h"
#include "core/tform74.h"
#include "core/tform8.h"
#include "core/tform91.h"
#include "core/tform98.h"
#include "core/window_factories.h"
#include "ledger/ledger_windows.h"
#include "ledger/tform22.h"
#include "registration/registration_windows.h"
#include "registration/tform73.h"
#include "registration/tform87.h"
#include "vat/vat_windows.h"
#include "settlements/settlements_windows.h"

namespace app {

namespace {

// The technical menu's windows of the system's own upkeep: each created over the menu, shown
// modally and freed.
template <class Okno>
void Zarejestruj_Okno_Techniczne(core::Okno_Techniczne okno)
{
    // The lambda captures nothing, as the window type is fixed by the template argument. Okno must
    // be constructible from the data module and the parent widget.
    core::Ustaw_Okno_Techniczne(okno, [](core::TDataModule1& dm, QWidget* rodzic) {
        Okno f(dm, rodzic);
        core::Pokaz_Modalnie(f);
    });
}

}  // namespace

void Zarejestruj_Okna_Programu()
{
    core::Ustaw_Okno_Modulu(core::Modul::Plany_Kont, &core::Otworz_TForm2);
    core::Ustaw_Okno_Modulu(core::Modul::Funkcje_Techniczne, &core::Otworz_TForm7);
    core::Ustaw_Okno_Techniczne(core::Okno_Techniczne::TForm25, &core::Otworz_TForm25);
    // TForm98 takes the program's folder instead of the data module, so the template does not fit
    // it.
    core::Ustaw_Okno_Techniczne(core::Okno_Techniczne::TForm98, [](core::TDataModule1& dm, QWidget* rodzic) {
        core::TForm98 okno(dm.Folder(), rodzic);
        core::Pokaz_Modalnie(okno);
    });
    core::Ustaw_Okno_Techniczne(core::Okno_Techniczne::TForm17, &core::Otworz_TForm17);
    core::Ustaw_Okno_Techniczne(core::Okno_Techniczne::TForm102, &core::Otworz_TForm102);
    // The class and the enum value are given separately and the compiler does not compare them:
    // TForm8 paired with the value TForm71 would compile and open the wrong window.
    Zarejestruj_Okno_Techniczne<core::TForm8>(core::Okno_Techniczne::TForm8);
    Zarejestruj_Okno_Techniczne<core::TForm71>(core::Okno_Techniczne::TForm71);
    Zarejestruj_Okno_Techniczne<core::TForm72>(core::Okno_Techniczne::TForm72);
    Zarejestruj_Okno_Techniczne<core::TForm74>(core::Okno_Techniczne::TForm74);
    Zarejestruj_Okno_Techniczne<core::TForm91>(core::Okno_Techniczne::TForm91);
    registration::Zarejestruj_Okna_Rejestracji();
    // TForm73 and TForm87 belong to the registration subsystem but are entered here under the
    // technical functions, as TForm22 of the ledger is below.
    core::Ustaw_Okno_Techniczne(core::Okno_Techniczne::TForm73, &registration::Otworz_TForm73);
    core::Ustaw_Okno_Techniczne(core::Okno_Techniczne::TForm87, &registration::Otworz_TForm87);
    ledger::Zarejestruj_Okna_Ksiegi();
    core::Ustaw_Okno_Techniczne(core::Okno_Techniczne::TForm22, &ledger::Otworz_TForm22);
    vat::Zarejestruj_Okna_VAT();
    settlements::Zarejestruj_Okna_Rozrachunkow();
    budget_expenditures::Zarejestruj_Okna_Wydatkow();
    budget_revenues::Zarejestruj_Okna_Dochodow();
}

}  // namespace app
