/*
 * Builds the controls for backup, restore and unpacking, and turns each click into one call on
 * kopia_, which does the work. Results come back through the callbacks given to kopia_: two of
 * them clear and extend the memo, while the lock display and the program's end are passed through
 * from the caller. The callbacks look up BuMemo_ when they run, and kopia_ is built before the
 * memo exists, so they may be called only once the constructor body has created it.
 */
#include "admin_tool/backup_panel.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace admin_tool {

namespace {

// The length is passed along because a string_view need not end in a zero byte.
QString q(std::string_view s)
{
    return QString::fromUtf8(s.data(), qsizetype(s.size()));
}

QPushButton* Przycisk(QWidget* rodzic, const char* nazwa, const char* tekst, const char* podpowiedz)
{
    auto* b = new QPushButton(QString::fromUtf8(tekst), rodzic);
    b->setObjectName(nazwa);
    b->setToolTip(QString::fromUtf8(podpowiedz));
    return b;
}

}  // namespace

Panel_Kopii::Panel_Kopii(Wykonawca_Operacji& operacje, Wykonawca_Uslugi& uslugi, std::function<void(bool)> pokaz_blokade,
                         std::function<void()> koniec_programu, QWidget* parent)
    : QWidget(parent),
      kopia_(operacje, uslugi,
             Widok_Kopii{[this] { BuMemo_->clear(); },
                         [this](const std::string& l) { BuMemo_->appendPlainText(q(l)); },
                         std::move(pokaz_blokade), std::move(koniec_programu)})
{
    setObjectName("Panel_Kopii");
    auto* backup = Przycisk(this, "BackupBtn", "Kopiowanie Bazy", "Tworzenie kopii danych programu MOXO na wypadek awarii");
    auto* restore = Przycisk(this, "RestoreBtn", "Odtwarzanie Bazy", "Odtwarzanie danych księgowych z kopii w wypadku awarii");
    BuMemo_ = new QPlainTextEdit(this);
    BuMemo_->setObjectName("BuMemo");
    BuMemo_->setReadOnly(true);
    BuMemo_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // One line a table, whatever the size of the database: the memo never needs a limit.

    auto* grupa = new QGroupBox(QString::fromUtf8("Dearchiwizacja Danych"), this);
    grupa->setObjectName("GroupBox2");
    auto* etykieta = new QLabel(QString::fromUtf8("Nazwa pliku\nArchiwum"), grupa);
    Edit9_ = new QLineEdit(grupa);
    Edit9_->setObjectName("Edit9");
    etykieta->setBuddy(Edit9_);
    // The ampersand makes the next letter the shortcut: Alt+W here, Alt+T for "S&tart" below.
    auto* wybor = Przycisk(grupa, "Button14", "&Wybór pliku Archiwum",
                           "Wybór pliku archiwalnego dla potrzeb odzyskiwania danych");
    auto* start = Przycisk(grupa, "Button13", "S&tart Dearchiwizacja", "Rozpoczęcie odtworzania danych płacowych z Archiwum");
    auto* siatka = new QGridLayout(grupa);
    siatka->addWidget(etykieta, 0, 0);
    // Spans columns 1 and 2, so the edit is as wide as the two buttons under it.
    siatka->addWidget(Edit9_, 0, 1, 1, 2);
    siatka->addWidget(wybor, 1, 1);
    siatka->addWidget(start, 1, 2);

    auto* przyciski = new QHBoxLayout;
    przyciski->addWidget(backup);
    przyciski->addWidget(restore);
    przyciski->addStretch(1);
    auto* pion = new QVBoxLayout(this);
    pion->setContentsMargins(0, 0, 0, 0);
    pion->addLayout(przyciski);
    // Stretch 1 gives the memo all the spare height; the button row and the group keep their own.
    pion->addWidget(BuMemo_, 1);
    pion->addWidget(grupa);

    connect(backup, &QPushButton::clicked, this, [this] { BackupBtnClick(); });
    connect(restore, &QPushButton::clicked, this, [this] { RestoreBtnClick(); });
    connect(wybor, &QPushButton::clicked, this, [this] { Button14Click(); });
    connect(start, &QPushButton::clicked, this, [this] { Button13Click(); });
}

void Panel_Kopii::BackupBtnClick()
{
    kopia_.Kopiuj();
}

void Panel_Kopii::RestoreBtnClick()
{
    // After a successful restore koniec_programu has already been called when this returns, so
    // nothing relying on the window should follow.
    kopia_.Odtworz();
}

void Panel_Kopii::Button13Click()
{
    // The text goes over as typed: Rozpakuj trims it, warns when nothing is left and looks for a
    // relative name in the database folder.
    kopia_.Rozpakuj(Edit9_->text().toStdString());
}

void Panel_Kopii::Button14Click()
{
    // After a cancel the edit keeps what was chosen before.
    if (const auto wybrany = kopia_.Wybierz_Archiwum())
        Edit9_->setText(QString::fromStdString(*wybrany));
}

}  // namespace admin_tool
