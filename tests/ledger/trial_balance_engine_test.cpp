// The trial balance computation over turnover rows, without a database: one fixture of FJ_OBR
// rows with the kinds the account check would give, and the cases of the statement.
#include "ledger/trial_balance_engine.h"

#include "platform/text/text.h"

#include <gtest/gtest.h>

#include <map>

namespace {

using ledger::Filtr_Rodzaju;
using ledger::Kwoty_Zestawienia;
using ledger::Parametry_Zestawienia;
using ledger::Wiersz_Obrotow;
using platform::Money;

// Amounts are written as text with a decimal point, so no expected value passes through a binary
// fraction.
Money K(const char* kwota)
{
    return Money::from_text(kwota);
}

// One account with its kind and its non-zero amounts. Licz turns it into a Wiersz_Obrotow.
struct Wiersz_Fixture {
    const char* konto;
    const char* rodzaj;  // "" = no chart row
    // Month 0 holds the opening balance and side 1 is debit, side 2 credit: {0, 1} "100.00" on
    // 130-01 comes out as its BO debit. A key can stand once per account, since the map would drop
    // a second amount for the same month and side.
    std::map<std::pair<int, int>, const char*> sumy;  // (month, side) -> amount
};

// The fixture of the statement (blank = 0).
const std::vector<Wiersz_Fixture>& Fixture()
{
    // Listed in account order, which is also the order of the expected rows in the cases. 402 has
    // no amounts at all, and no case expects a row for it.
    static const std::vector<Wiersz_Fixture> f = {
        {"091", "P", {{{3, 1}, "30.00"}}},
        {"092", "", {{{3, 1}, "5.00"}, {{3, 2}, "5.00"}}},
        {"130-01", "B", {{{0, 1}, "100.00"}}},
        {"130-02", "B", {{{0, 2}, "40.00"}}},
        {"201-01", "R", {{{0, 1}, "100.00"}}},
        {"201-02", "R", {{{0, 2}, "40.00"}}},
        {"401", "B", {{{3, 1}, "50.00"}, {{5, 1}, "20.00"}}},
        {"402", "B", {}},
        {"700", "B", {{{4, 2}, "190.00"}}},
    };
    return f;
}

// Builds the rows and the kinds anew from the fixture on each call, so one case cannot affect the
// next.
ledger::Zestawienie Licz(const Parametry_Zestawienia& p, Filtr_Rodzaju filtr = Filtr_Rodzaju::Bilansowe)
{
    std::vector<Wiersz_Obrotow> wiersze;
    std::map<std::string, std::string> rodzaje;
    for (const auto& f : Fixture()) {
        Wiersz_Obrotow w;
        // Accounts are brought to width 25 here, and the kinds are stored under that same form.
        // With the short text as key, the lookup below would not find them.
        w.konto = platform::text::fit(f.konto, 25);
        for (const auto& [klucz, kwota] : f.sumy)
            w.Suma(klucz.first, klucz.second) = K(kwota);
        // This has to stay a copy, because w.konto is still needed as the key on the next line.
        wiersze.push_back(w);
        rodzaje[w.konto] = f.rodzaj;
    }
    ledger::Obroty_Z_Pamieci zrodlo(wiersze);
    // at() throws for an unknown key, so the engine may ask for the kind of an account as read,
    // such as 130-01, but not of a masked key such as 130.
    return ledger::Licz_Zestawienie(p, filtr, zrodlo, [&](const std::string& konto) { return rodzaje.at(konto); });
}

// The default mask has 25 asterisks, the full account width, so 130-01 and 130-02 stay separate
// rows. With "***" they meet in the row 130.
Parametry_Zestawienia Parametry(const char* wzor = "*************************", int miesiac = 5)
{
    Parametry_Zestawienia p;
    p.wzor = wzor;
    p.miesiac = miesiac;
    return p;
}

// The expected amounts: BO, month, cumulative, balance (each debit/credit); nullptr = 0.
struct Kwoty {
    // Entries left out of the braces are null too, so {} stands for a row without any stated
    // amounts.
    const char* v[8] = {};
};

// The eight values go over by position, so the order in Kwoty must match the member order of
// Kwoty_Zestawienia: debit before credit in each pair.
Kwoty_Zestawienia Z(const Kwoty& k)
{
    // A null is caught here and becomes a zero amount, so it does not reach K.
    auto m = [](const char* t) { return t ? K(t) : Money(); };
    return {m(k.v[0]), m(k.v[1]), m(k.v[2]), m(k.v[3]), m(k.v[4]), m(k.v[5]), m(k.v[6]), m(k.v[7])};
}

// Puts the eight amounts in one line of text, so a failed comparison shows the whole row and not
// just the first amount that differs.
std::string Opis(const Kwoty_Zestawienia& k)
{
    std::string s;
    for (const Money m : {k.bilwn, k.bilma, k.miewn, k.miema, k.narwn, k.narma, k.salwn, k.salma})
        s += m.two_decimals() + " ";
    return s;
}

struct Oczekiwany_Wiersz {
    // Written without padding; the test brings it to width 25 before comparing.
    std::string klucz;
    Kwoty kwoty;
};

struct Przypadek {
    const char* opis;
    Parametry_Zestawienia parametry;
    Filtr_Rodzaju filtr;
    std::vector<Oczekiwany_Wiersz> wiersze;
    // Totals are sums over the rows after netting. With mask *** the debit balance is 60 + 100 +
    // 70 = 230 and the credit balance 40 + 190 = 230.
    Kwoty razem;
    // Debit balance less credit balance of the totals, so it can be negative: the March to May
    // case gives 70 - 190 = -120.
    const char* persaldo;
};

TEST(Silnik_Zestawienia, ComputesTheStatementCases)
{
    // In this range the opening balances do not count, so 130 and 201, which have nothing else,
    // drop out of the expected rows.
    Parametry_Zestawienia zakres = Parametry();
    zakres.zakres = true;
    zakres.od_miesiaca = 3;
    zakres.do_miesiaca = 5;
    Parametry_Zestawienia granice = Parametry("***");
    granice.od_konta = "130";
    // The upper bound still lets in 201-01 and 201-02, although both sort after "201" as plain
    // text.
    granice.do_konta = "201";

    // Netting is what the masks bring out. Under *** the kind B accounts 130-01 and 130-02 give
    // 100 - 40 = 60 on the debit side, while the kind R row 201 keeps 100 and 40. With the empty
    // mask everything falls into one row, whose 275 and 275 cancel to no balance. 092 has no kind
    // and appears in both ledgers; it also shows that a row with turnover stays when its balance
    // is zero.
    const Przypadek przypadki[] = {
        {"mode B, 25 asterisks, month 5",
         Parametry(),
         Filtr_Rodzaju::Bilansowe,
         {{"092", {{nullptr, nullptr, nullptr, nullptr, "5.00", "5.00", nullptr, nullptr}}},
          {"130-01", {{"100.00", nullptr, nullptr, nullptr, "100.00", nullptr, "100.00", nullptr}}},
          {"130-02", {{nullptr, "40.00", nullptr, nullptr, nullptr, "40.00", nullptr, "40.00"}}},
          {"201-01", {{"100.00", nullptr, nullptr, nullptr, "100.00", nullptr, "100.00", nullptr}}},
          {"201-02", {{nullptr, "40.00", nullptr, nullptr, nullptr, "40.00", nullptr, "40.00"}}},
          {"401", {{nullptr, nullptr, "20.00", nullptr, "70.00", nullptr, "70.00", nullptr}}},
          {"700", {{nullptr, nullptr, nullptr, nullptr, nullptr, "190.00", nullptr, "190.00"}}}},
         {{"200.00", "80.00", "20.00", nullptr, "275.00", "275.00", "270.00", "270.00"}},
         "0.00"},
        {"mask ***: 130 netted, 201 not",
         Parametry("***"),
         Filtr_Rodzaju::Bilansowe,
         {{"092", {{nullptr, nullptr, nullptr, nullptr, "5.00", "5.00", nullptr, nullptr}}},
          {"130", {{"100.00", "40.00", nullptr, nullptr, "100.00", "40.00", "60.00", nullptr}}},
          {"201", {{"100.00", "40.00", nullptr, nullptr, "100.00", "40.00", "100.00", "40.00"}}},
          {"401", {{nullptr, nullptr, "20.00", nullptr, "70.00", nullptr, "70.00", nullptr}}},
          {"700", {{nullptr, nullptr, nullptr, nullptr, nullptr, "190.00", nullptr, "190.00"}}}},
         {{"200.00", "80.00", "20.00", nullptr, "275.00", "275.00", "230.00", "230.00"}},
         "0.00"},
        {"mask 1**",
         Parametry("1**"),
         Filtr_Rodzaju::Bilansowe,
         {{"130", {{"100.00", "40.00", nullptr, nullptr, "100.00", "40.00", "60.00", nullptr}}}},
         {{"100.00", "40.00", nullptr, nullptr, "100.00", "40.00", "60.00", nullptr}},
         "60.00"},
        {"mask 1",
         Parametry("1"),
         Filtr_Rodzaju::Bilansowe,
         {{"1", {{"100.00", "40.00", nullptr, nullptr, "100.00", "40.00", "60.00", nullptr}}}},
         {{"100.00", "40.00", nullptr, nullptr, "100.00", "40.00", "60.00", nullptr}},
         "60.00"},
        {"mask with trailing blanks is trimmed",
         Parametry("1    "),
         Filtr_Rodzaju::Bilansowe,
         {{"1", {{"100.00", "40.00", nullptr, nullptr, "100.00", "40.00", "60.00", nullptr}}}},
         {{"100.00", "40.00", nullptr, nullptr, "100.00", "40.00", "60.00", nullptr}},
         "60.00"},
        {"empty mask: one blank row",
         Parametry(""),
         Filtr_Rodzaju::Bilansowe,
         {{"", {{"200.00", "80.00", "20.00", nullptr, "275.00", "275.00", nullptr, nullptr}}}},
         {{"200.00", "80.00", "20.00", nullptr, "275.00", "275.00", nullptr, nullptr}},
         "0.00"},
        {"range March to May",
         zakres,
         Filtr_Rodzaju::Bilansowe,
         {{"092", {{nullptr, nullptr, nullptr, nullptr, "5.00", "5.00", nullptr, nullptr}}},
          {"401", {{nullptr, nullptr, "20.00", nullptr, "70.00", nullptr, "70.00", nullptr}}},
          {"700", {{nullptr, nullptr, nullptr, nullptr, nullptr, "190.00", nullptr, "190.00"}}}},
         {{nullptr, nullptr, "20.00", nullptr, "75.00", "195.00", "70.00", "190.00"}},
         "-120.00"},
        {"mode P",
         Parametry(),
         Filtr_Rodzaju::Pozabilansowe,
         {{"091", {{nullptr, nullptr, nullptr, nullptr, "30.00", nullptr, "30.00", nullptr}}},
          {"092", {{nullptr, nullptr, nullptr, nullptr, "5.00", "5.00", nullptr, nullptr}}}},
         {{nullptr, nullptr, nullptr, nullptr, "35.00", "5.00", "30.00", nullptr}},
         "30.00"},
        {"every kind but P (the JPK_KR preparation) is mode B here",
         Parametry("***"),
         Filtr_Rodzaju::Bez_Pozabilansowych,
         {{"092", {}}, {"130", {}}, {"201", {}}, {"401", {}}, {"700", {}}},
         {{"200.00", "80.00", "20.00", nullptr, "275.00", "275.00", "230.00", "230.00"}},
         "0.00"},
        {"bounds 130..201 with ***",
         granice,
         Filtr_Rodzaju::Bilansowe,
         {{"130", {{"100.00", "40.00", nullptr, nullptr, "100.00", "40.00", "60.00", nullptr}}},
          {"201", {{"100.00", "40.00", nullptr, nullptr, "100.00", "40.00", "100.00", "40.00"}}}},
         {{"200.00", "80.00", nullptr, nullptr, "200.00", "80.00", "160.00", "40.00"}},
         "120.00"},
    };
    for (const Przypadek& p : przypadki) {
        SCOPED_TRACE(p.opis);
        const ledger::Zestawienie z = Licz(p.parametry, p.filtr);
        // Stops before the loop indexes z.wiersze. It also ends the whole test, so the cases after
        // a wrong row count are not run.
        ASSERT_EQ(z.wiersze.size(), p.wiersze.size());
        for (std::size_t i = 0; i < p.wiersze.size(); ++i) {
            EXPECT_EQ(z.wiersze[i].konto, platform::text::fit(p.wiersze[i].klucz, 25));
            // Rows listed without amounts are checked for their keys only.
            if (p.wiersze[i].kwoty.v[0] || p.wiersze[i].kwoty.v[4] || p.wiersze[i].kwoty.v[5]) {
                EXPECT_EQ(Opis(z.wiersze[i].kwoty), Opis(Z(p.wiersze[i].kwoty))) << p.wiersze[i].klucz;
            }
        }
        EXPECT_EQ(Opis(z.razem), Opis(Z(p.razem)));
        EXPECT_EQ(z.persaldo, K(p.persaldo));
    }
}

// Poprawne() is asked directly here, without any rows.
TEST(Silnik_Zestawienia, InvalidBoundsOrRangeComputeNothing)
{
    Parametry_Zestawienia odwrotne = Parametry();
    // Reversed bounds: the lower account sorts after the upper one.
    odwrotne.od_konta = "5";
    odwrotne.do_konta = "4";
    Parametry_Zestawienia zakres = Parametry();
    zakres.zakres = true;
    zakres.od_miesiaca = 5;
    zakres.do_miesiaca = 3;
    EXPECT_FALSE(odwrotne.Poprawne());
    EXPECT_FALSE(zakres.Poprawne());
    EXPECT_TRUE(Parametry().Poprawne());
    zakres.zakres = false;  // a range that is not switched on does not count
    EXPECT_TRUE(zakres.Poprawne());
}

// The last argument, false, leaves out the second pass. Netting, totals and names all belong to
// it, and the checks below look for the absence of each.
TEST(Silnik_Zestawienia, WithoutTheSecondPassRowsStayAsGathered)
{
    std::vector<Wiersz_Obrotow> wiersze(2);
    wiersze[0].konto = platform::text::fit("130-01", 25);
    wiersze[0].Suma(0, 1) = K("100.00");
    wiersze[1].konto = platform::text::fit("130-02", 25);
    wiersze[1].Suma(0, 2) = K("40.00");
    ledger::Obroty_Z_Pamieci zrodlo(wiersze);
    // Set if the name callback is ever called.
    bool nazwy = false;
    const auto z = ledger::Licz_Zestawienie(
        Parametry("***"), Filtr_Rodzaju::Bez_Pozabilansowych, zrodlo, [](const std::string&) { return "B"; },
        [&](const std::string&) {
            nazwy = true;
            return "x";
        },
        false);
    ASSERT_EQ(z.wiersze.size(), 1u);
    // The same two accounts give 60.00 on the debit side when the second pass runs.
    EXPECT_EQ(z.wiersze[0].kwoty.salwn, K("100.00"));  // not netted
    EXPECT_EQ(z.wiersze[0].kwoty.salma, K("40.00"));
    EXPECT_TRUE(z.razem.salwn.is_zero());
    EXPECT_FALSE(nazwy);
}

TEST(Silnik_Zestawienia, ProgressWrapsFrom100To1)
{
    std::vector<Wiersz_Obrotow> wiersze(250);
    // The keys 1000 to 1249 are distinct and equally long, so their text order is their numeric
    // order. The rows carry no amounts, so the 250 reports count rows read, not rows kept.
    for (std::size_t i = 0; i < wiersze.size(); ++i)
        wiersze[i].konto = platform::text::fit(std::to_string(1000 + i), 25);
    ledger::Obroty_Z_Pamieci zrodlo(wiersze);
    std::vector<int> pozycje;
    // The empty braces pass no name callback while the second pass is on.
    ledger::Licz_Zestawienie(
        Parametry(), Filtr_Rodzaju::Bilansowe, zrodlo, [](const std::string&) { return "B"; }, {}, true,
        [&](int p) { pozycje.push_back(p); });
    ASSERT_EQ(pozycje.size(), 250u);
    EXPECT_EQ(pozycje[0], 1);
    EXPECT_EQ(pozycje[99], 100);
    EXPECT_EQ(pozycje[100], 1);
    // Row i reports i % 100 + 1, so the last one, 249, gives 49 + 1 = 50.
    EXPECT_EQ(pozycje[249], 50);
}

}  // namespace
