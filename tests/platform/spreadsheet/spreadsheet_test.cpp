// New workbooks through libxlsxwriter, read back with the libzip + libxml2 reader. No database.
#include "platform/spreadsheet/workbook.h"
#include "platform/text/text_width.h"
#include "platform/spreadsheet/xlsx_reader.h"
#include "test_support.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cstdlib>
#include <fstream>
#include <functional>

using namespace platform::spreadsheet;
namespace fs = std::filesystem;
using platform::Money;

namespace {

// The sheet the grid export lays out, written with the platform layer alone:
// title at A1, captions at row 3 (centred, bordered), records from row 4 (right-aligned,
// centred vertically, bordered, "#,##0.00").
WorkbookInfo grid_like_workbook(const fs::path& file)
{
    // Without options a workbook refuses a write to a row above one already written, so the calls
    // below keep to row order 0, 2, 3, 4. Rows and columns are counted from zero: (3, 0) reads
    // back as A4.
    Workbook book(file);
    Sheet& s = book.add_sheet("Arkusz1");
    const auto caption = CellFormat().center().middle().bordered();
    const auto data = CellFormat().number("#,##0.00").right().middle().bordered();
    s.write_text(0, 0, "Zakładowy Plan Kont");
    const char* captions[] = {"Konto", "Nazwa", "Poziom", "Num.Ukł.", "Kwota"};
    for (int c = 0; c < 5; ++c)
        s.write_text(2, c, captions[c], &caption);
    // Record cells pass the same format, whether they hold text, an integer or an amount, so the
    // data_format case can expect one look for all of them.
    s.write_text(3, 0, "_130", &data);
    s.write_text(3, 1, "Rachunek bieżący", &data);
    s.write_text(3, 2, "1", &data);
    s.write_integer(3, 3, 12, &data);
    // Amounts are given in hundredths: -123450 is -1234.50, which the amount_exact case expects in
    // the file as "-1234.5".
    s.write_money(3, 4, Money::from_hundredths(-123450), &data);
    s.write_text(4, 0, "_=1+1", &data);
    s.write_text(4, 1, "=1+1", &data);
    s.write_money(4, 4, Money::from_hundredths(1234567890), &data);
    // The file exists on disk only once close() has run, so this must come before the read.
    book.close();
    return read_workbook(file);
}

// The name becomes the suffix of the generated test name, so it must be unique within the table
// and hold only letters, digits and underscores, as GoogleTest requires.
struct Case {
    const char* name;
    // Returns void because the ASSERT_ macros do a plain return on failure. Such a return leaves
    // only the check itself, not the test that called it.
    std::function<void(const SheetInfo&)> check;
};

const std::vector<Case> grid_cases = {
    {"title", [](const SheetInfo& s) {
         // cell() gives a pointer. The assertion ends the check on null, before the next lines
         // dereference it.
         ASSERT_NE(s.cell("A1"), nullptr);
         EXPECT_EQ(s.cell("A1")->text, "Zakładowy Plan Kont");
         // The title was written without a format, so it must not pick up the style of the cells
         // around it.
         EXPECT_EQ(s.cell("A1")->number_format, "General");
     }},
    {"captions", [](const SheetInfo& s) {
         EXPECT_EQ(s.cell("A3")->text, "Konto");
         EXPECT_EQ(s.cell("D3")->text, "Num.Ukł.");
         EXPECT_EQ(s.cell("A3")->horizontal, "center");
         EXPECT_EQ(s.cell("A3")->vertical, "center");
         EXPECT_TRUE(s.cell("E3")->border_all_thin);
     }},
    {"first_record_text", [](const SheetInfo& s) {
         EXPECT_EQ(s.cell("A4")->kind, CellInfo::Kind::String);
         EXPECT_EQ(s.cell("A4")->text, "_130");
         EXPECT_EQ(s.cell("B4")->text, "Rachunek bieżący");
     }},
    {"digits_stay_text", [](const SheetInfo& s) {
         // The call used decides the kind, not the look of the value: "1" went in through
         // write_text and stays a string, while the 12 beside it went in through write_integer.
         EXPECT_EQ(s.cell("C4")->kind, CellInfo::Kind::String);
         EXPECT_EQ(s.cell("C4")->text, "1");
     }},
    {"integer_number", [](const SheetInfo& s) {
         EXPECT_EQ(s.cell("D4")->kind, CellInfo::Kind::Number);
         EXPECT_EQ(s.cell("D4")->number, 12);
     }},
    {"amount_exact", [](const SheetInfo& s) {
         EXPECT_EQ(s.cell("E4")->kind, CellInfo::Kind::Number);
         // For a number cell, text holds the digits as stored, so this catches a trailing zero or
         // a rounding tail that comparing doubles would miss. 1234567890 hundredths likewise come
         // out as "12345678.9".
         EXPECT_EQ(s.cell("E4")->text, "-1234.5");
         // Exact comparison works here because -1234.5 has an exact binary form.
         EXPECT_EQ(s.cell("E4")->number, -1234.5);
         EXPECT_EQ(s.cell("E5")->text, "12345678.9");
     }},
    {"data_format", [](const SheetInfo& s) {
         // C5 and D5 are left out because the second record never writes them, and each reference
         // in this list is dereferenced without a null check.
         for (const char* ref : {"A4", "B4", "C4", "D4", "E4", "E5"}) {
             EXPECT_EQ(s.cell(ref)->number_format, "#,##0.00") << ref;
             EXPECT_EQ(s.cell(ref)->horizontal, "right") << ref;
             EXPECT_EQ(s.cell(ref)->vertical, "center") << ref;
             EXPECT_TRUE(s.cell(ref)->border_all_thin) << ref;
         }
     }},
    {"formula_text_stays_text", [](const SheetInfo& s) {
         // Text that starts with "=" must not turn into a formula, so both the kind and the empty
         // formula are checked.
         EXPECT_EQ(s.cell("B5")->kind, CellInfo::Kind::String);
         EXPECT_EQ(s.cell("B5")->text, "=1+1");
         EXPECT_TRUE(s.cell("B5")->formula.empty());
     }},
    {"constant_memory_inline_strings", [](const SheetInfo& s) { EXPECT_TRUE(s.cell("A4")->inline_string); }},
};

// Writes and reads the workbook once and lets every case inspect that one result. The cases only
// read it, so their order does not matter.
class GridSheet : public ::testing::TestWithParam<Case> {
protected:
    static void SetUpTestSuite()
    {
        const fs::path file = tests::fresh_folder("grid") / "grid.xlsx";
        // Held by raw pointer because the suite hooks are static and run outside the life of any
        // fixture object. TearDownTestSuite owns the delete.
        book_ = new WorkbookInfo(grid_like_workbook(file));
    }
    static void TearDownTestSuite()
    {
        delete book_;
        book_ = nullptr;
    }
    static WorkbookInfo* book_;
};
WorkbookInfo* GridSheet::book_ = nullptr;

TEST_P(GridSheet, ReadsBack)
{
    // Must be an ASSERT: front() on an empty vector is undefined behaviour.
    ASSERT_EQ(book_->sheets.size(), 1u);
    GetParam().check(book_->sheets.front());
}

// The lambda puts the case name in place of the default index, giving names such as
// Cases/GridSheet.ReadsBack/title.
INSTANTIATE_TEST_SUITE_P(Cases, GridSheet, ::testing::ValuesIn(grid_cases),
                         [](const auto& info) { return std::string(info.param.name); });

// The "E&xcel New" layout: header at A2, yellow bordered titles at row 4, data from row 5,
// fitted widths, landscape with printed grid lines, a summary line in "###0.00".
TEST(Workbook, DataSetLayoutReadsBack)
{
    const fs::path file = tests::fresh_folder("new") / "zbior.xlsx";
    const std::vector<std::string> names = {"Rachunek bieżący", "Zużycie materiałów i energii", "Kasa"};
    {
        Workbook book(file);
        Sheet& s = book.add_sheet("Wykaz Kont Roboczych");
        // size() counts bytes, which equals characters here only because "Nazwa" is plain ASCII.
        // The names need char_count: "Zużycie materiałów i energii" has 28 characters but 31
        // bytes, and the wider figure would oversize the column.
        std::size_t longest = std::string_view("Nazwa").size();
        for (const auto& n : names)
            longest = std::max(longest, platform::text::char_count(n));
        s.set_column_width(0, column_width(5));
        s.set_column_width(1, column_width(longest));
        s.set_column_width(2, column_width(5));
        s.set_landscape();
        s.set_print_gridlines();
        s.write_text(1, 0, "Wykaz Kont Roboczych");
        const auto title = CellFormat().bordered().filled(0xFFFF00);
        s.write_text(3, 0, "Konto", &title);
        s.write_text(3, 1, "Nazwa", &title);
        s.write_text(3, 2, "Kwota", &title);
        const auto amount = CellFormat().number("###0.00");
        // Rows 4 to 6 are A5 to A7 in the file, which leaves index 7, sheet row 8, for the summary
        // line.
        for (int r = 0; r < 3; ++r) {
            s.write_text(4 + r, 0, std::to_string(100 + r));
            s.write_text(4 + r, 1, names[std::size_t(r)]);
            s.write_money(4 + r, 2, Money::from_hundredths(10), &amount);
        }
        const auto sum = CellFormat().number("###0.00").bordered().filled(0xC0C0C0).bolded();
        // A blank cell still has to be written to carry the border and fill. It reads back as
        // Kind::Blank with its colour.
        s.write_blank(7, 0, &sum);
        s.write_text(7, 1, "Razem", &sum);
        // Adding as Money keeps the total exact: 10 + 10 + 10 hundredths is 30, stored as "0.3".
        // The same sum in doubles gives 0.30000000000000004.
        s.write_money(7, 2, Money::from_hundredths(10) + Money::from_hundredths(10) + Money::from_hundredths(10), &sum);
        book.close();
    }
    const WorkbookInfo book = read_workbook(file);
    const SheetInfo* s = book.sheet("Wykaz Kont Roboczych");
    // The lookup is by sheet name and can give null, so the test stops here before using the
    // pointer.
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->cell("A2")->text, "Wykaz Kont Roboczych");
    for (const char* ref : {"A4", "B4", "C4"}) {
        EXPECT_EQ(s->cell(ref)->fill_rgb, "FFFF00") << ref;
        EXPECT_TRUE(s->cell(ref)->border_all_thin) << ref;
    }
    EXPECT_EQ(s->cell("A5")->text, "100");
    EXPECT_EQ(s->cell("A5")->fill_rgb, "");
    // A lower bound only, since column_width may add padding to the character count.
    EXPECT_GE(s->column_widths.at(1), double(platform::text::char_count("Zużycie materiałów i energii")));
    EXPECT_GE(s->column_widths.at(0), 5.0);
    EXPECT_EQ(s->orientation, "landscape");
    EXPECT_EQ(s->paper_size, 9);
    EXPECT_TRUE(s->print_gridlines);
    EXPECT_EQ(s->cell("C8")->kind, CellInfo::Kind::Number);
    EXPECT_EQ(s->cell("C8")->text, "0.3");
    EXPECT_EQ(s->cell("C8")->number_format, "###0.00");
    EXPECT_TRUE(s->cell("C8")->bold);
    EXPECT_EQ(s->cell("A8")->fill_rgb, "C0C0C0");
    EXPECT_EQ(s->cell("A8")->kind, CellInfo::Kind::Blank);
    // Counts up to the last row used, gaps included: only six rows were written, but the last has
    // index 7, so the result is 8.
    EXPECT_EQ(s->row_count(), 8);
}

TEST(Workbook, PortraitByDefault)
{
    const fs::path file = tests::fresh_folder("p") / "p.xlsx";
    Workbook book(file);
    book.add_sheet("A").write_text(0, 0, "x");
    book.close();
    const auto info = read_workbook(file);
    // Compared with "landscape" rather than "portrait", so a file that leaves the orientation
    // unstated passes too.
    EXPECT_NE(info.sheets.front().orientation, "landscape");
    EXPECT_FALSE(info.sheets.front().print_gridlines);
}

TEST(Workbook, SheetNamesAreMadeValid)
{
    const std::string name = "Zestawienie: [obroty]/salda *kont? nr 1234567890";  // 47 characters
    const std::string safe = safe_sheet_name(name);
    EXPECT_EQ(platform::text::char_count(safe), 31u);
    // Each forbidden character becomes one underscore, so "]/" gives two, and the result is then
    // cut to 31 characters. The "?" lies beyond the cut.
    EXPECT_EQ(safe, "Zestawienie_ _obroty__salda _ko");
    EXPECT_EQ(safe_sheet_name("Bilans\\2024"), "Bilans_2024");
    EXPECT_EQ(safe_sheet_name(""), "Arkusz1");
    EXPECT_EQ(safe_sheet_name(std::string(40, 'x') + "ł"), std::string(31, 'x'));
    // The limit is in characters, not bytes: 30 x's and "ł" make 31 characters in 32 bytes, so a
    // cut at byte 31 would split the "ł".
    EXPECT_EQ(platform::text::char_count(safe_sheet_name(std::string(30, 'x') + "łódź")), 31u);  // no letter split

    const fs::path file = tests::fresh_folder("names") / "n.xlsx";
    Workbook book(file);
    Sheet& s = book.add_sheet(name);
    // add_sheet cleans the name itself, so callers can pass raw titles and must ask name() for the
    // one in use.
    EXPECT_EQ(s.name(), safe);
    // Uniqueness is judged on the cleaned name. The refusal leaves the book usable: another sheet
    // is added next and the file ends up with exactly two.
    EXPECT_THROW(book.add_sheet(safe), SpreadsheetError);
    book.add_sheet("Ąę");
    book.close();
    const auto info = read_workbook(file);
    ASSERT_EQ(info.sheets.size(), 2u);
    EXPECT_EQ(info.sheets[0].name, safe);
    EXPECT_EQ(info.sheets[1].name, "Ąę");
}

TEST(Workbook, FailedWriteLeavesNoFile)
{
    const fs::path dir = tests::fresh_folder("fail");
    // A plain file stands where the target's parent folder would have to be, so the save cannot
    // succeed. The temporary stream closes at the end of the statement.
    std::ofstream(dir / "eksport") << "a plain file";
    const fs::path target = dir / "eksport" / "a.xlsx";
    // Opening the book and writing to it sit outside the try: a bad path must be reported by
    // close(), not earlier.
    Workbook book(target);
    book.add_sheet("A").write_text(0, 0, "x");
    try {
        book.close();
        FAIL() << "no error";
    } catch (const SpreadsheetError& e) {
        EXPECT_NE(std::string(e.what()).find("a.xlsx"), std::string::npos) << e.what();
    }
    EXPECT_FALSE(fs::exists(target));
    // One entry, the plain file "eksport", means that no temporary file was left in the folder
    // either.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 1);

    // dropped without close(): nothing on disk
    const fs::path other = dir / "b.xlsx";
    {
        Workbook dropped(other);
        dropped.add_sheet("A").write_text(0, 0, "x");
    }
    EXPECT_FALSE(fs::exists(other));
    EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 1);
}

TEST(Workbook, ConstantMemoryWritesRowsInOrder)
{
    const fs::path file = tests::fresh_folder("big") / "big.xlsx";
    const int rows = 20000;
    {
        Workbook book(file);
        Sheet& s = book.add_sheet("Dane");
        const auto amount = CellFormat().number("#,##0.00");
        for (int r = 0; r < rows; ++r) {
            s.write_text(r, 0, "konto " + std::to_string(r));
            s.write_money(r, 1, Money::from_hundredths(r * 7 + 1), &amount);
            s.write_integer(r, 2, r);
        }
        // Row 19999 has been written by now, so row 5 is closed. The refusal must not spoil the
        // book: close() still succeeds and row 5 keeps "konto 5".
        EXPECT_THROW(s.write_text(5, 0, "late"), SpreadsheetError);  // a row above one written
        book.close();
    }
    const auto info = read_workbook(file);
    const SheetInfo& s = info.sheets.front();
    EXPECT_EQ(s.row_count(), rows);
    EXPECT_EQ(s.cell(rows - 1, 0)->text, "konto 19999");
    // The last amount is 19999 * 7 + 1 = 139994 hundredths, or 1399.94. Dividing by 100.0 rounds
    // to the same double as parsing "1399.94", so exact equality holds.
    EXPECT_EQ(s.cell(rows - 1, 1)->number, double((rows - 1) * 7 + 1) / 100.0);
    EXPECT_EQ(s.cell(5, 0)->text, "konto 5");
}

TEST(Workbook, InMemoryModeTakesAnyOrderAndDates)
{
    const fs::path file = tests::fresh_folder("mem") / "m.xlsx";
    {
        // Switching constant memory off lifts the row order rule, which lets row 5 be written
        // before row 0.
        Workbook book(file, {.constant_memory = false});
        Sheet& s = book.add_sheet("A");
        s.write_text(5, 0, "later");
        s.write_text(0, 0, "first");
        // Without a format of its own, a date gets "yyyy-mm-dd". A date stored without any date
        // format would show as a bare day number.
        s.write_date(1, 0, QDate(2024, 3, 31));
        const auto f = CellFormat().number("dd.mm.yyyy");
        s.write_date(2, 0, QDate(1900, 3, 1), &f);
        book.close();
    }
    const auto info = read_workbook(file);
    const SheetInfo& s = info.sheets.front();
    EXPECT_EQ(s.cell("A1")->text, "first");
    EXPECT_EQ(s.cell("A6")->text, "later");
    EXPECT_FALSE(s.cell("A1")->inline_string);  // shared strings outside constant-memory mode
    EXPECT_EQ(s.cell("A2")->number, 45382);
    EXPECT_EQ(s.cell("A2")->number_format, "yyyy-mm-dd");
    // The 1900 date system counts a 29 February 1900 that never existed, so 1 March is day 61
    // rather than 60. This is the first date after that gap.
    EXPECT_EQ(s.cell("A3")->number, 61);
    EXPECT_EQ(s.cell("A3")->number_format, "dd.mm.yyyy");
}

// A Polish desktop has LC_NUMERIC with a decimal comma; the file must still hold "-1234.5".
TEST(Workbook, NumbersIgnoreTheDecimalCommaOfTheLocale)
{
    // A null locale only queries the current setting. The result is copied because later setlocale
    // calls may overwrite the returned string.
    const char* old = std::setlocale(LC_NUMERIC, nullptr);
    const std::string saved = old ? old : "C";
    if (!std::setlocale(LC_NUMERIC, "pl_PL.UTF-8")) {
        // Build the locale in the test folder when the system lacks it.
        const fs::path dir = tests::fresh_folder("locale");
        const std::string cmd = "localedef -i pl_PL -f UTF-8 " + (dir / "pl_PL.UTF-8").string() + " >/dev/null 2>&1";
        if (std::system(cmd.c_str()) == 0) {
            // glibc looks for locales in LOCPATH, so it must be set before setlocale is tried
            // again.
            setenv("LOCPATH", dir.c_str(), 1);
            std::setlocale(LC_NUMERIC, "pl_PL.UTF-8");
        }
    }
    char probe[32];
    // Checks the effect rather than the return values: whichever route was taken, 1.5 must really
    // print as "1,5" or the test would prove nothing.
    std::snprintf(probe, sizeof probe, "%.1f", 1.5);
    if (std::string(probe) != "1,5") {
        // The locale belongs to the whole process, so it is put back before the skip returns from
        // the test.
        std::setlocale(LC_NUMERIC, saved.c_str());
        GTEST_SKIP() << "no locale with a decimal comma (pl_PL.UTF-8) available";
    }
    const fs::path file = tests::fresh_folder("pl") / "pl.xlsx";
    {
        Workbook book(file);
        Sheet& s = book.add_sheet("A");
        // A fractional width takes the check beyond cell values: column widths must also be
        // written with a point.
        s.set_column_width(0, 12.5);
        s.write_money(0, 0, Money::from_hundredths(-123450));
        book.close();
    }
    // Restored before the read, so that only the writing runs under the decimal comma.
    std::setlocale(LC_NUMERIC, saved.c_str());
    unsetenv("LOCPATH");
    const auto info = read_workbook(file);
    EXPECT_EQ(info.sheets.front().cell("A1")->text, "-1234.5");
    const double width = info.sheets.front().column_widths.at(0);  // 12.5 plus the library's padding
    EXPECT_GT(width, 13.0);  // "13,28" would read as 13
    EXPECT_LT(width, 14.0);
}

TEST(Reader, RefusesWhatIsNotAWorkbook)
{
    const fs::path dir = tests::fresh_folder("bad");
    std::ofstream(dir / "x.xlsx") << "not a zip";
    // A file that is no zip and a missing file both give SpreadsheetError, so callers need only
    // one handler.
    EXPECT_THROW(read_workbook(dir / "x.xlsx"), SpreadsheetError);
    EXPECT_THROW(read_workbook(dir / "none.xlsx"), SpreadsheetError);
    EXPECT_EQ(cell_name(0, 0), "A1");
    // Arguments are row, then column, from zero. Columns 0 to 25 are A to Z, 26 is AA and 27 is
    // AB; row 9 is shown as 10.
    EXPECT_EQ(cell_name(9, 27), "AB10");
    EXPECT_EQ(cell_position("AB10"), std::make_pair(9, 27));
}

}  // namespace
