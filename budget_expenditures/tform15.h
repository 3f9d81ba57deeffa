#pragma once
// TForm15 "Klasyfikacja Wydatków Budżetowych": the expenditure classification FJ_BWYD in the
// classification window (classification_window.h) with its search; its editor, TForm16
// "Korekta Klasyfikacji Budżetowej", is the classification editor (classification_editor.h).
// Opened from the dictionary menu it is a plain dictionary; as a picker it serves the registration
// (29), the ledger's views (38, 39, 42) and the budget windows (45, 46, 47, 51, 52, 53, 76, 77, 95).
#include "budget_expenditures/classification_window.h"

namespace budget_expenditures {

class TForm15 : public Okno_Klasyfikacji {
public:
    explicit TForm15(core::TDataModule1& dm, QWidget* rodzic = nullptr);
};

void Otworz_TForm15(core::TDataModule1& dm, QWidget* rodzic);

}  // namespace budget_expenditures
