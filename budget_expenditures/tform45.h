#pragma once
// TForm45 "Karta Wydatków Budżetowych": the expenditure record card (budget_card_window.h with
// the expenditure configuration), opened by the expenditures menu in mode "A" or "S". The
// classification picker TForm15 hands its pick to Wykonaj_WYD (caller 45).
#include "budget_expenditures/budget_card_window.h"

namespace budget_expenditures {

class TForm45 : public Okno_Karty_Budzetowej {
    Q_OBJECT
public:
    static constexpr int Numer = 45;
    explicit TForm45(core::TDataModule1& dm, QWidget* rodzic = nullptr);
};

void Otworz_TForm45(core::TDataModule1& dm, QWidget* rodzic);

}  // namespace budget_expenditures
