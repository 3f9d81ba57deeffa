// The main window TForm1 (offscreen): the buttons and the module switches, the caption, the end of
// the program, the technical functions' flag, the ledger modes, the wheel, and the stand-ins.
#include "core/main_window.h"

#include "core/data_module.h"
#include "core/wheel_filter.h"
#include "core/window_factories.h"
#include "platform/text/text.h"
#include "startup_fixture.h"
#include "test_support.h"
#include "window_helpers.h"
#include "layout_guard.h"

#include <QMessageBox>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTableView>
#include <QWheelEvent>

#include <fstream>
#include <set>
#include <sstream>

#include <gtest/gtest.h>

namespace fs = std::filesystem;

namespace tests {
namespace {

// The buttons of the main window by object name; the tests use this list to work out which ones
// must be enabled.
const char* const Wszystkie_Przyciski[] = {"BitBtn1", "BitBtn2",  "BitBtn3",  "BitBtn4", "BitBtn5",  "BitBtn6",
                                           "BitBtn7", "BitBtn8",  "BitBtn9",  "BitBtn10", "BitBtn11", "BitBtn12"};

// Reads raw bytes, so text from the log is compared in Windows-1250 and not in UTF-8.
std::string Zawartosc(const fs::path& plik)
{
    std::ifstream in(plik, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Gives the seven module switches one value; a test then changes those it is about.
void Ustaw_Przelaczniki(core::Stan_Wspolny& s, const char* wartosc)
{
    for (auto* p : {&s.SGlo, &s.SRoz, &s.SVat, &s.SKos, &s.SPoz, &s.SWyd, &s.SDoc})
        *p = wartosc;
}

// A data module that never connected: enough for what the window shows.
class Okno_Bez_Bazy : public ::testing::Test {
protected:
    void SetUp() override { Ustaw_Przelaczniki(dm.Stan(), "T"); }

    // The order of these members matters: dm is built from folder, so folder has to be declared
    // before it.
    fs::path folder = fresh_folder("okno");
    core::TDataModule1 dm{folder};
    Skrypt skrypt;

    // Collects the names of the enabled buttons, so that one comparison of sets shows both a
    // button wrongly on and one wrongly off.
    std::set<std::string> Wlaczone(core::TForm1& okno)
    {
        std::set<std::string> w;
        for (const char* n : Wszystkie_Przyciski)
            if (okno.Przycisk(n)->isEnabled())
                w.insert(n);
        return w;
    }
};

TEST_F(Okno_Bez_Bazy, ModuleSwitchesEnableTheirButtonsAtEveryShow)
{
    // A row lists just the buttons that must be off; the remaining ones of the twelve are expected
    // to be on.
    struct Wiersz {
        const char* opis;
        std::function<void(core::Stan_Wspolny&)> przelaczniki;
        std::set<std::string> wylaczone;
    };
    // The eight buttons that depend on a switch. BitBtn1, BitBtn9, BitBtn11 and BitBtn12 stay
    // enabled even when the switches are all "N".
    const std::set<std::string> moduly = {"BitBtn2", "BitBtn3", "BitBtn4", "BitBtn5",
                                          "BitBtn6", "BitBtn7", "BitBtn8", "BitBtn10"};
    // Seven switches rule eight buttons, because SWyd turns off both BitBtn7 and BitBtn3. A
    // capital "T" is the value that enables; a small "t" or a blank counts as off, just as "N"
    // does.
    const Wiersz wiersze[] = {
        {"all T", [](auto& s) { Ustaw_Przelaczniki(s, "T"); }, {}},
        {"all N", [](auto& s) { Ustaw_Przelaczniki(s, "N"); }, moduly},
        {"only SWyd N", [](auto& s) { Ustaw_Przelaczniki(s, "T"); s.SWyd = "N"; }, {"BitBtn7", "BitBtn3"}},
        {"t counts as off", [](auto& s) { Ustaw_Przelaczniki(s, "T"); s.SGlo = "t"; }, {"BitBtn2"}},
        {"blank counts as off", [](auto& s) { Ustaw_Przelaczniki(s, "T"); s.SVat = " "; }, {"BitBtn6"}},
        {"each switch its button", [](auto& s) { Ustaw_Przelaczniki(s, "T"); s.SRoz = "N"; s.SKos = "N";
                                                 s.SPoz = "N"; s.SDoc = "N"; },
         {"BitBtn4", "BitBtn10", "BitBtn5", "BitBtn8"}},
    };
    core::TForm1 okno(dm);
    for (const auto& w : wiersze) {
        SCOPED_TRACE(w.opis);
        // The same window serves all the rows. It must be hidden first, since show() on a visible
        // window sends no new show event and the switches would not be read again.
        okno.hide();
        w.przelaczniki(dm.Stan());
        okno.show();  // a changed switch applies at the next show
        tests::Sprawdz_Uklad_Okna(&okno);
        std::set<std::string> oczekiwane;
        for (const char* n : Wszystkie_Przyciski)
            if (!w.wylaczone.count(n))
                oczekiwane.insert(n);
        EXPECT_EQ(Wlaczone(okno), oczekiwane);
    }
}

TEST_F(Okno_Bez_Bazy, CaptionShowsTheUnitAndTheSystemMonth)
{
    auto& s = dm.Stan();
    s.nzwskr = "Gmina Testowa";
    s.Miesiac_Ksiegowy = 3;
    s.Rok_Ksiegowy = 24;
    const std::string tytul = core::Tytul_Okna_Glownego(s);
    // The text before the month is padded to 68 characters and "Marzec 2024" adds 11, which makes
    // the 79 below. The year is held as 24 and shown as 2024.
    EXPECT_EQ(tytul, platform::text::pad("System MOXU: Gmina Testowa", 68) + "Marzec 2024");
    EXPECT_EQ(platform::text::length(tytul), 79u);

    // The fixed beginning "System MOXU: " takes 13 characters and the name 40, so 15 blanks are
    // left to fill up to 68.
    s.nzwskr = std::string(40, 'Z');
    const QString dlugi = QString::fromStdString(core::Tytul_Okna_Glownego(s));
    EXPECT_EQ(dlugi.mid(68), "Marzec 2024");  // the month still starts at character 69

    core::TForm1 okno(dm);
    EXPECT_EQ(okno.windowTitle(), dlugi);
    s.Miesiac_Ksiegowy = 4;
    // The title was set when the window was built; after a change of the month in the shared state
    // this call brings it up to date.
    okno.Odswiez_Tytul();
    EXPECT_TRUE(okno.windowTitle().endsWith("Kwiecień 2024"));
}

TEST_F(Okno_Bez_Bazy, ButtonsCarryTheirCaptionsAndTheLogStarts)
{
    core::TForm1 okno(dm);
    EXPECT_EQ(okno.objectName(), "TForm1");
    // Compares with the program's own table of captions, so a caption changed there needs no
    // change here.
    for (const auto& p : core::Przyciski_Glowne())
        EXPECT_EQ(okno.Przycisk(p.nazwa)->text().toStdString(), p.napis);
    // The blank at the end belongs to the caption.
    EXPECT_EQ(okno.Przycisk("BitBtn4")->text(), "System Rozrachunki ");
    // The entry is in the log although the window has not been shown.
    EXPECT_NE(Zawartosc(folder / "Log.txt").find("  Uruchomienie aplikacji (uzytkownik: "), std::string::npos);
}

TEST_F(Okno_Bez_Bazy, LedgerButtonsSetTheLedgerModeAndModulesShowTheStandIn)
{
    core::TForm1 okno(dm);
    okno.show();
    tests::Sprawdz_Uklad_Okna(&okno);
    const std::pair<const char*, const char*> przypadki[] = {{"BitBtn2", "B"}, {"BitBtn5", "P"}};
    for (const auto& [przycisk, tryb] : przypadki) {
        // The answer is queued before the click, and its function runs while the message is up.
        // That is the moment to check that the main window is hidden; after the click it must be
        // visible again.
        skrypt.Ok([&] { EXPECT_FALSE(okno.isVisible()); });  // hidden while the module is up
        okno.Przycisk(przycisk)->click();
        // The ledger mode stays in the shared state after the module has closed: "B" from BitBtn2,
        // "P" from BitBtn5.
        EXPECT_EQ(dm.Stan().Tryb_Ksiegi, std::string(tryb));
        EXPECT_TRUE(okno.isVisible());
    }
    // Drops the two messages of the ledger buttons, so that the count of eight below belongs to
    // the eight clicks that follow.
    skrypt.Wyczysc_Pokazane();
    // BitBtn9 and BitBtn12 are left out: the first asks about the end of work and the second sets
    // the technical functions' flag. Both have tests of their own.
    for (const char* n : {"BitBtn1", "BitBtn4", "BitBtn6", "BitBtn7", "BitBtn8", "BitBtn10", "BitBtn3", "BitBtn11"})
        okno.Przycisk(n)->click();
    ASSERT_EQ(skrypt.Pokazane().size(), 8u);
    for (const auto& k : skrypt.Pokazane())
        EXPECT_EQ(k, (core::Pokazany_Komunikat{core::Rodzaj_Komunikatu::Informacja, "Informacja",
                                               "Ta część programu nie jest jeszcze dostępna ..."}));
}

TEST_F(Okno_Bez_Bazy, AModuleWindowFromTheFactoryTableReplacesItsStandIn)
{
    int otwarte = 0;
    // The table of windows outlives this test, while the function refers to its local counter and
    // to dm. It must therefore be taken out again before the test ends.
    core::Ustaw_Okno_Modulu(core::Modul::Rozrachunki, [&](core::TDataModule1& d, QWidget* rodzic) {
        EXPECT_EQ(&d, &dm);
        // The main window passes itself as the parent and is already hidden when the module opens.
        EXPECT_FALSE(rodzic->isVisible());
        ++otwarte;
    });
    core::TForm1 okno(dm);
    okno.show();
    tests::Sprawdz_Uklad_Okna(&okno);
    okno.Przycisk("BitBtn4")->click();
    core::Przywroc_Okno_Zastepcze(core::Modul::Rozrachunki);
    EXPECT_EQ(otwarte, 1);
    EXPECT_TRUE(skrypt.Pokazane().empty());
}

TEST_F(Okno_Bez_Bazy, AboutShowsTheVersion)
{
    core::TForm1 okno(dm);
    auto* akcja = okno.findChild<QAction*>("O_Programie");
    ASSERT_TRUE(akcja);
    EXPECT_EQ(akcja->text(), "O Programie ...");
    // Triggers the action directly, without opening a menu.
    akcja->trigger();
    ASSERT_EQ(skrypt.Pokazane().size(), 1u);
    EXPECT_NE(skrypt.Pokazane()[0].tekst.find("wersja"), std::string::npos);
}

// ---- With a running program -------------------------------------------------------------------------

using Okno_Programu = Start_Wbudowany;

TEST_F(Okno_Programu, EscAndEndButtonAskAndYesEndsTheProgram)
{
    auto dm = Uruchom("JAN");
    core::TForm1 okno(*dm);
    okno.show();
    tests::Sprawdz_Uklad_Okna(&okno);
    skrypt.Wyczysc_Pokazane();

    // Each answer is queued before the key or click that asks the question. Two refusals, one for
    // Esc and one for the button, must leave the window open.
    skrypt.Nie();
    Nacisnij(&okno, Qt::Key_Escape);
    skrypt.Nie();
    okno.Przycisk("BitBtn9")->click();
    EXPECT_TRUE(okno.isVisible());
    const core::Pokazany_Komunikat pytanie{core::Rodzaj_Komunikatu::Pytanie, "Pytanie", "Czy koniec pracy"};
    EXPECT_EQ(skrypt.Pokazane(), (std::vector<core::Pokazany_Komunikat>{pytanie, pytanie}));
    // Read through the second connection, which sees committed data. A refused end leaves ILE at
    // 1; the accepted one below brings it down to 0.
    EXPECT_EQ(Liczba(*druga, "select ILE from FJ_BAZA where LP = 1"), 1);

    skrypt.Tak();
    Nacisnij(&okno, Qt::Key_Escape);
    EXPECT_FALSE(okno.isVisible());
    EXPECT_EQ(Liczba(*druga, "select ILE from FJ_BAZA where LP = 1"), 0);
    const std::string log = Zawartosc(folder / "Log.txt");
    EXPECT_NE(log.find("  Uruchomienie aplikacji (uzytkownik: "), std::string::npos);
    // The code 0xEA is "ę"; the literal is split after it because the "c" that follows would be
    // read as another hex digit.
    EXPECT_NE(log.find("  Zamkni\xEA" "cie aplikacji (uzytkownik: "), std::string::npos);  // Windows-1250
    EXPECT_NE(log.find("--> Jan Nowak)\r\n"), std::string::npos);

    // A value that the program would not have left itself. If the second end counted again, it
    // would turn 3 into 2.
    Wykonaj(*druga, "update FJ_BAZA set ILE = 3 where LP = 1");
    skrypt.Tak();
    okno.show();
    okno.Przycisk("BitBtn9")->click();  // a second end never counts twice
    EXPECT_EQ(Liczba(*druga, "select ILE from FJ_BAZA where LP = 1"), 3);
}

TEST_F(Okno_Programu, TechnicalFunctionsHoldTheFlagWhileInside)
{
    auto dm = Uruchom("JAN");
    core::TForm1 okno(*dm);
    okno.show();
    tests::Sprawdz_Uklad_Okna(&okno);
    skrypt.Wyczysc_Pokazane();

    std::string w_srodku;
    skrypt.Ok([&] { w_srodku = Tekst(*druga, "select FTECH from FJ_BAZA where LP = 1"); });
    okno.Przycisk("BitBtn12")->click();
    EXPECT_EQ(w_srodku, "T");
    EXPECT_EQ(skrypt.Teksty(), std::vector<std::string>{std::string(core::Komunikat_Niedostepne)});
    // The flag is given back as soon as the message has closed.
    EXPECT_EQ(Tekst(*druga, "select FTECH from FJ_BAZA where LP = 1"), "N");

    // Another operator is inside: refused, nothing opens, the flag stays.
    Wykonaj(*druga, "update FJ_BAZA set FTECH = 'T' where LP = 1");
    skrypt.Wyczysc_Pokazane();
    okno.Przycisk("BitBtn12")->click();
    EXPECT_EQ(skrypt.Teksty(), std::vector<std::string>{std::string(core::Komunikat_Funkcje_Techniczne)});
    // The flag belongs to the other operator here, so the refused entry must not reset it to "N".
    EXPECT_EQ(Tekst(*druga, "select FTECH from FJ_BAZA where LP = 1"), "T");
    EXPECT_TRUE(okno.isVisible());

    Wykonaj(*druga, "update FJ_BAZA set FTECH = 'N' where LP = 1");
    okno.close();  // the window's own close button ends without asking
}

// ---- The wheel and the stand-in on the screen --------------------------------------------------------

TEST(Kolko, AStepTowardsTheUserMovesTheCurrentRowDown)
{
    // The filter is installed on the application, so it sees the wheel events of the table without
    // the table knowing of it. It is taken off at the end of the test.
    core::Filtr_Kolka filtr;
    qApp->installEventFilter(&filtr);
    QStandardItemModel model(5, 2);
    QTableView tabela;
    tabela.setModel(&model);
    tabela.show();
    tests::Sprawdz_Uklad_Okna(&tabela);
    tabela.activateWindow();
    tabela.setFocus();
    // Starts at row 1 of 0 to 4, so a step in either direction has a row to go to.
    tabela.setCurrentIndex(model.index(1, 0));

    // Sends a wheel turn to the viewport, the part of a table that receives the mouse. A full step
    // is 120; a negative value means a turn towards the user.
    auto krok = [&](int delta) {
        QWheelEvent e(QPointF(5, 5), QPointF(5, 5), QPoint(), QPoint(0, delta), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
        QApplication::sendEvent(tabela.viewport(), &e);
    };
    krok(-120);
    EXPECT_EQ(tabela.currentIndex().row(), 2);
    krok(120);
    EXPECT_EQ(tabela.currentIndex().row(), 1);
    // Fine-grained wheels: two half steps make one.
    krok(-60);
    EXPECT_EQ(tabela.currentIndex().row(), 1);
    // The first -60 is kept and added to this one: together they reach -120 and the row moves from
    // 1 to 2.
    krok(-60);
    EXPECT_EQ(tabela.currentIndex().row(), 2);
    qApp->removeEventFilter(&filtr);
}

TEST(Okno_Zastepcze, StandInShowsItsMessageAndClosesByEsc)
{
    fs::path folder = fresh_folder("zastepcze");
    core::TDataModule1 dm(folder);
    bool pokazane = false;
    // Must be arranged before the window is opened, because the call that shows the box does not
    // return until the box is closed.
    Gdy_Otwarte<QMessageBox>([&](QMessageBox* box) {
        pokazane = true;
        EXPECT_EQ(box->windowTitle(), "Informacja");
        EXPECT_EQ(box->text(), "Ta część programu nie jest jeszcze dostępna ...");
        Nacisnij(box, Qt::Key_Escape);
    });
    core::Otworz_Okno_Modulu(core::Modul::Dzienniki, dm, nullptr);
    // Without this check the test would pass even if no box had appeared, since the expectations
    // inside the function would not have run.
    EXPECT_TRUE(pokazane);
}

TEST(Okno_Glowne_Na_Ekranie, OpensWithItsButtonsAndClosesByEsc)
{
    fs::path folder = fresh_folder("smoke");
    // The data module is not connected here; the window must open and close without a database.
    core::TDataModule1 dm(folder);
    core::TForm1 okno(dm);
    okno.show();
    tests::Sprawdz_Uklad_Okna(&okno);
    for (const char* n : Wszystkie_Przyciski)
        EXPECT_TRUE(okno.Przycisk(n) && okno.Przycisk(n)->isVisible()) << n;
    // No message script is used in this test, so the question comes as a real QMessageBox and its
    // Yes button is clicked. It is prepared before Esc is pressed, as the question blocks until
    // answered.
    Gdy_Otwarte<QMessageBox>([](QMessageBox* box) {
        EXPECT_EQ(box->text(), "Czy koniec pracy");
        box->button(QMessageBox::Yes)->click();
    });
    Nacisnij(&okno, Qt::Key_Escape);
    EXPECT_FALSE(okno.isVisible());
}

}  // namespace
}  // namespace tests
