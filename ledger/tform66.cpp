/*
 * Edits the balance sheet's positions in a grid, computes their amounts for a chosen month, and
 * prints or exports the result. The database holds the truth: Czytaj_Pozycje() fills the in-memory
 * table from it, and Zapisz_Wiersz() writes edited rows back. Two hidden columns, KLUCZ and
 * STARY_TYTUL, remember each row as last stored, which lets saving, deleting and Konta() find it
 * although its visible code may have been retyped. Start() posts the open cell, computes, then
 * reads the grid again. miesiac_obliczenia_ records the month of the last successful run for the
 * export title.
 */
#include "ledger/tform66.h"

#include "core/font_fit.h"

#include "core/dictionary_navigator.h"
#include "core/grid_export.h"
#include "core/long_run.h"
#include "core/message_service.h"
#include "core/modal_dialog.h"
#include "core/routines.h"
#include "ledger/balance_sheet_edit.h"
#include "ledger/balance_sheet_print.h"
#include "ledger/tform67.h"
#include "platform/memtable/format.h"
#include "platform/memtable/table_model.h"
#include "platform/os/progress_counter.h"
#include "platform/text/text.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSpinBox>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>

namespace ledger {
namespace {

namespace mt = platform::memtable;
namespace text = platform::text;

// The order matches the first five table columns and the czesci array in Zapisz_Wiersz(), which
// pairs names and code parts by index.
const char* const Kolumny_Kodu[] = {"AP", "DZ", "RO", "PA", "PO"};

// The code characters are kept upper-case as they are typed.
class Model_Pozycji : public mt::TableModel {
public:
    using mt::TableModel::TableModel;
    // Columns 0 to 4 are the code characters; the title in column 5 keeps its letter case.
    // Converting here means the save step already sees the upper-case code.
    bool setData(const QModelIndex& index, const QVariant& value, int role) override
    {
        if (role == Qt::EditRole && table_column(index.column()) < 5)
            return mt::TableModel::setData(index, value.toString().toUpper(), role);
        return mt::TableModel::setData(index, value, role);
    }
};

// Column order matters: append_row() fills by position, the model treats the first five as code,
// and the constructor makes the first six editable. The amounts come from the computation and are
// not editable.
std::vector<mt::Column> Kolumny_Pozycji()
{
    return {mt::Column::text("AP", 1, "A/P"),
            mt::Column::text("DZ", 1, "Dz"),
            mt::Column::text("RO", 1, "Ro"),
            mt::Column::text("PA", 1, "P1"),
            mt::Column::text("PO", 1, "P2"),
            mt::Column::text("TYTUL", 70, "Nazwa Tytułu"),
            mt::Column::money("KWP", "Stan na początek roku", mt::Format::AmountEmptyWhenZero),
            mt::Column::money("KWK", "Stan na koniec roku", mt::Format::AmountEmptyWhenZero),
            [] {
                // The joined code as stored in the database. An empty value marks a row that has
                // not been written yet.
                mt::Column c = mt::Column::text("KLUCZ", 5);
                c.visible = false;
                return c;
            }(),
            [] {
                // The title as stored, passed with the old code when an existing row is saved.
                mt::Column c = mt::Column::text("STARY_TYTUL", 70);
                c.visible = false;
                return c;
            }()};
}

// Splits a joined key into its five one-character parts, turning blanks and missing positions into
// empty strings. "A1 2" gives "A", "1", "", "2" and "".
Kod_Pozycji Kod_Z_Tekstu(const std::string& k)
{
    auto z = [&k](std::size_t i) { return i < k.size() ? text::trim(k.substr(i, 1)) : std::string(); };
    return {z(0), z(1), z(2), z(3), z(4)};
}

}  // namespace

TForm66::TForm66(Kontekst_Ksiegi& kontekst, QWidget* rodzic)
    : Okno_Z_Przebiegiem(rodzic), k_(kontekst), pozycje_(Kolumny_Pozycji())
{
    setObjectName(QStringLiteral("TForm66"));
    setWindowTitle(QString::fromStdString(Tytul_Bilansu(k_.stan)));

    siatka_ = new QTableView(this);
    siatka_->setObjectName(QStringLiteral("DBGrid1"));
    model_ = new Model_Pozycji(pozycje_, this);
    for (int c = 0; c < 6; ++c)
        model_->set_editable(c);
    // The model calls back here to save a row; false tells it that the database refused the
    // change.
    model_->set_save([this](int wiersz) { return Zapisz_Wiersz(wiersz); });
    siatka_->setModel(model_);
    core::Naglowki_Na_Miare(siatka_);
    mt::follow_cursor(siatka_, model_);
    nawigator_ = new core::Nawigator_Slownika(
        {core::Akcja_Nawigatora::Pierwszy, core::Akcja_Nawigatora::Poprzedni, core::Akcja_Nawigatora::Nastepny,
         core::Akcja_Nawigatora::Ostatni, core::Akcja_Nawigatora::Dodaj, core::Akcja_Nawigatora::Usun,
         core::Akcja_Nawigatora::Edycja, core::Akcja_Nawigatora::Zapisz, core::Akcja_Nawigatora::Cofnij,
         core::Akcja_Nawigatora::Odswiez},
        [this](core::Akcja_Nawigatora a) { Nawigacja(int(a)); }, this);
    nawigator_->setObjectName(QStringLiteral("DBNavigator1"));

    miesiac_ = new QSpinBox(this);
    miesiac_->setObjectName(QStringLiteral("SpinEdit1"));
    miesiac_->setRange(1, 12);
    nazwa_ = new QLabel(this);
    nazwa_->setObjectName(QStringLiteral("LabelMiesiaca"));
    connect(miesiac_, qOverload<int>(&QSpinBox::valueChanged), this,
            [this](int m) { nazwa_->setText(QString::fromStdString(core::Nazwa_Miesiaca(m))); });

    auto przycisk = [this](const char* nazwa, const char* napis) {
        auto* p = new QPushButton(QString::fromUtf8(napis), this);
        p->setObjectName(QString::fromLatin1(nazwa));
        // Buttons in a QDialog are auto-default, so Enter pressed in another control could click
        // one of them; this switches that off.
        p->setAutoDefault(false);
        return p;
    };
    start_ = przycisk("BitBtn1", "&Start");
    konta_ = przycisk("BitBtn2", "&Konta");
    drukuj_ = przycisk("BitBtn3", "&Drukuj");
    eksport_ = przycisk("BitBtn4", "&Export Excel");
    wyjscie_ = przycisk("BitBtn5", "&Wyjście");
    pasek_ = new QProgressBar(this);
    pasek_->setObjectName(QStringLiteral("ProgressBar1"));
    pasek_->setRange(0, 100);
    pasek_->setValue(0);

    auto* sumy = new QGridLayout;
    sumy->addWidget(new QLabel(QStringLiteral("początek"), this), 0, 1);
    sumy->addWidget(new QLabel(QStringLiteral("koniec"), this), 0, 2);
    sumy->addWidget(new QLabel(QStringLiteral("Suma aktywów"), this), 1, 0);
    sumy->addWidget(new QLabel(QStringLiteral("Suma pasywów"), this), 2, 0);
    for (int i = 0; i < 4; ++i) {
        sumy_[i] = new QLineEdit(QStringLiteral("0"), this);
        sumy_[i]->setObjectName(QStringLiteral("Edit%1").arg(i + 1));
        sumy_[i]->setReadOnly(true);
        sumy_[i]->setAlignment(Qt::AlignRight);
        // Four fields fill a two-by-two block under the headings: i = 2 lands in row 2, column 1,
        // the liabilities at the start of the year. Pokaz_Sumy() depends on this order.
        sumy->addWidget(sumy_[i], 1 + i / 2, 1 + i % 2);
    }

    auto* gora = new QHBoxLayout;
    gora->addWidget(new QLabel(QStringLiteral("Miesiąc"), this));
    gora->addWidget(miesiac_);
    gora->addWidget(nazwa_, 1);
    for (QPushButton* p : {start_, konta_, drukuj_, eksport_, wyjscie_})
        gora->addWidget(p);
    auto* uklad = new QVBoxLayout(this);
    uklad->addLayout(gora);
    uklad->addWidget(nawigator_);
    uklad->addWidget(siatka_, 1);
    uklad->addLayout(sumy);
    uklad->addWidget(pasek_);

    connect(start_, &QPushButton::clicked, this, [this] { Start(); });
    connect(konta_, &QPushButton::clicked, this, [this] { Konta(); });
    connect(drukuj_, &QPushButton::clicked, this, [this] { Drukuj(); });
    connect(eksport_, &QPushButton::clicked, this, [this] { Eksportuj(); });
    connect(wyjscie_, &QPushButton::clicked, this, &QDialog::reject);

    // Creation: the amounts of an earlier computation go, so nothing stale is shown or printed.
    miesiac_obliczenia_ = k_.stan.Miesiac_Ksiegowy;
    // The spin box starts within 1 to 12, so an accounting month of 0 shows as 1, while
    // miesiac_obliczenia_ keeps the month as it was given.
    miesiac_->setValue(std::clamp(k_.stan.Miesiac_Ksiegowy, 1, 12));
    // valueChanged is not emitted when the value stays the same, as with January, so the name is
    // set directly.
    nazwa_->setText(QString::fromStdString(core::Nazwa_Miesiaca(miesiac_->value())));
    try {
        Wyczysc_Bilans(k_.baza);
    } catch (const std::exception& e) {
        // The failure is reported and construction goes on, so the window still opens.
        core::Pokaz_Blad_Bazy(e);
    }
    Czytaj_Pozycje();
    resize(1000, 600);
}

TForm66::~TForm66() = default;

// Replaces the whole table with the database's rows, so rows added but not yet written disappear.
// The catch stays inside the update bracket, so end_update() is reached even after a failed read;
// the table then holds only what was appended before the error.
void TForm66::Czytaj_Pozycje()
{
    pozycje_.begin_update();
    pozycje_.clear();
    try {
        platform::db::Transaction tr(k_.baza);
        for (const Pozycja_Bilansu& p : Czytaj_Pozycje_Bilansu(tr)) {
            const Kod_Pozycji& k = p.kod;
            // The code is stored twice, as five editable characters and as the hidden joined key;
            // likewise the title. The values must follow the order of Kolumny_Pozycji().
            pozycje_.append_row({k.ap, k.dz, k.ro, k.pa, k.po, p.tytul, mt::Value(p.kwp), mt::Value(p.kwk),
                                 Klucz_Tekstem(k), p.tytul});
        }
    } catch (const std::exception& e) {
        core::Pokaz_Blad_Bazy(e);
    }
    pozycje_.end_update();
    pozycje_.first();
}

// Reads the stored key, not the visible characters, so it names the row as the database knows it.
// No current row, or one never written, gives nullopt.
std::optional<Kod_Pozycji> TForm66::Biezacy_Kod() const
{
    if (pozycje_.position() < 0 || pozycje_.text("KLUCZ").empty())
        return std::nullopt;
    return Kod_Z_Tekstu(pozycje_.text("KLUCZ"));
}

// Writes one edited row, as an insertion when KLUCZ is empty and otherwise as a change of the
// stored position. True also covers a new row whose code is incomplete: nothing is written, but
// typing may go on.
bool TForm66::Zapisz_Wiersz(int wiersz)
{
    Pozycja_Bilansu nowa;
    std::string* czesci[] = {&nowa.kod.ap, &nowa.kod.dz, &nowa.kod.ro, &nowa.kod.pa, &nowa.kod.po};
    for (int i = 0; i < 5; ++i)
        *czesci[i] = text::trim(pozycje_.row(wiersz).text(Kolumny_Kodu[i]));
    // A part left empty shows as a space in the joined key, which is how an unfinished code is
    // recognised below.
    const std::string klucz = Klucz_Tekstem(nowa.kod);
    nowa.tytul = pozycje_.row(wiersz).text("TYTUL");
    const std::string stary_klucz = pozycje_.row(wiersz).text("KLUCZ");
    // A new row is written once its whole code is typed.
    if (stary_klucz.empty() && klucz.find(' ') != std::string::npos)
        return true;
    // Stays empty for a new row. For an existing one it carries the stored code and title, with
    // default amounts, so the position is found even if its code was just changed.
    std::optional<Pozycja_Bilansu> stary;
    if (!stary_klucz.empty()) {
        stary = Pozycja_Bilansu{Kod_Z_Tekstu(stary_klucz), pozycje_.row(wiersz).text("STARY_TYTUL"), {}, {}};
    }
    try {
        Zapisz_Pozycje_Bilansu(k_.baza, stary, nowa);
    } catch (const std::exception& e) {
        core::Pokaz_Blad_Bazy(e);
        // The hidden columns are still untouched here, so another attempt again refers to the row
        // as stored.
        return false;
    }
    // Only after a successful write do the hidden columns take the new values. If a code goes from
    // "A1000" to "B1000", the next save must look for "B1000"; without this step it would look for
    // a row that no longer exists. set() works on the current row, hence the move first.
    pozycje_.move_to(wiersz);
    pozycje_.edit();
    pozycje_.set("KLUCZ", klucz);
    pozycje_.set("STARY_TYTUL", nowa.tytul);
    pozycje_.post();
    return true;
}

// The database row goes first and the grid row after it, so a failed deletion leaves both in
// place. A row never written has no key and is removed from the grid alone. False means no row, a
// refusal by the operator or a database error.
bool TForm66::Usun_Biezaca()
{
    if (pozycje_.position() < 0)
        return false;
    if (!core::Zapytaj(Pytanie_Usun_Pozycje, Tytul_Pytania_Usun))
        return false;
    if (const auto kod = Biezacy_Kod()) {
        try {
            Usun_Pozycje_Bilansu(k_.baza, *kod);
        } catch (const std::exception& e) {
            core::Pokaz_Blad_Bazy(e);
            return false;
        }
    }
    pozycje_.remove();
    return true;
}

void TForm66::Nawigacja(int akcja)
{
    using A = core::Akcja_Nawigatora;
    switch (A(akcja)) {
    case A::Pierwszy: pozycje_.first(); break;
    case A::Poprzedni: pozycje_.prior(); break;
    case A::Nastepny: pozycje_.next(); break;
    case A::Ostatni: pozycje_.last(); break;
    case A::Dodaj:
        // Ten values in column order; the empty KLUCZ marks the row as new. Nothing reaches the
        // database until Zapisz_Wiersz() gets a complete code.
        pozycje_.append_row({std::string(), std::string(), std::string(), std::string(), std::string(), std::string(),
                             platform::Money(), platform::Money(), std::string(), std::string()});
        pozycje_.last();
        break;
    case A::Usun: Usun_Biezaca(); break;
    case A::Edycja:
        // Opens the cell editor, which needs a current cell; in an empty grid the action does
        // nothing.
        if (siatka_->currentIndex().isValid())
            siatka_->edit(siatka_->currentIndex());
        break;
    // A cell is posted when its typing ends; these end the typing of the current cell.
    case A::Zapisz: mt::end_cell_edit(siatka_, true); break;
    // True keeps what was typed, false abandons it.
    case A::Cofnij: mt::end_cell_edit(siatka_, false); break;
    case A::Odswiez: Czytaj_Pozycje(); break;
    }
}

// The amounts go start, end for assets and then start, end for liabilities, matching the layout of
// the four fields.
void TForm66::Pokaz_Sumy(const Sumy_Bilansu& s)
{
    const platform::Money kwoty[] = {s.aktywa_poczatek, s.aktywa_koniec, s.pasywa_poczatek, s.pasywa_koniec};
    for (int i = 0; i < 4; ++i)
        sumy_[i]->setText(QString::fromStdString(mt::amount_text(kwoty[i])));
}

bool TForm66::Start()
{
    if (trwa_)
        return false;
    // The grid is read again after the run: a cell still being typed is posted, not lost.
    mt::end_cell_edit(siatka_, true);
    // Remains empty if the computation throws, and so serves as the success flag after the block.
    std::optional<Wynik_Bilansu> wynik;
    {
        // The guard lives only in this block, so the run is over before the totals are shown and
        // the rows read again.
        core::Przebieg_Okna przebieg(trwa_, {start_, konta_, drukuj_, eksport_, wyjscie_, miesiac_, siatka_, nawigator_});
        platform::os::Progress_Counter licznik;
        pasek_->setValue(0);
        // Read once before the run, so the month computed and the month recorded below cannot
        // differ.
        const int miesiac = miesiac_->value();
        try {
            // The callback runs during the computation: it advances the bar, emits postep and lets
            // the window refresh.
            wynik = Licz_Bilans(k_.baza, miesiac, [&] {
                pasek_->setValue(licznik.step());
                emit postep();
                core::Przebieg_Okna::Odswiez();
            }, opakowanie_);
        } catch (const core::Blad& e) {
            // Handlers are tried in order: core::Blad brings a message shown as it is, and other
            // exceptions are reported as database errors.
            core::Pokaz_Blad(e.what());
        } catch (const std::exception& e) {
            core::Pokaz_Blad_Bazy(e);
        }
        // A failed run keeps the previous month, so the export title goes on naming the last
        // successful one.
        if (wynik)
            miesiac_obliczenia_ = miesiac;
    }
    if (!wynik)
        return false;
    Pokaz_Sumy(wynik->sumy);
    // The grid shows the amounts written; it does not repaint while they are read back.
    Czytaj_Pozycje();
    return true;
}

void TForm66::Konta()
{
    // The rules belong to the code the operator sees: a cell still being typed is posted first.
    mt::end_cell_edit(siatka_, true);
    // Taken after the cell is posted, because a successful save updates the stored key that
    // Biezacy_Kod() reads. Without a stored code there is nothing to attach rules to, so no window
    // opens.
    const auto kod = Biezacy_Kod();
    if (!kod)
        return;
    // The dialog lives on the stack and gets its own copy or view of the code only while this
    // modal call lasts; kod outlives it.
    TForm67 okno(k_, *kod, this);
    core::Pokaz_Modalnie(okno);
}

// Printing is given the database and not the grid, so it does not depend on the rows held in
// pozycje_.
bool TForm66::Drukuj() { return Drukuj_Bilans(k_.baza, k_.stan, this); }

std::optional<std::filesystem::path> TForm66::Eksportuj()
{
    // The title is placed in the shared state before the export, which receives that state. It
    // uses the month computed, not the spin box, which may have been turned since.
    k_.stan.Tytul_Eksportu = Tytul_Eksportu_Bilansu(k_.stan, miesiac_obliczenia_);
    return core::Eksport_Excel(k_.stan, *siatka_, 1, 1);
}

void TForm66::showEvent(QShowEvent* zdarzenie)
{
    QDialog::showEvent(zdarzenie);
    // Set after the base class has handled the showing, so each time the window appears Enter and
    // Space are aimed at "&Start".
    start_->setFocus();
}

void TForm66::keyPressEvent(QKeyEvent* zdarzenie)
{
    // Escape takes the same reject() path as "&Wyjście"; other keys keep the dialog's usual
    // handling.
    if (zdarzenie->key() == Qt::Key_Escape) {
        reject();
        return;
    }
    QDialog::keyPressEvent(zdarzenie);
}



}  // namespace ledger
