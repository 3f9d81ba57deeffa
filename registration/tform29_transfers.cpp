// TForm29's payments and copies: the transfer of the loaded document to a bank file or to a
// package of the settlements, the transfer mark, the invoice payment (TForm86) and the copying of
// an earlier document's entries (TForm33). Their decisions live in document_transfer.h,
// invoice_payment.h, entry_copy.h and core/bank_files.h.
#include "registration/tform29.h"

#include "core/bank_files.h"
#include "core/drugi_opis.h"
#include "core/exchange_records.h"
#include "core/message_service.h"
#include "core/modal_dialog.h"
#include "core/routines.h"
#include "platform/os/program_folder.h"
#include "platform/text/text.h"
#include "registration/decree.h"
#include "registration/decree_grid.h"
#include "registration/document_transfer.h"
#include "registration/invoice_payment.h"
#include "registration/registration_context.h"
#include "registration/registration_header.h"
#include "registration/tform33.h"
#include "registration/tform86.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSpinBox>

namespace registration {

namespace db = platform::db;
namespace text = platform::text;

namespace {
QString Q(std::string_view s)
{
    return QString::fromUtf8(s.data(), qsizetype(s.size()));
}
}  // namespace

void TForm29::Zbuduj_Przelewy()
{
    CheckBox3 = new QCheckBox("Przelew", this);
    CheckBox3->setObjectName("CheckBox3");
    CheckBox3->move(600, 28);
    CheckBox4 = new QCheckBox("Zeruj przelew", this);
    CheckBox4->setObjectName("CheckBox4");
    CheckBox4->move(600, 48);
    SpinEdit1 = new QSpinBox(this);
    SpinEdit1->setObjectName("SpinEdit1");
    SpinEdit1->setRange(1, 9999);
    SpinEdit1->setValue(1);
    SpinEdit1->setGeometry(8, 524, 80, 22);  // under the sums, clear of the button column

    connect(CheckBox3, &QCheckBox::toggled, this,
            [this](bool z) { Przycisk("BitBtn20")->setText(z ? "Przelew" : "VideoTel"); });
    connect(CheckBox2, &QCheckBox::clicked, this, [this](bool z) {
        if (!opis2_->Ustaw_Przelew(z))
            CheckBox2->setChecked(false);
        Pokaz_Opis2();
    });
    connect(Przycisk("BitBtn20"), &QPushButton::clicked, this, [this] { Przelew(); });
    connect(Przycisk("BitBtn21"), &QPushButton::clicked, this, [this] { Eksport_Do_Paczki(); });
    connect(Przycisk("BitBtn1"), &QPushButton::clicked, this, [this] { Kopiuj(); });
    connect(Przycisk("BitBtn13"), &QPushButton::clicked, this, [this] { Faktura(); });
}

void TForm29::Pokaz_Przelew()
{
    if (!CheckBox3)
        return;  // still being built
    const bool walutowy = opis2_->Jest_Walutowy();
    CheckBox2->setChecked(opis2_->Zrobiono_Przelew());
    CheckBox2->setEnabled(st_.Edycja && !walutowy);
    // The mark goes to the database with the next save, so the file is written only for a
    // document that can still be saved.
    Przycisk("BitBtn20")->setEnabled(st_.Wczytany && st_.Edycja && st_.Mozna_Zapisac);
    Przycisk("BitBtn21")->setEnabled(st_.Wczytany);
    Przycisk("BitBtn1")->setEnabled(st_.Edycja && dekret_ != nullptr);
    Przycisk("BitBtn13")->setEnabled(st_.Edycja && dekret_ != nullptr);
}

bool TForm29::Dane_Przelewu_Dokumentu(Dane_Przelewu& d)
{
    // The cell being typed counts: it is posted, and the sums follow it.
    siatka_->Zatwierdz_Edycje();
    Licz_Sumy();
    const std::string odmowa = Odmowa_Przelewu(sumy_->Ma, opis2_->Jest_Walutowy());
    if (!odmowa.empty()) {
        Dzwiek("mail.wav");
        core::Pokaz_Informacje(odmowa);
        return false;
    }
    Wpisz_Firme(d, k_.stan);
    try {
        db::Transaction tr(k_.baza);
        const auto kontrahent = Czytaj_Kontrahenta(tr, Edit11->text().toStdString());
        tr.commit();
        Wpisz_Kontrahenta(d, kontrahent ? &*kontrahent : nullptr);
    } catch (const std::exception& e) {
        core::Pokaz_Blad_Bazy(e);
        return false;
    }
    d.konto = Edit11->text().toStdString();
    d.typ = Edit4->text().toStdString();
    d.numer = Edit5->text().toStdString();
    d.data = Edit6->text().toStdString();
    d.opis = Edit9->text().toStdString();
    d.kwota = sumy_->Ma;
    d.dzis = core::Dzisiaj();
    return true;
}

void TForm29::Przelew()
{
    if (!st_.Wczytany || !st_.Edycja || !st_.Mozna_Zapisac)
        return;
    Dane_Przelewu d;
    if (!Dane_Przelewu_Dokumentu(d))
        return;
    const bool wzor = CheckBox3->isChecked();
    const std::string nazwa = wzor ? std::string(core::Plik_Wzoru) : core::Plik_VideoTel(d.Dzis());
    const std::string linia = wzor ? Linia_Wzoru_Dokumentu(d) : Linia_VideoTel_Dokumentu(d);
    try {
        core::Zapisz_Linie_Banku(platform::os::program_folder() / nazwa, linia, CheckBox4->isChecked());
    } catch (const std::exception& e) {
        core::Pokaz_Blad(e.what());
        return;
    }
    // Only a line that reached its file marks the document as paid.
    opis2_->Ustaw_Przelew(true);
    Pokaz_Opis2();
    CheckBox2->setChecked(true);
    CheckBox4->setChecked(false);
    Dzwiek("notify.wav");
    core::Pasek_Raz(ProgressBar1);
}

void TForm29::Eksport_Do_Paczki()
{
    if (!st_.Wczytany)
        return;
    Dane_Przelewu d;
    if (!Dane_Przelewu_Dokumentu(d))
        return;
    const int paczka = SpinEdit1->value();
    if (!core::Zapytaj(Pytanie_Paczki(paczka)))
        return;
    try {
        Dodaj_Do_Paczki(k_.baza, paczka, d);
    } catch (const std::exception& e) {
        core::Pokaz_Blad_Bazy(e);
        return;
    }
    Dzwiek("notify.wav");
    core::Pasek_Raz(ProgressBar1);
    Edit11->setFocus();
}

// ---- The invoice payment and the copy ---------------------------------------------------------------

void TForm29::Kopiuj()
{
    if (!st_.Edycja || !dekret_)
        return;
    siatka_->Zatwierdz_Edycje();
    TForm33 okno(k_, lista_, *this, this);
    core::Pokaz_Modalnie(okno);
}

void TForm29::Faktura()
{
    if (!st_.Edycja || !dekret_)
        return;
    siatka_->Zatwierdz_Edycje();
    TForm86 okno(k_, *this, this);
    core::Pokaz_Modalnie(okno);
}

void TForm29::Wpisz_Zaplate(const Dokument_Zapisany& f, const std::vector<Zapis_Ksiegowy>& zapisy)
{
    if (!dekret_)
        return;
    {
        // The invoice's values are written as they stand, without the grid's checks; the flag
        // goes down whatever way this block ends.
        struct Wczytywanie {
            bool& flaga;
            explicit Wczytywanie(bool& f) : flaga(f) { flaga = true; }
            ~Wczytywanie() { flaga = false; }
        } wczytywanie(st_.Wczytywanie);
        Edit9->setText(Q(Opis_Zaplaty(f)));
        *opis2_ = f.opis2;
        Pokaz_Stan_Opisu2();
        Edit11->setText(Q(f.k_kod));
        Edit12->setText(Q(f.k_idn));
        Edit13->setText(Q(f.k_naz));
        Edit14->setText(Q(f.k_ad1));
        Edit15->setText(Q(f.k_ad2));
        Wczytaj_Dekrety_Faktury(*dekret_, zapisy, k_.stan.kwy.str());
        model_->Odswiez();
    }
    if (model_->rowCount() > 0)
        siatka_->setCurrentIndex(model_->index(0, K_Kwota));
    Licz_Sumy();
}

bool TForm29::Wpisz_Komorke(int wiersz, int kolumna, const std::string& tekst)
{
    if (!dekret_ || wiersz < 0 || wiersz >= model_->rowCount())
        return false;
    if (!Zatwierdz_Komorke(wiersz, kolumna, Q(tekst))) {
        model_->Odswiez_Wiersz(wiersz);
        return false;
    }
    // Leaving the cell normalises its account, as after typing.
    Opusc_Komorke(model_->index(wiersz, kolumna));
    model_->Odswiez_Wiersz(wiersz);
    return true;
}

void TForm29::Po_Kopii(bool pelna, int wiersz, int kolumna)
{
    if (dekret_ && model_->rowCount() > 0)
        siatka_->setCurrentIndex(pelna ? model_->index(0, K_Kwota) : model_->index(wiersz, kolumna));
    Licz_Sumy();
}

}  // namespace registration
