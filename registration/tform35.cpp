/*
 * Puts a window over the Wydruk_Dziennika object it owns and turns button clicks into calls on it.
 * Start fills the table behind the grid and the two total fields; printing, both exports and the
 * counter-account summary then use that same object, so they follow the last Start. The two
 * computations run through Licz, and the five working buttons do nothing while Trwa() is true. The
 * check boxes for account kinds feed both the caption and the selection given to Start. Aktywacja
 * opens the checking queries of the shared context and Wyjscie closes them.
 */
#include "registration/tform35.h"

#include "core/dictionary_navigator.h"
#include "core/dataset_export.h"
#include "core/grid_export.h"
#include "core/message_service.h"
#include "core/modal_dialog.h"
#include "core/routines.h"
#include "core/view_grid.h"
#include "platform/memtable/format.h"
#include "platform/memtable/table.h"
#include "platform/memtable/table_model.h"
#include "platform/text/text.h"
#include "registration/chooser_common.h"
#include "registration/tform88.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QVBoxLayout>

namespace registration {

namespace mt = platform::memtable;
namespace text = platform::text;

namespace {

QString Q(const std::string& s)
{
    return QString::fromStdString(s);
}

}  // namespace

// siatka_, model_, nawigator_ and ProgressBar1 are inherited. Zbuduj_Siatke is handed the table
// before model_ is asked for column numbers, and the check boxes must exist before the closing
// Ustaw_Tytul, which reads them.
TForm35::TForm35(Kontekst_Rejestracji& kontekst, Lista_Dziennikow& lista, QWidget* rodzic)
    : Okno_Wydruku(rodzic), k_(kontekst), lista_(lista), wydruk_(kontekst, lista)
{
    setObjectName("Form35");
    setWindowTitle(QString::fromUtf8("Wydruk Dziennika"));
    resize(1000, 600);
    mt::Table& wykaz = wydruk_.Wykaz();
    // These columns stay in the table and can still be read by name; only their display is
    // switched off.
    for (const char* ukryte : {"poza", "rozwn", "rozma", "kwown", "kwoma"})
        wykaz.set_visible(wykaz.require_column(ukryte), false);
    Zbuduj_Siatke(wykaz);
    // Date, number and position show on a document's first row only.
    auto* pierwszy = core::Utworz_Pole_Pierwszego_Wiersza(wykaz, this);
    // The view counts columns by the model's numbers, so each table column is translated through
    // model_column first.
    for (const char* pole : {"datd", "numd", "nump"})
        siatka_->setItemDelegateForColumn(model_->model_column(wykaz.require_column(pole)), pierwszy);

    // The pattern accepts an empty field too, so Start can receive an empty string as either
    // limit. With at most five digits, the initial 1 to 99999 is the widest range above zero.
    auto cyfry = new QRegularExpressionValidator(QRegularExpression("[0-9]*"), this);
    Edit1 = new QLineEdit("1", this);
    Edit1->setObjectName("Edit1");
    Edit2 = new QLineEdit("99999", this);
    Edit2->setObjectName("Edit2");
    for (QLineEdit* e : {Edit1, Edit2}) {
        e->setValidator(cyfry);
        e->setMaxLength(5);
    }
    CheckBox1 = new QCheckBox("Bilansowe", this);
    CheckBox1->setObjectName("CheckBox1");
    CheckBox2 = new QCheckBox("Pozabilansowe", this);
    CheckBox2->setObjectName("CheckBox2");
    CheckBox1->setChecked(true);
    CheckBox2->setChecked(true);
    // clicked fires on user action only, not on the setChecked calls above, which is why the
    // constructor sets the first caption itself.
    connect(CheckBox1, &QCheckBox::clicked, this, [this] { Ustaw_Tytul(); });
    connect(CheckBox2, &QCheckBox::clicked, this, [this] { Ustaw_Tytul(); });

    auto* typ = new QGroupBox(QString::fromUtf8("Typ Wydruku"), this);
    typ->setObjectName("RadioGroup1");
    // Sharing the parent `typ` makes the two buttons exclude each other, so Drukuj needs to read
    // only RadioButton1.
    RadioButton1 = new QRadioButton(QString::fromUtf8("Portret ciągły"), typ);
    RadioButton1->setObjectName("RadioButton1");
    RadioButton2 = new QRadioButton(QString::fromUtf8("Pejzaż pojedynczy"), typ);
    RadioButton2->setObjectName("RadioButton2");
    RadioButton2->setChecked(true);
    auto* t = new QVBoxLayout(typ);
    t->addWidget(RadioButton1);
    t->addWidget(RadioButton2);
    CheckBox3 = new QCheckBox(QString::fromUtf8("Podgląd wydruku"), this);
    CheckBox3->setObjectName("CheckBox3");

    Edit3 = new QLineEdit("0", this);
    Edit3->setObjectName("Edit3");
    Edit4 = new QLineEdit("0", this);
    Edit4->setObjectName("Edit4");
    for (QLineEdit* e : {Edit3, Edit4}) {
        e->setReadOnly(true);
        e->setAlignment(Qt::AlignRight);
    }

    auto przycisk = [this](const char* napis, const char* nazwa) {
        auto* b = new QPushButton(QString::fromUtf8(napis), this);
        b->setObjectName(nazwa);
        // Keeps Enter in a number field from pressing one of these buttons.
        b->setAutoDefault(false);
        return b;
    };
    BitBtn1 = przycisk("&Start", "BitBtn1");
    BitBtn2 = przycisk("&Drukuj", "BitBtn2");
    BitBtn3 = przycisk("&Export Excel", "BitBtn3");
    BitBtn4 = przycisk("E&xcel New", "BitBtn4");
    BitBtn5 = przycisk("&Zbiorówka", "BitBtn5");
    BitBtn6 = przycisk("&Wyjście", "BitBtn6");
    // Stays hidden unless Aktywacja finds the journal and account that the summary is meant for.
    BitBtn5->hide();
    connect(BitBtn1, &QPushButton::clicked, this, [this] { Start(); });
    connect(BitBtn2, &QPushButton::clicked, this, [this] { Drukuj(); });
    connect(BitBtn3, &QPushButton::clicked, this, [this] { Export_Excel(); });
    connect(BitBtn4, &QPushButton::clicked, this, [this] { Excel_New(); });
    connect(BitBtn5, &QPushButton::clicked, this, [this] { Zbiorowka(); });
    connect(BitBtn6, &QPushButton::clicked, this, [this] { Wyjscie(); });

    auto* g = new QVBoxLayout(this);
    auto* gora = new QHBoxLayout;
    gora->addWidget(new QLabel(QString::fromUtf8("Nr początkowy"), this));
    gora->addWidget(Edit1);
    gora->addWidget(new QLabel(QString::fromUtf8("Nr końcowy"), this));
    gora->addWidget(Edit2);
    gora->addWidget(CheckBox1);
    gora->addWidget(CheckBox2);
    gora->addWidget(typ);
    gora->addWidget(CheckBox3);
    gora->addStretch();
    g->addLayout(gora);
    g->addWidget(siatka_, 1);
    g->addWidget(ProgressBar1);
    auto* dol = new QHBoxLayout;
    dol->addWidget(nawigator_);
    dol->addWidget(new QLabel("Razem [WN]", this));
    dol->addWidget(Edit3);
    dol->addWidget(new QLabel("Razem [MA]", this));
    dol->addWidget(Edit4);
    dol->addStretch();
    for (QPushButton* b : {BitBtn1, BitBtn2, BitBtn3, BitBtn4, BitBtn5, BitBtn6})
        dol->addWidget(b);
    g->addLayout(dol);
    Ustaw_Tytul();
}

// Reads the boxes afresh at each call: balance accounts first, off-balance second. Both may be
// off, and that pair is passed on as it is.
Wybor_Kont TForm35::Wybor() const
{
    return {CheckBox1->isChecked(), CheckBox2->isChecked()};
}

// The caption is more than decoration: Export_Excel and Excel_New take their heading from
// windowTitle(), so a changed selection changes the exported heading even before the next Start.
void TForm35::Ustaw_Tytul()
{
    // A letter that is no journal keeps the caption.
    const std::string tytul = wydruk_.Tytul(Wybor());
    if (!tytul.empty())
        setWindowTitle(Q(tytul));
}

// While pierwsza_ is set this does the one-time setup and puts the focus on Start; later
// activations just return to the grid.
void TForm35::Aktywacja()
{
    if (!pierwsza_) {
        siatka_->setFocus();
        return;
    }
    k_.sprawdzanie.Otworz_Zapytania(k_.baza);
    BitBtn1->setFocus();
    const core::Stan_Wspolny& s = k_.stan;
    // The position column is shown for journal type "F" and hidden for the others.
    siatka_->setColumnHidden(model_->model_column(wydruk_.Wykaz().require_column("nump")), s.Typ_Dziennika != "F");
    const std::string kwy = text::trim(s.kwy);
    // Both accounts are trimmed before comparing, so "130 " and "130" match. The test for an empty
    // kwy matters because a blank current account would otherwise equal a blank kwy and bring the
    // button up.
    if (s.Typ_Dziennika == "F" && !kwy.empty() && text::trim(s.Konto_Biezace) == kwy) {
        BitBtn5->setText(Q("&Zbiorówka " + kwy));
        BitBtn5->show();
    }
}

void TForm35::Start()
{
    if (Trwa())
        return;
    // Set only after wydruk_.Start has returned, so either catch leaves it false. The exceptions
    // are handled inside the callback and do not travel out through Licz.
    bool udane = false;
    Licz([&](const std::function<void()>& krok) {
        try {
            wydruk_.Start(Edit1->text().toStdString(), Edit2->text().toStdString(), Wybor(), krok);
            udane = true;
        } catch (const core::Blad& e) {
            // core::Blad comes before the general handler so that its own message is shown; other
            // exceptions go to the database error display.
            core::Pokaz_Blad(e.what());
        } catch (const std::exception& e) {
            core::Pokaz_Blad_Bazy(e);
        }
    });
    // After a failed run both totals read "0" instead of keeping the sums of the previous run.
    Edit3->setText(udane ? Q(mt::amount_text(wydruk_.Razem_Wn())) : QString("0"));
    Edit4->setText(udane ? Q(mt::amount_text(wydruk_.Razem_Ma())) : QString("0"));
    if (!udane)
        return;
    wydruk_.Wykaz().first();
    siatka_->setFocus();
    Dzwiek_Wyboru(k_.stan, "notify.wav");
}

void TForm35::Drukuj()
{
    if (Trwa())
        return;
    // Stays empty if the computation yields no turnovers, and then nothing is printed.
    std::optional<Obroty_Narastajace> obroty;
    Licz([&](const std::function<void()>& krok) { obroty = wydruk_.Obroty_Wydruku(krok); });
    // The preview opens once the bar is gone and the controls are back.
    if (obroty)
        wydruk_.Drukuj(RadioButton1->isChecked(), *obroty, this);
}

void TForm35::Export_Excel()
{
    if (Trwa())
        return;
    const core::Stan_Wspolny& s = k_.stan;
    // The title must be in the shared state before Eksport_Excel receives that state. With
    // Rok_Ksiegowy 24 it ends in "2024"; the cut to 100 keeps the beginning, so a very long
    // caption loses the month and year first.
    k_.stan.Tytul_Eksportu = text::cut(windowTitle().toStdString() + "za  " + core::Nazwa_Miesiaca(s.Miesiac_Roboczy) +
                                           "20" + core::Dwie_Cyfry(s.Rok_Ksiegowy),
                                       100);
    core::Eksport_Excel(k_.stan, *siatka_, 1, 1);
}

void TForm35::Excel_New()
{
    if (Trwa())
        return;
    mt::Table& wykaz = wydruk_.Wykaz();
    const int kwota = wykaz.require_column("kwota");
    // The amount goes out as its plain number; the grid shows zero as empty again afterwards,
    // also after a failure.
    struct Przywroc {
        mt::Table& t;
        int c;
        // Running in the destructor, the restore also happens when the export throws. It works on
        // references, and the table belongs to wydruk_, which outlives this call.
        ~Przywroc() { t.set_format(c, mt::Format::AmountEmptyWhenZero); }
    } przywroc{wykaz, kwota};
    wykaz.set_format(kwota, mt::Format::Plain);
    core::Opcje_Eksportu_Zbioru o;
    o.arkusz = "Wydruk Dziennika";
    o.naglowek = {windowTitle().toStdString()};
    // One check box decides both: with the preview on, grid lines are on as well.
    o.podglad = CheckBox3->isChecked();
    o.linie_siatki = o.podglad;
    core::Eksport_Zbioru(wykaz, o, this);
}

void TForm35::Zbiorowka()
{
    if (Trwa())
        return;
    // The summary window gets wydruk_ itself, not a new computation, and is destroyed when this
    // method returns.
    TForm88 okno(k_, lista_, wydruk_, this);
    core::Pokaz_Modalnie(okno);
}

// Closes the queries opened by Aktywacja before the dialog ends.
void TForm35::Wyjscie()
{
    k_.sprawdzanie.Zamknij_Zapytania();
    reject();
}

void Otworz_TForm35(Kontekst_Rejestracji& kontekst, Lista_Dziennikow& lista, QWidget* rodzic)
{
    // The window keeps references to kontekst and lista, so both must live until the modal call
    // returns.
    TForm35 okno(kontekst, lista, rodzic);
    core::Pokaz_Modalnie(okno);
}

}  // namespace registration
