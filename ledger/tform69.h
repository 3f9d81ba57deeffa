#pragma once
// TForm69 "Konta do pozycji Zestawienia Statystycznego": the rules of one statement position in
// DBGrid1 ("Konto", "Strona", "Znak", "Sal/Obr/BO", edited in place) with DBNavigator1, and BitBtn1
// "&Wyjście". Esc or "&Wyjście" saves the rules when anything changed and closes; any other close
// is refused. A save the database refuses (an exact duplicate) keeps the editor open with its rows.
#ifndef Q_MOC_RUN
#include "ledger/ledger_context.h"
#include "ledger/statistics.h"
#include "platform/memtable/table.h"
#endif

#include <QDialog>

#include <cstdint>

class QPushButton;
class QTableView;

namespace core {
class Nawigator_Slownika;
}
namespace platform::memtable {
class TableModel;
}

namespace ledger {

class TForm69 : public QDialog {
    Q_OBJECT
public:
    TForm69(Kontekst_Ksiegi& kontekst, int nr, std::int64_t lp, QWidget* rodzic = nullptr);
    ~TForm69() override;

    platform::memtable::Table& Reguly() { return reguly_; }
    platform::memtable::TableModel* Model() const { return model_; }
    bool Zmienione() const { return zmienione_; }
    // The rules were written by this editor.
    bool Zapisane() const { return zapisane_; }

    // Loads the position's rules and goes to the first.
    void Wczytaj_Reguly_Pozycji();
    // "&Wyjście" / Esc: saves when changed; true when the editor closed.
    bool Zamknij();
    void Nawigacja(int akcja);

    void done(int wynik) override;

protected:
    void closeEvent(QCloseEvent* zdarzenie) override;
    void keyPressEvent(QKeyEvent* zdarzenie) override;

private:
    Kontekst_Ksiegi& k_;
    int nr_;
    std::int64_t lp_;
    platform::memtable::Table reguly_;
    platform::memtable::TableModel* model_ = nullptr;
    QTableView* siatka_ = nullptr;
    core::Nawigator_Slownika* nawigator_ = nullptr;
    QPushButton* wyjscie_ = nullptr;
    bool zmienione_ = false;
    bool zapisane_ = false;
    bool zamykanie_ = false;
};

}  // namespace ledger
