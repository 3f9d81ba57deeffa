// The VAT-7 file: its bytes from a worksheet's amounts (no database), and the export from a
// computed worksheet of TForm64 on a real embedded database.
#include "core/shared_state.h"
#include "message_script.h"
#include "platform/os/program_folder.h"
#include "platform/text/text.h"
#include "test_support.h"
#include "vat/tform64.h"
#include "vat/vat7_file.h"

#include <QPushButton>
#include <QSpinBox>
#include <QTableView>

#include <libxml/parser.h>
#include <libxml/tree.h>
#include <sys/wait.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
namespace db = platform::db;
using platform::Money;

// Amounts are given as text, so a value such as 283.94 never passes through a binary
// floating-point number on its way to Money.
Money M(const char* s)
{
    return Money::from_text(s);
}

// The input that belongs to Zlote_Linie. Tests take a fresh copy and alter it, so a change to a
// value here needs the matching change in the golden lines.
vat::Dane_VAT7 Zloty_Plik()
{
    vat::Dane_VAT7 d;
    d.jpk.kodurz = "1471";
    // The dashes are part of the input only; the file is expected to carry 5250001009.
    d.nip = "525-000-10-09";
    d.nzwpe1 = "Gmina Testowa";
    // The letter ą and the ampersand are here on purpose: the first must come out as UTF-8, the
    // second as an escaped entity, and both must survive parsing.
    d.nzwpe2 = "Urząd Gminy A&B";
    d.regon = "123456785";
    // The year is held without its century: 24 is written as 2024, and 5 in a later variant as
    // 2005.
    d.rok = 24;
    d.miesiac = 3;
    d.kwoty = vat::Kwoty_VAT7::Wszystkie();
    d.kwoty.Ustaw_P(31, M("1000"));
    d.kwoty.Ustaw_V(31, M("80"));
    d.dzien = QDate(2024, 4, 15);
    return d;
}

// The lines are kept without their endings, which Bajty adds. The KodFormularza line uses the raw
// string delimiter x because its text contains a parenthesis followed by a quote, which would end
// a plain raw string early.
const std::vector<std::string> Zlote_Linie = {
    R"(<?xml version="1.0" encoding="UTF-8"?>)",
    R"(<Deklaracja xmlns="http://crd.gov.pl/wzor/2018/08/27/5658/" xmlns:etd="http://crd.gov.pl/xml/schematy/dziedzinowe/mf/2016/01/25/eD/DefinicjeTypy/">)",
    "<Naglowek>",
    R"x(<KodFormularza kodPodatku="VAT" kodSystemowy="VAT-7 (18)" rodzajZobowiazania="Z" wersjaSchemy="1-1E">VAT-7</KodFormularza>)x",
    "<WariantFormularza>18</WariantFormularza>",
    R"(<CelZlozenia poz="P_7">1</CelZlozenia>)",
    "<Rok>2024</Rok>",
    "<Miesiac>3</Miesiac>",
    "<KodUrzedu>1471</KodUrzedu>",
    "</Naglowek>",
    R"(<Podmiot1 rola="Podatnik">)",
    "<etd:OsobaNiefizyczna>",
    "<etd:NIP>5250001009</etd:NIP>",
    "<etd:PelnaNazwa>Gmina Testowa Urząd Gminy A&amp;B</etd:PelnaNazwa>",
    "<etd:REGON>123456785</etd:REGON>",
    "</etd:OsobaNiefizyczna>",
    "</Podmiot1>",
    "<PozycjeSzczegolowe>",
    "<P_17>1000</P_17>",
    "<P_18>80</P_18>",
    "<P_76>2024-04-15</P_76>",
    "</PozycjeSzczegolowe>",
    "<Pouczenia>1</Pouczenia>",
    "</Deklaracja>",
};

// Each line gets a CR LF, the last one too, so the expected file ends with a line break.
std::string Bajty(const std::vector<std::string>& linie)
{
    std::string b;
    for (const auto& l : linie)
        b += l + "\r\n";
    return b;
}

// The reverse of Bajty. Only text closed by CR LF counts as a line, so anything after the last CR
// LF is dropped. For "a\r\nb\r\n" the breaks are found at 1 and 4, the starts are 0 and 3, and the
// search from 6 ends the loop.
std::vector<std::string> Linie(const std::string& bajty)
{
    std::vector<std::string> l;
    std::size_t od = 0;
    for (std::size_t k; (k = bajty.find("\r\n", od)) != std::string::npos; od = k + 2)
        l.push_back(bajty.substr(od, k - od));
    return l;
}

// The lines between <PozycjeSzczegolowe> and <P_76>.
std::vector<std::string> Pozycje(const std::string& bajty)
{
    const auto l = Linie(bajty);
    std::vector<std::string> p;
    bool w = false;
    for (const auto& x : l) {
        if (x.rfind("<P_76>", 0) == 0)
            break;
        if (w)
            p.push_back(x);
        // The flag is raised after the push above, so the opening tag itself stays out of the
        // result.
        if (x == "<PozycjeSzczegolowe>")
            w = true;
    }
    return p;
}

// Searches depth first in document order and returns the first match, or null. libxml2 keeps the
// prefix apart from the name, so "PelnaNazwa" finds etd:PelnaNazwa. Starting from a null node is
// allowed and finds nothing, which is also how the recursion stops at a node without children.
xmlNodePtr Znajdz(xmlNodePtr n, const char* nazwa)
{
    for (; n; n = n->next) {
        if (n->type == XML_ELEMENT_NODE && std::string(reinterpret_cast<const char*>(n->name)) == nazwa)
            return n;
        if (xmlNodePtr w = Znajdz(n->children, nazwa))
            return w;
    }
    return nullptr;
}

// A null node or one without a namespace gives an empty string, so an element that was not found
// shows up as a failed comparison and not as a crash.
std::string Przestrzen(xmlNodePtr n)
{
    return n && n->ns ? reinterpret_cast<const char*>(n->ns->href) : "";
}

// The content comes back with entities resolved, so &amp; reads as a plain ampersand. libxml2
// allocates the string and leaves it to the caller, hence the copy before xmlFree.
std::string Tekst_Wezla(xmlNodePtr n)
{
    xmlChar* t = xmlNodeGetContent(n);
    std::string s = t ? reinterpret_cast<const char*>(t) : "";
    xmlFree(t);
    return s;
}

TEST(Plik_VAT7, TheGoldenFileAndItsParse)
{
    const std::string bajty = vat::Tresc_VAT7(Zloty_Plik());
    EXPECT_EQ(bajty, Bajty(Zlote_Linie));
    EXPECT_EQ(vat::Nazwa_Pliku_VAT7(QDate(2024, 4, 15)), "VAT7_2024-04-15.XML");
    // The name passed here is only a label for the parser's messages; the bytes come from memory,
    // and the option forbids network access.
    xmlDocPtr doc = xmlReadMemory(bajty.data(), int(bajty.size()), "vat7.xml", nullptr, XML_PARSE_NONET);
    ASSERT_NE(doc, nullptr);
    xmlNodePtr korzen = xmlDocGetRootElement(doc);
    // Comparing resolved namespaces checks what the prefixes mean: Podmiot1 has no prefix and
    // takes the default namespace of the root, while OsobaNiefizyczna takes the one bound to etd.
    EXPECT_EQ(Przestrzen(korzen), std::string(vat::Przestrzen_VAT7));
    EXPECT_EQ(Przestrzen(Znajdz(korzen, "OsobaNiefizyczna")), std::string(vat::Przestrzen_ETD_VAT7));
    EXPECT_EQ(Przestrzen(Znajdz(korzen, "Podmiot1")), std::string(vat::Przestrzen_VAT7));
    EXPECT_EQ(Tekst_Wezla(Znajdz(korzen, "PelnaNazwa")), "Gmina Testowa Urząd Gminy A&B");
    xmlFreeDoc(doc);
}

// Gives each row its own amounts so that a swapped position shows. The expected order follows
// neither the row numbers nor the P numbers: rows 53 to 56 come before 18 and 20, and P_22 stands
// between P_10 and P_13.
TEST(Plik_VAT7, ThePositionsOfTheWorksheetsRows)
{
    vat::Dane_VAT7 d = Zloty_Plik();
    auto& k = d.kwoty;
    k.Ustaw_P(28, M("100"));
    k.Ustaw_P(29, M("200"));
    k.Ustaw_P(30, M("300"));
    // Not every amount here reaches the file. Row 53 gives only its net amount, P_31, so its 11 is
    // absent, and row 34 gives nothing at all. Row 33 shows that a tax of zero is still written,
    // as P_16.
    const std::vector<std::tuple<int, const char*, const char*>> pary = {
        {31, "1000", "80"}, {32, "2000", "460"}, {33, "400", "0"}, {53, "50", "11"}, {54, "60", "14"},
        {55, "70", "16"},   {56, "80", "18"},    {18, "500", "115"}, {20, "600", "138"}, {34, "10", "1"}};
    for (const auto& [lp, p, v] : pary) {
        k.Ustaw_P(lp, M(p));
        k.Ustaw_V(lp, M(v));
    }
    // These two rows are filled on the tax side only and come out as P_47 and P_48, the first with
    // its minus sign.
    k.Ustaw_V(58, M("-10"));
    k.Ustaw_V(59, M("6"));
    // Rows that have no position in the file: a 7 from any of them would be an extra line and
    // break the comparison.
    for (int lp : {2, 35, 43, 45, 46, 48, 50}) {
        k.Ustaw_P(lp, M("7"));
        k.Ustaw_V(lp, M("7"));
    }
    const std::vector<std::string> oczekiwane = {
        "<P_10>100</P_10>",  "<P_22>200</P_22>",  "<P_13>300</P_13>",   "<P_17>1000</P_17>", "<P_18>80</P_18>",
        "<P_19>2000</P_19>", "<P_20>460</P_20>",  "<P_15>400</P_15>",   "<P_16>0</P_16>",    "<P_31>50</P_31>",
        "<P_29>60</P_29>",   "<P_30>14</P_30>",   "<P_34>70</P_34>",    "<P_35>16</P_35>",   "<P_23>80</P_23>",
        "<P_24>18</P_24>",   "<P_43>500</P_43>",  "<P_44>115</P_44>",   "<P_45>600</P_45>",  "<P_46>138</P_46>",
        "<P_47>-10</P_47>",  "<P_48>6</P_48>"};
    EXPECT_EQ(Pozycje(vat::Tresc_VAT7(d)), oczekiwane);
}

TEST(Plik_VAT7, VariantsOfTheGoldenFile)
{
    // One case: a change to the golden input and the matching edit of the golden lines. Both lists
    // are matched against whole lines, so their texts must equal entries of Zlote_Linie exactly.
    struct Wariant {
        const char* opis;
        std::function<void(vat::Dane_VAT7&)> zmien;
        std::vector<std::string> bez;       // lines of the golden file left out
        std::vector<std::pair<std::string, std::string>> zamiast;  // golden line -> new line
    };
    // In the first case row 31 keeps its tax of 80 but loses its net amount, and both lines must
    // go. A blank office code or an empty REGON likewise removes the whole element and leaves no
    // empty tag.
    const std::vector<Wariant> warianty = {
        {"a pair without its net amount", [](auto& d) { d.kwoty.Ustaw_P(31, Money()); }, {"<P_17>1000</P_17>", "<P_18>80</P_18>"}, {}},
        {"grosze without rounding",
         [](auto& d) {
             // Amounts keep their grosze as they are: 1234.5 gets no trailing zero and -3.92 keeps
             // its sign. The four new lines hang on the P_18 line as one replacement with CR LF
             // inside, because an edit can only replace an existing line.
             d.kwoty.Ustaw_P(32, M("1234.5"));
             d.kwoty.Ustaw_V(32, M("283.94"));
             d.kwoty.Ustaw_P(20, M("-17.03"));
             d.kwoty.Ustaw_V(20, M("-3.92"));
         },
         {},
         {{"<P_18>80</P_18>", "<P_18>80</P_18>\r\n<P_19>1234.5</P_19>\r\n<P_20>283.94</P_20>\r\n<P_45>-17.03</P_45>\r\n<P_46>-3.92</P_46>"}}},
        {"no tax office code", [](auto& d) { d.jpk.kodurz = " "; }, {"<KodUrzedu>1471</KodUrzedu>"}, {}},
        {"no REGON", [](auto& d) { d.regon = ""; }, {"<etd:REGON>123456785</etd:REGON>"}, {}},
        {"month and year",
         [](auto& d) {
             d.miesiac = 11;
             d.rok = 5;
         },
         {},
         {{"<Miesiac>3</Miesiac>", "<Miesiac>11</Miesiac>"}, {"<Rok>2024</Rok>", "<Rok>2005</Rok>"}}},
        {"markup in the name",
         [](auto& d) {
             // Angle brackets in the name must be escaped as well as the ampersand, or the name
             // would be read as markup.
             d.nzwpe1 = "Zakład <Główny>";
             d.nzwpe2 = "A&B";
         },
         {},
         {{"<etd:PelnaNazwa>Gmina Testowa Urząd Gminy A&amp;B</etd:PelnaNazwa>",
           "<etd:PelnaNazwa>Zakład &lt;Główny&gt; A&amp;B</etd:PelnaNazwa>"}}},
    };
    for (const auto& w : warianty) {
        SCOPED_TRACE(w.opis);
        vat::Dane_VAT7 d = Zloty_Plik();
        w.zmien(d);
        std::vector<std::string> linie;
        for (const auto& l : Zlote_Linie) {
            if (std::find(w.bez.begin(), w.bez.end(), l) != w.bez.end())
                continue;
            std::string nowa = l;
            // The comparison uses the original line l and not nowa, so one replacement cannot set
            // off another.
            for (const auto& [stara, zamiast] : w.zamiast)
                if (l == stara)
                    nowa = zamiast;
            linie.push_back(nowa);
        }
        const std::string bajty = vat::Tresc_VAT7(d);
        EXPECT_EQ(bajty, Bajty(linie));
        xmlDocPtr doc = xmlReadMemory(bajty.data(), int(bajty.size()), "vat7.xml", nullptr, XML_PARSE_NONET);
        // A file that does not parse ends the whole test, including the variants still to come,
        // since the checks below need a document.
        ASSERT_NE(doc, nullptr);
        // Reads the name back through the parser, whatever the variant: both parts trimmed and
        // joined by one space.
        EXPECT_EQ(Tekst_Wezla(Znajdz(xmlDocGetRootElement(doc), "PelnaNazwa")),
                  platform::text::trim(d.nzwpe1) + " " + platform::text::trim(d.nzwpe2));
        xmlFreeDoc(doc);
    }
}

// A wrapper schema in the form's namespace over the shared definitions checks the parts of the
// declaration typed by them (the form's own schema is not among the shared schemas): the office
// code and the taxpayer.
class Schemat_VAT7 : public ::testing::Test {
protected:
    // A skip raised in SetUp keeps the test body from running, so a machine without the schemas or
    // xmllint reports a skip and not a failure.
    void SetUp() override
    {
        wspolne = tests::shared_dir() / "schemas/common/2016-01-25_DefinicjeTypy/StrukturyDanych_v4-0E.xsd";
        if (!fs::exists(wspolne))
            GTEST_SKIP() << "no shared definitions in ../shared/schemas (" << wspolne << ")";
        if (std::system("command -v xmllint > /dev/null 2>&1") != 0)
            GTEST_SKIP() << "xmllint (libxml2-utils) is not installed";
        folder = tests::fresh_folder("vat7_xsd");
        // The stream is a temporary that closes at the end of this statement, so the wrapper is
        // complete on disk before xmllint reads it. Podmiot1 extends the shared type only to allow
        // the attribute rola.
        std::ofstream(folder / "wrapper.xsd")
            << R"(<?xml version="1.0" encoding="UTF-8"?>)"
            << R"(<xsd:schema xmlns:xsd="http://www.w3.org/2001/XMLSchema" xmlns:etd=")" << vat::Przestrzen_ETD_VAT7
            << R"(" xmlns:tns=")" << vat::Przestrzen_VAT7 << R"(" targetNamespace=")" << vat::Przestrzen_VAT7
            << R"(" elementFormDefault="qualified">)"
            << R"(<xsd:import namespace=")" << vat::Przestrzen_ETD_VAT7 << R"(" schemaLocation=")" << wspolne.string()
            << R"("/>)"
            << R"(<xsd:element name="KodUrzedu" type="etd:TKodUS"/>)"
            << R"(<xsd:element name="Podmiot1"><xsd:complexType><xsd:complexContent>)"
            << R"(<xsd:extension base="etd:TPodmiotDowolnyBezAdresu"><xsd:attribute name="rola" type="xsd:string"/>)"
            << R"(</xsd:extension></xsd:complexContent></xsd:complexType></xsd:element></xsd:schema>)";
    }
    // The element `nazwa` of the file taken into a document of its own, validated: xmllint's exit code.
    int Sprawdz(const std::string& plik, const std::string& nazwa)
    {
        // The element must be present, and no earlier tag may begin with the same name, since the
        // first match is taken. The declarations are inserted at 1 + the name's length, just
        // behind the name: for <KodUrzedu> that is offset 10, in front of the closing bracket, and
        // for Podmiot1 in front of its attribute.
        const std::size_t od = plik.find("<" + nazwa);
        const std::string koniec = "</" + nazwa + ">";
        const std::size_t po = plik.find(koniec) + koniec.size();
        std::string element = plik.substr(od, po - od);
        // The root's namespace declarations go onto the element itself.
        element.insert(1 + nazwa.size(), " xmlns=\"" + std::string(vat::Przestrzen_VAT7) + "\" xmlns:etd=\"" +
                                             std::string(vat::Przestrzen_ETD_VAT7) + "\"");
        std::ofstream(folder / "czesc.xml", std::ios::binary) << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n"
                                                              << element;
        // The quotes keep paths with spaces in one piece. The output is discarded because only the
        // exit code is used.
        const std::string polecenie = "xmllint --nonet --noout --schema '" + (folder / "wrapper.xsd").string() +
                                      "' '" + (folder / "czesc.xml").string() + "' > /dev/null 2>&1";
        const int w = std::system(polecenie.c_str());
        // std::system returns a wait status, not the exit code itself. A shell that did not exit
        // normally gives -1, which matches none of the expected codes.
        return WIFEXITED(w) ? WEXITSTATUS(w) : -1;
    }
    fs::path wspolne, folder;
};

TEST_F(Schemat_VAT7, OfficeCodeAndTaxpayerValidateAgainstTheSharedDefinitions)
{
    const std::string zloty = vat::Tresc_VAT7(Zloty_Plik());
    EXPECT_EQ(Sprawdz(zloty, "KodUrzedu"), 0);
    EXPECT_EQ(Sprawdz(zloty, "Podmiot1"), 0);
    vat::Dane_VAT7 d = Zloty_Plik();
    // The taxpayer must stay valid when the REGON element is left out.
    d.regon = "";
    EXPECT_EQ(Sprawdz(vat::Tresc_VAT7(d), "Podmiot1"), 0);
    d.jpk.kodurz = "1234";
    // Exit code 3 is xmllint's validation error. Expecting exactly 3 tells a rejected office code
    // from a file that could not be parsed or a schema that could not be loaded.
    EXPECT_EQ(Sprawdz(vat::Tresc_VAT7(d), "KodUrzedu"), 3);
}

// ---- From the worksheet -------------------------------------------------------------------------

class Eksport_VAT7 : public ::testing::Test {
protected:
    void SetUp() override
    {
        baza = tests::schema_database();
        stan.Rok_Ksiegowy = 24;
        // The accounting month is 5 while the tests compute month 3, so a 3 in the file can only
        // come from the worksheet.
        stan.Miesiac_Ksiegowy = 5;
        stan.Miesiac_Roboczy = 5;
        stan.Obro = "N";
        stan.nip = "525-000-10-09";
        stan.nzwpe1 = "Gmina Testowa";
        stan.regon = "123456785";
        folder = platform::os::program_folder();
        // Clears what an interrupted run may have left in the program folder, as the tests check
        // whether VAT7 exists.
        fs::remove_all(folder / "VAT7");
        db::Transaction tr(*baza);
        tr.execute("insert into FJ_REJV (KONTO, NAZWA, RODZAJ) values ('901', 'Sprzedaż', '')");
        tr.execute("insert into FJ_DOK3 (TYPREJ, KONTOW, NUMDOK, NUMPOZ, NUMEWI) values ('S', '130', 1, 0, 1)");
        int numpoz = 0;
        // These postings hang on the document above through NUMEWI 1 and are numbered 1 to 4. They
        // supply the expected amounts: 901/02 and 901/12 become P_17 300 and P_18 24, and 901/01
        // and 901/11 become P_19 2000 and P_20 460.
        for (const auto& [konto, kwota] : std::vector<std::pair<const char*, const char*>>{
                 {"901/02", "300"}, {"901/12", "24"}, {"901/01", "2000"}, {"901/11", "460"}})
            tr.execute("insert into FJ_ZAP3 (NUMEWI, NUMPOZ, STRONA, KONTO, KWOTA) values (1, ?, 'V', ?, ?)",
                       {++numpoz, konto, M(kwota)});
        tr.commit();
    }
    // Removes VAT7 whether it is a folder or the plain file that the last test puts in its place.
    void TearDown() override { fs::remove_all(folder / "VAT7"); }

    std::unique_ptr<vat::TForm64> Okno()
    {
        auto o = std::make_unique<vat::TForm64>(*baza, stan);
        // A fixed day keeps the file name, and with it Plik(), the same whenever the tests run.
        o->Dzisiaj = [] { return QDate(2024, 4, 15); };
        return o;
    }
    static void Start(vat::TForm64& o, int m)
    {
        // The month goes into the spin box first, as Start takes no month of its own.
        o.findChild<QSpinBox*>("SpinEdit1")->setValue(m);
        o.Start();
    }
    fs::path Plik() const { return folder / "VAT7" / "VAT7_2024-04-15.XML"; }
    static std::string Czytaj(const fs::path& p)
    {
        // Binary mode keeps the CR LF pairs that the tests search for. A file that cannot be
        // opened reads as an empty string.
        std::ifstream f(p, std::ios::binary);
        std::ostringstream s;
        s << f.rdbuf();
        return s.str();
    }

    // The windows are built on this database and on stan. They are locals of the tests, so they
    // are destroyed before these members.
    std::unique_ptr<db::Database> baza;
    core::Stan_Wspolny stan;
    fs::path folder;
    tests::Skrypt skrypt;
};

TEST_F(Eksport_VAT7, AnUncomputedWorksheetIsRefused)
{
    // A run for month 0 must count as no computation, just like a window where Start was never
    // called.
    for (bool miesiac_zero : {false, true}) {
        SCOPED_TRACE(miesiac_zero ? "last Start for month 0" : "no Start");
        auto o = Okno();
        if (miesiac_zero)
            Start(*o, 0);
        // Drops messages from the steps before, so the comparison below sees exactly those of the
        // export.
        skrypt.Wyczysc_Pokazane();
        EXPECT_FALSE(o->Eksportuj());
        EXPECT_EQ(skrypt.Teksty(), std::vector<std::string>{std::string(vat::Komunikat_Nieprzeliczonej_VAT7)});
        EXPECT_TRUE(skrypt.Dzwieki().empty());
        EXPECT_FALSE(fs::exists(folder / "VAT7"));
    }
}

TEST_F(Eksport_VAT7, TheFileOfTheComputedMonthAndOfItsCorrections)
{
    auto o = Okno();
    Start(*o, 3);
    skrypt.Wyczysc_Pokazane();
    o->findChild<QSpinBox*>("SpinEdit1")->setValue(4);  // the file keeps the month computed
    // Goes through the button to cover its connection to the export; the later steps call
    // Eksportuj directly.
    o->findChild<QPushButton*>("BitBtn4")->click();
    ASSERT_TRUE(fs::exists(Plik())) << (skrypt.Teksty().empty() ? "" : skrypt.Teksty().back());
    const std::string bajty = Czytaj(Plik());
    EXPECT_NE(bajty.find("<Miesiac>3</Miesiac>\r\n"), std::string::npos);
    EXPECT_EQ(Pozycje(bajty), (std::vector<std::string>{"<P_17>300</P_17>", "<P_18>24</P_18>", "<P_19>2000</P_19>",
                                                         "<P_20>460</P_20>"}));
    const std::string katalog = fs::absolute(folder).lexically_normal().string();
    std::string k = katalog;
    // Trailing slashes are removed because the message adds its own before VAT7: a folder "/a/b/"
    // must show as "/a/b/VAT7/". The size check stops at a bare "/".
    while (k.size() > 1 && k.back() == '/')
        k.pop_back();
    // Must stay an assertion that ends the test, since back() on an empty list is undefined.
    ASSERT_FALSE(skrypt.Teksty().empty());
    EXPECT_EQ(skrypt.Teksty().back(),
              "Uwaga, w katalogu programu księgowego : [" + k + "/VAT7/]\rpowstał plik typu XML o nazwie :\r"
              "[VAT7_2024-04-15.XML]\rMożesz go zaimportować do aktywnego formularza Kalvoria "
              "[VAT-7(17)_v1-0E_2017.pdf], do pobrania na stronie Kalvoria\rWcześniej zainstaluj w komputerze "
              "wtyczkę E-Quandel [e-Quandel-wtyczka.exe], do pobrania na stronie Kalvoria");
    EXPECT_EQ(skrypt.Dzwieki(), std::vector<std::string>{"notify.wav"});

    // A net amount typed into row 31 without "S&umuj": the same file, replaced.
    auto& t = o->Arkusz().Tabela();
    // The edit goes through the grid's model, as typing would, and Start is not called again: the
    // export has to pick up 350 in place of the computed 300.
    auto* model = o->Siatka()->model();
    const int wiersz = t.find("lp", {std::int64_t(31)});
    ASSERT_GE(wiersz, 0);
    ASSERT_TRUE(model->setData(model->index(wiersz, 1), QStringLiteral("350")));
    ASSERT_TRUE(o->Eksportuj());
    EXPECT_NE(Czytaj(Plik()).find("<P_17>350</P_17>\r\n"), std::string::npos);
    // The day is unchanged, so the name is too, and the second export must leave one file and not
    // two.
    EXPECT_EQ(std::distance(fs::directory_iterator(folder / "VAT7"), fs::directory_iterator()), 1);
}

TEST_F(Eksport_VAT7, AFolderThatCannotBeMadeIsTheSystemsError)
{
    // A plain file under the folder's name makes creating the folder fail without touching any
    // permissions.
    std::ofstream(folder / "VAT7") << "x";
    auto o = Okno();
    Start(*o, 3);
    skrypt.Wyczysc_Pokazane();
    EXPECT_FALSE(o->Eksportuj());
    EXPECT_TRUE(skrypt.Dzwieki().empty());
    ASSERT_FALSE(skrypt.Teksty().empty());
    // The wording belongs to the system, so only the name VAT7 is looked for, along with the
    // absence of the success text.
    EXPECT_NE(skrypt.Teksty().back().find("VAT7"), std::string::npos) << skrypt.Teksty().back();
    EXPECT_EQ(skrypt.Teksty().back().find("powstał plik"), std::string::npos);
    // The failed export must leave the obstructing file in place and not replace it with a folder.
    EXPECT_TRUE(fs::is_regular_file(folder / "VAT7"));
}

}  // namespace
