/*
 * Puts the controls of a budget classification on the dictionary list window and passes their
 * clicks to the Klasyfikacja that the base window owns. The search and the plan copy are thin
 * calls into that object. While a copy runs, trwa_ blocks a second copy, the keys and closing. The
 * pick goes through OK, which uses zamkniety_ to learn whether the window has already been closed
 * on the way.
 */
#include "budget_expenditures/classification_window.h"

#include "budget_expenditures/classification.h"
#include "budget_expenditures/classification_editor.h"
#include "core/long_run.h"
#include "core/modal_dialog.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTableView>

#include <algorithm>

namespace budget_expenditures {
namespace {

// The base constructor takes ownership of the list, so the typed pointer has to be taken here,
// before the conversion to the base type. It is written into klasyfikacja_ while the base is being
// built; an initializer on that member would run afterwards and wipe it.
std::unique_ptr<core::Lista_Slownika> Nowa(core::TDataModule1& dm, const Konfiguracja_Klasyfikacji& k,
                                           Klasyfikacja** wynik)
{
    auto l = std::make_unique<Klasyfikacja>(dm, k);
    *wynik = l.get();
    return l;
}

}  // namespace

Okno_Klasyfikacji::Okno_Klasyfikacji(core::TDataModule1& dm, const Konfiguracja_Klasyfikacji& k, QWidget* rodzic)
    : core::Okno_Listy_Slownika(Nowa(dm, k, &klasyfikacja_), rodzic)
{
    setObjectName(QString::fromStdString(k.nazwa_okna));

    // The six columns at the widths the operators know, never narrower than their titles.
    auto* siatka = Siatka();
    auto* naglowek = siatka->horizontalHeader();
    // The loop stops at the shorter of the configured widths and the model's columns. A title 90
    // pixels wide needs 114, so it beats a configured width of 100.
    for (int i = 0; i < int(k.szerokosci_siatki.size()) && i < siatka->model()->columnCount(); ++i) {
        const QString tytul = siatka->model()->headerData(i, Qt::Horizontal).toString();
        siatka->setColumnWidth(i, std::max(k.szerokosci_siatki[std::size_t(i)],
                                           naglowek->fontMetrics().horizontalAdvance(tytul) + 24));
    }

    // Counts the insert place, so these controls come first on the panel: the copy button gets
    // place 2 after a search field and its button, or 0 without them.
    int miejsce = 0;
    if (k.wyszukiwanie) {
        szukaj_ = new QLineEdit(this);
        szukaj_->setObjectName("MaskEdit16");
        // Every digit optional, the literals kept, a blank for what is not typed yet.
        szukaj_->setInputMask(QStringLiteral("00-0000-00; "));
        szukaj_->setStyleSheet(QStringLiteral("QLineEdit { background-color: yellow; }"));
        szukaj_->setFixedWidth(szukaj_->fontMetrics().horizontalAdvance(QStringLiteral("00-0000-00")) + 24);
        auto* przycisk = new QPushButton(QStringLiteral("&Szukaj"), this);
        przycisk->setObjectName("BitBtn2");
        connect(przycisk, &QPushButton::clicked, this, [this] { Szukaj(); });
        Panel()->insertWidget(miejsce++, szukaj_);
        Panel()->insertWidget(miejsce++, przycisk);
    }
    auto* kopiuj = new QPushButton(QString::fromStdString(k.napis_kopii), this);
    kopiuj->setObjectName("BitBtn4");
    connect(kopiuj, &QPushButton::clicked, this, [this] { Kopiuj_Plan(); });
    postep_ = new QProgressBar(this);
    postep_->setObjectName("ProgressBar1");
    postep_->setRange(0, 100);
    postep_->hide();
    Panel()->insertWidget(miejsce++, kopiuj);
    Panel()->insertWidget(miejsce++, postep_);

    // "O&K" ends the pick whether a callback served the caller's number or not.
    if (QPushButton* ok = Przycisk("BitBtn6")) {
        // The base window's own connection is dropped first; otherwise one click would run its
        // handler as well as OK.
        ok->disconnect(this);
        connect(ok, &QPushButton::clicked, this, [this] { OK(); });
    }
}

void Okno_Klasyfikacji::OK()
{
    // Wybierz may reach the virtual Zamknij, which sets the flag. Clearing it first tells a close
    // during this pick from an earlier one.
    zamkniety_ = false;
    Wybierz();
    // A number no callback serves: the picker closes without the caller's focus step.
    if (!zamkniety_)
        Zamknij();
}

void Okno_Klasyfikacji::Zamknij()
{
    zamkniety_ = true;
    core::Okno_Listy_Slownika::Zamknij();
}

void Okno_Klasyfikacji::Szukaj()
{
    // displayText keeps the mask's blanks and hyphens, so each key part stays at its place; text()
    // would drop the blanks and shift them.
    if (szukaj_)
        klasyfikacja_->Szukaj(szukaj_->displayText().toStdString());
    Siatka()->setFocus();
}

void Okno_Klasyfikacji::Kopiuj_Plan()
{
    if (trwa_)
        return;
    std::vector<QWidget*> kontrolki;
    // The progress bar is left out of the controls handed over for disabling, as it has to show
    // the run.
    for (auto* w : findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (w != postep_)
            kontrolki.push_back(w);
    core::Przebieg_Okna przebieg(trwa_, kontrolki);
    postep_->setValue(0);
    postep_->show();
    // The destructor hides the bar on every way out, a refused question or an exception included.
    // Declared after `przebieg`, it runs before that object is destroyed.
    struct Ukryj {
        QProgressBar* p;
        ~Ukryj()
        {
            p->setValue(100);
            p->hide();
        }
    } ukryj{postep_};
    klasyfikacja_->Kopiuj_Plan([this](int krok) {
        postep_->setValue(krok);
        core::Przebieg_Okna::Odswiez();
    });
}

std::unique_ptr<core::Edytor_Slownika> Okno_Klasyfikacji::Utworz_Edytor()
{
    return std::make_unique<Edytor_Klasyfikacji>(*klasyfikacja_, this);
}

void Okno_Klasyfikacji::keyPressEvent(QKeyEvent* zdarzenie)
{
    // Nothing starts or closes while the copy runs.
    if (trwa_)
        return;
    core::Okno_Listy_Slownika::keyPressEvent(zdarzenie);
}

void Okno_Klasyfikacji::closeEvent(QCloseEvent* zdarzenie)
{
    if (trwa_) {
        zdarzenie->ignore();
        return;
    }
    core::Okno_Listy_Slownika::closeEvent(zdarzenie);
}

void Otworz_Klasyfikacje(core::TDataModule1& dm, const Konfiguracja_Klasyfikacji& k, QWidget* rodzic)
{
    Okno_Klasyfikacji okno(dm, k, rodzic);
    core::Pokaz_Modalnie(okno);
}

}  // namespace budget_expenditures
