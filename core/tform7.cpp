/*
 * Turns the entries of Przyciski_Techniczne() into buttons and sends each click through Wykonaj,
 * which closes the menu, starts the sender, or checks the rights and hands over to Otworz. Otworz
 * runs the chosen window and restores the menu through a scope guard. The caption is derived from
 * the shared state, so it must be rebuilt with Odswiez_Tytul when that state changes.
 */
#include "core/tform7.h"

#include "core/data_module.h"
#include "core/message_service.h"
#include "core/modal_dialog.h"

#include <QEvent>
#include <QGridLayout>
#include <QPushButton>
#include <QScreen>

namespace core {

TForm7::TForm7(TDataModule1& dm, QWidget* rodzic) : QDialog(rodzic), dm_(dm)
{
    setObjectName("TForm7");
    Odswiez_Tytul();
    auto* siatka = new QGridLayout(this);
    int i = 0;
    for (const Przycisk_Techniczny& p : Przyciski_Techniczne()) {
        auto* b = new QPushButton(QString::fromUtf8(p.napis.data(), qsizetype(p.napis.size())), this);
        b->setObjectName(QString::fromUtf8(p.nazwa.data(), qsizetype(p.nazwa.size())));
        b->setAutoDefault(false);
        b->setMinimumWidth(260);
        // Buttons fill columns of eight from the top: the tenth entry (i = 9) lands in row 1,
        // column 1.
        siatka->addWidget(b, i % 8, i / 8);
        ++i;
        // The click handler keeps this pointer, so the table entries must outlive the menu.
        const Przycisk_Techniczny* wskazany = &p;
        connect(b, &QPushButton::clicked, this, [this, wskazany] { Wykonaj(*wskazany); });
        if (p.nazwa == "BitBtn1")
            BitBtn1 = b;
    }
}

QPushButton* TForm7::Przycisk(std::string_view nazwa) const
{
    return findChild<QPushButton*>(QString::fromUtf8(nazwa.data(), qsizetype(nazwa.size())));
}

void TForm7::Odswiez_Tytul()
{
    setWindowTitle(QString::fromStdString(Tytul_Menu_Technicznego(dm_.Stan())));
}

void TForm7::Wykonaj(const Przycisk_Techniczny& przycisk)
{
    switch (przycisk.akcja) {
    case Akcja_Przycisku::Wyjscie:
        reject();
        return;
    case Akcja_Przycisku::Program_Wysylki:
        Uruchom_Program_Wysylki(dm_.Folder());
        return;
    case Akcja_Przycisku::Okno:
        break;
    }
    if (!Uprawniony(przycisk.prawo, dm_.Stan().Poziom_Dostepu)) {
        Pokaz_Informacje(Komunikat_Za_Niskie_Uprawnienia);
        return;
    }
    // Only entries with the action Okno get here, and each of them must carry a window in okno.
    Otworz(*przycisk.okno);
}

void TForm7::Otworz(Okno_Techniczne okno)
{
    if (okno == Okno_Techniczne::TForm17)
        dm_.Stan().Kalendarz_Systemu = true;  // the menu's calendar moves everybody's month
    const bool ukryj = !Otwierane_Nad_Menu(okno);
    const bool byl_widoczny = isVisible();
    if (ukryj)
        hide();
    // The destructor also runs when opening throws, so the menu cannot stay hidden by accident. A
    // menu that was not visible before is not shown, but the focus is set either way.
    struct Pokaz_Znow {
        TForm7* menu;
        bool pokaz;
        ~Pokaz_Znow()
        {
            if (pokaz)
                menu->show();
            menu->Fokus_Na_Pierwszy();
        }
    } pokaz{this, ukryj && byl_widoczny};
    Otworz_Okno_Techniczne(okno, dm_, this);
}

void TForm7::Fokus_Na_Pierwszy()
{
    if (BitBtn1)
        BitBtn1->setFocus(Qt::OtherFocusReason);
}

bool TForm7::event(QEvent* zdarzenie)
{
    if (zdarzenie->type() == QEvent::WindowActivate)
        Fokus_Na_Pierwszy();
    return QDialog::event(zdarzenie);
}

void TForm7::showEvent(QShowEvent* zdarzenie)
{
    QDialog::showEvent(zdarzenie);
    if (const QScreen* ekran = screen())
        move(ekran->availableGeometry().center() - rect().center());
    Fokus_Na_Pierwszy();
}

void Otworz_TForm7(TDataModule1& dm, QWidget* rodzic)
{
    TForm7 okno(dm, rodzic);
    Pokaz_Modalnie(okno);
}

}  // namespace core
