/*
 * Shows the VAT register view: it takes an account and a month, has licz_ fill the table rejestr_,
 * and shows that table in a grid that can be printed, exported or handed to the JPK_VAT side. The
 * constructor creates both sets of controls, and Tryb_JPK swaps which set is visible. Calculation,
 * printing and the exports run under core::Przebieg_Okna, which is given trwa_ and the controls;
 * the other actions test trwa_ to stay out of a run in progress. Registers come from the picker
 * TForm13, which calls back into Wykonaj_VAT. Esc and F12 are caught ahead of the controls by
 * eventFilter.
 */
#include "vat/tform63.h"

#include "core/data_module.h"
#include "core/dictionary_navigator.h"
#include "core/field_leave.h"
#include "core/grid_export.h"
#include "core/jpk_error_list.h"
#include "core/long_run.h"
#include "core/message_service.h"
#include "core/modal_dialog.h"
#include "core/routines.h"
#include "core/view_grid.h"
#include "platform/memtable/table_model.h"
#include "platform/os/desktop_open.h"
#include "platform/text/text.h"
#include "vat/tform13.h"
#include "vat/vat_register_outputs.h"

#include <QCheckBox>
#include <QEvent>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTableView>
#include <QVBoxLayout>

#include <algorithm>

namespace vat {
namespace {

namespace text = platform::text;

// The length is passed on because a string_view need not end in a zero byte.
QString Q(std::string_view s)
{
    return QString::fromUtf8(s.data(), qsizetype(s.size()));
}

QLabel* Etykieta_Nazwana(const char* nazwa, const char* napis, QWidget* rodzic)
{
    auto* l = new QLabel(QString::fromUtf8(napis), rodzic);
    l->setObjectName(QString::fromUtf8(nazwa));
    return l;
}

// A radio group with its items, on its first item.
QGroupBox* Grupa(const char* nazwa, const char* tytul, std::initializer_list<const char*> pozycje, QWidget* rodzic)
{
    auto* g = new QGroupBox(QString::fromUtf8(tytul), rodzic);
    g->setObjectName(QString::fromUtf8(nazwa));
    auto* u = new QVBoxLayout(g);
    bool pierwsza = true;
    for (const char* p : pozycje) {
        auto* r = new QRadioButton(QString::fromUtf8(p), g);
        r->setChecked(pierwsza);
        pierwsza = false;
        u->addWidget(r);
    }
    return g;
}

// The padding to 100 characters pushes the month and year to the right of the caption. The year is
// stored without its century: 24 gives "2024".
std::string Tytul_Okna(const core::Stan_Wspolny& stan)
{
    return text::pad("Wydruk Rejestrów VAT ", 100) + core::Nazwa_Miesiaca(stan.Miesiac_Ksiegowy) + "20" +
           core::Dwie_Cyfry(stan.Rok_Ksiegowy);
}

}  // namespace

TForm63::TForm63(core::TDataModule1& dm, QWidget* rodzic, Zegar zegar)
    : QDialog(rodzic), dm_(dm), zegar_(zegar ? std::move(zegar) : Zegar(&QDate::currentDate)), folder_(dm.Folder()),
      licz_(dm.IBDatabase1(), dm.Stan(), rejestr_)
{
    setObjectName(QStringLiteral("TForm63"));
    const core::Stan_Wspolny& stan = dm_.Stan();
    setWindowTitle(Q(Tytul_Okna(stan)));

    // --- ordinary controls
    auto* etykieta_konta = Etykieta_Nazwana("Label1", "KONTO", this);
    konto_ = new QLineEdit(this);
    konto_->setObjectName(QStringLiteral("Edit1"));
    konto_->setMaxLength(25);
    nazwa_ = Etykieta_Nazwana("Label2", "", this);
    nazwa_->setMinimumWidth(260);
    auto* etykieta_miesiaca = Etykieta_Nazwana("Label3", "za miesiąc", this);
    miesiac_ = new QSpinBox(this);
    miesiac_->setObjectName(QStringLiteral("Edit4"));
    miesiac_->setRange(0, 12);
    nazwa_miesiaca_ = Etykieta_Nazwana("Label4", "", this);
    // Connected before the first setValue, but that alone is not enough. A new spin box already
    // holds 0, so setting month 0 changes nothing and emits no signal; the explicit setText two
    // lines below fills the label in that case too.
    connect(miesiac_, &QSpinBox::valueChanged, this,
            [this](int m) { nazwa_miesiaca_->setText(Q(core::Nazwa_Miesiaca(m))); });
    miesiac_->setValue(std::clamp(stan.Miesiac_Ksiegowy, 0, 12));
    nazwa_miesiaca_->setText(Q(core::Nazwa_Miesiaca(miesiac_->value())));

    auto przycisk = [this](const char* nazwa, const char* napis) {
        auto* b = new QPushButton(QString::fromUtf8(napis), this);
        b->setObjectName(QString::fromUtf8(nazwa));
        // Keeps Enter in an edit field from pressing one of the dialog's buttons.
        b->setAutoDefault(false);
        return b;
    };
    auto* start = przycisk("BitBtn1", "&Start");
    auto* rejvat = przycisk("BitBtn6", "&RejVAT [F12]");
    auto* wyjscie = przycisk("BitBtn7", "&Wyjście");
    auto* drukuj1 = przycisk("BitBtn2", "&Drukuj(1)");
    auto* drukuj2 = przycisk("BitBtn3", "Dr&ukuj(2)");
    auto* eksport = przycisk("BitBtn4", "&Export Excel");
    auto* excel_new = przycisk("BitBtn9", "E&xcel New");
    auto* format = Grupa("RadioGroup1", "Format Wydruku", {"A3 ciągły", "A3 pojedynczy"}, this);
    // Grupa checks the first item; this moves the choice to "A3 pojedynczy", and the radio buttons
    // of one parent exclude each other, so "A3 ciągły" is cleared. Format_Wydruku falls back on
    // the entry with the same index 1.
    format->findChildren<QRadioButton*>().at(1)->setChecked(true);
    auto* maly = new QCheckBox(QStringLiteral("Wydruk mały"), this);
    maly->setObjectName(QStringLiteral("CheckBox1"));
    auto* podglad = new QCheckBox(QStringLiteral("Podgląd wydruku"), this);
    podglad->setObjectName(QStringLiteral("CheckBox2"));
    rejvat->setEnabled(Ma_Wybierak());

    // --- JPK mode
    auto* jpk = new QCheckBox(QStringLiteral("Export do JPK_VAT"), this);
    jpk->setObjectName(QStringLiteral("CheckBox3"));
    auto* start_jpk = przycisk("BitBtn5", "&Start JPK_VAT");
    auto* podglad_jpk = przycisk("BitBtn8", "&Podgląd JPK_VAT");
    auto* bledy = new QCheckBox(QStringLiteral("Pokaż błędy JPK_VAT"), this);
    bledy->setObjectName(QStringLiteral("CheckBox4"));
    memo_ = new QPlainTextEdit(this);
    memo_->setObjectName(QStringLiteral("Memo1"));
    memo_->setReadOnly(true);
    memo_->hide();

    // The declaration's controls: created here, read by the JPK_V7M writers.
    auto* zaokraglenie = new QCheckBox(QStringLiteral("Zaokraglenie do 1 gr"), this);
    zaokraglenie->setObjectName(QStringLiteral("CheckBox5"));
    auto* nadwyzka = new QLineEdit(QStringLiteral("0"), this);
    nadwyzka->setObjectName(QStringLiteral("Edit2"));
    auto* etykieta_nadwyzki = Etykieta_Nazwana("Label5", "Kwota nadwyżki z poprzedniej deklaracji", this);
    auto* etykieta_pola = Etykieta_Nazwana("Label6", "pole 39 (VAT-7)", this);
    auto* grupa2 = Grupa("RadioGroup2", "Nadwyżka podatku naliczonego nad należnym",
                         {"Przeniesienie na następny m-c", "Zwrot na rachunek"}, this);
    auto* panel3 = new QFrame(this);
    panel3->setObjectName(QStringLiteral("Panel3"));
    auto* grupa3 = Grupa("RadioGroup3", "Rodzaj rachunku", {"na rachunek VAT podatnika", "na rachunek rozliczeniowy"},
                         panel3);
    auto* grupa4 = Grupa("RadioGroup4", "w terminie dni",
                         {"26 dni (art. 87 ust. 6)", "60 dni (art. 87 ust. 2)", "180 dni (art. 87 ust. 5a)"}, panel3);
    auto* u3 = new QHBoxLayout(panel3);
    u3->addWidget(grupa3);
    u3->addWidget(grupa4);
    auto* panel4 = new QFrame(this);
    panel4->setObjectName(QStringLiteral("Panel4"));
    auto* grupa5 = Grupa("RadioGroup5", "Cel złożenia", {"złożenie deklaracji", "korekta deklaracji"}, panel4);
    auto* etykieta7 = Etykieta_Nazwana("Label7", "Uzasadnienie przyczyny złożenie korekty", panel4);
    auto* uzasadnienie = new QLineEdit(panel4);
    uzasadnienie->setObjectName(QStringLiteral("Edit3"));
    auto* u4 = new QVBoxLayout(panel4);
    u4->addWidget(grupa5);
    u4->addWidget(etykieta7);
    u4->addWidget(uzasadnienie);
    // Hidden one by one, not only through their panels: a child hidden explicitly stays hidden
    // when Tryb_JPK shows panel3 and panel4 again.
    for (QWidget* w : {static_cast<QWidget*>(grupa3), static_cast<QWidget*>(grupa4), static_cast<QWidget*>(etykieta7),
                       static_cast<QWidget*>(uzasadnienie)})
        w->hide();

    // The two sets Tryb_JPK swaps. A control in neither list, such as the print format, "E&xcel
    // New" or "&Wyjście", stays visible in both modes, so a new control has to be put in the right
    // list or left out on purpose.
    zwykle_ = {etykieta_konta, konto_, nazwa_, etykieta_miesiaca, miesiac_, nazwa_miesiaca_, start,
               drukuj1, drukuj2, eksport, rejvat};
    jpk_ = {start_jpk, podglad_jpk, bledy, grupa2, panel3, panel4, nadwyzka, etykieta_nadwyzki, etykieta_pola,
            zaokraglenie};
    for (QWidget* w : jpk_)
        w->hide();

    // --- grid
    pasek_ = new QProgressBar(this);
    pasek_->setObjectName(QStringLiteral("ProgressBar1"));
    pasek_->setRange(0, 100);
    pasek_->hide();
    // The model reads the table of rejestr_ directly, and the navigator below works on the same
    // table, so the grid, the navigator and the calculation share one set of rows.
    model_ = new platform::memtable::TableModel(rejestr_.Tabela(), this);
    siatka_ = core::Utworz_Siatke(model_, this);
    siatka_->setSelectionBehavior(QAbstractItemView::SelectRows);
    nawigator_ = core::Utworz_Nawigator(rejestr_.Tabela(), this);
    // The header forgets moved sections when the model resets (a build, a column shown or hidden).
    connect(model_, &QAbstractItemModel::modelReset, this, [this] { Uloz_Kolumny(); });
    // No reset has happened yet, so the first arrangement is made by hand.
    Uloz_Kolumny();

    connect(start, &QPushButton::clicked, this, [this] { Start(); });
    connect(rejvat, &QPushButton::clicked, this, [this] { Wybierz_Rejestr(); });
    connect(wyjscie, &QPushButton::clicked, this, [this] { Wyjscie(); });
    connect(jpk, &QCheckBox::toggled, this, [this](bool z) { Tryb_JPK(z); });
    connect(bledy, &QCheckBox::toggled, this, [this](bool z) { Pokaz_Bledy(z); });
    connect(podglad_jpk, &QPushButton::clicked, this, [this] { Podglad_JPK(); });
    connect(drukuj1, &QPushButton::clicked, this, [this] { Drukuj(1); });
    connect(drukuj2, &QPushButton::clicked, this, [this] { Drukuj(2); });
    connect(eksport, &QPushButton::clicked, this, [this] { Eksport_Excel(); });
    connect(excel_new, &QPushButton::clicked, this, [this] { Excel_New(); });
    connect(start_jpk, &QPushButton::clicked, this, [this] { Start_JPK(); });
    Polacz_Deklaracje();

    // --- layout
    auto* gora = new QGridLayout;
    gora->addWidget(etykieta_konta, 0, 0);
    gora->addWidget(konto_, 0, 1);
    gora->addWidget(nazwa_, 0, 2);
    gora->addWidget(etykieta_miesiaca, 1, 0);
    gora->addWidget(miesiac_, 1, 1);
    gora->addWidget(nazwa_miesiaca_, 1, 2);
    gora->addWidget(format, 0, 3, 2, 1);
    gora->addWidget(maly, 0, 4);
    gora->addWidget(podglad, 1, 4);
    gora->addWidget(jpk, 0, 5);
    gora->addWidget(bledy, 1, 5);
    gora->setColumnStretch(2, 1);
    auto* deklaracja = new QHBoxLayout;
    auto* nadwyzka_u = new QVBoxLayout;
    nadwyzka_u->addWidget(etykieta_nadwyzki);
    nadwyzka_u->addWidget(etykieta_pola);
    nadwyzka_u->addWidget(nadwyzka);
    nadwyzka_u->addWidget(zaokraglenie);
    deklaracja->addLayout(nadwyzka_u);
    deklaracja->addWidget(grupa2);
    deklaracja->addWidget(panel3);
    deklaracja->addWidget(panel4);
    deklaracja->addStretch(1);
    auto* przyciski = new QHBoxLayout;
    for (QPushButton* b : {start, start_jpk, podglad_jpk, rejvat, drukuj1, drukuj2, eksport, excel_new, wyjscie})
        przyciski->addWidget(b);
    auto* dol = new QHBoxLayout;
    dol->addWidget(nawigator_);
    dol->addWidget(pasek_, 1);
    auto* uklad = new QVBoxLayout(this);
    uklad->addLayout(gora);
    uklad->addLayout(deklaracja);
    uklad->addWidget(siatka_, 1);
    uklad->addWidget(memo_);
    uklad->addLayout(dol);
    uklad->addLayout(przyciski);
    resize(1200, 760);

    // The register list has to be read before its first account can be offered. With no registers
    // the account stays empty. Setting the text does not refresh the name label, hence the call to
    // Pokaz_Nazwe after it.
    licz_.Czytaj_Rejestry();
    if (!licz_.Rejestry().empty())
        konto_->setText(Q(licz_.Rejestry().front().konto));
    Pokaz_Nazwe();
    rejestr_.Ustaw_Podpisy(text::trim(konto_->text().toStdString()));

    // The window sees every key before its controls (Esc, F12).
    for (QWidget* w : findChildren<QWidget*>())
        w->installEventFilter(this);
}

TForm63::~TForm63() = default;

// This and the next three lookups search the whole widget tree by object name and return null for
// an unknown name or a wrong type. Several callers use the result unchecked, so the names set in
// the constructor must stay in step with them.
QLabel* TForm63::Etykieta(const char* nazwa) const
{
    return findChild<QLabel*>(QString::fromUtf8(nazwa));
}

QPushButton* TForm63::Przycisk(const char* nazwa) const
{
    return findChild<QPushButton*>(QString::fromUtf8(nazwa));
}

QCheckBox* TForm63::Pole(const char* nazwa) const
{
    return findChild<QCheckBox*>(QString::fromUtf8(nazwa));
}

QWidget* TForm63::Kontrolka(const char* nazwa) const
{
    return findChild<QWidget*>(QString::fromUtf8(nazwa));
}

bool TForm63::Ma_Wybierak() const
{
    return true;  // the register list TForm13 serves as the picker
}

// findChildren returns nested widgets too; only direct children of the window are kept, since in
// Qt a group or panel passes its disabled state on to what it contains. The progress bar is left
// out because Start drives it during the run.
std::vector<QWidget*> TForm63::Kontrolki() const
{
    std::vector<QWidget*> k;
    for (QWidget* w : findChildren<QWidget*>())
        if (w->parentWidget() == this && w != pasek_)
            k.push_back(w);
    return k;
}

// Puts the grid's columns in the order of Kolejnosc_Siatki. Before each step the positions below
// cel are final, and moving a later section forward to cel leaves them alone. With the wanted
// order A, B, C and the header showing A, C, B: A stays at 0, B moves from 2 to 1, and C ends at
// 2.
void TForm63::Uloz_Kolumny()
{
    QHeaderView* h = siatka_->horizontalHeader();
    const auto& t = rejestr_.Tabela();
    int cel = 0;
    for (const std::string& nazwa : Tabela_Rejestru_VAT::Kolejnosc_Siatki()) {
        const int m = model_->model_column(t.column_index(nazwa));
        // A column the model does not show takes up no position, so cel is not advanced.
        if (m < 0)
            continue;
        const int teraz = h->visualIndex(m);
        if (teraz != cel)
            h->moveSection(teraz, cel);
        ++cel;
    }
}

// An account that is not found clears the label, so the name of the previous register does not
// linger.
void TForm63::Pokaz_Nazwe()
{
    const auto r = licz_.Znajdz(konto_->text().toStdString());
    nazwa_->setText(r ? Q(r->nazwa) : QString());
}

void TForm63::Aktywacja()
{
    rejestr_.Ustaw_Podpisy(text::trim(konto_->text().toStdString()));
    // In JPK mode the account field is hidden and the focus stays where it is.
    if (konto_->isVisible())
        konto_->setFocus();
}

bool TForm63::event(QEvent* zdarzenie)
{
    // Activation during a run changes neither the captions nor the focus. The event still goes on
    // to QDialog.
    if (zdarzenie->type() == QEvent::WindowActivate && !trwa_)
        Aktywacja();
    return QDialog::event(zdarzenie);
}

void TForm63::Opusc_Konto()
{
    Pokaz_Nazwe();
}

// Runs the calculation for the typed account and month. The inner block ends the guard przebieg
// before the table goes to its first row and the grid takes the focus.
void TForm63::Start()
{
    if (trwa_)
        return;
    Pokaz_Nazwe();
    {
        core::Przebieg_Okna przebieg(trwa_, Kontrolki());
        pasek_->setValue(0);
        pasek_->show();
        // The callback moves the bar, refreshes the window and passes the percentage to Na_Postep
        // if that is set. It is emptied again after Licz, so it serves this run only.
        licz_.Postep = [this](int p) {
            pasek_->setValue(p);
            core::Przebieg_Okna::Odswiez();
            if (Na_Postep)
                Na_Postep(p);
        };
        licz_.Licz(text::trim(konto_->text().toStdString()), miesiac_->value());
        licz_.Postep = {};
        pasek_->setValue(100);
        pasek_->hide();
    }
    rejestr_.Tabela().first();
    siatka_->setFocus();
}

void TForm63::Wybierz_Rejestr()
{
    // F12 arrives here without going through the button, so the button's own state is tested: in
    // JPK mode the button is hidden and F12 does nothing.
    if (trwa_ || !Przycisk("BitBtn6")->isVisible() || !Przycisk("BitBtn6")->isEnabled())
        return;
    // The list is modal, so the lines after this call run once it has closed, whether or not a
    // register was picked. A pick has by then put its account in the field through Wykonaj_VAT,
    // and Pokaz_Nazwe below brings the name up to date.
    core::Otworz_Wybierak(dm_.Stan(), Numer, *this, [this] { Otworz_TForm13(dm_, this); });
    // Registers added or changed in the list count from now on.
    licz_.Czytaj_Rejestry();
    Pokaz_Nazwe();
    Aktywacja();
}

// Called while the list is still open. KONTO must be read before Zamknij, as it comes from the
// list's current row. Zamknij also tells TForm13 that it was closed from here, so its OK does not
// close it a second time.
void TForm63::Wykonaj_VAT()
{
    if (core::Wybierak* w = core::Wybierak_W_Uzyciu()) {
        konto_->setText(Q(w->Pole("KONTO")));
        w->Zamknij();
    }
    konto_->setFocus();
}

void TForm63::Fokus_Po_Wyjsciu()
{
    konto_->setFocus();
}

// The first Esc only moves the focus to the grid, the second leaves the window. An Esc pressed
// during a run returns before the counter and does not count.
void TForm63::Esc()
{
    if (trwa_)
        return;
    if (++licznik_esc_ >= 2)
        Wyjscie();
    else
        siatka_->setFocus();
}

void TForm63::Wyjscie()
{
    if (trwa_)
        return;
    // The table is emptied before the dialog closes, so the register's rows do not outlive this
    // exit.
    rejestr_.Tabela().clear();
    reject();
}

// QDialog sends reject and the title bar's close button through done, so this one test keeps the
// window open during a run whichever way it is being closed.
void TForm63::done(int wynik)
{
    if (trwa_)
        return;
    QDialog::done(wynik);
}

void TForm63::Tryb_JPK(bool zaznaczony)
{
    // The focused control may be one of those about to be hidden, and Qt would then pass the focus
    // on by itself. The grid is visible in both modes.
    siatka_->setFocus();
    for (QWidget* w : zwykle_)
        w->setVisible(!zaznaczony);
    for (QWidget* w : jpk_)
        w->setVisible(zaznaczony);
    if (zaznaczony) {
        showMaximized();
    } else {
        memo_->hide();
        showNormal();
    }
}

// The list is read from disk each time the box is ticked. A missing list gives the standard
// message, and a read error is shown in the memo itself instead of a message box.
void TForm63::Pokaz_Bledy(bool zaznaczony)
{
    if (!zaznaczony) {
        memo_->hide();
        return;
    }
    try {
        const auto bledy = core::Czytaj_Liste_Bledow_JPK(folder_, Plik_Bledow_JPK_VAT);
        memo_->setPlainText(bledy ? QString::fromStdString(*bledy) : Q(Komunikat_Brak_Bledow_JPK_VAT));
    } catch (const std::exception& e) {
        memo_->setPlainText(QString::fromStdString(e.what()));
    }
    memo_->show();
}

void TForm63::Podglad_JPK()
{
    // The name is built from the clock's date, so only the file named for that date is found; one
    // written under another date's name is reported as missing.
    const std::string nazwa = Nazwa_Pliku_JPK_VAT(zegar_());
    const std::filesystem::path plik = folder_ / "JPK" / nazwa;
    std::error_code ec;
    // With the error code the test does not throw: an unreadable path or a directory of that name
    // also counts as a missing file.
    if (!std::filesystem::is_regular_file(plik, ec)) {
        core::Pokaz_Blad("Brak pliku JPK --> " + nazwa);
        return;
    }
    platform::os::open_with_desktop(plik);
}

// The caption of the checked radio button is itself the value handed to printing, so rewording the
// items in the constructor changes what Drukuj_Rejestr_VAT receives.
std::string TForm63::Format_Wydruku() const
{
    const auto pozycje = Kontrolka("RadioGroup1")->findChildren<QRadioButton*>();
    for (QRadioButton* r : pozycje)
        if (r->isChecked())
            return r->text().toStdString();
    return Formaty_Wydruku_Rejestru[1];
}

bool TForm63::Drukuj(int przycisk)
{
    if (trwa_)
        return false;
    core::Przebieg_Okna przebieg(trwa_, Kontrolki());
    // The call finishes before przebieg is destroyed, so the guard covers the whole printout.
    // False is also the answer when another run is in progress.
    return Drukuj_Rejestr_VAT(rejestr_, dm_.Stan(), Format_Wydruku(), Pole("CheckBox1")->isChecked(), przycisk, this);
}

void TForm63::Eksport_Excel()
{
    if (trwa_)
        return;
    core::Przebieg_Okna przebieg(trwa_, Kontrolki());
    // This export takes the grid as it stands on screen, while Excel_New passes only the register
    // and the preview box.
    Eksportuj_Rejestr_VAT(rejestr_, dm_.Stan(), core::Siatka_Z_Widoku(*siatka_));
}

void TForm63::Excel_New()
{
    if (trwa_)
        return;
    core::Przebieg_Okna przebieg(trwa_, Kontrolki());
    Eksportuj_Rejestr_VAT_Nowy(rejestr_, Pole("CheckBox2")->isChecked(), this);
}

// Sees the events of the widgets that existed at the end of the constructor; a widget added later
// needs its own installEventFilter.
bool TForm63::eventFilter(QObject* obiekt, QEvent* zdarzenie)
{
    // There is no return here: the field must still get its own event after the name is refreshed.
    if (obiekt == konto_ && core::Pole_Opuszczone(zdarzenie) && !trwa_)
        Opusc_Konto();
    if (zdarzenie->type() == QEvent::KeyPress) {
        const int k = static_cast<QKeyEvent*>(zdarzenie)->key();
        if (k == Qt::Key_Escape) {
            Esc();
            // Consuming the key keeps it from the control and from keyPressEvent, where the same
            // Esc would be counted twice and close the window at once.
            return true;
        }
        if (k == Qt::Key_F12) {
            Wybierz_Rejestr();
            return true;
        }
    }
    return QDialog::eventFilter(obiekt, zdarzenie);
}

// Handles keys that reach the dialog itself and not a filtered child. Left to QDialog, Esc would
// reject on the first press and bypass the count in Esc.
void TForm63::keyPressEvent(QKeyEvent* zdarzenie)
{
    if (zdarzenie->key() == Qt::Key_Escape) {
        Esc();
        return;
    }
    if (zdarzenie->key() == Qt::Key_F12) {
        Wybierz_Rejestr();
        return;
    }
    QDialog::keyPressEvent(zdarzenie);
}

void Otworz_TForm63(core::TDataModule1& dm, QWidget* rodzic)
{
    // The window lives on the stack, so its controls and its register table are freed on return,
    // after the modal display has ended.
    TForm63 okno(dm, rodzic);
    core::Pokaz_Modalnie(okno);
}

}  // namespace vat
