/*
 * Runs the turnover and balance statement window: it reads the conditions from the fields, has
 * zestawienie_ compute the rows into its table, and shows that table in the grid for printing,
 * export or opening a row's card. Long work runs under a Przebieg_Okna guard tied to trwa_, and
 * the handlers test that flag so nothing starts inside a running job. Keys come in through the
 * event filter or keyPressEvent and meet in Klawisz. Leaving the account field checks the account,
 * and leaving a range field normalizes its code.
 */
#include "settlements/tform55.h"

#include "core/dictionary_navigator.h"
#include "core/exchange_records.h"
#include "core/field_leave.h"
#include "core/grid_export.h"
#include "core/long_run.h"
#include "core/modal_dialog.h"
#include "core/view_grid.h"
#include "ledger/key_preview.h"
#include "platform/memtable/table_model.h"
#include "platform/text/text.h"
#include "settlements/balance_statement_output.h"
#include "settlements/prefix_account_check.h"
#include "settlements/tform58.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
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

// The buttons in the order of the window: objectName, caption.
const char* const Przyciski_Okna[][2] = {
    {"BitBtn1", "&Start"},        {"BitBtn2", "&Drukuj"},     {"BitBtn3", "D&rukuj Salda"},
    {"BitBtn6", "&Nota Saldowa"}, {"BitBtn4", "&Export Excel"}, {"BitBtn5", "E&xcel New"},
    {"BitBtn7", "&ZPK [F10]"},    {"BitBtn8", "&Wyjście"},
};

// `dlugosc` limits the number of characters; Qt cuts a longer starting text to it, so `wartosc`
// has to fit.
QLineEdit* Pole(const char* nazwa, const char* wartosc, int dlugosc, QWidget* rodzic)
{
    auto* p = new QLineEdit(QString::fromUtf8(wartosc), rodzic);
    p->setObjectName(QString::fromUtf8(nazwa));
    p->setMaxLength(dlugosc);
    return p;
}

}  // namespace

// The context is kept by reference and zestawienie_ is built from its database and state, so the
// context must outlive the window.
TForm55::TForm55(Kontekst_Rozrachunkow& kontekst, QWidget* rodzic)
    : Okno_Z_Przebiegiem(rodzic), Folder_Programu(core::Folder_Programu()), k_(kontekst), zestawienie_(kontekst.baza, kontekst.stan)
{
    setObjectName(QStringLiteral("TForm55"));
    setWindowTitle(Q(Tytul_Zestawienia_Rozrachunkow(k_.stan)));
    tresc_noty_.fill("...");

    konto_ = Pole("Edit1", "201", 25, this);
    // Room for 26 of the wide letter W, one more than the 25 characters the field accepts.
    konto_->setMinimumWidth(konto_->fontMetrics().horizontalAdvance(QString(26, QChar('W'))));
    nazwa_ = new QLabel(this);
    nazwa_->setObjectName(QStringLiteral("Label6"));
    nazwa_->setMinimumWidth(300);
    od_salda_ = Pole("MaskEdit1", "0", 20, this);
    do_salda_ = Pole("MaskEdit2", "999999999", 20, this);
    per_saldo_ = new QCheckBox(QStringLiteral("PerSaldo"), this);
    per_saldo_->setObjectName(QStringLiteral("CheckBox1"));
    zakres_ = new QCheckBox(QStringLiteral("Zakres"), this);
    zakres_->setObjectName(QStringLiteral("CheckBox2"));
    od_nr_etykieta_ = new QLabel(QStringLiteral("od Nr"), this);
    do_nr_etykieta_ = new QLabel(QStringLiteral("do Nr"), this);
    od_nr_ = Pole("MaskEdit3", "0", 5, this);
    do_nr_ = Pole("MaskEdit4", "ZZZZZ", 5, this);
    auto* format = new QGroupBox(QStringLiteral("Format Wydruku"), this);
    format->setObjectName(QStringLiteral("RadioGroup1"));
    format_ = format;
    auto* uklad_formatu = new QVBoxLayout(format);
    // The radio buttons are stored in the order of Formaty_Wydruku_Rozrachunkow, because
    // Format_Wydruku uses a button's position as the index of its name.
    for (const std::string& f : Formaty_Wydruku_Rozrachunkow) {
        auto* r = new QRadioButton(Q(f), format);
        uklad_formatu->addWidget(r);
        formaty_.push_back(r);
    }
    formaty_.front()->setChecked(true);
    podglad_ = new QCheckBox(QStringLiteral("Podgląd wydruku"), this);
    podglad_->setObjectName(QStringLiteral("CheckBox4"));
    pasek_ = new QProgressBar(this);
    pasek_->setObjectName(QStringLiteral("ProgressBar1"));
    pasek_->setRange(0, 100);
    pasek_->hide();

    // The model shows the statement's own table rather than a copy, so Start, the navigator and
    // the card all work on the same rows and the same current row.
    auto* model = new mt::TableModel(zestawienie_.Tabela(), this);
    siatka_ = core::Utworz_Siatke(model, this);
    using A = core::Akcja_Nawigatora;
    nawigator_ = new core::Nawigator_Slownika(
        {A::Pierwszy, A::Poprzedni, A::Nastepny, A::Ostatni, A::Usun},
        [this](A akcja) {
            // Moving or deleting during a run would change the table while it is being filled or
            // printed.
            if (trwa_)
                return;
            mt::Table& t = zestawienie_.Tabela();
            switch (akcja) {
            case A::Pierwszy: t.first(); break;
            case A::Poprzedni: t.prior(); break;
            case A::Nastepny: t.next(); break;
            case A::Ostatni: t.last(); break;
            case A::Usun: zestawienie_.Usun_Biezacy(); break;
            default: break;
            }
        },
        this);
    nawigator_->setObjectName(QStringLiteral("DBNavigator1"));

    auto* przyciski = new QHBoxLayout;
    for (const auto& [nazwa, napis] : Przyciski_Okna) {
        auto* b = new QPushButton(QString::fromUtf8(napis), this);
        b->setObjectName(QString::fromUtf8(nazwa));
        // No button is the dialog's default: Enter belongs to the card.
        b->setAutoDefault(false);
        b->setDefault(false);
        przyciski->addWidget(b);
        przyciski_.push_back(b);
    }
    // Without a registered chart-of-accounts picker the button stays disabled. F10 does not go
    // through the button, so ZPK tests for the picker again.
    Przycisk("BitBtn7")->setEnabled(k_.Ma_Wybierak(core::Slownik::Plan_Kont));
    connect(Przycisk("BitBtn1"), &QPushButton::clicked, this, [this] { Start(); });
    connect(Przycisk("BitBtn2"), &QPushButton::clicked, this, [this] { Drukuj(); });
    connect(Przycisk("BitBtn3"), &QPushButton::clicked, this, [this] { Drukuj_Salda(); });
    connect(Przycisk("BitBtn6"), &QPushButton::clicked, this, [this] { Nota_Saldowa(); });
    connect(Przycisk("BitBtn4"), &QPushButton::clicked, this, [this] { Eksport_Excel(); });
    connect(Przycisk("BitBtn5"), &QPushButton::clicked, this, [this] { Eksport_Nowy(); });
    connect(Przycisk("BitBtn7"), &QPushButton::clicked, this, [this] { ZPK(); });
    connect(Przycisk("BitBtn8"), &QPushButton::clicked, this, &QDialog::reject);
    connect(zakres_, &QCheckBox::toggled, this, [this] { Zakres_Zmieniony(); });
    // A double click opens the card only if the event filter has noted a mouse press on the grid
    // since the last card closed.
    connect(siatka_, &QTableView::doubleClicked, this, [this] {
        if (nacisnieto_siatke_)
            Otworz_Karte();
    });

    auto* gora = new QGridLayout;
    gora->addWidget(new QLabel(QStringLiteral("Konto"), this), 0, 0);
    gora->addWidget(konto_, 0, 1);
    gora->addWidget(nazwa_, 0, 2, 1, 4);
    gora->addWidget(od_salda_, 1, 1);
    gora->addWidget(new QLabel(QStringLiteral("<= saldo <="), this), 1, 2);
    gora->addWidget(do_salda_, 1, 3);
    gora->addWidget(per_saldo_, 1, 4);
    gora->addWidget(zakres_, 2, 0);
    gora->addWidget(od_nr_etykieta_, 2, 1);
    gora->addWidget(od_nr_, 2, 2);
    gora->addWidget(do_nr_etykieta_, 2, 3);
    gora->addWidget(do_nr_, 2, 4);
    gora->addWidget(format_, 0, 6, 3, 1);
    gora->addWidget(podglad_, 2, 5);
    gora->setColumnStretch(5, 1);
    auto* dol = new QHBoxLayout;
    dol->addWidget(nawigator_);
    dol->addWidget(pasek_, 1);
    auto* uklad = new QVBoxLayout(this);
    uklad->addLayout(gora);
    uklad->addWidget(siatka_, 1);
    uklad->addLayout(dol);
    uklad->addLayout(przyciski);
    resize(1200, 680);

    // The toggled signal comes only on a change, so the starting visibility has to be set once by
    // hand.
    Zakres_Zmieniony();
    // The statement calls this while it computes. The bar gets its new value before the window is
    // refreshed, otherwise the screen would lag one step behind.
    zestawienie_.Postep = [this](int pozycja) {
        pasek_->setValue(pozycja);
        emit postep(pozycja);
        core::Przebieg_Okna::Odswiez();
    };
    ledger::Wlacz_Podglad_Klawiszy(this);
}

TForm55::~TForm55() = default;

// Gives null for an unknown name. The constructor uses the result directly, so the names there
// must match Przyciski_Okna.
QPushButton* TForm55::Przycisk(const char* nazwa) const
{
    return findChild<QPushButton*>(QString::fromUtf8(nazwa));
}

// The list handed to the run guard. A new input control belongs here too, or it stays outside the
// guard during a run.
std::vector<QWidget*> TForm55::Kontrolki() const
{
    std::vector<QWidget*> k(przyciski_.begin(), przyciski_.end());
    for (QWidget* w : std::initializer_list<QWidget*>{konto_, od_salda_, do_salda_, per_saldo_, zakres_, od_nr_,
                                                      do_nr_, format_, podglad_, siatka_, nawigator_})
        k.push_back(w);
    return k;
}

// A call made while another job runs is dropped, not queued. The guard lasts exactly as long as
// `praca`, including when it throws.
void TForm55::W_Przebiegu(const std::function<void()>& praca)
{
    if (trwa_)
        return;
    core::Przebieg_Okna przebieg(trwa_, Kontrolki());
    praca();
}

// Hiding keeps the typed codes: Parametry still passes them on, and `zakres` tells whether the
// range was switched on.
void TForm55::Zakres_Zmieniony()
{
    const bool z = zakres_->isChecked();
    for (QWidget* w : std::initializer_list<QWidget*>{od_nr_etykieta_, od_nr_, do_nr_etykieta_, do_nr_})
        w->setVisible(z);
}

// The balance limits travel as raw text; Start of the statement judges them and reports the faulty
// one by number.
Parametry_Zestawienia_Rozrachunkow TForm55::Parametry() const
{
    Parametry_Zestawienia_Rozrachunkow p;
    p.konto = konto_->text().toStdString();
    p.od_salda = od_salda_->text().toStdString();
    p.do_salda = do_salda_->text().toStdString();
    p.per_saldo = per_saldo_->isChecked();
    p.zakres = zakres_->isChecked();
    p.od_nr = od_nr_->text().toStdString();
    p.do_nr = do_nr_->text().toStdString();
    return p;
}

std::string TForm55::Format_Wydruku() const
{
    for (std::size_t i = 0; i < formaty_.size(); ++i)
        if (formaty_[i]->isChecked())
            return Formaty_Wydruku_Rozrachunkow[i];
    // Reached only when no radio button is checked; the first format then serves as the default.
    return Formaty_Wydruku_Rozrachunkow.front();
}

void TForm55::showEvent(QShowEvent* zdarzenie)
{
    QDialog::showEvent(zdarzenie);
    // This also runs when the window returns from a card, so the focus goes back to the account
    // and not to the grid.
    if (!trwa_)
        konto_->setFocus();
}

// Has its own guard instead of W_Przebiegu because the result decides the focus afterwards. The
// inner block ends the guard first, since Qt gives no focus to a disabled widget.
void TForm55::Start()
{
    if (trwa_)
        return;
    Zestawienie_Rozrachunkow::Wynik wynik = Zestawienie_Rozrachunkow::Wynik::Pominiety;
    int bledna = 0;
    {
        core::Przebieg_Okna przebieg(trwa_, Kontrolki());
        pasek_->setValue(0);
        pasek_->show();
        wynik = zestawienie_.Start(Parametry(), &bledna);
        pasek_->setValue(100);
        pasek_->hide();
    }
    // For a faulty limit, number 2 leads to the upper field and any other number to the lower one.
    // A computed statement moves the focus to the grid, ready for Enter; other results leave it
    // where it is.
    switch (wynik) {
    case Zestawienie_Rozrachunkow::Wynik::Bledna_Granica:
        (bledna == 2 ? do_salda_ : od_salda_)->setFocus();
        break;
    case Zestawienie_Rozrachunkow::Wynik::Policzony:
        siatka_->setFocus();
        break;
    default:
        break;
    }
}

void TForm55::Drukuj()
{
    W_Przebiegu([this] { Drukuj_Zestawienie_Rozrachunkow(zestawienie_, Szablon_Zestawienia_Rozrachunkow(Format_Wydruku()), this); });
}

// Uses the fixed template Szablon_Sald, so the chosen print format has no effect here.
void TForm55::Drukuj_Salda()
{
    W_Przebiegu([this] { Drukuj_Zestawienie_Rozrachunkow(zestawienie_, Szablon_Sald, this); });
}

void TForm55::Nota_Saldowa()
{
    W_Przebiegu([this] { Drukuj_Noty(zestawienie_, k_.stan, Folder_Programu, tresc_noty_, this); });
}

void TForm55::Eksport_Excel()
{
    // The grid description is taken from the widget at this moment, so the export starts from the
    // view as it now stands.
    W_Przebiegu([this] { Eksportuj_Zestawienie_Rozrachunkow(zestawienie_, core::Siatka_Z_Widoku(*siatka_)); });
}

void TForm55::Eksport_Nowy()
{
    W_Przebiegu([this] {
        Eksportuj_Zestawienie_Rozrachunkow_Nowe(zestawienie_, windowTitle().toStdString(), podglad_->isChecked(), this);
    });
}

void TForm55::ZPK()
{
    const auto it = k_.Wybieraki.find(core::Slownik::Plan_Kont);
    if (trwa_ || it == k_.Wybieraki.end())
        return;
    // A copy of the opener is held for the call, so a change to the picker map while the picker is
    // open cannot destroy the running function.
    const ledger::Otwieracz_Wybieraka otworz = it->second;
    core::Otworz_Wybierak(k_.stan, Numer, *this, [&] { otworz(this); });
}

void TForm55::Wykonaj_ZPK()
{
    // The account is read before the picker is closed, while its current row is still there to
    // ask. With no picker in use only the focus moves.
    if (core::Wybierak* w = core::Wybierak_W_Uzyciu()) {
        konto_->setText(Q(w->Pole("KONTO")));
        w->Zamknij();
    }
    konto_->setFocus();
}

void TForm55::Fokus_Po_Wyjsciu()
{
    konto_->setFocus();
}

// Enter and double click both end here. If the statement cannot prepare a card, the window stays
// visible and nothing opens.
void TForm55::Otworz_Karte()
{
    if (trwa_ || !zestawienie_.Przygotuj_Karte())
        return;
    hide();
    {
        // The inner block destroys the card before this window is shown again.
        TForm58 karta(k_, this);
        core::Pokaz_Modalnie(karta);
    }
    // Makes the next double click depend on a fresh press on the grid; Enter does not look at this
    // flag.
    nacisnieto_siatke_ = false;
    show();
}

// A blank account is not checked and leaves the previous name on the label. Otherwise the label
// takes the description from the check, even when the account is wrong.
void TForm55::Opusc_Konto()
{
    if (trwa_ || sprawdzanie_ || text::trim(konto_->text().toStdString()).empty())
        return;
    // A message box of the check takes the focus; that is no second leaving.
    sprawdzanie_ = true;
    const Konto_Prefiksu k = Sprawdz_Konto_Prefiksu(k_.baza, k_.stan, konto_->text().toStdString());
    sprawdzanie_ = false;
    nazwa_->setText(Q(k.opis));
    // Waits until the current focus change is finished, because a setFocus made here could be
    // overridden by it. Tying the timer to konto_ cancels it if the field is destroyed first.
    if (!k.poprawne)
        QTimer::singleShot(0, konto_, [this] { konto_->setFocus(); });
}

void TForm55::Opusc_Kod(QLineEdit* pole)
{
    pole->setText(Q(Normuj_Kod_Zakresu(pole->text().toStdString())));
}


// True means the key is used up. Enter and F10 count as used even when a run or an absent row
// keeps them from doing anything.
bool TForm55::Klawisz(int klawisz)
{
    switch (klawisz) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        Otworz_Karte();
        return true;
    case Qt::Key_F10:
        ZPK();
        return true;
    case Qt::Key_Escape:
        // During a run Esc is swallowed: passed on, it would reach QDialog and close the window in
        // the middle of the work.
        if (!trwa_)
            reject();
        return true;
    default:
        return false;
    }
}

bool TForm55::eventFilter(QObject* obiekt, QEvent* zdarzenie)
{
    // Leaving a field is only observed here; the event still goes on to the widget, which needs it
    // to give up the focus.
    if (core::Pole_Opuszczone(zdarzenie)) {
        if (obiekt == konto_)
            Opusc_Konto();
        else if (obiekt == od_nr_ || obiekt == do_nr_)
            Opusc_Kod(static_cast<QLineEdit*>(obiekt));
    }
    switch (zdarzenie->type()) {
    case QEvent::KeyPress: {
        auto* k = static_cast<QKeyEvent*>(zdarzenie);
        // Holding Enter down sends repeats, and these are swallowed so that one long press opens
        // one card.
        if (k->isAutoRepeat() && (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter))
            return true;
        // A filter runs before the widget's own handler, so Enter opens the card even when the
        // focus is in a text field or on the grid.
        if (Klawisz(k->key()))
            return true;
        break;
    }
    case QEvent::MouseButtonPress:
        // Mouse events of a table view arrive at its viewport, not at the view itself, hence the
        // comparison with the viewport.
        if (obiekt == siatka_->viewport())
            nacisnieto_siatke_ = true;
        break;
    default:
        break;
    }
    return QDialog::eventFilter(obiekt, zdarzenie);
}

void TForm55::keyPressEvent(QKeyEvent* zdarzenie)
{
    // Handles keys delivered to the dialog itself; those Klawisz does not use keep QDialog's
    // normal behaviour.
    if (!Klawisz(zdarzenie->key()))
        QDialog::keyPressEvent(zdarzenie);
}

void Otworz_TForm55(Kontekst_Rozrachunkow& kontekst, QWidget* rodzic)
{
    // The window lives on the stack, so its statement and rows are freed when the modal call
    // returns, and each opening starts with the default conditions.
    TForm55 okno(kontekst, rodzic);
    core::Pokaz_Modalnie(okno);
}

}  // namespace settlements
