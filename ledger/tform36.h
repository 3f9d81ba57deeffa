#pragma once
// TForm36 "Kontrola Obrotów za Okres": the window of the turnover rebuild (turnover_rebuild.h).
// Controls (objectName): the group GroupBox1 "Wybór kontrolowanego miesiąca" with the month
// SpinEdit1 (0..12) and its name and year LabelMiesiaca, the status line LabelStatus, the counter
// LabelLicznik, ProgressBar1, BitBtn1 "&Start" and BitBtn2 "Wyjście" (Esc does the same). While a
// run goes "&Start", "Wyjście" and the month are disabled, and Esc and the window's close are
// ignored; the status, counter and bar keep moving.
#ifndef Q_MOC_RUN
#include "core/run_dialog.h"
#include "ledger/ledger_context.h"
#include "ledger/turnover_rebuild.h"
#endif

#include <QDialog>

class QLabel;
class QProgressBar;
class QPushButton;
class QSpinBox;

namespace core {
class TDataModule1;
}

namespace ledger {

class TForm36 : public core::Okno_Z_Przebiegiem {
    Q_OBJECT
public:
    explicit TForm36(Kontekst_Ksiegi& kontekst, QWidget* rodzic = nullptr);

    Kontrola_Obrotow& Kontrola() { return kontrola_; }
    QSpinBox* Miesiac() const { return miesiac_; }
    QLabel* Nazwa_Miesiaca() const { return nazwa_; }
    QLabel* Status() const { return status_; }
    QLabel* Licznik() const { return licznik_; }
    QProgressBar* Pasek() const { return pasek_; }
    QPushButton* Przycisk_Start() const { return start_; }
    QPushButton* Przycisk_Wyjscie() const { return wyjscie_; }
    bool Trwa() const { return trwa_; }

    // Activation: the month becomes the system month.
    void Aktywuj();
    Kontrola_Obrotow::Wynik Start();


signals:
    // Each progress report of a run, after the window has shown it.
    void postep();

protected:
    void showEvent(QShowEvent* zdarzenie) override;
    void keyPressEvent(QKeyEvent* zdarzenie) override;

private:
    void Zglos();

    Kontekst_Ksiegi& k_;
    Kontrola_Obrotow kontrola_;
    QSpinBox* miesiac_ = nullptr;
    QLabel* nazwa_ = nullptr;
    QLabel* status_ = nullptr;
    QLabel* licznik_ = nullptr;
    QProgressBar* pasek_ = nullptr;
    QPushButton* start_ = nullptr;
    QPushButton* wyjscie_ = nullptr;
};

// Opens TForm36 modally over `rodzic` and frees it (the technical functions menu's entry).
void Otworz_TForm36(core::TDataModule1& dm, QWidget* rodzic);

}  // namespace ledger
