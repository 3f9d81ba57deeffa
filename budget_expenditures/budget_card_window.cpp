/*
 * Runs the dialog in which a budget record card is selected, calculated, shown, printed and
 * exported, with the calculation itself left to karta_. The controls are gathered by Parametry()
 * into one selection that Start() hands to karta_.Licz, and the grid then shows karta_'s table
 * through a model that asks the card for the cell texts. Long operations refuse to start while
 * trwa_ is set and hold a core::Przebieg_Okna over the controls until they end, and the close
 * paths test the same flag. Budz() opens a picker with this window as its caller, and the choice
 * comes back through Przejmij_Wybor().
 */
#include "budget_expenditures/budget_card_window.h"

#include "core/data_module.h"
#include "core/dictionary_navigator.h"
#include "core/field_leave.h"
#include "core/long_run.h"
#include "core/routines.h"
#include "core/view_grid.h"
#include "ledger/key_preview.h"
#include "platform/memtable/table_model.h"
#include "platform/text/text.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QFont>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTableView>
#include <QVBoxLayout>

namespace budget_expenditures {
namespace {

namespace mt = platform::memtable;
namespace text = platform::text;

QString Q(const std::string& s)
{
    return QString::fromStdString(s);
}

// The constructor makes one radio button per entry in this order, and Typ_Wydruku() returns the
// entry at the checked button's index. The chosen text itself goes to karta_.Drukuj, so rewording
// an entry changes that argument too.
const char* const Typy_Wydruku[] = {"Portret ciągły", "Pejzaż pojedynczy"};

// The card's grid: the summary rows' fillers and labels, the amounts in bold on yellow, the day,
// month and group on the info colour.
class Model_Karty : public mt::TableModel {
public:
    // Both the card and the export flag are held by reference, so they must live as long as the
    // model is used. Because of that, a change of the flag reaches the next cell query without any
    // call to the model.
    Model_Karty(const Karta_Budzetowa& karta, mt::Table& tabela, const bool& eksport, QObject* rodzic)
        : mt::TableModel(tabela, rodzic), karta_(karta), eksport_(eksport)
    {
    }
    QVariant data(const QModelIndex& indeks, int rola) const override
    {
        if (!table() || !indeks.isValid())
            return mt::TableModel::data(indeks, rola);
        // The view may place columns differently from the table, so the view's column is
        // translated first and the name is looked up by the table's column. The row number is used
        // as it is.
        const int kolumna = table_column(indeks.column());
        const std::string& nazwa = table()->column(kolumna).name;
        const bool kwota = nazwa == "k_wn" || nazwa == "k_ma";
        switch (rola) {
        case Qt::DisplayRole:
            return Q(karta_.Tekst_Komorki(indeks.row(), kolumna, eksport_));
        case Qt::FontRole:
            if (kwota) {
                QFont f;
                f.setBold(true);
                return f;
            }
            break;
        case Qt::BackgroundRole:
            if (kwota)
                return QColor(Qt::yellow);
            // The colour is taken from the palette at the moment of the query, so it follows the
            // current theme. Columns outside these names fall through to the base model.
            if (nazwa == "data" || nazwa == "mies" || nazwa == "gr")
                return QPalette().color(QPalette::ToolTipBase);
            break;
        default:
            break;
        }
        return mt::TableModel::data(indeks, rola);
    }

private:
    const Karta_Budzetowa& karta_;
    const bool& eksport_;
};

// A length of zero or less leaves QLineEdit's own limit in place. With a positive one, texts set
// by the program are cut to it as well, not just typed ones.
QLineEdit* Pole(QWidget* rodzic, const char* nazwa, int dlugosc, bool zolte)
{
    auto* e = new QLineEdit(rodzic);
    e->setObjectName(QString::fromUtf8(nazwa));
    if (dlugosc > 0)
        e->setMaxLength(dlugosc);
    if (zolte)
        e->setStyleSheet(QStringLiteral("background-color: yellow;"));
    return e;
}

QLabel* Etykieta(QWidget* rodzic, const char* napis, const char* nazwa = nullptr)
{
    auto* l = new QLabel(QString::fromUtf8(napis), rodzic);
    if (nazwa)
        l->setObjectName(QString::fromUtf8(nazwa));
    return l;
}

}  // namespace

// Any mode other than "S" counts as analytic, the same rule as in Parametry() and
// Pozycja_Wg_Trybu(). The constructor calls this once, so a later change of mode or month does not
// alter the window's title.
std::string Tytul_Karty_Budzetowej(const Konfiguracja_Karty& k, const core::Stan_Wspolny& stan)
{
    const std::string tryb = stan.Tryb_Analizy == "S" ? "Syntetycznie" : "Analitycznie";
    return text::pad(k.tytul + tryb, 100) + core::Nazwa_Miesiaca(stan.Miesiac_Ksiegowy) + "20" +
           core::Dwie_Cyfry(stan.Rok_Ksiegowy);
}

// The configuration is kept by reference and consulted after construction, for example by Budz(),
// so it must outlive the window.
Okno_Karty_Budzetowej::Okno_Karty_Budzetowej(core::TDataModule1& dm, const Konfiguracja_Karty& k, QWidget* rodzic)
    : QDialog(rodzic), dm_(dm), k_(k), karta_(dm.IBDatabase1(), dm.Stan(), k)
{
    core::Stan_Wspolny& stan = dm_.Stan();
    setObjectName(Q(k_.nazwa_okna));
    setWindowTitle(Q(Tytul_Karty_Budzetowej(k_, stan)));
    const bool zolte = k_.pola_zolte;

    rozdzial_ = Pole(this, "Edit1", 2, zolte);
    paragraf_ = Pole(this, "Edit3", 4, zolte);
    pozycja_ = Pole(this, "Edit5", 2, zolte);
    etykieta_pozycji_ = Etykieta(this, "Pozycja", "Label_Pozycja");
    konto_ = Pole(this, "Edit6", 25, zolte);
    konto_->setText(Q(text::trim(k_.konto_wydatkow ? stan.kwy.str() : stan.kdo.str())));
    analityka_pole_ = Pole(this, "Edit7", 2, zolte);
    analityka_pole_->setText(QStringLiteral("99"));
    etykieta_analityki_ = Etykieta(this, "Analityka", "Label_Analityka");
    etykieta_wszystkie_ = Etykieta(this, "[99]-wszystkie", "Label_Wszystkie");
    // QSpinBox clamps the value to its range: an accounting month of 0 starts the "from" field at
    // 1 and the "to" field at 0, and a month of 5 starts both at 5.
    auto miesiac = [this, &stan](const char* nazwa, int od) {
        auto* s = new QSpinBox(this);
        s->setObjectName(QString::fromUtf8(nazwa));
        s->setRange(od, 12);
        s->setValue(stan.Miesiac_Ksiegowy);
        return s;
    };
    od_ = miesiac("Edit4", 1);
    do_ = miesiac("Edit2", 0);
    nazwa_od_ = Etykieta(this, "", "Label_Od");
    nazwa_do_ = Etykieta(this, "", "Label_Do");
    wg_grupy_ = new QCheckBox(QStringLiteral("wg grupy"), this);
    wg_grupy_->setObjectName(QStringLiteral("CheckBox2"));
    grupa_ = new QSpinBox(this);
    grupa_->setObjectName(QStringLiteral("Edit8"));
    grupa_->setRange(0, 9);
    grupa_->setValue(1);
    etykieta_grupy_ = Etykieta(this, "Grupa", "Label_Grupa");
    auto* typ = new QGroupBox(this);
    typ->setObjectName(QStringLiteral("RadioGroup1"));
    auto* uklad_typu = new QHBoxLayout(typ);
    for (const char* t : Typy_Wydruku) {
        auto* r = new QRadioButton(QString::fromUtf8(t), typ);
        uklad_typu->addWidget(r);
        typy_.push_back(r);
    }
    // The last type, "Pejzaż pojedynczy", is preselected, and it is also the fallback of
    // Typ_Wydruku().
    typy_.back()->setChecked(true);
    typ_ = typ;
    // Without excel_new both podglad_ and excel_new_ stay null, so code that uses them tests the
    // pointer first.
    if (k_.excel_new) {
        podglad_ = new QCheckBox(QStringLiteral("Podgląd wydruku"), this);
        podglad_->setObjectName(QStringLiteral("CheckBox3"));
    }
    nazwa_ = Etykieta(this, "", "Label6");

    auto* model = new Model_Karty(karta_, karta_.Tabela(), eksport_, this);
    siatka_ = core::Utworz_Siatke(model, this);
    nawigator_ = core::Utworz_Nawigator(karta_.Tabela(), this);
    const std::pair<const char*, int> szerokosci[] = {{"data", 34}, {"mies", 34}, {"tnum", 40},
                                                      {"tpoz", 80}, {"k_wn", 80}, {"k_ma", 80}};
    // Widths are matched by column name through table_column(), so they survive a reordering of
    // the grid. A name that the grid does not show is passed over silently.
    for (const auto& [kolumna, szerokosc] : szerokosci)
        for (int c = 0; c < model->columnCount(); ++c)
            if (karta_.Tabela().column(model->table_column(c)).name == kolumna)
                siatka_->setColumnWidth(c, szerokosc);
    pasek_ = new QProgressBar(this);
    pasek_->setObjectName(QStringLiteral("ProgressBar1"));
    pasek_->setRange(0, 100);
    pasek_->hide();

    auto przycisk = [this](const char* napis, const char* nazwa) {
        auto* b = new QPushButton(QString::fromUtf8(napis), this);
        b->setObjectName(QString::fromUtf8(nazwa));
        // Push buttons in a QDialog are auto-default unless told otherwise, so Enter in an edit
        // field would click one of them and could start a calculation.
        b->setAutoDefault(false);
        return b;
    };
    start_ = przycisk("&Start", "BitBtn1");
    drukuj_ = przycisk("&Drukuj", "BitBtn2");
    budz_ = przycisk("&Budż [F12]", "BitBtn3");
    eksport_excel_ = przycisk("&Export Excel", "BitBtn4");
    if (k_.excel_new)
        excel_new_ = przycisk("E&xcel New", "BitBtn5");
    wyjscie_ = przycisk("&Wyjście", "BitBtn6");

    auto* gora = new QGridLayout;
    gora->addWidget(Etykieta(this, "Rozdział"), 0, 0);
    gora->addWidget(rozdzial_, 0, 1);
    gora->addWidget(Etykieta(this, "Paragraf"), 0, 2);
    gora->addWidget(paragraf_, 0, 3);
    gora->addWidget(etykieta_pozycji_, 0, 4);
    gora->addWidget(pozycja_, 0, 5);
    gora->addWidget(Etykieta(this, "Konto budżet"), 0, 6);
    gora->addWidget(konto_, 0, 7);
    gora->addWidget(etykieta_analityki_, 0, 8);
    gora->addWidget(analityka_pole_, 0, 9);
    gora->addWidget(etykieta_wszystkie_, 0, 10);
    gora->addWidget(Etykieta(this, "od miesiąca"), 1, 0);
    gora->addWidget(od_, 1, 1);
    gora->addWidget(nazwa_od_, 1, 2);
    gora->addWidget(Etykieta(this, "do miesiąca"), 1, 3);
    gora->addWidget(do_, 1, 4);
    gora->addWidget(nazwa_do_, 1, 5);
    gora->addWidget(wg_grupy_, 1, 6);
    gora->addWidget(etykieta_grupy_, 1, 7);
    gora->addWidget(grupa_, 1, 8);
    gora->addWidget(typ_, 2, 0, 1, 6);
    if (podglad_)
        gora->addWidget(podglad_, 2, 6, 1, 2);
    gora->addWidget(nazwa_, 3, 0, 1, 11);
    auto* dol = new QHBoxLayout;
    dol->addWidget(nawigator_);
    dol->addWidget(pasek_, 1);
    auto* przyciski = new QHBoxLayout;
    // excel_new_ is null for cards without the new export, hence the test before the button is
    // added.
    for (QPushButton* b : {start_, drukuj_, budz_, eksport_excel_, excel_new_, wyjscie_})
        if (b)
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
    // The months were set before the signals were connected, so the labels need this first call to
    // be filled.
    nazwy();
    auto grupa = [this] {
        const bool widoczna = wg_grupy_->isChecked();
        grupa_->setVisible(widoczna);
        etykieta_grupy_->setVisible(widoczna);
    };
    connect(wg_grupy_, &QCheckBox::toggled, this, grupa);
    // Hides the group field and its label at the start, since the check box begins unchecked and
    // no toggled signal has fired yet.
    grupa();

    // The chart is read once; a failed read leaves the analytic field hidden.
    try {
        analityka_.Czytaj(dm_.IBDatabase1());
    } catch (const std::exception&) {
    }
    // At opening there is no earlier visibility to carry over, so false is passed with true as the
    // last argument. Wyjscie_Z_Konta() passes the field's present state and false instead.
    const bool analityka = Analityka_Konta::Widoczna(analityka_.Sprawdz(konto_->text().toStdString()), false, true);
    for (QWidget* w : {static_cast<QWidget*>(analityka_pole_), static_cast<QWidget*>(etykieta_analityki_),
                       static_cast<QWidget*>(etykieta_wszystkie_)})
        w->setVisible(analityka);
    Pozycja_Wg_Trybu();

    connect(start_, &QPushButton::clicked, this, [this] { Start(); });
    connect(drukuj_, &QPushButton::clicked, this, [this] { Drukuj(); });
    connect(budz_, &QPushButton::clicked, this, [this] { Budz(); });
    connect(eksport_excel_, &QPushButton::clicked, this, [this] { Eksport_Excel(); });
    if (excel_new_)
        connect(excel_new_, &QPushButton::clicked, this, [this] { Eksport_Nowy(); });
    connect(wyjscie_, &QPushButton::clicked, this, &QDialog::reject);

    // Until the first "&Start" the outputs are labelled with the opening values.
    karta_.Ustaw_Etykiety(Parametry());
    // The bar is updated before the signal, so a listener that looks at the window finds the new
    // value there. The callback captures this, which holds because karta_ is a member of the
    // window.
    karta_.Postep = [this](int pozycja) {
        pasek_->setValue(pozycja);
        emit postep(pozycja);
        core::Przebieg_Okna::Odswiez();
    };
    // This class installs no event filter of its own anywhere else, so the key handling in
    // eventFilter() and the leave check on konto_ depend on this call.
    ledger::Wlacz_Podglad_Klawiszy(this);
}

Okno_Karty_Budzetowej::~Okno_Karty_Budzetowej() = default;

// Texts are passed on as typed, untrimmed. Hidden fields count too: in mode "S" the position still
// carries its text, the analytic field delivers its "99" or the last entry, and the group number
// is filled even when wg_grupy is off. The mode is read from the shared state at the time of the
// call.
Parametry_Karty Okno_Karty_Budzetowej::Parametry() const
{
    Parametry_Karty p;
    p.rozdzial = rozdzial_->text().toStdString();
    p.paragraf = paragraf_->text().toStdString();
    p.pozycja = pozycja_->text().toStdString();
    p.konto = konto_->text().toStdString();
    p.analityka = analityka_pole_->text().toStdString();
    p.od = od_->value();
    p.do_ = do_->value();
    p.wg_grupy = wg_grupy_->isChecked();
    p.grupa = grupa_->value();
    p.tryb = dm_.Stan().Tryb_Analizy == "S" ? "S" : "A";
    return p;
}

// This is the set handed to core::Przebieg_Okna by each long operation, so a new control that must
// be blocked during a run has to be added here. Optional controls join only when they exist, which
// keeps null pointers out of the list.
std::vector<QWidget*> Okno_Karty_Budzetowej::Kontrolki() const
{
    std::vector<QWidget*> w = {rozdzial_, paragraf_, pozycja_, konto_, analityka_pole_, od_, do_,
                               wg_grupy_, grupa_,    typ_,     siatka_, nawigator_,     start_, drukuj_,
                               budz_,     eksport_excel_, wyjscie_};
    if (podglad_)
        w.push_back(podglad_);
    if (excel_new_)
        w.push_back(excel_new_);
    return w;
}

// typy_ was filled from Typy_Wydruku in one loop, so both share the index; the first button
// checked gives 0, the second 1.
std::string Okno_Karty_Budzetowej::Typ_Wydruku() const
{
    for (std::size_t i = 0; i < typy_.size(); ++i)
        if (typy_[i]->isChecked())
            return Typy_Wydruku[i];
    return Typy_Wydruku[1];
}

void Okno_Karty_Budzetowej::Pozycja_Wg_Trybu()
{
    const bool analitycznie = dm_.Stan().Tryb_Analizy != "S";
    pozycja_->setVisible(analitycznie);
    etykieta_pozycji_->setVisible(analitycznie);
}

// Calculates the card for the current fields. A blank chapter or paragraph ends the call without a
// message and before anything is reset, so the previous result, its name label and the Esc count
// stay as they were.
void Okno_Karty_Budzetowej::Start()
{
    if (trwa_)
        return;
    const Parametry_Karty p = Parametry();
    if (text::trim(p.rozdzial).empty() || text::trim(p.paragraf).empty())
        return;
    licznik_esc_ = 0;
    nazwa_->clear();
    // Declared outside the block because the outcome is needed after the run guard has gone.
    Karta_Budzetowa::Wynik wynik = Karta_Budzetowa::Wynik::Pominieta;
    {
        // The guard lives in this inner block so that it ends before the focus is set: Qt ignores
        // setFocus() on a disabled widget, and the grid is among the blocked controls.
        core::Przebieg_Okna przebieg(trwa_, Kontrolki());
        pasek_->setValue(0);
        pasek_->show();
        wynik = karta_.Licz(p);
        pasek_->setValue(100);
        pasek_->hide();
    }
    // The name is shown whatever the outcome, while the focus moves to the grid only for a card
    // that was really calculated.
    nazwa_->setText(Q(karta_.Nazwa()));
    if (wynik == Karta_Budzetowa::Wynik::Policzona)
        siatka_->setFocus();
}

void Okno_Karty_Budzetowej::Drukuj()
{
    if (trwa_)
        return;
    core::Przebieg_Okna przebieg(trwa_, Kontrolki());
    karta_.Drukuj(Typ_Wydruku(), this);
}

// Leaves eksport_ alone, so the grid keeps its usual display during this export, unlike in
// Eksport_Nowy().
void Okno_Karty_Budzetowej::Eksport_Excel()
{
    if (trwa_)
        return;
    core::Przebieg_Okna przebieg(trwa_, Kontrolki());
    karta_.Eksportuj();
}

void Okno_Karty_Budzetowej::Eksport_Nowy()
{
    // The configuration is tested as well because the method is public and can be called where no
    // button exists.
    if (trwa_ || !k_.excel_new)
        return;
    core::Przebieg_Okna przebieg(trwa_, Kontrolki());
    // The grid shows the export's display while it runs and its own again afterwards, whatever
    // way the export ends.
    struct Flaga {
        // Works on the window's eksport_, which the grid's model reads by reference. Being
        // declared after przebieg, it is destroyed first, so the display flag is back to false
        // before the run guard ends.
        bool& f;
        explicit Flaga(bool& f_) : f(f_) { f = true; }
        ~Flaga() { f = false; }
    } flaga(eksport_);
    karta_.Eksportuj_Nowe(windowTitle().toStdString(), podglad_ && podglad_->isChecked(), this);
}

void Okno_Karty_Budzetowej::Budz()
{
    if (trwa_ || !k_.otworz_wybierak)
        return;
    // Passing *this makes the window the picker's caller, and the Wykonaj_ methods below take over
    // its choice. Without a configured opener F12 does nothing.
    core::Otworz_Wybierak(dm_.Stan(), k_.numer, *this, [this] { k_.otworz_wybierak(dm_, this); });
}

void Okno_Karty_Budzetowej::Przejmij_Wybor()
{
    // The three texts are copied before Zamknij() closes the picker. When no picker is in use the
    // fields keep their contents and only the focus moves.
    if (core::Wybierak* w = core::Wybierak_W_Uzyciu()) {
        rozdzial_->setText(Q(w->Pole("ROZDZ")));
        paragraf_->setText(Q(w->Pole("PARAG")));
        pozycja_->setText(Q(w->Pole("ANAL")));
        w->Zamknij();
    }
    rozdzial_->setFocus();
}

void Okno_Karty_Budzetowej::Wykonaj_WYD()
{
    Przejmij_Wybor();
}

void Okno_Karty_Budzetowej::Wykonaj_Doc()
{
    Przejmij_Wybor();
}

void Okno_Karty_Budzetowej::Fokus_Po_Wyjsciu()
{
    rozdzial_->setFocus();
}

// Decides anew whether the analytic field belongs to the account just entered. The position field
// is refreshed along with it, as the shared mode may have changed since the window was built.
void Okno_Karty_Budzetowej::Wyjscie_Z_Konta()
{
    if (trwa_)
        return;
    // isHidden() reports the field's own setting; isVisible() would also be false whenever the
    // whole dialog is not on screen.
    const bool widoczna = Analityka_Konta::Widoczna(analityka_.Sprawdz(konto_->text().toStdString()),
                                                    !analityka_pole_->isHidden(), false);
    for (QWidget* w : {static_cast<QWidget*>(analityka_pole_), static_cast<QWidget*>(etykieta_analityki_),
                       static_cast<QWidget*>(etykieta_wszystkie_)})
        w->setVisible(widoczna);
    Pozycja_Wg_Trybu();
}

void Okno_Karty_Budzetowej::Esc()
{
    if (trwa_)
        return;
    // The count goes 0, 1, 2: at 1 the focus returns to the chapter, at 2 the window is rejected.
    // Within this class only Start() sets it back to 0, and showing the window again does not.
    if (++licznik_esc_ >= 2)
        reject();
    else
        rozdzial_->setFocus();
}

// True means the key is used up. That holds during a run as well, when Esc() and Budz() return at
// once, so QDialog's own Esc handling does not get the key.
bool Okno_Karty_Budzetowej::Klawisz(int klawisz)
{
    switch (klawisz) {
    case Qt::Key_Escape:
        Esc();
        return true;
    case Qt::Key_F12:
        Budz();
        return true;
    default:
        return false;
    }
}

bool Okno_Karty_Budzetowej::eventFilter(QObject* obiekt, QEvent* zdarzenie)
{
    // The leave event is acted on but not swallowed; it goes on to the base class so that the edit
    // finishes its normal focus handling.
    if (obiekt == konto_ && core::Pole_Opuszczone(zdarzenie))
        Wyjscie_Z_Konta();
    if (zdarzenie->type() == QEvent::KeyPress && Klawisz(static_cast<QKeyEvent*>(zdarzenie)->key()))
        return true;
    return QDialog::eventFilter(obiekt, zdarzenie);
}

// Serves key presses delivered to the dialog itself; unused keys go to QDialog.
void Okno_Karty_Budzetowej::keyPressEvent(QKeyEvent* zdarzenie)
{
    if (!Klawisz(zdarzenie->key()))
        QDialog::keyPressEvent(zdarzenie);
}

void Okno_Karty_Budzetowej::showEvent(QShowEvent* zdarzenie)
{
    QDialog::showEvent(zdarzenie);
    // If the window is shown during a run, the export flag and the focus belong to that run and
    // must not be touched.
    if (trwa_)
        return;
    eksport_ = false;
    rozdzial_->setFocus();
}

void Okno_Karty_Budzetowej::closeEvent(QCloseEvent* zdarzenie)
{
    // Ignoring the event keeps the window open, and returning early skips QDialog's handler, which
    // would call reject().
    if (trwa_) {
        zdarzenie->ignore();
        return;
    }
    QDialog::closeEvent(zdarzenie);
}

// QDialog's accept() and reject() both end here, so the exit button and the second Esc pass this
// one check.
void Okno_Karty_Budzetowej::done(int wynik)
{
    // Neither Esc nor a close may end the window under a running build.
    if (trwa_)
        return;
    QDialog::done(wynik);
}

}  // namespace budget_expenditures
