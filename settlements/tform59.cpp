/*
 * Shows automatic settling as it goes: rozliczenie_ does the work on the card's table and calls
 * its Pokaz hook, which copies the current pattern, answer, due date and delay into read-only
 * fields. The constructor builds the fields first and sets the hook last. The first showEvent then
 * starts the single run and returns only when it is over, after which the window waits to be
 * closed.
 */
#include "settlements/tform59.h"

#include "settlements/settlement_field.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace settlements {

namespace {

// One group of a row's fields: "Dokument :" day, number and document; "Opis         :";
// "Kwota       :".
QGroupBox* Grupa(QWidget* rodzic, const char* tytul, const char* const nazwy[5])
{
    // The five names are taken by position: day, number, document, description, amount. The
    // description spans three columns to lie under the first three fields.
    auto* g = new QGroupBox(QString::fromUtf8(tytul), rodzic);
    auto* u = new QGridLayout(g);
    u->addWidget(new QLabel(QStringLiteral("Dokument :"), g), 0, 0);
    u->addWidget(Pole_Tylko_Do_Odczytu(nazwy[0], g, 8), 0, 1);
    u->addWidget(Pole_Tylko_Do_Odczytu(nazwy[1], g, 12), 0, 2);
    u->addWidget(Pole_Tylko_Do_Odczytu(nazwy[2], g, 24), 0, 3);
    u->addWidget(new QLabel(QStringLiteral("Opis         :"), g), 1, 0);
    u->addWidget(Pole_Tylko_Do_Odczytu(nazwy[3], g, 40), 1, 1, 1, 3);
    u->addWidget(new QLabel(QStringLiteral("Kwota       :"), g), 2, 0);
    u->addWidget(Pole_Tylko_Do_Odczytu(nazwy[4], g, 16), 2, 1, 1, 2);
    return g;
}

}  // namespace

TForm59::TForm59(platform::memtable::Table& tabela, int rok_ksiegowy, std::function<void()> po_zmianie,
                 QWidget* rodzic)
    : QDialog(rodzic), rozliczenie_(tabela, rok_ksiegowy, std::move(po_zmianie))
{
    setObjectName(QStringLiteral("TForm59"));
    setWindowTitle(QStringLiteral("Rozliczenie Automatyczne"));
    // The amount fields are numbered against the order of the groups: MaskEdit2 belongs to the
    // pattern and MaskEdit1 to the answer. Pokaz_Pola relies on the same pairing.
    static const char* const wzor[5] = {"Edit1", "Edit2", "Edit3", "Edit4", "MaskEdit2"};
    static const char* const odpowiedz[5] = {"Edit5", "Edit6", "Edit7", "Edit8", "MaskEdit1"};
    auto* opoznienie = new QGroupBox(QStringLiteral("Opóźnienie"), this);
    auto* u = new QGridLayout(opoznienie);
    u->addWidget(new QLabel(QStringLiteral("Termin      :"), opoznienie), 0, 0);
    u->addWidget(Pole_Tylko_Do_Odczytu("Edit9", opoznienie, 12), 0, 1);
    u->addWidget(new QLabel(QStringLiteral("Opóźnienie"), opoznienie), 1, 0);
    u->addWidget(Pole_Tylko_Do_Odczytu("Edit10", opoznienie, 8), 1, 1);
    u->addWidget(new QLabel(QStringLiteral("dni"), opoznienie), 1, 2);

    wyjscie_ = new QPushButton(QStringLiteral("&Wyjście"), this);
    wyjscie_->setObjectName(QStringLiteral("BitBtn3"));
    // Leaves the dialog without a default button, so Enter in a read-only field does not close it.
    wyjscie_->setAutoDefault(false);
    connect(wyjscie_, &QPushButton::clicked, this, &QDialog::reject);

    auto* uklad = new QVBoxLayout(this);
    uklad->addWidget(Grupa(this, "Wzór", wzor));
    uklad->addWidget(Grupa(this, "Odpowiedź", odpowiedz));
    auto* dol = new QHBoxLayout;
    dol->addWidget(opoznienie);
    dol->addStretch(1);
    dol->addWidget(wyjscie_, 0, Qt::AlignBottom);
    uklad->addLayout(dol);

    // Set after the fields exist, because Pokaz_Pola uses each one it looks up without a null
    // test. Capturing this is sound, as rozliczenie_ is a member and ends with the window.
    rozliczenie_.Pokaz = [this] { Pokaz_Pola(); };
}

// Finds fields inside the group boxes as well; a name that was never created gives null.
QLineEdit* TForm59::Pole(const char* nazwa) const
{
    return findChild<QLineEdit*>(QString::fromUtf8(nazwa));
}

void TForm59::Pokaz_Pola()
{
    auto ustaw = [this](const char* nazwa, const std::string& tekst) { Pole(nazwa)->setText(QString::fromStdString(tekst)); };
    const Teksty_Pozycji& w = rozliczenie_.Wzor();
    const Teksty_Pozycji& o = rozliczenie_.Odpowiedz();
    ustaw("Edit1", w.dzien);
    ustaw("Edit2", w.numer);
    ustaw("Edit3", w.dokument);
    ustaw("Edit4", w.opis);
    ustaw("MaskEdit2", w.kwota);
    ustaw("Edit5", o.dzien);
    ustaw("Edit6", o.numer);
    ustaw("Edit7", o.dokument);
    ustaw("Edit8", o.opis);
    ustaw("MaskEdit1", o.kwota);
    ustaw("Edit9", rozliczenie_.Termin());
    ustaw("Edit10", rozliczenie_.Opoznienie());
}

void TForm59::showEvent(QShowEvent* zdarzenie)
{
    QDialog::showEvent(zdarzenie);
    // One run per window: the question box closing over it is no new start.
    if (pokazane_)
        return;
    pokazane_ = true;
    // Runs inside the show event, so the focus reaches the exit button only when the settling has
    // ended.
    rozliczenie_.Rozlicz_Automatycznie();
    wyjscie_->setFocus();
}

}  // namespace settlements
