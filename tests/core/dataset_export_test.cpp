// "E&xcel New" (Eksport_Zbioru): an in-memory table exported and the workbook read back. No
// database.
#include "core/dataset_export.h"
#include "core/export_file.h"
#include "core/print_service.h"
#include "message_script.h"
#include "platform/memtable/table.h"
#include "platform/os/desktop_open.h"
#include "platform/text/text_width.h"
#include "platform/spreadsheet/xlsx_reader.h"
#include "test_support.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace fs = std::filesystem;
namespace mt = platform::memtable;
namespace ss = platform::spreadsheet;
using platform::Money;

namespace {

// What one export left behind. When plik is empty no workbook was written, and arkusz then keeps
// its default contents.
struct Wynik {
    std::optional<fs::path> plik;
    ss::SheetInfo arkusz;
    std::vector<std::string> komunikaty;
};

// Both recorders are created before the export and live until its results are copied. Besides
// returning the sheet, the function checks for every successful export that exactly the returned
// file was opened, and once.
Wynik Eksportuj(const mt::Table& t, const core::Opcje_Eksportu_Zbioru& o)
{
    platform::os::Recorded_Desktop_Open otwarte;
    tests::Skrypt skrypt;
    Wynik w;
    w.plik = core::Eksport_Zbioru(t, o);
    w.komunikaty = skrypt.Teksty();
    if (w.plik) {
        EXPECT_EQ(otwarte.opened(), std::vector<fs::path>{*w.plik});
        w.arkusz = ss::read_workbook(*w.plik).sheets.at(0);
    }
    return w;
}

// Two rows with opposite edges: the first account is padded with 22 spaces to the full 25
// characters, the second fills the column by itself. The second row also has a null number.
std::unique_ptr<mt::Table> Plan()
{
    auto t = std::make_unique<mt::Table>(std::vector<mt::Column>{mt::Column::text("KONTO", 25, "Konto"), mt::Column::text("NAZWA", 60, "Nazwa"),
                 mt::Column::integer("NUMUKL", "Num.Ukł."), mt::Column::text("REJFIN", 10, "Rej.Fin.")});
    t->append_row({"130" + std::string(22, ' '), "Rachunek bieżący", 12, "Z"});
    t->append_row({"201-01-0001-12-3456-78/90", "Rozrachunki z dostawcami krajowymi", mt::Value(), "N"});
    return t;
}

TEST(Eksport_Zbioru, SheetHeaderTitlesAndRows)
{
    auto plan = Plan();
    auto& t = *plan;
    // Hides the last column, REJFIN, so the sheet should end at C.
    t.set_visible(3, false);
    core::Opcje_Eksportu_Zbioru o;
    o.arkusz = "Wykaz Kont Roboczych";
    o.naglowek = {"Wykaz Kont Roboczych"};
    const auto w = Eksportuj(t, o);
    ASSERT_TRUE(w.plik);
    EXPECT_TRUE(w.komunikaty.empty());
    const auto& s = w.arkusz;
    EXPECT_EQ(s.name, "Wykaz Kont Roboczych");
    EXPECT_EQ(w.plik->parent_path(), core::Folder_Eksportu());
    // Finding the text at position 0 means the name begins with the title and an underscore; what
    // follows is left open.
    EXPECT_EQ(w.plik->filename().string().rfind("Wykaz Kont Roboczych_", 0), 0u);
    // The layout is fixed: row 1 empty, heading in 2, row 3 empty, titles in 4, data from 5. Other
    // tests count their cells from this.
    EXPECT_EQ(s.cell("A1"), nullptr);
    EXPECT_EQ(s.cell("A2")->text, "Wykaz Kont Roboczych");
    EXPECT_EQ(s.cell("A3"), nullptr);
    const char* tytuly[] = {"Konto", "Nazwa", "Num.Ukł."};
    for (int c = 0; c < 3; ++c) {
        ASSERT_NE(s.cell(3, c), nullptr);
        EXPECT_EQ(s.cell(3, c)->text, tytuly[c]);
        EXPECT_EQ(s.cell(3, c)->fill_rgb, "FFFF00");
        EXPECT_TRUE(s.cell(3, c)->border_all_thin);
    }
    EXPECT_EQ(s.cell(3, 3), nullptr) << "an invisible column is not exported";
    // The 22 padding spaces are gone from the exported text.
    EXPECT_EQ(s.cell("A5")->text, "130");
    EXPECT_EQ(s.cell("C5")->kind, ss::CellInfo::Kind::Number);
    EXPECT_EQ(s.cell("C5")->number, 12);
    EXPECT_EQ(s.cell("A6")->text, "201-01-0001-12-3456-78/90");
    // A null gives no cell at all, not a zero or an empty text.
    EXPECT_EQ(s.cell("C6"), nullptr);
    EXPECT_EQ(s.row_count(), 6);
    // Fitted widths: never narrower than the longest text of the column.
    EXPECT_GE(s.column_widths.at(0), double(platform::text::char_count("201-01-0001-12-3456-78/90")));
    EXPECT_GE(s.column_widths.at(1), double(platform::text::char_count("Rozrachunki z dostawcami krajowymi")));
    EXPECT_GE(s.column_widths.at(2), double(platform::text::char_count("Num.Ukł.")));
    // Portrait is the default orientation, so a workbook may leave it unsaid.
    EXPECT_TRUE(s.orientation.empty() || s.orientation == "portrait") << s.orientation;
}

TEST(Eksport_Zbioru, PreviewSetsLandscapeAndPrintsTheSameRows)
{
    // Must be in place before the export, because the preview prints during it.
    core::Wydruki_Do_Plikow wydruki(tests::fresh_folder("podglad"));
    const auto plan = Plan();
    const auto& t = *plan;
    core::Opcje_Eksportu_Zbioru o;
    o.arkusz = "Wykaz Kont Roboczych";
    // The braces must reach the printed heading as typed, not be taken for a field of the report.
    o.naglowek = {"Wykaz {Kont} Roboczych"};
    o.podglad = true;
    o.linie_siatki = true;
    const auto w = Eksportuj(t, o);
    ASSERT_TRUE(w.plik);
    EXPECT_EQ(w.arkusz.orientation, "landscape");
    EXPECT_EQ(w.arkusz.paper_size, 9);
    EXPECT_TRUE(w.arkusz.print_gridlines);
    ASSERT_EQ(wydruki.Wydruki().size(), 1u);
    EXPECT_EQ(wydruki.Wydruki()[0].orientacja, platform::report::Orientation::Landscape);
    EXPECT_EQ(wydruki.Wydruki()[0].wiersze, 2);
    const std::string tekst = wydruki.Ostatni_Tekst();
    EXPECT_NE(tekst.find("Wykaz {Kont} Roboczych"), std::string::npos) << tekst;
    EXPECT_NE(tekst.find("Rozrachunki z dostawcami krajowymi"), std::string::npos) << tekst;
}

TEST(Eksport_Zbioru, SummaryLineAddsExactly)
{
    mt::Table t({mt::Column::integer("NUMZAP", "Nr zapisu"), mt::Column::text("KONTO", 25, "Konto"),
                 mt::Column::money("KWOWN", "Kwota [WN]")});
    // Three amounts of 0.10 must add up to exactly 0.3. Added as binary fractions they would give
    // 0.30000000000000004, which the text comparison below would catch.
    for (int i = 1; i <= 3; ++i)
        t.append_row({i, "201", Money::from_hundredths(10)});
    core::Opcje_Eksportu_Zbioru o;
    o.arkusz = "Bilans Otwarcia";
    o.naglowek = {"Bilans Otwarcia Systemu"};
    o.format_liczb = "###0.00";
    o.podsumowanie = true;
    o.format_podsumowania = "###0.00";
    o.jako_tekst = {"NUMZAP"};
    const auto w = Eksportuj(t, o);
    ASSERT_TRUE(w.plik);
    const auto& s = w.arkusz;
    EXPECT_EQ(s.cell("A5")->kind, ss::CellInfo::Kind::String) << "a column switched to text";
    EXPECT_EQ(s.cell("C5")->number_format, "###0.00");
    // Three data rows occupy 5 to 7, so the summary stands in row 8.
    const auto* suma = s.cell("C8");
    ASSERT_NE(suma, nullptr);
    EXPECT_EQ(suma->kind, ss::CellInfo::Kind::Number);
    EXPECT_EQ(suma->text, "0.3");
    EXPECT_EQ(suma->number_format, "###0.00");
    EXPECT_EQ(suma->fill_rgb, "FFFF00");
    EXPECT_TRUE(suma->border_all_thin);
    // The summary line is coloured in the text column as well, so a cell has to exist there.
    ASSERT_NE(s.cell("A8"), nullptr);
    EXPECT_EQ(s.cell("A8")->fill_rgb, "FFFF00");
}

TEST(Eksport_Zbioru, AllAsTextAndCellsOfTheWindow)
{
    auto plan = Plan();
    auto& t = *plan;
    core::Opcje_Eksportu_Zbioru o;
    o.arkusz = "Kartoteka";
    o.wszystko_jako_tekst = true;
    // Called for a data row with its index from zero and its sheet row from one. The cells
    // returned name their column from zero, so 9 is J and 11 is L, and carry either a text or a
    // number.
    o.dodatkowe = [&](int wiersz, int wiersz_arkusza) {
        std::vector<core::Komorka_Dodatkowa> k = {{9, "ul. Polna", std::nullopt}};
        if (wiersz == 0)
            k.push_back({11, {}, double(wiersz_arkusza + t.count())});
        return k;
    };
    const auto w = Eksportuj(t, o);
    ASSERT_TRUE(w.plik);
    const auto& s = w.arkusz;
    EXPECT_EQ(s.cell("C5")->kind, ss::CellInfo::Kind::String);
    EXPECT_EQ(s.cell("C5")->text, "12");
    EXPECT_EQ(s.cell("J5")->text, "ul. Polna");
    EXPECT_EQ(s.cell("J6")->text, "ul. Polna");
    // The first data row is sheet row 5 and the table has two rows, so the number is 5 + 2 = 7.
    EXPECT_EQ(s.cell("L5")->number, 7);
    // The added cells count towards the fitted width, though column J is not in the table.
    EXPECT_GE(s.column_widths.at(9), double(platform::text::char_count("ul. Polna")));
}

TEST(Eksport_Zbioru, SheetNameIsMadeValidAndTheFileStaysInEksport)
{
    // The characters a sheet name may not contain, here : [ ] / * and ?, each become an
    // underscore, and the result is cut to the 31 characters allowed, which ends it at "_dod".
    const std::string nazwa = "Konta: [2024]/03 *wybrane* ?dodatkowe??x";  // 40 characters
    core::Opcje_Eksportu_Zbioru o;
    o.arkusz = nazwa;
    const auto w = Eksportuj(*Plan(), o);
    ASSERT_TRUE(w.plik);
    EXPECT_EQ(w.arkusz.name, "Konta_ _2024__03 _wybrane_ _dod");
    EXPECT_EQ(platform::text::char_count(w.arkusz.name), 31u);
    EXPECT_EQ(w.plik->parent_path(), core::Folder_Eksportu());
    // Resolving both paths first makes sure that no ".." in the name leads out of the folder.
    EXPECT_EQ(fs::weakly_canonical(*w.plik).parent_path(), fs::weakly_canonical(core::Folder_Eksportu()));
}

TEST(Eksport_Zbioru, SlashesOfATitleCannotLeaveEksport)
{
    core::Opcje_Eksportu_Zbioru o;
    o.arkusz = "../../poza/eksportem";
    const auto w = Eksportuj(*Plan(), o);
    ASSERT_TRUE(w.plik);
    EXPECT_EQ(w.plik->parent_path(), core::Folder_Eksportu());
    // Taken literally, the title would climb two folders up and create "poza" there, so that is
    // where it is looked for.
    EXPECT_FALSE(fs::exists(core::Folder_Eksportu().parent_path().parent_path() / "poza"));
}

}  // namespace
