/*
 * Extends the dictionary list window with two long operations, Przelicz and Wczytaj_BZBO, carried
 * out by Bilans_Otwarcia while the window shows their progress. For the length of a run a
 * Przebieg_Okna object holds trwa_ and the controls, and keys, closing and done are held back by
 * the same flag. Once the run is over, and after each change of the rows outside one,
 * Odswiez_Import decides whether the import button can be used.
 */
#include "ledger/tform22.h"

#include "core/dictionary_navigator.h"
#include "core/modal_dialog.h"
#include "core/long_run.h"
#include "ledger/tform23.h"

#include <QAbstractItemModel>
#include <QCheckBox>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QProgressBar>
#include <QPushButton>
#include <QTableView>

namespace ledger {
// The base class owns the list object, and bo_ is only a typed view of it that must not be
// deleted. The cast is valid because this constructor itself passes a Bilans_Otwarcia to the base.
TForm22::TForm22(core::TDataModule1& dm, QWidget* rodzic)
    : core::Okno_Listy_Slownika(std::make_unique<Bilans_Otwarcia>(dm), rodzic),
      bo_(static_cast<Bilans_Otwarcia*>(&Lista()))
{
    setObjectName(QStringLiteral("TForm22"));
    Przycisk("BitBtn1")->setText(QStringLiteral("D&rukuj"));

    auto* przelicz = new QPushButton(QStringLiteral("&Przelicz"), this);
    przelicz->setObjectName(QStringLiteral("BitBtn2"));
    auto* bzbo = new QPushButton(QStringLiteral("BZ --> BO"), this);
    bzbo->setObjectName(QStringLiteral("BitBtn4"));
    pasek_ = new QProgressBar(this);
    pasek_->setObjectName(QStringLiteral("ProgressBar1"));
    pasek_->setRange(0, 100);
    pasek_->setValue(0);
    pasek_->hide();
    // Inserted at places 0 to 2, in front of whatever the base class has already put in the panel;
    // the bar gets the stretch.
    Panel()->insertWidget(0, przelicz);
    Panel()->insertWidget(1, bzbo);
    Panel()->insertWidget(2, pasek_, 1);
    connect(przelicz, &QPushButton::clicked, this, [this] { Przelicz(); });
    connect(bzbo, &QPushButton::clicked, this, [this] { Wczytaj_BZBO(); });

    // Every load of the list (opening, the editor, a deletion, a refresh, a run) decides the button.
    QAbstractItemModel* model = Siatka()->model();
    connect(model, &QAbstractItemModel::modelReset, this, [this] { Odswiez_Import(); });
    connect(model, &QAbstractItemModel::rowsInserted, this, [this] { Odswiez_Import(); });
    connect(model, &QAbstractItemModel::rowsRemoved, this, [this] { Odswiez_Import(); });
    // Rows loaded before the connections above were made sent their signals unheard, so the state
    // is decided once here.
    Odswiez_Import();
}

void TForm22::Odswiez_Import()
{
    // Row changes during a run also arrive here. Enabling the button then would open a blocked
    // control, so nothing happens until the run is over and the method is called again.
    if (auto* b = Przycisk("BitBtn4"); b && !trwa_)
        b->setEnabled(bo_->Import_Mozliwy());
}

std::unique_ptr<core::Edytor_Slownika> TForm22::Utworz_Edytor()
{
    return std::make_unique<TForm23>(*bo_, this);
}

std::vector<QWidget*> TForm22::Kontrolki() const
{
    std::vector<QWidget*> kontrolki = {Siatka(), Nawigator()};
    // The search goes through the whole widget tree, so the buttons of the base class are blocked
    // along with the two added here.
    for (auto* w : findChildren<QPushButton*>())
        kontrolki.push_back(w);
    for (auto* w : findChildren<QCheckBox*>())
        kontrolki.push_back(w);
    return kontrolki;
}

void TForm22::Postep(int pozycja)
{
    pasek_->setValue(pozycja);
    core::Przebieg_Okna::Odswiez();
    if (Przy_Postepie)
        Przy_Postepie(pozycja);
}

Bilans_Otwarcia::Wynik_Przeliczenia TForm22::Przelicz()
{
    // A call during a run is answered as a refusal and does not start a second one.
    if (trwa_)
        return Bilans_Otwarcia::Wynik_Przeliczenia::Odmowa;
    Bilans_Otwarcia::Wynik_Przeliczenia wynik;
    {
        // The inner block matters: przebieg has to be gone before Odswiez_Import, which does
        // nothing while trwa_ is set. The grid can take the focus only once it is enabled again.
        core::Przebieg_Okna przebieg(trwa_, Kontrolki());
        pasek_->show();
        wynik = bo_->Przelicz([this](int p) { Postep(p); });
        pasek_->hide();
    }
    Odswiez_Import();
    Siatka()->setFocus();
    return wynik;
}

bool TForm22::Wczytaj_BZBO()
{
    if (trwa_)
        return false;
    bool wczytano;
    {
        core::Przebieg_Okna przebieg(trwa_, Kontrolki());
        pasek_->show();
        wczytano = bo_->Wczytaj_BZBO([this](int p) { Postep(p); });
        pasek_->hide();
    }
    Odswiez_Import();
    return wczytano;
}

void TForm22::keyPressEvent(QKeyEvent* zdarzenie)
{
    if (trwa_) {
        // Accepted so that Qt does not offer the key to the parent widget.
        zdarzenie->accept();
        return;
    }
    core::Okno_Listy_Slownika::keyPressEvent(zdarzenie);
}

void TForm22::closeEvent(QCloseEvent* zdarzenie)
{
    if (trwa_) {
        zdarzenie->ignore();
        return;
    }
    core::Okno_Listy_Slownika::closeEvent(zdarzenie);
}

// QDialog's accept and reject both end here, so the check also stops calls that come neither from
// a key nor from a close event.
void TForm22::done(int wynik)
{
    // Neither Escape nor a close may end the window inside a run's transaction.
    if (trwa_)
        return;
    core::Okno_Listy_Slownika::done(wynik);
}

void Otworz_TForm22(core::TDataModule1& dm, QWidget* rodzic)
{
    // The window lives on the stack, so the modal call must not return before it is closed.
    TForm22 okno(dm, rodzic);
    core::Pokaz_Modalnie(okno);
}

}  // namespace ledger
