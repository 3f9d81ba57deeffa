#pragma once
// TForm66 "Bilans": the positions of the balance sheet (DBGrid1 with DBNavigator1, the five code
// characters and the title edited in place), the month SpinEdit1 with its name LabelMiesiaca,
// BitBtn1 "&Start", BitBtn2 "&Konta" (the rule editor TForm67), BitBtn3 "&Drukuj", BitBtn4
// "&Export Excel", the four totals Edit1..Edit4 ("Suma aktywów" start and end, "Suma pasywów"
// start and end), ProgressBar1 and BitBtn5 "&Wyjście" (Esc does the same). While "&Start" runs
// the controls are disabled and Esc and the close are ignored.
#ifndef Q_MOC_RUN
#include "core/run_dialog.h"
#include "ledger/balance_sheet.h"
#include "ledger/ledger_context.h"
#include "platform/memtable/table.h"
#endif

#include <QDialog>

#include <filesystem>
#include <memory>
#include <optional>
#include <utility>

class QLineEdit;
class QLabel;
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

namespace ledger {

class TForm66 : public core::Okno_Z_Przebiegiem {
    Q_OBJECT
public:
    explicit TForm66(Kontekst_Ksiegi& kontekst, QWidget* rodzic = nullptr);
    ~TForm66() override;

    // The positions as the grid shows them: AP, DZ, RO, PA, PO, TYTUL, KWP, KWK (and the hidden key
    // the row was last saved under, empty for a row not saved yet).
    platform::memtable::Table& Pozycje() { return pozycje_; }
    platform::memtable::TableModel* Model() const { return model_; }
    QTableView* Siatka() const { return siatka_; }
    QSpinBox* Miesiac() const { return miesiac_; }
    QPushButton* Przycisk_Start() const { return start_; }
    QPushButton* Przycisk_Konta() const { return konta_; }
    QLineEdit* Suma(int i) const { return sumy_[i]; }
    bool Trwa() const { return trwa_; }
    // The month of the last "&Start" (the system month before any).
    int Miesiac_Obliczenia() const { return miesiac_obliczenia_; }
    // Wraps the turnover sums "&Start" reads (tests inject a failing read through it).
    void Ustaw_Opakowanie_Sum(Opakowanie_Sum opakowanie) { opakowanie_ = std::move(opakowanie); }

    // "&Start": true when the computation was committed; a failure is shown and changes nothing.
    bool Start();
    // "&Konta": the rule editor on the current saved position (a pending row is posted first).
    void Konta();
    bool Drukuj();
    std::optional<std::filesystem::path> Eksportuj();
    // The navigator's buttons.
    void Nawigacja(int akcja);
    // Reads FJ_BILAN into the grid.
    void Czytaj_Pozycje();
    // The grid's save of a posted row; false when the database refused it (the row stays typed).
    bool Zapisz_Wiersz(int wiersz);
    // The navigator's delete: asks, then removes the position and its rules.
    bool Usun_Biezaca();
    // The current position's code, when the row is saved.
    std::optional<Kod_Pozycji> Biezacy_Kod() const;


signals:
    // Each progress step of "&Start", after the bar moved (tests look at the controls then).
    void postep();

protected:
    void showEvent(QShowEvent* zdarzenie) override;
    void keyPressEvent(QKeyEvent* zdarzenie) override;

private:
    void Pokaz_Sumy(const Sumy_Bilansu& sumy);

    Kontekst_Ksiegi& k_;
    platform::memtable::Table pozycje_;
    platform::memtable::TableModel* model_ = nullptr;
    int miesiac_obliczenia_ = 0;
    Opakowanie_Sum opakowanie_;
    QTableView* siatka_ = nullptr;
    core::Nawigator_Slownika* nawigator_ = nullptr;
    QSpinBox* miesiac_ = nullptr;
    QLabel* nazwa_ = nullptr;
    QPushButton* start_ = nullptr;
    QPushButton* konta_ = nullptr;
    QPushButton* drukuj_ = nullptr;
    QPushButton* eksport_ = nullptr;
    QPushButton* wyjscie_ = nullptr;
    QLineEdit* sumy_[4] = {};
    QProgressBar* pasek_ = nullptr;
};

}  // namespace ledger
