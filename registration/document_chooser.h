#pragma once
// The window frame of the registration's document choosers (TForm30, TForm31, TForm32): a grid
// of documents over an in-memory table, the pick (Enter or a double click hands the current
// row's number and position to the registration and closes; an empty grid closes without a
// pick), Esc, the first-activation computation and the run guard that keeps the controls
// disabled and ignores Esc and closing while the window computes.
#include "core/run_dialog.h"
#include "registration/chooser_common.h"

#include <QDialog>

#include <memory>
#include <vector>

class QProgressBar;
class QTableView;

namespace platform::memtable {
class Table;
class TableModel;
}

namespace registration {

class Okno_Wyboru_Dokumentu : public core::Okno_Z_Przebiegiem {
    Q_OBJECT
public:
    Okno_Wyboru_Dokumentu(Wybor_Dokumentu wybor, QWidget* rodzic);
    ~Okno_Wyboru_Dokumentu() override;

    QTableView* Siatka() const { return siatka_; }
    bool Trwa() const { return trwa_; }
    // Picks the current row (Enter and double click); closes without a pick when the grid is empty.
    void Wybierz();

protected:
    // Builds the grid over `tabela` with the named columns bold on yellow and the number columns
    // on the info colour, and the progress bar (hidden).
    void Zbuduj_Siatke(platform::memtable::Table& tabela, const std::vector<std::string>& kwoty,
                       const std::vector<std::string>& numery);
    // After the controls exist: every key of the window passes the frame's filter.
    void Filtruj_Klawisze();
    // Runs `praca` with the controls disabled and the progress bar shown; `postep` moves the bar.
    void Licz(const std::function<void(const std::function<void(int)>& postep)>& praca);

    virtual void Aktywacja() = 0;  // the first activation only
    virtual void Esc() { reject(); }
    virtual void Enter() { Wybierz(); }
    virtual std::vector<QWidget*> Kontrolki() const;

    void showEvent(QShowEvent* zdarzenie) override;
    bool eventFilter(QObject* obiekt, QEvent* zdarzenie) override;

    platform::memtable::Table* tabela_ = nullptr;
    QTableView* siatka_ = nullptr;
    QProgressBar* ProgressBar1 = nullptr;

private:
    Wybor_Dokumentu wybor_;
    platform::memtable::TableModel* model_ = nullptr;
    bool aktywowane_ = false;
};

}  // namespace registration
