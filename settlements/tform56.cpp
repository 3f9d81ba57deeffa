/*
 * Runs the entries listing window: it builds the controls in code and passes the work to one
 * Wykaz_Zapisow object, which the grid, the print and both exports share. The user enters an
 * account prefix, Start fills the listing, and the grid model turns its rows into text through the
 * listing's current display mode. Start, printing and the exports hold a core::Przebieg_Okna over
 * trwa_ and the widgets from Kontrolki, and the entry points test trwa_ first, so one operation
 * cannot begin inside another. Keys reach Klawisz from both the event filter and keyPressEvent,
 * before the default dialog handling.
 */
#include "settlements/tform56.h"

#include "core/dictionary_navigator.h"
#include "core/field_leave.h"
#include "core/long_run.h"
#include "core/modal_dialog.h"
#include "core/view_grid.h"
#include "ledger/key_preview.h"
#include "platform/memtable/table_model.h"
#include "platform/text/text.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>

namespace settlements {
namespace {

namespace mt = platform::memtable;
namespace text = platform::text;

QString Q(const std::string& s)
{
    return QString::fromStdString(s);
}

// The order matters: the constructor makes the radio buttons in this order, and Drukuj passes
// entry 0 or 1 itself, text and all, to the listing.
const char* const Typy_Wydruku[] = {"Portret ciągły", "Pejzaż pojedynczy"};

// The grid shows the listing's rows through its display mode; the stored values stay for the
// print and the exports.
class Model_Wykazu : public mt::TableModel {
public:
    Model_Wykazu(Wykaz_Zapisow& wykaz, QObject* rodzic) : mt::TableModel(wykaz.Tabela(), rodzic), wykaz_(wykaz) {}
    // Replaces the display text alone; other roles, and a model without a table, go to the base
    // class. The view's column is mapped through table_column first, because the cell text is
    // looked up by the table's own column number.
    QVariant data(const QModelIndex& indeks, int rola) const override
    {
        if (rola == Qt::DisplayRole && table() && indeks.isValid())
            return Q(Tekst_Komorki_Wykazu(*table(), indeks.row(), table_column(indeks.column()), wykaz_.Tryb()));
        return mt::TableModel::data(indeks, rola);
    }

private:
    // Held by reference so that the mode is read anew for each cell; after a change of mode a
    // repaint is enough and the model needs no reset.
    Wykaz_Zapisow& wykaz_;
};

struct Przycisk_Wykazu {
    const char* nazwa;
    const char* napis;
};
// The order here is the order on screen, left to right. The names are the keys that Przycisk looks
// up, so a renamed entry must be renamed in the constructor's connections too.
const Przycisk_Wykazu Przyciski_Wykazu[] = {
    {"BitBtn1", "&Start"},         {"BitBtn3", "&ZPK [F10]"},  {"BitBtn2", "&Drukuj"},
    {"BitBtn4", "&Export Excel"}, {"BitBtn9", "E&xcel New"}, {"BitBtn12", "&Wyjście"},
};

}  // namespace

TForm56::TForm56(Kontekst_Rozrachunkow& kontekst, QWidget* rodzic)
    : Okno_Z_Przebiegiem(rodzic), k_(kontekst), wykaz_(kontekst.baza, kontekst.stan)
{
    setObjectName(QStringLiteral("TForm56"));
    setWindowTitle(Q(Tytul_Wykazu_Zapisow(k_.stan)));

    konto_ = new QLineEdit(QStringLiteral("201"), this);
    konto_->setObjectName(QStringLiteral("Edit1"));
    konto_->setMaxLength(25);
    // Room for 26 wide letters, one more than the 25 characters the field accepts, so the longest
    // account shows without scrolling.
    konto_->setMinimumWidth(konto_->fontMetrics().horizontalAdvance(QString(26, QChar('W'))));
    opis_ = new QLabel(this);
    opis_->setObjectName(QStringLiteral("Label6"));
    opis_->setMinimumWidth(400);

    auto* typ = new QGroupBox(QStringLiteral("Typ Wydruku"), this);
    typ->setObjectName(QStringLiteral("RadioGroup1"));
    typ_ = typ;
    auto* uklad_typu = new QVBoxLayout(typ);
    for (const char* t : Typy_Wydruku) {
        auto* r = new QRadioButton(QString::fromUtf8(t), typ);
        uklad_typu->addWidget(r);
        typy_.push_back(r);
    }
    // The last entry, the landscape print, is the default.
    typy_.back()->setChecked(true);
    podglad_ = new QCheckBox(QStringLiteral("Podgląd wydruku"), this);
    podglad_->setObjectName(QStringLiteral("CheckBox3"));

    pasek_ = new QProgressBar(this);
    pasek_->setObjectName(QStringLiteral("ProgressBar1"));
    pasek_->setRange(0, 100);
    pasek_->hide();

    auto* model = new Model_Wykazu(wykaz_, this);
    siatka_ = core::Utworz_Siatke(model, this);
    nawigator_ = core::Utworz_Nawigator(wykaz_.Tabela(), this);

    auto* przyciski = new QHBoxLayout;
    for (const Przycisk_Wykazu& p : Przyciski_Wykazu) {
        auto* b = new QPushButton(QString::fromUtf8(p.napis), this);
        b->setObjectName(QString::fromUtf8(p.nazwa));
        // Without this QDialog would let Enter in the account field press one of the buttons.
        b->setAutoDefault(false);
        przyciski_.push_back(b);
        przyciski->addWidget(b);
    }
    // The button is greyed out when no chart of accounts picker is registered. F10 does not go
    // through the button, so ZPK tests for the picker again.
    Przycisk("BitBtn3")->setEnabled(k_.Ma_Wybierak(core::Slownik::Plan_Kont));
    connect(Przycisk("BitBtn1"), &QPushButton::clicked, this, [this] { Start(); });
    connect(Przycisk("BitBtn3"), &QPushButton::clicked, this, [this] { ZPK(); });
    connect(Przycisk("BitBtn2"), &QPushButton::clicked, this, [this] { Drukuj(); });
    connect(Przycisk("BitBtn4"), &QPushButton::clicked, this, [this] { Eksport_Excel(); });
    connect(Przycisk("BitBtn9"), &QPushButton::clicked, this, [this] { Eksport_Nowy(); });
    connect(Przycisk("BitBtn12"), &QPushButton::clicked, this, [this] { Zamknij_Wykaz(); });

    auto* gora = new QGridLayout;
    gora->addWidget(new QLabel(QStringLiteral("KONTO"), this), 0, 0);
    gora->addWidget(konto_, 0, 1);
    gora->addWidget(opis_, 0, 2);
    gora->addWidget(new QLabel(QStringLiteral("styntetyczne"), this), 1, 0);
    gora->addWidget(new QLabel(QStringLiteral("np. 201"), this), 1, 1);
    gora->addWidget(podglad_, 2, 1);
    gora->addWidget(typ_, 0, 3, 3, 1);
    gora->setColumnStretch(2, 1);
    auto* dol = new QHBoxLayout;
    dol->addWidget(nawigator_);
    dol->addWidget(pasek_, 1);
    auto* uklad = new QVBoxLayout(this);
    uklad->addLayout(gora);
    uklad->addWidget(siatka_, 1);
    uklad->addLayout(dol);
    uklad->addLayout(przyciski);
    resize(1300, 720);

    ledger::Wlacz_Podglad_Klawiszy(this);
}

TForm56::~TForm56() = default;

// Gives null for a name no button carries; the constructor uses the result unchecked, so its names
// must stand in Przyciski_Wykazu.
QPushButton* TForm56::Przycisk(const char* nazwa) const
{
    return findChild<QPushButton*>(QString::fromUtf8(nazwa));
}

// at() throws std::out_of_range for anything but 0 and 1; a negative number becomes a huge index
// and throws as well.
void TForm56::Ustaw_Typ_Wydruku(int i)
{
    typy_.at(std::size_t(i))->setChecked(true);
}

// The widgets handed to Przebegi_Okna for the length of an operation. The progress bar is left out
// because it reports on the run.
std::vector<QWidget*> TForm56::Kontrolki() const
{
    std::vector<QWidget*> k(przyciski_.begin(), przyciski_.end());
    for (QWidget* w : {static_cast<QWidget*>(konto_), static_cast<QWidget*>(siatka_), nawigator_, typ_,
                       static_cast<QWidget*>(podglad_)})
        k.push_back(w);
    return k;
}

void TForm56::Odswiez_Siatke()
{
    siatka_->viewport()->update();
}

// The mode is set before the repaint, since the cells are drawn through it.
void TForm56::Aktywuj()
{
    wykaz_.Ustaw_Tryb(Tryb_Wykazu::Siatka);
    Odswiez_Siatke();
    konto_->setFocus();
}

void TForm56::showEvent(QShowEvent* zdarzenie)
{
    QDialog::showEvent(zdarzenie);
    // A show event during an operation must not change the mode under it or move the focus.
    if (!trwa_)
        Aktywuj();
}

// A blank field is not checked and leaves the old description standing. A failed check still shows
// the description it returned, then brings the user back to the field.
void TForm56::Opusc_Konto()
{
    if (trwa_ || sprawdzanie_ || text::trim(konto_->text().toStdString()).empty())
        return;
    // A message box of the check takes the focus; that is no second leaving.
    sprawdzanie_ = true;
    const Konto_Prefiksu k = wykaz_.Sprawdz_Konto(konto_->text().toStdString());
    sprawdzanie_ = false;
    opis_->setText(Q(k.opis));
    // The focus is still moving when this runs, so the return waits for the next turn of the event
    // loop; set at once, it could be overridden by the move in progress.
    if (!k.poprawne)
        QTimer::singleShot(0, konto_, [this] { konto_->setFocus(); });
}

void TForm56::Start()
{
    if (trwa_)
        return;
    Wykaz_Zapisow::Wynik wynik;
    {
        // The inner block ends the run before the focus is set below, because a disabled grid
        // cannot take the focus.
        core::Przebieg_Okna przebieg(trwa_, Kontrolki());
        pasek_->setValue(0);
        pasek_->show();
        wynik = wykaz_.Start(konto_->text().toStdString(), [this](int pozycja) {
            pasek_->setValue(pozycja);
            emit postep(pozycja);
            core::Przebieg_Okna::Odswiez();
        });
        pasek_->hide();
    }
    // Any other result leaves the focus where it is, so the user can correct the prefix.
    if (wynik == Wykaz_Zapisow::Wynik::Wczytany)
        siatka_->setFocus();
}

void TForm56::ZPK()
{
    const auto it = k_.Wybieraki.find(core::Slownik::Plan_Kont);
    if (trwa_ || it == k_.Wybieraki.end())
        return;
    // Copied out of the map, so the call does not depend on the map's entry while the picker is
    // open.
    const ledger::Otwieracz_Wybieraka otworz = it->second;
    core::Otworz_Wybierak(k_.stan, Numer, *this, [&] { otworz(this); });
}

// Called back by the picker: the account is read before the picker is told to close. With no
// picker in use only the focus moves.
void TForm56::Wykonaj_ZPK()
{
    if (core::Wybierak* w = core::Wybierak_W_Uzyciu()) {
        konto_->setText(Q(w->Pole("KONTO")));
        w->Zamknij();
    }
    konto_->setFocus();
}

void TForm56::Fokus_Po_Wyjsciu()
{
    konto_->setFocus();
}

void TForm56::Drukuj()
{
    if (trwa_)
        return;
    core::Przebieg_Okna przebieg(trwa_, Kontrolki());
    wykaz_.Drukuj(typy_.front()->isChecked() ? Typy_Wydruku[0] : Typy_Wydruku[1], this);
}

void TForm56::Eksport_Excel()
{
    if (trwa_)
        return;
    core::Przebieg_Okna przebieg(trwa_, Kontrolki());
    wykaz_.Eksportuj(core::Siatka_Z_Widoku(*siatka_));
}

void TForm56::Eksport_Nowy()
{
    if (trwa_)
        return;
    {
        // The run ends with this block, so the second repaint comes after the export is over and
        // draws the cells in the mode the listing then has.
        core::Przebieg_Okna przebieg(trwa_, Kontrolki());
        Odswiez_Siatke();
        wykaz_.Eksportuj_Nowe(podglad_->isChecked(), this);
    }
    Odswiez_Siatke();
}

void TForm56::Zamknij_Wykaz()
{
    if (trwa_)
        return;
    reject();
}



bool TForm56::Klawisz(int klawisz)
{
    switch (klawisz) {
    case Qt::Key_Escape:
        // Esc counts as handled even when Zamknij_Wykaz refuses during an operation; passed on, it
        // would reach QDialog, whose own answer to Esc is to reject.
        Zamknij_Wykaz();
        return true;
    case Qt::Key_F10:
        ZPK();
        return true;
    default:
        return false;
    }
}

bool TForm56::eventFilter(QObject* obiekt, QEvent* zdarzenie)
{
    // The check does not consume the event, so the focus change goes on as usual.
    if (obiekt == konto_ && core::Pole_Opuszczone(zdarzenie))
        Opusc_Konto();
    if (zdarzenie->type() == QEvent::KeyPress && Klawisz(static_cast<QKeyEvent*>(zdarzenie)->key()))
        return true;
    return QDialog::eventFilter(obiekt, zdarzenie);
}

void TForm56::keyPressEvent(QKeyEvent* zdarzenie)
{
    if (!Klawisz(zdarzenie->key()))
        QDialog::keyPressEvent(zdarzenie);
}

void Otworz_TForm56(Kontekst_Rozrachunkow& kontekst, QWidget* rodzic)
{
    // The window lives on the stack and is destroyed, listing included, once the modal call
    // returns.
    TForm56 okno(kontekst, rodzic);
    core::Pokaz_Modalnie(okno);
}

}  // namespace settlements
