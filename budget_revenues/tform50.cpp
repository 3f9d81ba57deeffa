/*
 * Lets the user choose a month, account and classification range, builds the revenue statement
 * from them and shows, prints or exports it. The constructor creates the controls, fills them from
 * the shared state and the database and connects them. Parametry() turns the controls into one
 * parameter set, which Start() gives to the statement object; the grid reads its cells from that
 * same object. The flag trwa_ marks a running operation: the actions, the keys and the closing of
 * the window check it first. The analysis mode is read once, at construction, so it must be set in
 * the shared state before the window is opened.
 */
#include "budget_revenues/tform50.h"

#include "budget_expenditures/budget_windows.h"
#include "budget_revenues/tform18.h"
#include "core/data_module.h"
#include "core/dictionary_navigator.h"
#include "core/exchange_records.h"
#include "core/field_leave.h"
#include "core/long_run.h"
#include "core/message_service.h"
#include "core/modal_dialog.h"
#include "core/read_error.h"
#include "core/routines.h"
#include "core/view_grid.h"
#include "ledger/key_preview.h"
#include "platform/memtable/table_model.h"
#include "platform/os/desktop_open.h"
#include "platform/os/program_folder.h"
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
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableView>
#include <QTextCursor>
#include <QVBoxLayout>

#include <algorithm>

namespace budget_revenues {
namespace {

namespace mt = platform::memtable;
namespace text = platform::text;
namespace be = budget_expenditures;

QString Q(const std::string& s)
{
    return QString::fromStdString(s);
}

// Counted in characters of the whole text, separators and line ends included.
constexpr int Dlugosc_Listy = 300;
const char* const Plik_XML = "XML_RB-27.xml";

// The statement's grid: the key as the statement shows it, bold on the info colour; the month and
// balance columns on yellow.
class Model_Zestawienia : public mt::TableModel {
public:
    // The statement is borrowed, not copied: data() asks it for the cell text each time the view
    // needs one.
    Model_Zestawienia(const Zestawienie_Dochodow& z, mt::Table& tabela, QObject* rodzic)
        : mt::TableModel(tabela, rodzic), z_(z)
    {
    }
    QVariant data(const QModelIndex& indeks, int rola) const override
    {
        if (!table() || !indeks.isValid())
            return mt::TableModel::data(indeks, rola);
        // The view's column number is mapped to the table's own before the name is looked up,
        // since a column may be hidden, as "nazwa" is in mode "S".
        const int kolumna = table_column(indeks.column());
        const std::string& nazwa = table()->column(kolumna).name;
        switch (rola) {
        case Qt::DisplayRole:
            // The displayed text comes from the statement rather than from the raw table value, so
            // formatting rules belong in Tekst_Komorki.
            return Q(z_.Tekst_Komorki(indeks.row(), kolumna));
        case Qt::FontRole:
            if (nazwa == "konto") {
                QFont f;
                f.setBold(true);
                return f;
            }
            break;
        case Qt::BackgroundRole:
            if (nazwa == "konto")
                return QPalette().color(QPalette::ToolTipBase);
            if (nazwa == "miewn" || nazwa == "miema" || nazwa == "salwn" || nazwa == "salma")
                return QColor(Qt::yellow);
            break;
        default:
            break;
        }
        // Roles not handled above, and columns without a style of their own, get the base model's
        // answer.
        return mt::TableModel::data(indeks, rola);
    }

private:
    const Zestawienie_Dochodow& z_;
};

// The parent widget owns the returned field. A length of 0 or less leaves Qt's default limit in
// place.
QLineEdit* Pole(QWidget* rodzic, const char* nazwa, int dlugosc)
{
    auto* e = new QLineEdit(rodzic);
    e->setObjectName(QString::fromUtf8(nazwa));
    if (dlugosc > 0)
        e->setMaxLength(dlugosc);
    return e;
}

// Without a name the label gets no objectName; the plain captions of the layout use this.
QLabel* Etykieta(QWidget* rodzic, const char* napis, const char* nazwa = nullptr)
{
    auto* l = new QLabel(QString::fromUtf8(napis), rodzic);
    if (nazwa)
        l->setObjectName(QString::fromUtf8(nazwa));
    return l;
}

QCheckBox* Pole_Wyboru(QWidget* rodzic, const char* napis, const char* nazwa)
{
    auto* b = new QCheckBox(QString::fromUtf8(napis), rodzic);
    b->setObjectName(QString::fromUtf8(nazwa));
    return b;
}

}  // namespace

// Any mode other than "S" reads as analytic, as in the constructor. Month and year come from the
// shared state, not from the "Miesiąc" field, so changing that field leaves the caption as it was.
// The state keeps the year without its century, hence the "20" in front.
std::string Tytul_TForm50(const core::Stan_Wspolny& stan)
{
    const std::string tryb = stan.Tryb_Analizy == "S" ? "Syntetycznie" : "Analitycznie";
    return text::pad("Zestawienie Obrotów i Sald Dochodów Budżetowych " + tryb, 100) +
           core::Nazwa_Miesiaca(stan.Miesiac_Ksiegowy) + "20" + core::Dwie_Cyfry(stan.Rok_Ksiegowy);
}

TForm50::TForm50(core::TDataModule1& dm, QWidget* rodzic)
    : QDialog(rodzic), dm_(dm), zestawienie_(dm.IBDatabase1(), dm.Stan())
{
    core::Stan_Wspolny& stan = dm_.Stan();
    // Fixed for the life of the window; later changes of the shared mode do not reach it.
    syntetycznie_ = stan.Tryb_Analizy == "S";
    setObjectName(QStringLiteral("TForm50"));
    // "Nazwa Pozycji" has nothing to show in mode "S".
    zestawienie_.Tabela().set_visible(zestawienie_.Tabela().require_column("nazwa"), !syntetycznie_);
    setWindowTitle(Q(Tytul_TForm50(stan)));

    miesiac_ = new QSpinBox(this);
    miesiac_->setObjectName(QStringLiteral("Edit4"));
    miesiac_->setRange(1, 12);
    // A month outside the range is pulled to the nearest end: 0 becomes 1 and 13 becomes 12.
    miesiac_->setValue(std::clamp(stan.Miesiac_Ksiegowy, 1, 12));
    nazwa_miesiaca_ = Etykieta(this, "", "Label_Miesiac");
    konto_ = Pole(this, "Edit6", 25);
    konto_->setText(Q(text::trim(stan.kdo.str())));
    analityka_pole_ = Pole(this, "Edit7", 2);
    analityka_pole_->setText(QStringLiteral("99"));
    analityka_pole_->setToolTip(QStringLiteral("[99]-wszystkie"));
    etykieta_analityki_ = Etykieta(this, "Analityka", "Label_Analityka");
    etykieta_wszystkie_ = Etykieta(this, "[99]-wszystkie", "Label_Wszystkie");
    rozdzial_od_ = Pole(this, "Edit3", 2);
    paragraf_od_ = Pole(this, "Edit5", 4);
    rozdzial_do_ = Pole(this, "Edit1", 2);
    paragraf_do_ = Pole(this, "Edit2", 4);
    wg_grupy_ = Pole_Wyboru(this, "wg grupy", "CheckBox2");
    grupa_ = new QSpinBox(this);
    grupa_->setObjectName(QStringLiteral("Edit8"));
    grupa_->setRange(0, 9);
    grupa_->setValue(1);
    etykieta_grupy_ = Etykieta(this, "Grupa", "Label_Grupa");
    bez_przekazania_ = Pole_Wyboru(this, "Bez Przekazania", "CheckBox1");
    miedzysumy_ = Pole_Wyboru(this, "Międzysumy", "CheckBox3");
    wybor_ = Pole_Wyboru(this, "Wybór Parametrów", "CheckBox26");
    wykluczenia_ = Pole_Wyboru(this, "Wykluczenia", "CheckBox118");
    wykluczenia_->setEnabled(false);
    miesiecznie_ = Pole_Wyboru(this, "Narastająco", "CheckBox122");
    grafika_ = Pole_Wyboru(this, "bez grafiki", "CheckBox121");
    samorzadowe_ = Pole_Wyboru(this, "RB-27 Samorządowe", "CheckBox4");
    samorzadowe_->setChecked(true);
    auto* format = new QGroupBox(QStringLiteral("Format Wydruku"), this);
    format->setObjectName(QStringLiteral("RadioGroup1"));
    auto* uklad_formatu = new QHBoxLayout(format);
    // The buttons are stored in the order of Formaty_Wydruku, because Format_Wydruku() uses a
    // button's position as the index of its format. Sharing one parent makes them mutually
    // exclusive.
    for (const char* f : Formaty_Wydruku) {
        auto* r = new QRadioButton(QString::fromUtf8(f), format);
        uklad_formatu->addWidget(r);
        formaty_.push_back(r);
    }
    formaty_.front()->setChecked(true);
    format_ = format;

    // The bank accounts' pages: one per revenue structure "13..", at most ten.
    strony_ = new QTabWidget(this);
    strony_->setObjectName(QStringLiteral("PageControl1"));
    std::vector<std::string> konta;
    // Mode "A" has no account pages, so the accounts are not read. If the read fails, the error is
    // shown and the window still opens, with no page in use.
    if (syntetycznie_) {
        try {
            konta = Konta_Bankowe_Dochodow(dm_.IBDatabase1());
        } catch (const std::exception& e) {
            core::Pokaz_Blad_Odczytu(e);
        }
    }
    uzyte_strony_ = int(konta.size());
    // All Stron_Kont pages are created, but those past the accounts found get an empty account and
    // a hidden tab. Object names count from 1: k = 0 gives TabSheet1, CheckBoxKonto1 and the
    // prefix CheckBoxGr1_. With three accounts the tabs 0 to 2 are visible, and Parametry() reads
    // just these.
    for (int k = 0; k < Stron_Kont; ++k) {
        const std::string konto = k < uzyte_strony_ ? konta[std::size_t(k)] : std::string();
        auto* s = new be::Strona_Konta_Budzetowego(konto, QStringLiteral("CheckBoxKonto%1").arg(k + 1),
                                                   QStringLiteral("CheckBoxGr%1_").arg(k + 1), strony_);
        s->setObjectName(QStringLiteral("TabSheet%1").arg(k + 1));
        strony_->addTab(s, Q(text::trim(konto)));
        strony_->setTabVisible(k, k < uzyte_strony_);
        strony_kont_.push_back(s);
    }
    strony_->setCurrentIndex(0);
    lista_ = new QPlainTextEdit(this);
    lista_->setObjectName(QStringLiteral("Memo1"));
    lista_->setPlainText(QStringLiteral("1301;2;28;0830"));
    naglowek_listy_ = Etykieta(this, "Konto;Gr;Rozdz;Parag", "Label_Wykluczenia");

    auto* model = new Model_Zestawienia(zestawienie_, zestawienie_.Tabela(), this);
    siatka_ = core::Utworz_Siatke(model, this);
    nawigator_ = core::Utworz_Nawigator(zestawienie_.Tabela(), this);
    pasek_ = new QProgressBar(this);
    pasek_->setObjectName(QStringLiteral("ProgressBar1"));
    pasek_->setRange(0, 100);
    pasek_->hide();

    auto przycisk = [this](const char* napis, const char* nazwa) {
        auto* b = new QPushButton(QString::fromUtf8(napis), this);
        b->setObjectName(QString::fromUtf8(nazwa));
        // Push buttons in a QDialog are auto-default by default, so Enter in a field could press
        // one of them; this turns that off.
        b->setAutoDefault(false);
        return b;
    };
    start_ = przycisk("&Start", "BitBtn1");
    drukuj_ = przycisk("&Drukuj", "BitBtn2");
    rb27_ = przycisk("&Rb-27", "BitBtn7");
    eksport_excel_ = przycisk("&Export Excel", "BitBtn4");
    xml_ = przycisk("&XML-Export", "BitBtn8");
    podglad_ = przycisk("&Podgląd RB-27.XML", "BitBtn11");
    budz_ = przycisk("&Budż [F12]", "BitBtn3");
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
    gora->addWidget(wg_grupy_, 1, 6);
    gora->addWidget(etykieta_grupy_, 1, 7);
    gora->addWidget(grupa_, 1, 8);
    gora->addWidget(bez_przekazania_, 2, 0, 1, 2);
    gora->addWidget(miedzysumy_, 2, 2);
    gora->addWidget(wybor_, 2, 3, 1, 2);
    gora->addWidget(wykluczenia_, 2, 5);
    gora->addWidget(miesiecznie_, 2, 6);
    gora->addWidget(grafika_, 2, 7);
    gora->addWidget(samorzadowe_, 2, 8);
    gora->addWidget(format_, 3, 0, 1, 6);
    auto* srodek = new QHBoxLayout;
    auto* lewa = new QVBoxLayout;
    lewa->addWidget(strony_);
    lewa->addWidget(naglowek_listy_);
    lewa->addWidget(lista_);
    srodek->addLayout(lewa);
    srodek->addWidget(siatka_, 1);
    auto* dol = new QHBoxLayout;
    dol->addWidget(nawigator_);
    dol->addWidget(pasek_, 1);
    auto* przyciski = new QHBoxLayout;
    for (QPushButton* b : {start_, drukuj_, rb27_, eksport_excel_, xml_, podglad_, budz_, wyjscie_})
        przyciski->addWidget(b);
    auto* uklad = new QVBoxLayout(this);
    uklad->addLayout(gora);
    uklad->addLayout(srodek, 1);
    uklad->addLayout(dol);
    uklad->addLayout(przyciski);
    resize(1280, 760);

    auto nazwa = [this] { nazwa_miesiaca_->setText(Q(core::Nazwa_Miesiaca(miesiac_->value()))); };
    connect(miesiac_, qOverload<int>(&QSpinBox::valueChanged), this, nazwa);
    // The month was set before the signal was connected, so the name has to be written once by
    // hand.
    nazwa();
    connect(wg_grupy_, &QCheckBox::toggled, this, [this] { Grupa_Wg_Pola(); });
    connect(samorzadowe_, &QCheckBox::clicked, this, [this] { Grupa_Wg_Pola(); });
    Grupa_Wg_Pola();
    connect(wybor_, &QCheckBox::toggled, this, [this] { Wybor_Parametrow_Zmieniony(); });
    connect(wykluczenia_, &QCheckBox::toggled, this, [this] { Wykluczenia_Zmienione(); });
    // The caption names the mode now in force, so it changes with the box. This flag and the one
    // of the chart box below go straight into the statement and are not part of Parametry(); they
    // take effect without a new set of parameters being passed.
    connect(miesiecznie_, &QCheckBox::toggled, this, [this](bool t) {
        miesiecznie_->setText(t ? QStringLiteral("Miesięcznie") : QStringLiteral("Narastająco"));
        zestawienie_.miesiecznie = t;
    });
    connect(grafika_, &QCheckBox::toggled, this, [this](bool t) {
        grafika_->setText(t ? QStringLiteral("z grafiką") : QStringLiteral("bez grafiki"));
        zestawienie_.z_grafika = t;
    });
    connect(lista_, &QPlainTextEdit::textChanged, this, [this] {
        // The list holds at most 300 characters, as its entries are read from it.
        const QString t = lista_->toPlainText();
        if (t.size() > Dlugosc_Listy) {
            // setPlainText would emit textChanged and enter this handler again. It also puts the
            // cursor at the start, so the cursor is moved to the end for further typing. A pasted
            // text of 305 characters keeps its first 300.
            const QSignalBlocker blokada(lista_);
            lista_->setPlainText(t.left(Dlugosc_Listy));
            lista_->moveCursor(QTextCursor::End);
        }
    });

    // The chart for "Analityka"; a failed read leaves the field hidden.
    try {
        analityka_.Czytaj(dm_.IBDatabase1());
    } catch (const std::exception&) {
    }
    const bool analityka = be::Analityka_Konta::Widoczna(analityka_.Sprawdz(konto_->text().toStdString()), false, true);
    for (QWidget* w : {static_cast<QWidget*>(analityka_pole_), static_cast<QWidget*>(etykieta_analityki_),
                       static_cast<QWidget*>(etykieta_wszystkie_)})
        w->setVisible(analityka);

    // The range: the first and the last key of the classification.
    try {
        // The rows come sorted, so the first one gives the start of the range and each later one
        // overwrites the end until the last stands. Rows 70/0470, 75/0690 and 80/0920 give 70 0470
        // to 80 0920. A single row gives the same start and end, and an empty table leaves all
        // four fields blank.
        platform::db::Transaction tr(dm_.IBDatabase1());
        auto c = tr.query("select ROZDZ, PARAG from FJ_BDOC order by ROZDZ, PARAG, ANAL");
        bool pierwszy = true;
        while (c.next()) {
            const QString r = Q(text::trim(c[0].text_or_empty()));
            const QString p = Q(text::trim(c[1].text_or_empty()));
            if (pierwszy) {
                rozdzial_od_->setText(r);
                paragraf_od_->setText(p);
                pierwszy = false;
            }
            rozdzial_do_->setText(r);
            paragraf_do_->setText(p);
        }
        tr.commit();
    } catch (const std::exception& e) {
        core::Pokaz_Blad_Odczytu(e);
    }

    // The mode's controls.
    for (QWidget* w : {static_cast<QWidget*>(miedzysumy_), static_cast<QWidget*>(wybor_),
                       static_cast<QWidget*>(wykluczenia_), static_cast<QWidget*>(rb27_)})
        w->setVisible(syntetycznie_);
    // These start hidden in both modes. The pages appear with "Wybór Parametrów", the list and its
    // heading with "Wykluczenia", and the preview button once XML_Eksport() has been called.
    strony_->hide();
    lista_->hide();
    naglowek_listy_->hide();
    podglad_->hide();

    connect(start_, &QPushButton::clicked, this, [this] { Start(); });
    connect(drukuj_, &QPushButton::clicked, this, [this] { Drukuj(); });
    connect(rb27_, &QPushButton::clicked, this, [this] { Rb27(); });
    connect(eksport_excel_, &QPushButton::clicked, this, [this] { Eksport_Excel(); });
    connect(xml_, &QPushButton::clicked, this, [this] { XML_Eksport(); });
    connect(podglad_, &QPushButton::clicked, this, [this] { Podglad_XML(); });
    connect(budz_, &QPushButton::clicked, this, [this] { Budz(); });
    connect(wyjscie_, &QPushButton::clicked, this, &QDialog::reject);

    // Needs the filled fields and the final visibility of "Analityka", since Parametry() reads
    // both; keep it after the steps above.
    zestawienie_.Ustaw_Etykiety(Parametry());
    // Called back with the position while the statement works. The bar is set before the signal
    // goes out, so a listener finds the window already showing the reported value.
    zestawienie_.Postep = [this](int pozycja) {
        pasek_->setValue(pozycja);
        emit postep(pozycja);
        core::Przebieg_Okna::Odswiez();
    };
    ledger::Wlacz_Podglad_Klawiszy(this);
}

TForm50::~TForm50() = default;

// Takes a snapshot of the controls and changes nothing. Texts are passed as typed, without
// trimming; Start() trims for its own comparison.
Parametry_Zestawienia_Dochodow TForm50::Parametry() const
{
    Parametry_Zestawienia_Dochodow p;
    p.tryb = syntetycznie_ ? "S" : "A";
    p.miesiac = miesiac_->value();
    p.konto = konto_->text().toStdString();
    p.analityka = analityka_pole_->text().toStdString();
    // isHidden() tells what setVisible() last chose, even before the window is on screen.
    // isVisible() would be false during the constructor's call, whatever the choice.
    p.analityka_widoczna = !analityka_pole_->isHidden();
    p.rozdzial_od = rozdzial_od_->text().toStdString();
    p.paragraf_od = paragraf_od_->text().toStdString();
    p.rozdzial_do = rozdzial_do_->text().toStdString();
    p.paragraf_do = paragraf_do_->text().toStdString();
    p.wg_grupy = wg_grupy_->isChecked();
    p.grupa = grupa_->value();
    p.bez_przekazania = bez_przekazania_->isChecked();
    // Options of mode "S" are tied to the mode here too, so a hidden box cannot switch one on in
    // mode "A". Exclusions also need "Wybór Parametrów".
    p.miedzysumy = syntetycznie_ && miedzysumy_->isChecked();
    p.wybor_parametrow = syntetycznie_ && wybor_->isChecked();
    p.wykluczenia = p.wybor_parametrow && wykluczenia_->isChecked();
    p.lista_wykluczen = lista_->toPlainText().toStdString();
    for (int k = 0; k < uzyte_strony_; ++k)
        p.strony.push_back(strony_kont_[std::size_t(k)]->Wybor());
    return p;
}

// The controls handed to Przebieg_Okna for the length of a run. A new input or button has to be
// added here as well, or it is left out of that handling.
std::vector<QWidget*> TForm50::Kontrolki() const
{
    return {miesiac_,     konto_,   analityka_pole_, rozdzial_od_, paragraf_od_, rozdzial_do_, paragraf_do_,
            wg_grupy_,    grupa_,   bez_przekazania_, miedzysumy_, wybor_,       wykluczenia_, miesiecznie_,
            grafika_,     samorzadowe_, format_,     strony_,      lista_,       siatka_,      nawigator_,
            start_,       drukuj_,  rb27_,           eksport_excel_, xml_,       podglad_,     budz_,
            wyjscie_};
}

// Falls back to the first format if no button is checked.
std::string TForm50::Format_Wydruku() const
{
    for (std::size_t i = 0; i < formaty_.size(); ++i)
        if (formaty_[i]->isChecked())
            return Formaty_Wydruku[i];
    return Formaty_Wydruku[0];
}

void TForm50::Grupa_Wg_Pola()
{
    const bool widoczna = wg_grupy_->isChecked();
    grupa_->setVisible(widoczna);
    etykieta_grupy_->setVisible(widoczna);
}

// Unchecking "Wykluczenia" fires its own toggled signal, and that hides the list and its heading;
// without this step they would stay on screen while their box is disabled.
void TForm50::Wybor_Parametrow_Zmieniony()
{
    const bool t = wybor_->isChecked();
    strony_->setVisible(t);
    if (!t)
        wykluczenia_->setChecked(false);
    wykluczenia_->setEnabled(t);
}

void TForm50::Wykluczenia_Zmienione()
{
    const bool t = wykluczenia_->isChecked();
    lista_->setVisible(t);
    naglowek_listy_->setVisible(t);
}

// Builds the statement from one snapshot of the controls, used for both the range check and the
// computation.
void TForm50::Start()
{
    if (trwa_)
        return;
    const Parametry_Zestawienia_Dochodow p = Parametry();
    // Nothing at all when the range is reversed (checked again by the computation).
    if (text::trim(p.rozdzial_od) + text::trim(p.paragraf_od) > text::trim(p.rozdzial_do) + text::trim(p.paragraf_do))
        return;
    Zestawienie_Dochodow::Wynik wynik = Zestawienie_Dochodow::Wynik::Pominieta;
    {
        // The inner block ends the run before the focus is moved: the grid is among the controls
        // of the run, and a disabled widget cannot take the focus. The result is declared outside
        // for the same reason.
        core::Przebieg_Okna przebieg(trwa_, Kontrolki());
        pasek_->setValue(0);
        pasek_->show();
        wynik = zestawienie_.Licz(p);
        pasek_->setValue(100);
        pasek_->hide();
    }
    if (wynik == Zestawienie_Dochodow::Wynik::Policzona)
        siatka_->setFocus();
}

// Only the format and the parent window are passed; the selection fields are not read again, so
// changes to them count after the next Start().
void TForm50::Drukuj()
{
    if (trwa_)
        return;
    core::Przebieg_Okna przebieg(trwa_, Kontrolki());
    zestawienie_.Drukuj(Format_Wydruku(), this);
}

// The mode is checked although the button is hidden in mode "A", because the method is public and
// can be called without it.
void TForm50::Rb27()
{
    if (trwa_ || !syntetycznie_)
        return;
    core::Przebieg_Okna przebieg(trwa_, Kontrolki());
    zestawienie_.Drukuj_RB27(samorzadowe_->isChecked(), this);
}

void TForm50::Eksport_Excel()
{
    if (trwa_)
        return;
    core::Przebieg_Okna przebieg(trwa_, Kontrolki());
    zestawienie_.Eksportuj();
}

// The preview button is revealed before the export window opens and stays visible whatever happens
// there; Podglad_XML() looks for the file itself. No run is started here, so trwa_ stays false.
void TForm50::XML_Eksport()
{
    if (trwa_)
        return;
    podglad_->show();
    be::Otworz_Okno_Budzetu(be::Okno_Budzetu::TForm90, dm_, this);
}

void TForm50::Podglad_XML()
{
    if (trwa_)
        return;
    const auto plik = core::Znajdz_Plik(platform::os::program_folder() / Plik_XML);
    if (!plik) {
        core::Pokaz_Blad("Brak pliku XML_RB-27.xml ... !!!");
        return;
    }
    // One message for both ways a failure can come back: through the callback or as a false return
    // value.
    const auto nie_mozna = [] { core::Pokaz_Blad("Nie można otworzyć pliku XML_RB-27.xml ... !!!"); };
    if (!platform::os::open_with_desktop(*plik, nie_mozna))
        nie_mozna();
}

// Serves both the button and F12. The window passes itself and its number 50 as the caller, and
// the pick comes back through Wykonaj_Doc().
void TForm50::Budz()
{
    if (trwa_)
        return;
    core::Otworz_Wybierak(dm_.Stan(), Numer, *this, [this] { Otworz_TForm18(dm_, this); });
}

void TForm50::Wykonaj_Doc()
{
    // The statement takes nothing from the pick: the picker only leads back to the range.
    if (core::Wybierak* w = core::Wybierak_W_Uzyciu())
        w->Zamknij();
    rozdzial_od_->setFocus();
}

void TForm50::Fokus_Po_Wyjsciu()
{
    rozdzial_od_->setFocus();
}

// Decides again whether "Analityka" and its two labels are shown for the account now typed. Unlike
// the constructor, it passes the field's present visibility. It does nothing during a run, since
// disabling the controls can itself take the focus from the account field.
void TForm50::Wyjscie_Z_Konta()
{
    if (trwa_)
        return;
    const bool widoczna = be::Analityka_Konta::Widoczna(analityka_.Sprawdz(konto_->text().toStdString()),
                                                        !analityka_pole_->isHidden(), false);
    for (QWidget* w : {static_cast<QWidget*>(analityka_pole_), static_cast<QWidget*>(etykieta_analityki_),
                       static_cast<QWidget*>(etykieta_wszystkie_)})
        w->setVisible(widoczna);
}

// Returns true when the key is used up. Esc is used up during a run as well, so QDialog's own Esc
// handling does not see it; F12 is then swallowed too, as Budz() returns at once.
bool TForm50::Klawisz(int klawisz)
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

bool TForm50::eventFilter(QObject* obiekt, QEvent* zdarzenie)
{
    // Leaving the account field is just observed: the event goes on to the normal handling. A key
    // accepted by Klawisz() stops here, so it does not reach keyPressEvent() and act twice.
    if (obiekt == konto_ && core::Pole_Opuszczone(zdarzenie))
        Wyjscie_Z_Konta();
    if (zdarzenie->type() == QEvent::KeyPress && Klawisz(static_cast<QKeyEvent*>(zdarzenie)->key()))
        return true;
    return QDialog::eventFilter(obiekt, zdarzenie);
}

void TForm50::keyPressEvent(QKeyEvent* zdarzenie)
{
    if (!Klawisz(zdarzenie->key()))
        QDialog::keyPressEvent(zdarzenie);
}

void TForm50::showEvent(QShowEvent* zdarzenie)
{
    QDialog::showEvent(zdarzenie);
    // A show event can also come when a minimised window is restored. During a run the focus is
    // then left alone.
    if (trwa_)
        return;
    start_->setFocus();
}

// Refuses the close while a run is on; otherwise QDialog goes on and ends the dialog through
// reject().
void TForm50::closeEvent(QCloseEvent* zdarzenie)
{
    if (trwa_) {
        zdarzenie->ignore();
        return;
    }
    QDialog::closeEvent(zdarzenie);
}

// QDialog's accept() and reject() both end here, which makes this the last gate for the "Wyjście"
// button, Esc and the window's close button.
void TForm50::done(int wynik)
{
    // Neither Esc nor a close may end the window under a running build.
    if (trwa_)
        return;
    QDialog::done(wynik);
}

// The dialog lives on the stack until the modal run returns. The shared analysis mode must already
// be set, as the constructor reads it.
void Otworz_TForm50(core::TDataModule1& dm, QWidget* rodzic)
{
    TForm50 okno(dm, rodzic);
    core::Pokaz_Modalnie(okno);
}

}  // namespace budget_revenues
