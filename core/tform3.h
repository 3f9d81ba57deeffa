#pragma once
// TForm3 "Wykaz Kont Roboczych": the chart of accounts (chart_of_accounts.h) in the window of the
// dictionary list pattern (dictionary_list_window.h), with its search: the edit Edit2 and
// "Sz&ukaj" (BitBtn2). Its editor is TForm6. Opened from the dictionary menu it is a plain
// dictionary; opened through the picker protocol its "O&K" hands the current account to the
// caller's Wykonaj_ZPK, and for the callers 55 and 56 it lists only the accounts of group 2.
#include "core/dictionary_list_window.h"

class QLineEdit;
class QWidget;

namespace core {

class Plan_Kont;
class TDataModule1;

class TForm3 : public Okno_Listy_Slownika {
public:
    explicit TForm3(TDataModule1& dm, QWidget* rodzic = nullptr);

    Plan_Kont& Plan() { return *plan_; }
    // "Sz&ukaj" with the text of Edit2; the grid gets the focus.
    void Szukaj();

protected:
    std::unique_ptr<Edytor_Slownika> Utworz_Edytor() override;

private:
    Plan_Kont* plan_;
    QLineEdit* szukaj_ = nullptr;
};

// Opens TForm3 modally over `rodzic` and frees it when it closes (the dictionary menu's entry).
void Otworz_TForm3(TDataModule1& dm, QWidget* rodzic);

}  // namespace core
