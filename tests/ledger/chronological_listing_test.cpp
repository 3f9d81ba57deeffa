// The chronological listing over the ledger-views fixture: which documents and lines each choice
// of boxes and months lists and in what order, the totals in złoty, the texts of a document's
// rows, the captions, what the print is handed and what the export writes.
#include "ledger/chronological_listing.h"

#include "core/print_service.h"
#include "ledger_views_fixture.h"
#include "platform/memtable/format.h"
#include "platform/os/desktop_open.h"
#include "platform/spreadsheet/xlsx_reader.h"
#include "platform/text/text.h"
#include "test_support.h"

namespace ledger_tests {
namespace {

namespace mt = platform::memtable;
namespace text = platform::text;
using ledger::Zakres_Chronologii;
using ledger::Zestawienie_Chronologiczne;
using registration::Wybor_Kont;

// A document as "month journal leading-account number/position", from its first row.
std::string Dokument(const mt::RowRef& row)
{
    // For example "2 F 101 1/2" is February, journal F, leading account 101, number 1, position 2.
    // Only the account is trimmed, as the other parts are compared as stored.
    return row.text("mc") + " " + row.text("typrej") + " " + text::trim(row.text("kontow")) + " " + row.text("numd") +
           "/" + row.text("nump");
}

std::vector<std::string> Dokumenty(const mt::Table& t)
{
    // A document counts once, by its row with poza "1". The listed order is kept and repeats are
    // not removed, so a wrong order or a document listed twice fails the comparison.
    std::vector<std::string> d;
    for (int r = 0; r < t.count(); ++r)
        if (t.row(r).text("poza") == "1")
            d.push_back(Dokument(t.row(r)));
    return d;
}

// A row as "poza: amount debit|credit|vat", texts trimmed.
std::string Linia(const mt::RowRef& row)
{
    // For example "2: 69,00 ||300/01" is a second row of 69,00 with no debit or credit account,
    // only a VAT one. std::get throws if the amount column holds anything but Money.
    return row.text("poza") + ": " + mt::plain_amount_text(std::get<platform::Money>(row.value("kwota"))) + " " +
           text::trim(row.text("konwn")) + "|" + text::trim(row.text("konma")) + "|" + text::trim(row.text("konrv"));
}

// The rows of one document, as Linia.
std::vector<std::string> Linie(const mt::Table& t, const std::string& dokument)
{
    std::vector<std::string> linie;
    // Remembers the document of the last row with poza "1", so the rows after it are credited to
    // that document until the next one starts. An unknown document gives an empty list.
    std::string biezacy;
    for (int r = 0; r < t.count(); ++r) {
        if (t.row(r).text("poza") == "1")
            biezacy = Dokument(t.row(r));
        if (biezacy == dokument)
            linie.push_back(Linia(t.row(r)));
    }
    return linie;
}

// Gives each test a new listing, built after the base SetUp because it needs the context.
class Chronologia : public Baza_Widokow {
protected:
    void SetUp() override
    {
        Baza_Widokow::SetUp();
        zestaw = std::make_unique<Zestawienie_Chronologiczne>(*kontekst);
    }
    std::unique_ptr<Zestawienie_Chronologiczne> zestaw;
};

// The nine documents in the order expected. The month comes first, but within March neither the
// journal nor the number decides: S 1/0 is followed by Z 2/0 and then S 2/0.
const std::vector<std::string> Wszystkie = {
    "1 F 101 1/1",  "2 Z . 1/0", "2 F 101 1/2", "2 F 130 1/1", "3 F 131/01 1/1",
    "3 S . 1/0",    "3 Z . 2/0", "3 S . 2/0",   "3 P . 1/0",
};

TEST_F(Chronologia, DocumentsLinesAndTotalsForEachChoice)
{
    struct Przypadek {
        const char* opis;
        Wybor_Kont wybor;
        int od, do_;
        std::vector<std::string> dokumenty;
        int wiersze;
        const char* razem;
    };
    // The row counts are twice the number of documents. Only "Pozabilansowe" alone narrows the
    // documents; the other choices list all nine and change just the amounts, so ticking neither
    // gives nine documents and a total of 0. Both together give 1352.65 + 40.00 = 1392.65. Months
    // in reverse order, 3 to 1, are not an error but an empty listing.
    const Przypadek przypadki[] = {
        {"Bilansowe 1-3", {true, false}, 1, 3, Wszystkie, 18, "1352.65"},
        {"Pozabilansowe 1-3", {false, true}, 1, 3, {"3 P . 1/0"}, 2, "40.00"},
        {"both 1-3", {true, true}, 1, 3, Wszystkie, 18, "1392.65"},
        {"neither 1-3", {false, false}, 1, 3, Wszystkie, 18, "0"},
        {"Bilansowe 0-1", {true, false}, 0, 1, {"1 F 101 1/1"}, 2, "200.00"},
        {"Bilansowe 3-1", {true, false}, 3, 1, {}, 0, "0"},
    };
    for (const auto& p : przypadki) {
        SCOPED_TRACE(p.opis);
        skrypt.Wyczysc_Pokazane();
        // The run takes the months first and the choice of accounts last, unlike the order in the
        // table above.
        ASSERT_TRUE(zestaw->Start({p.od, p.do_, p.wybor}));
        const mt::Table& t = zestaw->Wykaz();
        EXPECT_EQ(Dokumenty(t), p.dokumenty);
        EXPECT_EQ(t.count(), p.wiersze);
        EXPECT_EQ(zestaw->Razem_Wn(), K(p.razem));
        EXPECT_EQ(zestaw->Razem_Ma(), K(p.razem));
        EXPECT_TRUE(skrypt.Teksty().empty());
        // The working month must be 3 after the run, whichever months were listed.
        EXPECT_EQ(stan.Miesiac_Roboczy, 3);
    }

    // The lines of some documents under "Bilansowe": the off-balance document keeps its two
    // heading rows, the VAT line its account, the currency document its stored amount.
    ASSERT_TRUE(zestaw->Start({1, 3, {true, false}}));
    const mt::Table& t = zestaw->Wykaz();
    // Under "Bilansowe" the off-balance document loses its amount and both accounts but not its
    // rows, which keeps the row count at 18.
    EXPECT_EQ(Linie(t, "3 P . 1/0"), (std::vector<std::string>{"1: 0,00 ||", "2: 0,00 ||"}));
    EXPECT_EQ(Linie(t, "2 Z . 1/0"),
              (std::vector<std::string>{"1: 300,00 401|201/00001|", "2: 69,00 ||300/01"}));
    EXPECT_EQ(Linie(t, "3 Z . 2/0"), (std::vector<std::string>{"1: 100,00 401|201/00002|", "2: 0,00 ||"}));
    ASSERT_TRUE(zestaw->Start({1, 3, {false, true}}));
    // The same document with its accounts included: its 40,00 is the whole off-balance total in
    // the table above.
    EXPECT_EQ(Linie(zestaw->Wykaz(), "3 P . 1/0"), (std::vector<std::string>{"1: 40,00 975|976|", "2: 0,00 ||"}));
}

TEST_F(Chronologia, TextsOfTheRowsMarksAndCaptions)
{
    ASSERT_TRUE(zestaw->Start({2, 2, {true, false}}));
    const mt::Table& t = zestaw->Wykaz();
    ASSERT_GE(t.count(), 2);
    // With one month listed, the purchase document still comes before both F documents of
    // February.
    EXPECT_EQ(Dokument(t.row(0)), "2 Z . 1/0");
    EXPECT_EQ(t.row(0).text("opis"), "[FV] FV/1/2024 z dnia 2024-02-05    [Dziennik Zakupu  .]");
    EXPECT_EQ(t.row(1).text("opis"), "Zakup materiałów Zapisał -->Jan Nowak");

    struct Znacznik {
        const char* litera;
        const char* kontow;
        const char* tekst;
    };
    // The second case shows that the padding of a stored account is trimmed inside the brackets.
    // An unknown letter such as X gives an empty text, not empty brackets.
    for (const Znacznik& z : {Znacznik{"F", "101", "[Dziennik Finansowy  101]"},
                              Znacznik{"F", "131/01                   ", "[Dziennik Finansowy  131/01]"},
                              Znacznik{"Z", ".", "[Dziennik Zakupu  .]"}, Znacznik{"X", "101", ""}})
        EXPECT_EQ(ledger::Znacznik_Dziennika(z.litera, z.kontow), z.tekst) << z.litera;

    struct Tytul {
        Wybor_Kont wybor;
        const char* konta;
    };
    // The caption takes its month from the state and not from the months listed, so it reads March
    // here although the run above covered February only.
    const std::string poczatek = "Zestawienie Zapisów Chronologicznie" + std::string(15, ' ');
    for (const Tytul& p : {Tytul{{true, false}, "  Konta Bilansowe"}, Tytul{{false, true}, "  Konta Pozabilansowe"},
                           Tytul{{true, true}, "  Konta wszystkie"}, Tytul{{false, false}, "  brak kont"}})
        EXPECT_EQ(ledger::Tytul_Chronologii(stan, p.wybor), poczatek + p.konta + std::string(5, ' ') + "Marzec  2024");
    // The starting choice follows the ledger that is open: "B" ticks only the balance accounts,
    // "P" only the off-balance ones.
    stan.Tryb_Ksiegi = "B";
    EXPECT_EQ(ledger::Wybor_Poczatkowy(stan), (Wybor_Kont{true, false}));
    stan.Tryb_Ksiegi = "P";
    EXPECT_EQ(ledger::Wybor_Poczatkowy(stan), (Wybor_Kont{false, true}));
}

TEST_F(Chronologia, PrintFeedAndParameters)
{
    ASSERT_TRUE(zestaw->Start({1, 3, {true, false}}));
    const auto dane = zestaw->Dane_Wydruku();
    // Reads one row as the print would show it. The order of the names fixes the indexes used
    // below: 5 is nump, 6 is poza and 7 is kwota.
    auto wiersz = [&](int r) {
        std::vector<std::string> w;
        for (const char* pole : {"mc", "datd", "typrej", "kontow", "numd", "nump", "poza", "kwota", "konwn", "konma",
                                 "konrv", "kwown", "kwoma"})
            w.push_back(text::trim(dane->display_text(r, dane->require_column(pole))));
        return w;
    };
    // Rows 2 and 3 are Z 1 of February, row 4 the first row of F/101 1/2.
    EXPECT_EQ(wiersz(2), (std::vector<std::string>{"2", "7", "Z", ".", "1", "", "1", "300,00", "401", "201/00001", "",
                                                   "300,00", "300,00"}));
    // The second row leaves the document's identifying columns blank. Its VAT amount of 69,00
    // stands in kwota, while kwown and kwoma are 0,00, so it adds nothing to the debit and credit
    // columns.
    EXPECT_EQ(wiersz(3),
              (std::vector<std::string>{"", "", "", "", "", "", "2", "69,00", "", "", "300/01", "0,00", "0,00"}));
    // Position 2 is printed, whereas the position 0 of Z 1 above comes out empty.
    EXPECT_EQ(wiersz(4)[5], "2");
    // P 1's first row, without an amount under "Bilansowe", hands an empty kwota.
    EXPECT_EQ(wiersz(dane->count() - 2)[6], "1");
    EXPECT_EQ(wiersz(dane->count() - 2)[7], "");

    platform::os::Recorded_Desktop_Open otwarte;
    // Has to exist before printing starts, as it collects the print whose template and parameters
    // are checked below.
    core::Wydruki_Do_Plikow wydruki(tests::fresh_folder("chronologia"));
    ASSERT_TRUE(zestaw->Drukuj());
    ASSERT_EQ(wydruki.Wydruki().size(), 1u);
    const auto& w = wydruki.Wydruki()[0];
    EXPECT_EQ(w.szablon, "RejeChro");
    EXPECT_EQ(w.orientacja, platform::report::Orientation::Landscape);
    EXPECT_EQ(w.wiersze, 18);
    // Unlike the caption, this period comes from the months of the run, 1 to 3.
    EXPECT_EQ(w.parametry.at("od"), "Od Styczeń  do Marzec  2024");
    EXPECT_EQ(w.parametry.at("kto"), "");
    // The total 1352.65 is printed with a space between thousands and a decimal comma, the same on
    // both sides.
    EXPECT_EQ(w.parametry.at("own"), "1 352,65");
    EXPECT_EQ(w.parametry.at("oma"), "1 352,65");
    EXPECT_EQ(w.parametry.at("firma"), "Gmina Testowa");
    EXPECT_EQ(w.parametry.at("osoba"), "Jan Nowak");
}

TEST_F(Chronologia, ExportWritesTheListedColumnsAndAmountsAsNumbers)
{
    platform::os::Recorded_Desktop_Open otwarte;
    core::Wydruki_Do_Plikow wydruki(tests::fresh_folder("chronologia_eksport"));  // the preview goes to a file
    ASSERT_TRUE(zestaw->Start({1, 3, {true, false}}));
    const auto plik = zestaw->Eksportuj_Nowe(false);
    ASSERT_TRUE(plik.has_value());
    const auto zeszyt = platform::spreadsheet::read_workbook(*plik);
    const auto* arkusz = zeszyt.sheet("Zestawienie Chronologiczne");
    ASSERT_NE(arkusz, nullptr);
    ASSERT_NE(arkusz->cell("A2"), nullptr);
    EXPECT_EQ(arkusz->cell("A2")->text, ledger::Tytul_Chronologii(stan, {true, false}));
    std::vector<std::string> tytuly;
    // Rows and columns count from 0, so index 3 is the sheet's fourth row. The loop ends at the
    // first missing cell, so a twelfth title would show up as an extra entry.
    for (int k = 0; arkusz->cell(3, k); ++k)
        tytuly.push_back(arkusz->cell(3, k)->text);
    EXPECT_EQ(tytuly, (std::vector<std::string>{"m-c", "Data", "Numer", "Poz", "Kwota", "konto [WN]", "konto [MA]",
                                                "Opis Zapisu/Dokumentu", "konto [VAT]", "Typ rej.", "Konto wiodące"}));
    // Four rows, the column titles being the last of them, stand above the 18 listed rows.
    EXPECT_EQ(arkusz->row_count(), 4 + 18);
    int zera = 0;
    // Indexes 4 to 21 are the listed rows, and column 4 is "Kwota", the fifth title.
    for (int r = 4; r < 22; ++r) {
        const auto* kwota = arkusz->cell(r, 4);
        ASSERT_NE(kwota, nullptr) << r;
        EXPECT_EQ(kwota->kind, platform::spreadsheet::CellInfo::Kind::Number) << r;
        // A zero has to be written as the number 0, although the grid shows it empty. The count
        // makes sure that the listing really contained such rows, for example the second row of Z
        // 2/0.
        zera += kwota->number == 0;
    }
    EXPECT_GT(zera, 0);
    // The grid shows a zero amount empty again.
    EXPECT_EQ(zestaw->Wykaz().column(zestaw->Wykaz().require_column("kwota")).format,
              mt::Format::AmountEmptyWhenZero);

    // The same listing is exported again, now with the preview, and the page set-up is read back
    // from the file: landscape with printed gridlines.
    const auto z_podgladem = zestaw->Eksportuj_Nowe(true);
    ASSERT_TRUE(z_podgladem.has_value());
    const auto drugi = platform::spreadsheet::read_workbook(*z_podgladem);
    EXPECT_EQ(drugi.sheets.at(0).orientation, "landscape");
    EXPECT_TRUE(drugi.sheets.at(0).print_gridlines);
}

TEST_F(Chronologia, AFailedMonthReadEmptiesTheListingAndTheTotals)
{
    // A good run comes first, so that the empty table and zero totals below prove that the failed
    // run cleared them.
    ASSERT_TRUE(zestaw->Start({1, 3, {true, false}}));
    skrypt.Wyczysc_Pokazane();
    // Makes the next read of entries fail in the database itself.
    Wykonaj(*baza, "drop table FJ_ZAP2");
    EXPECT_FALSE(zestaw->Start({1, 3, {true, false}}));
    EXPECT_TRUE(zestaw->Wykaz().empty());
    EXPECT_TRUE(zestaw->Razem_Wn().is_zero());
    EXPECT_TRUE(zestaw->Razem_Ma().is_zero());
    // The working month must be back at 3 on the failure path too.
    EXPECT_EQ(stan.Miesiac_Roboczy, 3);
    // Three months were asked for but one message is shown, so a failure is reported once for the
    // whole run.
    ASSERT_EQ(skrypt.Pokazane().size(), 1u);
    EXPECT_EQ(skrypt.Pokazane()[0].rodzaj, core::Rodzaj_Komunikatu::Blad_Bazy);
    EXPECT_NE(skrypt.Pokazane()[0].tekst.find("FJ_ZAP2"), std::string::npos);
    EXPECT_TRUE(skrypt.Dzwieki().empty());
}

}  // namespace
}  // namespace ledger_tests
