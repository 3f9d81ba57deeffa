#include "ledger/tform67.h"

#include "core/dictionary_navigator.h"
#include "core/message_service.h"
#include "core/routines.h"
#include "ledger/balance_sheet_edit.h"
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
    std::vector<mt::Column> k;
    for (const char* n : {"ap", "dz", "ro", "pa", "po"}) {
        mt::Column c = mt::Column::text(n, 1);
        c.visible = false;
        k.push_back(c);
    }
    k.push_back(mt::Column::text("konto", 25, "Konto"));
    k.push_back(mt::Column::text("strona", 1, "Strona"));
    k.push_back(mt::Column::text("znak", 1, "Znak"));
    k.push_back(mt::Column::text("jak", 1, "Sal/Obr"));
    return k;
}

}  // namespace

TForm67::TForm67(Kontekst_Ksiegi& kontekst, const Kod_Pozycji& kod, QWidget* rodzic)
    : QDialog(rodzic), k_(kontekst), kod_(kod), reguly_(Kolumny_Regul())
{
    setObjectName(QStringLiteral("TForm67"));
    setWindowTitle(QStringLiteral("Konta do pozycji Bilansu"));
    siatka_ = new QTableView(this);
    siatka_->setObjectName(QStringLiteral("DBGrid1"));
    model_ = new mt::TableModel(reguly_, this);
    for (int c = 5; c < 9; ++c)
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
    connect(wyjscie_, &QPushButton::clicked, this, [this] { Zamknij_Konta_Pozycji(); });
    auto* uklad = new QVBoxLayout(this);
    uklad->addWidget(nawigator_);
    uklad->addWidget(siatka_, 1);
    uklad->addWidget(wyjscie_);
    Czytaj_Konta_Pozycji();
    resize(500, 400);
}

TForm67::~TForm67() = default;

void TForm67::Czytaj_Konta_Pozycji()
{
    reguly_.begin_update();
    reguly_.clear();
    try {
        platform::db::Transaction tr(k_.baza);
        for (const Regula_Bilansu& r : Czytaj_Reguly(tr, kod_))
            reguly_.append_row({kod_.ap, kod_.dz, kod_.ro, kod_.pa, kod_.po, r.konto, r.strona, r.znak, r.jak});
    } catch (const std::exception& e) {
        core::Pokaz_Blad_Bazy(e);
    }
    reguly_.end_update();
    reguly_.first();
    zmienione_ = false;
    zamykanie_ = false;
}

void TForm67::Nawigacja(int akcja)
{
    using A = core::Akcja_Nawigatora;
    switch (A(akcja)) {
    case A::Pierwszy: reguly_.first(); break;
    case A::Poprzedni: reguly_.prior(); break;
    case A::Nastepny: reguly_.next(); break;
    case A::Ostatni: reguly_.last(); break;
    case A::Dodaj:
        reguly_.append_row({kod_.ap, kod_.dz, kod_.ro, kod_.pa, kod_.po, std::string(), std::string(), std::string(),
                            std::string()});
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
    case A::Zapisz: mt::end_cell_edit(siatka_, true); break;
    case A::Cofnij: mt::end_cell_edit(siatka_, false); break;
    case A::Odswiez: Czytaj_Konta_Pozycji(); break;
    }
}

bool TForm67::Zamknij_Konta_Pozycji()
{
    // What is typed in the current cell belongs to the rules being saved.
    mt::end_cell_edit(siatka_, true);
    if (zmienione_) {
        std::vector<Regula_Bilansu> reguly;
        for (int i = 0; i < reguly_.count(); ++i) {
            const auto w = reguly_.row(i);
            reguly.push_back({w.text("konto"), w.text("strona"), w.text("znak"), w.text("jak")});
        }
        try {
            Zapisz_Konta_Pozycji(k_.baza, kod_, reguly);
        } catch (const core::Blad& e) {
            core::Pokaz_Blad(e.what());
            return false;
        } catch (const std::exception& e) {
            core::Pokaz_Blad_Bazy(e);
            return false;
        }
        zmienione_ = false;
    }
    zamykanie_ = true;
    QDialog::done(QDialog::Accepted);
    return true;
}

void TForm67::keyPressEvent(QKeyEvent* zdarzenie)
{
    if (zdarzenie->key() == Qt::Key_Escape) {
        Zamknij_Konta_Pozycji();
        return;
    }
    QDialog::keyPressEvent(zdarzenie);
}

void TForm67::closeEvent(QCloseEvent* zdarzenie)
{
    if (!zamykanie_) {
        zdarzenie->ignore();
        return;
    }
    QDialog::closeEvent(zdarzenie);
}

void TForm67::done(int wynik)
{
    // Only "&Wyjście" and Esc close the editor (they save first).
    if (!zamykanie_)
        return;
    QDialog::done(wynik);
}

}  // namespace ledger
