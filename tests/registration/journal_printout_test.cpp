// The journal printout, the journal summary and the counter-account summary, without a screen,
// over the books of journal_printout_fixture.
#include "journal_printout_fixture.h"

#include "core/print_service.h"
#include "platform/memtable/format.h"
#include "platform/text/text.h"
#include "registration/counter_account_summary.h"
#include "registration/journal_menu.h"
#include "registration/journal_printout.h"
#include "registration/journal_summary.h"
#include "registration/turnover_contribution.h"
#include "test_support.h"

#include <gtest/gtest.h>

using namespace registration;
namespace mt = platform::memtable;
namespace text = platform::text;
using platform::Money;

namespace {

// Opens journal S for March over fresh books. Tests that loop over cases with added documents
// build their own books instead, so that a document added for one case does not change the sums of
// the next.
class Dziennik_Wydruk : public ::testing::Test {
protected:
    void SetUp() override
    {
        tests::Ksiegi_Wydruku(k);
        tests::Otworz_Dziennik(k, lista, "S");
    }

    tests::Ksiegi k;
    tests::Skrypt skrypt;
    Lista_Dziennikow lista;
};

// A listing row as (datd, numd, poza, kwota, konwn, konma, konrv, opis), blanks left out.
std::string Wiersz(const mt::Table& t, int r)
{
    const auto row = t.row(r);
    // The amount is taken as displayed, so it brings its own comma: "1 000,00". A row that carries
    // just text has an empty amount, seen as two commas in a row, as in "6,4,1,,[FV]".
    std::string s = row.text("datd") + "," + row.text("numd") + "," + row.text("poza") + "," +
                    t.display_text(r, t.column_index("kwota"));
    // Debit, credit and VAT account, then the description. A skipped blank leaves no mark, so a
    // lone account does not tell its column.
    for (const char* pole : {"konwn", "konma", "konrv", "opis"}) {
        const std::string v = text::trim(row.text(pole));
        if (!v.empty())
            s += "," + v;
    }
    return s;
}

std::vector<std::string> Wiersze(const mt::Table& t)
{
    std::vector<std::string> out;
    for (int r = 0; r < t.count(); ++r)
        out.push_back(Wiersz(t, r));
    return out;
}

using V = std::vector<std::string>;

// Document 1 of the 5th. Position 1 joins its three entries in one row: debit 201/00001, credit
// 700, VAT 300/01. The description takes two rows, first type, number and date, then opis1 and the
// person who entered it.
const V kS1 = {"5,1,1,1 000,00,201/00001,700,300/01,[FV] FV/1/2024 z dnia 2024-03-05",
               "5,1,2,230,00,201/00001,221,300/00,Sprzedaż usług Zapisał -->Jan Nowak"};
// The only entry of document 4 has position 4, so the two description rows stand without amounts
// and the entry follows in a row of its own.
const V kS4 = {"6,4,1,,[FV] FV/4 z dnia 2024-03-06", "6,4,2,,Tylko VAT Zapisał -->Jan Nowak"};
const V kS2 = {"7,2,1,100,00,401,201/00002,[WZ] WZ/7 z dnia 2024-03-07", "7,2,2,,Korekta Zapisał -->Ewa Żak"};
const V kS3 = {"7,3,1,40,00,975,976,[PK] PK/3 z dnia 2024-03-07", "7,3,2,,Pozabilansowe Zapisał -->Jan Nowak"};
// Document 3 when off-balance accounts are not chosen: the amount and accounts go, the two
// description rows stay.
const V kS3_Puste = {"7,3,1,,[PK] PK/3 z dnia 2024-03-07", "7,3,2,,Pozabilansowe Zapisał -->Jan Nowak"};

V Razem(std::initializer_list<V> czesci)
{
    V out;
    for (const V& c : czesci)
        out.insert(out.end(), c.begin(), c.end());
    return out;
}

}  // namespace

// Checks rows and totals for the account boxes, the number range and a currency document. With
// both boxes the total is 1 000 + 230 + 50 + 100 + 40 = 1 420,00; balance accounts alone give 1
// 330,00 and off-balance ones 90,00. With neither box, the documents are still listed by their
// descriptions, with totals of 0,00.
TEST_F(Dziennik_Wydruk, ListingFollowsBoxesRangeAndCurrency)
{
    // The first flag chooses balance accounts, the second off-balance ones.
    const Wybor_Kont oba{true, true}, bil{true, false}, poza{false, true}, zadne{false, false};
    // Position 3 comes after both description rows are used up, so it has no description.
    const V s1_3 = {"5,1,3,50,00,975,976"};
    const V s1_puste = {"5,1,1,,[FV] FV/1/2024 z dnia 2024-03-05", "5,1,2,,Sprzedaż usług Zapisał -->Jan Nowak"};
    // The 23,00 of the "V" entry is shown when balance accounts are chosen, yet it is missing from
    // the totals: 1 420,00 does not contain it.
    const V s4_vat = Razem({kS4, {"6,4,4,23,00,300/01"}});
    const V s2_puste = {"7,2,1,,[WZ] WZ/7 z dnia 2024-03-07", "7,2,2,,Korekta Zapisał -->Ewa Żak"};
    // With balance accounts alone, 999 is shown and its partner 975 is dropped. The 5,00 therefore
    // raises just the debit total, to 1 335,00 against 1 330,00.
    const V s5 = {"8,5,1,5,00,999,[PK] PK/5 z dnia 2024-03-08", "8,5,2,,Zapisał -->Jan Nowak"};
    // The row shows the currency amount 100,00, but the totals take it at the rate: 1 420,00 + 100
    // x 4,25 = 1 845,00.
    const V s7 = {"9,7,1,100,00,401,201/00002,[PK] PK/7 z dnia 2024-03-09", "9,7,2,,Zapisał -->Jan Nowak"};
    struct Przypadek {
        const char* nazwa;
        // Null means the base books alone. Dodaj_S7 needs a lambda around it because a default
        // argument is not part of a function pointer's type.
        void (*dodaj)(tests::Ksiegi&);
        Wybor_Kont wybor;
        // The range as typed in the fields. "2" to "3" lists documents 2 and 3, 100 + 40 = 140,00.
        // A reversed range or empty fields list nothing and raise no error.
        const char *od, *do_;
        V wiersze;
        const char *wn, *ma;
    } przypadki[] = {
        {"both", nullptr, oba, "1", "99999", Razem({kS1, s1_3, s4_vat, kS2, kS3}), "1 420,00", "1 420,00"},
        {"balance", nullptr, bil, "1", "99999", Razem({kS1, s4_vat, kS2, kS3_Puste}), "1 330,00", "1 330,00"},
        {"off-balance", nullptr, poza, "1", "99999", Razem({s1_puste, s1_3, kS3}), "90,00", "90,00"},
        {"neither", nullptr, zadne, "1", "99999", Razem({s1_puste, kS4, s2_puste, kS3_Puste}), "0,00", "0,00"},
        {"range 2..3", nullptr, oba, "2", "3", Razem({kS2, kS3}), "140,00", "140,00"},
        {"range 5..1", nullptr, oba, "5", "1", {}, "0,00", "0,00"},
        {"empty fields", nullptr, oba, "", "", {}, "0,00", "0,00"},
        {"balance with S 5", tests::Dodaj_S5, bil, "1", "99999", Razem({kS1, s4_vat, kS2, kS3_Puste, s5}), "1 335,00",
         "1 330,00"},
        {"currency S 7", [](tests::Ksiegi& kk) { tests::Dodaj_S7(kk); }, oba, "1", "99999",
         Razem({kS1, s1_3, s4_vat, kS2, kS3, s7}), "1 845,00", "1 845,00"},
    };
    for (const auto& p : przypadki) {
        SCOPED_TRACE(p.nazwa);
        tests::Ksiegi kk;
        tests::Ksiegi_Wydruku(kk);
        Lista_Dziennikow l;
        tests::Otworz_Dziennik(kk, l, "S");
        if (p.dodaj)
            p.dodaj(kk);
        Wydruk_Dziennika w(kk.kontekst, l);
        w.Start(p.od, p.do_, p.wybor);
        EXPECT_EQ(Wiersze(w.Wykaz()), p.wiersze);
        EXPECT_EQ(mt::amount_text(w.Razem_Wn()), p.wn);
        EXPECT_EQ(mt::amount_text(w.Razem_Ma()), p.ma);
        // Start keeps the range and boxes it was given, even when the listing comes out empty.
        EXPECT_EQ(w.Numer_Od(), p.od);
        EXPECT_EQ(w.Wybor(), p.wybor);
    }
}

// A listing is complete or empty: when Start fails, neither rows nor totals may remain, whether
// they come from the failed call or from an earlier one.
TEST_F(Dziennik_Wydruk, BadRateOrFailedReadListsNothing)
{
    tests::Dodaj_S7(k, "4,2x");
    Wydruk_Dziennika w(k.kontekst, lista);
    try {
        w.Start("1", "99999", {true, true});
        ADD_FAILURE() << "bad rate accepted";
    } catch (const core::Blad& e) {
        // The message points at the document: month 3, journal S, number 7, position 0, and the
        // rate text as entered.
        EXPECT_EQ(std::string(e.what()), Komunikat_Zlego_Kursu(3, "S", 7, 0, "4,2x"));
    }
    // Documents 1 to 4 are dated earlier and could be listed, but none of them may be left behind.
    EXPECT_EQ(w.Wykaz().count(), 0);
    EXPECT_TRUE(w.Razem_Wn().is_zero());

    // A listing of an earlier Start goes too when a later read fails.
    k.Wykonaj("delete from FJ_DOK3 where NUMDOK = 7");
    w.Start("1", "99999", {true, true});
    // Without rows from a successful Start, the later check for an empty listing would prove
    // nothing.
    ASSERT_GT(w.Wykaz().count(), 0);
    // A copy of the real read, which the wrapper below still calls after Ustaw_Zrodlo has replaced
    // it.
    auto zrodlo = w.Zrodlo();
    w.Ustaw_Zrodlo([&](int m, const std::function<void()>& postep) -> std::vector<Dokument_Miesiaca> {
        int n = 0;
        // The failure is raised from the progress callback at its second call, so it strikes in
        // the middle of a real read and not before it.
        return zrodlo(m, [&] {
            if (++n == 2)
                throw platform::db::DbError(platform::db::ErrorKind::Other, "odczyt przerwany");
            if (postep)
                postep();
        });
    });
    EXPECT_ANY_THROW(w.Start("1", "99999", {true, true}));
    EXPECT_EQ(w.Wykaz().count(), 0);
    EXPECT_TRUE(w.Razem_Wn().is_zero());
    EXPECT_TRUE(w.Razem_Ma().is_zero());
}

// Checks what Drukuj hands to the report. The listing belongs to the working month, the cumulative
// turnovers to the accounting month. For 3/3 with both boxes, 310,00 from January and February
// plus 1 420,00 gives 1 730,00; balance accounts alone give 300 + 1 330 = 1 630,00.
TEST_F(Dziennik_Wydruk, PrintHandsTotalsAndCumulativeTurnovers)
{
    core::Wydruki_Do_Plikow wydruki(tests::fresh_folder("dziennik"));
    struct Przypadek {
        // In case 3/2 the listing is February's 210,00 while the turnovers still run to March. In
        // case 1/1 no month comes before January, so both cumulative labels are empty and their
        // amounts are 0,00, even though the listing has 100,00.
        int system, roboczy;
        Wybor_Kont wybor;
        const char *own, *np_opis, *np, *nk_opis, *nk, *ns_opis, *od;
    } przypadki[] = {
        {3, 3, {true, true}, "1 420,00", "obroty za Styczeń-Luty ", "310,00", "obroty za Styczeń-Marzec ", "1 730,00",
         "obroty za Marzec ", "Marzec  2024"},
        {3, 3, {true, false}, "1 330,00", "obroty za Styczeń-Luty ", "300,00", "obroty za Styczeń-Marzec ",
         "1 630,00", "obroty za Marzec ", "Marzec  2024"},
        {3, 2, {true, true}, "210,00", "obroty za Styczeń-Luty ", "310,00", "obroty za Styczeń-Marzec ", "1 730,00",
         "obroty za Marzec ", "Luty  2024"},
        {1, 1, {true, true}, "100,00", "", "0,00", "", "0,00", "obroty za Styczeń ", "Styczeń  2024"},
    };
    for (const auto& p : przypadki) {
        SCOPED_TRACE(std::to_string(p.system) + "/" + std::to_string(p.roboczy));
        k.stan.Miesiac_Ksiegowy = p.system;
        k.stan.Miesiac_Roboczy = p.roboczy;
        Wydruk_Dziennika w(k.kontekst, lista);
        w.Start("1", "99999", p.wybor);
        ASSERT_TRUE(w.Drukuj(false));
        // The turnovers are gathered from other months, and the working month must be the same
        // after printing.
        EXPECT_EQ(k.stan.Miesiac_Roboczy, p.roboczy);
        // Prints of earlier cases stay in the list, so the one just made is the last.
        const auto& wydruk = wydruki.Wydruki().back();
        EXPECT_EQ(wydruk.szablon, "RejeMN");
        const auto& par = wydruk.parametry;
        EXPECT_EQ(par.at("own"), p.own);
        EXPECT_EQ(par.at("oma"), p.own);
        EXPECT_EQ(par.at("npopis"), p.np_opis);
        EXPECT_EQ(par.at("npwn"), p.np);
        EXPECT_EQ(par.at("npma"), p.np);
        EXPECT_EQ(par.at("nkopis"), p.nk_opis);
        EXPECT_EQ(par.at("nkwn"), p.nk);
        EXPECT_EQ(par.at("nkma"), p.nk);
        EXPECT_EQ(par.at("nsopis"), p.ns_opis);
        EXPECT_EQ(par.at("od"), p.od);
        EXPECT_EQ(par.at("kto"), "Dziennik Sprzedaży");
        EXPECT_EQ(par.at("firma"), "Jednostka Testowa");
        const std::string t = wydruki.Ostatni_Tekst();
        EXPECT_NE(t.find("Razem [WN] " + std::string(p.own) + "   Razem [MA] " + p.own), std::string::npos) << t;
        // Without cumulative turnovers the text is expected to hold a plain zero amount instead.
        EXPECT_NE(t.find(std::string(p.nk_opis).empty() ? "[WN] 0,00" : std::string("[WN] ") + p.nk),
                  std::string::npos)
            << t;
    }

    // Each document printed as a group: a blank line closes it, and its date and number stand
    // on its first row only.
    k.stan.Miesiac_Ksiegowy = 3;
    // The last case left both months at January; the text checks below need March again.
    k.stan.Miesiac_Roboczy = 3;
    Wydruk_Dziennika w(k.kontekst, lista);
    w.Start("1", "99999", {true, true});
    // The boxes changed after "&Start" do not change what is printed.
    ASSERT_TRUE(w.Drukuj(false));
    const std::string t = wydruki.Ostatni_Tekst();
    EXPECT_NE(t.find("\n   7      2" + std::string(9, ' ') + "100,00 401"), std::string::npos) << t;
    // The second row of document 2 is blank for its first 105 columns, then comes the empty line
    // that closes the group, and document 3 starts with its own date and number.
    EXPECT_NE(t.find("\n" + std::string(105, ' ') + "Korekta Zapisał -->Ewa Żak\n\n   7      3"), std::string::npos)
        << t;
    EXPECT_EQ(wydruki.Wydruki().back().parametry.at("nkwn"), "1 730,00");

    // The template depends on the flag and on the journal. Journal S prints RejeMN without the
    // flag and RejeM1 in portrait with it; journal F without the flag prints RejeM in landscape.
    ASSERT_TRUE(w.Drukuj(true));
    EXPECT_EQ(wydruki.Wydruki().back().szablon, "RejeM1");
    EXPECT_EQ(wydruki.Wydruki().back().orientacja, platform::report::Orientation::Portrait);
    tests::Otworz_Dziennik(k, lista, "F", "130");
    Wydruk_Dziennika f(k.kontekst, lista);
    f.Start("1", "99999", {true, true});
    ASSERT_TRUE(f.Drukuj(false));
    EXPECT_EQ(wydruki.Wydruki().back().szablon, "RejeM");
    EXPECT_EQ(wydruki.Wydruki().back().orientacja, platform::report::Orientation::Landscape);
}

// A failure while the earlier months are summed must stop the print before anything is written,
// and it is shown as a database error and not thrown at the caller.
TEST_F(Dziennik_Wydruk, FailedCumulativePassPrintsNothingAndRestoresTheMonth)
{
    core::Wydruki_Do_Plikow wydruki(tests::fresh_folder("dziennik_blad"));
    Wydruk_Dziennika w(k.kontekst, lista);
    w.Start("1", "99999", {true, true});
    // Dropped after Start, so the March listing is already complete and it is the pass over
    // February that fails.
    k.Wykonaj("drop table FJ_ZAP2");
    EXPECT_FALSE(w.Drukuj(false));
    EXPECT_TRUE(wydruki.Wydruki().empty());
    EXPECT_EQ(k.stan.Miesiac_Roboczy, 3);
    ASSERT_EQ(skrypt.Pokazane().size(), 1u);
    EXPECT_EQ(skrypt.Pokazane()[0].rodzaj, core::Rodzaj_Komunikatu::Blad_Bazy);
    skrypt.Wyczysc_Pokazane();
}

// Fixes the column at which the month begins in each title, which differs between the menu, the
// printout and the summary.
TEST_F(Dziennik_Wydruk, JournalTitles)
{
    EXPECT_EQ(Tytul_Dziennika(k.stan, lista), "Dziennik Sprzedaży");
    EXPECT_EQ(Tytul_Menu_Dziennika(k.stan, lista), text::pad("Dziennik Sprzedaży", 50) + "Marzec 2024");
    Wydruk_Dziennika s(k.kontekst, lista);
    EXPECT_EQ(s.Tytul({true, true}), text::pad("Dziennik Sprzedaży", 70) + "Marzec 2024");
    // The account kind is named when a single box is set; with both set, the title above has no
    // such addition.
    EXPECT_EQ(s.Tytul({true, false}), text::pad("Dziennik Sprzedaży  Konta Bilansowe", 70) + "Marzec 2024");
    EXPECT_EQ(Zestawienie_Zbiorcze(k.kontekst, lista).Tytul(), text::pad("Dziennik Sprzedaży", 55) + " Marzec 2024");

    tests::Otworz_Dziennik(k, lista, "F", "130");
    // The account is padded to 25 characters before the name: "130" and 22 spaces.
    const std::string f = "Dziennik Finansowy  130" + std::string(22, ' ') + "-Rachunek bieżący";
    EXPECT_EQ(Tytul_Dziennika(k.stan, lista), f);
    // This title has 62 characters, more than the 60 columns before the month, hence text::fit
    // where the shorter S title uses text::pad.
    EXPECT_EQ(Tytul_Menu_Dziennika(k.stan, lista), text::fit(f, 60) + "Marzec 2024");
    // The summary title carries the account without its name, so the month starts much further
    // left.
    EXPECT_EQ(Zestawienie_Zbiorcze(k.kontekst, lista).Tytul(),
              "Dziennik Finansowy  130" + std::string(18, ' ') + "Marzec 2024");
    EXPECT_EQ(Wydruk_Dziennika(k.kontekst, lista).Tytul({false, true}),
              text::pad(f + "  Konta Pozabilansowe", 85) + "Marzec 2024");

    // An unknown journal letter gives an empty title, without even the month.
    k.stan.Typ_Dziennika = "X";
    EXPECT_EQ(Tytul_Dziennika(k.stan, lista), "");
    EXPECT_EQ(Wydruk_Dziennika(k.kontekst, lista).Tytul({true, true}), "");
}

// ---------------------------------------------------------------------------------------------
// Journal summary

namespace {

// Rows as "key: debit / credit" with amounts in the amount form.
V Zestawienie(const mt::Table& t)
{
    V out;
    for (int r = 0; r < t.count(); ++r) {
        const auto row = t.row(r);
        // std::get throws when the cell holds something other than Money, so a missing amount
        // fails the test instead of reading as zero.
        out.push_back(text::trim(row.text("konto")) + ": " + mt::amount_text(std::get<Money>(row.value("kwown"))) + " / " +
                      mt::amount_text(std::get<Money>(row.value("kwoma"))));
    }
    return out;
}

}  // namespace

// The mask sets both the filter and the length of the key: "*" accepts any character, another
// character must match, and accounts are cut to the mask's length and added up. "2*" gives 20 with
// 1 230,00 / 100,00 and 22 with 0,00 / 230,00, while "2" joins them into 1 230,00 / 330,00. A
// blank mask puts all chosen accounts under one empty key. The VAT entries on 300/01 and 300/00
// appear in no row.
TEST_F(Dziennik_Wydruk, SummaryPerAccountOrPrefix)
{
    struct Przypadek {
        const char* nazwa;
        void (*dodaj)(tests::Ksiegi&);
        const char* wzorzec;
        // False sums balance accounts, true off-balance ones. The total row covers just the rows
        // shown, so its sides may differ: document S 6 adds 7,00 credit on 401 while 888 is left
        // out, giving 1 330,00 / 1 337,00. S 7 counts at its rate: 201/00002 has 100 + 425 =
        // 525,00.
        bool poza;
        V wiersze;
    } przypadki[] = {
        {"full accounts", nullptr, "*************************", false,
         {"201/00001: 1 230,00 / 0,00", "201/00002: 0,00 / 100,00", "221: 0,00 / 230,00", "401: 100,00 / 0,00",
          "700: 0,00 / 1 000,00", "R A Z E M: 1 330,00 / 1 330,00"}},
        {"2", nullptr, "2", false, {"2: 1 230,00 / 330,00", "R A Z E M: 1 230,00 / 330,00"}},
        {"2*", nullptr, "2*", false, {"20: 1 230,00 / 100,00", "22: 0,00 / 230,00", "R A Z E M: 1 230,00 / 330,00"}},
        {"*", nullptr, "*", false,
         {"2: 1 230,00 / 330,00", "4: 100,00 / 0,00", "7: 0,00 / 1 000,00", "R A Z E M: 1 330,00 / 1 330,00"}},
        {"empty mask", nullptr, "  ", false, {": 1 330,00 / 1 330,00", "R A Z E M: 1 330,00 / 1 330,00"}},
        {"off-balance", nullptr, "*************************", true,
         {"975: 90,00 / 0,00", "976: 0,00 / 90,00", "R A Z E M: 90,00 / 90,00"}},
        {"S 5 off-balance", tests::Dodaj_S5, "*************************", true,
         {"975: 90,00 / 5,00", "976: 0,00 / 90,00", "R A Z E M: 90,00 / 95,00"}},
        {"S 6 balance", tests::Dodaj_S6, "***", false,
         {"201: 1 230,00 / 100,00", "221: 0,00 / 230,00", "401: 100,00 / 7,00", "700: 0,00 / 1 000,00",
          "R A Z E M: 1 330,00 / 1 337,00"}},
        {"S 7 balance", [](tests::Ksiegi& kk) { tests::Dodaj_S7(kk); }, "*************************", false,
         {"201/00001: 1 230,00 / 0,00", "201/00002: 0,00 / 525,00", "221: 0,00 / 230,00", "401: 525,00 / 0,00",
          "700: 0,00 / 1 000,00", "R A Z E M: 1 755,00 / 1 755,00"}},
    };
    for (const auto& p : przypadki) {
        SCOPED_TRACE(p.nazwa);
        tests::Ksiegi kk;
        tests::Ksiegi_Wydruku(kk);
        Lista_Dziennikow l;
        tests::Otworz_Dziennik(kk, l, "S");
        if (p.dodaj)
            p.dodaj(kk);
        Zestawienie_Zbiorcze z(kk.kontekst, l);
        z.Start(p.wzorzec, p.poza);
        EXPECT_EQ(Zestawienie(z.Tabela()), p.wiersze);
    }
}

// An empty month is not a failure: it leaves a total row of zeros, while a failed read leaves no
// rows at all.
TEST_F(Dziennik_Wydruk, SummaryOfAnEmptyMonthFailureAndPrint)
{
    k.stan.Miesiac_Roboczy = 4;
    Zestawienie_Zbiorcze z(k.kontekst, lista);
    z.Start("*", false);
    EXPECT_EQ(Zestawienie(z.Tabela()), (V{"R A Z E M: 0,00 / 0,00"}));

    k.stan.Miesiac_Roboczy = 3;
    z.Ustaw_Zrodlo([](int, const std::function<void()>&) -> std::vector<Dokument_Miesiaca> {
        throw platform::db::DbError(platform::db::ErrorKind::Other, "odczyt przerwany");
    });
    EXPECT_ANY_THROW(z.Start("*", false));
    // The total row of the April summary must go too, so the count is 0 and not 1.
    EXPECT_EQ(z.Tabela().count(), 0);

    core::Wydruki_Do_Plikow wydruki(tests::fresh_folder("zestawienie"));
    for (const bool poza : {false, true}) {
        Zestawienie_Zbiorcze d(k.kontekst, lista);
        d.Start("*************************", poza);
        // The same flag is given to Start and Drukuj, so that the template fits the kind of
        // accounts summed.
        ASSERT_TRUE(d.Drukuj(poza));
        EXPECT_EQ(wydruki.Wydruki().back().szablon, poza ? "RejeZ" : "RejeZ1");
        EXPECT_EQ(wydruki.Wydruki().back().parametry.at("od"), "Marzec  2024");
        EXPECT_EQ(wydruki.Wydruki().back().parametry.at("kto"), "Dziennik Sprzedaży");
        // A zero debit prints as blanks, so just spaces lie between the account and its credit.
        // Amounts are aligned to the right: 3 + 51 + 5 and 3 + 50 + 6 both end at column 59.
        const std::string t = wydruki.Ostatni_Tekst();
        if (poza)
            EXPECT_NE(t.find("\n976" + std::string(51, ' ') + "90,00\n"), std::string::npos) << t;
        else
            EXPECT_NE(t.find("\n221" + std::string(50, ' ') + "230,00\n"), std::string::npos) << t;
    }
}

// ---------------------------------------------------------------------------------------------
// Counter-account summary

namespace {

// Turns the rows into "number account debit/credit counter-account". The closing row has number
// 999 and no accounts, so it reads "999 620,00/800,00".
V Zbiorowka(const mt::Table& t)
{
    V out;
    for (int r = 0; r < t.count(); ++r) {
        const auto row = t.row(r);
        const std::string konto = text::trim(row.text("konto"));
        std::string s = row.text("lp") + (konto.empty() ? "" : " " + konto) + " " +
                        mt::amount_text(std::get<Money>(row.value("kwown"))) + "/" + mt::amount_text(std::get<Money>(row.value("kwoma")));
        if (!text::trim(row.text("kontoP")).empty())
            s += " " + text::trim(row.text("kontoP"));
        out.push_back(text::trim(s));
    }
    return out;
}

}  // namespace

// The summary is built from the listing of Wydruk_Dziennika, so Start has to come first. Amounts
// are seen from the side of account 130, with the account opposite at the end of the row.
TEST_F(Dziennik_Wydruk, CounterAccountSummaryOfTheListedStatements)
{
    tests::Dodaj_Wyciagi(k);
    tests::Otworz_Dziennik(k, lista, "F", "130");
    // In row 1 both accounts belong to the 130 group, so its 500,00 counts on both sides. The
    // totals of statement 5 are therefore 500 + 120 = 620,00 debit and 500 + 300 = 800,00 credit;
    // adding statement 6 raises the credit to 880,00.
    const V piec = {"1 130-02 500,00/500,00 130-01", "2 130 0,00/300,00 401", "3 130 120,00/0,00 201/00001"};
    struct Przypadek {
        const char *od, *do_;
        V wiersze;
        // One statement is titled with its date, a range with both numbers and no date. Statement
        // 9 has no documents to take a date from, so the title ends after the number.
        const char* tytul;
    } przypadki[] = {
        {"5", "5", Razem({piec, {"999 620,00/800,00"}}),
         "Zestawienie Zbiorcze 130 WB Nr 5     z dnia 12-03-2024"},
        {"5", "6", Razem({piec, {"4 130 0,00/80,00 401", "999 620,00/880,00"}}),
         "Zestawienie Zbiorcze 130 od WB Nr 5 do WB Nr 6"},
        {"9", "9", {"999 0,00/0,00"}, "Zestawienie Zbiorcze 130 WB Nr 9 "},
    };
    for (const auto& p : przypadki) {
        SCOPED_TRACE(std::string(p.od) + ".." + p.do_);
        Wydruk_Dziennika w(k.kontekst, lista);
        w.Start(p.od, p.do_, {true, true});
        // Moves off the first row, so a build that left the listing at its start or end would be
        // noticed. An empty listing has no row 1 to go to.
        if (w.Wykaz().count() > 1)
            w.Wykaz().move_to(1);
        const int przed = w.Wykaz().position();
        Zestawienie_Kont_Przeciwstawnych z(k.kontekst, lista, w);
        z.Buduj_Zbiorowke();
        z.Buduj_Zbiorowke();  // later activations build nothing again
        EXPECT_EQ(Zbiorowka(z.Tabela()), p.wiersze);
        EXPECT_EQ(z.Tytul(), p.tytul);
        // The listing is shared with its owner, so building the summary must leave its current row
        // where it was.
        EXPECT_EQ(w.Wykaz().position(), przed);
    }

    core::Wydruki_Do_Plikow wydruki(tests::fresh_folder("zbiorowka"));
    Wydruk_Dziennika w(k.kontekst, lista);
    w.Start("5", "5", {true, true});
    Zestawienie_Kont_Przeciwstawnych z(k.kontekst, lista, w);
    z.Buduj_Zbiorowke();
    ASSERT_TRUE(z.Drukuj());
    const auto& par = wydruki.Wydruki().back().parametry;
    EXPECT_EQ(wydruki.Wydruki().back().szablon, "Reje130");
    // The report gets the statement part of the title by itself, without the leading words and the
    // account.
    EXPECT_EQ(par.at("wb"), "WB Nr 5     z dnia 12-03-2024");
    EXPECT_EQ(par.at("kto"), "Dziennik Finansowy  130" + std::string(22, ' ') + "-Rachunek bieżący");
    const std::string t = wydruki.Ostatni_Tekst();
    // The row numbered 999 is printed as RAZEM, with no number.
    EXPECT_NE(t.find("\n      RAZEM" + std::string(31, ' ') + "620,00" + std::string(11, ' ') + "800,00\n"),
              std::string::npos)
        << t;
    // The zero debit of row 2 is printed as blanks, as in the other summary.
    EXPECT_NE(t.find("\n    2 130" + std::string(50, ' ') + "300,00 401\n"), std::string::npos) << t;
}
