// The calendar TForm17 on an embedded database: the decisions of Zmien_Miesiac in system and
// working-month mode, the ways to confirm, the captions it rewrites and a failed store of MIE.
#include "core/tform17.h"

#include "core/calendar.h"
#include "core/data_module.h"
#include "core/main_window.h"
#include "core/modal_dialog.h"
#include "core/technical_windows.h"
#include "core/tform7.h"
#include "platform/text/text.h"
#include "startup_fixture.h"
#include "test_support.h"
#include "window_helpers.h"
#include "layout_guard.h"

#include <QLabel>
#include <QListWidget>
#include <QPushButton>

#include <gtest/gtest.h>

#include <optional>

namespace tests {
namespace {

// Runs the calendar inside a started program: dm holds the state that the window changes, druga
// reads and alters FJ_BAZA from outside. Every test begins in March 2024 with no messages
// recorded, so what it finds later was caused by its own steps.
class Kalendarz : public Start_Wbudowany {
protected:
    void SetUp() override
    {
        Start_Wbudowany::SetUp();
        // Must precede the start, which reads the year, the month and the name from this row.
        Wykonaj(*druga, "update FJ_BAZA set ROK = 24, MIE = 3, NZWSKR = 'Gmina Testowa' where LP = 1");
        dm = Uruchom("JAN");
        skrypt.Wyczysc_Pokazane();
    }
    void TearDown() override
    {
        // The program goes first, while the base fixture beneath it is still standing.
        dm.reset();
        Start_Wbudowany::TearDown();
    }

    std::unique_ptr<core::TForm17> Okno()
    {
        // The lock is passed as a function, so the window asks for it when it needs it and not
        // when it is built.
        auto okno = std::make_unique<core::TForm17>(dm->IBDatabase1(), dm->Stan(), [this] { return dm->Blokada(); });
        okno->show();
        return okno;
    }
    static QListWidget* Lista(core::TForm17& okno) { return okno.findChild<QListWidget*>("ListBox1"); }
    // Reads over the second connection, so it shows what was stored and not what the program holds
    // in memory.
    std::int64_t MIE() { return Liczba(*druga, "select MIE from FJ_BAZA where LP = 1"); }

    std::unique_ptr<core::TDataModule1> dm;
};

const std::string Cofanie(core::Komunikat_Cofania_Miesiaca);
const std::string Blokada(core::Komunikat_Blokady);

}  // namespace

TEST_F(Kalendarz, DecisionsFollowModeLevelAndOtherPrograms)
{
    // The inputs are mode, access level, ILE and the month picked; the rest is the expected
    // outcome. An empty otwarty means the flag is not checked, and zamkniete says whether the
    // window closes. In system mode level 0 may go back from March to January, level 1 is refused
    // February but may stay or go forward, and ILE = 2 blocks the change. In working mode MIE
    // stays 3 and ILE does not matter.
    const struct {
        bool systemowy;
        int poziom, ile, m;
        std::string komunikat;
        int mie, ksiegowy, roboczy;
        std::optional<bool> otwarty;
        bool zamkniete;
    } przypadki[] = {
        {true, 0, 1, 5, "", 5, 5, 5, true, true},
        {true, 0, 1, 1, "", 1, 1, 1, true, true},
        {true, 1, 1, 2, Cofanie, 3, 3, 3, std::nullopt, true},
        {true, 1, 1, 3, "", 3, 3, 3, true, true},
        {true, 1, 1, 4, "", 4, 4, 4, true, true},
        {true, 0, 2, 5, Blokada, 3, 3, 3, std::nullopt, false},
        {false, 1, 2, 2, "", 3, 3, 2, false, true},
        {false, 1, 1, 4, "", 3, 3, 4, true, true},
        {false, 0, 2, 1, "", 3, 3, 1, true, true},
        {false, 2, 1, 3, "", 3, 3, 3, true, true},
    };
    for (const auto& p : przypadki) {
        SCOPED_TRACE(std::string(p.systemowy ? "system" : "working") + " level " + std::to_string(p.poziom) +
                     " ile " + std::to_string(p.ile) + " month " + std::to_string(p.m));
        Wykonaj(*druga, "update FJ_BAZA set MIE = 3, ILE = ? where LP = 1", {p.ile});
        // Loads the row just changed into the state. The level and the mode are set after it,
        // directly in the state.
        ASSERT_TRUE(dm->Czytaj_Baza());
        dm->Stan().Poziom_Dostepu = p.poziom;
        dm->Stan().Kalendarz_Systemu = p.systemowy;
        // Starts from the opposite of the expected flag, so a match proves that the window set it.
        dm->Stan().Miesiac_Otwarty = !p.otwarty.value_or(true);
        skrypt.Wyczysc_Pokazane();
        auto okno = Okno();
        // Rows count from zero, so month 3 is row 2, and month m is picked as row m - 1.
        EXPECT_EQ(Lista(*okno)->currentRow(), 2);  // the system month
        Lista(*okno)->setCurrentRow(p.m - 1);
        okno->findChild<QPushButton*>("BitBtn1")->click();
        EXPECT_EQ(skrypt.Teksty(), p.komunikat.empty() ? std::vector<std::string>{}
                                                        : std::vector<std::string>{p.komunikat});
        EXPECT_EQ(MIE(), p.mie);
        EXPECT_EQ(dm->Stan().Miesiac_Ksiegowy, p.ksiegowy);
        EXPECT_EQ(dm->Stan().Miesiac_Roboczy, p.roboczy);
        if (p.otwarty)
            EXPECT_EQ(dm->Stan().Miesiac_Otwarty, *p.otwarty);
        // The two refusals differ: going back closes the window after its message, while the lock
        // leaves it open.
        EXPECT_EQ(okno->isVisible(), !p.zamkniete);
        if (p.zamkniete && p.komunikat.empty())
            EXPECT_EQ(okno->result(), QDialog::Accepted);
    }
    // Leaves ILE at 1 whichever case ends the table.
    Wykonaj(*druga, "update FJ_BAZA set ILE = 1 where LP = 1");
}

TEST_F(Kalendarz, EnterDoubleClickAndOkConfirmAndEscChangesNothing)
{
    // In working mode a confirmation changes Miesiac_Roboczy and leaves MIE alone, which the check
    // for 3 at the end relies on.
    dm->Stan().Kalendarz_Systemu = false;
    dm->Stan().Poziom_Dostepu = 0;
    const std::function<void(core::TForm17&)> sposoby[] = {
        [](core::TForm17& o) { Nacisnij(&o, Qt::Key_Return); },
        [](core::TForm17& o) { Nacisnij(Lista(o), Qt::Key_Enter); },
        [](core::TForm17& o) { emit Lista(o)->itemDoubleClicked(Lista(o)->currentItem()); },
        [](core::TForm17& o) { o.findChild<QPushButton*>("BitBtn1")->click(); },
    };
    // The four ways pick months 5 to 8 in turn, so none can pass on the value left by the one
    // before.
    int m = 5;
    for (const auto& potwierdz : sposoby) {
        auto okno = Okno();
        Lista(*okno)->setCurrentRow(m - 1);
        potwierdz(*okno);
        EXPECT_FALSE(okno->isVisible());
        EXPECT_EQ(dm->Stan().Miesiac_Roboczy, m);
        ++m;
    }
    auto okno = Okno();
    Lista(*okno)->setCurrentRow(11);
    Nacisnij(okno.get(), Qt::Key_Escape);
    EXPECT_FALSE(okno->isVisible());
    EXPECT_EQ(okno->result(), QDialog::Rejected);
    // m has run one past the last confirmed month, so August must still be in force and the
    // December picked before Esc must not.
    EXPECT_EQ(dm->Stan().Miesiac_Roboczy, m - 1);
    EXPECT_EQ(MIE(), 3);
    EXPECT_TRUE(skrypt.Pokazane().empty());
}

TEST_F(Kalendarz, NewSystemMonthRewritesTheCaptionsAndReachesOtherPrograms)
{
    // Both windows are open before the month changes, because the test is about captions rewritten
    // in place and not about captions built on opening.
    core::TForm1 glowne(*dm);
    glowne.show();
    tests::Sprawdz_Uklad_Okna(&glowne);
    core::TForm7 menu(*dm, &glowne);
    menu.show();
    skrypt.Wyczysc_Pokazane();
    dm->Stan().Kalendarz_Systemu = true;
    dm->Stan().Poziom_Dostepu = 0;
    auto okno = Okno();
    EXPECT_EQ(okno->findChild<QLabel*>("Label1")->text(), "Rok 2024");
    Lista(*okno)->setCurrentRow(4);
    Nacisnij(okno.get(), Qt::Key_Return);
    EXPECT_TRUE(skrypt.Pokazane().empty());
    // The name is padded to 68 characters so that the month begins in a fixed column; a longer or
    // shorter name must not move it.
    EXPECT_EQ(glowne.windowTitle().toStdString(), platform::text::pad("System MOXU: Gmina Testowa", 68) + "Maj 2024");
    EXPECT_EQ(menu.windowTitle().toStdString(), "Funkcje Techniczne" + std::string(47, ' ') + "Maj 2024");
    // A connection opened after the change sees month 5, so the store was committed and other
    // programs can read it.
    auto trzecia = platform::db::Database::attach(druga->params());
    EXPECT_EQ(Liczba(*trzecia, "select MIE from FJ_BAZA where LP = 1"), 5);
    trzecia->detach();
    glowne.close();
}

TEST_F(Kalendarz, FailedStoreOfTheMonthChangesNothing)
{
    Wykonaj(*druga, "create exception E_MIE_TEST 'miesiac zablokowany w tescie'");
    // The trigger fires when MIE really changes, so other updates of the row still work and the
    // failure hits the month's store alone.
    Wykonaj(*druga, "create trigger T_MIE_TEST for FJ_BAZA before update as begin "
                    "if (new.MIE is distinct from old.MIE) then exception E_MIE_TEST; end");
    core::TForm1 glowne(*dm);
    glowne.show();
    tests::Sprawdz_Uklad_Okna(&glowne);
    core::TForm7 menu(*dm, &glowne);
    menu.show();
    // The captions are kept from before the attempt, to compare them afterwards.
    const QString tytul_glowny = glowne.windowTitle(), tytul_menu = menu.windowTitle();
    skrypt.Wyczysc_Pokazane();
    dm->Stan().Kalendarz_Systemu = true;
    dm->Stan().Poziom_Dostepu = 0;
    auto okno = Okno();
    Lista(*okno)->setCurrentRow(4);
    okno->findChild<QPushButton*>("BitBtn1")->click();
    ASSERT_EQ(skrypt.Pokazane().size(), 1u);
    EXPECT_EQ(skrypt.Pokazane()[0].rodzaj, core::Rodzaj_Komunikatu::Blad_Bazy);
    EXPECT_NE(skrypt.Pokazane()[0].tekst.find("miesiac zablokowany w tescie"), std::string::npos);
    EXPECT_EQ(MIE(), 3);
    // The state must follow the database: with the store refused, neither the month in memory nor
    // the captions may move ahead of MIE.
    EXPECT_EQ(dm->Stan().Miesiac_Ksiegowy, 3);
    EXPECT_EQ(glowne.windowTitle(), tytul_glowny);
    EXPECT_EQ(menu.windowTitle(), tytul_menu);
    // The window stays open after the error, unlike after a successful change.
    EXPECT_TRUE(okno->isVisible());
    glowne.close();
}

TEST_F(Kalendarz, OpensFromTheMenuWithItsControlsAndClosesByEsc)
{
    // The menu reaches the calendar through this registration, so it has to be made before the
    // menu opens. It outlives the windows and is taken back below.
    core::Ustaw_Okno_Techniczne(core::Okno_Techniczne::TForm17, &core::Otworz_TForm17);
    dm->Stan().Poziom_Dostepu = 1;
    std::vector<std::string> okna;
    // Called once per dialog and nested: the click in the menu opens the calendar, so this
    // function runs a second time for it before the click returns.
    core::Przechwytywanie_Okien p([&](QDialog& okno) {
        // Noted on entry, before the nested call, which gives the order TForm7, TForm17.
        okna.push_back(okno.objectName().toStdString());
        okno.show();
        tests::Sprawdz_Uklad_Okna(&okno);
        if (auto* menu = qobject_cast<core::TForm7*>(&okno)) {
            menu->Przycisk("BitBtn3")->click();
            // By now the calendar has closed again, so Esc reaches the menu itself.
            Nacisnij(menu, Qt::Key_Escape);
        } else {
            EXPECT_EQ(okno.windowTitle(), "Zmiana Kalendarza");
            EXPECT_NE(okno.findChild<QLabel*>("Label1"), nullptr);
            auto* lista = okno.findChild<QListWidget*>("ListBox1");
            EXPECT_EQ(lista->count(), 12);
            EXPECT_EQ(lista->item(0)->text(), "Styczeń");
            EXPECT_EQ(lista->item(11)->text(), "Grudzień");
            auto* ok = okno.findChild<QPushButton*>("BitBtn1");
            EXPECT_EQ(ok->text(), "&OK");
            EXPECT_EQ(ok->toolTip(), "Zatwierdzenie nowego miesiąca");
            Nacisnij(&okno, Qt::Key_Escape);
        }
        EXPECT_FALSE(okno.isVisible());
        return okno.result();
    });
    core::Otworz_TForm7(*dm, nullptr);
    core::Usun_Okno_Techniczne(core::Okno_Techniczne::TForm17);
    EXPECT_EQ(okna, (std::vector<std::string>{"TForm7", "TForm17"}));
    // Opened from the menu, the calendar works in system mode; left by Esc, it stores nothing and
    // MIE stays 3.
    EXPECT_TRUE(dm->Stan().Kalendarz_Systemu);
    EXPECT_EQ(MIE(), 3);
}

}  // namespace tests
