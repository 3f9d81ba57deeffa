#pragma once
// TForm86: the payment of an invoice registered earlier. The operator names the month, journal
// letter and number of the invoice (or picks it on the analytic card); "&Start" fills the
// registration with its header and its entries turned round. The logic is in invoice_payment.h.
#include <QDialog>

class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QSpinBox;

namespace registration {

struct Kontekst_Rejestracji;
class TForm29;

class TForm86 : public QDialog {
    Q_OBJECT
public:
    TForm86(Kontekst_Rejestracji& kontekst, TForm29& rejestracja, QWidget* rodzic = nullptr);

    void Start();
    void Karta();

protected:
    void changeEvent(QEvent* zdarzenie) override;
    void showEvent(QShowEvent* zdarzenie) override;

private:
    void Aktywacja();
    void Pokaz_Miesiac();
    void Pokaz_Dziennik();
    void Dzwiek(const char* plik) const;

    Kontekst_Rejestracji& k_;
    TForm29& rej_;
    bool pomin_aktywacje_ = false;  // the card's close must not undo its pick

    QLabel* Label2;        // month name
    QSpinBox* SpinEdit1;   // month
    QLabel* Label4;        // journal name
    QLineEdit* Edit1;      // journal letter
    QLineEdit* Edit2;      // number
    QProgressBar* ProgressBar1;
    QPushButton *BitBtn1, *BitBtn2, *BitBtn3;
};

}  // namespace registration
