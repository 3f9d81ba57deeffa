/*
 * Builds the settlements menu from the button table and runs the chosen window modally while the
 * menu is hidden. Both card buttons go through Otworz_Karte and differ only in the shared state
 * they set first, while the other windows are started through the registry. The context is held by
 * reference and must outlive the dialog.
 */
#include "settlements/tform54.h"

#include "core/modal_dialog.h"
#include "settlements/tform58.h"

#include <QPushButton>
#include <QVBoxLayout>

namespace settlements {

namespace {

// The menu hides while its window is up and comes back however the window ends.
struct Ukryte_Na_Czas {
    QWidget* w;
    // The destructor shows the widget again on a normal return and on an exception alike, so the
    // widget must outlive this object.
    explicit Ukryte_Na_Czas(QWidget* okno) : w(okno) { w->hide(); }
    ~Ukryte_Na_Czas() { w->show(); }
};

}  // namespace

TForm54::TForm54(Kontekst_Rozrachunkow& kontekst, QWidget* rodzic) : QDialog(rodzic), k_(kontekst)
{
    setObjectName(QStringLiteral("TForm54"));
    setWindowTitle(QString::fromStdString(Tytul_Menu_Rozrachunkow(k_.stan)));
    auto* uklad = new QVBoxLayout(this);
    QPushButton* pierwszy = nullptr;
    for (const Przycisk_Rozrachunkow& p : Przyciski_Rozrachunkow()) {
        auto* b = new QPushButton(QString::fromUtf8(p.napis.data(), qsizetype(p.napis.size())), this);
        b->setObjectName(QString::fromUtf8(p.nazwa.data(), qsizetype(p.nazwa.size())));
        // Without this, QDialog would make the focused button its default and Enter would press
        // it.
        b->setAutoDefault(false);
        b->setMinimumSize(280, 34);
        uklad->addWidget(b);
        if (!pierwszy)
            pierwszy = b;
        switch (p.akcja) {
        case Akcja_Menu_Rozrachunkow::Karta:
            connect(b, &QPushButton::clicked, this, [this] { Karta(); });
            break;
        case Akcja_Menu_Rozrachunkow::Przywrocenie:
            connect(b, &QPushButton::clicked, this, [this] { Przywrocenie(); });
            break;
        case Akcja_Menu_Rozrachunkow::Okno:
            // The window's value is copied into the lambda, which runs long after the loop has
            // moved on.
            connect(b, &QPushButton::clicked, this, [this, okno = *p.okno] { Okno(okno); });
            break;
        case Akcja_Menu_Rozrachunkow::Wyjscie:
            connect(b, &QPushButton::clicked, this, &QDialog::reject);
            break;
        }
    }
    // Needs at least one entry in the button table, otherwise the pointer is still null.
    pierwszy->setFocus();
}

QPushButton* TForm54::Przycisk(std::string_view nazwa) const
{
    return findChild<QPushButton*>(QString::fromUtf8(nazwa.data(), qsizetype(nazwa.size())));
}

void TForm54::showEvent(QShowEvent* zdarzenie)
{
    QDialog::showEvent(zdarzenie);
    // The system month may have changed since the menu was created (the calendar).
    setWindowTitle(QString::fromStdString(Tytul_Menu_Rozrachunkow(k_.stan)));
}

void TForm54::Otworz_Karte()
{
    // Declared before the card so that it is destroyed after it: the card is gone before the menu
    // comes back.
    Ukryte_Na_Czas ukryte(this);
    TForm58 karta(k_, this);
    core::Pokaz_Modalnie(karta);
}

void TForm54::Karta()
{
    // Both values are set before the card is constructed, and the restore flag is cleared even if
    // an earlier run left it on.
    k_.stan.Start_Rozliczenia = "N";
    Tryb_Przywracania = false;
    Otworz_Karte();
}

void TForm54::Przywrocenie()
{
    Tryb_Przywracania = true;
    Otworz_Karte();
}

void TForm54::Okno(Okno_Rozrachunkow okno)
{
    // The stand-in's message shows over the menu.
    if (!Okno_Rozrachunkow_Dostepne(okno)) {
        // With no opener this call only shows the message, so the menu is not hidden first.
        Otworz_Okno_Rozrachunkow(okno, k_, this);
        return;
    }
    Ukryte_Na_Czas ukryte(this);
    Otworz_Okno_Rozrachunkow(okno, k_, this);
}

void Otworz_TForm54(core::TDataModule1& dm, QWidget* rodzic)
{
    // The context is a local that outlives the dialog, because the modal call returns before
    // either is destroyed.
    Kontekst_Rozrachunkow kontekst = Kontekst_Rozrachunkow::Z_Modulu(dm);
    TForm54 okno(kontekst, rodzic);
    core::Pokaz_Modalnie(okno);
}

}  // namespace settlements
