/*
 * Start() reads the document named by the month, journal letter and number fields and passes its
 * header and entries to the registration window rej_, while Karta() lets a selection card fill the
 * same three fields. Showing or activating the window resets those fields through Aktywacja(), so
 * Karta() saves and rewrites them itself and uses pomin_aktywacje_ to keep the next activation
 * from wiping them. The shared state k_.stan supplies the accounting month and carries the card's
 * choice back.
 */
#include "registration/tform86.h"

#include "core/font_fit.h"
#include "core/message_service.h"
#include "core/routines.h"
#include "core/shared_state.h"
#include "platform/text/text.h"
#include "registration/card_pick.h"
#include "registration/invoice_payment.h"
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

void Zolty(QWidget* w)
{
    QPalette p = w->palette();
    p.setColor(QPalette::Base, Qt::yellow);
    w->setPalette(p);
}
}  // namespace

TForm86::TForm86(Kontekst_Rejestracji& kontekst, TForm29& rejestracja, QWidget* rodzic)
    : QDialog(rodzic), k_(kontekst), rej_(rejestracja)
{
    setObjectName("TForm86");
    setWindowTitle(QString::fromUtf8("Zapłata faktury"));
    resize(360, 170);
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

    etykieta("Label3", "Dziennik", 8, 42);
    Label4 = etykieta("Label4", "Zakupu", 70, 42);
    Label4->setMinimumWidth(110);
    Edit1 = new QLineEdit("Z", this);
    Edit1->setObjectName("Edit1");
    Edit1->setMaxLength(1);
    Edit1->setGeometry(184, 40, 24, 22);
    Zolty(Edit1);
    etykieta("Label5", "Nr", 216, 42);
    Edit2 = new QLineEdit("0", this);
    Edit2->setObjectName("Edit2");
    Edit2->setMaxLength(5);
    // Typed input is at most five digits or nothing, so the number read by Start() stays within
    // 0..99999 and toInt() cannot overflow.
    Edit2->setValidator(new QRegularExpressionValidator(QRegularExpression("\\d{0,5}"), Edit2));
    Edit2->setGeometry(240, 40, 70, 22);
    Zolty(Edit2);

    ProgressBar1 = new QProgressBar(this);
    ProgressBar1->setObjectName("ProgressBar1");
    ProgressBar1->setGeometry(8, 74, 340, 16);
    ProgressBar1->setRange(0, 100);
    ProgressBar1->setValue(0);

    auto przycisk = [this](const char* nazwa, const char* napis, int x) {
        auto* b = new QPushButton(QString::fromUtf8(napis), this);
        b->setObjectName(nazwa);
        b->setGeometry(x, 110, 100, 26);
        b->setAutoDefault(false);
        return b;
    };
    BitBtn1 = przycisk("BitBtn1", "&Start", 8);
    BitBtn2 = przycisk("BitBtn2", "&Karta", 124);
    BitBtn3 = przycisk("BitBtn3", "&Wyjście", 240);
    // The card function can be empty. The button takes its state once, here, and Karta() tests the
    // function again because it can also be called directly.
    BitBtn2->setEnabled(static_cast<bool>(Karta_Wyboru_Dokumentu()));

    connect(SpinEdit1, &QSpinBox::valueChanged, this, [this] { Pokaz_Miesiac(); });
    // textEdited comes only from typing, not from setText(), so upper-casing the field here does
    // not call this handler again. For the same reason Karta() refreshes the journal name itself.
    connect(Edit1, &QLineEdit::textEdited, this, [this](const QString& t) {
        Edit1->setText(Q(text::upper(t.toStdString())));
        Pokaz_Dziennik();
    });
    connect(BitBtn1, &QPushButton::clicked, this, [this] { Start(); });
    connect(BitBtn2, &QPushButton::clicked, this, [this] { Karta(); });
    connect(BitBtn3, &QPushButton::clicked, this, [this] { reject(); });
    // The spin box already stands at 1 and valueChanged comes only with a change, so the month
    // name needs this first call.
    Pokaz_Miesiac();
    core::Dopasuj_Do_Czcionki(this);  // drawn for a smaller font than the desktop's
}

void TForm86::showEvent(QShowEvent* z)
{
    QDialog::showEvent(z);
    Aktywacja();
}

void TForm86::changeEvent(QEvent* z)
{
    QDialog::changeEvent(z);
    // ActivationChange arrives both when the window gains and when it loses activation; only
    // gaining it resets the fields.
    if (z->type() == QEvent::ActivationChange && isActiveWindow())
        Aktywacja();
}

void TForm86::Aktywacja()
{
    // The flag works once: it absorbs a single activation, and the next one resets the fields as
    // usual.
    if (pomin_aktywacje_) {
        pomin_aktywacje_ = false;
        return;
    }
    Edit1->setText("Z");
    Edit2->setText("0");
    // A month outside 1..12 moves to the nearer end: 0 gives 1 and 13 gives 12.
    SpinEdit1->setValue(std::clamp(k_.stan.Miesiac_Ksiegowy, 1, 12));
    Pokaz_Miesiac();
    Edit2->setFocus();
}

void TForm86::Pokaz_Miesiac()
{
    Label2->setText(Q(text::trim(core::Nazwa_Miesiaca(SpinEdit1->value()))));
}

void TForm86::Pokaz_Dziennik()
{
    // In the financial journal the label keeps its text.
    if (k_.stan.Typ_Dziennika == "F")
        return;
    const std::string litera = Edit1->text().toStdString();
    // An empty field or a letter not among the known journal types leaves the previous name on the
    // label.
    if (litera.size() == 1 && core::Typy_Dziennikow.find(litera[0]) != std::string_view::npos)
        Label4->setText(Q(text::trim(core::Nazwa_Dziennika(litera))));
}

void TForm86::Dzwiek(const char* plik) const
{
    // "T" in Obro, in either case, silences the sounds.
    if (text::upper(k_.stan.Obro.str()) != "T")
        core::Odtworz_Dzwiek(plik);
}

void TForm86::Start()
{
    // Drops a skip that Karta() set and no activation has used, so that it cannot swallow a later
    // one.
    pomin_aktywacje_ = false;
    const int miesiac = SpinEdit1->value();
    const std::string litera = text::upper(text::trim(Edit1->text().toStdString()));
    const int numer = Edit2->text().isEmpty() ? 0 : Edit2->text().toInt();
    std::optional<Dokument_Zrodlowy> faktura;
    try {
        faktura = Czytaj_Dokument_Zrodlowy(k_.baza, miesiac, litera, Konto_Faktury, numer, 0);
    } catch (const std::exception& e) {
        // Nothing was written; the operator may try again.
        core::Pokaz_Blad_Bazy(e);
        return;
    }
    // A missing invoice also closes the window with accept(), so the dialog's result does not tell
    // the two outcomes apart; only a found invoice reaches rej_.
    if (!faktura) {
        Dzwiek("mail.wav");
        core::Pokaz_Informacje(Komunikat_Braku_Faktury(numer, litera, miesiac));
        accept();
        return;
    }
    ProgressBar1->setValue(100);
    rej_.Wpisz_Zaplate(faktura->dokument, faktura->zapisy);
    Dzwiek("notify.wav");
    accept();
}

void TForm86::Karta()
{
    const Karta_Wyboru& karta = Karta_Wyboru_Dokumentu();
    if (!karta)
        return;
    // The fields are copied before the card opens, because its closing may activate this window
    // and reset them to "Z", "0" and the accounting month. The copies come back when nothing is
    // picked.
    const int miesiac = SpinEdit1->value();
    const QString litera = Edit1->text();
    const QString numer = Edit2->text();
    core::Stan_Wspolny& s = k_.stan;
    {
        // The card works on the journal of its row; the registration's journal comes back
        // whatever way the card ends.
        struct Przywroc {
            core::Stan_Wspolny& s;
            // The members are initialised in declaration order, so s is already bound when the two
            // copies are taken from it.
            std::string typ = s.Typ_Dziennika.str(), konto = s.Konto_Biezace.str();
            ~Przywroc()
            {
                s.Typ_Dziennika = typ;
                s.Konto_Biezace = konto;
            }
        } przywroc{s};
        s.Tryb_Karty = "N";
        karta(k_, this);
    }
    // The pick is read after the block above has put the journal and account back; the Wybrany
    // fields are not among the restored ones, so the card's choice survives. An empty result means
    // no usable pick.
    const auto wybor = Wybor_Z_Karty(s.Wybrany_Typ_Dziennika.str(), s.Wybrany_Numer_Dokumentu.str(), s.Wybrany_Miesiac);
    SpinEdit1->setValue(wybor ? wybor->miesiac : miesiac);
    Edit1->setText(wybor ? Q(wybor->litera) : litera);
    Edit2->setText(wybor ? QString::number(wybor->numer) : numer);
    Pokaz_Miesiac();
    Pokaz_Dziennik();
    // The activation that follows the card's close may come after this.
    pomin_aktywacje_ = !isActiveWindow();
}

}  // namespace registration
