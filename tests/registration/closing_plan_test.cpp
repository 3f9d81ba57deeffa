// The planner of the closing postings (no database): which documents and lines a set of balances
// gives, and the 980 counter-account.
#include "registration/closing_postings.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using platform::Money;
using registration::Rodzaj_PK;

struct Saldo {
    const char* konto;
    const char* wn;
    const char* ma;
};

// Each document as its lines "lp strona konto kwota".
std::vector<std::vector<std::string>> Plan(Rodzaj_PK rodzaj, const std::vector<Saldo>& salda, int ill,
                                           const char* docelowe)
{
    std::vector<registration::Saldo_PK> s;
    for (const Saldo& x : salda)
        s.push_back({x.konto, Money::from_text(x.wn), Money::from_text(x.ma)});
    const auto plan = registration::Zaplanuj_PK(rodzaj, s, ill, docelowe);
    EXPECT_EQ(plan.odmowa, "");
    std::vector<std::vector<std::string>> wynik;
    for (const auto& d : plan.dokumenty) {
        wynik.emplace_back();
        for (const auto& l : d.linie)
            wynik.back().push_back(std::to_string(l.lp) + " " + l.strona + " " + l.konto + " " + l.kwota.two_decimals());
    }
    return wynik;
}

struct Przypadek {
    const char* opis;
    Rodzaj_PK rodzaj;
    int ill;
    std::vector<Saldo> salda;
    std::vector<std::vector<std::string>> dokumenty;
};

TEST(Plan_PK, Dokumenty_I_Linie)
{
    const auto W = Rodzaj_PK::Wynik_Finansowy;
    const auto P = Rodzaj_PK::Wydatki_980;
    const std::vector<Przypadek> przypadki = {
        {"the example: two documents, a zero balance gives no line", W, 5,
         {{"400", "10.00", "0"}, {"401", "30.00", "10.00"}, {"402", "30.00", "0"}, {"403", "40.00", "0"},
          {"404", "50.00", "0"}, {"405", "7.00", "7.00"}},
         {{"1 M 400 10.00", "2 M 401 20.00", "3 M 402 30.00", "4 M 403 40.00", "5 W 860 100.00"},
          {"1 M 404 50.00", "2 W 860 50.00"}}},
        {"a credit balance is closed on the debit side", W, 5, {{"409", "0", "70.00"}},
         {{"1 W 409 70.00", "2 M 860 70.00"}}},
        {"lines that cancel out need no closing line", W, 5, {{"410", "10.00", "0"}, {"411", "0", "10.00"}},
         {{"1 M 410 10.00", "2 W 411 10.00"}}},
        {"a residue of floating sums is no balance", W, 5, {{"408", "0.30", "0.30"}}, {}},
        {"ILL 2: one account line and one closing line per document", W, 2,
         {{"400", "10.00", "0"}, {"401", "0", "5.00"}},
         {{"1 M 400 10.00", "2 W 860 10.00"}, {"1 W 401 5.00", "2 M 860 5.00"}}},
        {"an empty selection", W, 5, {}, {}},
        {"980, ILL 3: credit balances only", P, 3,
         {{"130-75-4010-01", "0", "500.00"}, {"130-75-4010-02", "300.00", "100.00"}, {"130-75-4210-01", "0", "50.00"}},
         {{"1 M 980-75-4010-01 500.00", "2 M 980-75-4210-01 50.00"}}},
        {"980, ILL 3: three credit balances make documents of 2 and 1 lines", P, 3,
         {{"130-1", "0", "1.00"}, {"130-2", "0", "2.00"}, {"130", "0", "9.00"}, {"130-3", "0", "3.00"}},
         {{"1 M 980-1 1.00", "2 M 980-2 2.00"}, {"1 M 980-3 3.00"}}},
    };
    for (const Przypadek& p : przypadki) {
        SCOPED_TRACE(p.opis);
        EXPECT_EQ(Plan(p.rodzaj, p.salda, p.ill, p.rodzaj == W ? "860" : "980"), p.dokumenty);
    }
}

TEST(Plan_PK, Za_Dlugie_Konto_980_Odmawia_Calego_Planu)
{
    const auto plan = registration::Zaplanuj_PK(
        Rodzaj_PK::Wydatki_980,
        {{"13-1", Money(), Money::from_text("1.00")}, {"13-1234567890123456789012", Money(), Money::from_text("1.00")}},
        5, "980");
    EXPECT_TRUE(plan.dokumenty.empty());
    EXPECT_EQ(plan.odmowa, "Konto 980-1234567890123456789012 przekracza 25 znaków ...!!!");
}

TEST(Plan_PK, Konto_Przeciwne_980)
{
    EXPECT_EQ(registration::Konto_Przeciwne_980("130-75-4010-01", "980"), "980-75-4010-01");
    EXPECT_EQ(registration::Konto_Przeciwne_980("130-75-4010-01           ", " 981 "), "981-75-4010-01");
    EXPECT_EQ(registration::Konto_Przeciwne_980("130", "980"), "130");
}

}  // namespace
