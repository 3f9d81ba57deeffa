/*
 * Registers documents of one journal: the operator confirms a number, the document is read or
 * begun anew, its header and decree lines are edited, and the whole is saved under the next
 * proposed number. Wczytaj_Dokument() builds dekret_, which model_ shows and Zatwierdz_Komorke()
 * writes to. Keys and focus changes enter through eventFilter(), which sends them to Klawisz(),
 * Wejscie_W_Pole() and Opuszczenie_Pola(), where the fields are checked. The flags in st_ decide
 * whether editing and saving are allowed. The database is read in short transactions, and errors
 * are shown without closing the window.
 */
#include "registration/tform29.h"

#include "core/field_leave.h"
#include "core/font_fit.h"
#include "core/upper_case_edit.h"

#include "core/drugi_opis.h"
#include "core/message_service.h"
#include "core/modal_dialog.h"
#include "core/routines.h"
#include "platform/memtable/format.h"
#include "platform/os/program_folder.h"
#include "platform/text/text.h"
#include "registration/currency_lists.h"
#include "registration/decree.h"
#include "registration/decree_grid.h"
#include "registration/document_save.h"
#include "registration/journal_list.h"
#include "registration/registration_context.h"
#include "registration/registration_header.h"
#include "registration/registration_pickers.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFocusEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRegularExpressionValidator>

namespace registration {

namespace db = platform::db;
namespace text = platform::text;
namespace mt = platform::memtable;
using platform::Money;

namespace {

// The length is passed because a string_view need not end with a zero byte.
QString Q(std::string_view s)
{
    return QString::fromUtf8(s.data(), qsizetype(s.size()));
}

std::string S(const QLineEdit* e)
{
    return e->text().toStdString();
}

// Labels, edit fields and check boxes take their text colour from different palette roles, so all
// three are set and one helper serves every kind of widget used here.
void Kolor(QWidget* w, const QColor& c)
{
    QPalette p = w->palette();
    p.setColor(QPalette::WindowText, c);
    p.setColor(QPalette::Text, c);
    p.setColor(QPalette::ButtonText, c);
    w->setPalette(p);
}

// The second description at its two widths: narrow and bold on the information colour while the
// document is kept in a currency, normal otherwise.
constexpr int Szerokosc_Opisu = 577;
// Edit10 starts at x 90 and shares its row with the currency widgets. Narrow, it ends at 90 + 55 =
// 145, before the rate label at 150; wide, it ends at 90 + 577 = 667, before the check box at 680.
constexpr int Szerokosc_Opisu_Walutowego = 55;

}  // namespace

TForm29::TForm29(Kontekst_Rejestracji& kontekst, Lista_Dziennikow& lista, QWidget* rodzic)
    : QDialog(rodzic),
      k_(kontekst),
      lista_(lista),
      st_(Stan_Rejestracji_Programu()),
      sumy_(std::make_unique<Sumy_Dekretu>()),
      opis2_(std::make_unique<core::Drugi_Opis>()),
      waluty_(std::make_unique<Listy_Walut>())
{
    setObjectName("TForm29");
    setWindowTitle("Rejestracja");
    Zbuduj();
}

// model_ is a child object, which Qt deletes after this class's members are gone. It is detached
// first so that it never points to a decree already freed.
TForm29::~TForm29()
{
    // The model outlives nothing it shows.
    model_->Pokaz(nullptr);
}

// ---- Building the window ------------------------------------------------------------------------

void TForm29::Zbuduj()
{
    resize(800, 640);
    auto etykieta = [this](const char* nazwa, const char* napis, int x, int y) {
        auto* l = new QLabel(QString::fromUtf8(napis), this);
        l->setObjectName(nazwa);
        l->move(x, y);
        return l;
    };
    auto pole = [this](const char* nazwa, int dlugosc, int x, int y, int szer) {
        auto* e = new QLineEdit(this);
        e->setObjectName(nazwa);
        e->setMaxLength(dlugosc);
        e->setGeometry(x, y, szer, 21);
        return e;
    };
    // The pattern also accepts an empty field, so code reading these numbers must still expect
    // none. The validator belongs to its field and is freed with it.
    auto cyfry = [this](QLineEdit* e, int n) {
        e->setValidator(new QRegularExpressionValidator(QRegularExpression(QString("\\d{0,%1}").arg(n)), e));
    };
    auto wielkie = [](QLineEdit* e) { core::Wielkie_Litery(e); };

    etykieta("Label1", "Nr", 8, 10);
    Edit1 = pole("Edit1", 5, 30, 8, 50);
    cyfry(Edit1, 5);
    Label_Pozycji = etykieta("Label2", "/", 84, 10);
    Edit2 = pole("Edit2", 5, 92, 8, 50);
    cyfry(Edit2, 5);
    etykieta("Label3", "z dnia ", 150, 10);
    Edit3 = pole("Edit3", 2, 196, 8, 26);
    cyfry(Edit3, 2);
    Label_Dnia = etykieta("Label4", "", 226, 10);
    etykieta("Label5", "Typ Dokumentu", 300, 10);
    Edit4 = pole("Edit4", 2, 390, 8, 30);
    wielkie(Edit4);
    Label_Typu = etykieta("Label6", "", 426, 10);
    Label_Typu->setMinimumWidth(180);
    Label_Typu->resize(180, Label_Typu->fontMetrics().height());

    auto* l7 = etykieta("Label7", "Nr Dokumentu", 8, 38);
    Edit5 = pole("Edit5", 20, 90, 36, 160);
    Edit5->setToolTip("Max Nr - Ctrl-F1");
    wielkie(Edit5);
    auto* l8 = etykieta("Label8", "z dnia ", 256, 38);
    Edit6 = pole("Edit6", 10, 300, 36, 80);
    // The number widgets and the due date widgets are kept as groups because Zastosuj_Typ() shows
    // or hides each group as a whole.
    grupa_numeru_ = {l7, Edit5, l8, Edit6};
    auto* l9 = etykieta("Label9", "Termin", 390, 38);
    Edit7 = pole("Edit7", 4, 436, 36, 40);
    cyfry(Edit7, 4);
    auto* l10 = etykieta("Label10", "dni", 480, 38);
    Edit8 = pole("Edit8", 10, 504, 36, 80);
    grupa_terminu_ = {l9, Edit7, l10, Edit8};

    etykieta("Label11", "Kontrahent", 8, 66);
    Edit11 = pole("Edit11", 25, 90, 64, 180);
    etykieta("Label12", "NIP", 276, 66);
    Edit12 = pole("Edit12", 13, 304, 64, 110);
    Edit13 = pole("Edit13", 60, 420, 64, 370);
    Edit14 = pole("Edit14", 30, 90, 90, 250);
    Edit15 = pole("Edit15", 30, 346, 90, 250);
    Edit16 = pole("Edit16", 30, 602, 90, 190);
    for (QLineEdit* e : {Edit12, Edit13, Edit14, Edit15, Edit16})
        e->setReadOnly(true);

    etykieta("Label13", "Komentarz", 8, 118);
    Edit9 = pole("Edit9", 100, 90, 116, 500);  // the author button stands at its end
    Edit10 = pole("Edit10", 100, 90, 142, Szerokosc_Opisu);
    Label_Kurs = etykieta("Label14", "KURS", 150, 144);
    Label_Kurs->hide();
    CheckBox1 = new QCheckBox("Złotówki", this);
    CheckBox1->setObjectName("CheckBox1");
    CheckBox1->move(680, 142);
    CheckBox1->hide();
    ComboBox1 = new QComboBox(this);
    ComboBox1->setObjectName("ComboBox1");
    ComboBox1->setGeometry(200, 142, 200, 22);
    ComboBox1->hide();
    // This list is never shown; Zaznacz_Walute() takes the rate from its current entry.
    ComboBox2 = new QComboBox(this);
    ComboBox2->setObjectName("ComboBox2");
    ComboBox2->hide();
    CheckBox2 = new QCheckBox("Zrobiono przelew", this);
    CheckBox2->setObjectName("CheckBox2");
    CheckBox2->move(620, 8);  // after the type's name
    CheckBox2->setEnabled(false);
    Label_Numewi = etykieta("Label15", "", 680, 38);
    Label_Numewi->setMinimumWidth(100);
    Label_Numewi->resize(100, Label_Numewi->fontMetrics().height());
    Autor = new QPushButton(this);
    Autor->setObjectName("BitBtn19");
    Autor->setGeometry(600, 116, 190, 22);
    // Without focus of its own the button can be clicked while a field is being edited, and the
    // click does not start that field's leaving checks.
    Autor->setFocusPolicy(Qt::NoFocus);

    model_ = new Model_Dekretu(this);
    model_->Ustaw_Format_Liczbowy(k_.stan.Setup.w64 == "T");
    // The model passes each edit to Zatwierdz_Komorke(), which writes the decree line itself;
    // false means the text was refused and the line keeps its account or amount.
    model_->Ustaw_Zatwierdzanie([this](int w, int k, const QString& t) { return Zatwierdz_Komorke(w, k, t); });
    siatka_ = new Siatka_Dekretu(this);
    siatka_->setObjectName("DBGrid1");
    siatka_->setModel(model_);
    core::Naglowki_Na_Miare(siatka_);
    siatka_->setGeometry(8, 172, 640, 260);
    siatka_->verticalHeader()->hide();
    siatka_->Opuszczenie_Komorki = [this](const QModelIndex& i) { Opusc_Komorke(i); };
    siatka_->Wejscie_W_Komorke = [this](const QModelIndex& i) { Wejdz_W_Komorke(i); };
    siatka_->Klawisz_Insert = [this] {
        Dzwiek("mail.wav");
        core::Pokaz_Informacje(Komunikat_Klawisza_Insert);
    };
    Label_Opisu = etykieta("Label16", "", 8, 436);
    Label_Opisu->setMinimumWidth(640);
    Label_Opisu->resize(640, Label_Opisu->fontMetrics().height());

    auto suma = [&](const char* nazwa, const char* napis, int x) {
        etykieta((std::string(nazwa) + "_Napis").c_str(), napis, x, 458);
        auto* l = etykieta(nazwa, "0,00", x, 476);
        l->setMinimumWidth(100);
        l->resize(100, l->sizeHint().height());
        return l;
    };
    Suma_Wn = suma("Suma_Wn", "Wn", 8);
    Suma_Ma = suma("Suma_Ma", "Ma", 112);
    Suma_Roznica = suma("Suma_Roznica", "Wn - Ma", 216);
    Suma_Poza_Wn = suma("Suma_Poza_Wn", "Pozabil. Wn", 320);
    Suma_Poza_Ma = suma("Suma_Poza_Ma", "Pozabil. Ma", 424);
    Suma_VAT = suma("Suma_VAT", "Różnica VAT", 528);
    ProgressBar1 = new QProgressBar(this);
    ProgressBar1->setObjectName("ProgressBar1");
    ProgressBar1->setGeometry(8, 500, 640, 16);
    ProgressBar1->hide();

    // The buttons of the window; those whose windows come with later parts of the program stand
    // with their captions, disabled.
    struct Opis {
        const char* nazwa;
        const char* napis;
    };
    const Opis przyciski[] = {
        {"BitBtn1", "[F1]-K&opiuj"}, {"BitBtn2", "Typ &D [F3]"},     {"BitBtn3", "[F4]-W&ykaz"},
        {"BitBtn4", "[F5]-&Raport"}, {"BitBtn5", "[F6]-&Szukaj"},    {"BitBtn6", "[F7]-&Pomoc"},
        {"BitBtn7", "&Zapis [F8]"},  {"BitBtn8", "&Kontr [F9]"},     {"BitBtn9", "Z&PK [F10]"},
        {"BitBtn10", "Z&UK [F11]"},  {"BitBtn11", "&Budż [F12]"},    {"BitBtn12", "&Wyjście"},
        {"BitBtn13", "&Faktura"},    {"BitBtn14", "Spr.&Numer"},     {"BitBtn15", "?"},
        {"BitBtn16", "&Pomoc"},      {"BitBtn17", "&Text"},          {"Button4", "JPK_&VAT"},
        {"BitBtn18", "Druku&j"},     {"BitBtn20", "VideoTel"},       {"BitBtn21", "E&xport do Paczki"},
    };
    // The 21 buttons stand 22 apart: the last begins at 172 + 20 * 22 = 612 and ends at 634,
    // inside the height of 640. One more button would need a taller window.
    int y = 172;
    for (const Opis& o : przyciski) {
        auto* b = new QPushButton(QString::fromUtf8(o.napis), this);
        b->setObjectName(o.nazwa);
        b->setGeometry(656, y, 136, 22);
        // Buttons begin disabled. The ones with actions are enabled below, on entering a field or
        // the grid, or by the document's state.
        b->setEnabled(false);
        b->setAutoDefault(false);
        y += 22;
        przyciski_.push_back(b);
    }
    Przycisk("BitBtn12")->setEnabled(true);
    for (const char* wybierak : {"BitBtn3", "BitBtn4", "BitBtn5"})
        Przycisk(wybierak)->setEnabled(true);

    connect(Przycisk("BitBtn2"), &QPushButton::clicked, this, [this] { Wybierz(core::Slownik::Typy_Dokumentow); });
    connect(Przycisk("BitBtn7"), &QPushButton::clicked, this, [this] { Zapisz(); });
    connect(Przycisk("BitBtn8"), &QPushButton::clicked, this, [this] { Wybierz(core::Slownik::Kontrahenci); });
    connect(Przycisk("BitBtn9"), &QPushButton::clicked, this, [this] { Wybierz(core::Slownik::Plan_Kont); });
    connect(Przycisk("BitBtn10"), &QPushButton::clicked, this, [this] { Wybierz(core::Slownik::Uklady); });
    connect(Przycisk("BitBtn12"), &QPushButton::clicked, this, [this] { Wyjscie(); });
    connect(Przycisk("BitBtn3"), &QPushButton::clicked, this, [this] { Wykaz(); });
    connect(Przycisk("BitBtn4"), &QPushButton::clicked, this, [this] { Raport(); });
    connect(Przycisk("BitBtn5"), &QPushButton::clicked, this, [this] { Szukaj(); });
    // The signals clicked, activated and textEdited come from the operator's actions and not from
    // setChecked(), setCurrentIndex() or setText(). That lets the code display a stored
    // description without writing it back into opis2_ and changing it.
    connect(CheckBox1, &QCheckBox::clicked, this, [this](bool z) { Zaznacz_Walute(z); });
    connect(ComboBox1, &QComboBox::activated, this, [this](int i) { Wybierz_Walute(i); });
    connect(Edit10, &QLineEdit::textEdited, this, [this](const QString& t) { opis2_->Wpisz_Tekst(t.toStdString()); });

    // Enter moves on with focusNextChild(), so this order is also the order of entry with Enter.
    // The contractor (Edit11) comes before the comment (Edit9), against the numbering of the
    // fields.
    setTabOrder(Edit1, Edit2);
    setTabOrder(Edit2, Edit3);
    setTabOrder(Edit3, Edit4);
    setTabOrder(Edit4, Edit5);
    setTabOrder(Edit5, Edit6);
    setTabOrder(Edit6, Edit7);
    setTabOrder(Edit7, Edit8);
    setTabOrder(Edit8, Edit11);
    setTabOrder(Edit11, Edit9);
    setTabOrder(Edit9, Edit10);
    setTabOrder(Edit10, siatka_);

    // The widgets made by these two calls must exist before the loop that installs the event
    // filter, because findChildren() finds only what is already there. A widget added after the
    // loop would miss the window's keys and focus handling.
    Zbuduj_Narzedzia();
    Zbuduj_Przelewy();
    core::Dopasuj_Do_Czcionki(this);

    // Every key and focus change of the window passes through eventFilter, wherever the focus is.
    for (QWidget* w : findChildren<QWidget*>())
        w->installEventFilter(this);
}

// A name that matches no button gives null, and the callers use the result at once. A button
// renamed in the table must therefore be renamed in every call too.
QPushButton* TForm29::Przycisk(const char* nazwa) const
{
    return findChild<QPushButton*>(nazwa);
}

QLineEdit* TForm29::Pole(const char* nazwa) const
{
    return findChild<QLineEdit*>(nazwa);
}

// ---- Opening ----------------------------------------------------------------------------------------

void TForm29::showEvent(QShowEvent* zdarzenie)
{
    QDialog::showEvent(zdarzenie);
    // Once per opening: run at every activation they would clear the header whenever a picker or
    // a message box closes over the window.
    if (!otwarte_) {
        // Set before the call, because Otworz() may show an error box or a question and a further
        // show event must not start it again.
        otwarte_ = true;
        Otworz();
    }
}

// Prepares the first proposal: currency lists, captions, then the last number used in this month,
// journal and account. In preview mode it goes on to load the requested document at once.
void TForm29::Otworz()
{
    core::Stan_Wspolny& s = k_.stan;
    *waluty_ = Czytaj_Listy_Walut(platform::os::program_folder());
    ComboBox1->clear();
    for (const std::string& w : waluty_->waluty)
        ComboBox1->addItem(Q(w));
    ComboBox2->clear();
    for (const std::string& w : waluty_->kursy)
        ComboBox2->addItem(Q(w));

    const bool podglad = s.Tryb_Podgladu == "T";
    // The preview's account has to be in place before the report caption, the title and the last
    // number are worked out, since all three depend on it.
    if (podglad)
        s.Konto_Biezace = s.Podglad_Konto.str();
    s.Wyniki.Tryb_Opisu = false;
    st_.Enter = false;
    st_.Licznik_Esc = 0;
    st_.Strefa_Wyboru = "1";

    const std::string raport = Napis_Raportu(s.Typ_Dziennika, s.Konto_Biezace);
    Przycisk("BitBtn4")->setVisible(!raport.empty());
    if (!raport.empty())
        Przycisk("BitBtn4")->setText(Q(raport));

    const std::string tytul = Tytul_Rejestracji(s, lista_);
    if (!tytul.empty())
        setWindowTitle(Q(tytul));
    Label_Dnia->setText(Q(Etykieta_Dnia(s)));
    Edit2->setVisible(Finansowy());
    Label_Pozycji->setVisible(Finansowy());

    Ostatni_Dokument ostatni;
    // When the read fails, ostatni keeps its initial values and the proposal is made from them, so
    // the window still opens.
    try {
        db::Transaction tr(k_.baza);
        ostatni = Ostatni_Numer(tr, Miesiac(), s.Typ_Dziennika, s.Konto_Biezace);
        tr.commit();
    } catch (const std::exception& e) {
        core::Pokaz_Blad_Bazy(e);
    }
    const Propozycja_Numeru p = Zaproponuj_Numer(ostatni, Finansowy());
    st_.Numer_Dokumentu = p.numer;
    st_.Numer_Pozycji = p.pozycja;
    st_.Ostatni_Dzien = p.dzien;
    // A starting value: after a new document is saved, Zapisz() replaces it with that document's
    // type.
    st_.Typ_Domyslny = "WB";
    st_.Wczytany = false;
    Ustaw_Edycje(false);

    Wyczysc_Naglowek();
    Edit1->setFocus();

    if (podglad) {
        Ustaw_Edycje(false);
        // Wczytaj_Dokument() takes its numbers from the two fields, so the preview's numbers must
        // overwrite the proposal before the call.
        Edit1->setText(QString::number(qlonglong(s.Podglad_Numer)));
        Edit2->setText(QString::number(qlonglong(s.Podglad_Pozycja)));
        Wczytaj_Dokument();
    }
}

// ---- Header -----------------------------------------------------------------------------------------

void TForm29::Wyczysc_Naglowek()
{
    // The numbers, day, type and dates are taken from st_, so callers store the next values there
    // first. The currency look is switched off at the start, which gives Edit10 its full width and
    // makes it writable again.
    Pokaz_Walute(false);
    CheckBox1->hide();
    Edit1->setText(QString::number(st_.Numer_Dokumentu));
    Edit2->setText(QString::number(st_.Numer_Pozycji));
    Edit3->setText(QString::number(st_.Ostatni_Dzien));
    Edit4->setText(Q(st_.Typ_Domyslny));
    Edit5->clear();
    // Before any date has been accepted in this registration, the proposal is today's date.
    Edit6->setText(text::trim(st_.Data_Domyslna).empty() ? QDate::currentDate().toString("yyyy-MM-dd")
                                                         : Q(st_.Data_Domyslna));
    Edit7->setText("0");
    Edit8->setText(Q(st_.Termin_Domyslny));
    Edit9->clear();
    *opis2_ = core::Drugi_Opis();
    Pokaz_Opis2();
    for (QLineEdit* e : {Edit11, Edit12, Edit13, Edit14, Edit15, Edit16})
        e->clear();
    Label_Typu->clear();
    Label_Numewi->clear();
    Autor->setText({});
    Pokaz_Przelew();
    Zablokuj_Numery(false);
}

void TForm29::Zablokuj_Numery(bool zablokuj)
{
    // A loaded document keeps its numbers until it is saved or abandoned: the save addresses it by
    // its evidence number, so numbers changed on screen would never reach it.
    Edit1->setReadOnly(zablokuj);
    Edit2->setReadOnly(zablokuj);
}

// Sets both flags together. Later Mozna_Zapisac alone may fall to false, when a settled entry is
// touched: the document stays open for editing but cannot be saved until it is loaded afresh.
void TForm29::Ustaw_Edycje(bool edycja)
{
    st_.Edycja = edycja;
    st_.Mozna_Zapisac = edycja;
    Ustaw_Zapis(edycja);
    model_->Ustaw_Tylko_Odczyt(!edycja);
    Pokaz_Przelew();
}

void TForm29::Ustaw_Zapis(bool aktywny)
{
    // The argument is a request and not a decision: with editing off, the save button stays
    // disabled even when true is passed.
    Przycisk("BitBtn7")->setEnabled(aktywny && st_.Edycja);
    // A document that can no longer be saved would lose the transfer mark of a written line.
    Przycisk("BitBtn20")->setEnabled(st_.Wczytany && st_.Edycja && st_.Mozna_Zapisac);
}

// The model has to let go of the decree before it is freed, otherwise the grid would paint from
// released memory. The sums are reset as well, as they described that decree.
void TForm29::Zamknij_Dekret()
{
    model_->Pokaz(nullptr);
    dekret_.reset();
    *sumy_ = Sumy_Dekretu();
    Pokaz_Sumy();
    Label_Opisu->clear();
}

void TForm29::Wroc(QWidget* pole)
{
    pole->setFocus();
}

// Moves on to the next field unless the field was left with the mouse: the click has already
// chosen where to go, and moving the focus would override it. Wroc() has no such exception,
// because a wrong value must bring the operator back.
void TForm29::Przejdz_Do(QWidget* pole)
{
    if (powod_wyjscia_ != Qt::MouseFocusReason)
        pole->setFocus();
}

// Reads the document with the numbers in the header, or starts an empty one when there is none,
// then settles whether it may be edited. The previous document is dropped first, so a failed read
// leaves no lines that could be saved under the new number.
void TForm29::Wczytaj_Dokument()
{
    core::Stan_Wspolny& s = k_.stan;
    k_.sprawdzanie.Otworz_Zapytania(k_.baza);
    st_.Wczytany = false;
    numewi_ = 0;
    s.Wyniki.Konto_Kasowe = "";
    Przycisk("BitBtn20")->setEnabled(false);
    Zamknij_Dekret();

    // The numbers must reach st_ before Wyczysc_Naglowek(), which fills Edit1 and Edit2 from st_;
    // in the opposite order the old proposal would replace what was typed. Outside F the position
    // is 0.
    st_.Numer_Dokumentu = Numer_Pola(S(Edit1)).value_or(0);
    st_.Numer_Pozycji = Finansowy() ? Numer_Pola(S(Edit2)).value_or(0) : 0;
    Wyczysc_Naglowek();

    std::optional<Dokument_Zapisany> d;
    // The decree is built apart and handed to dekret_ only after the commit. It is made as a new
    // one first, so a number without a document also gets its table.
    auto dekret = std::make_unique<Dekret>();
    dekret->Nowy_Dekret(s.ill);
    try {
        // Header and lines are read in one transaction, so they belong to the same state of the
        // document.
        db::Transaction tr(k_.baza);
        d = Czytaj_Dokument(tr, Miesiac(), s.Typ_Dziennika, s.Konto_Biezace, st_.Numer_Dokumentu,
                            st_.Numer_Pozycji);
        if (d)
            dekret->Wczytaj_Dekret(tr, Miesiac(), d->numewi, s.ill);
        tr.commit();
    } catch (const std::exception& e) {
        // A document that could not be read must not look absent: typed again it would be
        // saved over its own key. No table is built and the number keeps the focus.
        core::Pokaz_Blad_Bazy(e);
        Ustaw_Edycje(false);
        Edit1->setFocus();
        return;
    }

    // While this flag is set, Zatwierdz_Komorke() skips the account check, so stored accounts are
    // not questioned during loading.
    st_.Wczytywanie = true;
    dekret_ = std::move(dekret);
    model_->Pokaz(dekret_.get());
    if (d) {
        st_.Wczytany = true;
        numewi_ = d->numewi;
        Pokaz_Naglowek(*d);
        Licz_Sumy();
        Zablokuj_Numery(true);
    }
    st_.Wczytywanie = false;

    // A preview is never edited, a new document is edited without asking, and a stored one only
    // after the operator agrees to correct it. After a refusal the document stays on screen,
    // read-only.
    bool edycja = false;
    if (s.Tryb_Podgladu == "T")
        edycja = false;
    else if (!d)
        edycja = true;
    else
        edycja = core::Zapytaj("Czy Korekta Danych Dokumentu ?", "Ważne Pytanie");
    Ustaw_Edycje(edycja);
    if (siatka_->model()->rowCount() > 0)
        siatka_->setCurrentIndex(model_->index(0, K_Kwota));
}

void TForm29::Pokaz_Naglowek(const Dokument_Zapisany& d)
{
    Pokaz_Walute(false);
    Edit3->setText(QString::number(d.datdok));
    Edit4->setText(Q(d.doktyp));
    Edit5->setText(Q(d.doknum));
    Edit6->setText(Q(d.dokdat));
    Edit7->setText(Q(d.terdni));
    Edit8->setText(Q(d.terdat));
    Edit9->setText(Q(d.opis1));
    *opis2_ = d.opis2;
    Edit11->setText(Q(d.k_kod));
    Edit12->setText(Q(d.k_idn));
    Edit13->setText(Q(d.k_naz));
    Edit14->setText(Q(d.k_ad1));
    Edit15->setText(Q(d.k_ad2));
    Autor->setText(Q(d.kto));
    Label_Numewi->setText(QString::number(d.numewi));
    // The names are read in a second transaction, so a failure here leaves the type's name and the
    // bank field empty and the document still usable.
    try {
        db::Transaction tr(k_.baza);
        if (const auto typ = Znajdz_Typ(tr, d.doktyp))
            Label_Typu->setText(Q(typ->nazwa));
        if (const auto kontrahent = Czytaj_Kontrahenta(tr, d.k_kod))
            Edit16->setText(Q(kontrahent->bank2));
        tr.commit();
    } catch (const std::exception&) {
        // Names only: the document itself was read.
    }
    Pokaz_Stan_Opisu2();
}

// Starts from the plain look and adds the currency look if the description calls for it, so
// nothing remains from the previous document.
void TForm29::Pokaz_Stan_Opisu2()
{
    Pokaz_Walute(false);
    if (opis2_->Jest_Walutowy()) {
        CheckBox1->show();
        Pokaz_Walute(true);
        // The position is held as a digit character: '3' selects entry 3, and anything that is not
        // a digit selects entry 0. An index beyond the list read from the program folder leaves
        // the selection alone.
        const char32_t p = opis2_->Pozycja_Waluty();
        const int indeks = p >= U'0' && p <= U'9' ? int(p - U'0') : 0;
        if (indeks < ComboBox1->count())
            ComboBox1->setCurrentIndex(indeks);
    }
    Pokaz_Opis2();
    Pokaz_Przelew();
}

// In F the number is half of the key, so the focus just moves to the position and loading waits
// for Potwierdz_Pozycje(). Elsewhere the document is loaded here. If it is not opened for editing
// after the field was left, the focus is brought back to Edit1; after Enter it is still there.
void TForm29::Potwierdz_Numer(bool enterem)
{
    if (!Numer_Pola(S(Edit1))) {
        // Number 0 or none: a document stored so could never be loaded again.
        Dzwiek("mail.wav");
        Wroc(Edit1);
        return;
    }
    if (Finansowy()) {
        Przejdz_Do(Edit2);
        return;
    }
    st_.Licznik_Esc = 0;
    Wczytaj_Dokument();
    if (st_.Edycja)
        Przejdz_Do(Edit3);
    else if (!enterem)
        Edit1->setFocus();
}

void TForm29::Potwierdz_Pozycje()
{
    // The document number is tested again, because Edit2 can be reached without Enter having
    // confirmed Edit1.
    if (!Numer_Pola(S(Edit1))) {
        Dzwiek("mail.wav");
        Wroc(Edit1);
        return;
    }
    if (!Numer_Pola(S(Edit2))) {
        Dzwiek("mail.wav");
        Wroc(Edit2);
        return;
    }
    st_.Licznik_Esc = 0;
    Wczytaj_Dokument();
    if (st_.Edycja)
        Przejdz_Do(Edit3);
}

// Applies the document type: its name, its line patterns and the header parts it uses. An unknown
// type gives a message and a return to the field, while a failed read is reported as a database
// error.
void TForm29::Zastosuj_Typ()
{
    std::optional<Typ_Dokumentu> typ;
    try {
        db::Transaction tr(k_.baza);
        typ = Znajdz_Typ(tr, S(Edit4));
        tr.commit();
    } catch (const std::exception& e) {
        core::Pokaz_Blad_Bazy(e);
        Wroc(Edit4);
        return;
    }
    if (!typ) {
        Dzwiek("mail.wav");
        core::Pokaz_Informacje(Komunikat_Bledny_Typ);
        Wroc(Edit4);
        return;
    }
    Label_Typu->setText(Q(typ->nazwa));
    // Patterns are written only to a new document; in a loaded one they would overwrite the stored
    // lines.
    if (!st_.Wczytany && dekret_) {
        Wpisz_Wzorce(*dekret_, *typ);
        model_->Odswiez();
    }
    // Everything is shown first, because the previously entered type may have hidden one or both
    // groups.
    for (QWidget* w : grupa_numeru_)
        w->show();
    for (QWidget* w : grupa_terminu_)
        w->show();
    const QString dzis = QDate::currentDate().toString("yyyy-MM-dd");
    // A part the type does not use still gets a value: 0 days and today's date for the term, an
    // empty number and today's date for the document number. Hidden fields are saved too, so old
    // text must not stay in them.
    if (typ->termz == "N") {
        Edit7->setText("0");
        Edit8->setText(dzis);
    }
    if (typ->numdo == "N") {
        Edit5->clear();
        Edit6->setText(dzis);
    }
    if (typ->numdo == "N" && typ->termz == "N") {
        for (QWidget* w : grupa_numeru_)
            w->hide();
        for (QWidget* w : grupa_terminu_)
            w->hide();
        Przejdz_Do(Edit11);
        return;
    }
    if (typ->termz == "N")
        for (QWidget* w : grupa_terminu_)
            w->hide();
    // The focus goes to the first part still visible: to the term when only the number is unused,
    // to the number when it is used, and, above, straight to the contractor when neither is.
    if (typ->numdo == "N") {
        for (QWidget* w : grupa_numeru_)
            w->hide();
        Przejdz_Do(Edit7);
    } else {
        Przejdz_Do(Edit5);
    }
}

// Fills an empty number only, so a number already typed is kept. The call below names the
// namespace because this method hides the free function with the same name.
void TForm29::Numer_Z_Typu()
{
    if (!text::trim(S(Edit5)).empty())
        return;
    try {
        db::Transaction tr(k_.baza);
        const auto typ = Znajdz_Typ(tr, S(Edit4));
        tr.commit();
        if (typ)
            Edit5->setText(Q(registration::Numer_Z_Typu(*typ)));
    } catch (const std::exception& e) {
        core::Pokaz_Blad_Bazy(e);
    }
}

// Checks the contractor's account and fills the read-only fields from it. A message sends the
// operator back, an empty account leaves the fields blank without moving the focus, and a found
// account is written back in the form the check returned.
void TForm29::Sprawdz_Kontrahenta()
{
    if (!Zapytania_Gotowe())
        return;
    Wynik_Kontrahenta w;
    try {
        w = registration::Sprawdz_Kontrahenta(S(Edit11), k_.sprawdzanie, k_.baza);
    } catch (const std::exception& e) {
        core::Pokaz_Blad_Bazy(e);
        Wroc(Edit11);
        return;
    }
    // Cleared before the outcome is examined, so the data of the previous contractor cannot stay
    // beside a new or refused code.
    for (QLineEdit* e : {Edit12, Edit13, Edit14, Edit15, Edit16})
        e->clear();
    if (!w.komunikat.empty()) {
        core::Pokaz_Informacje(w.komunikat);
        Wroc(Edit11);
        return;
    }
    if (w.konto.empty())
        return;
    Edit11->setText(Q(w.konto));
    if (w.dane) {
        Edit12->setText(Q(w.dane->ident));
        Edit13->setText(Q(w.dane->nazwa));
        Edit14->setText(Q(w.dane->adr1));
        Edit15->setText(Q(w.dane->adr2));
        Edit16->setText(Q(w.dane->bank2));
    }
    Edit9->setFocus();
}

void TForm29::Sprawdz_Date_Dokumentu()
{
    const Sprawdzenie_Daty d = Sprawdz_Date(text::trim(S(Edit6)));
    if (!d.data) {
        Dzwiek("mail.wav");
        core::Pokaz_Informacje(d.komunikat);
        Wroc(Edit6);
        return;
    }
    // An accepted date becomes the proposal for the following documents, which Wyczysc_Naglowek()
    // puts into the new header.
    st_.Data_Domyslna = S(Edit6);
    st_.Termin_Domyslny = S(Edit8);
}

// The due date follows from the document date and the number of days; Sprawdz_Date_Terminu() does
// the reverse and works out the days from a typed due date, so the two fields agree whichever was
// changed last.
void TForm29::Sprawdz_Termin()
{
    Edit8->setText(Q(Termin_Platnosci(S(Edit6), S(Edit7))));
}

void TForm29::Sprawdz_Date_Terminu()
{
    const Sprawdzenie_Daty d = Sprawdz_Date(text::trim(S(Edit8)));
    if (!d.data) {
        Dzwiek("mail.wav");
        core::Pokaz_Informacje(d.komunikat);
        Wroc(Edit8);
        return;
    }
    if (const auto dni = Dni_Terminu(S(Edit6), S(Edit8)))
        Edit7->setText(QString::number(*dni));
    st_.Data_Domyslna = S(Edit6);
    st_.Termin_Domyslny = S(Edit8);
}

// ---- Currency ---------------------------------------------------------------------------------------

void TForm29::Pokaz_Walute(bool zaznaczona)
{
    // This method changes the look alone and leaves opis2_ as it was. Callers therefore change the
    // description separately and call Pokaz_Opis2() to show its text.
    CheckBox1->setChecked(zaznaczona);
    CheckBox1->setText(zaznaczona ? "Waluta" : "Złotówki");
    Kolor(CheckBox1, zaznaczona ? QColor(Qt::red) : QColor(Qt::black));
    ComboBox1->setVisible(zaznaczona);
    Label_Kurs->setVisible(zaznaczona);
    QFont f = Edit10->font();
    f.setBold(zaznaczona);
    Edit10->setFont(f);
    Edit10->resize(zaznaczona ? Szerokosc_Opisu_Walutowego : Szerokosc_Opisu, Edit10->height());
    QPalette p = Edit10->palette();
    p.setColor(QPalette::Base, zaznaczona ? palette().color(QPalette::ToolTipBase) : palette().color(QPalette::Base));
    Edit10->setPalette(p);
    Edit10->setReadOnly(zaznaczona);
}

void TForm29::Pokaz_Opis2()
{
    Edit10->setText(Q(text::trim_right(opis2_->Tekst())));
}

void TForm29::Zaznacz_Walute(bool zaznaczona)
{
    if (zaznaczona) {
        // An empty list has the current index -1, which becomes 0 here; the count is then tested,
        // so with no entries an empty line is passed on instead of a read past the end.
        const int i = std::max(ComboBox1->currentIndex(), 0);
        const std::string linia = i < ComboBox1->count() ? ComboBox1->itemText(i).toStdString() : std::string();
        const std::string kurs = ComboBox2->count() > 0 ? text::trim(ComboBox2->currentText().toStdString()) : std::string();
        opis2_->Zaznacz_Walute(kurs, i, linia);
    } else {
        opis2_->Odznacz_Walute();
    }
    Pokaz_Walute(zaznaczona);
    Pokaz_Opis2();
    Pokaz_Przelew();
}

void TForm29::Wybierz_Walute(int indeks)
{
    if (!CheckBox1->isChecked() || indeks < 0)
        return;
    opis2_->Wybierz_Walute(indeks, ComboBox1->itemText(indeks).toStdString());
    Pokaz_Opis2();
    Pokaz_Przelew();
}

// Without a currency there is nothing to complete. With one, opis2_ finishes the text for the
// chosen entry, and the result is shown before any message so that the operator sees what it
// refers to.
void TForm29::Opusc_Opis2()
{
    if (!CheckBox1->isChecked())
        return;
    const int i = std::max(ComboBox1->currentIndex(), 0);
    const std::string linia = i < ComboBox1->count() ? ComboBox1->itemText(i).toStdString() : std::string();
    const std::string komunikat = opis2_->Opusc(i, linia);
    Pokaz_Opis2();
    Pokaz_Przelew();
    if (!komunikat.empty()) {
        core::Pokaz_Informacje(komunikat);
        Wroc(Edit10);
    }
}

// ---- Decree grid ------------------------------------------------------------------------------------

bool TForm29::Zapytania_Gotowe()
{
    // The open state is tested first, so the queries are opened only when they are closed. On
    // false the operator has already seen the message, and callers simply stop.
    if (k_.sprawdzanie.Zapytania_Otwarte() || k_.sprawdzanie.Otworz_Zapytania(k_.baza))
        return true;
    core::Pokaz_Blad("Nie można odczytać słowników kont ... !!!");
    return false;
}

// Decides whether a typed cell is taken and writes it to the decree line. An amount is parsed and
// guarded against changes to a settled entry; an account is put in upper case and looked up first.
// On false the line is not given the new value.
bool TForm29::Zatwierdz_Komorke(int wiersz, int kolumna, const QString& tekst)
{
    if (!dekret_ || wiersz < 0 || std::size_t(wiersz) >= dekret_->Linie().size())
        return false;
    Linia_Dekretu& l = dekret_->Linie()[std::size_t(wiersz)];
    const std::string t = text::trim(tekst.toStdString());
    if (kolumna == K_Kwota) {
        // An empty cell counts as zero, while text that is no amount is refused.
        const auto kwota = t.empty() ? std::optional<Money>(Money()) : Money::parse_typed(t);
        if (!kwota)
            return false;
        // For the row entered last, the comparison uses the amount it had on entry and not the
        // current one, so several edits in one visit are still measured against the first value.
        // It is kept in hundredths: 12.50 is 1250.
        const Money zapamietana = wiersz == wiersz_wejscia_ ? Money::from_hundredths(kwota_wejscia_) : l.kwota;
        if (Cofnij_Zmiane_Kwoty(l, zapamietana, *kwota)) {
            st_.Mozna_Zapisac = false;
            Ustaw_Zapis(false);
            Dzwiek("mail.wav");
            core::Pokaz_Informacje(Komunikat_Zapis_Rozliczony);
            return false;
        }
        l.kwota = *kwota;
        // A zero amount wipes the whole line, accounts included, except when the cell is left with
        // an arrow key, so walking through empty rows clears nothing.
        if (l.kwota.is_zero() && !siatka_->Ruch_Strzalka())
            dekret_->Wyczysc_Linie(std::size_t(wiersz));
        return true;
    }
    const std::string konto = text::upper(t);
    // An empty account passes without a lookup, so an account can be removed from a line even when
    // the dictionaries cannot be read.
    if (!konto.empty() && !st_.Wczytywanie) {
        if (!Zapytania_Gotowe())
            return false;
        // The VAT column has a check of its own. Both checks leave their message in Wyniki, from
        // which it is shown right after a refusal.
        const bool ok = kolumna == K_VAT ? k_.sprawdzanie.KontoRV_OK(konto) : k_.sprawdzanie.Konto_OK(konto);
        if (!ok) {
            Label_Opisu->clear();
            core::Pokaz_Informacje(k_.stan.Wyniki.Komunikat_Konta);
            return false;
        }
        if (kolumna != K_VAT)
            Label_Opisu->setText(Q(k_.stan.Wyniki.Opis_Konta));
    }
    std::string& cel = kolumna == K_Wn ? l.konwn : kolumna == K_Ma ? l.konma : l.konrv;
    // Stored at a width of 25, so readers of the line trim it before testing for emptiness, as
    // Wejdz_W_Komorke() does.
    cel = text::fit(konto, 25);
    return true;
}

// Brings the account to its normal form when the cell is left, then compares it with the stored
// entry if that side is settled. The order matters: the protection must compare the normalised
// account.
void TForm29::Opusc_Komorke(const QModelIndex& i)
{
    if (!dekret_ || i.row() >= int(dekret_->Linie().size()))
        return;
    Linia_Dekretu& l = dekret_->Linie()[std::size_t(i.row())];
    switch (i.column()) {
    case K_Wn:
        l.konwn = Normuj_Konto_Komorki(l.konwn, Kolumna_Dekretu::Wn);
        if (l.rozwn)
            Ochrona_Rozliczonego(i.row(), true);
        break;
    case K_Ma:
        l.konma = Normuj_Konto_Komorki(l.konma, Kolumna_Dekretu::Ma);
        if (l.rozma)
            Ochrona_Rozliczonego(i.row(), false);
        break;
    case K_VAT:
        l.konrv = Normuj_Konto_Komorki(l.konrv, Kolumna_Dekretu::VAT);
        break;
    default:
        return;
    }
    model_->Odswiez_Wiersz(i.row());
}

// Compares the line with the entry stored for this document, line number and side ("W" or "M"). If
// a settled entry would change, the stored account is put back and saving is blocked for the
// document. A failed read blocks it too, as the entry could not be compared.
bool TForm29::Ochrona_Rozliczonego(int wiersz, bool wn)
{
    Linia_Dekretu& l = dekret_->Linie()[std::size_t(wiersz)];
    std::optional<Zapis_Ksiegowy> z;
    try {
        db::Transaction tr(k_.baza);
        z = Czytaj_Zapis(tr, Miesiac(), numewi_, l.lp, wn ? "W" : "M");
        tr.commit();
    } catch (const std::exception& e) {
        core::Pokaz_Blad_Bazy(e);
        st_.Mozna_Zapisac = false;
        Ustaw_Zapis(false);
        return false;
    }
    if (!z || !Zmienia_Zapis_Rozliczony(*z, l.kwota, wn ? l.konwn : l.konma))
        return true;
    st_.Mozna_Zapisac = false;
    Ustaw_Zapis(false);
    Dzwiek("mail.wav");
    core::Pokaz_Informacje(Komunikat_Zapis_Rozliczony);
    (wn ? l.konwn : l.konma) = z->konto;
    model_->Odswiez_Wiersz(wiersz);
    return false;
}

// Keeps what depends on the current cell: the account's description, the zone a picked account
// will go to, and the save button.
void TForm29::Wejdz_W_Komorke(const QModelIndex& i)
{
    if (!dekret_ || i.row() >= int(dekret_->Linie().size()))
        return;
    const Linia_Dekretu& l = dekret_->Linie()[std::size_t(i.row())];
    if (i.column() == K_Wn || i.column() == K_Ma) {
        const std::string& konto = i.column() == K_Wn ? l.konwn : l.konma;
        Label_Opisu->clear();
        if (!text::trim(konto).empty() && Zapytania_Gotowe()) {
            core::Wyniki_Konta& w = k_.stan.Wyniki;
            // The description mode is on for this one call and must be off again afterwards,
            // because the checks of typed accounts use the same Wyniki.
            w.Tryb_Opisu = true;
            k_.sprawdzanie.Konto_OK(konto);
            w.Tryb_Opisu = false;
            Label_Opisu->setText(Q(w.Opis_Konta));
        }
        // The zones are "1" for the header, "2" for the Wn account, "3" for the Ma account and "0"
        // for the other cells; Wpisz_Konto_Z_Wyboru() accepts a pick only in "2" and "3".
        st_.Strefa_Wyboru = i.column() == K_Wn ? "2" : "3";
    } else {
        Label_Opisu->clear();
        st_.Strefa_Wyboru = "0";
    }
    // Entering an amount cell notes its row and value for the comparison in Zatwierdz_Komorke(),
    // counts the sums and may enable the save. Entering another column turns the save off until
    // the operator is back on an amount.
    if (i.column() == K_Kwota) {
        kwota_wejscia_ = l.kwota.hundredths();
        wiersz_wejscia_ = i.row();
        Licz_Sumy();
        Ustaw_Zapis(Mozna_Zapisac(st_.Edycja, k_.stan.Tryb_Podgladu == "T", st_.Mozna_Zapisac, *sumy_));
    } else {
        wiersz_wejscia_ = -1;
        Ustaw_Zapis(false);
    }
}

void TForm29::Wejdz_W_Siatke()
{
    CheckBox1->show();
    st_.Strefa_Wyboru = "2";
    if (!dekret_ || model_->rowCount() == 0)
        return;
    const QModelIndex c = siatka_->currentIndex();
    const int wiersz = c.isValid() ? c.row() : 0;
    // Coming from another column, the grid moves to the amount in the same row, and the grid's own
    // hook then calls Wejdz_W_Komorke(). If the amount is already current nothing would change and
    // no hook would run, so the method is called directly.
    if (!c.isValid() || c.column() != K_Kwota)
        siatka_->setCurrentIndex(model_->index(wiersz, K_Kwota));
    else
        Wejdz_W_Komorke(c);
}

// The sums need the accounts looked up, so without a decree or open dictionaries they are set to
// zero and not left from the previous count.
void TForm29::Licz_Sumy()
{
    if (!dekret_ || !Zapytania_Gotowe()) {
        *sumy_ = Sumy_Dekretu();
    } else {
        const core::Stan_Wspolny& s = k_.stan;
        *sumy_ = dekret_->Licz_Sumy(k_.sprawdzanie, {s.Typ_Konta_Fin, s.Konto_Biezace, s.Doku});
    }
    Pokaz_Sumy();
}

void TForm29::Pokaz_Sumy()
{
    const Sumy_Dekretu& s = *sumy_;
    auto pokaz = [](QLabel* l, Money m) { l->setText(Q(mt::plain_amount_text(m))); };
    pokaz(Suma_Wn, s.Wn);
    pokaz(Suma_Ma, s.Ma);
    pokaz(Suma_Roznica, s.Roznica());
    pokaz(Suma_Poza_Wn, s.Poza_Wn);
    pokaz(Suma_Poza_Ma, s.Poza_Ma);
    pokaz(Suma_VAT, s.Roznica_VAT);
    Kolor(Suma_Roznica, s.Roznica_Czerwona() ? QColor(Qt::red) : QColor(Qt::blue));
    Kolor(Suma_VAT, s.VAT_Czerwony() ? QColor(Qt::red) : QColor(Qt::blue));
}

// ---- Save -------------------------------------------------------------------------------------------

void TForm29::Zapisz()
{
    // The cell being edited is posted first, with its checks, so the amount typed is the amount
    // saved; the sums follow it.
    siatka_->Zatwierdz_Edycje();
    const QModelIndex c = siatka_->currentIndex();
    // Entering the amount cell once more recounts the sums and sets the save button from them.
    // Without this the test below would use the button's state from before the last edit was
    // posted.
    if (dekret_ && c.isValid() && c.column() == K_Kwota)
        Wejdz_W_Komorke(c);

    core::Stan_Wspolny& s = k_.stan;
    Dokument_Do_Zapisu d;
    Naglowek_Dokumentu& n = d.naglowek;
    // A missing number becomes 0, which the condition further down treats as not fit for saving.
    n.numdok = Numer_Pola(S(Edit1)).value_or(0);
    n.numpoz = Finansowy() ? Numer_Pola(S(Edit2)).value_or(0) : 0;
    n.dzien = S(Edit3);
    n.doktyp = text::upper(text::trim(S(Edit4)));
    n.doknum = text::trim(S(Edit5));
    n.dokdat = text::trim(S(Edit6));
    n.terdni = text::trim(S(Edit7));
    n.terdat = text::trim(S(Edit8));
    n.k_kod = text::trim(S(Edit11));
    n.k_idn = text::trim(S(Edit12));
    n.k_naz = text::trim(S(Edit13));
    n.k_ad1 = text::trim(S(Edit14));
    n.k_ad2 = text::trim(S(Edit15));
    n.opis1 = text::trim(S(Edit9));
    n.opis2 = *opis2_;
    if (dekret_)
        d.linie = dekret_->Linie();
    // The evidence number is given for a loaded document only; a new one goes to the save without
    // it.
    if (st_.Wczytany)
        d.numewi = numewi_;

    // F8 calls this method whatever the button's state, so the state is tested here. Both results
    // are passed on, and Zapis_Dokumentu decides how to refuse.
    const bool uzywalny = st_.Edycja && Przycisk("BitBtn7")->isEnabled() && dekret_ && n.numdok > 0 &&
                          (!Finansowy() || n.numpoz > 0);
    Zapis_Dokumentu zapis(k_.baza, k_.sprawdzanie, Parametry_Zapisu::Z_Stanu(s));
    auto postep = [this](int procent) {
        ProgressBar1->show();
        ProgressBar1->setValue(procent);
        if (procent >= 100)
            ProgressBar1->hide();
    };
    const Rezultat_Zapisu r = zapis.Zapisz(d, {uzywalny, st_.Mozna_Zapisac}, postep);
    ProgressBar1->hide();
    if (r.wynik != Wynik_Zapisu::Zapisany)
        return;  // a refusal or a failure keeps the document on screen, as it was

    // The next numbers, type and day go into st_ before Wyczysc_Naglowek() runs, since the new
    // header is filled from there.
    st_.Numer_Dokumentu = r.nastepny_numer;
    st_.Numer_Pozycji = r.nastepna_pozycja;
    // Correcting an older document does not change the proposed type; only a new document does.
    if (r.nowy)
        st_.Typ_Domyslny = n.doktyp;
    if (r.dzien > 0)
        st_.Ostatni_Dzien = r.dzien;
    st_.Wczytany = false;
    numewi_ = 0;
    Wyczysc_Naglowek();
    Zamknij_Dekret();
    Ustaw_Edycje(false);
    s.Wyniki.Konto_Kasowe = "";
    Edit1->setFocus();
    Dzwiek("notify.wav");
}

// Used by the exit button and the second Esc. The dictionary queries are closed and the decree
// released before the window ends.
void TForm29::Wyjscie()
{
    k_.sprawdzanie.Zamknij_Zapytania();
    Zamknij_Dekret();
    done(QDialog::Rejected);
}

void TForm29::done(int wynik)
{
    // Closing hides the window and moves the focus away. The flag is set first so that
    // eventFilter() ignores this, and no field check or message appears during the closing.
    zamykanie_ = true;
    QDialog::done(wynik);
}

// ---- Keys and focus ---------------------------------------------------------------------------------

void TForm29::keyPressEvent(QKeyEvent* z)
{
    if (Klawisz(z))
        return;
    QDialog::keyPressEvent(z);
}

void TForm29::Esc()
{
    k_.stan.Wyniki.Konto_Kasowe = "";
    // The count goes back to 0 on Enter and when a number is confirmed, so only two presses
    // without either in between leave the window.
    if (++st_.Licznik_Esc >= 2) {
        Wyjscie();
        return;
    }
    // The first Esc abandons the document and proposes the next one.
    const int numer = Numer_Pola(S(Edit1)).value_or(st_.Numer_Dokumentu);
    // The next proposal starts from the numbers on screen and falls back to the remembered ones
    // when a field holds no usable number. They must be read before the header is cleared.
    const int pozycja = Finansowy() ? Numer_Pola(S(Edit2)).value_or(st_.Numer_Pozycji) : 0;
    const Propozycja_Numeru p = Nastepny_Po_Esc(numer, pozycja, Finansowy());
    st_.Numer_Dokumentu = p.numer;
    st_.Numer_Pozycji = p.pozycja;
    st_.Wczytany = false;
    numewi_ = 0;
    Zamknij_Dekret();
    Wyczysc_Naglowek();
    Ustaw_Edycje(false);
    Edit1->setFocus();
}

// On a number field Enter confirms it, unless the field is locked by a loaded document. Anywhere
// else it moves the focus on, and the checks then run from the focus change as they do with Tab.
void TForm29::Enter(QWidget* w)
{
    st_.Licznik_Esc = 0;
    st_.Enter = true;
    if (w == Edit1) {
        if (!Edit1->isReadOnly())
            Potwierdz_Numer(true);
    } else if (w == Edit2) {
        if (!Edit2->isReadOnly())
            Potwierdz_Pozycje();
    } else {
        st_.Enter = false;
        focusNextChild();
        return;
    }
    st_.Enter = false;
}

// Returns true for a key that must go no further. A function key listed here is taken even when
// its modifiers do not match or its button is disabled, so it never reaches the focused widget.
bool TForm29::Klawisz(QKeyEvent* z)
{
    // Just these four modifiers are compared, so a keypad flag in the event does not spoil the
    // exact tests below.
    const auto mod = z->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
    QWidget* w = QApplication::focusWidget();
    if (Klawisz_Narzedzi(z))
        return true;
    switch (z->key()) {
    case Qt::Key_F1:
        // Exactly Ctrl: the number from the type; F1 alone is the copying of entries.
        if (mod == Qt::ControlModifier)
            Numer_Z_Typu();
        else if (mod == Qt::NoModifier)
            Kopiuj();
        return true;
    case Qt::Key_F3:
        if (mod == Qt::NoModifier && Przycisk("BitBtn2")->isEnabled())
            Wybierz(core::Slownik::Typy_Dokumentow);
        return true;
    case Qt::Key_F8:
        if (mod == Qt::NoModifier)
            Zapisz();
        return true;
    case Qt::Key_F9:
        if (mod == Qt::NoModifier && Przycisk("BitBtn8")->isEnabled())
            Wybierz(core::Slownik::Kontrahenci);
        return true;
    case Qt::Key_F10:
        if (mod == Qt::NoModifier && Przycisk("BitBtn9")->isEnabled())
            Wybierz(core::Slownik::Plan_Kont);
        return true;
    case Qt::Key_F11:
        if (mod == Qt::NoModifier && Przycisk("BitBtn10")->isEnabled())
            Wybierz(core::Slownik::Uklady);
        return true;
    case Qt::Key_F4:
        if (mod == Qt::NoModifier)
            Wykaz();
        return true;
    case Qt::Key_F5:
        if (mod == Qt::NoModifier)
            Raport();
        return true;
    case Qt::Key_F6:
        if (mod == Qt::NoModifier)
            Szukaj();
        return true;
    case Qt::Key_F2: case Qt::Key_F7: case Qt::Key_F12:
        // Their actions come with later parts of the program.
        return true;
    case Qt::Key_Escape:
        // While a cell is being edited Esc belongs to the editor; taking it here would abandon the
        // whole document instead of the one edit.
        if (siatka_->Edytuje())
            return false;
        Esc();
        return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // Enter in the grid or in its cell editor is left to the grid, which moves between cells
        // by itself.
        if (w == siatka_ || (w && siatka_->isAncestorOf(w)))
            return false;
        Enter(w);
        return true;
    default:
        return false;
    }
}

// Notes the field with the focus and, for the two number fields, the text on entry, which
// Opuszczenie_Pola() needs to tell a change from a mere pass. Edit fields and the grid also set
// the zone and the picker buttons; other widgets leave them as they were.
void TForm29::Wejscie_W_Pole(QWidget* w)
{
    fokus_ = w;
    if (w == Edit1)
        numer_przy_wejsciu_ = Edit1->text();
    if (w == Edit2)
        pozycja_przy_wejsciu_ = Edit2->text();
    if (w == siatka_) {
        Ustaw_Przyciski_Wyboru(false, true);
        Wejdz_W_Siatke();
    } else if (qobject_cast<QLineEdit*>(w)) {
        st_.Strefa_Wyboru = "1";
        Ustaw_Przyciski_Wyboru(true, false);
    }
}

void TForm29::Opuszczenie_Pola(QWidget* w)
{
    if (w == Edit1) {
        if (Edit1->isReadOnly())
            return;
        // A changed number starts again at position 1: going from 12 to 13 puts "1" in Edit2. A
        // preview, or a field that was empty on entry, keeps the position.
        const bool zmieniony = Edit1->text() != numer_przy_wejsciu_;
        if (k_.stan.Tryb_Podgladu != "T" && !text::trim(numer_przy_wejsciu_.toStdString()).empty() && zmieniony)
            Edit2->setText("1");
        // Leaving confirms the number outside F, unless nothing changed over a document that is
        // already on screen (typed lines must not vanish by a mere Tab).
        if (!Finansowy() && (zmieniony || !dekret_))
            Potwierdz_Numer(false);
        return;
    }
    if (w == Edit2) {
        if (Edit2->isReadOnly() || !Finansowy())
            return;
        // The document number is compared as well, because a new number sets the position to 1
        // before Edit2 is entered. If 1 is then left as it stands, the position alone would look
        // unchanged and the new document would not be loaded.
        if (Edit2->text() != pozycja_przy_wejsciu_ || Edit1->text() != numer_przy_wejsciu_ || !dekret_)
            Potwierdz_Pozycje();
        return;
    }
    if (w == Edit3) {
        const std::string k = Sprawdz_Dzien(S(Edit3), k_.stan.Rok_Ksiegowy, Miesiac());
        if (!k.empty()) {
            Dzwiek("mail.wav");
            core::Pokaz_Informacje(k);
            Wroc(Edit3);
        }
        return;
    }
    if (w == Edit4)
        return Zastosuj_Typ();
    if (w == Edit6)
        return Sprawdz_Date_Dokumentu();
    if (w == Edit7)
        return Sprawdz_Termin();
    if (w == Edit8)
        return Sprawdz_Date_Terminu();
    if (w == Edit10)
        return Opusc_Opis2();
    if (w == Edit11)
        return Sprawdz_Kontrahenta();
}

bool TForm29::eventFilter(QObject* obiekt, QEvent* z)
{
    switch (z->type()) {
    case QEvent::KeyPress:
        if (Klawisz(static_cast<QKeyEvent*>(z)))
            return true;
        break;
    case QEvent::FocusIn:
        if (obiekt->isWidgetType())
            Wejscie_W_Pole(static_cast<QWidget*>(obiekt));
        break;
    case QEvent::FocusOut: {
        // Only a field that really had the focus is left, and only inside the window: a message
        // box or a picker over it leaves nothing.
        if (zamykanie_ || obiekt != fokus_ || !core::Pole_Opuszczone(z))
            break;
        // Cleared before the handler runs, because the handler may show a message or move the
        // focus, and a second event from the same field must not repeat the check. The reason is
        // kept for Przejdz_Do() during the call and reset afterwards.
        fokus_ = nullptr;
        powod_wyjscia_ = static_cast<QFocusEvent*>(z)->reason();
        Opuszczenie_Pola(static_cast<QWidget*>(obiekt));
        powod_wyjscia_ = Qt::OtherFocusReason;
        break;
    }
    default:
        break;
    }
    return QDialog::eventFilter(obiekt, z);
}

// ---- Pickers ----------------------------------------------------------------------------------------

void TForm29::Ustaw_Przyciski_Wyboru(bool naglowek, bool siatka)
{
    const Wybieraki_Rejestracji& w = Wybieraki();
    auto dostepny = [&](core::Slownik s) { return w.dostepny && w.otworz && w.dostepny(s); };
    Przycisk("BitBtn2")->setEnabled(naglowek && dostepny(core::Slownik::Typy_Dokumentow));
    Przycisk("BitBtn8")->setEnabled(dostepny(core::Slownik::Kontrahenci));
    Przycisk("BitBtn9")->setEnabled(siatka && dostepny(core::Slownik::Plan_Kont));
    Przycisk("BitBtn10")->setEnabled(siatka && dostepny(core::Slownik::Uklady));
    Przycisk("BitBtn11")->setEnabled(siatka && dostepny(core::Slownik::Wydatki));
    Przycisk("BitBtn6")->setEnabled(siatka);
}

void TForm29::Wybierz(core::Slownik slownik)
{
    const Wybieraki_Rejestracji& w = Wybieraki();
    if (!w.otworz || !w.dostepny || !w.dostepny(slownik))
        return;
    // The edited cell is posted before the picker takes over, so the picked account is not written
    // under an unfinished edit.
    siatka_->Zatwierdz_Edycje();
    core::Otworz_Wybierak(k_.stan, core::Numer_Rejestracji, *this, [&] {
        // The document types are opened with the picker mode alone, no caller number; their pick
        // still comes back to this window.
        if (slownik == core::Slownik::Typy_Dokumentow)
            k_.stan.Nr_Wywolujacego = 0;
        w.otworz(slownik, this);
    });
    // Nothing picks for this window any more.
    k_.stan.Nr_Wywolujacego = 0;
}

// The account goes in through setData(), the same way as a typed one, so it passes the same
// checks. Its column comes from the zone and not from the current cell, and the cursor ends on
// that column even after a refusal.
void TForm29::Wpisz_Konto_Z_Wyboru(const std::string& konto)
{
    if (!dekret_ || (st_.Strefa_Wyboru != "2" && st_.Strefa_Wyboru != "3"))
        return;
    const int kolumna = st_.Strefa_Wyboru == "2" ? K_Wn : K_Ma;
    QModelIndex c = siatka_->currentIndex();
    const int wiersz = c.isValid() ? c.row() : 0;
    if (model_->setData(model_->index(wiersz, kolumna), Q(konto), Qt::EditRole))
        Label_Opisu->setText(Q(k_.stan.Wyniki.Opis_Konta));
    siatka_->setCurrentIndex(model_->index(wiersz, kolumna));
}

void TForm29::Wykonaj_ZPK()
{
    core::Wybierak* w = core::Wybierak_W_Uzyciu();
    if (!w)
        return;
    // The fields are read before the picker is closed. A row with POZIOM "S" gets a suffix: KONTO
    // "201" is entered as "201/01", while with another level it stays "201".
    const std::string konto = text::upper(w->Pole("POZIOM")) == "S" ? w->Pole("KONTO") + "/01" : w->Pole("KONTO");
    w->Zamknij();
    Wpisz_Konto_Z_Wyboru(konto);
    siatka_->setFocus();
}

void TForm29::Wykonaj_ZPUK()
{
    if (core::Wybierak* w = core::Wybierak_W_Uzyciu())
        w->Zamknij();
    siatka_->setFocus();
}

void TForm29::Wykonaj_Roz()
{
    core::Wybierak* w = core::Wybierak_W_Uzyciu();
    if (!w)
        return;
    // From the header the pick fills the contractor fields, and the focus returns to the code so
    // that leaving it runs the usual check. From the grid only the account is used, in the cell
    // given by the zone.
    if (st_.Strefa_Wyboru == "1") {
        Edit11->setText(Q(w->Pole("KONTO")));
        Edit12->setText(Q(w->Pole("IDENT")));
        Edit13->setText(Q(w->Pole("NAZWA")));
        Edit14->setText(Q(w->Pole("ADR_1")));
        Edit15->setText(Q(w->Pole("ADR_2")));
        Edit16->setText(Q(w->Pole("BANK_2")));
        w->Zamknij();
        Edit11->setFocus();
        return;
    }
    const std::string konto = w->Pole("KONTO");
    w->Zamknij();
    Wpisz_Konto_Z_Wyboru(konto);
}

void TForm29::Wykonaj_Dok()
{
    core::Wybierak* w = core::Wybierak_W_Uzyciu();
    if (!w)
        return;
    Edit4->setText(Q(w->Pole("OZNDO")));
    Label_Typu->setText(Q(w->Pole("NAZWA")));
    w->Zamknij();
    Edit4->setFocus();
}

void TForm29::Fokus_Po_Wyjsciu()
{
    siatka_->setFocus();
}

// Gives the text already typed in the header for the dictionary: the contractor in upper case at
// width 25, the type as at most 2 characters. For other dictionaries it is empty.
std::string TForm29::Tekst_Pozycji(core::Slownik slownik) const
{
    if (slownik == core::Slownik::Kontrahenci)
        return text::fit(text::upper(S(Edit11)), 25);
    if (slownik == core::Slownik::Typy_Dokumentow)
        return text::cut(S(Edit4), 2);
    return {};
}

// ---- Small helpers ----------------------------------------------------------------------------------

void TForm29::Dzwiek(const char* plik) const
{
    // Sounds are played unless the setting is "T", in either letter case.
    if (text::upper(k_.stan.Obro.str()) != "T")
        core::Odtworz_Dzwiek(plik);
}

// Reads and date checks in this window take their month from here, so they follow the working
// month set in the journal menu.
int TForm29::Miesiac() const
{
    return k_.stan.Miesiac_Roboczy;
}

bool TForm29::Finansowy() const
{
    return k_.stan.Typ_Dziennika == "F";
}

void Otworz_TForm29(Kontekst_Rejestracji& kontekst, Lista_Dziennikow& lista, QWidget* rodzic)
{
    TForm29 okno(kontekst, lista, rodzic);
    core::Pokaz_Modalnie(okno);
}

}  // namespace registration
