/*
 * Lists the lines returned by Czytaj_Aktywnych_Operatorow and sends the typed message through
 * Wyslij_Komunikat_Operatorom. Odswiez does the reading for the constructor, the button and window
 * activation. It shares po_bledzie_ with event(), which keeps a failed read from starting another
 * one as soon as its message box closes.
 */
#include "core/tform74.h"

#include "core/active_operators.h"
#include "core/data_module.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace core {

TForm74::TForm74(TDataModule1& dm, QWidget* parent) : QDialog(parent), dm_(dm)
{
    setObjectName("TForm74");
    setWindowTitle(QString::fromStdString(Tytul_Aktywnych_Operatorow(0)));
    Memo1 = new QListWidget(this);
    Memo1->setObjectName("Memo1");
    Edit1 = new QLineEdit(QString::fromUtf8(Domyslny_Komunikat_Operatorow.data(),
                                            qsizetype(Domyslny_Komunikat_Operatorow.size())),
                          this);
    Edit1->setObjectName("Edit1");
    Edit1->setMaxLength(Dlugosc_Komunikatu_Operatorow);
    BitBtn1 = new QPushButton(QStringLiteral("&Odśwież"), this);
    BitBtn1->setObjectName("BitBtn1");
    BitBtn2 = new QPushButton(QStringLiteral("Wyślij &Komunikat"), this);
    BitBtn2->setObjectName("BitBtn2");
    BitBtn3 = new QPushButton(QStringLiteral("&Wyjście"), this);
    BitBtn3->setObjectName("BitBtn3");
    // With no automatic default button, Enter in the message edit neither refreshes, sends nor
    // closes the window.
    for (auto* b : {BitBtn1, BitBtn2, BitBtn3})
        b->setAutoDefault(false);
    // Level 0 has full rights; other levels see the list but cannot edit or send the message. The
    // level is read once, so a later change does not affect an open window.
    const bool pelne = dm_.Stan().Poziom_Dostepu == 0;
    Edit1->setEnabled(pelne);
    BitBtn2->setEnabled(pelne);

    auto* przyciski = new QHBoxLayout;
    przyciski->addWidget(BitBtn1);
    przyciski->addWidget(BitBtn2);
    przyciski->addStretch();
    przyciski->addWidget(BitBtn3);
    auto* uklad = new QVBoxLayout(this);
    uklad->addWidget(Memo1);
    uklad->addWidget(new QLabel(QStringLiteral("Treść komunikatu:"), this));
    uklad->addWidget(Edit1);
    uklad->addLayout(przyciski);
    resize(480, 360);

    connect(BitBtn1, &QPushButton::clicked, this, &TForm74::Odswiez);
    connect(BitBtn2, &QPushButton::clicked, this, &TForm74::BitBtn2Click);
    connect(BitBtn3, &QPushButton::clicked, this, &TForm74::reject);
    Odswiez();
}

void TForm74::Odswiez()
{
    Memo1->clear();
    const auto linie = Czytaj_Aktywnych_Operatorow(dm_);
    // No result means a failed read: the list is already empty and the caption keeps its last
    // count. An empty result is a success and sets the caption for 0 operators.
    if (!linie) {
        po_bledzie_ = true;
        return;
    }
    for (const auto& l : *linie)
        Memo1->addItem(QString::fromStdString(l));
    setWindowTitle(QString::fromStdString(Tytul_Aktywnych_Operatorow(linie->size())));
}

void TForm74::BitBtn2Click()
{
    Wyslij_Komunikat_Operatorom(dm_, Edit1->text().toStdString());
}

bool TForm74::event(QEvent* e)
{
    if (e->type() == QEvent::WindowActivate) {
        // The activation after a failure only takes the flag back; the next one reads again. A
        // failed read in the constructor thus uses up the first activation.
        if (po_bledzie_)
            po_bledzie_ = false;
        else
            Odswiez();
    }
    return QDialog::event(e);
}

}  // namespace core
