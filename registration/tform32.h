#pragma once
// TForm32 "Szukanie Konta/Kwoty": the entries of the open journal in the working month posted to
// an account, or of an amount, with their documents and totals; prints the list and picks a
// document for the registration. The search is Szukanie_Zapisow (entry_search.h); the amount
// field types through core::Filtr_Kwoty.
#include "registration/document_chooser.h"
#include "registration/entry_search.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace registration {

class TForm32 : public Okno_Wyboru_Dokumentu {
    Q_OBJECT
public:
    TForm32(Kontekst_Rejestracji& kontekst, Wybor_Dokumentu wybor, QWidget* rodzic = nullptr);

    Szukanie_Zapisow& Szukanie() { return szukanie_; }
    Rodzaj_Szukania Rodzaj() const;
    void Ustaw_Rodzaj(Rodzaj_Szukania rodzaj);
    // "&Start" and "&Drukuj".
    void Start();
    void Drukuj();

protected:
    void Aktywacja() override;
    bool eventFilter(QObject* obiekt, QEvent* zdarzenie) override;

private:
    void Normuj_Konto_Pola();

    Kontekst_Rejestracji& k_;
    Szukanie_Zapisow szukanie_;
    bool szukano_ = false;
    QRadioButton *RadioButton1, *RadioButton2;
    QLineEdit *Edit1, *Edit2;  // account, amount
    QLabel *Label1, *Label2;   // heading, month label
    QLineEdit *Edit3, *Edit4;  // totals
    QPushButton *BitBtn1, *BitBtn2, *BitBtn3;
};

}  // namespace registration
