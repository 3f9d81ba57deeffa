// The search of entries by amount over the ledger-views fixture: the entries found for each
// amount, sign choice and range, the labels of the print and exports, and a failed read.
#include "ledger/amount_search.h"

#include "core/print_service.h"
#include "ledger_views_fixture.h"
#include "platform/memtable/format.h"
#include "platform/os/desktop_open.h"
#include "platform/spreadsheet/xlsx_reader.h"
#include "platform/text/text.h"
#include "test_support.h"

namespace ledger_tests {
namespace {

namespace text = platform::text;
using ledger::Parametry_Szukania;
using ledger::Szukaj_Kwoty;

// Each row as "month/day journal leading-account number/position type doc-number wn|ma amount
// description", texts trimmed.
std::vector<std::string> Wiersze(const platform::memtable::Table& t)
{
    std::vector<std::string> w;
    for (int r = 0; r < t.count(); ++r) {
        const auto row = t.row(r);
        // std::get throws std::bad_variant_access when a column holds another type, so mies, data,
        // tnum and tpoz must stay 64-bit integers and kwota a Money, or the test fails here rather
        // than on a text comparison.
        auto liczba = [&](const char* k) { return std::to_string(std::get<std::int64_t>(row.value(k))); };
        auto tekst = [&](const char* k) { return text::trim(row.text(k)); };
        const auto kwota = std::get<platform::Money>(row.value("kwota"));
        // The account stands on the side of the bar it was booked on. "2/10 F 101 1/2 KW KW/1 |101
        // 150,00 Dokument F 1" is mies 2, data 10, trej F, tkon 101, tnum 1, tpoz 2, with an empty
        // k_wn and 101 in k_ma.
        w.push_back(liczba("mies") + "/" + liczba("data") + " " + tekst("trej") + " " + tekst("tkon") + " " +
                    liczba("tnum") + "/" + liczba("tpoz") + " " + tekst("tdok") + " " + tekst("ndok") + " " +
                    tekst("k_wn") + "|" + tekst("k_ma") + " " + platform::memtable::plain_amount_text(kwota) + " " +
                    tekst("opis"));
    }
    return w;
}

class Szukanie : public Baza_Widokow {
protected:
    void SetUp() override
    {
        // The base goes first because the next line dereferences kontekst.
        Baza_Widokow::SetUp();
        szukaj = std::make_unique<Szukaj_Kwoty>(*kontekst);
    }
    // Destroyed before the members of Baza_Widokow, so the search never outlives the context it
    // was built on.
    std::unique_ptr<Szukaj_Kwoty> szukaj;
};

// Two documents, KW/1 and WB/1, each matched once per side, hence four rows. The vectors are
// compared in order, so this also fixes the sorting: leading account 101 before 130, and the
// credit row before the debit row.
const std::vector<std::string> Wiersze_150 = {
    "2/10 F 101 1/2 KW KW/1 |101 150,00 Dokument F 1",
    "2/10 F 101 1/2 KW KW/1 130| 150,00 Dokument F 1",
    "2/10 F 130 1/1 WB WB/1 |101 150,00 Dokument F 1",
    "2/10 F 130 1/1 WB WB/1 130| 150,00 Dokument F 1",
};

TEST_F(Szukanie, EntriesFoundForEachAmountSignAndRange)
{
    // One search and the rows it must give; oba also accepts the amount with the opposite sign.
    struct Przypadek {
        const char* kwota;
        bool oba;
        int od, do_;
        std::vector<std::string> wiersze;
    };
    // Starting at month 0 adds nothing for 150. A reversed range (3..1) or an amount not met still
    // counts as Znaleziony, with an empty list. The sign choice shows on 12,35: without oba
    // nothing is found in month 3, with it both sides of the -12,35 entry are.
    const Przypadek przypadki[] = {
        {"150", false, 1, 3, Wiersze_150},
        {"150", false, 0, 3, Wiersze_150},
        {"150", false, 3, 3, {}},
        {"150", false, 3, 1, {}},
        {"69", false, 2, 2, {"2/7 Z . 1/0 FV FV/1/2024 | 69,00 Zakup materiałów"}},
        {"12,35", false, 3, 3, {}},
        {"12,35", true, 3, 3,
         {"3/6 S . 2/0 FS FS/2/2024 201/00002| -12,35 Dokument S 2",
          "3/6 S . 2/0 FS FS/2/2024 |700 -12,35 Dokument S 2"}},
        {"100", false, 1, 3,
         {"3/4 Z . 2/0 FV FV/2/2024 |201/00002 100,00 Dokument Z 2",
          "3/4 Z . 2/0 FV FV/2/2024 401| 100,00 Dokument Z 2"}},
        {"425", false, 3, 3, {}},
    };
    for (const auto& p : przypadki) {
        SCOPED_TRACE(std::string(p.kwota) + " " + std::to_string(p.od) + ".." + std::to_string(p.do_));
        // Clears what earlier passes showed, so the check for no messages below speaks of this
        // case alone.
        skrypt.Wyczysc_Pokazane();
        // The braces fill Parametry_Szukania by position: amount, first month, last month, both
        // signs. Przypadek keeps oba second, so the order differs between the two.
        ASSERT_EQ(szukaj->Szukaj({p.kwota, p.od, p.do_, p.oba}), Szukaj_Kwoty::Wynik::Znaleziony);
        EXPECT_EQ(Wiersze(szukaj->Tabela()), p.wiersze);
        EXPECT_TRUE(skrypt.Pokazane().empty());
        // Whatever range was searched, the working month must be back at 3.
        EXPECT_EQ(stan.Miesiac_Roboczy, 3);
    }
    // An amount of 0 or an empty field searches nothing and keeps the list.
    ASSERT_EQ(szukaj->Szukaj({"150", 1, 3, false}), Szukaj_Kwoty::Wynik::Znaleziony);
    // The four rows left by the search for 150 tell a skipped search from one that ran and found
    // nothing. Each pass relies on the one before having kept them.
    for (const char* kwota : {"0", "", "0,00"}) {
        EXPECT_EQ(szukaj->Szukaj({kwota, 1, 3, false}), Szukaj_Kwoty::Wynik::Pominiety);
        EXPECT_EQ(Wiersze(szukaj->Tabela()), Wiersze_150);
    }
}

TEST_F(Szukanie, PrintAndExportLabelsFollowWhatWasSearched)
{
    platform::os::Recorded_Desktop_Open otwarte;
    ASSERT_EQ(szukaj->Szukaj({"150", 1, 3, false}), Szukaj_Kwoty::Wynik::Znaleziony);
    // Has to exist before the first Drukuj, since the prints are read back from it in call order.
    core::Wydruki_Do_Plikow wydruki(tests::fresh_folder("szukanie"));
    ASSERT_TRUE(szukaj->Drukuj("Portret ciągły"));
    ASSERT_TRUE(szukaj->Drukuj("Pejzaż pojedynczy"));
    ASSERT_EQ(wydruki.Wydruki().size(), 2u);
    // The layout name picks both template and page: a "Portret" name gives KgSzu1 upright, a
    // "Pejzaż" name KgSzu sideways.
    EXPECT_EQ(wydruki.Wydruki()[0].szablon, "KgSzu1");
    EXPECT_EQ(wydruki.Wydruki()[0].orientacja, platform::report::Orientation::Portrait);
    EXPECT_EQ(wydruki.Wydruki()[1].szablon, "KgSzu");
    EXPECT_EQ(wydruki.Wydruki()[1].orientacja, platform::report::Orientation::Landscape);
    for (const auto& w : wydruki.Wydruki()) {
        EXPECT_EQ(w.wiersze, 4);
        // The range was 1..3, yet the label carries just its first month, with two spaces before
        // the year. The export title below ends the same way.
        EXPECT_EQ(w.parametry.at("od"), "Styczeń  2024");
        EXPECT_EQ(w.parametry.at("kto"), "Poszukiwana kwota 150");
        EXPECT_EQ(w.parametry.at("firma"), "Gmina Testowa");
    }

    ASSERT_TRUE(szukaj->Eksportuj().has_value());
    EXPECT_EQ(stan.Tytul_Eksportu.str(), "Poszukiwanie Zapisów wg kwoty 150 za okres Styczeń  2024");

    const auto nowy = szukaj->Eksportuj_Nowe(false);
    ASSERT_TRUE(nowy.has_value());
    const auto zeszyt = platform::spreadsheet::read_workbook(*nowy);
    const auto* arkusz = zeszyt.sheet("Poszukiwanie wg kwoty");
    ASSERT_NE(arkusz, nullptr);
    EXPECT_EQ(arkusz->cell("A2")->text, "Poszukiwanie zapisów wg kwoty --> 150");
    std::vector<std::string> tytuly;
    // Numeric cell indexes count from 0, so row 3 is the sheet's fourth row, the headings. The
    // walk ends at the first column without a cell, which gives a null pointer.
    for (int k = 0; arkusz->cell(3, k); ++k)
        tytuly.push_back(arkusz->cell(3, k)->text);
    EXPECT_EQ(tytuly, (std::vector<std::string>{"m-c", "Data", "Dz", "Konto wiod.", "Numer", "Pozycja", "Typ",
                                                "Nr Dokumentu", "konto [WN]", "konto [MA]", "Kwota", "Opis"}));
    // Three rows above the headings, the headings, and four entries: 3 + 1 + 4 = 8.
    EXPECT_EQ(arkusz->row_count(), 8);
    // Entries fill rows 4 to 7, and column 10 is "Kwota", the eleventh heading. The amount must
    // arrive as a number, so that a spreadsheet can add it up, and not as text.
    for (int r = 4; r < 8; ++r) {
        ASSERT_NE(arkusz->cell(r, 10), nullptr);
        EXPECT_EQ(arkusz->cell(r, 10)->kind, platform::spreadsheet::CellInfo::Kind::Number);
        EXPECT_EQ(arkusz->cell(r, 10)->number, 150);
    }

    // With the preview: a landscape page with grid lines.
    const auto z_podgladem = szukaj->Eksportuj_Nowe(true);
    ASSERT_TRUE(z_podgladem.has_value());
    const auto drugi = platform::spreadsheet::read_workbook(*z_podgladem);
    EXPECT_EQ(drugi.sheets.at(0).orientation, "landscape");
    EXPECT_TRUE(drugi.sheets.at(0).print_gridlines);
}

TEST_F(Szukanie, AFailedMonthReadEmptiesTheList)
{
    // Fills the list first; otherwise an empty table after the failure would prove nothing.
    ASSERT_EQ(szukaj->Szukaj({"150", 1, 3, false}), Szukaj_Kwoty::Wynik::Znaleziony);
    skrypt.Wyczysc_Pokazane();
    Wykonaj(*baza, "drop table FJ_ZAP2");
    EXPECT_EQ(szukaj->Szukaj({"150", 1, 3, false}), Szukaj_Kwoty::Wynik::Blad);
    EXPECT_TRUE(szukaj->Tabela().empty());
    EXPECT_EQ(stan.Miesiac_Roboczy, 3);
    // One failure gives one message even though the range spans three months, and no sound goes
    // with it.
    ASSERT_EQ(skrypt.Pokazane().size(), 1u);
    EXPECT_EQ(skrypt.Pokazane()[0].rodzaj, core::Rodzaj_Komunikatu::Blad_Bazy);
    EXPECT_TRUE(skrypt.Dzwieki().empty());
}

}  // namespace
}  // namespace ledger_tests
