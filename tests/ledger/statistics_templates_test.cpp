// The statement's amounts filled into the user's templates, without a database: a workbook and a
// document built from small XML parts, filled, and read back; the refusals of templates that
// cannot be filled.
#include "core/message_service.h"
#include "ledger/statistics_templates.h"
#include "platform/os/desktop_open.h"
#include "platform/spreadsheet/xlsx_reader.h"
#include "platform/zip/zip_archive.h"
#include "test_support.h"

#include <libxml/parser.h>
#include <libxml/tree.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

namespace ledger_tests {
namespace {

namespace fs = std::filesystem;
using platform::Money;

Money Kw(const char* k) { return Money::parse(k).value(); }

// Binary mode keeps every byte, so two results can be compared for exact equality. A file that
// cannot be opened gives an empty string and not an error.
std::string Czytaj(const fs::path& p)
{
    std::ifstream f(p, std::ios::binary);
    std::stringstream s;
    s << f.rdbuf();
    return s.str();
}

// A package of the given parts, in order.
fs::path Paczka(const fs::path& folder, const std::string& nazwa, const std::vector<std::pair<std::string, std::string>>& czesci)
{
    // The parts are first written as loose files beside the package, because add_file takes its
    // content from a path on disk.
    const fs::path robocze = folder / (nazwa + ".czesci");
    fs::create_directories(robocze);
    const fs::path plik = folder / nazwa;
    platform::zip::Archive_Writer z(plik);
    int n = 0;
    for (const auto& [nazwa_czesci, tresc] : czesci) {
        // The loose files are named by number, since part names such as xl/workbook.xml contain
        // slashes and would need subfolders of their own.
        const fs::path p = robocze / std::to_string(n++);
        // The stream is a temporary, destroyed at the end of this statement, so the content is
        // flushed to disk before add_file reads it on the next line.
        std::ofstream(p, std::ios::binary) << tresc;
        z.add_file(p, nazwa_czesci);
    }
    // A zip's directory stands at the end of the file, so the archive has to be finished before
    // the caller opens the path.
    z.close();
    return plik;
}

const std::string S = R"(xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main")";
const std::string R = R"(xmlns:r="http://schemas.openxmlformats.org/officeDocument/2006/relationships")";

// Builds a two-sheet workbook where activeTab="1", counted from 0, makes Dane the active sheet and
// leaves Opis inactive. Cells with t="s" hold an index into the shared strings: 0 is [001], 1 is
// [012] split over two runs as "[01" and "2]", and 2 is "[035] " with a trailing blank. Index 0 is
// used by A1 on Opis and by B2 and B4 on Dane, so one string stands behind three cells.
std::vector<std::pair<std::string, std::string>> Czesci_Zeszytu()
{
    const std::string x = R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>)";
    // The order counts: the spreadsheet test takes the shared strings as element 3 of this list,
    // so a part inserted before them breaks that comparison.
    return {
        {"[Content_Types].xml",
         x + R"(<Types xmlns="http://schemas.openxmlformats.org/package/2006/content-types"><Default Extension="xml" ContentType="application/xml"/></Types>)"},
        {"xl/workbook.xml", x + "<workbook " + S + " " + R +
                                R"(><bookViews><workbookView activeTab="1"/></bookViews><sheets><sheet name="Opis" sheetId="1" r:id="rId1"/><sheet name="Dane" sheetId="2" r:id="rId2"/></sheets></workbook>)"},
        {"xl/_rels/workbook.xml.rels",
         x + R"(<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">)"
             R"(<Relationship Id="rId1" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/worksheet" Target="worksheets/sheet1.xml"/>)"
             R"(<Relationship Id="rId2" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/worksheet" Target="worksheets/sheet2.xml"/>)"
             R"(<Relationship Id="rId3" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/sharedStrings" Target="sharedStrings.xml"/>)"
             R"(<Relationship Id="rId4" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/styles" Target="styles.xml"/>)"
             R"(</Relationships>)"},
        {"xl/sharedStrings.xml", x + "<sst " + S +
                                     R"( count="4" uniqueCount="3"><si><t>[001]</t></si><si><r><t>[01</t></r><r><rPr><b/></rPr><t>2]</t></r></si><si><t xml:space="preserve">[035] </t></si></sst>)"},
        {"xl/styles.xml", x + "<styleSheet " + S +
                              R"(><fonts count="2"><font/><font><b/></font></fonts><fills count="1"><fill/></fills><borders count="1"><border/></borders><cellXfs count="2"><xf numFmtId="0" fontId="0" fillId="0" borderId="0"/><xf numFmtId="4" fontId="1" fillId="0" borderId="0"/></cellXfs></styleSheet>)"},
        {"xl/worksheets/sheet1.xml",
         x + "<worksheet " + S + R"(><sheetData><row r="1"><c r="A1" t="s"><v>0</v></c></row></sheetData></worksheet>)"},
        {"xl/worksheets/sheet2.xml",
         x + "<worksheet " + S +
             R"(><sheetData><row r="2"><c r="B2" s="1" t="s"><v>0</v></c><c r="C2" t="s"><v>1</v></c></row>)"
             R"(<row r="3"><c r="B3" t="inlineStr"><is><t>[035]</t></is></c></row>)"
             R"(<row r="4"><c r="B4" t="s"><v>0</v></c></row><row r="5"><c r="B5" t="s"><v>2</v></c></row>)"
             R"(<row r="6"><c r="B6"><f>B2+B3</f><v>0</v></c></row></sheetData></worksheet>)"},
    };
}

// Gives each test an empty working folder and a program folder without exports, so that whatever
// Eksporty counts was made by the test itself.
class Szablony : public ::testing::Test {
protected:
    void SetUp() override
    {
        folder = tests::fresh_folder("szablony");
        fs::remove_all(tests::program_folder() / "eksport");
    }
    std::size_t Eksporty() const
    {
        const fs::path e = tests::program_folder() / "eksport";
        // Iterating over a folder that does not exist would throw, so a missing export folder
        // counts as zero files.
        if (!fs::exists(e))
            return 0;
        return std::size_t(std::distance(fs::directory_iterator(e), fs::directory_iterator()));
    }
    fs::path folder;
    // Whatever the script reports through this callback is turned into a failure of the running
    // test.
    core::Skrypt_Komunikatow skrypt{[](const std::string& opis) { ADD_FAILURE() << opis; }};
};

// Amounts are passed out of field order and with one number, 500, that the workbook lacks. The
// test then checks three things: which cells became numbers, what stayed as it was, and how the
// package parts were changed.
TEST_F(Szablony, SpreadsheetGetsNumbersInItsActiveSheet)
{
    const fs::path szablon = Paczka(folder, "Wzor CIT.xlsx", Czesci_Zeszytu());
    const std::string przed = Czytaj(szablon);
    platform::os::Recorded_Desktop_Open otwarte;
    const auto kopia = ledger::Wypelnij_Szablon_Zestawienia(
        szablon, false, {{35, Kw("1250.50")}, {1, Kw("4000.00")}, {12, Kw("-80.00")}, {500, Kw("70.00")}});
    ASSERT_TRUE(kopia.has_value());
    // A number without a field brings a message but does not stop the filling: the copy is still
    // produced and opened.
    EXPECT_EQ(skrypt.Teksty(), std::vector<std::string>{"Brak pola [500] w pliku Excel-a"});
    // The template itself stays byte for byte the same; the amounts go into the copy in the export
    // folder.
    EXPECT_EQ(Czytaj(szablon), przed);
    EXPECT_EQ(kopia->parent_path(), tests::program_folder() / "eksport");
    const std::string nazwa = kopia->filename().string();
    EXPECT_EQ(nazwa.rfind("Wzor CIT_", 0), 0u) << nazwa;
    EXPECT_EQ(kopia->extension(), ".xlsx");
    EXPECT_EQ(otwarte.opened(), std::vector<fs::path>{*kopia});

    const auto zeszyt = platform::spreadsheet::read_workbook(*kopia);
    const auto* dane = zeszyt.sheet("Dane");
    const auto* opis = zeszyt.sheet("Opis");
    ASSERT_NE(dane, nullptr);
    ASSERT_NE(opis, nullptr);
    using K = platform::spreadsheet::CellInfo::Kind;
    EXPECT_EQ(dane->cell("B2")->kind, K::Number);
    EXPECT_EQ(dane->cell("B2")->number, 4000);
    // B2 has style 1, whose font is the bold one, so this shows that the cell keeps its style when
    // its text is replaced by a number.
    EXPECT_TRUE(dane->cell("B2")->bold);
    // B3 holds its field as an inline string, not as a shared one, and is filled all the same.
    EXPECT_EQ(dane->cell("B3")->number, 1250.5);
    // The field in C2 is split over two formatted runs of one shared string, so the runs must be
    // joined before the field can be recognised.
    EXPECT_EQ(dane->cell("C2")->number, -80);
    // B4 has the same field as B2 but comes later, and it keeps its text: a field is filled once
    // in a workbook, unlike in a document.
    EXPECT_EQ(dane->cell("B4")->text, "[001]");
    EXPECT_EQ(dane->cell("B5")->text, "[035] ");
    // Opis is not the active sheet, so its [001] stays although the amount for field 1 was given.
    EXPECT_EQ(opis->cell("A1")->text, "[001]");
    EXPECT_EQ(dane->cell("B6")->formula, "B2+B3");

    platform::zip::Package p(*kopia);
    // The formula in B6 depends on cells that have just changed; this setting makes the
    // spreadsheet program recalculate everything when it loads the file.
    EXPECT_NE(p.read_required("xl/workbook.xml").find(R"(<calcPr fullCalcOnLoad="1"/>)"), std::string::npos);
    // The searched text can match only the last cell of the sheet, B6. Its stored result of 0 has
    // to go, or a reader that does not recalculate would show it beside the new amounts.
    EXPECT_EQ(p.read_required("xl/worksheets/sheet2.xml").find("<v>0</v></c></row></sheetData>"), std::string::npos);
    // Filled cells get their own numbers and the shared strings stay untouched. Rewriting string 0
    // would also have changed A1 on Opis and B4 on Dane.
    EXPECT_EQ(p.read_required("xl/sharedStrings.xml"), Czesci_Zeszytu()[3].second);
}

// The first paragraph splits [001] over three red runs as "[", "00" and "1]"; the others hold a
// repeated field, a field inside a table and a number for which no amount is given.
TEST_F(Szablony, DocumentGetsTextsAcrossItsRuns)
{
    const std::string w = R"(xmlns:w="http://schemas.openxmlformats.org/wordprocessingml/2006/main")";
    const std::string czerwony = R"(<w:rPr><w:color w:val="FF0000"/></w:rPr>)";
    const std::string dokument =
        R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>)" "<w:document " + w + "><w:body>" +
        "<w:p><w:r>" + czerwony + "<w:t>Przychody: [</w:t></w:r><w:r>" + czerwony + "<w:t>00</w:t></w:r><w:r>" +
        czerwony + "<w:t>1]</w:t></w:r></w:p>" +
        "<w:p><w:r><w:t>[001] oraz [001]</w:t></w:r></w:p>" +
        "<w:tbl><w:tr><w:tc><w:p><w:r><w:t>[035]</w:t></w:r></w:p></w:tc></w:tr></w:tbl>" +
        "<w:p><w:r><w:t>[010] i [999]</w:t></w:r></w:p></w:body></w:document>";
    const std::string style = "<?xml version=\"1.0\"?>\n<w:styles " + w + "/>\n";
    const fs::path szablon = Paczka(folder, "Opis.docx",
                                    {{"[Content_Types].xml", "<Types/>"}, {"word/document.xml", dokument},
                                     {"word/styles.xml", style}});
    platform::os::Recorded_Desktop_Open otwarte;
    const auto kopia = ledger::Wypelnij_Szablon_Zestawienia(
        szablon, true,
        {{1, Kw("4000.00")}, {2, Kw("1.00")}, {3, Kw("2.00")}, {10, Kw("10.00")}, {35, Kw("1250.50")}});
    ASSERT_TRUE(kopia.has_value());
    // Amounts 2 and 3 have no field in the document, and here that passes without a message,
    // unlike the missing [500] of the spreadsheet.
    EXPECT_TRUE(skrypt.Teksty().empty());
    EXPECT_EQ(kopia->extension(), ".docx");
    platform::zip::Package p(*kopia);
    // Parts other than the document's main text are carried over byte for byte, including the line
    // breaks of this one.
    EXPECT_EQ(p.read_required("word/styles.xml"), style);
    EXPECT_EQ(p.read_required("[Content_Types].xml"), "<Types/>");

    const std::string wynik = p.read_required("word/document.xml");
    xmlDocPtr doc = xmlReadMemory(wynik.data(), int(wynik.size()), "d.xml", nullptr, XML_PARSE_NONET);
    ASSERT_NE(doc, nullptr);
    std::vector<std::string> akapity;
    std::vector<std::vector<std::pair<std::string, std::string>>> przebiegi;  // (text, colour) per run
    // A std::function and not auto, because the lambda has to call itself. It goes through
    // siblings in a loop and descends into every node that is not a paragraph, which is how the
    // paragraph inside the table cell is reached.
    std::function<void(xmlNodePtr)> idz = [&](xmlNodePtr n) {
        for (; n; n = n->next) {
            if (n->type == XML_ELEMENT_NODE && xmlStrEqual(n->name, BAD_CAST "p")) {
                // Joins the text of all runs in the paragraph, so a field or amount split over
                // runs is compared as a whole. The returned buffer belongs to the caller and must
                // be released with xmlFree.
                xmlChar* t = xmlNodeGetContent(n);
                akapity.push_back(reinterpret_cast<const char*>(t));
                xmlFree(t);
                przebiegi.emplace_back();
                for (xmlNodePtr r = n->children; r; r = r->next) {
                    // Stays empty for a run without a colour of its own, which tells such a run
                    // apart from one marked "auto".
                    std::string kolor;
                    for (xmlNodePtr pr = r->children; pr; pr = pr->next)
                        if (xmlStrEqual(pr->name, BAD_CAST "rPr"))
                            for (xmlNodePtr c = pr->children; c; c = c->next)
                                if (xmlStrEqual(c->name, BAD_CAST "color")) {
                                    // The attribute is looked up in the namespace of the paragraph
                                    // element, since w:val and w:p share it.
                                    xmlChar* v = xmlGetNsProp(c, BAD_CAST "val", n->ns->href);
                                    kolor = reinterpret_cast<const char*>(v);
                                    xmlFree(v);
                                }
                    xmlChar* t2 = xmlNodeGetContent(r);
                    przebiegi.back().push_back({reinterpret_cast<const char*>(t2), kolor});
                    xmlFree(t2);
                }
            } else {
                idz(n->children);
            }
        }
    };
    idz(xmlDocGetRootElement(doc));
    // The no-break space in UTF-8, which separates thousands: 4000.00 is written as 4, this
    // character, then 000,00.
    const std::string nbsp = "\xC2\xA0";
    // Both occurrences of [001] in the second paragraph are replaced, and [999], which has no
    // amount, stays as typed.
    EXPECT_EQ(akapity, (std::vector<std::string>{"Przychody: 4" + nbsp + "000,00",
                                                 "4" + nbsp + "000,00 oraz 4" + nbsp + "000,00",
                                                 "1" + nbsp + "250,50", "10,00 i [999]"}));
    // Stops the test here if there are fewer than two runs, as the next checks index the first
    // two.
    ASSERT_GE(przebiegi[0].size(), 2u);
    // The text before the field keeps its red colour, while the amount gets a run of its own with
    // the colour "auto", even though every run that held a piece of the field was red.
    EXPECT_EQ(przebiegi[0][0], (std::pair<std::string, std::string>{"Przychody: ", "FF0000"}));
    EXPECT_EQ(przebiegi[0][1], (std::pair<std::string, std::string>{"4" + nbsp + "000,00", "auto"}));
    // Without xml:space="preserve" the blank after the colon could be dropped, and the label would
    // run into the amount.
    EXPECT_NE(wynik.find(R"(<w:t xml:space="preserve">Przychody: </w:t>)"), std::string::npos) << wynik;
    xmlFreeDoc(doc);
}

TEST_F(Szablony, TemplatesThatCannotBeFilledWriteNothing)
{
    std::ofstream(folder / "stary.xls") << "x";
    std::ofstream(folder / "stary.doc") << "x";
    std::ofstream(folder / "zepsuty.xlsx") << "to nie jest zip";
    struct Przypadek {
        std::string plik;
        bool word;
        std::string komunikat;
    };
    // Each message is compared as a prefix, because the last one goes on with the detail of the
    // read error after the colon.
    const Przypadek przypadki[] = {
        {"stary.xls", false, "Szablon stary.xls ma stary format .xls, zapisz go w arkuszu kalkulacyjnym jako .xlsx ... !!!"},
        {"stary.doc", true, "Szablon stary.doc ma stary format .doc, zapisz go w edytorze tekstu jako .docx ... !!!"},
        {"zepsuty.xlsx", false, "Nie można odczytać szablonu zepsuty.xlsx: "},
    };
    platform::os::Recorded_Desktop_Open otwarte;
    for (const Przypadek& p : przypadki) {
        SCOPED_TRACE(p.plik);
        // Cleared for each case, so that the count of one below means one message per template and
        // not a running total.
        skrypt.Wyczysc_Pokazane();
        EXPECT_FALSE(ledger::Wypelnij_Szablon_Zestawienia(folder / p.plik, p.word, {{1, Kw("1.00")}}).has_value());
        ASSERT_EQ(skrypt.Teksty().size(), 1u);
        // rfind with position 0 can match only at the very start, which makes it a prefix test.
        EXPECT_EQ(skrypt.Teksty()[0].rfind(p.komunikat, 0), 0u) << skrypt.Teksty()[0];
    }
    // Counted after all three cases: a refused template leaves no partly filled copy in the export
    // folder.
    EXPECT_EQ(Eksporty(), 0u);
    EXPECT_TRUE(otwarte.opened().empty());
}

}  // namespace
}  // namespace ledger_tests
