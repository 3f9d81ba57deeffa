// The revenue turnover-and-balance statement: its computation (Zestawienie_Dochodow), the
// subtotals and control sums shared with the expenditure statements, the RB header, and the
// window TForm50 with its prints and exports, on the statement's books (revenue_statement_fixture.h).
#include "revenue_statement_fixture.h"
#include "classification_fixture.h"

#include "budget_expenditures/budget_account_page.h"
#include "budget_expenditures/budget_windows.h"
#include "budget_expenditures/rb_header.h"
#include "budget_expenditures/statement_subtotals.h"
#include "budget_revenues/budget_revenues_windows.h"
#include "budget_revenues/tform18.h"
#include "budget_revenues/tform48.h"
#include "budget_revenues/tform50.h"
#include "core/modal_dialog.h"
#include "core/print_service.h"
#include "layout_guard.h"
#include "platform/os/desktop_open.h"
#include "platform/os/program_folder.h"
#include "platform/spreadsheet/workbook.h"
#include "platform/text/text.h"
#include "window_helpers.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableView>

#include <fstream>
#include <functional>
#include <map>

namespace be = budget_expenditures;
namespace br = budget_revenues;
namespace mt = platform::memtable;

namespace {

using Zestawienie = tests::Zestawienie_Dochodow_Baza;
using W = br::Zestawienie_Dochodow::Wynik;

// For 01-0830-01 the plan's BIL_WN3 5000.00 appears under bilma and BIL_MA3 100.00 under bilwn.
// The turnover to March is 1000 + 1500 - 100 + 2000 = 4400.00; with the 100.00 this gives narwn
// 4500.00, and salma is 5000.00 - 4500.00 = 500.00. The April amount stays out.
const std::vector<std::string> Marzec_A = {
    "01-0001-01 - - 900.00 900.00 - -900.00",
    "01-0830-01 100.00 5000.00 2000.00 4500.00 5000.00 500.00",
    "01-0830-02 - 1000.00 300.00 300.00 1000.00 700.00",
    "01-0920-01 - - - 40.00 - -40.00",
    "28-0830-01 - 2000.00 - - 2000.00 2000.00",
    "28-0970-01 - 300.00 - - 300.00 300.00",
    "R A Z E M 100.00 8300.00 3200.00 5740.00 8300.00 2560.00",
};
// Mode "S" merges the positions of a paragraph: 01-0830 takes 5000.00 + 1000.00 = 6000.00 as plan
// and 4500.00 + 300.00 = 4800.00 as narwn, leaving 1200.00. The total row is the same as in mode
// "A".
const std::vector<std::string> Marzec_S = {
    "01-0001 - - 900.00 900.00 - -900.00",
    "01-0830 100.00 6000.00 2300.00 4800.00 6000.00 1200.00",
    "01-0920 - - - 40.00 - -40.00",
    "28-0830 - 2000.00 - - 2000.00 2000.00",
    "28-0970 - 300.00 - - 300.00 300.00",
    "R A Z E M 100.00 8300.00 3200.00 5740.00 8300.00 2560.00",
};

std::string Pole_Wiersza(const br::Zestawienie_Dochodow& z, int w, const char* kolumna)
{
    return z.Tabela().row(w).text(kolumna);
}

// One statement object is computed four times in a row, so the test also shows that each run
// replaces the rows and the control sum of the run before it, including the subtotal rows.
TEST_F(Zestawienie, TheStatementsOfMarchInBothModesWithAndWithoutSubtotals)
{
    br::Zestawienie_Dochodow z(dm->IBDatabase1(), dm->Stan());
    ASSERT_EQ(z.Licz(Marzec("A")), W::Policzona);
    EXPECT_EQ(tests::Wiersze_Zestawienia(z), Marzec_A);
    // The paragraphs as numbers, 1 + 830 + 830 + 920 + 830 + 970 = 4381, plus the symbol and
    // division of the last row before the total, 85228 + 852, give 90461.
    EXPECT_EQ(z.Suma_Kontrolna(), 90461);
    EXPECT_EQ(z.Tabela().position(), 0);
    EXPECT_EQ(skrypt.Dzwieki(), std::vector<std::string>{"notify.wav"});
    EXPECT_TRUE(skrypt.Pokazane().empty());
    // Names and the parts of the control sum.
    EXPECT_EQ(Pole_Wiersza(z, 0, "nazwa"), "Zwroty");
    EXPECT_EQ(Pole_Wiersza(z, 0, "nazw2"), "Przekazania");
    // dzialb is the first three characters of the symbol in nazwd: 75618 gives 756.
    EXPECT_EQ(Pole_Wiersza(z, 0, "nazwd") + "/" + Pole_Wiersza(z, 0, "dzialb") + "/" + Pole_Wiersza(z, 0, "paragb"), "75618/756/0001");
    EXPECT_EQ(Pole_Wiersza(z, 4, "nazwd") + "/" + Pole_Wiersza(z, 4, "dzialb") + "/" + Pole_Wiersza(z, 4, "paragb"), "85228/852/0830");
    EXPECT_EQ(Pole_Wiersza(z, 6, "nazwd"), "RAZEM");
    EXPECT_EQ(Pole_Wiersza(z, 6, "nazwa") + Pole_Wiersza(z, 6, "nazw2"), "");

    ASSERT_EQ(z.Licz(Marzec("S")), W::Policzona);
    EXPECT_EQ(tests::Wiersze_Zestawienia(z), Marzec_S);
    // One 830 fewer than in mode "A", because the two positions of 01-0830 are now one row: 90461
    // - 830 = 89631.
    EXPECT_EQ(z.Suma_Kontrolna(), 89631);
    EXPECT_EQ(Pole_Wiersza(z, 1, "nazw2"), "Wpływy z usług");
    EXPECT_EQ(Pole_Wiersza(z, 1, "nazwa"), "");

    auto p = Marzec("S");
    p.miedzysumy = true;
    ASSERT_EQ(z.Licz(p), W::Policzona);
    // A subtotal adds up bilma, miewn and narwn and leaves the other amounts empty. For chapter 01
    // miewn is 900.00 + 2300.00 = 3200.00 and narwn is 900.00 + 4800.00 + 40.00 = 5740.00. The
    // total row must not count the subtotals again.
    EXPECT_EQ(tests::Wiersze_Zestawienia(z),
              (std::vector<std::string>{"01-0001 - - 900.00 900.00 - -900.00",
                                        "01-0830 100.00 6000.00 2300.00 4800.00 6000.00 1200.00",
                                        "01-0920 - - - 40.00 - -40.00", "01-SSSS - 6000.00 3200.00 5740.00 - -",
                                        "28-0830 - 2000.00 - - 2000.00 2000.00", "28-0970 - 300.00 - - 300.00 300.00",
                                        "28-SSSS - 2300.00 - - - -",
                                        "R A Z E M 100.00 8300.00 3200.00 5740.00 8300.00 2560.00"}));
    // With subtotals each chapter has its own control value: 75618 + 756 + 1 + 830 + 920 = 78125
    // for 01, and 85228 + 852 + 830 + 970 = 87880 for 28. The statement's sum is then 78125 +
    // 87880 = 166005.
    EXPECT_EQ(Pole_Wiersza(z, 3, "kontrola"), "78125");
    EXPECT_EQ(Pole_Wiersza(z, 6, "kontrola"), "87880");
    EXPECT_EQ(Pole_Wiersza(z, 3, "nazw2") + Pole_Wiersza(z, 3, "nazwd") + Pole_Wiersza(z, 3, "paragb"), "");
    EXPECT_EQ(z.Suma_Kontrolna(), 166005);
    // Mode "A" knows no subtotals.
    p.tryb = "A";
    ASSERT_EQ(z.Licz(p), W::Policzona);
    EXPECT_EQ(tests::Wiersze_Zestawienia(z), Marzec_A);
}

// Every variant changes the March selection in one respect. Rows with nothing to show drop out,
// while the total row is present even when no other row is left.
TEST_F(Zestawienie, TheVariantsOfTheSelection)
{
    struct P {
        const char* nazwa;
        std::function<void(br::Parametry_Zestawienia_Dochodow&)> zmien;
        std::vector<std::string> wiersze;
        std::int64_t kontrola = -1;
    };
    // In group 1 the plan comes from GR31, so 01-0830-01 has 4000.00 - 4400.00 = -400.00, and
    // 01-0920 goes because its turnover is in group 3. With Analityka 02 that row loses its
    // turnover on /01 but keeps the plan, and only the 100.00 remains in narwn. A start chapter of
    // " 1" is not taken as "01": the chapter 01 rows disappear and those of 28 stay.
    const std::vector<P> przypadki = {
        {"wg grupy 1", [](auto& p) { p.wg_grupy = true; p.grupa = 1; },
         {"01-0001-01 - - 900.00 900.00 - -900.00", "01-0830-01 - 4000.00 2000.00 4400.00 4000.00 -400.00",
          "01-0830-02 - 500.00 300.00 300.00 500.00 200.00", "R A Z E M - 4500.00 3200.00 5600.00 4500.00 -1100.00"}},
        {"Bez Przekazania", [](auto& p) { p.bez_przekazania = true; },
         {"01-0830-01 100.00 5000.00 2000.00 4500.00 5000.00 500.00",
          "01-0830-02 - 1000.00 300.00 300.00 1000.00 700.00", "01-0920-01 - - - 40.00 - -40.00",
          "28-0830-01 - 2000.00 - - 2000.00 2000.00", "28-0970-01 - 300.00 - - 300.00 300.00",
          "R A Z E M 100.00 8300.00 2300.00 4840.00 8300.00 3460.00"},
         90460},
        {"Analityka 02", [](auto& p) { p.analityka = "02"; },
         {"01-0830-01 100.00 5000.00 - 100.00 5000.00 4900.00", "01-0830-02 - 1000.00 300.00 300.00 1000.00 700.00",
          "28-0830-01 - 2000.00 - - 2000.00 2000.00", "28-0970-01 - 300.00 - - 300.00 300.00",
          "R A Z E M 100.00 8300.00 300.00 400.00 8300.00 7900.00"}},
        {"month 1", [](auto& p) { p.miesiac = 1; },
         {"01-0830-01 - - 1000.00 1000.00 - -1000.00", "R A Z E M - - 1000.00 1000.00 - -1000.00"}},
        {"range 05", [](auto& p) { p.rozdzial_od = "05"; p.paragraf_od = "0000"; p.rozdzial_do = "05"; p.paragraf_do = "9999"; },
         {"R A Z E M - - - - - -"}, 0},
        {"untrimmed start, mode S",
         [](auto& p) { p.tryb = "S"; p.rozdzial_od = " 1"; },
         {"28-0830 - 2000.00 - - 2000.00 2000.00", "28-0970 - 300.00 - - 300.00 300.00",
          "R A Z E M - 2300.00 - - 2300.00 2300.00"}},
    };
    for (const P& c : przypadki) {
        SCOPED_TRACE(c.nazwa);
        br::Zestawienie_Dochodow z(dm->IBDatabase1(), dm->Stan());
        auto p = Marzec();
        c.zmien(p);
        ASSERT_EQ(z.Licz(p), W::Policzona);
        EXPECT_EQ(tests::Wiersze_Zestawienia(z), c.wiersze);
        // The default -1 marks cases without an expected control sum. Zero cannot serve as the
        // mark, since it is the real expectation for the empty range.
        if (c.kontrola >= 0) {
            EXPECT_EQ(z.Suma_Kontrolna(), c.kontrola);
        }
    }

    // A start key after the end key changes nothing.
    br::Zestawienie_Dochodow z(dm->IBDatabase1(), dm->Stan());
    ASSERT_EQ(z.Licz(Marzec()), W::Policzona);
    skrypt.Wyczysc_Pokazane();
    auto p = Marzec();
    p.rozdzial_od = "30";
    p.miesiac = 1;
    // The start key 300001 lies after the end key 280970, so Licz returns before touching
    // anything. Rows, control sum and labels still belong to the March run, although month 1 was
    // asked for, and no sound is played.
    EXPECT_EQ(z.Licz(p), W::Pominieta);
    EXPECT_EQ(tests::Wiersze_Zestawienia(z), Marzec_A);
    EXPECT_EQ(z.Suma_Kontrolna(), 90461);
    EXPECT_EQ(z.Etykiety().miesiac, 3);
    EXPECT_TRUE(skrypt.Dzwieki().empty());
}

// With a choice of accounts the plan is left out and the turnover of the ticked pages is summed.
// All ticked, 28-0830 gets 600.00 + 400.00 = 1000.00 for March and 100.00 more for January, so
// narwn is 1100.00 and salma, with no plan against it, is -1100.00.
TEST_F(Zestawienie, TheParameterSelectionSumsTheChosenBankAccounts)
{
    struct P {
        const char* nazwa;
        std::function<void(br::Parametry_Zestawienia_Dochodow&)> zmien;
        std::vector<std::string> wiersze;
    };
    const std::string r01_0001 = "01-0001 - - 900.00 900.00 - -900.00";
    const std::string r01_0830 = "01-0830 - - 2300.00 4700.00 - -4700.00";
    const std::string r01_0920 = "01-0920 - - - 40.00 - -40.00";
    const std::string r28_0970 = "28-0970 - - - 50.00 - -50.00";
    auto wykluczenia = [](std::string lista) {
        return [lista](br::Parametry_Zestawienia_Dochodow& p) {
            p.wykluczenia = true;
            p.lista_wykluczen = lista;
        };
    };
    // The exclusion 1301;2;28;0830 removes account 1301-28-0830-012 with its 600.00, leaving
    // 400.00 and 500.00. An empty line or a lone "1301" excludes nothing further. Unticking group
    // 3 of 1301 removes the other account instead, and unticking group 3 of 133 removes the whole
    // row 01-0920.
    const std::vector<P> przypadki = {
        {"all ticked", [](auto&) {},
         {r01_0001, r01_0830, r01_0920, "28-0830 - - 1000.00 1100.00 - -1100.00", r28_0970,
          "R A Z E M - - 4200.00 6790.00 - -6790.00"}},
        {"exclusion", wykluczenia("1301;2;28;0830"),
         {r01_0001, r01_0830, r01_0920, "28-0830 - - 400.00 500.00 - -500.00", r28_0970,
          "R A Z E M - - 3600.00 6190.00 - -6190.00"}},
        {"exclusion, an empty line and 1301", wykluczenia("1301;2;28;0830\n\n1301"),
         {r01_0001, r01_0830, r01_0920, "28-0830 - - 400.00 500.00 - -500.00", r28_0970,
          "R A Z E M - - 3600.00 6190.00 - -6190.00"}},
        {"the list unticked", [](auto& p) { p.lista_wykluczen = "1301;2;28;0830"; },
         {r01_0001, r01_0830, r01_0920, "28-0830 - - 1000.00 1100.00 - -1100.00", r28_0970,
          "R A Z E M - - 4200.00 6790.00 - -6790.00"}},
        {"1301 unticked", [](auto& p) { p.strony[0].zaznaczone = false; },
         {r01_0001, r01_0830, r01_0920, r28_0970, "R A Z E M - - 3200.00 5690.00 - -5690.00"}},
        {"Gr 3 of 1301 unticked", [](auto& p) { p.strony[0].grupy[3] = false; },
         {r01_0001, r01_0830, r01_0920, "28-0830 - - 600.00 600.00 - -600.00", r28_0970,
          "R A Z E M - - 3800.00 6290.00 - -6290.00"}},
        {"Gr 3 of 133 unticked", [](auto& p) { p.strony[2].grupy[3] = false; },
         {r01_0001, r01_0830, "28-0830 - - 1000.00 1100.00 - -1100.00", r28_0970,
          "R A Z E M - - 4200.00 6750.00 - -6750.00"}},
    };
    for (const P& c : przypadki) {
        SCOPED_TRACE(c.nazwa);
        br::Zestawienie_Dochodow z(dm->IBDatabase1(), dm->Stan());
        auto p = Marzec("S");
        p.wybor_parametrow = true;
        // Would restrict the ordinary statement to one group; here it must have no effect.
        p.wg_grupy = true;  // the selection has groups of its own
        p.strony = Strony();
        c.zmien(p);
        ASSERT_EQ(z.Licz(p), W::Policzona);
        EXPECT_EQ(tests::Wiersze_Zestawienia(z), c.wiersze);
        // The lookup uses the stored key without dashes. A negative result means no such row, as
        // when 1301 is unticked, and the symbol check is then skipped.
        const int r28 = z.Tabela().find("KONTO", {std::string("280830")});
        if (r28 >= 0) {
            EXPECT_EQ(Pole_Wiersza(z, r28, "nazwd"), "85228");
        }
    }
    // 130 has TYPS "W" and is left out; both "D" and "d" count as bank accounts.
    EXPECT_EQ(br::Konta_Bankowe_Dochodow(dm->IBDatabase1()), (std::vector<std::string>{"1301", "1302", "133"}));
}

// The table is dropped through the second connection after the statement object exists, so it is
// the read inside Licz that fails. The message has to name the table, and the RB-27 values must
// still be available, with a control sum of "0".
TEST_F(Zestawienie, AFailedReadLeavesTheStatementEmptyAndSaysSo)
{
    br::Zestawienie_Dochodow z(dm->IBDatabase1(), dm->Stan());
    tests::Wykonaj(*druga, "drop table FJ_OBR");
    skrypt.Ok();
    EXPECT_EQ(z.Licz(Marzec("S")), W::Blad);
    EXPECT_EQ(z.Tabela().count(), 0);
    EXPECT_EQ(z.Suma_Kontrolna(), 0);
    ASSERT_EQ(skrypt.Pokazane().size(), 1u);
    EXPECT_NE(skrypt.Pokazane()[0].tekst.find("FJ_OBR"), std::string::npos) << skrypt.Pokazane()[0].tekst;
    EXPECT_TRUE(skrypt.Dzwieki().empty());
    EXPECT_EQ(z.Parametry_RB27().at("kontrol"), "0");
}

// Obro "T" silences the closing sound; the computation itself still has to succeed.
TEST_F(Zestawienie, NoSoundWhenObroIsT)
{
    dm->Stan().Obro = "T";
    br::Zestawienie_Dochodow z(dm->IBDatabase1(), dm->Stan());
    ASSERT_EQ(z.Licz(Marzec()), W::Policzona);
    EXPECT_TRUE(skrypt.Dzwieki().empty());
}

// ---- The shared pieces -------------------------------------------------------------------------------

TEST(Toolkit_Zestawien, IntegersSubtotalKeysAndExclusionLines)
{
    // Surrounding blanks are allowed, but the rest must be a whole number, so "12a" gives 0 and
    // not 12. The largest 64-bit value is still read, and one more gives 0 instead of wrapping
    // round.
    const std::pair<const char*, std::int64_t> liczby[] = {
        {"0830", 830}, {"75618", 75618}, {" 12 ", 12}, {"", 0}, {"RAZEM", 0}, {"12a", 0}, {"-7", -7},
        {"+", 0}, {"9223372036854775807", 9223372036854775807LL}, {"9223372036854775808", 0}};
    for (const auto& [t, n] : liczby)
        EXPECT_EQ(be::Liczba_Calkowita(t), n) << t;
    EXPECT_TRUE(be::Jest_Wiersz_Miedzysumy("01SSSS"));
    EXPECT_FALSE(be::Jest_Wiersz_Miedzysumy("010830"));
    EXPECT_FALSE(be::Jest_Wiersz_Miedzysumy("R A Z E M"));

    // Lines may end in "\r\n", and the "\r" must not stick to the paragraph. A blank line yields
    // an entry with four empty fields instead of being dropped, hence three entries, and fields
    // missing at the end of a line are empty.
    const auto w = br::Czytaj_Wykluczenia("1301;2;28;0830\r\n\n13");
    ASSERT_EQ(w.size(), 3u);
    EXPECT_EQ(w[0].konto + "|" + w[0].grupa + "|" + w[0].rozdzial + "|" + w[0].paragraf, "1301|2|28|0830");
    EXPECT_EQ(w[1].konto + w[1].grupa + w[1].rozdzial + w[1].paragraf, "");
    EXPECT_EQ(w[2].konto + "|" + w[2].grupa, "13|");

    be::Wybor_Konta_Budzetowego s;
    // The position counts from 1: the 16th character of 1301-28-0830-012 is "2", so grupy[2]
    // decides. The shorter account ends before that position and is not selected even though all
    // groups are ticked.
    EXPECT_TRUE(be::Grupa_Wybrana(s, "1301-28-0830-012", 16));
    EXPECT_FALSE(be::Grupa_Wybrana(s, "1301-28-0830-01", 16)) << "no digit at the position";
    s.grupy[2] = false;
    EXPECT_FALSE(be::Grupa_Wybrana(s, "1301-28-0830-012", 16));
    s.grupy[2] = true;
    s.zaznaczone = false;
    // An unticked page overrules its groups, although group 2 is ticked again here.
    EXPECT_FALSE(be::Grupa_Wybrana(s, "1301-28-0830-012", 16));
}

// A subtotal key such as "02SSSS" sorts behind "020200" and before "030100", so a new row lands in
// the very stretch the pass is walking through. The pass has to step over it, or it would add the
// subtotal to itself.
TEST(Toolkit_Zestawien, TheSubtotalPassNeverVisitsItsOwnRowsAndLeavesTheLastGroupOpen)
{
    mt::Table t({mt::Column::text("konto", 25), mt::Column::money("miewn"), mt::Column::money("bilwn"),
                 mt::Column::text("nazwd", 5), mt::Column::text("dzialb", 3), mt::Column::text("paragb", 4),
                 mt::Column::text("kontrola", 10)});
    t.add_index("KONTO", {"konto"}, true);
    t.sort({{"konto"}});
    auto m = [](std::int64_t zl) { return platform::Money::from_hundredths(zl * 100); };
    t.append_row({std::string("020100"), m(5), m(1), std::string("60016"), std::string("600"), std::string("0100")});
    t.append_row({std::string("020200"), m(7), m(1), std::string("x"), std::string("600"), std::string("0200")});
    t.append_row({std::string("030100"), m(1), m(1), std::string("1"), std::string("2"), std::string("0100")});
    t.append_row({std::string("R A Z E M"), m(13), m(3)});
    // Each group adds its paragraphs and the symbol and division of its last row. In chapter 02
    // that last symbol is "x", which counts as 0, so the value is 100 + 200 + 0 + 600 = 900;
    // chapter 03 gives 100 + 1 + 2 = 103.
    EXPECT_EQ(be::Dodaj_Miedzysumy(t, {"miewn"}), (100 + 200 + 0 + 600) + (100 + 1 + 2));
    ASSERT_EQ(t.count(), 6);
    EXPECT_EQ(t.row(2).text("konto"), "02SSSS");
    EXPECT_EQ(std::get<platform::Money>(t.value(2, "miewn")), m(12));
    // bilwn is not in the list of columns to add up, so it stays zero instead of becoming 2.
    EXPECT_TRUE(std::get<platform::Money>(t.value(2, "bilwn")).is_zero());
    EXPECT_EQ(t.row(2).text("kontrola"), "900");
    EXPECT_EQ(t.row(4).text("konto"), "03SSSS");
    EXPECT_EQ(t.row(4).text("kontrola"), "103");
    // Without subtotals: the paragraphs, then the last row's symbol and division once.
    t.clear();
    t.append_row({std::string("020100"), m(5), m(1), std::string("60016"), std::string("600"), std::string("0100")});
    t.append_row({std::string("030200"), m(5), m(1), std::string("60017"), std::string("601"), std::string("0200")});
    // Only the last row contributes its symbol and division, 60017 and 601. The 60016 and 600 of
    // the first row are not counted.
    EXPECT_EQ(be::Licz_Sume_Kontrolna(t), 100 + 200 + 60017 + 601);
}

// SetUp removed xml.ini, so its presence after the call shows that building the header creates it.
// The names and addresses come from the state filled in SetUp.
TEST_F(Zestawienie, TheRBHeaderAndItsLastDayOfTheSystemMonth)
{
    auto& stan = dm->Stan();
    const auto p = be::Naglowek_RB(stan);
    EXPECT_TRUE(std::filesystem::exists(platform::os::program_folder() / "xml.ini"));
    const std::map<std::string, std::string> oczekiwane = {
        {"wk", "04"}, {"pk", "11"}, {"gk", "01"}, {"gt", "1"}, {"nzw1", "Gmina Testowo"}, {"nzw2", "Urząd Gminy"},
        {"adr1", "ul. Długa 1"}, {"adr2", "00-001 Testowo"}, {"regon", "123456789"}, {"adrz1", "Regionalna Izba"},
        {"adrz2", "Obrachunkowa"}, {"adrz3", "w Testowie"}, {"dan1", "mazowieckie"}, {"dan2", "testowski"},
        {"dan3", "Testowo"}};
    EXPECT_EQ(p, oczekiwane);
    // The two-digit year is taken as 20xx, and February shows the leap-year rule: 24 gives
    // 29/02/2024.
    const std::tuple<int, int, const char*> daty[] = {{24, 3, "31/03/2024"}, {24, 2, "29/02/2024"}, {23, 4, "30/04/2023"}};
    for (const auto& [rok, miesiac, data] : daty) {
        stan.Rok_Ksiegowy = rok;
        stan.Miesiac_Ksiegowy = miesiac;
        EXPECT_EQ(be::Data_Max(stan), data);
    }
}

// ---- The window --------------------------------------------------------------------------------------

class Okno_Zestawienia : public Zestawienie {
protected:
    // The openers are registered outside the fixture, and the one for TForm90 captures a test's
    // local variables by reference, so it must not survive the test.
    void TearDown() override
    {
        be::Usun_Okno_Budzetu(be::Okno_Budzetu::TForm50);
        be::Usun_Okno_Budzetu(be::Okno_Budzetu::TForm90);
        Zestawienie::TearDown();
    }
    template <class T = QWidget>
    static T* Ctrl(QWidget& okno, const char* nazwa)
    {
        // Looks a control up by object name; a missing one is recorded as a failure and null is
        // returned.
        auto* w = okno.findChild<T*>(QString::fromUtf8(nazwa));
        if (!w)
            ADD_FAILURE() << "no control " << nazwa;
        return w;
    }
    static QPushButton* B(QWidget& okno, const char* nazwa) { return Ctrl<QPushButton>(okno, nazwa); }
    static QCheckBox* C(QWidget& okno, const char* nazwa) { return Ctrl<QCheckBox>(okno, nazwa); }
};

// Runs the same checks in both modes; `s` picks out what exists only for "S". The window is built
// anew for each mode, so no ticked box carries over.
TEST_F(Okno_Zestawienia, BothModesShowTheirControlsAndCloseByEsc)
{
    for (const char* tryb : {"A", "S"}) {
        SCOPED_TRACE(tryb);
        const bool s = std::string(tryb) == "S";
        dm->Stan().Tryb_Analizy = tryb;
        br::TForm50 okno(*dm);
        okno.show();
        tests::Sprawdz_Uklad_Okna(&okno);
        EXPECT_EQ(okno.windowTitle().toStdString(),
                  platform::text::pad(std::string("Zestawienie Obrotów i Sald Dochodów Budżetowych ") +
                                          (s ? "Syntetycznie" : "Analitycznie"),
                                      100) +
                      "Marzec 2024");
        // The month starts from the state and the range from the classification: its first key
        // 01-0001 and its last 28-0970.
        EXPECT_EQ(Ctrl<QSpinBox>(okno, "Edit4")->value(), 3);
        EXPECT_EQ(Ctrl<QLabel>(okno, "Label_Miesiac")->text(), "Marzec ");
        EXPECT_EQ(Ctrl<QLineEdit>(okno, "Edit6")->text(), "133");
        EXPECT_EQ(Ctrl<QLineEdit>(okno, "Edit7")->text(), "99");
        EXPECT_FALSE(Ctrl(okno, "Edit7")->isHidden());
        EXPECT_EQ(Ctrl<QLineEdit>(okno, "Edit3")->text() + Ctrl<QLineEdit>(okno, "Edit5")->text(), "010001");
        EXPECT_EQ(Ctrl<QLineEdit>(okno, "Edit1")->text() + Ctrl<QLineEdit>(okno, "Edit2")->text(), "280970");
        EXPECT_TRUE(Ctrl(okno, "Edit8")->isHidden());
        C(okno, "CheckBox2")->setChecked(true);
        EXPECT_FALSE(Ctrl(okno, "Edit8")->isHidden());
        EXPECT_EQ(Ctrl<QSpinBox>(okno, "Edit8")->value(), 1);
        EXPECT_TRUE(C(okno, "CheckBox4")->isChecked());
        EXPECT_FALSE(C(okno, "CheckBox1")->isChecked());
        const auto formaty = Ctrl(okno, "RadioGroup1")->findChildren<QRadioButton*>();
        ASSERT_EQ(formaty.size(), 3);
        EXPECT_EQ(formaty[0]->text(), "A4 ");
        EXPECT_TRUE(formaty[0]->isChecked());
        // These controls belong to mode "S", so each must be hidden exactly when the mode is "A".
        for (const char* n : {"CheckBox3", "CheckBox26", "CheckBox118", "BitBtn7"})
            EXPECT_EQ(Ctrl(okno, n)->isHidden(), !s) << n;
        EXPECT_TRUE(B(okno, "BitBtn11")->isHidden());
        EXPECT_TRUE(Ctrl(okno, "PageControl1")->isHidden());
        EXPECT_TRUE(Ctrl(okno, "Memo1")->isHidden());
        for (const char* n : {"BitBtn1", "BitBtn2", "BitBtn4", "BitBtn8", "BitBtn3", "BitBtn6"})
            EXPECT_FALSE(B(okno, n)->isHidden()) << n;
        EXPECT_EQ(okno.focusWidget(), B(okno, "BitBtn1"));
        std::vector<std::string> tytuly;
        // Columns may be in the model and hidden in the grid, so only the visible headers are
        // collected.
        for (int c = 0; c < okno.Siatka()->model()->columnCount(); ++c)
            if (!okno.Siatka()->isColumnHidden(c))
                tytuly.push_back(okno.Siatka()->model()->headerData(c, Qt::Horizontal).toString().toStdString());
        std::vector<std::string> oczekiwane = {"Konto",    "BO [WN]",  "BO [MA]",  "Mie [WN]", "Mie [MA]",
                                               "Nar [WN]", "Nar [MA]", "Sal [WN]", "Sal [MA]", "Nazwa Pozycji",
                                               "Nazwa paragrafu"};
        if (s)
            oczekiwane.erase(oczekiwane.begin() + 9);
        EXPECT_EQ(tytuly, oczekiwane);
        if (s) {
            auto* strony = Ctrl<QTabWidget>(okno, "PageControl1");
            std::vector<std::string> widoczne;
            for (int k = 0; k < strony->count(); ++k)
                if (strony->isTabVisible(k))
                    widoczne.push_back(strony->tabText(k).toStdString());
            // The tab control has ten pages whatever the books hold; only as many are shown as
            // there are bank accounts, three here.
            EXPECT_EQ(strony->count(), 10);
            EXPECT_EQ(widoczne, (std::vector<std::string>{"1301", "1302", "133"}));
            EXPECT_EQ(C(okno, "CheckBoxKonto1")->text(), "1301");
            for (int g = 0; g < 10; ++g)
                EXPECT_TRUE(C(okno, ("CheckBoxGr3_" + std::to_string(g)).c_str())->isChecked());
            EXPECT_FALSE(C(okno, "CheckBox118")->isEnabled());
            // CheckBox26 governs the pages and CheckBox118, and CheckBox118 governs the exclusion
            // list. Unticking the first must undo the whole chain: it hides the pages, unticks and
            // disables the second, and so hides the list too.
            C(okno, "CheckBox26")->setChecked(true);
            EXPECT_FALSE(Ctrl(okno, "PageControl1")->isHidden());
            EXPECT_TRUE(C(okno, "CheckBox118")->isEnabled());
            C(okno, "CheckBox118")->setChecked(true);
            EXPECT_FALSE(Ctrl(okno, "Memo1")->isHidden());
            EXPECT_FALSE(Ctrl(okno, "Label_Wykluczenia")->isHidden());
            EXPECT_EQ(Ctrl<QPlainTextEdit>(okno, "Memo1")->toPlainText(), "1301;2;28;0830");
            EXPECT_EQ(Ctrl<QLabel>(okno, "Label_Wykluczenia")->text(), "Konto;Gr;Rozdz;Parag");
            C(okno, "CheckBox26")->setChecked(false);
            EXPECT_TRUE(Ctrl(okno, "PageControl1")->isHidden());
            EXPECT_FALSE(C(okno, "CheckBox118")->isChecked());
            EXPECT_FALSE(C(okno, "CheckBox118")->isEnabled());
            EXPECT_TRUE(Ctrl(okno, "Memo1")->isHidden());
            // The list keeps at most 300 characters.
            Ctrl<QPlainTextEdit>(okno, "Memo1")->setPlainText(QString(400, 'x'));
            EXPECT_EQ(Ctrl<QPlainTextEdit>(okno, "Memo1")->toPlainText().size(), 300);
        }
        // Each of these boxes changes its own caption along with a flag of the statement, so both
        // are checked after ticking and again after unticking.
        C(okno, "CheckBox122")->setChecked(true);
        C(okno, "CheckBox121")->setChecked(true);
        EXPECT_EQ(C(okno, "CheckBox122")->text(), "Miesięcznie");
        EXPECT_EQ(C(okno, "CheckBox121")->text(), "z grafiką");
        EXPECT_TRUE(okno.Zestawienie().miesiecznie && okno.Zestawienie().z_grafika);
        C(okno, "CheckBox122")->setChecked(false);
        C(okno, "CheckBox121")->setChecked(false);
        EXPECT_EQ(C(okno, "CheckBox122")->text(), "Narastająco");
        EXPECT_EQ(C(okno, "CheckBox121")->text(), "bez grafiki");
        EXPECT_FALSE(okno.Zestawienie().miesiecznie || okno.Zestawienie().z_grafika);
        tests::Nacisnij(Ctrl(okno, "Edit3"), Qt::Key_Escape);
        EXPECT_FALSE(okno.isVisible());
    }
}

// Unlike on the revenue card, a key chosen here is not taken over. The picker confirms 28-0970-01,
// yet the start stays 01-0001 and focus goes to the start of the range.
TEST_F(Okno_Zestawienia, F12OpensThePickerWhoseOKOnlyLeadsBackToTheRange)
{
    br::TForm50 okno(*dm);
    okno.show();
    {
        tests::Okna okna;
        okna.Potem([&](QDialog& o) {
            auto& f = tests::Jako<br::TForm18>(o);
            f.show();
            EXPECT_EQ(dm->Stan().Nr_Wywolujacego, 50);
            EXPECT_TRUE(tests::Stan_Na(f.Lista(), "28-0970-01"));
            f.Przycisk("BitBtn6")->click();
            return f.result();
        });
        // The key is pressed in Edit6, so the later focus on Edit3 shows a move and not merely a
        // return to where it was.
        tests::Nacisnij(Ctrl(okno, "Edit6"), Qt::Key_F12);
        EXPECT_TRUE(okna.Wszystkie_Uzyte());
    }
    EXPECT_EQ(Ctrl<QLineEdit>(okno, "Edit3")->text() + Ctrl<QLineEdit>(okno, "Edit5")->text(), "010001");
    EXPECT_EQ(Ctrl<QLineEdit>(okno, "Edit1")->text() + Ctrl<QLineEdit>(okno, "Edit2")->text(), "280970");
    EXPECT_EQ(okno.focusWidget(), Ctrl(okno, "Edit3"));
    EXPECT_EQ(dm->Stan().Nr_Wywolujacego, 0);
    EXPECT_FALSE(dm->Stan().Tryb_Wyboru);
}

// Printing uses the statement of the last Start, so one computation serves all three layouts.
TEST_F(Okno_Zestawienia, ThePrintsHandOverTheFourteenValuesInTheChosenLayout)
{
    core::Wydruki_Do_Plikow wydruki(folder / "wydruki");
    br::TForm50 okno(*dm);
    okno.show();
    okno.Start();
    const auto formaty = okno.findChild<QWidget*>("RadioGroup1")->findChildren<QRadioButton*>();
    ASSERT_EQ(formaty.size(), 3);
    // The radio buttons exclude each other, so ticking the next one is enough to change the
    // layout. The recorded prints follow the order of the buttons.
    for (QRadioButton* f : formaty) {
        f->setChecked(true);
        okno.Drukuj();
    }
    ASSERT_EQ(wydruki.Wydruki().size(), 3u);
    using O = platform::report::Orientation;
    const std::tuple<const char*, O, platform::report::Paper> uklady[] = {
        {"DocZest", O::Landscape, platform::report::Paper::A4},
        {"DocZest1", O::Portrait, platform::report::Paper::A3},
        {"DocZest2", O::Landscape, platform::report::Paper::A3}};
    for (std::size_t i = 0; i < 3; ++i) {
        const auto& [szablon, orientacja, papier] = uklady[i];
        EXPECT_EQ(wydruki.Wydruki()[i].szablon, szablon);
        EXPECT_EQ(wydruki.Wydruki()[i].orientacja, orientacja);
        // The paper size is read from the layout file itself, while template, orientation and rows
        // come from the recorded print.
        EXPECT_EQ(platform::report::Layout::load(platform::os::program_folder() / "raporty" / (std::string(szablon) + ".xml")).paper, papier);
        // Six classification rows and the total.
        EXPECT_EQ(wydruki.Wydruki()[i].wiersze, 7);
    }
    EXPECT_EQ(wydruki.Wydruki()[0].parametry.at("od"), "Marzec  2024");
    EXPECT_EQ(wydruki.Wydruki()[0].parametry.at("kto"), "Konto Budżetowe : [133/99]");
    EXPECT_EQ(wydruki.Wydruki()[0].parametry.at("firma"), "Gmina Testowa");

    // The row data, mode "A".
    mt::Table dane;
    okno.Zestawienie().Dane_Wydruku(dane);
    // Turns a row into text but keeps null apart from zero, which the row strings used elsewhere
    // cannot do.
    auto wartosci = [&](int w) {
        std::vector<std::string> v;
        for (int k = 0; k < dane.column_count(); ++k) {
            const mt::Value& x = dane.value(w, k);
            if (mt::is_null(x))
                v.push_back("null");
            else if (const auto* m = std::get_if<platform::Money>(&x))
                v.push_back(m->two_decimals());
            else
                v.push_back(std::get<std::string>(x));
        }
        return v;
    };
    // Row 1 is 01-0830-01. The two columns that are not filled are handed over as null, so a
    // report does not receive 0.00 for them. The last three values are the symbol, its division
    // and the paragraph used in the control sum.
    EXPECT_EQ(wartosci(1), (std::vector<std::string>{"01-0830-01", "100.00", "5000.00", "2000.00", "null", "4500.00",
                                                     "5000.00", "null", "500.00", "Czynsze-Wpływy z usług",
                                                     "Wpływy z usług", "75618", "756", "0830"}));

    // The labels follow the last "&Start", and "Analityka" hidden leaves it out of "kto".
    Ctrl<QSpinBox>(okno, "Edit4")->setValue(5);
    Ctrl<QLineEdit>(okno, "Edit6")->setText("131");
    // Printed without a new Start, so the changed month and account must not appear beside amounts
    // computed for March and 133.
    okno.Drukuj();
    EXPECT_EQ(wydruki.Wydruki().back().parametry.at("od"), "Marzec  2024");
    EXPECT_EQ(wydruki.Wydruki().back().parametry.at("kto"), "Konto Budżetowe : [133/99]");
    Ctrl<QLineEdit>(okno, "Edit6")->setText("133");
    Ctrl(okno, "Edit7")->hide();
    // Only now do the labels change: month 5 gives "Maj", and with Edit7 hidden the account
    // appears without "/99". The export title below uses the same labels.
    okno.Start();
    okno.Drukuj();
    EXPECT_EQ(wydruki.Wydruki().back().parametry.at("kto"), "Konto Budżetowe : [133]");
    EXPECT_EQ(wydruki.Wydruki().back().parametry.at("od"), "Maj  2024");

    okno.Eksport_Excel();
    EXPECT_EQ(dm->Stan().Tytul_Eksportu.str(), "Zestawienie Obrotów i Sald dla Dochodów dla konta [133] za Maj  2024");
}

// Two RB-27 prints are compared, the first from a plain statement and the second after subtotals
// were switched on and the statement computed again.
TEST_F(Okno_Zestawienia, SubtotalRowsPrintRazemAndTheirControlSumAndRb27CarriesTheHeader)
{
    core::Wydruki_Do_Plikow wydruki(folder / "wydruki");
    dm->Stan().Tryb_Analizy = "S";
    br::TForm50 okno(*dm);
    okno.show();
    okno.Start();
    // Must come before CheckBox3 is ticked: this print carries the control sum 89631 of the
    // statement without subtotals, and the later one carries 166005.
    B(okno, "BitBtn7")->click();
    C(okno, "CheckBox3")->setChecked(true);
    okno.Start();
    mt::Table dane;
    okno.Zestawienie().Dane_Wydruku(dane);
    std::vector<std::string> v;
    for (int k = 0; k < dane.column_count(); ++k) {
        // Row 3 is the subtotal of chapter 01, behind its three paragraphs. The last two values
        // hold "razem" and the chapter's control value 78125 in place of a division and a
        // paragraph.
        const mt::Value& x = dane.value(3, k);
        v.push_back(mt::is_null(x) ? "null"
                    : std::holds_alternative<platform::Money>(x) ? std::get<platform::Money>(x).two_decimals()
                                                                 : std::get<std::string>(x));
    }
    EXPECT_EQ(v, (std::vector<std::string>{"01-SSSS", "null", "6000.00", "3200.00", "null", "5740.00", "null", "null",
                                           "null", "", "", "", "razem", "78125"}));
    // CheckBox4 starts ticked and gives DocRB2; unticked it gives DocRB.
    C(okno, "CheckBox4")->setChecked(false);
    B(okno, "BitBtn7")->click();
    ASSERT_EQ(wydruki.Wydruki().size(), 2u);
    EXPECT_EQ(wydruki.Wydruki()[0].szablon, "DocRB2");
    EXPECT_EQ(wydruki.Wydruki()[1].szablon, "DocRB");
    const auto& p = wydruki.Wydruki()[0].parametry;
    EXPECT_TRUE(std::filesystem::exists(platform::os::program_folder() / "xml.ini"));
    for (const auto& [k, w] : std::vector<std::pair<std::string, std::string>>{
             {"wk", "04"}, {"pk", "11"}, {"gk", "01"}, {"gt", "1"}, {"nzw1", "Gmina Testowo"},
             {"nzw2", "Urząd Gminy"}, {"adr1", "ul. Długa 1"}, {"adr2", "00-001 Testowo"}, {"regon", "123456789"},
             {"adrz1", "Regionalna Izba"}, {"adrz2", "Obrachunkowa"}, {"adrz3", "w Testowie"},
             {"dan1", "mazowieckie"}, {"dan2", "testowski"}, {"dan3", "Testowo"}, {"kontrol", "89631"},
             {"dataMax", "31/03/2024"}})
        EXPECT_EQ(p.at(k), w) << k;
    EXPECT_EQ(wydruki.Wydruki()[1].parametry.at("kontrol"), "166005");
    // dataMax follows the system month, whatever the statement's.
    dm->Stan().Miesiac_Ksiegowy = 2;
    // The statement is for January and the system month is February, so 29/02/2024 can only come
    // from the system month.
    Ctrl<QSpinBox>(okno, "Edit4")->setValue(1);
    okno.Start();
    B(okno, "BitBtn7")->click();
    EXPECT_EQ(wydruki.Wydruki().back().parametry.at("dataMax"), "29/02/2024");
}

// The file name is searched for without regard to case, while the messages always show it as
// XML_RB-27.xml. The preview button starts hidden and appears after the first click on the export.
TEST_F(Okno_Zestawienia, XmlExportShowsThePreviewButtonWhichOpensTheFileFoundWithoutRegardToCase)
{
    br::TForm50 okno(*dm);
    okno.show();
    okno.Start();
    // Until the package window is registered: the message.
    skrypt.Wyczysc_Pokazane();
    skrypt.Ok();
    B(okno, "BitBtn8")->click();
    EXPECT_FALSE(B(okno, "BitBtn11")->isHidden());
    ASSERT_EQ(skrypt.Pokazane().size(), 1u);
    EXPECT_EQ(skrypt.Pokazane()[0].tytul, "Informacja");
    // Registered: the package window reads the last statement and both boxes through the window.
    int wiersze = -1;
    bool miesiecznie = false;
    // Replaces the package window with a callback that looks through its parent, as that window
    // would. A failed ASSERT here leaves only the callback, so the values keep their starting -1
    // and false and the checks after the click fail as well.
    be::Ustaw_Okno_Budzetu(be::Okno_Budzetu::TForm90, [&](core::TDataModule1&, QWidget* rodzic) {
        auto* f = dynamic_cast<br::TForm50*>(rodzic);
        ASSERT_NE(f, nullptr);
        wiersze = f->Zestawienie().Tabela().count();
        miesiecznie = f->Zestawienie().miesiecznie;
    });
    C(okno, "CheckBox122")->setChecked(true);
    B(okno, "BitBtn8")->click();
    EXPECT_EQ(wiersze, 7);
    EXPECT_TRUE(miesiecznie);

    skrypt.Wyczysc_Pokazane();
    {
        // Records files handed to the desktop instead of opening them, for as long as this block
        // lasts.
        platform::os::Recorded_Desktop_Open otwarte;
        skrypt.Ok();
        B(okno, "BitBtn11")->click();
        EXPECT_TRUE(otwarte.opened().empty());
        ASSERT_EQ(skrypt.Pokazane().size(), 1u);
        EXPECT_EQ(skrypt.Pokazane()[0].tekst, "Brak pliku XML_RB-27.xml ... !!!");
        // The stream is a temporary and closes at the end of this statement, so the file is
        // complete before the button is clicked.
        std::ofstream(platform::os::program_folder() / "xml_rb-27.XML") << "<x/>";
        B(okno, "BitBtn11")->click();
        ASSERT_EQ(otwarte.opened().size(), 1u);
        EXPECT_EQ(otwarte.opened()[0].filename(), "xml_rb-27.XML");
        // Still the one message from the missing file, so a successful opening adds none.
        EXPECT_EQ(skrypt.Pokazane().size(), 1u);
    }
    {
        // With false the desktop reports that it could not open the file. The file exists now, so
        // the other message has to appear.
        platform::os::Recorded_Desktop_Open brak(false);
        skrypt.Wyczysc_Pokazane();
        skrypt.Ok();
        B(okno, "BitBtn11")->click();
        ASSERT_EQ(skrypt.Pokazane().size(), 1u);
        EXPECT_EQ(skrypt.Pokazane()[0].tekst, "Nie można otworzyć pliku XML_RB-27.xml ... !!!");
    }
}

// The table is dropped only after the window is shown, so the failure falls in Start. Rb27 must
// still print, with a control sum of "0", and the buttons disabled for the build must be enabled
// again on this path too.
TEST_F(Okno_Zestawienia, AFailedReadShowsTheErrorAndRb27ThenCarriesZero)
{
    core::Wydruki_Do_Plikow wydruki(folder / "wydruki");
    dm->Stan().Tryb_Analizy = "S";
    br::TForm50 okno(*dm);
    okno.show();
    tests::Wykonaj(*druga, "drop table FJ_OBR");
    skrypt.Wyczysc_Pokazane();
    skrypt.Ok();
    okno.Start();
    EXPECT_EQ(skrypt.Pokazane().size(), 1u);
    EXPECT_EQ(okno.Zestawienie().Tabela().count(), 0);
    EXPECT_TRUE(skrypt.Dzwieki().empty());
    okno.Rb27();
    ASSERT_EQ(wydruki.Wydruki().size(), 1u);
    EXPECT_EQ(wydruki.Wydruki()[0].parametry.at("kontrol"), "0");
    EXPECT_TRUE(B(okno, "BitBtn1")->isEnabled());
}

TEST_F(Okno_Zestawienia, DuringABuildEverythingIsDisabledAndEscOrCloseAreIgnored)
{
    dm->Stan().Tryb_Analizy = "S";
    br::TForm50 okno(*dm);
    okno.show();
    C(okno, "CheckBox26")->setChecked(true);
    int raporty = 0;
    // The signal is emitted from inside Start and the lambda runs at once, so it sees the window
    // in the middle of a build. The checks belong here because everything is enabled again by the
    // time Start returns.
    QObject::connect(&okno, &br::TForm50::postep, [&](int) {
        ++raporty;
        for (const char* n : {"BitBtn1", "BitBtn2", "BitBtn7", "BitBtn4", "BitBtn8", "BitBtn3", "BitBtn6", "Edit4",
                              "Edit6", "Edit3", "Edit1", "CheckBox26", "PageControl1", "DBGrid1"})
            if (auto* w = okno.findChild<QWidget*>(n)) {
                EXPECT_FALSE(w->isEnabled()) << n;
            }
        tests::Nacisnij(okno.findChild<QWidget*>("Edit3"), Qt::Key_Escape);
        // close() returns false when the close event is ignored, so the window cannot be shut
        // while its statement is being built.
        EXPECT_FALSE(okno.close());
        EXPECT_TRUE(okno.isVisible());
    });
    okno.Start();
    // Without a single progress report none of the checks in the lambda would have run, and the
    // test would pass without showing anything.
    EXPECT_GT(raporty, 0);
    EXPECT_TRUE(okno.isVisible());
    EXPECT_TRUE(B(okno, "BitBtn1")->isEnabled());
    EXPECT_TRUE(C(okno, "CheckBox118")->isEnabled()) << "enabled again: Wybór Parametrów is ticked";
    // Five paragraph rows and the total, so the Escape and close attempts did not cut the build
    // short.
    EXPECT_EQ(okno.Zestawienie().Tabela().count(), 6);
    B(okno, "BitBtn6")->click();
    EXPECT_FALSE(okno.isVisible());
}

// Runs the real registration from the menu to the statement: BitBtn3 has to open it in "A" and
// BitBtn4 in "S".
TEST_F(Okno_Zestawienia, TheRevenuesMenuOpensTheStatementInBothModes)
{
    br::Zarejestruj_Okna_Dochodow();
    br::TForm48 menu(*dm);
    menu.show();
    std::vector<std::string> okna;
    // Takes the place of the modal loop, so the window is shown by hand before its controls are
    // checked and Escape is sent.
    core::Przechwytywanie_Okien przechwyc([&](QDialog& o) {
        if (auto* f = dynamic_cast<br::TForm50*>(&o)) {
            f->show();
            okna.push_back(dm->Stan().Tryb_Analizy.str());
            EXPECT_EQ(f->windowTitle().toStdString(), br::Tytul_TForm50(dm->Stan()));
            // The account pages exist in both modes, hidden or not, whereas BitBtn7 must be hidden
            // in "A".
            EXPECT_EQ(f->findChild<QWidget*>("PageControl1") != nullptr, true);
            EXPECT_EQ(f->findChild<QWidget*>("BitBtn7")->isHidden(), dm->Stan().Tryb_Analizy.str() == "A");
            tests::Nacisnij(f->findChild<QWidget*>("BitBtn1"), Qt::Key_Escape);
            EXPECT_FALSE(f->isVisible());
        }
        return 0;
    });
    menu.Przycisk("BitBtn3")->click();
    menu.Przycisk("BitBtn4")->click();
    EXPECT_EQ(okna, (std::vector<std::string>{"A", "S"}));
}

}  // namespace
