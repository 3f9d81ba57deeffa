#pragma once
// TForm64 "Deklaracja VAT-7": the month's VAT-7 worksheet (vat7_worksheet.h holds its logic),
// opened from the VAT menu.
//
// Controls (objectName): the month edit "SpinEdit1" (0..12, with up-down arrows) and the month's
// name "Label1" beside it; "BitBtn1" "&Start", "BitBtn2" "S&umuj", the check box "CheckBox1"
// "Bez zaokrągleń do 1 zł", "BitBtn3" "&Drukuj", "BitBtn4" "Export do formularza VAT-7(18)",
// "BitBtn5" "&Wyjście"; the worksheet grid "DBGrid1" (amounts edited in place) with its navigator
// "DBNavigator1"; "ProgressBar1", shown only while computing.
//
// The first Esc gives "&Start" the focus, a later one leaves as "&Wyjście" does (Zamknij_VAT7);
// closing through the title bar saves nothing. While "&Start" runs the controls are disabled and
// Esc and the close box are ignored.
#include "core/run_dialog.h"
#include "vat/vat7_worksheet.h"

#include <QDate>
#include <QDialog>

#include <functional>
#include <memory>

class QCheckBox;
class QLabel;
class QProgressBar;
class QPushButton;
class QSpinBox;
class QTableView;

namespace core {
class TDataModule1;
struct Stan_Wspolny;
class Nawigator_Slownika;
}  // namespace core

namespace platform::memtable {
class TableModel;
}

namespace vat {

inline constexpr std::string_view Komunikat_Niezapisanej_Karty_VAT7 =
    "Kwoty deklaracji VAT-7 nie zostały zapisane w Kartotece Rocznej VAT-7 ... !!!";

// "Deklaracja VAT-7 " padded with blanks to 100 characters, the system month's name, "20" and the
// year's two digits.
std::string Tytul_Deklaracji_VAT7(const core::Stan_Wspolny& stan);

class TForm64 : public core::Okno_Z_Przebiegiem {
public:
    // Reads the register definitions (a database error passes to the opener).
    TForm64(platform::db::Database& baza, core::Stan_Wspolny& stan, QWidget* rodzic = nullptr);
    ~TForm64() override;

    Arkusz_VAT7& Arkusz() { return *arkusz_; }
    QTableView* Siatka() const { return siatka_; }
    bool Trwa() const { return trwa_; }
    // Called at each step of the progress bar during "&Start" (tests look at the window then).
    std::function<void()> Postep;
    // The date of the VAT-7 file.
    std::function<QDate()> Dzisiaj;

    // The buttons' actions.
    void Start();
    void Sumuj();
    void Drukuj();
    // "Export do formularza VAT-7(18)": the VAT-7 file of the worksheet as it now stands.
    bool Eksportuj();
    // "&Wyjście" and the second Esc: the kept rows to the card, then the window closes. A write
    // that fails is shown and the window stays open with its worksheet.
    void Zamknij_VAT7();


protected:
    void keyPressEvent(QKeyEvent* zdarzenie) override;
    void showEvent(QShowEvent* zdarzenie) override;

private:
    bool Dzwieki() const;
    void Ostrzez_O_Proporcji(bool bez_proporcji);

    platform::db::Database& baza_;
    core::Stan_Wspolny& stan_;
    std::unique_ptr<Arkusz_VAT7> arkusz_;
    int esc_ = 0;
    QSpinBox* miesiac_;
    QLabel* nazwa_;
    QPushButton* start_;
    QPushButton* sumuj_;
    QCheckBox* bez_zaokraglen_;
    QPushButton* drukuj_;
    QPushButton* eksport_;
    QPushButton* wyjscie_;
    QTableView* siatka_;
    platform::memtable::TableModel* model_;
    core::Nawigator_Slownika* nawigator_;
    QProgressBar* pasek_;
};

// The VAT menu's "Deklaracja VAT-7": TForm64 shown modally over `rodzic` and freed.
void Otworz_TForm64(core::TDataModule1& dm, QWidget* rodzic);

}  // namespace vat
