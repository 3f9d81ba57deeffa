/*
 * Shows one check box per code of the variant and carries the ticks to and from the description
 * held in logika_. The constructor creates the boxes in table order, and pola_ keeps that order,
 * so index i means the same code in the boxes, the flags and the table. The first show event ticks
 * the boxes from the description; OK reads them back, rewrites the description and publishes it in
 * wynik_. The two derived forms only fix the variant, the title and the object name.
 */
#include "vat/jpk_markings_window.h"

#include "core/message_service.h"

#include <QCheckBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPushButton>
#include <QVBoxLayout>

namespace vat {

Okno_Oznaczen_JPK::Okno_Oznaczen_JPK(int wariant, const QString& tytul, const core::Drugi_Opis& opis, bool dzwieki,
                                     QWidget* rodzic)
    : QDialog(rodzic), logika_(wariant, opis), dzwieki_(dzwieki)
{
    setWindowTitle(tytul);
    lewy_ = new QGroupBox(this);
    lewy_->setObjectName("Panel1");
    prawy_ = new QGroupBox(this);
    prawy_->setObjectName("Panel2");
    auto* w_lewym = new QVBoxLayout(lewy_);
    auto* w_prawym = new QGridLayout(prawy_);
    // Counts the right panel's boxes alone, since i also runs over the left panel's.
    int w_prawym_ile = 0;
    const auto& kody = logika_.Kody();
    // The right panel holds up to 14 boxes in two columns of seven.
    const int wiersze_prawego = 7;
    for (std::size_t i = 0; i < kody.size(); ++i) {
        const auto& k = kody[i];
        auto* pole = new QCheckBox(QString::fromUtf8(k.napis.data(), qsizetype(k.napis.size())),
                                   k.lewy_panel ? lewy_ : prawy_);
        pole->setObjectName(QStringLiteral("CheckBox%1").arg(i + 1));
        if (k.lewy_panel) {
            w_lewym->addWidget(pole);
        } else {
            // Fills downwards, then across: the eighth box (index 7) goes to row 0, column 1, and
            // index 13 to row 6, column 1.
            w_prawym->addWidget(pole, w_prawym_ile % wiersze_prawego, w_prawym_ile / wiersze_prawego);
            ++w_prawym_ile;
        }
        pola_.push_back(pole);
    }
    w_lewym->addStretch(1);

    ok_ = new QPushButton(QStringLiteral("O&K"), this);
    ok_->setObjectName("BitBtn1");
    wyjscie_ = new QPushButton(QStringLiteral("&Wyjście"), this);
    wyjscie_->setObjectName("BitBtn12");
    // Push buttons in a dialog are auto-default unless told otherwise, and Enter pressed in a
    // check box would then click one of them.
    for (auto* b : {ok_, wyjscie_})
        b->setAutoDefault(false);
    connect(ok_, &QPushButton::clicked, this, [this] { OK(); });
    connect(wyjscie_, &QPushButton::clicked, this, [this] { reject(); });

    auto* panele = new QHBoxLayout;
    panele->addWidget(lewy_);
    panele->addWidget(prawy_, 1);
    auto* przyciski = new QHBoxLayout;
    przyciski->addStretch(1);
    przyciski->addWidget(ok_);
    przyciski->addWidget(wyjscie_);
    auto* uklad = new QVBoxLayout(this);
    uklad->addLayout(panele);
    uklad->addLayout(przyciski);

    // Esc closes the window wherever the focus is.
    for (auto* w : findChildren<QWidget*>())
        w->installEventFilter(this);
}

// Places count from 1 while pola_ counts from 0; a place outside the table gives a null pointer.
QCheckBox* Okno_Oznaczen_JPK::Pole(int miejsce) const
{
    return miejsce >= 1 && miejsce <= int(pola_.size()) ? pola_[std::size_t(miejsce - 1)] : nullptr;
}

void Okno_Oznaczen_JPK::showEvent(QShowEvent* zdarzenie)
{
    QDialog::showEvent(zdarzenie);
    // Once per opening: at every activation it would tick again a box the user has just cleared
    // whenever a message or another window closes over this one.
    if (zaznaczono_)
        return;
    zaznaczono_ = true;
    const auto zaznacz = logika_.Zaznacz_Oznaczenia();
    for (std::size_t i = 0; i < zaznacz.size() && i < pola_.size(); ++i)
        if (zaznacz[i])
            pola_[i]->setChecked(true);
}

// Sees key presses of the child widgets that existed when the constructor ended; a widget added
// later needs the filter installed too. Returning true consumes Esc, so it is not handled a second
// time.
bool Okno_Oznaczen_JPK::eventFilter(QObject* obiekt, QEvent* zdarzenie)
{
    if (zdarzenie->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(zdarzenie)->key() == Qt::Key_Escape) {
        reject();
        return true;
    }
    return QDialog::eventFilter(obiekt, zdarzenie);
}

void Okno_Oznaczen_JPK::OK()
{
    std::vector<bool> zaznaczone;
    for (auto* p : pola_)
        zaznaczone.push_back(p->isChecked());
    const auto pominiete = logika_.Zapisz(zaznaczone);
    // The copy is taken after Zapisz, so it holds the rewritten text. Codes that did not fit do
    // not cancel the result: the warning is shown and the dialog is still accepted.
    wynik_ = logika_.Opis();
    if (!pominiete.empty()) {
        if (dzwieki_)
            core::Odtworz_Dzwiek("mail.wav");
        core::Pokaz_Ostrzezenie(Komunikat_Pominietych(pominiete));
    }
    accept();
}

TForm101::TForm101(const core::Drugi_Opis& opis, bool dzwieki, QWidget* rodzic)
    : Okno_Oznaczen_JPK(4, QStringLiteral("Oznaczenia dot. dostawy i świadczonych usług-4"), opis, dzwieki, rodzic)
{
    setObjectName("TForm101");
}

TForm103::TForm103(const core::Drugi_Opis& opis, bool dzwieki, QWidget* rodzic)
    : Okno_Oznaczen_JPK(5, QStringLiteral("Oznaczenia dot. dostawy i świadczonych usług-5"), opis, dzwieki, rodzic)
{
    setObjectName("TForm103");
}

}  // namespace vat
