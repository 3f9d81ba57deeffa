/*
 * Builds and drives the account card window: it gathers the account, the month range and the print
 * type, hands them to karta_, and shows karta_'s table in the grid and navigator. Activation opens
 * the dictionaries and may start a computation by itself, while leaving the account edit checks
 * the account and fills in its description. Computations go through Z_Paskiem, prints and exports
 * through W_Przebiegu, and trwa_ turns away starts, row actions and Esc during a run. From a row
 * the user either jumps to the registration or picks the document, which closes the window.
 */
#include "ledger/tform39.h"

#include "core/dictionary_navigator.h"
#include "core/field_leave.h"
#include "core/routines.h"
#include "ledger/key_preview.h"
#include "core/view_grid.h"
#include "core/long_run.h"
#include "platform/memtable/table_model.h"
#include "platform/text/text.h"
#include "registration/go_to_dziennik.h"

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
#include <QTimer>
#include <QVBoxLayout>

namespace ledger {
namespace {

namespace mt = platform::memtable;
namespace text = platform::text;

// The card's grid shows the fillers of the summary and opening-balance rows.
class Model_Karty : public mt::TableModel {
public:
    using mt::TableModel::TableModel;
    // Replaces only the displayed text; other roles, an invalid index or a missing table go to the
    // base model. The view column is mapped to its table column, while the row number is used as
    // it is.
    QVariant data(const QModelIndex& indeks, int rola) const override
    {
        if (rola == Qt::DisplayRole && table() && indeks.isValid())
            return QString::fromStdString(Tekst_Komorki_Karty(*table(), indeks.row(), table_column(indeks.column()),
                                                              Tryb_Wyswietlania::Normalny));
        return mt::TableModel::data(indeks, rola);
    }
};

QString Q(const std::string& s)
{
    return QString::fromStdString(s);
}

// The captions double as the values handed to karta_.Drukuj, so changing a text here changes both
// the button and what the print receives.
const char* const Typy_Wydruku[] = {"Portret ciągły", "Pejzaż pojedynczy"};

}  // namespace

TForm39::TForm39(Kontekst_Ksiegi& kontekst, QWidget* rodzic)
    : Okno_Z_Wybierakami(kontekst, Numer, rodzic), karta_(kontekst)
{
    setObjectName(QStringLiteral("TForm39"));
    setWindowTitle(Q(Tytul_Karty(k_.stan)));
    const int miesiac = k_.stan.Miesiac_Ksiegowy;

    konto_ = new QLineEdit(this);
    konto_->setObjectName(QStringLiteral("Edit1"));
    konto_->setMaxLength(25);
    opis_ = new QLabel(QStringLiteral(".."), this);
    opis_->setObjectName(QStringLiteral("LabelOpis"));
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
    auto* typ = new QGroupBox(QStringLiteral("Typ Wydruku"), this);
    typ->setObjectName(QStringLiteral("RadioGroup1"));
    typ_ = typ;
    auto* uklad_typu = new QVBoxLayout(typ);
    for (const char* t : Typy_Wydruku) {
        auto* r = new QRadioButton(QString::fromUtf8(t), typ);
        uklad_typu->addWidget(r);
        typy_.push_back(r);
    }
    typy_.back()->setChecked(true);
    podglad_ = new QCheckBox(QStringLiteral("Podgląd wydruku"), this);
    podglad_->setObjectName(QStringLiteral("CheckBox1"));
    Utworz_Pasek();

    auto* model = new Model_Karty(karta_.Tabela(), this);
    siatka_ = core::Utworz_Siatke(model, this);
    nawigator_ = core::Utworz_Nawigator(karta_.Tabela(), this);

    Utworz_Przyciski("K&ontr [F9]");
    ok_ = Przycisk("O&K", "BitBtn9");
    wyjscie_ = Przycisk("&Wyjście", "BitBtn10");
    ok_->setVisible(karta_.Tryb_Wyboru_Dokumentu());

    auto* gora = new QGridLayout;
    gora->addWidget(new QLabel(QStringLiteral("KONTO"), this), 0, 0);
    gora->addWidget(konto_, 0, 1);
    gora->addWidget(opis_, 0, 2, 1, 3);
    gora->addWidget(new QLabel(QStringLiteral("od miesiąca"), this), 1, 0);
    gora->addWidget(od_, 1, 1);
    gora->addWidget(nazwa_od_, 1, 2);
    gora->addWidget(new QLabel(QStringLiteral("do miesiąca"), this), 1, 3);
    gora->addWidget(do_, 1, 4);
    gora->addWidget(nazwa_do_, 1, 5);
    gora->addWidget(podglad_, 2, 0, 1, 2);
    gora->addWidget(typ_, 0, 6, 3, 1);
    auto* dol = new QHBoxLayout;
    dol->addWidget(nawigator_);
    dol->addWidget(pasek_, 1);
    auto* przyciski = new QHBoxLayout;
    for (QPushButton* b : {start_, drukuj_, eksport_, eksport_nowy_, kontr_, zpk_, zuk_, budz_, ok_, wyjscie_})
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
    // The spin boxes got their values before the connects, so no signal has filled the month names
    // yet.
    nazwy();

    // A card that starts by itself opens on the opener's account from the opening balance.
    if (k_.stan.Start_Karty == "T") {
        // Only the fields are filled here; the computation waits for Aktywuj, which tests the same
        // flag. With accounting month 5 the range becomes 0 to 5.
        konto_->setText(Q(k_.stan.Konto_Karty));
        od_->setValue(0);
    }

    connect(ok_, &QPushButton::clicked, this, [this] { Wybierz_Dokument(); });
    connect(wyjscie_, &QPushButton::clicked, this, &QDialog::reject);
    connect(siatka_, &QTableView::doubleClicked, this, [this] { Wiersz(); });

    karta_.Postep = [this](int pozycja) { Pokaz_Postep(pozycja); };
    Wlacz_Podglad_Klawiszy(this);
}

// Covers a window destroyed without Przy_Zamknieciu having run; zamknieta_ keeps the card from
// being closed a second time.
TForm39::~TForm39()
{
    if (!zamknieta_)
        karta_.Zamknij();
}

std::vector<QWidget*> TForm39::Kontrolki() const
{
    return {konto_, od_,     do_,    typ_, podglad_, siatka_, nawigator_, start_, drukuj_, eksport_, eksport_nowy_,
            kontr_, zpk_,    zuk_,   budz_, ok_,     wyjscie_};
}

std::string TForm39::Typ_Wydruku() const
{
    for (std::size_t i = 0; i < typy_.size(); ++i)
        if (typy_[i]->isChecked())
            return Typy_Wydruku[i];
    return Typy_Wydruku[1];
}

void TForm39::Aktywuj()
{
    karta_.Otworz_Slowniki();
    const std::string zadane = text::trim(k_.stan.Konto_Karty_Zadane.str());
    // A requested account of blanks only counts as none. Otherwise it replaces the text in the
    // edit, cut to the 25 characters the edit accepts.
    if (!zadane.empty()) {
        konto_->setText(Q(text::fit(zadane, 25)));
        Start(true);
        siatka_->setFocus();
    } else {
        konto_->setFocus();
    }
    if (k_.stan.Start_Karty == "T")
        Start(true);
}

// Without a result from Opusc_Konto the edit and the description stay as they are. With one, the
// returned text is written back even when the account is not valid, and the focus then returns to
// the edit.
void TForm39::Wyjscie_Z_Konta()
{
    if (trwa_)
        return;
    bool poprawne = true;
    const auto konto = karta_.Opusc_Konto(konto_->text().toStdString(), &poprawne);
    if (!konto)
        return;
    konto_->setText(Q(*konto));
    opis_->setText(Q(karta_.Opis()));
    // The focus is still moving while the focus-out is handled, so a direct setFocus could be
    // undone by the widget receiving it. The zero timer waits for the event loop, and konto_ as
    // its context drops the call if the edit is gone.
    if (!poprawne)
        QTimer::singleShot(0, konto_, [this] { konto_->setFocus(); });
}

void TForm39::Start()
{
    Start(false);
}

void TForm39::Start(bool automatyczny)
{
    if (trwa_)
        return;
    licznik_esc_ = 0;
    Karta_Analityczna::Wynik wynik;
    Z_Paskiem([&] {
        wynik = karta_.Licz_Karte(konto_->text().toStdString(), od_->value(), do_->value(), automatyczny);
    });
    // A skipped computation leaves the description and the focus alone. Any other result refreshes
    // the description, but only a computed card moves the focus to the grid.
    if (wynik == Karta_Analityczna::Wynik::Pominieta)
        return;
    opis_->setText(Q(karta_.Opis()));
    if (wynik == Karta_Analityczna::Wynik::Policzona)
        siatka_->setFocus();
}

void TForm39::Drukuj()
{
    // The account, description and months are read from the fields as they stand now, not
    // remembered from the last computation.
    W_Przebiegu([this] {
        karta_.Drukuj(Typ_Wydruku(), konto_->text().toStdString(), opis_->text().toStdString(), od_->value(),
                      do_->value(), this);
    });
}

void TForm39::Eksport_Excel()
{
    W_Przebiegu([this] { karta_.Eksportuj(konto_->text().toStdString(), od_->value(), do_->value()); });
}

void TForm39::Eksport_Nowy()
{
    W_Przebiegu([this] {
        karta_.Eksportuj_Nowe(konto_->text().toStdString(), opis_->text().toStdString(), podglad_->isChecked(),
                              this);
    });
}

void TForm39::Wiersz()
{
    // This check also covers Skok, which does not test trwa_ itself.
    if (trwa_)
        return;
    if (karta_.Tryb_Wyboru_Dokumentu())
        Wybierz_Dokument();
    else
        Skok();
}

void TForm39::Skok()
{
    // A row without a document ends the jump here, before the Esc count or the current account is
    // touched.
    const auto dokument = karta_.Dokument_Wiersza();
    if (!dokument)
        return;
    licznik_esc_ = 0;
    k_.stan.Konto_Biezace = dokument->tkon;
    registration::Kontekst_Rejestracji rejestracja = k_.Rejestracja();
    registration::Go_To_Dziennik(rejestracja, *dokument, this);
}

void TForm39::Wybierz_Dokument()
{
    if (trwa_)
        return;
    // The row is taken while the card is still open, since closing the window leads to
    // karta_.Zamknij. accept() also lets the caller tell a pick from leaving by Esc or the exit
    // button, which reject.
    karta_.Wybierz_Wiersz();
    accept();
}

void TForm39::Zamknij_Wybierak(bool z_kontem)
{
    if (core::Wybierak* w = core::Wybierak_W_Uzyciu()) {
        // The account has to be read before the picker is closed. Setting the text does not check
        // it; that happens when the user leaves the edit, which gets the focus below even if no
        // picker was in use.
        if (z_kontem)
            konto_->setText(Q(w->Pole("KONTO")));
        w->Zamknij();
    }
    konto_->setFocus();
}

void TForm39::Wykonaj_Roz()
{
    Zamknij_Wybierak(true);
}

void TForm39::Wykonaj_ZPK()
{
    Zamknij_Wybierak(false);
}

void TForm39::Wykonaj_ZPUK()
{
    Zamknij_Wybierak(false);
}

void TForm39::Wykonaj_WYD()
{
    Zamknij_Wybierak(false);
}

void TForm39::Fokus_Po_Wyjsciu()
{
    konto_->setFocus();
}

void TForm39::Esc()
{
    if (trwa_)
        return;
    // The window sees the key first and the grid counts it again.
    licznik_esc_ += focusWidget() == siatka_ ? 2 : 1;
    // The count can pass 2: one Esc in another control gives 1, and a following one in the grid
    // makes it 3.
    if (licznik_esc_ >= 2)
        reject();
    else
        konto_->setFocus();
}

bool TForm39::Klawisz(int klawisz)
{
    switch (klawisz) {
    case Qt::Key_Escape:
        // Reported as handled even during a run, when Esc() does nothing, so that QDialog's own
        // Escape handling does not close the window.
        Esc();
        return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (focusWidget() != siatka_)
            return false;
        Wiersz();
        return true;
    default:
        return false;
    }
}

bool TForm39::eventFilter(QObject* obiekt, QEvent* zdarzenie)
{
    if (obiekt == konto_ && core::Pole_Opuszczone(zdarzenie))
        Wyjscie_Z_Konta();
    // The keys (never a focus-out) go to the frame's key handling.
    return Okno_Z_Wybierakami::eventFilter(obiekt, zdarzenie);
}

void TForm39::Przy_Zamknieciu()
{
    // Closes the card once, however often this is called, and tells the destructor that nothing is
    // left to do.
    if (!zamknieta_) {
        karta_.Zamknij();
        zamknieta_ = true;
    }
}

}  // namespace ledger
