// The chart of accounts (TForm3, its editor TForm6, the dictionary menu TForm2) against a real
// embedded database, driven through the list logic and through the windows offscreen.
#include "core/activity_log.h"
#include "core/chart_of_accounts.h"
#include "core/dictionary_menu.h"
#include "core/dictionary_navigator.h"
#include "core/export_file.h"
#include "core/main_window.h"
#include "core/modal_dialog.h"
#include "core/picker.h"
#include "core/print_service.h"
#include "core/tform2.h"
#include "core/tform3.h"
#include "core/tform6.h"
#include "platform/os/desktop_open.h"
#include "platform/os/program_folder.h"
#include "platform/text/text.h"
#include "startup_fixture.h"
#include "test_support.h"
#include "window_helpers.h"
#include "layout_guard.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QToolButton>

#include <gtest/gtest.h>

#include <set>

#include <deque>
#include <fstream>
#include <sstream>

namespace fs = std::filesystem;
namespace mt = platform::memtable;

namespace {

// Exactly 25 characters, the length to which the editor limits its Konto field, so saving it shows
// that an account of full length is stored and found again without being cut.
const std::string Konto_25 = "402-01-0000-12-3456-78/90";
// The expected refusal, compared as a whole string. The date in it is the value the closed-books
// test puts into Setup.d2, without the surrounding spaces, and the bare \r is part of the text.
const std::string Ksiegi_Zamkniete =
    "Uwaga , Program Ksiegowy MOXO został zamknięty w dniu 2024-12-31\rBrak możliwości zapisu !!!";

// One row to insert before the program starts. A null nazwa becomes an SQL NULL, not an empty
// string.
struct Konto {
    const char* konto;
    const char* nazwa;
};
// The rows are picked for their edge cases: 201 is the beginning of both 201-01 and 2010, one
// account holds quotes that would change an SQL text built by joining strings, AB tests letter
// case and 750 has no name. The list shows them sorted, not in this order: AB comes last, 750
// before it and 490 before that. Many tests compare with the size of this array, so a new row
// changes the expected neighbours and ranges too.
const Konto Konta_Poczatkowe[] = {
    {"130", "Rachunek bieżący"},       {"201", "Rozrachunki z odbiorcami"},  {"201-01", "Odbiorcy krajowi"},
    {"2010", "Rozrachunki inne"},      {"202", "Rozrachunki z dostawcami"},  {"401", "Zużycie materiałów"},
    {"402", "Usługi obce"},            {"490", "Rozliczenie kosztów"},       {"4' or '1'='1", "Konto z apostrofem"},
    {"AB", "Konto literowe"},          {"750", nullptr},
};

// Each window shown modally takes the next step queued here (see core/modal_dialog.h).
class Okna {
public:
    using Krok = std::function<int(QDialog&)>;
    // Steps run in the order they were queued. A step for a window opened from inside another step
    // therefore has to be queued after that outer step.
    Okna& Potem(Krok k)
    {
        kroki_.push_back(std::move(k));
        return *this;
    }
    // A test checks this at its end because a step left in the queue means that an expected window
    // never opened; nothing else reports that.
    bool Wszystkie_Uzyte() const { return kroki_.empty(); }

private:
    // Declared before the interceptor on purpose: members are destroyed in reverse order, so the
    // interceptor, whose lambda uses this queue, goes first.
    std::deque<Krok> kroki_;
    // The lambda holds this, so an Okna object has to stay where it was built for as long as it
    // intercepts windows.
    core::Przechwytywanie_Okien przechwyc_{[this](QDialog& okno) {
        // A window nobody planned for fails the test and is answered as rejected, so the run goes
        // on instead of waiting for a user who is not there.
        if (kroki_.empty()) {
            ADD_FAILURE() << "unexpected window " << okno.objectName().toStdString();
            return int(QDialog::Rejected);
        }
        // The step is taken off the queue before it runs, because it may itself open a window and
        // enter this lambda again. In the menu test the TForm2 step clicks BitBtn1, and the TForm3
        // that opens must find its own step at the front.
        auto krok = std::move(kroki_.front());
        kroki_.pop_front();
        return krok(okno);
    }};
};

// Gives the intercepted dialog as the class the step expects. A reference cannot say "wrong
// class", and the fatal gtest assertions work only in functions returning void, so a mismatch
// throws with the object name of the window that came instead.
template <class T>
T& Jako(QDialog& okno)
{
    auto* t = dynamic_cast<T*>(&okno);
    if (!t)
        throw std::runtime_error("unexpected window " + okno.objectName().toStdString());
    return *t;
}

// An editor step: types the values, presses OK (or "&Anuluj") and reports whether it closed.
Okna::Krok Edytor(std::map<std::string, std::string> wpisz, bool ok = true, bool* zamkniety = nullptr)
{
    // Captured by copy, since the step runs long after Edytor has returned. Only the pointer
    // zamkniety is copied, so the bool it points to must outlive the step.
    return [=](QDialog& okno) {
        auto& e = Jako<core::TForm6>(okno);
        e.show();
        for (const auto& [kolumna, tekst] : wpisz)
            e.Pole(kolumna)->setText(QString::fromStdString(tekst));
        (ok ? e.Przycisk_OK() : e.Przycisk_Anuluj())->click();
        // Read before the cancel below. Afterwards the editor is closed in either case, and a
        // refused save would look like an accepted one.
        if (zamkniety)
            *zamkniety = !e.isVisible();
        // An editor that refused the save is still open here. Cancelling it lets the modal call
        // end with a result and drops the values that were typed.
        if (e.isVisible())
            e.Przycisk_Anuluj()->click();
        return e.result();
    };
}

// Common ground of the database tests: dm is the program under test, while the inherited druga is
// a second connection that plays another operator and checks what really reached the database.
class Plan_Kont_Baza : public tests::Start_Wbudowany {
protected:
    void SetUp() override
    {
        // The base goes first because the inserts below already need its connection druga.
        Start_Wbudowany::SetUp();
        for (const auto& k : Konta_Poczatkowe)
            tests::Wykonaj(*druga, "insert into FJ_ZPLK (KONTO, NAZWA, RODZAJ, REJFIN) values (?, ?, 'B', 'N')",
                           {k.konto, k.nazwa ? platform::db::Param(k.nazwa) : platform::db::Param()});
        // Started only after the accounts are inserted, so the program finds them from its first
        // query on.
        dm = Uruchom("JAN");
        auto& stan = dm->Stan();
        stan.nzwskr = "Urząd Testowy";
        // The clock is fixed at 2024-03-05 09:05:07, so a log line built later by Linie has the
        // same time as the one written during the test and the two can be compared as whole
        // strings.
        stan.Log_Programu = std::make_unique<core::TPlikRejestrowania>(
            folder / "Log.txt", [&stan] { return stan.Nazwa_Operatora; }, "tester",
            [] { return QDateTime(QDate(2024, 3, 5), QTime(9, 5, 7)); });
        // Messages from the start of the program are dropped here, so a test can count its own
        // from zero.
        skrypt.Wyczysc_Pokazane();
    }
    void TearDown() override
    {
        // dm is null when SetUp failed before creating it, and a module without a connection
        // cannot write to the database, so both are checked first.
        if (dm && dm->Polaczona())
            dm->Zapisz_Licz_OS(-1);
        // The program has to let go of the database before the base fixture takes its surroundings
        // down.
        dm.reset();
        Start_Wbudowany::TearDown();
    }

    // The log lines written so far, each as TPlikRejestrowania::Linia gives it.
    std::vector<std::string> Log() const
    {
        // Binary mode keeps the \r\n pairs that the loop below splits on. If no log file exists
        // yet, the text stays empty and so does the result, which is why Log().empty() also covers
        // "nothing was ever written".
        std::ifstream in(folder / "Log.txt", std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        // The file is in Windows-1250 while the expected texts are UTF-8, so without decoding a
        // Polish letter would never match.
        const std::string tekst = platform::text::decode(s.str(), platform::text::CodePage::Windows1250);
        std::vector<std::string> linie;
        std::size_t p = 0;
        // Only a line closed by \r\n is taken. A last line without its ending is left out, and a
        // test expecting it fails on the missing entry.
        for (std::size_t k; (k = tekst.find("\r\n", p)) != std::string::npos; p = k + 2)
            linie.push_back(tekst.substr(p, k - p));
        return linie;
    }
    // Builds the expected lines with the log's own formatter, so the tests state only the message
    // and do not depend on how the time and the operator are laid out around it.
    std::vector<std::string> Linie(std::initializer_list<std::string> teksty) const
    {
        std::vector<std::string> l;
        for (const auto& t : teksty)
            l.push_back(dm->Stan().Log_Programu->Linia(t));
        return l;
    }
    // Reads through the second connection and in a new transaction, so it sees what the program
    // has committed and not what it merely holds in its list. The values are trimmed, because
    // padding is of no interest to the tests.
    std::vector<std::string> Konta_W_Bazie()
    {
        platform::db::Transaction tr(*druga);
        auto w = tr.query("select KONTO from FJ_ZPLK order by KONTO");
        std::vector<std::string> k;
        while (w.next())
            k.push_back(platform::text::trim(w[0].text()));
        return k;
    }
    // Also read through druga, so a name the program changed but did not commit shows up here as
    // the old one.
    std::string Nazwa_W_Bazie(const std::string& konto)
    {
        return platform::text::trim(tests::Tekst(*druga, "select NAZWA from FJ_ZPLK where KONTO = ?", {konto}));
    }
    // The account of the row the list stands on. Tests use it to prove that an action moved the
    // list, or left it where it was.
    static std::string Biezace(const core::Lista_Slownika& l)
    {
        return platform::text::trim(l.Tabela().text("KONTO"));
    }
    // Lists the rows held in memory, in display order. Set against Konta_W_Bazie it shows whether
    // the list is behind the database.
    static std::vector<std::string> Konta_Listy(const core::Lista_Slownika& l)
    {
        std::vector<std::string> k;
        for (int w = 0; w < l.Tabela().count(); ++w)
            k.push_back(platform::text::trim(l.Tabela().row(w).text("KONTO")));
        return k;
    }

    // Created by SetUp and released by TearDown. Windows built in a test refer to it, so they are
    // locals that end before it does.
    std::unique_ptr<core::TDataModule1> dm;
};

// ---- The dictionary menu -------------------------------------------------------------------------------

TEST(Menu_Slownikow, CaptionIsPaddedInCharactersThenMonthAndYear)
{
    core::Stan_Wspolny s;
    s.Miesiac_Ksiegowy = 3;
    s.Rok_Ksiegowy = 24;
    const std::string tytul = core::Tytul_Menu_Slownikow(s);
    // The title is padded to 62 characters: "Zakładowe Plany Kont" has 20, which leaves 42 spaces.
    // The ł takes two bytes in UTF-8, so padding counted in bytes would come out one space short.
    EXPECT_EQ(tytul, "Zakładowe Plany Kont" + std::string(42, ' ') + "Marzec 2024");
    EXPECT_EQ(platform::text::length(tytul), 62u + 11u);
}

TEST_F(Plan_Kont_Baza, MenuButtonsOpenTheirWindowsAndTheMainWindowOpensTheMenu)
{
    dm->Stan().Miesiac_Ksiegowy = 3;
    dm->Stan().Rok_Ksiegowy = 24;
    core::TForm1 glowne(*dm);
    Okna okna;
    bool menu_ukryte = false;
    // This step spans the whole life of the menu. The step for the list, queued next, runs nested
    // inside it during the click on BitBtn1.
    okna.Potem([&](QDialog& okno) {
        auto& menu = Jako<core::TForm2>(okno);
        menu.show();
        tests::Sprawdz_Uklad_Okna(&menu);
        EXPECT_EQ(menu.windowTitle().toStdString(), core::Tytul_Menu_Slownikow(dm->Stan()));
        const char* napisy[][2] = {
            {"BitBtn1", "Wykaz Kont Roboczych"},     {"BitBtn2", "Układy Kakulacyjne"},
            {"BitBtn4", "Kartoteka Kontrahentów"},   {"BitBtn8", "Wykaz Rejestrów VAT"},
            {"BitBtn7", "Wykaz Struktur Kont"},      {"BitBtn3", "Klasyfikacja Wydatków"},
            {"BitBtn5", "Klasyfikacja Dochodów"},    {"BitBtn6", "Oznaczenia Dokumentów"},
            {"BitBtn12", "Wyjście"},
        };
        for (const auto& [nazwa, napis] : napisy) {
            // A missing button is reported and skipped. ASSERT_NE would not compile here, because
            // it returns without a value and this lambda returns an int.
            auto* b = menu.Przycisk(nazwa);
            EXPECT_NE(b, nullptr) << nazwa;
            if (!b)
                continue;
            EXPECT_EQ(b->text().toStdString(), napis);
            // Until their windows are built, only the chart of accounts and "Wyjście" act.
            // The chart of accounts, structures, layouts, contractors, document types and the exit.
            static const std::set<std::string> zarejestrowane{"BitBtn1", "BitBtn2", "BitBtn4", "BitBtn6", "BitBtn7",
                                                              "BitBtn12"};
            // Of the nine buttons, BitBtn3, BitBtn5 and BitBtn8 are not in the set and have to be
            // disabled; adding a window for one of them means adding its name to the set.
            const bool zarejestrowany = zarejestrowane.count(nazwa) > 0;
            EXPECT_EQ(b->isEnabled(), zarejestrowany) << nazwa;
        }
        // The click returns only after the list window has opened, run its step and closed, so the
        // next check sees the menu as the user gets it back.
        menu.Przycisk("BitBtn1")->click();
        EXPECT_TRUE(menu.isVisible()) << "shown again after the dictionary closed";
        tests::Nacisnij(&menu, Qt::Key_Escape);
        EXPECT_FALSE(menu.isVisible());
        return menu.result();
    });
    okna.Potem([&](QDialog& okno) {
        auto& lista = Jako<core::TForm3>(okno);
        // Only noted here and checked at the end of the test, since the menu is hidden just while
        // the list is open. A list without a parent counts as hidden too.
        menu_ukryte = !lista.parentWidget() || lista.parentWidget()->isHidden();
        lista.show();
        EXPECT_TRUE(lista.Przycisk("BitBtn6")->isHidden()) << "no OK outside picker mode";
        EXPECT_FALSE(dm->Stan().Tryb_Wyboru);
        lista.Przycisk("BitBtn12")->click();
        return lista.result();
    });
    // The main window's factory entry of the module (program start registers the same opener).
    core::Ustaw_Okno_Modulu(core::Modul::Plany_Kont, &core::Otworz_TForm2);
    // Starts the whole chain: main window, menu, list and back. When the click returns, both steps
    // should have been used.
    glowne.Przycisk("BitBtn11")->click();
    // The opener is registered for the whole process, so it is replaced again to keep it out of
    // the tests that run later.
    core::Przywroc_Okno_Zastepcze(core::Modul::Plany_Kont);
    EXPECT_TRUE(okna.Wszystkie_Uzyte());
    EXPECT_TRUE(menu_ukryte);
    // The text after << is evaluated only when the check fails, that is when a message exists, so
    // front() is not called on an empty list.
    EXPECT_TRUE(skrypt.Pokazane().empty()) << skrypt.Teksty().front();
}

// ---- Windows offscreen ------------------------------------------------------------------------------

TEST_F(Plan_Kont_Baza, ListWindowShowsItsControls)
{
    core::TForm3 f(*dm);
    f.show();
    tests::Sprawdz_Uklad_Okna(&f);
    EXPECT_EQ(f.windowTitle().toStdString(), "Wykaz Kont Roboczych");
    const char* przyciski[][2] = {{"BitBtn1", "&Drukuj"},       {"BitBtn2", "Sz&ukaj"},
                                  {"BitBtn3", "&Export Excel"}, {"BitBtn9", "E&xcel New"},
                                  {"BitBtn6", "O&K"},           {"BitBtn12", "&Wyjście"}};
    for (const auto& [nazwa, napis] : przyciski) {
        ASSERT_NE(f.Przycisk(nazwa), nullptr) << nazwa;
        EXPECT_EQ(f.Przycisk(nazwa)->text().toStdString(), napis);
    }
    // The OK button exists but is hidden, because the window was not opened as a picker.
    EXPECT_TRUE(f.Przycisk("BitBtn6")->isHidden());
    for (const char* nazwa : {"DBGrid1", "DBNavigator1", "Edit2", "Edit1", "Edit3", "CheckBox1", "CheckBox3", "RadioGroup1"})
        EXPECT_NE(f.findChild<QWidget*>(nazwa), nullptr) << nazwa;
    // The lower bound of the range starts disabled. The range print test ticks CheckBox1 before it
    // fills this edit.
    EXPECT_FALSE(f.findChild<QWidget*>("Edit3")->isEnabled());
    EXPECT_EQ(f.Wybrany_Wydruk(), 1) << "\"Pejzaż pojedynczy\" when the window opens";
    // Grid titles in the order of the data model.
    const char* tytuly[] = {"Konto", "Nazwa", "Poziom", "Rodzaj", "Num.Ukł.", "Rej.Fin."};
    auto* model = f.Siatka()->model();
    // Fatal on purpose: the loop below asks for six headers, and a different column count would
    // bury the cause under several failed titles.
    ASSERT_EQ(model->columnCount(), 6);
    for (int c = 0; c < 6; ++c)
        EXPECT_EQ(model->headerData(c, Qt::Horizontal).toString().toStdString(), tytuly[c]);
    EXPECT_EQ(model->rowCount(), int(std::size(Konta_Poczatkowe)));
    EXPECT_FALSE(f.Nawigator()->isHidden());
    for (auto a : {core::Akcja_Nawigatora::Pierwszy, core::Akcja_Nawigatora::Odswiez}) {
        ASSERT_NE(f.Nawigator()->Przycisk(a), nullptr);
        EXPECT_EQ(f.Nawigator()->Przycisk(a)->toolTip().toStdString(), core::Nawigator_Slownika::Podpowiedz(a));
    }
    // The key goes to the grid and not to the window, as it would for a user who has just moved
    // through the rows.
    tests::Nacisnij(f.Siatka(), Qt::Key_Escape);
    EXPECT_FALSE(f.isVisible());
}

TEST_F(Plan_Kont_Baza, EditorHasSixEditsLimitedAndUpperCasedAsTyped)
{
    core::TForm3 f(*dm);
    // The editor works on the list of an existing window, so f has to be built first and outlive
    // it.
    core::TForm6 e(f.Lista());
    e.show();
    tests::Sprawdz_Uklad_Okna(&e);
    EXPECT_EQ(e.windowTitle().toStdString(), "Korekta Konta Roboczego");
    EXPECT_EQ(e.Przycisk_OK()->text().toStdString(), "O&K");
    EXPECT_EQ(e.Przycisk_Anuluj()->text().toStdString(), "&Anuluj");
    // What is expected of each field: column, label, length limit and whether typing turns into
    // capitals. 32767 is the default maxLength of QLineEdit, so for NUMUKL it means that no limit
    // of its own is set.
    struct P {
        const char* kolumna;
        const char* etykieta;
        int dlugosc;
        bool wielkie;
    } pola[] = {{"KONTO", "Konto", 25, false},   {"NAZWA", "Nazwa Konta", 60, false}, {"POZIOM", "Poziom", 10, true},
                {"RODZAJ", "Rodzaj", 10, true},   {"NUMUKL", "Num.Ukł.", 32767, false}, {"REJFIN", "Rej.Fin.", 10, true}};
    // Together with the table this shows that no seventh edit has been added without a row here.
    EXPECT_EQ(e.findChildren<QLineEdit*>().size(), 6);
    for (const auto& p : pola) {
        auto* pole = e.Pole(p.kolumna);
        ASSERT_NE(pole, nullptr) << p.kolumna;
        EXPECT_EQ(pole->maxLength(), p.dlugosc) << p.kolumna;
        bool etykieta = false;
        // The label is found through its buddy, so the check covers both the text and the link
        // that lets a label's shortcut reach its field.
        for (auto* l : e.findChildren<QLabel*>())
            etykieta |= l->buddy() == pole && l->text().toStdString() == p.etykieta;
        EXPECT_TRUE(etykieta) << p.kolumna;
        pole->clear();
        pole->setFocus();
        // Sent as key events to go the way of real typing. The key code is 0 because the edit
        // inserts the text carried by the event. The letters ą and ż show that the change to
        // capitals is not limited to ASCII.
        for (const QString& znak : {QStringLiteral("ą"), QStringLiteral("b"), QStringLiteral("ż")}) {
            QKeyEvent k(QEvent::KeyPress, 0, Qt::NoModifier, znak);
            QApplication::sendEvent(pole, &k);
        }
        EXPECT_EQ(pole->text().toStdString(), p.wielkie ? "ĄBŻ" : "ąbż") << p.kolumna;
    }
}

// ---- Insert, edit, cancel, delete ---------------------------------------------------------------------

TEST_F(Plan_Kont_Baza, InsertWithEnterAndOkStandsOnTheNewAccountAndLogsBoth)
{
    core::TForm3 f(*dm);
    Okna okna;
    // The lower-case level "a" is stored as "A", which shows that values set by code are turned
    // into capitals just as typed ones are.
    okna.Potem(Edytor({{"KONTO", Konto_25}, {"NAZWA", "Materiały w drodze"}, {"POZIOM", "a"}, {"NUMUKL", "12"}}));
    // Insert only adds a pending row to the list; nothing opens until Return is pressed on it.
    tests::Nacisnij(f.Siatka(), Qt::Key_Insert);
    EXPECT_TRUE(f.Lista().Oczekuje());
    tests::Nacisnij(f.Siatka(), Qt::Key_Return);
    EXPECT_TRUE(okna.Wszystkie_Uzyte());
    EXPECT_EQ(Biezace(f.Lista()), Konto_25);
    EXPECT_FALSE(f.Lista().Nowa_Pozycja);
    EXPECT_EQ(tests::Liczba(*druga, "select NUMUKL from FJ_ZPLK where KONTO = ?", {Konto_25}), 12);
    EXPECT_EQ(platform::text::trim(tests::Tekst(*druga, "select POZIOM from FJ_ZPLK where KONTO = ?", {Konto_25})), "A");
    // One save of a new account writes two lines, the addition and then the record itself.
    EXPECT_EQ(Log(), Linie({"Dodanie nowego konta w Wykazie Kont Roboczych",
                            "Zapis konta [" + Konto_25 + " Materiały w drodze] w Wykazie Kont Roboczych"}));
    EXPECT_TRUE(skrypt.Pokazane().empty());
}

TEST_F(Plan_Kont_Baza, InsertThenCancelLeavesNoRowAndNoLogLine)
{
    core::TForm3 f(*dm);
    // The list is moved off its first row, so that returning to 202 after the cancel can be told
    // from simply jumping to the top.
    f.Plan().Szukaj("202");
    Okna okna;
    okna.Potem(Edytor({{"KONTO", "999"}}, false));
    f.Wstaw();
    f.Otworz_Edytor(true);
    EXPECT_EQ(Konta_W_Bazie().size(), std::size(Konta_Poczatkowe));
    EXPECT_EQ(f.Lista().Tabela().count(), int(std::size(Konta_Poczatkowe)));
    EXPECT_EQ(Biezace(f.Lista()), "202") << "back where Insert started";
    EXPECT_FALSE(f.Lista().Nowa_Pozycja);
    // The "Dodanie nowego konta" line must therefore wait for the save and may not be written when
    // Insert is pressed.
    EXPECT_TRUE(Log().empty());
}

TEST_F(Plan_Kont_Baza, ChangedNameIsSavedAloneAndLogged)
{
    core::TForm3 f(*dm);
    ASSERT_TRUE(f.Plan().Szukaj("401"));
    // Another operator changes the level of the same account meanwhile.
    tests::Wykonaj(*druga, "update FJ_ZPLK set POZIOM = 'X' where KONTO = '401'");
    Okna okna;
    okna.Potem(Edytor({{"NAZWA", "Zużycie energii"}}));
    // Key_Enter is the key on the numeric keypad; the insert test uses Key_Return, so both ways
    // into the editor are covered.
    tests::Nacisnij(f.Siatka(), Qt::Key_Enter);
    EXPECT_EQ(Nazwa_W_Bazie("401"), "Zużycie energii");
    EXPECT_EQ(platform::text::trim(tests::Tekst(*druga, "select POZIOM from FJ_ZPLK where KONTO = '401'")), "X")
        << "only the changed column is written";
    EXPECT_EQ(Biezace(f.Lista()), "401");
    EXPECT_EQ(Log(), Linie({"Zapis konta [401 Zużycie energii] w Wykazie Kont Roboczych"}));
}

TEST_F(Plan_Kont_Baza, ChangedKeyUpdatesThatRowAndTheListFollowsIt)
{
    core::TForm3 f(*dm);
    ASSERT_TRUE(f.Plan().Szukaj("490"));
    Okna okna;
    // The key itself changes, so the update has to look the row up by its former account 490.
    // Searching by the new value would match nothing.
    okna.Potem(Edytor({{"KONTO", "491"}}));
    f.Otworz_Edytor(false);  // a double-click
    EXPECT_EQ(Biezace(f.Lista()), "491");
    EXPECT_EQ(Nazwa_W_Bazie("491"), "Rozliczenie kosztów");
    // Proves that the row was renamed and not copied under a second account.
    EXPECT_EQ(tests::Liczba(*druga, "select count(*) from FJ_ZPLK where KONTO = '490'"), 0);
}

TEST_F(Plan_Kont_Baza, RowDeletedByAnotherOperatorIsNotWrittenBack)
{
    core::TForm3 f(*dm);
    ASSERT_TRUE(f.Plan().Szukaj("402"));
    // The row disappears after the list has read it, so the editor still opens with the values
    // held in memory and the loss comes out only at the save.
    tests::Wykonaj(*druga, "delete from FJ_ZPLK where KONTO = '402'");
    Okna okna;
    bool zamkniety = false;
    okna.Potem(Edytor({{"NAZWA", "Nowa"}}, true, &zamkniety));
    f.Otworz_Edytor(true);
    // Unlike a refused value, a lost row closes the editor, since no correction by the operator
    // could make the save succeed.
    EXPECT_TRUE(zamkniety);
    EXPECT_EQ(skrypt.Teksty(),
              std::vector<std::string>{"Ta pozycja została w międzyczasie usunięta przez innego użytkownika ... !!!"});
    EXPECT_EQ(tests::Liczba(*druga, "select count(*) from FJ_ZPLK where KONTO = '402'"), 0);
    EXPECT_TRUE(Log().empty());
}

TEST_F(Plan_Kont_Baza, DeleteAsksNoKeepsYesDeletesAndLogs)
{
    core::TForm3 f(*dm);
    ASSERT_TRUE(f.Plan().Szukaj("401"));
    // The answer is queued before the key is pressed, because the question is asked and answered
    // inside that one call.
    skrypt.Nie();
    tests::Nacisnij(f.Siatka(), Qt::Key_Delete);
    // Fatal, because the checks below read element 0.
    ASSERT_EQ(skrypt.Pokazane().size(), 1u);
    EXPECT_EQ(skrypt.Pokazane()[0].rodzaj, core::Rodzaj_Komunikatu::Pytanie);
    EXPECT_EQ(skrypt.Pokazane()[0].tekst, "Czy napewno wykasować daną pozycję ?");
    EXPECT_EQ(skrypt.Pokazane()[0].tytul, "Ważne Pytanie");
    EXPECT_EQ(Nazwa_W_Bazie("401"), "Zużycie materiałów");
    EXPECT_TRUE(Log().empty());

    skrypt.Tak();
    tests::Nacisnij(f.Siatka(), Qt::Key_Delete);
    EXPECT_EQ(tests::Liczba(*druga, "select count(*) from FJ_ZPLK where KONTO = '401'"), 0);
    // The list sorts by account, so 402 follows the deleted 401.
    EXPECT_EQ(Biezace(f.Lista()), "402") << "on the next row";
    EXPECT_EQ(Log(), Linie({"Usunięcie konta [401 Zużycie materiałów] w Wykazie Kont Roboczych"}));

    // The last row: the list then stands on the new last row.
    f.Lista().Tabela().last();
    skrypt.Tak();
    EXPECT_TRUE(f.Lista().Usun());
    // The last row was AB, so its deletion leaves 750 at the end.
    EXPECT_EQ(Biezace(f.Lista()), "750");
    // A row another operator deleted first is not logged as this operator's deletion.
    tests::Wykonaj(*druga, "delete from FJ_ZPLK where KONTO = '750'");
    skrypt.Tak();
    EXPECT_FALSE(f.Lista().Usun());
    // The two lines are for 401 and AB; the failed attempt on 750 adds none.
    EXPECT_EQ(Log().size(), 2u);
    // The row leaves the list even though this operator deleted nothing, and the list again falls
    // back to the new last row.
    EXPECT_EQ(Biezace(f.Lista()), "490");
}

TEST_F(Plan_Kont_Baza, FailedDeletionIsShownRolledBackAndNotLogged)
{
    // The exception has to exist before the trigger that names it.
    tests::Wykonaj(*druga, "create exception KONTO_W_UZYCIU 'Konto jest w użyciu'");
    // Refuses the deletion of account 130 alone, so the failure comes from the database and not
    // from a check in the program.
    tests::Wykonaj(*druga, "create trigger ZPLK_NIE_USUWAJ for FJ_ZPLK before delete as "
                           "begin if (old.KONTO = '130') then exception KONTO_W_UZYCIU; end");
    core::TForm3 f(*dm);
    ASSERT_TRUE(f.Plan().Szukaj("130"));
    skrypt.Tak();
    EXPECT_FALSE(f.Lista().Usun());
    // The first message is the question, the second the error from the database; the size is fatal
    // because element 1 is read next.
    ASSERT_EQ(skrypt.Pokazane().size(), 2u);
    EXPECT_EQ(skrypt.Pokazane()[1].rodzaj, core::Rodzaj_Komunikatu::Blad_Bazy);
    // Searched as a part of the text, because the database may put its own words around the
    // message of the exception.
    EXPECT_NE(skrypt.Pokazane()[1].tekst.find("Konto jest w użyciu"), std::string::npos) << skrypt.Pokazane()[1].tekst;
    EXPECT_EQ(Nazwa_W_Bazie("130"), "Rachunek bieżący");
    EXPECT_EQ(Biezace(f.Lista()), "130");
    EXPECT_EQ(f.Lista().Tabela().count(), int(std::size(Konta_Poczatkowe)));
    EXPECT_TRUE(Log().empty());
}

TEST_F(Plan_Kont_Baza, DeleteKeyInTheSearchEditDeletesNothing)
{
    core::TForm3 f(*dm);
    f.show();
    tests::Sprawdz_Uklad_Okna(&f);
    auto* szukaj = f.findChild<QLineEdit*>("Edit2");
    szukaj->setText("201");
    szukaj->setFocus();
    // In an edit Delete removes a character and Insert belongs to the text. If the window took
    // these keys for the list, a question would be shown or a pending row would appear.
    tests::Nacisnij(szukaj, Qt::Key_Delete);
    tests::Nacisnij(szukaj, Qt::Key_Insert);
    EXPECT_TRUE(skrypt.Pokazane().empty());
    EXPECT_FALSE(f.Lista().Oczekuje());
    EXPECT_EQ(Konta_W_Bazie().size(), std::size(Konta_Poczatkowe));
}

// ---- Refused saves ---------------------------------------------------------------------------------

TEST_F(Plan_Kont_Baza, RefusedSavesKeepTheEditorOpenAndChangeNothing)
{
    // Each case is tried on a new row. An empty komunikat means that only the kind of message is
    // compared, since the wording of a duplicate key error belongs to the database. 99999999999
    // consists of digits only but is above 2147483647, the limit of a 32-bit integer, and gets the
    // same answer as "x".
    struct P {
        const char* nazwa;
        std::map<std::string, std::string> wpisane;
        std::string komunikat;  // empty: the database's error
    } przypadki[] = {
        {"empty account", {{"KONTO", "   "}, {"NAZWA", "Bez konta"}}, "Pole Konto nie może być puste !!! ..."},
        {"duplicate account", {{"KONTO", "201"}, {"NAZWA", "Drugie 201"}}, ""},
        {"not an integer", {{"KONTO", "888"}, {"NUMUKL", "x"}}, "Pole Num.Ukł. musi być liczbą całkowitą !!! ..."},
        {"integer beyond the column", {{"KONTO", "889"}, {"NUMUKL", "99999999999"}},
         "Pole Num.Ukł. musi być liczbą całkowitą !!! ..."},
    };
    for (const auto& p : przypadki) {
        SCOPED_TRACE(p.nazwa);
        skrypt.Wyczysc_Pokazane();
        // A new window for each case, so a row left pending by one case cannot influence the next.
        core::TForm3 f(*dm);
        Okna okna;
        okna.Potem([&](QDialog& okno) {
            auto& e = Jako<core::TForm6>(okno);
            e.show();
            tests::Sprawdz_Uklad_Okna(&e);
            for (const auto& [kolumna, tekst] : p.wpisane)
                e.Pole(kolumna)->setText(QString::fromStdString(tekst));
            e.Przycisk_OK()->click();
            EXPECT_TRUE(e.isVisible()) << "the editor stays open";
            // The typed values must survive the refusal, so the operator can correct one field
            // without filling in the rest again.
            for (const auto& [kolumna, tekst] : p.wpisane)
                EXPECT_EQ(e.Pole(kolumna)->text().toStdString(), tekst);
            e.Przycisk_Anuluj()->click();
            return e.result();
        });
        f.Wstaw();
        f.Otworz_Edytor(true);
        // Exactly one message: the refusal. Cancelling afterwards must not add another.
        ASSERT_EQ(skrypt.Pokazane().size(), 1u);
        if (p.komunikat.empty())
            EXPECT_EQ(skrypt.Pokazane()[0].rodzaj, core::Rodzaj_Komunikatu::Blad_Bazy);
        else
            EXPECT_EQ(skrypt.Pokazane()[0].tekst, p.komunikat);
        EXPECT_EQ(Konta_W_Bazie().size(), std::size(Konta_Poczatkowe));
        EXPECT_EQ(Nazwa_W_Bazie("201"), "Rozrachunki z odbiorcami");
        EXPECT_TRUE(Log().empty());
    }
}

// ---- Books closed ---------------------------------------------------------------------------------

TEST_F(Plan_Kont_Baza, BooksClosedRefuseEveryChangeButListsPrintsAndExportsWork)
{
    // The spaces around the date are deliberate; the expected message holds it without them, so
    // the program has to trim the setting.
    dm->Stan().Setup.d2 = " 2024-12-31 ";
    // Records the files the program asks the desktop to open, so it has to exist before the export
    // buttons are clicked.
    platform::os::Recorded_Desktop_Open otwarte;
    core::Wydruki_Do_Plikow wydruki(tests::fresh_folder("zamkniete"));
    core::TForm3 f(*dm);
    f.show();
    tests::Sprawdz_Uklad_Okna(&f);
    EXPECT_TRUE(f.Nawigator()->isHidden());
    ASSERT_TRUE(f.Plan().Szukaj("401"));

    // Three attempts follow by three different ways, each of which must give one refusal. That is
    // where the three copies of the text compared below come from.
    tests::Nacisnij(f.Siatka(), Qt::Key_Delete);  // the Delete key
    EXPECT_FALSE(f.Lista().Usun());              // a deletion started from anywhere else
    Okna okna;
    bool zamkniety = false;
    okna.Potem(Edytor({{"NAZWA", "Zmiana"}}, true, &zamkniety));
    f.Otworz_Edytor(true);  // the editor's OK
    EXPECT_TRUE(zamkniety) << "nothing can be saved: the editor closes";
    EXPECT_EQ(skrypt.Teksty(), std::vector<std::string>(3, Ksiegi_Zamkniete));
    // The refusal has to come before the deletion question: asking "are you sure" about something
    // that cannot happen would mislead the operator.
    for (const auto& p : skrypt.Pokazane())
        EXPECT_NE(p.rodzaj, core::Rodzaj_Komunikatu::Pytanie);
    EXPECT_EQ(Konta_W_Bazie().size(), std::size(Konta_Poczatkowe));
    EXPECT_EQ(Nazwa_W_Bazie("401"), "Zużycie materiałów");
    EXPECT_TRUE(Log().empty());

    // Cleared so that the last check covers only searching, printing and exporting, which must
    // pass without a message.
    skrypt.Wyczysc_Pokazane();
    EXPECT_TRUE(f.Plan().Szukaj("201"));
    f.Drukuj();
    f.Przycisk("BitBtn3")->click();
    f.Przycisk("BitBtn9")->click();
    EXPECT_EQ(wydruki.Wydruki().size(), 1u);
    // One file for each of the two export buttons.
    EXPECT_EQ(otwarte.opened().size(), 2u);
    EXPECT_TRUE(skrypt.Pokazane().empty());
    EXPECT_EQ(dm->Stan().Tytul_Eksportu.str(), "Zakładowy Plan Kont");
}

// ---- Search ---------------------------------------------------------------------------------------

TEST_F(Plan_Kont_Baza, SearchFindsTheWholeAccountOnly)
{
    core::TForm3 f(*dm);
    auto* szukaj = f.findChild<QLineEdit*>("Edit2");
    // The cases run in order on one window, and stoi is the account the list stands on afterwards.
    // A miss therefore repeats the account of the last hit: "20" stays on 201 and "nie ma" stays
    // on 2010.
    struct P {
        const char* tekst;
        const char* stoi;
    } przypadki[] = {
        {"201", "201"},   // found
        {"20", "201"},    // only the beginning: no move
        {"ab", "201"},    // "AB" is stored: upper and lower case differ
        {"  AB ", "AB"},  // trimmed
        {"2010", "2010"},
        {"nie ma", "2010"},
    };
    for (const auto& p : przypadki) {
        szukaj->setText(QString::fromUtf8(p.tekst));
        f.Przycisk("BitBtn2")->click();
        EXPECT_EQ(Biezace(f.Lista()), p.stoi) << p.tekst;
    }
    EXPECT_TRUE(skrypt.Pokazane().empty());
}

// ---- Print ----------------------------------------------------------------------------------------

TEST_F(Plan_Kont_Baza, PrintToTextWithBothLayoutsHandsOverFirmaOsobaAndLogo)
{
    dm->Stan().logo = "C:\\LOGO\\herb.png";
    core::Wydruki_Do_Plikow wydruki(tests::fresh_folder("wydruk"));
    core::TForm3 f(*dm);
    // Layout 0 prints with the template konrob1 and layout 1 with konrob, as checked after the
    // loop; the numbers are positions in the choice on the window.
    for (int uklad : {0, 1}) {
        ASSERT_TRUE(f.Lista().Drukuj(uklad));
        const std::string tekst = wydruki.Ostatni_Tekst();
        // rfind with position 0 can match only at the very start, so the institution's name has to
        // be the first line.
        EXPECT_EQ(tekst.rfind("Urząd Testowy\n", 0), 0u) << tekst;
        EXPECT_NE(tekst.find("Wydrukował: Jan Nowak"), std::string::npos);
        for (const auto& k : Konta_Poczatkowe)
            EXPECT_NE(tekst.find(k.konto), std::string::npos) << k.konto;
        EXPECT_EQ(wydruki.Wydruki().back().wiersze, int(std::size(Konta_Poczatkowe)));
        // The stored path names a folder on drive C, but the report gets the same folder and file
        // under the program folder.
        EXPECT_EQ(wydruki.Wydruki().back().parametry.at("logo"),
                  (platform::os::program_folder() / "LOGO" / "herb.png").string());
    }
    EXPECT_EQ(wydruki.Wydruki()[0].szablon, "konrob1");
    EXPECT_EQ(wydruki.Wydruki()[1].szablon, "konrob");
}

TEST_F(Plan_Kont_Baza, RangePrintReadsItsOwnQueryAndTheListStays)
{
    core::Wydruki_Do_Plikow wydruki(tests::fresh_folder("zakres"));
    core::TForm3 f(*dm);
    // Serves as a marker: if the range print filtered or moved the shared list, the row count or
    // the current account checked at the end of each case would differ.
    ASSERT_TRUE(f.Plan().Szukaj("202"));
    // Both bounds are inclusive, and the upper one also takes accounts that begin with it: "4" to
    // "4" gives the four accounts starting with 4. An empty bound leaves that side open, so "" to
    // "130" starts at the first account and "490" to "" runs to AB.
    struct P {
        const char* od;
        const char* do_;
        std::vector<std::string> konta;
    } przypadki[] = {
        {"4", "4", {"4' or '1'='1", "401", "402", "490"}},
        {"201", "202", {"201", "201-01", "2010", "202"}},
        {"", "130", {"130"}},
        {"490", "", {"490", "750", "AB"}},
        // A quote is data: the text is compared, never run.
        {"4' or '1'='1", "4' or '1'='1", {"4' or '1'='1"}},
    };
    for (const auto& p : przypadki) {
        SCOPED_TRACE(std::string(p.od) + " .. " + p.do_);
        // Ticked before the bounds are filled in, because Edit3 is disabled when the window opens.
        f.findChild<QCheckBox*>("CheckBox1")->setChecked(true);
        f.findChild<QLineEdit*>("Edit3")->setText(QString::fromUtf8(p.od));
        f.findChild<QLineEdit*>("Edit1")->setText(QString::fromUtf8(p.do_));
        f.Przycisk("BitBtn1")->click();
        // Fatal, because back() below needs at least one print. On failure the last message shown
        // usually tells why nothing was printed.
        ASSERT_FALSE(wydruki.Wydruki().empty()) << (skrypt.Teksty().empty() ? "" : skrypt.Teksty().back());
        EXPECT_EQ(wydruki.Wydruki().back().wiersze, int(p.konta.size()));
        const std::string tekst = wydruki.Ostatni_Tekst();
        // The line break before and the space after pin down the whole account; otherwise a
        // printed 2010 would also count as 201. The row count above rules out extra accounts.
        for (const auto& k : p.konta)
            EXPECT_NE(tekst.find("\n" + k + " "), std::string::npos) << k << "\n" << tekst;
        EXPECT_EQ(f.Lista().Tabela().count(), int(std::size(Konta_Poczatkowe)));
        EXPECT_EQ(Biezace(f.Lista()), "202");
    }
    EXPECT_TRUE(skrypt.Pokazane().empty());
}

// ---- Two operators ----------------------------------------------------------------------------------

TEST_F(Plan_Kont_Baza, AnotherOperatorsAccountAppearsAfterTheNextSave)
{
    core::TForm3 f(*dm);
    ASSERT_TRUE(f.Plan().Szukaj("130"));
    tests::Wykonaj(*druga, "insert into FJ_ZPLK (KONTO, NAZWA) values ('860', 'Wynik finansowy')");
    // The list was read when the window opened, so the other operator's row is not in it yet.
    auto konta = Konta_Listy(f.Lista());
    EXPECT_EQ(std::count(konta.begin(), konta.end(), "860"), 0);
    Okna okna;
    okna.Potem(Edytor({{"NAZWA", "Kasa"}}));
    f.Otworz_Edytor(true);
    konta = Konta_Listy(f.Lista());
    // Saving any account rereads the list, so the new row appears although the edited one was 130.
    EXPECT_EQ(std::count(konta.begin(), konta.end(), "860"), 1);
    EXPECT_EQ(Biezace(f.Lista()), "130");
}

// ---- Picker -------------------------------------------------------------------------------------------

struct Zastepczy : core::Wywolujacy_Wybieraka {
    std::vector<std::string> konta;
    int fokus = 0;
    // Runs while the picker is still open, because the value is read from its current row. Closing
    // it is the caller's duty; without Zamknij the window would stay visible.
    void Wykonaj_ZPK() override
    {
        auto* w = core::Wybierak_W_Uzyciu();
        konta.push_back(w->Pole("KONTO"));
        w->Zamknij();
    }
    void Fokus_Po_Wyjsciu() override { ++fokus; }
};

TEST_F(Plan_Kont_Baza, PickerForSettlementsListsGroupTwoAndHandsTheRowOver)
{
    // The number tells the list who is calling. For 55 and 56 it shows only the accounts beginning
    // with 2, while 39 gets the whole chart.
    for (int numer : {55, 56, 39}) {
        SCOPED_TRACE(numer);
        Zastepczy wolajacy;
        Okna okna;
        okna.Potem([&](QDialog& okno) {
            auto& f = Jako<core::TForm3>(okno);
            f.show();
            tests::Sprawdz_Uklad_Okna(&f);
            EXPECT_FALSE(f.Przycisk("BitBtn6")->isHidden()) << "OK in picker mode";
            const auto konta = Konta_Listy(f.Lista());
            if (numer == 39) {
                EXPECT_EQ(konta.size(), std::size(Konta_Poczatkowe));
            } else {
                EXPECT_EQ(konta, (std::vector<std::string>{"201", "201-01", "2010", "202"}));
            }
            EXPECT_TRUE(f.Plan().Szukaj("201-01"));
            f.Przycisk("BitBtn6")->click();
            EXPECT_FALSE(f.isVisible()) << "the caller closed the picker";
            return f.result();
        });
        // The window is built inside the callback, so it is created when the caller's number is
        // already set and can choose its filter and show OK.
        core::Otworz_Wybierak(dm->Stan(), numer, wolajacy, [&] {
            core::TForm3 f(*dm);
            core::Pokaz_Modalnie(f);
        });
        EXPECT_EQ(wolajacy.konta, std::vector<std::string>{"201-01"});
        // A choice goes through Wykonaj_ZPK alone; the focus call belongs to leaving without one.
        EXPECT_EQ(wolajacy.fokus, 0);
        // The picker variables have to be back at rest, or the next window opened from the menu
        // would behave as a picker.
        EXPECT_EQ(dm->Stan().Nr_Wywolujacego, 0);
        EXPECT_FALSE(dm->Stan().Tryb_Wyboru);
    }
}

TEST_F(Plan_Kont_Baza, PickerExitAndEscapeMoveTheFocusAndCallNothing)
{
    // Both ways out, the exit button and Escape, must end alike: nothing chosen and the focus
    // returned once.
    for (bool escape : {false, true}) {
        Zastepczy wolajacy;
        Okna okna;
        okna.Potem([&](QDialog& okno) {
            auto& f = Jako<core::TForm3>(okno);
            f.show();
            tests::Sprawdz_Uklad_Okna(&f);
            if (escape)
                tests::Nacisnij(f.Siatka(), Qt::Key_Escape);
            else
                f.Przycisk("BitBtn12")->click();
            return f.result();
        });
        core::Otworz_Wybierak(dm->Stan(), 42, wolajacy, [&] {
            core::TForm3 f(*dm);
            core::Pokaz_Modalnie(f);
        });
        EXPECT_TRUE(wolajacy.konta.empty());
        EXPECT_EQ(wolajacy.fokus, 1);
        EXPECT_EQ(dm->Stan().Nr_Wywolujacego, 0);
    }
}

TEST_F(Plan_Kont_Baza, AccountAddedInThePickerOfTheRegistrationPassesTheCheckAfterTheClose)
{
    ASSERT_TRUE(dm->Otworz_Zapytania());
    // Checked before the insert, so that the success at the end can come only from the account
    // added in the picker.
    EXPECT_FALSE(dm->Konto_OK("751"));
    Zastepczy rejestracja;
    Okna okna;
    okna.Potem([&](QDialog& okno) {
        auto& f = Jako<core::TForm3>(okno);
        // Adds the account from inside the picker. Opening the editor uses the second step in the
        // queue while this one is still running.
        f.Wstaw();
        f.Otworz_Edytor(true);
        EXPECT_EQ(Biezace(f.Lista()), "751");
        f.Przycisk("BitBtn12")->click();
        return f.result();
    });
    okna.Potem(Edytor({{"KONTO", "751"}, {"NAZWA", "Przychody finansowe"}}));
    core::Otworz_Wybierak(dm->Stan(), core::Numer_Rejestracji, rejestracja, [&] {
        core::TForm3 f(*dm);
        core::Pokaz_Modalnie(f);
    });
    // The check uses queries opened before the account existed, so they have to be refreshed by
    // the time the picker has closed.
    EXPECT_TRUE(dm->Konto_OK("751")) << dm->Stan().Wyniki.Komunikat_Konta;
    EXPECT_EQ(rejestracja.fokus, 1);
    EXPECT_EQ(dm->Stan().Nr_Wywolujacego, 0);
}

TEST_F(Plan_Kont_Baza, OpenedFromTheMenuTheOkIsHiddenAndCallsNobody)
{
    Zastepczy inny;
    // Starts inside a picker call on purpose, so there is a caller that could be reached by
    // mistake.
    core::Wybierz(dm->Stan(), 29, inny, [&] {
        // The menu opens its dictionaries without the picker variables.
        dm->Stan().Tryb_Wyboru = false;
        dm->Stan().Nr_Wywolujacego = 0;
        core::TForm2 menu(*dm);
        // Declared inside the callback because the interception is needed only while the menu
        // opens the list.
        Okna okna;
        okna.Potem([&](QDialog& okno) {
            auto& f = Jako<core::TForm3>(okno);
            f.show();
            tests::Sprawdz_Uklad_Okna(&f);
            EXPECT_TRUE(f.Przycisk("BitBtn6")->isHidden());
            // Called directly, since the hidden button cannot be clicked by a user. Outside picker
            // mode it must not reach the caller, which the two checks at the end confirm.
            f.Wybierz();
            f.Przycisk("BitBtn12")->click();
            return f.result();
        });
        menu.Przycisk("BitBtn1")->click();
    });
    EXPECT_TRUE(inny.konta.empty());
    EXPECT_EQ(inny.fokus, 0);
}

// ---- Navigator --------------------------------------------------------------------------------------

TEST_F(Plan_Kont_Baza, NavigatorMovesInsertsDropsAndRefreshes)
{
    core::TForm3 f(*dm);
    f.show();
    tests::Sprawdz_Uklad_Okna(&f);
    auto* n = f.Nawigator();
    using A = core::Akcja_Nawigatora;
    auto nacisnij = [&](A a) { n->Przycisk(a)->click(); };
    nacisnij(A::Ostatni);
    EXPECT_EQ(Biezace(f.Lista()), "AB");
    // On the last row there is nothing to move to, so the button is switched off.
    EXPECT_FALSE(n->Przycisk(A::Nastepny)->isEnabled());
    nacisnij(A::Pierwszy);
    EXPECT_EQ(Biezace(f.Lista()), "130");
    nacisnij(A::Nastepny);
    EXPECT_EQ(Biezace(f.Lista()), "201");
    // Cancel has no meaning until a row is pending.
    EXPECT_FALSE(n->Przycisk(A::Cofnij)->isEnabled());
    nacisnij(A::Dodaj);
    EXPECT_TRUE(f.Lista().Oczekuje());
    EXPECT_TRUE(n->Przycisk(A::Zapisz)->isEnabled());
    nacisnij(A::Zapisz);  // the pending row as it stands: an empty account is refused
    EXPECT_EQ(skrypt.Teksty(), std::vector<std::string>{"Pole Konto nie może być puste !!! ..."});
    // After this refusal the pending row is dropped, unlike in the editor, which stays open with
    // the typed values.
    EXPECT_FALSE(f.Lista().Oczekuje());
    nacisnij(A::Dodaj);
    nacisnij(A::Cofnij);
    EXPECT_FALSE(f.Lista().Oczekuje());
    // Neither the refused nor the cancelled row may be left behind in the list.
    EXPECT_EQ(f.Lista().Tabela().count(), int(std::size(Konta_Poczatkowe)));
    tests::Wykonaj(*druga, "insert into FJ_ZPLK (KONTO) values ('860')");
    nacisnij(A::Odswiez);
    // Refreshing is enough to bring in the row of another operator; no save is needed.
    EXPECT_EQ(f.Lista().Tabela().count(), int(std::size(Konta_Poczatkowe)) + 1);
    Okna okna;
    // No values are typed and the editor is cancelled: the test only has to show that the button
    // opens it.
    okna.Potem(Edytor({}, false));
    nacisnij(A::Edycja);
    EXPECT_TRUE(okna.Wszystkie_Uzyte());
}

}  // namespace
