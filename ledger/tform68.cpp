/*
 * Runs the statistics window: one table, pozycje_, is filled from the database or from a
 * computation, edited in the grid and read by the print, the exports and the templates. Each row
 * carries the number and title it was last saved under, and these, not the typed ones, identify it
 * in the database. The flag przeliczone_ is set by a successful Start and dropped by whatever
 * makes the amounts doubtful: a reload, a new or renumbered position, a delete, changed rules.
 * Actions that depend on the rows first end the typing of the current cell, since that posts it
 * and may change both the row and the flag.
 */
#include "ledger/tform68.h"

#include "core/dataset_export.h"
#include "core/dictionary_navigator.h"
#include "core/exchange_records.h"
#include "core/jpk_error_list.h"
#include "core/long_run.h"
#include "core/message_service.h"
#include "core/modal_dialog.h"
#include "core/print_service.h"
#include "core/routines.h"
#include "ledger/cit8.h"
#include "ledger/statistics_files.h"
#include "ledger/statistics_templates.h"
#include "ledger/tform69.h"
#include "platform/memtable/table_model.h"
#include "platform/os/desktop_open.h"
#include "platform/os/progress_counter.h"
#include "platform/text/text.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QFont>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTableView>
#include <QVBoxLayout>

#include <algorithm>

namespace ledger {
namespace {

namespace fs = std::filesystem;
namespace mt = platform::memtable;
namespace text = platform::text;

// Positions in Kolumny_Pozycji, used for the editable columns and the bold font; a column moved
// there must be moved here too.
enum Kolumna { LP = 0, TYTUL = 1, KWK = 2 };

// The amount column is bold, as the statement's result.
class Model_Pozycji : public mt::TableModel {
public:
    using mt::TableModel::TableModel;
    QVariant data(const QModelIndex& index, int role) const override
    {
        // The view's column is translated to the table's first, because hidden columns make the
        // two numberings differ.
        if (role == Qt::FontRole && table_column(index.column()) == KWK) {
            QFont f;
            f.setBold(true);
            return f;
        }
        return mt::TableModel::data(index, role);
    }
};

std::vector<mt::Column> Kolumny_Pozycji()
{
    auto ukryta = [](mt::Column c) {
        c.visible = false;
        return c;
    };
    // STARY_LP and STARY_TYTUL keep the saved key beside the editable one, so a renumbered row can
    // still be found in the database.
    return {mt::Column::integer("LP", "Lp"), mt::Column::text("TYTUL", 70, "Nazwa"),
            mt::Column::money("KWK", "Kwota", mt::Format::AmountEmptyWhenZero), ukryta(mt::Column::integer("STARY_LP")),
            ukryta(mt::Column::text("STARY_TYTUL", 70))};
}

// The order is fixed: entry i becomes the button named BitBtn(i+1), and the constructor connects
// the actions by the same index.
const char* const Napisy[11] = {"&Start",         "&Konta",        "&Drukuj",      "E&xcel New",
                                "Export do pliku", "Import z pliku", "Raporty Excel", "Raporty Word",
                                "Export do CIT-8", "Pomoc",          "&Wyjście"};

}  // namespace

std::string Tytul_Statystyki(const core::Stan_Wspolny& stan)
{
    // The literal has 25 characters, so 75 blanks follow it and the month's name starts at the
    // 101st character.
    return text::pad("Zestawienie Statystyczne ", 100) + core::Nazwa_Miesiaca(stan.Miesiac_Ksiegowy) + "20" +
           core::Dwie_Cyfry(stan.Rok_Ksiegowy);
}

TForm68::TForm68(Kontekst_Ksiegi& kontekst, QWidget* rodzic)
    : Okno_Z_Przebiegiem(rodzic), k_(kontekst), pozycje_(Kolumny_Pozycji()), folder_(core::Folder_Programu())
{
    setObjectName(QStringLiteral("TForm68"));
    setWindowTitle(QString::fromStdString(Tytul_Statystyki(k_.stan)));
    Dzisiaj = [] { return QDate::currentDate(); };

    siatka_ = new QTableView(this);
    siatka_->setObjectName(QStringLiteral("DBGrid1"));
    model_ = new Model_Pozycji(pozycje_, this);
    // Only the number and the title are opened for typing; KWK comes from the computation alone.
    model_->set_editable(LP);
    model_->set_editable(TYTUL);
    model_->set_save([this](int wiersz) { return Zapisz_Wiersz(wiersz); });
    siatka_->setModel(model_);
    mt::follow_cursor(siatka_, model_);
    nawigator_ = new core::Nawigator_Slownika(
        {core::Akcja_Nawigatora::Pierwszy, core::Akcja_Nawigatora::Poprzedni, core::Akcja_Nawigatora::Nastepny,
         core::Akcja_Nawigatora::Ostatni, core::Akcja_Nawigatora::Dodaj, core::Akcja_Nawigatora::Usun,
         core::Akcja_Nawigatora::Edycja, core::Akcja_Nawigatora::Zapisz, core::Akcja_Nawigatora::Cofnij,
         core::Akcja_Nawigatora::Odswiez},
        [this](core::Akcja_Nawigatora a) { Nawigacja(int(a)); }, this);
    nawigator_->setObjectName(QStringLiteral("DBNavigator1"));

    auto* grupa = new QGroupBox(QStringLiteral("Nr Zestawienia"), this);
    grupa->setObjectName(QStringLiteral("RadioGroup1"));
    auto* uklad_grupy = new QHBoxLayout(grupa);
    const char* const nazwy_wyboru[3] = {"Zestawienie Nr 1", "Nr 2", "Nr 3"};
    for (int i = 0; i < 3; ++i) {
        wybor_[i] = new QRadioButton(QString::fromUtf8(nazwy_wyboru[i]), grupa);
        wybor_[i]->setObjectName(QStringLiteral("RadioButton%1").arg(i + 1));
        uklad_grupy->addWidget(wybor_[i]);
        // Switching the choice signals twice, once for the button going off and once for the one
        // going on; only the latter counts. The test on nr_ stops a second load when
        // Wybierz_Zestawienie itself checks the button.
        connect(wybor_[i], &QRadioButton::toggled, this, [this, i](bool wlaczony) {
            if (wlaczony && nr_ != i + 1)
                Wybierz_Zestawienie(i + 1);
        });
    }
    // Loads nothing yet: nr_ is already 1, so the handler above passes over it. The first load is
    // the explicit call at the end of the constructor.
    wybor_[0]->setChecked(true);

    miesiac_ = new QSpinBox(this);
    miesiac_->setObjectName(QStringLiteral("SpinEdit1"));
    miesiac_->setRange(1, 12);
    nazwa_ = new QLabel(this);
    nazwa_->setObjectName(QStringLiteral("LabelMiesiaca"));
    connect(miesiac_, qOverload<int>(&QSpinBox::valueChanged), this,
            [this](int m) { nazwa_->setText(QString::fromStdString(core::Nazwa_Miesiaca(m))); });
    podglad_ = new QCheckBox(QStringLiteral("Podgląd wydruku"), this);
    podglad_->setObjectName(QStringLiteral("CheckBox1"));
    zalacznik_ = new QCheckBox(QStringLiteral("Dodaj CIT-8/O"), this);
    zalacznik_->setObjectName(QStringLiteral("CheckBox2"));
    zalacznik_->setChecked(true);
    connect(zalacznik_, &QCheckBox::toggled, this, [this](bool t) {
        zalacznik_->setText(t ? QStringLiteral("Dodaj CIT-8/O") : QStringLiteral("Bez CIT-8/O"));
    });
    pasek_ = new QProgressBar(this);
    pasek_->setObjectName(QStringLiteral("ProgressBar1"));
    pasek_->setRange(0, 100);
    pasek_->setValue(0);

    auto* przyciski = new QHBoxLayout;
    for (int i = 0; i < 11; ++i) {
        przyciski_[i] = new QPushButton(QString::fromUtf8(Napisy[i]), this);
        przyciski_[i]->setObjectName(QStringLiteral("BitBtn%1").arg(i + 1));
        // In a QDialog push buttons are auto-default, and Enter would press one of them; switched
        // off so that Enter does not start an action.
        przyciski_[i]->setAutoDefault(false);
        przyciski->addWidget(przyciski_[i]);
    }
    auto* gora = new QHBoxLayout;
    gora->addWidget(grupa);
    gora->addWidget(new QLabel(QStringLiteral("Miesiąc"), this));
    gora->addWidget(miesiac_);
    gora->addWidget(nazwa_, 1);
    gora->addWidget(podglad_);
    gora->addWidget(zalacznik_);
    auto* uklad = new QVBoxLayout(this);
    uklad->addLayout(gora);
    uklad->addLayout(przyciski);
    uklad->addWidget(nawigator_);
    uklad->addWidget(siatka_, 1);
    uklad->addWidget(pasek_);

    connect(przyciski_[0], &QPushButton::clicked, this, [this] { Start(); });
    connect(przyciski_[1], &QPushButton::clicked, this, [this] { Konta(); });
    connect(przyciski_[2], &QPushButton::clicked, this, [this] { Drukuj(); });
    connect(przyciski_[3], &QPushButton::clicked, this, [this] { Eksportuj(); });
    connect(przyciski_[4], &QPushButton::clicked, this, [this] { Eksportuj_Do_Pliku(); });
    connect(przyciski_[5], &QPushButton::clicked, this, [this] { Importuj_Z_Pliku(); });
    connect(przyciski_[6], &QPushButton::clicked, this, [this] { Raporty_Excel(); });
    connect(przyciski_[7], &QPushButton::clicked, this, [this] { Raporty_Word(); });
    connect(przyciski_[8], &QPushButton::clicked, this, [this] { Eksportuj_CIT8(); });
    connect(przyciski_[9], &QPushButton::clicked, this, [this] { Pomoc(); });
    connect(przyciski_[10], &QPushButton::clicked, this, &QDialog::reject);

    miesiac_->setValue(std::clamp(k_.stan.Miesiac_Ksiegowy, 1, 12));
    // Set by hand because setValue signals only a change: the range has already put the spin box
    // at 1, so for month 1 the label would stay empty.
    nazwa_->setText(QString::fromStdString(core::Nazwa_Miesiaca(miesiac_->value())));
    Wybierz_Zestawienie(1);
    resize(1000, 600);
}

TForm68::~TForm68() = default;

void TForm68::Wybierz_Zestawienie(int nr)
{
    // Must come before nr_ changes: the post goes through Zapisz_Wiersz, which writes to the
    // statement nr_ names, and the typed cell belongs to the old one.
    mt::end_cell_edit(siatka_, true);
    // A number out of range goes to the nearest statement, 0 to 1 and 7 to 3, which also keeps the
    // index into wybor_ valid.
    nr_ = std::clamp(nr, 1, 3);
    if (!wybor_[nr_ - 1]->isChecked())
        wybor_[nr_ - 1]->setChecked(true);
    // Amounts of an earlier computation go, so nothing stale is shown or printed.
    try {
        Zeruj_Kwoty_Zestawienia(k_.baza, nr_);
    } catch (const std::exception& e) {
        core::Pokaz_Blad_Bazy(e);
    }
    Czytaj_Pozycje();
}

void TForm68::Wypelnij(const std::vector<Pozycja_Zestawienia>& pozycje)
{
    pozycje_.begin_update();
    pozycje_.clear();
    // Number and title are written twice, as the visible values and as the saved key, so a freshly
    // filled row counts as saved. A position without an amount gets a null KWK, not a zero.
    for (const Pozycja_Zestawienia& p : pozycje)
        pozycje_.append_row({mt::Value(p.lp), p.tytul, p.kwk ? mt::Value(*p.kwk) : mt::Value(), mt::Value(p.lp), p.tytul});
    pozycje_.end_update();
    pozycje_.first();
}

void TForm68::Czytaj_Pozycje()
{
    // Stored amounts need not come from this window's computation, so any reload calls for a new
    // Start before the CIT-8 export.
    przeliczone_ = false;
    std::vector<Pozycja_Zestawienia> pozycje;
    try {
        platform::db::Transaction tr(k_.baza);
        pozycje = Czytaj_Pozycje_Zestawienia(tr, nr_);
    } catch (const std::exception& e) {
        core::Pokaz_Blad_Bazy(e);
    }
    // After a failed read the list is empty and the grid is cleared, so rows of another statement
    // do not stay under the new number.
    Wypelnij(pozycje);
}

std::optional<std::int64_t> TForm68::Biezace_Lp() const
{
    // Looks at the saved number, not at LP: a row saved as 5 with 7 typed and refused still
    // answers 5, and a row never saved answers nothing.
    if (pozycje_.position() < 0 || pozycje_.is_null("STARY_LP"))
        return std::nullopt;
    return pozycje_.integer("STARY_LP");
}

bool TForm68::Zapisz_Wiersz(int wiersz)
{
    const auto w = pozycje_.row(wiersz);
    const mt::Value lp = w.value("LP");
    // A new row is written once its number is typed.
    if (mt::is_null(lp))
        return true;
    Pozycja_Zestawienia nowa{std::get<std::int64_t>(lp), w.text("TYTUL"), std::nullopt};
    std::optional<std::int64_t> stary;
    if (!mt::is_null(w.value("STARY_LP")))
        stary = std::get<std::int64_t>(w.value("STARY_LP"));
    const std::string stary_tytul = w.text("STARY_TYTUL");
    try {
        Zapisz_Pozycje_Zestawienia(k_.baza, nr_, stary, stary_tytul, nowa);
    } catch (const std::exception& e) {
        core::Pokaz_Blad_Bazy(e);
        // The saved key is left as it was, so the next attempt still addresses the row the
        // database knows.
        return false;
    }
    // A new or renumbered position is not what the last computation stored.
    if (!stary || *stary != nowa.lp)
        przeliczone_ = false;
    pozycje_.move_to(wiersz);
    pozycje_.edit();
    // From here the row is known by its new key; without this a second edit after 5 became 7 would
    // still look for 5.
    pozycje_.set("STARY_LP", mt::Value(nowa.lp));
    pozycje_.set("STARY_TYTUL", nowa.tytul);
    pozycje_.post();
    return true;
}

bool TForm68::Usun_Biezaca()
{
    if (pozycje_.position() < 0)
        return false;
    if (!core::Zapytaj(Pytanie_Usun_Pozycje_Zestawienia, Tytul_Pytania_Usun_Zestawienia))
        return false;
    // A row not saved yet has nothing in the database and is only taken out of the table. For a
    // saved one the database goes first, so a refusal leaves the row in the grid.
    if (const auto lp = Biezace_Lp()) {
        try {
            Usun_Pozycje_Zestawienia(k_.baza, nr_, *lp);
        } catch (const std::exception& e) {
            core::Pokaz_Blad_Bazy(e);
            return false;
        }
    }
    pozycje_.remove();
    przeliczone_ = false;
    return true;
}

void TForm68::Nawigacja(int akcja)
{
    using A = core::Akcja_Nawigatora;
    switch (A(akcja)) {
    case A::Pierwszy: pozycje_.first(); break;
    case A::Poprzedni: pozycje_.prior(); break;
    case A::Nastepny: pozycje_.next(); break;
    case A::Ostatni: pozycje_.last(); break;
    case A::Dodaj:
        // The null STARY_LP marks the row as unsaved, and the null LP keeps Zapisz_Wiersz from
        // writing it, even when the title is typed first.
        pozycje_.append_row({mt::Value(), std::string(), mt::Value(), mt::Value(), std::string()});
        pozycje_.last();
        break;
    case A::Usun: Usun_Biezaca(); break;
    case A::Edycja:
        if (siatka_->currentIndex().isValid())
            siatka_->edit(siatka_->currentIndex());
        break;
    // A cell is posted when its typing ends; these end the typing of the current cell.
    case A::Zapisz: mt::end_cell_edit(siatka_, true); break;
    case A::Cofnij: mt::end_cell_edit(siatka_, false); break;
    case A::Odswiez: Czytaj_Pozycje(); break;
    }
}

bool TForm68::Start()
{
    // The progress callback refreshes the window during the run, so a second call could arrive
    // before the first ends.
    if (trwa_)
        return false;
    // The grid is filled anew after the run: a cell still being typed is posted, not lost.
    mt::end_cell_edit(siatka_, true);
    std::optional<std::vector<Pozycja_Zestawienia>> wynik;
    {
        std::vector<QWidget*> kontrolki(std::begin(przyciski_), std::end(przyciski_));
        // The list's type is spelled out because the pointers are of different widget classes and
        // no common type would be deduced.
        for (QWidget* w : std::initializer_list<QWidget*>{wybor_[0], wybor_[1], wybor_[2], miesiac_, podglad_,
                                                          zalacznik_, siatka_, nawigator_})
            kontrolki.push_back(w);
        // Holds the controls disabled for the length of this block. The block ends before the grid
        // gets the focus below, as a disabled widget cannot take it.
        core::Przebieg_Okna przebieg(trwa_, kontrolki);
        platform::os::Progress_Counter licznik;
        pasek_->setValue(0);
        try {
            // Called back at each step: the bar moves first, then postep() goes out, so a listener
            // sees the new value.
            wynik = Licz_Zestawienie(k_.baza, nr_, miesiac_->value(), [&] {
                pasek_->setValue(licznik.step());
                emit postep();
                core::Przebieg_Okna::Odswiez();
            }, opakowanie_);
        } catch (const core::Blad& e) {
            // Blad carries a message meant for the operator and is shown as it is; other
            // exceptions are reported as database errors.
            core::Pokaz_Blad(e.what());
        } catch (const std::exception& e) {
            core::Pokaz_Blad_Bazy(e);
        }
    }
    // On failure the grid's rows and przeliczone_ stay as they were before the computation.
    if (!wynik)
        return false;
    Wypelnij(*wynik);
    // Set only after the rows hold the result, and the one place where the flag becomes true.
    przeliczone_ = true;
    siatka_->setFocus();
    return true;
}

void TForm68::Konta()
{
    // The rules belong to the number the operator sees: a cell still being typed is posted first.
    mt::end_cell_edit(siatka_, true);
    const auto lp = Biezace_Lp();
    if (!lp)
        return;
    TForm69 okno(k_, nr_, *lp, this);
    core::Pokaz_Modalnie(okno);
    // Amounts counted by the old rules no longer fit once the editor has saved; closing it without
    // saving keeps them valid.
    if (okno.Zapisane())
        przeliczone_ = false;
}

bool TForm68::Drukuj()
{
    mt::end_cell_edit(siatka_, true);
    // The period follows the month chosen in the window, not the ledger month used in the title;
    // year 24 gives the month's name and " 2024".
    const platform::report::Parameters wlasne{
        {"od", core::Nazwa_Miesiaca(miesiac_->value()) + " 20" + core::Dwie_Cyfry(k_.stan.Rok_Ksiegowy)}};
    return core::Drukuj_Raport(k_.stan, "KgStat", pozycje_, wlasne, this);
}

std::optional<fs::path> TForm68::Eksportuj()
{
    mt::end_cell_edit(siatka_, true);
    core::Opcje_Eksportu_Zbioru o;
    o.arkusz = "Zestwienia Statystyczne";
    o.naglowek = {"Zestwienia Statystyczne"};
    o.podglad = podglad_->isChecked();
    // Grid lines go with the preview: one check box switches both.
    o.linie_siatki = o.podglad;
    return core::Eksport_Zbioru(pozycje_, o, this);
}

bool TForm68::Eksportuj_Do_Pliku()
{
    // Taken once, so the files and the message name the same day even if midnight passes between
    // them.
    const QDate dzien = Dzisiaj();
    try {
        Eksportuj_Definicje(k_.baza, nr_, folder_ / "STAT", dzien);
    } catch (const std::exception& e) {
        core::Pokaz_Blad(e.what());
        return false;
    }
    if (k_.stan.Obro != "T")
        core::Odtworz_Dzwiek("notify.wav");
    core::Pokaz_Informacje(Komunikat_Eksportu_Definicji(folder_, dzien));
    return true;
}

bool TForm68::Importuj_Z_Pliku()
{
    const fs::path stat = folder_ / "STAT";
    try {
        // The folder is made before the file dialog opens in it; a failure here ends the import
        // with nothing read.
        core::Utworz_Folder_JPK(stat);
    } catch (const std::exception& e) {
        core::Pokaz_Blad(e.what());
        return false;
    }
    const auto wybrany = core::Wybierz_Plik_Do_Otwarcia("Import z pliku", stat.string(), {"Pliki Textowe (*.TXT)"});
    if (!wybrany)
        return false;
    try {
        Importuj_Definicje(k_.baza, nr_, fs::path(*wybrany));
    } catch (const std::exception& e) {
        core::Pokaz_Blad(e.what());
        return false;
    }
    // The grid is read again from the database, which also drops the flag of the last computation.
    Czytaj_Pozycje();
    return true;
}

void TForm68::Raporty_Excel() { Wypelnij_Szablon(false); }

void TForm68::Raporty_Word() { Wypelnij_Szablon(true); }

std::optional<fs::path> TForm68::Wypelnij_Szablon(bool word)
{
    mt::end_cell_edit(siatka_, true);
    const fs::path office = folder_ / "OFFICE";
    try {
        core::Utworz_Folder_JPK(office);
    } catch (const std::exception& e) {
        core::Pokaz_Blad(e.what());
        return std::nullopt;
    }
    // Without an opener the filled copy could not be shown: say so before anything is chosen.
    if (!platform::os::desktop_open_available()) {
        core::Pokaz_Blad(word ? "Błąd! Nie udało się podłączyć do Worda." : "Błąd! Nie udało się podłączyć do Excela.");
        return std::nullopt;
    }
    const auto wybrany = core::Wybierz_Plik_Do_Otwarcia(
        word ? "Raporty Word" : "Raporty Excel", office.string(),
        {word ? "Pliki Word (*.DOC *.DOCX)" : "Pliki Excel (*.XLS *.XLSX)"});
    if (!wybrany)
        return std::nullopt;
    const fs::path szablon(*wybrany);
    // Amounts come from the grid, each under its saved number. Rows never saved are left out, and
    // an empty amount is passed as a default Money.
    std::vector<Wartosc_Pozycji> wartosci;
    for (int i = 0; i < pozycje_.count(); ++i) {
        const auto w = pozycje_.row(i);
        if (mt::is_null(w.value("STARY_LP")))
            continue;
        const mt::Value kwk = w.value("KWK");
        wartosci.push_back({std::get<std::int64_t>(w.value("STARY_LP")),
                            mt::is_null(kwk) ? platform::Money() : std::get<platform::Money>(kwk)});
    }
    std::optional<fs::path> wynik = Wypelnij_Szablon_Zestawienia(szablon, word, wartosci);
    pozycje_.first();
    return wynik;
}

bool TForm68::Eksportuj_CIT8()
{
    mt::end_cell_edit(siatka_, true);
    // Tested after the typing has ended, not before: posting a cell that turns position 5 into 7
    // clears the flag, and the export must then stop.
    if (!przeliczone_) {
        core::Pokaz_Ostrzezenie(Komunikat_Nie_Przeliczone);
        return false;
    }
    // The amounts of this window's computation, never the shared table another operator may have
    // set to 0 meanwhile.
    // Each position by the number it is saved under (a number typed and refused is not saved).
    std::vector<Pozycja_CIT8> pozycje;
    for (int i = 0; i < pozycje_.count(); ++i) {
        const auto w = pozycje_.row(i);
        if (mt::is_null(w.value("STARY_LP")))
            continue;
        const mt::Value kwk = w.value("KWK");
        pozycje.push_back({std::get<std::int64_t>(w.value("STARY_LP")),
                           mt::is_null(kwk) ? platform::Money() : std::get<platform::Money>(kwk)});
    }
    // The declaration receives the positions in rising order of saved number, whatever order the
    // grid has.
    std::sort(pozycje.begin(), pozycje.end(), [](const Pozycja_CIT8& a, const Pozycja_CIT8& b) { return a.lp < b.lp; });
    Tworz_CIT8 cit(k_.stan, folder_);
    // The same source of the date as for the exported files, so replacing Dzisiaj acts on both.
    cit.Dzisiaj = Dzisiaj;
    return cit.Zapisz(pozycje, zalacznik_->isChecked());
}

bool TForm68::Pomoc()
{
    const auto plik = core::Znajdz_Plik(folder_ / "Statystyka.docx");
    if (!plik) {
        core::Pokaz_Informacje("Brak pliku pomocy --> Statystyka.docx");
        return false;
    }
    return platform::os::open_with_desktop(*plik);
}

void TForm68::showEvent(QShowEvent* zdarzenie)
{
    QDialog::showEvent(zdarzenie);
    przyciski_[0]->setFocus();
}

void TForm68::keyPressEvent(QKeyEvent* zdarzenie)
{
    if (zdarzenie->key() == Qt::Key_Escape) {
        // Esc takes the same way out as BitBtn11, so both meet the same refusal during a run. The
        // return keeps QDialog from handling the key a second time.
        reject();
        return;
    }
    QDialog::keyPressEvent(zdarzenie);
}



}  // namespace ledger
