/*
 * Shows the classification window of the expenditure side with the revenue configuration;
 * Otworz_TForm18 runs it modally on the stack, so it is gone on return.
 */
#include "budget_revenues/tform18.h"

#include "budget_revenues/revenue_classification.h"
#include "core/modal_dialog.h"

namespace budget_revenues {

TForm18::TForm18(core::TDataModule1& dm, QWidget* rodzic)
    : budget_expenditures::Okno_Klasyfikacji(dm, Konfiguracja_Dochodow(), rodzic)
{
}

void Otworz_TForm18(core::TDataModule1& dm, QWidget* rodzic)
{
    TForm18 okno(dm, rodzic);
    core::Pokaz_Modalnie(okno);
}

}  // namespace budget_revenues
