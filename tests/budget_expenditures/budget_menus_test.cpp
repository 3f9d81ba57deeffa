// The expenditures menu TForm44, the registry of the budget windows and the main window's way in.
#include "budget_card_fixture.h"

#include "budget_expenditures/budget_expenditures_windows.h"
#include "budget_expenditures/budget_windows.h"
#include "budget_expenditures/tform44.h"
#include "budget_expenditures/tform45.h"
#include "core/main_window.h"
#include "core/modal_dialog.h"
#include "core/window_factories.h"
#include "layout_guard.h"
#include "platform/os/desktop_open.h"
#include "platform/text/text.h"
#include "window_helpers.h"

#include <QPushButton>

#include <fstream>

namespace be = budget_expenditures;

namespace {

// Both the recorder and TearDown walk this list, so whatever Zapisuj_Otwarcia registers is also
// taken out again after the test.
const be::Okno_Budzetu Wszystkie_Okna[] = {
    be::Okno_Budzetu::TForm45, be::Okno_Budzetu::TForm46, be::Okno_Budzetu::TForm47, be::Okno_Budzetu::TForm49,
    be::Okno_Budzetu::TForm50, be::Okno_Budzetu::TForm51, be::Okno_Budzetu::TForm52, be::Okno_Budzetu::TForm76,
    be::Okno_Budzetu::TForm77, be::Okno_Budzetu::TForm90, be::Okno_Budzetu::TForm95};

// Tests the menu against a registry of window openers that outlives a single test.
// Zapisuj_Otwarcia replaces the real windows with recorders, so a click can be checked without
// building the window behind it.
class Menu : public tests::Karty_Budzetowe_Baza {
protected:
    void TearDown() override
    {
        // The recorders hold a pointer to this fixture, so they have to be removed before it is
        // destroyed. The base teardown comes last.
        for (be::Okno_Budzetu o : Wszystkie_Okna)
            be::Usun_Okno_Budzetu(o);
        // Registering the expenditure windows also affects the main window's way into this module,
        // so that entry is reset for the tests that follow.
        core::Przywroc_Okno_Zastepcze(core::Modul::Wydatki);
        tests::Karty_Budzetowe_Baza::TearDown();
    }

    // Every entry records "<window> <mode at its opening>" and whether the menu stayed visible.
    void Zapisuj_Otwarcia()
    {
        // The loop variable is captured by value, because the opener runs long after the loop has
        // ended. The mode is read at the moment of opening, which proves that the button had set
        // it by then.
        for (be::Okno_Budzetu o : Wszystkie_Okna)
            be::Ustaw_Okno_Budzetu(o, [this, o](core::TDataModule1& d, QWidget* rodzic) {
                otwarcia.push_back(std::string(be::Nazwa_Okna_Budzetu(o)) + " " + d.Stan().Tryb_Analizy.str());
                // Once false, the flag stays false; a missing parent counts as a menu that is not
                // visible.
                menu_widoczne = menu_widoczne && rodzic && rodzic->isVisible();
            });
    }

    std::vector<std::string> otwarcia;
    bool menu_widoczne = true;
};

TEST_F(Menu, EachButtonSetsItsModeOrLeavesItAndOpensItsWindow)
{
    Zapisuj_Otwarcia();
    be::TForm44 menu(*dm);
    menu.show();
    struct P {
        const char* przycisk;
        const char* tryb;  // empty: unchanged
        const char* okno;
    } const przypadki[] = {
        {"BitBtn1", "A", "TForm45"}, {"BitBtn2", "S", "TForm45"}, {"BitBtn3", "A", "TForm51"},
        {"BitBtn4", "", "TForm46"},  {"BitBtn6", "", "TForm47"},  {"BitBtn7", "A", "TForm52"},
        {"BitBtn8", "S", "TForm52"}, {"BitBtn11", "S", "TForm51"}, {"BitBtn5", "", "TForm95"},
    };
    // Each button starts from both modes, since one start could not separate "sets A" from "leaves
    // A". From "S", BitBtn1 must record "TForm45 A", while BitBtn4 must record "TForm46 S".
    for (const P& p : przypadki)
        for (const char* przed : {"A", "S"}) {
            SCOPED_TRACE(std::string(p.przycisk) + " from " + przed);
            dm->Stan().Tryb_Analizy = przed;
            otwarcia.clear();
            auto* b = menu.Przycisk(p.przycisk);
            ASSERT_NE(b, nullptr);
            EXPECT_TRUE(b->isEnabled());
            b->click();
            const std::string po = *p.tryb ? p.tryb : przed;
            // Comparing the whole list also catches a click that opens two windows or none.
            EXPECT_EQ(otwarcia, std::vector<std::string>{std::string(p.okno) + " " + po});
            EXPECT_EQ(dm->Stan().Tryb_Analizy.str(), po);
        }
    EXPECT_TRUE(menu_widoczne);
    EXPECT_TRUE(menu.isVisible());
    // The analytic commitment card, then the synthetic record card: the card reads "S".
    otwarcia.clear();
    menu.Przycisk("BitBtn7")->click();
    menu.Przycisk("BitBtn2")->click();
    EXPECT_EQ(otwarcia, (std::vector<std::string>{"TForm52 A", "TForm45 S"}));
    EXPECT_TRUE(skrypt.Pokazane().empty());
}

TEST_F(Menu, CaptionButtonsAndEsc)
{
    be::TForm44 menu(*dm);
    menu.show();
    tests::Sprawdz_Uklad_Okna(&menu);
    EXPECT_EQ(menu.windowTitle().toStdString(),
              "System Wydatki/Zobowiązania Budżetowe" + std::string(28, ' ') + "Marzec 2024");
    std::vector<std::string> napisy;
    // The captions are gathered in the order the menu lists its buttons, so the expected list
    // below fixes the order as well as the wording.
    for (const auto& p : menu.Przyciski()) {
        napisy.push_back(std::string(p.napis));
        EXPECT_TRUE(menu.Przycisk(p.nazwa)->isEnabled()) << p.nazwa;
    }
    EXPECT_EQ(napisy, (std::vector<std::string>{
                          "Karta Ewid.Wydatków Analit.", "Karta Ewid.Wydatków Syntet.", "Zest.Obr.i Sald Zobowiąz.Anal",
                          "Zest.Obr.i Sald Analitycznie", "Zest.Obr.i Sald Syntetycznie",
                          "Karta Zobowiązania Budż.Analit", "Karta Zobowiązania Budż.Synt", "Wyjście",
                          "Zest.Obr.i Sald Zobowiąz.Synt", "&Plan-->Wydatki+Zobowiązania", "?"}));
    EXPECT_EQ(menu.Przycisk("Button1")->toolTip(), "Opis działania przycisku : Plan-->Wydatki+Zobowiązania");
    // One Esc is enough here, unlike in the card, where the first press only returns the focus.
    tests::Nacisnij(menu.Przycisk("BitBtn1"), Qt::Key_Escape);
    EXPECT_FALSE(menu.isVisible());

    be::TForm44 drugie(*dm);
    drugie.show();
    drugie.Przycisk("BitBtn9")->click();
    EXPECT_FALSE(drugie.isVisible());

    // The month is changed before the third menu is constructed; its title is read without showing
    // the window.
    dm->Stan().Miesiac_Ksiegowy = 4;
    be::TForm44 trzecie(*dm);
    EXPECT_TRUE(trzecie.windowTitle().endsWith("Kwiecień 2024"));
}

TEST_F(Menu, AWindowNotBuiltYetSaysSoAfterTheModeIsSet)
{
    be::TForm44 menu(*dm);
    menu.show();
    dm->Stan().Tryb_Analizy = "A";
    // The answer is queued before the click because the message appears while the click is still
    // being handled.
    skrypt.Ok();
    menu.Przycisk("BitBtn8")->click();
    ASSERT_EQ(skrypt.Pokazane().size(), 1u);
    EXPECT_EQ(skrypt.Pokazane()[0].tekst, core::Komunikat_Niedostepne);
    EXPECT_EQ(skrypt.Pokazane()[0].tytul, "Informacja");
    // The mode has already moved from "A" to "S" although no window could be opened.
    EXPECT_EQ(dm->Stan().Tryb_Analizy.str(), "S");
}

TEST_F(Menu, TheRegisteredCardRunsWhileTheMenuStaysUp)
{
    be::Zarejestruj_Okna_Wydatkow();
    be::TForm44 menu(*dm);
    menu.show();
    int karty = 0;
    // The handler takes the place of the card's modal run, so the checks inside it happen while
    // the menu's click is still in progress. BitBtn2 sets mode S, hence the hidden Edit5.
    core::Przechwytywanie_Okien przechwyc([&](QDialog& o) {
        auto& karta = tests::Jako<be::TForm45>(o);
        karta.show();
        ++karty;
        EXPECT_TRUE(menu.isVisible());
        EXPECT_TRUE(karta.findChild<QWidget*>("Edit5")->isHidden()) << "mode S";
        return 0;
    });
    menu.Przycisk("BitBtn2")->click();
    EXPECT_EQ(karty, 1);
}

TEST_F(Menu, TheHelpDocumentIsFoundInTheProgramFolderWithoutRegardToCase)
{
    be::TForm44 menu(*dm);
    {
        // The inner block ends the first recorder before the second one is created, and the
        // missing file is tried first, while the folder still lacks it.
        platform::os::Recorded_Desktop_Open otwarte;
        skrypt.Ok();
        menu.Przycisk("Button1")->click();
        EXPECT_TRUE(otwarte.opened().empty());
        ASSERT_EQ(skrypt.Pokazane().size(), 1u);
        EXPECT_EQ(skrypt.Pokazane()[0].tekst, "Brak pliku opis1.doc ... !!!");
    }
    // The temporary stream is closed at the end of this statement, so the file is complete before
    // the click. The opened path keeps the spelling found on disk, not that of the message.
    std::ofstream(folder / "OPIS1.DOC") << "opis";
    platform::os::Recorded_Desktop_Open otwarte;
    menu.Przycisk("Button1")->click();
    ASSERT_EQ(otwarte.opened().size(), 1u);
    EXPECT_EQ(otwarte.opened()[0].filename(), "OPIS1.DOC");
}

TEST_F(Menu, TheMainWindowsButtonOpensTheMenuAndComesBack)
{
    be::Zarejestruj_Okna_Wydatkow();
    // The state is set before the main window is constructed, so the window sees it from the
    // start.
    dm->Stan().SWyd = "T";
    core::TForm1 glowne(*dm);
    glowne.show();
    int menu = 0;
    core::Przechwytywanie_Okien przechwyc([&](QDialog& o) {
        EXPECT_EQ(o.objectName(), "TForm44");
        // The main window is hidden only while the menu runs and must be visible again once the
        // click returns.
        EXPECT_FALSE(glowne.isVisible());
        ++menu;
        return 0;
    });
    glowne.Przycisk("BitBtn7")->click();
    EXPECT_EQ(menu, 1);
    EXPECT_TRUE(glowne.isVisible());
}

}  // namespace
