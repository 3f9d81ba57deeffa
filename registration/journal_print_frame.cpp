/*
 * Gives a printing window its grid and its way of running long work. Zbuduj_Siatke has to come
 * before Licz, which uses the progress bar it creates. Showing the window queues Aktywacja on the
 * event loop, and while trwa_ is set Esc is swallowed.
 */
#include "registration/journal_print_frame.h"

#include "core/dictionary_navigator.h"
#include "core/long_run.h"
#include "core/view_grid.h"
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

Okno_Wydruku::Okno_Wydruku(QWidget* rodzic) : Okno_Z_Przebiegiem(rodzic) {}

Okno_Wydruku::~Okno_Wydruku() = default;

void Okno_Wydruku::Zbuduj_Siatke(mt::Table& tabela)
{
    model_ = new mt::TableModel(tabela, this);
    siatka_ = core::Utworz_Siatke(model_, this);
    nawigator_ = core::Utworz_Nawigator(tabela, this);

    ProgressBar1 = new QProgressBar(this);
    ProgressBar1->setObjectName(QStringLiteral("ProgressBar1"));
    ProgressBar1->setRange(0, 100);
    ProgressBar1->hide();
}

void Okno_Wydruku::Licz(const std::function<void(const std::function<void()>&)>& praca)
{
    std::vector<QWidget*> kontrolki;
    // findChildren also goes into nested widgets; the parent test keeps direct children, and the
    // bar is left out of the list handed to the run guard.
    for (QWidget* c : findChildren<QWidget*>())
        if (c != ProgressBar1 && c->parentWidget() == this)
            kontrolki.push_back(c);
    core::Przebieg_Okna przebieg(trwa_, kontrolki);
    platform::os::Progress_Counter licznik;
    ProgressBar1->setValue(0);
    ProgressBar1->show();
    // A destructor hides the bar, so it also goes away when `praca` throws; it runs before
    // `przebieg` is destroyed.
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
        // Cleared after the call, so the first Aktywacja still sees true.
        pierwsza_ = false;
    });
}


void Okno_Wydruku::keyPressEvent(QKeyEvent* zdarzenie)
{
    if (zdarzenie->key() == Qt::Key_Escape) {
        // The key is consumed even during a run; passed on, QDialog would close the window.
        if (!trwa_)
            Wyjscie();
        return;
    }
    QDialog::keyPressEvent(zdarzenie);
}


}  // namespace registration
