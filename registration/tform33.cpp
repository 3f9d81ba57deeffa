/*
 * Copies the entries of an earlier document into the registration window's table. The user picks a
 * month and a number, plus a position for journal type "F"; Start reads that document from the
 * database and writes it cell by cell through rej_, then tells rej_ how far the copy got. The
 * dialog does not close itself after a copy. Aktywacja puts the inputs back to their defaults
 * whenever the window is shown or becomes active.
 */
#include "registration/tform33.h"

#include "core/font_fit.h"
#include "core/message_service.h"
#include "core/routines.h"
#include "core/shared_state.h"
#include "platform/text/text.h"
#include "registration/entry_copy.h"
#include "registration/journal_list.h"
#include "registration/registration_context.h"
#include "registration/source_document.h"
#include "registration/tform29.h"

#include <QEvent>
#include <algorithm>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QSpinBox>

namespace registration {

namespace text = platform::text;

namespace {
QString Q(std::string_view s)
{
    return QString::fromUtf8(s.data(), qsizetype(s.size()));
}

// Changes a copy of the widget's palette and sets it back, so only the input background turns
// yellow and the other colours stay.
void Zolty(QWidget* w)
{
    QPalette p = w->palette();
    p.setColor(QPalette::Base, Qt::yellow);
    w->setPalette(p);
}

// Limits the entry to five digits, so the largest number is 99999 and converting it to int cannot
// overflow. The pattern also accepts an empty field, which Start reads as 0.
QLineEdit* Pole_Numeru(QWidget* rodzic, const char* nazwa, int x)
{
    auto* e = new QLineEdit("0", rodzic);
    e->setObjectName(nazwa);
    e->setMaxLength(5);
    e->setValidator(new QRegularExpressionValidator(QRegularExpression("\\d{0,5}"), e));
    e->setGeometry(x, 40, 70, 22);
    Zolty(e);
    return e;
}
}  // namespace

// lista is used only here, for the journal caption, and is not kept. kontekst and rejestracja are
// stored as references and must outlive the dialog.
TForm33::TForm33(Kontekst_Rejestracji& kontekst, const Lista_Dziennikow& lista, TForm29& rejestracja, QWidget* rodzic)
    : QDialog(rodzic), k_(kontekst), rej_(rejestracja)
{
    setObjectName("TForm33");
    setWindowTitle(QString::fromUtf8("Kopiowanie dekretów z poprzednich m-cy"));
    resize(420, 170);
    // Creates a label at a fixed position and returns it. The window owns it, so the caller can
    // ignore the pointer, as happens for Label1.
    auto etykieta = [this](const char* nazwa, const QString& napis, int x, int y) {
        auto* l = new QLabel(napis, this);
        l->setObjectName(nazwa);
        l->move(x, y);
        return l;
    };
    etykieta("Label1", QString::fromUtf8("Miesiąc"), 8, 10);
    Label2 = etykieta("Label2", "", 70, 10);
    Label2->setMinimumWidth(100);
    SpinEdit1 = new QSpinBox(this);
    SpinEdit1->setObjectName("SpinEdit1");
    SpinEdit1->setRange(1, 12);
    SpinEdit1->setGeometry(200, 8, 60, 22);
    Zolty(SpinEdit1);

    std::string dziennik = "Dziennik " + core::Nazwa_Dziennika(k_.stan.Typ_Dziennika.str());
    // For type "F" the caption also carries the account, because the type alone does not tell such
    // journals apart.
    if (Finansowy())
        dziennik = "Dziennik " + text::trim(core::Nazwa_Dziennika("F")) + " " + text::trim(lista.Konto());
    Label3 = etykieta("Label3", Q(text::trim_right(dziennik)), 8, 42);
    Label3->setMinimumWidth(180);
    Edit1 = Pole_Numeru(this, "Edit1", 200);
    Label4 = etykieta("Label4", "/", 274, 42);
    Edit2 = Pole_Numeru(this, "Edit2", 284);
    // The slash and the position field appear only for type "F", matching Start, which otherwise
    // takes the position as 0.
    Label4->setVisible(Finansowy());
    Edit2->setVisible(Finansowy());

    ProgressBar1 = new QProgressBar(this);
    ProgressBar1->setObjectName("ProgressBar1");
    ProgressBar1->setGeometry(8, 74, 400, 16);
    ProgressBar1->setRange(0, 100);
    ProgressBar1->setValue(0);

    BitBtn1 = new QPushButton("&Start", this);
    BitBtn1->setObjectName("BitBtn1");
    BitBtn1->setGeometry(8, 110, 100, 26);
    // In a dialog, Enter in an edit field would press an auto-default button. Turning this off on
    // both buttons keeps Enter from starting the copy.
    BitBtn1->setAutoDefault(false);
    BitBtn2 = new QPushButton(QString::fromUtf8("&Wyjście"), this);
    BitBtn2->setObjectName("BitBtn2");
    BitBtn2->setGeometry(300, 110, 100, 26);
    BitBtn2->setAutoDefault(false);

    connect(SpinEdit1, &QSpinBox::valueChanged, this, [this] { Pokaz_Miesiac(); });
    connect(BitBtn1, &QPushButton::clicked, this, [this] { Start(); });
    connect(BitBtn2, &QPushButton::clicked, this, [this] { reject(); });
    Pokaz_Miesiac();
    core::Dopasuj_Do_Czcionki(this);  // drawn for a smaller font than the desktop's
}

bool TForm33::Finansowy() const
{
    return k_.stan.Typ_Dziennika == "F";
}

// Showing the window may also make it active, so Aktywacja can run twice in a row. It only sets
// defaults, so repeating it does no harm.
void TForm33::showEvent(QShowEvent* z)
{
    QDialog::showEvent(z);
    Aktywacja();
}

// ActivationChange arrives both on gaining and on losing activation; the isActiveWindow test keeps
// only the gain. Coming back from another window therefore resets the month and the numbers.
void TForm33::changeEvent(QEvent* z)
{
    QDialog::changeEvent(z);
    if (z->type() == QEvent::ActivationChange && isActiveWindow())
        Aktywacja();
}

void TForm33::Aktywacja()
{
    Edit1->setText("0");
    Edit2->setText("0");
    // Proposes the month before the booking month, kept within 1 to 12: 5 gives 4, while 1 gives
    // 0, which is raised to 1.
    SpinEdit1->setValue(std::clamp(k_.stan.Miesiac_Ksiegowy - 1, 1, 12));
    // Called explicitly because the spin box sends no signal when the value it is given equals the
    // current one.
    Pokaz_Miesiac();
    Edit1->setFocus();
}

void TForm33::Pokaz_Miesiac()
{
    Label2->setText(Q(text::trim(core::Nazwa_Miesiaca(SpinEdit1->value()))));
}

// Reads the whole source document before writing anything, so a database error leaves the
// registration table untouched.
void TForm33::Start()
{
    const core::Stan_Wspolny& s = k_.stan;
    const int numer = Edit1->text().isEmpty() ? 0 : Edit1->text().toInt();
    const int pozycja = Finansowy() && !Edit2->text().isEmpty() ? Edit2->text().toInt() : 0;
    std::optional<Dokument_Zrodlowy> zrodlo;
    try {
        zrodlo = Czytaj_Dokument_Zrodlowy(k_.baza, SpinEdit1->value(), s.Typ_Dziennika.str(), s.Konto_Biezace.str(),
                                          numer, pozycja);
    } catch (const std::exception& e) {
        core::Pokaz_Blad_Bazy(e);
        return;
    }
    // Ends quietly when no such document was found or the registration has no table to copy into.
    if (!zrodlo || !rej_.Tabela())
        return;
    // Cells are written through Wpisz_Komorke rather than straight into the table, so the
    // registration window handles each value, and the result tells whether the copy was complete.
    const Wynik_Kopii w = Kopiuj_Dekrety(
        *rej_.Tabela(), zrodlo->zapisy,
        [this](int wiersz, int kolumna, const std::string& t) { return rej_.Wpisz_Komorke(wiersz, kolumna, t); },
        [this](int procent) { ProgressBar1->setValue(procent); });
    // Completes the bar only after a full copy; an interrupted one leaves it at the last reported
    // value.
    if (w.pelna)
        ProgressBar1->setValue(100);
    // Called after a partial copy too, passing on the row and column from the copy result.
    rej_.Po_Kopii(w.pelna, w.wiersz, w.kolumna);
}

}  // namespace registration
