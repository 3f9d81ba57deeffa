/*
 * Edits one position's rules in a memory table and writes them back as a whole on closing. The
 * navigator and the grid change only reguly_ and set zmienione_; the database is read by
 * Wczytaj_Reguly_Pozycji and written by Zapisz_Reguly, which Zamknij calls. zamykanie_ is the pass
 * that done and closeEvent ask for, and Zamknij sets it once nothing is left to save. The
 * constructor loads no rules, so Wczytaj_Reguly_Pozycji has to be called separately.
 */
#include "ledger/position_rules_editor.h"

#include "core/dictionary_navigator.h"
#include "core/message_service.h"
#include "core/routines.h"
#include "platform/memtable/table_model.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace ledger {

namespace mt = platform::memtable;

Edytor_Regul_Pozycji::Edytor_Regul_Pozycji(Kontekst_Ksiegi& kontekst, std::vector<mt::Column> kolumny,
                                           const QString& nazwa, const QString& tytul, bool zapis_zmienia,
                                           QWidget* rodzic)
    : QDialog(rodzic), k_(kontekst), reguly_(std::move(kolumny)), zapis_zmienia_(zapis_zmienia)
{
    setObjectName(nazwa);
    setWindowTitle(tytul);
    siatka_ = new QTableView(this);
    siatka_->setObjectName(QStringLiteral("DBGrid1"));
    model_ = new mt::TableModel(reguly_, this);
    const int n = reguly_.column_count();
    // With six columns this opens 2 to 5 for editing and leaves 0 and 1 read-only. The table must
    // have at least four columns, or c would start below 0.
    for (int c = n - 4; c < n; ++c)
        model_->set_editable(c);
    // Posting a row only records that something changed; returning true accepts it without
    // touching the database.
    model_->set_save([this](int) {
        zmienione_ = true;
        return true;
    });
    siatka_->setModel(model_);
    mt::follow_cursor(siatka_, model_);
    nawigator_ = new core::Nawigator_Slownika(
        {core::Akcja_Nawigatora::Pierwszy, core::Akcja_Nawigatora::Poprzedni, core::Akcja_Nawigatora::Nastepny,
         core::Akcja_Nawigatora::Ostatni, core::Akcja_Nawigatora::Dodaj, core::Akcja_Nawigatora::Usun,
         core::Akcja_Nawigatora::Edycja, core::Akcja_Nawigatora::Zapisz, core::Akcja_Nawigatora::Cofnij,
         core::Akcja_Nawigatora::Odswiez},
        [this](core::Akcja_Nawigatora a) { Nawigacja(int(a)); }, this);
    nawigator_->setObjectName(QStringLiteral("DBNavigator1"));
    wyjscie_ = new QPushButton(QStringLiteral("&Wyjście"), this);
    wyjscie_->setObjectName(QStringLiteral("BitBtn1"));
    wyjscie_->setAutoDefault(false);
    connect(wyjscie_, &QPushButton::clicked, this, [this] { Zamknij(); });
    auto* uklad = new QVBoxLayout(this);
    uklad->addWidget(nawigator_);
    uklad->addWidget(siatka_, 1);
    uklad->addWidget(wyjscie_);
    resize(500, 400);
}

Edytor_Regul_Pozycji::~Edytor_Regul_Pozycji() = default;

void Edytor_Regul_Pozycji::Wczytaj_Reguly_Pozycji()
{
    // The catch below lets a failed read still reach end_update, so the table is not left in its
    // update state.
    reguly_.begin_update();
    reguly_.clear();
    try {
        platform::db::Transaction tr(k_.baza);
        Czytaj_Reguly(tr);
    } catch (const std::exception& e) {
        core::Pokaz_Blad_Bazy(e);
    }
    reguly_.end_update();
    reguly_.first();
    // The table now counts as unchanged, also after a failed read, so closing without an edit does
    // not write a partial list over the stored rules.
    zmienione_ = false;
    zamykanie_ = false;
}

void Edytor_Regul_Pozycji::Nawigacja(int akcja)
{
    using A = core::Akcja_Nawigatora;
    switch (A(akcja)) {
    case A::Pierwszy: reguly_.first(); break;
    case A::Poprzedni: reguly_.prior(); break;
    case A::Nastepny: reguly_.next(); break;
    case A::Ostatni: reguly_.last(); break;
    case A::Dodaj:
        // The new row counts as a change at once, so it is saved even if nothing is typed in it.
        reguly_.append_row(Nowa_Regula());
        reguly_.last();
        zmienione_ = true;
        break;
    case A::Usun:
        // With no current row there is nothing to remove, and the rules must not be marked
        // changed.
        if (reguly_.position() >= 0) {
            reguly_.remove();
            zmienione_ = true;
        }
        break;
    case A::Edycja:
        if (siatka_->currentIndex().isValid())
            siatka_->edit(siatka_->currentIndex());
        break;
    // A cell is posted when its typing ends; these end the typing of the current cell.
    case A::Zapisz:
        mt::end_cell_edit(siatka_, true);
        if (zapis_zmienia_)
            zmienione_ = true;
        break;
    // Drops only the typing in the current cell; posted cells and added or removed rows stay as
    // they are.
    case A::Cofnij: mt::end_cell_edit(siatka_, false); break;
    // Reloading discards every unsaved change without asking and clears zmienione_.
    case A::Odswiez: Wczytaj_Reguly_Pozycji(); break;
    }
}

bool Edytor_Regul_Pozycji::Zamknij()
{
    // What is typed in the current cell belongs to the rules being saved.
    mt::end_cell_edit(siatka_, true);
    if (zmienione_) {
        try {
            // When this throws, zmienione_ stays true, so the next attempt to leave tries to save
            // again.
            Zapisz_Reguly();
        } catch (const core::Blad& e) {
            core::Pokaz_Blad(e.what());
            return false;
        } catch (const std::exception& e) {
            core::Pokaz_Blad_Bazy(e);
            return false;
        }
        zmienione_ = false;
        zapisane_ = true;
    }
    // Must be set before the dialog is closed, since closeEvent ignores a close without it. The
    // qualified call below goes past this class's own done.
    zamykanie_ = true;
    QDialog::done(QDialog::Accepted);
    return true;
}

void Edytor_Regul_Pozycji::keyPressEvent(QKeyEvent* zdarzenie)
{
    // Taken here because QDialog would turn Esc into reject, which done refuses, and the key would
    // then do nothing.
    if (zdarzenie->key() == Qt::Key_Escape) {
        Zamknij();
        return;
    }
    QDialog::keyPressEvent(zdarzenie);
}

void Edytor_Regul_Pozycji::closeEvent(QCloseEvent* zdarzenie)
{
    if (!zamykanie_) {
        zdarzenie->ignore();
        return;
    }
    QDialog::closeEvent(zdarzenie);
}

void Edytor_Regul_Pozycji::done(int wynik)
{
    // Only "&Wyjście" and Esc close the editor (they save first).
    if (!zamykanie_)
        return;
    QDialog::done(wynik);
}

}  // namespace ledger
