#pragma once
// TForm30 "Raport Kasowy": the cash report or bank statement numbered as the registration's
// number field, with its balances; prints it and the cash vouchers of its rows, and picks a
// document for the registration. The report is computed by Raport_Kasowy (cash_report.h).
#include "registration/cash_report.h"
#include "registration/document_chooser.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace registration {

class TForm30 : public Okno_Wyboru_Dokumentu {
    Q_OBJECT
public:
    // `numer`: the registration's number field as a number (empty = 0); `nazwa`: the name of the
    // journal choice's current row.
    TForm30(Kontekst_Rejestracji& kontekst, int numer, std::string nazwa, Wybor_Dokumentu wybor,
            QWidget* rodzic = nullptr);

    Raport_Kasowy& Raport() { return raport_; }
    const std::string& Etykieta_Konta() const { return nazwa_konta_; }
    // "&Drukuj" and "D&rukuj KP/KW".
    void Drukuj();
    void Drukuj_Dowod();

protected:
    void Aktywacja() override;
    void Esc() override;

private:
    Kontekst_Rejestracji& k_;
    Raport_Kasowy raport_;
    std::string nazwa_konta_;
    QLabel *Label1, *Label2, *Label3;
    QLineEdit *Edit1, *Edit2, *Edit3, *Edit4;  // SALDO POCZĄTKOWE, receipts, payments, SALDO KOŃCOWE
    QRadioButton *RadioButton1, *RadioButton2, *RadioButton3, *RadioButton4;
    QPushButton *BitBtn1, *BitBtn2, *BitBtn3;
};

}  // namespace registration
