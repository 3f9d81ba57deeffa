// Reports from the fixture layout tests/fixtures/raporty/lista.xml: text, PDF, HTML, preview.
// No database. Needs poppler-utils (pdftotext, pdfinfo, pdfimages, pdffonts) and
// fonts-dejavu-core.
#include "platform/report/preview_dialog.h"
#include "platform/report/report.h"
#include "test_support.h"
#include "layout_guard.h"

#include <gtest/gtest.h>

#include <libxml/HTMLparser.h>
#include <libxml/tree.h>

#include <QColor>
#include <QImage>
#include <QPrintPreviewWidget>
#include <QProcess>
#include <QPushButton>

#include <algorithm>
#include <fstream>
#include <set>
#include <sstream>

using namespace platform::report;
namespace mt = platform::memtable;
namespace fs = std::filesystem;
using platform::Money;

namespace {

// The three fixed rows cover a zero amount, a negative one and one too wide for a ten-character
// column. NUMUKL adds up to 15 and KWOTA to 12 344 444,40, which the totals test relies on. Extra
// rows get the codes 5100, 5101 and so on, so they never clash with the fixed ones.
std::unique_ptr<mt::Table> accounts(int extra_rows = 0)
{
    auto t = std::make_unique<mt::Table>(std::vector<mt::Column>{
        mt::Column::text("KONTO", 25, "Konto"), mt::Column::text("NAZWA", 60, "Nazwa"),
        mt::Column::integer("NUMUKL", "Num.Ukł."), mt::Column::money("KWOTA", "Kwota")});
    t->append_row({"130", "Rachunek bieżący", 0, Money::from_hundredths(0)});
    t->append_row({"401", "Zużycie materiałów i energii", 12, Money::from_hundredths(-123450)});
    t->append_row({"402-01", "A&B <Sp. z o.o.>", 3, Money::from_hundredths(1234567890)});
    for (int i = 0; i < extra_rows; ++i)
        t->append_row({"5" + std::to_string(100 + i), "Konto numer " + std::to_string(i), i,
                       Money::from_hundredths(i * 101)});
    return t;
}

// Values for {firma} and {osoba}; a test that needs another parameter adds it to its own copy.
Parameters params()
{
    return {{"firma", "Urząd Testowy"}, {"osoba", "Jan Nowak"}};
}

Layout lista()
{
    return Layout::load(tests::fixture("raporty/lista.xml"));
}

// Returns what the program wrote to standard output. A program that does not start is recorded as
// a test failure and gives an empty string, so the caller's own checks fail as well, without an
// exception.
std::string run(const QString& program, const QStringList& args, int* code = nullptr)
{
    QProcess p;
    p.start(program, args);
    if (!p.waitForStarted(10000)) {
        ADD_FAILURE() << "cannot start " << program.toStdString() << " (poppler-utils installed?)";
        return {};
    }
    p.waitForFinished(60000);
    if (code)
        *code = p.exitCode();
    return p.readAllStandardOutput().toStdString();
}

// With first left at 0 the whole document is read; otherwise both ends of the page range must be
// given, so (f, 2, 2) reads page 2 alone. The option -layout keeps table cells of one row on one
// line, and the closing "-" sends the text to standard output.
std::string pdf_text(const fs::path& pdf, int first = 0, int last = 0)
{
    QStringList args;
    if (first > 0)
        args << "-f" << QString::number(first) << "-l" << QString::number(last);
    args << "-layout" << QString::fromStdString(pdf.string()) << "-";
    return run("pdftotext", args);
}

// Gives -1 when the output has no page count, a value that no check here accepts. The 6 is the
// length of "Pages:", and stoi skips the blanks that follow it.
int pdf_pages(const fs::path& pdf)
{
    const std::string info = run("pdfinfo", {QString::fromStdString(pdf.string())});
    const auto at = info.find("Pages:");
    if (at == std::string::npos)
        return -1;
    return std::stoi(info.substr(at + 6));
}

// Counts the rows of the image list: three non-empty lines mean one image. If the program gives no
// output the result is -2, so a failed run cannot pass for a PDF with no images.
int pdf_images(const fs::path& pdf)
{
    std::istringstream in(run("pdfimages", {"-list", QString::fromStdString(pdf.string())}));
    std::string line;
    int lines = 0;
    while (std::getline(in, line))
        if (!line.empty())
            ++lines;
    return lines - 2;  // two heading lines
}

// Binary mode keeps the bytes as they are on disk, so the result can be compared directly with
// text() or html(). A file that cannot be opened gives an empty string.
std::string read_file(const fs::path& f)
{
    std::ifstream in(f, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// The layout is put in a folder named "raporty" because error messages name the file with its last
// folder, as in "raporty/zly.xml". The temporary stream closes at the end of its statement, so the
// file is complete before the path is returned.
fs::path write_layout(const std::string& name, const std::string& xml)
{
    const fs::path dir = tests::fresh_folder("layout") / "raporty";
    fs::create_directories(dir);
    std::ofstream(dir / name) << xml;
    return dir / name;
}

// The columns are 8, 12, 4 and 10 characters wide with one blank between them, which gives rules
// of 8+1+12+1+4+1+10 = 37 dashes. Names are cut to their 12 characters, but an amount that does
// not fit is replaced by # signs: "12 345 678,90" needs 13 characters and has 10. The zero amount
// of account 130 prints as nothing, and the blanks at the end of that line are dropped.
const char* const kExpectedText =
    "Urząd Testowy\n"
    "Wykaz Kont Roboczych\n"
    "\n"
    "Konto    Nazwa        Ukł.      Kwota\n"
    "-------------------------------------\n"
    "130      Rachunek bie    0\n"
    "401      Zużycie mate   12  -1 234,50\n"
    "402-01   A&B <Sp. z o    3 ##########\n"
    "-------------------------------------\n"
    "Wydrukował: Jan Nowak\n";

TEST(Report, TextOutputIsExact)
{
    auto t = accounts();
    Report r(lista(), *t, params());
    EXPECT_EQ(r.text(), kExpectedText);
    const fs::path f = tests::fresh_folder("txt") / "lista.txt";
    r.write_text(f);
    // The written file must hold the same bytes as text(), with nothing added such as a byte order
    // mark.
    EXPECT_EQ(read_file(f), kExpectedText);
}

TEST(Report, TextFollowsFilterAndOrder)
{
    auto t = accounts();
    // The filter leaves 401 and 402-01, and the sort puts the higher code first, so both the
    // choice of rows and their order differ from the order in which they were added.
    t->set_filter([](const mt::RowRef& row) { return row.text("KONTO").starts_with("4"); });
    t->sort({{"KONTO", true}});
    Report r(lista(), *t, params());
    // The search runs across the line break, which proves that the two rows stand next to each
    // other in this order.
    EXPECT_NE(r.text().find("402-01   A&B <Sp. z o    3 ##########\n401      Zużycie"), std::string::npos);
    EXPECT_EQ(r.text().find("130"), std::string::npos);
}

TEST(Report, PdfHoldsTheTextWithEmbeddedFonts)
{
    auto t = accounts();
    Report r(lista(), *t, params());
    const fs::path f = tests::fresh_folder("pdf") / "lista.pdf";
    r.write_pdf(f);
    const std::string head = read_file(f).substr(0, 5);
    EXPECT_EQ(head, "%PDF-");
    const std::string text = pdf_text(f);
    EXPECT_NE(text.find("Urząd Testowy"), std::string::npos) << text;
    EXPECT_NE(text.find("Zużycie mate"), std::string::npos) << text;
    // The name is cut at 12 characters on paper too: "Zużycie mate" must be there, and one letter
    // more must not.
    EXPECT_EQ(text.find("Zużycie mater"), std::string::npos) << text;
    EXPECT_NE(text.find("##########"), std::string::npos) << text;
    EXPECT_NE(text.find("Wydrukował: Jan Nowak"), std::string::npos) << text;
    EXPECT_EQ(pdf_pages(f), 1);
    const std::string fonts = run("pdffonts", {QString::fromStdString(f.string())});
    EXPECT_NE(fonts.find("DejaVuSansMono"), std::string::npos) << fonts;
    std::istringstream lines(fonts);
    std::string line;
    // Counting the fonts keeps the loop from passing without having checked a single line; heading
    // lines and other fonts are skipped.
    int fonts_seen = 0;
    while (std::getline(lines, line)) {
        if (line.find("DejaVu") == std::string::npos)
            continue;
        ++fonts_seen;
        EXPECT_NE(line.find(" yes "), std::string::npos) << "not embedded: " << line;
    }
    EXPECT_GE(fonts_seen, 1);
}

TEST(Report, PdfRepeatsHeaderAndCaptionsOnEveryPage)
{
    auto t = accounts(117);  // 120 rows
    Layout layout = lista();
    // {strona} is the number of the current page and {stron} the number of all pages. No value is
    // passed for them in the parameters; the report fills them in by itself.
    layout.header.push_back({"Strona {strona} z {stron}"});
    Report r(layout, *t, params());
    const fs::path f = tests::fresh_folder("pdf") / "dlugi.pdf";
    r.write_pdf(f);
    const int pages = pdf_pages(f);
    // An assertion, because the checks on page 2 below mean nothing for a PDF of a single page.
    ASSERT_GE(pages, 2);
    const std::string page2 = pdf_text(f, 2, 2);
    EXPECT_NE(page2.find("Konto"), std::string::npos) << page2;
    EXPECT_NE(page2.find("Nazwa"), std::string::npos) << page2;
    EXPECT_NE(page2.find("Urząd Testowy"), std::string::npos) << page2;
    EXPECT_NE(page2.find("Strona 2 z " + std::to_string(pages)), std::string::npos) << page2;
    const std::string last = pdf_text(f, pages, pages);
    EXPECT_NE(last.find("Wydrukował: Jan Nowak"), std::string::npos);
    // The footer belongs to the end of the report, unlike the header and the captions, so the
    // first of several pages must not carry it.
    EXPECT_EQ(pdf_text(f, 1, 1).find("Wydrukował"), std::string::npos);
    // every row printed once
    const std::string all = pdf_text(f);
    // The first, a middle and the last extra row: codes 5100, 5157 and 5216. A row lost at a page
    // break near either end would show here.
    for (int i : {0, 57, 116}) {
        const std::string key = "5" + std::to_string(100 + i) + " ";
        EXPECT_NE(all.find(key), std::string::npos) << key;
    }
}

TEST(Report, LogoIsPrintedWhenItsFileExists)
{
    const fs::path dir = tests::fresh_folder("logo");
    QImage logo(60, 30, QImage::Format_RGB32);
    logo.fill(QColor(200, 30, 30));
    // The picture must really be on disk, since the second half of the test differs only in that
    // its file does not exist.
    ASSERT_TRUE(logo.save(QString::fromStdString((dir / "logo.png").string())));
    auto t = accounts();
    Parameters p = params();
    p["logo"] = (dir / "logo.png").string();
    Report with(lista(), *t, p);
    with.write_pdf(dir / "z.pdf");
    EXPECT_EQ(pdf_images(dir / "z.pdf"), 1);
    // The HTML carries the picture inside itself as base64 data, so the page does not depend on
    // the logo file afterwards.
    EXPECT_NE(with.html().find("data:image/png;base64,"), std::string::npos);

    // A logo whose file does not exist is left out and the report still prints: the PDF has its
    // text but no image, and the HTML has no img element at all.
    p["logo"] = (dir / "brak.png").string();
    Report without(lista(), *t, p);
    without.write_pdf(dir / "bez.pdf");
    EXPECT_TRUE(fs::exists(dir / "bez.pdf"));
    EXPECT_EQ(pdf_images(dir / "bez.pdf"), 0);
    EXPECT_NE(pdf_text(dir / "bez.pdf").find("Urząd Testowy"), std::string::npos);
    EXPECT_EQ(without.html().find("<img"), std::string::npos);
}

// Text of every text node under n.
void collect_text(xmlNode* n, std::vector<std::string>& out, std::vector<std::string>& elements)
{
    // Walks the siblings in a loop and goes down into the children by recursion, so the lists
    // follow document order. A null node ends the loop at once, which covers elements without
    // children. Both lists receive copies, so they stay valid after the document is freed.
    for (; n; n = n->next) {
        if (n->type == XML_TEXT_NODE && n->content)
            out.emplace_back(reinterpret_cast<const char*>(n->content));
        if (n->type == XML_ELEMENT_NODE)
            elements.emplace_back(reinterpret_cast<const char*>(n->name));
        collect_text(n->children, out, elements);
    }
}

TEST(Report, HtmlEscapesEveryValue)
{
    auto t = accounts();
    // The parameter holds markup of its own, so header lines are checked for escaping as well as
    // table cells.
    Report r(lista(), *t, {{"firma", "Firma <b>&</b>"}, {"osoba", "Jan Nowak"}});
    const std::string html = r.html();
    // The page is parsed and not just searched: an escaped value comes back from the parser as one
    // text node with its original characters, while an unescaped one would be broken up into
    // elements. The options silence parser messages and forbid network access.
    htmlDocPtr doc = htmlReadMemory(html.data(), int(html.size()), nullptr, "UTF-8",
                                    HTML_PARSE_NOERROR | HTML_PARSE_NOWARNING | HTML_PARSE_NONET);
    ASSERT_NE(doc, nullptr);
    std::vector<std::string> texts, elements;
    collect_text(xmlDocGetRootElement(doc), texts, elements);
    // The document can go here because collect_text has already copied every string it needs.
    xmlFreeDoc(doc);
    EXPECT_NE(std::find(texts.begin(), texts.end(), "A&B <Sp. z o.o.>"), texts.end());
    EXPECT_NE(std::find(texts.begin(), texts.end(), "Firma <b>&</b>"), texts.end());
    // HTML does not cut values to the column width; the same name is shortened to "Zużycie mate"
    // in the text output.
    EXPECT_NE(std::find(texts.begin(), texts.end(), "Zużycie materiałów i energii"), texts.end());
    EXPECT_NE(std::find(texts.begin(), texts.end(), "12 345 678,90"), texts.end());  // whole, not "#"
    // The parser writes element names in lower case, so a "<Sp." that was not escaped would be
    // found here as "sp.".
    EXPECT_EQ(std::find(elements.begin(), elements.end(), "sp."), elements.end());
    EXPECT_EQ(std::find(elements.begin(), elements.end(), "b"), elements.end());
    EXPECT_NE(html.find("<meta charset=\"utf-8\">"), std::string::npos);
    const fs::path f = tests::fresh_folder("html") / "lista.html";
    r.write_html(f);
    EXPECT_EQ(read_file(f), html);
}

TEST(Report, MissingLayoutGetsItsMessage)
{
    const fs::path missing = tests::fresh_folder("brak") / "raporty" / "konrob.xml";
    try {
        Layout::load(missing);
        // Reached only if load returns; FAIL then leaves the test, so a missing exception cannot
        // go unnoticed.
        FAIL() << "no error";
    } catch (const LayoutNotFound& e) {
        // The message names only the last folder and the file, not the full path, so its text is
        // the same wherever the test folder lies.
        EXPECT_STREQ(e.what(), "Brak szablonu wydruku --> raporty/konrob.xml");
    }
}

TEST(Report, FaultyLayoutsNameTheFile)
{
    const std::string ok_columns = "<columns><column field=\"KONTO\" caption=\"Konto\" width=\"8\"/></columns>";
    // Each faulty layout is paired with a piece of text its message must contain, so that a layout
    // refused for a different reason still fails the test.
    struct Bad {
        const char* xml;
        const char* says;
    } bad[] = {
        {"<report><columns>", "Błędny szablon wydruku raporty/zly.xml"},
        {"<raport/>", "<report>"},
        {"<report><columns/></report>", "brak kolumn"},
        {"<report><columns><column field=\"KONTO\"/></columns></report>", "width"},
        {"<report><columns><column field=\"KONTO\" width=\"x\"/></columns></report>", "width"},
        {"<report><columns><column field=\"KONTO\" width=\"8\" align=\"middle\"/></columns></report>", "align"},
        {"<report><columns><column field=\"KONTO\" width=\"8\" colour=\"red\"/></columns></report>", "colour"},
        {"<report orientation=\"sideways\"><columns/></report>", "orientation"},
        {"<report paper=\"B5\"/>", "B5"},
        {"<report><body/></report>", "<body>"},
    };
    for (const auto& b : bad) {
        const fs::path f = write_layout("zly.xml", b.xml);
        // LayoutNotFound has its own handler ahead of LayoutError, so a file that was not found is
        // counted as a failure and not taken for a faulty layout.
        try {
            Layout::load(f);
            ADD_FAILURE() << "accepted: " << b.xml;
        } catch (const LayoutNotFound&) {
            ADD_FAILURE() << "not found?";
        } catch (const LayoutError& e) {
            // Each message has to name both the file and the fault.
            EXPECT_NE(std::string(e.what()).find("raporty/zly.xml"), std::string::npos) << e.what();
            EXPECT_NE(std::string(e.what()).find(b.says), std::string::npos) << e.what();
        }
    }
    // Only the making of a Report brings a layout together with a table and parameters, so the
    // names used in the layout can be checked no earlier than that.
    auto t = accounts();
    // unknown field, unknown parameter: refused when the report is made, naming the file
    const fs::path field = write_layout("pole.xml", "<report><columns><column field=\"KONTOX\" width=\"8\"/>"
                                                    "</columns></report>");
    try {
        Report(Layout::load(field), *t, params());
        ADD_FAILURE() << "unknown field accepted";
    } catch (const LayoutError& e) {
        EXPECT_NE(std::string(e.what()).find("raporty/pole.xml"), std::string::npos);
        EXPECT_NE(std::string(e.what()).find("KONTOX"), std::string::npos);
    }
    // {firma} has a value in params() and {adres} has none, so the message must point at the
    // second name and not just at the line.
    const fs::path param = write_layout("param.xml", "<report><header><line>{firma} {adres}</line></header>" +
                                                         ok_columns + "</report>");
    try {
        Report(Layout::load(param), *t, params());
        ADD_FAILURE() << "unknown parameter accepted";
    } catch (const LayoutError& e) {
        EXPECT_NE(std::string(e.what()).find("raporty/param.xml"), std::string::npos);
        EXPECT_NE(std::string(e.what()).find("{adres}"), std::string::npos);
    }
}

TEST(Report, TotalsAndBraces)
{
    // In {{{firma}}} the outer doubled braces stand for one literal brace on each side and the
    // inner pair names the parameter, which prints as "{Urząd Testowy}".
    const fs::path f = write_layout(
        "sumy.xml",
        "<report orientation=\"landscape\"><header><line align=\"right\">{{{firma}}}</line></header><columns>"
        "<column field=\"KONTO\" caption=\"Konto\" width=\"8\"/>"
        "<column field=\"NUMUKL\" caption=\"Nr\" width=\"4\" align=\"right\" total=\"true\"/>"
        "<column field=\"KWOTA\" caption=\"Kwota\" width=\"14\" align=\"right\" total=\"true\"/>"
        "</columns><totals caption=\"Razem:\"/></report>");
    const Layout layout = Layout::load(f);
    EXPECT_EQ(layout.orientation, Orientation::Landscape);
    auto t = accounts();
    Report r(layout, *t, params());
    const std::string text = r.text();
    // The totals are 0 + 12 + 3 = 15 and 0,00 - 1 234,50 + 12 345 678,90 = 12 344 444,40. The
    // caption takes the 8 characters of the first column, and both sums are right-aligned in their
    // columns of 4 and 14.
    EXPECT_NE(text.find("Razem:     15  12 344 444,40\n"), std::string::npos) << text;
    EXPECT_NE(text.find("{Urząd Testowy}"), std::string::npos) << text;
    EXPECT_NE(text.find("      0,00\n"), std::string::npos) << text;  // plain amount shows zero
}

TEST(Report, CaptionsTakeParametersAndDeclaredOnesMayBeLeftUnset)
{
    // p1 and p2 are declared in the layout, so they may lack a value; {firma} is not declared here
    // and gets its value from params().
    const std::string xml =
        "<report><parameters><parameter name=\"p1\"/><parameter name=\"p2\"/></parameters>"
        "<header><line>{firma}|{p2}|</line></header><columns>"
        "<column field=\"KONTO\" caption=\"{p1}\" width=\"8\"/>"
        "<column field=\"KWOTA\" caption=\"{{{p2}}}\" width=\"14\" align=\"right\"/>"
        "</columns></report>";
    const Layout layout = Layout::load(write_layout("p.xml", xml));
    EXPECT_EQ(layout.parameters, (std::vector<std::string>{"p1", "p2"}));
    auto t = accounts();
    Parameters set = params();
    set["p1"] = "Konto VAT";
    set["p2"] = "Netto";
    std::string text = Report(layout, *t, set).text();
    // "Konto VAT" is cut to the 8 characters of its column. "{Netto}" has 7 characters in a column
    // of 14, so 7 blanks of padding and the blank between the columns make the 8 expected here.
    EXPECT_NE(text.find("Konto VA" + std::string(8, ' ') + "{Netto}\n"), std::string::npos) << text;
    EXPECT_NE(text.find("Urząd Testowy|Netto|"), std::string::npos) << text;
    // Unset: empty captions and lines, the print still runs.
    text = Report(layout, *t, params()).text();
    // With p1 and p2 unset the first caption is 8 blanks and the second is "{}" at the right of
    // 14, so 8 + 1 + 12 = 21 blanks come before it.
    EXPECT_NE(text.find("\n" + std::string(21, ' ') + "{}\n"), std::string::npos) << text;
    EXPECT_NE(text.find("Urząd Testowy||"), std::string::npos) << text;

    // An undeclared parameter without a value in a caption stops the print naming the file.
    const fs::path zly = write_layout("pz.xml", "<report><columns><column field=\"KONTO\" caption=\"{p9}\" "
                                                "width=\"8\"/></columns></report>");
    try {
        Report(Layout::load(zly), *t, params());
        ADD_FAILURE() << "unknown caption parameter accepted";
    } catch (const LayoutError& e) {
        EXPECT_NE(std::string(e.what()).find("raporty/pz.xml"), std::string::npos) << e.what();
        EXPECT_NE(std::string(e.what()).find("{p9}"), std::string::npos) << e.what();
    }
    // A parameter without a name, a name with a blank in it and an unknown element inside the
    // parameters are each refused while the layout is loaded.
    for (const char* bad : {"<parameters><parameter/></parameters>", "<parameters><parameter name=\"a b\"/></parameters>",
                            "<parameters><param name=\"a\"/></parameters>"})
        EXPECT_THROW(Layout::load(write_layout("pb.xml", std::string("<report>") + bad +
                                                             "<columns><column field=\"KONTO\" width=\"8\"/></columns></report>")),
                     LayoutError)
            << bad;

    // A layout made from a table shows its captions as they stand, braces and all.
    t->set_caption(t->require_column("KONTO"), "{Konto}");
    // The list of fields sets both which columns are taken and their order: KWOTA comes first
    // although KONTO stands before it in the table.
    const Layout built = Layout::from_table(*t, {}, Orientation::Portrait, 60, {"KWOTA", "KONTO"});
    ASSERT_EQ(built.columns.size(), 2u);
    EXPECT_EQ(built.columns[1].field, "KONTO");
    // The report gets no parameters, so a caption read as the parameter {Konto} would have no
    // value and stop the print.
    EXPECT_NE(Report(built, *t, {}).text().find("{Konto}"), std::string::npos);
}

TEST(Report, AFormIsItsLinesFilledFromTheParameters)
{
    const fs::path f = write_layout("dowod.xml",
                                    "<report><header><line bold=\"true\">{firma}</line><line/>"
                                    "<line align=\"center\">KP nr {nr}</line></header>"
                                    "<footer><line>Wystawił: {osoba}</line></footer></report>");
    const Layout layout = Layout::load(f);
    // A layout with header and footer lines but no columns and no group counts as a form.
    EXPECT_TRUE(layout.form());
    auto t = accounts();
    Parameters p = params();
    p["nr"] = "2/1";
    const Report r(layout, *t, p);
    // The table has three rows, but a form prints none of them, so the count is 0.
    EXPECT_EQ(r.row_count(), 0);
    // The empty line element gives an empty line, and the centred line has no blanks before it in
    // the text output.
    EXPECT_EQ(r.text(), "Urząd Testowy\n\nKP nr 2/1\nWystawił: Jan Nowak\n");
    const std::string html = r.html();
    EXPECT_EQ(html.find("<table"), std::string::npos);
    EXPECT_NE(html.find("KP nr 2/1"), std::string::npos);
    const fs::path pdf = tests::fresh_folder("form") / "dowod.pdf";
    r.write_pdf(pdf);
    EXPECT_GT(fs::file_size(pdf), 0u);

    // A layout with nothing in it is refused, and so are totals without columns, as there would be
    // nothing to add up.
    for (const char* zly : {"<report/>", "<report><header><line>x</line></header><totals/></report>"}) {
        const fs::path z = write_layout("zly.xml", zly);
        EXPECT_THROW(Layout::load(z), LayoutError) << zly;
    }
}

TEST(Report, LayoutBuiltFromTable)
{
    auto t = accounts();
    // A hidden column is left out of a layout built from the table, which is why three of the four
    // columns remain.
    t->set_visible(t->require_column("NUMUKL"), false);
    const Layout layout = Layout::from_table(*t, {{"Wykaz Kont Roboczych"}}, Orientation::Landscape);
    ASSERT_EQ(layout.columns.size(), 3u);
    EXPECT_EQ(layout.columns[0].caption, "Konto");
    // Each width is that of the longest content of the column, so nothing is cut: here the code
    // "402-01" is longer than the caption "Konto".
    EXPECT_EQ(layout.columns[0].width, 6);   // "402-01"
    EXPECT_EQ(layout.columns[1].width, 28);  // "Zużycie materiałów i energii"
    EXPECT_EQ(layout.columns[2].width, 13);  // "12 345 678,90"
    EXPECT_EQ(layout.columns[2].align, Align::Right);
    Report r(layout, *t, {});
    // "A&B <Sp. z o.o.>" has 16 of the 28 characters, so 12 blanks of padding and one between the
    // columns follow. The amount fills its 13 characters exactly and needs no padding.
    const std::string row = "402-01 A&B <Sp. z o.o.>" + std::string(28 - 16 + 1, ' ') + "12 345 678,90\n";
    EXPECT_NE(r.text().find(row), std::string::npos) << r.text();
}

TEST(Report, LayoutWithoutCaptionsHoldsItsLinesAlone)
{
    auto t = std::make_unique<mt::Table>(std::vector<mt::Column>{mt::Column::text("LINIA", 40, "Linia")});
    t->append_row({"Zamknięcie roku"});
    t->append_row({"Krok 2: bilans otwarcia"});
    Layout in_code;
    // The column has a caption here although captions are switched off, so the test also shows
    // that the caption is then ignored.
    in_code.columns = {Column{"LINIA", "Linia", 30}};
    in_code.captions = false;
    const Layout from_file = Layout::load(write_layout(
        "linie.xml", "<report><columns captions=\"false\"><column field=\"LINIA\" width=\"30\"/></columns></report>"));
    EXPECT_FALSE(from_file.captions);
    // The layout made in code and the one read from a file must give the same result in text, HTML
    // and PDF.
    for (const Layout& layout : {in_code, from_file}) {
        Report r(layout, *t, {});
        // Without captions the rules above and below the rows are gone too, and only the rows
        // themselves remain.
        EXPECT_EQ(r.text(), "Zamknięcie roku\nKrok 2: bilans otwarcia\n");
        EXPECT_EQ(r.html().find("<th"), std::string::npos);
        const fs::path pdf = tests::fresh_folder("pdf") / "linie.pdf";
        r.write_pdf(pdf);
        const std::string text = pdf_text(pdf);
        EXPECT_NE(text.find("Krok 2: bilans otwarcia"), std::string::npos) << text;
        EXPECT_EQ(text.find("Linia"), std::string::npos) << text;
    }
    EXPECT_TRUE(Layout::load(write_layout("z.xml", "<report><columns captions=\"true\"><column field=\"LINIA\" "
                                                   "width=\"3\"/></columns></report>")).captions);
    // A value such as "nie" is refused when the layout is loaded, not quietly read as true or
    // false.
    EXPECT_THROW(Layout::load(write_layout("zle.xml", "<report><columns captions=\"nie\"><column field=\"LINIA\" "
                                                      "width=\"3\"/></columns></report>")),
                 LayoutError);
}

TEST(Report, PreviewWindowShowsPagesAndSaves)
{
    // 120 rows are enough for more than one page, which the page count below needs.
    auto t = accounts(117);
    Report r(lista(), *t, params());
    PreviewDialog preview(r);
    preview.show();
    tests::Sprawdz_Uklad_Okna(&preview);
    EXPECT_EQ(preview.objectName(), "ReportPreview");
    // The widgets are found by their object names, so renaming one in the dialog breaks these
    // checks even if the window looks the same.
    EXPECT_NE(preview.findChild<QPrintPreviewWidget*>("preview"), nullptr);
    for (const char* name : {"print", "save", "close", "nextPage"})
        EXPECT_NE(preview.findChild<QPushButton*>(name), nullptr) << name;
    EXPECT_GE(preview.page_count(), 2);
    EXPECT_EQ(PreviewDialog::file_filters(),
              QStringList({"Adobe Acrobat (PDF) (*.pdf)", "Web Page (HTML) (*.html *.htm)",
                           "Plain Text (TXT) (*.txt)"}));
    // The text of a filter is turned back into a format, so it has to match an entry of
    // file_filters() character for character.
    EXPECT_EQ(PreviewDialog::format_of_filter("Web Page (HTML) (*.html *.htm)"), SaveFormat::Html);
    const fs::path dir = tests::fresh_folder("preview");
    preview.save(dir / "a.pdf", SaveFormat::Pdf);
    preview.save(dir / "a.html", SaveFormat::Html);
    preview.save(dir / "a.txt", SaveFormat::Text);
    EXPECT_EQ(read_file(dir / "a.pdf").substr(0, 5), "%PDF-");
    // Saving from the window must give the same text and HTML as the report itself, so the preview
    // adds nothing of its own.
    EXPECT_EQ(read_file(dir / "a.txt"), r.text());
    EXPECT_EQ(read_file(dir / "a.html"), r.html());
    // click() calls the connected slots before it returns, so the window can be checked at once
    // without running an event loop.
    preview.findChild<QPushButton*>("close")->click();
    EXPECT_FALSE(preview.isVisible());
}

TEST(Report, WriteFailureLeavesNoFile)
{
    auto t = accounts();
    Report r(lista(), *t, params());
    const fs::path dir = tests::fresh_folder("fail");
    // No path below a plain file can be created, whatever rights the user running the test has, so
    // the failure does not depend on permissions.
    std::ofstream(dir / "plik") << "x";  // a file where a folder should be
    EXPECT_THROW(r.write_pdf(dir / "plik" / "a.pdf"), ReportError);
    EXPECT_THROW(r.write_text(dir / "plik" / "a.txt"), ReportError);
    // exists() answers false and does not throw when a part of the path is a file and not a
    // folder.
    EXPECT_FALSE(fs::exists(dir / "plik" / "a.pdf"));
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Group bands

namespace {

// An empty table for the group tests; each test adds its rows in the order number, account,
// amount.
std::unique_ptr<mt::Table> entries()
{
    return std::make_unique<mt::Table>(std::vector<mt::Column>{
        mt::Column::integer("numd", "Nr"), mt::Column::text("konwn", 25, "Konto"), mt::Column::money("kwota", "Kwota")});
}

// Cuts blanks at both ends and the form feed that pdftotext puts between pages, so that whole
// lines can be compared wherever they stand on the page. Empty lines are kept as empty strings,
// and blanks inside a line stay.
std::vector<std::string> trimmed_lines(const std::string& text)
{
    std::vector<std::string> out;
    std::istringstream in(text);
    for (std::string l; std::getline(in, l);) {
        const auto a = l.find_first_not_of(" \f");
        out.push_back(a == std::string::npos ? std::string() : l.substr(a, l.find_last_not_of(' ') - a + 1));
    }
    return out;
}

}  // namespace

TEST(ReportGroups, TextPrintsHeaderAndFooterAroundEachGroup)
{
    auto t = entries();
    t->append_row({1, "201", Money::from_hundredths(10000)});
    t->append_row({1, "700", Money::from_hundredths(0)});
    t->append_row({2, "401", Money::from_hundredths(5000)});
    Report r(Layout::load(tests::fixture("raporty/grupy.xml")), *t, {{"firma", "Urząd Testowy"}});
    // The group changes where the number goes from 1 to 2: the footer of document 1 is printed
    // before the header of document 2, and each names its own number. The zero amount of account
    // 700 prints as nothing, and the caption line and the rules appear once, not for each group.
    EXPECT_EQ(r.text(), "Urząd Testowy\n"
                        "\n"
                        "  Nr Konto         Kwota\n"
                        "------------------------\n"
                        "Dokument nr 1\n"
                        "   1 201          100,00\n"
                        "   1 700\n"
                        "koniec dokumentu 1\n"
                        "Dokument nr 2\n"
                        "   2 401           50,00\n"
                        "koniec dokumentu 2\n"
                        "------------------------\n");
    EXPECT_NE(r.html().find("Dokument nr 2"), std::string::npos);
}

TEST(ReportGroups, PdfKeepsEachGroupOnOnePageUnlessLongerThanAPage)
{
    const Layout layout = Layout::load(tests::fixture("raporty/grupy.xml"));
    auto t = entries();
    // 40 groups of 3 rows, each with a header and a footer line, make 200 lines, which do not fit
    // on one page.
    for (int k = 1; k <= 40; ++k)
        for (int j = 1; j <= 3; ++j)
            t->append_row({k, "A" + std::to_string(k) + "-" + std::to_string(j), Money::from_hundredths(100 * j)});
    // A second header line moves the page ends, so that some group meets one whatever a page holds.
    Layout dluzszy = layout;
    // Added to a copy, so the first pass of the loop below still uses the layout as loaded.
    dluzszy.header.push_back({"Strona {strona} z {stron}"});
    for (const Layout& uklad : {layout, dluzszy}) {
        const fs::path f = tests::fresh_folder("pdf") / "grupy.pdf";
        Report(uklad, *t, {{"firma", "Urząd Testowy"}}).write_pdf(f);
        const int pages = pdf_pages(f);
        ASSERT_GE(pages, 2);
        std::set<int> seen;
        for (int page = 1; page <= pages; ++page) {
            const auto lines = trimmed_lines(pdf_text(f, page, page));
            // A set of whole lines is searched, not the page text, so that "Dokument nr 1" is not
            // found inside "Dokument nr 10".
            const std::set<std::string> on_page(lines.begin(), lines.end());
            for (int k = 1; k <= 40; ++k) {
                if (!on_page.count("Dokument nr " + std::to_string(k)))
                    continue;
                seen.insert(k);
                // Once the header of a group is on a page, its footer and its three rows must be
                // on that same page.
                EXPECT_TRUE(on_page.count("koniec dokumentu " + std::to_string(k))) << "page " << page << " group " << k;
                for (int j = 1; j <= 3; ++j) {
                    const std::string konto = "A" + std::to_string(k) + "-" + std::to_string(j);
                    // The blanks around the code keep "A1-1" from matching inside "A11-1". The
                    // group number stands before the code, so there is a blank on its left even
                    // after trimming.
                    EXPECT_TRUE(std::any_of(lines.begin(), lines.end(),
                                            [&](const std::string& l) { return l.find(" " + konto + " ") != std::string::npos; }))
                        << "page " << page << " lacks " << konto;
                }
            }
        }
        // Groups not on a page are skipped above, so without this count a group that vanished from
        // the PDF would go unnoticed.
        EXPECT_EQ(seen.size(), 40u);
    }

    auto longer = entries();
    // A single group of 80 rows is longer than a page and has to be split, as no page could hold
    // it whole.
    for (int j = 1; j <= 80; ++j)
        longer->append_row({7, "B" + std::to_string(j), Money::from_hundredths(j)});
    const fs::path g = tests::fresh_folder("pdf") / "dluga_grupa.pdf";
    Report(layout, *longer, {{"firma", "Urząd Testowy"}}).write_pdf(g);
    ASSERT_GE(pdf_pages(g), 2);
    // The long group starts on the first page; it is not pushed to the next one in a search for
    // room that no page has.
    EXPECT_NE(pdf_text(g, 1, 1).find("Dokument nr 7"), std::string::npos);
    const auto all = trimmed_lines(pdf_text(g));
    for (int j = 1; j <= 80; ++j)
        EXPECT_TRUE(std::any_of(all.begin(), all.end(), [&](const std::string& l) {
            return l.find(" B" + std::to_string(j) + " ") != std::string::npos;
        })) << j;
    // Every row and the footer must survive the split, whichever page they land on.
    EXPECT_NE(std::find(all.begin(), all.end(), "koniec dokumentu 7"), all.end());
}

TEST(ReportGroups, GroupOnUnknownFieldIsRefusedNamingTheFile)
{
    // The group lists two fields separated by a comma. The table has numd but not nrdok, so the
    // message must name the second.
    const fs::path f = write_layout("grupa.xml", "<report><columns><column field=\"numd\" width=\"4\"/></columns>"
                                                 "<group fields=\"numd, nrdok\"><header><line>{numd}</line></header>"
                                                 "</group></report>");
    auto t = entries();
    try {
        Report(Layout::load(f), *t, {});
        ADD_FAILURE() << "unknown group field accepted";
    } catch (const LayoutError& e) {
        EXPECT_NE(std::string(e.what()).find("raporty/grupa.xml"), std::string::npos) << e.what();
        EXPECT_NE(std::string(e.what()).find("nrdok"), std::string::npos) << e.what();
    }
    const fs::path empty = write_layout("grupa2.xml", "<report><columns><column field=\"numd\" width=\"4\"/>"
                                                      "</columns><group/></report>");
    // A group that names no field is refused when the layout is loaded, before any table is
    // involved.
    EXPECT_THROW(Layout::load(empty), LayoutError);
}

// A mailing: a group per row with no columns, its lines naming the row's fields beside the
// parameters, each group on its own page on paper and one after another in text.
TEST(ReportGroups, LettersWithoutColumnsOnePagePerGroup)
{
    // {firma} comes from the parameters, while {konwn}, {numd} and {kwota} are fields of the row.
    // Each row has its own konwn, so each makes a group of its own.
    const fs::path f = write_layout("list.xml", "<report><group fields=\"konwn\" new-page=\"true\"><header>"
                                                "<line>{firma}</line><line>Do: {konwn} nr {numd}</line>"
                                                "<line>Kwota: {kwota}</line></header></group></report>");
    const Layout layout = Layout::load(f);
    // There are no columns here either, but the group takes its lines from the rows, so this is
    // not a form and row_count() gives 3.
    EXPECT_FALSE(layout.form());
    auto t = entries();
    t->append_row({1, "201/00001", Money::from_hundredths(12345)});
    t->append_row({2, "201/00002", Money::from_hundredths(0)});
    t->append_row({3, "201/00003", Money::from_hundredths(-500)});
    const Report r(layout, *t, {{"firma", "Urząd Testowy"}});
    EXPECT_EQ(r.row_count(), 3);
    // Inside a line of text a zero amount prints as "0,00", unlike the empty cell it leaves in the
    // table of the grouped report above.
    EXPECT_EQ(r.text(), "Urząd Testowy\nDo: 201/00001 nr 1\nKwota: 123,45\n"
                        "Urząd Testowy\nDo: 201/00002 nr 2\nKwota: 0,00\n"
                        "Urząd Testowy\nDo: 201/00003 nr 3\nKwota: -5,00\n");
    EXPECT_NE(r.html().find("Do: 201/00003 nr 3"), std::string::npos);
    const fs::path pdf = tests::fresh_folder("pdf") / "list.pdf";
    r.write_pdf(pdf);
    ASSERT_EQ(pdf_pages(pdf), 3);
    for (int page = 1; page <= 3; ++page) {
        const std::string text = pdf_text(pdf, page, page);
        EXPECT_NE(text.find("Do: 201/0000" + std::to_string(page)), std::string::npos) << page << text;
        // page % 3 + 1 is the number of the next letter, with 3 going back to 1, so each page is
        // also checked for not holding a neighbour's letter.
        EXPECT_EQ(text.find("Do: 201/0000" + std::to_string(page % 3 + 1)), std::string::npos) << page << text;
    }
    // A name that is neither a field nor a parameter is refused, as is a group with no lines.
    const fs::path g = write_layout("list2.xml", "<report><group fields=\"konwn\"><header><line>{brak}</line>"
                                                 "</header></group></report>");
    EXPECT_THROW(Report(Layout::load(g), *t, {}), LayoutError);
    EXPECT_THROW(Layout::load(write_layout("list3.xml", "<report><group fields=\"konwn\"/></report>")), LayoutError);
}

namespace {

// A table of `name_width` characters of names beside four wide amount columns.
std::string wide_layout(const char* orientation, int name_width)
{
    // With a name width of 120 the columns take 25 + 4 * 20 + 120 = 225 characters and 5 blanks
    // between them, 230 in all. The same field KWOTA fills four columns, told apart by their
    // numbered captions.
    std::string xml = std::string("<report orientation=\"") + orientation + "\" font-size=\"9\"><columns>"
                      "<column field=\"KONTO\" caption=\"Konto\" width=\"25\"/>";
    for (int i = 0; i < 4; ++i)
        xml += "<column field=\"KWOTA\" caption=\"Kwota " + std::to_string(i) + "\" width=\"20\" align=\"right\"/>";
    xml += "<column field=\"NAZWA\" caption=\"Nazwa\" width=\"" + std::to_string(name_width) + "\"/></columns></report>";
    return xml;
}

}  // namespace

// Paper never goes below 8 points: a table too wide for that gives up characters of its names,
// never of its amounts.
TEST(Report, PaperKeepsReadableTextCuttingTheNamesNotTheAmounts)
{
    auto t = accounts();
    const Report widest(Layout::load(write_layout("x.xml", wide_layout("landscape", 120))), *t, params());
    const fs::path g = tests::fresh_folder("pdf") / "x.pdf";
    widest.write_pdf(g);
    const std::string text = pdf_text(g);
    EXPECT_NE(text.find("-1 234,50"), std::string::npos) << text;
    // The amount must appear in full; a narrowed amount column would print # signs in its place.
    EXPECT_NE(text.find("12 345 678,90"), std::string::npos) << text;
    // The longest name has 28 characters, so the column may lose much of its 120 before any text
    // is cut.
    EXPECT_NE(text.find("Zużycie materiałów i energii"), std::string::npos) << text;
    // The caption of the last amount column shows that none of the four was dropped to make room.
    EXPECT_NE(text.find("Kwota 3"), std::string::npos) << text;
}
