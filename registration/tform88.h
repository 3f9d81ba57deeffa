#pragma once
// TForm88: the counter-account summary of the bank statements last listed by the journal
// printout, opened only from its "&Zbiorówka". The logic is Zestawienie_Kont_Przeciwstawnych
// (counter_account_summary.h).
#include "registration/counter_account_summary.h"
#include "registration/journal_print_frame.h"

class QPushButton;

namespace registration {

class TForm88 : public Okno_Wydruku {
    Q_OBJECT
public:
    TForm88(Kontekst_Rejestracji& kontekst, Lista_Dziennikow& lista, const Wydruk_Dziennika& wydruk,
            QWidget* rodzic = nullptr);

    Zestawienie_Kont_Przeciwstawnych& Zestawienie() { return zestawienie_; }
    void Drukuj();
    void Export_Excel();

    QPushButton *BitBtn1, *BitBtn2, *BitBtn3;

protected:
    void Aktywacja() override;

private:
    Kontekst_Rejestracji& k_;
    Zestawienie_Kont_Przeciwstawnych zestawienie_;
};

}  // namespace registration
