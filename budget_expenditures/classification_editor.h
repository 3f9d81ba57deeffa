#pragma once
// The editor of a budget classification (TForm16 for the expenditures, TForm19 for the revenues):
// the pattern's six text edits, then the amounts of the system month: the plan (DBEdit7), the ten
// group plans (DBEdit8 ... DBEdit17, under "Plany Budżetowe na Grupy:") and the execution
// (DBEdit18), shown "1234,50"; above them the title "Plan ... na miesiąc <month> 20<yy>". In
// new-row mode the twelve amount edits are disabled (a new row gets its texts only).
//
// "O&K" saves through Klasyfikacja::Zapisz_Z_Planem: in edit mode the plan edit first takes the
// exact sum of the groups. "&Sumuj" (BitBtn3) puts that sum into the plan edit and saves nothing.
// A group that is not a number is named and gets the focus.
#include "core/dictionary_editor.h"

class QLabel;

namespace budget_expenditures {

class Klasyfikacja;

class Edytor_Klasyfikacji : public core::Edytor_Slownika {
public:
    Edytor_Klasyfikacji(Klasyfikacja& klasyfikacja, QWidget* rodzic = nullptr);

    QLabel* Tytul() const { return tytul_; }
    QPushButton* Przycisk_Sumuj() const { return sumuj_; }

    void OK() override;
    void Sumuj();

private:
    void Na_Grupe(int grupa);

    Klasyfikacja& klasyfikacja_;
    QLabel* tytul_ = nullptr;
    QPushButton* sumuj_ = nullptr;
};

}  // namespace budget_expenditures
