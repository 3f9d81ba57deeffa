// The balance sheet's computation on the ledger's test database: rule parts, roll-up, the
// two-column table, its filler rows and the all-or-nothing transaction.
#include "balance_sheet_fixture.h"

#include "core/routines.h"

#include <gtest/gtest.h>

namespace ledger_tests {
namespace {

using ledger::Licz_Bilans;
using platform::Money;

TEST_F(Baza_Bilansu, ComputesPositionsRollUpAndTotals)
{
    const ledger::Wynik_Bilansu w = Licz_Bilans(*baza, 3);
    // Parents take the sum of their children plus their own rules. AB200 has 20 of its own and 500
    // from AB210, giving 520; AB000 then adds -80 from AB100 and gets 440. Z1000 uses turnover
    // instead of balance, so the credit of 50 does not reduce its 800.
    const std::vector<std::pair<std::string, std::string>> oczekiwane = {
        {"AA000", "700.00 / 860.00"},   {"AB000", "440.00 / 700.00"},   {"AB100", "-80.00 / -80.00"},
        {"AB200", "520.00 / 780.00"},   {"AB210", "500.00 / 750.00"},   {"AB211", "500.00 / 750.00"},
        {"PA000", "1120.00 / 1400.00"}, {"PA100", "1120.00 / 1400.00"}, {"PA200", "0.00 / 0.00"},
        {"PB000", "80.00 / 80.00"},     {"PB100", "80.00 / 80.00"},     {"PB110", "80.00 / 80.00"},
        {"PB120", "0.00 / 0.00"},       {"Z1000", "500.00 / 800.00"},
    };
    for (const auto& [kod, kwoty] : oczekiwane)
        EXPECT_EQ(Kwoty(kod), kwoty) << kod;
    // Totals add the top-level positions, not their children: 700 + 440 = 1140 for assets and 1120
    // + 80 = 1200 for liabilities. Z1000 belongs to neither side and stays out.
    EXPECT_EQ(w.sumy.aktywa_poczatek.two_decimals(), "1140.00");
    EXPECT_EQ(w.sumy.aktywa_koniec.two_decimals(), "1560.00");
    EXPECT_EQ(w.sumy.pasywa_poczatek.two_decimals(), "1200.00");
    EXPECT_EQ(w.sumy.pasywa_koniec.two_decimals(), "1480.00");

    // Six asset positions face seven liabilities, so the seventh liability gets a filler code
    // X0000 on the left. One more filler, X0100, stands empty before the totals row. Z1000 does
    // not appear.
    const std::vector<std::string> tabela = {
        "AA000 Aktywa trwałe 700.00/860.00 | PA000 Fundusz 1120.00/1400.00",
        "AB000 Aktywa obrotowe 440.00/700.00 | PA100 Fundusz jednostki 1120.00/1400.00",
        "AB100 Należności -80.00/-80.00 | PA200 Wynik finansowy 0.00/0.00",
        "AB200 Środki pieniężne 520.00/780.00 | PB000 Zobowiązania 80.00/80.00",
        "AB210 Rachunki bankowe 500.00/750.00 | PB100 Zobowiązania krótkoterminowe 80.00/80.00",
        "AB211 Rachunek bieżący 500.00/750.00 | PB110 wobec dostawców 80.00/80.00",
        "X0000 | PB120 inne 0.00/0.00",
        "X0100 |",
        "Z0000 Suma aktywów 1140.00/1560.00 | Suma pasywów 1200.00/1480.00",
    };
    EXPECT_EQ(Tabela(), tabela);
}

struct Wariant {
    const char* opis;
    int miesiac;
    bool zla_regula;
    std::vector<std::pair<std::string, std::string>> kwoty;
};

TEST_F(Baza_Bilansu, RuleVariants)
{
    const std::vector<Wariant> warianty = {
        {"April counts with M = 4", 4, false, {{"AB211", "500.00 / 1749.00"}, {"Z1000", "500.00 / 1799.00"}}},
        {"a rule outside W/M, +/-, S/O contributes nothing", 3, true, {{"AB100", "-80.00 / -80.00"}}},
        {"a position without rules stays at zero", 3, false, {{"PB120", "0.00 / 0.00"}}},
    };
    // The variants share one database: the bad rule added in the second is still there in the
    // third. April runs first, so the later March runs also show that a computation starts from
    // zero instead of adding to stored amounts.
    for (const Wariant& w : warianty) {
        SCOPED_TRACE(w.opis);
        if (w.zla_regula)
            Regula("AB100", "130", "W", "+", "X");
        Licz_Bilans(*baza, w.miesiac);
        for (const auto& [kod, kwoty] : w.kwoty)
            EXPECT_EQ(Kwoty(kod), kwoty) << kod;
    }
}

TEST_F(Baza_Bilansu, OneRuleSumsMonthsUpToM)
{
    platform::db::Transaction tr(*baza);
    // Months 1 to 12 are accepted; the two values just outside that range throw.
    EXPECT_THROW(ledger::Sumuj_Obroty_Konta(tr, "130", 0), core::Blad);
    EXPECT_THROW(ledger::Sumuj_Obroty_Konta(tr, "130", 13), core::Blad);
    // The prefix is bound, not spliced: a quote is just a character of the prefix.
    const ledger::Obroty_Prefiksu nic = ledger::Sumuj_Obroty_Konta(tr, "1' or '1'='1", 12);
    EXPECT_TRUE(nic.wn.is_zero() && nic.ma.is_zero());
    // The prefix is trimmed to "1" and matches accounts 101 and 130. Debits include the opening
    // balance: 520 + 10 + 300 = 830. April's 999 is beyond month 3.
    const ledger::Obroty_Prefiksu o = ledger::Sumuj_Obroty_Konta(tr, " 1 ", 3);
    EXPECT_EQ(o.bo_wn.two_decimals(), "520.00");
    EXPECT_EQ(o.wn.two_decimals(), "830.00");
    EXPECT_EQ(o.ma.two_decimals(), "50.00");
}

// Positions with no assets side: the liabilities "P<nn>00" only.
class Uklad_Pasywow : public Baza_Ksiegi {
public:
    void Pasywa(int ile)
    {
        // The counter is spread over two key columns to keep codes unique: 0 gives PA000, 57 gives
        // PF700 and 99 gives PJ900.
        for (int i = 0; i < ile; ++i)
            Wykonaj(*baza, "insert into FJ_BILAN (AP, DZ, RO, PA, PO, TYTUL, KWP, KWK) values ('P', ?, ?, '0', '0', ?, 0, 0)",
                    {std::string(1, char('A' + i / 10)), std::to_string(i % 10), "Pasywa " + std::to_string(i)});
    }
};

TEST_F(Uklad_Pasywow, FillersWithoutAssets)
{
    struct Przypadek {
        int pasywa;
        std::vector<std::string> ostatnie;  // the last rows' left codes and whether the right half is set
    };
    // Every liability takes a filler code counted from X00, then come an empty filler and the
    // totals, hence ile + 2 rows. With 99 liabilities the empty filler takes X99, the last
    // two-digit number.
    const std::vector<Przypadek> przypadki = {
        {3, {"X00 P", "X01 P", "X02 P", "X03 -", "Z00 -"}},
        {99, {"X98 P", "X99 -", "Z00 -"}},
    };
    for (const Przypadek& p : przypadki) {
        SCOPED_TRACE(p.pasywa);
        Wykonaj(*baza, "delete from FJ_BILAN");
        Pasywa(p.pasywa);
        Licz_Bilans(*baza, 3);
        platform::db::Transaction tr(*baza);
        const auto tabela = ledger::Czytaj_Tabele_Bilansu(tr);
        ASSERT_GE(tabela.size(), p.ostatnie.size());
        EXPECT_EQ(tabela.size(), std::size_t(p.pasywa + 2));
        for (std::size_t i = 0; i < p.ostatnie.size(); ++i) {
            const auto& w = tabela[tabela.size() - p.ostatnie.size() + i];
            EXPECT_EQ(w.kod1.ap + w.kod1.dz + w.kod1.ro + (w.prawa ? " P" : " -"), p.ostatnie[i]);
        }
    }
}

TEST_F(Uklad_Pasywow, HundredLiabilitiesWithoutAssetsAreRefusedAndNothingChanges)
{
    Pasywa(100);
    // These marks reveal a partial run. The update hits one position, PA100, and the old table row
    // is titled "stary"; clearing either before the refusal without rolling back would change the
    // counts below.
    Wykonaj(*baza, "update FJ_BILAN set KWP = 7 where DZ = 'A' and RO = '1'");
    Wykonaj(*baza, "insert into FJ_BILA3 (AP1, DZ1, RO1, PA1, PO1, TYTUL1) values ('Z', '0', '0', '0', '0', 'stary')");
    try {
        Licz_Bilans(*baza, 3);
        ADD_FAILURE() << "no refusal";
    } catch (const core::Blad& e) {
        EXPECT_EQ(std::string(e.what()), ledger::Komunikat_Za_Duzo_Pasywow);
    }
    EXPECT_EQ(Liczba(*baza, "select count(*) from FJ_BILA3"), 1);
    EXPECT_EQ(Liczba(*baza, "select count(*) from FJ_BILA3 where TYTUL1 = 'stary'"), 1);
    EXPECT_EQ(Liczba(*baza, "select count(*) from FJ_BILAN where KWP <> 0"), 1);
}

TEST_F(Baza_Bilansu, FailureInThirdAggregateRollsEverythingBack)
{
    Licz_Bilans(*baza, 3);
    const std::vector<std::string> przed = Tabela();
    int wywolania = 0;
    // Two sums succeed before the third call throws, so the run for April is already under way.
    // Had any of it been kept, AB211 would no longer read 500 / 750.
    auto awaria = [&](const ledger::Zrodlo_Sum& zwykle, const std::string& konto) {
        if (++wywolania == 3)
            throw platform::db::DbError(platform::db::ErrorKind::Other, "awaria odczytu");
        return zwykle(konto);
    };
    EXPECT_THROW(Licz_Bilans(*baza, 4, {}, awaria), platform::db::DbError);
    EXPECT_EQ(Tabela(), przed);
    EXPECT_EQ(Kwoty("AB211"), "500.00 / 750.00");
}

TEST_F(Baza_Bilansu, ClearingAtOpeningEmptiesAmountsAndTable)
{
    Licz_Bilans(*baza, 3);
    ledger::Wyczysc_Bilans(*baza);
    EXPECT_EQ(Liczba(*baza, "select count(*) from FJ_BILA3"), 0);
    EXPECT_EQ(Liczba(*baza, "select count(*) from FJ_BILAN where KWP <> 0 or KWK <> 0"), 0);
    // Clearing resets the amounts but keeps the fourteen positions themselves.
    EXPECT_EQ(Liczba(*baza, "select count(*) from FJ_BILAN"), 14);
}

}  // namespace
}  // namespace ledger_tests
