/*
 * Shows documents in a grid, lets Enter or a double click pick one, and hands its numbers to a
 * callback before closing. A derived window calls Zbuduj_Siatke first, since Licz and Wybierz use
 * what it creates, and Filtruj_Klawisze once its last control exists. The first show queues
 * Aktywacja, which can compute through Licz. While trwa_ is set, Escape, Enter and the double
 * click have no effect.
 */
#include "registration/document_chooser.h"

#include "core/long_run.h"
#include "platform/memtable/table.h"
#include "platform/memtable/table_model.h"

#include <QCloseEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QProgressBar>
#include <QPushButton>
#include <QTableView>
#include <QTimer>

#include <set>

namespace registration {

namespace mt = platform::memtable;

Okno_Wyboru_Dokumentu::Okno_Wyboru_Dokumentu(Wybor_Dokumentu wybor, QWidget* rodzic)
    : Okno_Z_Przebiegiem(rodzic), wybor_(std::move(wybor))
{
}

Okno_Wyboru_Dokumentu::~Okno_Wyboru_Dokumentu() = default;

void Okno_Wyboru_Dokumentu::Zbuduj_Siatke(mt::Table& tabela, const std::vector<std::string>& kwoty,
                                          const std::vector<std::string>& numery)
{
    tabela_ = &tabela;
    model_ = new mt::TableModel(tabela, this);
    // Callers name table columns, but Wyglad_Siatki is given model column numbers, so each name is
    // translated through model_column.
    std::set<int> k, n;
    for (const auto& c : kwoty)
        k.insert(model_->model_column(tabela.require_column(c)));
    for (const auto& c : numery)
        n.insert(model_->model_column(tabela.require_column(c)));
    auto* wyglad = new Wyglad_Siatki(k, n, this);
    wyglad->setSourceModel(model_);
    siatka_ = new QTableView(this);
    siatka_->setObjectName("DBGrid1");
    siatka_->setModel(wyglad);
    siatka_->setSelectionBehavior(QAbstractItemView::SelectRows);
    siatka_->setSelectionMode(QAbstractItemView::SingleSelection);
    siatka_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    siatka_->verticalHeader()->hide();
    connect(siatka_, &QTableView::doubleClicked, this, [this] {
        if (!trwa_)
            Wybierz();
    });
    ProgressBar1 = new QProgressBar(this);
    ProgressBar1->setObjectName("ProgressBar1");
    ProgressBar1->setRange(0, 100);
    ProgressBar1->hide();
}

void Okno_Wyboru_Dokumentu::Filtruj_Klawisze()
{
    // A key press goes to the focused widget, so the filter sits on each descendant as well as on
    // the window. A control created after this call is not covered.
    installEventFilter(this);
    for (QWidget* w : findChildren<QWidget*>())
        w->installEventFilter(this);
    // Enter belongs to the pick, never to a default button.
    for (QPushButton* b : findChildren<QPushButton*>()) {
        b->setAutoDefault(false);
        b->setDefault(false);
    }
}

std::vector<QWidget*> Okno_Wyboru_Dokumentu::Kontrolki() const
{
    std::vector<QWidget*> w;
    // Direct children are enough, because Qt disables a widget's descendants along with it. The
    // progress bar is left out so that it stays active during a run.
    for (QWidget* c : findChildren<QWidget*>())
        if (c != ProgressBar1 && c->parentWidget() == this)
            w.push_back(c);
    return w;
}

void Okno_Wyboru_Dokumentu::Licz(const std::function<void(const std::function<void(int)>&)>& praca)
{
    // The guard lives until the function returns, so praca runs entirely under it.
    core::Przebieg_Okna przebieg(trwa_, Kontrolki());
    ProgressBar1->setValue(0);
    ProgressBar1->show();
    praca([this](int p) {
        ProgressBar1->setValue(p);
        core::Przebieg_Okna::Odswiez();
    });
    ProgressBar1->hide();
}

void Okno_Wyboru_Dokumentu::Wybierz()
{
    if (!tabela_ || tabela_->count() == 0) {
        QDialog::reject();
        return;
    }
    // Without a current cell the first row is picked. The view's row number is used directly as
    // the table's row, so the models between them must keep the table's row order.
    int wiersz = siatka_->currentIndex().isValid() ? siatka_->currentIndex().row() : 0;
    if (wiersz < 0 || wiersz >= tabela_->count())
        wiersz = 0;
    const auto numer = [&](const char* kolumna) {
        const auto* v = std::get_if<std::int64_t>(&tabela_->value(wiersz, tabela_->require_column(kolumna)));
        return v ? int(*v) : 0;
    };
    if (wybor_)
        wybor_(numer("numdok"), numer("numpoz"));
    accept();
}

void Okno_Wyboru_Dokumentu::showEvent(QShowEvent* zdarzenie)
{
    QDialog::showEvent(zdarzenie);
    if (aktywowane_)
        return;
    // Set before the timer is queued, so hiding and showing the window again cannot start a second
    // Aktywacja.
    aktywowane_ = true;
    // After the window is up, so that its progress bar shows while it computes.
    QTimer::singleShot(0, this, [this] { Aktywacja(); });
}



bool Okno_Wyboru_Dokumentu::eventFilter(QObject* obiekt, QEvent* zdarzenie)
{
    if (zdarzenie->type() == QEvent::KeyPress) {
        const auto* k = static_cast<QKeyEvent*>(zdarzenie);
        switch (k->key()) {
        case Qt::Key_Escape:
            if (!trwa_)
                Esc();
            // The key is consumed even during a run, so neither the grid nor QDialog's own Escape
            // handling sees it.
            return true;
        case Qt::Key_Return:
        case Qt::Key_Enter:
            if (!trwa_)
                Enter();
            return true;
        default:
            break;
        }
    }
    return QDialog::eventFilter(obiekt, zdarzenie);
}

}  // namespace registration
