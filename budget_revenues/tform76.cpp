/*
 * Runs the window in which the user types an account and a range of months and gets a card
 * computed, shown, printed or exported. Leaving the account field checks the text against
 * dictionaries loaded on activation, then puts titles into the card and a description into a
 * label. Start takes the account, months and that label as they stand and has the card fill the
 * table behind the grid. The busy flag `trwa_` makes the check, Start and Esc do nothing while a
 * run is in progress. Closing drops the dictionaries and clears the card.
 */
#include "budget_revenues/tform76.h"

#include "core/data_module.h"
#include "core/dictionary_navigator.h"
#include "core/field_leave.h"
#include "core/message_service.h"
#include "core/modal_dialog.h"
#include "core/read_error.h"
#include "core/routines.h"
#include "core/view_grid.h"
#include "ledger/analytic_card.h"
#include "ledger/key_preview.h"
#include "platform/memtable/table_model.h"
#include "platform/text/text.h"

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
#include <QTimer>
#include <QVBoxLayout>

namespace budget_revenues {
namespace {

namespace mt = platform::memtable;
namespace text = platform::text;

QString Q(const std::string& s)
{
    return QString::fromStdString(s);
}

// The order matters: the position of a text here is the number Typ_Wydruku returns and the card
// receives when printing.
const char* const Typy_Wydruku[] = {"Portret ciągły A3", "Pejzaż pojedynczy A3"};

// The card's grid shows the fillers and labels of the summary and opening-balance rows.
class Model_Karty_Kosztow : public mt::TableModel {
public:
    // The card is kept by reference, so it must exist whenever the grid asks for a cell.
    Model_Karty_Kosztow(const Karta_Kosztow& karta, mt::Table& tabela, QObject* rodzic)
        : mt::TableModel(tabela, rodzic), karta_(karta)
    {
    }
    QVariant data(const QModelIndex& indeks, int rola) const override
    {
        // Only the displayed text comes from the card; other roles keep the table model's answers.
        // The visible column is translated to the table's column first, because the card addresses
        // cells by the latter.
        if (rola == Qt::DisplayRole && table() && indeks.isValid())
            return Q(karta_.Tekst_Komorki(indeks.row(), table_column(indeks.column())));
        return mt::TableModel::data(indeks, rola);
    }

private:
    const Karta_Kosztow& karta_;
};

}  // namespace

// The checker is bound to `slowniki_` by its member initialiser, which is why the dictionaries are
// declared before it. They are still empty here and are filled by Aktywuj.
TForm76::TForm76(ledger::Kontekst_Ksiegi& kontekst, QWidget* rodzic)
    : Okno_Z_Wybierakami(kontekst, Numer, rodzic), karta_(kontekst.baza, kontekst.stan)
{
    setObjectName(QStringLiteral("TForm76"));
    // The ledger's card has the same caption.
    setWindowTitle(Q(ledger::Tytul_Karty(k_.stan)));
    const int miesiac = k_.stan.Miesiac_Ksiegowy;

    konto_ = new QLineEdit(this);
    konto_->setObjectName(QStringLiteral("Edit1"));
    auto miesiac_pole = [this, miesiac](const char* nazwa) {
        auto* s = new QSpinBox(this);
        s->setObjectName(QString::fromUtf8(nazwa));
        // The spin box clamps to this range, so both months handed to the card lie in 0..12.
        // Nothing here forces the first to be no later than the second.
        s->setRange(0, 12);
        s->setValue(miesiac);
        return s;
    };
    od_ = miesiac_pole("Edit4");
    do_ = miesiac_pole("Edit2");
    nazwa_od_ = new QLabel(this);
    nazwa_od_->setObjectName(QStringLiteral("Label5"));
    nazwa_do_ = new QLabel(this);
    nazwa_do_->setObjectName(QStringLiteral("Label3"));
    opis_ = new QLabel(this);
    opis_->setObjectName(QStringLiteral("Label6"));
    auto* typ = new QGroupBox(QStringLiteral("Typ Wydruku"), this);
    typ->setObjectName(QStringLiteral("RadioGroup1"));
    auto* uklad_typu = new QVBoxLayout(typ);
    for (const char* t : Typy_Wydruku) {
        auto* r = new QRadioButton(QString::fromUtf8(t), typ);
        uklad_typu->addWidget(r);
        typy_.push_back(r);
    }
    // Radio buttons under one parent exclude each other, so checking the first leaves exactly one
    // chosen from the start.
    typy_.front()->setChecked(true);
    typ_ = typ;
    Utworz_Pasek();

    auto* model = new Model_Karty_Kosztow(karta_, karta_.Tabela(), this);
    siatka_ = core::Utworz_Siatke(model, this);
    nawigator_ = core::Utworz_Nawigator(karta_.Tabela(), this);

    start_ = Przycisk("&Start", "BitBtn1");
    drukuj_ = Przycisk("&Drukuj(1)", "BitBtn2");
    drukuj_->setToolTip(QStringLiteral("Wydruk bez opisu"));
    drukuj2_ = Przycisk("&Drukuj(2)", "BitBtn8");
    drukuj2_->setToolTip(QStringLiteral("Wydruk z opisem"));
    eksport_ = Przycisk("&Export Excel", "BitBtn4");
    Utworz_Przyciski_Wybierakow("&Kontr [F9]", {"BitBtn3", "BitBtn5", "BitBtn6", "BitBtn7"});
    wyjscie_ = Przycisk("&Wyjście", "BitBtn12");

    auto* gora = new QGridLayout;
    gora->addWidget(new QLabel(QStringLiteral("Konto"), this), 0, 0);
    gora->addWidget(konto_, 0, 1);
    gora->addWidget(opis_, 0, 2, 1, 4);
    gora->addWidget(new QLabel(QStringLiteral("od miesiąca"), this), 1, 0);
    gora->addWidget(od_, 1, 1);
    gora->addWidget(nazwa_od_, 1, 2);
    gora->addWidget(new QLabel(QStringLiteral("do miesiąca"), this), 1, 3);
    gora->addWidget(do_, 1, 4);
    gora->addWidget(nazwa_do_, 1, 5);
    gora->addWidget(typ_, 0, 6, 2, 1);
    auto* dol = new QHBoxLayout;
    dol->addWidget(nawigator_);
    dol->addWidget(pasek_, 1);
    auto* przyciski = new QHBoxLayout;
    for (QPushButton* b : {start_, drukuj_, drukuj2_, eksport_, kontr_, zpk_, zuk_, budz_, wyjscie_})
        przyciski->addWidget(b);
    auto* uklad = new QVBoxLayout(this);
    uklad->addLayout(gora);
    uklad->addWidget(siatka_, 1);
    uklad->addLayout(dol);
    uklad->addLayout(przyciski);
    resize(1200, 700);

    auto nazwy = [this] {
        nazwa_od_->setText(Q(core::Nazwa_Miesiaca(od_->value())));
        nazwa_do_->setText(Q(core::Nazwa_Miesiaca(do_->value())));
    };
    connect(od_, qOverload<int>(&QSpinBox::valueChanged), this, nazwy);
    connect(do_, qOverload<int>(&QSpinBox::valueChanged), this, nazwy);
    // The spin boxes got their values before the signals were connected, so the month names have
    // to be filled once by hand.
    nazwy();

    connect(start_, &QPushButton::clicked, this, [this] { Start(); });
    connect(drukuj_, &QPushButton::clicked, this, [this] { Drukuj(); });
    connect(drukuj2_, &QPushButton::clicked, this, [this] { Drukuj_Z_Opisem(); });
    connect(eksport_, &QPushButton::clicked, this, [this] { Eksport_Excel(); });
    connect(wyjscie_, &QPushButton::clicked, this, &QDialog::reject);

    // Until the first "&Start" the outputs are labelled with the opening values.
    karta_.Ustaw_Etykiety({std::string(), std::string(), miesiac, miesiac, karta_.Tytuly()});
    // The callback captures the window, which owns the card, so it has to be called while the
    // window exists.
    karta_.Postep = [this](int pozycja) { Pokaz_Postep(pozycja); };
    ledger::Wlacz_Podglad_Klawiszy(this);
}

TForm76::~TForm76() = default;

std::vector<QWidget*> TForm76::Kontrolki() const
{
    return {konto_, od_,     do_,   typ_, siatka_, nawigator_, start_, drukuj_, drukuj2_,
            eksport_, kontr_, zpk_, zuk_, budz_,   wyjscie_};
}

// Returns the index of the checked button, and 0, the first layout, if none is checked.
int TForm76::Typ_Wydruku() const
{
    for (std::size_t i = 0; i < typy_.size(); ++i)
        if (typy_[i]->isChecked())
            return int(i);
    return 0;
}

void TForm76::Aktywuj()
{
    // Activation can happen many times while the window is open; dictionaries already held are not
    // read again.
    if (!slowniki_.Otwarte()) {
        // A failed read is shown; the empty dictionaries then refuse every account.
        try {
            ledger::Otworz_Slowniki_Karty(k_.baza, slowniki_);
        } catch (const std::exception& e) {
            core::Pokaz_Blad_Odczytu(e);
        }
    }
    konto_->setFocus();
}

// Called from eventFilter when the account field is left. A blank field returns early and leaves
// the previous description, titles and current account as they were.
void TForm76::Wyjscie_Z_Konta()
{
    if (trwa_)
        return;
    const std::string tekst = konto_->text().toStdString();
    if (text::trim(tekst).empty())
        return;
    core::Stan_Wspolny& stan = k_.stan;
    const bool poprawne = sprawdzenie_.Sprawdz_Konto(tekst, stan.Wyniki);
    // The titles are replaced before the verdict is looked at, so a refused account also changes
    // them.
    karta_.Ustaw_Tytuly(sprawdzenie_.Tytuly());
    if (!poprawne) {
        if (stan.Obro != "T")
            core::Odtworz_Dzwiek("mail.wav");
        core::Pokaz_Informacje(stan.Wyniki.Komunikat_Konta);
        // The focus is still moving to another control at this point. Setting it back from the
        // event loop lets that move finish first; done directly, it could be overridden.
        QTimer::singleShot(0, konto_, [this] { konto_->setFocus(); });
    }
    // Reached after a refusal too, so the label and the current account follow whatever was typed
    // last, the account cut to 25 characters.
    opis_->setText(Q(stan.Wyniki.Opis_Konta));
    stan.Konto_Biezace = text::cut(tekst, 25);
}

// The account is not checked again here: the description passed on is the label left by the last
// Wyjscie_Z_Konta.
void TForm76::Start()
{
    if (trwa_ || text::trim(konto_->text().toStdString()).empty())
        return;
    licznik_esc_ = 0;
    // Stays at this value unless Licz returns another, so the focus moves to the grid only after a
    // card was really computed.
    Karta_Kosztow::Wynik wynik = Karta_Kosztow::Wynik::Pominieta;
    Z_Paskiem([&] {
        wynik = karta_.Licz(konto_->text().toStdString(), od_->value(), do_->value(), opis_->text().toStdString());
    });
    if (wynik == Karta_Kosztow::Wynik::Policzona)
        siatka_->setFocus();
}

// Button number 1 prints without descriptions and 2 with them. The layout is read when the run
// starts, not when a button is created.
void TForm76::Drukuj_Raport(int przycisk)
{
    W_Przebiegu([this, przycisk] { karta_.Drukuj(przycisk, Typ_Wydruku(), this); });
}

void TForm76::Drukuj()
{
    Drukuj_Raport(1);
}

void TForm76::Drukuj_Z_Opisem()
{
    Drukuj_Raport(2);
}

void TForm76::Eksport_Excel()
{
    W_Przebiegu([this] { karta_.Eksportuj(); });
}

void TForm76::Zamknij_Wybierak(bool z_kontem)
{
    // The account must be read before the picker is closed. Setting the text does not check it;
    // that happens when the field is next left. Without a picker in use only the focus moves.
    if (core::Wybierak* w = core::Wybierak_W_Uzyciu()) {
        if (z_kontem)
            konto_->setText(Q(text::trim(w->Pole("KONTO"))));
        w->Zamknij();
    }
    konto_->setFocus();
}

void TForm76::Wykonaj_Roz()
{
    Zamknij_Wybierak(true);
}

// This picker and the two below do not supply an account, so the typed one is kept; only
// Wykonaj_Roz copies it.
void TForm76::Wykonaj_ZPK()
{
    Zamknij_Wybierak(false);
}

void TForm76::Wykonaj_ZPUK()
{
    Zamknij_Wybierak(false);
}

void TForm76::Wykonaj_WYD()
{
    Zamknij_Wybierak(false);
}

void TForm76::Fokus_Po_Wyjsciu()
{
    konto_->setFocus();
}

void TForm76::Esc()
{
    if (trwa_)
        return;
    // Only Start resets the counter. Editing the account between two Esc presses does not, so the
    // second press still closes the window.
    if (++licznik_esc_ >= 2)
        reject();
    else
        konto_->setFocus();
}

bool TForm76::Klawisz(int klawisz)
{
    // A QDialog closes on Esc by itself; reporting the key as handled leaves the decision to the
    // counter in Esc.
    if (klawisz != Qt::Key_Escape)
        return false;
    Esc();
    return true;
}

bool TForm76::eventFilter(QObject* obiekt, QEvent* zdarzenie)
{
    // The event is only observed: it still goes to the base class, so the field handles losing the
    // focus as usual.
    if (obiekt == konto_ && core::Pole_Opuszczone(zdarzenie))
        Wyjscie_Z_Konta();
    return Okno_Z_Wybierakami::eventFilter(obiekt, zdarzenie);
}

void TForm76::Przy_Zamknieciu()
{
    ledger::Zamknij_Slowniki_Karty(slowniki_);
    karta_.Wyczysc();
}

void Otworz_TForm76(core::TDataModule1& dm, QWidget* rodzic)
{
    // The context is declared before the window that is built on it, so it is destroyed after the
    // window.
    ledger::Kontekst_Ksiegi kontekst = ledger::Kontekst_Ksiegi::Z_Modulu(dm);
    TForm76 okno(kontekst, rodzic);
    core::Pokaz_Modalnie(okno);
}

}  // namespace budget_revenues
