// The VAT-7 worksheet without a database: its row table, the arithmetic of Sumuj_VAT7 and the
// placement of the VAT lines by register kind and analytic code.
#include "platform/text/text.h"
#include "vat/vat7_worksheet.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

using platform::Money;
using vat::Kwoty_VAT7;

Money M(const char* s)
{
    return Money::from_text(s);
}

// One amount of a row: 'P' net, 'V' VAT.
struct Kwota_Wiersza {
    char kolumna;
    int lp;
    const char* kwota;
};

// Any letter other than 'P' goes to the VAT column, so a mistyped column letter in a case would
// not be reported but would set a VAT amount.
void Ustaw(Kwoty_VAT7& k, const std::vector<Kwota_Wiersza>& kwoty)
{
    for (const auto& [kolumna, lp, kwota] : kwoty)
        kolumna == 'P' ? k.Ustaw_P(lp, M(kwota)) : k.Ustaw_V(lp, M(kwota));
}

// Chooses the column by the same rule as Ustaw, so an amount written under a letter is read back
// under that letter.
Money Odczytaj(const Kwoty_VAT7& k, char kolumna, int lp)
{
    return kolumna == 'P' ? k.P(lp) : k.V(lp);
}

// The flags of each row are gathered into sets of row numbers and compared whole, so a row flagged
// by mistake fails the test just as a row that lost its flag does.
TEST(Wiersze_VAT7, TheRowTableHoldsTheWorksheetsRows)
{
    const auto& t = vat::Tabela_Wierszy_VAT7();
    std::set<int> puste, wpro, czytane, zapisywane;
    int kolumny_zapisu = 0;
    for (int i = 0; i < vat::Wiersze_VAT7; ++i) {
        const auto& w = t[std::size_t(i)];
        // Row numbers run without gaps from 1, which makes the index one less than the number:
        // t[48] below is row 49. It is an ASSERT because the later checks name rows by lp.
        ASSERT_EQ(w.lp, i + 1);
        const std::string tytul = vat::Tytul_Wiersza_VAT7(w);
        // The width is counted in characters, not bytes. The title of row 5 has 46 characters, yet
        // its letter Ą takes two bytes in UTF-8, so std::string::size() would give 47.
        EXPECT_EQ(platform::text::length(tytul), 46u) << w.lp;
        EXPECT_EQ(vat::Pozycja_VAT7(w.nump).size(), 2u);
        if (w.znak == '?')
            puste.insert(w.lp);
        if (w.znak == '-') {
            EXPECT_EQ(tytul, std::string(46, '-')) << w.lp;
        }
        if (w.wpro)
            wpro.insert(w.lp);
        if (w.czytany)
            czytane.insert(w.lp);
        if (w.zapisywany) {
            zapisywane.insert(w.lp);
            // Adds one for each of the two columns that has a number, so a row with both net and
            // VAT adds 2. The 28 rows flagged as written give 41 columns.
            kolumny_zapisu += (w.kol_netto != 0) + (w.kol_vat != 0);
        }
    }
    EXPECT_EQ(puste, (std::set<int>{11, 12, 13, 14, 15, 16, 23, 24, 25, 26}));
    EXPECT_EQ(wpro, (std::set<int>{2, 3, 6, 7, 8, 9, 44, 47, 49}));
    EXPECT_EQ(czytane, (std::set<int>{3, 6, 7, 8, 9, 44, 45, 46, 47, 48, 49, 50}));
    EXPECT_EQ(zapisywane, (std::set<int>{3, 6, 7, 8, 9, 18, 19, 20, 21, 28, 29, 30, 31, 32, 33, 34, 35, 38, 39, 40, 43,
                                         44, 45, 46, 47, 48, 49, 50}));
    EXPECT_EQ(kolumny_zapisu, 41);
    // The titles keep their inner and trailing spaces: 31 characters of text here plus 15 spaces
    // make the full width of 46.
    EXPECT_EQ(vat::Tytul_Wiersza_VAT7(t[48]), "w tym :   do zwrotu na rachunek" + std::string(15, ' '));
    EXPECT_EQ(vat::Tytul_Wiersza_VAT7(t[49]), std::string(14, ' ') + "kwota do przeniesienia" + std::string(10, ' '));
    EXPECT_EQ(vat::Tytul_Wiersza_VAT7(t[54]), std::string(46, ' '));
    EXPECT_EQ(vat::Tytul_Wiersza_VAT7(t[4]), "ZAKUPY NIE ROZLICZONE W POPRZEDNICH MIESIĄCACH");
    EXPECT_EQ(vat::Pozycja_VAT7(t[1].numv), "39");
    // A row without a position number still gives two characters, both blank, which keeps the
    // column aligned.
    EXPECT_EQ(vat::Pozycja_VAT7(t[1].nump), "  ");
}

TEST(Kwoty_VAT7, AMissingRowReadsZeroAndTakesNothing)
{
    // A default worksheet has no rows, unlike Kwoty_VAT7::Wszystkie() used by the tests below.
    Kwoty_VAT7 k;
    // Row 32 does not exist yet, so this amount is dropped without an error. The same call after
    // Dodaj_Wiersz(32) is kept.
    k.Ustaw_P(32, M("100"));
    EXPECT_EQ(k.P(32), Money());
    k.Dodaj_Wiersz(32);
    k.Ustaw_P(32, M("100"));
    EXPECT_EQ(k.P(32), M("100"));
    EXPECT_EQ(k.V(60), Money());
    // An empty worksheet sums to nothing and nothing is set.
    Kwoty_VAT7 pusty;
    EXPECT_FALSE(vat::Sumuj_VAT7(pusty, Money(), Money(), false));
    // Summing did not give row 43 an amount in the worksheet that has no rows.
    EXPECT_EQ(pusty.V(43), Money());
}

// One worksheet to sum. Only the rows listed in wynik are compared, so a case says nothing about
// the others.
struct Przypadek_Sumy {
    const char* opis;
    std::vector<Kwota_Wiersza> wejscie;
    // The sales total for row 38, passed as the second argument of Sumuj_VAT7. When it is 0 the
    // proportion cannot be formed, and a typed row 38 keeps its value, such as 30.
    const char* s34;
    // The exempt part of s34. With s34 1000 and s19 200, a VAT of 100 in row 19 gives 100 * (1000
    // - 200) / 1000 = 80 in row 38.
    const char* s19;
    // Keeps grosze in the typed amounts, so 12.50 stays 12.50. Rows 38 and 39 are cut to whole
    // amounts even then: 10.40 + 100.30 = 110.70 gives 110.
    bool bez_zaokraglen;
    std::vector<Kwota_Wiersza> wynik;
    // The expected return value: true when there are exempt sales in row 28 but the sales total is
    // 0, so that row 39 cannot be worked out.
    bool bez_proporcji;
};

TEST(Sumuj_VAT7, TheWorksheetsArithmetic)
{
    // Worked totals: a surplus of 1000 caps the typed refund of 1500 at 1000 and leaves 0 to carry
    // over. Halves round away from zero, 12.50 to 13 and -12.50 to -13. In the last case 150 + 5 +
    // 7 + 8 - 10 + 6 = 166, and row 9 adds 1000 through row 39, making 1166; the 1000 of row 7
    // belongs to row 38, which stays 0 without sales.
    const std::vector<Przypadek_Sumy> przypadki = {
        {"sales at 23% only",
         {{'P', 32, "1000"}, {'V', 32, "230"}},
         "0", "0", false,
         {{'P', 35, "1000"}, {'V', 35, "230"}, {'V', 40, "0"}, {'V', 43, "230"}, {'V', 45, "230"}, {'V', 46, "0"},
          {'V', 48, "0"}, {'V', 50, "0"}},
         false},
        {"the same with cash registers to deduct",
         {{'P', 32, "1000"}, {'V', 32, "230"}, {'V', 44, "50"}}, "0", "0", false, {{'V', 45, "180"}}, false},
        {"a surplus whose refund is capped",
         {{'V', 8, "1000"}, {'V', 47, "0"}, {'V', 49, "1500"}}, "0", "0", false,
         {{'V', 46, "1000"}, {'V', 48, "1000"}, {'V', 50, "0"}, {'V', 49, "1000"}, {'V', 43, "0"}, {'V', 45, "0"}},
         false},
        {"the proportion of taxed sales",
         {{'P', 28, "200"}, {'P', 32, "800"}, {'V', 21, "100"}}, "0", "0", false, {{'V', 39, "80"}}, false},
        {"a fractional proportion is cut",
         {{'P', 28, "191"}, {'P', 32, "809"}, {'V', 21, "100"}}, "0", "0", false, {{'V', 39, "80"}}, false},
        {"cut also without rounding",
         {{'P', 28, "191"}, {'P', 32, "809"}, {'V', 21, "100"}}, "0", "0", true, {{'V', 39, "80"}}, false},
        {"an exactly whole proportion stays whole",
         {{'P', 28, "16.87"}, {'P', 32, "15.75"}, {'V', 21, "503.28"}}, "0", "0", true,
         {{'P', 35, "32.62"}, {'V', 39, "243"}}, false},
        {"no proportion of exempt sales over a sales total of 0",
         {{'P', 28, "200"}, {'P', 29, "-200"}, {'V', 21, "100"}}, "0", "0", false,
         {{'P', 35, "0"}, {'V', 39, "0"}, {'V', 40, "0"}}, true},
        {"a typed value of row 39 stays and counts",
         {{'P', 28, "200"}, {'P', 29, "-200"}, {'V', 21, "100"}, {'V', 39, "50"}}, "0", "0", false,
         {{'V', 39, "50"}, {'V', 40, "50"}, {'V', 46, "50"}}, true},
        {"fixed assets after the proportion of the five months",
         {{'V', 19, "100"}}, "1000", "200", false, {{'V', 38, "80"}, {'V', 40, "80"}}, false},
        {"fixed assets without exempt sales before",
         {{'V', 7, "10.40"}, {'V', 19, "100.30"}}, "1000", "0", true, {{'V', 38, "110"}}, false},
        {"no sales in the five months keep row 38",
         {{'V', 38, "30"}}, "0", "0", false, {{'V', 38, "30"}, {'V', 40, "30"}}, false},
        {"rounding half up", {{'P', 32, "12.50"}}, "0", "0", false, {{'P', 32, "13"}, {'P', 35, "13"}}, false},
        {"rounding half down below zero", {{'P', 32, "-12.50"}}, "0", "0", false, {{'P', 32, "-13"}}, false},
        {"rounding down", {{'P', 32, "12.45"}}, "0", "0", false, {{'P', 32, "12"}}, false},
        {"the box ticked keeps grosze", {{'P', 32, "12.50"}}, "0", "0", true, {{'P', 32, "12.50"}, {'P', 35, "12.50"}},
         false},
        {"row 55 is in no total",
         {{'V', 53, "10"}, {'V', 54, "20"}, {'V', 55, "99"}, {'V', 56, "30"}}, "0", "0", false,
         {{'V', 57, "60"}, {'V', 43, "60"}, {'V', 55, "99"}}, false},
        {"carry-over and corrections in the deductible total",
         {{'V', 2, "150"}, {'V', 3, "5"}, {'V', 6, "7"}, {'V', 8, "8"}, {'V', 58, "-10"}, {'V', 59, "6"},
          {'V', 7, "1000"}, {'V', 9, "1000"}},
         "0", "0", false, {{'V', 40, "1166"}, {'V', 39, "1000"}}, false},
    };
    for (const auto& p : przypadki) {
        SCOPED_TRACE(p.opis);
        // Each case starts with a new worksheet that has all rows, since Ustaw would lose amounts
        // set on missing rows.
        Kwoty_VAT7 k = Kwoty_VAT7::Wszystkie();
        Ustaw(k, p.wejscie);
        EXPECT_EQ(vat::Sumuj_VAT7(k, M(p.s34), M(p.s19), p.bez_zaokraglen), p.bez_proporcji);
        for (const auto& [kolumna, lp, kwota] : p.wynik)
            EXPECT_EQ(Odczytaj(k, kolumna, lp), M(kwota)) << kolumna << "(" << lp << ")";
    }
}

// One booked amount. The account is a three-character register, a slash and a two-character
// analytic code.
struct Linia {
    const char* konto;
    const char* kwota;
};

// Month 3 of the placement case: registers interleaved over documents, 303 undefined.
const std::vector<Linia>& Linie_Marca()
{
    static const std::vector<Linia> l = {
        {"301/01", "1000"}, {"301/00", "230"}, {"901/01", "2000"}, {"901/11", "460"}, {"302/02", "500"},
        {"302/00", "40"},   {"301/11", "400"}, {"301/10", "92"},   {"901/02", "300"}, {"901/12", "24"},
        {"303/01", "999"},  {"303/00", "99"},  {"901/05", "100"},  {"901/15", "5"},   {"301/30", "-10"},
        {"301/99", "50"},   {"302/12", "300"}, {"302/10", "24"},   {"302/30", "6"},   {"901/03", "50"},
        {"901/13", "70"},   {"901/04", "200"}, {"901/06", "10"},   {"901/16", "1"},   {"901/07", "80"},
        {"901/17", "18"},   {"901/08", "60"},  {"901/18", "14"},   {"901/09", "40"},  {"901/19", "9"},
        {"901/10", "30"},   {"901/20", "7"},   {"901/99", "1234"}, {"400/01", "777"},
    };
    return l;
}

TEST(Licz_VAT7_z_Zapisow, EachLineReachesTheRowsOfItsRegistersKindAndCode)
{
    // The register table is keyed by the account padded to 25 characters. Here 301 has kind "I",
    // 302 has kind "Z" and 901 has an empty kind.
    const vat::Rejestry_VAT7 rejestry = {{platform::text::pad("301", 25), "I"},
                                         {platform::text::pad("302", 25), "Z"},
                                         {platform::text::pad("901", 25), ""}};
    Kwoty_VAT7 k = Kwoty_VAT7::Wszystkie();
    vat::Licz_VAT7_z_Zapisow licz(rejestry, k);
    for (const Linia& l : Linie_Marca())
        licz.Linia(l.konto, M(l.kwota));
    // Koniec ends the feed of lines, and the worksheet is read only after it.
    licz.Koniec();

    // The second digit of a code does not tell net from VAT by itself: 901/11 is VAT in row 32,
    // but 901/13 is the net amount of row 29. The lines of 303, 400, 301/99 and 901/99 are
    // expected in no row.
    const std::map<std::pair<char, int>, const char*> oczekiwane = {
        {{'P', 18}, "1000"}, {{'V', 18}, "230"}, {{'P', 19}, "400"}, {{'V', 19}, "92"}, {{'V', 58}, "-10"},
        {{'P', 20}, "500"},  {{'V', 20}, "40"},  {{'P', 21}, "300"}, {{'V', 21}, "24"}, {{'V', 59}, "6"},
        {{'P', 28}, "200"},  {{'P', 29}, "70"},  {{'P', 30}, "50"},  {{'P', 31}, "300"}, {{'V', 31}, "24"},
        {{'P', 32}, "2000"}, {{'V', 32}, "460"}, {{'P', 33}, "100"}, {{'V', 33}, "5"},  {{'P', 34}, "10"},
        {{'V', 34}, "1"},    {{'P', 53}, "80"},  {{'V', 53}, "18"},  {{'P', 54}, "60"}, {{'V', 54}, "14"},
        {{'P', 55}, "40"},   {{'V', 55}, "9"},   {{'P', 56}, "30"},  {{'V', 56}, "7"},
    };
    // Checks both columns of every row, with zero expected wherever the map has no entry, so an
    // amount that also landed in a wrong row is caught.
    for (int lp = 1; lp <= vat::Wiersze_VAT7; ++lp)
        for (char kolumna : {'P', 'V'}) {
            const auto it = oczekiwane.find({kolumna, lp});
            EXPECT_EQ(Odczytaj(k, kolumna, lp), it == oczekiwane.end() ? Money() : M(it->second))
                << kolumna << "(" << lp << ")";
        }

    // With a card row of zeros.
    EXPECT_FALSE(vat::Sumuj_VAT7(k, Money(), Money(), false));
    // The VAT of row 40 is 230 - 10 + 40 + 6 + 22 = 288, where 22 is 24 * 2530 / 2730 cut. The 92
    // of row 19 stays out because row 38 is 0. Then 490 + 39 - 288 = 241 is due.
    const std::vector<Kwota_Wiersza> sumy = {{'P', 35, "2730"}, {'V', 35, "490"}, {'V', 57, "39"}, {'V', 39, "22"},
                                             {'V', 38, "0"},    {'V', 40, "288"}, {'V', 43, "241"}, {'V', 45, "241"}};
    for (const auto& [kolumna, lp, kwota] : sumy)
        EXPECT_EQ(Odczytaj(k, kolumna, lp), M(kwota)) << kolumna << "(" << lp << ")";
}

TEST(Licz_VAT7_z_Zapisow, KindsAndCodesOfTheAccumulatorTables)
{
    using R = vat::Rodzaj_Rejestru_VAT7;
    const vat::Rejestry_VAT7 rejestry = {{platform::text::pad("3AB", 25), "I"}};
    EXPECT_EQ(vat::Rodzaj_Rejestru(rejestry, "3ab"), R::Zakupy_Srodki_Trwale) << "found without regard to case";
    // A register beginning with 3 needs a definition to have a kind; 303 has none here.
    EXPECT_EQ(vat::Rodzaj_Rejestru(rejestry, "303"), R::Brak);
    EXPECT_EQ(vat::Rodzaj_Rejestru(rejestry, "999"), R::Sprzedaz) << "a sales register needs no definition";
    EXPECT_EQ(vat::Rodzaj_Rejestru(rejestry, "400"), R::Brak);
    const struct {
        R rodzaj;
        const char* kod;
        // Zero means that the code has no accumulator for that kind. Code 99 has none for
        // Zakupy_Pozostale but has 10 for Sprzedaz, although the 901/99 amount in the test above
        // reaches no row.
        int akumulator;
    } kody[] = {{R::Zakupy_Pozostale, "06", 1}, {R::Zakupy_Pozostale, "16", 3}, {R::Zakupy_Pozostale, "99", 0},
                {R::Zakupy_Pozostale, "07", 0}, {R::Zakupy_Srodki_Trwale, "30", 22}, {R::Sprzedaz, "99", 10},
                {R::Sprzedaz, "17", 23},        {R::Sprzedaz, "00", 0},            {R::Sprzedaz, "30", 0},
                {R::Brak, "01", 0}};
    for (const auto& k : kody)
        EXPECT_EQ(vat::Akumulator_VAT7(k.rodzaj, k.kod), k.akumulator) << k.kod;
}

}  // namespace
