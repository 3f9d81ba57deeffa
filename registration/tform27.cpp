#include "registration/tform27.h"

#include "core/font_fit.h"
#include "core/message_service.h"
#include "registration/journal_list.h"
#include "registration/journal_menu.h"
#include "registration/registration_context.h"

#include <QFrame>
#include <QLabel>
#include <QPushButton>

namespace registration {

TForm27::TForm27(Kontekst_Rejestracji& kontekst, Lista_Dziennikow& lista, QWidget* parent)
    : QDialog(parent), k_(kontekst), lista_(lista)
{
    setObjectName(QStringLiteral("TForm27"));
    setWindowTitle(QStringLiteral("Dziennik"));
    setFixedSize(560, 360);
    // The working month may be written until the calendar or a jump says otherwise.
    k_.stan.Miesiac_Otwarty = true;

    BitBtn1 = Przycisk("BitBtn1", "Rejestracja Dokumentów", 24, 16);
    BitBtn2 = Przycisk("BitBtn2", "Zestawienie Zbiorcze", 24, 56);
    BitBtn3 = Przycisk("BitBtn3", "Wydruk Dziennika za m-c", 24, 96);
    BitBtn4 = Przycisk("BitBtn4", "Zmiana Kalendarza", 24, 136);
    BitBtn7 = Przycisk("BitBtn7", "Wprowadź Kurs Waluty", 24, 176);
    BitBtn5 = Przycisk("BitBtn5", "Import danych", 24, 216);
    BitBtn6 = Przycisk("BitBtn6", "Export danych", 290, 216);
    BitBtn8 = Przycisk("BitBtn8", "Wyjście", 24, 304);

    Panel1 = new QFrame(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setFrameShape(QFrame::StyledPanel);
    Panel1->setGeometry(290, 16, 250, 120);
    auto etykieta = [this](const char* nazwa, const char* napis, int y) {
        auto* l = new QLabel(QString::fromUtf8(napis), Panel1);
        l->setObjectName(QString::fromLatin1(nazwa));
        l->setGeometry(12, y, 226, 22);
        return l;
    };
    Label1 = etykieta("Label1", "m-c MOX", 8);
    Label2 = etykieta("Label2", "", 34);
    Label3 = etykieta("Label3", "", 60);
    Label4 = etykieta("Label4", "", 86);
    Panel1->hide();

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
    core::Dopasuj_Do_Czcionki(this);  // drawn for a smaller font than the desktop's
}

TForm27::~TForm27()
{
    Przywroc_Miesiac();
}

QPushButton* TForm27::Przycisk(const char* nazwa, const char* napis, int x, int y)
{
    auto* p = new QPushButton(QString::fromUtf8(napis), this);
    p->setObjectName(QString::fromLatin1(nazwa));
    p->setAutoDefault(false);
    p->setGeometry(x, y, 250, 33);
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
    BitBtn6->setVisible(s.twp == "T");
    if (s.twp == "T")
        BitBtn6->move(24, 256);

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
