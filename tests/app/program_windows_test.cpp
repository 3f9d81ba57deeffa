// The technical functions menu over the program's own registry: the windows built so far open for
// real, the others give the stand-in after their rights check.
#include "app/program_windows.h"

#include "core/data_module.h"
#include "core/main_window.h"
#include "core/modal_dialog.h"
#include "core/technical_menu.h"
#include "core/tform7.h"
#include "startup_fixture.h"
#include "test_support.h"
#include "window_helpers.h"
#include "layout_guard.h"

#include <QPushButton>
#include <QWidget>

#include <gtest/gtest.h>

namespace tests {

using Rejestr_Programu = Start_Wbudowany;

TEST_F(Rejestr_Programu, MenuOpensTheBuiltWindowsAndTheStandInForTheOthers)
{
    app::Zarejestruj_Okna_Programu();
    auto dm = Uruchom("JAN");
    skrypt.Wyczysc_Pokazane();
    core::TForm7 menu(*dm);
    menu.show();
    tests::Sprawdz_Uklad_Okna(&menu);

    const std::pair<const char*, const char*> zbudowane[] = {
        {"BitBtn4", "TForm25"}, {"BitBtn13", "TForm98"}, {"BitBtn10", "TForm36"},
        {"BitBtn3", "TForm17"}, {"BitBtn15", "TForm102"}, {"BitBtn11", "TForm91"}};
    dm->Stan().Poziom_Dostepu = 0;
    for (const auto& [przycisk, okno] : zbudowane) {
        SCOPED_TRACE(przycisk);
        std::string otwarte;
        core::Przechwytywanie_Okien p([&](QDialog& o) {
            // The windows name themselves by objectName or by their class ("core::TForm98").
            const std::string klasa = o.metaObject()->className();
            otwarte = klasa.ends_with(std::string("::") + okno) ? okno : o.objectName().toStdString();
            o.show();
            tests::Sprawdz_Uklad_Okna(&o);
            Nacisnij(&o, Qt::Key_Escape);
            return o.result();
        });
        menu.Przycisk(przycisk)->click();
        EXPECT_EQ(otwarte, okno);
        EXPECT_TRUE(menu.isVisible());
    }
    EXPECT_TRUE(skrypt.Pokazane().empty());

    // A window without an opener: the stand-in, after the rights check. Every technical window
    // is built now, so one opener is taken away for this and given back after.
    const std::string niedostepne(core::Komunikat_Niedostepne), odmowa(core::Komunikat_Za_Niskie_Uprawnienia);
    core::Przechwytywanie_Okien zadne([](QDialog& o) {
        ADD_FAILURE() << "unexpected window " << o.objectName().toStdString();
        return int(QDialog::Rejected);
    });
    core::Usun_Okno_Techniczne(core::Okno_Techniczne::TForm91);
    menu.Przycisk("BitBtn11")->click();
    app::Zarejestruj_Okna_Programu();
    dm->Stan().Poziom_Dostepu = 1;
    menu.Przycisk("BitBtn2")->click();
    EXPECT_EQ(skrypt.Teksty(), (std::vector<std::string>{niedostepne, odmowa}));
    menu.reject();
}

TEST_F(Rejestr_Programu, SettlementsButtonOpensTheSettlementsMenu)
{
    app::Zarejestruj_Okna_Programu();
    auto dm = Uruchom("JAN");
    auto& stan = dm->Stan();
    stan.SRoz = "T";
    stan.Miesiac_Ksiegowy = 3;
    stan.Rok_Ksiegowy = 24;
    core::TForm1 glowne(*dm);
    glowne.show();
    skrypt.Wyczysc_Pokazane();
    std::string tytul;
    std::vector<std::string> zastepcze;
    bool glowne_ukryte = false;
    std::vector<std::string> otwarte;  // each window the menu opened, and whether over the hidden menu
    QDialog* menu = nullptr;
    {
        core::Przechwytywanie_Okien p([&](QDialog& o) {
            if (o.objectName() != "TForm54") {
                otwarte.push_back(o.objectName().toStdString() +
                                  (menu && !menu->isVisible() ? " nad ukrytym menu" : " nad menu"));
                return int(QDialog::Rejected);
            }
            EXPECT_EQ(o.objectName(), "TForm54");
            menu = &o;
            glowne_ukryte = !glowne.isVisible();
            o.show();
            tests::Sprawdz_Uklad_Okna(&o);
            tytul = o.windowTitle().toStdString();
            // The turnover statement, the listing of entries and the transfer order.
            for (const char* b : {"BitBtn2", "BitBtn4", "BitBtn8"}) {
                o.findChild<QPushButton*>(b)->click();
                EXPECT_TRUE(o.isVisible()) << b;
            }
            for (const auto& k : skrypt.Pokazane())
                zastepcze.push_back(k.tytul + ": " + k.tekst);
            Nacisnij(&o, Qt::Key_Escape);
            EXPECT_FALSE(o.isVisible());
            return o.result();
        });
        ASSERT_TRUE(glowne.Przycisk("BitBtn4")->isEnabled());
        glowne.Przycisk("BitBtn4")->click();
    }
    EXPECT_TRUE(glowne_ukryte);
    EXPECT_TRUE(glowne.isVisible());
    EXPECT_EQ(tytul, "System Rozrachunki" + std::string(37, ' ') + "Marzec 2024");
    EXPECT_EQ(zastepcze, std::vector<std::string>{});
    EXPECT_EQ(otwarte, (std::vector<std::string>{"TForm55 nad ukrytym menu", "TForm56 nad ukrytym menu",
                                                  "TForm57 nad ukrytym menu"}));
    glowne.close();
}

}  // namespace tests
