// The card listing over the ledger-views fixture, with the settlement amounts and due dates the
// settlement card and the registration would write: its rows per account, periods and bounds,
// the open-item parameters, the agreement with the card and the trial balance, the print and the
// exports, and a failed read.
#include "ledger/card_listing.h"

#include "core/print_service.h"
#include "ledger/analytic_card.h"
#include "ledger/trial_balance.h"
#include "ledger/turnover_rebuild.h"
#include "card_listing_script.h"
#include "platform/os/desktop_open.h"
#include "platform/spreadsheet/xlsx_reader.h"
#include "platform/text/text.h"
#include "registration/turnover_contribution.h"
#include "test_support.h"

#include <fstream>

namespace ledger_tests {
namespace {

namespace mt = platform::memtable;
namespace text = platform::text;
using ledger::Parametry_Wykazu;
using ledger::Wykaz_Zapisow;
using platform::Money;

// One account of the listing as the grid shows it.
struct Konto_Wykazu {
    std::string konto;
    std::string opis;                  // of the header row
    std::vector<std::string> linie;    // "debit/credit" of each opening-balance and entry row
    // "brak" says that no opening-state row came at all; a row with both amounts blank gives "/".
    // The other sums start empty, a text no row can produce because the slash is put in
    // regardless.
    std::string stan_pocz = "brak", za_okres, narastajaco, saldo;
    std::vector<std::string> kolejnosc;  // ndok labels of the rows: header, lines, summaries
};

// The base books the documents, the script then adds settlements and due dates, and after that the
// listing is built on the base's context. Otworz_Zapytania comes before the first Licz. Konta
// turns the flat table into one record per account, which the tests compare with literals.
class Wykaz : public Baza_Widokow {
protected:
    void SetUp() override
    {
        Baza_Widokow::SetUp();
        Rozrachunki_I_Terminy(*this);
        wykaz = std::make_unique<Wykaz_Zapisow>(*kontekst);
        wykaz->Otworz_Zapytania();
    }

    // Month 0 is the opening balance, so the default range takes it in together with January to
    // March. What is not set here stays at the defaults of Parametry_Wykazu: bounds "0" to "A" and
    // a mask of 25 asterisks.
    static Parametry_Wykazu Parametry(int od = 0, int do_ = 3)
    {
        Parametry_Wykazu p;
        p.od_miesiaca = od;
        p.do_miesiaca = do_;
        return p;
    }

    // Goes through the display function rather than the raw value, so comparisons cover the
    // fillers and the decimal comma as well.
    std::string Komorka(int r, const char* kolumna, ledger::Tryb_Wyswietlania tryb = ledger::Tryb_Wyswietlania::Normalny) const
    {
        const mt::Table& t = wykaz->Tabela();
        return ledger::Tekst_Komorki_Wykazu(t, r, t.require_column(kolumna), tryb);
    }
    // The raw number is needed because the displayed day of a header or summary row is only
    // filler. std::get throws when the cell holds another type, such as an empty value.
    std::int64_t Liczba_W(int r, const char* kolumna) const
    {
        return std::get<std::int64_t>(wykaz->Tabela().value(r, kolumna));
    }

    // Walks the table once and files each row by its raw day: header, summary, or else an
    // opening-balance or entry line. Summary rows are told apart by newi 0 to 3, in the order
    // opening state, period, cumulative, balance.
    std::vector<Konto_Wykazu> Konta() const
    {
        std::vector<Konto_Wykazu> konta;
        const mt::Table& t = wykaz->Tabela();
        for (int r = 0; r < t.count(); ++r) {
            const std::string konto = text::trim(t.row(r).text("kont"));
            // Only the last record is compared, so an account whose rows are not adjacent would
            // appear twice and fail the list of names.
            if (konta.empty() || konta.back().konto != konto)
                konta.push_back({konto, {}, {}, "brak", {}, {}, {}, {}});
            Konto_Wykazu& k = konta.back();
            const std::int64_t dzien = Liczba_W(r, "data");
            const std::string kwoty = Komorka(r, "k_wn") + "/" + Komorka(r, "k_ma");
            // The label is taken for every row and then replaced for headers and lines; a summary
            // keeps its own text, which lets a test check the order of the three.
            k.kolejnosc.push_back(text::trim(Komorka(r, "ndok")));
            if (dzien == ledger::Dzien_Naglowka_Konta) {
                k.opis = Komorka(r, "opis");
                k.kolejnosc.back() = "naglowek";
            } else if (dzien != ledger::Dzien_Podsumowania) {
                k.linie.push_back(kwoty);
                k.kolejnosc.back() = "linia";
            } else {
                switch (Liczba_W(r, "newi")) {
                case 0: k.stan_pocz = kwoty; break;
                case 1: k.za_okres = kwoty; break;
                case 2: k.narastajaco = kwoty; break;
                case 3: k.saldo = kwoty; break;
                }
            }
        }
        return konta;
    }
    // The pointer leads into the vector passed in and dies with it, so the result of Konta has to
    // be kept in a variable before the record is read.
    const Konto_Wykazu* Konto(const std::vector<Konto_Wykazu>& konta, const std::string& konto) const
    {
        for (const auto& k : konta)
            if (k.konto == konto)
                return &k;
        return nullptr;
    }
    static std::vector<std::string> Nazwy(const std::vector<Konto_Wykazu>& konta)
    {
        std::vector<std::string> n;
        for (const auto& k : konta)
            n.push_back(k.konto);
        return n;
    }
    // The row of an account holding that value in a column (-1: none).
    int Wiersz(const std::string& konto, const char* kolumna, const std::string& wartosc) const
    {
        const mt::Table& t = wykaz->Tabela();
        for (int r = 0; r < t.count(); ++r)
            if (text::trim(t.row(r).text("kont")) == konto && text::trim(t.row(r).text(kolumna)) == wartosc)
                return r;
        return -1;
    }

    std::unique_ptr<Wykaz_Zapisow> wykaz;
};

TEST_F(Wykaz, EveryAccountOfTheBalanceLedgerWithItsLinesAndSums)
{
    ASSERT_EQ(wykaz->Licz(Parametry()), Wykaz_Zapisow::Wynik::Policzony);
    const auto konta = Konta();
    EXPECT_EQ(Nazwy(konta), (std::vector<std::string>{"101", "130", "131/01", "140/01", "201/00001", "201/00002",
                                                      "401", "700"}));
    struct Oczekiwane {
        const char* konto;
        const char* opis;  // nullptr: not asserted
        std::vector<std::string> linie;
        const char *za_okres, *saldo;
    };
    // Lines show a document's own amount, sums the converted one: Z 2 is 100,00 on 201/00002 but
    // 100.00 x 4.25 = 425,00 in its period. With the debit of -12,35 the balance is 425,00 + 12,35
    // = 437,35 on the credit side. 401 adds 10,00 + 300,00 + 425,00 = 735,00, and 700 gets 200,00
    // + 80,00 - 12,35 = 267,65.
    const Oczekiwane oczekiwane[] = {
        {"101", "Kasa", {"200,00/", "/150,00"}, "200,00/150,00", "50,00/"},
        {"130", "Rachunek bieżący", {"150,00/"}, "150,00/", "150,00/"},
        {"131/01", nullptr, {"60,00/"}, "60,00/", "60,00/"},
        {"140/01", nullptr, {"/60,00"}, "/60,00", "/60,00"},
        {"201/00001", nullptr, {"/50,00", "/300,00", "80,00/"}, "80,00/350,00", "/270,00"},
        {"201/00002", nullptr, {"/100,00", "-12,35/"}, "-12,35/425,00", "/437,35"},
        {"401", "Zużycie materiałów", {"10,00/", "300,00/", "100,00/"}, "735,00/", "735,00/"},
        {"700", nullptr, {"/200,00", "/80,00", "/-12,35"}, "/267,65", "/267,65"},
    };
    for (const auto& o : oczekiwane) {
        SCOPED_TRACE(o.konto);
        const Konto_Wykazu* k = Konto(konta, o.konto);
        ASSERT_NE(k, nullptr);
        if (o.opis)
            EXPECT_EQ(k->opis, o.opis);
        EXPECT_EQ(k->linie, o.linie);
        EXPECT_EQ(k->za_okres, o.za_okres);
        EXPECT_EQ(k->narastajaco, o.za_okres);  // no opening state from month 0
        EXPECT_EQ(k->saldo, o.saldo);
        EXPECT_EQ(k->stan_pocz, "brak");
        // The header first, the summary rows last and in their order.
        std::vector<std::string> kolejnosc = {"naglowek"};
        // As many "linia" as the account has lines: 201/00001 expects the header, three lines and
        // three summaries, seven rows in all.
        kolejnosc.insert(kolejnosc.end(), o.linie.size(), "linia");
        kolejnosc.insert(kolejnosc.end(), {"za okres", "narastająco", "saldo"});
        EXPECT_EQ(k->kolejnosc, kolejnosc);
    }

    // The opening-balance line of 201/00001, with its due date; the documents' due dates only
    // where the document type keeps a term.
    const mt::Table& t = wykaz->Tabela();
    // Finds the account's header, which comes before the line it introduces; hence the + 1 below.
    const int bo = Wiersz("201/00001", "tdok", "BO");
    ASSERT_GE(bo, 0);
    EXPECT_EQ(Liczba_W(bo + 0, "data"), ledger::Dzien_Naglowka_Konta);  // the header is "BO" too
    const int linia_bo = bo + 1;
    EXPECT_EQ(Liczba_W(linia_bo, "data"), ledger::Dzien_Bilansu_Otwarcia);
    // An opening balance has no document number, so ndok carries the NUMZAP of its FJ_BIL row.
    EXPECT_EQ(text::trim(t.row(linia_bo).text("ndok")), "2");
    EXPECT_EQ(t.row(linia_bo).text("termin"), "2023-12-20");
    EXPECT_EQ(std::get<QDate>(t.value(linia_bo, "terdat")), QDate(2023, 12, 20));
    EXPECT_EQ(text::trim(t.row(linia_bo).text("opis")), "Saldo z 2023");
    const int z1 = Wiersz("201/00001", "ndok", "FV/1/2024");
    ASSERT_GE(z1, 0);
    EXPECT_EQ(t.row(z1).text("termin"), "2024-03-10");
    EXPECT_EQ(text::trim(t.row(z1).text("opis")), "Zakup materiałów");
    // S 1 has 2024-04-01 stored as its TERDAT, so the blank termin and the empty terdat below come
    // from its type, not from a missing date.
    const int s1 = Wiersz("201/00001", "ndok", "FS/1/2024");
    ASSERT_GE(s1, 0);
    EXPECT_EQ(t.row(s1).text("termin"), "");
    EXPECT_TRUE(std::holds_alternative<std::monostate>(t.value(s1, "terdat")));
    const int z2 = Wiersz("201/00002", "ndok", "FV/2/2024");
    ASSERT_GE(z2, 0);
    // The rate is added to the end of the entry's description, with its decimal comma.
    EXPECT_TRUE(text::trim(t.row(z2).text("opis")).ends_with(",KURS: 4,25"));
    EXPECT_EQ(std::get<Money>(t.value(z2, "k_ma")), K("100.00"));  // the document's own amount
    EXPECT_EQ(Liczba_W(z2, "data"), 4);
    EXPECT_EQ(t.row(z2).text("trej"), "Z");
    EXPECT_EQ(text::trim(t.row(z2).text("tdok")), "FV");
    EXPECT_EQ(skrypt.Dzwieki(), std::vector<std::string>{"notify.wav"});
}

TEST_F(Wykaz, TheOffBalanceLedgerAndABadRate)
{
    // An account without a chart row has no kind: it is in neither ledger's listing.
    Wykonaj(*baza, "insert into FJ_ZAP3 (NUMEWI, NUMPOZ, STRONA, KONTO, KWOTA, KWORO) values (?, 9, 'W', ?, 5.00, 0)",
            {Numewi(3, "S", 1), text::fit("555", 25)});
    ASSERT_EQ(wykaz->Licz(Parametry()), Wykaz_Zapisow::Wynik::Policzony);
    EXPECT_EQ(Konto(Konta(), "555"), nullptr);
    // The ledger is taken from the shared state at each Licz, so the same listing object switches
    // over without being rebuilt.
    stan.Tryb_Ksiegi = "P";
    ASSERT_EQ(wykaz->Licz(Parametry()), Wykaz_Zapisow::Wynik::Policzony);
    auto konta = Konta();
    ASSERT_EQ(Nazwy(konta), (std::vector<std::string>{"975", "976"}));
    EXPECT_EQ(konta[0].linie, std::vector<std::string>{"40,00/"});
    EXPECT_EQ(konta[1].linie, std::vector<std::string>{"/40,00"});

    stan.Tryb_Ksiegi = "B";
    // Drops what the earlier runs recorded, sounds included, or the check for silence below would
    // see their sounds.
    skrypt.Wyczysc_Pokazane();
    // The rate "4,2x" can't be read as a number, so Z 2 can't be converted; the run must end with
    // an empty table and a single message that names the document, not with partial sums.
    Wykonaj(*baza, "update FJ_DOK3 set OPIS2 = ? where NUMEWI = ?", {Opis_Walutowy("4,2x"), Numewi(3, "Z", 2)});
    // Set to a known month so that the last check can show that a failed run leaves the working
    // month as it was.
    stan.Miesiac_Roboczy = 3;
    EXPECT_EQ(wykaz->Licz(Parametry()), Wykaz_Zapisow::Wynik::Blad);
    EXPECT_TRUE(wykaz->Tabela().empty());
    ASSERT_EQ(skrypt.Teksty().size(), 1u);
    EXPECT_EQ(skrypt.Teksty()[0], registration::Komunikat_Zlego_Kursu(3, "Z", 2, 0, "4,2x"));
    EXPECT_TRUE(skrypt.Dzwieki().empty());
    EXPECT_EQ(stan.Miesiac_Roboczy, 3);
}

TEST_F(Wykaz, FurtherPeriodsBoundsAndMasks)
{
    struct Przypadek {
        const char* nazwa;
        Parametry_Wykazu p;
        std::vector<std::string> konta;
        // account -> "stan pocz." | "za okres" | "narastająco" | lines
        std::map<std::string, std::string> sumy;
    };
    // Null leaves the default mask in place; a mask of blanks is a case of its own and has to
    // reach the listing unchanged.
    auto p = [](int od, int do_, const char* dolna = "0", const char* gorna = "A", const char* wzor = nullptr) {
        Parametry_Wykazu x = Parametry(od, do_);
        x.od_konta = dolna;
        x.do_konta = gorna;
        if (wzor)
            x.wzor = wzor;
        return x;
    };
    const std::vector<std::string> wszystkie = {"101", "130", "131/01", "140/01", "201/00001", "201/00002", "401", "700"};
    // For months 3-3 the opening state gathers months 0 to 2: 401 starts with 10,00 + 300,00 =
    // 310,00, gets 425,00 in March and reaches 735,00. From 5 to 3 no month is listed, so the
    // opening state already equals the cumulative sum. A mask is matched from the left and only
    // over its own length: "*3" takes "130" and "131/01" and leaves out "140/01".
    const Przypadek przypadki[] = {
        {"months 3-3",
         p(3, 3),
         wszystkie,
         {{"101", "200,00/150,00|/|200,00/150,00|0"},
          {"130", "150,00/|/|150,00/|0"},
          {"131/01", "brak|60,00/|60,00/|1"},
          {"140/01", "brak|/60,00|/60,00|1"},
          {"201/00001", "/350,00|80,00/|80,00/350,00|1"},
          {"201/00002", "brak|-12,35/425,00|-12,35/425,00|2"},
          {"401", "310,00/|425,00/|735,00/|1"},
          {"700", "/200,00|/67,65|/267,65|2"}}},
        {"months 5-3",
         p(5, 3),
         wszystkie,
         {{"401", "735,00/|/|735,00/|0"}, {"201/00002", "-12,35/425,00|/|-12,35/425,00|0"}}},
        {"bounds 201..202", p(0, 3, "201", "202"), {"201/00001", "201/00002"}, {}},
        {"mask 1**", p(0, 3, "0", "A", "1**"), {"101", "130", "131/01", "140/01"}, {}},
        {"mask *3", p(0, 3, "0", "A", "*3"), {"130", "131/01"}, {}},
        {"blank mask", p(0, 3, "0", "A", "   "), wszystkie, {}},
    };
    for (const auto& c : przypadki) {
        SCOPED_TRACE(c.nazwa);
        ASSERT_EQ(wykaz->Licz(c.p), Wykaz_Zapisow::Wynik::Policzony);
        const auto konta = Konta();
        EXPECT_EQ(Nazwy(konta), c.konta);
        // Only the accounts named in sumy are checked in detail; the list of names above covers
        // the rest.
        for (const auto& [konto, sumy] : c.sumy) {
            SCOPED_TRACE(konto);
            const Konto_Wykazu* k = Konto(konta, konto);
            ASSERT_NE(k, nullptr);
            EXPECT_EQ(k->stan_pocz + "|" + k->za_okres + "|" + k->narastajaco + "|" + std::to_string(k->linie.size()),
                      sumy);
            EXPECT_EQ(k->kolejnosc.front(), "naglowek");
            EXPECT_EQ(k->kolejnosc.back(), "saldo");
        }
    }
}

TEST(Zakres_Wykazu, TheBoundsCompareTrimmedTextsByteByByte)
{
    struct Przypadek {
        const char *dolna, *gorna, *konto;
        bool w_zakresie;
    };
    // Digits sort below letters, so "999" is under the bound "A", but "A1" is longer than "A" and
    // falls outside. In the same way "201-01" exceeds an upper bound of "201", and "201" lies
    // below "2010". Blanks on either end don't count.
    const Przypadek przypadki[] = {
        {"201", "201", "201", true},  {"201", "201", "201-01", false}, {"0", "A", "999", true},
        {"0", "A", "A", true},        {"0", "A", "A1", false},         {"2010", "A", "201", false},
        {" 201 ", "201      ", "201                      ", true},
    };
    for (const auto& p : przypadki)
        EXPECT_EQ(ledger::Konto_W_Zakresie(p.dolna, p.gorna, p.konto), p.w_zakresie)
            << p.dolna << ".." << p.gorna << " " << p.konto;
}

TEST(Zakres_Wykazu, BoundsAreNormalisedAndTermDatesChecked)
{
    // The code after "/" is zero-filled to five digits on 201 and to two on 131; an account
    // without "/" is returned as it is.
    EXPECT_EQ(Wykaz_Zapisow::Normuj("201/1"), "201/00001");
    EXPECT_EQ(Wykaz_Zapisow::Normuj("131/1"), "131/01");
    EXPECT_EQ(Wykaz_Zapisow::Normuj("401"), "401");
    EXPECT_EQ(ledger::Data_Terminu("2024-02-29"), QDate(2024, 2, 29));
    // Month 13, a 29th of February outside a leap year, a one-digit month, no dashes, nothing at
    // all and a trailing character: each must give no date rather than a nearby one.
    for (const char* zla : {"2024-13-01", "2023-02-29", "2024-1-01", "20240101", "", "2024-01-01x"})
        EXPECT_FALSE(ledger::Data_Terminu(zla).has_value()) << zla;
}

TEST_F(Wykaz, OpenAndSettledItemsSidesAndPaymentTerms)
{
    struct Przypadek {
        const char* nazwa;
        ledger::Strona_Wykazu strona;
        ledger::Rozliczenie_Wykazu zapisy;
        int od, do_;
        QDate termin_od, termin_do;
        std::map<std::string, std::vector<std::string>> linie;  // account -> "debit/credit" lines
        std::map<std::string, std::string> za_okres;
    };
    using S = ledger::Strona_Wykazu;
    using R = ledger::Rozliczenie_Wykazu;
    // Due dates are 2023-12-20 on the opening balance, 2024-03-10 on Z 1 and 2025-01-15 on Z 2.
    // The wide range takes in all three, the year 2024 only Z 1.
    const QDate od(2023, 1, 1), do_(2025, 12, 31), r_od(2024, 1, 1), r_do(2024, 12, 31);
    // Purchase keeps the credit lines and sales the debit ones. Settled means that KWORO equals
    // the amount: Z 1 has 300.00 of 300.00, the opening balance 20.00 of 50.00. The sales case
    // finds S 1 by its stored date even though its type shows no term. In March 201/00001 has no
    // open line but stays in the listing because of its opening state.
    const Przypadek przypadki[] = {
        {"purchase, open", S::Zakup, R::Nierozliczone, 0, 3, od, do_,
         {{"201/00001", {"/50,00"}}, {"201/00002", {"/100,00"}}}, {{"201/00002", "/425,00"}}},
        {"purchase, settled", S::Zakup, R::Rozliczone, 0, 3, od, do_, {{"201/00001", {"/300,00"}}}, {}},
        {"purchase, all", S::Zakup, R::Wszystkie, 0, 3, od, do_,
         {{"201/00001", {"/50,00", "/300,00"}}, {"201/00002", {"/100,00"}}}, {}},
        {"purchase, all, the year's term", S::Zakup, R::Wszystkie, 0, 3, r_od, r_do, {{"201/00001", {"/300,00"}}},
         {}},
        {"sales, all", S::Sprzedaz, R::Wszystkie, 0, 3, od, do_, {{"201/00001", {"80,00/"}}}, {}},
        {"purchase, open, March", S::Zakup, R::Nierozliczone, 3, 3, od, do_,
         {{"201/00001", {}}, {"201/00002", {"/100,00"}}}, {}},
    };
    for (const auto& c : przypadki) {
        SCOPED_TRACE(c.nazwa);
        Parametry_Wykazu p = Parametry(c.od, c.do_);
        p.od_konta = "201";
        p.do_konta = "202";
        // The side, settlement and term settings count only while filtr is set; the last run of
        // this test turns it off and gets all the lines back.
        p.filtr = true;
        p.strona = c.strona;
        p.zapisy = c.zapisy;
        p.termin_od = c.termin_od;
        p.termin_do = c.termin_do;
        ASSERT_EQ(wykaz->Licz(p), Wykaz_Zapisow::Wynik::Policzony);
        const auto konta = Konta();
        std::map<std::string, std::vector<std::string>> linie;
        for (const auto& k : konta)
            linie[k.konto] = k.linie;
        EXPECT_EQ(linie, c.linie);
        for (const auto& [konto, suma] : c.za_okres)
            EXPECT_EQ(Konto(konta, konto)->za_okres, suma);
        if (c.od == 3)  // the opening state is not subject to the parameters
            EXPECT_EQ(Konto(konta, "201/00001")->stan_pocz, "/350,00");
    }
    // The settled amount compared exactly: 20.00 of 50.00 leaves the item open, and so does an
    // item settled beyond its amount.
    Wykonaj(*baza, "update FJ_BIL set KWORO = 50.01 where NUMZAP = 2");
    // The side and the settlement are left at their defaults, which select open purchases. The
    // upper bound "201/00001" keeps 201/00002 out.
    Parametry_Wykazu p = Parametry();
    p.od_konta = "201";
    p.do_konta = "201/00001";
    p.filtr = true;
    p.termin_od = od;
    p.termin_do = do_;
    ASSERT_EQ(wykaz->Licz(p), Wykaz_Zapisow::Wynik::Policzony);
    EXPECT_EQ(Konta().at(0).linie, std::vector<std::string>{"/50,00"});
    // 50.00 of 50.00 is settled, as Z 1 already is, so no line is left; with no opening state from
    // month 0 the account vanishes, header included.
    Wykonaj(*baza, "update FJ_BIL set KWORO = 50.00 where NUMZAP = 2");
    ASSERT_EQ(wykaz->Licz(p), Wykaz_Zapisow::Wynik::Policzony);
    EXPECT_TRUE(wykaz->Tabela().empty());
    // Without the parameters every line is back.
    p.filtr = false;
    ASSERT_EQ(wykaz->Licz(p), Wykaz_Zapisow::Wynik::Policzony);
    EXPECT_EQ(Konta().at(0).linie, (std::vector<std::string>{"/50,00", "/300,00", "80,00/"}));
}

// ---- Agreement with the card and the trial balance ------------------------------------------------

TEST_F(Wykaz, CumulativeSumsEqualTheCardsAndTheTrialBalance)
{
    // In both ledgers the listing, the trial balance and the card must agree on the cumulative
    // sums up to month 3.
    for (const char* tryb : {"B", "P"}) {
        SCOPED_TRACE(tryb);
        stan.Tryb_Ksiegi = tryb;
        ASSERT_EQ(wykaz->Licz(Parametry()), Wykaz_Zapisow::Wynik::Policzony);
        ledger::Zestawienie_Obrotow_I_Sald z(*kontekst);
        ledger::Parametry_Zestawienia pz;
        pz.miesiac = 3;
        ASSERT_EQ(z.Start(pz, false), ledger::Zestawienie_Obrotow_I_Sald::Wynik::Policzony);
        ledger::Karta_Analityczna karta(*kontekst);
        karta.Otworz_Slowniki();
        const auto konta = Konta();
        ASSERT_FALSE(konta.empty());
        for (const auto& k : konta) {
            SCOPED_TRACE(k.konto);
            // The index holds accounts padded to 25 characters, so the trimmed name has to be
            // filled up before the search.
            const int r = z.Tabela().find("klucz", {text::fit(k.konto, 25)});
            ASSERT_GE(r, 0);
            EXPECT_EQ(k.narastajaco, z.Tabela().display_text(r, z.Tabela().require_column("narwn")) + "/" +
                                         z.Tabela().display_text(r, z.Tabela().require_column("narma")));
            ASSERT_EQ(karta.Licz_Karte(k.konto, 0, 3, true), ledger::Karta_Analityczna::Wynik::Policzona);
            const mt::Table& t = karta.Tabela();
            // The card's cumulative sums stand in its last row but one.
            const int n = t.count() - 2;
            EXPECT_EQ(k.narastajaco, t.display_text(n, t.require_column("k_wn")) + "/" +
                                         t.display_text(n, t.require_column("k_ma")));
        }
    }
}

// ---- Display, print and exports -----------------------------------------------------------------

TEST_F(Wykaz, HowEachKindOfRowShowsPrintsAndExports)
{
    Parametry_Wykazu p = Parametry();
    p.od_konta = "401";
    p.do_konta = "401";
    ASSERT_EQ(wykaz->Licz(p), Wykaz_Zapisow::Wynik::Policzony);
    const mt::Table& t = wykaz->Tabela();
    ASSERT_EQ(t.count(), 7);  // header, opening balance, Z 1, Z 2, three summaries
    mt::Table druk;
    // Makes one print row for each listing row, which is why the same row number serves both
    // tables below.
    ledger::Dane_Wydruku_Wykazu(t, druk);
    const std::string r12(12, '='), k12(12, '.'), b7(7, ' ');
    const std::string r61(61, '=');
    struct Przypadek {
        int wiersz;
        // data, mies, trej, tnum, tpoz, tdok, ndok, k_wn, k_ma, opis, kont in the grid
        std::vector<std::string> siatka;
        // the same in export mode
        std::vector<std::string> eksport;
        // DATA .. termin handed to the print (amounts as shown)
        std::vector<std::string> wydruk;
    };
    // Rows without a document show filler in the grid. Export mode blanks it in data, mies, tnum
    // and tpoz, which a sheet holds as numbers, and keeps it in the text columns. The print gets
    // the real 95 and 0 for the opening balance, and a longer header: 3 + 58 = 61 characters
    // against 3 + 47 = 50 in the grid.
    const Przypadek przypadki[] = {
        {0,
         {r12, r12, r12, r12, r12, r12, "401" + std::string(47, '='), r61, r61, "Zużycie materiałów", ""},
         {"", "", r12, "", "", r12, "401" + std::string(47, '='), r61, r61, "Zużycie materiałów", ""},
         {"", "", std::string(44, '='), "", "", "", "401" + std::string(58, '='), "", "", "", "",
          "Zużycie materiałów", ""}},
        {1,
         {b7, b7, b7, b7, b7, "BO", "1", "10,00", "", "BO", "401"},
         {"", "", b7, "", "", "BO", "1", "10,00", "", "BO", "401"},
         {"95", "0", ".", "0", "0", "BO", "1", "10,00", "", "", "401", "BO", ""}},
        {2,
         {"7", "2", "Z", "1", "0", "FV", "FV/1/2024", "300,00", "", "Zakup materiałów", "401"},
         {"7", "2", "Z", "1", "0", "FV", "FV/1/2024", "300,00", "", "Zakup materiałów", "401"},
         {"7", "2", "Z", "1", "0", "FV", "FV/1/2024", "300,00", "", ".", "401", "Zakup materiałów", "2024-03-10"}},
        {6,
         {k12, k12, k12, k12, k12, k12, "saldo      ", "735,00", "", "", ""},
         {"", "", k12, "", "", k12, "saldo      ", "735,00", "", "", ""},
         {"", "", "", "", "", "", "saldo", "735,00", "", "", "", "", ""}},
    };
    const char* const pola[] = {"data", "mies", "trej", "tnum", "tpoz", "tdok", "ndok", "k_wn", "k_ma", "opis", "kont"};
    for (const auto& c : przypadki) {
        SCOPED_TRACE(c.wiersz);
        std::vector<std::string> siatka, eksport, wydruk;
        for (const char* k : pola) {
            siatka.push_back(Komorka(c.wiersz, k));
            eksport.push_back(Komorka(c.wiersz, k, ledger::Tryb_Wyswietlania::Eksport));
        }
        for (int k = 0; k < druk.column_count(); ++k)
            wydruk.push_back(druk.display_text(c.wiersz, k));
        EXPECT_EQ(siatka, c.siatka);
        EXPECT_EQ(eksport, c.eksport);
        EXPECT_EQ(wydruk, c.wydruk);
    }
}

TEST_F(Wykaz, PrintAndExportLabelsFollowWhatWasListed)
{
    platform::os::Recorded_Desktop_Open otwarte;
    ASSERT_EQ(wykaz->Licz(Parametry()), Wykaz_Zapisow::Wynik::Policzony);
    // Takes over printing while it exists, so it has to be built before the first Drukuj, and
    // gathers the prints in a fresh folder.
    core::Wydruki_Do_Plikow wydruki(tests::fresh_folder("wykaz"));
    ASSERT_TRUE(wykaz->Drukuj("Portret ciągły"));
    ASSERT_TRUE(wykaz->Drukuj("Pejzaż pojedynczy"));
    ASSERT_EQ(wydruki.Wydruki().size(), 2u);
    EXPECT_EQ(wydruki.Wydruki()[0].szablon, "KgWyk1");
    EXPECT_EQ(wydruki.Wydruki()[0].orientacja, platform::report::Orientation::Portrait);
    EXPECT_EQ(wydruki.Wydruki()[1].szablon, "KgWyk");
    EXPECT_EQ(wydruki.Wydruki()[1].orientacja, platform::report::Orientation::Landscape);
    const auto& parametry = wydruki.Wydruki()[1].parametry;
    EXPECT_EQ(parametry.at("od"), "od Bil.Otw.  2024  do Marzec  2024");
    EXPECT_EQ(parametry.at("kto"), "[od konta 0 do konta A]  [wzór : *************************]");
    EXPECT_EQ(parametry.at("firma"), "Gmina Testowa");
    EXPECT_EQ(parametry.at("osoba"), "Jan Nowak");
    const std::string tekst = wydruki.Ostatni_Tekst();
    // The account followed by filler belongs to a header row, so finding it shows that the headers
    // were printed.
    EXPECT_NE(tekst.find("201/00001" + std::string(11, '=')), std::string::npos);
    EXPECT_NE(tekst.find("narastająco"), std::string::npos);
    EXPECT_NE(tekst.find("2023-12-20"), std::string::npos);

    const auto plik = wykaz->Eksportuj();
    ASSERT_TRUE(plik.has_value());
    // The export leaves its title in the shared state, and the same text is what cell A1 holds.
    EXPECT_EQ(stan.Tytul_Eksportu.str(),
              "Wykaz Zapisów od konta [0] do konta [A] za okres od Bil.Otw.  do Marzec  2024");
    auto zeszyt = platform::spreadsheet::read_workbook(*plik);
    EXPECT_EQ(zeszyt.sheets.at(0).cell("A1")->text, stan.Tytul_Eksportu.str());

    const auto nowy = wykaz->Eksportuj_Nowe(false);
    ASSERT_TRUE(nowy.has_value());
    zeszyt = platform::spreadsheet::read_workbook(*nowy);
    const auto* arkusz = zeszyt.sheet("Wykaz Zapisow");
    ASSERT_NE(arkusz, nullptr);
    EXPECT_EQ(arkusz->cell("A2")->text, "Wykaz Zapisów");
    std::vector<std::string> tytuly;
    // Rows and columns are counted from 0 here, so 3 is the sheet's row 4; the first absent cell
    // ends the titles.
    for (int k = 0; arkusz->cell(3, k); ++k)
        tytuly.push_back(arkusz->cell(3, k)->text);
    EXPECT_EQ(tytuly, (std::vector<std::string>{"Dn", "M-c", "Dz", "Nr", "Poz", "Typ", "Nr Dokumentu", "kwota [WN]",
                                                "kwota [MA]", "Opis zapisu"}));
    // Row 5 is 101's header, row 6 its January entry, the amounts are numbers, and the rows
    // without a document leave the four number columns empty.
    for (int k : {0, 1, 3, 4})
        EXPECT_EQ(arkusz->cell(4, k), nullptr) << k;
    ASSERT_NE(arkusz->cell(5, 7), nullptr);
    EXPECT_EQ(arkusz->cell(5, 7)->kind, platform::spreadsheet::CellInfo::Kind::Number);
    EXPECT_EQ(arkusz->cell(5, 7)->number, 200);
    EXPECT_EQ(arkusz->cell(5, 0)->number, 5);
    const int ostatni = arkusz->row_count() - 1;
    EXPECT_EQ(arkusz->cell(ostatni, 6)->text, "saldo");
    for (int k : {0, 1, 3, 4})
        EXPECT_EQ(arkusz->cell(ostatni, k), nullptr) << k;
    // An export must leave the display mode normal, or the grid would go on showing export text.
    EXPECT_EQ(wykaz->Tryb(), ledger::Tryb_Wyswietlania::Normalny);
}

TEST_F(Wykaz, AFailedMonthReadEmptiesTheListing)
{
    // A full listing comes first, so that the empty table below shows the old rows being thrown
    // away.
    ASSERT_EQ(wykaz->Licz(Parametry()), Wykaz_Zapisow::Wynik::Policzony);
    skrypt.Wyczysc_Pokazane();
    // Month 2 cannot be read once its entry table is gone; the run fails as a whole instead of
    // listing the other months.
    Wykonaj(*baza, "drop table FJ_ZAP2");
    stan.Miesiac_Roboczy = 3;
    EXPECT_EQ(wykaz->Licz(Parametry()), Wykaz_Zapisow::Wynik::Blad);
    EXPECT_TRUE(wykaz->Tabela().empty());
    EXPECT_EQ(stan.Miesiac_Roboczy, 3);
    ASSERT_EQ(skrypt.Pokazane().size(), 1u);
    EXPECT_EQ(skrypt.Pokazane()[0].rodzaj, core::Rodzaj_Komunikatu::Blad_Bazy);
    EXPECT_NE(skrypt.Pokazane()[0].tekst.find("FJ_ZAP2"), std::string::npos);
    EXPECT_TRUE(skrypt.Dzwieki().empty());
}

TEST_F(Wykaz, SoundsOffPlaysNothing)
{
    // "T" in Obro silences the sound that a finished run otherwise plays.
    stan.Obro = "T";
    ASSERT_EQ(wykaz->Licz(Parametry()), Wykaz_Zapisow::Wynik::Policzony);
    EXPECT_TRUE(skrypt.Dzwieki().empty());
}

}  // namespace
}  // namespace ledger_tests
