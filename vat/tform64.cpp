/*
 * Runs the window of the monthly VAT-7 worksheet: a month is computed into an in-memory table, its
 * amounts are corrected in the grid, and the result is summed, printed, exported or stored on
 * leaving. The worksheet object holds the table, and the grid's model and the navigator work on
 * that same table, so the actions first end an open cell edit to settle what it contains. Start
 * runs under a guard tied to the busy flag, and the other actions return at once while that flag
 * is set. Storing is left to Zamknij_VAT7, which writes only when the worksheet names a target.
 */
#include "vat/tform64.h"

#include "core/data_module.h"
#include "core/dictionary_list.h"
#include "core/dictionary_navigator.h"
#include "core/long_run.h"
#include "core/message_service.h"
#include "core/modal_dialog.h"
#include "core/print_service.h"
#include "core/routines.h"
#include "core/shared_state.h"
#include "core/view_grid.h"
#include "platform/memtable/table_model.h"
#include "platform/os/program_folder.h"
#include "platform/os/progress_counter.h"
#include "platform/text/text.h"
#include "vat/vat7_file.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QSpinBox>
#include <QTableView>
#include <QVBoxLayout>

#include <algorithm>

namespace vat {

namespace mt = platform::memtable;
namespace txt = platform::text;

namespace {

// Takes the length from the view, so the text needs no terminating zero, and reads the bytes as
// UTF-8 for the Polish letters.
QString Q(std::string_view s)
{
    return QString::fromUtf8(s.data(), qsizetype(s.size()));
}

}  // namespace

std::string Tytul_Deklaracji_VAT7(const core::Stan_Wspolny& stan)
{
    // The caption has 17 characters, so 83 blanks follow it before the month's name; a year of 24
    // ends the title in "2024".
    return txt::pad("Deklaracja VAT-7 ", 100) + core::Nazwa_Miesiaca(stan.Miesiac_Ksiegowy) + "20" +
           core::Dwie_Cyfry(stan.Rok_Ksiegowy);
}

// The worksheet is built in the initializer list, before any control, because the model and the
// navigator below are made over its table. The database and the shared state are held by reference
// and must outlive the window.
TForm64::TForm64(platform::db::Database& baza, core::Stan_Wspolny& stan, QWidget* rodzic)
    : Okno_Z_Przebiegiem(rodzic), baza_(baza), stan_(stan), arkusz_(std::make_unique<Arkusz_VAT7>(baza, stan))
{
    setObjectName(QStringLiteral("TForm64"));
    setWindowTitle(Q(Tytul_Deklaracji_VAT7(stan_)));

    miesiac_ = new QSpinBox(this);
    miesiac_->setObjectName(QStringLiteral("SpinEdit1"));
    miesiac_->setRange(0, 12);
    // A month outside the range goes to its nearer end, so 13 would show as 12. The label is then
    // filled from the edit, not from the raw month, and the two agree.
    miesiac_->setValue(std::clamp(stan_.Miesiac_Ksiegowy, 0, 12));
    nazwa_ = new QLabel(Q(core::Nazwa_Miesiaca(miesiac_->value())), this);
    nazwa_->setObjectName(QStringLiteral("Label1"));
    nazwa_->setMinimumWidth(110);
    // Connected after setValue, so the starting month never reaches this handler; the label got
    // its first text when it was made.
    connect(miesiac_, qOverload<int>(&QSpinBox::valueChanged), this,
            [this](int m) { nazwa_->setText(Q(core::Nazwa_Miesiaca(m))); });

    auto przycisk = [this](const char* nazwa, const char* napis) {
        auto* p = new QPushButton(QString::fromUtf8(napis), this);
        p->setObjectName(QString::fromLatin1(nazwa));
        // Buttons in a QDialog are auto-default, and Enter would press one of them while the user
        // is in the month edit or the grid.
        p->setAutoDefault(false);
        return p;
    };
    start_ = przycisk("BitBtn1", "&Start");
    sumuj_ = przycisk("BitBtn2", "S&umuj");
    bez_zaokraglen_ = new QCheckBox(QStringLiteral("Bez zaokrągleń do 1 zł"), this);
    bez_zaokraglen_->setObjectName(QStringLiteral("CheckBox1"));
    drukuj_ = przycisk("BitBtn3", "&Drukuj");
    eksport_ = przycisk("BitBtn4", "Export do formularza VAT-7(18)");
    wyjscie_ = przycisk("BitBtn5", "&Wyjście");

    model_ = new mt::TableModel(arkusz_->Tabela(), this);
    // Only the amounts are typed; titles and positions stay as the row table gives them.
    model_->set_editable(arkusz_->Tabela().require_column("pods"));
    model_->set_editable(arkusz_->Tabela().require_column("kwov"));
    connect(model_, &mt::TableModel::edit_refused, this, [](int, int, const QString& wpisane) {
        core::Pokaz_Blad("Niepoprawna wartość: " + wpisane.toStdString() + " ... !!!");
    });
    siatka_ = core::Utworz_Siatke(model_, this);
    siatka_->setSelectionBehavior(QAbstractItemView::SelectItems);
    siatka_->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                             QAbstractItemView::AnyKeyPressed);
    siatka_->setMinimumSize(760, 420);
    nawigator_ = core::Utworz_Nawigator(arkusz_->Tabela(), this);
    pasek_ = new QProgressBar(this);
    pasek_->setObjectName(QStringLiteral("ProgressBar1"));
    pasek_->setRange(0, 100);
    pasek_->setValue(0);
    pasek_->hide();

    auto* gora = new QHBoxLayout;
    gora->addWidget(new QLabel(QStringLiteral("Miesiąc"), this));
    gora->addWidget(miesiac_);
    gora->addWidget(nazwa_);
    gora->addWidget(start_);
    gora->addWidget(sumuj_);
    gora->addWidget(bez_zaokraglen_);
    gora->addStretch();
    auto* dol = new QHBoxLayout;
    dol->addWidget(nawigator_);
    dol->addWidget(drukuj_);
    dol->addWidget(eksport_);
    dol->addStretch();
    dol->addWidget(wyjscie_);
    auto* uklad = new QVBoxLayout(this);
    uklad->addLayout(gora);
    uklad->addWidget(pasek_);
    uklad->addWidget(siatka_, 1);
    uklad->addLayout(dol);

    connect(start_, &QPushButton::clicked, this, [this] { Start(); });
    connect(sumuj_, &QPushButton::clicked, this, [this] { Sumuj(); });
    connect(drukuj_, &QPushButton::clicked, this, [this] { Drukuj(); });
    connect(eksport_, &QPushButton::clicked, this, [this] { Eksportuj(); });
    // Eksportuj copies this member at the time of each export, so a clock put in after
    // construction takes effect.
    Dzisiaj = [] { return QDate::currentDate(); };
    connect(wyjscie_, &QPushButton::clicked, this, [this] { Zamknij_VAT7(); });
    start_->setFocus();
}

TForm64::~TForm64() = default;

bool TForm64::Dzwieki() const
{
    // Only "T", in either case and with blanks around it allowed, silences the window; an empty
    // field leaves the sounds on.
    return txt::upper(txt::trim(stan_.Obro.str())) != "T";
}

void TForm64::showEvent(QShowEvent* zdarzenie)
{
    QDialog::showEvent(zdarzenie);
    start_->setFocus();
}

void TForm64::Ostrzez_O_Proporcji(bool bez_proporcji)
{
    if (!bez_proporcji)
        return;
    if (Dzwieki())
        core::Odtworz_Dzwiek("mail.wav");
    core::Pokaz_Ostrzezenie(Komunikat_Braku_Proporcji);
}

// Computes the chosen month into the worksheet. Errors are only noted inside the inner block and
// shown after it, when the guard is gone and the window can be used again. A failed run returns
// before the focus, the closing sound and the proportion warning.
void TForm64::Start()
{
    if (trwa_)
        return;
    // The typed text is dropped, not posted, since the run computes the table anew.
    mt::end_cell_edit(siatka_, false);
    bool bez_proporcji = false;
    std::string blad;
    bool blad_bazy = false;
    {
        core::Przebieg_Okna przebieg(trwa_, {miesiac_, start_, sumuj_, bez_zaokraglen_, drukuj_, eksport_, wyjscie_,
                                             siatka_, nawigator_});
        platform::os::Progress_Counter licznik;
        pasek_->setValue(0);
        pasek_->show();
        try {
            // The worksheet calls this back while it computes. The refresh comes last, so the
            // bar's new value can be painted although the computation still holds this thread.
            bez_proporcji = arkusz_->Start(miesiac_->value(), bez_zaokraglen_->isChecked(), [&] {
                pasek_->setValue(licznik.step());
                if (Postep)
                    Postep();
                core::Przebieg_Okna::Odswiez();
            });
        } catch (const platform::db::DbError& e) {
            // The kind of error is kept beside its text, because the choice between the two
            // message functions is made after the handler has ended.
            blad = e.what();
            blad_bazy = true;
        } catch (const std::exception& e) {
            blad = e.what();
            // An empty text means success further down, so an exception without a message is given
            // one here.
            if (blad.empty())
                blad = "Błąd obliczenia deklaracji VAT-7 ... !!!";
        }
        pasek_->hide();
    }
    if (!blad.empty()) {
        if (blad_bazy)
            core::Pokaz_Blad_Bazy(blad);
        else
            core::Pokaz_Blad(blad);
        return;
    }
    siatka_->setFocus();
    // With no rows there is no cell (0, 0) to make current.
    if (model_->rowCount() > 0)
        siatka_->setCurrentIndex(model_->index(0, 0));
    if (Dzwieki())
        core::Odtworz_Dzwiek("notify.wav");
    Ostrzez_O_Proporcji(bez_proporcji);
}

void TForm64::Sumuj()
{
    if (trwa_)
        return;
    // The open cell is posted first so that its amount counts in the sums. The rounding choice is
    // the check box as it stands now, which may differ from the one the last Start used.
    mt::end_cell_edit(siatka_, true);
    Ostrzez_O_Proporcji(arkusz_->Sumuj(bez_zaokraglen_->isChecked()));
}

void TForm64::Drukuj()
{
    if (trwa_)
        return;
    mt::end_cell_edit(siatka_, true);
    // The print names the month it shows: that of the last "&Start", not where the edit now stands.
    const int m = arkusz_->Miesiac_Obliczony().value_or(miesiac_->value());
    // The report prints a table the worksheet prepares for it, not the one in the grid; the
    // variable keeps it alive until the print call returns.
    const auto wydruk = arkusz_->Tabela_Wydruku();
    // For month 3 of year 24 the parameter is "  za ", the name of month 3 and " 2024".
    core::Drukuj_Raport(stan_, "Vat7", *wydruk,
                        {{"kto", "  za " + core::Nazwa_Miesiaca(m) + " 20" + core::Dwie_Cyfry(stan_.Rok_Ksiegowy)}},
                        this);
}

// Returns false when a run is in progress, otherwise the file writer's own result. The cell being
// typed is posted first, so the file carries its amount.
bool TForm64::Eksportuj()
{
    if (trwa_)
        return false;
    mt::end_cell_edit(siatka_, true);
    Tworz_VAT7 plik(stan_, platform::os::program_folder());
    plik.Dzisiaj = Dzisiaj;
    return plik.Zapisz(*arkusz_);
}

// Without a target for storing the window simply closes; with closed books it shows a notice and
// closes; otherwise it writes first. A failed write returns before done, which keeps the worksheet
// on screen for another try.
void TForm64::Zamknij_VAT7()
{
    if (trwa_)
        return;
    mt::end_cell_edit(siatka_, true);
    if (arkusz_->Cel_Zapisu()) {
        // Trimming makes a field of blanks count as empty, that is, as books still open.
        const std::string d2 = txt::trim(stan_.Setup.d2);
        if (!d2.empty()) {
            // Closed books keep the card as it is; the worksheet was only looked at.
            core::Pokaz_Informacje(core::Komunikat_Ksiag_Zamknietych(d2));
        } else {
            try {
                arkusz_->Zapisz();
            } catch (const std::exception& e) {
                core::Pokaz_Blad(std::string(Komunikat_Niezapisanej_Karty_VAT7) + "\r" + e.what());
                return;
            }
        }
    }
    QDialog::done(QDialog::Accepted);
}

// Esc is handled here and not passed on, because QDialog would reject the dialog and skip the
// storing. The count is never reset: after a failed write the next Esc tries to leave again at
// once. Presses during a run are not counted.
void TForm64::keyPressEvent(QKeyEvent* zdarzenie)
{
    if (zdarzenie->key() == Qt::Key_Escape) {
        if (trwa_)
            return;
        if (++esc_ == 1)
            start_->setFocus();
        else
            Zamknij_VAT7();
        return;
    }
    QDialog::keyPressEvent(zdarzenie);
}



void Otworz_TForm64(core::TDataModule1& dm, QWidget* rodzic)
{
    // The window lives on the stack, so it is destroyed when the modal call returns; an exception
    // from its constructor goes on to the caller.
    TForm64 okno(dm.IBDatabase1(), dm.Stan(), rodzic);
    core::Pokaz_Modalnie(okno);
}

}  // namespace vat
