#pragma once
// TForm81 "Wykaz Przelewów w Paczce " (the caption keeps its trailing blank): the transfers of one
// package, read-only in the grid, with the package's number and name above it. The logic is
// Przelewy_Paczki (package_transfers.h); this window wires the controls to it.
#include "core/shared_state.h"
#include "platform/db/db.h"
#include "settlements/package_transfers.h"

#include <QDialog>

#include <string>

class QLineEdit;
class QProgressBar;
class QPushButton;
class QSpinBox;
class QTableView;

namespace core {
class Nawigator_Slownika;
}
namespace platform::memtable {
class TableModel;
}

namespace settlements {

class TForm81 : public QDialog {
    Q_OBJECT
public:
    TForm81(platform::db::Database& baza, core::Stan_Wspolny& stan, int kodp, const std::string& nazwa,
            QWidget* rodzic = nullptr);
    ~TForm81() override;

    Przelewy_Paczki& Przelewy() { return przelewy_; }

    void Button2Click();     // "&Nowy Przelew", Insert
    void DBGrid1DblClick();  // "&Dane Przelewu", a double-click, Enter
    void Usun();             // Delete, the navigator's delete
    void Button5Click();     // "&Kopiuj"

protected:
    void keyPressEvent(QKeyEvent* zdarzenie) override;
    void showEvent(QShowEvent* zdarzenie) override;

private:
    void Aktywuj();
    void Odswiez_Nawigator();

    core::Stan_Wspolny& stan_;
    Przelewy_Paczki przelewy_;

    platform::memtable::TableModel* model_ = nullptr;
    QTableView* DBGrid1 = nullptr;
    core::Nawigator_Slownika* DBNavigator1 = nullptr;
    QLineEdit *DBEdit1 = nullptr, *DBEdit2 = nullptr;
    QSpinBox* Edit1 = nullptr;
    QProgressBar* ProgressBar1 = nullptr;
    QPushButton *Button1, *Button2, *Button3, *Button5;
};

}  // namespace settlements
