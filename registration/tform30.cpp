/*
 * Sets up the cash report dialog, computes the report when the window is activated and prints
 * either the whole table or a voucher for the current row. The calculation belongs to raport_, and
 * the grid, the balance fields and both print methods read its results, so the balances are filled
 * in only once Aktywacja has received Policzony. Any other result closes the dialog. The radio
 * buttons are not copied into fields of the class: the print methods read them at the moment of
 * printing. Both print methods return at once while Trwa() is true.
 */
#include "registration/tform30.h"

#include "core/account_check.h"
#include "core/print_service.h"
#include "platform/memtable/table.h"
#include "registration/registration_state.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QVBoxLayout>

namespace registration {

namespace {
// fromStdString reads the bytes as UTF-8, so the text passed in must be UTF-8 for Polish letters
// to come out right.
QString Q(const std::string& s)
{
    return QString::fromStdString(s);
}

// Makes one of the yellow balance fields. It is read-only, so its text changes only through
// setText in code, and rodzic owns it and deletes it.
QLineEdit* Pole_Kwoty(const char* nazwa, QWidget* rodzic)
{
    auto* e = new QLineEdit(rodzic);
    e->setObjectName(nazwa);
    e->setReadOnly(true);
    e->setAlignment(Qt::AlignRight);
    e->setStyleSheet("background-color: yellow; font-weight: bold;");
    return e;
}
}  // namespace

// nazwa is used twice, for the account label in the initialiser list and for the captions in the
// body, so it must not be moved from in the list. wybor is handed on to the base and is not used
// afterwards. kontekst is kept by reference and has to outlive the window.
TForm30::TForm30(Kontekst_Rejestracji& kontekst, int numer, std::string nazwa, Wybor_Dokumentu wybor,
                 QWidget* rodzic)
    : Okno_Wyboru_Dokumentu(std::move(wybor), rodzic),
      k_(kontekst),
      raport_(kontekst, numer),
      nazwa_konta_(registration::Etykieta_Konta(kontekst.stan.Konto_Biezace.str(), nazwa))
{
    setObjectName("Form30");
    resize(980, 600);
    // The account, the report number and the journal name together decide the window title, the
    // heading and whether the voucher button is shown.
    const Wyglad_Raportu wyglad = Wyglad_Raportu_Dla(kontekst.stan.Konto_Biezace.str(), numer, nazwa);
    setWindowTitle(Q(wyglad.napis));
    Zbuduj_Siatke(raport_.Tabela(), {"kwown", "kwoma"}, {"numpoz"});

    // A copy of the window's own font, so the bold labels keep its family and size.
    QFont gruba = font();
    gruba.setBold(true);
    Label1 = new QLabel(Q(wyglad.naglowek), this);
    Label1->setObjectName("Label1");
    Label1->setFont(gruba);
    Label2 = new QLabel(this);
    Label2->setObjectName("Label2");
    Label2->setFont(gruba);
    Label3 = new QLabel(this);
    Label3->setObjectName("Label3");

    auto* panel = new QGroupBox(this);
    panel->setObjectName("Panel1");
    Edit1 = Pole_Kwoty("Edit1", panel);
    Edit2 = Pole_Kwoty("Edit2", panel);
    Edit3 = Pole_Kwoty("Edit3", panel);
    Edit4 = Pole_Kwoty("Edit4", panel);
    auto* p = new QGridLayout(panel);
    p->addWidget(new QLabel(QString::fromUtf8("SALDO POCZĄTKOWE"), panel), 0, 0);
    p->addWidget(Edit1, 1, 0);
    // The heading spans one row and two columns (1 and 2), so that Edit2 and Edit3 share it. The
    // closing balance therefore starts at column 3, not 2.
    p->addWidget(new QLabel(QString::fromUtf8("OBROTY RAZEM"), panel), 0, 1, 1, 2);
    p->addWidget(Edit2, 1, 1);
    p->addWidget(Edit3, 1, 2);
    p->addWidget(new QLabel(QString::fromUtf8("SALDO KOŃCOWE"), panel), 0, 3);
    p->addWidget(Edit4, 1, 3);

    auto* typ = new QGroupBox(QString::fromUtf8("Typ Wydruku"), this);
    typ->setObjectName("RadioGroup1");
    // Radio buttons exclude one another within the same parent. Giving each pair its own group box
    // keeps the paper choice independent of the voucher wording.
    RadioButton1 = new QRadioButton(QString::fromUtf8("papier ciągły"), typ);
    RadioButton1->setObjectName("RadioButton1");
    RadioButton2 = new QRadioButton(QString::fromUtf8("papier pojedynczy"), typ);
    RadioButton2->setObjectName("RadioButton2");
    // Single sheets are the starting choice, so Drukuj uses the "Rapo" template until the user
    // picks the other button.
    RadioButton2->setChecked(true);
    auto* t = new QVBoxLayout(typ);
    t->addWidget(RadioButton1);
    t->addWidget(RadioButton2);

    auto* napis = new QGroupBox(QString::fromUtf8("Rodzaj napisu na dokumencie KW"), this);
    napis->setObjectName("RadioGroup2");
    RadioButton3 = new QRadioButton(Q(std::string(Tresc_Otrzymalem)), napis);
    RadioButton3->setObjectName("RadioButton3");
    RadioButton4 = new QRadioButton(Q(std::string(Tresc_Podpis)), napis);
    RadioButton4->setObjectName("RadioButton4");
    RadioButton3->setChecked(true);
    auto* n = new QVBoxLayout(napis);
    n->addWidget(RadioButton3);
    n->addWidget(RadioButton4);

    BitBtn1 = new QPushButton(QString::fromUtf8("&Drukuj"), this);
    BitBtn1->setObjectName("BitBtn1");
    BitBtn2 = new QPushButton(QString::fromUtf8("D&rukuj KP/KW"), this);
    BitBtn2->setObjectName("BitBtn2");
    // A hidden button takes no space in the layout, so the remaining two buttons close up.
    BitBtn2->setVisible(wyglad.dowody);
    BitBtn3 = new QPushButton(QString::fromUtf8("&Wyjście"), this);
    BitBtn3->setObjectName("BitBtn3");
    connect(BitBtn1, &QPushButton::clicked, this, [this] { Drukuj(); });
    connect(BitBtn2, &QPushButton::clicked, this, [this] { Drukuj_Dowod(); });
    connect(BitBtn3, &QPushButton::clicked, this, [this] { QDialog::reject(); });

    auto* g = new QVBoxLayout(this);
    auto* naglowek = new QHBoxLayout;
    naglowek->addWidget(Label1);
    naglowek->addWidget(Label2);
    naglowek->addSpacing(24);
    naglowek->addWidget(Label3);
    naglowek->addStretch();
    g->addLayout(naglowek);
    // The stretch factor of 1 gives the grid the spare height when the window is enlarged.
    g->addWidget(siatka_, 1);
    g->addWidget(ProgressBar1);
    g->addWidget(panel);
    auto* dol = new QHBoxLayout;
    dol->addWidget(typ);
    dol->addWidget(napis);
    dol->addStretch();
    dol->addWidget(BitBtn1);
    dol->addWidget(BitBtn2);
    dol->addWidget(BitBtn3);
    g->addLayout(dol);
    Filtruj_Klawisze();
}

// Computes first and fills the fields afterwards, so a failed calculation never shows partial
// balances.
void TForm30::Aktywacja()
{
    // Starting from Blad means that a run which never reaches the assignment below counts as a
    // failure and closes the window.
    Raport_Kasowy::Wynik w = Raport_Kasowy::Wynik::Blad;
    Licz([&](const std::function<void(int)>& postep) {
        // The queries are opened before the report is computed, inside the same Licz run.
        k_.sprawdzanie.Otworz_Zapytania(k_.baza);
        w = raport_.Licz(postep);
    });
    if (w != Raport_Kasowy::Wynik::Policzony) {
        QDialog::reject();
        return;
    }
    Edit1->setText(Q(raport_.SP.display()));
    Edit2->setText(Q(raport_.OW.display()));
    Edit3->setText(Q(raport_.OM.display()));
    Edit4->setText(Q(raport_.SK.display()));
    Label2->setText(QString::number(raport_.Numer()));
    Label3->setText(Q(raport_.Linia_Daty()));
    // An empty report has no row 0 to make current. Drukuj_Dowod then sees no valid index and
    // passes -1.
    if (raport_.Tabela().count() > 0)
        siatka_->setCurrentIndex(siatka_->model()->index(0, 0));
    siatka_->setFocus();
}

// Clears the shared selection flag before closing, so leaving with Esc does not count as having
// chosen a document.
void TForm30::Esc()
{
    Stan_Rejestracji_Programu().Dokument_Wybrany = false;
    QDialog::reject();
}

// Continuous paper selects the "Rapo1" template and single sheets "Rapo". The window title goes
// into the print parameters, so changing the caption also changes the printout.
void TForm30::Drukuj()
{
    if (Trwa())
        return;
    core::Drukuj_Raport(k_.stan, RadioButton1->isChecked() ? "Rapo1" : "Rapo", raport_.Tabela(),
                        raport_.Parametry_Wydruku(windowTitle().toStdString()), this);
}

// Prints the voucher for the grid's current row. The report object picks the template and the
// parameters, while the table passed on is still the whole report.
void TForm30::Drukuj_Dowod()
{
    if (Trwa())
        return;
    // -1 stands for no current row.
    const int wiersz = siatka_->currentIndex().isValid() ? siatka_->currentIndex().row() : -1;
    const auto dowod = raport_.Dowod_Wiersza(wiersz, RadioButton3->isChecked(), nazwa_konta_);
    // An empty result means there is no voucher for this row, and nothing is printed.
    if (!dowod)
        return;
    core::Drukuj_Raport(k_.stan, dowod->szablon, raport_.Tabela(), dowod->parametry, this);
}

}  // namespace registration
