/*
 * Gives the shared classification window its expenditure configuration and shows it modally from a
 * stack object that is destroyed on return.
 */
#include "budget_expenditures/tform15.h"

#include "budget_expenditures/classification.h"
#include "core/modal_dialog.h"

namespace budget_expenditures {

TForm15::TForm15(core::TDataModule1& dm, QWidget* rodzic) : Okno_Klasyfikacji(dm, Konfiguracja_Wydatkow(), rodzic) {}

void Otworz_TForm15(core::TDataModule1& dm, QWidget* rodzic)
{
    TForm15 okno(dm, rodzic);
    core::Pokaz_Modalnie(okno);
}

}  // namespace budget_expenditures
