/*
 * Lets the operator choose a kind of summary, computes it over the ledger context and shows the
 * rows in a grid. zestaw_ owns the table: the constructor puts a model and a navigator over it,
 * and Start() computes through Licz(), with Postep feeding the progress bar. Printing and export
 * go to the same object, wrapped in W_Przebiegu(). Aktywuj() opens the queries, and
 * Przy_Zamknieciu() or the destructor closes them, with zamkniety_ telling whether that is already
 * done.
 */
#include "ledger/tform41.h"

#include "core/dictionary_navigator.h"
#include "ledger/key_preview.h"
#include "core/view_grid.h"
#include "platform/memtable/table_model.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QVBoxLayout>

namespace ledger {

TForm41::TForm41(Kontekst_Ksiegi& kontekst, QWidget* rodzic)
    : Okno_Z_Wybierakami(kontekst, Numer, rodzic), zestaw_(kontekst)
{
    setObjectName(QStringLiteral("TForm41"));
    setWindowTitle(QString::fromStdString(Tytul_Dziennikow(k_.stan)));

    auto* grupa = new QGroupBox(QStringLiteral("Rodzaj Zestawienia"), this);
    grupa->setObjectName(QStringLiteral("RadioGroup1"));
    grupa_ = grupa;
    auto* uklad_grupy = new QVBoxLayout(grupa);
    const auto zakresy = Nazwy_Zakresow(k_.stan.Miesiac_Ksiegowy);
    // The order of the buttons is the numbering of Rodzaj_Zestawienia: Rodzaj() casts the index of
    // the checked button, so a button moved or inserted here changes what is computed.
    for (const std::string& napis : {std::string("za m-c"), zakresy[0], zakresy[1]}) {
        auto* r = new QRadioButton(QString::fromStdString(napis), grupa);
        uklad_grupy->addWidget(r);
        wybory_.push_back(r);
    }
    wybory_[0]->setChecked(true);

    Utworz_Pasek();
    auto* model = new platform::memtable::TableModel(zestaw_.Tabela(), this);
    siatka_ = core::Utworz_Siatke(model, this);
    nawigator_ = core::Utworz_Nawigator(zestaw_.Tabela(), this);

    start_ = Przycisk("&Start", "BitBtn1");
    drukuj_ = Przycisk("&Drukuj", "BitBtn2");
    eksport_ = Przycisk("&Export Excel", "BitBtn3");
    wyjscie_ = Przycisk("&Wyjście", "BitBtn4");
    connect(start_, &QPushButton::clicked, this, [this] { Start(); });
    connect(drukuj_, &QPushButton::clicked, this, [this] { Drukuj(); });
    connect(eksport_, &QPushButton::clicked, this, [this] { Eksport_Excel(); });
    connect(wyjscie_, &QPushButton::clicked, this, &QDialog::reject);

    auto* dol = new QHBoxLayout;
    dol->addWidget(nawigator_);
    dol->addWidget(pasek_, 1);
    auto* przyciski = new QHBoxLayout;
    for (QPushButton* b : {start_, drukuj_, eksport_, wyjscie_})
        przyciski->addWidget(b);
    auto* uklad = new QVBoxLayout(this);
    uklad->addWidget(grupa);
    uklad->addWidget(siatka_, 1);
    uklad->addLayout(dol);
    uklad->addLayout(przyciski);
    resize(700, 500);

    zestaw_.Postep = [this](int pozycja) { Pokaz_Postep(pozycja); };
    Wlacz_Podglad_Klawiszy(this);
}

// Covers a window destroyed before Przy_Zamknieciu() has run; after it has, the flag prevents a
// second close.
TForm41::~TForm41()
{
    if (!zamkniety_)
        zestaw_.Zamknij_Zapytania();
}

std::vector<QWidget*> TForm41::Kontrolki() const
{
    // The radio buttons need no entry, since disabling grupa_ disables its children.
    return {grupa_, siatka_, nawigator_, start_, drukuj_, eksport_, wyjscie_};
}

// With the second button checked the loop stops at index 1, which becomes the enum value 1; with
// none checked the month is assumed.
Rodzaj_Zestawienia TForm41::Rodzaj() const
{
    for (std::size_t i = 0; i < wybory_.size(); ++i)
        if (wybory_[i]->isChecked())
            return static_cast<Rodzaj_Zestawienia>(i);
    return Rodzaj_Zestawienia::Za_Miesiac;
}

void TForm41::Ustaw_Rodzaj(Rodzaj_Zestawienia rodzaj)
{
    // A value without a button makes at() throw std::out_of_range.
    wybory_.at(std::size_t(rodzaj))->setChecked(true);
}

void TForm41::Aktywuj()
{
    zestaw_.Otworz_Zapytania();
    start_->setFocus();
}

void TForm41::Start()
{
    if (trwa_)
        return;
    // Starting from Blad means the grid takes the focus only when Licz() has reported Policzony.
    Zestaw_Dzienniki::Wynik wynik = Zestaw_Dzienniki::Wynik::Blad;
    Z_Paskiem([&] { wynik = zestaw_.Licz(Rodzaj()); });
    if (wynik == Zestaw_Dzienniki::Wynik::Policzony)
        siatka_->setFocus();
}

void TForm41::Drukuj()
{
    W_Przebiegu([this] { zestaw_.Drukuj(this); });
}

void TForm41::Eksport_Excel()
{
    W_Przebiegu([this] { zestaw_.Eksportuj(); });
}

bool TForm41::Klawisz(int klawisz)
{
    // The pickers' keys belong to other windows; Esc leaves (ignored during a run).
    if (klawisz >= Qt::Key_F9 && klawisz <= Qt::Key_F12)
        return true;
    if (klawisz == Qt::Key_Escape) {
        reject();
        return true;
    }
    return false;
}

// The rows are dropped together with the queries, and the flag makes a repeated call do nothing.
void TForm41::Przy_Zamknieciu()
{
    if (!zamkniety_) {
        zestaw_.Zamknij_Zapytania();
        zestaw_.Tabela().clear();
        zamkniety_ = true;
    }
}

}  // namespace ledger
