#pragma once
// "Reindersacja Danych": the reindexing of the database (core/reindexing.h) with a caption of
// the running step, the step number, a progress bar, "&Start" and "&Wyjście". While it runs the
// controls are disabled and Esc and the close box do nothing.
#include "core/run_dialog.h"
#include <QDialog>

class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;

namespace core {

class TDataModule1;

class TForm71 : public core::Okno_Z_Przebiegiem {
    Q_OBJECT
public:
    TForm71(TDataModule1& dm, QWidget* parent = nullptr);

    void BitBtn1Click();  // "&Start"
    bool Trwa() const { return trwa_; }

signals:
    // Each step as it starts (tests read the progress without a screen).
    void Krok_Rozpoczety(int krok, const QString& opis);

protected:

private:
    TDataModule1& dm_;
    QLabel* Label1;
    QLineEdit* Edit1;
    QProgressBar* ProgressBar1;
    QPushButton* BitBtn1;
    QPushButton* BitBtn2;
};

}  // namespace core
