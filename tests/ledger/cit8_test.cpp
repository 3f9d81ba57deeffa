// The CIT-8 declaration without a database: the golden file, its variants as differences from
// it, the refusal of a position that repeats a fixed answer, the file and its messages, and what
// the shared definitions of the schemas folder can check.
#include "core/message_service.h"
#include "core/settings.h"
#include "ledger/cit8.h"
#include "platform/money/money.h"
#include "test_support.h"

#include <libxml/parser.h>
#include <libxml/tree.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace ledger_tests {
namespace {

namespace fs = std::filesystem;
using ledger::Dane_CIT8;
using platform::Money;

Money Kw(const char* k) { return Money::parse(k).value(); }

// Shared by the plain data and by the settings file of the fixture below, so both routes must give
// the same golden text.
core::Ustawienia_JPK Jpk()
{
    core::Ustawienia_JPK j;
    j.kodurz = "0611";
    j.wojewo = "lubelskie";
    j.powiat = "Lublin";
    j.gmina = "Lublin";
    j.ulica = "Królewska";
    j.nrdomu = "5";
    j.miejsc = "Lublin";
    j.kodpocz = "20-001";
    j.poczta = "Lublin";
    return j;
}

// The input is deliberately untidy: a dashed tax number, names with outer spaces and XML
// characters, a two-digit year. The golden file shows the results: 7120001122, one joined and
// escaped name, and 2022.
Dane_CIT8 Dane()
{
    Dane_CIT8 d;
    d.jpk = Jpk();
    d.nip = "712-000-11-22";
    d.nzwpe1 = "Zakład Usług Komunalnych  ";
    d.nzwpe2 = "  A&B <Sp. z o.o.>";
    d.rok = 22;
    // Covers the kinds of position: 12 and 35 go to the declaration, 503 becomes P_3 of the
    // attachment (503 - 500), 500 itself is not written, and the zero amounts 40 and 520 are left
    // out.
    d.pozycje = {{12, Kw("4000.00")}, {35, Kw("1250.50")}, {40, Money()},
                 {500, Kw("70.00")},  {503, Kw("15.25")},  {520, Money()}};
    d.zalacznik = true;
    return d;
}

// One entry per line, without line ends. The variants address entries 6 and 7 by index, so a line
// added above them shifts the year test. The "~" delimiter is used where the text contains a
// bracket followed by a quote, which would end a plain raw string. Position amounts lose trailing
// zeros (1250.50 becomes 1250.5), the fixed answers keep "0.00".
const std::vector<std::string> Zloty = {
    R"(<?xml version="1.0" encoding="UTF-8"?>)",
    R"(<Deklaracja xmlns="http://crd.gov.pl/wzor/2018/07/26/5624/">)",
    R"(<Naglowek>)",
    R"~(<KodFormularza kodSystemowy="CIT-8 (26)" kodPodatku="CIT" rodzajZobowiazania="Z" wersjaSchemy="1-0E">CIT-8</KodFormularza>)~",
    R"(<WariantFormularza>26</WariantFormularza>)",
    R"(<CelZlozenia poz="P_7">1</CelZlozenia>)",
    R"(<OkresOd poz="P_4">2022-01-01</OkresOd>)",
    R"(<OkresDo poz="P_5">2022-12-31</OkresDo>)",
    R"(<KodUrzedu>0611</KodUrzedu>)",
    R"(</Naglowek>)",
    R"(<Podmiot1 rola="Podatnik">)",
    R"(<OsobaNiefizyczna>)",
    R"(<NIP>7120001122</NIP>)",
    R"(<PelnaNazwa>Zakład Usług Komunalnych A&amp;B &lt;Sp. z o.o.&gt;</PelnaNazwa>)",
    R"(</OsobaNiefizyczna>)",
    R"(<AdresSiedziby rodzajAdresu="RAD">)",
    R"(<etd:AdresPol xmlns:etd="http://crd.gov.pl/xml/schematy/dziedzinowe/mf/2016/01/25/eD/DefinicjeTypy/">)",
    R"(<etd:KodKraju>PL</etd:KodKraju>)",
    R"(<etd:Wojewodztwo>lubelskie</etd:Wojewodztwo>)",
    R"(<etd:Powiat>Lublin</etd:Powiat>)",
    R"(<etd:Gmina>Lublin</etd:Gmina>)",
    R"(<etd:Ulica>Królewska</etd:Ulica>)",
    R"(<etd:NrDomu>5</etd:NrDomu>)",
    R"(<etd:Miejscowosc>Lublin</etd:Miejscowosc>)",
    R"(<etd:KodPocztowy>20-001</etd:KodPocztowy>)",
    R"(<etd:Poczta>Lublin</etd:Poczta>)",
    R"(</etd:AdresPol>)",
    R"(</AdresSiedziby>)",
    R"(</Podmiot1>)",
    R"(<PozycjeSzczegolowe>)",
    R"(<P_19>2</P_19>)",
    R"(<P_20>0.00</P_20>)",
    R"(<P_21>2</P_21>)",
    R"(<P_22>0.00</P_22>)",
    R"(<P_23>0.00</P_23>)",
    R"(<P_24>3</P_24>)",
    R"(<P_25>2</P_25>)",
    R"(<P_26>2</P_26>)",
    R"(<P_27>2</P_27>)",
    R"(<P_28>2</P_28>)",
    R"(<P_29>2</P_29>)",
    R"(<P_32>1</P_32>)",
    R"(<P_12>4000</P_12>)",
    R"(<P_35>1250.5</P_35>)",
    R"(</PozycjeSzczegolowe>)",
    R"(<Pouczenia>1</Pouczenia>)",
    R"(<Zalaczniki>)",
    R"(<cz8o:Zalacznik_CIT-8_O xmlns:cz8o="http://crd.gov.pl/xml/schematy/dziedzinowe/mf/2018/07/09/eD/CIT8O/">)",
    R"(<cz8o:Naglowek>)",
    R"~(<cz8o:KodFormularza kodSystemowy="CIT8/O (13)" wersjaSchemy="1-0E">CIT-8/O</cz8o:KodFormularza>)~",
    R"(<cz8o:WariantFormularza>13</cz8o:WariantFormularza>)",
    R"(<cz8o:OkresOd poz="P_4"/>)",
    R"(<cz8o:OkresDo poz="P_5"/>)",
    R"(</cz8o:Naglowek>)",
    R"(<cz8o:PozycjeSzczegolowe>)",
    R"(<cz8o:P_3>15.25</cz8o:P_3>)",
    R"(</cz8o:PozycjeSzczegolowe>)",
    R"(</cz8o:Zalacznik_CIT-8_O>)",
    R"(</Zalaczniki>)",
    R"(</Deklaracja>)",
};

// Ends each line with CR LF, the last one included, which is how the writer must produce the file.
std::string Plik(const std::vector<std::string>& linie)
{
    std::string s;
    for (const std::string& l : linie)
        s.append(l).append("\r\n");
    return s;
}

// Works on its own copy, so the golden list stays intact. The line must be present and spelt
// exactly: erasing at the end position is undefined.
std::vector<std::string> Bez(std::vector<std::string> linie, const std::string& linia)
{
    linie.erase(std::find(linie.begin(), linie.end(), linia));
    return linie;
}

// Binary mode keeps the CR LF pairs for the byte comparison. A file that cannot be opened gives an
// empty string, which then shows up as a mismatch.
std::string Czytaj(const fs::path& p)
{
    std::ifstream f(p, std::ios::binary);
    std::stringstream s;
    s << f.rdbuf();
    return s.str();
}

// Accepts null and answers with an empty string, so the result of a failed search can be passed
// straight in and shows up as a wrong namespace.
std::string Przestrzen(xmlNodePtr n) { return n && n->ns ? reinterpret_cast<const char*>(n->ns->href) : ""; }

// Searches a node, its descendants and its following siblings in document order. libxml keeps the
// prefix apart from the name, so "AdresPol" finds etd:AdresPol. A null start gives null.
xmlNodePtr Znajdz(xmlNodePtr n, const char* nazwa)
{
    for (; n; n = n->next) {
        if (n->type == XML_ELEMENT_NODE && xmlStrcmp(n->name, reinterpret_cast<const xmlChar*>(nazwa)) == 0)
            return n;
        if (xmlNodePtr w = Znajdz(n->children, nazwa))
            return w;
    }
    return nullptr;
}

TEST(CIT8, GoldenFileParsesWithTheNamespacesOfTheForms)
{
    const std::string bajty = ledger::Tresc_CIT8(Dane());
    EXPECT_EQ(bajty, Plik(Zloty));
    // States separately that the file starts without a UTF-8 byte order mark.
    EXPECT_NE(bajty.substr(0, 3), "\xEF\xBB\xBF");
    // Parsing proves that the text is well formed, which a comparison with the golden lines cannot
    // do. NONET keeps the parser off the network, and the tree has to be freed by the caller.
    xmlDocPtr doc = xmlReadMemory(bajty.data(), int(bajty.size()), "cit8.xml", nullptr, XML_PARSE_NONET);
    ASSERT_NE(doc, nullptr);
    xmlNodePtr korzen = xmlDocGetRootElement(doc);
    EXPECT_EQ(Przestrzen(korzen), std::string(ledger::Przestrzen_CIT8));
    EXPECT_EQ(Przestrzen(Znajdz(korzen, "AdresPol")), std::string(ledger::Przestrzen_ETD));
    EXPECT_EQ(Przestrzen(Znajdz(korzen, "Zalacznik_CIT-8_O")), std::string(ledger::Przestrzen_CIT8O));
    xmlFreeDoc(doc);
}

TEST(CIT8, VariantsDifferFromTheGoldenFileOnlyWhereTheyShould)
{
    // Without the attachment two places change: the answer P_32 disappears and the whole
    // Zalaczniki block shrinks to one empty element.
    auto bez_zalacznika = [] {
        std::vector<std::string> z = Bez(Zloty, "<P_32>1</P_32>");
        const auto od = std::find(z.begin(), z.end(), "<Zalaczniki>");
        // One past the closing tag, so the half-open range takes in both tags: 13 lines in all.
        const auto po = std::find(z.begin(), z.end(), "</Zalaczniki>") + 1;
        EXPECT_EQ(po - od, 13);
        // erase returns the position after the removed block, and the empty element goes in right
        // there, before the closing root tag.
        z.insert(z.erase(od, po), "<Zalaczniki/>");
        return z;
    };
    struct Przypadek {
        const char* nazwa;
        std::function<void(Dane_CIT8&)> zmiana;
        std::vector<std::string> oczekiwane;
    };
    std::vector<std::string> rok24 = Zloty;
    rok24[6] = R"(<OkresOd poz="P_4">2024-01-01</OkresOd>)";
    rok24[7] = R"(<OkresDo poz="P_5">2024-12-31</OkresDo>)";
    std::vector<std::string> p32 = bez_zalacznika();
    // With the box off, 32 is an ordinary position: it stands among the others in input order,
    // between 12 and 35, and 7.00 is written as 7.
    p32.insert(std::find(p32.begin(), p32.end(), "<P_35>1250.5</P_35>"), "<P_32>7</P_32>");
    const Przypadek przypadki[] = {
        {"box not ticked", [](Dane_CIT8& d) { d.zalacznik = false; }, bez_zalacznika()},
        {"empty kodurz", [](Dane_CIT8& d) { d.jpk.kodurz = "  "; }, Bez(Zloty, "<KodUrzedu>0611</KodUrzedu>")},
        {"empty ulica", [](Dane_CIT8& d) { d.jpk.ulica = ""; }, Bez(Zloty, "<etd:Ulica>Królewska</etd:Ulica>")},
        {"year 24", [](Dane_CIT8& d) { d.rok = 24; }, rok24},
        {"position 20 = 0", [](Dane_CIT8& d) { d.pozycje.insert(d.pozycje.begin() + 1, {20, Money()}); }, Zloty},
        {"position 32 without the box",
         [](Dane_CIT8& d) {
             // The box has to be off here. With it ticked, P_32 is a fixed answer and the same
             // position is refused, as the next test shows.
             d.zalacznik = false;
             d.pozycje.insert(d.pozycje.begin() + 1, {32, Kw("7.00")});
         },
         p32},
    };
    for (const Przypadek& p : przypadki) {
        SCOPED_TRACE(p.nazwa);
        // Starts from new data in each pass, so the changes do not add up from one case to the
        // next.
        Dane_CIT8 d = Dane();
        p.zmiana(d);
        EXPECT_EQ(ledger::Tresc_CIT8(d), Plik(p.oczekiwane));
    }
}

TEST(CIT8, APositionRepeatingAFixedAnswerIsRefused)
{
    // 32 belongs here because the sample data has the attachment ticked. The amount matters as
    // well: position 20 with zero is accepted among the variants above, with 5.00 it is refused.
    for (std::int64_t lp : {19, 20, 29, 32}) {
        SCOPED_TRACE(lp);
        Dane_CIT8 d = Dane();
        d.pozycje.insert(d.pozycje.begin(), {lp, Kw("5.00")});
        const std::string odmowa = "Pozycja " + std::to_string(lp) + " zestawienia powtarza stałe pole P_" +
                                   std::to_string(lp) + " deklaracji CIT-8, zmień numer pozycji ... !!!";
        // An absent refusal becomes an empty string, so the test reports a plain difference in
        // text.
        EXPECT_EQ(ledger::Odmowa_CIT8(d).value_or(""), odmowa);
        // Building the text refuses the same data by itself, so a caller that skips the question
        // still gets no declaration.
        EXPECT_THROW(ledger::Tresc_CIT8(d), core::Blad);
    }
}

// Feeds the writer from a settings file and the shared state with the same values as the sample
// data, so its file can be compared with the golden lines.
class Plik_CIT8 : public ::testing::Test {
protected:
    void SetUp() override
    {
        folder = tests::fresh_folder("cit8");
        const core::Ustawienia_JPK j = Jpk();
        core::Zapisz_Ustawienia(core::Plik_Ustawien::JPK,
                                {{"kodurz", j.kodurz}, {"wojewo", j.wojewo}, {"powiat", j.powiat}, {"gmina", j.gmina},
                                 {"ulica", j.ulica}, {"nrdomu", j.nrdomu}, {"miejsc", j.miejsc},
                                 {"kodpocz", j.kodpocz}, {"poczta", j.poczta}},
                                folder);
        stan.nip = "712-000-11-22";
        stan.nzwpe1 = "Zakład Usług Komunalnych  ";
        stan.nzwpe2 = "  A&B <Sp. z o.o.>";
        stan.Rok_Ksiegowy = 22;
        // "N" lets the success sound play and "T" silences it; the first test below switches
        // between the two.
        stan.Obro = "N";
    }
    // Creates a new writer for each call, on the same folder that holds the settings, so settings
    // saved earlier in a test are in effect.
    bool Zapisz(const std::vector<ledger::Pozycja_CIT8>& pozycje, bool zalacznik = true)
    {
        ledger::Tworz_CIT8 cit(stan, folder);
        // Replaces the current date, which appears in the file name and in the success message, so
        // both can be compared with constants.
        cit.Dzisiaj = [] { return QDate(2023, 3, 31); };
        return cit.Zapisz(pozycje, zalacznik);
    }
    fs::path folder;
    core::Stan_Wspolny stan;
    // Whatever the script reports through this callback becomes a test failure, so an unexpected
    // message does not pass unnoticed.
    core::Skrypt_Komunikatow skrypt{[](const std::string& opis) { ADD_FAILURE() << opis; }};
};

// The message shows the folder as an absolute, normalized path and separates its lines with a bare
// CR, so the expected text is built the same way.
std::string Komunikat_Sukcesu(const fs::path& folder)
{
    return "Uwaga, w katalogu programu księgowego : [" + fs::absolute(folder).lexically_normal().string() +
           "/CIT/]\rpowstał plik typu XML o nazwie :\r[CIT8_2023-03-31.XML]\rMożesz go zaimportować do "
           "aktywnego formularza Kalvoria [CIT-8(26).PDF], do pobrania na stronie Kalvoria\rWcześniej zainstaluj w "
           "komputerze wtyczkę E-Quandel [e-Quandel-wtyczka.exe], do pobrania na stronie Kalvoria";
}

TEST_F(Plik_CIT8, WritesTheDayFileAndReportsIt)
{
    // The folder is new and has no CIT subfolder yet, so this also checks that saving creates it.
    ASSERT_TRUE(Zapisz(Dane().pozycje));
    EXPECT_EQ(Czytaj(folder / "CIT" / "CIT8_2023-03-31.XML"), Plik(Zloty));
    EXPECT_EQ(skrypt.Teksty(), std::vector<std::string>{Komunikat_Sukcesu(folder)});
    EXPECT_EQ(skrypt.Dzwieki(), std::vector<std::string>{"notify.wav"});

    // A second run on the day replaces the file; with sounds off none plays.
    skrypt.Wyczysc_Pokazane();
    stan.Obro = "T";
    ASSERT_TRUE(Zapisz({{12, Kw("1.00")}}));
    EXPECT_NE(Czytaj(folder / "CIT" / "CIT8_2023-03-31.XML").find("<P_12>1</P_12>"), std::string::npos);
    EXPECT_TRUE(skrypt.Dzwieki().empty());
}

TEST_F(Plik_CIT8, EmptyOfficeCodeIsReportedAndTheFileStillWritten)
{
    // Saves the one key alone. The expected file below still has the full address, so the other
    // settings must survive a partial save.
    core::Zapisz_Ustawienia(core::Plik_Ustawien::JPK, {{"kodurz", ""}}, folder);
    ASSERT_TRUE(Zapisz(Dane().pozycje));
    // The order matters: the missing code is reported first, then the success, because an empty
    // code does not stop the file.
    EXPECT_EQ(skrypt.Teksty(),
              (std::vector<std::string>{std::string(ledger::Komunikat_Brak_Kodu_Urzedu), Komunikat_Sukcesu(folder)}));
    EXPECT_EQ(Czytaj(folder / "CIT" / "CIT8_2023-03-31.XML"), Plik(Bez(Zloty, "<KodUrzedu>0611</KodUrzedu>")));
}

TEST_F(Plik_CIT8, RefusalsAndFailuresWriteNothingAndPlayNothing)
{
    // A position repeating a fixed answer.
    auto pozycje = Dane().pozycje;
    // Appended at the end this time, while the test above inserts at the front: the refusal does
    // not depend on where the position stands.
    pozycje.push_back({20, Kw("5.00")});
    EXPECT_FALSE(Zapisz(pozycje));
    ASSERT_EQ(skrypt.Pokazane().size(), 1u);
    EXPECT_EQ(skrypt.Pokazane()[0].rodzaj, core::Rodzaj_Komunikatu::Blad);
    // The refusal comes before anything touches the disk, so not even the subfolder is created.
    EXPECT_FALSE(fs::exists(folder / "CIT"));

    // CIT is a plain file: the system's error, no success, no sound.
    skrypt.Wyczysc_Pokazane();
    // A plain file under the folder's name makes creating the folder fail. The temporary stream is
    // closed at the end of this statement, before the save begins.
    std::ofstream(folder / "CIT") << "x";
    EXPECT_FALSE(Zapisz(Dane().pozycje));
    ASSERT_EQ(skrypt.Pokazane().size(), 1u);
    EXPECT_EQ(skrypt.Pokazane()[0].rodzaj, core::Rodzaj_Komunikatu::Blad);
    EXPECT_NE(skrypt.Pokazane()[0].tekst.find("CIT"), std::string::npos) << skrypt.Pokazane()[0].tekst;
    EXPECT_TRUE(skrypt.Dzwieki().empty());
    EXPECT_TRUE(fs::is_regular_file(folder / "CIT"));
}

// A wrapper schema in the CIT-8 namespace over the shared definitions checks the two parts of the
// declaration that come from them: the office code and the address.
class Schemat_CIT8 : public ::testing::Test {
protected:
    // A skip in SetUp also keeps the test body from running. Both the shared definitions and
    // xmllint are needed, so the test is skipped where either is absent.
    void SetUp() override
    {
        wspolne = tests::shared_dir() / "schemas/common/2016-01-25_DefinicjeTypy/StrukturyDanych_v4-0E.xsd";
        if (!fs::exists(wspolne))
            GTEST_SKIP() << "no shared definitions at " << wspolne;
        // The shell answers with a non-zero status when it does not find the program; its output
        // is discarded.
        if (std::system("command -v xmllint > /dev/null 2>&1") != 0)
            GTEST_SKIP() << "xmllint (libxml2-utils) is not installed";
        folder = tests::fresh_folder("cit8_xsd");
        // Declares just the two elements under test and borrows their types through the import.
        // The stream is a temporary, so the schema is complete on disk before xmllint reads it.
        std::ofstream(folder / "wrapper.xsd")
            << R"(<?xml version="1.0" encoding="UTF-8"?>)"
            << R"(<xsd:schema xmlns:xsd="http://www.w3.org/2001/XMLSchema" xmlns:etd=")" << ledger::Przestrzen_ETD
            << R"(" xmlns:tns=")" << ledger::Przestrzen_CIT8 << R"(" targetNamespace=")" << ledger::Przestrzen_CIT8
            << R"(" elementFormDefault="qualified">)"
            << R"(<xsd:import namespace=")" << ledger::Przestrzen_ETD << R"(" schemaLocation=")" << wspolne.string()
            << R"("/>)"
            << R"(<xsd:element name="KodUrzedu" type="etd:TKodUS"/>)"
            << R"(<xsd:element name="AdresSiedziby"><xsd:complexType><xsd:complexContent>)"
            << R"(<xsd:extension base="etd:TAdres"><xsd:attribute name="rodzajAdresu" type="xsd:string"/>)"
            << R"(</xsd:extension></xsd:complexContent></xsd:complexType></xsd:element></xsd:schema>)";
    }
    // The element `nazwa` of the file taken into a document of its own, validated: xmllint's exit code.
    int Sprawdz(const std::string& plik, const std::string& nazwa)
    {
        // Cuts from the opening tag to the end of the closing one. The element must occur in the
        // text with both tags, as no search result is checked.
        const std::size_t od = plik.find("<" + nazwa);
        const std::string koniec = "</" + nazwa + ">";
        const std::size_t po = plik.find(koniec) + koniec.size();
        std::string element = plik.substr(od, po - od);
        // The root's default namespace goes onto the element itself.
        element.insert(1 + nazwa.size(), " xmlns=\"" + std::string(ledger::Przestrzen_CIT8) + "\"");
        std::ofstream(folder / "czesc.xml", std::ios::binary) << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n"
                                                              << element;
        const std::string polecenie = "xmllint --nonet --noout --schema '" + (folder / "wrapper.xsd").string() +
                                      "' '" + (folder / "czesc.xml").string() + "' > /dev/null 2>&1";
        const int w = std::system(polecenie.c_str());
        // std::system returns a wait status, not the exit code, so it has to be decoded. -1 stands
        // for a process that did not end normally.
        return WIFEXITED(w) ? WEXITSTATUS(w) : -1;
    }
    fs::path wspolne, folder;
};

TEST_F(Schemat_CIT8, OfficeCodeAndAddressValidateAgainstTheSharedDefinitions)
{
    const std::string zloty = ledger::Tresc_CIT8(Dane());
    EXPECT_EQ(Sprawdz(zloty, "KodUrzedu"), 0);
    EXPECT_EQ(Sprawdz(zloty, "AdresSiedziby"), 0);
    Dane_CIT8 d = Dane();
    d.jpk.ulica = "";
    // An empty street leaves its element out entirely, and the address must still be valid without
    // it.
    EXPECT_EQ(Sprawdz(ledger::Tresc_CIT8(d), "AdresSiedziby"), 0);
    d.jpk.kodurz = "1234";
    // 3 is xmllint's code for a document that fails validation, so the test tells a rejected
    // office code from a file that could not be read or parsed.
    EXPECT_EQ(Sprawdz(ledger::Tresc_CIT8(d), "KodUrzedu"), 3);
}

}  // namespace
}  // namespace ledger_tests
