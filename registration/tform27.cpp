#include "registration/tform27.h"

#include "core/message_service.h"
#include "registration/journal_list.h"
#include "registration/journal_menu.h"
#include "registration/registration_context.h"

#include <QBoxLayout>
#include <QFrame>
#include <QLabel>
#include <QPushButton>

namespace registration {

TForm27::TForm27(Kontekst_Rejestracji& kontekst, Lista_Dziennikow& lista, QWidget* parent)
    : QDialog(parent), k_(kontekst), lista_(lista)
{
    setObjectName(QStringLiteral("TForm27"));
    setWindowTitle(QStringLiteral("Dziennik"));
    // The working month may be written until the calendar or a jump says otherwise.
    k_.stan.Miesiac_Otwarty = true;

    // One column of buttons in the order of the journal's work, "Wyjście" apart at its foot; the
    // month panel stands beside them only while it is shown, and the buttons take the whole width
    // of the window otherwise, so no half of the window stays empty.
    BitBtn1 = Przycisk("BitBtn1", "Rejestracja Dokumentów");
    BitBtn2 = Przycisk("BitBtn2", "Zestawienie Zbiorcze");
    BitBtn3 = Przycisk("BitBtn3", "Wydruk Dziennika za m-c");
    BitBtn4 = Przycisk("BitBtn4", "Zmiana Kalendarza");
    BitBtn7 = Przycisk("BitBtn7", "Wprowadź Kurs Waluty");
    BitBtn5 = Przycisk("BitBtn5", "Import danych");
    BitBtn6 = Przycisk("BitBtn6", "Export danych");
    BitBtn8 = Przycisk("BitBtn8", "Wyjście");
    auto* kolumna = new QVBoxLayout;
    kolumna->setSpacing(7);
    for (QPushButton* b : {BitBtn1, BitBtn2, BitBtn3, BitBtn4, BitBtn7, BitBtn5, BitBtn6})
        kolumna->addWidget(b);
    kolumna->addStretch(1);
    kolumna->addSpacing(16);
    kolumna->addWidget(BitBtn8);

    Panel1 = new QFrame(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setFrameShape(QFrame::StyledPanel);
    Panel1->setMinimumWidth(250);
    auto* uklad_panelu = new QVBoxLayout(Panel1);
    auto etykieta = [this, uklad_panelu](const char* nazwa, const char* napis) {
        auto* l = new QLabel(QString::fromUtf8(napis), Panel1);
        l->setObjectName(QString::fromLatin1(nazwa));
        uklad_panelu->addWidget(l);
        return l;
    };
    Label1 = etykieta("Label1", "m-c MOX");
    Label2 = etykieta("Label2", "");
    Label3 = etykieta("Label3", "");
    Label4 = etykieta("Label4", "");
    Panel1->hide();
    auto* prawa = new QVBoxLayout;
    prawa->addWidget(Panel1);
    prawa->addStretch(1);

    auto* uklad = new QHBoxLayout(this);
    uklad->setContentsMargins(24, 16, 20, 16);
    uklad->setSpacing(16);
    uklad->addLayout(kolumna, 1);
    uklad->addLayout(prawa);
    setMinimumSize(560, 360);
    resize(560, 360);

    connect(BitBtn1, &QPushButton::clicked, this, [this] {
        k_.stan.Tryb_Podgladu = "N";
        Otworz(Okno_Dziennika::Rejestracja, true, false);
    });
    connect(BitBtn2, &QPushButton::clicked, this, [this] { Otworz(Okno_Dziennika::Zestawienie_Zbiorcze, false, false); });
    connect(BitBtn3, &QPushButton::clicked, this, [this] { Otworz(Okno_Dziennika::Wydruk_Dziennika, false, false); });
    connect(BitBtn4, &QPushButton::clicked, this, [this] {
        // Working-month mode: the calendar changes only the working month.
        k_.stan.Kalendarz_Systemu = false;
        Otworz(Okno_Dziennika::Kalendarz, false, true);
    });
    connect(BitBtn5, &QPushButton::clicked, this, [this] { Otworz(Okno_Dziennika::Import, true, false); });
    connect(BitBtn6, &QPushButton::clicked, this, [this] { Otworz(Okno_Dziennika::Eksport, true, false); });
    connect(BitBtn7, &QPushButton::clicked, this, [this] { Otworz(Okno_Dziennika::Kurs_Waluty, false, true); });
    connect(BitBtn8, &QPushButton::clicked, this, &QDialog::reject);

    const std::pair<QPushButton*, Okno_Dziennika> okna[] = {
        {BitBtn1, Okno_Dziennika::Rejestracja}, {BitBtn2, Okno_Dziennika::Zestawienie_Zbiorcze},
        {BitBtn3, Okno_Dziennika::Wydruk_Dziennika}, {BitBtn4, Okno_Dziennika::Kalendarz},
        {BitBtn5, Okno_Dziennika::Import}, {BitBtn6, Okno_Dziennika::Eksport},
        {BitBtn7, Okno_Dziennika::Kurs_Waluty}};
    for (const auto& [przycisk, okno] : okna)
        przycisk->setEnabled(Okno_Dziennika_Dostepne(okno));
}

TForm27::~TForm27()
{
    Przywroc_Miesiac();
}

QPushButton* TForm27::Przycisk(const char* nazwa, const char* napis)
{
    auto* p = new QPushButton(QString::fromUtf8(napis), this);
    p->setObjectName(QString::fromLatin1(nazwa));
    p->setAutoDefault(false);
    p->setMinimumHeight(33);
    return p;
}

void TForm27::Przywroc_Miesiac()
{
    k_.stan.Miesiac_Roboczy = k_.stan.Miesiac_Ksiegowy;
}

void TForm27::Aktywuj()
{
    const auto& s = k_.stan.Setup;
    BitBtn5->setVisible(s.import == "T");
    // "Export danych" stands at the left edge under the others (where "Import danych" would be
    // when that one is hidden): the column's layout places it.
    BitBtn6->setVisible(s.twp == "T");

    const std::string tytul = Tytul_Menu_Dziennika(k_.stan, lista_);
    if (!tytul.empty())
        setWindowTitle(QString::fromStdString(tytul));

    const Panel_Miesiaca p = Panel_Miesiaca_Menu(k_.stan);
    Panel1->setVisible(p.widoczny);
    Label2->setText(QString::fromStdString(p.rodzaj));
    Label3->setText(QString::fromStdString(p.miesiac_systemu));
    Label4->setText(QString::fromStdString(p.miesiac_roboczy));
}

void TForm27::Otworz(Okno_Dziennika okno, bool ukryj, bool aktywuj)
{
    if (ukryj)
        hide();
    struct Pokaz_Po {
        TForm27* f;
        bool ukryj;
        ~Pokaz_Po()
        {
            if (ukryj)
                f->show();
        }
    } pokaz{this, ukryj};
    // A failure inside a journal window is shown; the menu stays.
    try {
        Otworz_Okno_Dziennika(okno, k_, lista_, this);
    } catch (const std::exception& e) {
        core::Pokaz_Blad(e.what());
    }
    if (aktywuj)
        Aktywuj();
}

void TForm27::showEvent(QShowEvent* zdarzenie)
{
    Aktywuj();
    QDialog::showEvent(zdarzenie);
}

void TForm27::done(int wynik)
{
    Przywroc_Miesiac();
    QDialog::done(wynik);
}

}  // namespace registration
