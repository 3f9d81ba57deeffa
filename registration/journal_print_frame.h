#pragma once
// The window frame of the journal's printouts and summaries (TForm34, TForm35, TForm88): a grid
// over an in-memory table (DBGrid1) with its navigator (DBNavigator1: first, previous, next,
// last), a progress bar (ProgressBar1, hidden except while computing), Esc as "&Wyjście", the
// first-activation hook, and the run guard that keeps the controls disabled and ignores Esc and
// closing while the window computes.
#include "core/run_dialog.h"
#include <QDialog>

#include <functional>
#include <vector>

class QProgressBar;
class QTableView;

namespace core {
class Nawigator_Slownika;
}

namespace platform::memtable {
class Table;
class TableModel;
}  // namespace platform::memtable

namespace registration {

class Okno_Wydruku : public core::Okno_Z_Przebiegiem {
    Q_OBJECT
public:
    explicit Okno_Wydruku(QWidget* rodzic);
    ~Okno_Wydruku() override;

    QTableView* Siatka() const { return siatka_; }
    bool Trwa() const { return trwa_; }

protected:
    // Builds the grid, the navigator and the progress bar over `tabela`.
    void Zbuduj_Siatke(platform::memtable::Table& tabela);
    // Runs `praca` with the controls disabled and the bar shown; the step it is handed moves the
    // bar one place (wrapping from 100 to 1).
    void Licz(const std::function<void(const std::function<void()>& krok)>& praca);

    virtual void Aktywacja() {}  // every activation; `pierwsza` tells the first
    virtual void Wyjscie() { reject(); }

    void showEvent(QShowEvent* zdarzenie) override;
    void keyPressEvent(QKeyEvent* zdarzenie) override;

    bool pierwsza_ = true;
    platform::memtable::TableModel* model_ = nullptr;
    QTableView* siatka_ = nullptr;
    core::Nawigator_Slownika* nawigator_ = nullptr;
    QProgressBar* ProgressBar1 = nullptr;

private:
};

}  // namespace registration
