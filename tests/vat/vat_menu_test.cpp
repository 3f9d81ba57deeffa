// The VAT menu TForm62 (offscreen, on a started program): its caption, its buttons and their
// registry, the windows it opens over itself, and the main window's way into it.
#include "core/main_window.h"
#include "core/window_factories.h"
#include "dictionaries_fixture.h"
#include "layout_guard.h"
#include "platform/text/text.h"
#include "vat/tform62.h"
#include "vat/vat_menu.h"
#include "vat/vat_windows.h"
#include "window_helpers.h"

#include <QPushButton>

#include <gtest/gtest.h>

namespace {

using tests::Okna;

// The registry of windows is shared by the whole program, so the fixture empties its three entries
// both before and after each test.
class Menu_VAT : public tests::Slowniki_Baza {
protected:
    void SetUp() override
    {
        Slowniki_Baza::SetUp();
        // Registration comes before the removals below; in the other order, any windows it adds
        // would stay and enable their buttons.
        vat::Zarejestruj_Okna_VAT();
        // Every button starts without its window: the windows of later work register here.
        for (auto o : {vat::Okno_VAT::Rejestry, vat::Okno_VAT::Deklaracja, vat::Okno_VAT::Kartoteka_Roczna})
            vat::Usun_Okno_VAT(o);
    }
    void TearDown() override
    {
        // A test may leave a lambda that holds references to its own local variables. Removing it
        // here keeps a later menu from calling it after those variables are gone.
        for (auto o : {vat::Okno_VAT::Rejestry, vat::Okno_VAT::Deklaracja, vat::Okno_VAT::Kartoteka_Roczna})
            vat::Usun_Okno_VAT(o);
        Slowniki_Baza::TearDown();
    }
};

TEST_F(Menu_VAT, CaptionButtonsAndTheWindowsItOpensOverItself)
{
    // Month 3 and the two-digit year 24 must be set before the menu is built; they appear in its
    // caption as "Marzec 2024".
    dm->Stan().Miesiac_Ksiegowy = 3;
    dm->Stan().Rok_Ksiegowy = 24;
    {
        vat::TForm62 menu(*dm);
        menu.show();
        tests::Sprawdz_Uklad_Okna(&menu);
        EXPECT_EQ(menu.objectName().toStdString(), "TForm62");
        EXPECT_EQ(menu.windowTitle().toStdString(), "System Rejestry VAT" + std::string(36, ' ') + "Marzec 2024");
        const std::pair<const char*, const char*> przyciski[] = {{"BitBtn1", "Rejestry VAT"},
                                                                 {"BitBtn2", "Deklaracja VAT-7"},
                                                                 {"BitBtn3", "Kartoteka Roczna VAT"},
                                                                 {"BitBtn4", "Struktura Sprzedaży"},
                                                                 {"BitBtn5", "Wyjście"}};
        for (const auto& [nazwa, napis] : przyciski) {
            auto* b = menu.Przycisk(nazwa);
            ASSERT_NE(b, nullptr) << nazwa;
            EXPECT_EQ(b->text().toStdString(), napis);
            EXPECT_FALSE(b->isHidden()) << nazwa;
            // Only the exit button works while no window is registered. The name is wrapped in
            // std::string because comparing two char pointers would compare addresses.
            EXPECT_EQ(b->isEnabled(), std::string(nazwa) == "BitBtn5") << nazwa;
        }
        Okna okna;
        menu.Przycisk("BitBtn1")->click();  // disabled: nothing opens
        EXPECT_TRUE(menu.isVisible());
        tests::Nacisnij(&menu, Qt::Key_Escape);
        EXPECT_FALSE(menu.isVisible());
    }

    // A window registered for "Rejestry VAT" opens over the menu, which stays visible.
    int otwarte = 0;
    // The ASSERT inside leaves only the lambda, not the test. The counter would then stay 0 and
    // the check after the click would fail.
    vat::Ustaw_Okno_VAT(vat::Okno_VAT::Rejestry, [&](core::TDataModule1& d, QWidget* rodzic) {
        EXPECT_EQ(&d, dm.get());
        ASSERT_NE(rodzic, nullptr);
        EXPECT_EQ(rodzic->objectName().toStdString(), "TForm62");
        EXPECT_TRUE(rodzic->isVisible()) << "the menu stays behind the window";
        ++otwarte;
    });
    // A second menu is built after the registration, and only the button of the registered window
    // becomes enabled.
    vat::TForm62 menu(*dm);
    menu.show();
    EXPECT_TRUE(menu.Przycisk("BitBtn1")->isEnabled());
    EXPECT_FALSE(menu.Przycisk("BitBtn2")->isEnabled());
    EXPECT_FALSE(menu.Przycisk("BitBtn3")->isEnabled());
    EXPECT_FALSE(menu.Przycisk("BitBtn4")->isEnabled());
    menu.Przycisk("BitBtn1")->click();
    EXPECT_EQ(otwarte, 1);
    EXPECT_TRUE(menu.isVisible());
    menu.Przycisk("BitBtn5")->click();
    EXPECT_FALSE(menu.isVisible());
    // The streamed text is evaluated only when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(skrypt.Pokazane().empty()) << skrypt.Teksty().front();
}

TEST_F(Menu_VAT, TheMainWindowOpensTheMenuAndComesBackAfter)
{
    // Set before the main window is built, since the test needs its VAT button enabled.
    dm->Stan().SVat = "T";
    core::TForm1 glowne(*dm);
    glowne.show();
    // Drops messages shown while the main window started, so the last check sees only those of the
    // visit to the menu.
    skrypt.Wyczysc_Pokazane();
    auto* przycisk = glowne.Przycisk("BitBtn6");
    ASSERT_NE(przycisk, nullptr);
    EXPECT_EQ(przycisk->text().toStdString(), "System Rejestry VAT");
    ASSERT_TRUE(przycisk->isEnabled());
    Okna okna;
    // The handler must be queued before the click, because the menu is opened and closed within
    // click(). It closes the menu with Escape and passes on its result.
    okna.Potem([&](QDialog& okno) {
        EXPECT_EQ(okno.objectName().toStdString(), "TForm62");
        EXPECT_TRUE(glowne.isHidden()) << "the main window hides meanwhile";
        okno.show();
        tests::Sprawdz_Uklad_Okna(&okno);
        tests::Nacisnij(&okno, Qt::Key_Escape);
        return okno.result();
    });
    przycisk->click();
    EXPECT_TRUE(okna.Wszystkie_Uzyte());
    EXPECT_TRUE(glowne.isVisible());
    EXPECT_TRUE(skrypt.Pokazane().empty()) << skrypt.Teksty().front();
}

}  // namespace
