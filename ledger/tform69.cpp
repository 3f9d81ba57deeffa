#include "ledger/tform69.h"

#include "core/dictionary_navigator.h"
#include "core/message_service.h"
#include "platform/memtable/table_model.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace ledger {
namespace {

namespace mt = platform::memtable;

std::vector<mt::Column> Kolumny_Regul()
{
    mt::Column lp = mt::Column::integer("lp");
    lp.visible = false;
    return {lp, mt::Column::text("konto", 25, "Konto"), mt::Column::text("strona", 1, "Strona"),
            mt::Column::text("znak", 1, "Znak"), mt::Column::text("jak", 1, "Sal/Obr/BO")};
}

}  // namespace

TForm69::TForm69(Kontekst_Ksiegi& kontekst, int nr, std::int64_t lp, QWidget* rodzic)
    : QDialog(rodzic), k_(kontekst), nr_(nr), lp_(lp), reguly_(Kolumny_Regul())
{
    setObjectName(QStringLiteral("TForm69"));
    setWindowTitle(QStringLiteral("Konta do pozycji Zestawienia Statystycznego"));
    siatka_ = new QTableView(this);
    siatka_->setObjectName(QStringLiteral("DBGrid1"));
    model_ = new mt::TableModel(reguly_, this);
    for (int c = 1; c < 5; ++c)
        model_->set_editable(c);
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
    Wczytaj_Reguly_Pozycji();
    resize(500, 400);
}

TForm69::~TForm69() = default;

void TForm69::Wczytaj_Reguly_Pozycji()
{
    reguly_.begin_update();
    reguly_.clear();
    try {
        platform::db::Transaction tr(k_.baza);
        for (const Regula_Zestawienia& r : Czytaj_Reguly_Pozycji(tr, nr_, lp_))
            reguly_.append_row({mt::Value(lp_), r.konto, r.strona, r.znak, r.jak});
    } catch (const std::exception& e) {
        core::Pokaz_Blad_Bazy(e);
    }
    reguly_.end_update();
    reguly_.first();
    zmienione_ = false;
}

void TForm69::Nawigacja(int akcja)
{
    using A = core::Akcja_Nawigatora;
    switch (A(akcja)) {
    case A::Pierwszy: reguly_.first(); break;
    case A::Poprzedni: reguly_.prior(); break;
    case A::Nastepny: reguly_.next(); break;
    case A::Ostatni: reguly_.last(); break;
    case A::Dodaj:
        reguly_.append_row({mt::Value(lp_), std::string(), std::string(), std::string(), std::string()});
        reguly_.last();
        zmienione_ = true;
        break;
    case A::Usun:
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
        zmienione_ = true;
        break;
    case A::Cofnij: mt::end_cell_edit(siatka_, false); break;
    case A::Odswiez: Wczytaj_Reguly_Pozycji(); break;
    }
}

bool TForm69::Zamknij()
{
    // What is typed in the current cell belongs to the rules being saved.
    mt::end_cell_edit(siatka_, true);
    if (zmienione_) {
        std::vector<Regula_Zestawienia> reguly;
        for (int i = 0; i < reguly_.count(); ++i) {
            const auto w = reguly_.row(i);
            reguly.push_back({lp_, w.text("konto"), w.text("strona"), w.text("znak"), w.text("jak")});
        }
        try {
            Zapisz_Reguly_Pozycji(k_.baza, nr_, lp_, reguly);
        } catch (const std::exception& e) {
            core::Pokaz_Blad_Bazy(e);
            return false;
        }
        zmienione_ = false;
        zapisane_ = true;
    }
    zamykanie_ = true;
    QDialog::done(QDialog::Accepted);
    return true;
}

void TForm69::keyPressEvent(QKeyEvent* zdarzenie)
{
    if (zdarzenie->key() == Qt::Key_Escape) {
        Zamknij();
        return;
    }
    QDialog::keyPressEvent(zdarzenie);
}

void TForm69::closeEvent(QCloseEvent* zdarzenie)
{
    if (!zamykanie_) {
        zdarzenie->ignore();
        return;
    }
    QDialog::closeEvent(zdarzenie);
}

void TForm69::done(int wynik)
{
    // Only "&Wyjście" and Esc close the editor (they save first).
    if (!zamykanie_)
        return;
    QDialog::done(wynik);
}

}  // namespace ledger
