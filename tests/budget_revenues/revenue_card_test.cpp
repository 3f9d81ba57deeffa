// The revenue card TForm49 (its computation and window), the revenues menu TForm48 and the costs
// menu TForm75, on the budget cards' books (budget_card_fixture.h).
#include "budget_card_fixture.h"
#include "classification_fixture.h"

#include "budget_expenditures/budget_windows.h"
#include "budget_revenues/budget_revenues_windows.h"
#include "budget_revenues/revenue_card.h"
#include "budget_revenues/tform18.h"
#include "budget_revenues/tform48.h"
#include "budget_revenues/tform49.h"
#include "budget_revenues/tform75.h"
#include "core/main_window.h"
#include "core/modal_dialog.h"
#include "core/print_service.h"
#include "core/window_factories.h"
#include "layout_guard.h"
#include "platform/text/text.h"
#include "window_helpers.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTableView>

#include <functional>

namespace be = budget_expenditures;
namespace br = budget_revenues;

namespace {

using Dochody = tests::Karty_Budzetowe_Baza;

// The base selection that each case copies and then alters: key 01-0830-01 on account 133, month 2
// alone, mode "A". It is returned by value, so a change made for one case cannot reach the next.
be::Parametry_Karty R1()
{
    be::Parametry_Karty p;
    p.rozdzial = "01";
    p.paragraf = "0830";
    p.pozycja = "01";
    p.konto = "133";
    p.od = 2;
    p.do_ = 2;
    p.tryb = "A";
    return p;
}

// The summary rows follow from the rows above them. In R1 the plan 100.00/5000.00 plus the
// period's 50.00/700.00 gives 150.00/5700.00, and 5700.00 - 150.00 leaves 5550.00 on the MA side.
// In R2, limited to group 1, the plan is 4500.00, so 4500.00 + 700.00 = 5200.00 and the balance is
// 5200.00 - 50.00 = 5150.00.
TEST_F(Dochody, TheRevenueCasesListTheirEntriesAndSummaryRows)
{
    struct P {
        const char* nazwa;
        std::function<void(be::Parametry_Karty&)> parametry;
        std::vector<std::string> wiersze;
        std::string plan = "N";
        std::string nazwa_pozycji = "Wpływy z usług Czynsze";
    };
    const std::vector<std::string> r1 = {"plan docho. 100.00/5000.00", "WB/9 -/700.00", "WB/9 50.00/-",
                                         "za okres 50.00/700.00", "narastająco 150.00/5700.00", "saldo -/5550.00"};
    // R1 and R4 share one row list because Setup.plan "T" must not change the card. R3 in mode "S"
    // gathers the whole paragraph, so an entry of 200.00 joins the 700.00 and the cumulative MA
    // amount is 6000.00 + 900.00 = 6900.00.
    const std::vector<P> przypadki = {
        {"R1", [](be::Parametry_Karty&) {}, r1},
        {"R2", [](be::Parametry_Karty& p) { p.tryb = "S"; p.wg_grupy = true; p.grupa = 1; },
         {"plan docho. -/4500.00", "WB/9 -/700.00", "WB/9 50.00/-", "za okres 50.00/700.00",
          "narastająco 50.00/5200.00", "saldo -/5150.00"},
         "N", "Wpływy z usług"},
        {"R3", [](be::Parametry_Karty& p) { p.tryb = "S"; },
         {"plan docho. 100.00/6000.00", "WB/9 -/700.00", "WB/9 50.00/-", "WB/9 -/200.00", "za okres 50.00/900.00",
          "narastająco 150.00/6900.00", "saldo -/6750.00"},
         "N", "Wpływy z usług"},
        {"R4", [](be::Parametry_Karty&) {}, r1, "T"},
    };
    for (const P& c : przypadki) {
        SCOPED_TRACE(c.nazwa);
        // The state belongs to the shared data module and outlives each round, so the plan setting
        // is written for every case, before the card that works from this state is built.
        dm->Stan().Setup.plan = c.plan;
        // The sound list is checked for exactly one entry below, so what the previous case played
        // has to be cleared first.
        skrypt.Wyczysc_Pokazane();
        be::Karta_Budzetowa karta(dm->IBDatabase1(), dm->Stan(), br::Konfiguracja_Karty_Dochodow());
        auto p = R1();
        c.parametry(p);
        // A failed ASSERT leaves the whole test, not just this case, because the row checks below
        // need a computed table.
        ASSERT_EQ(karta.Licz(p), be::Karta_Budzetowa::Wynik::Policzona);
        EXPECT_EQ(tests::Wiersze_Karty(karta), c.wiersze);
        EXPECT_EQ(karta.Nazwa(), c.nazwa_pozycji);
        // Rows count from 0, so row 2 is the 50.00 entry on the WN side in all four cases. Its
        // group stays empty even in R2, where the plan is taken from a group.
        EXPECT_EQ(karta.Tabela().row(2).text("kontwio"), "131");
        EXPECT_EQ(karta.Tabela().row(2).text("gr"), "");
        // The card is computed for month 2, but the working month of the program must still be the
        // 3 it was before.
        EXPECT_EQ(dm->Stan().Miesiac_Roboczy, 3);
        EXPECT_EQ(skrypt.Dzwieki(), std::vector<std::string>{"notify.wav"});
    }
}

// Adds lookup of window controls by object name, which is how the tests reach widgets that have no
// accessor.
class Okno_Dochodow : public Dochody {
protected:
    template <class T = QWidget>
    static T* W(QWidget& okno, const char* nazwa)
    {
        // A missing control is recorded as a failure with its name, and null is returned. Tests
        // that expect a control to be absent call findChild directly, since this helper would
        // report the absence as an error.
        auto* w = okno.findChild<T*>(QString::fromUtf8(nazwa));
        if (!w)
            ADD_FAILURE() << "no control " << nazwa;
        return w;
    }
};

// Both modes are run through one body, so whatever is not tied to `tryb` below is required to be
// the same in "A" and "S". The position field Edit5 is what differs: it is hidden in "S", where a
// card covers the whole paragraph.
TEST_F(Okno_Dochodow, TheRevenueCardOpensInBothModesWithoutTheExpenditureExtras)
{
    for (const char* tryb : {"A", "S"}) {
        SCOPED_TRACE(tryb);
        // The mode has to be in the state before the window is constructed, because title and
        // visible fields are expected to match it as soon as the window is shown.
        dm->Stan().Tryb_Analizy = tryb;
        br::TForm49 okno(*dm);
        okno.show();
        EXPECT_EQ(okno.objectName(), "TForm49");
        // The first part is padded to a width of 100, so the month and year start at the same
        // place whichever mode word precedes them.
        EXPECT_EQ(okno.windowTitle().toStdString(),
                  platform::text::pad(std::string("Karta Ewidencji Dochodów Budżetowych ") +
                                          (std::string(tryb) == "A" ? "Analitycznie" : "Syntetycznie"),
                                      100) +
                      "Marzec 2024");
        EXPECT_EQ(W<QLineEdit>(okno, "Edit6")->text(), "133");
        EXPECT_FALSE(W(okno, "Edit7")->isHidden());
        EXPECT_EQ(W(okno, "Edit5")->isHidden(), std::string(tryb) == "S");
        EXPECT_EQ(okno.findChild<QWidget*>("BitBtn5"), nullptr) << "no E&xcel New";
        EXPECT_EQ(okno.findChild<QWidget*>("CheckBox3"), nullptr) << "no Podgląd wydruku";
        // indexOf gives -1 when the text is not found, so this requires "yellow" somewhere in the
        // style of Edit1.
        EXPECT_NE(W(okno, "Edit1")->styleSheet().indexOf("yellow"), -1);
        // The grid has no group and no entry-account column.
        std::vector<std::string> tytuly;
        for (int c = 0; c < okno.Siatka()->model()->columnCount(); ++c)
            tytuly.push_back(okno.Siatka()->model()->headerData(c, Qt::Horizontal).toString().toStdString());
        EXPECT_EQ(tytuly, (std::vector<std::string>{"Dn", "M-c", "Dz", "Nr", "Poz", "Typ", "Nr Dokumentu",
                                                    "kwota [WN]", "kwota [MA]", "Opis zapisu", "konto wiodące", "kont",
                                                    "newi"}));
        tests::Sprawdz_Uklad_Okna(&okno);
        // Escape is sent twice before visibility is checked, while the menus further down are
        // expected to close on a single press.
        tests::Nacisnij(W(okno, "Edit1"), Qt::Key_Escape);
        tests::Nacisnij(W(okno, "Edit1"), Qt::Key_Escape);
        EXPECT_FALSE(okno.isVisible());
    }
}

// One window is taken through picking, computing, printing and exporting. The order matters: the
// pick fills the key fields, the period is set afterwards, and each print uses the card computed
// by the Start before it.
TEST_F(Okno_Dochodow, F12PicksFromTheRevenueClassificationAndPrintsAndExportsTakeTheRevenueForms)
{
    dm->Stan().Tryb_Analizy = "S";
    br::TForm49 okno(*dm);
    okno.show();
    {
        tests::Okna okna;
        // The handler is queued before F12 is pressed, because the key press opens the picker
        // modally and returns only when the handler has supplied a result. While the picker is
        // open the state names the caller as 49; after it closes the number is back to 0.
        okna.Potem([&](QDialog& o) {
            auto& f = tests::Jako<br::TForm18>(o);
            f.show();
            EXPECT_EQ(dm->Stan().Nr_Wywolujacego, 49);
            EXPECT_TRUE(tests::Stan_Na(f.Lista(), "01-0830-02"));
            f.Przycisk("BitBtn6")->click();
            return f.result();
        });
        tests::Nacisnij(W(okno, "Edit1"), Qt::Key_F12);
        EXPECT_TRUE(okna.Wszystkie_Uzyte());
    }
    EXPECT_EQ(W<QLineEdit>(okno, "Edit1")->text(), "01");
    EXPECT_EQ(W<QLineEdit>(okno, "Edit3")->text(), "0830");
    // The position is filled in even though mode "S" hides this field. The first print below still
    // shows [konto : 01-0830], so the hidden "02" does not enter the key.
    EXPECT_EQ(W<QLineEdit>(okno, "Edit5")->text(), "02");
    EXPECT_EQ(okno.focusWidget(), W(okno, "Edit1"));
    // Choosing a key only fills the fields. The table stays empty until Start is called.
    EXPECT_EQ(okno.Karta().Tabela().count(), 0);
    EXPECT_EQ(dm->Stan().Nr_Wywolujacego, 0);
    EXPECT_FALSE(dm->Stan().Tryb_Wyboru);

    // R3 and R1 as printed
    core::Wydruki_Do_Plikow wydruki(folder / "wydruki");
    W<QSpinBox>(okno, "Edit4")->setValue(2);
    W<QSpinBox>(okno, "Edit2")->setValue(2);
    okno.Start();
    EXPECT_EQ(W<QLabel>(okno, "Label6")->text(), "Wpływy z usług");
    okno.Drukuj();
    // The mode is changed under the open window, and the next Start has to follow it: with Edit5
    // set to "01" the printed key grows from 01-0830 to 01-0830-01.
    dm->Stan().Tryb_Analizy = "A";
    W<QLineEdit>(okno, "Edit5")->setText("01");
    okno.Start();
    okno.Drukuj();
    // Guards the indexed reads below, which would run past the end if a print were missing.
    ASSERT_EQ(wydruki.Wydruki().size(), 2u);
    EXPECT_EQ(wydruki.Wydruki()[0].szablon, "DocAn");
    EXPECT_EQ(wydruki.Wydruki()[0].parametry.at("kto"), "[konto : 01-0830]");
    EXPECT_EQ(wydruki.Wydruki()[1].parametry.at("kto"), "[konto : 01-0830-01]");
    EXPECT_EQ(wydruki.Wydruki()[1].parametry.at("od"), "od Luty  2024  do Luty  2024");
    EXPECT_EQ(wydruki.Wydruki()[1].orientacja, platform::report::Orientation::Landscape);
    okno.Eksport_Excel();
    EXPECT_EQ(dm->Stan().Tytul_Eksportu.str(), "Karta Dochodów Budżetowych [01-0830-01] za okres od Luty  do Luty  2024");
}

// ---- The menus ------------------------------------------------------------------------------------------

class Menu_Dochodow : public Dochody {
protected:
    // Window openers are registered outside the fixture object, so they would outlive the test.
    // Those made by Zapisuj capture `this` and would then call into a destroyed fixture, so they
    // are removed before the base is torn down. The two module placeholders are put back because
    // one test registers the real revenue windows.
    void TearDown() override
    {
        for (auto o : {be::Okno_Budzetu::TForm49, be::Okno_Budzetu::TForm50, be::Okno_Budzetu::TForm76,
                       be::Okno_Budzetu::TForm77})
            be::Usun_Okno_Budzetu(o);
        core::Przywroc_Okno_Zastepcze(core::Modul::Dochody);
        core::Przywroc_Okno_Zastepcze(core::Modul::Koszty);
        Dochody::TearDown();
    }
    void Zapisuj(be::Okno_Budzetu o)
    {
        // Records an opening instead of building a window. The mode is read when the button is
        // clicked, not at registration, so an entry such as "TForm49 S" proves which mode was in
        // force at that moment. The parent must still be visible, so the menu may not hide itself
        // first.
        be::Ustaw_Okno_Budzetu(o, [this, o](core::TDataModule1& d, QWidget* rodzic) {
            otwarcia.push_back(std::string(be::Nazwa_Okna_Budzetu(o)) + " " + d.Stan().Tryb_Analizy.str());
            EXPECT_TRUE(rodzic && rodzic->isVisible());
        });
    }
    std::vector<std::string> otwarcia;
};

// Each button is clicked once with "A" and once with "S" already set. A button that left the mode
// alone would pass one round and fail the other: BitBtn1 must record "TForm49 A" even when the
// state held "S".
TEST_F(Menu_Dochodow, TheRevenuesMenuSetsTheModeBeforeEachWindow)
{
    Zapisuj(be::Okno_Budzetu::TForm49);
    Zapisuj(be::Okno_Budzetu::TForm50);
    br::TForm48 menu(*dm);
    menu.show();
    tests::Sprawdz_Uklad_Okna(&menu);
    EXPECT_EQ(menu.windowTitle().toStdString(),
              "System Dochody Budżetowe Budżetowe" + std::string(31, ' ') + "Marzec 2024");
    const std::pair<const char*, const char*> przypadki[] = {
        {"BitBtn1", "TForm49 A"}, {"BitBtn2", "TForm49 S"}, {"BitBtn3", "TForm50 A"}, {"BitBtn4", "TForm50 S"}};
    for (const auto& [przycisk, wynik] : przypadki)
        for (const char* przed : {"A", "S"}) {
            dm->Stan().Tryb_Analizy = przed;
            otwarcia.clear();
            menu.Przycisk(przycisk)->click();
            EXPECT_EQ(otwarcia, std::vector<std::string>{wynik}) << przycisk;
        }
    EXPECT_EQ(menu.Przycisk("BitBtn5")->text(), "Wyjście");
    tests::Nacisnij(menu.Przycisk("BitBtn1"), Qt::Key_Escape);
    EXPECT_FALSE(menu.isVisible());

    // Not registered yet: the mode is set, then the message.
    be::Usun_Okno_Budzetu(be::Okno_Budzetu::TForm50);
    br::TForm48 drugie(*dm);
    skrypt.Wyczysc_Pokazane();
    // The answer is queued ahead of the click because the message is modal and has to find its
    // reply waiting.
    skrypt.Ok();
    drugie.Przycisk("BitBtn4")->click();
    ASSERT_EQ(skrypt.Pokazane().size(), 1u);
    EXPECT_EQ(skrypt.Pokazane()[0].tytul, "Informacja");
    EXPECT_EQ(dm->Stan().Tryb_Analizy.str(), "S");
}

// Here the mode present before the click must come through unchanged, so with "S" set the two
// working buttons record "TForm76 S" and "TForm77 S".
TEST_F(Menu_Dochodow, TheCostsMenuSetsNoModeAndKeepsItsThreeButtonsOff)
{
    Zapisuj(be::Okno_Budzetu::TForm76);
    Zapisuj(be::Okno_Budzetu::TForm77);
    br::TForm75 menu(*dm);
    menu.show();
    tests::Sprawdz_Uklad_Okna(&menu);
    EXPECT_EQ(menu.windowTitle(), "System Koszty");
    for (const char* przed : {"A", "S"}) {
        dm->Stan().Tryb_Analizy = przed;
        otwarcia.clear();
        menu.Przycisk("BitBtn1")->click();
        menu.Przycisk("BitBtn2")->click();
        EXPECT_EQ(otwarcia, (std::vector<std::string>{std::string("TForm76 ") + przed, std::string("TForm77 ") + przed}));
    }
    otwarcia.clear();
    for (const char* n : {"BitBtn3", "BitBtn4", "BitBtn5"}) {
        EXPECT_FALSE(menu.Przycisk(n)->isEnabled()) << n;
        // Qt ignores click() on a disabled button, so neither an opening nor a message may result.
        menu.Przycisk(n)->click();
    }
    EXPECT_TRUE(otwarcia.empty());
    EXPECT_TRUE(skrypt.Pokazane().empty());
    tests::Nacisnij(menu.Przycisk("BitBtn1"), Qt::Key_Escape);
    EXPECT_FALSE(menu.isVisible());
}

// Uses the real registrations instead of the recording ones, so the path from main window to menu
// to card is run as a whole.
TEST_F(Menu_Dochodow, TheMainWindowsButtonsOpenBothMenusAndTheRevenueCard)
{
    br::Zarejestruj_Okna_Dochodow();
    dm->Stan().SDoc = "T";
    dm->Stan().SKos = "T";
    core::TForm1 glowne(*dm);
    glowne.show();
    std::vector<std::string> okna;
    // The callback stands in for each modal loop and is entered again from within itself: clicking
    // BitBtn2 inside the TForm48 call opens TForm49 before that call returns. That gives the order
    // TForm48, TForm49, and then TForm75 from the second main button.
    core::Przechwytywanie_Okien przechwyc([&](QDialog& o) {
        okna.push_back(o.objectName().toStdString());
        EXPECT_FALSE(glowne.isVisible());
        if (auto* menu = dynamic_cast<br::TForm48*>(&o))
            menu->Przycisk("BitBtn2")->click();
        if (auto* karta = dynamic_cast<br::TForm49*>(&o)) {
            karta->show();
            // BitBtn2 selects mode "S", so a hidden position field shows that the mode reached the
            // card.
            EXPECT_TRUE(karta->findChild<QWidget*>("Edit5")->isHidden());
        }
        return 0;
    });
    glowne.Przycisk("BitBtn8")->click();
    glowne.Przycisk("BitBtn10")->click();
    EXPECT_EQ(okna, (std::vector<std::string>{"TForm48", "TForm49", "TForm75"}));
    EXPECT_TRUE(glowne.isVisible());
}

}  // namespace
