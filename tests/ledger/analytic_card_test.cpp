// The analytic card over the card fixture (ledger_fixture.h): its rows, its summary rows, the
// months it walks, a failed read, and pick mode.
#include "ledger/analytic_card.h"

#include "core/modal_dialog.h"
#include "core/print_service.h"
#include "ledger/ledger_windows.h"
#include "ledger/tform39.h"
#include "ledger/trial_balance.h"
#include "registration/card_pick.h"
#include "registration/journal_list.h"
#include "registration/registration_context.h"
#include "registration/tform29.h"
#include "registration/tform86.h"
#include "ledger_fixture.h"
#include "platform/os/desktop_open.h"
#include "platform/spreadsheet/xlsx_reader.h"
#include "platform/text/text.h"
#include "test_support.h"

#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>

#include <optional>

namespace ledger_tests {
namespace {

namespace mt = platform::memtable;
namespace text = platform::text;
using ledger::Karta_Analityczna;
using platform::Money;

// A card in normal mode, computed by Licz and read back as text. Zapisy and Suma both build on
// Wiersze and split its rows by day: summary rows carry Dzien_Podsumowania, all others are entries
// or opening balances.
class Karta : public Baza_Karty {
protected:
    void SetUp() override
    {
        Baza_Karty::SetUp();
        // The mode must be in place before the card is constructed: with "N" here the card would
        // start in pick mode, as the Karta_Wyboru tests do.
        stan.Tryb_Karty = "T";
        karta = std::make_unique<Karta_Analityczna>(*kontekst);
        karta->Otworz_Slowniki();
    }

    // Month 0 is the opening balance, so the default range 0..3 runs from it through March.
    Karta_Analityczna::Wynik Licz(const std::string& konto, int od = 0, int do_ = 3)
    {
        // Leaves out the fourth argument, the automatic start, which the test of that start passes
        // itself by calling Licz_Karte directly.
        return karta->Licz_Karte(konto, od, do_);
    }

    // A row as the grid shows it, the columns that tell rows apart.
    struct Wiersz {
        // Kept as raw numbers, because data tells the kind of a row and its displayed text may be
        // blank or a filler.
        std::int64_t data, mies;
        std::string trej, ndok, k_wn, k_ma, opis, kont;
    };
    std::vector<Wiersz> Wiersze() const
    {
        std::vector<Wiersz> w;
        const mt::Table& t = karta->Tabela();
        for (int r = 0; r < t.count(); ++r) {
            auto tekst = [&](const char* k) {
                // The export form leaves the cells of summary rows empty where the grid form gives
                // runs of "=", so expected values can be plain amounts or "".
                return ledger::Tekst_Komorki_Karty(t, r, t.require_column(k), ledger::Tryb_Wyswietlania::Eksport);
            };
            w.push_back({std::get<std::int64_t>(t.value(r, "data")),
                         std::get<std::int64_t>(t.value(r, "mies")), text::trim(t.row(r).text("trej")),
                         text::trim(tekst("ndok")), tekst("k_wn"), tekst("k_ma"), tekst("opis"),
                         text::trim(t.row(r).text("kont"))});
        }
        return w;
    }
    // The entry rows (neither summary rows nor the opening balance's).
    std::vector<Wiersz> Zapisy() const
    {
        // The day alone decides. Rows of Dzien_Podsumowania go, the "stan pocz." row among them,
        // but an opening-balance row read with od = 0 has a day of its own and stays, which is why
        // 401 over 0..3 expects "0: 10,00/ 401" first.
        std::vector<Wiersz> w;
        for (const auto& r : Wiersze())
            if (r.data != ledger::Dzien_Podsumowania)
                w.push_back(r);
        return w;
    }
    // The summary row of that label: debit and credit as shown.
    std::pair<std::string, std::string> Suma(const std::string& etykieta) const
    {
        // Both sides are trimmed since the card pads its labels: the cell holds "saldo" followed
        // by six spaces. The first row with the label wins.
        for (const auto& r : Wiersze())
            if (r.data == ledger::Dzien_Podsumowania && r.ndok == text::trim(etykieta))
                return {r.k_wn, r.k_ma};
        // Differs from a pair of empty texts, which means that the row is there but has no
        // amounts.
        return {"brak", "brak"};
    }

    std::unique_ptr<Karta_Analityczna> karta;
};

TEST_F(Karta, RowsAndBalancesOfTheCards)
{
    struct Przypadek {
        const char* konto;
        int od, do_;
        std::vector<std::string> zapisy;  // "month: debit/credit account" of each entry or opening row
        std::pair<std::string, std::string> stan_pocz, za_okres, narastajaco, saldo;  // {"brak","brak"} = no row
    };
    // Expected for "stan pocz." whenever the range starts at 0: the opening balance is then part
    // of the period and gets no row of its own. From month 1 on the row appears, if need be with
    // empty amounts.
    const std::pair<std::string, std::string> brak{"brak", "brak"};
    // Entries show the document's amount while sums use its value at the rate. For 401 the March
    // entry of 100,00 at 4,25 counts as 425,00, so 10 + 300 + 425 = 735,00, and for 3..3 the
    // opening is 10 + 300 = 310,00. The balance goes to the larger side: 201/1 has 80,00 against
    // 350,00, hence 270,00 credit. "1**" adds 200 + 150 + 60 = 410,00 debit and 150 + 60 = 210,00
    // credit, leaving 200,00. A reversed range lists no entries but still has its summary rows.
    const Przypadek przypadki[] = {
        {"401", 0, 3, {"0: 10,00/ 401", "2: 300,00/ 401", "3: 100,00/ 401"}, brak, {"735,00", ""}, {"735,00", ""},
         {"735,00", ""}},
        {"401", 3, 3, {"3: 100,00/ 401"}, {"310,00", ""}, {"425,00", ""}, {"735,00", ""}, {"735,00", ""}},
        {"401", 3, 1, {}, {"10,00", ""}, {"", ""}, {"10,00", ""}, {"10,00", ""}},
        {"130", 1, 3, {"2: 150,00/ 130"}, {"", ""}, {"150,00", ""}, {"150,00", ""}, {"150,00", ""}},
        {"101", 1, 3, {"1: 200,00/ 101", "2: /150,00 101"}, {"", ""}, {"200,00", "150,00"}, {"200,00", "150,00"},
         {"50,00", ""}},
        {"201/1", 0, 3, {"0: /50,00 201/00001", "2: /300,00 201/00001", "3: 80,00/ 201/00001"}, brak,
         {"80,00", "350,00"}, {"80,00", "350,00"}, {"", "270,00"}},
        {"131", 0, 3, {"3: 60,00/ 131/01"}, brak, {"60,00", ""}, {"60,00", ""}, {"60,00", ""}},
        {"140/01", 0, 3, {"3: /60,00 140/01"}, brak, {"", "60,00"}, {"", "60,00"}, {"", "60,00"}},
        {"1**", 0, 3, {"1: 200,00/ 101", "2: /150,00 101", "2: 150,00/ 130", "3: 60,00/ 131/01", "3: /60,00 140/01"},
         brak, {"410,00", "210,00"}, {"410,00", "210,00"}, {"200,00", ""}},
        {"*30", 0, 3, {"2: 150,00/ 130"}, brak, {"150,00", ""}, {"150,00", ""}, {"150,00", ""}},
    };
    for (const auto& p : przypadki) {
        SCOPED_TRACE(std::string(p.konto) + " " + std::to_string(p.od) + ".." + std::to_string(p.do_));
        ASSERT_EQ(Licz(p.konto, p.od, p.do_), Karta_Analityczna::Wynik::Policzona);
        std::vector<std::string> zapisy;
        // An empty side leaves its place blank: a debit of 80,00 reads "3: 80,00/ 201/00001", a
        // credit of 300,00 "2: /300,00 201/00001".
        for (const auto& r : Zapisy())
            zapisy.push_back(std::to_string(r.mies) + ": " + r.k_wn + "/" + r.k_ma + " " + r.kont);
        EXPECT_EQ(zapisy, p.zapisy);
        EXPECT_EQ(Suma("stan pocz."), p.stan_pocz);
        EXPECT_EQ(Suma("za okres"), p.za_okres);
        EXPECT_EQ(Suma("narastająco"), p.narastajaco);
        EXPECT_EQ(Suma("saldo"), p.saldo);
        // The summary rows come last, in their order, after every entry.
        const auto w = Wiersze();
        // Stops the test before the unsigned index w.size() - 3 could wrap around on a short card.
        ASSERT_GE(w.size(), 3u);
        EXPECT_EQ(w[w.size() - 1].ndok, "saldo");
        EXPECT_EQ(w[w.size() - 2].ndok, "narastająco");
        EXPECT_EQ(w[w.size() - 3].ndok, "za okres");
    }
}

TEST_F(Karta, OpeningBalanceRowsAndCurrencyRows)
{
    // Gives six rows, on which the indexes below rely: 0 the opening balance, 1 the February
    // entry, 2 the currency document of March, 3 to 5 the summary rows.
    ASSERT_EQ(Licz("401"), Karta_Analityczna::Wynik::Policzona);
    const mt::Table& t = karta->Tabela();
    // The opening-balance entry: day 95, "BO", its number; shown with blanks in the grid.
    EXPECT_EQ(std::get<std::int64_t>(t.value(0, "data")), 95);
    EXPECT_EQ(t.row(0).text("tdok"), "BO");
    EXPECT_EQ(text::trim(t.row(0).text("ndok")), "1");
    EXPECT_EQ(text::trim(t.row(0).text("tkon")), "BO");
    // The stored day 95 only marks the row; the grid must show blanks in its place.
    EXPECT_EQ(ledger::Tekst_Komorki_Karty(t, 0, t.require_column("data"), ledger::Tryb_Wyswietlania::Normalny),
              "       ");
    // The currency document keeps its amount and shows its rate.
    const int r = t.count() - 4;
    // Row 6 - 4 = 2. The amount stays 100.00 in the document's currency and the rate goes into the
    // description, although the sums of the same card count it as 425,00.
    EXPECT_EQ(std::get<Money>(t.value(r, "k_wn")), K("100.00"));
    EXPECT_NE(t.row(r).text("opis").find(",KURS: 4,25"), std::string::npos);
    EXPECT_EQ(text::trim(t.row(r).text("knaz")), "Kontrahent 2");
    EXPECT_EQ(t.row(r).text("dokdat"), "2022-03-05");
    // Summary rows: fillers in the grid, none in the export, labels in both.
    const int s = t.count() - 1;
    // The same cell is read in both display forms, because fillers depend on the form and not on
    // what the table stores.
    const auto normalny = [&](const char* k) {
        return ledger::Tekst_Komorki_Karty(t, s, t.require_column(k), ledger::Tryb_Wyswietlania::Normalny);
    };
    const auto eksport = [&](const char* k) {
        return ledger::Tekst_Komorki_Karty(t, s, t.require_column(k), ledger::Tryb_Wyswietlania::Eksport);
    };
    EXPECT_EQ(normalny("data"), "============");
    EXPECT_EQ(normalny("tdok"), "============");
    EXPECT_EQ(normalny("opis"), std::string(183, '='));
    // The label keeps its padding to 11 characters in both forms, so code that looks for it has to
    // trim.
    EXPECT_EQ(normalny("ndok"), "saldo      ");
    EXPECT_EQ(eksport("data"), "");
    EXPECT_EQ(eksport("opis"), "");
    EXPECT_EQ(eksport("ndok"), "saldo      ");
}

TEST_F(Karta, AMaskShowsTheRateTooAndOpeningRowsWithDayZero)
{
    ASSERT_EQ(Licz("4**"), Karta_Analityczna::Wynik::Policzona);
    const mt::Table& t = karta->Tabela();
    // The same kind of row has day 95 on the card of a single account such as 401, so code that
    // recognises opening rows must accept both values.
    EXPECT_EQ(std::get<std::int64_t>(t.value(0, "data")), 0);
    bool kurs = false;
    // Looks through all rows, since a mask may bring in several accounts and the place of the
    // currency document is not fixed here.
    for (int r = 0; r < t.count(); ++r)
        kurs = kurs || t.row(r).text("opis").find(",KURS: 4,25") != std::string::npos;
    EXPECT_TRUE(kurs);
}

TEST_F(Karta, AZeroBalanceShowsTwoEmptyAmounts)
{
    // Range 0..0 reads nothing but the opening balance. Empty texts rather than "brak" show that
    // the "saldo" row is still written when both sides are equal.
    ASSERT_EQ(Licz("700", 0, 0), Karta_Analityczna::Wynik::Policzona);
    EXPECT_EQ(Suma("saldo"), (std::pair<std::string, std::string>{"", ""}));
    ASSERT_EQ(Licz("2**", 0, 0), Karta_Analityczna::Wynik::Policzona);
    // The counterpart that is not zero: the opening credit of 50,00 on 201/00001.
    EXPECT_EQ(Suma("saldo"), (std::pair<std::string, std::string>{"", "50,00"}));
}

TEST_F(Karta, TheCardsSumsEqualTheTrialBalance)
{
    // Two separate computations of the same figures, so a change in how either one counts shows up
    // here.
    ledger::Zestawienie_Obrotow_I_Sald z(*kontekst);
    ledger::Parametry_Zestawienia p;
    p.wzor = "1**";
    p.miesiac = 3;
    ASSERT_EQ(z.Start(p, false), ledger::Zestawienie_Obrotow_I_Sald::Wynik::Policzony);
    const int razem = z.Wiersz_Razem();
    // The index is used to read cells below, so a missing total row must stop the test first.
    ASSERT_GE(razem, 0);
    ASSERT_EQ(Licz("1**", 0, 3), Karta_Analityczna::Wynik::Policzona);
    const auto& t = z.Tabela();
    // The balance's running totals at month 3 match the card's period because that period starts
    // at 0; both come to 410,00 and 210,00. A later od would leave the earlier months out of "za
    // okres".
    EXPECT_EQ(Suma("za okres"),
              (std::pair{t.display_text(razem, t.require_column("narwn")), t.display_text(razem, t.require_column("narma"))}));
}

TEST_F(Karta, AFailedReadEmptiesTheCardAndRestoresTheWorkingMonth)
{
    // A full card first, so that the zero rows after the failure show that the old ones were
    // dropped and no partial card was left.
    ASSERT_EQ(Licz("401"), Karta_Analityczna::Wynik::Policzona);
    skrypt.Wyczysc_Pokazane();
    Wykonaj(*baza, "drop table FJ_ZAP2");
    // Gives the check after the failed read a known starting value.
    stan.Miesiac_Roboczy = 3;
    EXPECT_EQ(Licz("401"), Karta_Analityczna::Wynik::Blad);
    EXPECT_EQ(karta->Tabela().count(), 0);
    EXPECT_EQ(stan.Miesiac_Roboczy, 3);
    // The failure is told once, as a database error naming the table, and without the notify.wav
    // that ends a successful computation.
    ASSERT_EQ(skrypt.Pokazane().size(), 1u);
    EXPECT_EQ(skrypt.Pokazane()[0].rodzaj, core::Rodzaj_Komunikatu::Blad_Bazy);
    EXPECT_NE(skrypt.Pokazane()[0].tekst.find("FJ_ZAP2"), std::string::npos);
    EXPECT_TRUE(skrypt.Dzwieki().empty());
}

TEST_F(Karta, TheMonthWalkRestoresTheWorkingMonth)
{
    // Lies outside the range 0..3, so a month left behind by the walk could not pass for the
    // restored one.
    stan.Miesiac_Roboczy = 7;
    ASSERT_EQ(Licz("401", 0, 3), Karta_Analityczna::Wynik::Policzona);
    EXPECT_EQ(stan.Miesiac_Roboczy, 7);
    // One sound for the whole card, not one per month.
    EXPECT_EQ(skrypt.Dzwieki(), std::vector<std::string>{"notify.wav"});
}

TEST_F(Karta, LeavingTheEditNormalisesAndChecks)
{
    bool poprawne = false;
    // The short form is completed to the stored one and padded: "201/1" becomes "201/00001" and 16
    // spaces, 25 characters in all. The same text goes into Konto_Biezace, and the description
    // joins the names of the account and its subaccount with a hyphen.
    auto konto = karta->Opusc_Konto("201/1", &poprawne);
    ASSERT_TRUE(konto.has_value());
    EXPECT_EQ(*konto, text::fit("201/00001", 25));
    EXPECT_TRUE(poprawne);
    EXPECT_EQ(karta->Opis(), "Rozrachunki z odbiorcami-Odbiorca Pierwszy");
    EXPECT_EQ(stan.Konto_Biezace.str(), text::fit("201/00001", 25));
    EXPECT_TRUE(skrypt.Pokazane().empty());

    // A failed check is reported through the flag, a message and a sound, not through an empty
    // result: the account still comes back and is used for the card below.
    konto = karta->Opusc_Konto("131", &poprawne);
    EXPECT_FALSE(poprawne);
    EXPECT_EQ(skrypt.Teksty(), std::vector<std::string>{"Brak Układu Kalkulacyjnego ... !!!"});
    EXPECT_EQ(skrypt.Dzwieki(), std::vector<std::string>{"mail.wav"});
    // The card is computed all the same, with the warning already given.
    skrypt.Wyczysc_Pokazane();
    ASSERT_EQ(karta->Licz_Karte(*konto, 0, 3), Karta_Analityczna::Wynik::Policzona);
    EXPECT_TRUE(skrypt.Pokazane().empty());
    // The entry on 131/01, reached although 131 was given without its subaccount.
    EXPECT_EQ(Zapisy().size(), 1u);

    // Blanks give no account at all, unlike the account above that merely fails the check. The
    // flag's pointer may be left out.
    EXPECT_FALSE(karta->Opusc_Konto("   ").has_value());
}

TEST_F(Karta, AnAutomaticStartChecksTheNewAccountWithoutAMessage)
{
    // Leaves the parse of an account without a slash behind, the state the automatic start below
    // must replace.
    ASSERT_EQ(Licz("130"), Karta_Analityczna::Wynik::Policzona);
    ASSERT_FALSE(karta->Rozbior().ukosnik);
    skrypt.Wyczysc_Pokazane();
    // The opener hands a new account: the parse of 130 must not decide its rows.
    ASSERT_EQ(karta->Licz_Karte("201/00001", 0, 3, true), Karta_Analityczna::Wynik::Policzona);
    // With the last argument true the card parses the account it was given, so no Opusc_Konto is
    // needed beforehand. The balance of 270,00 credit confirms that the rows are those of
    // 201/00001.
    EXPECT_TRUE(karta->Rozbior().ukosnik);
    EXPECT_EQ(Suma("saldo"), (std::pair<std::string, std::string>{"", "270,00"}));
    EXPECT_EQ(skrypt.Dzwieki(), std::vector<std::string>{"notify.wav"});
    EXPECT_TRUE(skrypt.Pokazane().empty());
    // A failing automatic check shows nothing either.
    skrypt.Wyczysc_Pokazane();
    // Not an account but the caption of a total row. The card is still computed, and the failed
    // check stays silent because nobody typed the text.
    ASSERT_EQ(karta->Licz_Karte("R A Z E M", 0, 3, true), Karta_Analityczna::Wynik::Policzona);
    EXPECT_TRUE(skrypt.Pokazane().empty());
}

TEST_F(Karta, TheJumpTakesOnlyRowsOfADocument)
{
    // The answer depends on the table's current row, so each step below moves the table first and
    // asks afterwards.
    EXPECT_FALSE(karta->Dokument_Wiersza().has_value());  // an empty card
    ASSERT_EQ(Licz("401"), Karta_Analityczna::Wynik::Policzona);
    mt::Table& t = karta->Tabela();
    t.first();  // the opening balance's row
    EXPECT_FALSE(karta->Dokument_Wiersza().has_value());
    t.last();   // a summary row
    EXPECT_FALSE(karta->Dokument_Wiersza().has_value());
    // Rows count from 0: this is the February entry of 300,00, document Z 1.
    t.move_to(1);
    const auto d = karta->Dokument_Wiersza();
    ASSERT_TRUE(d.has_value());
    EXPECT_EQ(d->trej, "Z");
    EXPECT_EQ(d->mies, 2);
    EXPECT_EQ(d->tnum, 1);
    EXPECT_EQ(d->tpoz, 0);
    // The key keeps its padding to 25 characters even for the single dot, so it must not be
    // compared with a trimmed text.
    EXPECT_EQ(d->tkon, text::fit(".", 25));
}

TEST_F(Karta, PrintAndExportsOfTheCard)
{
    platform::os::Recorded_Desktop_Open otwarte;
    ASSERT_EQ(Licz("401"), Karta_Analityczna::Wynik::Policzona);
    // Collects the prints instead of a printer and must be there before Drukuj is called; entry 0
    // is the upright print, entry 1 the sideways one.
    core::Wydruki_Do_Plikow wydruki(tests::fresh_folder("karta"));
    ASSERT_TRUE(karta->Drukuj("Portret ciągły", "401", "Zużycie materiałów", 0, 3));
    ASSERT_TRUE(karta->Drukuj("Pejzaż pojedynczy", "401", "Zużycie materiałów", 0, 3));
    ASSERT_EQ(wydruki.Wydruki().size(), 2u);
    EXPECT_EQ(wydruki.Wydruki()[0].szablon, "KgAn1");
    EXPECT_EQ(wydruki.Wydruki()[0].orientacja, platform::report::Orientation::Portrait);
    EXPECT_EQ(wydruki.Wydruki()[1].szablon, "KgAn");
    EXPECT_EQ(wydruki.Wydruki()[1].orientacja, platform::report::Orientation::Landscape);
    const auto& parametry = wydruki.Wydruki()[1].parametry;
    // Month 0 is spelled "Bil.Otw." and month 3 "Marzec", each followed by two spaces and the
    // year. The title of the plain export further down gives the year just once.
    EXPECT_EQ(parametry.at("od"), "od Bil.Otw.  2022  do Marzec  2022");
    EXPECT_EQ(parametry.at("kto"), "401 : Zużycie materiałów");
    EXPECT_EQ(parametry.at("firma"), "Jednostka Testowa");
    const std::string tekst = wydruki.Ostatni_Tekst();
    // Summary rows are printed with their labels but without the "=" fillers of the grid.
    EXPECT_NE(tekst.find("narastająco"), std::string::npos);
    EXPECT_EQ(tekst.find("===="), std::string::npos);

    const auto plik = karta->Eksportuj_Nowe("401", "Zużycie materiałów", false);
    ASSERT_TRUE(plik.has_value());
    auto zeszyt = platform::spreadsheet::read_workbook(*plik);
    const auto* arkusz = zeszyt.sheet("Karta Analityczna");
    ASSERT_NE(arkusz, nullptr);
    EXPECT_EQ(arkusz->cell("A2")->text, "Karta Analityczna konta 401 Zużycie materiałów");
    EXPECT_EQ(arkusz->cell("A4")->text, "Dn");
    EXPECT_EQ(arkusz->cell("A4")->fill_rgb, "FFFF00");
    EXPECT_EQ(arkusz->cell("O4")->text, "Adres Kontrahenta");
    EXPECT_EQ(arkusz->cell("P4"), nullptr);  // newi stays hidden
    EXPECT_EQ(arkusz->cell("A5"), nullptr);  // the opening row's day is a filler
    // Sheet row 5 is the opening balance and row 6 the entry of 300,00. The amount has to be a
    // number cell.
    EXPECT_EQ(arkusz->cell("I6")->kind, platform::spreadsheet::CellInfo::Kind::Number);
    EXPECT_EQ(arkusz->cell("I6")->number, 300);
    // Indexes count from 0, so the last row is ostatni - 1. It is the "saldo" row: label in column
    // 6, and no cell at all for the day.
    const int ostatni = arkusz->row_count();
    EXPECT_EQ(arkusz->cell(ostatni - 1, 6)->text, "saldo");
    EXPECT_EQ(arkusz->cell(ostatni - 1, 0), nullptr);

    const auto plik2 = karta->Eksportuj("401", 0, 3);
    ASSERT_TRUE(plik2.has_value());
    EXPECT_EQ(stan.Tytul_Eksportu.str(), "Karta Analityczna konta 401 za okres od Bil.Otw.  do Marzec  2022");
    // From here on arkusz must not be used: it points into the workbook that this assignment
    // replaces.
    zeszyt = platform::spreadsheet::read_workbook(*plik2);
    EXPECT_EQ(zeszyt.sheets.at(0).cell("A1")->text, stan.Tytul_Eksportu.str());
}

// ---- Pick mode ------------------------------------------------------------------------------

class Karta_Wyboru : public Baza_Karty {};

// Covers a card that picks documents, built inside each block because the mode must be set before
// construction. The inner blocks destroy it before the state is checked.
TEST_F(Karta_Wyboru, PicksADocumentAndLeavesTheJournalContext)
{
    // Leftovers of an earlier pick, put in so that the checks after construction show they were
    // cleared.
    stan.Wybrany_Typ_Dziennika = "F";
    stan.Wybrany_Numer_Dokumentu = "12";
    // The journal type, account type and month the caller works with. The card walks months 0 to 3
    // in between, and all three must be the same after Zamknij.
    stan.Typ_Dziennika = "S";
    stan.Typ_Konta_Fin = "Z";
    stan.Miesiac_Roboczy = 2;
    stan.Tryb_Karty = "N";
    {
        Karta_Analityczna karta(*kontekst);
        EXPECT_TRUE(karta.Tryb_Wyboru_Dokumentu());
        EXPECT_EQ(stan.Wybrany_Typ_Dziennika.str(), "");
        EXPECT_EQ(stan.Wybrany_Numer_Dokumentu.str(), "");
        karta.Otworz_Slowniki();
        ASSERT_EQ(karta.Licz_Karte("401", 0, 3), Karta_Analityczna::Wynik::Policzona);
        karta.Tabela().move_to(1);  // Z 1 of February
        // Copies the journal, number and month of the current row into the shared state, where the
        // caller finds them after the card is gone.
        karta.Wybierz_Wiersz();
        EXPECT_EQ(stan.Wybrany_Typ_Dziennika.str(), "Z");
        EXPECT_EQ(stan.Wybrany_Numer_Dokumentu.str(), "1");
        EXPECT_EQ(stan.Wybrany_Miesiac, 2);
        karta.Tabela().last();
        karta.Wybierz_Wiersz();
        // A summary row has no document, so the pick gives "." and "0" and overwrites the one
        // before. A caller can thus tell it from closing without a pick, which leaves both texts
        // empty.
        EXPECT_EQ(stan.Wybrany_Typ_Dziennika.str(), ".");
        EXPECT_EQ(stan.Wybrany_Numer_Dokumentu.str(), "0");
        karta.Zamknij();
    }
    EXPECT_EQ(stan.Typ_Dziennika.str(), "S");
    EXPECT_EQ(stan.Typ_Konta_Fin.str(), "Z");
    EXPECT_EQ(stan.Miesiac_Roboczy, 2);
    // The next card, opened the way the trial balance opens it, is a normal card.
    EXPECT_EQ(stan.Tryb_Karty.str(), "T");
    EXPECT_EQ(stan.Start_Karty.str(), "N");

    // Closing the first card put the mode back to "T", so pick mode has to be asked for again.
    stan.Tryb_Karty = "N";
    stan.Wybrany_Miesiac = 2;
    {
        Karta_Analityczna karta(*kontekst);
        karta.Zamknij();  // closed without a pick
    }
    // The stale month 2 must not survive, or the caller would take it for a choice.
    EXPECT_EQ(stan.Wybrany_Miesiac, 0);
    EXPECT_EQ(stan.Wybrany_Typ_Dziennika.str(), "");
    EXPECT_EQ(stan.Wybrany_Numer_Dokumentu.str(), "");
}

// The invoice payment's "&Karta" on the program's card entry: the real card in mode "N" picks
// the document and its month, and the registration's journal comes back whatever the card did.
TEST_F(Karta_Wyboru, TheInvoicePaymentPicksOnTheProgramsCard)
{
    // Empties the entry first, so that the check two lines below proves that
    // Zarejestruj_Okna_Ksiegi filled it and not an earlier test.
    registration::Ustaw_Karte_Wyboru({});
    ledger::Zarejestruj_Okna_Ksiegi();
    ASSERT_TRUE(static_cast<bool>(registration::Karta_Wyboru_Dokumentu()));
    stan.Typ_Dziennika = "F";
    stan.Konto_Biezace = "130";
    stan.Miesiac_Ksiegowy = 3;
    // Declared in this order because the payment window is built on rejestracja and okno; they are
    // destroyed after it.
    registration::Kontekst_Rejestracji rejestracja = kontekst->Rejestracja();
    registration::Lista_Dziennikow lista;
    registration::TForm29 okno(rejestracja, lista);
    registration::TForm86 zaplata(rejestracja, okno);
    ASSERT_TRUE(zaplata.findChild<QPushButton*>("BitBtn2")->isEnabled());
    // The fields are found by object name, so a rename in the form has to be repeated here.
    auto* miesiac = zaplata.findChild<QSpinBox*>("SpinEdit1");
    auto* litera = zaplata.findChild<QLineEdit*>("Edit1");
    auto* numer = zaplata.findChild<QLineEdit*>("Edit2");

    enum class Wybor { Dokument, Brak, Podsumowanie };
    struct Przypadek {
        const char* opis;
        Wybor wybor;
        // Expected in the form after the card closes, not what is set before it opens.
        int miesiac;
        const char *litera, *numer;
    };
    // Each pass starts with 4, "S", "5" in the form. A picked document replaces all three with 2,
    // "Z", "1". Closing without a pick leaves them, and so does a summary row: its "." and "0"
    // must not reach the fields.
    const Przypadek przypadki[] = {
        {"Z 1 z lutego", Wybor::Dokument, 2, "Z", "1"},
        {"bez wyboru", Wybor::Brak, 4, "S", "5"},
        {"podsumowanie", Wybor::Podsumowanie, 4, "S", "5"},
    };
    for (const Przypadek& p : przypadki) {
        SCOPED_TRACE(p.opis);
        stan.Wybrany_Miesiac = 7;  // left by an earlier card
        miesiac->setValue(4);
        litera->setText("S");
        numer->setText("5");
        // Receives the modal window in place of a user, so it must be alive when zaplata.Karta()
        // opens the card. The value the handler returns is the dialog's result.
        core::Przechwytywanie_Okien przechwytywanie([&](QDialog& d) {
            auto* karta = dynamic_cast<ledger::TForm39*>(&d);
            EXPECT_NE(karta, nullptr);
            // A plain return instead of ASSERT_NE, which returns without a value and would not
            // compile in a lambda that yields an int.
            if (!karta)
                return int(QDialog::Rejected);
            EXPECT_TRUE(karta->Karta().Tryb_Wyboru_Dokumentu());
            // The 7 set before opening is already gone, so a month found after closing can only
            // come from this card.
            EXPECT_EQ(stan.Wybrany_Miesiac, 0);
            if (p.wybor == Wybor::Brak) {
                karta->reject();
                return d.result();
            }
            karta->Karta().Otworz_Slowniki();
            EXPECT_EQ(karta->Karta().Licz_Karte("401", 0, 3), Karta_Analityczna::Wynik::Policzona);
            if (p.wybor == Wybor::Dokument)
                karta->Karta().Tabela().move_to(1);  // Z 1 of February
            else
                karta->Karta().Tabela().last();  // a summary row
            karta->Wybierz_Dokument();
            return d.result();
        });
        zaplata.Karta();
        // Shows that the handler really ran; without a window its checks would be skipped in
        // silence.
        EXPECT_EQ(przechwytywanie.Liczba_Okien(), 1);
        EXPECT_EQ(miesiac->value(), p.miesiac);
        EXPECT_EQ(litera->text().toStdString(), p.litera);
        EXPECT_EQ(numer->text().toStdString(), p.numer);
        // Journal type and current account belong to the registration and must be as before for
        // all three endings, although the card worked on account 401.
        EXPECT_EQ(stan.Typ_Dziennika.str(), "F");
        EXPECT_EQ(text::trim(stan.Konto_Biezace.str()), "130");
    }
    // Takes the entry away again, so that later tests in the same process do not open this card.
    registration::Ustaw_Karte_Wyboru({});
}

}  // namespace
}  // namespace ledger_tests
