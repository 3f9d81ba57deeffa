// The journals summary and the search by amount offscreen: opened from the ledger menu, the
// amount field's filter, Esc, the labels of what was listed, and runs that hold their controls
// or fail.
#include "ledger/tform37.h"
#include "ledger/tform40.h"
#include "ledger/tform41.h"

#include "core/modal_dialog.h"
#include "core/print_service.h"
#include "ledger/ledger_windows.h"
#include "ledger_views_fixture.h"
#include "platform/os/desktop_open.h"
#include "platform/text/text.h"
#include "test_support.h"
#include "layout_guard.h"

#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTableView>

namespace ledger_tests {
namespace {

namespace text = platform::text;
using ledger::TForm40;
using ledger::TForm41;

// Sends a key press with no release. sendEvent delivers synchronously and does not take ownership,
// so the event can live on the stack and its effect is complete when the call returns.
void Nacisnij(QWidget* w, int klawisz, const QString& tekst = {})
{
    QKeyEvent wcisniety(QEvent::KeyPress, klawisz, Qt::NoModifier, tekst);
    QApplication::sendEvent(w, &wcisniety);
}

// Looks a control up by object name at any depth, so renaming one in a window breaks these tests.
// A missing control is recorded with EXPECT, because ASSERT cannot be used in a function that
// returns a value; null then goes back to the caller.
template <class T>
T* Znajdz(QWidget& okno, const char* nazwa)
{
    T* w = okno.findChild<T*>(QString::fromUtf8(nazwa));
    EXPECT_NE(w, nullptr) << nazwa;
    return w;
}

using Okna = Baza_Widokow;

// Typed one character at a time because setText would bypass the key handling. From "12,355" the
// third decimal is dropped, leaving "12,35"; from "-7.5" the minus is dropped and the point
// becomes a comma, giving "7,5".
TEST_F(Okna, TheAmountFieldIsBehindTheAmountFilter)
{
    TForm40 okno(*kontekst);
    okno.show();
    tests::Sprawdz_Uklad_Okna(&okno);
    QLineEdit* kwota = okno.Kwota();
    EXPECT_EQ(kwota->text(), "0");
    kwota->clear();
    for (QChar c : QStringLiteral("12,355"))
        Nacisnij(kwota, Qt::Key_unknown, QString(c));
    EXPECT_EQ(kwota->text(), "12,35");
    kwota->clear();
    for (QChar c : QStringLiteral("-7.5"))
        Nacisnij(kwota, Qt::Key_unknown, QString(c));
    EXPECT_EQ(kwota->text(), "7,5");
}

TEST_F(Okna, SearchEscLabelsAndAnEmptyAmount)
{
    platform::os::Recorded_Desktop_Open otwarte;
    TForm40 okno(*kontekst);
    okno.show();
    tests::Sprawdz_Uklad_Okna(&okno);
    EXPECT_EQ(okno.focusWidget(), okno.Kwota());
    // Both ends of the range start at the fixture's month, 3; the test then moves the start back
    // to 1 to search January to March.
    EXPECT_EQ(okno.Od_Miesiaca()->value(), 3);
    EXPECT_EQ(okno.Do_Miesiaca()->value(), 3);
    okno.Kwota()->setText("150");
    okno.Od_Miesiaca()->setValue(1);
    Znajdz<QPushButton>(okno, "BitBtn1")->click();
    ASSERT_EQ(okno.Szukanie().Tabela().count(), 4);
    EXPECT_EQ(skrypt.Dzwieki(), std::vector<std::string>{"notify.wav"});

    // "0" or an empty field: nothing searched, the list stays, the focus on the amount.
    for (const char* pusta : {"0", ""}) {
        okno.Kwota()->setText(pusta);
        // The focus is put on the grid first, so that finding it on the amount afterwards proves
        // the refused search moved it there; click() itself does not move the focus.
        okno.Siatka()->setFocus();
        Znajdz<QPushButton>(okno, "BitBtn1")->click();
        EXPECT_EQ(okno.Szukanie().Tabela().count(), 4);
        EXPECT_EQ(okno.focusWidget(), okno.Kwota());
    }
    // Still the one sound of the first search: neither refused click played another.
    EXPECT_EQ(skrypt.Dzwieki().size(), 1u);

    // An amount typed after the search does not change the labels.
    okno.Kwota()->setText("200");
    core::Wydruki_Do_Plikow wydruki(tests::fresh_folder("szukanie_okno"));
    Znajdz<QPushButton>(okno, "BitBtn2")->click();
    ASSERT_EQ(wydruki.Wydruki().size(), 1u);
    EXPECT_EQ(wydruki.Wydruki()[0].szablon, "KgSzu");
    // The field has since held "0", nothing and "200"; the label keeps 150, the amount of the last
    // search that ran, so it always matches the four rows listed.
    EXPECT_EQ(wydruki.Wydruki()[0].parametry.at("kto"), "Poszukiwana kwota 150");

    // Esc after "&Start" focuses the amount, the second closes.
    okno.Siatka()->setFocus();
    Nacisnij(okno.Siatka(), Qt::Key_Escape);
    EXPECT_TRUE(okno.isVisible());
    EXPECT_EQ(okno.focusWidget(), okno.Kwota());
    Nacisnij(okno.Kwota(), Qt::Key_Escape);
    EXPECT_FALSE(okno.isVisible());
}

TEST_F(Okna, SummaryPrintsTheChoiceOfItsRun)
{
    TForm41 okno(*kontekst);
    okno.show();
    tests::Sprawdz_Uklad_Okna(&okno);
    EXPECT_EQ(okno.focusWidget(), okno.Start_Przycisk());
    EXPECT_TRUE(okno.Wybor(0)->isChecked());
    // With month 3 the second choice ends at the month before, II, and the third at the month
    // itself, III.
    EXPECT_EQ(okno.Wybor(1)->text(), "od m-ca I do m-ca II");
    EXPECT_EQ(okno.Wybor(2)->text(), "od m-ca I do m-ca III");
    okno.Ustaw_Rodzaj(ledger::Rodzaj_Zestawienia::Do_Biezacego);
    Znajdz<QPushButton>(okno, "BitBtn1")->click();
    // Eight rows: seven journal lines, the internal turnover among them, and the total.
    EXPECT_EQ(okno.Zestawienie().Tabela().count(), 8);
    // The choice is changed without a new run, so the table still holds January to March and the
    // printed period has to say so.
    okno.Ustaw_Rodzaj(ledger::Rodzaj_Zestawienia::Za_Miesiac);
    core::Wydruki_Do_Plikow wydruki(tests::fresh_folder("dzienniki_okno"));
    Znajdz<QPushButton>(okno, "BitBtn2")->click();
    ASSERT_EQ(wydruki.Wydruki().size(), 1u);
    EXPECT_EQ(wydruki.Wydruki()[0].parametry.at("od"), "od m-ca Styczeń do m-ca Marzec  2024");
}

// A run of either window: at every progress report its controls are disabled and Esc and close
// are ignored; afterwards "notify.wav" once (none with sounds off); a failed month-2 read shows
// the engine's error, empties the table, plays nothing and restores the working month.
TEST_F(Okna, RunsHoldTheirControlsAndFailuresLeaveNothing)
{
    // One window under test. The factory gives each loop a fresh window behind the common base;
    // the row counter casts back to the concrete class, which holds only because it is paired with
    // its own factory.
    struct Okno {
        const char* nazwa;
        std::function<std::unique_ptr<ledger::Okno_Z_Wybierakami>()> utworz;
        std::vector<const char*> kontrolki;
        std::function<int(ledger::Okno_Z_Wybierakami&)> wiersze;
    };
    // Both factories choose a range from January to March. It gives rows while the tables are
    // whole and takes in month 2, whose table is dropped for the second loop.
    const Okno okna[] = {
        {"TForm41",
         [this] {
             auto o = std::make_unique<TForm41>(*kontekst);
             o->Ustaw_Rodzaj(ledger::Rodzaj_Zestawienia::Do_Biezacego);
             return std::unique_ptr<ledger::Okno_Z_Wybierakami>(std::move(o));
         },
         {"BitBtn1", "BitBtn4", "RadioGroup1", "DBGrid1"},
         [](ledger::Okno_Z_Wybierakami& o) { return static_cast<TForm41&>(o).Zestawienie().Tabela().count(); }},
        {"TForm40",
         [this] {
             auto o = std::make_unique<TForm40>(*kontekst);
             o->Kwota()->setText("150");
             o->Od_Miesiaca()->setValue(1);
             return std::unique_ptr<ledger::Okno_Z_Wybierakami>(std::move(o));
         },
         {"BitBtn1", "BitBtn5", "Edit1", "SpinEdit1", "SpinEdit2", "CheckBox1", "DBGrid1"},
         [](ledger::Okno_Z_Wybierakami& o) { return static_cast<TForm40&>(o).Szukanie().Tabela().count(); }},
    };
    for (const Okno& o : okna) {
        SCOPED_TRACE(o.nazwa);
        // "N" leaves the sounds on and "T" turns them off; it is set for each window because the
        // end of the pass leaves "T" behind.
        stan.Obro = "N";
        auto okno = o.utworz();
        okno->show();
        tests::Sprawdz_Uklad_Okna(okno);
        skrypt.Wyczysc_Pokazane();
        int raporty = 0;
        // The lambda is called directly from the signal, so it runs inside the click below, while
        // the run is still under way. Esc and close() are tried at each report, and the visibility
        // check after the run shows that they had no effect.
        QObject::connect(okno.get(), &ledger::Okno_Z_Wybierakami::postep, [&] {
            ++raporty;
            for (const char* n : o.kontrolki)
                EXPECT_FALSE(Znajdz<QWidget>(*okno, n)->isEnabled()) << n;
            Nacisnij(okno.get(), Qt::Key_Escape);
            okno->close();
        });
        Znajdz<QPushButton>(*okno, "BitBtn1")->click();
        // Without at least one report the checks in the lambda would never have been made and the
        // test would pass for nothing.
        EXPECT_GT(raporty, 0);
        EXPECT_TRUE(okno->isVisible());
        EXPECT_GT(o.wiersze(*okno), 0);
        EXPECT_EQ(skrypt.Dzwieki(), std::vector<std::string>{"notify.wav"});
        for (const char* n : o.kontrolki)
            EXPECT_TRUE(Znajdz<QWidget>(*okno, n)->isEnabled()) << n;

        stan.Obro = "T";
        skrypt.Wyczysc_Pokazane();
        Znajdz<QPushButton>(*okno, "BitBtn1")->click();
        EXPECT_TRUE(skrypt.Dzwieki().empty());
        // done() ends the dialog directly, without depending on how many Esc presses the window
        // wants.
        okno->done(QDialog::Rejected);
    }
    // Dropped only after the first loop, since the successful runs of both windows read this
    // table.
    Wykonaj(*baza, "drop table FJ_ZAP2");
    for (const Okno& o : okna) {
        SCOPED_TRACE(o.nazwa);
        stan.Obro = "N";
        auto okno = o.utworz();
        okno->show();
        skrypt.Wyczysc_Pokazane();
        Znajdz<QPushButton>(*okno, "BitBtn1")->click();
        // No rows at all, although the tables of the other months in the range are still there: a
        // partial result must not stay on show.
        EXPECT_EQ(o.wiersze(*okno), 0);
        ASSERT_EQ(skrypt.Pokazane().size(), 1u);
        EXPECT_EQ(skrypt.Pokazane()[0].rodzaj, core::Rodzaj_Komunikatu::Blad_Bazy);
        // Only the table name is looked for, as the rest of the wording belongs to the database
        // engine.
        EXPECT_NE(skrypt.Pokazane()[0].tekst.find("FJ_ZAP2"), std::string::npos);
        EXPECT_TRUE(skrypt.Dzwieki().empty());
        EXPECT_EQ(stan.Miesiac_Roboczy, 3);
        okno->done(QDialog::Rejected);
    }
}

TEST_F(Okna, OpenedFromTheLedgerMenu)
{
    // The views are registered before a menu is built; each menu button is then expected to be
    // enabled.
    ledger::Zarejestruj_Okna_Ksiegi();
    struct Przypadek {
        ledger::Widok_Ksiegi widok;
        const char* tryb;
        std::vector<const char*> kontrolki;
        // The search takes two presses even when nothing has been searched yet, the summary one.
        int esc;  // presses that close the window
    };
    const Przypadek przypadki[] = {
        {ledger::Widok_Ksiegi::Dzienniki, "B", {"RadioGroup1", "DBGrid1", "DBNavigator1", "ProgressBar1", "BitBtn1",
                                                "BitBtn2", "BitBtn3", "BitBtn4"}, 1},
        {ledger::Widok_Ksiegi::Dzienniki, "P", {"RadioGroup1", "BitBtn1"}, 1},
        {ledger::Widok_Ksiegi::Poszukiwanie, "B", {"Edit1", "SpinEdit1", "SpinEdit2", "CheckBox1", "RadioGroup1",
                                                   "CheckBox2", "DBGrid1", "DBNavigator1", "ProgressBar1", "BitBtn1",
                                                   "BitBtn2", "BitBtn3", "BitBtn4", "BitBtn5"}, 2},
    };
    for (const auto& p : przypadki) {
        SCOPED_TRACE(p.tryb);
        stan.Tryb_Ksiegi = p.tryb;
        ledger::TForm37 menu(*kontekst);
        menu.show();
        tests::Sprawdz_Uklad_Okna(&menu);
        QPushButton* przycisk = menu.Przycisk(p.widok);
        ASSERT_TRUE(przycisk->isEnabled());
        int okna = 0;
        {
            // Hands the dialog to this lambda instead of a blocking modal loop, until the inner
            // block ends. The lambda shows the window itself, since focus and visibility are
            // checked on it.
            core::Przechwytywanie_Okien przechwyt([&](QDialog& d) {
                ++okna;
                d.show();
                for (const char* n : p.kontrolki)
                    Znajdz<QWidget>(d, n);
                // No run has been started, so the progress bar has to be hidden.
                EXPECT_FALSE(Znajdz<QWidget>(d, "ProgressBar1")->isVisible());
                const std::string tytul = d.windowTitle().toStdString();
                EXPECT_TRUE(tytul.ends_with("Marzec 2024")) << tytul;
                for (int i = 0; i < p.esc; ++i) {
                    EXPECT_TRUE(d.isVisible());
                    // The target is looked up again for each press because the first Esc may move
                    // the focus; with no focused control the dialog gets the key.
                    Nacisnij(d.focusWidget() ? d.focusWidget() : &d, Qt::Key_Escape);
                }
                EXPECT_FALSE(d.isVisible());
                return int(QDialog::Rejected);
            });
            przycisk->click();
        }
        // Shows that the click opened exactly one window, and so that the checks in the lambda did
        // run.
        EXPECT_EQ(okna, 1);
        EXPECT_TRUE(menu.isVisible());
    }
    // The registrations are not tied to an object of this test, so they are taken out by hand to
    // keep them from later tests.
    ledger::Usun_Widok_Ksiegi(ledger::Widok_Ksiegi::Dzienniki);
    ledger::Usun_Widok_Ksiegi(ledger::Widok_Ksiegi::Poszukiwanie);
    ledger::Usun_Widok_Ksiegi(ledger::Widok_Ksiegi::Wydruk_Zapisow);
}

}  // namespace
}  // namespace ledger_tests
