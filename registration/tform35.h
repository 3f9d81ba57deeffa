#pragma once
// TForm35 "Wydruk Dziennika": the documents of the open journal in a range of numbers for the
// working month, line by line, with the debit and credit totals; prints them with the journal's
// cumulative turnovers, exports them, and in the bank journal of the budget-expenditure account
// opens the counter-account summary (TForm88). The logic is Wydruk_Dziennika (journal_printout.h).
#include "registration/journal_print_frame.h"
#include "registration/journal_printout.h"

class QCheckBox;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace registration {

class TForm35 : public Okno_Wydruku {
    Q_OBJECT
public:
    TForm35(Kontekst_Rejestracji& kontekst, Lista_Dziennikow& lista, QWidget* rodzic = nullptr);

    Wydruk_Dziennika& Wydruk() { return wydruk_; }

    void Start();
    void Drukuj();
    void Export_Excel();
    void Excel_New();
    void Zbiorowka();

    QLineEdit *Edit1, *Edit2, *Edit3, *Edit4;
    QCheckBox *CheckBox1, *CheckBox2, *CheckBox3;
    QRadioButton *RadioButton1, *RadioButton2;
    QPushButton *BitBtn1, *BitBtn2, *BitBtn3, *BitBtn4, *BitBtn5, *BitBtn6;

protected:
    void Aktywacja() override;
    void Wyjscie() override;

private:
    Wybor_Kont Wybor() const;
    void Ustaw_Tytul();

    Kontekst_Rejestracji& k_;
    Lista_Dziennikow& lista_;
    Wydruk_Dziennika wydruk_;
};

// The journal menu's opener: shown modally and freed, the menu staying visible.
void Otworz_TForm35(Kontekst_Rejestracji& kontekst, Lista_Dziennikow& lista, QWidget* rodzic);

}  // namespace registration
