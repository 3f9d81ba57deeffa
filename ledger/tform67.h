#pragma once
// TForm67 "Konta do pozycji Bilansu": the rules of one balance-sheet position in DBGrid1 ("Konto",
// "Strona", "Znak", "Sal/Obr", edited in place) with DBNavigator1, and BitBtn1 "&Wyjście". Esc or
// "&Wyjście" saves the rules when anything changed and closes; any other close is refused. A save
// that fails (a bad value, an exact duplicate) keeps the editor open with its rows.
#ifndef Q_MOC_RUN
#include "ledger/balance_sheet.h"
#include "ledger/ledger_context.h"
#include "platform/memtable/table.h"
#endif

#include <QDialog>

class QPushButton;
class QTableView;

namespace core {
class Nawigator_Slownika;
}
namespace platform::memtable {
class TableModel;
}

namespace ledger {

class TForm67 : public QDialog {
    Q_OBJECT
public:
    TForm67(Kontekst_Ksiegi& kontekst, const Kod_Pozycji& kod, QWidget* rodzic = nullptr);
    ~TForm67() override;

    platform::memtable::Table& Reguly() { return reguly_; }
    platform::memtable::TableModel* Model() const { return model_; }
    bool Zmienione() const { return zmienione_; }

    // Loads the position's FJ_BILA2 rows and goes to the first.
    void Czytaj_Konta_Pozycji();
    // "&Wyjście" / Esc: saves when changed; true when the editor closed.
    bool Zamknij_Konta_Pozycji();
    void Nawigacja(int akcja);

    void done(int wynik) override;

protected:
    void closeEvent(QCloseEvent* zdarzenie) override;
    void keyPressEvent(QKeyEvent* zdarzenie) override;

private:
    Kontekst_Ksiegi& k_;
    Kod_Pozycji kod_;
    platform::memtable::Table reguly_;
    platform::memtable::TableModel* model_ = nullptr;
    QTableView* siatka_ = nullptr;
    core::Nawigator_Slownika* nawigator_ = nullptr;
    QPushButton* wyjscie_ = nullptr;
    bool zmienione_ = false;
    bool zamykanie_ = false;
};

}  // namespace ledger
