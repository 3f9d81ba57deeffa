/*
 * Runs the settlement card window: the text of the account field goes to karta_, which checks,
 * loads, restores and saves, and its results come back as figures, description and grid rows.
 * Buttons and keys lead to the same action methods, and these turn back while trwa_ is set, since
 * events can still arrive during a run. Start, Zapis and Przywroc_Rozliczenia hold a
 * core::Przebieg_Okna for the work and move the focus only after it has ended. Closing goes
 * through done(), where the card can still keep the window open. The settling windows work on the
 * card's own table, so totals are recounted after them.
 */
#include "settlements/tform58.h"

#include "core/dictionary_navigator.h"
#include "core/field_leave.h"
#include "core/long_run.h"
#include "core/modal_dialog.h"
#include "core/routines.h"
#include "core/view_grid.h"
#include "ledger/key_preview.h"
#include "registration/go_to_dziennik.h"
#include "settlements/card_outputs.h"
#include "platform/memtable/table_model.h"
#include "platform/text/text.h"
#include "settlements/tform59.h"
#include "settlements/tform60.h"
#include "settlements/tform61.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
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

namespace text = platform::text;

QString Q(const std::string& s)
{
    return QString::fromStdString(s);
}

// These texts are both the radio captions and the value handed to Drukuj_Karte, so rewording a
// caption also changes what the print receives.
const char* const Typy_Wydruku[] = {"Portret ciągły", "Pejzaż pojedynczy"};

// The buttons: objectName, caption, shown in settle mode, shown in restore mode.
struct Przycisk_Karty {
    const char* nazwa;
    const char* napis;
    bool rozliczanie, przywracanie;
};
const Przycisk_Karty Przyciski_Karty[] = {
    {"BitBtn1", "&Start", true, false},
    {"BitBtn3", "&Zapis [F8]", true, false},
    {"BitBtn9", "[F7]-&Przywrócenie", false, true},
    {"BitBtn4", "[F4]-&Przywróć", true, false},
    {"BitBtn6", "[F5]-&Automat", true, false},
    {"BitBtn7", "[F6]-&Ręcznie", true, false},
    {"BitBtn5", "&Kontr [F9]", true, true},
    {"BitBtn2", "&Drukuj", true, true},
    {"BitBtn8", "&Export Excel", true, true},
    {"BitBtn10", "E&xcel New", true, true},
    {"BitBtn12", "&Wyjście", true, true},
};

// The first part is fitted to 100 characters so that the month name starts at a fixed place in
// both modes. The year is stored without its century: 24 gives "2024".
std::string Tytul_Karty(const core::Stan_Wspolny& stan, bool przywracanie)
{
    return text::fit(przywracanie ? "Przywrócenie Rozliczeń" : "Karta Analityczna Konta", 100) +
           core::Nazwa_Miesiaca(stan.Miesiac_Ksiegowy) + "20" + core::Dwie_Cyfry(stan.Rok_Ksiegowy);
}

// The minimum width is measured from a sample amount plus 8 pixels, so the panel keeps its columns
// when the figures change from empty to long ones.
QLabel* Etykieta_Panelu(const char* nazwa, QWidget* rodzic)
{
    auto* l = new QLabel(rodzic);
    l->setObjectName(QString::fromUtf8(nazwa));
    l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    l->setMinimumWidth(l->fontMetrics().horizontalAdvance(QStringLiteral("99 999 999 999,99")) + 8);
    return l;
}

}  // namespace

// przywracanie_ is copied from the shared flag once. Wyczysc_Tryb later resets that flag, yet this
// window keeps its own mode to the end. kontekst is held by reference and must outlive the window,
// as even the destructor writes to it.
TForm58::TForm58(Kontekst_Rozrachunkow& kontekst, QWidget* rodzic)
    : QDialog(rodzic), k_(kontekst), karta_(kontekst.baza, kontekst.stan), przywracanie_(settlements::Tryb_Przywracania)
{
    setObjectName(QStringLiteral("TForm58"));
    setWindowTitle(Q(Tytul_Karty(k_.stan, przywracanie_)));

    konto_ = new QLineEdit(this);
    konto_->setObjectName(QStringLiteral("Edit1"));
    konto_->setMaxLength(25);
    konto_->setMinimumWidth(konto_->fontMetrics().horizontalAdvance(QString(26, QChar('W'))));
    opis_ = new QLabel(this);
    opis_->setObjectName(QStringLiteral("Label6"));
    opis_->setMinimumWidth(400);

    // The figures panel: what is still open and what is settled on the card, each side and the
    // balance.
    panel_ = new QFrame(this);
    panel_->setObjectName(QStringLiteral("Panel1"));
    panel_->setFrameShape(QFrame::StyledPanel);
    auto* siatka_panelu = new QGridLayout(panel_);
    // After the caption come the object names of the [WN] amount, the [MA] amount, the side marker
    // and the balance. Pokaz_Figury finds the labels by these names, so both places must agree.
    const char* const wiersze[2][5] = {{"Obroty Konta:", "Label11", "Label12", "Label5", "Label13"},
                                       {"Rozliczenie", "Label14", "Label15", "Label10", "Label16"}};
    for (int r = 0; r < 2; ++r) {
        siatka_panelu->addWidget(new QLabel(QString::fromUtf8(wiersze[r][0]), panel_), r, 0);
        siatka_panelu->addWidget(new QLabel(QStringLiteral("[WN]"), panel_), r, 1);
        siatka_panelu->addWidget(Etykieta_Panelu(wiersze[r][1], panel_), r, 2);
        siatka_panelu->addWidget(new QLabel(QStringLiteral("[MA]"), panel_), r, 3);
        siatka_panelu->addWidget(Etykieta_Panelu(wiersze[r][2], panel_), r, 4);
        auto* strona = new QLabel(panel_);
        strona->setObjectName(QString::fromUtf8(wiersze[r][3]));
        strona->setMinimumWidth(strona->fontMetrics().horizontalAdvance(QStringLiteral("[SW]")) + 6);
        siatka_panelu->addWidget(strona, r, 5);
        siatka_panelu->addWidget(Etykieta_Panelu(wiersze[r][4], panel_), r, 6);
    }

    auto* typ = new QGroupBox(QStringLiteral("Typ Wydruku"), this);
    typ->setObjectName(QStringLiteral("RadioGroup1"));
    typ_ = typ;
    auto* uklad_typu = new QVBoxLayout(typ);
    for (const char* t : Typy_Wydruku) {
        auto* r = new QRadioButton(QString::fromUtf8(t), typ);
        uklad_typu->addWidget(r);
        typy_.push_back(r);
    }
    // Radio buttons with one parent exclude each other, so one stays ticked from here on and
    // Typ_Wydruku can decide by looking at the first alone.
    typy_.back()->setChecked(true);
    podglad_ = new QCheckBox(QStringLiteral("Podgląd wydruku"), this);
    podglad_->setObjectName(QStringLiteral("CheckBox3"));

    pasek_ = new QProgressBar(this);
    pasek_->setObjectName(QStringLiteral("ProgressBar1"));
    pasek_->setRange(0, 100);
    pasek_->hide();

    // The model, the navigator and the settling windows all get karta_'s own table, so no rows
    // have to be carried between them.
    auto* model = new platform::memtable::TableModel(karta_.Tabela(), this);
    siatka_ = core::Utworz_Siatke(model, this);
    nawigator_ = core::Utworz_Nawigator(karta_.Tabela(), this);

    auto* przyciski = new QGridLayout;
    int kolumna = 0;
    for (const Przycisk_Karty& p : Przyciski_Karty) {
        auto* b = new QPushButton(QString::fromUtf8(p.napis), this);
        b->setObjectName(QString::fromUtf8(p.nazwa));
        // Without this, Enter in the account field could press one of the buttons, because QDialog
        // makes an auto-default button its default.
        b->setAutoDefault(false);
        b->setVisible(przywracanie_ ? p.przywracanie : p.rozliczanie);
        przyciski_.push_back(b);
        // Hidden buttons are counted too, so places do not depend on the mode: BitBtn2 has index 7
        // and lands in row 7 / 6 = 1, column 7 % 6 = 1.
        przyciski->addWidget(b, kolumna / 6, kolumna % 6);
        ++kolumna;
    }
    // This stops only the button. F9 reaches Kontrahent() through Klawisz, so that method looks
    // for the picker again itself.
    Przycisk("BitBtn5")->setEnabled(k_.Ma_Wybierak(core::Slownik::Kontrahenci));
    panel_->setVisible(!przywracanie_);

    connect(Przycisk("BitBtn1"), &QPushButton::clicked, this, [this] { Start(); });
    connect(Przycisk("BitBtn3"), &QPushButton::clicked, this, [this] { Zapis(); });
    connect(Przycisk("BitBtn9"), &QPushButton::clicked, this, [this] { Przywroc_Rozliczenia(); });
    connect(Przycisk("BitBtn4"), &QPushButton::clicked, this, [this] { Przywroc(); });
    connect(Przycisk("BitBtn6"), &QPushButton::clicked, this, [this] { Automat(); });
    connect(Przycisk("BitBtn7"), &QPushButton::clicked, this, [this] { Recznie(); });
    connect(Przycisk("BitBtn5"), &QPushButton::clicked, this, [this] { Kontrahent(); });
    connect(Przycisk("BitBtn12"), &QPushButton::clicked, this, [this] { Wyjscie(); });
    connect(Przycisk("BitBtn2"), &QPushButton::clicked, this, [this] { Drukuj(); });
    connect(Przycisk("BitBtn8"), &QPushButton::clicked, this, [this] { Eksport_Excel(); });
    connect(Przycisk("BitBtn10"), &QPushButton::clicked, this, [this] { Eksport_Nowy(); });
    connect(siatka_, &QTableView::doubleClicked, this, [this] { Go_To_Dziennik(); });

    auto* gora = new QGridLayout;
    gora->addWidget(new QLabel(QStringLiteral("Konto"), this), 0, 0);
    gora->addWidget(konto_, 0, 1);
    gora->addWidget(opis_, 0, 2);
    gora->addWidget(typ_, 0, 3, 2, 1);
    gora->addWidget(podglad_, 1, 1);
    gora->setColumnStretch(2, 1);
    auto* dol = new QHBoxLayout;
    dol->addWidget(nawigator_);
    dol->addWidget(pasek_, 1);
    dol->addWidget(panel_);
    auto* uklad = new QVBoxLayout(this);
    uklad->addLayout(gora);
    uklad->addWidget(siatka_, 1);
    uklad->addLayout(dol);
    uklad->addLayout(przyciski);
    resize(1300, 720);

    // The loop below clears the six amounts only; the side markers Label5 and Label10 keep the
    // text this call gives them.
    Pokaz_Figury();
    // Labels of the panel start empty until something is loaded.
    for (const char* n : {"Label11", "Label12", "Label13", "Label14", "Label15", "Label16"})
        Etykieta(n)->clear();
    // Only the text is set here, so the account is visible at once; the load waits for the first
    // showEvent.
    if (k_.stan.Start_Rozliczenia == "T")
        konto_->setText(Q(k_.stan.Konto_Rozliczenia.str()));

    // Comes last, so the controls that eventFilter and Klawisz work with already exist when keys
    // start to arrive.
    ledger::Wlacz_Podglad_Klawiszy(this);
}

// Covers a window destroyed without done() having let it close. After a normal exit it sets the
// same values a second time.
TForm58::~TForm58()
{
    Wyczysc_Tryb();
}

// Searches nested children too, so labels inside panel_ are found. An unknown name gives null, and
// the callers here use the result unchecked.
QLabel* TForm58::Etykieta(const char* nazwa) const
{
    return findChild<QLabel*>(QString::fromUtf8(nazwa));
}

QPushButton* TForm58::Przycisk(const char* nazwa) const
{
    return findChild<QPushButton*>(QString::fromUtf8(nazwa));
}

// The widgets core::Przebieg_Okna is given for a run. A new button joins through przyciski_; any
// other control that can start work has to be added by hand.
std::vector<QWidget*> TForm58::Kontrolki() const
{
    std::vector<QWidget*> k(przyciski_.begin(), przyciski_.end());
    k.push_back(konto_);
    k.push_back(siatka_);
    k.push_back(nawigator_);
    return k;
}

void TForm58::Wyczysc_Tryb()
{
    // The mode is the opener's word for this card only; the next card is opened as its own
    // opener says.
    k_.stan.Start_Rozliczenia = "N";
    settlements::Tryb_Przywracania = false;
}

// Only copies texts out of karta_ and counts nothing, so Licz_Obroty must come first whenever rows
// were changed outside the card. The labels are filled in restore mode as well, though the panel
// is hidden.
void TForm58::Pokaz_Figury()
{
    const Teksty_Panelu o = karta_.Pokaz_Obroty();
    const Teksty_Panelu r = karta_.Pokaz_Rozliczenie();
    Etykieta("Label11")->setText(Q(o.wn));
    Etykieta("Label12")->setText(Q(o.ma));
    Etykieta("Label5")->setText(Q(o.strona));
    Etykieta("Label13")->setText(Q(o.saldo));
    Etykieta("Label14")->setText(Q(r.wn));
    Etykieta("Label15")->setText(Q(r.ma));
    Etykieta("Label10")->setText(Q(r.strona));
    Etykieta("Label16")->setText(Q(r.saldo));
}

// Writes back the account in the form the check left it. While no check has been made, the typed
// text and the description stay as they are.
void TForm58::Pokaz_Sprawdzenie()
{
    const Konto_Rozrachunkowe& k = karta_.Ostatnie_Sprawdzenie();
    if (!k.sprawdzone)
        return;
    konto_->setText(Q(k.tekst));
    opis_->setText(Q(k.opis));
}

void TForm58::showEvent(QShowEvent* zdarzenie)
{
    QDialog::showEvent(zdarzenie);
    if (pokazana_)
        return;
    // Set before Start() runs, so another show event during the load finds it true and does not
    // begin a second one.
    pokazana_ = true;
    konto_->setFocus();
    if (k_.stan.Start_Rozliczenia == "T") {
        konto_->setText(Q(k_.stan.Konto_Rozliczenia.str()));
        Start();
    }
}

// Shared end of a load, a save and a restore. With the focus in the grid, Enter opens the row's
// document, and two fresh Esc presses are needed to leave.
void TForm58::Po_Wczytaniu()
{
    Pokaz_Figury();
    licznik_esc_ = 0;
    siatka_->setFocus();
}

// Loads the card for the typed account. The inner block matters: a disabled widget refuses the
// focus, so the controls must be released before the result is acted on.
void TForm58::Start()
{
    if (trwa_)
        return;
    Karta_Rozliczen::Wynik_Wczytania wynik;
    {
        core::Przebieg_Okna przebieg(trwa_, Kontrolki());
        pasek_->setValue(0);
        pasek_->show();
        // Wczytaj returns only when the load is over. The callback runs inside it with trwa_ still
        // set, so an action triggered between two reports turns back at its first test.
        wynik = karta_.Wczytaj(konto_->text().toStdString(), [this](int pozycja) {
            pasek_->setValue(pozycja);
            emit postep(pozycja);
            core::Przebieg_Okna::Odswiez();
        });
        pasek_->hide();
    }
    Pokaz_Sprawdzenie();
    Pokaz_Figury();
    switch (wynik) {
    case Karta_Rozliczen::Wynik_Wczytania::Wczytana:
    // A failed load is finished like a good one: figures redrawn, Esc count 0, focus in the grid.
    // A refusal returns to the account field, and Nic leaves the focus where it was.
    case Karta_Rozliczen::Wynik_Wczytania::Blad:
        Po_Wczytaniu();
        break;
    case Karta_Rozliczen::Wynik_Wczytania::Odmowa:
        konto_->setFocus();
        break;
    case Karta_Rozliczen::Wynik_Wczytania::Nic:
        break;
    }
}

void TForm58::Zapis()
{
    if (trwa_)
        return;
    Karta_Rozliczen::Wynik_Zapisu wynik;
    {
        core::Przebieg_Okna przebieg(trwa_, Kontrolki());
        wynik = karta_.Zapisz_Rozliczenia();
    }
    // The figures are redrawn whatever the result, but the focus and the Esc count change only
    // after a completed save.
    Pokaz_Figury();
    if (wynik == Karta_Rozliczen::Wynik_Zapisu::Zapisany)
        Po_Wczytaniu();
}

// Takes the account from the field as Start() does, so no earlier load is required here. The
// check's text is shown even when the restore is refused, and the focus then returns to the field
// to be corrected.
void TForm58::Przywroc_Rozliczenia()
{
    if (trwa_)
        return;
    Karta_Rozliczen::Wynik_Przywrocenia wynik;
    {
        core::Przebieg_Okna przebieg(trwa_, Kontrolki());
        wynik = karta_.Przywroc_Rozliczenia(konto_->text().toStdString());
    }
    Pokaz_Sprawdzenie();
    Pokaz_Figury();
    if (wynik == Karta_Rozliczen::Wynik_Przywrocenia::Przywrocone)
        Po_Wczytaniu();
    else if (wynik == Karta_Rozliczen::Wynik_Przywrocenia::Odmowa)
        konto_->setFocus();
}

// trwa_ stays false here: the modal window, not the guard, keeps the user away from the card.
void TForm58::Automat()
{
    if (trwa_)
        return;
    {
        // The callback recounts the totals while TForm59 is open but does not touch the labels.
        // They are redrawn once, after the window has been destroyed and a last recount made.
        TForm59 okno(karta_.Tabela(), k_.stan.Rok_Ksiegowy, [this] { karta_.Licz_Obroty(); }, this);
        core::Pokaz_Modalnie(okno);
    }
    karta_.Licz_Obroty();
    Pokaz_Figury();
}

void TForm58::Recznie()
{
    if (trwa_)
        return;
    {
        TForm60 okno(karta_.Tabela(), [this] { karta_.Licz_Obroty(); }, this);
        core::Pokaz_Modalnie(okno);
    }
    karta_.Licz_Obroty();
    Pokaz_Figury();
}

// Undoes settling on a row of the loaded card. It is not Przywroc_Rozliczenia(), which starts from
// an account and goes through karta_.
void TForm58::Przywroc()
{
    if (trwa_)
        return;
    {
        TForm61 okno(karta_.Tabela(), [this] { karta_.Licz_Obroty(); }, this);
        core::Pokaz_Modalnie(okno);
    }
    karta_.Licz_Obroty();
    Pokaz_Figury();
}

std::string TForm58::Typ_Wydruku() const
{
    return typy_.front()->isChecked() ? Typy_Wydruku[0] : Typy_Wydruku[1];
}

void TForm58::Drukuj()
{
    if (trwa_)
        return;
    // Lives to the end of the method, so the controls stay disabled until the output has returned.
    // The two exports below do the same.
    core::Przebieg_Okna przebieg(trwa_, Kontrolki());
    Drukuj_Karte(karta_, k_.stan, Typ_Wydruku(), this);
}

void TForm58::Eksport_Excel()
{
    if (trwa_)
        return;
    core::Przebieg_Okna przebieg(trwa_, Kontrolki());
    // The grid widget itself is passed on, so this export starts from the view and not from the
    // card's table alone.
    Eksportuj_Karte(karta_, k_.stan, core::Siatka_Z_Widoku(*siatka_));
}

void TForm58::Eksport_Nowy()
{
    if (trwa_)
        return;
    core::Przebieg_Okna przebieg(trwa_, Kontrolki());
    Eksportuj_Karte_Nowe(karta_, podglad_->isChecked(), this);
}

// Reached by double-click and by Enter in the grid. A row without a document ends it before the
// Esc count or the shared state is touched.
void TForm58::Go_To_Dziennik()
{
    if (trwa_)
        return;
    const auto dokument = Dokument_Wiersza_Karty(karta_.Tabela());
    if (!dokument)
        return;
    licznik_esc_ = 0;
    // The shared current account has to be set before the registration opens, as the call below
    // works from the same context.
    k_.stan.Konto_Biezace = dokument->tkon;
    registration::Kontekst_Rejestracji rejestracja = k_.Rejestracja();
    registration::Go_To_Dziennik(rejestracja, *dokument, this);
}

void TForm58::Kontrahent()
{
    const auto it = k_.Wybieraki.find(core::Slownik::Kontrahenci);
    if (trwa_ || it == k_.Wybieraki.end())
        return;
    // The opener is copied out of the map, so the call does not depend on the map entry while the
    // picker is open. Numer tells the shared state which window asked.
    const ledger::Otwieracz_Wybieraka otworz = it->second;
    core::Otworz_Wybierak(k_.stan, Numer, *this, [&] { otworz(this); });
}

// Takes over the picker's choice. With no picker in use the text stays as it was and only the
// focus moves.
void TForm58::Wykonaj_Roz()
{
    if (core::Wybierak* w = core::Wybierak_W_Uzyciu()) {
        // The account as stored, blanks included: the check runs when the field is left.
        konto_->setText(Q(text::fit(w->Tabela().text("KONTO"), 25)));
        // Closed only after KONTO has been read, because the table belongs to the picker.
        w->Zamknij();
    }
    konto_->setFocus();
}

void TForm58::Fokus_Po_Wyjsciu()
{
    konto_->setFocus();
}

// Blank text is let through, so an empty field can be left freely. A wrong account is shown with
// its description first, and then the focus is called back.
void TForm58::Opusc_Konto()
{
    if (trwa_ || sprawdzanie_ || text::trim(konto_->text().toStdString()).empty())
        return;
    // A message box of the check takes the focus; that is no second leaving.
    sprawdzanie_ = true;
    const Konto_Rozrachunkowe k = karta_.Sprawdz(konto_->text().toStdString());
    sprawdzanie_ = false;
    Pokaz_Sprawdzenie();
    // The focus is still on its way to another widget here, so the return waits for the event
    // loop. With konto_ as context the timer is dropped if the field is destroyed first.
    if (!k.poprawne)
        QTimer::singleShot(0, konto_, [this] { konto_->setFocus(); });
}

void TForm58::Esc()
{
    if (trwa_)
        return;
    // After a load the count is 0: the first Esc makes it 1 and goes to the field, the second
    // makes it 2 and exits. If the user then stays, the next Esc gives 3 and asks again.
    if (++licznik_esc_ >= 2)
        Wyjscie();
    else
        konto_->setFocus();
}

void TForm58::Wyjscie()
{
    if (trwa_)
        return;
    reject();
}

// reject() and the close box both end here, so this is the one place that can hold the window
// open. Returning without QDialog::done() keeps it running.
void TForm58::done(int wynik)
{
    if (trwa_ || zamykanie_)
        return;
    // Zakoncz may ask a question, and a second close request arriving meanwhile must not ask it
    // again.
    zamykanie_ = true;
    const bool zostan = karta_.Zakoncz() == Karta_Rozliczen::Wyjscie::Zostan;
    zamykanie_ = false;
    if (zostan) {
        Pokaz_Figury();
        return;
    }
    Wyczysc_Tryb();
    QDialog::done(wynik);
}

// True means the key is used up, even if the action turned back because of trwa_. F8 during a load
// therefore never reaches a control.
bool TForm58::Klawisz(int klawisz)
{
    switch (klawisz) {
    case Qt::Key_Escape:
        Esc();
        return true;
    case Qt::Key_F4:
        Przywroc();
        return true;
    case Qt::Key_F5:
        Automat();
        return true;
    case Qt::Key_F6:
        Recznie();
        return true;
    case Qt::Key_F7:
        Przywroc_Rozliczenia();
        return true;
    case Qt::Key_F8:
        Zapis();
        return true;
    case Qt::Key_F9:
        Kontrahent();
        return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // Elsewhere Enter is passed on, so the other controls keep their own use of it.
        if (focusWidget() != siatka_)
            return false;
        Go_To_Dziennik();
        return true;
    default:
        return false;
    }
}

// Leaving the field is only observed: the event still travels on to the base class. A key that
// Klawisz accepts stops here.
bool TForm58::eventFilter(QObject* obiekt, QEvent* zdarzenie)
{
    if (obiekt == konto_ && core::Pole_Opuszczone(zdarzenie))
        Opusc_Konto();
    if (zdarzenie->type() == QEvent::KeyPress && Klawisz(static_cast<QKeyEvent*>(zdarzenie)->key()))
        return true;
    return QDialog::eventFilter(obiekt, zdarzenie);
}

// Handles keys that arrive at the dialog itself, with the same table of actions as the filter.
void TForm58::keyPressEvent(QKeyEvent* zdarzenie)
{
    if (!Klawisz(zdarzenie->key()))
        QDialog::keyPressEvent(zdarzenie);
}

}  // namespace settlements
