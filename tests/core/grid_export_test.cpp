// "&Export Excel" (Eksport_Excel) and the files of the exports: a grid over an in-memory table is
// exported and the workbook read back. No database.
#include "core/export_file.h"
#include "core/grid_export.h"
#include "core/shared_state.h"
#include "message_script.h"
#include "platform/memtable/table.h"
#include "platform/memtable/table_model.h"
#include "platform/os/desktop_open.h"
#include "platform/spreadsheet/xlsx_reader.h"
#include "platform/text/text_width.h"

#include <QHeaderView>
#include <QTableView>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>

namespace fs = std::filesystem;
namespace mt = platform::memtable;
namespace ss = platform::spreadsheet;
using platform::Money;

namespace {

// A grid like the chart of accounts' with an amount column: KONTO, NAZWA, POZIOM (a text holding
// a digit), NUMUKL (integer), KWOTA (amount); three records.
struct Siatka {
    // Declared before the model, which is built from it. Members are destroyed in reverse order,
    // so the view goes first, then the model, then the table they read.
    mt::Table tabela{{mt::Column::text("KONTO", 25, "Konto"), mt::Column::text("NAZWA", 60, "Nazwa"),
                      mt::Column::text("POZIOM", 10, "Poziom"), mt::Column::integer("NUMUKL", "Num.Ukł."),
                      mt::Column::money("KWOTA", "Kwota")}};
    mt::TableModel model{tabela};
    QTableView widok;

    Siatka()
    {
        // The account is padded to the full 25 characters of KONTO (3 + 22), so the trimming of
        // the export has something to drop. -123450 hundredths is -1234.50.
        tabela.append_row({"130" + std::string(22, ' '), "Rachunek bieżący", "1", 12, Money::from_hundredths(-123450)});
        tabela.append_row({"201", "=1+1", "2", 3, Money::from_hundredths(10)});
        tabela.append_row({"402-01", "Zużycie materiałów", "1", 7, Money::from_hundredths(1234567890)});
        // Setting the model also gives the view the selection model that Zaznacz uses.
        widok.setModel(&model);
    }
    // Adds whole rows, numbered from 0, to the selection. Select without Clear keeps the rows
    // chosen by earlier turns of the loop, and Rows widens the index of column 0 to the full
    // record.
    void Zaznacz(std::initializer_list<int> wiersze)
    {
        for (int w : wiersze)
            widok.selectionModel()->select(model.index(w, 0),
                                           QItemSelectionModel::Select | QItemSelectionModel::Rows);
    }
};

// Runs one export that must succeed: a file is returned, no message is shown, the file is opened
// once, and its only sheet comes back for the caller's checks. The default title has blanks on
// both sides, so that the "title" case can see them trimmed.
ss::SheetInfo Eksportuj(Siatka& s, const std::string& tytul = "  Zakładowy Plan Kont  ")
{
    core::Stan_Wspolny stan;
    stan.Tytul_Eksportu = tytul;
    // Has to exist before the export, since the opening of the file is looked up in its list
    // below.
    platform::os::Recorded_Desktop_Open otwarte;
    tests::Skrypt skrypt;
    const auto plik = core::Eksport_Excel(stan, s.widok);
    EXPECT_TRUE(plik.has_value());
    EXPECT_TRUE(skrypt.Pokazane().empty());
    if (!plik)
        return {};
    // Compares the whole list, so a second opening of the same file would fail too.
    EXPECT_EQ(otwarte.opened(), std::vector<fs::path>{*plik});
    auto zeszyt = ss::read_workbook(*plik);
    EXPECT_EQ(zeszyt.sheets.size(), 1u);
    return zeszyt.sheets.at(0);
}

// Texts of column A, row by row (empty for a missing cell).
std::vector<std::string> Kolumna_A(const ss::SheetInfo& s)
{
    std::vector<std::string> a;
    // A missing cell still adds an entry, so an index in the result equals the sheet row counted
    // from 0. In a sheet with a title, index 1 is the empty row and index 2 the captions.
    for (int r = 0; r < s.row_count(); ++r)
        a.push_back(s.cell(r, 0) ? s.cell(r, 0)->text : std::string());
    return a;
}

// One export case: the grid is built, przygotuj changes it, it is exported, and sprawdz looks at
// the sheet read back.
struct Przypadek {
    // Becomes part of the test's name, so two cases must still differ after their punctuation is
    // turned into "_".
    const char* nazwa;
    // Left empty when the grid is to be exported as built.
    std::function<void(Siatka&)> przygotuj;
    std::function<void(const ss::SheetInfo&)> sprawdz;
};

// With the header shown, row 1 holds the title, row 2 is blank, row 3 has the captions and the
// records start at row 4. Cells are named either as "A4" or by row and column from 0, so "A4" is
// cell(3, 0).
const Przypadek przypadki[] = {
    {"title", {}, [](const ss::SheetInfo& s) {
         // A failed ASSERT leaves the lambda at once, so the null pointer is not followed on the
         // next line.
         ASSERT_NE(s.cell("A1"), nullptr);
         EXPECT_EQ(s.cell("A1")->text, "Zakładowy Plan Kont");
     }},
    {"captions", {}, [](const ss::SheetInfo& s) {
         const char* tytuly[] = {"Konto", "Nazwa", "Poziom", "Num.Ukł.", "Kwota"};
         for (int c = 0; c < 5; ++c) {
             ASSERT_NE(s.cell(2, c), nullptr) << c;
             EXPECT_EQ(s.cell(2, c)->text, tytuly[c]);
             EXPECT_EQ(s.cell(2, c)->horizontal, "center");
             EXPECT_TRUE(s.cell(2, c)->border_all_thin);
         }
         // The row between title and captions has no cell in column A at all, not one with an
         // empty text.
         EXPECT_EQ(s.cell("A2"), nullptr);
     }},
    {"first record", {}, [](const ss::SheetInfo& s) {
         ASSERT_NE(s.cell("A4"), nullptr);
         EXPECT_EQ(s.cell("A4")->kind, ss::CellInfo::Kind::String);
         EXPECT_EQ(s.cell("A4")->text, "_130");  // the padding blanks of the stored account dropped
         EXPECT_EQ(s.cell("B4")->text, "Rachunek bieżący");
     }},
    {"POZIOM holding a digit stays text", {}, [](const ss::SheetInfo& s) {
         // The kind of cell follows the column's type and not its content: this "1" stays a
         // string, while 12 from the integer column becomes a number.
         EXPECT_EQ(s.cell("C4")->kind, ss::CellInfo::Kind::String);
         EXPECT_EQ(s.cell("C4")->text, "1");
     }},
    {"integer is a number", {}, [](const ss::SheetInfo& s) {
         EXPECT_EQ(s.cell("D4")->kind, ss::CellInfo::Kind::Number);
         EXPECT_EQ(s.cell("D4")->number, 12);
     }},
    {"amount is an exact number", {}, [](const ss::SheetInfo& s) {
         EXPECT_EQ(s.cell("E4")->kind, ss::CellInfo::Kind::Number);
         // The text is the number as stored, without the closing zero: -123450 hundredths gives
         // -1234.5, and the third record's 1234567890 gives 12345678.9.
         EXPECT_EQ(s.cell("E4")->text, "-1234.5");
         EXPECT_EQ(s.cell("E6")->text, "12345678.9");
     }},
    {"data cells carry the number format", {}, [](const ss::SheetInfo& s) {
         // Indexes 3 to 5 are the three records in rows 4 to 6. The text columns are held to the
         // same format and alignment as the amounts.
         for (int r = 3; r < 6; ++r)
             for (int c = 0; c < 5; ++c) {
                 ASSERT_NE(s.cell(r, c), nullptr) << r << "," << c;
                 EXPECT_EQ(s.cell(r, c)->number_format, "#,##0.00");
                 EXPECT_EQ(s.cell(r, c)->horizontal, "right");
                 EXPECT_EQ(s.cell(r, c)->vertical, "center");
                 EXPECT_TRUE(s.cell(r, c)->border_all_thin);
             }
     }},
    {"first column hidden", [](Siatka& g) { g.widok.setColumnHidden(0, true); }, [](const ss::SheetInfo& s) {
         EXPECT_EQ(s.cell("A3")->text, "Nazwa");
         // The "_" goes with the grid's first column. When that one is hidden, the next column
         // moves to A but does not take the mark over.
         for (const auto& [miejsce, komorka] : s.cells)
             EXPECT_NE(komorka.text.rfind('_', 0), 0u) << ss::cell_name(miejsce.first, miejsce.second);
         EXPECT_EQ(s.cell("A4")->text, "Rachunek bieżący");
     }},
    {"columns moved in the grid keep the grid's order", [](Siatka& g) { g.widok.horizontalHeader()->moveSection(4, 0); },
     [](const ss::SheetInfo& s) {
         // moveSection(4, 0) brings KWOTA from the last place to the first and shifts the others
         // right by one, so KONTO lands in column B.
         EXPECT_EQ(s.cell("A3")->text, "Kwota");
         EXPECT_EQ(s.cell("B3")->text, "Konto");
         // The grid's first column now holds the amounts: written as its text with "_".
         EXPECT_EQ(s.cell("A4")->kind, ss::CellInfo::Kind::String);
         // The account is no longer in the first column, so it has no "_", yet its padding is
         // still dropped.
         EXPECT_EQ(s.cell("B4")->text, "130");
     }},
    {"header hidden", [](Siatka& g) { g.widok.horizontalHeader()->hide(); }, [](const ss::SheetInfo& s) {
         // Without the header the title, the blank row and the captions are all left out, and the
         // records start in the first row.
         EXPECT_EQ(Kolumna_A(s), (std::vector<std::string>{"_130", "_201", "_402-01"}));
     }},
    {"multi-selection, rows 1 and 3 selected",
     [](Siatka& g) {
         g.widok.setSelectionMode(QAbstractItemView::MultiSelection);
         g.Zaznacz({0, 2});
     },
     [](const ss::SheetInfo& s) {
         // The chosen records close up: the third one follows the first with no gap for the
         // unselected second.
         EXPECT_EQ(Kolumna_A(s), (std::vector<std::string>{"Zakładowy Plan Kont", "", "Konto", "_130", "_402-01"}));
     }},
    {"multi-selection, none selected", [](Siatka& g) { g.widok.setSelectionMode(QAbstractItemView::ExtendedSelection); },
     [](const ss::SheetInfo& s) { EXPECT_EQ(s.row_count(), 6); }},
    {"single selection, current row selected",
     [](Siatka& g) {
         // In this mode a selected row does not narrow the export: three heading rows and three
         // records make 6.
         g.widok.setSelectionMode(QAbstractItemView::SingleSelection);
         g.Zaznacz({1});
     },
     [](const ss::SheetInfo& s) { EXPECT_EQ(s.row_count(), 6); }},
    {"a formula-like text stays text", {}, [](const ss::SheetInfo& s) {
         EXPECT_EQ(s.cell("B5")->kind, ss::CellInfo::Kind::String);
         EXPECT_EQ(s.cell("B5")->text, "=1+1");
         EXPECT_TRUE(s.cell("B5")->formula.empty());
     }},
    {"widths fit the longest text", {}, [](const ss::SheetInfo& s) {
         // Widths are keyed by column from 0 and compared in characters, not bytes: "Zużycie
         // materiałów" counts 18. In column 3 the caption of 8 characters is longer than the
         // values below it.
         EXPECT_GE(s.column_widths.at(1), double(platform::text::char_count("Zużycie materiałów")));
         EXPECT_GE(s.column_widths.at(3), double(platform::text::char_count("Num.Ukł.")));
     }},
};

class Eksport_Siatki : public ::testing::TestWithParam<Przypadek> {};

TEST_P(Eksport_Siatki, ReadsBack)
{
    Siatka s;
    // Calling an empty std::function would throw, so cases without a preparation are skipped here.
    if (GetParam().przygotuj)
        GetParam().przygotuj(s);
    const auto arkusz = Eksportuj(s);
    GetParam().sprawdz(arkusz);
}

INSTANTIATE_TEST_SUITE_P(Przypadki, Eksport_Siatki, ::testing::ValuesIn(przypadki),
                         [](const auto& info) {
                             // GoogleTest takes only letters, digits and underscores in a
                             // parameter's name, so "first record" becomes "first_record".
                             std::string n;
                             for (char c : std::string(info.param.nazwa))
                                 n += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
                             return n;
                         });

TEST(Eksport_Excel, FilterHidesRowsFromTheExport)
{
    Siatka s;
    // The filter is set on the table, below the model and the view. Only accounts starting with
    // "4" pass, which leaves 402-01 of the three.
    s.tabela.set_filter([](const mt::RowRef& r) { return r.text("KONTO").rfind("4", 0) == 0; });
    const auto arkusz = Eksportuj(s);
    EXPECT_EQ(Kolumna_A(arkusz), (std::vector<std::string>{"Zakładowy Plan Kont", "", "Konto", "_402-01"}));
}

TEST(Eksport_Excel, GridCaptionsTitleTheGridAndItsExportWhileTheLabelStays)
{
    Siatka s;
    // The caption is set apart from the column's own title: the model's header and the export take
    // it, while title() keeps "Konto".
    s.tabela.set_grid_caption(s.tabela.column_index("KONTO"), "Lp. konta");
    EXPECT_EQ(s.model.headerData(0, Qt::Horizontal).toString().toStdString(), "Lp. konta");
    EXPECT_EQ(s.tabela.column(0).title(), "Konto") << "the label stays for reports and data-set exports";
    EXPECT_EQ(s.model.headerData(1, Qt::Horizontal).toString().toStdString(), "Nazwa");
    const auto arkusz = Eksportuj(s);
    // Guards the index 2 below, as Kolumna_A has one entry for each sheet row.
    ASSERT_GE(arkusz.row_count(), 3);
    EXPECT_EQ(Kolumna_A(arkusz)[2], "Lp. konta");
    ASSERT_TRUE(arkusz.cell(2, 1));
    EXPECT_EQ(arkusz.cell(2, 1)->text, "Nazwa");
}

// ---- Files of the exports -----------------------------------------------------------------------------

TEST(Plik_Eksportu, NameKeepsLettersDigitsBlanksDashesAndUnderscores)
{
    // A fixed moment makes the whole name predictable. Its one-digit parts show the padding:
    // 9:05:07 becomes 09-05-07.
    const QDateTime chwila(QDate(2024, 3, 5), QTime(9, 5, 7));
    struct P {
        const char* nazwa;
        const char* plik;
    } przypadki[] = {
        {"Zakładowy Plan Kont", "Zakładowy Plan Kont_2024-03-05_09-05-07.xlsx"},
        {"../../etc/passwd", "______etc_passwd_2024-03-05_09-05-07.xlsx"},
        {"Bilans: 2024/03 [wersja*1]?", "Bilans_ 2024_03 _wersja_1___2024-03-05_09-05-07.xlsx"},
        {"Żółć-ąę_x", "Żółć-ąę_x_2024-03-05_09-05-07.xlsx"},
        {"", "Eksport_2024-03-05_09-05-07.xlsx"},
    };
    // A refused character gives one "_", so "../../" turns into six and no path separator is left.
    // Polish letters are kept whole, and an empty name falls back to "Eksport".
    for (const auto& p : przypadki)
        EXPECT_EQ(core::Nazwa_Pliku_Eksportu(p.nazwa, chwila), p.plik) << p.nazwa;
}

TEST(Plik_Eksportu, SameNameWithinASecondGetsANumber)
{
    platform::os::Recorded_Desktop_Open otwarte;
    const auto pusty = [](ss::Workbook& z) { z.add_sheet("A").write_text(0, 0, "x"); };
    // The name is exact to the second, so two quick calls ask for the same one. The check also
    // holds if the second changes in between.
    const auto a = core::Zapisz_Eksport("Dwa razy", pusty);
    const auto b = core::Zapisz_Eksport("Dwa razy", pusty);
    ASSERT_TRUE(a && b);
    EXPECT_NE(*a, *b);
    EXPECT_TRUE(fs::exists(*a));
    EXPECT_TRUE(fs::exists(*b));
}

TEST(Plik_Eksportu, OpenerMissingShowsItsMessageAndTheFileStays)
{
    // With false the opener behaves as if there were no program for the file.
    platform::os::Recorded_Desktop_Open brak(false);
    tests::Skrypt skrypt;
    const auto plik = core::Zapisz_Eksport("Bez Excela", [](ss::Workbook& z) { z.add_sheet("A"); });
    ASSERT_TRUE(plik);
    EXPECT_TRUE(fs::exists(*plik));
    EXPECT_EQ(skrypt.Teksty(), std::vector<std::string>{"Excel nie jest zainstalowany ..."});
}

// Makes <program folder>/eksport a plain file for the life of the object.
struct Eksport_Jako_Plik {
    fs::path folder = core::Folder_Eksportu();
    // Built from folder, so it must stay declared after it.
    fs::path schowek = folder.string() + ".schowek";
    Eksport_Jako_Plik()
    {
        // An existing folder is moved aside with its content. Once a plain file takes its path,
        // nothing can be created inside it.
        if (fs::exists(folder))
            fs::rename(folder, schowek);
        std::ofstream(folder) << "nie folder";
    }
    ~Eksport_Jako_Plik()
    {
        // The plain file goes first to free the path for the folder. As a destructor this also
        // runs when an ASSERT ends the test early.
        fs::remove(folder);
        if (fs::exists(schowek))
            fs::rename(schowek, folder);
    }
};

TEST(Plik_Eksportu, WriteFailureShowsTheErrorAndWritesNothing)
{
    // Declared first, so the block is in place before the export and is lifted last.
    Eksport_Jako_Plik zablokowany;
    platform::os::Recorded_Desktop_Open otwarte;
    tests::Skrypt skrypt;
    Siatka s;
    core::Stan_Wspolny stan;
    stan.Tytul_Eksportu = "Zakładowy Plan Kont";
    EXPECT_FALSE(core::Eksport_Excel(stan, s.widok));
    ASSERT_EQ(skrypt.Pokazane().size(), 1u);
    // Only the start of the message is compared, because the text after it comes from the error
    // itself.
    EXPECT_EQ(skrypt.Pokazane()[0].tekst.rfind("Błąd podczas eksportowania danych do MS Excela ...\rKomunikat: \r", 0),
              0u)
        << skrypt.Pokazane()[0].tekst;
    EXPECT_TRUE(otwarte.opened().empty());
    EXPECT_TRUE(fs::is_regular_file(zablokowany.folder));
}

}  // namespace
