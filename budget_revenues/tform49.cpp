/*
 * Shows the budget card window with the revenue configuration; Otworz_TForm49 keeps it on the
 * stack until the modal run ends.
 */
#include "budget_revenues/tform49.h"

#include "budget_revenues/revenue_card.h"
#include "core/modal_dialog.h"

namespace budget_revenues {

TForm49::TForm49(core::TDataModule1& dm, QWidget* rodzic)
    : Okno_Karty_Budzetowej(dm, Konfiguracja_Karty_Dochodow(), rodzic)
{
}

void Otworz_TForm49(core::TDataModule1& dm, QWidget* rodzic)
{
    TForm49 okno(dm, rodzic);
    core::Pokaz_Modalnie(okno);
}

}  // namespace budget_revenues
