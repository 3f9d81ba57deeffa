// Saving a document: what reaches the month tables and the turnovers, the refusals that write
// nothing, and a failing save that leaves everything as it was.
#include "save_helpers.h"

#include "platform/text/text.h"

#include <gtest/gtest.h>

#include <functional>

using registration::Dokument_Do_Zapisu;
using registration::Wynik_Zapisu;
using tests::Dokument;
using tests::Dziennik_Testowy;
using tests::Ksiegi;
using tests::Linia_Testowa;

namespace {

// The second field is the leading account, with "." where the journal has none; only the two F
// journals fill the third.
const Dziennik_Testowy S{"S", ".", ""};
const Dziennik_Testowy Z{"Z", ".", ""};
const Dziennik_Testowy F101{"F", "101", "Z"};
const Dziennik_Testowy F135{"F", "135/02", "A"};

// A document read back for the next step: the stored one gets its evidence number.
Dokument_Do_Zapisu Wczytany(Ksiegi& k, const Dziennik_Testowy& d, Dokument_Do_Zapisu dok, int miesiac = 3)
{
    // Having numewi set is what makes a save a correction and not a new document. The lookup goes
    // by number, position and month, so the journal and month must be those the document was saved
    // under.
    dok.numewi = tests::Numewi(k, d, dok.naglowek.numdok, dok.naglowek.numpoz, miesiac);
    EXPECT_TRUE(dok.numewi.has_value());
    return dok;
}

// The stored OPIS2 is compared without the padding that the Drugi_Opis text may carry at its end.
std::string Bez_Spacji_Na_Koncu(std::string s)
{
    // The empty check comes first because back() on an empty string is undefined; a text of spaces
    // alone ends up empty.
    while (!s.empty() && s.back() == ' ')
        s.pop_back();
    return s;
}

}  // namespace

// All steps run on one set of books and each starts from what the previous ones left, so their
// order is part of the test: moving or dropping a step changes the expected differences of those
// after it.
TEST(Zapis_Dokumentu, Dokumenty_Zapisy_I_Obroty)
{
    Ksiegi k;
    struct Krok {
        const char* nazwa;
        Dziennik_Testowy dziennik;
        int miesiac;
        int numdok, numpoz;
        bool wczytany;
        std::vector<Linia_Testowa> linie;
        std::string opis2;
        // Runs after the journal is set and before the document is looked up; an empty function
        // means nothing to prepare.
        std::function<void(Ksiegi&)> przygotuj;
        bool istnieje;
        // Each entry reads as line, side, account and amount. The amounts are those of the
        // document, so a currency document lists 100.00 here while its turnovers grow by 450.00.
        std::vector<std::string> zapisy;
        // Turnover changes made by this step alone. In SUMOB32 the 3 is the month and the 2 the Ma
        // side, with 1 for Wn, so February's Ma is SUMOB22. "nowy" marks an account that had no
        // turnover row before.
        std::vector<std::string> roznice;
        // In S and Z the number moves on and the position stays 0. In the F journals the number
        // stays and the position moves on, from 1/1 to 1/2. Removing a document does not lower the
        // next number.
        int nastepny_numer, nastepna_pozycja;
    };
    // A correction posts only the difference. At rate 4,5 the 100.00 is posted as 450.00; changing
    // to 100.01 at 4,2345 gives 423.49, so -26.51 is posted; dropping the currency leaves 100.01,
    // so -323.48. A line with only a VAT account is stored but moves no turnover. The same holds
    // for the other money account in the F journals: 130 opposite 101 and 135/01 opposite 135/02
    // get entries but no turnover. Zero amounts on all lines remove the document.
    const std::vector<Krok> kroki = {
        {"nowy dokument S", S, 3, 1, 0, false, {{"100.00", "401", "201/00001"}}, "", {}, true,
         {"1 M 201/00001 100.00", "1 W 401 100.00"},
         {"201/00001 SUMOB32 +100.00", "201/00001 nowy", "401 SUMOB31 +100.00", "401 nowy"}, 2, 0},
        {"zmiana konta Ma", S, 3, 1, 0, true, {{"100.00", "401", "201/00002"}}, "", {}, true,
         {"1 M 201/00002 100.00", "1 W 401 100.00"},
         {"201/00001 SUMOB32 -100.00", "201/00002 SUMOB32 +100.00", "201/00002 nowy"}, 2, 0},
        {"zmiana kwoty", S, 3, 1, 0, true, {{"120.00", "401", "201/00002"}}, "", {}, true,
         {"1 M 201/00002 120.00", "1 W 401 120.00"}, {"201/00002 SUMOB32 +20.00", "401 SUMOB31 +20.00"}, 2, 0},
        {"linia z samym kontem VAT", S, 3, 1, 0, true, {{"120.00", "401", "201/00002"}, {"50.00", "", "", "300/01"}},
         "", {}, true, {"1 M 201/00002 120.00", "1 W 401 120.00", "2 V 300/01 50.00"}, {}, 2, 0},
        {"dokument walutowy", Z, 3, 1, 0, false, {{"100.00", "401", "201/00001"}}, tests::Opis_Walutowy("4,5"), {},
         true, {"1 M 201/00001 100.00", "1 W 401 100.00"},
         {"201/00001 SUMOB32 +450.00", "401 SUMOB31 +450.00"}, 2, 0},
        {"zmiana kursu i kwoty", Z, 3, 1, 0, true, {{"100.01", "401", "201/00001"}}, tests::Opis_Walutowy("4,2345"),
         {}, true, {"1 M 201/00001 100.01", "1 W 401 100.01"},
         {"201/00001 SUMOB32 -26.51", "401 SUMOB31 -26.51"}, 2, 0},
        {"odznaczenie waluty", Z, 3, 1, 0, true, {{"100.01", "401", "201/00001"}}, "", {}, true,
         {"1 M 201/00001 100.01", "1 W 401 100.01"}, {"201/00001 SUMOB32 -323.48", "401 SUMOB31 -323.48"}, 2, 0},
        {"przelew z kasy do banku", F101, 3, 1, 1, false, {{"100.00", "130", "101"}}, "", {}, true,
         {"1 M 101 100.00", "1 W 130 100.00"}, {"101 SUMOB32 +100.00", "101 nowy"}, 1, 2},
        {"pozycja ukladu 135/02", F135, 3, 1, 1, false,
         {{"50.00", "135/02", "201/00001"}, {"20.00", "135/01", "135/02"}}, "", {}, true,
         {"1 M 201/00001 50.00", "1 W 135/02 50.00", "2 M 135/02 20.00", "2 W 135/01 20.00"},
         {"135/02 SUMOB31 +50.00", "135/02 SUMOB32 +20.00", "135/02 nowy", "201/00001 SUMOB32 +50.00"}, 1, 2},
        {"usuniecie dokumentu bez kwot", S, 3, 1, 0, true, {{"0", "401", "201/00002"}, {"0", "", "", "300/01"}}, "", {},
         false, {}, {"201/00002 SUMOB32 -120.00", "401 SUMOB31 -120.00"}, 2, 0},
        {"korekta zostawia zapis spoza tabeli", S, 3, 2, 0, true, {{"15.00", "401", "201/00001"}}, "",
         [](Ksiegi& k) {
             // Document 2 with an entry on line 11, which the table of ten lines does not show.
             auto d = Dokument(2, {{"10.00", "401", "201/00001"}});
             // An ASSERT inside this lambda leaves only the lambda, so the step itself would still
             // go on after a failure.
             ASSERT_EQ(tests::Zapisz(k, d).wynik, Wynik_Zapisu::Zapisany);
             const auto n = tests::Numewi(k, S, 2).value();
             k.Wykonaj("insert into FJ_ZAP3 (NUMEWI, NUMPOZ, STRONA, KONTO, KWOTA, KWORO) values (?, 11, 'W', '499', 5.00, 0)",
                       {n});
             // The entry above bypassed the save, so its turnover is added by hand. The later
             // removal of document 2 counts on it when it takes 5.00 back from 499.
             k.Wykonaj("insert into FJ_OBR (KONTO, SUMOB31) values ('499', 5.00)");
         },
         true, {"1 M 201/00001 15.00", "1 W 401 15.00", "11 W 499 5.00"},
         {"201/00001 SUMOB32 +5.00", "401 SUMOB31 +5.00"}, 3, 0},
        {"usuniecie zabiera zapis spoza tabeli", S, 3, 2, 0, true, {{"0", "401", "201/00001"}}, "", {}, false, {},
         {"201/00001 SUMOB32 -15.00", "401 SUMOB31 -15.00", "499 SUMOB31 -5.00"}, 3, 0},
        {"pierwszy dokument lutego", S, 2, 1, 0, false, {{"30.00", "401", "201/00001"}}, "", {}, true,
         {"1 M 201/00001 30.00", "1 W 401 30.00"}, {"201/00001 SUMOB22 +30.00", "401 SUMOB21 +30.00"}, 2, 0},
    };
    for (const Krok& krok : kroki) {
        SCOPED_TRACE(krok.nazwa);
        // The journal has to be set first, since the preparation may itself save a document in it.
        tests::Ustaw_Dziennik(k, krok.dziennik, krok.miesiac);
        if (krok.przygotuj)
            krok.przygotuj(k);
        auto dokument = Dokument(krok.numdok, krok.linie, krok.opis2, krok.numpoz);
        // Looked up only now, because the preparation may have just created the document.
        if (krok.wczytany)
            dokument = Wczytany(k, krok.dziennik, dokument, krok.miesiac);
        // Kept from before the save: once a document is removed, this is the only way left to ask
        // for its entries.
        const std::optional<std::int64_t> numewi = dokument.numewi;

        // Taken after the preparation, so that its own postings do not show up among the
        // differences of the step.
        const auto przed = tests::Czytaj_Obroty(*k.baza);
        const auto r = tests::Zapisz(k, dokument);
        // An ASSERT, because later steps build on this one and would only add misleading failures.
        ASSERT_EQ(r.wynik, Wynik_Zapisu::Zapisany) << r.komunikat;
        EXPECT_EQ(tests::Roznice(przed, tests::Czytaj_Obroty(*k.baza)), krok.roznice);

        const auto zapisany = tests::Numewi(k, krok.dziennik, krok.numdok, krok.numpoz, krok.miesiac);
        EXPECT_EQ(zapisany.has_value(), krok.istnieje);
        EXPECT_EQ(r.usuniety, !krok.istnieje);
        EXPECT_EQ(r.nowy, !krok.wczytany);
        // A removed document is checked under its old number, where no entries may remain. The -1
        // is used when there is neither a stored nor an earlier number.
        const std::int64_t n = zapisany ? *zapisany : numewi.value_or(-1);
        EXPECT_EQ(tests::Zapisy(k, n, krok.miesiac), krok.zapisy);
        EXPECT_EQ(r.nastepny_numer, krok.nastepny_numer);
        EXPECT_EQ(r.nastepna_pozycja, krok.nastepna_pozycja);
        if (zapisany) {
            const std::string m = std::to_string(krok.miesiac);
            // The expected text goes through Drugi_Opis too, so the comparison covers what that
            // class makes of the input and not the raw string.
            EXPECT_EQ(k.Tekst("select OPIS2 from FJ_DOK" + m + " where NUMEWI = ?", {*zapisany}),
                      Bez_Spacji_Na_Koncu(core::Drugi_Opis(krok.opis2).Tekst()));
            EXPECT_EQ(k.Tekst("select KTO from FJ_DOK" + m + " where NUMEWI = ?", {*zapisany}), "Jan Testowy");
            // DATDOK holds the day of the month as a number, the same 5 that the result returns as
            // dzien.
            EXPECT_EQ(k.Liczba("select DATDOK from FJ_DOK" + m + " where NUMEWI = ?", {*zapisany}), 5);
            EXPECT_EQ(k.Liczba("select count(*) from FJ_DOK" + m + " where NUMEWI = ? and TERDAT is null",
                               {*zapisany}),
                      1);
            EXPECT_EQ(r.dzien, 5);
        }
        // Checked after every step, so a turnover that drifts away from the entries is caught at
        // the step that caused it.
        EXPECT_EQ(tests::Niezgodnosci_Obrotow(*k.baza), std::vector<std::string>{});
    }
}

TEST(Zapis_Dokumentu, Nowy_Dokument_O_Pelnej_Tabeli)
{
    // A new document's entries go in without a look at the table: ten lines with all three
    // accounts, thirty entries with amounts from a grosz up, each on its line and side.
    Ksiegi k;
    tests::Ustaw_Dziennik(k, S);
    // The amounts run from a grosz to a million, with one negative that must stay on its side with
    // its sign. Together they make 1000032.59, the figure both accounts must grow by.
    const char* kwoty[] = {"0.01", "1.00", "2.50", "1000000.00", "-3.00", "4.44", "5.05", "6.60", "7.00", "8.99"};
    std::vector<Linia_Testowa> linie;
    std::vector<std::string> zapisy;
    for (int i = 0; i < 10; ++i) {
        linie.push_back({kwoty[i], "401", "201/00001", "300/01"});
        // The expected list follows line number and then side letter, M, V, W, so the three lines
        // are pushed in that order.
        const std::string lp = std::to_string(i + 1) + " ";
        zapisy.push_back(lp + "M 201/00001 " + kwoty[i]);
        zapisy.push_back(lp + "V 300/01 " + kwoty[i]);
        zapisy.push_back(lp + "W 401 " + kwoty[i]);
    }
    const auto przed = tests::Czytaj_Obroty(*k.baza);
    const auto r = tests::Zapisz(k, Dokument(1, linie));
    ASSERT_EQ(r.wynik, Wynik_Zapisu::Zapisany) << r.komunikat;
    EXPECT_EQ(tests::Zapisy(k, tests::Numewi(k, S, 1).value()), zapisy);
    // 300/01 is missing from the differences although it has ten entries: VAT entries are not
    // posted to turnovers.
    EXPECT_EQ(tests::Roznice(przed, tests::Czytaj_Obroty(*k.baza)),
              (std::vector<std::string>{"201/00001 SUMOB32 +1000032.59", "201/00001 nowy", "401 SUMOB31 +1000032.59",
                                        "401 nowy"}));
    EXPECT_EQ(tests::Niezgodnosci_Obrotow(*k.baza), std::vector<std::string>{});
}

TEST(Zapis_Dokumentu, Ostatni_Numer_Typu_Tylko_Rosnie)
{
    Ksiegi k;
    tests::Ustaw_Dziennik(k, S);
    struct Przypadek {
        const char* nr_dokumentu;
        const char* wzorrv7;
    };
    // The rows share the books, so each starts from the number the previous one left. A lower
    // number (5 after 13), a text that is no number (A-7) and an empty one leave the stored value
    // alone, and spaces around 14 are ignored.
    const std::vector<Przypadek> przypadki = {
        {"13", "13"}, {"5", "13"}, {"A-7", "13"}, {" 14 ", "14"}, {"0000150", "15"}, {"", "15"},
    };
    int numer = 0;
    for (const auto& p : przypadki) {
        // A new number each time keeps every document new; a repeated one would be refused as
        // taken.
        auto d = Dokument(++numer, {{"10.00", "221", "201/00001"}});
        d.naglowek.doknum = p.nr_dokumentu;
        ASSERT_EQ(tests::Zapisz(k, d).wynik, Wynik_Zapisu::Zapisany);
        EXPECT_EQ(k.Tekst("select WZORRV7 from FJ_TYPD where OZNDO = 'FV'"), p.wzorrv7) << p.nr_dokumentu;
    }
}

TEST(Zapis_Dokumentu, Odmowy_Nie_Zapisuja_Niczego)
{
    using Teksty = std::vector<std::string>;
    const std::string Rozliczony = "Zapis jest już rozliczony ... !!!";
    // Sets the journal itself, because the main loop does so only after the preparation has run.
    auto zapisany_s1 = [](Ksiegi& k) {
        tests::Ustaw_Dziennik(k, S);
        ASSERT_EQ(tests::Zapisz(k, Dokument(1, {{"100.00", "221", "201/00001"}})).wynik, Wynik_Zapisu::Zapisany);
    };
    // Half of the 100.00 on the Ma side is marked as settled, which is enough to block a change of
    // amount, a change of account and removal.
    auto rozliczony_s1 = [&](Ksiegi& k) {
        zapisany_s1(k);
        k.Wykonaj("update FJ_ZAP3 set KWORO = 50.00 where STRONA = 'M'");
    };
    // Lays out a 100-character second description. Columns count from 1, hence od - 1, and each
    // piece replaces as many spaces as it has characters, so the length stays at 100: "0EUR$" at
    // 96 fills columns 96 to 100.
    auto opis = [](std::initializer_list<std::pair<int, const char*>> kawalki) {
        std::string t(100, ' ');
        for (const auto& [od, s] : kawalki)
            t.replace(std::size_t(od - 1), std::strlen(s), s);
        return t;
    };
    struct Przypadek {
        const char* nazwa;
        std::function<void(Ksiegi&)> przygotuj;
        Dziennik_Testowy dziennik;
        // A function and not a ready document, because a loaded one needs the evidence number from
        // books that are created only in the loop.
        std::function<Dokument_Do_Zapisu(Ksiegi&)> dokument;
        bool odpowiedz;  // to "Czy Dane są poprawne ?", when it is asked
        Teksty pokazane;
    };
    // The inner lambda captures by value, since it is called long after these parameters are gone.
    auto nowy = [](std::vector<Linia_Testowa> linie, std::string opis2 = "", int numpoz = 0) {
        return [=](Ksiegi&) { return Dokument(1, linie, opis2, numpoz); };
    };
    auto wczytany = [](std::vector<Linia_Testowa> linie) {
        return [=](Ksiegi& k) { return Wczytany(k, S, Dokument(1, linie)); };
    };
    // Starts from a document that would be accepted and spoils one header field, so the refusal
    // can come only from that field.
    auto z_naglowkiem = [](std::function<void(registration::Naglowek_Dokumentu&)> zmiana) {
        return [=](Ksiegi&) {
            auto d = Dokument(1, {{"100.00", "221", "201/00001"}});
            zmiana(d.naglowek);
            return d;
        };
    };
    // 221 lies outside group 4, so no warning about groups 4 and 5 joins the expected texts.
    const auto Linia_221 = std::vector<Linia_Testowa>{{"100.00", "221", "201/00001"}};
    // pokazane lists every text shown, in order. Except in the last row the question is not among
    // them, so these refusals come before the user is asked anything. An unbalanced document is
    // refused without a message. Errors in an account name the decree line, so the wrong register
    // on the second line is reported as "linii 2".
    const std::vector<Przypadek> przypadki = {
        {"ksiegi zamkniete", [](Ksiegi& k) { k.stan.Setup.d2 = "2024-12-31"; }, S, nowy(Linia_221), true,
         {"Uwaga , Program Ksiegowy MOXO został zamknięty w dniu 2024-12-31\rBrak możliwości zapisu !!!"}},
        {"tryb podgladu", [](Ksiegi& k) { k.stan.Miesiac_Otwarty = false; }, S, nowy(Linia_221), true,
         {"Uwaga , praca w Trybie Podglądu, brak mozliwości zapisu danych ...."}},
        {"kwota zmieniona przed F8: dokument niezrownowazony", {}, S,
         nowy({{"100.00", "401", ""}, {"90.00", "", "201/00001"}}), true, {}},
        {"brak ksiegowan na koncie wiodacym", {}, F101, nowy(Linia_221, "", 1), true,
         {"Uwaga , Brak księgowań na końcie wiodącym 101" + std::string(22, ' ')}},
        {"konto kasowe w dzienniku sprzedazy", {}, S, nowy({{"100.00", "101", "201/00001"}}), true,
         {"Uwaga , Konto zespołu 1 należy do Kont Finansowych, jego miejsce jest więc w Dzienniku Finansowym, w Banku "
          "lub w Kasie, nie zaś w Dzienniku Sprzedaży" +
          std::string(16, ' ')}},
        {"konto wpisane bez sprawdzenia", {}, S, nowy({{"100.00", "221", "201/00099"}}), true,
         {"Błędne konto w linii 1 ... !!!\rBrak Kontrahenta w Kartotece Kontrahentów  ... !!!"}},
        {"bledny rejestr VAT", {}, S, nowy({{"100.00", "221", "201/00001"}, {"7.00", "221", "201/00001", "301/01"}}),
         true, {"Błędne konto w linii 2 ... !!!\rBrak Rejestru VAT o takim symbolu w Kartotece Rejestrów VAT ... !!!"}},
        {"rozliczony zapis: zmiana kwoty", rozliczony_s1, S, wczytany({{"90.00", "221", "201/00001"}}), true,
         {Rozliczony}},
        {"rozliczony zapis: zmiana konta", rozliczony_s1, S, wczytany({{"100.00", "221", "201/00002"}}), true,
         {Rozliczony}},
        {"rozliczony zapis: usuniecie dokumentu", rozliczony_s1, S, wczytany({{"0", "221", "201/00001"}}), true,
         {Rozliczony}},
        {"rozliczony zapis spoza tabeli: usuniecie dokumentu",
         [&](Ksiegi& k) {
             // The document must be stored first, because the insert below takes its evidence
             // number from FJ_DOK3.
             zapisany_s1(k);
             k.Wykonaj("insert into FJ_ZAP3 (NUMEWI, NUMPOZ, STRONA, KONTO, KWOTA, KWORO) "
                       "select NUMEWI, 11, 'W', '499', 5.00, 5.00 from FJ_DOK3");
         },
         S, wczytany({{"0", "221", "201/00001"}}), true, {Rozliczony}},
        {"kurs nie jest liczba", {}, Z, nowy(Linia_221, opis({{1, "4,5x"}, {96, "0EUR$"}})), true,
         {std::string(core::Drugi_Opis::Zly_Kurs)}},
        {"brak kursu", {}, Z, nowy(Linia_221, opis({{96, "0EUR$"}})), true, {std::string(core::Drugi_Opis::Brak_Kursu)}},
        {"nowy dokument o zajetym numerze", zapisany_s1, S, nowy({{"5.00", "221", "201/00002"}}), true,
         {"Dokument o numerze 1 już istnieje w tym dzienniku ... !!!"}},
        {"nowy wyciag o zajetym numerze i pozycji",
         [](Ksiegi& k) {
             tests::Ustaw_Dziennik(k, F101);
             // Position 1 of statement 1 is taken first; the refusal then names both, as 1/1,
             // where journal S gives the number alone.
             ASSERT_EQ(tests::Zapisz(k, Dokument(1, {{"5.00", "101", "201/00001"}}, "", 1)).wynik,
                       Wynik_Zapisu::Zapisany);
         },
         F101, nowy({{"7.00", "101", "201/00002"}}, "", 1), true,
         {"Dokument o numerze 1/1 już istnieje w tym dzienniku ... !!!"}},
        {"dzien spoza miesiaca", {}, S, z_naglowkiem([](auto& n) { n.dzien = "32"; }), true,
         {"Błędna Data ... Sprawdź Datę ..."}},
        {"data dokumentu sprzed 1995", {}, S, z_naglowkiem([](auto& n) { n.dokdat = "1994-12-31"; }), true,
         {"Błędna Data ... Sprawdź Rok ..."}},
        {"termin z miesiacem 13", {}, S, z_naglowkiem([](auto& n) { n.terdat = "2024-13-01"; }), true,
         {"Błędna Data ... Sprawdź Miesiąc ..."}},
        {"termin 30 lutego", {}, S, z_naglowkiem([](auto& n) { n.terdat = "2024-02-30"; }), true,
         {"Błędna Data ... Sprawdź Dzień ..."}},
        {"pytanie: Nie", {}, S, nowy(Linia_221), false, {"Czy Dane są poprawne ?"}},
    };
    for (const auto& p : przypadki) {
        SCOPED_TRACE(p.nazwa);
        // Fresh books for every case, so nothing a preparation changes can reach the next one.
        Ksiegi k;
        if (p.przygotuj)
            p.przygotuj(k);
        tests::Ustaw_Dziennik(k, p.dziennik);
        const Dokument_Do_Zapisu d = p.dokument(k);
        // The dump is taken after the journal is set and the document is looked up, so only the
        // save can account for a difference.
        const std::string przed = k.Zrzut();

        tests::Skrypt skrypt;
        // The answer is scripted even where no question is expected; pokazane then proves whether
        // it was asked.
        if (p.odpowiedz)
            skrypt.Tak();
        else
            skrypt.Nie();
        // The parameters are read from the state here, after the preparation, which is how the
        // closed books and the preview mode reach the save.
        registration::Zapis_Dokumentu zapis(*k.baza, k.sprawdzanie, registration::Parametry_Zapisu::Z_Stanu(k.stan));
        const auto r = zapis.Zapisz(d, {true, true});
        EXPECT_EQ(r.wynik, Wynik_Zapisu::Odmowa);
        EXPECT_EQ(skrypt.Teksty(), p.pokazane);
        EXPECT_EQ(k.Zrzut(), przed);
    }
}

TEST(Zapis_Dokumentu, Ostrzezenia_Nie_Zatrzymuja_Zapisu)
{
    Ksiegi k;
    k.stan.Obro = "N";  // sounds on
    tests::Ustaw_Dziennik(k, S);
    // Group 4 without group 5, and a VAT difference of -1.00.
    const auto d = Dokument(1, {{"1000.00", "401", "201/00001", "300/01"}, {"229.00", "201/00001", "221", "300/00"}});
    tests::Skrypt skrypt;
    skrypt.Tak();
    registration::Zapis_Dokumentu zapis(*k.baza, k.sprawdzanie, registration::Parametry_Zapisu::Z_Stanu(k.stan));
    // Eleven values are expected for two filled lines: progress follows the ten lines of the
    // table, not the lines in use.
    std::vector<int> postep;
    const auto r = zapis.Zapisz(d, {true, true}, [&](int procent) { postep.push_back(procent); });
    EXPECT_EQ(r.wynik, Wynik_Zapisu::Zapisany);
    // One step per decree line, from 0 to 100.
    EXPECT_EQ(postep, (std::vector<int>{0, 10, 20, 30, 40, 50, 60, 70, 80, 90, 100}));
    // Only the difference of groups 4 and 5 is spoken of; the VAT difference adds no message. Each
    // of the two dialogs brings its own sound.
    EXPECT_EQ(skrypt.Teksty(), (std::vector<std::string>{"Uwaga , Występuje różnica zespołów 4 i 5", "Czy Dane są poprawne ?"}));
    EXPECT_EQ(skrypt.Dzwieki(), (std::vector<std::string>{"mail.wav", "mail.wav"}));
    ASSERT_TRUE(tests::Numewi(k, S, 1).has_value());
    // Index 1 is the question, as the warning comes before it.
    EXPECT_EQ(skrypt.Pokazane()[1].tytul, "Ważne Pytanie");
    EXPECT_EQ(skrypt.Pokazane()[1].rodzaj, core::Rodzaj_Komunikatu::Pytanie);
}

TEST(Zapis_Dokumentu, Nieudany_Zapis_Nie_Zostawia_Niczego)
{
    // Shows that a failed save leaves the caller's document as it was, so the user can correct it
    // and try again. The size check is an ASSERT because the loop indexes both vectors by the
    // length of the first.
    auto porownaj = [](const Dokument_Do_Zapisu& a, const Dokument_Do_Zapisu& b) {
        ASSERT_EQ(a.linie.size(), b.linie.size());
        for (std::size_t i = 0; i < a.linie.size(); ++i) {
            EXPECT_EQ(a.linie[i].kwota, b.linie[i].kwota);
            EXPECT_EQ(a.linie[i].konwn, b.linie[i].konwn);
            EXPECT_EQ(a.linie[i].konma, b.linie[i].konma);
            EXPECT_EQ(a.linie[i].konrv, b.linie[i].konrv);
        }
        EXPECT_EQ(a.numewi, b.numewi);
        EXPECT_EQ(a.naglowek.opis2.Tekst(), b.naglowek.opis2.Tekst());
    };
    // Both paths are tried, as a new document and a correction write to the tables differently.
    for (const bool korekta : {false, true}) {
        SCOPED_TRACE(korekta ? "korekta" : "nowy dokument");
        Ksiegi k;
        tests::Ustaw_Dziennik(k, S);
        if (korekta) {
            ASSERT_EQ(tests::Zapisz(k, Dokument(1, {{"100.00", "401", "201/00001"}})).wynik, Wynik_Zapisu::Zapisany);
        }
        // The exception must exist before the trigger that names it can be created.
        k.Wykonaj("create exception TEST_ZAPIS 'awaria zapisu konta 499'");
        // Fails inside the database at the moment an entry for 499 is inserted, a point that the
        // checks made before saving can't foresee.
        k.Wykonaj("create trigger TEST_ZAPIS_BI for FJ_ZAP3 before insert as begin "
                  "if (new.KONTO starting with '499') then exception TEST_ZAPIS; end");
        // Only the second line hits the trigger, so a save that breaks off there may already have
        // written something to undo. In the correction the first line equals the stored one, but
        // the new rate of 4,5 would change its turnover.
        auto d = Dokument(1, {{"100.00", "401", "201/00001"}, {"50.00", "499", "201/00002"}}, tests::Opis_Walutowy("4,5"));
        if (korekta)
            d = Wczytany(k, S, d);
        const Dokument_Do_Zapisu kopia = d;
        // Taken once the trigger and any earlier document are in place, so it is the exact state
        // the failed save has to return to.
        const std::string przed = k.Zrzut();

        std::vector<std::string> pokazane;
        const auto r = tests::Zapisz(k, d, &pokazane);
        EXPECT_EQ(r.wynik, Wynik_Zapisu::Blad);
        EXPECT_TRUE(r.komunikat.starts_with("Dokument nie został zapisany ... !!!\r")) << r.komunikat;
        // The database's own text has to survive inside the message, after the fixed first line.
        EXPECT_NE(r.komunikat.find("awaria zapisu konta 499"), std::string::npos) << r.komunikat;
        // An ASSERT, since back() on an empty vector is undefined.
        ASSERT_FALSE(pokazane.empty());
        EXPECT_EQ(pokazane.back(), r.komunikat);
        EXPECT_EQ(k.Zrzut(), przed);
        porownaj(d, kopia);
    }
}

TEST(Zapis_Dokumentu, Dokument_Ktorego_Juz_Nie_Ma)
{
    Ksiegi k;
    tests::Ustaw_Dziennik(k, S);
    auto d = Dokument(1, {{"100.00", "401", "201/00001"}});
    // The books hold no document at all, so this number can't match one; it stands for a document
    // removed after it was loaded.
    d.numewi = 4711;
    const std::string przed = k.Zrzut();
    registration::Zapis_Dokumentu zapis(*k.baza, k.sprawdzanie, registration::Parametry_Zapisu::Z_Stanu(k.stan));
    // Calls the transaction step directly and not Zapisz, so no dialog has to be scripted and the
    // message is read from the result. A vanished document must end in an error, not be written
    // again as a new one.
    const auto r = zapis.Zapisz_Transakcje(d);
    EXPECT_EQ(r.wynik, Wynik_Zapisu::Blad);
    EXPECT_EQ(r.komunikat, "Dokument nie został zapisany ... !!!\rDokumentu nie ma już w dzienniku ... !!!");
    EXPECT_EQ(k.Zrzut(), przed);
}
