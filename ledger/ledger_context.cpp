#include "ledger/ledger_context.h"

#include "core/data_module.h"
#include "core/modal_dialog.h"
#include "core/tform3.h"

namespace ledger {

Kontekst_Ksiegi Kontekst_Ksiegi::Z_Modulu(core::TDataModule1& dm)
{
    Kontekst_Ksiegi k{dm.IBDatabase1(), dm.Stan(), dm.Sprawdzanie(), [&dm] { return dm.Blokada(); }, {}};
    // The contractors (TForm11), calculation layouts (TForm9) and expenditure classification
    // (TForm15) join here when their windows are built.
    k.Wybieraki[core::Slownik::Plan_Kont] = [&dm](QWidget* rodzic) {
        core::TForm3 okno(dm, rodzic);
        core::Pokaz_Modalnie(okno);
    };
    return k;
}

}  // namespace ledger
