// The turnover rebuild over an embedded database: the opening balance from FJ_BIL, a month from
// its entries with the shared group-1 rule and rate, the clean-up of empty and orphan lines, the
// refusals and the failures.
#include "ledger/turnover_rebuild.h"

#include "ledger_fixture.h"
#include "core/drugi_opis.h"
#include "registration/turnover_contribution.h"
#include "platform/text/text.h"

namespace ledger_tests {
namespace {

namespace db = platform::db;
namespace text = platform::text;
using ledger::Kontrola_Obrotow;
using platform::Money;

// Fixture shared by the tests below. It adds a small chart of accounts to the ledger database of
// the base class, writes documents and entries straight into the monthly tables, and runs the
// rebuild with its status texts recorded. Expected sums are then read back from the turnover
// table.
class Kontrola : public Baza_Ksiegi {
protected:
    // The fourth value given to an account matters to the journal F cases: 101 and 130 carry Z,
    // while 139 and 140 carry N, and the tests expect different treatment of them. Account 199 is
    // deliberately not added here, because one month case needs a group-1 account with no chart
    // row.
    void SetUp() override
    {
        Baza_Ksiegi::SetUp();
        Konto("101", "Kasa", "B", "Z");
        Konto("130", "Rachunek bieżący", "B", "Z");
        Konto("131", "Rachunki pomocnicze", "B", "A", 1);
        Konto("139", "Inne rachunki", "B", "N");
        Konto("140", "Środki w drodze", "B", "N", 2);
        Konto("201", "Rozrachunki", "R", "N");
        Konto("401", "Zużycie", "B", "N");
        Konto("700", "Przychody", "B", "N");
        Uklad(1, 1, "Rachunek 01");
        Uklad(2, 1, "Pozycja 01");
        Kontrahent("201/00001", "Odbiorca");
        stan.Miesiac_Roboczy = 7;  // a working month other than the system month
    }

public:
    // Adds one document to the table of month m and returns its evidence number, which ties
    // entries to it. This helper and the next ones must be public: the case lambdas call them
    // through a Kontrola reference, and protected access through that type is refused inside a
    // TEST_F body.
    std::int64_t Dokument(int m, const std::string& typrej, const std::string& kontow, int numdok, int numpoz,
                          const std::string& opis2 = {})
    {
        // The insert has its own transaction, committed before the return, so the document is
        // already stored when the entries are added and when the rebuild starts.
        db::Transaction tr(*baza);
        auto c = tr.execute_returning("insert into FJ_DOK" + std::to_string(m) +
                                          " (TYPREJ, KONTOW, NUMDOK, NUMPOZ, DATDOK, OPIS2, NUMEWI) values "
                                          "(?, ?, ?, ?, 1, ?, 0) returning NUMEWI",
                                      {typrej, text::fit(kontow, 25), numdok, numpoz, text::fit(opis2, 100)});
        // EXPECT is used because ASSERT macros work only in functions returning void. The number
        // is read back from the insert, which passes 0 for it, so callers never assume a value.
        EXPECT_TRUE(c.next());
        const std::int64_t numewi = c[0].integer();
        c.close();
        tr.commit();
        return numewi;
    }

    // Adds one entry line. The document number is not checked here, so a test can create an orphan
    // line simply by passing a number that no document has, such as 777. The amount is decimal
    // text in the document's own currency; conversion by the rate is left to the rebuild.
    void Zapis(int m, std::int64_t numewi, int numpoz, const std::string& strona, const std::string& konto,
               const char* kwota)
    {
        Wykonaj(*baza,
                "insert into FJ_ZAP" + std::to_string(m) +
                    " (NUMEWI, NUMPOZ, STRONA, KONTO, KWOTA, KWORO) values (?, ?, ?, ?, ?, 0)",
                {numewi, numpoz, strona, text::fit(konto, 25), K(kwota)});
    }

    // Counts the entry lines of a month that meet a condition. The condition is pasted into the
    // SQL as it stands, so pass fixed text only; the default counts every line.
    std::int64_t Linie(int m, const std::string& warunek = "1 = 1")
    {
        return Liczba(*baza, "select count(*) from FJ_ZAP" + std::to_string(m) + " where " + warunek);
    }

    // Runs the rebuild once; month 0 means the opening balance and 3, for example, means March's
    // tables. With czytelnicy left at 0 the class keeps its own reader settings, and a positive
    // count forces that setting for the run.
    Kontrola_Obrotow::Wynik Uruchom(int miesiac, int czytelnicy = 0, std::function<void(int)> przed_odczytem = {})
    {
        Kontrola_Obrotow k(*kontekst);
        if (czytelnicy > 0) {
            k.Czytelnicy = czytelnicy;
            k.Dokumenty_Na_Czytelnika = 1;  // the fixtures' months are small
        }
        // The hook is called with a reader's index, and throwing from it is how a test makes a
        // read fail.
        k.Przed_Odczytem = std::move(przed_odczytem);
        // Each text is copied into a string, so the list does not depend on the life of the view.
        // Texts of successive runs pile up in statusy until a test clears it.
        k.Obserwator.status = [this](std::string_view s) { statusy.emplace_back(s); };
        const auto wynik = k.Start(miesiac);
        // Checked here so that every outcome is covered, refusals and errors included: the rebuilt
        // month must not leak into the shared state.
        EXPECT_EQ(stan.Miesiac_Roboczy, 7) << "the working month after the run of month " << miesiac;
        return wynik;
    }

    std::vector<std::string> statusy;
};

TEST_F(Kontrola, OpeningBalanceCases)
{
    struct Przypadek {
        const char* opis;
        std::function<void(Kontrola&)> przygotuj;
        // The accounts listed are the complete expected content of the turnover table, since the
        // row count is compared as well.
        std::map<std::string, std::pair<const char*, const char*>> oczekiwane;  // SUMOB01, SUMOB02
        std::int64_t linie_bilansu;
    };
    const Przypadek przypadki[] = {
        {"two lines of one account accumulate; a zero line is deleted",
         [](Kontrola& t) {
             // The sides add up separately: 100.00 + 0.00 and 0.00 + 30.00 give 100.00 and 30.00,
             // not a net 70.00. Of the three lines the zero one for 700 goes, leaving two, and 700
             // gets no turnover row.
             t.Bilans("401", "100.00", "0.00");
             t.Bilans("401", "0.00", "30.00");
             t.Bilans("700", "0.00", "0.00");
         },
         {{"401", {"100.00", "30.00"}}},
         2},
        {"an account without a turnover row gets one with its opening balance only",
         [](Kontrola& t) {
             // Account 401 has turnover but no opening line, so its row must survive with 0.00 in
             // the opening columns and its 8.00 of month 3 untouched.
             t.Obrot("401", {{{3, 1}, "8.00"}});
             t.Bilans("201/00001", "0.00", "50.00");
         },
         {{"201/00001", {"0.00", "50.00"}}, {"401", {"0.00", "0.00"}}},
         1},
        {"an empty opening balance leaves every opening balance at 0",
         [](Kontrola& t) {
             // The stale 999.00 and 1.00 must be cleared even though no opening line exists to
             // replace them, while the 4.00 of month 2 stays.
             t.Obrot("130", {{{0, 1}, "999.00"}, {{0, 2}, "1.00"}, {{2, 1}, "4.00"}});
         },
         {{"130", {"0.00", "0.00"}}},
         0},
    };
    for (const auto& p : przypadki) {
        SCOPED_TRACE(p.opis);
        // The cases share one database, so both tables are emptied first; otherwise the row and
        // line counts would include leftovers of the previous case.
        Wykonaj(*baza, "delete from FJ_BIL");
        Wykonaj(*baza, "delete from FJ_OBR");
        p.przygotuj(*this);
        // Each account maps to 26 sums: positions 0 and 1 are the opening debit and credit, and 2m
        // and 2m + 1 those of month m. The snapshot is taken after the setup and before the run,
        // to compare the month columns later.
        const Obroty przed = Czytaj_Obroty();
        ASSERT_EQ(Uruchom(0), Kontrola_Obrotow::Wynik::Zakonczona);
        const Obroty po = Czytaj_Obroty();
        EXPECT_EQ(po.size(), p.oczekiwane.size());
        for (const auto& [konto, kwoty] : p.oczekiwane) {
            // ASSERT stops the test before at() would throw on a missing account.
            ASSERT_TRUE(po.count(konto)) << konto;
            EXPECT_EQ(po.at(konto)[0], K(kwoty.first)) << konto;
            EXPECT_EQ(po.at(konto)[1], K(kwoty.second)) << konto;
            // The month columns are not the opening balance's.
            for (std::size_t i = 2; i < 26; ++i)
                EXPECT_EQ(po.at(konto)[i], przed.count(konto) ? przed.at(konto)[i] : Money()) << konto << " " << i;
        }
        EXPECT_EQ(Liczba(*baza, "select count(*) from FJ_BIL"), p.linie_bilansu);
    }
    // One sound for each of the three successful runs; a run that fails or is refused must leave
    // this list empty.
    EXPECT_EQ(skrypt.Dzwieki(), std::vector<std::string>(3, "notify.wav"));
}

TEST_F(Kontrola, MonthCases)
{
    struct Przypadek {
        const char* opis;
        int miesiac;
        std::function<void(Kontrola&, int)> przygotuj;
        // Accounts not listed may have a row, but both of their sums for the month must be zero.
        std::map<std::string, std::pair<const char*, const char*>> oczekiwane;  // month debit, credit
    };
    const Przypadek przypadki[] = {
        {"journal F of 101: the other bank register is left out, 139 and 140/01 count", 2,
         [](Kontrola& t, int m) {
             // The credits of 101 give 10.00 + 20.00 + 30.00 = 60.00, so its own side of the 130
             // line still counts. Account 130 is absent from the expected map, which makes the
             // later loop demand zero for it.
             const auto d = t.Dokument(m, "F", "101", 1, 1);
             t.Zapis(m, d, 1, "W", "130", "10.00");
             t.Zapis(m, d, 1, "M", "101", "10.00");
             t.Zapis(m, d, 2, "W", "139", "20.00");
             t.Zapis(m, d, 2, "M", "101", "20.00");
             t.Zapis(m, d, 3, "W", "140/01", "30.00");
             t.Zapis(m, d, 3, "M", "101", "30.00");
         },
         {{"101", {"0.00", "60.00"}}, {"139", {"20.00", "0.00"}}, {"140/01", {"30.00", "0.00"}}}},
        {"a group-1 account without a chart row, read right after 130, counts", 4,
         [](Kontrola& t, int m) {
             // The order of accounts matters: 130 is left out, and 199, which finds no chart row,
             // must not inherit the answer kept from 130. If it did, its 5.00 would be lost.
             const auto d = t.Dokument(m, "F", "101", 1, 1);
             t.Zapis(m, d, 1, "W", "130", "10.00");
             t.Zapis(m, d, 1, "M", "101", "10.00");
             t.Zapis(m, d, 2, "W", "199", "5.00");
             t.Zapis(m, d, 2, "M", "101", "5.00");
         },
         {{"101", {"0.00", "15.00"}}, {"199", {"5.00", "0.00"}}}},
        {"journal F of a layout position: its own lines count, the line of a Z register does not", 5,
         [](Kontrola& t, int m) {
             // Here the document's own account is the position 131/01, not a whole account. Both
             // of its lines count, 60.00 debit and 7.00 credit, as does 140/01; only the 7.00 on
             // 130 is dropped.
             const auto d = t.Dokument(m, "F", "131/01", 1, 1);
             t.Zapis(m, d, 1, "W", "131/01", "60.00");
             t.Zapis(m, d, 1, "M", "140/01", "60.00");
             t.Zapis(m, d, 2, "W", "130", "7.00");
             t.Zapis(m, d, 2, "M", "131/01", "7.00");
         },
         {{"131/01", {"60.00", "7.00"}}, {"140/01", {"0.00", "60.00"}}}},
        {"currency lines: rates with a comma and a point, each entry rounded", 6,
         [](Kontrola& t, int m) {
             const auto a = t.Dokument(m, "Z", ".", 1, 0, Opis_Walutowy("4,25"));
             t.Zapis(m, a, 1, "W", "401", "100.00");
             t.Zapis(m, a, 1, "M", "201/00001", "100.00");
             // Side V is neither debit nor credit in the turnovers, so 221 must end with no sum.
             t.Zapis(m, a, 1, "V", "221", "100.00");
             const auto b = t.Dokument(m, "Z", ".", 2, 0, Opis_Walutowy("4.25"));
             t.Zapis(m, b, 1, "W", "700", "100.00");
             const auto c = t.Dokument(m, "Z", ".", 3, 0, Opis_Walutowy("4,2345"));
             // 33.33 x 4.2345 = 141.135885, rounded to 141.14, and two such lines give 282.28.
             // Adding first would give 66.66 x 4.2345 = 282.27, so this pair shows where the
             // rounding takes place.
             t.Zapis(m, c, 1, "W", "139", "33.33");
             t.Zapis(m, c, 2, "W", "139", "33.33");
         },
         {{"401", {"425.00", "0.00"}}, {"201/00001", {"0.00", "425.00"}}, {"700", {"425.00", "0.00"}},
          {"139", {"282.28", "0.00"}}}},
        {"stale turnovers of the month are zeroed, other months stay", 8,
         [](Kontrola& t, int m) {
             // Month 8 starts with 55.00 and 1.00, which must be replaced, not added to. The 3.00
             // in month 9 must stay. A negative amount keeps its side: -12.50 on the debit does
             // not become 12.50 on the credit.
             t.Obrot("700", {{{m, 1}, "55.00"}, {{m, 2}, "1.00"}, {{m + 1, 1}, "3.00"}});
             const auto d = t.Dokument(m, "S", ".", 1, 0);
             t.Zapis(m, d, 1, "W", "201/00001", "-12.50");
             t.Zapis(m, d, 1, "M", "700", "-12.50");
         },
         {{"700", {"0.00", "-12.50"}}, {"201/00001", {"-12.50", "0.00"}}}},
    };
    for (const auto& p : przypadki) {
        SCOPED_TRACE(p.opis);
        // Only the turnovers are cleared between cases. Documents and entries remain, so each case
        // needs a month of its own.
        Wykonaj(*baza, "delete from FJ_OBR");
        p.przygotuj(*this, p.miesiac);
        ASSERT_EQ(Uruchom(p.miesiac), Kontrola_Obrotow::Wynik::Zakonczona);
        const Obroty po = Czytaj_Obroty();
        for (const auto& [konto, kwoty] : p.oczekiwane) {
            EXPECT_EQ(Obrot_Konta(konto, p.miesiac, 1), K(kwoty.first)) << konto;
            EXPECT_EQ(Obrot_Konta(konto, p.miesiac, 2), K(kwoty.second)) << konto;
        }
        for (const auto& [konto, sumy] : po) {
            if (!p.oczekiwane.count(konto)) {
                EXPECT_TRUE(sumy[std::size_t(p.miesiac * 2)].is_zero() && sumy[std::size_t(p.miesiac * 2 + 1)].is_zero())
                    << "no entries, no turnover: " << konto;
            }
        }
    }
    // This reads what the last case left behind. A case added after it would empty the turnover
    // table and make this check fail.
    EXPECT_EQ(Obrot_Konta("700", 9, 1), K("3.00"));
}

// The database sums the lines of home-currency documents per group and the rule runs once per
// group; each line through the rule must come out the same. Every kind of line in one month.
TEST_F(Kontrola, GroupedSumsEqualEveryLineThroughTheRule)
{
    // The query further down names the tables of month 3 directly, so changing this number means
    // changing the query too.
    const int m = 3;
    const auto plain = Dokument(m, "Z", ".", 1, 0);
    Zapis(m, plain, 1, "W", "401", "10.01");
    Zapis(m, plain, 1, "M", "201/00001", "10.01");
    Zapis(m, plain, 2, "V", "221", "2.30");
    Zapis(m, plain, 3, "W", "401", "0.00");  // a zero line, deleted by the run
    const auto korekta = Dokument(m, "S", ".", 2, 0);
    Zapis(m, korekta, 1, "W", "201/00001", "-7.77");
    Zapis(m, korekta, 1, "M", "700", "-7.77");
    // Two identical documents put more than one line in a group, so a sum is really formed before
    // the rule is applied.
    for (int n : {3, 4}) {  // journal F of 101: its own cash line, another register's, a plain one
        const auto f = Dokument(m, "F", "101", n, 1);
        Zapis(m, f, 1, "W", "130", "11.00");
        Zapis(m, f, 1, "M", "101", "11.00");
        Zapis(m, f, 2, "W", "140/01", "3.00");
        Zapis(m, f, 2, "M", "101", "3.00");
    }
    const auto fa = Dokument(m, "F", "131/01", 5, 1);  // journal F of a layout position
    Zapis(m, fa, 1, "W", "131/01", "60.00");
    Zapis(m, fa, 1, "M", "130", "60.00");
    const auto fw = Dokument(m, "F", "101", 6, 1, Opis_Walutowy("4,2345"));  // F in a currency
    Zapis(m, fw, 1, "W", "101", "33.33");
    Zapis(m, fw, 1, "M", "130", "33.33");
    for (int n : {7, 8}) {  // currency lines, rounded one by one
        const auto w = Dokument(m, "Z", ".", n, 0, Opis_Walutowy(n == 7 ? "4,2345" : "3.9871"));
        Zapis(m, w, 1, "W", "401", "33.33");
        Zapis(m, w, 2, "W", "401", "33.33");
        Zapis(m, w, 2, "M", "201/00001", "-66.66");
    }
    const auto pusty = Dokument(m, "Z", ".", 9, 0);
    Zapis(m, pusty, 1, "W", "", "5.00");  // no account

    // Each line through the one rule, the way the save adds it.
    std::map<std::pair<std::string, std::string>, Money> oczekiwane;
    {
        // The rule looks accounts up through sprawdzanie, so its queries are opened before the
        // first call and closed after the last. The expected sums must be computed before the run,
        // because the run deletes and alters lines.
        ASSERT_TRUE(sprawdzanie.Otworz_Zapytania(*baza));
        db::Transaction tr(*baza);
        auto c = tr.query("select z.KONTO, z.STRONA, z.KWOTA, d.TYPREJ, d.KONTOW, d.OPIS2 from FJ_ZAP3 z join FJ_DOK3 d "
                          "on d.NUMEWI = z.NUMEWI where z.KWOTA <> 0");
        while (c.next()) {
            const auto dok = registration::Dokument_Obrotow_Z(c[3].text(), c[4].text(), core::Drugi_Opis(c[5].text()));
            ASSERT_TRUE(dok);
            // A null account is treated as an empty one, and padding is trimmed, so that the keys
            // match those read from the turnover table.
            const std::string konto = c[0].is_null() ? std::string() : text::trim(c[0].text());
            // An empty result means the line has no share in the turnovers, and it then adds no
            // key at all.
            if (const auto u = registration::Udzial_W_Obrotach(sprawdzanie, *dok, c[1].text(), konto, c[2].money()))
                oczekiwane[{konto, c[1].text()}] += *u;
        }
        sprawdzanie.Zamknij_Zapytania();
    }
    ASSERT_EQ(Uruchom(m), Kontrola_Obrotow::Wynik::Zakonczona);
    std::map<std::pair<std::string, std::string>, Money> po;
    for (const auto& [konto, sumy] : Czytaj_Obroty()) {
        // A turnover row holds both sides even if only one was used. Zero sums are skipped so that
        // an unused side does not look like an extra entry.
        if (!sumy[2 * m].is_zero())
            po[{konto, "W"}] = sumy[2 * m];
        if (!sumy[2 * m + 1].is_zero())
            po[{konto, "M"}] = sumy[2 * m + 1];
    }
    // Expected sums that cancel out to zero are dropped for the same reason. The comparison then
    // catches missing as well as surplus sums.
    for (auto it = oczekiwane.begin(); it != oczekiwane.end();)
        it = it->second.is_zero() ? oczekiwane.erase(it) : std::next(it);
    EXPECT_EQ(po, oczekiwane);
    // The kinds the rule tells apart are all there.
    EXPECT_EQ(Obrot_Konta("101", m, 2), K("28.00"));   // own cash line twice, not the currency F
    EXPECT_FALSE(po.count({"130", "W"}));               // another register's line in journal F
    EXPECT_EQ(Obrot_Konta("401", m, 1), K("558.07"));  // 10.01 + 2 x 141.14 + 2 x 132.89
}

// Months 3 to 6 hold the same documents; months 3 and 5 are read by one reader in the run's own
// transaction, months 4 and 6 by four readers at once over ranges of evidence numbers. Months 3
// and 4 also hold a line whose document is gone, which sends the read through the documents.
TEST_F(Kontrola, ParallelReadersGiveWhatOneReaderGives)
{
    for (int m : {3, 4, 5, 6}) {
        for (int n = 1; n <= 30; ++n) {
            // Every seventh document is in a currency and every fifth is journal F; no number up
            // to 30 is both. Amounts run from 1.11 to 30.40 and all differ, so a document skipped
            // or read twice at the edge of a range changes a sum.
            const bool waluta = n % 7 == 0, f = n % 5 == 0;
            const auto d = Dokument(m, f ? "F" : "Z", f ? "101" : ".", n, f ? 1 : 0,
                                    waluta ? Opis_Walutowy("4,2345") : std::string());
            const std::string kwota = std::to_string(n) + "." + std::to_string(10 + n);
            Zapis(m, d, 1, "W", n % 3 ? "401" : "130", kwota.c_str());
            Zapis(m, d, 1, "M", n % 2 ? "101" : "201/00001", kwota.c_str());
            Zapis(m, d, 2, "V", "221", "1.00");
            if (n % 4 == 0)
                Zapis(m, d, 3, "W", "700", ("-" + kwota).c_str());
            if (n == 9)
                Zapis(m, d, 0, "W", "401", "99.00");  // position 0: deleted by the run
        }
        if (m <= 4)
            Zapis(m, 99999, 1, "W", "401", "40.00");  // no document 99999: beyond the last range
    }
    // The helper allows one document per reader, so thirty documents are enough to put all four
    // readers to work.
    ASSERT_EQ(Uruchom(3, 1), Kontrola_Obrotow::Wynik::Zakonczona);
    ASSERT_EQ(Uruchom(4, 4), Kontrola_Obrotow::Wynik::Zakonczona);
    ASSERT_EQ(Uruchom(5, 1), Kontrola_Obrotow::Wynik::Zakonczona);
    ASSERT_EQ(Uruchom(6, 4), Kontrola_Obrotow::Wynik::Zakonczona);
    int konta = 0;
    for (const auto& [konto, sumy] : Czytaj_Obroty()) {
        for (int m : {4, 5, 6}) {
            // Positions 6 and 7 are the debit and credit of month 3, the reference for the other
            // months. Months 5 and 6 have no orphan, so equality also shows that the orphan's
            // 40.00 was not counted.
            EXPECT_EQ(sumy[2 * m], sumy[6]) << konto << " " << m;
            EXPECT_EQ(sumy[2 * m + 1], sumy[7]) << konto << " " << m;
        }
        konta += !sumy[6].is_zero() || !sumy[7].is_zero();
    }
    // The five are 101, 130, 201/00001, 401 and 700. Without this count, four months of zeros
    // would also pass as equal.
    EXPECT_EQ(konta, 5);
    // Line counts are compared in pairs, because months 3 and 4 keep one line more: the orphan,
    // set to zero but not yet deleted.
    EXPECT_EQ(Linie(3), Linie(4));
    EXPECT_EQ(Linie(5), Linie(6));
    EXPECT_EQ(Linie(4, "NUMEWI = 99999 and KWOTA = 0"), 1);
}

TEST_F(Kontrola, AFailedReaderRollsTheRunBackAndNamesTheMonth)
{
    Obrot("401", {{{3, 1}, "5.00"}});
    const auto d = Dokument(3, "Z", ".", 1, 0);
    Zapis(3, d, 1, "W", "401", "10.00");
    Zapis(3, d, 2, "W", "401", "0.00");  // would be deleted
    Dokument(3, "Z", ".", 2, 0);  // three documents: three readers
    Dokument(3, "Z", ".", 3, 0);
    const Obroty przed = Czytaj_Obroty();
    // One reader and several readers are both tried, since the error reaches the run by different
    // paths: from its own transaction or from a parallel reader.
    for (int czytelnicy : {1, 3}) {
        SCOPED_TRACE(czytelnicy);
        skrypt.Wyczysc_Pokazane();
        EXPECT_EQ(Uruchom(3, czytelnicy,
                          [](int i) {
                              // Index 0 exists with one reader as well as with three, so the same
                              // hook fails both runs.
                              if (i == 0)
                                  throw db::DbError(db::ErrorKind::Other, "połączenie utracone");
                          }),
                  Kontrola_Obrotow::Wynik::Blad);
        ASSERT_EQ(skrypt.Pokazane().size(), 1u);
        EXPECT_EQ(skrypt.Pokazane()[0].tekst, "Nie można odczytać zapisów miesiąca 3 ... !!!\rpołączenie utracone");
        // The old 5.00 and both entry lines must still be there, which shows that the zeroing and
        // the deletion of the zero line were undone together.
        EXPECT_EQ(Czytaj_Obroty(), przed);
        EXPECT_EQ(Linie(3), 2);
    }
    // The same data then rebuilds without the hook: 10.00 replaces 5.00, so the failed runs left
    // nothing that blocks or distorts a later one.
    ASSERT_EQ(Uruchom(3, 3), Kontrola_Obrotow::Wynik::Zakonczona);
    EXPECT_EQ(Obrot_Konta("401", 3, 1), K("10.00"));
}

TEST_F(Kontrola, EmptyAndOrphanLinesAreCleanedUp)
{
    const auto d = Dokument(3, "Z", ".", 1, 0);
    Zapis(3, d, 1, "W", "401", "10.00");
    Zapis(3, d, 1, "M", "201/00001", "10.00");
    Zapis(3, d, 2, "W", "401", "0.00");
    Zapis(3, d, 0, "W", "401", "99.00");
    Zapis(3, 777, 1, "W", "401", "40.00");  // no document 777

    ASSERT_EQ(Uruchom(3), Kontrola_Obrotow::Wynik::Zakonczona);
    EXPECT_EQ(Obrot_Konta("401", 3, 1), K("10.00"));
    // Five lines become three: the zero line and the position 0 line are deleted, and the orphan's
    // 40.00 is set to 0. The debit of 401 is therefore 10.00, without the 99.00 or the 40.00.
    EXPECT_EQ(Linie(3, "KWOTA = 0"), 1);  // the orphan, neutralised
    EXPECT_EQ(Linie(3, "NUMEWI = 777 and KWOTA = 0"), 1);
    EXPECT_EQ(Linie(3, "NUMPOZ = 0"), 0);
    EXPECT_EQ(Linie(3), 3);

    // The orphan takes two runs to disappear. The first one only zeroes it; the second finds it as
    // an ordinary zero line and deletes it, leaving two lines and the same turnover.
    ASSERT_EQ(Uruchom(3), Kontrola_Obrotow::Wynik::Zakonczona);
    EXPECT_EQ(Linie(3, "NUMEWI = 777"), 0);
    EXPECT_EQ(Linie(3), 2);
    EXPECT_EQ(Obrot_Konta("401", 3, 1), K("10.00"));
}

TEST_F(Kontrola, ARateThatIsNotANumberStopsTheRunAndChangesNothing)
{
    Obrot("401", {{{3, 1}, "5.00"}});
    const auto a = Dokument(3, "Z", ".", 1, 0);
    Zapis(3, a, 1, "W", "401", "10.00");
    Zapis(3, a, 2, "W", "401", "0.00");  // would be deleted
    // The bad rate sits in the second document, after a valid one, so a partial result would be
    // visible if the run kept it.
    const auto b = Dokument(3, "Z", ".", 2, 0, Opis_Walutowy("4,2x"));
    Zapis(3, b, 1, "W", "700", "10.00");
    const Obroty przed = Czytaj_Obroty();

    EXPECT_EQ(Uruchom(3), Kontrola_Obrotow::Wynik::Blad);
    ASSERT_EQ(skrypt.Pokazane().size(), 1u);
    // The message must lead the user to the document: it gives the rate as written, the type, the
    // number and position as 2/0, and the month.
    EXPECT_EQ(skrypt.Pokazane()[0].tekst, "Niepoprawny kurs waluty [4,2x] w dokumencie Z 2/0 miesiąca 3 ... !!!");
    EXPECT_EQ(Czytaj_Obroty(), przed);
    EXPECT_EQ(Linie(3), 3);
    EXPECT_EQ(Linie(3, "KWOTA = 0"), 1);
    EXPECT_TRUE(skrypt.Dzwieki().empty());
    // The closing status must not appear, but earlier ones may, since the run had already started
    // when the rate was met.
    EXPECT_TRUE(std::find(statusy.begin(), statusy.end(), ledger::Status_Kontroli::Koniec) == statusy.end());
}

TEST_F(Kontrola, WithOtherProgramsConnectedNothingChanges)
{
    Bilans("401", "10.00", "0.00");
    const auto d = Dokument(3, "Z", ".", 1, 0);
    Zapis(3, d, 1, "W", "401", "10.00");
    Zapis(3, d, 2, "W", "401", "0.00");
    Inni_Uzytkownicy(true);
    // The opening balance and a month must both refuse. The turnover table stays empty even though
    // 401 has an opening line and an entry, and the zero line is not deleted.
    for (int miesiac : {0, 3}) {
        skrypt.Wyczysc_Pokazane();
        EXPECT_EQ(Uruchom(miesiac), Kontrola_Obrotow::Wynik::Odmowa);
        EXPECT_EQ(skrypt.Teksty(), std::vector<std::string>{std::string(core::Komunikat_Blokady)});
        EXPECT_TRUE(Czytaj_Obroty().empty());
        EXPECT_EQ(Linie(3), 2);
        EXPECT_TRUE(skrypt.Dzwieki().empty());
    }
    // Not even the first status was sent, so the refusal comes before any step of the work is
    // announced.
    EXPECT_TRUE(statusy.empty());
}

TEST_F(Kontrola, StatusTextsFollowEachOtherInOrder)
{
    namespace S = ledger::Status_Kontroli;
    // The full sequence is compared, so a missing, repeated or swapped text fails.
    struct Przypadek {
        int miesiac;
        std::vector<std::string_view> statusy;
    };
    const Przypadek przypadki[] = {
        {0, {S::BO_Zerowe_Kwoty, S::BO_Zerowanie, S::Koniec_Zerowania, S::BO_Tworzenie, S::BO_Koniec}},
        {3, {S::Zerowe_Kwoty, S::Zerowe_Pozycje, S::Zerowanie, S::Koniec_Zerowania, S::Tworzenie, S::Koniec}},
    };
    // The data holds no zero lines and no position 0 lines, yet the texts of those clean-up steps
    // are still expected: a step is announced whether or not it finds anything.
    Bilans("401", "10.00", "0.00");
    const auto d = Dokument(3, "Z", ".", 1, 0);
    Zapis(3, d, 1, "W", "401", "10.00");
    for (const auto& p : przypadki) {
        // The fixture collects texts across runs, so the list is emptied before each one.
        statusy.clear();
        ASSERT_EQ(Uruchom(p.miesiac), Kontrola_Obrotow::Wynik::Zakonczona);
        EXPECT_EQ(statusy, std::vector<std::string>(p.statusy.begin(), p.statusy.end())) << p.miesiac;
    }
}

}  // namespace
}  // namespace ledger_tests
