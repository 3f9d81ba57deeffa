/*
 * Searches entries by account or by amount and shows the hits with two totals. The checked radio
 * button is the only record of the search mode; Ustaw_Rodzaj adapts the input fields, the heading
 * and the table columns to it. Start reads the field of the current mode, runs szukanie_ and
 * publishes the totals, and Drukuj prints the resulting table. Activation just sets the focus, so
 * nothing is searched until Start is called. Account text is normalised both when its field loses
 * the focus and at the beginning of Start.
 */
#include "registration/tform32.h"

#include "core/amount_filter.h"
#include "core/print_service.h"
#include "platform/memtable/table.h"
#include "platform/text/text.h"

#include <QEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QVBoxLayout>

namespace registration {

namespace {
// Takes a view together with its length, so the text need not end in a null character. The bytes
// must be UTF-8.
QString Q(std::string_view s)
{
    return QString::fromUtf8(s.data(), qsizetype(s.size()));
}

// Makes a read-only field for a total; rodzic owns it.
QLineEdit* Pole_Sumy(const char* nazwa, QWidget* rodzic)
{
    auto* e = new QLineEdit(rodzic);
    e->setObjectName(nazwa);
    e->setReadOnly(true);
    e->setAlignment(Qt::AlignRight);
    e->setStyleSheet("background-color: yellow; font-weight: bold;");
    return e;
}
}  // namespace

// Sets the account mode by hand instead of calling Ustaw_Rodzaj. The checked button, the heading
// and the hidden amount field must therefore agree with that method's account branch.
TForm32::TForm32(Kontekst_Rejestracji& kontekst, Wybor_Dokumentu wybor, QWidget* rodzic)
    : Okno_Wyboru_Dokumentu(std::move(wybor), rodzic), k_(kontekst), szukanie_(kontekst)
{
    setObjectName("Form32");
    setWindowTitle(QString::fromUtf8("Szukanie Konta/Kwoty"));
    resize(980, 580);
    Zbuduj_Siatke(szukanie_.Tabela(), {"kwown", "kwoma"}, {"numdok", "numpoz"});

    auto* typ = new QGroupBox(QString::fromUtf8("Typ poszukiwań"), this);
    typ->setObjectName("RadioGroup1");
    RadioButton1 = new QRadioButton(QString::fromUtf8("wg konta"), typ);
    RadioButton1->setObjectName("RadioButton1");
    RadioButton2 = new QRadioButton(QString::fromUtf8("wg kwoty"), typ);
    RadioButton2->setObjectName("RadioButton2");
    RadioButton1->setChecked(true);
    auto* t = new QHBoxLayout(typ);
    t->addWidget(RadioButton1);
    t->addWidget(RadioButton2);

    Edit1 = new QLineEdit(this);
    Edit1->setObjectName("Edit1");
    Edit1->setMaxLength(25);
    // The first switch to amounts shows this "0", because Ustaw_Rodzaj does not clear the amount
    // field on the way in. Going back to accounts empties it, so the next switch shows a blank
    // field.
    Edit2 = new QLineEdit("0", this);
    Edit2->setObjectName("Edit2");
    // The edit field owns its validator. A validator restricts typing, not text set by code, so
    // the initial "0" does not pass through it.
    Edit2->setValidator(new core::Walidator_Kwoty(Edit2));
    Edit2->hide();

    QFont gruba = font();
    gruba.setBold(true);
    Label1 = new QLabel(Q(Naglowek_Konta), this);
    Label1->setObjectName("Label1");
    Label1->setFont(gruba);
    Label2 = new QLabel(QString::fromUtf8("za miesiąc "), this);
    Label2->setObjectName("Label2");

    auto* panel = new QGroupBox(QString::fromUtf8("OBROTY RAZEM"), this);
    panel->setObjectName("Panel1");
    Edit3 = Pole_Sumy("Edit3", panel);
    Edit4 = Pole_Sumy("Edit4", panel);
    auto* p = new QHBoxLayout(panel);
    p->addWidget(Edit3);
    p->addWidget(Edit4);

    BitBtn1 = new QPushButton(QString::fromUtf8("&Start"), this);
    BitBtn1->setObjectName("BitBtn1");
    BitBtn2 = new QPushButton(QString::fromUtf8("&Drukuj"), this);
    BitBtn2->setObjectName("BitBtn2");
    BitBtn3 = new QPushButton(QString::fromUtf8("&Wyjście"), this);
    BitBtn3->setObjectName("BitBtn3");
    connect(BitBtn1, &QPushButton::clicked, this, [this] { Start(); });
    connect(BitBtn2, &QPushButton::clicked, this, [this] { Drukuj(); });
    connect(BitBtn3, &QPushButton::clicked, this, [this] { QDialog::reject(); });
    // clicked is sent for user clicks but not for setChecked, so Ustaw_Rodzaj can check the
    // buttons itself without being called again.
    connect(RadioButton1, &QRadioButton::clicked, this, [this] { Ustaw_Rodzaj(Rodzaj_Szukania::Konto); });
    connect(RadioButton2, &QRadioButton::clicked, this, [this] { Ustaw_Rodzaj(Rodzaj_Szukania::Kwota); });

    auto* g = new QVBoxLayout(this);
    auto* gora = new QHBoxLayout;
    gora->addWidget(typ);
    gora->addWidget(Edit1);
    gora->addWidget(Edit2);
    gora->addWidget(BitBtn1);
    gora->addStretch();
    g->addLayout(gora);
    auto* naglowek = new QHBoxLayout;
    naglowek->addWidget(Label1);
    naglowek->addWidget(Label2);
    naglowek->addStretch();
    g->addLayout(naglowek);
    g->addWidget(siatka_, 1);
    g->addWidget(ProgressBar1);
    auto* dol = new QHBoxLayout;
    dol->addWidget(panel);
    dol->addStretch();
    dol->addWidget(BitBtn2);
    dol->addWidget(BitBtn3);
    g->addLayout(dol);
    Filtruj_Klawisze();
}

Rodzaj_Szukania TForm32::Rodzaj() const
{
    return RadioButton2->isChecked() ? Rodzaj_Szukania::Kwota : Rodzaj_Szukania::Konto;
}

// Switches between the modes without starting a search. It can be called from code as well as by a
// click, which is why it checks the matching radio button itself.
void TForm32::Ustaw_Rodzaj(Rodzaj_Szukania rodzaj)
{
    auto& t = szukanie_.Tabela();
    // Columns are looked up by name, so their order in the table can change without breaking this
    // method.
    const int ma = t.require_column("kwoma");
    if (rodzaj == Rodzaj_Szukania::Konto) {
        RadioButton1->setChecked(true);
        Label1->setText(Q(Naglowek_Konta));
        Edit1->show();
        // Each branch empties the field it hides, so coming back to that mode starts with a blank
        // field.
        Edit2->clear();
        Edit2->hide();
        t.set_caption(t.require_column("kwown"), "WN");
        t.set_visible(ma, true);
        Edit1->setFocus();
    } else {
        RadioButton2->setChecked(true);
        Label1->setText(Q(Naglowek_Kwoty));
        // Hiding a focused field takes its focus away, which can trigger the normalisation in
        // eventFilter. Clearing afterwards wipes whatever that wrote.
        Edit1->hide();
        Edit1->clear();
        Edit2->show();
        // An amount search shows a single amount column: the debit column is renamed and the
        // credit column hidden. The account branch restores both.
        t.set_caption(t.require_column("kwown"), "Kwota");
        t.set_visible(ma, false);
        Edit2->setFocus();
    }
}

void TForm32::Aktywacja()
{
    (Rodzaj() == Rodzaj_Szukania::Konto ? Edit1 : Edit2)->setFocus();
}

// A blank field is left as it is, so normalisation cannot turn an empty search into a text to look
// for.
void TForm32::Normuj_Konto_Pola()
{
    if (!platform::text::trim(Edit1->text().toStdString()).empty())
        Edit1->setText(QString::fromStdString(Normuj_Konto_Szukania(Edit1->text().toStdString())));
}

// Runs one search from input to totals. A blank text returns before anything changes, so the
// previous results stay on screen.
void TForm32::Start()
{
    if (Trwa())
        return;
    const Rodzaj_Szukania rodzaj = Rodzaj();
    // Must come before the text is read below, so that the search uses the normalised account and
    // the field shows the same text.
    if (rodzaj == Rodzaj_Szukania::Konto)
        Normuj_Konto_Pola();
    const std::string szukane = (rodzaj == Rodzaj_Szukania::Konto ? Edit1 : Edit2)->text().toStdString();
    if (platform::text::trim(szukane).empty())
        return;
    Szukanie_Zapisow::Wynik w = Szukanie_Zapisow::Wynik::Blad;
    // rodzaj and szukane were read beforehand, so the search keeps its terms even if the fields
    // change while it runs.
    Licz([&](const std::function<void(int)>& postep) { w = szukanie_.Szukaj(rodzaj, szukane, postep); });
    szukano_ = true;
    // Clears the totals so that those of an earlier search do not remain, and keeps the window
    // open for another try.
    if (w == Szukanie_Zapisow::Wynik::Blad) {
        Edit3->clear();
        Edit4->clear();
        return;
    }
    // A zero total is shown as an empty field: if Suma_Ma is zero, Edit4 stays blank while Edit3
    // can still show a figure.
    const auto suma = [](platform::Money m) { return m.is_zero() ? QString() : QString::fromStdString(m.display()); };
    Edit3->setText(suma(szukanie_.Suma_Wn));
    Edit4->setText(suma(szukanie_.Suma_Ma));
    Label2->setText(Q(Etykieta_Miesiaca(k_.stan)));
    // Pusty closes the dialog, unlike Blad, which leaves it open.
    if (w == Szukanie_Zapisow::Wynik::Pusty) {
        QDialog::reject();
        return;
    }
    if (szukanie_.Tabela().count() > 0)
        siatka_->setCurrentIndex(siatka_->model()->index(0, 0));
}

// The heading and the searched text are taken from the field of the current mode. The text is
// trimmed, so blanks around an amount are not printed.
void TForm32::Drukuj()
{
    if (Trwa())
        return;
    const bool konto = Rodzaj() == Rodzaj_Szukania::Konto;
    core::Drukuj_Raport(k_.stan, "Szuk", szukanie_.Tabela(),
                        {{"od", Miesiac_I_Rok(k_.stan)},
                         {"kto", platform::text::trim((konto ? Edit1 : Edit2)->text().toStdString())},
                         {"tresc", std::string(konto ? Naglowek_Konta : Naglowek_Kwoty)}},
                        this);
}

bool TForm32::eventFilter(QObject* obiekt, QEvent* zdarzenie)
{
    // Leaving the account field normalises it (a button's shortcut takes the focus too).
    if (obiekt == Edit1 && zdarzenie->type() == QEvent::FocusOut && !Trwa())
        Normuj_Konto_Pola();
    // The event goes on to the base class even after normalising, so the field still gets its own
    // focus handling and the base filter keeps working.
    return Okno_Wyboru_Dokumentu::eventFilter(obiekt, zdarzenie);
}

}  // namespace registration
