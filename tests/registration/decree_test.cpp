// The decree table: its sums and the decisions the registration window takes on its lines.
#include "books_fixture.h"
#include "registration/decree.h"

#include <gtest/gtest.h>

#include <vector>

using platform::Money;
using registration::Dekret;
using registration::Kolumna_Dekretu;
using registration::Linia_Dekretu;
using registration::Zapis_Ksiegowy;
using tests::Zl;

namespace {

// Builds one decree line from plain strings. It sets neither rozwn nor rozma, so a test that needs
// a settled side switches the flag itself, and it stores accounts exactly as typed, without the
// padding that Sumy adds later.
Linia_Dekretu L(int lp, const char* kwota, const char* wn, const char* ma, const char* vat = "")
{
    Linia_Dekretu l;
    l.lp = lp;
    l.kwota = Zl(kwota);
    l.konwn = std::string(wn);
    l.konma = std::string(ma);
    l.konrv = std::string(vat);
    return l;
}

}  // namespace

TEST(Dekret, Sumy)
{
    tests::Ksiegi k;
    struct Przypadek {
        const char* nazwa;
        registration::Kontekst_Sum kontekst;
        std::vector<Linia_Dekretu> linie;
        // Expected sums are kept as text and go through Zl at the comparison, so they are parsed
        // in the same way as the input amounts.
        const char *wn, *ma, *poza_wn, *poza_ma, *gr4_ma, *wiodace_wn, *wiodace_ma, *roznica_vat;
        bool kasowe, czerwona_roznica, czerwony_vat;
    };
    // The context of a journal with no leading account: both Wiodace sums must stay at zero, even
    // in the row that posts to 101.
    const registration::Kontekst_Sum S{"", ".", "N"};
    // Each row isolates one rule. With 101 leading, 100.00 lands in Wiodace_Wn and 30.00 + 5.00 =
    // 35.00 in Wiodace_Ma; with 135/02 leading, 135/01 is not counted as leading. For VAT, 1000.00
    // on 300/01 agrees with 230.00 on 300/00, so 229.00 gives -1.00. Off-balance accounts may
    // differ (100.00 against 50.00) without a red difference, because they stay out of Wn and Ma.
    // A zero amount makes the whole line count for nothing, its cash account included.
    const std::vector<Przypadek> przypadki = {
        {"niezrownowazony o grosz", S, {L(1, "4000.00", "401", ""), L(2, "3999.99", "", "201/00001")},
         "4000.00", "3999.99", "0", "0", "0", "0", "0", "0", false, true, false},
        {"same konta pozabilansowe", S, {L(1, "100.00", "975", ""), L(2, "50.00", "", "976")},
         "0", "0", "100.00", "50.00", "0", "0", "0", "0", false, false, false},
        {"VAT zgodny", S,
         {L(1, "1000.00", "201/00001", "401", "300/01"), L(2, "230.00", "201/00001", "221", "300/00")},
         "1230.00", "1230.00", "0", "0", "1000.00", "0", "0", "0", false, false, false},
        {"VAT rozny o zlotowke", S,
         {L(1, "1000.00", "201/00001", "401", "300/01"), L(2, "229.00", "201/00001", "221", "300/00")},
         "1229.00", "1229.00", "0", "0", "1000.00", "0", "0", "-1.00", false, false, true},
        {"Doku T: Ma 401 poza zespolem 4, 490 w nim", {"", ".", "T"},
         {L(1, "100.00", "201/00001", "401"), L(2, "50.00", "201/00001", "490")},
         "150.00", "150.00", "0", "0", "50.00", "0", "0", "0", false, false, false},
        {"Doku N: oba Ma w zespole 4", S, {L(1, "100.00", "201/00001", "401"), L(2, "50.00", "201/00001", "490")},
         "150.00", "150.00", "0", "0", "150.00", "0", "0", "0", false, false, false},
        {"konto wiodace F/101 (Z)", {"Z", "101", "N"},
         {L(1, "100.00", "101", "201/00001"), L(2, "30.00", "401", "101"), L(3, "5.00", "130", "101")},
         "135.00", "135.00", "0", "0", "0", "100.00", "35.00", "0", true, false, false},
        {"konto wiodace F/135/02 (A)", {"A", "135/02", "N"},
         {L(1, "50.00", "135/02", "201/00001"), L(2, "20.00", "135/01", "135/02")},
         "70.00", "70.00", "0", "0", "0", "50.00", "20.00", "0", true, false, false},
        {"konto kasowe 101 w dzienniku S", S, {L(1, "100.00", "101", "201/00001")},
         "100.00", "100.00", "0", "0", "0", "0", "0", "0", true, false, false},
        {"nieznane konto po 101 nie jest wiodacym", {"Z", "101", "N"}, {L(1, "100.00", "101", "888")},
         "100.00", "100.00", "0", "0", "0", "100.00", "0", "0", true, false, false},
        {"nieznane konto po pozabilansowym liczy sie w Ma", S, {L(1, "10.00", "975", "888")},
         "0", "10.00", "10.00", "0", "0", "0", "0", "0", false, true, false},
        {"linie bez kwoty nie licza sie", S, {L(1, "0", "101", "975", "300/00")},
         "0", "0", "0", "0", "0", "0", "0", "0", false, false, false},
    };
    for (const auto& p : przypadki) {
        SCOPED_TRACE(p.nazwa);
        // The table is const, so the padding is done on a copy.
        std::vector<Linia_Dekretu> linie = p.linie;
        // Accounts are widened to 25 characters, the width Normuj_Konto_Komorki also gives a cell,
        // so the sums are tested on padded values, blank accounts included.
        for (auto& l : linie)
            for (auto* konto : {&l.konwn, &l.konma, &l.konrv})
                konto->resize(25, ' ');
        const auto s = registration::Licz_Sumy(linie, k.sprawdzanie, p.kontekst);
        EXPECT_EQ(s.Wn, Zl(p.wn));
        EXPECT_EQ(s.Ma, Zl(p.ma));
        EXPECT_EQ(s.Poza_Wn, Zl(p.poza_wn));
        EXPECT_EQ(s.Poza_Ma, Zl(p.poza_ma));
        EXPECT_EQ(s.Gr4_Ma, Zl(p.gr4_ma));
        EXPECT_EQ(s.Wiodace_Wn, Zl(p.wiodace_wn));
        EXPECT_EQ(s.Wiodace_Ma, Zl(p.wiodace_ma));
        EXPECT_EQ(s.Roznica_VAT, Zl(p.roznica_vat));
        EXPECT_EQ(s.Konto_Kasowe, p.kasowe);
        EXPECT_EQ(s.Roznica_Czerwona(), p.czerwona_roznica);
        EXPECT_EQ(s.VAT_Czerwony(), p.czerwony_vat);
        // Only a balanced document may be saved (a VAT difference does not stop it).
        EXPECT_EQ(registration::Mozna_Zapisac(true, false, true, s), !p.czerwona_roznica);
    }
}

TEST(Dekret, Mozna_Zapisac_Wymaga_Edycji_Bez_Podgladu_I_Blokady)
{
    registration::Sumy_Dekretu s;
    // Equal sums rule out imbalance as the reason for a refusal; each EXPECT_FALSE below then
    // flips exactly one of the three flags.
    s.Wn = s.Ma = Zl("10.00");
    EXPECT_TRUE(registration::Mozna_Zapisac(true, false, true, s));
    EXPECT_FALSE(registration::Mozna_Zapisac(false, false, true, s));
    EXPECT_FALSE(registration::Mozna_Zapisac(true, true, true, s));
    EXPECT_FALSE(registration::Mozna_Zapisac(true, false, false, s));
}

TEST(Dekret, Wczytanie_Kladzie_Zapisy_Na_Linie)
{
    Dekret d;
    // The side letter picks the cell: W fills konwn, M fills konma and V fills konrv. The last
    // amount is the settled part, so 50.00 on the M entry must raise rozma, while the empty
    // Money() on the W entry leaves rozwn down.
    const std::vector<Zapis_Ksiegowy> zapisy = {
        {1, "M", "201/00001", Zl("100.00"), Zl("50.00")},
        {1, "W", "401", Zl("100.00"), Money()},
        {2, "V", "300/01", Zl("20.00"), Money()},
        {11, "W", "499", Zl("7.00"), Money()},  // beyond the ten lines: kept aside
        {0, "W", "499", Zl("1.00"), Money()},
    };
    // With ten lines the valid positions are 1 to 10, so 11 and 0 both fall outside and are kept
    // apart in the order they came.
    d.Wczytaj_Dekret(10, zapisy);
    ASSERT_EQ(d.Linie().size(), 10u);
    EXPECT_EQ(d.Linie()[0].lp, 1);
    EXPECT_EQ(d.Linie()[9].lp, 10);
    EXPECT_EQ(d.Linie()[0].konwn, "401");
    EXPECT_EQ(d.Linie()[0].konma, "201/00001");
    EXPECT_FALSE(d.Linie()[0].rozwn);
    EXPECT_TRUE(d.Linie()[0].rozma);
    EXPECT_EQ(d.Linie()[1].kwota, Zl("20.00"));
    EXPECT_EQ(d.Linie()[1].konrv, "300/01");
    // A cell that got no entry holds Puste_Konto(), so compare with that value when looking for a
    // blank account.
    EXPECT_EQ(d.Linie()[1].konwn, registration::Puste_Konto());
    ASSERT_EQ(d.Zapisy_Poza_Dekretem().size(), 2u);
    EXPECT_EQ(d.Zapisy_Poza_Dekretem()[0].numpoz, 11);
    EXPECT_TRUE(d.Czy_Sa_Kwoty());

    // The argument is an index, not an Lp. Clearing resets the accounts and the settled flags but
    // keeps the amount, here 100.00.
    d.Wyczysc_Linie(0);
    EXPECT_EQ(d.Linie()[0].konwn, registration::Puste_Konto());
    EXPECT_FALSE(d.Linie()[0].rozma);
    EXPECT_EQ(d.Linie()[0].kwota, Zl("100.00"));

    // A new decree replaces everything: the line count changes, the amounts go, and so do the
    // entries kept aside from the previous document.
    d.Nowy_Dekret(3);
    EXPECT_EQ(d.Linie().size(), 3u);
    EXPECT_FALSE(d.Czy_Sa_Kwoty());
    EXPECT_TRUE(d.Zapisy_Poza_Dekretem().empty());
}

TEST(Dekret, Normowanie_Konta_Komorki)
{
    struct Przypadek {
        const char* konto;
        Kolumna_Dekretu kolumna;
        const char* wynik;
    };
    // The width of the part after the slash depends on both account and column: 201/1 becomes
    // 201/00001 in Wn but 201/01 in VAT, while 135, 300 and 401 take two digits. Letters are
    // raised to capitals, and an account without a slash gains no digits.
    const std::vector<Przypadek> przypadki = {
        {"201/123", Kolumna_Dekretu::Ma, "201/00123"},
        {"201/1", Kolumna_Dekretu::Wn, "201/00001"},
        {"135/2", Kolumna_Dekretu::Wn, "135/02"},
        {"300/1", Kolumna_Dekretu::VAT, "300/01"},
        {"201/1", Kolumna_Dekretu::VAT, "201/01"},
        {"401/1", Kolumna_Dekretu::Ma, "401/01"},
        {"abc", Kolumna_Dekretu::Wn, "ABC"},
        {"401", Kolumna_Dekretu::Ma, "401"},
    };
    for (const auto& p : przypadki) {
        const std::string wynik = registration::Normuj_Konto_Komorki(p.konto, p.kolumna);
        // The result is also padded with spaces to 25 characters; an expected text must not be
        // longer than that, or the unsigned subtraction would wrap around.
        EXPECT_EQ(wynik, std::string(p.wynik) + std::string(25 - std::string(p.wynik).size(), ' ')) << p.konto;
    }
}

TEST(Dekret, Zapis_Rozliczony)
{
    // The stored account carries trailing spaces and the calls below pass "401" without them, so
    // the comparison has to ignore padding.
    const Zapis_Ksiegowy w{1, "W", "401                      ", Zl("100.00"), Zl("50.00")};
    EXPECT_FALSE(registration::Zmienia_Zapis_Rozliczony(w, Zl("100.00"), "401"));
    EXPECT_TRUE(registration::Zmienia_Zapis_Rozliczony(w, Zl("90.00"), "401"));
    EXPECT_TRUE(registration::Zmienia_Zapis_Rozliczony(w, Zl("100.00"), "490"));

    Linia_Dekretu l = L(1, "100.00", "401", "201/00001");
    l.rozwn = true;
    // A change is taken back only when a side is settled, the first amount is not zero and the two
    // amounts differ; the three calls that return false each break one of these conditions.
    EXPECT_TRUE(registration::Cofnij_Zmiane_Kwoty(l, Zl("100.00"), Zl("90.00")));
    EXPECT_FALSE(registration::Cofnij_Zmiane_Kwoty(l, Zl("100.00"), Zl("100.00")));
    EXPECT_FALSE(registration::Cofnij_Zmiane_Kwoty(l, Money(), Zl("90.00")));
    l.rozwn = false;
    EXPECT_FALSE(registration::Cofnij_Zmiane_Kwoty(l, Zl("100.00"), Zl("90.00")));
}

TEST(Dekret, Komunikat_Klawisza_Insert)
{
    // The text is compared to the character, including the 33 leading spaces and the bare \r that
    // serves as a line break.
    EXPECT_EQ(registration::Komunikat_Klawisza_Insert,
              std::string(33, ' ').append("UWAGA BŁĄD !!!!! ...\r\rNacisnąłeś niepotrzebnie klawisz [INSERT].\r"
                                     "Nie wolno dodawać pustych linijek w Tablicy Dekretacyjnej.\r"
                                     "Liczba Porządkowa Dekretu [Lp] musi się zaczynać od numeru 1.\r\r"
                                     "Po przeczytaniu tego komunikatu naciśnij [OK] a następnie klawisz strzałki w dół."));
}
