// The technical functions menu TForm7 (offscreen): rights and opening over the registry of
// technical windows, the caption, the support sender started from setup.ini, and the entry from
// the main window.
#include "core/tform7.h"

#include "core/data_module.h"
#include "core/ini_file.h"
#include "core/main_window.h"
#include "core/modal_dialog.h"
#include "core/settings.h"
#include "core/technical_windows.h"
#include "core/window_factories.h"
#include "platform/text/text.h"
#include "recording_program.h"
#include "startup_fixture.h"
#include "test_support.h"
#include "window_helpers.h"
#include "layout_guard.h"

#include <QPushButton>

#include <gtest/gtest.h>

namespace fs = std::filesystem;
using core::Okno_Techniczne;

namespace tests {
namespace {

// The registry is filled and emptied by walking this list, so a window left out would keep its
// entry from one test to the next.
const Okno_Techniczne Wszystkie_Okna[] = {
    Okno_Techniczne::TForm8,  Okno_Techniczne::TForm73, Okno_Techniczne::TForm17, Okno_Techniczne::TForm25,
    Okno_Techniczne::TForm74, Okno_Techniczne::TForm72, Okno_Techniczne::TForm71, Okno_Techniczne::TForm22,
    Okno_Techniczne::TForm87, Okno_Techniczne::TForm36, Okno_Techniczne::TForm91, Okno_Techniczne::TForm98,
    Okno_Techniczne::TForm102};

// Takes every entry of the registry away for its lifetime and puts the stand-ins back after.
struct Pusty_Rejestr {
    Pusty_Rejestr()
    {
        for (auto o : Wszystkie_Okna)
            core::Usun_Okno_Techniczne(o);
    }
    // The openers registered by a test hold references to its fixture and its menu. They must
    // leave the registry with the fixture, or a later click could call them after both are gone.
    ~Pusty_Rejestr()
    {
        for (auto o : Wszystkie_Okna)
            core::Usun_Okno_Techniczne(o);
    }
};

// The values are taken while the opener runs, since the menu's visibility can be different again
// once the click has returned.
struct Otwarcie {
    std::string okno;
    bool menu_widoczne;
    bool kalendarz_systemu;
};

class Menu_Techniczne : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Year 24 and month 3 give the "Marzec 2024" expected in the caption.
        dm.Stan().Rok_Ksiegowy = 24;
        dm.Stan().Miesiac_Ksiegowy = 3;
    }

    // Registers an opener for every window that notes what it was asked for.
    void Nagrywaj(core::TForm7& menu)
    {
        // Each opener copies its own window but keeps only a reference to the menu, so the menu
        // has to outlive the clicks.
        for (auto o : Wszystkie_Okna)
            core::Ustaw_Okno_Techniczne(o, [this, o, &menu](core::TDataModule1& d, QWidget* rodzic) {
                EXPECT_EQ(&d, &dm);
                EXPECT_EQ(rodzic, &menu);
                otwarte.push_back({std::string(core::Nazwa_Okna(o)), menu.isVisible(), d.Stan().Kalendarz_Systemu});
            });
    }

    // The order of these members counts: dm is built from folder, which must therefore be declared
    // before it.
    fs::path folder = fresh_folder("menu");
    core::TDataModule1 dm{folder};
    Skrypt skrypt;
    Pusty_Rejestr rejestr;
    std::vector<Otwarcie> otwarte;
};

}  // namespace

TEST_F(Menu_Techniczne, RightsDecideWhichButtonsOpenTheirWindows)
{
    const std::string odmowa(core::Komunikat_Za_Niskie_Uprawnienia);
    const struct {
        const char* przycisk;
        const char* okno;
        // Level 0 opens everything. BitBtn3 is the odd one: it opens at 0, 1 and 5 but is refused
        // at 2, so the rights are not a simple threshold.
        std::vector<int> otwiera;  // the levels at which it opens; refused at the others of 0,1,2,5
    } przypadki[] = {
        {"BitBtn1", "TForm8", {0, 1, 2, 5}},    {"BitBtn2", "TForm73", {0}},
        {"BitBtn4", "TForm25", {0, 1, 2, 5}},   {"BitBtn6", "TForm72", {0, 1, 2, 5}},
        {"BitBtn10", "TForm36", {0}},           {"BitBtn7", "TForm71", {0}},
        {"BitBtn8", "TForm22", {0, 1, 2, 5}},   {"BitBtn3", "TForm17", {0, 1, 5}},
        {"BitBtn5", "TForm74", {0, 1, 2, 5}},   {"BitBtn9", "TForm87", {0}},
        {"BitBtn11", "TForm91", {0, 1, 2, 5}},  {"BitBtn13", "TForm98", {0, 1, 2, 5}},
        {"BitBtn15", "TForm102", {0, 1, 2, 5}},
    };
    core::TForm7 menu(dm);
    Nagrywaj(menu);
    // The menu must be on screen, because the test compares its visibility during and after each
    // opening.
    menu.show();
    tests::Sprawdz_Uklad_Okna(&menu);
    const QString tytul = menu.windowTitle();
    for (const auto& p : przypadki) {
        for (int poziom : {0, 1, 2, 5}) {
            SCOPED_TRACE(std::string(p.przycisk) + " at level " + std::to_string(poziom));
            const bool otwiera = std::find(p.otwiera.begin(), p.otwiera.end(), poziom) != p.otwiera.end();
            dm.Stan().Poziom_Dostepu = poziom;
            // Opening TForm17 leaves this flag true, so without the reset the next round would
            // find it already set.
            dm.Stan().Kalendarz_Systemu = false;
            otwarte.clear();
            skrypt.Wyczysc_Pokazane();
            menu.Przycisk(p.przycisk)->click();
            if (!otwiera) {
                EXPECT_TRUE(otwarte.empty());
                EXPECT_EQ(skrypt.Teksty(), std::vector<std::string>{odmowa});
                continue;
            }
            ASSERT_EQ(otwarte.size(), 1u);
            EXPECT_EQ(otwarte[0].okno, p.okno);
            EXPECT_TRUE(skrypt.Pokazane().empty());
            // TForm36 and TForm71 open over the menu, which stays visible. For the others the menu
            // is hidden while the window is open and shown again afterwards.
            const bool nad_menu = otwarte[0].okno == "TForm36" || otwarte[0].okno == "TForm71";
            EXPECT_EQ(otwarte[0].menu_widoczne, nad_menu);
            EXPECT_EQ(otwarte[0].kalendarz_systemu, otwarte[0].okno == "TForm17");
            EXPECT_EQ(dm.Stan().Kalendarz_Systemu, otwarte[0].okno == "TForm17");  // stays true after
            EXPECT_TRUE(menu.isVisible());
            EXPECT_EQ(menu.windowTitle(), tytul);
            // After each opening the focus goes back to the first button, whichever one was
            // clicked.
            EXPECT_EQ(menu.focusWidget(), menu.Przycisk("BitBtn1"));
        }
    }
}

TEST_F(Menu_Techniczne, CaptionButtonsStandInAndExit)
{
    core::TForm7 menu(dm);
    EXPECT_EQ(menu.windowTitle().toStdString(), "Funkcje Techniczne" + std::string(47, ' ') + "Marzec 2024");
    // 18 characters of title, 47 blanks and 11 characters of month and year make 76.
    EXPECT_EQ(platform::text::length(menu.windowTitle().toStdString()), 76u);
    const std::pair<const char*, const char*> napisy[] = {
        {"BitBtn1", "Baza Danych Systemu"},       {"BitBtn2", "Przeksięg.na Wynik Finansowy"},
        {"BitBtn4", "Kartoteka Dzienników"},      {"BitBtn6", "Mapa Zbiorów Danych"},
        {"BitBtn10", "Kontrola Obrotów za Okres"}, {"BitBtn7", "Reindeksacja Danych"},
        {"BitBtn8", "Bilans Otwarcia"},           {"BitBtn3", "Kalendarz Systemu MOX"},
        {"BitBtn12", "Wyjście"},                  {"BitBtn5", "Wykaz Aktywnych Operatorów"},
        {"BitBtn9", "Przeksięg.wydatków na 980 "}, {"BitBtn11", "Export do YBN dla KG JQT"},
        {"BitBtn13", "Przeglądanie Logów"},       {"BitBtn14", "Wyślij plik do autora"},
        {"BitBtn15", "Otwarcie i Zamknięcie Programu"}};
    for (const auto& [nazwa, napis] : napisy) {
        ASSERT_NE(menu.Przycisk(nazwa), nullptr) << nazwa;
        EXPECT_EQ(menu.Przycisk(nazwa)->text().toStdString(), napis);
    }

    // A window without an entry: its rights check first, then the stand-in.
    dm.Stan().Poziom_Dostepu = 1;
    // The registry is empty here. At level 1 BitBtn2 is refused for its rights, which shows that
    // they are checked before the missing entry is noticed. BitBtn1 is allowed at this level and
    // gets as far as the message that the window is unavailable.
    menu.Przycisk("BitBtn2")->click();
    menu.Przycisk("BitBtn1")->click();
    EXPECT_EQ(skrypt.Pokazane(), (std::vector<core::Pokazany_Komunikat>{
                                     {core::Rodzaj_Komunikatu::Informacja, "MOXU",
                                      std::string(core::Komunikat_Za_Niskie_Uprawnienia)},
                                     {core::Rodzaj_Komunikatu::Informacja, "Informacja",
                                      std::string(core::Komunikat_Niedostepne)}}));

    // Both ways out must hide the menu and give the same result. It is shown again for each round
    // because the one before has closed it.
    for (bool esc : {true, false}) {
        menu.show();
        tests::Sprawdz_Uklad_Okna(&menu);
        if (esc)
            Nacisnij(&menu, Qt::Key_Escape);
        else
            menu.Przycisk("BitBtn12")->click();
        EXPECT_FALSE(menu.isVisible());
        EXPECT_EQ(menu.result(), QDialog::Rejected);
    }
}

TEST_F(Menu_Techniczne, SupportSenderStartsOnlyFromAnAbsoluteExecutablePath)
{
    Program_Nagrywajacy program(fresh_folder("glimstra"));
    // An executable of the old name in the working folder must never run.
    Program_Nagrywajacy podrzucony(fresh_folder("roboczy"), "Glimstra.exe");
    const fs::path przed = fs::current_path();
    // From this folder the bare name "Glimstra.exe" would find the planted program, so its silence
    // shows that relative names are not started.
    fs::current_path(podrzucony.folder);
    core::Utworz_Plik_Ustawien(core::Plik_Ustawien::Setup, folder);
    const std::string setup_przed = core::Plik_Ini::Czytaj(folder / "setup.ini").Do_Bajtow();
    EXPECT_EQ(setup_przed.find("Programy"), std::string::npos);  // never written at creation

    core::TForm7 menu(dm);
    // An empty value, a relative name and an absolute path to a file that doesn't exist: each
    // click must start nothing and show no message.
    for (const std::string& sciezka : {std::string(), std::string("Glimstra.exe"), (folder / "brak.exe").string()}) {
        SCOPED_TRACE(sciezka);
        core::Zapisz_Klucz_Ini(folder / "setup.ini", "Programy", "glimstra", sciezka);
        menu.Przycisk("BitBtn14")->click();
        EXPECT_TRUE(skrypt.Pokazane().empty());
    }
    QCoreApplication::processEvents();
    EXPECT_FALSE(podrzucony.Zapisal());

    // Set before the click, so the program is held until the flag is taken away. This lets the
    // test see that the click returns without waiting for the program to end.
    program.Ustaw_Flage();
    core::Zapisz_Klucz_Ini(folder / "setup.ini", "Programy", "glimstra", program.skrypt.string());
    menu.Przycisk("BitBtn14")->click();  // returns while the program still runs
    EXPECT_FALSE(program.Skonczyl());
    // Waits for the record, because the program runs beside the test. The assertion is fatal, as
    // the next line reads the first entry.
    ASSERT_TRUE(Program_Nagrywajacy::Czekaj([&] { return program.Zapisal(); }));
    EXPECT_EQ(program.Zapis().front(), "0");
    EXPECT_FALSE(program.Skonczyl());
    program.Zdejmij_Flage();
    EXPECT_TRUE(Program_Nagrywajacy::Czekaj([&] { return program.Skonczyl(); }));
    EXPECT_FALSE(podrzucony.Zapisal());
    EXPECT_TRUE(skrypt.Pokazane().empty());
    // The working folder belongs to the whole process, so it is put back for the tests that
    // follow.
    fs::current_path(przed);
}

TEST(Menu_Techniczne_Na_Ekranie, OpensWithItsButtonsAndClosesByEsc)
{
    core::TDataModule1 dm{fresh_folder("menu")};
    Skrypt skrypt;
    bool widziane = false;
    core::Przechwytywanie_Okien p([&](QDialog& okno) {
        okno.show();
        tests::Sprawdz_Uklad_Okna(&okno);
        auto* menu = qobject_cast<core::TForm7*>(&okno);
        // The handler returns a value, and fatal assertions work only in functions returning void,
        // so the null case is handled by the if below.
        EXPECT_NE(menu, nullptr);
        if (menu) {
            widziane = menu->Przycisk("BitBtn15") && menu->Przycisk("BitBtn14") &&
                       menu->focusWidget() == menu->Przycisk("BitBtn1");
            Nacisnij(menu, Qt::Key_Escape);
        }
        EXPECT_FALSE(okno.isVisible());
        return okno.result();
    });
    // The handler shows the menu itself and closes it with Esc. The flag checked afterwards also
    // fails the test if no window was opened at all.
    core::Otworz_TForm7(dm, nullptr);
    EXPECT_TRUE(widziane);
}

// ---- From the main window, with a running program ------------------------------------------------

using Wejscie_Do_Menu = Start_Wbudowany;

TEST_F(Wejscie_Do_Menu, MainWindowOpensTheMenuWithTheSystemMonthInItsCaption)
{
    // Written before Uruchom, so that the start-up loads year 24 and month 3 into the shared state
    // from which the menu builds its caption.
    Wykonaj(*druga, "update FJ_BAZA set ROK = 24, MIE = 3, NZWSKR = 'Gmina Testowa' where LP = 1");
    auto dm = Uruchom("JAN");
    core::TForm1 glowne(*dm);
    glowne.show();
    tests::Sprawdz_Uklad_Okna(&glowne);
    skrypt.Wyczysc_Pokazane();
    core::Ustaw_Okno_Modulu(core::Modul::Funkcje_Techniczne, &core::Otworz_TForm7);
    std::string tytul, ftech;
    // Starts as true, so the false expected later can only have been set by the handler while the
    // menu was open.
    bool glowne_widoczne = true;
    {
        core::Przechwytywanie_Okien p([&](QDialog& okno) {
            EXPECT_EQ(okno.objectName(), "TForm7");
            tytul = okno.windowTitle().toStdString();
            glowne_widoczne = glowne.isVisible();
            // Read through the second connection while the menu is open, so the T must already be
            // visible to other programs. After the menu closes, the same column is expected to be
            // N.
            ftech = Tekst(*druga, "select FTECH from FJ_BAZA where LP = 1");
            return int(QDialog::Rejected);
        });
        glowne.Przycisk("BitBtn12")->click();
    }
    core::Przywroc_Okno_Zastepcze(core::Modul::Funkcje_Techniczne);
    EXPECT_EQ(tytul, "Funkcje Techniczne" + std::string(47, ' ') + "Marzec 2024");
    EXPECT_FALSE(glowne_widoczne);
    EXPECT_EQ(ftech, "T");
    EXPECT_TRUE(glowne.isVisible());
    EXPECT_EQ(Tekst(*druga, "select FTECH from FJ_BAZA where LP = 1"), "N");
    EXPECT_TRUE(skrypt.Pokazane().empty());
    glowne.close();  // its own close button ends without asking
}

}  // namespace tests
