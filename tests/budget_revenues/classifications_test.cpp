// The two budget classifications, expenditures (TForm15/TForm16 over FJ_BWYD) and revenues
// (TForm18/TForm19 over FJ_BDOC), run through the same cases on a started program over a fresh
// embedded database: new rows, edits with the group sum, deletion, the books-closed rule, the
// plan copy, the picker side, prints and exports, and the windows offscreen. The revenue runs
// load the expenditure rows into FJ_BDOC, so the same keys serve both.
#include "budget_expenditures/budget_expenditures_windows.h"
#include "budget_expenditures/classification.h"
#include "budget_expenditures/classification_editor.h"
#include "budget_expenditures/classification_window.h"
#include "budget_revenues/budget_revenues_windows.h"
#include "budget_revenues/revenue_classification.h"
#include "classification_fixture.h"
#include "core/dictionary_menu.h"
#include "core/dictionary_navigator.h"
#include "core/print_service.h"
#include "core/tform2.h"
#include "layout_guard.h"
#include "platform/os/desktop_open.h"
#include "platform/spreadsheet/xlsx_reader.h"
#include "platform/text/text.h"
#include "test_support.h"
#include "window_helpers.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QToolButton>

#include <gtest/gtest.h>

namespace be = budget_expenditures;
namespace txt = platform::text;

namespace {

using tests::Jako;
using tests::Klucz_Biezacy;
using tests::Okna;
using tests::Stan_Na;

// One case of the suite. The configuration is held as a function pointer, so it is fetched when a
// test calls K() and not while the test cases are being registered. slowo is the inflected word
// that the editor title and the copy message contain.
struct Strona {
    const char* nazwa;
    const be::Konfiguracja_Klasyfikacji& (*konfiguracja)();
    bool dochody;
    std::string slowo;  // "Wydatków" / "Dochodów"
};

// GoogleTest prints the parameter through this operator when a case fails; without it the struct
// would appear as raw bytes. It has to stay in the namespace of Strona to be found by
// argument-dependent lookup.
std::ostream& operator<<(std::ostream& o, const Strona& s)
{
    return o << s.nazwa;
}

// The budget windows as the picker sees them: each callback reads chapter, paragraph and position.
struct Okno_Budzetowe : tests::Wywolujacy_Testowy {
    // The order of pola fixes the order of the values in a recorded call: row 01-4210-02 is
    // recorded as "Wykonaj_WYD 01 4210 02". The picker cases compare that whole string.
    Okno_Budzetowe() { pola = {"ROZDZ", "PARAG", "ANAL"}; }
    void Wykonaj_WYD() override { Czytaj("Wykonaj_WYD"); }
    void Wykonaj_WYD_Plan() override { Czytaj("Wykonaj_WYD_Plan"); }
    void Wykonaj_Doc() override { Czytaj("Wykonaj_Doc"); }
};

// The twelve amount columns of March, the working month of these tests: two BIL columns and groups
// 0 to 9. The digit after GR is the month and the last one is the group, so GR38 is group 8 of
// March.
const char* const Kwoty_Marca[] = {"BIL_WN3", "BIL_MA3", "GR30", "GR31", "GR32", "GR33",
                                   "GR34",    "GR35",    "GR36", "GR37", "GR38", "GR39"};

// Each TEST_P below runs twice, once per Strona. Expectations therefore come from K(), T() and
// GetParam(), and a branch on dochody marks the places where the two classifications really
// differ.
class Klasyfikacje : public tests::Klasyfikacje_Baza, public ::testing::WithParamInterface<Strona> {
protected:
    void SetUp() override
    {
        // The base set-up goes first because the steps after it work on its database. The revenue
        // table is filled from the expenditure rows before a window reads it.
        Klasyfikacje_Baza::SetUp();
        if (GetParam().dochody)
            Wydatki_Do_Dochodow();
        // Both sets of windows are registered whichever side is under test: the menu test expects
        // both dictionary buttons enabled, and the picker test looks up its opener by dictionary.
        be::Zarejestruj_Okna_Wydatkow();
        budget_revenues::Zarejestruj_Okna_Dochodow();
    }

    const be::Konfiguracja_Klasyfikacji& K() const { return GetParam().konfiguracja(); }
    std::string T() const { return K().tabela; }
    // The log line expected for one saved row. Edits, new rows and the plan copy are all checked
    // against it, the copy with one such line per row.
    std::string Zapis(const std::string& klucz) const { return "Zapis pozycji [" + klucz + "] " + K().w_klasyfikacji; }

    std::unique_ptr<be::Okno_Klasyfikacji> Okno()
    {
        // The window is really shown, not just built, because the plan copy test looks at
        // isVisible() of the progress bar, and Qt reports a child as visible only while its
        // ancestors are.
        auto f = std::make_unique<be::Okno_Klasyfikacji>(*dm, K());
        f->show();
        return f;
    }
};

// The last argument turns nazwa into the test name suffix, such as ".../dochody". GoogleTest
// requires these suffixes to be unique and made of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Obie, Klasyfikacje,
                         ::testing::Values(Strona{"wydatki", &be::Konfiguracja_Wydatkow, false, "Wydatków"},
                                           Strona{"dochody", &budget_revenues::Konfiguracja_Dochodow, true, "Dochodów"}),
                         [](const auto& i) { return std::string(i.param.nazwa); });

// Insert starts a new pending row and Return opens the editor on it. The editor's script must be
// queued in Okna beforehand, since the second key press does not return until the dialog has
// ended.
void Wstaw_I_Edytuj(be::Okno_Klasyfikacji& f)
{
    tests::Nacisnij(f.Siatka(), Qt::Key_Insert);
    tests::Nacisnij(f.Siatka(), Qt::Key_Return);
}

// ---- New rows -----------------------------------------------------------------------------------------

TEST_P(Klasyfikacje, NewRowsKeepTheirTextsOnlyAndRefusalsKeepTheEditorOpen)
{
    auto f = Okno();
    tests::Sprawdz_Uklad_Okna(f.get());
    auto& l = f->Lista();
    ASSERT_TRUE(Stan_Na(l, "01-4210-02"));
    // Snapshot taken before four failed attempts: a cancel, a blank chapter, a blank position and
    // a duplicate key. One comparison after the last of them covers the lot.
    const auto przed = Zawartosc(T());
    bool zostal = false;

    {
        Okna okna;
        // The false argument leaves the editor by cancelling instead of accepting. The pending row
        // must then disappear, with the cursor back on 01-4210-02.
        okna.Potem(tests::Edytor({{"ROZDZ", "09"}}, false));
        Wstaw_I_Edytuj(*f);
        EXPECT_TRUE(okna.Wszystkie_Uzyte());
    }
    EXPECT_EQ(Klucz_Biezacy(l), "01-4210-02") << "cancelled: back where it was";
    EXPECT_FALSE(l.Nowa_Pozycja);

    {
        Okna okna;
        // A single space counts as empty. Chapter and paragraph are both blank here, yet one
        // message about the chapter is expected, so checking stops at the first bad field.
        okna.Potem(tests::Edytor({{"ROZDZ", " "}, {"PARAG", ""}, {"ANAL", "01"}}, true, &zostal));
        Wstaw_I_Edytuj(*f);
    }
    EXPECT_TRUE(zostal);
    EXPECT_EQ(skrypt.Teksty(), std::vector<std::string>{"Pole Rozdział nie może być puste !!! ..."});
    skrypt.Wyczysc_Pokazane();
    {
        Okna okna;
        okna.Potem(tests::Edytor({{"ROZDZ", "05"}, {"PARAG", "4010"}, {"ANAL", " "}}, true, &zostal));
        Wstaw_I_Edytuj(*f);
    }
    EXPECT_EQ(skrypt.Teksty(), std::vector<std::string>{"Pole Pozycja nie może być puste !!! ..."});
    skrypt.Wyczysc_Pokazane();

    {
        Okna okna;
        // Key 01-4210-01 already exists. The fields pass the editor's own checks and the refusal
        // comes from the database, hence the expected message kind Blad_Bazy and not a text about
        // a field.
        okna.Potem(tests::Edytor({{"ROZDZ", "01"}, {"PARAG", "4210"}, {"ANAL", "01"}, {"NAZWA2", "Druga"}}, true, &zostal));
        Wstaw_I_Edytuj(*f);
    }
    EXPECT_TRUE(zostal) << "a duplicate key keeps the editor on what was typed";
    ASSERT_EQ(skrypt.Pokazane().size(), 1u);
    EXPECT_EQ(skrypt.Pokazane()[0].rodzaj, core::Rodzaj_Komunikatu::Blad_Bazy);
    skrypt.Wyczysc_Pokazane();
    EXPECT_EQ(Zawartosc(T()), przed);
    EXPECT_FALSE(Log_Istnieje());

    Okna okna;
    okna.Potem([&](QDialog& okno) {
        auto& e = Jako<be::Edytor_Klasyfikacji>(okno);
        e.show();
        tests::Sprawdz_Uklad_Okna(&e);
        EXPECT_EQ(e.objectName().toStdString(), K().nazwa_edytora);
        EXPECT_EQ(e.windowTitle().toStdString(), K().tytul_edytora);
        // DBEdit7 to DBEdit18 are the twelve March amounts: BIL_WN3 first, then GR30 to GR39, then
        // BIL_MA3. The null test comes first so that a missing edit fails the expectation instead
        // of crashing.
        for (int n = 7; n <= 18; ++n) {
            auto* pole = e.findChild<QLineEdit*>(QString("DBEdit%1").arg(n));
            EXPECT_TRUE(pole && !pole->isEnabled()) << "amounts are not typed for a new row: DBEdit" << n;
        }
        // tests::Edytor returns a callable, which is run at once on the open dialog. That lets the
        // layout and the disabled fields be checked before the same dialog is filled in and
        // accepted.
        return tests::Edytor({{"ROZDZ", "03"},
                              {"PARAG", "4300"},
                              {"ANAL", "01"},
                              {"NAZWA1", "Zakup usług"},
                              {"NAZWA2", "Usługi nowe"},
                              {"KONTO", "75023"}})(okno);
    });
    Wstaw_I_Edytuj(*f);
    EXPECT_TRUE(okna.Wszystkie_Uzyte());
    EXPECT_EQ(Klucz_Biezacy(l), "03-4300-01");
    EXPECT_EQ(Pole("select NAZWA2 from " + T() + " where ROZDZ = '03'"), "Usługi nowe");
    // A new row holds NULL amounts, not zeros. This matters later: the editor shows NULL as an
    // empty field and refuses to save a row whose groups are empty.
    for (const char* k : Kwoty_Marca)
        EXPECT_EQ(Kwota(T(), "03-4300-01", k), "NULL") << k;
    // coalesce yields its first non-NULL argument, so the row would be counted if even one of the
    // four columns held a value. They sample January and December: GR10 is month 1 group 0, GR129
    // is month 12 group 9.
    EXPECT_EQ(Pole("select count(*) from " + T() + " where ROZDZ = '03' and coalesce(BIL_WN1, BIL_MA12, GR10, GR129) "
                   "is not null"),
              "0");
    // One line for adding and one for saving, both from the successful attempt. The refused and
    // cancelled attempts leave no trace in the log.
    EXPECT_EQ(Log(), Linie({"Dodanie nowej pozycji " + K().w_klasyfikacji, Zapis("03-4300-01")}));
}

// ---- Edits and the group sum -------------------------------------------------------------------------

TEST_P(Klasyfikacje, EditSavesThePlanAsTheExactSumOfTheGroups)
{
    auto f = Okno();
    auto& l = f->Lista();
    ASSERT_TRUE(Stan_Na(l, "01-4210-01"));
    // GR38 is left out on purpose: it already holds 5.00 and must still be counted. The sum is 600
    // + 400.50 + 5.00 = 1005.50, so the 1234 typed into BIL_WN3 has to be replaced. The editor
    // takes a decimal comma, while the database text uses a point.
    std::map<std::string, std::string> wpisz = {{"GR30", "600"}, {"GR31", "400,50"}, {"BIL_WN3", "1234"}};
    // The remaining groups need an explicit zero, because an empty group is refused as not being a
    // number.
    for (const char* g : {"GR32", "GR33", "GR34", "GR35", "GR36", "GR37", "GR39"})
        wpisz[g] = "0";

    Okna okna;
    okna.Potem([&](QDialog& okno) {
        auto& e = Jako<be::Edytor_Klasyfikacji>(okno);
        e.show();
        tests::Sprawdz_Uklad_Okna(&e);
        EXPECT_EQ(e.Tytul()->text().toStdString(), "Plan " + GetParam().slowo + " Budżetowych na miesiąc Marzec 2024");
        EXPECT_EQ(e.Pole("BIL_WN3")->objectName().toStdString(), "DBEdit7");
        EXPECT_EQ(e.Pole("GR30")->objectName().toStdString(), "DBEdit8");
        EXPECT_EQ(e.Pole("GR39")->objectName().toStdString(), "DBEdit17");
        EXPECT_EQ(e.Pole("BIL_MA3")->objectName().toStdString(), "DBEdit18");
        EXPECT_EQ(e.Pole("BIL_WN3")->text().toStdString(), "999,99");
        EXPECT_EQ(e.Pole("GR38")->text().toStdString(), "5,00");
        EXPECT_EQ(e.Pole("GR30")->text().toStdString(), "") << "a NULL amount is an empty edit";
        for (const auto& [k, v] : wpisz)
            e.Pole(k)->setText(QString::fromStdString(v));
        // The button adds up the groups as currently typed and writes the result into the BIL_WN3
        // field, turning 1234 into 1005,50. The editor stays open and the table is not touched.
        e.Przycisk_Sumuj()->click();
        EXPECT_EQ(e.Pole("BIL_WN3")->text().toStdString(), "1005,50");
        EXPECT_TRUE(e.isVisible());
        // One unreadable group stops the summing: the old total stays, the message names group 3
        // and the focus moves to that field. A partial sum is not shown.
        e.Pole("GR33")->setText("abc");
        e.Przycisk_Sumuj()->click();
        EXPECT_EQ(e.Pole("BIL_WN3")->text().toStdString(), "1005,50") << "unchanged";
        EXPECT_EQ(e.focusWidget(), e.Pole("GR33"));
        e.Przycisk_Anuluj()->click();
        return e.result();
    });
    tests::Nacisnij(f->Siatka(), Qt::Key_Return);
    EXPECT_EQ(skrypt.Teksty(), std::vector<std::string>{"Pole Grupa 3 musi być liczbą !!! ..."});
    // The dialog was cancelled after a successful sum, so the stored amount must still be the
    // original one.
    EXPECT_EQ(Kwota(T(), "01-4210-01", "BIL_WN3"), "999.99") << "\"&Sumuj\" saves nothing";
    EXPECT_FALSE(Log_Istnieje());
    skrypt.Wyczysc_Pokazane();

    // The same values again, this time accepted without pressing the sum button. Saving works out
    // the total by itself, so 1005.50 is stored and not the typed 1234.
    okna.Potem(tests::Edytor(wpisz));
    tests::Nacisnij(f->Siatka(), Qt::Key_Return);
    // The streamed text is evaluated only when the expectation fails, and then there is a message
    // for front() to read.
    EXPECT_TRUE(skrypt.Pokazane().empty()) << skrypt.Teksty().front();
    // Besides the typed values, the list checks what must not move: the untouched GR38, the NULL
    // in BIL_MA3, and the amounts of February and April.
    const std::pair<const char*, const char*> po[] = {
        {"BIL_WN3", "1005.50"}, {"GR30", "600.00"},  {"GR31", "400.50"},  {"GR32", "0.00"},
        {"GR38", "5.00"},       {"GR39", "0.00"},    {"BIL_MA3", "NULL"}, {"BIL_WN2", "1000.00"},
        {"GR20", "600.00"},     {"BIL_WN4", "77.00"},
    };
    for (const auto& [k, v] : po)
        EXPECT_EQ(Kwota(T(), "01-4210-01", k), v) << k;
    EXPECT_EQ(Klucz_Biezacy(l), "01-4210-01");
    EXPECT_EQ(Log(), Linie({Zapis("01-4210-01")}));

    // A row with NULL groups: the first empty group is named and has the focus.
    ASSERT_TRUE(Stan_Na(l, "01-4300-01"));
    const auto przed = Zawartosc(T());
    // Only the name is changed, but the row's groups are NULL and therefore empty in the editor.
    // The refusal applies to the whole row, so the new name is not saved either.
    okna.Potem([&](QDialog& okno) {
        auto& e = Jako<be::Edytor_Klasyfikacji>(okno);
        e.show();
        e.Pole("NAZWA2")->setText("Zmienione");
        e.Przycisk_OK()->click();
        EXPECT_TRUE(e.isVisible());
        EXPECT_EQ(e.focusWidget(), e.Pole("GR30"));
        e.Przycisk_Anuluj()->click();
        return e.result();
    });
    skrypt.Wyczysc_Pokazane();
    tests::Nacisnij(f->Siatka(), Qt::Key_Return);
    EXPECT_EQ(skrypt.Teksty(), std::vector<std::string>{"Pole Grupa 0 musi być liczbą !!! ..."});
    EXPECT_EQ(Zawartosc(T()), przed);
    EXPECT_EQ(Log(), Linie({Zapis("01-4210-01")}));
}

// ---- Deletion, the navigator and the books-closed rule ---------------------------------------------------

TEST_P(Klasyfikacje, DeletionAsksFirstAndTheNavigatorSaveChecksTheKey)
{
    auto f = Okno();
    auto& l = f->Lista();
    // The keys before deletion serve twice: unchanged after the answer No, and with one key
    // removed after the answer Yes.
    const auto klucze = Klucze(T());
    ASSERT_TRUE(Stan_Na(l, "01-4300-01"));
    skrypt.Nie();
    tests::Nacisnij(f->Siatka(), Qt::Key_Delete);
    ASSERT_EQ(skrypt.Pokazane().size(), 1u);
    EXPECT_EQ(skrypt.Pokazane()[0].tekst, "Czy napewno wykasować daną pozycję ?");
    EXPECT_EQ(skrypt.Pokazane()[0].tytul, "Ważne Pytanie");
    EXPECT_EQ(Klucze(T()), klucze);
    EXPECT_FALSE(Log_Istnieje());

    skrypt.Tak();
    tests::Nacisnij(f->Siatka(), Qt::Key_Delete);
    auto bez = klucze;
    std::erase(bez, "01-4300-01");
    EXPECT_EQ(Klucze(T()), bez);
    // After a deletion the cursor goes to the row that followed the deleted one, here from
    // 01-4300-01 to 02-4010-01.
    EXPECT_EQ(Klucz_Biezacy(l), "02-4010-01");
    EXPECT_EQ(Log(), Linie({"Usunięcie pozycji [01-4300-01] " + K().w_klasyfikacji}));

    skrypt.Wyczysc_Pokazane();
    // The navigator adds and saves without the editor, so the key check has to work on this path
    // too. The refused row is dropped as well: nothing is pending afterwards and the table keeps
    // its keys.
    f->Nawigator()->Przycisk(core::Akcja_Nawigatora::Dodaj)->click();
    EXPECT_TRUE(l.Oczekuje());
    f->Nawigator()->Przycisk(core::Akcja_Nawigatora::Zapisz)->click();
    EXPECT_EQ(skrypt.Teksty(), std::vector<std::string>{"Pole Rozdział nie może być puste !!! ..."});
    EXPECT_EQ(Klucze(T()), bez);
    EXPECT_FALSE(l.Oczekuje());
}

TEST_P(Klasyfikacje, BooksClosedRefuseChangesButSearchPrintExportsAndCopyWork)
{
    // The closing date lies after the working month, March 2024, which closes the books for it.
    // The blanks around the date must not stop it from being recognised. It is set before the
    // window opens because the navigator is already hidden on opening.
    dm->Stan().Setup.d2 = " 2024-12-31 ";
    // These two objects collect opened files and prints for the counts below, so they must exist
    // before the first print or export button is clicked.
    platform::os::Recorded_Desktop_Open otwarte;
    core::Wydruki_Do_Plikow wydruki(tests::fresh_folder("zamkniete"));
    const auto przed = Zawartosc(T());
    auto f = Okno();
    EXPECT_TRUE(f->Nawigator()->isHidden());
    auto& l = f->Lista();
    ASSERT_TRUE(Stan_Na(l, "01-4300-01"));
    // Three ways to change a row follow: the Delete key, a direct call of Usun() and an accepted
    // edit. Each gives the same closing message, hence the vector of three equal texts.
    tests::Nacisnij(f->Siatka(), Qt::Key_Delete);
    EXPECT_FALSE(l.Usun());
    // Starts as true so that the expected false can only come from the editor script.
    bool zostal = true;
    {
        Okna okna;
        // This row has NULL groups, which would normally bring the message about group 0. Getting
        // the closing message instead shows that the closed books are checked first.
        okna.Potem(tests::Edytor({{"NAZWA2", "Zmiana"}}, true, &zostal));
        tests::Nacisnij(f->Siatka(), Qt::Key_Return);
    }
    EXPECT_FALSE(zostal) << "the refusal closes the editor";
    EXPECT_EQ(skrypt.Teksty(), std::vector<std::string>(3, tests::Komunikat_Zamkniecia));
    EXPECT_EQ(Zawartosc(T()), przed);

    skrypt.Wyczysc_Pokazane();
    // BitBtn1 prints, while BitBtn3 and BitBtn9 each export a workbook: one print and two opened
    // files, with no message shown.
    f->Przycisk("BitBtn1")->click();
    f->Przycisk("BitBtn3")->click();
    f->Przycisk("BitBtn9")->click();
    EXPECT_EQ(wydruki.Wydruki().size(), 1u);
    EXPECT_EQ(otwarte.opened().size(), 2u);
    EXPECT_TRUE(skrypt.Pokazane().empty()) << skrypt.Teksty().front();
    skrypt.Tak();
    f->Przycisk("BitBtn4")->click();
    EXPECT_EQ(skrypt.Teksty().back(), K().komunikat_kopii);
    // The plan copy is exempt from the closing rule: March takes the 1000.00 of February in place
    // of 999.99.
    EXPECT_EQ(Kwota(T(), "01-4210-01", "BIL_WN3"), "1000.00");
}

// ---- Plan copy ----------------------------------------------------------------------------------------

TEST_P(Klasyfikacje, PlanCopyCarriesTheMonthBeforeIntoTheWorkingMonthInOneCommit)
{
    auto f = Okno();
    auto& l = f->Lista();
    ASSERT_TRUE(Stan_Na(l, "01-4300-01"));
    std::vector<int> kroki;
    bool przyciski_wylaczone = true;
    // Changes of the bar's value are recorded only while the bar is visible, so setting it up or
    // resetting it while hidden does not count as a step of the copy.
    QObject::connect(f->Postep(), &QProgressBar::valueChanged, [&](int v) {
        if (!f->Postep()->isVisible())
            return;
        kroki.push_back(v);
        // The flag accumulates over the steps: a single step with one of these buttons enabled
        // turns it false for good. With no steps it would stay true, which is why kroki is also
        // checked for being non-empty.
        przyciski_wylaczone = przyciski_wylaczone && !f->Przycisk("BitBtn4")->isEnabled() &&
                              !f->Przycisk("BitBtn12")->isEnabled() && !f->Przycisk("BitBtn1")->isEnabled();
    });
    const std::string pytanie = K().pytanie_kopii;
    // The callback runs while the question is on screen. March still holds 999.99 then, so nothing
    // is written before the answer.
    skrypt.Tak([&] { EXPECT_EQ(Kwota(T(), "01-4210-01", "BIL_WN3"), "999.99") << "asked first"; });
    f->Przycisk("BitBtn4")->click();

    ASSERT_EQ(skrypt.Pokazane().size(), 2u) << skrypt.Teksty().back();
    EXPECT_EQ(skrypt.Pokazane()[0].tekst, pytanie);
    EXPECT_EQ(skrypt.Pokazane()[0].tytul, "Pytanie");
    EXPECT_EQ(skrypt.Pokazane()[1].tekst, "Kopiowanie Planu Budżetowego " + GetParam().slowo +
                                              " zakończone pomyślnie ... ");
    EXPECT_FALSE(kroki.empty());
    EXPECT_TRUE(przyciski_wylaczone) << "the window's buttons are disabled during the copy";
    EXPECT_TRUE(f->Postep()->isHidden());
    EXPECT_TRUE(f->Przycisk("BitBtn4")->isEnabled());
    EXPECT_EQ(Klucz_Biezacy(l), "01-4300-01");

    // Seen by another attachment at once: the copy committed.
    std::map<std::string, std::map<std::string, std::string>> oczekiwane = {
        {"01-4210-01", {{"BIL_WN3", "1000.00"}, {"BIL_MA3", "150.00"}, {"GR30", "600.00"}, {"GR31", "400.00"}}},
        {"01-4210-02", {{"BIL_WN3", "300.00"}, {"GR39", "300.00"}}},
        {"01-4300-01", {}},
        {"02-4010-01", {}},
    };
    // The revenue table has one row more than the expenditure rows loaded into it, with amounts in
    // groups 8 and 9.
    if (GetParam().dochody)
        oczekiwane["01-0830-01"] = {{"GR38", "10.00"}, {"GR39", "20.00"}};
    for (const auto& [klucz, kwoty] : oczekiwane)
        for (const char* k : Kwoty_Marca) {
            const auto it = kwoty.find(k);
            EXPECT_EQ(Kwota(T(), klucz, k), it == kwoty.end() ? "0.00" : it->second) << klucz << " " << k;
        }
    // The neighbouring months stay as they were: April is not overwritten and February is only
    // read. A NULL in February remains NULL there even though it arrives in March as 0.00.
    EXPECT_EQ(Kwota(T(), "01-4210-01", "BIL_WN4"), "77.00");
    EXPECT_EQ(Kwota(T(), "01-4210-01", "BIL_WN2"), "1000.00");
    EXPECT_EQ(Kwota(T(), "01-4210-01", "GR20"), "600.00");
    EXPECT_EQ(Kwota(T(), "01-4300-01", "BIL_WN2"), "NULL");
    std::vector<std::string> linie;
    // The log gets a save line for every row, including those whose copied amounts are all zero.
    for (const auto& k : Klucze(T()))
        linie.push_back(Zapis(k));
    EXPECT_EQ(Log(), Linie(linie));
}

TEST_P(Klasyfikacje, PlanCopyChangesNothingWithoutYesASourceMonthOrACommit)
{
    auto f = Okno();
    const auto przed = Zawartosc(T());
    skrypt.Nie();
    f->Kopiuj_Plan();
    EXPECT_EQ(skrypt.Teksty(), std::vector<std::string>{K().pytanie_kopii});
    EXPECT_EQ(Zawartosc(T()), przed);

    // With month 1 the source would be month 0, which has no columns, and month 0 is no working
    // month at all. In both cases the message is the single thing shown, so the question is not
    // even asked.
    for (int m : {1, 0}) {
        SCOPED_TRACE(m);
        skrypt.Wyczysc_Pokazane();
        dm->Stan().Miesiac_Roboczy = m;
        f->Kopiuj_Plan();
        EXPECT_EQ(skrypt.Teksty(), std::vector<std::string>{std::string(be::Komunikat_Bez_Miesiaca_Zrodla)});
        EXPECT_EQ(Zawartosc(T()), przed);
    }
    // Month 3 is needed again, or the database refusal below would not be reached.
    dm->Stan().Miesiac_Roboczy = 3;

    // A row the database refuses: every row stays as it was, no success, no log line.
    tests::Wykonaj(*druga, "create exception E_ODMOWA_TESTU 'Odmowa zapisu w teście'");
    // The trigger refuses chapter 02 alone, so the rows of chapter 01 could be updated. Finding
    // them unchanged too shows that the copy is one transaction, rolled back as a whole.
    tests::Wykonaj(*druga, "create trigger T_ODMOWA_TESTU for " + T() +
                               " before update as begin if (old.ROZDZ = '02') then exception E_ODMOWA_TESTU; end");
    skrypt.Wyczysc_Pokazane();
    skrypt.Tak();
    f->Przycisk("BitBtn4")->click();
    ASSERT_EQ(skrypt.Pokazane().size(), 2u);
    EXPECT_EQ(skrypt.Pokazane()[1].rodzaj, core::Rodzaj_Komunikatu::Blad_Bazy);
    EXPECT_NE(skrypt.Pokazane()[1].tekst.find("Odmowa zapisu w teście"), std::string::npos) << skrypt.Pokazane()[1].tekst;
    EXPECT_EQ(Zawartosc(T()), przed);
    EXPECT_FALSE(Log_Istnieje());
    EXPECT_TRUE(f->Postep()->isHidden());
}

// ---- Picker -------------------------------------------------------------------------------------------

TEST_P(Klasyfikacje, PickerCallsTheCallbackOfTheCallersNumberAndEndsAtZero)
{
    const core::Slownik slownik = K().wybor;
    enum class Jak { OK, Wyjscie, Esc };
    // One picker case: the caller's number, the way the window is left, the callback expected, and
    // the expected fokus of the caller, which is 1 when the window is left without a choice.
    struct P {
        int numer;
        Jak jak;
        std::string wybrane;  // empty: no callback
        int fokus;
    };
    std::vector<P> przypadki;
    if (!GetParam().dochody) {
        for (int n : {45, 46, 47, 51, 52, 53, 76, 77})
            przypadki.push_back({n, Jak::OK, "Wykonaj_WYD 01 4210 02", 0});
        przypadki.push_back({45, Jak::Wyjscie, "", 1});
        przypadki.push_back({46, Jak::Esc, "", 1});
        // Number 95 differs from the rest: its callback runs with the current row however the
        // window is closed, even by Escape, and fokus stays 0.
        przypadki.push_back({95, Jak::OK, "Wykonaj_WYD_Plan 01 4210 02", 0});
        przypadki.push_back({95, Jak::Wyjscie, "Wykonaj_WYD_Plan 01 4210 02", 0});
        przypadki.push_back({95, Jak::Esc, "Wykonaj_WYD_Plan 01 4210 02", 0});
        // 49 belongs to the revenue side, just as 45 in the other branch belongs to the
        // expenditures. O&K then closes the window without a callback, and fokus stays 0 as well.
        przypadki.push_back({49, Jak::OK, "", 0});
    } else {
        for (int n : {49, 50})
            przypadki.push_back({n, Jak::OK, "Wykonaj_Doc 01 4210 02", 0});
        przypadki.push_back({49, Jak::Esc, "", 1});
        przypadki.push_back({50, Jak::Wyjscie, "", 1});
        przypadki.push_back({45, Jak::OK, "", 0});
    }
    przypadki.push_back({12, Jak::OK, "", 0});
    for (const auto& p : przypadki) {
        SCOPED_TRACE(std::to_string(p.numer) + " " + std::to_string(int(p.jak)));
        // A fresh caller for each case, so that wybrane and fokus start empty and show this case
        // alone.
        Okno_Budzetowe wywolujacy;
        Okna okna;
        bool zamkniete = false;
        okna.Potem([&](QDialog& okno) {
            auto& f = Jako<be::Okno_Klasyfikacji>(okno);
            f.show();
            EXPECT_EQ(f.objectName().toStdString(), K().nazwa_okna);
            EXPECT_FALSE(f.Przycisk("BitBtn6")->isHidden()) << "O&K in picker mode";
            // The additional revenue row 01-0830-01 sorts before 01-4210-01, so the first row
            // differs between the two sides.
            EXPECT_EQ(Klucz_Biezacy(f.Lista()), GetParam().dochody ? "01-0830-01" : "01-4210-01")
                << "opens on the first row";
            // Moving off the first row makes the expected key 01-4210-02 prove that the callback
            // reads the current row and not the one the window opened on.
            EXPECT_TRUE(Stan_Na(f.Lista(), "01-4210-02"));
            switch (p.jak) {
            case Jak::OK: f.Przycisk("BitBtn6")->click(); break;
            case Jak::Wyjscie: f.Przycisk("BitBtn12")->click(); break;
            case Jak::Esc: tests::Nacisnij(f.Siatka(), Qt::Key_Escape); break;
            }
            // The state is noted before the forced reject(), so a window that failed to close
            // still fails the test instead of blocking it.
            zamkniete = !f.isVisible();
            if (!zamkniete)
                f.reject();  // never leave the test in the window
            return f.result();
        });
        // The opener is looked up by dictionary, which relies on the registration done in SetUp.
        // The caller's number and the picker mode apply while the window is open and must both be
        // cleared afterwards.
        core::Otworz_Wybierak(dm->Stan(), p.numer, wywolujacy,
                              [&] { (*core::Otwieracz_Wybieraka(slownik))(*dm, nullptr); });
        EXPECT_TRUE(okna.Wszystkie_Uzyte());
        EXPECT_EQ(wywolujacy.wybrane, p.wybrane.empty() ? std::vector<std::string>{} : std::vector{p.wybrane});
        EXPECT_EQ(wywolujacy.fokus, p.fokus);
        EXPECT_TRUE(zamkniete) << "O&K closes whether a callback served the number or not";
        EXPECT_EQ(dm->Stan().Nr_Wywolujacego, 0);
        EXPECT_FALSE(dm->Stan().Tryb_Wyboru);
        EXPECT_TRUE(skrypt.Pokazane().empty()) << skrypt.Teksty().front();
    }
}

TEST_P(Klasyfikacje, FromTheDictionaryMenuThereIsNoOkAndEscapeClosesOnlyTheDictionary)
{
    core::TForm2 menu(*dm);
    menu.show();
    // The revenue dictionary sits behind BitBtn5 and the expenditure one behind BitBtn3.
    auto* przycisk = menu.Przycisk(GetParam().dochody ? "BitBtn5" : "BitBtn3");
    ASSERT_NE(przycisk, nullptr);
    EXPECT_TRUE(przycisk->isEnabled());
    EXPECT_TRUE(menu.Przycisk("BitBtn3")->isEnabled());
    EXPECT_TRUE(menu.Przycisk("BitBtn5")->isEnabled());
    Okna okna;
    okna.Potem([&](QDialog& okno) {
        auto& f = Jako<be::Okno_Klasyfikacji>(okno);
        EXPECT_TRUE(menu.isHidden());
        f.show();
        tests::Sprawdz_Uklad_Okna(&f);
        EXPECT_EQ(f.windowTitle().toStdString(), K().tytul_listy);
        EXPECT_TRUE(f.Przycisk("BitBtn6")->isHidden());
        // The search field and BitBtn2 exist in the expenditure window alone; in the revenue
        // window both lookups must give null.
        EXPECT_EQ(f.Pole_Szukania() != nullptr, !GetParam().dochody);
        EXPECT_EQ(f.Przycisk("BitBtn2") != nullptr, !GetParam().dochody);
        tests::Nacisnij(f.Siatka(), Qt::Key_Escape);
        EXPECT_FALSE(f.isVisible());
        return f.result();
    });
    przycisk->click();
    EXPECT_TRUE(okna.Wszystkie_Uzyte());
    // The menu was hidden while the dictionary was open. Escape must end the dictionary and bring
    // the menu back, not close both.
    EXPECT_TRUE(menu.isVisible());
    EXPECT_EQ(dm->Stan().Nr_Wywolujacego, 0);
}

// ---- Prints and exports -------------------------------------------------------------------------------

TEST_P(Klasyfikacje, PrintsListTheRowsInKeyOrderAndExportsWriteTheSixColumns)
{
    // The check further down looks just for the file name herb.png in the report parameter, so the
    // folder part of this path may be changed on the way.
    dm->Stan().logo = "C:\\LOGO\\herb.png";
    platform::os::Recorded_Desktop_Open otwarte;
    core::Wydruki_Do_Plikow wydruki(tests::fresh_folder("wydruki"));
    auto f = Okno();
    const std::string baza = GetParam().dochody ? "dochody" : "wydatki";
    auto* typ = f->findChild<QGroupBox*>("RadioGroup1");
    ASSERT_NE(typ, nullptr);
    EXPECT_EQ(typ->title().toStdString(), "Typ Wydruku");
    const auto radia = typ->findChildren<QRadioButton*>();
    ASSERT_EQ(radia.size(), 2);
    EXPECT_EQ(radia[0]->text().toStdString(), "Papier ciągły A4");
    EXPECT_EQ(radia[1]->text().toStdString(), "Papier pojedynczy A4");
    EXPECT_TRUE(radia[1]->isChecked());
    const auto klucze = Klucze(T());
    // The selected paper picks the template: button 1, the default single sheets, uses the base
    // name such as "wydatki", and button 0, continuous paper, uses "wydatki1".
    for (const auto& [radio, szablon] : {std::pair{1, baza}, std::pair{0, baza + "1"}}) {
        SCOPED_TRACE(szablon);
        radia[radio]->setChecked(true);
        f->Przycisk("BitBtn1")->click();
        ASSERT_FALSE(wydruki.Wydruki().empty()) << (skrypt.Teksty().empty() ? "" : skrypt.Teksty().back());
        const auto& w = wydruki.Wydruki().back();
        EXPECT_EQ(w.szablon, szablon);
        EXPECT_EQ(w.wiersze, int(klucze.size()));
        EXPECT_NE(w.parametry.at("logo").find("herb.png"), std::string::npos);
        const std::string tekst = wydruki.Ostatni_Tekst();
        EXPECT_NE(tekst.find("Gmina Testowa"), std::string::npos) << tekst;
        EXPECT_NE(tekst.find("Jan Nowak"), std::string::npos) << tekst;
        // Each name is searched for from where the previous one was found, so the loop passes only
        // if they appear in this order. After a miss the position is kept, so the later names are
        // still checked.
        std::size_t gdzie = 0;
        for (const char* nazwa : {"Materiały biurowe", "Paliwo", "Usługi pocztowe", "Etaty"}) {
            const auto z = tekst.find(nazwa, gdzie);
            EXPECT_NE(z, std::string::npos) << nazwa << " in key order\n" << tekst;
            gdzie = z == std::string::npos ? gdzie : z;
        }
    }
    EXPECT_EQ(wydruki.Wydruki().size(), 2u);

    auto komorki = [&](const char* const* adresy, int ile) {
        // The sheet is copied out because the workbook is a temporary that is gone at the end of
        // the statement.
        const auto arkusz = platform::spreadsheet::read_workbook(otwarte.opened().back()).sheets.at(0);
        std::vector<std::string> w;
        for (int i = 0; i < ile; ++i) {
            const auto* c = arkusz.cell(adresy[i]);
            w.push_back(c ? c->text : std::string("<none>"));
        }
        return w;
    };
    f->Przycisk("BitBtn3")->click();
    ASSERT_EQ(otwarte.opened().size(), 1u);
    // The grid export has its title in row 1, the headings in row 3 and data from row 4. It writes
    // the chapter with a leading underscore, "_01".
    const char* siatka[] = {"A1", "A3", "B3", "C3", "D3", "E3", "F3", "A4"};
    const std::string anal = GetParam().dochody ? "Pozycja" : "Analityka";
    const std::string n1 = GetParam().dochody ? "Nazwa Paragrafu" : "Nazwa paragrafu";
    const std::string n2 = GetParam().dochody ? "Nazwa Pozycji" : "Nazwa pozycji";
    EXPECT_EQ(komorki(siatka, 8), (std::vector<std::string>{K().tytul_eksportu, "Rozdział", "Paragraf", anal, n1, n2,
                                                             "Symbol Rozdziału", "_01"}));

    f->Przycisk("BitBtn9")->click();
    ASSERT_EQ(otwarte.opened().size(), 2u);
    {
        // The workbook is kept in a variable here because arkusz is a reference into it.
        const auto zeszyt = platform::spreadsheet::read_workbook(otwarte.opened().back());
        const auto& arkusz = zeszyt.sheets.at(0);
        EXPECT_EQ(arkusz.name, K().arkusz_eksportu);
        EXPECT_NE(arkusz.orientation, "landscape");
    }
    // This export puts the heading in row 2 and the column titles in row 4. G4 must be absent,
    // which pins the width to exactly six columns.
    const char* zbior[] = {"A2", "A4", "B4", "C4", "D4", "E4", "F4", "G4"};
    EXPECT_EQ(komorki(zbior, 8), (std::vector<std::string>{K().naglowek_eksportu, "Rozdział", "Paragraf", anal, n1, n2,
                                                            "Symbol Rozdziału", "<none>"}));
    const char* dane[] = {"A5", "B5", "D5"};
    // Unlike the grid export, this one writes the chapter without an underscore, and its leading
    // zero must survive.
    EXPECT_EQ(komorki(dane, 3)[0], "01");
    EXPECT_EQ(wydruki.Wydruki().size(), 2u) << "no preview unless ticked";

    // Ticking the box changes two things for the same button: the sheet becomes landscape and a
    // preview is produced, which raises the print count from 2 to 3.
    f->findChild<QCheckBox*>("CheckBox3")->setChecked(true);
    f->Przycisk("BitBtn9")->click();
    ASSERT_EQ(otwarte.opened().size(), 3u);
    EXPECT_EQ(platform::spreadsheet::read_workbook(otwarte.opened().back()).sheets.at(0).orientation, "landscape");
    EXPECT_EQ(wydruki.Wydruki().size(), 3u) << "the preview";
    EXPECT_TRUE(skrypt.Pokazane().empty()) << skrypt.Teksty().front();
}

}  // namespace
