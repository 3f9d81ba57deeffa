#pragma once
// "Export danych do Systemu YBN dla KG JQT": the headquarters delivery in three steps, the account
// table (core/headquarters_accounts.h), the csv files with the archive window TForm92
// (core/headquarters_export.h) and the sending.
#include "core/run_dialog.h"
#include "core/headquarters_accounts.h"

#include <QDialog>

#include <vector>

class QCheckBox;
class QLabel;
class QProgressBar;
class QPushButton;
class QSpinBox;
class QStandardItemModel;
class QTableView;

namespace core {

class TDataModule1;

// The caption: the fixed text padded to 100 characters, the month name, "20" and the year.
std::string Tytul_TForm91(int miesiac, int rok);

class TForm91 : public core::Okno_Z_Przebiegiem {
    Q_OBJECT
public:
    TForm91(TDataModule1& dm, QWidget* parent = nullptr);
    ~TForm91() override;

    void BitBtn1Click();   // "&Start (1)"
    void BitBtn2Click();   // step 2
    void BitBtn4Click();   // step 3
    void BitBtn3Click();   // "&Export Excel"
    void BitBtn12Click();  // "&Wyjście"

    const std::vector<Wiersz_YBN>& Tabela() const { return tabela_; }
    QTableView* Siatka() const { return DBGrid1; }

protected:
    bool event(QEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    void Pokaz_Tabele();
    std::vector<QWidget*> Kontrolki() const;

    TDataModule1& dm_;
    std::vector<Wiersz_YBN> tabela_;
    int miesiac_tabeli_ = 0;  // the month of the last step 1; 0 before it
    QTableView* DBGrid1;
    QStandardItemModel* model_;
    QSpinBox* Miesiac;
    QLabel* Nazwa_Miesiaca_;
    QCheckBox* CheckBox1;
    QCheckBox* CheckBox2;
    QCheckBox* CheckBox3;
    QPushButton* BitBtn1;
    QPushButton* BitBtn2;
    QPushButton* BitBtn4;
    QPushButton* BitBtn3;
    QPushButton* BitBtn12;
    QProgressBar* ProgressBar1;
};

}  // namespace core
