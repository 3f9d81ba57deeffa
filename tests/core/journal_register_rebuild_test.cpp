// The rebuild of the journal register from the saved switches and the chart of accounts.
#include "core/journal_register_rebuild.h"
#include "core/tform8.h"
#include "startup_fixture.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>

#include <gtest/gtest.h>

namespace tests {
namespace {

class Przebudowa : public Start_Wbudowany {
protected:
    void SetUp() override
    {
        Start_Wbudowany::SetUp();
        if (HasFatalFailure())
            return;
        // Each account stands for one case. Z gives one journal, in lower case too (101, 130), but
        // not for 201. A gives one journal for each item of the account's layout: 131 gets two,
        // 132 none because layout 9 has no items. N and blank give none. A layout of 0 here is
        // inserted as an empty parameter.
        for (const auto& [konto, rejfin, uklad] : std::vector<std::tuple<const char*, const char*, int>>{
                 {"101", "Z", 0}, {"130", "z", 0}, {"131", "A", 1}, {"132", "A", 9}, {"139", "N", 0},
                 {"140", " ", 0}, {"201", "Z", 0}, {"135-01-4210-05-1234567", "A", 2}})
            Wykonaj(*druga, "insert into FJ_ZPLK (KONTO, NAZWA, REJFIN, NUMUKL) values (?, 'x', ?, ?)",
                    {konto, rejfin, uklad == 0 ? platform::db::Param() : platform::db::Param(uklad)});
        // Layout 1 gets its items out of order, 2 before 1; the register is compared sorted, so
        // the order does not matter.
        for (const auto& [numer, pozycja] : std::vector<std::pair<int, int>>{{1, 2}, {1, 1}, {2, 7}})
            Wykonaj(*druga, "insert into FJ_ZPUK (NUMER, POZYC, NAZWA) values (?, ?, 'p')", {numer, pozycja});
        // Clears the rows the base fixture may have left, because the tests compare the whole
        // table.
        Wykonaj(*druga, "delete from FJ_DKSI");
        for (const auto& [typ, konto, nazwa, blok] : Rejestr_Przed())
            Wykonaj(*druga, "insert into FJ_DKSI (TYPR, KONR, NAZW, BLOK) values (?, ?, ?, ?)", {typ, konto, nazwa, blok});
        dm = Uruchom("JAN");
        skrypt.Wyczysc_Pokazane();
    }
    void TearDown() override
    {
        Zakoncz(dm);
        Start_Wbudowany::TearDown();
    }

    using Wiersz = std::tuple<std::string, std::string, std::string, std::string>;
    // F/999 has no account in the chart and must vanish. The locks on F/101 and S must be cleared,
    // while I/X has to keep its own.
    static std::vector<Wiersz> Rejestr_Przed()
    {
        return {{"F", "101", "Kasa główna", "T"}, {"F", "999", "Stary", "N"}, {"S", ".", "Sprzedaży", "T"},
                {"I", ".", "Inne", "N"},          {"I", "X", "Inne X", "T"}};
    }
    std::vector<Wiersz> Rejestr()
    {
        std::vector<Wiersz> w;
        // A new transaction for each call sees what the window has committed since the last
        // reading; the trims below remove the padding of the fixed-width columns.
        platform::db::Transaction tr(*druga);
        auto c = tr.query("select TYPR, trim(KONR), trim(NAZW), BLOK from FJ_DKSI order by TYPR, KONR");
        while (c.next())
            w.emplace_back(c[0].text(), c[1].text(), c[2].text(), c[3].text());
        return w;
    }
    // Expected rows can be listed in a readable order and are sorted here to match the query's
    // order by type and account. The list is taken by value, so the caller's copy stays as it was.
    static std::vector<Wiersz> Posortowane(std::vector<Wiersz> w)
    {
        std::sort(w.begin(), w.end());
        return w;
    }

    std::unique_ptr<core::TDataModule1> dm;
};

TEST_F(Przebudowa, SwitchSetsAndChartsGiveTheirRegisters)
{
    // The lower case t of RUSL counts as off: no row in the expected register comes from it,
    // unlike the lower case z of account 130.
    const std::string pierwszy = "update FJ_BAZA set RFIN = 'T', RSPR = 'T', RZAK = 'T', RROZ = 'T', RPOZ = 'T', "
                                 "RUSL = 't', RHAN = 'N', RDET = 'N' where LP = 1";
    const std::vector<Wiersz> inne = {{"I", ".", "Inne", "N"}, {"I", "X", "Inne X", "T"}};
    // The account 135-01-4210-05-1234567 has 22 characters, so with /07 it just fills the 25 of
    // KONR. In the second case the account is one longer: /10 and /11 are both cut to /1, and the
    // two equal keys make the rebuild fail.
    std::vector<Wiersz> po_pierwszym = {
        {"F", "101", "Finansowy", "N"}, {"F", "130", "Finansowy", "N"}, {"F", "131/01", "Finansowy", "N"},
        {"F", "131/02", "Finansowy", "N"}, {"F", "135-01-4210-05-1234567/07", "Finansowy", "N"},
        {"S", ".", "Sprzedaży", "N"}, {"Z", ".", "Zakupu", "N"}, {"R", ".", "Rozliczeń", "N"},
        {"P", ".", "Pozostałe", "N"}};
    po_pierwszym.insert(po_pierwszym.end(), inne.begin(), inne.end());
    struct Przypadek {
        const char* nazwa;
        std::vector<std::string> sql;
        bool udana;
        std::vector<Wiersz> po;
    };
    const Przypadek przypadki[] = {
        // F/101 carried the lock of a program that crashed: the new journal is free.
        {"first", {pierwszy}, true, po_pierwszym},
        {"a cut key met twice",
         {"insert into FJ_ZPLK (KONTO, REJFIN, NUMUKL) values ('136-01-4210-05-12345678', 'A', 3)",
          "insert into FJ_ZPUK (NUMER, POZYC) values (3, 10)", "insert into FJ_ZPUK (NUMER, POZYC) values (3, 11)"},
         false, {}},
        {"all off", {"update FJ_BAZA set RFIN = 'N', RSPR = 'N', RHAN = 'N', RZAK = 'N', "
                     "RUSL = 'N', RROZ = 'N', RPOZ = 'N', RDET = 'N' where LP = 1"},
         true, inne},
    };
    // The cases share one database and build on each other, so their order matters: the second
    // relies on the switches the first turned on.
    for (const auto& p : przypadki) {
        SCOPED_TRACE(p.nazwa);
        for (const auto& sql : p.sql)
            Wykonaj(*druga, sql);
        // Read after the case's own statements and before the click, so it is exactly what a
        // failed rebuild must leave.
        const auto przed = Rejestr();
        skrypt.Wyczysc_Pokazane();
        core::TForm8 okno(*dm);
        okno.findChild<QPushButton*>("BitBtn5")->click();
        auto* status = okno.findChild<QLabel*>("Status");
        if (p.udana) {
            EXPECT_TRUE(skrypt.Pokazane().empty());
            EXPECT_EQ(status->text(), "Zakończono pomyślnie ...");
            EXPECT_EQ(Rejestr(), Posortowane(p.po));
        } else {
            // Has to stop the test on a wrong count, since the next line indexes the first
            // message.
            ASSERT_EQ(skrypt.Pokazane().size(), 1u);
            EXPECT_EQ(skrypt.Pokazane()[0].rodzaj, core::Rodzaj_Komunikatu::Blad_Bazy);
            EXPECT_EQ(status->text(), "");
            EXPECT_EQ(Rejestr(), przed);
        }
    }
}

TEST_F(Przebudowa, RefusedWithOthersConnectedAndDrivenBySavedSwitchesOnly)
{
    Wykonaj(*druga, "update FJ_BAZA set RFIN = 'N', RSPR = 'N', RHAN = 'N', RZAK = 'N', RUSL = 'N', RROZ = 'N', "
                    "RPOZ = 'N', RDET = 'N' where LP = 1");
    core::TForm8 okno(*dm);
    // Changed after the window was built, so the count of connections must be read at the click: 2
    // refuses the rebuild, 1 lets it through.
    Wykonaj(*druga, "update FJ_BAZA set ILE = 2 where LP = 1");
    okno.findChild<QPushButton*>("BitBtn5")->click();
    EXPECT_EQ(skrypt.Teksty(), std::vector<std::string>{std::string(core::Komunikat_Blokady)});
    EXPECT_EQ(Rejestr(), Posortowane([] {
                  std::vector<Wiersz> w;
                  for (auto [t, k, n, b] : Rejestr_Przed())
                      w.emplace_back(t, k, n, b);
                  return w;
              }()));
    Wykonaj(*druga, "update FJ_BAZA set ILE = 1 where LP = 1");

    // Ticked on screen but not saved: no H journal.
    okno.findChild<QCheckBox*>("RHan")->setChecked(true);
    skrypt.Wyczysc_Pokazane();
    okno.findChild<QPushButton*>("BitBtn5")->click();
    EXPECT_EQ(Rejestr(), (std::vector<Wiersz>{{"I", ".", "Inne", "N"}, {"I", "X", "Inne X", "T"}}));

    // A failing insert of P rolls everything back.
    Wykonaj(*druga, "update FJ_BAZA set RFIN = 'T', RPOZ = 'T' where LP = 1");
    // The exception has to exist before the trigger that names it.
    Wykonaj(*druga, "create exception E_TEST_P 'bez P'");
    // Fails the P row alone. RFIN is on as well, so F rows belong to the same rebuild, and any
    // left behind would show in the comparison.
    Wykonaj(*druga, "create trigger T_TEST_P for FJ_DKSI before insert as begin "
                    "if (new.TYPR = 'P') then exception E_TEST_P; end");
    const auto przed = Rejestr();
    okno.findChild<QPushButton*>("BitBtn5")->click();
    EXPECT_EQ(Rejestr(), przed);
    ASSERT_FALSE(skrypt.Teksty().empty());
    EXPECT_NE(skrypt.Teksty().back().find("bez P"), std::string::npos);
}

}  // namespace
}  // namespace tests
