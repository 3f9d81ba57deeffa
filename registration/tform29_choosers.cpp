// The document choosers of the registration: the list (F4), the cash report or bank statement
// (F5) and the search (F6). Before a chooser opens the registration lowers Dokument_Wybrany; a
// pick raises it and writes the number and position into their fields; after the chooser's modal
// run a picked document is loaded (in normal mode with the question of correcting it).
#include "core/message_service.h"
#include "core/modal_dialog.h"
#include "registration/journal_list.h"
#include "registration/registration_context.h"
#include "registration/registration_header.h"
#include "registration/tform29.h"
#include "registration/tform30.h"
#include "registration/tform31.h"
#include "registration/tform32.h"

#include <QLineEdit>

namespace registration {

namespace {
constexpr std::string_view Komunikat_Innego_Miesiaca =
    "Wyświetlenie Zestawienia nie jest możliwe .... m-c roboczy jest różny od m-ca obowiązującego w programie";
}

void TForm29::Wybrano_Dokument(int numdok, int numpoz)
{
    st_.Dokument_Wybrany = true;
    st_.Numer_Dokumentu = numdok;
    st_.Numer_Pozycji = numpoz;
    Edit1->setText(QString::number(numdok));
    Edit2->setText(QString::number(numpoz));
}

void TForm29::Po_Wyborze()
{
    Edit1->setFocus();
    if (st_.Dokument_Wybrany)
        Wczytaj_Dokument();
}

void TForm29::Wykaz()
{
    st_.Dokument_Wybrany = false;
    {
        TForm31 okno(k_, [this](int n, int p) { Wybrano_Dokument(n, p); }, this);
        core::Pokaz_Modalnie(okno);
    }
    Po_Wyborze();
}

void TForm29::Raport()
{
    if (k_.stan.Miesiac_Roboczy != k_.stan.Miesiac_Ksiegowy) {
        Dzwiek("mail.wav");
        core::Pokaz_Ostrzezenie(Komunikat_Innego_Miesiaca);
        return;
    }
    st_.Dokument_Wybrany = false;
    {
        TForm30 okno(k_, Numer_Pola(Edit1->text().toStdString()).value_or(0), lista_.Nazwa(),
                     [this](int n, int p) { Wybrano_Dokument(n, p); }, this);
        core::Pokaz_Modalnie(okno);
    }
    Po_Wyborze();
}

void TForm29::Szukaj()
{
    st_.Dokument_Wybrany = false;
    {
        TForm32 okno(k_, [this](int n, int p) { Wybrano_Dokument(n, p); }, this);
        core::Pokaz_Modalnie(okno);
    }
    Po_Wyborze();
}

}  // namespace registration
