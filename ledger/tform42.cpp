/*
 * Collects account bounds, an account pattern, a month range and optional payment filters, and
 * hands them as one Parametry_Wykazu to wykaz_, which computes the listing for the grid.
 * Model_Wykazu draws cells from the table together with the current display mode, so changes of
 * mode are paired with Odswiez_Siatke(). Aktywuj() sets the mode, opens the queries and restores
 * the filter defaults. Pickers report back through the Wykonaj_ methods, which close the picker in
 * use and return to the lower bound. Przy_Zamknieciu() and the destructor share zamkniety_, so
 * whichever comes second leaves the queries alone.
 */
#include "ledger/tform42.h"

#include "core/dictionary_navigator.h"
#include "core/field_leave.h"
#include "core/message_service.h"
#include "core/routines.h"
#include "ledger/key_preview.h"
#include "core/view_grid.h"
#include "platform/memtable/table_model.h"
#include "platform/text/text.h"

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

namespace mt = platform::memtable;
namespace text = platform::text;

// The listing's grid shows the fillers of the rows without a document, in the listing's mode.
class Model_Wykazu : public mt::TableModel {
public:
    // The listing is kept beside its table because the mode can change after the model is built
    // and has to be read anew for each cell.
    Model_Wykazu(Wykaz_Zapisow& wykaz, QObject* rodzic) : mt::TableModel(wykaz.Tabela(), rodzic), wykaz_(wykaz) {}
    QVariant data(const QModelIndex& indeks, int rola) const override
    {
        // Only the display text is replaced; the remaining roles, and the case of no table or an
        // invalid index, fall through to the base model.
        if (rola == Qt::DisplayRole && table() && indeks.isValid())
            return QString::fromStdString(
                Tekst_Komorki_Wykazu(*table(), indeks.row(), table_column(indeks.column()), wykaz_.Tryb()));
        return mt::TableModel::data(indeks, rola);
    }

private:
    Wykaz_Zapisow& wykaz_;
};

QString Q(const std::string& s)
{
    return QString::fromStdString(s);
}

// These texts are both the button captions and the argument given to printing, so Typ_Wydruku()
// returns exactly what the operator sees.
const char* const Typy_Wydruku[] = {"Portret ciągły", "Pejzaż pojedynczy"};

// Builds a titled box of radio buttons and appends them to przyciski in the order of wybory, so a
// button's index is its option number. Sharing the box as parent makes the buttons exclude one
// another. None is checked here; the caller or Aktywuj() does that.
QGroupBox* Grupa(QWidget* rodzic, const char* tytul, const char* nazwa, const std::vector<const char*>& wybory,
                 std::vector<QRadioButton*>& przyciski)
{
    auto* g = new QGroupBox(QString::fromUtf8(tytul), rodzic);
    g->setObjectName(QString::fromUtf8(nazwa));
    auto* uklad = new QVBoxLayout(g);
    for (const char* w : wybory) {
        auto* r = new QRadioButton(QString::fromUtf8(w), g);
        uklad->addWidget(r);
        przyciski.push_back(r);
    }
    return g;
}

// Falls back to 0 when nothing is checked, so Typ() and Zapisy() give their first option even
// before the first activation.
int Wybrany(const std::vector<QRadioButton*>& przyciski)
{
    for (std::size_t i = 0; i < przyciski.size(); ++i)
        if (przyciski[i]->isChecked())
            return int(i);
    return 0;
}

}  // namespace

TForm42::TForm42(Kontekst_Ksiegi& kontekst, QWidget* rodzic)
    : Okno_Z_Wybierakami(kontekst, Numer, rodzic), wykaz_(kontekst)
{
    setObjectName(QStringLiteral("TForm42"));
    setWindowTitle(Q(Tytul_Wykazu(k_.stan)));
    const int miesiac = k_.stan.Miesiac_Ksiegowy;

    auto pole = [this](const char* nazwa, const char* tekst) {
        auto* e = new QLineEdit(QString::fromUtf8(tekst), this);
        e->setObjectName(QString::fromUtf8(nazwa));
        // The same 25 characters are used when Zamknij_Wybierak() fits a picked account into the
        // field.
        e->setMaxLength(25);
        return e;
    };
    od_konta_ = pole("Edit1", "0");
    do_konta_ = pole("Edit2", "A");
    wzor_ = pole("Edit3", "*************************");
    auto miesiac_pole = [this, miesiac](const char* nazwa) {
        auto* s = new QSpinBox(this);
        s->setObjectName(QString::fromUtf8(nazwa));
        // The spin box holds a value to this range, so an accounting month above 12 would show as
        // 12.
        s->setRange(0, 12);
        s->setValue(miesiac);
        return s;
    };
    od_ = miesiac_pole("SpinEdit1");
    do_ = miesiac_pole("SpinEdit2");
    nazwa_od_ = new QLabel(this);
    nazwa_do_ = new QLabel(this);

    parametry_ = new QCheckBox(QStringLiteral("Parametry"), this);
    parametry_->setObjectName(QStringLiteral("CheckBox2"));
    panel_ = new QGroupBox(this);
    panel_->setObjectName(QStringLiteral("Panel1"));
    auto* typ = Grupa(panel_, "Typ", "RadioGroup2", {"Zakup", "Sprzedaż"}, typy_);
    auto* zapisy = Grupa(panel_, "Zapisy", "RadioGroup3", {"Nierozliczone", "Rozliczone", "Wszystkie"}, zapisy_);
    auto* termin = new QGroupBox(QStringLiteral("Termin płatności"), panel_);
    termin_od_ = new QLineEdit(termin);
    termin_od_->setObjectName(QStringLiteral("Edit4"));
    termin_od_->setMaxLength(10);
    termin_do_ = new QLineEdit(termin);
    termin_do_->setObjectName(QStringLiteral("Edit5"));
    termin_do_->setMaxLength(10);
    auto* uklad_terminu = new QGridLayout(termin);
    uklad_terminu->addWidget(new QLabel(QStringLiteral("od"), termin), 0, 0);
    uklad_terminu->addWidget(termin_od_, 0, 1);
    uklad_terminu->addWidget(new QLabel(QStringLiteral("do"), termin), 1, 0);
    uklad_terminu->addWidget(termin_do_, 1, 1);
    zamknij_panel_ = Przycisk("&Zamknij", "BitBtn10");
    // The button has to be a child of the panel so that it is shown, hidden and disabled with it.
    zamknij_panel_->setParent(panel_);
    auto* uklad_panelu = new QHBoxLayout(panel_);
    uklad_panelu->addWidget(typ);
    uklad_panelu->addWidget(zapisy);
    uklad_panelu->addWidget(termin);
    uklad_panelu->addWidget(zamknij_panel_);
    // Hidden at first, to agree with the unchecked "Parametry" box; later the box's toggled signal
    // drives the visibility.
    panel_->hide();

    typ_wydruku_ = Grupa(this, "Typ Wydruku", "RadioGroup1", {Typy_Wydruku[0], Typy_Wydruku[1]}, typy_wydruku_);
    // The second option, "Pejzaż pojedynczy", is the starting choice; unlike the filter options,
    // Aktywuj() does not set it again.
    typy_wydruku_.back()->setChecked(true);
    podglad_ = new QCheckBox(QStringLiteral("Podgląd wydruku"), this);
    podglad_->setObjectName(QStringLiteral("CheckBox1"));
    Utworz_Pasek();

    auto* model = new Model_Wykazu(wykaz_, this);
    siatka_ = core::Utworz_Siatke(model, this);
    nawigator_ = core::Utworz_Nawigator(wykaz_.Tabela(), this);

    Utworz_Przyciski("&Kontr [F9]");
    wyjscie_ = Przycisk("&Wyjście", "BitBtn9");

    auto* gora = new QGridLayout;
    gora->addWidget(new QLabel(QStringLiteral("OD KONTA"), this), 0, 0);
    gora->addWidget(od_konta_, 0, 1);
    gora->addWidget(new QLabel(QStringLiteral("DO KONTA"), this), 0, 2);
    gora->addWidget(do_konta_, 0, 3);
    gora->addWidget(new QLabel(QStringLiteral("WZÓR KONTA"), this), 0, 4);
    gora->addWidget(wzor_, 0, 5);
    gora->addWidget(new QLabel(QStringLiteral("od miesiąca"), this), 1, 0);
    gora->addWidget(od_, 1, 1);
    gora->addWidget(nazwa_od_, 1, 2);
    gora->addWidget(new QLabel(QStringLiteral("do miesiąca"), this), 1, 3);
    gora->addWidget(do_, 1, 4);
    gora->addWidget(nazwa_do_, 1, 5);
    gora->addWidget(parametry_, 2, 0, 1, 2);
    gora->addWidget(podglad_, 2, 2, 1, 2);
    gora->addWidget(typ_wydruku_, 0, 6, 3, 1);
    auto* dol = new QHBoxLayout;
    dol->addWidget(nawigator_);
    dol->addWidget(pasek_, 1);
    auto* przyciski = new QHBoxLayout;
    for (QPushButton* b : {start_, drukuj_, eksport_, eksport_nowy_, kontr_, zpk_, zuk_, budz_, wyjscie_})
        przyciski->addWidget(b);
    auto* uklad = new QVBoxLayout(this);
    uklad->addLayout(gora);
    uklad->addWidget(panel_);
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
    // The spin boxes got their values before the signals were connected, so the month names must
    // be filled in once by hand.
    nazwy();

    connect(parametry_, &QCheckBox::toggled, panel_, &QWidget::setVisible);
    // This hides the panel without unchecking "Parametry". Start() looks at the box, not at the
    // panel, so the filter stays in force while the panel is closed.
    connect(zamknij_panel_, &QPushButton::clicked, panel_, &QWidget::hide);
    connect(wyjscie_, &QPushButton::clicked, this, &QDialog::reject);

    wykaz_.Postep = [this](int pozycja) { Pokaz_Postep(pozycja); };
    Wlacz_Podglad_Klawiszy(this);
}

// Closes the queries for a window that is destroyed without having gone through Przy_Zamknieciu().
TForm42::~TForm42()
{
    if (!zamkniety_)
        wykaz_.Zamknij_Zapytania();
}

std::vector<QWidget*> TForm42::Kontrolki() const
{
    // The filter options, the payment term fields and the panel's own button are covered by
    // panel_, as disabling a parent disables its children.
    return {od_konta_, do_konta_, wzor_,  od_,     do_,           parametry_, panel_, typ_wydruku_, podglad_,
            siatka_,   nawigator_, start_, drukuj_, eksport_, eksport_nowy_, kontr_, zpk_,   zuk_,         budz_,
            wyjscie_};
}

int TForm42::Typ() const
{
    return Wybrany(typy_);
}

int TForm42::Zapisy() const
{
    return Wybrany(zapisy_);
}

void TForm42::Ustaw_Typ(int i)
{
    // Checking one button unchecks its neighbours in the group; an index outside the group makes
    // at() throw.
    typy_.at(std::size_t(i))->setChecked(true);
}

void TForm42::Ustaw_Zapisy(int i)
{
    zapisy_.at(std::size_t(i))->setChecked(true);
}

void TForm42::Ustaw_Typ_Wydruku(int i)
{
    typy_wydruku_.at(std::size_t(i))->setChecked(true);
}

std::string TForm42::Typ_Wydruku() const
{
    return Typy_Wydruku[Wybrany(typy_wydruku_)];
}

// The cell text depends on the mode read while painting, so a repaint of the viewport is enough to
// show another mode; the model needs no reset and the selection stays.
void TForm42::Odswiez_Siatke()
{
    siatka_->viewport()->update();
}

void TForm42::Aktywuj()
{
    wykaz_.Ustaw_Tryb(Tryb_Wyswietlania::Normalny);
    Odswiez_Siatke();
    wykaz_.Otworz_Zapytania();
    Ustaw_Typ(0);
    Ustaw_Zapisy(0);
    // The accounting year is kept without its century: 24 gives the term 2024-01-01 to 2024-12-31.
    const std::string rok = "20" + core::Dwie_Cyfry(k_.stan.Rok_Ksiegowy);
    termin_od_->setText(Q(rok + "-01-01"));
    termin_do_->setText(Q(rok + "-12-31"));
    od_konta_->setFocus();
}

void TForm42::Wyjscie_Z_Granicy(QLineEdit* pole)
{
    // Skipped during a run, so the bounds do not change under a computation. A blank bound is left
    // as typed instead of being normalised.
    if (trwa_ || text::trim(pole->text().toStdString()).empty())
        return;
    pole->setText(Q(Wykaz_Zapisow::Normuj(pole->text().toStdString())));
}

void TForm42::Start()
{
    if (trwa_)
        return;
    licznik_esc_ = 0;
    // The parameters are gathered in a local object and reach wykaz_ only in Licz(), so an early
    // return on a bad date leaves the listing untouched.
    Parametry_Wykazu p;
    p.od_konta = od_konta_->text().toStdString();
    p.do_konta = do_konta_->text().toStdString();
    p.wzor = wzor_->text().toStdString();
    p.od_miesiaca = od_->value();
    p.do_miesiaca = do_->value();
    p.filtr = parametry_->isChecked();
    if (p.filtr) {
        // A bad date changes nothing: the previous listing stays.
        for (QLineEdit* pole : {termin_od_, termin_do_}) {
            // Both dates are checked before either is used, which is why the optionals below can
            // be dereferenced without another test. The first bad field gets the focus.
            if (!Data_Terminu(pole->text().toStdString())) {
                core::Pokaz_Blad(Komunikat_Zlej_Daty_Terminu);
                pole->setFocus();
                return;
            }
        }
        p.termin_od = *Data_Terminu(termin_od_->text().toStdString());
        p.termin_do = *Data_Terminu(termin_do_->text().toStdString());
        p.strona = Typ() == 0 ? Strona_Wykazu::Zakup : Strona_Wykazu::Sprzedaz;
        // The cast relies on the "Zapisy" buttons standing in the order of Rozliczenie_Wykazu;
        // moving a button would select another filter. Without "Parametry" these fields keep their
        // defaults.
        p.zapisy = static_cast<Rozliczenie_Wykazu>(Zapisy());
    }
    // Blad stands until Licz() returns, so the focus moves to the grid only after a completed
    // computation.
    Wykaz_Zapisow::Wynik wynik = Wykaz_Zapisow::Wynik::Blad;
    Z_Paskiem([&] { wynik = wykaz_.Licz(p); });
    if (wynik == Wykaz_Zapisow::Wynik::Policzony)
        siatka_->setFocus();
}

void TForm42::Drukuj()
{
    W_Przebiegu([this] { wykaz_.Drukuj(Typ_Wydruku(), this); });
}

void TForm42::Eksport_Excel()
{
    W_Przebiegu([this] { wykaz_.Eksportuj(); });
}

void TForm42::Eksport_Nowy()
{
    W_Przebiegu([this] {
        // The grid is repainted before the export and again after it, so that its cells follow the
        // listing's mode at both points.
        Odswiez_Siatke();
        wykaz_.Eksportuj_Nowe(podglad_->isChecked(), this);
    });
    Odswiez_Siatke();
}

// Ends the picker in use, if there is one. With z_kontem its KONTO value is copied to the lower
// bound first, because the picker must still be open when the field is read. The focus returns to
// the lower bound even when no picker was found.
void TForm42::Zamknij_Wybierak(bool z_kontem)
{
    if (core::Wybierak* w = core::Wybierak_W_Uzyciu()) {
        if (z_kontem)
            od_konta_->setText(Q(text::fit(w->Pole("KONTO"), 25)));
        w->Zamknij();
    }
    od_konta_->setFocus();
}

void TForm42::Wykonaj_Roz()
{
    // Of the four pickers, this is the one whose choice is taken over as an account; the other
    // three are only closed.
    Zamknij_Wybierak(true);
}

void TForm42::Wykonaj_ZPK()
{
    Zamknij_Wybierak(false);
}

void TForm42::Wykonaj_ZPUK()
{
    Zamknij_Wybierak(false);
}

void TForm42::Wykonaj_WYD()
{
    Zamknij_Wybierak(false);
}

void TForm42::Fokus_Po_Wyjsciu()
{
    od_konta_->setFocus();
}

void TForm42::Esc()
{
    if (trwa_)
        return;
    // From 0, the first press makes the count 1 and moves the focus, and the second makes it 2 and
    // closes. Activation does not reset the count, so a press made before a picker was opened
    // still counts.
    if (++licznik_esc_ >= 2)
        reject();
    else
        od_konta_->setFocus();
}

bool TForm42::Klawisz(int klawisz)
{
    // Only Escape is taken here; false leaves other keys to the caller.
    if (klawisz != Qt::Key_Escape)
        return false;
    Esc();
    return true;
}

bool TForm42::eventFilter(QObject* obiekt, QEvent* zdarzenie)
{
    // The comparison with the two bounds is what makes the cast valid. The event is still passed
    // to the base class, so normalising a bound does not swallow the loss of focus.
    if ((obiekt == od_konta_ || obiekt == do_konta_) && core::Pole_Opuszczone(zdarzenie))
        Wyjscie_Z_Granicy(static_cast<QLineEdit*>(obiekt));
    return Okno_Z_Wybierakami::eventFilter(obiekt, zdarzenie);
}

// Queries are closed before the table is emptied, and the flag turns a later call, or the
// destructor, into a no-op.
void TForm42::Przy_Zamknieciu()
{
    if (!zamkniety_) {
        wykaz_.Zamknij_Zapytania();
        wykaz_.Tabela().clear();
        zamkniety_ = true;
    }
}

}  // namespace ledger
