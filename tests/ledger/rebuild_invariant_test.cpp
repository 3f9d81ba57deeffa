// The turnover invariant end to end: a small random year posted through the save (new documents,
// corrections of account, amount and rate, deletions), then rebuilt month by month. The rebuild of
// a clean year changes nothing; the rebuild of a corrupted one restores it exactly; and the cards
// add up to the trial balance's cumulative turnovers.
#include "ledger/analytic_card.h"
#include "ledger/card_listing.h"
#include "ledger/trial_balance.h"
#include "ledger/turnover_rebuild.h"

#include "books_checker.h"
#include "ledger_fixture.h"
#include "platform/text/text.h"

#include <deque>
#include <random>
#include <set>
#include <tuple>

namespace ledger_tests {
namespace {

namespace db = platform::db;
namespace text = platform::text;
using platform::Money;
using registration::Wynik_Zapisu;


// What one save was given, kept so that Rok can post the same document again as a correction. The
// lines hold only pointers, so a Dokument is usable no longer than the fixture whose teksty owns
// the strings.
struct Dokument {
    int miesiac;
    std::string litera, kontow;
    int numdok, numpoz;
    std::vector<Linia> linie;
    std::string opis2;
};

// Rok fills the books, Odbuduj_Rok rebuilds them, and Zapisy and Porownaj compare states. Every
// random choice here draws from the one generator los, so adding, removing or reordering a draw
// changes the whole year that a given seed produces.
class Niezmiennik : public Baza_Ksiegi {
protected:
    void SetUp() override
    {
        Baza_Ksiegi::SetUp();
        Konto("101", "Kasa", "B", "Z");
        Konto("130", "Rachunek bieżący", "B", "Z");
        // The trailing 1 here and the 2 of account 140 are the first argument of the Uklad rows
        // below. Those rows supply the parts 01 and 02 of 131/01, 131/02, 140/01 and 140/02, which
        // Nowy posts on.
        Konto("131", "Rachunki pomocnicze", "B", "A", 1);
        Konto("139", "Inne rachunki", "B", "N");
        Konto("140", "Środki w drodze", "B", "N", 2);
        Konto("201", "Rozrachunki", "R", "N");
        Konto("221", "Rozrachunki VAT", "B", "N");
        Konto("400", "Koszty", "B", "N");
        Konto("401", "Zużycie", "B", "N");
        Konto("402", "Usługi", "B", "N");
        Konto("700", "Przychody", "B", "N");
        Konto("750", "Przychody finansowe", "B", "N");
        Konto("909", "Pozabilansowe", "P", "N");
        Uklad(1, 1, "Rachunek 01");
        Uklad(1, 2, "Rachunek 02");
        Uklad(2, 1, "Pozycja 01");
        Uklad(2, 2, "Pozycja 02");
        // The positions count from 1 within the account text: in "400-75-4010-01" the 75 starts at
        // 5, the 4010 at 8 and the 01 at 13. The FJ_BWYD row below holds exactly these three
        // parts, so keep both in step with the account in Nowy.
        Wykonaj(*baza, "insert into FJ_STRU (KONTO, PO_ROZ, PO_PAR, PO_POZ, PO_KRE, TYPS, DLUG) "
                       "values ('400', 5, 8, 13, 0, 'W', 0)");
        Wykonaj(*baza, "insert into FJ_BWYD (ROZDZ, PARAG, ANAL, NAZWA1, NAZWA2) values ('75', '4010', '01', 'A', 'B')");
        for (const char* k : {"201/00001", "201/00002", "201/00003"})
            Kontrahent(k, std::string("Kontrahent ") + k);
    }

    std::string Losuj(const std::vector<std::string>& z)
    {
        // The list must not be empty: size() - 1 is unsigned and would wrap round to a huge upper
        // bound.
        return z[std::uniform_int_distribution<std::size_t>(0, z.size() - 1)(los)];
    }
    // Both ends are included, so Liczba_Z(0, 7) == 0 is true one time in eight.
    int Liczba_Z(int od, int do_) { return std::uniform_int_distribution<int>(od, do_)(los); }
    std::string Kwota()
    {
        // Drawn from 0.01 to 999.99 and never 0, so a zero amount cannot come from a generated
        // line. One in eight is negative: 12345 gives "123.45" or "-123.45".
        const Money m = Money::from_hundredths(Liczba_Z(1, 99999));
        return (Liczba_Z(0, 7) == 0 ? -m : m).two_decimals();
    }
    std::string Kurs()
    {
        // Two draws in six give a rate, one written with a comma and one with a dot; the first
        // test later counts documents of both spellings. The other four leave the description
        // empty.
        switch (Liczba_Z(0, 5)) {
        case 0: return Opis_Walutowy("4,2345");
        case 1: return Opis_Walutowy("3.9871");
        default: return {};
        }
    }

    // Keeps the texts of the generated lines alive for the save's Linia.
    std::vector<Linia> Linie(const std::vector<std::array<std::string, 4>>& l)
    {
        std::vector<Linia> wynik;
        for (const auto& a : l) {
            teksty.push_back(a);
            // The pointers must come from the stored copy, not from a, whose strings die with the
            // caller's vector.
            const auto& t = teksty.back();
            wynik.push_back({t[0].c_str(), t[1].c_str(), t[2].c_str(), t[3].c_str()});
        }
        return wynik;
    }

    // Builds a document without posting it. The number has to be unique within its month as far as
    // journal and leading account repeat; Rok simply counts from 1 in each month.
    Dokument Nowy(int miesiac, int numer)
    {
        static const std::vector<std::string> litery = {"F", "S", "H", "Z", "U", "R", "P", "D", "I"};
        static const std::vector<std::string> wiodace = {"101", "130", "131/01", "131/02"};
        static const std::vector<std::string> konta = {"201/00001", "201/00002", "201/00003", "400-75-4010-01",
                                                       "401",       "402",       "700",       "750",
                                                       "909",       "139",       "140/01",    "140/02"};
        static const std::vector<std::string> rejestry = {"101", "130", "131/01", "131/02", "139", "140/01"};
        Dokument d;
        d.miesiac = miesiac;
        // The counter runs on across months. With at least 36 documents in a year, each of the
        // nine journals comes up at least four times whatever the seed.
        d.litera = litery[std::size_t(kolejny++) % litery.size()];  // every journal, in turn
        d.kontow = d.litera == "F" ? Losuj(wiodace) : ".";
        d.numdok = numer;
        d.numpoz = d.litera == "F" ? 1 : 0;
        d.opis2 = Kurs();
        std::vector<std::array<std::string, 4>> l;
        const int ile = Liczba_Z(1, 3);
        for (int i = 0; i < ile; ++i) {
            std::string wn = Losuj(konta), ma = Losuj(konta);
            // None of the leading accounts is in konta, so after the first assignment exactly one
            // side equals d.kontow and the comparison finds the other one. With leading account
            // 130 put on ma, wn differs from it and receives druga. Since druga may come from
            // rejestry, both sides can end up as the same account.
            if (d.litera == "F") {
                // A financial document posts on its leading account, often against another register.
                const std::string druga = Liczba_Z(0, 1) ? Losuj(rejestry) : Losuj(konta);
                (Liczba_Z(0, 1) ? wn : ma) = d.kontow;
                (wn == d.kontow ? ma : wn) = druga;
            }
            // One line in four carries a VAT account, which gives the year the side 'V' entries
            // that the first test requires. The braces evaluate left to right, so the amount is
            // drawn before the VAT choice on every compiler.
            l.push_back({Kwota(), wn, ma, Liczba_Z(0, 3) == 0 ? "221/01" : ""});
        }
        d.linie = Linie(l);
        return d;
    }

    // Returns void because ASSERT_EQ needs it. The assertion leaves only this function, so callers
    // wrap the call in ASSERT_NO_FATAL_FAILURE to stop as well.
    void Zapisz(const Dokument& d, bool poprawka)
    {
        const auto r = poprawka ? Popraw(d.miesiac, d.litera, d.kontow, d.numdok, d.numpoz, d.linie, d.opis2)
                                : Zaksieguj(d.miesiac, d.litera, d.kontow, d.numdok, d.numpoz, d.linie, d.opis2);
        ASSERT_EQ(r.wynik, Wynik_Zapisu::Zapisany) << r.komunikat << " (" << d.litera << " " << d.numdok << ")";
    }

    // The year: documents of every month, then corrections and deletions.
    void Rok()
    {
        std::vector<Dokument> dokumenty;
        // The inner bound is drawn again at every test of n. Numbers 1 to 3 always pass, 4 passes
        // on a draw of 4 or more, and 7 can never pass, so a month gets 3 to 6 documents.
        for (int m = 1; m <= 12; ++m)
            for (int n = 1; n <= Liczba_Z(3, 6); ++n) {
                dokumenty.push_back(Nowy(m, n));
                ASSERT_NO_FATAL_FAILURE(Zapisz(dokumenty.back(), false));
            }
        // Transfers between a "Z" and an "A" register, posted in both journals.
        const auto p1 = Linie({{"1500.00", "131/01", "101", ""}});
        const auto p2 = Linie({{"1500.00", "131/01", "101", ""}});
        // Number 900 keeps clear of the generated numbers, which stop at 6. The pair has the same
        // line and differs only in the leading account, once 101 and once 131/01.
        dokumenty.push_back({4, "F", "101", 900, 1, p1, {}});
        ASSERT_NO_FATAL_FAILURE(Zapisz(dokumenty.back(), false));
        dokumenty.push_back({4, "F", "131/01", 900, 1, p2, {}});
        ASSERT_NO_FATAL_FAILURE(Zapisz(dokumenty.back(), false));

        // Each kind of correction takes about a sixth of the documents and half stay as posted.
        // The loop works by reference, so d keeps describing what was saved last.
        for (Dokument& d : dokumenty) {
            switch (Liczba_Z(0, 5)) {
            case 0: {  // another account and amount on the first line
                auto l = d.linie;
                std::vector<std::array<std::string, 4>> nowe;
                for (const Linia& x : l)
                    nowe.push_back({x.kwota, x.wn, x.ma, x.vat});
                nowe[0][0] = Kwota();
                // Columns are 0 amount, 1 wn, 2 ma, 3 VAT. A financial document must keep its
                // leading account, so the opposite side changes: with leading account 101 on wn,
                // column 2 becomes "402"; with 101 on ma, column 1 does.
                nowe[0][d.litera == "F" && nowe[0][1] == d.kontow ? 2 : 1] = "402";
                d.linie = Linie(nowe);
                ASSERT_NO_FATAL_FAILURE(Zapisz(d, true));
                ++poprawki["konto i kwota"];
                break;
            }
            case 1:  // another rate
                // Switches the rate: a document that had one loses it, and one without gets 4.10,
                // so the correction always changes the description.
                d.opis2 = d.opis2.empty() ? Opis_Walutowy("4.10") : std::string();
                ASSERT_NO_FATAL_FAILURE(Zapisz(d, true));
                ++poprawki["kurs"];
                break;
            case 2:  // deleted: every amount 0
                d.linie.clear();
                ASSERT_NO_FATAL_FAILURE(Zapisz(d, true));
                ++poprawki["usunięcie"];
                break;
            default:
                break;
            }
        }
        // The opening balance, with its columns as the opening-balance window leaves them.
        Bilans("401", "120.00", "0.00");
        Bilans("401", "0.00", "20.00");
        Bilans("201/00002", "0.00", "75.50");
        Bilans("101", "300.00", "0.00");
        Bilans("131/02", "44.00", "0.00");
        // Sums per account of the Bilans rows above, worked out by hand: the two rows of 401
        // become the single pair 120.00 and 20.00. Change both together, or the month 0 rebuild
        // will no longer leave a clean year unchanged.
        for (const auto& [konto, wn, ma] : {std::tuple{"401", "120.00", "20.00"}, std::tuple{"201/00002", "0.00", "75.50"},
                                            std::tuple{"101", "300.00", "0.00"}, std::tuple{"131/02", "44.00", "0.00"}}) {
            const std::string klucz = text::fit(konto, 25);
            // An account that no document touched may have no turnover row yet, and the update
            // below would then change nothing.
            if (Liczba(*baza, "select count(*) from FJ_OBR where KONTO = ?", {klucz}) == 0)
                Wykonaj(*baza, "insert into FJ_OBR (KONTO) values (?)", {klucz});
            Wykonaj(*baza, "update FJ_OBR set SUMOB01 = ?, SUMOB02 = ? where KONTO = ?", {K(wn), K(ma), klucz});
        }
    }

    // Month 0 is the opening balance, so it takes thirteen runs to cover every column pair. The
    // first month that does not finish ends the loop.
    void Odbuduj_Rok()
    {
        ledger::Kontrola_Obrotow kontrola(*kontekst);
        for (int m = 0; m <= 12; ++m)
            ASSERT_EQ(kontrola.Start(m), ledger::Kontrola_Obrotow::Wynik::Zakonczona) << "month " << m;
    }

    // The entries of the year: count, lines of amount 0 and the sum of amounts.
    std::string Zapisy()
    {
        // One group per month: 14 entries, 2 of them with amount 0, read "14/2 ". A deleted line
        // changes the first number, a zeroed one the second.
        std::string s;
        for (int m = 1; m <= 12; ++m)
            s += std::to_string(Liczba(*baza, "select count(*) from FJ_ZAP" + std::to_string(m))) + "/" +
                 std::to_string(Liczba(*baza, "select count(*) from FJ_ZAP" + std::to_string(m) + " where KWOTA = 0")) +
                 " ";
        return s;
    }

    // Compares by amounts rather than by rows: an account missing on one side counts as 26 zeros.
    // A row of zeros left behind for an account that had none before is therefore no difference.
    static void Porownaj(const Obroty& a, const Obroty& b)
    {
        std::set<std::string> konta;
        for (const auto& [k, v] : a)
            konta.insert(k);
        for (const auto& [k, v] : b)
            konta.insert(k);
        for (const std::string& k : konta) {
            const std::array<Money, 26> zero{};
            const auto& x = a.count(k) ? a.at(k) : zero;
            const auto& y = b.count(k) ? b.at(k) : zero;
            // Index 13 is reported as month 6, side 2.
            for (std::size_t i = 0; i < 26; ++i)
                EXPECT_EQ(x[i], y[i]) << "account " << k << ", month " << i / 2 << ", side " << i % 2 + 1;
        }
    }

    // MOXU_TEST_SEED repeats a run; a failure prints the seed.
    const std::uint64_t ziarno = checker::Ziarno_Testu();
    // Members are initialised in the order declared, so ziarno has to stay above los. Only the low
    // 32 bits of the seed reach the generator.
    std::mt19937 los{std::uint32_t(ziarno)};
    int kolejny = 0;
    std::map<std::string, int> poprawki;
    // A deque, because push_back leaves the existing elements where they are. A vector would move
    // them when it grows, and the pointers in earlier documents would dangle.
    std::deque<std::array<std::string, 4>> teksty;
};

TEST_F(Niezmiennik, RebuildingTheYearRestoresTheTurnoversOfTheSave)
{
    SCOPED_TRACE(checker::Opis_Ziarna(ziarno));
    ASSERT_NO_FATAL_FAILURE(Rok());
    // The year holds what the invariant has to survive.
    std::map<std::string, std::int64_t> ile;
    // The += creates a key even when it adds 0, so a feature that the year lacks shows up below as
    // a failed count instead of being passed over.
    for (int m = 1; m <= 12; ++m) {
        const std::string dok = "FJ_DOK" + std::to_string(m), zap = "FJ_ZAP" + std::to_string(m);
        for (const char* l : {"F", "S", "H", "Z", "U", "R", "P", "D", "I"})
            ile[l] += Liczba(*baza, "select count(*) from " + dok + " where TYPREJ = ?", {l});
        ile["kurs ,"] += Liczba(*baza, "select count(*) from " + dok + " where OPIS2 starting with '4,2345'");
        ile["kurs ."] += Liczba(*baza, "select count(*) from " + dok + " where OPIS2 starting with '3.9871'");
        ile["V"] += Liczba(*baza, "select count(*) from " + zap + " where STRONA = 'V'");
        ile["ujemne"] += Liczba(*baza, "select count(*) from " + zap + " where KWOTA < 0");
        ile["F/A"] += Liczba(*baza, "select count(*) from " + dok + " where TYPREJ = 'F' and KONTOW containing '/'");
        for (const char* k : {"400-75-4010-01", "140/01", "201/00001"})
            ile[k] += Liczba(*baza, "select count(*) from " + zap + " where KONTO = ?", {text::fit(k, 25)});
    }
    for (const auto& [co, n] : ile)
        EXPECT_GT(n, 0) << co;
    EXPECT_EQ(poprawki.size(), 3u);

    // Taken before any rebuild, this is the reference for both the clean and the corrupted run.
    const Obroty po_zapisie = Czytaj_Obroty();
    const std::string zapisy = Zapisy();
    ASSERT_GT(po_zapisie.size(), 10u);
    // The independent checker agrees with what the save left.
    EXPECT_EQ(checker::Niezgodnosci_Obrotow(*baza), std::vector<std::string>{});

    // A clean year: nothing changes, no line is deleted or zeroed.
    ASSERT_NO_FATAL_FAILURE(Odbuduj_Rok());
    // Full equality here, unlike Porownaj after the corruption: on a clean year the rebuild may
    // not even add or drop a row of zeros.
    EXPECT_EQ(Czytaj_Obroty(), po_zapisie);
    EXPECT_EQ(Zapisy(), zapisy);

    // A corrupted one is restored exactly.
    const std::string a = po_zapisie.rbegin()->first;  // some account of the year
    // SUMOB51 is month 5, side 1. The damage covers different cases: a wrong amount, a missing
    // row, a row that should have no amounts, and lost opening balances.
    Wykonaj(*baza, "update FJ_OBR set SUMOB51 = SUMOB51 + 13.37 where KONTO = ?", {text::fit(a, 25)});
    Wykonaj(*baza, "delete from FJ_OBR where KONTO = ?", {text::fit("401", 25)});
    Obrot("755", {{{12, 1}, "5.00"}});  // an amount where the account has no entries
    Wykonaj(*baza, "update FJ_OBR set SUMOB01 = 0, SUMOB02 = 0");
    // Proves that the damage took effect; otherwise the comparison after the rebuild would show
    // nothing.
    ASSERT_NE(Czytaj_Obroty(), po_zapisie);
    ASSERT_NO_FATAL_FAILURE(Odbuduj_Rok());
    Porownaj(Czytaj_Obroty(), po_zapisie);
    EXPECT_EQ(Zapisy(), zapisy);
    EXPECT_EQ(checker::Niezgodnosci_Obrotow(*baza), std::vector<std::string>{});

    // The cards' cumulative sums from month 0 are the trial balance's.
    ledger::Zestawienie_Obrotow_I_Sald z(*kontekst);
    ledger::Karta_Analityczna karta(*kontekst);
    karta.Otworz_Slowniki();
    struct Przypadek {
        const char* karta;
        const char* wzor;  // of the trial balance
        const char* klucz; // its row; nullptr: the totals row
        int miesiac;
    };
    // The pattern must produce the row that klucz names: 25 stars for full accounts such as
    // 201/00001, three stars for three-character keys such as 201. The month applies to both the
    // trial balance and the card.
    const Przypadek przypadki[] = {
        {"401", "*************************", "401", 12},
        {"201/00001", "*************************", "201/00001", 9},
        {"130", "***", "130", 12},
        {"131/01", "*************************", "131/01", 6},
        {"101", "***", "101", 12},
        {"201", "***", "201", 12},
        {"1**", "1**", nullptr, 12},
        {"4**", "4**", nullptr, 7},
    };
    int porownane = 0, niezerowe = 0;
    for (const auto& p : przypadki) {
        SCOPED_TRACE(p.karta);
        ledger::Parametry_Zestawienia parametry;
        parametry.wzor = p.wzor;
        parametry.miesiac = p.miesiac;
        ASSERT_EQ(z.Start(parametry, false), ledger::Zestawienie_Obrotow_I_Sald::Wynik::Policzony);
        // A key whose eight amounts are all 0 has no row: its turnovers are 0.
        const int r = p.klucz ? z.Tabela().find("klucz", {text::fit(p.klucz, 25)}) : z.Wiersz_Razem();
        const auto suma = [&](const char* kolumna) {
            return r < 0 ? Money() : std::get<Money>(z.Tabela().value(r, kolumna));
        };
        ASSERT_EQ(karta.Licz_Karte(p.karta, 0, p.miesiac, true), ledger::Karta_Analityczna::Wynik::Policzona);
        const auto& t = karta.Tabela();
        const int n = t.count() - 2;  // "narastająco"
        // Guards the position counted from the end: the cumulative row is the one with newi 2, so
        // a change in the card's closing rows fails here and not as a puzzling difference in
        // amounts.
        ASSERT_EQ(std::get<std::int64_t>(t.value(n, "newi")), 2);
        EXPECT_EQ(std::get<Money>(t.value(n, "k_wn")), suma("narwn"));
        EXPECT_EQ(std::get<Money>(t.value(n, "k_ma")), suma("narma"));
        ++porownane;
        niezerowe += suma("narwn").is_zero() && suma("narma").is_zero() ? 0 : 1;
    }
    // The year gives most of these cards something to add up.
    EXPECT_EQ(porownane, 8);
    // Two zero sums would also agree, so at least six of the eight cases must have an amount on
    // one side or the other.
    EXPECT_GE(niezerowe, 6);
}

TEST_F(Niezmiennik, TheCardListingAddsUpLikeTheCardsAndTheTrialBalance)
{
    SCOPED_TRACE(checker::Opis_Ziarna(ziarno));
    ASSERT_NO_FATAL_FAILURE(Rok());
    int porownane = 0;
    for (const char* tryb : {"B", "P"}) {
        SCOPED_TRACE(tryb);
        // Set before the listing, trial balance and card are created, so each mode runs on new
        // objects.
        stan.Tryb_Ksiegi = tryb;
        ledger::Wykaz_Zapisow wykaz(*kontekst);
        wykaz.Otworz_Zapytania();
        ledger::Parametry_Wykazu p;
        p.od_miesiaca = 0;
        // The same range, months 0 to 3, is repeated in pz.miesiac and in the Licz_Karte call; all
        // three must change together.
        p.do_miesiaca = 3;
        ASSERT_EQ(wykaz.Licz(p), ledger::Wykaz_Zapisow::Wynik::Policzony);
        ledger::Zestawienie_Obrotow_I_Sald z(*kontekst);
        ledger::Parametry_Zestawienia pz;
        pz.miesiac = 3;
        ASSERT_EQ(z.Start(pz, false), ledger::Zestawienie_Obrotow_I_Sald::Wynik::Policzony);
        ledger::Karta_Analityczna karta(*kontekst);
        karta.Otworz_Slowniki();
        const auto& t = wykaz.Tabela();
        for (int r = 0; r < t.count(); ++r) {
            // Keeps only the cumulative summary row of each account, the counterpart of the card's
            // next-to-last row.
            if (std::get<std::int64_t>(t.value(r, "data")) != ledger::Dzien_Podsumowania ||
                std::get<std::int64_t>(t.value(r, "newi")) != 2)
                continue;
            const std::string konto = text::trim(t.row(r).text("kont"));
            SCOPED_TRACE(konto);
            const Money wn = std::get<Money>(t.value(r, "k_wn")), ma = std::get<Money>(t.value(r, "k_ma"));
            const int w = z.Tabela().find("klucz", {text::fit(konto, 25)});
            // An account with a summary in the listing must have its own row here; a missing row
            // is a failure, not a zero as in the test above.
            ASSERT_GE(w, 0);
            EXPECT_EQ(wn, std::get<Money>(z.Tabela().value(w, "narwn")));
            EXPECT_EQ(ma, std::get<Money>(z.Tabela().value(w, "narma")));
            ASSERT_EQ(karta.Licz_Karte(konto, 0, 3, true), ledger::Karta_Analityczna::Wynik::Policzona);
            const auto& k = karta.Tabela();
            EXPECT_EQ(wn, std::get<Money>(k.value(k.count() - 2, "k_wn")));
            EXPECT_EQ(ma, std::get<Money>(k.value(k.count() - 2, "k_ma")));
            ++porownane;
        }
    }
    // Counted over both modes together. Without it, a listing with no summary rows would pass with
    // nothing compared.
    EXPECT_GE(porownane, 10);
}

}  // namespace
}  // namespace ledger_tests
