#pragma once
// "Mapa Zbiorów Danych": the row counts of the dictionaries and of every month's tables
// (core/data_map.h) in 35 read-only yellow fields, each named after its table, with "&Start"
// and a progress bar.
#include "core/run_dialog.h"
#include <QDialog>

#include <vector>

class QLineEdit;
class QProgressBar;
class QPushButton;

namespace core {

class TDataModule1;

class TForm72 : public core::Okno_Z_Przebiegiem {
    Q_OBJECT
public:
    TForm72(TDataModule1& dm, QWidget* parent = nullptr);

    void BitBtn1Click();  // "&Start"
    bool Trwa() const { return trwa_; }

protected:
    bool event(QEvent* e) override;

private:
    TDataModule1& dm_;
    std::vector<QLineEdit*> pola_;
    QProgressBar* ProgressBar1;
    QPushButton* BitBtn1;
    QPushButton* BitBtn2;
};

}  // namespace core
