#include "ledger/ledger_context.h"

#include "core/data_module.h"
#include "core/dictionary_menu.h"

namespace ledger {

Kontekst_Ksiegi Kontekst_Ksiegi::Z_Modulu(core::TDataModule1& dm)
{
    Kontekst_Ksiegi k{dm.IBDatabase1(), dm.Stan(), dm.Sprawdzanie(), [&dm] { return dm.Blokada(); }, {}};
    // Every dictionary whose window is built serves as a picker; the others stay disabled.
    for (core::Slownik s : {core::Slownik::Plan_Kont, core::Slownik::Uklady, core::Slownik::Kontrahenci,
                            core::Slownik::Wydatki}) {
        if (const core::Otwieracz_Okna* otworz = core::Otwieracz_Wybieraka(s))
            k.Wybieraki[s] = [&dm, otworz = *otworz](QWidget* rodzic) { otworz(dm, rodzic); };
    }
    return k;
}

}  // namespace ledger
