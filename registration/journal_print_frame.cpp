#include "registration/journal_print_frame.h"

#include "core/dictionary_navigator.h"
#include "core/long_run.h"
#include "platform/memtable/table.h"
#include "platform/memtable/table_model.h"
#include "platform/os/progress_counter.h"

#include <QCloseEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QProgressBar>
#include <QTableView>
#include <QTimer>

namespace registration {

namespace mt = platform::memtable;

Okno_Wydruku::Okno_Wydruku(QWidget* rodzic) : QDialog(rodzic) {}

Okno_Wydruku::~Okno_Wydruku() = default;

void Okno_Wydruku::Zbuduj_Siatke(mt::Table& tabela)
{
    model_ = new mt::TableModel(tabela, this);
    siatka_ = new QTableView(this);
    siatka_->setObjectName(QStringLiteral("DBGrid1"));
    siatka_->setModel(model_);
    siatka_->setSelectionBehavior(QAbstractItemView::SelectRows);
    siatka_->setSelectionMode(QAbstractItemView::SingleSelection);
    siatka_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    siatka_->verticalHeader()->setDefaultSectionSize(20);
    siatka_->verticalHeader()->hide();
    mt::follow_cursor(siatka_, model_);

    using A = core::Akcja_Nawigatora;
    nawigator_ = new core::Nawigator_Slownika(
        {A::Pierwszy, A::Poprzedni, A::Nastepny, A::Ostatni},
        [&tabela](A akcja) {
            switch (akcja) {
            case A::Pierwszy: tabela.first(); break;
            case A::Poprzedni: tabela.prior(); break;
            case A::Nastepny: tabela.next(); break;
            case A::Ostatni: tabela.last(); break;
            default: break;
            }
        },
        this);
    nawigator_->setObjectName(QStringLiteral("DBNavigator1"));

    ProgressBar1 = new QProgressBar(this);
    ProgressBar1->setObjectName(QStringLiteral("ProgressBar1"));
    ProgressBar1->setRange(0, 100);
    ProgressBar1->hide();
}

void Okno_Wydruku::Licz(const std::function<void(const std::function<void()>&)>& praca)
{
    std::vector<QWidget*> kontrolki;
    for (QWidget* c : findChildren<QWidget*>())
        if (c != ProgressBar1 && c->parentWidget() == this)
            kontrolki.push_back(c);
    core::Przebieg_Okna przebieg(trwa_, kontrolki);
    platform::os::Progress_Counter licznik;
    ProgressBar1->setValue(0);
    ProgressBar1->show();
    struct Ukryj {
        QProgressBar* pasek;
        ~Ukryj() { pasek->hide(); }
    } ukryj{ProgressBar1};
    praca([&] {
        ProgressBar1->setValue(licznik.step());
        core::Przebieg_Okna::Odswiez();
    });
}

void Okno_Wydruku::showEvent(QShowEvent* zdarzenie)
{
    QDialog::showEvent(zdarzenie);
    // After the window is up, so that its progress bar shows while it computes.
    QTimer::singleShot(0, this, [this] {
        Aktywacja();
        pierwsza_ = false;
    });
}

void Okno_Wydruku::closeEvent(QCloseEvent* zdarzenie)
{
    if (trwa_) {
        zdarzenie->ignore();
        return;
    }
    QDialog::closeEvent(zdarzenie);
}

void Okno_Wydruku::keyPressEvent(QKeyEvent* zdarzenie)
{
    if (zdarzenie->key() == Qt::Key_Escape) {
        if (!trwa_)
            Wyjscie();
        return;
    }
    QDialog::keyPressEvent(zdarzenie);
}

void Okno_Wydruku::reject()
{
    if (!trwa_)
        QDialog::reject();
}

}  // namespace registration
