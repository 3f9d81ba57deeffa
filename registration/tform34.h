#pragma once
// TForm34 "Zestawienie Zbiorcze": the month's debit and credit turnover of the open journal per
// account or per account prefix chosen by a mask, for the balance or the off-balance accounts,
// and its print. The logic is Zestawienie_Zbiorcze (journal_summary.h).
#include "registration/journal_print_frame.h"
#include "registration/journal_summary.h"

class QLineEdit;
class QPushButton;
class QRadioButton;

namespace registration {

class TForm34 : public Okno_Wydruku {
    Q_OBJECT
public:
    TForm34(Kontekst_Rejestracji& kontekst, Lista_Dziennikow& lista, QWidget* rodzic = nullptr);

    Zestawienie_Zbiorcze& Zestawienie() { return zestawienie_; }
    void Start();
    void Drukuj();

    QLineEdit* Edit1;
    QRadioButton *RadioButton1, *RadioButton2;
    QPushButton *BitBtn1, *BitBtn2, *BitBtn3;

protected:
    void Aktywacja() override;
    void Wyjscie() override;

private:
    Kontekst_Rejestracji& k_;
    Zestawienie_Zbiorcze zestawienie_;
};

// The journal menu's opener: shown modally and freed, the menu staying visible.
void Otworz_TForm34(Kontekst_Rejestracji& kontekst, Lista_Dziennikow& lista, QWidget* rodzic);

}  // namespace registration
