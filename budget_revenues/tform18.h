#pragma once
// TForm18 "Klasyfikacja Dochodów Budżetowych": the revenue classification FJ_BDOC in the
// classification window of the expenditure side, without a search; its editor, TForm19
// "Korekta Klasyfikacji Dochodu Budżetowego", is the classification editor. As a picker it serves
// the revenue card (49) and the revenue statement (50).
#include "budget_expenditures/classification_window.h"

namespace budget_revenues {

class TForm18 : public budget_expenditures::Okno_Klasyfikacji {
public:
    explicit TForm18(core::TDataModule1& dm, QWidget* rodzic = nullptr);
};

void Otworz_TForm18(core::TDataModule1& dm, QWidget* rodzic);

}  // namespace budget_revenues
