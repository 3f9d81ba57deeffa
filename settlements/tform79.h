#pragma once
// TForm79 "Paczki Przelewów": the list of transfer packages with its buttons, format switches, print
// orientation and export progress. The logic is Lista_Paczek (transfer_packages.h); this window
// wires the controls to it. While an export runs the window's controls stay disabled and Esc and
// the close box are ignored.
#include "core/bank_files.h"
#include "core/shared_state.h"
#include "platform/db/db.h"
#include "settlements/transfer_packages.h"

#include "core/run_dialog.h"

#include <functional>
#include <optional>

class QCheckBox;
class QProgressBar;
class QPushButton;
class QTableView;

namespace core {
class Nawigator_Slownika;
}
namespace platform::memtable {
class TableModel;
}

namespace settlements {

class TForm79 : public core::Okno_Z_Przebiegiem {
    Q_OBJECT
public:
    TForm79(platform::db::Database& baza, core::Stan_Wspolny& stan, QWidget* rodzic = nullptr);
    ~TForm79() override;

    Lista_Paczek& Lista() { return lista_; }
    // The ticked format, none when all five are clear.
    std::optional<core::Format_Paczki> Format() const;

    void Button2Click();     // "&Nowa Paczka", Insert
    void DBGrid1DblClick();  // "&Dane Paczki", a double-click, Enter
    void Usun();             // Delete, the navigator's delete
    void Button7Click();     // "&Kasowanie Paczki"
    void Button4Click();     // "&Przelewy"
    void Button8Click();     // "Wyd&ruk Paczki"
    void Button5Click();     // the export
    void Button6Click();     // "&Import Paczki"

protected:
    void keyPressEvent(QKeyEvent* zdarzenie) override;
    void showEvent(QShowEvent* zdarzenie) override;

private:
    void Aktywuj();
    void Odswiez_Nawigator();

    platform::db::Database& baza_;
    core::Stan_Wspolny& stan_;
    Lista_Paczek lista_;

    platform::memtable::TableModel* model_ = nullptr;
    QTableView* DBGrid1 = nullptr;
    core::Nawigator_Slownika* DBNavigator1 = nullptr;
    QCheckBox *CheckBox1, *CheckBox2, *CheckBox3, *CheckBox4, *CheckBox5, *CheckBox6, *CheckBox7;
    QPushButton *Button1, *Button2, *Button3, *Button4, *Button5, *Button6, *Button7, *Button8;
    QProgressBar* ProgressBar1 = nullptr;
};

// The package import TForm83 opened modally over the list; until one is set, "&Import Paczki"
// stays disabled.
using Otwieracz_Importu_Paczek = std::function<void(platform::db::Database&, core::Stan_Wspolny&, QWidget* rodzic)>;
void Ustaw_Import_Paczek(Otwieracz_Importu_Paczek otworz);

// The transfer order's "&Paczki Przelewów": the list shown modally and freed when it closes.
void Otworz_TForm79(platform::db::Database& baza, core::Stan_Wspolny& stan, QWidget* rodzic);

}  // namespace settlements
