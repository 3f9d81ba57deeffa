/*
 * Lets the user fill in one bank transfer order and either write it to bank files or add it to a
 * numbered package. Aktywacja loads the debtor's side from the shared state, while
 * Sprawdz_Konto_Wierzyciela fills the creditor's side from the account in Edit8. Both saving
 * buttons first pass Kwota_Dobra and Wierzyciel_Aktualny, then collect the controls through
 * Zlecenie, so what is stored is what the screen shows at that moment. The contractor picker
 * answers through Wykonaj_Roz, which only puts an account into Edit8; the names follow from the
 * check. The package list is reached through an opener that other code installs with
 * Ustaw_Okno_Paczek.
 */
#include "settlements/tform57.h"

#include "core/amount_filter.h"
#include "core/data_module.h"
#include "core/field_leave.h"
#include "core/message_service.h"
#include "core/modal_dialog.h"
#include "core/window_factories.h"
#include "platform/text/text.h"
#include "registration/document_transfer.h"
#include "settlements/settlement_account_check.h"
#include "settlements/transfer_order.h"

#include <QCheckBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace settlements {

namespace text = platform::text;

namespace {

// The length is passed because a string_view need not end in a zero byte.
QString Q(std::string_view s)
{
    return QString::fromUtf8(s.data(), qsizetype(s.size()));
}

std::string S(const QLineEdit* e)
{
    return e->text().toStdString();
}

// What a person would type: a value read from a fixed-width column without its trailing blanks.
QString Bez_Dopelnienia(std::string_view s)
{
    return Q(text::trim_right(s));
}

// A static inside a function is built on first use, so an opener may be installed even during the
// start-up of other translation units. It begins empty, and BitBtn4Click tests for that.
Otwieracz_Paczek& Okno_Paczek()
{
    static Otwieracz_Paczek otworz;
    return otworz;
}

QLineEdit* Pole(const char* nazwa, QWidget* rodzic)
{
    auto* e = new QLineEdit(rodzic);
    e->setObjectName(nazwa);
    return e;
}

QPushButton* Przycisk(const char* nazwa, const char* napis, QWidget* rodzic)
{
    auto* b = new QPushButton(QString::fromUtf8(napis), rodzic);
    b->setObjectName(nazwa);
    // Keeps Enter in an edit field from pressing a button, which here could write a bank file.
    b->setAutoDefault(false);
    return b;
}

QCheckBox* Przelacznik(const char* nazwa, const char* napis, QWidget* rodzic)
{
    auto* c = new QCheckBox(QString::fromUtf8(napis), rodzic);
    c->setObjectName(nazwa);
    return c;
}

}  // namespace

// Replaces the opener for all windows of this type, open ones included, since it is looked up at
// each click; an empty one takes the package list away again.
void Ustaw_Okno_Paczek(Otwieracz_Paczek otworz)
{
    Okno_Paczek() = std::move(otworz);
}

// The connection and the shared state are kept by reference and must outlive the window; the
// picker's opener is owned and may be empty.
TForm57::TForm57(platform::db::Database& baza, core::Stan_Wspolny& stan, Otwieracz kontrahenci, QWidget* rodzic)
    : QDialog(rodzic), baza_(baza), stan_(stan), kontrahenci_(std::move(kontrahenci))
{
    setObjectName(QStringLiteral("TForm57"));
    setWindowTitle("Przelewy");

    auto* dluznik = new QGroupBox(QString::fromUtf8("Dłużnik:"), this);
    dluznik->setObjectName("GroupBox1");
    Edit1 = Pole("Edit1", dluznik);
    Edit2 = Pole("Edit2", dluznik);
    Edit3 = Pole("Edit3", dluznik);
    Edit4 = Pole("Edit4", dluznik);
    auto* d = new QVBoxLayout(dluznik);
    for (QLineEdit* e : {Edit1, Edit2, Edit3, Edit4})
        d->addWidget(e);

    auto* bank_dluznika = new QGroupBox(QString::fromUtf8("Bank Dłużnika:"), this);
    bank_dluznika->setObjectName("GroupBox2");
    Edit9 = Pole("Edit9", bank_dluznika);
    Edit10 = Pole("Edit10", bank_dluznika);
    auto* bd = new QVBoxLayout(bank_dluznika);
    bd->addWidget(Edit9);
    bd->addWidget(Edit10);

    auto* wierzyciel = new QGroupBox(QString::fromUtf8("Wierzyciel:"), this);
    wierzyciel->setObjectName("GroupBox3");
    // The account stands above the names because it is the field that fills them.
    Edit8 = Pole("Edit8", wierzyciel);
    Edit5 = Pole("Edit5", wierzyciel);
    Edit6 = Pole("Edit6", wierzyciel);
    Edit7 = Pole("Edit7", wierzyciel);
    auto* w = new QVBoxLayout(wierzyciel);
    for (QLineEdit* e : {Edit8, Edit5, Edit6, Edit7})
        w->addWidget(e);

    auto* bank_wierzyciela = new QGroupBox(QString::fromUtf8("Bank Wierzyciela:"), this);
    bank_wierzyciela->setObjectName("GroupBox4");
    Edit11 = Pole("Edit11", bank_wierzyciela);
    Edit12 = Pole("Edit12", bank_wierzyciela);
    auto* bw = new QVBoxLayout(bank_wierzyciela);
    bw->addWidget(Edit11);
    bw->addWidget(Edit12);

    auto* etykieta_kwoty = new QLabel("Kwota:", this);
    etykieta_kwoty->setObjectName("Label1");
    Edit16 = Pole("Edit16", this);
    Edit16->setText("0");
    Edit16->setValidator(new core::Walidator_Kwoty(Edit16));
    auto* etykieta_tytulu = new QLabel(QString::fromUtf8("Tytułem:"), this);
    etykieta_tytulu->setObjectName("Label2");
    Edit13 = Pole("Edit13", this);
    Edit13->setMaxLength(32767);

    ListBox1 = new QListWidget(this);
    ListBox1->setObjectName("ListBox1");
    ListBox1->setSelectionMode(QAbstractItemView::SingleSelection);
    // Stays hidden until BitBtn5Click shows it; a double-click on it hides it again.
    ListBox1->hide();

    CheckBox1 = Przelacznik("CheckBox1", "Dodawanie do Przelewu", this);
    CheckBox2 = Przelacznik("CheckBox2", "Export do VideoTEL-a", this);
    CheckBox3 = Przelacznik("CheckBox3", "Export do PKO BP Kontakt", this);
    CheckBox4 = Przelacznik("CheckBox4", "Export Elixir typ1", this);
    CheckBox5 = Przelacznik("CheckBox5", "Export BS", this);
    CheckBox10 = Przelacznik("CheckBox10", "Export do PROFFICE", this);
    CheckBox18 = Przelacznik("CheckBox18", "defComm2000", this);
    CheckBox14 = Przelacznik("CheckBox14", "Codepage 852", this);
    // Codepage 852 is the default for the order's text; Zlecenie passes the switch on as
    // znaki_852.
    CheckBox14->setChecked(true);

    auto* etykieta_paczki = new QLabel("Exportuj Przelew do Paczki Nr", this);
    etykieta_paczki->setObjectName("Label3");
    Edit14 = new QSpinBox(this);
    Edit14->setObjectName("Edit14");
    // The spin box keeps the package number within 1 to 9999, so BitBtn3Click does not test it.
    Edit14->setRange(1, 9999);
    Edit14->setValue(1);

    ProgressBar1 = new QProgressBar(this);
    ProgressBar1->setObjectName("ProgressBar1");
    ProgressBar1->hide();

    BitBtn2 = Przycisk("BitBtn2", "&Exportuj", this);
    BitBtn3 = Przycisk("BitBtn3", "E&xport do Paczki", this);
    BitBtn4 = Przycisk("BitBtn4", "&Paczki Przelewów", this);
    BitBtn1 = Przycisk("BitBtn1", "&Kartoteka Wierzycieli ", this);
    BitBtn5 = Przycisk("BitBtn5", "&Banki Dłuznika", this);
    BitBtn12 = Przycisk("BitBtn12", "&Wyjście", this);

    // The caption follows every change of the switch, the program's included.
    connect(CheckBox1, &QCheckBox::toggled, this, [this](bool wl) {
        CheckBox1->setText(wl ? "Zerowanie przelewu" : "Dodawanie do przelewu");
    });
    // At most one of these five formats is ticked, and none may be. With CheckBox3 ticked, ticking
    // CheckBox5 unticks CheckBox3; that fires CheckBox3's own handler with false, which returns at
    // once, so the calls do not chase each other. CheckBox18 is outside the group and combines
    // with any of them. The lambda copies the array, as the local one is gone when the constructor
    // ends.
    QCheckBox* const wykluczajace[] = {CheckBox2, CheckBox3, CheckBox4, CheckBox5, CheckBox10};
    for (QCheckBox* c : wykluczajace) {
        connect(c, &QCheckBox::toggled, this, [c, wykluczajace](bool wl) {
            if (!wl)
                return;
            for (QCheckBox* inny : wykluczajace)
                if (inny != c)
                    inny->setChecked(false);
        });
    }
    connect(BitBtn1, &QPushButton::clicked, this, [this] { BitBtn1Click(); });
    connect(BitBtn2, &QPushButton::clicked, this, [this] { BitBtn2Click(); });
    connect(BitBtn3, &QPushButton::clicked, this, [this] { BitBtn3Click(); });
    connect(BitBtn4, &QPushButton::clicked, this, [this] { BitBtn4Click(); });
    connect(BitBtn5, &QPushButton::clicked, this, [this] { BitBtn5Click(); });
    connect(BitBtn12, &QPushButton::clicked, this, [this] { reject(); });
    connect(ListBox1, &QListWidget::itemDoubleClicked, this, [this] { ListBox1DblClick(); });
    Edit8->installEventFilter(this);

    auto* g = new QVBoxLayout(this);
    auto* gora = new QGridLayout;
    gora->addWidget(dluznik, 0, 0);
    gora->addWidget(wierzyciel, 0, 1);
    gora->addWidget(bank_dluznika, 1, 0);
    gora->addWidget(bank_wierzyciela, 1, 1);
    g->addLayout(gora);
    g->addWidget(ListBox1);
    auto* kwota = new QHBoxLayout;
    kwota->addWidget(etykieta_kwoty);
    kwota->addWidget(Edit16);
    kwota->addStretch();
    g->addLayout(kwota);
    auto* tytul = new QHBoxLayout;
    tytul->addWidget(etykieta_tytulu);
    tytul->addWidget(Edit13, 1);
    g->addLayout(tytul);
    auto* przelaczniki = new QGridLayout;
    przelaczniki->addWidget(CheckBox1, 0, 0);
    przelaczniki->addWidget(CheckBox2, 0, 1);
    przelaczniki->addWidget(CheckBox3, 0, 2);
    przelaczniki->addWidget(CheckBox4, 0, 3);
    przelaczniki->addWidget(CheckBox14, 1, 0);
    przelaczniki->addWidget(CheckBox5, 1, 1);
    przelaczniki->addWidget(CheckBox10, 1, 2);
    przelaczniki->addWidget(CheckBox18, 1, 3);
    g->addLayout(przelaczniki);
    auto* paczka = new QHBoxLayout;
    paczka->addWidget(etykieta_paczki);
    paczka->addWidget(Edit14);
    paczka->addStretch();
    g->addLayout(paczka);
    g->addWidget(ProgressBar1);
    auto* przyciski = new QHBoxLayout;
    for (QPushButton* b : {BitBtn2, BitBtn3, BitBtn4, BitBtn1, BitBtn5})
        przyciski->addWidget(b);
    przyciski->addStretch();
    przyciski->addWidget(BitBtn12);
    g->addLayout(przyciski);
}

void TForm57::showEvent(QShowEvent* zdarzenie)
{
    QDialog::showEvent(zdarzenie);
    // Qt also sends a show event when a minimised window is restored, and BitBtn4Click shows the
    // window again itself. Resetting the debtor each time would discard what the user typed, so it
    // happens here once.
    if (!pokazane_) {
        pokazane_ = true;
        Aktywacja();
    }
}

bool TForm57::eventFilter(QObject* obiekt, QEvent* zdarzenie)
{
    // Leaving the edit, not the window (another program, a menu) runs the check.
    if (obiekt == Edit8 && !sprawdzanie_ && core::Pole_Opuszczone(zdarzenie))
        Sprawdz_Konto_Wierzyciela();
    return QDialog::eventFilter(obiekt, zdarzenie);
}

// Overwrites Edit1 to Edit4 and Edit9, so hand-made changes and a bank account chosen from the
// list are lost; the creditor, the amount and the title stay. The list is cleared first, or a
// second call would leave fourteen rows in place of seven. The first bank account is the preset
// one.
void TForm57::Aktywacja()
{
    ListBox1->clear();
    for (const auto* bank : {&stan_.bank1, &stan_.bank2, &stan_.bank3, &stan_.bank4, &stan_.bank5, &stan_.bank6,
                             &stan_.bank7})
        ListBox1->addItem(Bez_Dopelnienia(bank->str()));
    Edit9->setText(Bez_Dopelnienia(stan_.bank1.str()));
    Edit1->setText(Bez_Dopelnienia(stan_.nzwpe1.str()));
    Edit2->setText(Bez_Dopelnienia(stan_.nzwpe2.str()));
    Edit3->setText(Bez_Dopelnienia(stan_.adr1.str()));
    Edit4->setText(Bez_Dopelnienia(stan_.adr2.str()));
    Edit8->setFocus();
}

// Sounds are skipped when Obro in the shared state is "T".
void TForm57::Dzwiek(const char* plik) const
{
    if (stan_.Obro != "T")
        core::Odtworz_Dzwiek(plik);
}

// Edit8 is left as it is, so the user can correct the rejected account.
void TForm57::Czysc_Wierzyciela()
{
    for (QLineEdit* e : {Edit5, Edit6, Edit7, Edit11, Edit12})
        e->clear();
}

bool TForm57::Sprawdz_Konto_Wierzyciela()
{
    // The check may open a message box and moves the focus itself; while this is set, eventFilter
    // ignores a leaving of Edit8, so the check cannot start inside itself. Each way out of the
    // method clears it.
    sprawdzanie_ = true;
    const Konto_Rozrachunkowe w = Sprawdz_Konto(baza_, stan_, S(Edit8));
    if (!w.sprawdzone) {
        // A blank account is left alone.
        sprawdzony_ = S(Edit8);
        sprawdzony_ok_ = true;
        sprawdzanie_ = false;
        return true;
    }
    // The check may return the account in another form than was typed. That form goes both into
    // the field and into sprawdzony_, so Wierzyciel_Aktualny finds them equal and does not check
    // the same account again.
    Edit8->setText(Q(w.tekst));
    sprawdzony_ = w.tekst;
    sprawdzony_ok_ = w.poprawne;
    if (w.poprawne) {
        // A kind other than "R" passes without a code and leaves the creditor as typed.
        if (w.z_kodem) {
            Edit5->setText(Bez_Dopelnienia(w.nazwa));
            Edit6->setText(Bez_Dopelnienia(w.adr_1));
            Edit7->setText(Bez_Dopelnienia(w.adr_2));
            Edit11->setText(Bez_Dopelnienia(w.bank_1));
            Edit12->setText(Bez_Dopelnienia(w.bank_2));
        }
    } else {
        // The old names and bank must not stay beside an account they do not belong to.
        Czysc_Wierzyciela();
        // Done while sprawdzanie_ is still set, so the focus change is not taken for another
        // leaving.
        Edit8->setFocus();
    }
    sprawdzanie_ = false;
    return w.poprawne;
}

// Saves a second check when nothing has changed. If account A passed and the field now holds B, or
// A itself failed, the check runs again and its result decides; this also covers text set by the
// program without the focus leaving the field.
bool TForm57::Wierzyciel_Aktualny()
{
    if (S(Edit8) == sprawdzony_ && sprawdzony_ok_)
        return true;
    return Sprawdz_Konto_Wierzyciela();
}

// Refuses an amount that Kwota_Zlecenia does not accept, with a sound and a message. The buttons
// call it before the creditor check, so a bad amount ends the click without a database lookup.
bool TForm57::Kwota_Dobra()
{
    if (Kwota_Zlecenia(S(Edit16)))
        return true;
    Dzwiek("mail.wav");
    core::Pokaz_Informacje(Komunikat_Kwoty_Zlecenia);
    return false;
}

// Reads the controls and changes nothing.
core::Zlecenie_Przelewu TForm57::Zlecenie() const
{
    core::Zlecenie_Przelewu z;
    z.nazwa1 = S(Edit1);
    z.nazwa2 = S(Edit2);
    z.adres1 = S(Edit3);
    z.adres2 = S(Edit4);
    z.rachunek1 = S(Edit9);
    z.nazwa = S(Edit5);
    z.adres_1 = S(Edit6);
    z.adres_2 = S(Edit7);
    z.konto = S(Edit8);
    z.bank = S(Edit11);
    z.rachunek2 = S(Edit12);
    z.kwota_wpisana = S(Edit16);
    // The fallback keeps this method usable with an unreadable amount, which then becomes a
    // default Money. The two saving buttons do not get that far, as Kwota_Dobra has already
    // refused it.
    z.kwota = Kwota_Zlecenia(z.kwota_wpisana).value_or(platform::Money());
    z.tytul = S(Edit13);
    z.znaki_852 = CheckBox14->isChecked();
    // Taken from the shared state and not from Edit1 to Edit4, so it keeps the firm's own data
    // even when the debtor on screen was edited.
    z.firma = {stan_.nzwpe1.str(), stan_.nzwpe2.str(), stan_.adr1.str(), stan_.adr2.str()};
    return z;
}

// The constructor's handlers let at most one of the first five be true; defcom is independent of
// them.
core::Formaty_Zlecenia TForm57::Formaty() const
{
    core::Formaty_Zlecenia f;
    f.videotel = CheckBox2->isChecked();
    f.pko_bp = CheckBox3->isChecked();
    f.elixir1 = CheckBox4->isChecked();
    f.bs = CheckBox5->isChecked();
    f.proffice = CheckBox10->isChecked();
    f.defcom = CheckBox18->isChecked();
    return f;
}

void TForm57::BitBtn2Click()
{
    if (!Kwota_Dobra() || !Wierzyciel_Aktualny())
        return;
    // Read once, so that building the contents and writing the files work with the same choice.
    const bool zeruj = CheckBox1->isChecked();
    try {
        // The contents are built in full before the writing starts, so an exception while building
        // leaves the files untouched.
        core::Zapisz_Pliki_Banku(core::Eksport_Zlecenia(Zlecenie(), Formaty(), zeruj), zeruj);
    } catch (const std::exception& e) {
        core::Pokaz_Blad(e.what());
        return;
    }
    // Starting afresh applies to one export: after it the switch falls back to adding, so the next
    // order joins this one and does not wipe it out. A failed export returns earlier and keeps the
    // tick for the next try.
    CheckBox1->setChecked(false);
    Dzwiek("notify.wav");
    core::Pasek_Raz(ProgressBar1);
    Edit8->setFocus();
}

void TForm57::BitBtn3Click()
{
    if (!Kwota_Dobra() || !Wierzyciel_Aktualny())
        return;
    // Taken before the question, so the number the user confirms is the number the order is stored
    // under.
    const int paczka = Edit14->value();
    if (!core::Zapytaj(registration::Pytanie_Paczki(paczka))) {
        Edit8->setFocus();
        return;
    }
    try {
        // The order is read from the controls after the answer; nothing between the question and
        // this line may reset them. The sound and the progress bar come only after the insert has
        // returned without an exception.
        Dopisz_Przelew_Do_Paczki(baza_, paczka, Zlecenie());
    } catch (const std::exception& e) {
        core::Pokaz_Blad_Bazy(e);
        return;
    }
    core::Pasek_Raz(ProgressBar1);
    Dzwiek("notify.wav");
    Edit8->setFocus();
}

void TForm57::BitBtn4Click()
{
    hide();
    if (Okno_Paczek())
        Okno_Paczek()(baza_, stan_, this);
    else
        core::Pokaz_Informacje(core::Komunikat_Niedostepne, "Informacja");
    show();
    // The show above does not reload the debtor, because pokazane_ is already set, so it is done
    // here.
    Aktywacja();
}

void TForm57::BitBtn1Click()
{
    // Number 57 names this window as the caller in the shared state. If no contractor list was
    // supplied, the lambda opens nothing and the lines below still tidy up.
    core::Otworz_Wybierak(stan_, 57, *this, [this] {
        if (kontrahenci_)
            kontrahenci_(this);
    });
    // The picker puts it back when it closes; a picker that failed to open must not leave it.
    stan_.Nr_Wywolujacego = 0;
    // Runs however the picker was left, so the debtor is reset even if no contractor was chosen.
    // An account picked meanwhile stays in Edit8.
    Aktywacja();
}

void TForm57::BitBtn5Click()
{
    ListBox1->show();
    ListBox1->setFocus();
}

// With no current row Edit9 keeps its account; the list is hidden either way.
void TForm57::ListBox1DblClick()
{
    if (QListWidgetItem* wiersz = ListBox1->currentItem())
        Edit9->setText(wiersz->text());
    ListBox1->hide();
}

// Called back by the picker. The account is read before the picker is closed, and without its
// padding. Setting the text does not run the check: that follows when the focus leaves Edit8, or
// at the latest when a saving button finds the text differs from the last one checked.
void TForm57::Wykonaj_Roz()
{
    core::Wybierak* w = core::Wybierak_W_Uzyciu();
    if (!w)
        return;
    Edit8->setText(Q(text::trim(w->Pole("KONTO"))));
    w->Zamknij();
    Edit8->setFocus();
}

void TForm57::Fokus_Po_Wyjsciu()
{
    Edit8->setFocus();
}

std::unique_ptr<TForm57> Utworz_TForm57(Kontekst_Rozrachunkow& kontekst, QWidget* rodzic)
{
    // Stays empty when no contractor picker is registered; the window still opens, and
    // BitBtn1Click copes with the empty opener.
    TForm57::Otwieracz kontrahenci;
    if (const auto it = kontekst.Wybieraki.find(core::Slownik::Kontrahenci); it != kontekst.Wybieraki.end())
        kontrahenci = it->second;
    return std::make_unique<TForm57>(kontekst.baza, kontekst.stan, std::move(kontrahenci), rodzic);
}

void Otworz_TForm57(Kontekst_Rozrachunkow& kontekst, QWidget* rodzic)
{
    // The pointer keeps the window alive through the modal call and frees it on return, also when
    // an exception passes through.
    auto okno = Utworz_TForm57(kontekst, rodzic);
    core::Pokaz_Modalnie(*okno);
}

}  // namespace settlements
