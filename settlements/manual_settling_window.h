#pragma once
// The frame shared by TForm60 "Do Rozliczenia" and TForm61 "Przywrócenie Rozliczenia": the
// fields of the card's current row, the amount field Edit5 and the rest Edit6, "&OK" (BitBtn1)
// and "&Wyjście" (BitBtn12). The logic is Rozliczenie_Reczne (manual_settling.h).
//
// The fields are filled once, on the first showing; then the focus goes to Edit5 with its text
// selected. Edit5 takes an amount through Filtr_Kwoty and recomputes Edit6 on every change.
// "&OK" applies the amount and closes, unless the amount is refused (the window then stays, Edit5
// selected); "&Wyjście" and Esc close without a change.
#ifndef Q_MOC_RUN
#include "settlements/manual_settling.h"
#endif

#include <QDialog>

#include <functional>

class QLineEdit;
class QPushButton;

namespace settlements {

class Okno_Rozliczenia_Recznego : public QDialog {
    Q_OBJECT
public:
    Rozliczenie_Reczne& Rozliczenie() { return rozliczenie_; }
    QLineEdit* Pole(const char* nazwa) const;
    QLineEdit* Kwota() const { return kwota_; }
    QPushButton* OK() const { return ok_; }
    QPushButton* Wyjscie() const { return wyjscie_; }

    void Zatwierdz();

protected:
    Okno_Rozliczenia_Recznego(Rozliczenie_Reczne::Rodzaj rodzaj, platform::memtable::Table& tabela,
                              std::function<void()> po_zmianie, QWidget* rodzic);

    void showEvent(QShowEvent* zdarzenie) override;

private:
    void Wypelnij();

    Rozliczenie_Reczne rozliczenie_;
    bool pokazane_ = false;
    QLineEdit* kwota_ = nullptr;
    QPushButton* ok_ = nullptr;
    QPushButton* wyjscie_ = nullptr;
};

}  // namespace settlements
