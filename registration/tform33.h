#pragma once
// TForm33 "Kopiowanie dekretów z poprzednich m-cy": copies the entries of a document registered
// earlier in the same journal into the registration's decree table. It stays open after a copy.
// The logic is in entry_copy.h.
#include <QDialog>

class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QSpinBox;

namespace registration {

struct Kontekst_Rejestracji;
class Lista_Dziennikow;
class TForm29;

class TForm33 : public QDialog {
    Q_OBJECT
public:
    TForm33(Kontekst_Rejestracji& kontekst, const Lista_Dziennikow& lista, TForm29& rejestracja,
            QWidget* rodzic = nullptr);

    void Start();

protected:
    void changeEvent(QEvent* zdarzenie) override;
    void showEvent(QShowEvent* zdarzenie) override;

private:
    void Aktywacja();
    void Pokaz_Miesiac();
    bool Finansowy() const;

    Kontekst_Rejestracji& k_;
    TForm29& rej_;

    QLabel* Label2;        // month name
    QSpinBox* SpinEdit1;   // month
    QLabel* Label3;        // journal
    QLineEdit* Edit1;      // number
    QLabel* Label4;        // "/"
    QLineEdit* Edit2;      // position
    QProgressBar* ProgressBar1;
    QPushButton *BitBtn1, *BitBtn2;
};

}  // namespace registration
