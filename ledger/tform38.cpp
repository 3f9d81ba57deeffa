/*
 * Counts the trial balance for a range of accounts and months, shows it in a grid and passes the
 * counted table on to printing, Excel export, the JPK_KR file and the closing-balance file. The
 * inputs are gathered by Parametry, zestawienie_ fills its table, and the grid's model and the
 * outputs read that same table. Long work goes through Z_Paskiem or W_Przebiegu, and trwa_ keeps a
 * second run from starting meanwhile. Aktywuj opens the account queries that the context shares,
 * and Przy_Zamknieciu closes them and empties the table. Enter or a double click in the grid leads
 * to the account's card.
 */
#include "ledger/tform38.h"

#include "core/dictionary_navigator.h"
#include "core/grid_export.h"
#include "core/modal_dialog.h"
#include "core/routines.h"
#include "core/exchange_records.h"
#include "ledger/closing_balance.h"
#include "ledger/jpk_kr.h"
#include "ledger/key_preview.h"
#include "core/view_grid.h"
#include "core/long_run.h"
#include "ledger/tform39.h"
#include "ledger/trial_balance_output.h"
#include "platform/memtable/format.h"
#include "platform/memtable/table_model.h"
#include "platform/text/text_width.h"
#include "registration/leading_account_pick.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QKeyEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include <algorithm>

namespace ledger {
namespace {

namespace mt = platform::memtable;

// The statement's grid: the account, the month's turnover and the balance stand out. The
// accounts' rows leave a zero amount empty so that the figures read at a glance; the totals row
// shows every total, 0,00 included, as the printout does (an empty total reads as "not counted").
class Model_Zestawienia : public mt::TableModel {
public:
    using mt::TableModel::TableModel;
    // Adds two things to the base model: a pale background for the highlighted columns, and full
    // amounts in the totals row. That row is recognised by its account, which is compared without
    // trailing blanks. A value there that is not Money falls through to the base model, as do
    // other roles and other rows.
    QVariant data(const QModelIndex& indeks, int rola) const override
    {
        if (!table() || !indeks.isValid())
            return mt::TableModel::data(indeks, rola);
        const std::string& nazwa = table()->column(table_column(indeks.column())).name;
        if (rola == Qt::BackgroundRole &&
            std::find(Kolumny_Wyroznione.begin(), Kolumny_Wyroznione.end(), nazwa) != Kolumny_Wyroznione.end())
            return QColor(255, 255, 204);
        if (rola == Qt::DisplayRole &&
            std::find(Kolumny_Kwot.begin(), Kolumny_Kwot.end(), nazwa) != Kolumny_Kwot.end() &&
            platform::text::trim_blanks_right(table()->row(indeks.row()).text("konto")) == Klucz_Razem) {
            const auto& wartosc = table()->row(indeks.row()).value(nazwa);
            if (const auto* kwota = std::get_if<platform::Money>(&wartosc))
                return QString::fromStdString(mt::amount_text(*kwota));
        }
        return mt::TableModel::data(indeks, rola);
    }
};

QString Q(const std::string& s)
{
    return QString::fromStdString(s);
}

// The month is clamped because the ledger state may hold one outside 1..12: a system month of 0
// gives 1 here.
QSpinBox* Miesiac(const char* nazwa, int wartosc, QWidget* rodzic)
{
    auto* s = new QSpinBox(rodzic);
    s->setObjectName(QString::fromUtf8(nazwa));
    s->setRange(1, 12);
    s->setValue(std::clamp(wartosc, 1, 12));
    return s;
}

}  // namespace

TForm38::TForm38(Kontekst_Ksiegi& kontekst, QWidget* rodzic)
    : Okno_Z_Wybierakami(kontekst, Numer, rodzic), Folder_Programu(core::Folder_Programu()), zestawienie_(kontekst)
{
    setObjectName(QStringLiteral("TForm38"));
    setWindowTitle(Q(Tytul_Zestawienia(k_.stan)));
    const int miesiac = k_.stan.Miesiac_Ksiegowy;

    // These starting values of the range and the pattern are the ones Start_JPK_KR puts back
    // before it counts.
    od_ = new QLineEdit(QStringLiteral("0"), this);
    od_->setObjectName(QStringLiteral("Edit1"));
    od_->setMaxLength(25);
    do_ = new QLineEdit(QStringLiteral("A"), this);
    do_->setObjectName(QStringLiteral("Edit2"));
    do_->setMaxLength(25);
    // As many asterisks as the field can hold, 25.
    wzor_ = new QLineEdit(QString(25, QLatin1Char('*')), this);
    wzor_->setObjectName(QStringLiteral("Edit3"));
    wzor_->setMaxLength(25);
    miesiac_ = Miesiac("SpinEdit1", miesiac, this);
    nazwa_miesiaca_ = new QLabel(this);
    nazwa_miesiaca_->setObjectName(QStringLiteral("LabelMiesiaca"));
    zakres_ = new QCheckBox(QStringLiteral("Zakres m-cy"), this);
    zakres_->setObjectName(QStringLiteral("CheckBox1"));
    od_mca_ = Miesiac("SpinEdit2", miesiac, this);
    do_mca_ = Miesiac("SpinEdit3", miesiac, this);
    od_mca_etykieta_ = new QLabel(QStringLiteral("od m-ca"), this);
    do_mca_etykieta_ = new QLabel(QStringLiteral("do m-ca"), this);
    z_nazwa_ = new QCheckBox(QStringLiteral("Z Nazwą Konta"), this);
    z_nazwa_->setObjectName(QStringLiteral("CheckBox2"));
    format_ = new QGroupBox(QStringLiteral("Format Wydruku"), this);
    format_->setObjectName(QStringLiteral("RadioGroup1"));
    auto* uklad_formatu = new QVBoxLayout(format_);
    // The buttons are stored in the order of Formaty_Wydruku; Format_Wydruku turns the position of
    // the checked one back into a format.
    for (const std::string& f : Formaty_Wydruku) {
        auto* r = new QRadioButton(Q(f), format_);
        uklad_formatu->addWidget(r);
        formaty_.push_back(r);
    }
    formaty_.front()->setChecked(true);
    maly_ = new QCheckBox(QStringLiteral("Wydruk mały"), this);
    maly_->setObjectName(QStringLiteral("CheckBox3"));
    podglad_ = new QCheckBox(QStringLiteral("Podgląd wydruku"), this);
    podglad_->setObjectName(QStringLiteral("CheckBox4"));

    // The model and the navigator work on the same table, so moving with one is moving in the
    // other's data.
    model_ = new Model_Zestawienia(zestawienie_.Tabela(), this);
    siatka_ = core::Utworz_Siatke(model_, this);
    nawigator_ = core::Utworz_Nawigator(zestawienie_.Tabela(), this);
    persaldo_ = new QLabel(this);
    persaldo_->setObjectName(QStringLiteral("LabelPersaldo"));
    // Must come before the layout, which places pasek_; the same holds for Utworz_Przyciski and
    // the buttons from start_ to budz_.
    Utworz_Pasek();

    Utworz_Przyciski("&Kontr [F9]");
    wyjscie_ = Przycisk("&Wyjście", "BitBtn9");
    tryb_jpk_ = new QCheckBox(QStringLiteral("Export do JPK_KR"), this);
    tryb_jpk_->setObjectName(QStringLiteral("CheckBox5"));
    start_jpk_ = Przycisk("&Start JPK_KR", "BitBtn10");
    test_jpk_ = Przycisk("Test  JPK_KR", "BitBtn11");
    bledy_jpk_ = new QCheckBox(QStringLiteral("Pokaż błędy JPK_KR"), this);
    bledy_jpk_->setObjectName(QStringLiteral("CheckBox6"));
    panel_bledow_ = new QPlainTextEdit(this);
    panel_bledow_->setObjectName(QStringLiteral("Memo1"));
    panel_bledow_->setReadOnly(true);
    panel_bledow_->setMaximumHeight(140);
    bzbo_ = Przycisk("&Twórz BZ->BO", "BitBtn12");
    // The layout picks these labels by index, 0 to 3, so their order must match the cells below.
    for (const char* napis : {"od Konta", "do Konta", "wzór", "Miesiąc"})
        etykiety_.push_back(new QLabel(QString::fromUtf8(napis), this));

    // Layout: the inputs on top, the grid, then the buttons. The second row of the inputs keeps
    // room for the controls of the JPK_KR file and the closing-balance file.
    auto* wejscia = new QGridLayout;
    wejscia->addWidget(etykiety_[0], 0, 0);
    wejscia->addWidget(od_, 0, 1);
    wejscia->addWidget(etykiety_[1], 0, 2);
    wejscia->addWidget(do_, 0, 3);
    wejscia->addWidget(etykiety_[2], 0, 4);
    wejscia->addWidget(wzor_, 0, 5);
    wejscia->addWidget(etykiety_[3], 1, 0);
    wejscia->addWidget(miesiac_, 1, 1);
    wejscia->addWidget(nazwa_miesiaca_, 1, 2);
    wejscia->addWidget(zakres_, 1, 3);
    auto* zakres = new QHBoxLayout;
    zakres->addWidget(od_mca_etykieta_);
    zakres->addWidget(od_mca_);
    zakres->addWidget(do_mca_etykieta_);
    zakres->addWidget(do_mca_);
    // The range's labels and fields share one cell block, so hiding them leaves the rest of the
    // row in place.
    wejscia->addLayout(zakres, 1, 4, 1, 2);
    wejscia->addWidget(z_nazwa_, 2, 0, 1, 2);
    wejscia->addWidget(maly_, 2, 2);
    wejscia->addWidget(podglad_, 2, 3);
    wejscia->addWidget(format_, 0, 6, 3, 1);
    auto* pliki = new QHBoxLayout;
    for (QWidget* w : std::initializer_list<QWidget*>{tryb_jpk_, start_jpk_, test_jpk_, bledy_jpk_, bzbo_})
        pliki->addWidget(w);
    pliki->addStretch(1);
    wejscia->addLayout(pliki, 3, 0, 1, 7);

    auto* przyciski = new QHBoxLayout;
    for (QPushButton* b : {start_, drukuj_, eksport_, eksport_nowy_, kontr_, zpk_, zuk_, budz_, wyjscie_})
        przyciski->addWidget(b);
    auto* dol = new QHBoxLayout;
    dol->addWidget(nawigator_);
    dol->addWidget(persaldo_, 1);
    dol->addWidget(pasek_, 1);

    auto* uklad = new QVBoxLayout(this);
    uklad->addLayout(wejscia);
    uklad->addWidget(panel_bledow_);
    uklad->addWidget(siatka_, 1);
    uklad->addLayout(dol);
    uklad->addLayout(przyciski);
    resize(1100, 650);

    auto pokaz_nazwe = [this] { nazwa_miesiaca_->setText(Q(core::Nazwa_Miesiaca(miesiac_->value()))); };
    connect(miesiac_, qOverload<int>(&QSpinBox::valueChanged), this, pokaz_nazwe);
    // valueChanged comes only with a change, so the first name has to be set by hand.
    pokaz_nazwe();
    connect(zakres_, &QCheckBox::toggled, this, [this] { Zakres_Zmieniony(); });
    // Likewise for the check box: it starts unticked and emits nothing, and this call hides the
    // range fields.
    Zakres_Zmieniony();
    connect(wyjscie_, &QPushButton::clicked, this, &QDialog::reject);
    connect(tryb_jpk_, &QCheckBox::toggled, this, [this] { Tryb_JPK_Zmieniony(); });
    connect(bledy_jpk_, &QCheckBox::toggled, this, [this] { Pokaz_Bledy_JPK(); });
    connect(start_jpk_, &QPushButton::clicked, this, [this] { Start_JPK_KR(); });
    connect(test_jpk_, &QPushButton::clicked, this, [this] { Test_JPK_KR(); });
    connect(bzbo_, &QPushButton::clicked, this, [this] { Tworz_BZ_BO(); });
    // When the window opens, the mode is off and "&Twórz BZ->BO" is shown all the same.
    start_jpk_->setVisible(false);
    bledy_jpk_->setVisible(false);
    panel_bledow_->setVisible(false);
    // A double click counts only after a mouse press seen on this grid since the last card was
    // closed. Otworz_Karte clears the flag, so clicks left over from the card's window do not open
    // another one.
    connect(siatka_, &QTableView::doubleClicked, this, [this] {
        if (nacisnieto_siatke_)
            Otworz_Karte();
    });

    zestawienie_.Postep = [this](int pozycja) { Pokaz_Postep(pozycja); };
    Wlacz_Podglad_Klawiszy(this);
}

TForm38::~TForm38() = default;

// The widgets that take input, with the format buttons covered by their group box. The captions,
// the balance label, the bar and the read-only error panel are left out.
std::vector<QWidget*> TForm38::Kontrolki() const
{
    return {od_,   do_,     wzor_,   miesiac_, zakres_,  od_mca_,       do_mca_, z_nazwa_, format_, maly_,
            podglad_, siatka_, nawigator_, start_, drukuj_, eksport_, eksport_nowy_, kontr_,  zpk_,
            zuk_,  budz_,   wyjscie_, tryb_jpk_, start_jpk_, test_jpk_, bledy_jpk_, bzbo_};
}

// Swaps the inputs of the ordinary statement for the controls of the JPK_KR file. bzbo_ follows
// the mode from the first toggle on: visible at opening, it is hidden once the mode has been
// switched on and off again. test_jpk_ is not touched and stays in view in both modes.
void TForm38::Tryb_JPK_Zmieniony()
{
    const bool jpk = tryb_jpk_->isChecked();
    start_jpk_->setVisible(jpk);
    bzbo_->setVisible(jpk);
    bledy_jpk_->setVisible(jpk);
    // Unticking fires Pokaz_Bledy_JPK, which hides the error panel as well.
    if (!jpk)
        bledy_jpk_->setChecked(false);
    std::vector<QWidget*> wejscia = {od_, do_, wzor_, miesiac_, nazwa_miesiaca_, z_nazwa_, zakres_, maly_};
    wejscia.insert(wejscia.end(), etykiety_.begin(), etykiety_.end());
    for (QWidget* w : wejscia)
        w->setVisible(!jpk);
    if (jpk) {
        for (QWidget* w : std::initializer_list<QWidget*>{od_mca_, do_mca_, od_mca_etykieta_, do_mca_etykieta_})
            w->setVisible(false);
    } else {
        // The range fields cannot simply be shown again: they depend on the range check box, which
        // kept its state while hidden.
        Zakres_Zmieniony();
    }
}

// Reads the error file anew at each ticking, so to see a later result the box must be unticked and
// ticked again. With no file the panel shows a fixed message, and a read error is shown in the
// panel as text.
void TForm38::Pokaz_Bledy_JPK()
{
    if (!bledy_jpk_->isChecked()) {
        panel_bledow_->setVisible(false);
        return;
    }
    std::string tekst;
    try {
        const auto bledy = registration::Czytaj_Bledy_JPK_WB(Folder_Programu, Plik_Bledow_JPK_KR);
        tekst = bledy ? *bledy : std::string(Komunikat_Brak_Bledow_JPK_KR);
    } catch (const std::exception& e) {
        tekst = e.what();
    }
    panel_bledow_->setPlainText(Q(tekst));
    panel_bledow_->setVisible(true);
}

// Runs after each of the three file buttons, whether or not a file was written: the table goes
// back to its first row and the grid gets the focus.
void TForm38::Po_Zapisie_JPK()
{
    zestawienie_.Tabela().first();
    siatka_->setFocus();
}

void TForm38::Start_JPK_KR()
{
    if (trwa_)
        return;
    // The whole file is the system month's: every account its own row, no range.
    const int miesiac = k_.stan.Miesiac_Ksiegowy;
    od_->setText(QStringLiteral("0"));
    do_->setText(QStringLiteral("A"));
    wzor_->setText(QString(25, QLatin1Char('*')));
    miesiac_->setValue(std::clamp(miesiac, 1, 12));
    // If a range was set, this also fires Zakres_Zmieniony, which enables the month field again.
    zakres_->setChecked(false);
    // The lambda uses locals by reference, so Z_Paskiem has to finish it before returning.
    Z_Paskiem([&] {
        persaldo_->clear();
        // Leaves only the lambda: no file is written, but Po_Zapisie_JPK below still runs.
        if (zestawienie_.Przygotuj_JPK_KR(miesiac) != Zestawienie_Obrotow_I_Sald::Wynik::Policzony)
            return;
        Tworz_JPK_KR pisarz(k_, Folder_Programu);
        pisarz.Zegar = Zegar;
        // Counting and writing report to the same bar, one after the other.
        pisarz.Postep = [this](int pozycja) { Pokaz_Postep(pozycja); };
        pisarz.Zapisz(zestawienie_.Tabela());
    });
    Po_Zapisie_JPK();
}

// Works on the table as it stands, without counting it first as Start_JPK_KR does, and differs in
// the write by passing true as the second argument.
void TForm38::Test_JPK_KR()
{
    if (trwa_)
        return;
    Z_Paskiem([&] {
        Tworz_JPK_KR pisarz(k_, Folder_Programu);
        pisarz.Zegar = Zegar;
        pisarz.Postep = [this](int pozycja) { Pokaz_Postep(pozycja); };
        pisarz.Zapisz(zestawienie_.Tabela(), true);
    });
    Po_Zapisie_JPK();
}

// Writes from the table as it stands, too. Policzone_Z goes along with it, so that the writer also
// gets what the table was counted with, and not the present contents of the fields.
void TForm38::Tworz_BZ_BO()
{
    if (trwa_)
        return;
    Z_Paskiem([&] {
        Tworz_BZBO::Zapisz(zestawienie_.Tabela(), zestawienie_.Policzone_Z(), k_.stan,
                           core::Sciezka_BZBO(Folder_Programu));
    });
    Po_Zapisie_JPK();
}

// The single month and the range exclude each other: ticking the box shows the two range fields
// and disables the month, unticking does the reverse.
void TForm38::Zakres_Zmieniony()
{
    const bool zakres = zakres_->isChecked();
    for (QWidget* w : std::initializer_list<QWidget*>{od_mca_, do_mca_, od_mca_etykieta_, do_mca_etykieta_})
        w->setVisible(zakres);
    miesiac_->setEnabled(!zakres);
}

// Copies the fields as they are, with no check of their order. The single month and both ends of
// the range are always filled in; zakres tells which of them was chosen.
Parametry_Zestawienia TForm38::Parametry() const
{
    Parametry_Zestawienia p;
    p.od_konta = od_->text().toStdString();
    p.do_konta = do_->text().toStdString();
    p.wzor = wzor_->text().toStdString();
    p.miesiac = miesiac_->value();
    p.zakres = zakres_->isChecked();
    p.od_miesiaca = od_mca_->value();
    p.do_miesiaca = do_mca_->value();
    return p;
}

std::string TForm38::Format_Wydruku() const
{
    for (std::size_t i = 0; i < formaty_.size(); ++i)
        if (formaty_[i]->isChecked())
            return Formaty_Wydruku[i];
    // Keeps the result defined if no button is checked.
    return Formaty_Wydruku.front();
}

// Pairs with Przy_Zamknieciu, which closes the queries opened here.
void TForm38::Aktywuj()
{
    // Read afresh, so that accounts added meanwhile (in a picker) are classified.
    k_.sprawdzanie.Otworz_Zapytania(k_.baza);
    start_->setFocus();
}

void TForm38::Start()
{
    if (trwa_)
        return;
    // Taken before the run, so the count uses the values present at the press of the button.
    const Parametry_Zestawienia p = Parametry();
    Zestawienie_Obrotow_I_Sald::Wynik wynik;
    Z_Paskiem([&] { wynik = zestawienie_.Start(p, z_nazwa_->isChecked()); });
    // A skipped count leaves the balance label and the focus as they were.
    if (wynik == Zestawienie_Obrotow_I_Sald::Wynik::Pominiety)
        return;
    persaldo_->setText(Q(zestawienie_.Persaldo()));
    siatka_->setFocus();
}

// The fields are read inside the run, and the focus returns to the grid before it ends.
void TForm38::Drukuj()
{
    W_Przebiegu([this] {
        Drukuj_Zestawienie(zestawienie_, Parametry(), Format_Wydruku(), maly_->isChecked(), this);
        siatka_->setFocus();
    });
}

void TForm38::Eksport_Excel()
{
    // The export is given the grid as the view shows it, along with the statement itself.
    W_Przebiegu([this] { Eksportuj_Zestawienie(zestawienie_, core::Siatka_Z_Widoku(*siatka_), miesiac_->value()); });
}

void TForm38::Eksport_Nowy()
{
    W_Przebiegu([this] {
        Eksportuj_Zestawienie_Nowe(zestawienie_, windowTitle().toStdString(), podglad_->isChecked(), this);
    });
}

// Does nothing during a run or when no card can be prepared for the current row. The window is
// hidden while the card is open and shown again afterwards.
void TForm38::Otworz_Karte()
{
    if (trwa_ || !zestawienie_.Przygotuj_Karte())
        return;
    hide();
    {
        // The inner block destroys the card's window before this one reappears.
        TForm39 karta(k_, this);
        core::Pokaz_Modalnie(karta);
    }
    nacisnieto_siatke_ = false;
    show();
}

bool TForm38::eventFilter(QObject* obiekt, QEvent* zdarzenie)
{
    switch (zdarzenie->type()) {
    case QEvent::KeyPress: {
        auto* k = static_cast<QKeyEvent*>(zdarzenie);
        // Plain Enter from either part of the keyboard: the keypad flag is masked out, while
        // Ctrl+Enter, for example, does not match and goes on to the base class.
        if ((k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) && !(k->modifiers() & ~Qt::KeypadModifier)) {
            // A held key acts once; its repeats are swallowed.
            if (k->isAutoRepeat())
                return true;
            // Enter presses the focused button, check boxes and radio buttons included. The key is
            // swallowed even when the button is disabled, so that it does not go further and open
            // the card.
            if (auto* przycisk = qobject_cast<QAbstractButton*>(obiekt); przycisk && przycisk == focusWidget()) {
                if (przycisk->isEnabled())
                    przycisk->click();
                return true;
            }
        }
        break;
    }
    case QEvent::MouseButtonPress:
        // Only noted, not consumed: the press still reaches the grid and selects the row.
        if (obiekt == siatka_->viewport())
            nacisnieto_siatke_ = true;
        break;
    default:
        break;
    }
    return Okno_Z_Wybierakami::eventFilter(obiekt, zdarzenie);
}

// Closes the picker if one is in use; the focus moves to the start button in either case.
void TForm38::Zamknij_Wybierak()
{
    if (core::Wybierak* w = core::Wybierak_W_Uzyciu())
        w->Zamknij();
    start_->setFocus();
}

// Here and in the three methods below a choice in the picker just closes it; nothing is copied
// into the statement's fields.
void TForm38::Wykonaj_Roz()
{
    Zamknij_Wybierak();
}

void TForm38::Wykonaj_ZPK()
{
    Zamknij_Wybierak();
}

void TForm38::Wykonaj_ZPUK()
{
    Zamknij_Wybierak();
}

void TForm38::Wykonaj_WYD()
{
    Zamknij_Wybierak();
}

void TForm38::Fokus_Po_Wyjsciu()
{
    start_->setFocus();
}

// Returns true for a key it has dealt with. Enter on a focused button does not get this far,
// because eventFilter handles it first.
bool TForm38::Klawisz(int klawisz)
{
    switch (klawisz) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        Otworz_Karte();
        return true;
    case Qt::Key_Escape:
        reject();
        return true;
    default:
        return false;
    }
}

// After this the account queries stay closed until Aktywuj opens them again, and the counted rows
// are gone.
void TForm38::Przy_Zamknieciu()
{
    k_.sprawdzanie.Zamknij_Zapytania();
    zestawienie_.Tabela().clear();
}

}  // namespace ledger
