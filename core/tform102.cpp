/*
 * Shows the opening and closing dates of the accounting year and lets the user set each one. The
 * date object decides and stores; the window only copies its dates into the fields, at
 * construction and after a successful press. A separate toggle switches between a small layout and
 * a larger one with the description, which can then be printed.
 */
#include "core/tform102.h"

#include "core/font_fit.h"
#include "core/data_module.h"
#include "core/modal_dialog.h"
#include "core/routines.h"
#include "core/shared_state.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QPlainTextEdit>
#include <QPushButton>

namespace core {
namespace {

QPushButton* Przycisk(QWidget* rodzic, const char* nazwa, const QString& napis, QRect miejsce)
{
    auto* b = new QPushButton(napis, rodzic);
    b->setObjectName(nazwa);
    // In a QDialog push buttons are auto-default, so without this Enter could press one, such as
    // the button that closes the year.
    b->setAutoDefault(false);
    b->setGeometry(miejsce);
    return b;
}

}  // namespace

// daty_ is declared before folder_ and so is initialised first, while `folder` still holds the
// path; swapping the members would hand it a moved-from path.
TForm102::TForm102(Stan_Wspolny& stan, std::filesystem::path folder, Daty_Roku::Zegar zegar, QWidget* rodzic)
    : QDialog(rodzic), daty_(stan, folder, std::move(zegar)), folder_(std::move(folder))
{
    setObjectName("TForm102");
    setWindowTitle(QStringLiteral("Otwarcie i Zamknięcie Programu Księgowego"));
    resize(Szerokosc, Wysokosc);
    const QString rok = QString::fromStdString(Dwie_Cyfry(stan.Rok_Ksiegowy));

    // Builds one panel and stores its field and button through the double pointers, so both panels
    // share one layout. Qt's parent ownership frees the widgets.
    auto panel = [&](const char* nazwa, const QString& tytul, int top, QLineEdit** pole, const char* nazwa_pola,
                     QPushButton** przycisk, const char* nazwa_przycisku, const QString& napis) {
        auto* g = new QGroupBox(tytul, this);
        g->setObjectName(nazwa);
        g->setGeometry(20, top, 628, 100);
        auto* etykieta = new QLabel(QStringLiteral("NASTĄPIŁO W DNIU :"), g);
        etykieta->setGeometry(20, 40, 160, 24);
        *pole = new QLineEdit(g);
        (*pole)->setObjectName(nazwa_pola);
        (*pole)->setReadOnly(true);
        (*pole)->setGeometry(190, 40, 120, 24);
        *przycisk = Przycisk(g, nazwa_przycisku, napis, QRect(360, 36, 240, 32));
        return g;
    };
    GroupBox1 = panel("GroupBox1", "OTWARCIE PROGRAMU KSIĘGOWEGO NA ROK 20" + rok, 20, &Edit1, "Edit1", &BitBtn1,
                      "BitBtn1", QStringLiteral("Otwórz Program MOXO"));
    GroupBox2 = panel("GroupBox2", "ZAMKNIĘCIE PROGRAMU KSIĘGOWEGO NA ROK 20" + rok, 130, &Edit2, "Edit2", &BitBtn2,
                      "BitBtn2", QStringLiteral("Zamknij Program MOXO"));
    BitBtn3 = Przycisk(this, "BitBtn3", QStringLiteral("&Opis Procedury Otwarcia Nowego Roku"), QRect(20, 250, 300, 32));
    BitBtn4 = Przycisk(this, "BitBtn4", QStringLiteral("&Drukuj"), QRect(340, 250, 120, 32));
    // Printing is offered only while the description is visible.
    BitBtn4->hide();
    BitBtn5 = Przycisk(this, "BitBtn5", QStringLiteral("&Wyjście"), QRect(528, 380, 120, 32));
    Memo1 = new QPlainTextEdit(this);
    Memo1->setObjectName("Memo1");
    Memo1->setReadOnly(true);
    Memo1->setLineWrapMode(QPlainTextEdit::NoWrap);
    Memo1->hide();

    // An empty date means the event has not been recorded; a recorded one disables its button from
    // the start.
    if (!daty_.Otwarcie().empty())
        Pokaz_Date(Edit1, BitBtn1, daty_.Otwarcie());
    if (!daty_.Zamkniecie().empty())
        Pokaz_Date(Edit2, BitBtn2, daty_.Zamkniecie());

    connect(BitBtn1, &QPushButton::clicked, this, &TForm102::Otworz_Program);
    connect(BitBtn2, &QPushButton::clicked, this, &TForm102::Zamknij_Program);
    connect(BitBtn3, &QPushButton::clicked, this, &TForm102::Przelacz_Opis);
    connect(BitBtn4, &QPushButton::clicked, this, &TForm102::Drukuj);
    connect(BitBtn5, &QPushButton::clicked, this, &QDialog::reject);
    Dopasuj_Do_Czcionki(this);  // drawn for a smaller font than the desktop's
}

// Works one way: nothing in this window enables the button again once a date is shown.
void TForm102::Pokaz_Date(QLineEdit* pole, QPushButton* przycisk, const std::string& data)
{
    pole->setText(QString::fromStdString(data));
    QPalette p = pole->palette();
    p.setColor(QPalette::Base, Qt::yellow);
    pole->setPalette(p);
    przycisk->setEnabled(false);
}

void TForm102::Otworz_Program()
{
    // On false the panel stays as it was and the button can be pressed again.
    if (daty_.Otworz_Program())
        Pokaz_Date(Edit1, BitBtn1, daty_.Otwarcie());
}

void TForm102::Zamknij_Program()
{
    if (daty_.Zamknij_Program())
        Pokaz_Date(Edit2, BitBtn2, daty_.Zamkniecie());
}

void TForm102::Przelacz_Opis()
{
    opis_widoczny_ = !opis_widoczny_;
    if (opis_widoczny_) {
        // The text area ends at 250 + 450 = 700, so the buttons move below it, to 710 and 750;
        // BitBtn5 lands at x = 750 - 140 = 610.
        resize(Szerokosc_Z_Opisem, Wysokosc_Z_Opisem);
        BitBtn3->setText(QStringLiteral("&Zamknięcie Opisu"));
        BitBtn4->show();
        Memo1->setGeometry(30, 250, 650, 450);
        BitBtn3->move(30, 710);
        BitBtn4->move(350, 710);
        BitBtn5->move(Szerokosc_Z_Opisem - 140, 750);
        Memo1->show();
        QStringList linie;
        // Loaded at each showing, so changes to the description appear after hiding and showing it
        // again.
        for (const auto& l : Wczytaj_Opis_Otwarcia(folder_))
            linie << QString::fromStdString(l);
        Memo1->setPlainText(linie.join('\n'));
    } else {
        // These positions repeat the constructor's numbers; change both together or the layout
        // shifts after the first toggle.
        resize(Szerokosc, Wysokosc);
        BitBtn3->setText(QStringLiteral("&Opis Procedury Otwarcia Nowego Roku"));
        BitBtn3->move(20, 250);
        BitBtn4->move(340, 250);
        BitBtn5->move(528, 380);
        BitBtn4->hide();
        Memo1->hide();
    }
    // Both branches set the unadjusted drawing coordinates again, so the fitting done in the
    // constructor has to be repeated.
    Dopasuj_Do_Czcionki(this);
}

void TForm102::Drukuj()
{
    std::vector<std::string> linie;
    const QString tekst = Memo1->toPlainText();
    for (const QString& l : tekst.split('\n'))
        linie.push_back(l.toStdString());
    // Splitting an empty text yields one empty string; clearing it passes on an empty list instead
    // of one blank line.
    if (tekst.isEmpty())
        linie.clear();
    Drukuj_Linie(linie, "opis_otwarcia", this);
}

void Otworz_TForm102(TDataModule1& dm, QWidget* rodzic)
{
    // The window lives on the stack and is destroyed on return, which also detaches it from
    // `rodzic`, so the parent does not delete it a second time. The empty braces pass an empty
    // clock.
    TForm102 okno(dm.Stan(), dm.Folder(), {}, rodzic);
    Pokaz_Modalnie(okno);
}

}  // namespace core
