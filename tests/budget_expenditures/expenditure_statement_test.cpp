// The expenditure turnover statement without a screen: its rows, plans, filters, the total row
// and a failed read, on the embedded fixture's books.
#include "expenditure_statement_fixture.h"

#include "budget_expenditures/due_date.h"
#include "budget_expenditures/expenditure_group.h"
#include "budget_expenditures/structure_memory.h"
#include "budget_expenditures/total_row.h"
#include "platform/text/text.h"

#include <functional>

namespace be = budget_expenditures;
using Wynik = be::Zestawienie_Wydatkow::Wynik;
using W = std::vector<std::string>;

namespace {

class Zestawienie : public tests::Zestawienie_Wydatkow_Baza {
protected:
    be::Zestawienie_Wydatkow Nowe() { return be::Zestawienie_Wydatkow(dm->IBDatabase1(), dm->Stan()); }
};

// First row traced: miema is 300.00 from /01 plus 50.00 from /02, which is 350.00. narma is
// BIL_MA3 50.00 plus 100.00 and 250.00 of the earlier months, less the 10.00 on the Wn side of
// month 2, plus 350.00, which is 740.00. salwn is 1000.00 - 740.00 = 260.00. A key gets a row from
// a plan alone, as 03-4210-01, or from turnover alone, as 01-4400-01.
const W Marzec = {
    "01-4210-01: 1000.00, 50.00, 350.00, 1000.00, 740.00, 260.00",
    "01-4210-02: –, –, –, –, 80.00, -80.00",
    "01-4300-01: 400.00, –, –, 400.00, –, 400.00",
    "01-4400-01: –, –, –, –, 70.00, -70.00",
    "02-0001-01: 200.00, –, 500.00, 200.00, 500.00, -300.00",
    "03-4210-01: 900.00, –, –, 900.00, –, 900.00",
    "R A Z E M: 2500.00, 50.00, 850.00, 2500.00, 1390.00, 1110.00",
};

TEST_F(Zestawienie, MarchWithTheDefaultsGivesOneRowPerKeyNamesAndTheTotalLast)
{
    auto z = Nowe();
    int raporty = 0;
    z.Postep = [&](int pozycja) {
        EXPECT_GE(pozycja, 1);
        EXPECT_LE(pozycja, 100);
        ++raporty;
    };
    ASSERT_EQ(z.Start(Domyslne()), Wynik::Policzony);
    const auto& t = z.Tabela();
    EXPECT_EQ(tests::Wiersze_Zestawienia(t), Marzec);
    // Seven turnover rows of "130" and six completed rows.
    EXPECT_EQ(raporty, 7 + 6);
    EXPECT_EQ(t.row(0).text("nazw2"), "Zakup materiałów");
    EXPECT_EQ(t.row(0).text("nazwa"), "Materiały biurowe");
    EXPECT_EQ(t.row(3).text("nazw2"), "") << "01-4400-01 has no classification row";
    EXPECT_EQ(t.row(3).text("nazwa"), "");
    // The key is stored without dashes, 01 + 4210 + 01; Klucz_Wyswietlany() puts them in for
    // display.
    EXPECT_EQ(t.row(0).text("konto"), "01421001");
    EXPECT_TRUE(be::Jest_Wiersz_Razem(t, 6));
    EXPECT_EQ(be::Wiersz_Razem(t), 6);
    EXPECT_EQ(t.row(6).text("nazwa"), "");
    // The table is left on its first row, although the total row was added last.
    EXPECT_EQ(t.position(), 0);
    EXPECT_EQ(skrypt.Dzwieki(), W{"notify.wav"});
    EXPECT_TRUE(skrypt.Pokazane().empty());
    EXPECT_EQ(dm->Stan().Miesiac_Roboczy, 3);
}

TEST_F(Zestawienie, VariantsChangeOnlyTheirRows)
{
    struct Przypadek {
        const char* nazwa;
        std::function<void(be::Parametry_Zestawienia_Wydatkow&)> parametry;
        W wiersze;
        std::string plan = "N";
        std::string tech = "0";
    };
    // Bez Zasilenia drops the 500.00 turnover of paragraph 0001 but keeps its plan of 200.00.
    // Analityka 01 loses the 50.00 booked under /02, so narma goes from 740.00 to 690.00.
    const Przypadek przypadki[] = {
        {"Bez Zasilenia", [](auto& p) { p.bez_zasilenia = true; },
         {Marzec[0], Marzec[1], Marzec[2], Marzec[3], "02-0001-01: 200.00, –, –, 200.00, –, 200.00", Marzec[5],
          "R A Z E M: 2500.00, 50.00, 350.00, 2500.00, 890.00, 1610.00"}},
        {"Analityka 01", [](auto& p) { p.analityka = "01"; },
         {"01-4210-01: 1000.00, 50.00, 300.00, 1000.00, 690.00, 310.00", Marzec[1], Marzec[2], Marzec[3], Marzec[4],
          Marzec[5], "R A Z E M: 2500.00, 50.00, 800.00, 2500.00, 1340.00, 1160.00"}},
        {"wg grupy 3",
         [](auto& p) {
             // The plan now comes from GR33, 600.00, and BIL_MA3 is left out. The turnover of
             // 01-4210-01-0/02 falls away because its character at 16 is 0, so narma is 100.00 -
             // 10.00 + 250.00 + 300.00 = 640.00. Keys 01-4300-01 and 03-4210-01 have neither a
             // group plan nor counted turnover and give no row.
             p.wg_grupy = true;
             p.grupa = 3;
         },
         {"01-4210-01: 600.00, –, 300.00, 600.00, 640.00, -40.00", Marzec[1], Marzec[3],
          "02-0001-01: –, –, 500.00, –, 500.00, -500.00", "R A Z E M: 600.00, –, 800.00, 600.00, 1290.00, -690.00"}},
        {"01-4210 to 01-4300",
         [](auto& p) {
             // Chapter and paragraph are compared as one string, 014210 to 014300, so 014400 is
             // out.
             p.rozdzial_do = "01";
             p.paragraf_do = "4300";
         },
         {Marzec[0], Marzec[1], Marzec[2], "R A Z E M: 1400.00, 50.00, 350.00, 1400.00, 820.00, 580.00"}},
        {"plan T", [](auto&) {},
         {"01-4210-01: 1050.00, –, 350.00, 1050.00, 690.00, 360.00", Marzec[1],
          "01-4300-01: 300.00, –, –, 300.00, –, 300.00", Marzec[3], "02-0001-01: –, –, 500.00, –, 500.00, -500.00",
          "R A Z E M: 1350.00, –, 850.00, 1350.00, 1340.00, 10.00"},
         "T"},
        {"plan T, wg grupy 3, Tech 1",
         [](auto& p) {
             // With plan T the plan is the turnover of 980 and 981 up to the month: 100.00 of
             // month 0, 900.00 and 50.00 give 1050.00, while the 7.00 of month 4 stays out. Tech 1
             // finds the group digit of these accounts, so the plan is the same as without a group
             // and just the turnover of 130 narrows to group 3.
             p.wg_grupy = true;
             p.grupa = 3;
         },
         {"01-4210-01: 1050.00, –, 300.00, 1050.00, 640.00, 410.00", Marzec[1],
          "01-4300-01: 300.00, –, –, 300.00, –, 300.00", Marzec[3], "02-0001-01: –, –, 500.00, –, 500.00, -500.00",
          "R A Z E M: 1350.00, –, 800.00, 1350.00, 1290.00, 60.00"},
         "T", "1"},
        {"month 1", [](auto& p) { p.miesiac = 1; },
         {"01-4210-01: –, –, 100.00, –, 100.00, -100.00", "01-4210-02: –, –, 80.00, –, 80.00, -80.00",
          "R A Z E M: –, –, 180.00, –, 180.00, -180.00"}},
        {"all four range fields empty",
         [](auto& p) { p.rozdzial_od = p.paragraf_od = p.rozdzial_do = p.paragraf_do = ""; },
         {"R A Z E M: –, –, –, –, –, –"}},
    };
    for (const Przypadek& c : przypadki) {
        SCOPED_TRACE(c.nazwa);
        // Both are set for every case, so a T or a 1 from an earlier case does not carry over.
        dm->Stan().Setup.plan = c.plan;
        dm->Stan().Tech = c.tech;
        skrypt.Wyczysc_Pokazane();
        auto z = Nowe();
        auto p = Domyslne();
        c.parametry(p);
        ASSERT_EQ(z.Start(p), Wynik::Policzony);
        EXPECT_EQ(tests::Wiersze_Zestawienia(z.Tabela()), c.wiersze);
        EXPECT_TRUE(skrypt.Pokazane().empty());
    }
}

// 980-01-4210-01-03 has 0 at 16 and a dash at 15, so with these Tech values no plan account
// belongs to group 3 and bilwn stays empty. The turnover of 130 is still matched at 16 whatever
// Tech says, which is why miema and narma come out as 300.00 and 640.00.
TEST_F(Zestawienie, ThePlanAccountsGroupDigitMovesOnlyWithTech1Or2)
{
    dm->Stan().Setup.plan = "T";
    auto p = Domyslne();
    p.wg_grupy = true;
    p.grupa = 3;
    // The plan accounts' digit "3" stands at 17, one place after grupa 16: only Tech "1" finds it.
    for (const char* tech : {"0", "2", "x"}) {
        SCOPED_TRACE(tech);
        dm->Stan().Tech = tech;
        auto z = Nowe();
        ASSERT_EQ(z.Start(p), Wynik::Policzony);
        EXPECT_EQ(tests::Wiersze_Zestawienia(z.Tabela()),
                  (W{"01-4210-01: –, –, 300.00, –, 640.00, -640.00", Marzec[1], Marzec[3],
                     "02-0001-01: –, –, 500.00, –, 500.00, -500.00", "R A Z E M: –, –, 800.00, –, 1290.00, -1290.00"}));
    }
}

TEST_F(Zestawienie, ARangeWhoseTrimmedStartLiesAboveItsEndLeavesThePreviousStatement)
{
    auto z = Nowe();
    ASSERT_EQ(z.Start(Domyslne()), Wynik::Policzony);
    skrypt.Wyczysc_Pokazane();
    // The end becomes an empty string, and 014210 lies above it.
    auto koniec_pusty = Domyslne();
    koniec_pusty.rozdzial_do = koniec_pusty.paragraf_do = "";
    // " 1" + "4210" read trimmed is "14210", above "034210"; read as typed it would pass.
    auto spacja = Domyslne();
    spacja.rozdzial_od = " 1";
    // A different month would show up in the labels if the skipped start had touched them.
    spacja.miesiac = 1;
    for (const auto& p : {koniec_pusty, spacja}) {
        EXPECT_EQ(z.Start(p), Wynik::Pominiety);
        EXPECT_EQ(tests::Wiersze_Zestawienia(z.Tabela()), Marzec);
        EXPECT_EQ(z.Etykiety().miesiac, 3) << "the labels stay with the statement shown";
    }
    EXPECT_TRUE(skrypt.Dzwieki().empty());
}

// A leading R sorts before S and Z, so a total row placed by its shown text would end up above
// these two keys. The new turnovers add 6.00 + 5.00 to miema and narma and take 11.00 from salwn:
// 1110.00 - 11.00 = 1099.00.
TEST_F(Zestawienie, TheTotalRowStaysLastAboveAKeyOfLetters)
{
    tests::Wykonaj(*druga, "insert into FJ_OBR (KONTO, SUMOB32) values ('130-ZZ-4210-01-3/01', 5.00)");
    tests::Wykonaj(*druga, "insert into FJ_OBR (KONTO, SUMOB32) values ('130-S1-4210-01-3/01', 6.00)");
    auto p = Domyslne();
    // The end of the range is raised to ZZ9999 so that both new keys fall inside it.
    p.rozdzial_do = "ZZ";
    p.paragraf_do = "9999";
    auto z = Nowe();
    ASSERT_EQ(z.Start(p), Wynik::Policzony);
    const W w = tests::Wiersze_Zestawienia(z.Tabela());
    ASSERT_EQ(w.size(), 9u);
    EXPECT_EQ(w[6], "S1-4210-01: –, –, 6.00, –, 6.00, -6.00");
    EXPECT_EQ(w[7], "ZZ-4210-01: –, –, 5.00, –, 5.00, -5.00");
    EXPECT_EQ(w[8], "R A Z E M: 2500.00, 50.00, 861.00, 2500.00, 1401.00, 1099.00");
    EXPECT_EQ(be::Wiersz_Razem(z.Tabela()), 8);
    EXPECT_FALSE(be::Jest_Wiersz_Razem(z.Tabela(), 7));
}

TEST_F(Zestawienie, AFailedReadShowsTheErrorAndLeavesTheStatementEmptyWithoutTheSound)
{
    // Dropped before anything reads it: the program's attachment holds no statement on it.
    tests::Wykonaj(*druga, "drop table FJ_OBR");
    auto z = Nowe();
    // Queues the answer to the error message before Start() shows it.
    skrypt.Ok();
    EXPECT_EQ(z.Start(Domyslne()), Wynik::Blad);
    EXPECT_EQ(z.Tabela().count(), 0);
    ASSERT_EQ(skrypt.Pokazane().size(), 1u);
    EXPECT_NE(skrypt.Pokazane()[0].tekst.find("FJ_OBR"), std::string::npos) << skrypt.Pokazane()[0].tekst;
    EXPECT_TRUE(skrypt.Dzwieki().empty());
}

TEST_F(Zestawienie, NoSoundWhenSoundsAreOff)
{
    dm->Stan().Obro = "T";
    auto z = Nowe();
    ASSERT_EQ(z.Start(Domyslne()), Wynik::Policzony);
    EXPECT_TRUE(skrypt.Dzwieki().empty());
}

TEST(Pozycja_Grupy_Wydatkow, Tech1MovesOnTech2BackAnythingElseKeepsGrupa)
{
    // Tech is trimmed, so a blank before 1 makes no difference, and an empty value counts as
    // neither 1 nor 2.
    const std::pair<const char*, int> przypadki[] = {{"0", 16}, {"1", 17}, {"2", 15}, {"3", 16}, {"9", 16},
                                                     {"x", 16}, {"", 16},  {" 1", 17}};
    for (const auto& [tech, pozycja] : przypadki)
        EXPECT_EQ(be::Pozycja_Grupy_Wydatkow(16, tech), pozycja) << "Tech '" << tech << "'";
    // 0 moved back by one is -1; a position outside the account reads as a blank, which matches no
    // group digit.
    EXPECT_EQ(be::Znak_Konta("980-01", be::Pozycja_Grupy_Wydatkow(0, "2")), " ") << "outside the account";
}

TEST_F(Zestawienie, TheStructureMemoryAnswersEveryAccountWithoutRegardToCase)
{
    tests::Wykonaj(*druga,
            "insert into FJ_STRU (KONTO, PO_ROZ, PO_PAR, PO_POZ, PO_KRE, TYPS, DLUG) values ('20a', 5, 8, 13, 15, 'w', 0)");
    // The transaction is committed before the first question, so the answers come from what
    // Czytaj() stored.
    platform::db::Transaction tr(dm->IBDatabase1());
    be::Pamiec_Struktur s;
    s.Czytaj(tr);
    tr.commit();
    const auto a = s.Struktura("130 ");
    EXPECT_TRUE(a.znaleziona);
    EXPECT_EQ(a.po_kre, 17);
    EXPECT_EQ(a.typs, "W");
    // Stored as 20a with w, asked for as 20A, and typs comes back as W.
    const auto b = s.Struktura("20A");
    EXPECT_EQ(b.po_kre, 15);
    EXPECT_EQ(b.typs, "W");
    const auto c = s.Struktura("982");
    EXPECT_FALSE(c.znaleziona);
    EXPECT_EQ(c.po_roz + c.po_par + c.po_poz + c.po_kre, 0);
}

}  // namespace

namespace {

// The year is given in two digits, 24 for 2024. The last day of the month still counts as due, and
// so does an entry without a date.
TEST(Jest_Wymagalne, DueUpToTheLastDayOfTheMonthAndWithoutADate)
{
    EXPECT_TRUE(be::Jest_Wymagalne(std::nullopt, 24, 3));
    EXPECT_TRUE(be::Jest_Wymagalne(QDate(2024, 3, 31), 24, 3));
    EXPECT_FALSE(be::Jest_Wymagalne(QDate(2024, 4, 1), 24, 3));
    // 2024 is a leap year, so February ends on the 29th.
    EXPECT_EQ(be::Ostatni_Dzien_Miesiaca(24, 2), QDate(2024, 2, 29));
    EXPECT_TRUE(be::Jest_Wymagalne(QDate(2024, 2, 29), 24, 2));
    EXPECT_FALSE(be::Jest_Wymagalne(QDate(2024, 3, 1), 24, 2));
}

}  // namespace
