#pragma once
// TForm59 "Rozliczenie Automatyczne": the automatic settling of the card's rows
// (automatic_settling.h). The run starts once, when the window is first shown; afterwards the
// window keeps showing the last pattern, answer and delay until "&Wyjście" (BitBtn3) or Esc.
//
// Fields, all read-only: group "Wzór" Edit1 to Edit4 and MaskEdit2, group "Odpowiedź" Edit5 to
// Edit8 and MaskEdit1, group "Opóźnienie" Edit9 (the due date) and Edit10 (the delay in days).
#ifndef Q_MOC_RUN
#include "settlements/automatic_settling.h"
#endif

#include <QDialog>

#include <functional>

class QLineEdit;
class QPushButton;

namespace settlements {

class TForm59 : public QDialog {
    Q_OBJECT
public:
    TForm59(platform::memtable::Table& tabela, int rok_ksiegowy, std::function<void()> po_zmianie,
            QWidget* rodzic = nullptr);

    Rozliczenie_Automatyczne& Rozliczenie() { return rozliczenie_; }
    QLineEdit* Pole(const char* nazwa) const;
    QPushButton* Wyjscie() const { return wyjscie_; }

protected:
    void showEvent(QShowEvent* zdarzenie) override;

private:
    void Pokaz_Pola();

    Rozliczenie_Automatyczne rozliczenie_;
    bool pokazane_ = false;
    QPushButton* wyjscie_ = nullptr;
};

}  // namespace settlements
