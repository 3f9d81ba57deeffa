// The budget toolkit and the expenditure card's computation on real books (budget_card_fixture.h).
#include "budget_card_fixture.h"

#include "budget_expenditures/account_analytics.h"
#include "budget_expenditures/account_structure.h"
#include "core/drugi_opis.h"
#include "core/routines.h"
#include "registration/month_reader.h"
#include "registration/turnover_contribution.h"

#include <functional>

namespace be = budget_expenditures;

namespace {

using tests::Wykonaj;

using Karta = tests::Karty_Budzetowe_Baza;

// ---- The toolkit ----------------------------------------------------------------------------------

TEST(Czesc_Konta, ReadsByCharacterFromOneAndBlanksOutsideTheText)
{
    // pozycja is the first character counted from 1 and n the width of the result, which is filled
    // with blanks wherever the range leaves the text. In the sample account characters 5-6 are
    // chapter 01, 8-11 paragraph 4210, 13-14 position 01, 16 the group digit and 18-19 the last
    // part.
    struct P {
        const char* konto;
        int pozycja, n;
        const char* wynik;
    } const przypadki[] = {
        {"130-01-4210-01-3/01", 5, 2, "01"},
        {"130-01-4210-01-3/01", 8, 4, "4210"},
        {"130-01-4210-01-3/01", 18, 2, "01"},
        {"130-01-4210-01-3/01", 0, 3, "130"},   // 0 counts as 1
        {"130-01-4210-01-3/01", 19, 2, "1 "},   // the end of the text reads as a blank
        {"130", 7, 2, "  "},                    // beyond the text
        {"130", -1, 3, "  1"},                  // before the text
        {"ąęł-01", 2, 2, "ęł"},                 // characters, not bytes
    };
    for (const P& p : przypadki) {
        SCOPED_TRACE(std::string(p.konto) + " @" + std::to_string(p.pozycja));
        EXPECT_EQ(be::Czesc_Konta(p.konto, p.pozycja, p.n), p.wynik);
    }
    EXPECT_EQ(be::Znak_Konta("130-01-4210-01-3/01", 16), "3");
    EXPECT_EQ(be::Znak_Konta("130", 16), " ");
}

TEST_F(Karta, StructureAndAnalyticsAreFoundWithoutRegardToCase)
{
    // Stored in lower case and asked for as X7 below; " 130 " with blanks checks that the key is
    // trimmed as well.
    Wykonaj(*druga, "insert into FJ_STRU (KONTO, PO_ROZ, PO_PAR, PO_POZ, PO_KRE, TYPS) values ('x7', 2, 3, 4, 5, 'W')");
    const auto s = be::Struktura_Konta(dm->IBDatabase1(), " 130 ");
    EXPECT_TRUE(s.znaleziona);
    EXPECT_EQ(std::vector<int>({s.po_roz, s.po_par, s.po_poz, s.po_kre}), std::vector<int>({5, 8, 13, 17}));
    EXPECT_EQ(s.typs, "W");
    EXPECT_EQ(be::Struktura_Konta(dm->IBDatabase1(), "X7").po_kre, 5);
    const auto brak = be::Struktura_Konta(dm->IBDatabase1(), "999");
    EXPECT_FALSE(brak.znaleziona);
    EXPECT_EQ(std::vector<int>({brak.po_roz, brak.po_par, brak.po_poz, brak.po_kre}), std::vector<int>({0, 0, 0, 0}));

    be::Analityka_Konta a;
    // Czytaj has to run first, since Sprawdz gets no database. NUMUKL 1 gives Pokazana, 0 gives
    // Ukryta and an account without a row gives Brak.
    a.Czytaj(dm->IBDatabase1());
    using S = be::Analityka_Konta::Stan;
    EXPECT_EQ(a.Sprawdz("130"), S::Pokazana);
    EXPECT_EQ(a.Sprawdz(" 133  "), S::Pokazana);
    EXPECT_EQ(a.Sprawdz("131"), S::Ukryta);
    EXPECT_EQ(a.Sprawdz("999"), S::Brak);
    // At creation only "shown" shows; on leaving the edit "not found" keeps what was there.
    EXPECT_FALSE(be::Analityka_Konta::Widoczna(S::Brak, true, true));
    // The second argument is the present visibility and the third tells whether this is the
    // creation, so here Brak leaves true as it was.
    EXPECT_TRUE(be::Analityka_Konta::Widoczna(S::Brak, true, false));
    EXPECT_FALSE(be::Analityka_Konta::Widoczna(S::Ukryta, true, false));
    EXPECT_TRUE(be::Analityka_Konta::Widoczna(S::Pokazana, false, false));
}

TEST_F(Karta, TheMonthReadGivesThePrefixsLinesWithTheirDocumentsInKeyOrder)
{
    const registration::Odczyt_Miesiaca odczyt(dm->IBDatabase1(), 2);
    int postep = 0;
    const auto z = odczyt.Zapisy_Konta("130-01", [&] { ++postep; });
    std::vector<std::string> linie;
    for (const auto& l : z.zapisy)
        linie.push_back(std::to_string(l.numewi) + " " + std::to_string(l.zapis.numpoz) + " " + l.zapis.strona + " " +
                        l.dokument->naglowek.doknum);
    // The orphan of NUMEWI 99 drops out; chapter 02 does not begin with the prefix.
    EXPECT_EQ(linie, (std::vector<std::string>{"2 1 W FV/7", "1 1 W WB/2", "1 3 V WB/2", "1 2 M WB/2",
                                               "1 4 W WB/2"}));
    // Progress is reported once per line kept; the orphan, which also has the prefix, is not
    // counted.
    EXPECT_EQ(postep, 5);
    // Document 3 has lines on 133 alone, so it is left out; the map is keyed by NUMEWI.
    EXPECT_EQ(z.dokumenty.size(), 2u);
    EXPECT_EQ(z.dokumenty.at(1).typrej, "F");
    EXPECT_EQ(z.dokumenty.at(1).numdok, 2);
    EXPECT_THROW(registration::Odczyt_Miesiaca(dm->IBDatabase1(), 13), core::Blad);
}

// ---- The expenditure card ---------------------------------------------------------------------------

struct Przypadek {
    const char* nazwa;
    // Applied to a fresh E1(), so a case names just what differs from it.
    std::function<void(be::Parametry_Karty&)> parametry;
    std::vector<std::string> wiersze;
    // Goes to Setup.plan: with "T" the card has no plan row and no item name.
    std::string plan = "N";
    std::function<void()> przygotuj = {};
    std::string nazwa_pozycji = "Zakup materiałów Materiały biurowe";
};

// The base case: chapter 01, paragraph 4210, position 01 of account 130, months 2 to 3, mode A.
// Month 1 then supplies the opening balance.
be::Parametry_Karty E1()
{
    be::Parametry_Karty p;
    p.rozdzial = "01";
    p.paragraf = "4210";
    p.pozycja = "01";
    p.konto = "130";
    p.od = 2;
    p.do_ = 3;
    p.tryb = "A";
    return p;
}

// Rows run by month and then by account, so FV/7 on ...-0/01 comes before WB/2 on ...-3/01. The
// -/- row is the V line.
const std::vector<std::string> Wpisy_E1 = {"FV/7 80.00/-", "WB/2 250.00/-", "WB/2 -/-", "WB/2 -/40.00",
                                           "WB/3 -/30.00"};

std::vector<std::string> Z(std::vector<std::string> przed, const std::vector<std::string>& wpisy,
                           const std::vector<std::string>& po)
{
    przed.insert(przed.end(), wpisy.begin(), wpisy.end());
    przed.insert(przed.end(), po.begin(), po.end());
    return przed;
}

TEST_F(Karta, TheExpenditureCasesListTheirEntriesAndSummaryRows)
{
    auto wpisy_e2 = Wpisy_E1;
    // Index 4 is just ahead of WB/3: account ...-02-0/01 sorts last among the month 2 lines.
    wpisy_e2.insert(wpisy_e2.begin() + 4, "WB/2 60.00/-");
    // E1 adds up like this: period debit 80 + 250 = 330, credit 40 + 30 = 70; cumulative debit
    // 1200 plan + 100 opening + 330 = 1630, credit 20 + 70 = 90; balance 1630 - 90 = 1540. E2 in
    // mode S takes in both positions of the paragraph, so the plan is 1200 + 300 = 1500 and the
    // title loses its second part. E3 keeps group digit 3, which drops FV/7 and takes the plan
    // from GR23. E5 starts in month 1, so it has no opening row and its plan comes from BIL_WN1
    // and BIL_MA1.
    const std::vector<Przypadek> przypadki = {
        {"E1", [](be::Parametry_Karty&) {},
         Z({"plan wydat. 1200.00/20.00", "stan pocz. 100.00/-"}, Wpisy_E1,
           {"za okres 330.00/70.00", "narastająco 1630.00/90.00", "saldo 1540.00/-"})},
        {"E2", [](be::Parametry_Karty& p) { p.tryb = "S"; p.pozycja = "02"; },
         Z({"plan wydat. 1500.00/20.00", "stan pocz. 100.00/-"}, wpisy_e2,
           {"za okres 390.00/70.00", "narastająco 1990.00/90.00", "saldo 1900.00/-"}),
         "N", {}, "Zakup materiałów"},
        {"E3", [](be::Parametry_Karty& p) { p.wg_grupy = true; p.grupa = 3; },
         Z({"plan wydat. 500.00/-", "stan pocz. 100.00/-"}, {"WB/2 250.00/-", "WB/2 -/-", "WB/2 -/40.00", "WB/3 -/30.00"},
           {"za okres 250.00/70.00", "narastająco 850.00/70.00", "saldo 780.00/-"})},
        {"E4", [](be::Parametry_Karty& p) { p.analityka = "02"; },
         {"plan wydat. 1200.00/20.00", "WB/2 -/40.00", "za okres -/40.00", "narastająco 1200.00/60.00",
          "saldo 1140.00/-"}},
        {"E5", [](be::Parametry_Karty& p) { p.od = 1; },
         Z({"plan wydat. 1000.00/10.00", "WB/1 100.00/-"}, Wpisy_E1,
           {"za okres 430.00/70.00", "narastająco 1430.00/80.00", "saldo 1350.00/-"})},
        {"E6", [](be::Parametry_Karty& p) { p.do_ = 0; },
         {"plan wydat. 1200.00/20.00", "za okres -/-", "narastająco 1200.00/20.00", "saldo 1180.00/-"}},
        {"E7", [](be::Parametry_Karty& p) { p.od = 3; p.do_ = 2; },
         {"plan wydat. -/-", "stan pocz. 430.00/40.00", "za okres -/-", "narastająco 430.00/40.00",
          "saldo 390.00/-"}},
        {"E8", [](be::Parametry_Karty&) {},
         Z({"stan pocz. 100.00/-"}, Wpisy_E1, {"za okres 330.00/70.00", "narastająco 430.00/70.00", "saldo 360.00/-"}),
         "T", {}, ""},
        {"E9", [](be::Parametry_Karty& p) { p.analityka = "02"; },
         {"WB/2 -/40.00", "za okres -/40.00", "narastająco -/40.00", "saldo -/40.00"}, "T", {}, ""},
        {"E10", [](be::Parametry_Karty& p) { p.paragraf = "4300"; p.do_ = 2; },
         {"plan wydat. -/-", "stan pocz. 100.00/-100.00", "za okres -/-", "narastająco 100.00/-100.00",
          "saldo 200.00/-"},
         "N", {}, ""},
        {"E11", [](be::Parametry_Karty&) {},
         Z({"plan wydat. 1200.00/20.00", "stan pocz. 100.00/-"}, Wpisy_E1,
           {"WB/4 10.00/-", "za okres 375.00/70.00", "narastająco 1675.00/90.00", "saldo 1585.00/-"}),
         "N",
         [this] {
             // A foreign currency document: its row shows the 10.00 as entered, but the totals use
             // 10.00 x 4.5 = 45.00, so the period debit is 330 + 45 = 375.
             core::Drugi_Opis o;
             o.Zaznacz_Walute("4,5", 0, "EUR euro");
             Dokument(3, 2, "F", "130", 3, 2, 20, "WB", "WB/4", "Wyciąg walutowy", o.Tekst());
             Zapis(3, 2, 1, "W", "130-01-4210-01-3/01", "10.00");
         }},
        {"E12", [](be::Parametry_Karty&) {},
         Z({"plan wydat. 1200.00/20.00", "stan pocz. 100.00/-"}, Wpisy_E1,
           {"za okres 330.00/70.00", "narastająco 1630.00/90.00", "saldo 1540.00/-"}),
         "N",
         [this] {
             // With REJFIN 'Z' on 130, the 500.00 booked through the F journal of account 131
             // stays out of the card, while FV/7 from journal Z still counts. Nothing undoes this
             // update, so E12 has to stay the last case.
             Wykonaj(*druga, "update FJ_ZPLK set REJFIN = 'Z' where KONTO = '130'");
             Dokument(2, 4, "F", "131", 2, 1, 20, "WB", "WB/10", "Przelew");
             Zapis(2, 4, 1, "W", "130-01-4210-01-3/01", "500.00");
         }},
    };
    for (const Przypadek& c : przypadki) {
        SCOPED_TRACE(c.nazwa);
        if (c.przygotuj)
            c.przygotuj();
        dm->Stan().Setup.plan = c.plan;
        skrypt.Wyczysc_Pokazane();
        be::Karta_Budzetowa karta(dm->IBDatabase1(), dm->Stan(), be::Konfiguracja_Karty_Wydatkow());
        auto p = E1();
        c.parametry(p);
        ASSERT_EQ(karta.Licz(p), be::Karta_Budzetowa::Wynik::Policzona) << skrypt.Teksty().front();
        EXPECT_EQ(tests::Wiersze_Karty(karta), c.wiersze);
        EXPECT_EQ(karta.Nazwa(), c.nazwa_pozycji);
        // The card reads several months, yet the working month set by the fixture must come out
        // unchanged.
        EXPECT_EQ(dm->Stan().Miesiac_Roboczy, 3);
        EXPECT_EQ(skrypt.Dzwieki(), std::vector<std::string>{"notify.wav"});
        EXPECT_TRUE(skrypt.Pokazane().empty());
        // The later cases add their documents on top of these books.
        if (std::string(c.nazwa) == "E11") {
            Wykonaj(*druga, "delete from FJ_ZAP3 where NUMEWI = 2");
            Wykonaj(*druga, "delete from FJ_DOK3 where NUMEWI = 2");
        }
    }
}

TEST_F(Karta, SummaryRowsSortAroundTheEntriesAndShowTheirLabelsAndFillers)
{
    be::Karta_Budzetowa karta(dm->IBDatabase1(), dm->Stan(), be::Konfiguracja_Karty_Wydatkow());
    ASSERT_EQ(karta.Licz(E1()), be::Karta_Budzetowa::Wynik::Policzona);
    const auto& t = karta.Tabela();
    auto tekst = [&](int w, const char* k, bool eksport = false) {
        return karta.Tekst_Komorki(w, t.require_column(k), eksport);
    };
    std::vector<std::string> mies, ndok;
    for (int w = 0; w < t.count(); ++w) {
        mies.push_back(std::to_string(std::get<std::int64_t>(t.value(w, "mies"))) + ":" +
                       std::to_string(std::get<std::int64_t>(t.value(w, "newi"))));
        ndok.push_back(tekst(w, "ndok"));
    }
    // The pairs are mies:newi. Plan and opening rows carry month 0 and the closing rows month 4,
    // one past do_ = 3, so sorting by month puts them around the entries; newi orders them among
    // themselves.
    EXPECT_EQ(mies, (std::vector<std::string>{"0:0", "0:1", "2:2", "2:1", "2:1", "2:1", "3:1", "4:2", "4:3", "4:4"}));
    EXPECT_EQ(ndok, (std::vector<std::string>{"plan wydat.", "stan pocz. ", "FV/7", "WB/2", "WB/2", "WB/2", "WB/3",
                                              "za okres   ", "narastająco", "saldo      "}));
    // On the screen these cells of a summary row hold fillers; an export gets them empty.
    for (const char* k : {"data", "mies", "trej", "tnum", "tpoz", "tdok"}) {
        EXPECT_EQ(tekst(0, k), "============") << k;
        EXPECT_EQ(tekst(0, k, true), "") << k;
    }
    for (const char* k : {"opis", "kontgru", "gr"})
        EXPECT_EQ(tekst(9, k), "") << k;
    // The stored values differ from what is shown: opis holds "saldo" though its cell is displayed
    // empty.
    EXPECT_EQ(t.row(9).text("opis"), "saldo");
    EXPECT_EQ(t.row(9).text("trej"), ".");
    EXPECT_EQ(t.row(9).text("tdok"), "$$");
    EXPECT_EQ(t.row(9).text("kont"), "130");
    EXPECT_EQ(tekst(2, "gr"), "0");
    EXPECT_EQ(tekst(3, "gr"), "3");
    EXPECT_EQ(tekst(3, "opis"), "Wyciąg 2");
    EXPECT_EQ(tekst(3, "kontwio"), "130");
    EXPECT_EQ(tekst(3, "k_wn"), "250,00");
    EXPECT_EQ(tekst(3, "k_ma"), "");
    EXPECT_EQ(tekst(1, "k_wn"), "100,00");
}

TEST_F(Karta, AFailedReadEmptiesTheCardAndSaysSo)
{
    // Dropped before anything reads it: the program's attachment holds no statement on it.
    Wykonaj(*druga, "drop table FJ_ZAP2");
    be::Karta_Budzetowa karta(dm->IBDatabase1(), dm->Stan(), be::Konfiguracja_Karty_Wydatkow());
    // The answer to the error message has to be scripted before Licz shows it.
    skrypt.Ok();
    EXPECT_EQ(karta.Licz(E1()), be::Karta_Budzetowa::Wynik::Blad);
    EXPECT_EQ(karta.Tabela().count(), 0);
    EXPECT_EQ(karta.Nazwa(), "");
    EXPECT_EQ(skrypt.Pokazane().size(), 1u);
    EXPECT_TRUE(skrypt.Dzwieki().empty());
    EXPECT_EQ(dm->Stan().Miesiac_Roboczy, 3);
}

TEST_F(Karta, ACurrencyDocumentWithAnUnreadableRateStopsTheBuild)
{
    core::Drugi_Opis o;
    // The same document as in E11, but with a rate that is no number.
    o.Zaznacz_Walute("abc", 0, "EUR euro");
    Dokument(3, 2, "F", "130", 3, 2, 20, "WB", "WB/4", "Wyciąg walutowy", o.Tekst());
    Zapis(3, 2, 1, "W", "130-01-4210-01-3/01", "10.00");
    be::Karta_Budzetowa karta(dm->IBDatabase1(), dm->Stan(), be::Konfiguracja_Karty_Wydatkow());
    skrypt.Ok();
    EXPECT_EQ(karta.Licz(E1()), be::Karta_Budzetowa::Wynik::Blad);
    ASSERT_EQ(skrypt.Pokazane().size(), 1u);
    // The message names month 3, journal F, document 3/2 and the rate text as it was entered.
    EXPECT_EQ(skrypt.Teksty().front(), registration::Komunikat_Zlego_Kursu(3, "F", 3, 2, "abc"));
    EXPECT_EQ(karta.Tabela().count(), 0);
    EXPECT_TRUE(skrypt.Dzwieki().empty());
}

TEST_F(Karta, NoSoundWithSoundsOffAndNothingForAnEmptyKey)
{
    // Obro "T" silences the notify.wav that a finished card plays with "N".
    dm->Stan().Obro = "T";
    be::Karta_Budzetowa karta(dm->IBDatabase1(), dm->Stan(), be::Konfiguracja_Karty_Wydatkow());
    EXPECT_EQ(karta.Licz(E1()), be::Karta_Budzetowa::Wynik::Policzona);
    EXPECT_TRUE(skrypt.Dzwieki().empty());
    auto p = E1();
    // A key of blanks counts as empty, so the request is skipped and the 2 + 5 + 3 = 10 rows of
    // the first run remain.
    p.paragraf = "  ";
    EXPECT_EQ(karta.Licz(p), be::Karta_Budzetowa::Wynik::Pominieta);
    EXPECT_EQ(karta.Tabela().count(), 10) << "the previous card stays";
}

}  // namespace
