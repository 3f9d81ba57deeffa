/*
 * Joins the shared budget card window to the expenditure card configuration and opens it as a
 * modal stack object.
 */
#include "budget_expenditures/tform45.h"

#include "core/modal_dialog.h"

namespace budget_expenditures {

TForm45::TForm45(core::TDataModule1& dm, QWidget* rodzic)
    : Okno_Karty_Budzetowej(dm, Konfiguracja_Karty_Wydatkow(), rodzic)
{
}

void Otworz_TForm45(core::TDataModule1& dm, QWidget* rodzic)
{
    TForm45 okno(dm, rodzic);
    core::Pokaz_Modalnie(okno);
}

}  // namespace budget_expenditures
