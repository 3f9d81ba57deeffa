#pragma once
// "Wykaz Aktywnych Operatorów": the operator rows of the connected programs
// (core/active_operators.h), refreshed at opening, by "&Odśwież" and at every activation, and
// the message a full-rights operator sends to all of them.
#include <QDialog>

class QLineEdit;
class QListWidget;
class QPushButton;

namespace core {

class TDataModule1;

class TForm74 : public QDialog {
    Q_OBJECT
public:
    TForm74(TDataModule1& dm, QWidget* parent = nullptr);

    void Odswiez();        // "&Odśwież"
    void BitBtn2Click();   // "Wyślij &Komunikat"

protected:
    bool event(QEvent* e) override;

private:
    TDataModule1& dm_;
    // A failed read shows its box once; the activation that follows that box reads nothing.
    bool po_bledzie_ = false;
    QListWidget* Memo1;
    QLineEdit* Edit1;
    QPushButton* BitBtn1;
    QPushButton* BitBtn2;
    QPushButton* BitBtn3;
};

}  // namespace core
