/*
 * Computes the reconciliation when the window is first shown and keeps it in two tables: tabela_
 * takes the computed rows, and widok_ holds their display form, which the grid, the navigation
 * buttons and the print use. showEvent leads to Aktywuj, which runs the computation with the
 * controls disabled and then refills widok_. A failure leaves both tables without rows. While
 * trwa_ is set, reject refuses to close the window; otherwise it closes the checking queries that
 * Aktywuj opened.
 */
#include "registration/tform43.h"

#include "core/font_fit.h"
#include "core/long_run.h"
#include "core/message_service.h"
#include "core/print_service.h"
#include "core/routines.h"
#include "platform/memtable/table_model.h"
#include "platform/text/text.h"
#include "registration/group1_reconciliation.h"
#include "registration/registration_context.h"

#include <QCloseEvent>
#include <QHeaderView>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTableView>
#include <QToolButton>

namespace registration {

namespace mt = platform::memtable;
namespace text = platform::text;

// The fixed padding makes the month start at the 41st character whatever its name. For year 24 the
// text ends in "2024".
std::string Tytul_Uzgodnienia(int miesiac, int rok)
{
    return text::pad("Uzgodnienie Zespołu 1", 40) + core::Nazwa_Miesiaca(miesiac) + "20" + core::Dwie_Cyfry(rok);
}

void Wypelnij_Widok_Uzgodnienia(const mt::Table& u, mt::Table& widok)
{
    // Columns are added on the first call only, so the same table can be refilled later while a
    // model is attached to it.
    if (widok.column_count() == 0) {
        widok.add_column(mt::Column::text("kol1", 25, "OD KONTA"));
        widok.add_column(mt::Column::text("kol2", 25, "DO KONTA"));
        widok.add_column(mt::Column::money("kwown", "Winien", mt::Format::AmountEmptyWhenZero));
        widok.add_column(mt::Column::money("kwoma", "Ma", mt::Format::AmountEmptyWhenZero));
        widok.add_column(mt::Column::text("dod", 1));
    }
    widok.clear();
    for (int i = 0; i < u.count(); ++i) {
        const auto r = u.row(i);
        const std::string dod = r.text("dod");
        std::string kol1, kol2 = r.text("kon_p");
        // A "C" row is a balance line: kol1 stays empty and the account in kol2 gives way to the
        // label. Otherwise kon_w is cut and padded to 24 characters and the sign becomes the 25th,
        // filling the column's width of 25; "101" with "A" gives "101", 21 spaces and ">". Any
        // value other than "A" or "C" gets "<".
        if (dod == "C")
            kol2 = "S A L D O";
        else
            kol1 = text::pad(text::cut(r.text("kon_w"), 24), 24) + (dod == "A" ? ">" : "<");
        // Amounts are passed as values, not text, so the view's own format decides how zero looks.
        widok.append_row({kol1, kol2, r.value("kwown"), r.value("kwoma"), dod});
    }
    widok.first();
}

// The order matters: tabela_ gets its columns, then filling from the empty table creates the
// columns of widok_, and only then can "dod" be hidden and the model built. Fitting to the font
// comes last, when every control has its geometry.
TForm43::TForm43(Kontekst_Rejestracji& kontekst, QWidget* rodzic) : Okno_Z_Przebiegiem(rodzic), k_(kontekst)
{
    setObjectName(QStringLiteral("TForm43"));
    setWindowTitle(QStringLiteral("Uzgodnienie Zespołu nr 1"));
    resize(760, 480);
    Przygotuj_Tabele_Uzgodnienia(tabela_);
    Wypelnij_Widok_Uzgodnienia(tabela_, widok_);
    widok_.set_visible(widok_.require_column("dod"), false);

    Label1 = new QLabel(QStringLiteral("OD KONTA"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setGeometry(8, 4, 200, 20);
    model_ = new mt::TableModel(widok_, this);
    DBGrid1 = new QTableView(this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->setModel(model_);
    DBGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBGrid1->verticalHeader()->hide();
    DBGrid1->setGeometry(8, 26, 740, 360);
    // The navigation buttons move the cursor of widok_ and never touch the grid; this call links
    // the two.
    mt::follow_cursor(DBGrid1, model_);

    auto nawigacja = [this](const char* nazwa, const char* napis, const char* podpowiedz, int x) {
        auto* b = new QToolButton(this);
        b->setObjectName(QString::fromLatin1(nazwa));
        b->setText(QString::fromUtf8(napis));
        b->setToolTip(QString::fromUtf8(podpowiedz));
        b->setGeometry(x, 394, 30, 26);
        return b;
    };
    Pierwszy = nawigacja("Pierwszy", "|<", "pierwszy", 8);
    Poprzedni = nawigacja("Poprzedni", "<", "poprzedni", 40);
    Nastepny = nawigacja("Nastepny", ">", "następny", 72);
    Ostatni = nawigacja("Ostatni", ">|", "ostatni", 104);
    connect(Pierwszy, &QToolButton::clicked, this, [this] { widok_.first(); });
    connect(Poprzedni, &QToolButton::clicked, this, [this] { widok_.prior(); });
    connect(Nastepny, &QToolButton::clicked, this, [this] { widok_.next(); });
    connect(Ostatni, &QToolButton::clicked, this, [this] { widok_.last(); });

    ProgressBar1 = new QProgressBar(this);
    ProgressBar1->setObjectName(QStringLiteral("ProgressBar1"));
    ProgressBar1->setRange(0, 100);
    ProgressBar1->setGeometry(150, 396, 250, 22);
    ProgressBar1->hide();

    BitBtn1 = new QPushButton(QStringLiteral("&Drukuj"), this);
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    BitBtn1->setAutoDefault(false);
    BitBtn1->setGeometry(430, 430, 150, 30);
    BitBtn2 = new QPushButton(QStringLiteral("&Wyjście"), this);
    BitBtn2->setObjectName(QStringLiteral("BitBtn2"));
    BitBtn2->setAutoDefault(false);
    BitBtn2->setGeometry(598, 430, 150, 30);
    connect(BitBtn1, &QPushButton::clicked, this, &TForm43::Drukuj);
    connect(BitBtn2, &QPushButton::clicked, this, &TForm43::reject);
    core::Dopasuj_Do_Czcionki(this);  // drawn for a smaller font than the desktop's
}

void TForm43::Aktywuj()
{
    if (!pierwsza_)
        return;
    // Cleared before the work starts, because the progress callback and message boxes let events
    // through and another show event must not begin a second computation.
    pierwsza_ = false;
    setWindowTitle(QString::fromStdString(Tytul_Uzgodnienia(k_.stan.Miesiac_Roboczy, k_.stan.Rok_Ksiegowy)));
    bool policzone = false;
    {
        // The inner block limits the guard's life: the controls must be enabled again before
        // DBGrid1 can take the focus below.
        core::Przebieg_Okna przebieg(trwa_, {DBGrid1, Pierwszy, Poprzedni, Nastepny, Ostatni, BitBtn1, BitBtn2});
        ProgressBar1->setValue(0);
        ProgressBar1->show();
        try {
            // Thrown inside the try, so a failed opening is reported and cleaned up like an error
            // in the computation.
            if (!k_.sprawdzanie.Otworz_Zapytania(k_.baza))
                throw core::Blad("Nie można odczytać słowników kont ... !!!");
            Uzgodnij_Zespol1(k_, tabela_, [this](int pozycja) {
                ProgressBar1->setValue(pozycja);
                core::Przebieg_Okna::Odswiez();
            });
            policzone = true;
        } catch (const core::Blad& e) {
            // Drops rows computed before the error, so that no partial reconciliation is shown or
            // printed.
            tabela_.clear();
            core::Pokaz_Blad(e.what());
        } catch (const std::exception& e) {
            tabela_.clear();
            core::Pokaz_Blad_Bazy(e);
        }
        // Reached after success and failure alike; in the second case it empties the view.
        Wypelnij_Widok_Uzgodnienia(tabela_, widok_);
        ProgressBar1->setValue(100);
        ProgressBar1->hide();
    }
    // The sound marks a completed computation only, and Obro "T" silences it.
    if (policzone && k_.stan.Obro != "T")
        core::Odtworz_Dzwiek("notify.wav");
    DBGrid1->setFocus();
}

// Prints widok_ as it stands, without computing again. The month and year go along as the text
// parameter "od", ending in " 2024" for year 24.
void TForm43::Drukuj()
{
    platform::report::Parameters p;
    p["od"] = core::Nazwa_Miesiaca(k_.stan.Miesiac_Roboczy) + " 20" + core::Dwie_Cyfry(k_.stan.Rok_Ksiegowy);
    core::Drukuj_Raport(k_.stan, "uzg", widok_, p, this);
}

void TForm43::showEvent(QShowEvent* zdarzenie)
{
    QDialog::showEvent(zdarzenie);
    Aktywuj();
}

// Ignored during a run, since the computation still needs the open queries and tabela_. The
// queries are closed before the dialog ends.
void TForm43::reject()
{
    if (trwa_)
        return;
    k_.sprawdzanie.Zamknij_Zapytania();
    QDialog::reject();
}


// The journal list is unused; the parameter keeps the signature shared with the other openers.
void Otworz_TForm43(Kontekst_Rejestracji& kontekst, Lista_Dziennikow&, QWidget* rodzic)
{
    TForm43 okno(kontekst, rodzic);
    okno.exec();
}

}  // namespace registration
