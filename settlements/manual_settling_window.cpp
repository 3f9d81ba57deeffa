/*
 * Lays out the dialog for settling or restoring an amount and passes its events to
 * Rozliczenie_Reczne, which does the calculating and the writing. The first showing copies the
 * row's texts into the fields, typing in Edit5 refreshes Edit6, and "&OK" hands over the text of
 * Edit5. Fields other than Edit5 are reached by object name through Pole, so the names given in
 * the constructor must match those used later.
 */
#include "settlements/manual_settling_window.h"

#include "core/amount_filter.h"
#include "settlements/settlement_field.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace settlements {

Okno_Rozliczenia_Recznego::Okno_Rozliczenia_Recznego(Rozliczenie_Reczne::Rodzaj rodzaj,
                                                     platform::memtable::Table& tabela,
                                                     std::function<void()> po_zmianie, QWidget* rodzic)
    : QDialog(rodzic), rozliczenie_(rodzaj, tabela, std::move(po_zmianie))
{
    // One flag picks the captions; the layout and the object names are the same for both windows.
    const bool reczne = rodzaj == Rozliczenie_Reczne::Rodzaj::Rozliczenie;
    auto* u = new QGridLayout;
    u->addWidget(new QLabel(QStringLiteral("Dokument:"), this), 0, 0);
    u->addWidget(Pole_Tylko_Do_Odczytu("Edit1", this, 8), 0, 1);
    u->addWidget(Pole_Tylko_Do_Odczytu("Edit2", this, 12), 0, 2);
    u->addWidget(Pole_Tylko_Do_Odczytu("Edit3", this, 24), 0, 3);
    u->addWidget(new QLabel(QStringLiteral("Opis         :"), this), 1, 0);
    u->addWidget(Pole_Tylko_Do_Odczytu("Edit4", this, 40), 1, 1, 1, 3);
    u->addWidget(new QLabel(reczne ? QStringLiteral("Kwota      :") : QStringLiteral("Rozliczono:"), this), 2, 0);
    u->addWidget(Pole_Tylko_Do_Odczytu("MaskEdit2", this, 16), 2, 1, 1, 2);
    u->addWidget(new QLabel(reczne ? QStringLiteral("Rozlicz     :") : QStringLiteral("Przywróć  :"), this), 3, 0);
    kwota_ = new QLineEdit(QStringLiteral("0"), this);
    kwota_->setObjectName(QStringLiteral("Edit5"));
    kwota_->setValidator(new core::Walidator_Kwoty(kwota_));
    u->addWidget(kwota_, 3, 1, 1, 2);
    u->addWidget(new QLabel(QStringLiteral("Pozostało :"), this), 4, 0);
    u->addWidget(Pole_Tylko_Do_Odczytu("Edit6", this, 16), 4, 1, 1, 2);

    ok_ = new QPushButton(QStringLiteral("&OK"), this);
    ok_->setObjectName(QStringLiteral("BitBtn1"));
    // A QDialog would otherwise let Enter in Edit5 press an auto-default button and apply the
    // amount.
    ok_->setAutoDefault(false);
    wyjscie_ = new QPushButton(QStringLiteral("&Wyjście"), this);
    wyjscie_->setObjectName(QStringLiteral("BitBtn12"));
    wyjscie_->setAutoDefault(false);
    connect(ok_, &QPushButton::clicked, this, [this] { Zatwierdz(); });
    connect(wyjscie_, &QPushButton::clicked, this, &QDialog::reject);
    // textChanged also fires when the program sets the text, so Wypelnij passes through here too.
    // Until the fields are filled there is no start amount to subtract from, hence the check.
    connect(kwota_, &QLineEdit::textChanged, this, [this](const QString& t) {
        if (rozliczenie_.Wypelniona())
            Pole("Edit6")->setText(QString::fromStdString(rozliczenie_.Pozostalo(t.toStdString())));
    });

    auto* przyciski = new QHBoxLayout;
    przyciski->addStretch(1);
    przyciski->addWidget(ok_);
    przyciski->addWidget(wyjscie_);
    auto* uklad = new QVBoxLayout(this);
    // The grid layout was created without a parent; adding it here gives it to the window's
    // layout, which then owns it.
    uklad->addLayout(u);
    uklad->addLayout(przyciski);
}

// Gives null for a name no field carries, and the callers in this class use the result unchecked.
QLineEdit* Okno_Rozliczenia_Recznego::Pole(const char* nazwa) const
{
    return findChild<QLineEdit*>(QString::fromUtf8(nazwa));
}

void Okno_Rozliczenia_Recznego::showEvent(QShowEvent* zdarzenie)
{
    QDialog::showEvent(zdarzenie);
    // The fields are filled once: a message closing over the window changes nothing typed.
    if (pokazane_)
        return;
    // Set before filling, so a row that fills nothing is not tried again on a later showing.
    pokazane_ = true;
    Wypelnij();
}

void Okno_Rozliczenia_Recznego::Wypelnij()
{
    // With nothing to fill, the window stays open with "0" in Edit5.
    if (!rozliczenie_.Wypelnij())
        return;
    auto ustaw = [this](const char* nazwa, const std::string& t) { Pole(nazwa)->setText(QString::fromStdString(t)); };
    ustaw("Edit1", rozliczenie_.Dzien());
    ustaw("Edit2", rozliczenie_.Numer());
    ustaw("Edit3", rozliczenie_.Dokument());
    ustaw("Edit4", rozliczenie_.Opis());
    ustaw("MaskEdit2", rozliczenie_.Kwota());
    // Written by the window, not typed: a negative remaining amount stands.
    kwota_->setText(QString::fromStdString(rozliczenie_.Poczatek()));
    // Has to follow the setting of Edit5, whose textChanged handler has just written start minus
    // start into Edit6.
    ustaw("Edit6", "0");
    kwota_->setFocus();
    kwota_->selectAll();
}

void Okno_Rozliczenia_Recznego::Zatwierdz()
{
    // Only a refusal keeps the window open, and its message has already been shown by then. An
    // empty or zero amount changes nothing but still closes the window.
    if (rozliczenie_.OK(kwota_->text().toStdString()) == Rozliczenie_Reczne::Wynik::Odmowa) {
        kwota_->setFocus();
        kwota_->selectAll();
        return;
    }
    accept();
}

}  // namespace settlements
