#pragma once
// TForm49 "Karta Dochodów Budżetowych": the revenue card (the budget card window with the revenue
// configuration, revenue_card.h), opened by the revenues menu in mode "A" or "S". The revenue
// classification TForm18 hands its pick to Wykonaj_Doc (caller 49).
#include "budget_expenditures/budget_card_window.h"

namespace budget_revenues {

class TForm49 : public budget_expenditures::Okno_Karty_Budzetowej {
    Q_OBJECT
public:
    static constexpr int Numer = 49;
    explicit TForm49(core::TDataModule1& dm, QWidget* rodzic = nullptr);
};

void Otworz_TForm49(core::TDataModule1& dm, QWidget* rodzic);

}  // namespace budget_revenues
