/*
 * Runs the window that searches entries by amount: Start packs the amount, the month range and the
 * sign option into Parametry_Szukania and lets szukaj_ search. The grid and the navigator both
 * work on szukaj_'s table, and prints and exports are also left to szukaj_, without passing the
 * search fields again. An amount that is empty or zero is turned away before a run begins. Start
 * and Esc do nothing while trwa_ is set, and they share the count that decides whether Esc returns
 * to the amount or closes the window.
 */
#include "ledger/tform40.h"

#include "core/amount_filter.h"
#include "core/dictionary_navigator.h"
#include "core/routines.h"
#include "ledger/key_preview.h"
#include "core/view_grid.h"
#include "platform/memtable/table_model.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTableView>
#include <QVBoxLayout>

namespace ledger {
namespace {

// Index 0 and 1 are the numbers Ustaw_Typ_Wydruku takes, and the texts themselves go to
// szukaj_.Drukuj.
const char* const Typy_Wydruku[] = {"Portret ciągły", "Pejzaż pojedynczy"};

}  // namespace

TForm40::TForm40(Kontekst_Ksiegi& kontekst, QWidget* rodzic)
    : Okno_Z_Wybierakami(kontekst, Numer, rodzic), szukaj_(kontekst)
{
    setObjectName(QStringLiteral("TForm40"));
    setWindowTitle(QString::fromStdString(Tytul_Szukania(k_.stan)));
    const int miesiac = k_.stan.Miesiac_Ksiegowy;

    // Zero means no search, so "&Start" on an untouched window only puts the focus back here.
    kwota_ = new QLineEdit(QStringLiteral("0"), this);
    kwota_->setObjectName(QStringLiteral("Edit1"));
    kwota_->setValidator(new core::Walidator_Kwoty(kwota_));
    // Both bounds begin at the accounting month, so in month 7 an untouched range is 7 to 7.
    auto miesiac_pole = [this, miesiac](const char* nazwa) {
        auto* s = new QSpinBox(this);
        s->setObjectName(QString::fromUtf8(nazwa));
        s->setRange(0, 12);
        s->setValue(miesiac);
        return s;
    };
    od_ = miesiac_pole("SpinEdit1");
    do_ = miesiac_pole("SpinEdit2");
    nazwa_od_ = new QLabel(this);
    nazwa_do_ = new QLabel(this);
    oba_znaki_ = new QCheckBox(QStringLiteral("Znajdź kwoty dodatnie i ujemne"), this);
    oba_znaki_->setObjectName(QStringLiteral("CheckBox1"));

    auto* typ = new QGroupBox(QStringLiteral("Typ Wydruku"), this);
    typ->setObjectName(QStringLiteral("RadioGroup1"));
    typ_wydruku_ = typ;
    auto* uklad_typu = new QVBoxLayout(typ);
    for (const char* t : Typy_Wydruku) {
        auto* r = new QRadioButton(QString::fromUtf8(t), typ);
        uklad_typu->addWidget(r);
        typy_wydruku_.push_back(r);
    }
    typy_wydruku_.back()->setChecked(true);
    podglad_ = new QCheckBox(QStringLiteral("Podgląd wydruku"), this);
    podglad_->setObjectName(QStringLiteral("CheckBox2"));

    Utworz_Pasek();
    auto* model = new platform::memtable::TableModel(szukaj_.Tabela(), this);
    siatka_ = core::Utworz_Siatke(model, this);
    nawigator_ = core::Utworz_Nawigator(szukaj_.Tabela(), this);

    // The run buttons are made and connected one by one, because this window has no picker buttons
    // and does not use Utworz_Przyciski as TForm39 does. They have to exist before the button row
    // is laid out.
    start_ = Przycisk("&Start", "BitBtn1");
    drukuj_ = Przycisk("&Drukuj", "BitBtn2");
    eksport_ = Przycisk("&Export Excel", "BitBtn3");
    eksport_nowy_ = Przycisk("E&xcel New", "BitBtn4");
    wyjscie_ = Przycisk("&Wyjście", "BitBtn5");
    connect(start_, &QPushButton::clicked, this, [this] { Start(); });
    connect(drukuj_, &QPushButton::clicked, this, [this] { Drukuj(); });
    connect(eksport_, &QPushButton::clicked, this, [this] { Eksport_Excel(); });
    connect(eksport_nowy_, &QPushButton::clicked, this, [this] { Eksport_Nowy(); });
    connect(wyjscie_, &QPushButton::clicked, this, &QDialog::reject);

    auto* gora = new QGridLayout;
    gora->addWidget(new QLabel(QStringLiteral("KWOTA"), this), 0, 0);
    gora->addWidget(kwota_, 0, 1);
    gora->addWidget(oba_znaki_, 0, 2, 1, 2);
    gora->addWidget(new QLabel(QStringLiteral("od m-ca"), this), 1, 0);
    gora->addWidget(od_, 1, 1);
    gora->addWidget(nazwa_od_, 1, 2);
    gora->addWidget(new QLabel(QStringLiteral("do m-ca"), this), 2, 0);
    gora->addWidget(do_, 2, 1);
    gora->addWidget(nazwa_do_, 2, 2);
    gora->addWidget(typ, 0, 4, 3, 1);
    gora->addWidget(podglad_, 2, 3);
    auto* dol = new QHBoxLayout;
    dol->addWidget(nawigator_);
    dol->addWidget(pasek_, 1);
    auto* przyciski = new QHBoxLayout;
    for (QPushButton* b : {start_, drukuj_, eksport_, eksport_nowy_, wyjscie_})
        przyciski->addWidget(b);
    auto* uklad = new QVBoxLayout(this);
    uklad->addLayout(gora);
    uklad->addWidget(siatka_, 1);
    uklad->addLayout(dol);
    uklad->addLayout(przyciski);
    resize(1200, 700);

    auto nazwy = [this] {
        nazwa_od_->setText(QString::fromStdString(core::Nazwa_Miesiaca(od_->value())));
        nazwa_do_->setText(QString::fromStdString(core::Nazwa_Miesiaca(do_->value())));
    };
    connect(od_, qOverload<int>(&QSpinBox::valueChanged), this, nazwy);
    connect(do_, qOverload<int>(&QSpinBox::valueChanged), this, nazwy);
    nazwy();

    szukaj_.Postep = [this](int pozycja) { Pokaz_Postep(pozycja); };
    Wlacz_Podglad_Klawiszy(this);
}

TForm40::~TForm40() = default;

// Leaves out the labels and the progress bar, which take no input. A new input control belongs in
// this list, so that it is disabled during a run like the others.
std::vector<QWidget*> TForm40::Kontrolki() const
{
    return {kwota_,   od_,      do_,     oba_znaki_,    typ_wydruku_, podglad_, siatka_,
            nawigator_, start_, drukuj_, eksport_, eksport_nowy_, wyjscie_};
}

void TForm40::Ustaw_Typ_Wydruku(int i)
{
    // at() throws std::out_of_range for anything but 0 and 1; -1 becomes a huge index and throws
    // too. Checking one button unchecks the other, as both share a group box.
    typy_wydruku_.at(std::size_t(i))->setChecked(true);
}

std::string TForm40::Typ_Wydruku() const
{
    return typy_wydruku_[0]->isChecked() ? Typy_Wydruku[0] : Typy_Wydruku[1];
}

void TForm40::Aktywuj()
{
    kwota_->setFocus();
}

void TForm40::Start()
{
    if (trwa_)
        return;
    Parametry_Szukania p;
    p.kwota = kwota_->text().toStdString();
    p.od_miesiaca = od_->value();
    p.do_miesiaca = do_->value();
    p.oba_znaki = oba_znaki_->isChecked();
    // Preset to skipped, so the focus moves to the grid only if the search itself reports a find.
    Szukaj_Kwoty::Wynik wynik = Szukaj_Kwoty::Wynik::Pominiety;
    {
        // An empty or zero amount searches nothing and keeps the list: no run, no bar.
        const auto kwota = platform::Money::parse_typed(p.kwota);
        // The validator can let unfinished text stand in the edit, so the amount is parsed again
        // here. The parsed value only decides whether to search; szukaj_ receives the typed text
        // in p.
        if (!kwota || kwota->is_zero()) {
            kwota_->setFocus();
            return;
        }
    }
    // Reached only with a non-zero amount, so a start turned away above leaves the Esc count as it
    // was.
    licznik_esc_ = 0;
    Z_Paskiem([&] { wynik = szukaj_.Szukaj(p); });
    if (wynik == Szukaj_Kwoty::Wynik::Znaleziony)
        siatka_->setFocus();
}

void TForm40::Drukuj()
{
    W_Przebiegu([this] { szukaj_.Drukuj(Typ_Wydruku(), this); });
}

void TForm40::Eksport_Excel()
{
    W_Przebiegu([this] { szukaj_.Eksportuj(); });
}

void TForm40::Eksport_Nowy()
{
    W_Przebiegu([this] { szukaj_.Eksportuj_Nowe(podglad_->isChecked(), this); });
}

void TForm40::Esc()
{
    if (trwa_)
        return;
    // The count goes from 0 to 1 and focuses the amount, then to 2 and closes. Unlike in TForm39,
    // an Esc in the grid counts once like anywhere else.
    if (++licznik_esc_ >= 2)
        reject();
    else
        kwota_->setFocus();
}

bool TForm40::Klawisz(int klawisz)
{
    // The pickers' keys belong to other windows.
    if (klawisz >= Qt::Key_F9 && klawisz <= Qt::Key_F12)
        return true;
    if (klawisz != Qt::Key_Escape)
        return false;
    Esc();
    return true;
}

void TForm40::Przy_Zamknieciu()
{
    // Empties the result list as the window closes, without waiting for the window object to be
    // destroyed.
    szukaj_.Tabela().clear();
}

}  // namespace ledger
