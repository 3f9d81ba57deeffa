// The logic of the registration's document choosers on the chooser books: the month reader, the
// receipts and payments on a leading account, the document list, the cash report with its
// vouchers, the search by account or amount, their failures and their prints.
#include "chooser_fixture.h"
#include "core/message_service.h"
#include "core/print_service.h"
#include "core/routines.h"
#include "platform/memtable/table.h"
#include "platform/text/text.h"
#include "registration/cash_report.h"
#include "registration/chooser_common.h"
#include "registration/document_list.h"
#include "registration/entry_search.h"
#include "registration/leading_account_flows.h"
#include "registration/month_reader.h"
#include "save_helpers.h"
#include "test_support.h"

#include <gtest/gtest.h>

using platform::Money;
using registration::Odczyt_Miesiaca;
using registration::Raport_Kasowy;
using registration::Rodzaj_Szukania;
using registration::Szukanie_Zapisow;
using registration::Wykaz_Dokumentow;
using tests::Zl;
namespace mt = platform::memtable;
namespace text = platform::text;

namespace {

// An amount as the grids and printed tables show it.
std::string A(const char* kwota)
{
    // Goes through the table's own formatting of an Amount column, so the expected texts follow
    // any change of that format.
    return mt::Table::display_text(mt::Column::money("x", "", mt::Format::Amount), Zl(kwota));
}
// An amount as a parameter of a print carries it (the program's amount display).
std::string D(const char* kwota)
{
    return Zl(kwota).display();
}

// Each test gets its own database with the chooser books already in it, so a test may drop tables
// or add documents without touching the others.
class Wybory : public ::testing::Test {
protected:
    Wybory() { tests::Ksiegi_Wyborow(k); }

    // Selects the journal the choosers will work on. The kind is derived from the account: one
    // with a slash, such as 135/02, gets "A", and others, such as 101 or the dot, get "Z".
    void Dziennik(const char* litera, const char* konto = ".")
    {
        tests::Ustaw_Dziennik(k, {litera, konto, std::string(konto).find('/') != std::string::npos ? "A" : "Z"});
    }

    // The rows of a table as "numdok/numpoz" with the text of the named columns.
    static std::vector<std::string> Wiersze(const mt::Table& t, const std::vector<const char*>& kolumny)
    {
        // Columns are joined by single spaces and an empty cell still adds its space, so "1/2
        // 120.00" with two spaces means an empty first column and an amount in the second.
        std::vector<std::string> w;
        for (int r = 0; r < t.count(); ++r) {
            std::string s = t.display_text(r, t.require_column("numdok")) + "/" +
                            t.display_text(r, t.require_column("numpoz"));
            for (const char* c : kolumny)
                s += " " + t.display_text(r, t.require_column(c));
            w.push_back(s);
        }
        return w;
    }

    // Declared before `k`, so the message service is in place while the books are built and
    // outlives them.
    tests::Skrypt skrypt;
    tests::Ksiegi k;
};

// Checks both orders the reader promises: documents by journal, account and number, and entries
// within a document by line number and then side.
TEST_F(Wybory, TheMonthReaderGivesDocumentsInKeyOrderWithTheirEntries)
{
    Odczyt_Miesiaca odczyt(*k.baza, 3);
    const auto s = odczyt.Dokumenty({"S", "."});
    ASSERT_EQ(s.size(), 4u);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(s[std::size_t(i)].numdok, i + 1);
    std::vector<std::string> zapisy;
    for (const auto& z : s[0].zapisy)
        zapisy.push_back(std::to_string(z.numpoz) + z.strona + " " + text::trim(z.konto) + " " + z.kwota.shortest());
    EXPECT_EQ(zapisy, (std::vector<std::string>{"1M 700 100", "1V 300/01 100", "1W 201/00001 100", "2M 221 23",
                                                "2W 201/00001 23"}));
    EXPECT_EQ(s[0].naglowek.doknum, "FV/1/2024");
    EXPECT_EQ(s[0].naglowek.k_naz, "Alfa Sp. z o.o.");

    // Without an account the reader returns the whole of journal F. Accounts sort as text, so
    // 135/02 stands before 150 although the fixture wrote it last.
    std::vector<std::string> f;
    for (const auto& d : odczyt.Dokumenty({"F", std::nullopt}))
        f.push_back(text::trim(d.kontow) + " " + std::to_string(d.numdok) + "/" + std::to_string(d.numpoz));
    EXPECT_EQ(f, (std::vector<std::string>{"101 1/1", "101 1/2", "101 1/3", "101 2/1", "101 2/2", "101 2/3",
                                           "101 3/1", "101 3/2", "101 5/1", "101 5/2", "130 1/1", "135/02 1/1",
                                           "150 1/1"}));
    // With neither journal nor account given, the 4 documents of S and the 13 of F all come back.
    EXPECT_EQ(odczyt.Dokumenty({}).size(), 17u);
}

// A month outside 1 to 12 is refused in the constructor, before anything is read. A missing entry
// table shows only when documents are asked for, and the reader lets that exception through to its
// caller.
TEST_F(Wybory, TheMonthReaderRefusesABadMonthAndPassesAFailedEntryReadOn)
{
    EXPECT_THROW(Odczyt_Miesiaca(*k.baza, 13), core::Blad);
    EXPECT_THROW(Odczyt_Miesiaca(*k.baza, 0), core::Blad);
    k.Wykonaj("drop table FJ_ZAP3");
    Odczyt_Miesiaca odczyt(*k.baza, 3);
    EXPECT_THROW(odczyt.Dokumenty({"S", "."}), std::exception);
}

// A receipt is what stands on the debit side of the leading account and a payment what stands on
// its credit side. Document 1/3 has both: 25.00 in and 15.00 out.
TEST_F(Wybory, ReceiptsAndPaymentsCountOnlyLinesOfTheLeadingAccount)
{
    Odczyt_Miesiaca odczyt(*k.baza, 3);
    struct Przypadek {
        const char* konto;
        const char* rodzaj;
        int numdok, numpoz;
        bool zlote;
        const char* przychody;
        const char* rozchody;
    };
    // The kind matters as much as the account: with "N" even document 1/1, which has 300.00 on
    // 101, counts as nothing.
    const Przypadek przypadki[] = {
        {"101", "Z", 1, 3, true, "25.00", "15.00"},
        {"101", "Z", 3, 2, true, "425.00", "0.00"},   // 100 EUR at 4,25
        {"101", "Z", 3, 2, false, "100.00", "0.00"},  // as stored
        {"101", "Z", 5, 2, true, "0.00", "0.00"},     // no line on 101
        {"101", "N", 1, 1, true, "0.00", "0.00"},     // no kind: nothing counts
        {"135/02", "A", 1, 1, true, "50.00", "20.00"},
    };
    for (const Przypadek& p : przypadki) {
        SCOPED_TRACE(std::string(p.konto) + " " + std::to_string(p.numdok) + "/" + std::to_string(p.numpoz));
        for (const auto& d : odczyt.Dokumenty({"F", p.konto})) {
            // The reader returns all documents of the account, so both numbers are needed to pick
            // the one under test.
            if (d.numdok != p.numdok || d.numpoz != p.numpoz)
                continue;
            // Without a rate the amounts count as stored. Document 3/2 therefore gives 100.00
            // without it and 100.00 × 4.25 = 425.00 with it.
            const auto kurs = p.zlote ? registration::Kurs_Dokumentu(3, d) : std::nullopt;
            EXPECT_EQ(registration::Przychody_Dokumentu(k.sprawdzanie, d.zapisy, p.konto, p.rodzaj, kurs),
                      Zl(p.przychody));
            EXPECT_EQ(registration::Rozchody_Dokumentu(k.sprawdzanie, d.zapisy, p.konto, p.rodzaj, kurs),
                      Zl(p.rozchody));
        }
    }
}

// Each document is one row holding the sum of its debit entries; credit and VAT entries do not add
// to it. Document 1 gives 100.00 + 23.00 = 123.00.
TEST_F(Wybory, TheDocumentListSumsDebitLinesInZloty)
{
    Dziennik("S");
    Wykaz_Dokumentow w(k.kontekst);
    ASSERT_EQ(w.Licz(), Wykaz_Dokumentow::Wynik::Policzony);
    // In document 2 the debits 100.00 and -100.00 cancel, and a zero shows as an empty cell.
    // Document 4 is 10.00 at the rate 4,25, so 42.50.
    EXPECT_EQ(Wiersze(w.Tabela(), {"datdok", "doktyp", "doknum", "kwown", "opis", "k_naz"}),
              (std::vector<std::string>{"1/0 4 FV FV/1/2024 " + A("123.00") + " Sprzedaż usług Alfa Sp. z o.o.",
                                        "2/0 6 WB    ", "3/0 8 WB  " + A("12345678.91") + "  ",
                                        "4/0 9 WB  " + A("42.50") + "  "}));
    // 123.00 + 0.00 + 12345678.91 + 42.50 = 12345844.41; the separate total must also agree with
    // the sum of the column.
    EXPECT_EQ(w.Razem(), Zl("12345844.41"));
    EXPECT_EQ(w.Razem(), w.Tabela().sum("kwown"));
    EXPECT_EQ(w.Etykieta(), "za miesiąc  Marzec  2024");
    // A successful count plays one sound and shows no message; an empty month plays a different
    // one and does show a message.
    EXPECT_EQ(skrypt.Dzwieki(), (std::vector<std::string>{"notify.wav"}));
    EXPECT_TRUE(skrypt.Pokazane().empty());
}

TEST_F(Wybory, AnEmptyMonthWarnsAndTheListOutsideFSetsTheDotAccount)
{
    // The account "x" is given so that the check below can see it replaced: outside F the list
    // sets the dot, padded with blanks to 25 characters.
    Dziennik("Z", "x");
    Wykaz_Dokumentow w(k.kontekst);
    EXPECT_EQ(w.Licz(), Wykaz_Dokumentow::Wynik::Pusty);
    EXPECT_EQ(k.stan.Konto_Biezace.str(), "." + std::string(24, ' '));
    EXPECT_EQ(skrypt.Teksty(), (std::vector<std::string>{"Uwaga ... brak danych za miesiąc"}));
    EXPECT_EQ(skrypt.Dzwieki(), (std::vector<std::string>{"mail.wav"}));
}

// Each report opens with the closing balance of the one before, and SK = SP + OW - OM. Report 1:
// 1150.00 + 325.00 - 135.00 = 1340.00, which is then the SP of report 2.
TEST_F(Wybory, TheCashReportOfEachNumber)
{
    struct Przypadek {
        int n;
        std::vector<std::string> wiersze;
        const char *sp, *ow, *om, *sk;
        int dw, dm;
        const char* linia;
    };
    // Report 4 has no documents, yet it is still counted and carries 1195.00 through with an empty
    // date line. DW and DM count receipts and payments separately, so the three rows of report 1
    // give 2 and 2, because 1/3 is on both sides. In report 3 the 435.00 is 10.00 plus 100.00 at
    // 4,25.
    const std::vector<Przypadek> przypadki = {
        {1, {"1/1 " + A("300.00") + " ", "1/2  " + A("120.00"), "1/3 " + A("25.00") + " " + A("15.00")},
         "1150.00", "325.00", "135.00", "1340.00", 2, 2, "od dnia 2 Marzec do dnia 3 Marzec  2024"},
        {2, {"2/1 " + A("500.00") + " ", "2/2  " + A("80.00"), "2/3  " + A("1000.00")},
         "1340.00", "500.00", "1080.00", "760.00", 1, 2, "od dnia 5 Marzec do dnia 7 Marzec  2024"},
        {3, {"3/1 " + A("10.00") + " ", "3/2 " + A("425.00") + " "}, "760.00", "435.00", "0.00", "1195.00", 2, 0,
         "z dnia 9 Marzec  2024"},
        {4, {}, "1195.00", "0.00", "0.00", "1195.00", 0, 0, ""},
        {5, {"5/1 " + A("-20.00") + " ", "5/2  "}, "1195.00", "-20.00", "0.00", "1175.00", 1, 0,
         "z dnia 10 Marzec  2024"},
    };
    Dziennik("F", "101");
    for (const Przypadek& p : przypadki) {
        SCOPED_TRACE(p.n);
        // The script collects messages and sounds across rounds; without clearing, the single
        // sound expected below would be joined by those of earlier reports.
        skrypt.Wyczysc_Pokazane();
        Raport_Kasowy r(k.kontekst, p.n);
        ASSERT_EQ(r.Licz(), Raport_Kasowy::Wynik::Policzony);
        EXPECT_EQ(Wiersze(r.Tabela(), {"kwown", "kwoma"}), p.wiersze);
        EXPECT_EQ(r.SP, Zl(p.sp));
        EXPECT_EQ(r.OW, Zl(p.ow));
        EXPECT_EQ(r.OM, Zl(p.om));
        EXPECT_EQ(r.SK, Zl(p.sk));
        EXPECT_EQ(r.DW, p.dw);
        EXPECT_EQ(r.DM, p.dm);
        EXPECT_EQ(r.Linia_Daty(), p.linia);
        EXPECT_TRUE(skrypt.Pokazane().empty());
        EXPECT_EQ(skrypt.Dzwieki(), (std::vector<std::string>{"notify.wav"}));
    }
}

// The contra account is the other side of a line on the leading account: a receipt fills `kontw`,
// a payment `kontm`, and 1/3 fills both.
TEST_F(Wybory, ContraAccountsAndAPositionOfALayout)
{
    Dziennik("F", "101");
    Raport_Kasowy r1(k.kontekst, 1);
    ASSERT_EQ(r1.Licz(), Raport_Kasowy::Wynik::Policzony);
    EXPECT_EQ(Wiersze(r1.Tabela(), {"kontw", "kontm", "nowadata"}),
              (std::vector<std::string>{"1/1 700  2/03/2024", "1/2  401 3/03/2024", "1/3 700 401 3/03/2024"}));
    Raport_Kasowy r2(k.kontekst, 2);
    ASSERT_EQ(r2.Licz(), Raport_Kasowy::Wynik::Policzony);
    // Row 2/3 pays 1000.00 from 101 to 130, and its contra account stays empty, unlike 2/2 against
    // 401.
    EXPECT_EQ(Wiersze(r2.Tabela(), {"kontw", "kontm"}),
              (std::vector<std::string>{"2/1 201/00001 ", "2/2  401", "2/3  "}));

    // The same arithmetic on an account with a position: 70.00 from the turnovers, plus 50.00,
    // minus 20.00, gives 100.00. Document 1/1 holds both amounts in two lines.
    Dziennik("F", "135/02");
    Raport_Kasowy r(k.kontekst, 1);
    ASSERT_EQ(r.Licz(), Raport_Kasowy::Wynik::Policzony);
    EXPECT_EQ(r.SP, Zl("70.00"));
    EXPECT_EQ(r.OW, Zl("50.00"));
    EXPECT_EQ(r.OM, Zl("20.00"));
    EXPECT_EQ(r.SK, Zl("100.00"));
}

TEST_F(Wybory, TheReportTakesItsKindAndBalanceFromTheAccountNotFromTheLastChoice)
{
    // A preview of a document reached from a card: the kind emptied, the balance of another journal.
    Dziennik("F", "101");
    // Both values are deliberately wrong for account 101. The figures below equal those of report
    // 2 in the test of each number, which they could not if the report relied on either value.
    k.stan.Typ_Konta_Fin = "";
    k.stan.Saldo_Konta_Wiodacego = Zl("999.99");
    Raport_Kasowy r(k.kontekst, 2);
    ASSERT_EQ(r.Licz(), Raport_Kasowy::Wynik::Policzony);
    EXPECT_EQ(r.SP, Zl("1340.00"));
    EXPECT_EQ(r.OW, Zl("500.00"));
    EXPECT_EQ(r.OM, Zl("1080.00"));
    EXPECT_EQ(r.SK, Zl("760.00"));
}

// One unreadable rate stops the whole report: no rows remain, no sound is played and a single
// message appears.
TEST_F(Wybory, ABadRateStopsTheReportNamingWhereItStands)
{
    tests::Dodaj_Dokument(k, {"F", "101", 6, 1, 11, {{"10.00", "101", "700"}}, tests::Opis_Walutowy("4,5x")});
    Dziennik("F", "101");
    Raport_Kasowy r(k.kontekst, 6);
    EXPECT_EQ(r.Licz(), Raport_Kasowy::Wynik::Blad);
    EXPECT_EQ(r.Tabela().count(), 0);
    ASSERT_EQ(skrypt.Pokazane().size(), 1u);
    // The message has to lead the user to the document, so it carries the month, the journal, both
    // numbers and the rate text exactly as it was written.
    EXPECT_EQ(skrypt.Pokazane()[0].tekst, registration::Komunikat_Zlego_Kursu(3, "F", 6, 1, "4,5x"));
    EXPECT_TRUE(skrypt.Dzwieki().empty());
}

TEST_F(Wybory, CaptionsByTheLeadingAccount)
{
    struct Przypadek {
        const char* konto;
        int numer;
        const char* nazwa;
        const char* napis;
        const char* naglowek;
        bool dowody;
    };
    // Accounts 130 and 141 get the bank statement wording and no vouchers; 101 and 150 get the
    // cash report wording with vouchers. The caption of 150 is the bare "Raport Kasowy", without
    // number, account or name, although its heading is the same as that of 101.
    const Przypadek przypadki[] = {
        {"101", 2, "Kasa", "Raport Kasowy Nr 2  [101]  Kasa", "RAPORT KASOWY NR ", true},
        {"130", 1, "Rachunek bieżący", "Wyciąg Bankowy Nr 1  [130]  Rachunek bieżący", "WYCIĄG BANKOWY NR ", false},
        {"141", 1, "Środki", "Wyciąg Bankowy Nr 1  [141]  Środki", "WYCIĄG BANKOWY NR ", false},
        {"150", 1, "Papiery", "Raport Kasowy", "RAPORT KASOWY NR ", true},
    };
    for (const Przypadek& p : przypadki) {
        // The account is passed padded to 25 characters, as it is kept in the state, while the
        // captions show it without the padding.
        const auto w = registration::Wyglad_Raportu_Dla(text::pad(p.konto, 25), p.numer, p.nazwa);
        EXPECT_EQ(w.napis, p.napis);
        EXPECT_EQ(w.naglowek, p.naglowek);
        EXPECT_EQ(w.dowody, p.dowody);
    }
    EXPECT_EQ(registration::Etykieta_Konta(text::pad("101", 25), "Kasa"), "[101]   Kasa");
}

// A row gives either a receipt voucher, KpKw, or a payment voucher, KpKwW, or none with a message
// saying why.
TEST_F(Wybory, Vouchers)
{
    struct Przypadek {
        int n, wiersz;
        const char* szablon;  // "" = nothing printed
        std::string kww;
        const char *kwm, *knt, *waluta, *od;
        std::string komunikat;
    };
    // `wiersz` counts from 0, so {1, 2} is document 1/3. That row has 25.00 in and 15.00 out, and
    // the voucher is made for the payment. For 3/2 the voucher shows the stored 100.00 with EUR,
    // not the 425.00 of the report. The last three cases give no voucher: a negative amount cannot
    // be put into words, 5/2 has no amount on 101, and report 4 has no row 0.
    const std::vector<Przypadek> przypadki = {
        {1, 0, "KpKw", D("300.00"), "Słownie : trzysta zł / 0 gr", "700", "zł", "2-03-2024", ""},
        {1, 2, "KpKwW", D("15.00"), "Słownie : piętnaście zł / 0 gr", "401", "zł", "3-03-2024", ""},
        {2, 2, "KpKwW", D("1000.00"), "Słownie : jeden tys. zł / 0 gr", "", "zł", "7-03-2024", ""},
        {3, 1, "KpKw", D("100.00"), "Słownie : sto zł / 0 gr", "700", "EUR", "9-03-2024", ""},
        {5, 0, "", "", "", "", "", "", "Kwota " + Zl("-20.00").display() + " poza zakresem zapisu słownego ... !!!"},
        {5, 1, "", "", "", "", "", "", std::string(registration::Komunikat_Brak_Przychodu)},
        {4, 0, "", "", "", "", "", "", std::string(registration::Komunikat_Brak_Przychodu)},
    };
    Dziennik("F", "101");
    for (const Przypadek& p : przypadki) {
        SCOPED_TRACE(std::to_string(p.n) + "/" + std::to_string(p.wiersz + 1));
        Raport_Kasowy r(k.kontekst, p.n);
        ASSERT_EQ(r.Licz(), Raport_Kasowy::Wynik::Policzony);
        // Cleared after the count, because counting plays its own sound and only the voucher's
        // messages matter here.
        skrypt.Wyczysc_Pokazane();
        const auto d = r.Dowod_Wiersza(p.wiersz, true, "[101]   Kasa");
        // An empty template name marks a refused voucher, where the result is empty and exactly
        // one message is expected.
        if (std::string(p.szablon).empty()) {
            EXPECT_FALSE(d);
            EXPECT_EQ(skrypt.Teksty(), (std::vector<std::string>{p.komunikat}));
            continue;
        }
        ASSERT_TRUE(d);
        EXPECT_EQ(d->szablon, p.szablon);
        const auto& q = d->parametry;
        EXPECT_EQ(q.at("kww"), p.kww);
        EXPECT_EQ(q.at("kwm"), p.kwm);
        EXPECT_EQ(q.at("knt"), p.knt);
        EXPECT_EQ(q.at("waluta"), p.waluta);
        EXPECT_EQ(q.at("od"), p.od);
        // The keys `sk`, `sp`, `ow` and `om` hold firm data on a voucher, while in the report's
        // own print parameters the same keys hold balances and totals.
        EXPECT_EQ(q.at("sk"), "NIP 1234567890      Regon 123456789");
        EXPECT_EQ(q.at("nazwakonta"), "[101]   Kasa");
        EXPECT_EQ(q.at("firma"), "Gmina Testowa");
        EXPECT_EQ(q.at("sp"), "Urząd Gminy");
        EXPECT_EQ(q.at("ow"), "ul. Długa 1");
        EXPECT_EQ(q.at("om"), "20-950 Lublin");
        EXPECT_EQ(q.at("trescKW"), "Kwotę powyższą otrzymałem");
        EXPECT_TRUE(skrypt.Pokazane().empty());
    }
}

// The description is cut after 50 characters, not bytes. In UTF-8 the ą takes bytes 50 and 51, so
// a cut at 50 bytes would break it in two.
TEST_F(Wybory, TheVoucherSplitsALongDescriptionByCharacters)
{
    // 49 + 2 + 48 + 1 = 100 characters, so both halves are exactly full. The string has to stay
    // alive during the call below, since the document keeps only a pointer to it.
    const std::string opis = std::string(49, 'a') + "ąb" + std::string(48, 'c') + "ź";  // 100 characters
    tests::Dodaj_Dokument(k, {"F", "101", 7, 1, 12, {{"5.00", "101", "700"}}, {}, "KP", "KP/9", opis.c_str(), "Ktoś"});
    Dziennik("F", "101");
    Raport_Kasowy r(k.kontekst, 7);
    ASSERT_EQ(r.Licz(), Raport_Kasowy::Wynik::Policzony);
    const auto d = r.Dowod_Wiersza(0, false, "");
    ASSERT_TRUE(d);
    EXPECT_EQ(d->parametry.at("dm"), std::string(49, 'a') + "ą");
    EXPECT_EQ(d->parametry.at("dm1"), "b" + std::string(48, 'c') + "ź");
    EXPECT_EQ(d->parametry.at("dw"), "KP/9");
    EXPECT_EQ(d->parametry.at("kto"), "Ktoś");
    EXPECT_EQ(d->parametry.at("nr"), "7");
    EXPECT_EQ(d->parametry.at("pz"), "1");
    EXPECT_EQ(d->parametry.at("kt"), "Jan Testowy");
    // With false as the second argument the voucher points to a signature on the source document;
    // with true it carries the sentence confirming receipt.
    EXPECT_EQ(d->parametry.at("trescKW"), "Podpis na dokumencie źródłowym");
}

// An account search puts each hit on its own side, while an amount search lists every hit in the
// `kwown` column and leaves the Ma total at zero.
TEST_F(Wybory, TheSearchByAccountOrAmount)
{
    struct Przypadek {
        Rodzaj_Szukania rodzaj;
        const char* szukane;
        std::vector<std::string> wiersze;
        const char *wn, *ma;
    };
    // Rows show stored amounts but totals are in zloty: for 201/00002 the row reads 10.00 and the
    // total 42.50, at the rate 4,25. The amount 100 is found once for each entry, three in
    // document 1 and two in document 2, which makes 500.00; the -100.00 entries do not match. The
    // account must match in full, so 201 finds nothing. An amount may be typed with a comma.
    const std::vector<Przypadek> przypadki = {
        {Rodzaj_Szukania::Konto, "201/00001",
         {"1/0 " + A("100.00") + " ", "1/0 " + A("23.00") + " ", "2/0  " + A("100.00"), "2/0 " + A("100.00") + " "},
         "223.00", "100.00"},
        {Rodzaj_Szukania::Konto, "201", {}, "0", "0"},
        {Rodzaj_Szukania::Konto, "201-01/00007", {"3/0 " + A("12345678.91") + " "}, "12345678.91", "0"},
        {Rodzaj_Szukania::Konto, "201/00002", {"2/0  " + A("-100.00"), "4/0 " + A("10.00") + " "}, "42.50", "-100.00"},
        {Rodzaj_Szukania::Kwota, "100",
         {"1/0 " + A("100.00") + " ", "1/0 " + A("100.00") + " ", "1/0 " + A("100.00") + " ",
          "2/0 " + A("100.00") + " ", "2/0 " + A("100.00") + " "},
         "500.00", "0"},
        {Rodzaj_Szukania::Kwota, "23", {"1/0 " + A("23.00") + " ", "1/0 " + A("23.00") + " "}, "46.00", "0"},
        {Rodzaj_Szukania::Kwota, "12345678,91", {"3/0 " + A("12345678.91") + " ", "3/0 " + A("12345678.91") + " "},
         "24691357.82", "0"},
    };
    Dziennik("S");
    // One object serves all the searches, so each must start with an empty table and zero totals;
    // a leftover would show in the next case.
    Szukanie_Zapisow s(k.kontekst);
    for (const Przypadek& p : przypadki) {
        SCOPED_TRACE(p.szukane);
        // The search for 201 has no hits and still returns Znalezione. Pusty, checked below, is
        // for a journal without any documents in the month.
        ASSERT_EQ(s.Szukaj(p.rodzaj, p.szukane), Szukanie_Zapisow::Wynik::Znalezione);
        EXPECT_EQ(Wiersze(s.Tabela(), {"kwown", "kwoma"}), p.wiersze);
        EXPECT_EQ(s.Suma_Wn, Zl(p.wn));
        EXPECT_EQ(s.Suma_Ma, Zl(p.ma));
    }
    EXPECT_TRUE(skrypt.Pokazane().empty());

    Dziennik("Z");
    skrypt.Wyczysc_Pokazane();
    EXPECT_EQ(s.Szukaj(Rodzaj_Szukania::Konto, "201/00001"), Szukanie_Zapisow::Wynik::Pusty);
    EXPECT_EQ(skrypt.Teksty(), (std::vector<std::string>{"Uwaga ... brak danych za miesiąc"}));
    EXPECT_EQ(skrypt.Dzwieki(), (std::vector<std::string>{"mail.wav"}));
}

TEST_F(Wybory, TheSearchsAccountFieldIsNormalised)
{
    // The part after the slash is filled with zeros to the width that belongs to the account: five
    // digits for 201 and 201-01, two for 135. Text without a slash, blanks included, comes back
    // unchanged.
    const std::pair<const char*, const char*> przypadki[] = {
        {"201/1", "201/00001"}, {"201-01/7", "201-01/00007"}, {"135/2", "135/02"}, {"201", "201"}, {"  ", "  "}};
    for (const auto& [wpisane, wynik] : przypadki)
        EXPECT_EQ(registration::Normuj_Konto_Szukania(wpisane), wynik) << wpisane;
}

// Runs the list, the search and the report on damaged books. Each must report the database error
// once and leave its table empty, with no sound.
TEST_F(Wybory, AFailedReadShowsTheErrorAndNothingElse)
{
    // The first damage makes reading the headers fail, the second reading the entries, so both
    // stages of a read are covered.
    for (const char* awaria : {"alter table FJ_DOK3 drop OPIS1", "drop table FJ_ZAP3"}) {
        SCOPED_TRACE(awaria);
        // Fresh books for each round, because the damage to the tables is permanent. They are
        // separate from the fixture's `k`, but their messages still reach the same `skrypt`.
        tests::Ksiegi kk;
        tests::Ksiegi_Wyborow(kk);
        kk.Wykonaj(awaria);
        tests::Ustaw_Dziennik(kk, {"S", ".", ""});
        skrypt.Wyczysc_Pokazane();

        Wykaz_Dokumentow w(kk.kontekst);
        EXPECT_EQ(w.Licz(), Wykaz_Dokumentow::Wynik::Blad);
        EXPECT_EQ(w.Tabela().count(), 0);
        Szukanie_Zapisow s(kk.kontekst);
        EXPECT_EQ(s.Szukaj(Rodzaj_Szukania::Kwota, "100"), Szukanie_Zapisow::Wynik::Blad);
        EXPECT_EQ(s.Tabela().count(), 0);
        EXPECT_TRUE(s.Suma_Wn.is_zero());
        tests::Ustaw_Dziennik(kk, {"F", "101", "Z"});
        Raport_Kasowy r(kk.kontekst, 1);
        EXPECT_EQ(r.Licz(), Raport_Kasowy::Wynik::Blad);
        EXPECT_EQ(r.Tabela().count(), 0);

        // One message from each of the three choosers; a repeated or a swallowed error would
        // change the number.
        ASSERT_EQ(skrypt.Pokazane().size(), 3u);
        for (const auto& p : skrypt.Pokazane())
            EXPECT_EQ(p.rodzaj, core::Rodzaj_Komunikatu::Blad_Bazy);
        EXPECT_TRUE(skrypt.Dzwieki().empty());
    }
}

// Sends the choosers' tables and parameters through the real templates and looks for the expected
// texts in the output.
TEST_F(Wybory, Prints)
{
    core::Wydruki_Do_Plikow wydruki(tests::fresh_folder("wybory"));
    // Looks only at the most recent print, so it has to be called right after the one it checks.
    // On failure it shows the whole printed text.
    auto zawiera = [&](const std::vector<std::string>& teksty) {
        const std::string t = wydruki.Ostatni_Tekst();
        for (const auto& s : teksty)
            EXPECT_NE(t.find(s), std::string::npos) << s << "\n" << t;
    };

    Dziennik("S");
    Wykaz_Dokumentow w(k.kontekst);
    ASSERT_EQ(w.Licz(), Wykaz_Dokumentow::Wynik::Policzony);
    ASSERT_TRUE(core::Drukuj_Raport(k.stan, "Wykaz1", w.Tabela(), {{"od", w.Etykieta()}, {"kto", "Wykaz Dokumentów"}}));
    zawiera({"FV/1/2024", A("12345678.91"), A("42.50"), "za miesiąc  Marzec  2024", "Wykaz Dokumentów",
             "Jednostka Testowa", "Jan Testowy"});
    // One printed row for each of the four documents of journal S.
    EXPECT_EQ(wydruki.Wydruki().back().wiersze, 4);
    EXPECT_EQ(wydruki.Wydruki().back().orientacja, platform::report::Orientation::Landscape);
    ASSERT_TRUE(core::Drukuj_Raport(k.stan, "Wykaz", w.Tabela(), {{"od", w.Etykieta()}, {"kto", "Wykaz Dokumentów"}}));

    Dziennik("F", "101");
    Raport_Kasowy r(k.kontekst, 2);
    ASSERT_EQ(r.Licz(), Raport_Kasowy::Wynik::Policzony);
    // The parameters carry the same balances that the test of each number checks for report 2,
    // already turned into display text.
    const auto p = r.Parametry_Wydruku("Raport Kasowy Nr 2  [101]  Kasa");
    EXPECT_EQ(p.at("sp"), D("1340.00"));
    EXPECT_EQ(p.at("ow"), D("500.00"));
    EXPECT_EQ(p.at("om"), D("1080.00"));
    EXPECT_EQ(p.at("sk"), D("760.00"));
    EXPECT_EQ(p.at("dw"), "1");
    EXPECT_EQ(p.at("dm"), "2");
    ASSERT_TRUE(core::Drukuj_Raport(k.stan, "Rapo", r.Tabela(), p));
    zawiera({"KP/7", "Wpłata od odbiorcy", D("1340.00"), D("500.00"), D("1080.00"), D("760.00"),
             "od dnia 5 Marzec do dnia 7 Marzec  2024", "Raport Kasowy Nr 2  [101]  Kasa"});
    EXPECT_EQ(wydruki.Wydruki().back().wiersze, 3);
    ASSERT_TRUE(core::Drukuj_Raport(k.stan, "Rapo1", r.Tabela(), p));

    // Row 0 is document 2/1, a receipt of 500.00. The template and data stay the same in both
    // rounds and only the closing sentence changes.
    for (const bool otrzymalem : {true, false}) {
        const auto d = r.Dowod_Wiersza(0, otrzymalem, "[101]   Kasa");
        ASSERT_TRUE(d);
        ASSERT_TRUE(core::Drukuj_Raport(k.stan, d->szablon, r.Tabela(), d->parametry));
        EXPECT_EQ(wydruki.Wydruki().back().szablon, "KpKw");
        zawiera({"Słownie : pięćset zł / 0 gr", "5-03-2024", "Gmina Testowa", "NIP 1234567890      Regon 123456789",
                 otrzymalem ? "Kwotę powyższą otrzymałem" : "Podpis na dokumencie źródłowym"});
    }
    // Row 1 is document 2/2, a payment of 80.00, which selects the other template.
    const auto kw = r.Dowod_Wiersza(1, true, "[101]   Kasa");
    ASSERT_TRUE(kw);
    ASSERT_TRUE(core::Drukuj_Raport(k.stan, kw->szablon, r.Tabela(), kw->parametry));
    EXPECT_EQ(wydruki.Wydruki().back().szablon, "KpKwW");

    Dziennik("S");
    Szukanie_Zapisow s(k.kontekst);
    ASSERT_EQ(s.Szukaj(Rodzaj_Szukania::Konto, "201/00001"), Szukanie_Zapisow::Wynik::Znalezione);
    ASSERT_TRUE(core::Drukuj_Raport(k.stan, "Szuk", s.Tabela(),
                                    {{"od", registration::Miesiac_I_Rok(k.stan)},
                                     {"kto", "201/00001"},
                                     {"tresc", std::string(registration::Naglowek_Konta)}}));
    zawiera({"201/00001", "WYKAZ ZAPISÓW DLA KONTA", "Marzec  2024"});
    // The four entries of 201/00001: two from document 1 and both sides of the first line of
    // document 2.
    EXPECT_EQ(wydruki.Wydruki().back().wiersze, 4);
    EXPECT_TRUE(skrypt.Pokazane().empty());
}

}  // namespace
