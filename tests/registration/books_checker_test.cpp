// The independent checker of stored books (tests/checker) must fail on books that are wrong: the
// books saved here are checked clean, then corrupted on purpose (one column, one account, one
// month, the opening balance, a converted amount, a cash transfer, a header, an entry) and each
// corruption must be named.
#include "save_helpers.h"

#include "books_checker.h"

#include <gtest/gtest.h>

#include <functional>

using tests::Dziennik_Testowy;
using tests::Ksiegi;

namespace {

// Checks the checker: books are saved through the program's own save, damaged by direct SQL, and
// the findings are compared as complete lists. The first two tests build their books with
// Zapisz_Ksiegi, and the amounts in the expected texts follow from the entries there, so changing
// one entry means working out those texts again. One test damages the turnovers and another the
// link between headers and entries. The last needs no database and tries the reading of rates and
// the rounding by themselves.
const Dziennik_Testowy S{"S", ".", ""};
const Dziennik_Testowy Z{"Z", ".", ""};
// Both cash and bank journals have the type F, so the account is needed to tell them apart. S and
// Z carry a dot in its place.
const Dziennik_Testowy F101{"F", "101", "Z"};
const Dziennik_Testowy F135{"F", "135/02", "A"};

// Books with a home-currency document, a currency one, cash transfers between the journals of
// 101, 130 and 135/02 and an opening balance, all saved through the program's save.
void Zapisz_Ksiegi(Ksiegi& k)
{
    // The opening balance is stored twice, and the two must agree: the debit of 130 in KWOWN and
    // SUMOB01, the credit of 201/00001 in KWOMA and SUMOB02.
    k.Wykonaj("insert into FJ_BIL (NUMZAP, KONTO, KWOWN, KWOMA) values (1, ?, 1000.00, 0)", {"130"});
    k.Wykonaj("insert into FJ_BIL (NUMZAP, KONTO, KWOWN, KWOMA) values (2, ?, 0, 1000.00)", {"201/00001"});
    k.Wykonaj("insert into FJ_OBR (KONTO, SUMOB01) values (?, 1000.00)", {"130"});
    k.Wykonaj("insert into FJ_OBR (KONTO, SUMOB02) values (?, 1000.00)", {"201/00001"});
    struct Zapis {
        Dziennik_Testowy dziennik;
        int numdok;
        std::vector<tests::Linia_Testowa> linie;
        std::string opis2;
    };
    // A line is amount, debit account, credit account. For month 3 the debit of 401 is 100.00 +
    // 141.14 + 10.00 = 251.14, that of 499 is 20.50 + 0.13 = 20.63, and the credit of 201/00002 is
    // 141.14 + 0.13 = 141.27. The transfers count for the journal's own account alone: 130 gets no
    // credit from the 250.00, and 101 has a credit of 10.00 without the 75.00.
    const std::vector<Zapis> zapisy = {
        // Line 2 left without an amount stores nothing: positions 1 and 3 are no gap to report.
        {S, 1, {{"100.00", "401", "201/00001"}, {"0.00", "", ""}, {"20.50", "499", "401"}}, ""},
        // 33.33 x 4,2345 = 141.135885 -> 141.14; 0.03 x 4,2345 = 0.127035 -> 0.13
        {Z, 1, {{"33.33", "401", "201/00002"}, {"0.03", "499", "201/00002"}}, tests::Opis_Walutowy("4,2345")},
        // A transfer from the bank to the cash desk: 130 is not 101's own account.
        {F101, 1, {{"250.00", "101", "130"}, {"10.00", "401", "101"}}, ""},
        {F135, 1, {{"75.00", "135/02", "101"}}, ""},
    };
    for (const Zapis& z : zapisy) {
        tests::Ustaw_Dziennik(k, z.dziennik);
        const auto r = tests::Zapisz(k, tests::Dokument(z.numdok, z.linie, z.opis2));
        // A failed ASSERT leaves just this function, so callers wrap it in ASSERT_NO_FATAL_FAILURE
        // to stop as well.
        ASSERT_EQ(r.wynik, registration::Wynik_Zapisu::Zapisany) << r.komunikat;
    }
}

}  // namespace

TEST(Niezalezny_Sprawdzacz, Zepsute_Ksiegi_Sa_Nazwane)
{
    struct Przypadek {
        const char* nazwa;
        std::vector<std::string> sql;
        std::vector<std::string> oczekiwane;  // exactly these findings
    };
    // The findings must match in number and order, which here is by account. When a whole column
    // is set to 0, the accounts 130, 135/02 and 499 are not named, because their credit for the
    // month is rightly 0.00.
    const std::vector<Przypadek> przypadki = {
        {"jedna kolumna jednego konta",
         {"update FJ_OBR set SUMOB31 = SUMOB31 + 0.01 where KONTO = '401'"},
         {"401 SUMOB31 jest 251.15 powinno 251.14"}},
        {"jedno konto (wiersz obrotów usunięty)",
         {"delete from FJ_OBR where KONTO = '499'"},
         {"499 SUMOB31 brak wiersza, powinno 20.63"}},
        {"jeden miesiąc wszystkich kont",
         {"update FJ_OBR set SUMOB32 = 0"},
         {"101 SUMOB32 jest 0.00 powinno 10.00", "201/00001 SUMOB32 jest 0.00 powinno 100.00",
          "201/00002 SUMOB32 jest 0.00 powinno 141.27", "401 SUMOB32 jest 0.00 powinno 20.50"}},
        {"bilans otwarcia inny niż FJ_BIL",
         {"update FJ_OBR set SUMOB01 = 999.99 where KONTO = '130'"},
         {"130 SUMOB01 jest 999.99 powinno 1000.00"}},
        {"kwota walutowa zaokrąglona w dół",
         {"update FJ_OBR set SUMOB32 = SUMOB32 - 0.01 where KONTO = '201/00002'"},
         {"201/00002 SUMOB32 jest 141.26 powinno 141.27"}},
        {"przeniesienie kasowe w obrotach cudzego konta",
         {"update FJ_OBR set SUMOB32 = SUMOB32 + 250.00 where KONTO = '130'"},
         {"130 SUMOB32 jest 250.00 powinno 0.00"}},
        {"obrót konta bez zapisów",
         {"insert into FJ_OBR (KONTO, SUMOB121) values ('755', 5.00)"},
         {"755 SUMOB121 jest 5.00 powinno 0.00"}},
    };
    Ksiegi k;
    ASSERT_NO_FATAL_FAILURE(Zapisz_Ksiegi(k));
    // The undamaged books must give no findings at all, otherwise a finding below could not be put
    // down to the damage.
    ASSERT_EQ(checker::Sprawdz_Ksiegi(*k.baza), std::vector<std::string>{});
    const std::string czyste = k.Zrzut();
    for (const Przypadek& p : przypadki) {
        SCOPED_TRACE(p.nazwa);
        // Each case damages newly saved books, so that the damage of one does not add to the
        // findings of the next.
        Ksiegi zepsute;
        ASSERT_NO_FATAL_FAILURE(Zapisz_Ksiegi(zepsute));
        for (const std::string& sql : p.sql)
            zepsute.Wykonaj(sql);
        EXPECT_EQ(checker::Niezgodnosci_Obrotow(*zepsute.baza), p.oczekiwane);
        // Damaged turnovers leave headers and entries whole, so the check of documents must stay
        // silent.
        EXPECT_EQ(checker::Niezgodnosci_Dokumentow(*zepsute.baza), std::vector<std::string>{});
    }
    // The books set aside at the start must be the same as before, which shows that the damage
    // stayed in the separate books of each case.
    EXPECT_EQ(k.Zrzut(), czyste);
}

TEST(Niezalezny_Sprawdzacz, Naruszona_Calosc_Dokumentow_Jest_Nazwana)
{
    struct Przypadek {
        const char* nazwa;
        // The damage and its expected text come from one function, because the text contains the
        // NUMEWI given at the save and known just at run time.
        std::function<std::vector<std::string>(Ksiegi&)> zepsuj;  // gives the expected findings
    };
    // For type F the account 101 picks the cash journal; without it the document of 135/02 would
    // match too.
    const auto numewi = [](Ksiegi& k, const char* typrej) {
        return k.Liczba("select NUMEWI from FJ_DOK3 where TYPREJ = ? and KONTOW = ?",
                        {typrej, std::string(typrej) == "F" ? "101" : "."});
    };
    const std::vector<Przypadek> przypadki = {
        {"zapisy bez nagłówka",
         [&](Ksiegi& k) {
             const auto n = numewi(k, "S");
             k.Wykonaj("delete from FJ_DOK3 where NUMEWI = ?", {n});
             return std::vector<std::string>{"miesiąc 3: zapisy NUMEWI " + std::to_string(n) + " bez nagłówka"};
         }},
        {"nagłówek bez zapisów",
         [&](Ksiegi& k) {
             const auto n = numewi(k, "S");
             k.Wykonaj("delete from FJ_ZAP3 where NUMEWI = ?", {n});
             return std::vector<std::string>{"miesiąc 3: nagłówek NUMEWI " + std::to_string(n) + " bez zapisów"};
         }},
        {"pozycja poza dekretem",
         [&](Ksiegi& k) {
             const auto n = numewi(k, "F");
             // Only the first line is moved to position 0. The document keeps its header and its
             // second line, so nothing else is reported.
             k.Wykonaj("update FJ_ZAP3 set NUMPOZ = 0 where NUMEWI = ? and NUMPOZ = 1", {n});
             return std::vector<std::string>{"miesiąc 3: NUMEWI " + std::to_string(n) + " pozycja poza dekretem 0"};
         }},
        {"dokument przeniesiony do innego miesiąca bez zapisów",
         [&](Ksiegi& k) {
             const auto n = numewi(k, "S");
             // Adds a second header in month 4 and leaves the one in month 3 alone. The entries
             // are in FJ_ZAP3, so month 3 is still complete and just month 4 is named: a header
             // must have its entries in its own month.
             k.Wykonaj("insert into FJ_DOK4 (TYPREJ, KONTOW, NUMDOK, NUMPOZ, NUMEWI) values ('S', '.', 1, 0, ?)", {n});
             return std::vector<std::string>{"miesiąc 4: nagłówek NUMEWI " + std::to_string(n) + " bez zapisów"};
         }},
    };
    for (const Przypadek& p : przypadki) {
        SCOPED_TRACE(p.nazwa);
        Ksiegi k;
        ASSERT_NO_FATAL_FAILURE(Zapisz_Ksiegi(k));
        const std::vector<std::string> oczekiwane = p.zepsuj(k);
        EXPECT_EQ(checker::Niezgodnosci_Dokumentow(*k.baza), oczekiwane);
    }
}

TEST(Niezalezny_Sprawdzacz, Kurs_I_Zaokraglenie_Czytane_Po_Swojemu)
{
    const auto opis = [](const std::string& kurs) { return tests::Opis_Walutowy(kurs); };
    struct Kurs {
        std::string opis2;
        // The digits without the separator, then the number of decimal places: 3.9876 gives 39876
        // and 4.
        std::optional<std::pair<std::int64_t, int>> kurs;
    };
    // A comma and a dot are both read as the separator. A rate of zero, a second separator, text
    // or nothing gives no rate, and neither does a bare number outside the currency description.
    const std::vector<Kurs> kursy = {
        {opis("4,5"), {{45, 1}}},  {opis("3.9876"), {{39876, 4}}}, {opis("4"), {{4, 0}}},
        {opis("0,0"), std::nullopt}, {opis("4,5,1"), std::nullopt}, {opis("x"), std::nullopt},
        {opis(""), std::nullopt},    {"4,5", std::nullopt},          // not a currency description
    };
    for (const Kurs& k : kursy) {
        SCOPED_TRACE(k.opis2);
        const auto r = checker::Kurs_Z_Opisu(k.opis2);
        // Has to stop the test on a mismatch, since the expected rate is read below whenever the
        // checker returned one.
        ASSERT_EQ(r.has_value(), k.kurs.has_value());
        if (r) {
            EXPECT_EQ(r->cyfry, k.kurs->first);
            EXPECT_EQ(r->miejsca, k.kurs->second);
        }
    }
    struct Przeliczenie {
        std::int64_t grosze;
        checker::Kurs_Dziesietny kurs;
        std::int64_t wynik;
    };
    // Amounts are in grosze: 3333 x 42345 / 10^4 = 14113.5885, which gives 14114. Halves go away
    // from zero, and a result a hair below half still goes up: 0.499991 of a grosz gives 1, while
    // 0.49998 gives 0. The last row is an amount that fits in 64 bits when multiplied by 10^4 but
    // not by 10^5, and it must come back unchanged.
    const std::vector<Przeliczenie> przeliczenia = {
        {3333, {42345, 4}, 14114},  // 141.135885
        {3, {42345, 4}, 13},        // 0.127035
        {1, {5, 1}, 1},             // 0.005: half a grosz goes up
        {-1, {5, 1}, -1},           // and away from zero below it
        {1, {49998, 5}, 0},         // 0.0049998 -> 0.00
        {100, {4999, 6}, 0},        // 0.004999 -> 0.00
        {1, {499991, 6}, 1},        // 0.00499991: within the hundred-thousandth that rounds up
        {922337203685477LL, {1, 0}, 922337203685477LL},
    };
    for (const Przeliczenie& p : przeliczenia) {
        SCOPED_TRACE(p.grosze);
        EXPECT_EQ(checker::Przelicz_Grosze(p.grosze, p.kurs), p.wynik);
    }
}
