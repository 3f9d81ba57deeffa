#pragma once
// The editor of one position's rules, shared by the balance sheet (TForm67) and the statistical
// statements (TForm69): the rules in DBGrid1 ("Konto", "Strona", "Znak" and the kind of amount,
// edited in place) with DBNavigator1, and BitBtn1 "&Wyjście". Esc or "&Wyjście" saves the rules when
// anything changed and closes; any other close is refused. A save that fails keeps the editor open
// with its rows and shows why. What differs between the two is where the rules live: the derived
// window reads them, gives a new row and writes them.
#ifndef Q_MOC_RUN
#include "ledger/ledger_context.h"
#include "platform/memtable/table.h"
#endif

#include <QDialog>

#include <vector>

class QPushButton;
class QTableView;

namespace core {
class Nawigator_Slownika;
}
namespace platform::memtable {
class TableModel;
}

namespace ledger {

class Edytor_Regul_Pozycji : public QDialog {
    Q_OBJECT
public:
    ~Edytor_Regul_Pozycji() override;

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
    // `kolumny`: the rule table, whose last four columns are edited in place. `zapis_zmienia`:
    // whether the navigator's post marks the rules changed even when no cell was edited.
    Edytor_Regul_Pozycji(Kontekst_Ksiegi& kontekst, std::vector<platform::memtable::Column> kolumny,
                         const QString& nazwa, const QString& tytul, bool zapis_zmienia, QWidget* rodzic);

    // The position's stored rules appended to the table.
    virtual void Czytaj_Reguly(platform::db::Transaction& tr) = 0;
    // A new empty rule row.
    virtual std::vector<platform::memtable::Value> Nowa_Regula() const = 0;
    // Writes the table's rows as the position's rules in one transaction; throws when it cannot.
    virtual void Zapisz_Reguly() = 0;

    void closeEvent(QCloseEvent* zdarzenie) override;
    void keyPressEvent(QKeyEvent* zdarzenie) override;

    Kontekst_Ksiegi& k_;
    platform::memtable::Table reguly_;

private:
    platform::memtable::TableModel* model_ = nullptr;
    QTableView* siatka_ = nullptr;
    core::Nawigator_Slownika* nawigator_ = nullptr;
    QPushButton* wyjscie_ = nullptr;
    bool zapis_zmienia_ = false;
    bool zmienione_ = false;
    bool zapisane_ = false;
    bool zamykanie_ = false;
};

}  // namespace ledger
