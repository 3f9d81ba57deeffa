/*
 * Drives the delivery window in three steps. Step 1 computes the account rows into tabela_ and
 * copies them to the grid model; step 2 writes csv files from those rows under a new export name
 * and opens TForm92; step 3 starts an external program or opens TForm94. The export name reaches
 * TForm92 through the shared state, so it must be stored before that window opens. Steps 1 and 2
 * hold Przebieg_Okna over trwa_, and the handlers that test this flag do nothing while a run
 * lasts.
 */
#include "core/tform91.h"

#include "core/data_module.h"
#include "core/grid_export.h"
#include "core/headquarters_export.h"
#include "core/kw_export.h"
#include "core/long_run.h"
#include "core/message_service.h"
#include "core/modal_dialog.h"
#include "core/routines.h"
#include "core/tform92.h"
#include "core/tform94.h"
#include "platform/os/progress_counter.h"
#include "platform/text/text.h"

#include <QCheckBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QSpinBox>
#include <QStandardItemModel>
#include <QTableView>
#include <QVBoxLayout>

#include <algorithm>

namespace core {

namespace {

QString q(const std::string& s)
{
    return QString::fromStdString(s);
}

// A zero amount gives an empty text, so the grid shows blank cells instead of rows of zeros.
QString kwota(platform::Money m)
{
    return m.is_zero() ? QString() : q(m.display());
}

}  // namespace

// The year arrives as two digits behind a fixed "20": 24 ends the caption with "2024".
std::string Tytul_TForm91(int miesiac, int rok)
{
    return platform::text::pad("Export danych do Systemu YBN dla KG JQT   ", 100) + Nazwa_Miesiaca(miesiac) + "20" +
           Dwie_Cyfry(rok);
}

TForm91::TForm91(TDataModule1& dm, QWidget* parent) : Okno_Z_Przebiegiem(parent), dm_(dm)
{
    setObjectName("TForm91");
    const auto& stan = dm_.Stan();
    setWindowTitle(q(Tytul_TForm91(stan.Miesiac_Ksiegowy, stan.Rok_Ksiegowy)));
    auto* uklad = new QVBoxLayout(this);

    DBGrid1 = new QTableView(this);
    DBGrid1->setObjectName("DBGrid1");
    // The 21 columns, their labels and the order in which Pokaz_Tabele appends cells must agree; a
    // new column has to be added in all three places.
    model_ = new QStandardItemModel(0, 21, this);
    model_->setHorizontalHeaderLabels({"Konto", "flaga", "BO [WN]", "BO [MA]", "Mie [WN]", "Mie [MA]", "Nar [WN]",
                                       "Nar [MA]", "Sal [WN]", "Sal [MA]", "persaldo", "nazwa", "czescbudzet",
                                       "dzialbudzet", "rozdzialbudzetu", "paragraf", "analityka", "zrodlo", "rok",
                                       "okres", "struktura"});
    DBGrid1->setModel(model_);
    DBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    uklad->addWidget(DBGrid1);

    auto* nawigacja = new QHBoxLayout;
    const char* const przyciski[][3] = {{"Pierwszy", "|<", "pierwszy"},
                                        {"Poprzedni", "<", "poprzedni"},
                                        {"Nastepny", ">", "następny"},
                                        {"Ostatni", ">|", "ostatni"}};
    for (int i = 0; i < 4; ++i) {
        auto* b = new QPushButton(QString::fromUtf8(przyciski[i][1]), this);
        b->setObjectName(QStringLiteral("DBNavigator1_") + QString::fromUtf8(przyciski[i][0]));
        b->setToolTip(QString::fromUtf8(przyciski[i][2]));
        // QDialog makes its buttons auto-default, so without this Enter could press a navigation
        // button.
        b->setAutoDefault(false);
        // The index i is captured by value, since the loop variable is gone by the time the button
        // is clicked.
        connect(b, &QPushButton::clicked, this, [this, i] {
            const int n = model_->rowCount();
            if (n == 0)
                return;
            // With no current row the move starts from row 0. Both ends are clamped: with 5 rows
            // and row 4 current, "next" gives min(4, 5) = 4 and stays put; "previous" on row 0
            // gives max(0, -1) = 0.
            int w = DBGrid1->currentIndex().isValid() ? DBGrid1->currentIndex().row() : 0;
            w = i == 0 ? 0 : i == 1 ? std::max(0, w - 1) : i == 2 ? std::min(n - 1, w + 1) : n - 1;
            DBGrid1->setCurrentIndex(model_->index(w, 0));
        });
        nawigacja->addWidget(b);
    }
    nawigacja->addWidget(new QLabel(QStringLiteral("Miesiąc"), this));
    Miesiac = new QSpinBox(this);
    Miesiac->setObjectName("SpinEdit1");
    Miesiac->setRange(1, 12);
    // A shared month outside the range lands on the nearer end: 0 becomes 1 and 13 becomes 12. The
    // signal is connected only below, so the label takes its first text from the spin box
    // directly.
    Miesiac->setValue(std::clamp(stan.Miesiac_Ksiegowy, 1, 12));
    Nazwa_Miesiaca_ = new QLabel(q(Nazwa_Miesiaca(Miesiac->value())), this);
    Nazwa_Miesiaca_->setObjectName("Nazwa_Miesiaca");
    connect(Miesiac, &QSpinBox::valueChanged, this, [this](int m) { Nazwa_Miesiaca_->setText(q(Nazwa_Miesiaca(m))); });
    nawigacja->addWidget(Miesiac);
    nawigacja->addWidget(Nazwa_Miesiaca_);
    nawigacja->addStretch();
    uklad->addLayout(nawigacja);

    CheckBox1 = new QCheckBox(QStringLiteral("Stan Kont"), this);
    CheckBox1->setObjectName("CheckBox1");
    CheckBox1->setChecked(true);
    CheckBox2 = new QCheckBox(QStringLiteral("Plan Budżetu"), this);
    CheckBox2->setObjectName("CheckBox2");
    CheckBox3 = new QCheckBox(QStringLiteral("Wydatki 130-XX-XXXX-XX"), this);
    CheckBox3->setObjectName("CheckBox3");
    CheckBox3->setChecked(true);
    // The caption changes at every click, its misspelling kept as the operators know it.
    connect(CheckBox3, &QCheckBox::clicked, this, [this](bool zaznaczone) {
        CheckBox3->setText(zaznaczone ? QStringLiteral("Wydtaki 130-XX-XXXX-XX")
                                      : QStringLiteral("Wydtaki 130-XX-XXXX-XX-XX"));
    });
    auto* pola = new QHBoxLayout;
    for (auto* c : {CheckBox1, CheckBox2, CheckBox3})
        pola->addWidget(c);
    uklad->addLayout(pola);

    const auto przycisk = [this](const char* id, const QString& tekst) {
        auto* b = new QPushButton(tekst, this);
        b->setObjectName(id);
        b->setAutoDefault(false);
        return b;
    };
    BitBtn1 = przycisk("BitBtn1", QStringLiteral("&Start (1)"));
    BitBtn2 = przycisk("BitBtn2", QStringLiteral("&Przygotowanie danych do YBN KG JQT (2)"));
    BitBtn4 = przycisk("BitBtn4", QStringLiteral("W&ysłanie danych na serwer FTP YBN KG JQT (3)"));
    BitBtn3 = przycisk("BitBtn3", QStringLiteral("&Export Excel"));
    BitBtn12 = przycisk("BitBtn12", QStringLiteral("&Wyjście"));
    connect(BitBtn1, &QPushButton::clicked, this, &TForm91::BitBtn1Click);
    connect(BitBtn2, &QPushButton::clicked, this, &TForm91::BitBtn2Click);
    connect(BitBtn4, &QPushButton::clicked, this, &TForm91::BitBtn4Click);
    connect(BitBtn3, &QPushButton::clicked, this, &TForm91::BitBtn3Click);
    connect(BitBtn12, &QPushButton::clicked, this, &TForm91::BitBtn12Click);
    ProgressBar1 = new QProgressBar(this);
    ProgressBar1->setObjectName("ProgressBar1");
    ProgressBar1->setRange(0, 100);
    ProgressBar1->hide();
    auto* dol = new QHBoxLayout;
    for (auto* b : {BitBtn1, BitBtn2, BitBtn4, BitBtn3, BitBtn12})
        dol->addWidget(b);
    uklad->addLayout(dol);
    uklad->addWidget(ProgressBar1);
}

TForm91::~TForm91() = default;

// The controls handed to Przebieg_Okna for the length of a run. ProgressBar1 is not among them, as
// it shows the progress of that run.
std::vector<QWidget*> TForm91::Kontrolki() const
{
    return {BitBtn1, BitBtn2, BitBtn4, BitBtn3, BitBtn12, Miesiac, CheckBox1, CheckBox2, CheckBox3, DBGrid1};
}

// Activation also comes when a child window closes, so the queries are opened again on every
// return to this window, matching the close in BitBtn12Click. During a run it is passed on without
// touching the queries that the calculation is using.
bool TForm91::event(QEvent* e)
{
    if (e->type() == QEvent::WindowActivate && !trwa_) {
        dm_.Otworz_Zapytania();
        BitBtn1->setFocus();
    }
    return QDialog::event(e);
}

// Escape must take the same way out as "&Wyjście", because the default handling in QDialog would
// call reject without closing the queries. During a run the key is swallowed.
void TForm91::keyPressEvent(QKeyEvent* e)
{
    if (e->key() == Qt::Key_Escape) {
        if (!trwa_)
            BitBtn12Click();
        return;
    }
    QDialog::keyPressEvent(e);
}

// Rebuilds the grid from tabela_. Removing the rows, rather than clearing the model, keeps the
// header labels. With an empty tabela_ it simply empties the grid.
void TForm91::Pokaz_Tabele()
{
    model_->removeRows(0, model_->rowCount());
    for (const auto& w : tabela_) {
        QList<QStandardItem*> r;
        r << new QStandardItem(q(w.konto)) << new QStandardItem(q(w.flaga));
        // Nine amounts fill columns 2 to 10, so this order has to follow the header labels; the
        // seven texts after them fill columns 11 to 17.
        for (auto m : {w.bilwn, w.bilma, w.miewn, w.miema, w.narwn, w.narma, w.salwn, w.salma, w.persaldo}) {
            auto* k = new QStandardItem(kwota(m));
            k->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            r << k;
        }
        for (const auto* s : {&w.nazwa, &w.czescbudzet, &w.dzialbudzet, &w.rozdzialbudzetu, &w.paragraf, &w.analityka,
                              &w.zrodlo})
            r << new QStandardItem(q(*s));
        r << new QStandardItem(QString::number(w.rok)) << new QStandardItem(q(Dwie_Cyfry(w.okres)))
          << new QStandardItem(q(w.struktura));
        model_->appendRow(r);
    }
    if (model_->rowCount() > 0)
        DBGrid1->setCurrentIndex(model_->index(0, 0));
}

// Computes the table for the chosen month and leaves either a complete result or an empty grid.
// The old rows go first, so a failed run cannot leave the previous month's figures on show.
void TForm91::BitBtn1Click()
{
    if (trwa_)
        return;
    Przebieg_Okna przebieg(trwa_, Kontrolki());
    tabela_.clear();
    Pokaz_Tabele();
    ProgressBar1->setValue(0);
    ProgressBar1->show();
    platform::os::Progress_Counter licznik;
    // The month is read once, so the calculation and miesiac_tabeli_ below use the same value.
    const int m = Miesiac->value();
    bool dobrze = true;
    try {
        // The queries are normally opened on activation; this covers a start while they are
        // closed.
        if (!dm_.Sprawdzanie().Zapytania_Otwarte())
            dm_.Otworz_Zapytania();
        // The second value is 4 with CheckBox3 ticked and 5 without, the number of dash-separated
        // parts in the matching caption pattern. The callback moves the progress bar and refreshes
        // the window from inside the calculation.
        tabela_ = Konta_YBN::Oblicz(dm_.IBDatabase1(), dm_.Sprawdzanie(),
                                    {m, CheckBox3->isChecked() ? 4 : 5, dm_.Stan().Rok_Ksiegowy}, [&] {
                                        ProgressBar1->setValue(licznik.step());
                                        Przebieg_Okna::Odswiez();
                                    });
        // Recorded only after the calculation succeeded; step 2 relies on it to label the files
        // with the month of the rows.
        miesiac_tabeli_ = m;
    } catch (const std::exception& e) {
        // Back to the state before step 1, so step 2 takes its month from the spin box again.
        tabela_.clear();
        miesiac_tabeli_ = 0;
        dobrze = false;
        Pokaz_Blad(e.what());
    }
    Pokaz_Tabele();
    ProgressBar1->hide();
    // "T" in Obro silences the closing sound.
    if (dobrze && dm_.Stan().Obro != "T")
        Odtworz_Dzwiek("notify.wav");
    DBGrid1->setFocus();
}

// Collects the order for the csv files, writes them from tabela_ and then opens the archive
// window. An exception is shown and ends the step, so TForm92 never opens after a failed write.
void TForm91::BitBtn2Click()
{
    if (trwa_)
        return;
    auto& stan = dm_.Stan();
    Zlecenie_CSV z;
    z.folder_programu = dm_.Folder();
    z.nadzi = stan.Setup.nadzi;
    z.rok_ksiegowy = stan.Rok_Ksiegowy;
    // The month of the computed rows wins over the spin box, which may have moved since: rows
    // computed for month 3 are still written as 3 when it now shows 5. Before a successful step 1
    // the value is 0 and the spin box decides.
    z.miesiac = miesiac_tabeli_ > 0 ? miesiac_tabeli_ : Miesiac->value();
    z.stan_kont = CheckBox1->isChecked();
    z.plan_budzetu = CheckBox2->isChecked();
    {
        // Lives only to the end of this block, so the run is over before the modal TForm92 opens.
        Przebieg_Okna przebieg(trwa_, Kontrolki());
        try {
            z.nazwa_eksportu = Nazwa_Eksportu(stan.Setup.nrjed, stan.Setup.naybn, stan.Setup.nadzi, Chwila_Eksportu());
            // Checked before it is stored: a name refused with an exception leaves the earlier one
            // in the shared state.
            Sprawdz_Nazwe_Eksportu(z.nazwa_eksportu);
            // TForm92 gets no name as an argument; it reads this field.
            stan.Nazwa_Eksportu_YBN = z.nazwa_eksportu;
            Zapisz_Pliki_CSV(z, tabela_);
        } catch (const std::exception& e) {
            Pokaz_Blad(e.what());
            return;
        }
    }
    if (model_->rowCount() > 0)
        DBGrid1->setCurrentIndex(model_->index(0, 0));
    DBGrid1->setFocus();
    TForm92 okno(stan, dm_.Folder(), this);
    Pokaz_Modalnie(okno);
}

// Only "F", after trimming, selects the built-in FTP window. Any other setting, an empty one
// included, starts the external program.
void TForm91::BitBtn4Click()
{
    if (trwa_)
        return;
    if (platform::text::trim(dm_.Stan().Setup.sftp) != "F") {
        Uruchom_Program_Zewnetrzny(dm_.Folder(), Klucz_Programu_SFTP, "Zantrofil");
        return;
    }
    TForm94 okno(dm_.Stan(), dm_.Folder(), this);
    Pokaz_Modalnie(okno);
}

void TForm91::BitBtn3Click()
{
    auto& stan = dm_.Stan();
    // The title travels in the shared state, so it has to be set before Eksport_Excel is called
    // with that state.
    stan.Tytul_Eksportu = "Export danych do YBN dla KG JQT za " + Nazwa_Miesiaca(Miesiac->value()) + " 20" +
                          Dwie_Cyfry(stan.Rok_Ksiegowy);
    Eksport_Excel(stan, *DBGrid1);
}

// Closes the queries and drops the rows before the dialog ends; reject alone would leave the
// queries open.
void TForm91::BitBtn12Click()
{
    dm_.Zamknij_Zapytania();
    tabela_.clear();
    reject();
}

}  // namespace core
