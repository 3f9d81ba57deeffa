/*
 * Runs the window of a one-month statement: the fields give the selection, zestawienie_ computes,
 * prints and exports it, and the grid shows that object's table. Parametry is handed over at
 * opening and at Start, so printing and exporting work from what the statement object holds, even
 * if the fields were edited since. Each long operation leaves at once if trwa_ is set, then keeps
 * a core::Przebieg_Okna over trwa_ and the controls until its work ends. The same flag holds back
 * Esc, closing, the picker and the account check meanwhile.
 */
#include "budget_expenditures/tform46.h"

#include "budget_expenditures/tform15.h"
#include "core/data_module.h"
#include "core/dictionary_navigator.h"
#include "core/field_leave.h"
#include "core/long_run.h"
#include "core/modal_dialog.h"
#include "core/routines.h"
#include "core/view_grid.h"
#include "ledger/key_preview.h"
#include "platform/memtable/table_model.h"
#include "platform/text/text.h"

#include <algorithm>

#include <QCheckBox>
#include <QCloseEvent>
#include <QFont>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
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

// The statement's grid: the key as "01-4210-01", bold on the info colour; the month's and the
// balance's pairs on yellow.
class Model_Zestawienia_Wydatkow : public mt::TableModel {
public:
    using mt::TableModel::TableModel;
    // Overrides the look of some columns and leaves the other roles and columns to the base model.
    // Columns are recognised by table name, not by position, so reordering the table does not move
    // the colours.
    QVariant data(const QModelIndex& indeks, int rola) const override
    {
        if (!table() || !indeks.isValid())
            return mt::TableModel::data(indeks, rola);
        // A view column is not a table column, because the model can leave some out; table_column
        // translates before the name is read.
        const std::string& nazwa = table()->column(table_column(indeks.column())).name;
        const bool klucz = nazwa == "konto";
        switch (rola) {
        case Qt::DisplayRole:
            if (klucz)
                return Q(Klucz_Wyswietlany(table()->row(indeks.row()).text("konto")));
            break;
        case Qt::FontRole:
            if (klucz) {
                QFont f;
                f.setBold(true);
                return f;
            }
            break;
        case Qt::BackgroundRole:
            if (klucz)
                return QPalette().color(QPalette::ToolTipBase);
            if (nazwa == "miewn" || nazwa == "miema" || nazwa == "salwn" || nazwa == "salma")
                return QColor(Qt::yellow);
            break;
        default:
            break;
        }
        return mt::TableModel::data(indeks, rola);
    }
};

QLineEdit* Pole(QWidget* rodzic, const char* nazwa, int dlugosc)
{
    auto* e = new QLineEdit(rodzic);
    e->setObjectName(QString::fromUtf8(nazwa));
    // A length of 0 or less keeps QLineEdit's own default limit.
    if (dlugosc > 0)
        e->setMaxLength(dlugosc);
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

TForm46::TForm46(core::TDataModule1& dm, QWidget* rodzic)
    : QDialog(rodzic), dm_(dm), zestawienie_(dm.IBDatabase1(), dm.Stan())
{
    core::Stan_Wspolny& stan = dm_.Stan();
    setObjectName(QStringLiteral("TForm46"));
    setWindowTitle(Q(Tytul_Zestawienia_Wydatkow(stan)));

    miesiac_ = new QSpinBox(this);
    miesiac_->setObjectName(QStringLiteral("Edit4"));
    miesiac_->setRange(1, 12);
    // A system month outside 1 to 12 is pulled to the nearest end, so 0 opens as January and 13 as
    // December.
    miesiac_->setValue(std::clamp(stan.Miesiac_Ksiegowy, 1, 12));
    nazwa_miesiaca_ = Etykieta(this, "", "Label_Miesiaca");
    konto_ = Pole(this, "Edit6", 25);
    konto_->setText(Q(text::trim(stan.kwy.str())));
    analityka_pole_ = Pole(this, "Edit7", 2);
    analityka_pole_->setText(QStringLiteral("99"));
    etykieta_analityki_ = Etykieta(this, "Analityka", "Label_Analityka");
    etykieta_wszystkie_ = Etykieta(this, "[99]-wszystkie", "Label_Wszystkie");
    rozdzial_od_ = Pole(this, "Edit3", 2);
    paragraf_od_ = Pole(this, "Edit5", 4);
    rozdzial_do_ = Pole(this, "Edit1", 2);
    paragraf_do_ = Pole(this, "Edit2", 4);
    bez_zasilenia_ = new QCheckBox(QStringLiteral("Bez Zasilenia"), this);
    bez_zasilenia_->setObjectName(QStringLiteral("CheckBox1"));
    wg_grupy_ = new QCheckBox(QStringLiteral("wg grupy"), this);
    wg_grupy_->setObjectName(QStringLiteral("CheckBox2"));
    grupa_ = new QSpinBox(this);
    grupa_->setObjectName(QStringLiteral("Edit8"));
    grupa_->setRange(0, 9);
    grupa_->setValue(1);
    etykieta_grupy_ = Etykieta(this, "Grupa", "Label_Grupa");
    auto* format = new QGroupBox(QStringLiteral("Format Wydruku"), this);
    format->setObjectName(QStringLiteral("RadioGroup1"));
    auto* uklad_formatu = new QHBoxLayout(format);
    for (const std::string& f : Formaty_Zestawienia_Wydatkow()) {
        auto* r = new QRadioButton(Q(f), format);
        uklad_formatu->addWidget(r);
        formaty_.push_back(r);
    }
    // One format is checked from the start, so Format has an answer before the user chooses. This
    // needs the list of formats to be non-empty.
    formaty_.front()->setChecked(true);
    format_ = format;
    podglad_ = new QCheckBox(QStringLiteral("Podgląd wydruku"), this);
    podglad_->setObjectName(QStringLiteral("CheckBox120"));

    auto* model = new Model_Zestawienia_Wydatkow(zestawienie_.Tabela(), this);
    siatka_ = core::Utworz_Siatke(model, this);
    nawigator_ = core::Utworz_Nawigator(zestawienie_.Tabela(), this);
    // "Nazwa Pozycji" before "Nazwa Paragrafu".
    {
        // Columns are found by name, and -1 marks one that the model does not show; the move is
        // skipped unless both are present.
        int nazw2 = -1, nazwa = -1;
        for (int c = 0; c < model->columnCount(); ++c) {
            const std::string& n = zestawienie_.Tabela().column(model->table_column(c)).name;
            if (n == "nazw2")
                nazw2 = c;
            else if (n == "nazwa")
                nazwa = c;
        }
        // moveSection changes the visual order alone, so the model's column numbers stay valid.
        // With "nazwa" shown at 3 and "nazw2" at 4, moving 3 to 4 shifts "nazw2" to 3. The result
        // depends on "nazwa" standing to the left beforehand.
        if (nazw2 >= 0 && nazwa >= 0)
            siatka_->horizontalHeader()->moveSection(siatka_->horizontalHeader()->visualIndex(nazwa),
                                                     siatka_->horizontalHeader()->visualIndex(nazw2));
    }
    pasek_ = new QProgressBar(this);
    pasek_->setObjectName(QStringLiteral("ProgressBar1"));
    pasek_->setRange(0, 100);
    pasek_->hide();

    auto przycisk = [this](const char* napis, const char* nazwa) {
        auto* b = new QPushButton(QString::fromUtf8(napis), this);
        b->setObjectName(QString::fromUtf8(nazwa));
        // In a QDialog push buttons are auto-default, so Enter in an edit field would click one of
        // them. Turning that off means a build or print does not start by accident.
        b->setAutoDefault(false);
        return b;
    };
    start_ = przycisk("&Start", "BitBtn1");
    drukuj_ = przycisk("&Drukuj", "BitBtn2");
    budz_ = przycisk("&Budż [F12]", "BitBtn3");
    eksport_excel_ = przycisk("&Export Excel", "BitBtn4");
    excel_new_ = przycisk("E&xcel New", "BitBtn5");
    wyjscie_ = przycisk("&Wyjście", "BitBtn6");

    auto* gora = new QGridLayout;
    gora->addWidget(Etykieta(this, "Miesiąc"), 0, 0);
    gora->addWidget(miesiac_, 0, 1);
    gora->addWidget(nazwa_miesiaca_, 0, 2);
    gora->addWidget(Etykieta(this, "Konto budżet"), 0, 3);
    gora->addWidget(konto_, 0, 4);
    gora->addWidget(etykieta_analityki_, 0, 5);
    gora->addWidget(analityka_pole_, 0, 6);
    gora->addWidget(etykieta_wszystkie_, 0, 7);
    gora->addWidget(Etykieta(this, "Roz+Par pocz"), 1, 0);
    gora->addWidget(rozdzial_od_, 1, 1);
    gora->addWidget(paragraf_od_, 1, 2);
    gora->addWidget(Etykieta(this, "Roz+Par końc"), 1, 3);
    gora->addWidget(rozdzial_do_, 1, 4);
    gora->addWidget(paragraf_do_, 1, 5);
    gora->addWidget(bez_zasilenia_, 1, 6);
    gora->addWidget(wg_grupy_, 2, 0);
    gora->addWidget(etykieta_grupy_, 2, 1);
    gora->addWidget(grupa_, 2, 2);
    gora->addWidget(format_, 2, 3, 1, 4);
    gora->addWidget(podglad_, 2, 7);
    auto* dol = new QHBoxLayout;
    dol->addWidget(nawigator_);
    dol->addWidget(pasek_, 1);
    auto* przyciski = new QHBoxLayout;
    for (QPushButton* b : {start_, drukuj_, budz_, eksport_excel_, excel_new_, wyjscie_})
        przyciski->addWidget(b);
    auto* uklad = new QVBoxLayout(this);
    uklad->addLayout(gora);
    uklad->addWidget(siatka_, 1);
    uklad->addLayout(dol);
    uklad->addLayout(przyciski);
    resize(1200, 700);

    // The month was set before this connection existed, so the label is filled by one direct call
    // after connecting.
    auto nazwa_miesiaca = [this] { nazwa_miesiaca_->setText(Q(core::Nazwa_Miesiaca(miesiac_->value()))); };
    connect(miesiac_, qOverload<int>(&QSpinBox::valueChanged), this, nazwa_miesiaca);
    nazwa_miesiaca();
    // Hiding the group field does not clear it: Parametry still passes its number, together with
    // the wg_grupy flag that tells whether grouping is wanted.
    auto grupa = [this] {
        const bool widoczna = wg_grupy_->isChecked();
        grupa_->setVisible(widoczna);
        etykieta_grupy_->setVisible(widoczna);
    };
    connect(wg_grupy_, &QCheckBox::toggled, this, grupa);
    grupa();

    // Has to follow the creation of the fields it fills and precede the labelling below, which
    // reads the range and the analytic field's visibility through Parametry.
    Czytaj_Przy_Otwarciu();

    connect(start_, &QPushButton::clicked, this, [this] { Start(); });
    connect(drukuj_, &QPushButton::clicked, this, [this] { Drukuj(); });
    connect(budz_, &QPushButton::clicked, this, [this] { Budz(); });
    connect(eksport_excel_, &QPushButton::clicked, this, [this] { Eksport_Excel(); });
    connect(excel_new_, &QPushButton::clicked, this, [this] { Eksport_Nowy(); });
    connect(wyjscie_, &QPushButton::clicked, this, &QDialog::reject);

    // Until the first "&Start" the outputs are labelled with the opening values.
    zestawienie_.Ustaw_Etykiety(Parametry());
    // The callback captures this window; it is stored in a member of the window, so the two share
    // one lifetime.
    zestawienie_.Postep = [this](int pozycja) {
        pasek_->setValue(pozycja);
        emit postep(pozycja);
        core::Przebieg_Okna::Odswiez();
    };
    ledger::Wlacz_Podglad_Klawiszy(this);
}

TForm46::~TForm46() = default;

// Fills the range fields with the limits of the whole classification and decides whether the
// analytic field shows. A database failure does not stop the window from opening.
void TForm46::Czytaj_Przy_Otwarciu()
{
    // The chart for the analytic field and the classification's first and last key, together.
    std::string pierwszy_rozdzial, pierwszy_paragraf, ostatni_rozdzial, ostatni_paragraf;
    bool wczytane = false;
    try {
        platform::db::Transaction tr(dm_.IBDatabase1());
        analityka_.Czytaj(tr);
        auto c = tr.query("select ROZDZ, PARAG from FJ_BWYD order by ROZDZ, PARAG, ANAL");
        bool pierwszy = true;
        while (c.next()) {
            // Each row overwrites the last key, while the first is copied once. Rows 01/4210,
            // 01/4300 and 92/4110 thus give the range 01/4210 to 92/4110. An empty table leaves
            // all four texts empty.
            ostatni_rozdzial = text::trim_right(c[0].text_or_empty());
            ostatni_paragraf = text::trim_right(c[1].text_or_empty());
            if (pierwszy) {
                pierwszy_rozdzial = ostatni_rozdzial;
                pierwszy_paragraf = ostatni_paragraf;
                pierwszy = false;
            }
        }
        tr.commit();
        // Set after the commit, so keys gathered before a failure never reach the fields.
        wczytane = true;
    } catch (const std::exception&) {
        // Opened without them: the range stays empty and the analytic field hidden.
    }
    if (wczytane) {
        rozdzial_od_->setText(Q(pierwszy_rozdzial));
        paragraf_od_->setText(Q(pierwszy_paragraf));
        rozdzial_do_->setText(Q(ostatni_rozdzial));
        paragraf_do_->setText(Q(ostatni_paragraf));
    }
    // Runs after a failed read as well. The second argument is false here because no earlier
    // visibility counts yet; Wyjscie_Z_Konta passes the present one there. The third is true for
    // this opening call and false on leaving the field.
    Pokaz_Analityke(Analityka_Konta::Widoczna(analityka_.Sprawdz(konto_->text().toStdString()), false, true));
}

void TForm46::Pokaz_Analityke(bool widoczna)
{
    for (QWidget* w : {static_cast<QWidget*>(analityka_pole_), static_cast<QWidget*>(etykieta_analityki_),
                       static_cast<QWidget*>(etykieta_wszystkie_)})
        w->setVisible(widoczna);
}

Parametry_Zestawienia_Wydatkow TForm46::Parametry() const
{
    Parametry_Zestawienia_Wydatkow p;
    p.miesiac = miesiac_->value();
    p.konto = konto_->text().toStdString();
    p.analityka = analityka_pole_->text().toStdString();
    // isHidden tells whether the field itself was hidden. isVisible would also be false while the
    // window is not yet on screen, and the constructor calls Parametry at that point.
    p.analityka_widoczna = !analityka_pole_->isHidden();
    p.rozdzial_od = rozdzial_od_->text().toStdString();
    p.paragraf_od = paragraf_od_->text().toStdString();
    p.rozdzial_do = rozdzial_do_->text().toStdString();
    p.paragraf_do = paragraf_do_->text().toStdString();
    p.bez_zasilenia = bez_zasilenia_->isChecked();
    p.wg_grupy = wg_grupy_->isChecked();
    p.grupa = grupa_->value();
    return p;
}

Format_Zestawienia_Wydatkow TForm46::Format() const
{
    // The position of the checked button is cast straight to the enum, so
    // Formaty_Zestawienia_Wydatkow must list its texts in the order of the enum's values. With
    // none checked the answer is A4.
    for (std::size_t i = 0; i < formaty_.size(); ++i)
        if (formaty_[i]->isChecked())
            return Format_Zestawienia_Wydatkow(int(i));
    return Format_Zestawienia_Wydatkow::A4;
}

// The widgets held by a running operation. An input added to the window belongs here too, or it
// stays usable during a build; the progress bar is left out because it has to keep showing.
std::vector<QWidget*> TForm46::Kontrolki() const
{
    return {miesiac_, konto_,   analityka_pole_, rozdzial_od_, paragraf_od_,   rozdzial_do_, paragraf_do_,
            bez_zasilenia_, wg_grupy_, grupa_, format_,      podglad_,       siatka_,      nawigator_,
            start_,   drukuj_,  budz_,           eksport_excel_, excel_new_,   wyjscie_};
}

void TForm46::Start()
{
    if (trwa_)
        return;
    // Starts as skipped, so the focus moves to the grid only when the statement reports that it
    // was computed.
    Zestawienie_Wydatkow::Wynik wynik = Zestawienie_Wydatkow::Wynik::Pominiety;
    {
        // The inner block ends the run before the focus is set: Qt does not give focus to a
        // disabled widget, and the grid is among the controls.
        core::Przebieg_Okna przebieg(trwa_, Kontrolki());
        pasek_->setValue(0);
        pasek_->show();
        wynik = zestawienie_.Start(Parametry());
        pasek_->setValue(100);
        pasek_->hide();
    }
    if (wynik == Zestawienie_Wydatkow::Wynik::Policzony)
        siatka_->setFocus();
}

void TForm46::Drukuj()
{
    if (trwa_)
        return;
    // Lives to the end of the method, so the controls stay held for the whole print.
    core::Przebieg_Okna przebieg(trwa_, Kontrolki());
    zestawienie_.Drukuj(Format(), this);
}

void TForm46::Eksport_Excel()
{
    if (trwa_)
        return;
    core::Przebieg_Okna przebieg(trwa_, Kontrolki());
    zestawienie_.Eksportuj();
}

void TForm46::Eksport_Nowy()
{
    if (trwa_)
        return;
    core::Przebieg_Okna przebieg(trwa_, Kontrolki());
    // The sheet is written from a copy of the statement: the grid's display stays as it is,
    // whatever way the export ends.
    zestawienie_.Eksportuj_Nowe(windowTitle().toStdString(), podglad_->isChecked(), this);
}

void TForm46::Budz()
{
    if (trwa_)
        return;
    // Registers this window under its number as the picker's caller, then opens TForm15 through
    // the lambda. The answer comes back through Wykonaj_WYD.
    core::Otworz_Wybierak(dm_.Stan(), Numer, *this, [this] { Otworz_TForm15(dm_, this); });
}

// Closes the picker if one is in use and returns the focus to the start of the range.
void TForm46::Wykonaj_WYD()
{
    // The picked key is not taken over: the range stays as typed.
    if (core::Wybierak* w = core::Wybierak_W_Uzyciu())
        w->Zamknij();
    rozdzial_od_->setFocus();
}

void TForm46::Fokus_Po_Wyjsciu()
{
    rozdzial_od_->setFocus();
}

// Shows or hides the analytic field for the account just typed, taking its present state into
// account. Ignored during a run, because disabling the focused field makes Qt move the focus away,
// which can look like the user leaving it.
void TForm46::Wyjscie_Z_Konta()
{
    if (trwa_)
        return;
    Pokaz_Analityke(Analityka_Konta::Widoczna(analityka_.Sprawdz(konto_->text().toStdString()),
                                              !analityka_pole_->isHidden(), false));
}

// Returns true when the key is used up. Esc counts as used even during a run, so QDialog never
// gets it to act on, and F12 is then stopped by the check inside Budz.
bool TForm46::Klawisz(int klawisz)
{
    switch (klawisz) {
    case Qt::Key_Escape:
        if (!trwa_)
            reject();
        return true;
    case Qt::Key_F12:
        Budz();
        return true;
    default:
        return false;
    }
}

bool TForm46::eventFilter(QObject* obiekt, QEvent* zdarzenie)
{
    // Does not return after handling the leave: the event must still reach the edit field, which
    // needs its own focus handling.
    if (obiekt == konto_ && core::Pole_Opuszczone(zdarzenie))
        Wyjscie_Z_Konta();
    if (zdarzenie->type() == QEvent::KeyPress && Klawisz(static_cast<QKeyEvent*>(zdarzenie)->key()))
        return true;
    return QDialog::eventFilter(obiekt, zdarzenie);
}

void TForm46::keyPressEvent(QKeyEvent* zdarzenie)
{
    // Catches keys that arrive at the dialog itself; those Klawisz does not use keep their normal
    // QDialog meaning.
    if (!Klawisz(zdarzenie->key()))
        QDialog::keyPressEvent(zdarzenie);
}

void TForm46::showEvent(QShowEvent* zdarzenie)
{
    QDialog::showEvent(zdarzenie);
    // A show event can come again, for instance after the window was minimised, so the focus is
    // left alone while a run is on.
    if (!trwa_)
        start_->setFocus();
}

void TForm46::closeEvent(QCloseEvent* zdarzenie)
{
    // Ignoring the event keeps the window open; the base handler would otherwise go on to reject
    // the dialog.
    if (trwa_) {
        zdarzenie->ignore();
        return;
    }
    QDialog::closeEvent(zdarzenie);
}

// QDialog's accept and reject both end here, so one check covers each way of finishing the dialog.
void TForm46::done(int wynik)
{
    // Neither Esc nor a close may end the window under a running build.
    if (trwa_)
        return;
    QDialog::done(wynik);
}

void Otworz_TForm46(core::TDataModule1& dm, QWidget* rodzic)
{
    // A stack object, so the statement and its table are released when the modal call returns.
    TForm46 okno(dm, rodzic);
    core::Pokaz_Modalnie(okno);
}

}  // namespace budget_expenditures
