/*
 * Lets the operator pick the bookkeeping month from a list and passes the choice to zmiana_, which
 * decides whether the window may close. The button, a double-click and Enter all end in Potwierdz,
 * so the rules for a change are applied in one place. The list row is the month number less one in
 * both directions.
 */
#include "core/tform17.h"

#include "core/data_module.h"
#include "core/modal_dialog.h"
#include "core/routines.h"

#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace core {
namespace {

// The order matters: the position in this array becomes the list row, and from it the month
// number.
const char* const Miesiace[12] = {"Styczeń", "Luty",     "Marzec",   "Kwiecień", "Maj",         "Czerwiec",
                                  "Lipiec",  "Sierpień", "Wrzesień", "Październik", "Listopad", "Grudzień"};

}  // namespace

TForm17::TForm17(platform::db::Database& baza, Stan_Wspolny& stan, std::function<bool()> blokada, QWidget* rodzic)
    : QDialog(rodzic), zmiana_(baza, stan, std::move(blokada), &Odswiez_Tytuly_Z_Miesiacem)
{
    setObjectName("TForm17");
    setWindowTitle(QStringLiteral("Zmiana Kalendarza"));
    auto* uklad = new QVBoxLayout(this);
    Label1 = new QLabel(QString::fromStdString("Rok 20" + Dwie_Cyfry(stan.Rok_Ksiegowy)), this);
    Label1->setObjectName("Label1");
    uklad->addWidget(Label1);
    ListBox1 = new QListWidget(this);
    ListBox1->setObjectName("ListBox1");
    for (const char* m : Miesiace)
        ListBox1->addItem(QString::fromUtf8(m));
    // March, month 3, selects row 2. A month outside 1 to 12 presets no row.
    if (stan.Miesiac_Ksiegowy >= 1 && stan.Miesiac_Ksiegowy <= 12)
        ListBox1->setCurrentRow(stan.Miesiac_Ksiegowy - 1);
    uklad->addWidget(ListBox1);
    BitBtn1 = new QPushButton(QStringLiteral("&OK"), this);
    BitBtn1->setObjectName("BitBtn1");
    BitBtn1->setToolTip(QStringLiteral("Zatwierdzenie nowego miesiąca"));
    BitBtn1->setAutoDefault(false);
    uklad->addWidget(BitBtn1);
    connect(BitBtn1, &QPushButton::clicked, this, &TForm17::Potwierdz);
    connect(ListBox1, &QListWidget::itemDoubleClicked, this, [this] { Potwierdz(); });
    ListBox1->setFocus();
}

void TForm17::Potwierdz()
{
    const int wiersz = ListBox1->currentRow();
    if (wiersz < 0)
        return;
    // Row 0 is sent as month 1. When the change returns false, the window stays open for another
    // choice.
    if (zmiana_.Zmien_Miesiac(wiersz + 1))
        accept();
}

void TForm17::keyPressEvent(QKeyEvent* zdarzenie)
{
    // Enter is handled here and not passed to QDialog, which would look for a default button to
    // click.
    switch (zdarzenie->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        Potwierdz();
        return;
    case Qt::Key_Escape:
        reject();
        return;
    default:
        QDialog::keyPressEvent(zdarzenie);
    }
}

void Otworz_Kalendarz(platform::db::Database& baza, Stan_Wspolny& stan, std::function<bool()> blokada,
                      QWidget* rodzic)
{
    TForm17 okno(baza, stan, std::move(blokada), rodzic);
    Pokaz_Modalnie(okno);
}

void Otworz_TForm17(TDataModule1& dm, QWidget* rodzic)
{
    // The lambda holds dm by reference and asks for the lock state at the moment it is called, so
    // dm must outlive the window.
    Otworz_Kalendarz(dm.IBDatabase1(), dm.Stan(), [&dm] { return dm.Blokada(); }, rodzic);
}

}  // namespace core
