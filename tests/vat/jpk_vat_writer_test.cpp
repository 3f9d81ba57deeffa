// The JPK_VAT files (1) to (3) on a started program over a fresh embedded database (fixture_jpk.sql,
// month 3 of 2024), and over register tables built in memory: the files byte for byte, their
// schemas (xmllint, as the schema README runs it), the selection of rows and their amounts, the
// header and the taxpayer, the lines of missing data, and "&Start JPK_VAT" of TForm63.
#include "core/ini_file.h"
#include "core/jpk_error_list.h"
#include "core/message_service.h"
#include "core/settings.h"
#include "dictionaries_fixture.h"
#include "platform/db/db.h"
#include "platform/text/text.h"
#include "test_support.h"
#include "vat/jpk_vat_export.h"
#include "vat/jpk_vat_frame.h"
#include "vat/jpk_vat_register.h"
#include "vat/jpk_vat_writer.h"
#include "vat/tform63.h"
#include "window_helpers.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QSpinBox>

#include <libxml/parser.h>
#include <libxml/tree.h>

#include <fstream>
#include <map>
#include <sstream>

#include <gtest/gtest.h>

namespace {

namespace fs = std::filesystem;
namespace mt = platform::memtable;
namespace txt = platform::text;
using platform::Money;

// The clock handed to every export here. Its date gives the file name JPK_VAT_2024-04-02.XML and
// its time the DataWytworzeniaJPK element, so both can be compared as constants. It lies in April
// while the data is of March, which shows that DataOd and DataDo come from the chosen month and
// not from the clock.
const QDateTime Chwila(QDate(2024, 4, 2), QTime(10, 15, 30));

// Binary mode keeps the "\r\n" endings and the Windows-1250 bytes as they are on disk. A file that
// cannot be opened gives an empty string, so it surfaces as a failed comparison in the caller.
std::string Czytaj(const fs::path& p)
{
    std::ifstream we(p, std::ios::binary);
    std::ostringstream s;
    s << we.rdbuf();
    return s.str();
}

// The last line gets its "\r\n" too, so an expected file must end with a line break after </JPK>.
std::string Z_Linii(const std::vector<std::string>& linie)
{
    std::string s;
    for (const std::string& l : linie)
        s += l + "\r\n";
    return s;
}

// The schema README's command, run from the project's root: its exit code and what it said;
// -1 when the schemas are not beside the checkout.
std::pair<int, std::string> Sprawdz_Schemat(const fs::path& plik, int wariant)
{
    // The path is relative because the process below starts in source_dir(). The parentheses in
    // the names need no quoting, since QProcess passes the arguments as a list without a shell.
    // Every wariant other than 3 and 2 takes the schema of variant 1.
    const std::string wzgledna = wariant == 3   ? "../shared/schemas/JPK_VAT_3/Schemat_JPK_VAT(3)_v1-1.xsd"
                                 : wariant == 2 ? "../shared/schemas/JPK_VAT_2/Schemat_JPK_VAT(2)_v1-0.xsd"
                                                : "../shared/schemas/JPK_VAT_1/Schemat_JPK_VAT(1)_v1-0.xsd";
    // Checked before xmllint is started, so that a checkout without the schemas gives -1, which
    // Schemat turns into a skip and not a failure.
    if (tests::shared_dir().empty() || !fs::exists(tests::source_dir() / wzgledna))
        return {-1, "no schema folder " + (tests::source_dir().parent_path() / "shared" / "schemas").string()};
    QProcess p;
    // xmllint reports schema violations on standard error. Merging the channels puts them in
    // readAll(), and so in the failure message of the test.
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.setWorkingDirectory(QString::fromStdString(tests::source_dir().string()));
    p.start("xmllint", {"--nonet", "--noout", "--schema", QString::fromStdString(wzgledna),
                        QString::fromStdString(plik.string())});
    // This is false both when xmllint cannot be started and when it runs past two minutes. Schemat
    // skips only on -1, so -2 fails the test: having the schemas makes xmllint a requirement.
    if (!p.waitForFinished(120000))
        return {-2, "xmllint did not finish"};
    return {p.exitCode(), p.readAll().toStdString()};
}

// The file parsed back: the texts of its elements by local name, in document order.
std::multimap<std::string, std::string> Elementy(const std::string& plik)
{
    // A multimap because each row repeats the same names: count("LpSprzedazy") is then the number
    // of sales rows, and equal_range gives one column over all of them.
    std::multimap<std::string, std::string> m;
    // XML_PARSE_NONET keeps the parser off the network. Text that is not well-formed XML gives a
    // null document and so an empty map.
    xmlDocPtr doc = xmlReadMemory(plik.data(), int(plik.size()), "jpk.xml", nullptr, XML_PARSE_NONET);
    if (!doc)
        return m;
    // A std::function and not auto, because the lambda calls itself through the captured name. The
    // loop walks the siblings and the recursion goes down into the children.
    std::function<void(xmlNodePtr)> idz = [&](xmlNodePtr n) {
        for (; n; n = n->next) {
            if (n->type != XML_ELEMENT_NODE)
                continue;
            // Only an element whose single child is a text node is stored. Containers such as
            // Naglowek also begin with a text node, the line break, but it has a next sibling, so
            // they are walked and not stored. An empty element has no child and leaves no entry.
            if (n->children && n->children->type == XML_TEXT_NODE && !n->children->next) {
                xmlChar* t = xmlNodeGetContent(n);
                // libxml2 keeps the namespace prefix apart from the name, so etd:NIP and def:NIP
                // are both stored under NIP.
                m.emplace(reinterpret_cast<const char*>(n->name), reinterpret_cast<const char*>(t));
                // xmlNodeGetContent returns an allocated copy that the caller must release;
                // emplace has already made its own strings from it.
                xmlFree(t);
            }
            idz(n->children);
        }
    };
    idz(xmlDocGetRootElement(doc));
    xmlFreeDoc(doc);
    return m;
}

// Adds up the named columns over all rows. A name absent from the file has an empty range and adds
// nothing, so callers can list every tax column of a variant, used or not. For the golden file
// K_18, K_20 and K_24 give 8 + (23 + 460) + 0.00 = 491.
Money Suma(const std::multimap<std::string, std::string>& e, std::initializer_list<const char*> nazwy)
{
    Money s;
    for (const char* n : nazwy) {
        const auto [od, do_] = e.equal_range(n);
        for (auto i = od; i != do_; ++i)
            s += Money::from_text(i->second);
    }
    return s;
}

// The expected file of variant 3. FP/1 of 20 March stands before FV/1/2024 of 15 March, so the
// rows are not in date order. Whole amounts have no decimals, while an empty partner of a filled
// amount is written as 0.00 (K_24 beside K_23). PodatekNaliczony includes the correction in K_47:
// 230 + 115 - 20.01 = 324.99.
const std::vector<std::string> Zlote_JPK_VAT3 = {
    R"(<?xml version="1.0" encoding="UTF-8"?>)",
    R"(<JPK xmlns="http://jpk.mf.gov.pl/wzor/2017/11/13/1113/">)",
    "<Naglowek>",
    R"x(<KodFormularza kodSystemowy="JPK_VAT (3)" wersjaSchemy="1-1">JPK_VAT</KodFormularza>)x",
    "<WariantFormularza>3</WariantFormularza>",
    "<CelZlozenia>1</CelZlozenia>",
    "<DataWytworzeniaJPK>2024-04-02T10:15:30</DataWytworzeniaJPK>",
    "<DataOd>2024-03-01</DataOd>",
    "<DataDo>2024-03-31</DataDo>",
    "<NazwaSystemu>MOXU</NazwaSystemu>",
    "</Naglowek>",
    "<Podmiot1>",
    "<NIP>5250001009</NIP>",
    "<PelnaNazwa>Gmina Testowa Urząd Gminy A&amp;B</PelnaNazwa>",
    "<Email>vat@gmina-testowa.pl</Email>",
    "</Podmiot1>",
    "<SprzedazWiersz>",
    "<LpSprzedazy>1</LpSprzedazy>",
    "<NrKontrahenta>8992736629</NrKontrahenta>",
    "<NazwaKontrahenta>Gamma S.A.</NazwaKontrahenta>",
    "<AdresKontrahenta>Rynek 1 Kraków</AdresKontrahenta>",
    "<DowodSprzedazy>FP/1</DowodSprzedazy>",
    "<DataWystawienia>2024-03-20</DataWystawienia>",
    "<DataSprzedazy>2024-03-20</DataSprzedazy>",
    "<K_19>100</K_19>",
    "<K_20>23</K_20>",
    "</SprzedazWiersz>",
    "<SprzedazWiersz>",
    "<LpSprzedazy>2</LpSprzedazy>",
    "<NrKontrahenta>brak</NrKontrahenta>",
    "<NazwaKontrahenta>Jan Kowalski</NazwaKontrahenta>",
    "<AdresKontrahenta>Polna 2 99-100 Łęczyca</AdresKontrahenta>",
    "<DowodSprzedazy>FV/1/2024</DowodSprzedazy>",
    "<DataWystawienia>2024-03-15</DataWystawienia>",
    "<DataSprzedazy>2024-03-14</DataSprzedazy>",
    "<K_17>100</K_17>",
    "<K_18>8</K_18>",
    "<K_19>2000</K_19>",
    "<K_20>460</K_20>",
    "<K_23>50</K_23>",
    "<K_24>0.00</K_24>",
    "</SprzedazWiersz>",
    "<SprzedazCtrl>",
    "<LiczbaWierszySprzedazy>2</LiczbaWierszySprzedazy>",
    "<PodatekNalezny>491</PodatekNalezny>",
    "</SprzedazCtrl>",
    "<ZakupWiersz>",
    "<LpZakupu>1</LpZakupu>",
    "<NrDostawcy>1234563218</NrDostawcy>",
    "<NazwaDostawcy>Alfa i Syn</NazwaDostawcy>",
    "<AdresDostawcy>ul. Długa 1 00-001 Warszawa</AdresDostawcy>",
    "<DowodZakupu>FZ/12/2024</DowodZakupu>",
    "<DataZakupu>2024-03-02</DataZakupu>",
    "<DataWplywu>2024-03-05</DataWplywu>",
    "<K_45>1000</K_45>",
    "<K_46>230</K_46>",
    "</ZakupWiersz>",
    "<ZakupWiersz>",
    "<LpZakupu>2</LpZakupu>",
    "<NrDostawcy>DE123456789</NrDostawcy>",
    "<NazwaDostawcy>Beta GmbH</NazwaDostawcy>",
    "<AdresDostawcy>Hauptstr. 5 Berlin</AdresDostawcy>",
    "<DowodZakupu>7/B</DowodZakupu>",
    "<DataZakupu>2024-03-08</DataZakupu>",
    "<DataWplywu>2024-03-09</DataWplywu>",
    "<K_43>500</K_43>",
    "<K_44>115</K_44>",
    "<K_47>-20.01</K_47>",
    "</ZakupWiersz>",
    "<ZakupCtrl>",
    "<LiczbaWierszyZakupow>2</LiczbaWierszyZakupow>",
    "<PodatekNaliczony>324.99</PodatekNaliczony>",
    "</ZakupCtrl>",
    "</JPK>",
};

const std::vector<std::string> Plik_JPK_VAT2 = {
    R"(<?xml version="1.0" encoding="UTF-8"?>)",
    R"(<JPK xmlns="http://jpk.mf.gov.pl/wzor/2016/10/26/10261/" xmlns:etd="http://crd.gov.pl/xml/schematy/dziedzinowe/mf/2016/01/25/eD/DefinicjeTypy/">)",
    "<Naglowek>",
    R"x(<KodFormularza kodSystemowy="JPK_VAT (2)" wersjaSchemy="1-0">JPK_VAT</KodFormularza>)x",
    "<WariantFormularza>2</WariantFormularza>",
    "<CelZlozenia>1</CelZlozenia>",
    "<DataWytworzeniaJPK>2024-04-02T10:15:30</DataWytworzeniaJPK>",
    "<DataOd>2024-03-01</DataOd>",
    "<DataDo>2024-03-31</DataDo>",
    "<DomyslnyKodWaluty>PLN</DomyslnyKodWaluty>",
    "<KodUrzedu>1471</KodUrzedu>",
    "</Naglowek>",
    "<Podmiot1>",
    "<IdentyfikatorPodmiotu>",
    "<etd:NIP>5250001009</etd:NIP>",
    "<etd:PelnaNazwa>Gmina Testowa Urząd Gminy A&amp;B</etd:PelnaNazwa>",
    "<etd:REGON>123456785</etd:REGON>",
    "</IdentyfikatorPodmiotu>",
    "<AdresPodmiotu>",
    "<KodKraju>PL</KodKraju>",
    "<Wojewodztwo>mazowieckie</Wojewodztwo>",
    "<Powiat>warszawski</Powiat>",
    "<Gmina>Testowa</Gmina>",
    "<Ulica>Polna</Ulica>",
    "<NrDomu>5</NrDomu>",
    "<Miejscowosc>Łęczyca</Miejscowosc>",
    "<KodPocztowy>00-950</KodPocztowy>",
    "<Poczta>Łęczyca</Poczta>",
    "</AdresPodmiotu>",
    "</Podmiot1>",
    R"(<SprzedazWiersz typ="G">)",
    "<LpSprzedazy>1</LpSprzedazy>",
    "<NrKontrahenta>8992736629</NrKontrahenta>",
    "<NazwaKontrahenta>Gamma S.A.</NazwaKontrahenta>",
    "<AdresKontrahenta>Rynek 1 Kraków</AdresKontrahenta>",
    "<DowodSprzedazy>FP/1</DowodSprzedazy>",
    "<DataWystawienia>2024-03-20</DataWystawienia>",
    "<K_19>100</K_19>",
    "<K_20>23</K_20>",
    "</SprzedazWiersz>",
    R"(<SprzedazWiersz typ="G">)",
    "<LpSprzedazy>2</LpSprzedazy>",
    "<NrKontrahenta>brak</NrKontrahenta>",
    "<NazwaKontrahenta>Jan Kowalski</NazwaKontrahenta>",
    "<AdresKontrahenta>Polna 2 99-100 Łęczyca</AdresKontrahenta>",
    "<DowodSprzedazy>FV/1/2024</DowodSprzedazy>",
    "<DataWystawienia>2024-03-15</DataWystawienia>",
    "<K_17>100</K_17>",
    "<K_18>8</K_18>",
    "<K_19>2000</K_19>",
    "<K_20>460</K_20>",
    "<K_23>50</K_23>",
    "<K_24>0.00</K_24>",
    "</SprzedazWiersz>",
    "<SprzedazCtrl>",
    "<LiczbaWierszySprzedazy>2</LiczbaWierszySprzedazy>",
    "<PodatekNalezny>491</PodatekNalezny>",
    "</SprzedazCtrl>",
    R"(<ZakupWiersz typ="G">)",
    "<LpZakupu>1</LpZakupu>",
    "<NrDostawcy>1234563218</NrDostawcy>",
    "<NazwaDostawcy>Alfa i Syn</NazwaDostawcy>",
    "<AdresDostawcy>ul. Długa 1 00-001 Warszawa</AdresDostawcy>",
    "<DowodZakupu>FZ/12/2024</DowodZakupu>",
    "<DataZakupu>2024-03-02</DataZakupu>",
    "<DataWplywu>2024-03-05</DataWplywu>",
    "<K_45>1000</K_45>",
    "<K_46>230</K_46>",
    "</ZakupWiersz>",
    R"(<ZakupWiersz typ="G">)",
    "<LpZakupu>2</LpZakupu>",
    "<NrDostawcy>DE123456789</NrDostawcy>",
    "<NazwaDostawcy>Beta GmbH</NazwaDostawcy>",
    "<AdresDostawcy>Hauptstr. 5 Berlin</AdresDostawcy>",
    "<DowodZakupu>7/B</DowodZakupu>",
    "<DataZakupu>2024-03-08</DataZakupu>",
    "<DataWplywu>2024-03-09</DataWplywu>",
    "<K_43>500</K_43>",
    "<K_44>115</K_44>",
    "</ZakupWiersz>",
    "<ZakupCtrl>",
    "<LiczbaWierszyZakupow>2</LiczbaWierszyZakupow>",
    "<PodatekNaliczony>345</PodatekNaliczony>",
    "</ZakupCtrl>",
    "</JPK>",
};

// The same data in variant 1. The purchase columns are numbered one lower than in the later
// variants (K_42 to K_45 against K_43 to K_46), the elements of a row have other names and another
// order, and a sale has no contractor number. Here the address elements carry the def prefix as
// well as the identifiers.
const std::vector<std::string> Plik_JPK_VAT1 = {
    R"(<?xml version="1.0" encoding="UTF-8"?>)",
    R"(<JPK xmlns:def="http://crd.gov.pl/xml/schematy/dziedzinowe/mf/2016/01/25/eD/DefinicjeTypy/" xmlns="http://jpk.mf.gov.pl/wzor/2016/03/09/03094/">)",
    "<Naglowek>",
    R"x(<KodFormularza kodSystemowy="JPK_VAT (1)" wersjaSchemy="1-0">JPK_VAT</KodFormularza>)x",
    "<WariantFormularza>1</WariantFormularza>",
    "<CelZlozenia>1</CelZlozenia>",
    "<DataWytworzeniaJPK>2024-04-02T10:15:30</DataWytworzeniaJPK>",
    "<DataOd>2024-03-01</DataOd>",
    "<DataDo>2024-03-31</DataDo>",
    "<DomyslnyKodWaluty>PLN</DomyslnyKodWaluty>",
    "<KodUrzedu>1471</KodUrzedu>",
    "</Naglowek>",
    "<Podmiot1>",
    "<IdentyfikatorPodmiotu>",
    "<def:NIP>5250001009</def:NIP>",
    "<def:PelnaNazwa>Gmina Testowa Urząd Gminy A&amp;B</def:PelnaNazwa>",
    "<def:REGON>123456785</def:REGON>",
    "</IdentyfikatorPodmiotu>",
    "<AdresPodmiotu>",
    "<def:KodKraju>PL</def:KodKraju>",
    "<def:Wojewodztwo>mazowieckie</def:Wojewodztwo>",
    "<def:Powiat>warszawski</def:Powiat>",
    "<def:Gmina>Testowa</def:Gmina>",
    "<def:Ulica>Polna</def:Ulica>",
    "<def:NrDomu>5</def:NrDomu>",
    "<def:Miejscowosc>Łęczyca</def:Miejscowosc>",
    "<def:KodPocztowy>00-950</def:KodPocztowy>",
    "<def:Poczta>Łęczyca</def:Poczta>",
    "</AdresPodmiotu>",
    "</Podmiot1>",
    R"(<SprzedazWiersz typ="G">)",
    "<LpSprzedazy>1</LpSprzedazy>",
    "<DataSprzedazy>2024-03-20</DataSprzedazy>",
    "<DataWystawienia>2024-03-20</DataWystawienia>",
    "<NrDokumentu>FP/1</NrDokumentu>",
    "<NazwaNabywcy>Gamma S.A.</NazwaNabywcy>",
    "<AdresNabywcy>Rynek 1 Kraków</AdresNabywcy>",
    "<K_19>100</K_19>",
    "<K_20>23</K_20>",
    "</SprzedazWiersz>",
    R"(<SprzedazWiersz typ="G">)",
    "<LpSprzedazy>2</LpSprzedazy>",
    "<DataSprzedazy>2024-03-14</DataSprzedazy>",
    "<DataWystawienia>2024-03-15</DataWystawienia>",
    "<NrDokumentu>FV/1/2024</NrDokumentu>",
    "<NazwaNabywcy>Jan Kowalski</NazwaNabywcy>",
    "<AdresNabywcy>Polna 2 99-100 Łęczyca</AdresNabywcy>",
    "<K_17>100</K_17>",
    "<K_18>8</K_18>",
    "<K_19>2000</K_19>",
    "<K_20>460</K_20>",
    "<K_23>50</K_23>",
    "<K_24>0.00</K_24>",
    "</SprzedazWiersz>",
    "<SprzedazCtrl>",
    "<LiczbaWierszySprzedazy>2</LiczbaWierszySprzedazy>",
    "<PodatekNalezny>491</PodatekNalezny>",
    "</SprzedazCtrl>",
    R"(<ZakupWiersz typ="G">)",
    "<LpZakupu>1</LpZakupu>",
    "<NazwaWystawcy>Alfa i Syn</NazwaWystawcy>",
    "<AdresWystawcy>ul. Długa 1 00-001 Warszawa</AdresWystawcy>",
    "<NrIdWystawcy>1234563218</NrIdWystawcy>",
    "<NrFaktury>FZ/12/2024</NrFaktury>",
    "<DataWplywuFaktury>2024-03-05</DataWplywuFaktury>",
    "<K_44>1000</K_44>",
    "<K_45>230</K_45>",
    "</ZakupWiersz>",
    R"(<ZakupWiersz typ="G">)",
    "<LpZakupu>2</LpZakupu>",
    "<NazwaWystawcy>Beta GmbH</NazwaWystawcy>",
    "<AdresWystawcy>Hauptstr. 5 Berlin</AdresWystawcy>",
    "<NrIdWystawcy>DE123456789</NrIdWystawcy>",
    "<NrFaktury>7/B</NrFaktury>",
    "<DataWplywuFaktury>2024-03-09</DataWplywuFaktury>",
    "<K_42>500</K_42>",
    "<K_43>115</K_43>",
    "</ZakupWiersz>",
    "<ZakupCtrl>",
    "<LiczbaWierszyZakupow>2</LiczbaWierszyZakupow>",
    "<PodatekNaliczony>345</PodatekNaliczony>",
    "</ZakupCtrl>",
    "</JPK>",
};

// Gives each test a started program with the month's data, complete JPK settings and an empty
// message record. There are two ways to a file: Start goes through the database and the warfor
// setting, while Tabela followed by Pisz puts hand-made rows straight into one writer. Both use
// the one tabela and write to Plik().
class Pliki_JPK_VAT : public tests::Slowniki_Baza {
protected:
    void SetUp() override
    {
        // The base comes first, because druga, dm, folder and skrypt used below belong to it.
        Slowniki_Baza::SetUp();
        // The rows must be in the database before Czytaj_Baza and Czytaj_Rejestry read from it.
        platform::db::run_script(*druga, Czytaj(tests::source_dir() / "tests" / "vat" / "fixture_jpk.sql"));
        auto& stan = dm->Stan();
        // A failure here leaves SetUp at once and the test body is not run. TearDown still runs,
        // and resetting the null licz does nothing.
        ASSERT_TRUE(dm->Czytaj_Baza());
        // The two months are equal from here on. HeaderAndTaxpayer relies on it: it saves only
        // Miesiac_Ksiegowy and restores both from that value.
        stan.Miesiac_Roboczy = stan.Miesiac_Ksiegowy;
        // Every setting is filled in, so a plain export lists no missing data. A test that wants a
        // line in the list blanks a single key with Ustaw.
        core::Zapisz_Ustawienia(core::Plik_Ustawien::JPK,
                                {{"warfor", "3"}, {"celzlo", "1"}, {"kodurz", "1471"}, {"wojewo", "mazowieckie"},
                                 {"powiat", "warszawski"}, {"gmina", "Testowa"}, {"ulica", "Polna"}, {"nrdomu", "5"},
                                 {"miejsc", "Łęczyca"}, {"kodpocz", "00-950"}, {"poczta", "Łęczyca"},
                                 {"email", "vat@gmina-testowa.pl"}},
                                folder);
        licz = std::make_unique<vat::Licz_Rejestr_VAT>(dm->IBDatabase1(), stan, tabela);
        // Start hands licz->Rejestry() to the exporter, so the registers have to be read before
        // the first export.
        licz->Czytaj_Rejestry();
        // Drops what start-up may have recorded, so that the tests can expect exactly one message
        // and one sound from one export.
        skrypt.Wyczysc_Pokazane();
    }
    void TearDown() override
    {
        // licz was built on the database of the base class, so it goes before the base takes that
        // down.
        licz.reset();
        Slowniki_Baza::TearDown();
    }

    // Replaces one key and leaves the others. The value stays for the rest of the test, so a loop
    // over cases has to write back what an earlier case blanked.
    void Ustaw(const std::string& klucz, const std::string& wartosc)
    {
        core::Zapisz_Ustawienie(core::Plik_Ustawien::JPK, klucz, wartosc, folder);
    }

    // "&Start JPK_VAT" for the month through the program's table of writers.
    vat::Eksport_JPK_VAT::Wynik Start(const std::string& warfor, const std::string& miesiac = "3")
    {
        // Written before the export starts, since the exporter picks its writer from this setting
        // and not from an argument.
        Ustaw("warfor", warfor);
        vat::Eksport_JPK_VAT e(dm->IBDatabase1(), dm->Stan(), tabela, licz->Rejestry(), folder);
        // The clock must be replaced before Start, otherwise neither the file name nor
        // DataWytworzeniaJPK would match the expected text.
        e.Zegar = [] { return Chwila; };
        return e.Start(miesiac);
    }

    // A register table in memory (the JPK build of the group of `wariant`), one row per entry:
    // the field values given, every other amount 0 as the rebuild leaves it.
    void Tabela(int wariant, const std::vector<std::map<std::string, mt::Value>>& wiersze)
    {
        // Starts the table anew for each case. The cases expect row counts of 1 or 2, which hold
        // only when the rows of the case before are gone.
        tabela.Zacznij_JPK(3, wariant == 3 ? vat::Grupa_JPK::Warianty_3_5 : vat::Grupa_JPK::Warianty_1_2);
        mt::Table& t = tabela.Tabela();
        int tnum = 0;
        for (const auto& pola : wiersze) {
            t.append();
            t.set("lp", ++tnum);
            // By default a row belongs to a sales register and has no VAT kind. The helper z in
            // SelectionAndAmounts overrides both fields to make it a purchase.
            t.set("trej", "Sprzedaż");
            t.set("tnum", tnum);
            t.set("tpoz", 0);
            t.set("tdok", "FV");
            t.set("ndok", "FV/" + std::to_string(tnum));
            t.set("kide", "5250001009");
            t.set("KodKraj", "  ");
            t.set("knaz", "Nabywca");
            t.set("kadr", "Adres");
            t.set("ddok", QDate(2024, 3, 10));
            t.set("dataJPK", "2024-03-10");
            t.set("rodzajVAT", "");
            // For variants 1 and 2 the field tvat70 is not zeroed here; it is set only when the
            // entry itself names it.
            for (const std::string& k : vat::Pola_Kwot())
                if (k != "tvat70" || wariant == 3)
                    t.set(k, Money());
            // Applied after the defaults, so that an entry's own value wins over them.
            for (const auto& [k, v] : pola)
                t.set(k, v);
            t.post();
        }
    }

    // The writer of `wariant` run in the frame over the table in memory; the file's text.
    std::string Pisz(int wariant)
    {
        // The writer is taken directly, so neither the warfor setting nor the rebuild from the
        // database plays a part: what the file holds depends on the rows of Tabela, the shared
        // state and the settings.
        const vat::Pisarz_JPK_VAT p = wariant == 1 ? vat::Tworz_JPK_VAT1()
                                      : wariant == 2 ? vat::Tworz_JPK_VAT2()
                                                     : vat::Tworz_JPK_VAT3();
        vat::Ramka_JPK_VAT r(folder, Chwila);
        EXPECT_TRUE(r.Uruchom(p, tabela.Tabela(), 3, dm->Stan(), {}));
        return Czytaj(Plik());
    }

    // The date in the name is that of Chwila, not of the reported month. Every export of a test
    // therefore writes to this same path, and the file must be read before the next export
    // replaces it.
    fs::path Plik() const { return folder / "JPK" / "JPK_VAT_2024-04-02.XML"; }
    // The list is stored in Windows-1250 while the literals of this file are UTF-8, so it is
    // decoded before it is compared. It lies in the folder itself, not in its JPK subfolder.
    std::string Lista_Tekst() const
    {
        return txt::decode(Czytaj(folder / "JPK_VAT.TXT"), txt::CodePage::Windows1250);
    }
    // The lines of missing data without the heading and without their "\r". The final line break
    // adds no empty entry: "heading\r\nA\r\n" gives just {"A"}, and a list with a heading alone
    // gives an empty vector, which means that nothing was missing.
    std::vector<std::string> Lista_Linie() const
    {
        std::vector<std::string> l;
        std::istringstream s(Lista_Tekst());
        std::string linia;
        std::getline(s, linia);  // the heading
        while (std::getline(s, linia)) {
            if (!linia.empty() && linia.back() == '\r')
                linia.pop_back();
            l.push_back(linia);
        }
        return l;
    }
    // Only notify.wav is counted, so another recorded sound does not change the result.
    int Dzwieki() const
    {
        int n = 0;
        for (const std::string& d : skrypt.Dzwieki())
            n += d == "notify.wav";
        return n;
    }
    // oczekiwany is the exit code of xmllint: 0 when the file satisfies the schema, 3 when it does
    // not. A file the schema refuses can thus be the expected outcome. When the schemas are absent
    // the check is printed as skipped and the rest of the test goes on.
    void Schemat(int wariant, int oczekiwany)
    {
        const auto [kod, wynik] = Sprawdz_Schemat(Plik(), wariant);
        if (kod == -1) {
            std::cout << "[ SKIPPED  ] schema check: " << wynik << "\n";
            return;
        }
        EXPECT_EQ(kod, oczekiwany) << wynik;
    }

    // Used by both ways to a file: the exporter of Start works on it, and Tabela fills it by hand.
    // It is declared before licz, which is built with it, so it is also destroyed after it.
    vat::Tabela_Rejestru_VAT tabela;
    std::unique_ptr<vat::Licz_Rejestr_VAT> licz;
};

// The message puts "/JPK/" right after the folder, so trailing slashes are cut first: "/tmp/a/"
// becomes "/tmp/a". The size test keeps the root "/" from turning into an empty string.
std::string Katalog(const fs::path& folder)
{
    std::string k = folder.string();
    while (k.size() > 1 && k.back() == '/')
        k.pop_back();
    return k;
}

// Compares the bytes first, then checks the same file by its schema and by recomputed totals. The
// later checks also guard the expected text itself, should someone edit Zlote_JPK_VAT3 and break
// its sums or counts.
TEST_F(Pliki_JPK_VAT, TheGoldenJpkVat3)
{
    ASSERT_EQ(Start("3"), vat::Eksport_JPK_VAT::Wynik::Zapisany);
    const std::string plik = Czytaj(Plik());
    EXPECT_EQ(plik, Z_Linii(Zlote_JPK_VAT3));
    // With position 0, rfind can match only at the very start, so three bytes of a byte-order mark
    // before the declaration would fail this.
    EXPECT_NE(plik.rfind("<?xml", 0), std::string::npos) << "no byte-order mark";
    Schemat(3, 0);

    const auto e = Elementy(plik);
    // The tax columns of the sales. K_16, K_30 and K_35 do not occur in this file and add nothing,
    // which leaves 8 + 23 + 460 = 491.
    EXPECT_EQ(Money::from_text(e.find("PodatekNalezny")->second),
              Suma(e, {"K_16", "K_18", "K_20", "K_24", "K_30", "K_35"}));
    // 115 from K_44, 230 from K_46 and -20.01 from K_47 give 324.99; K_48 is absent here.
    EXPECT_EQ(Money::from_text(e.find("PodatekNaliczony")->second), Suma(e, {"K_44", "K_46", "K_47", "K_48"}));
    EXPECT_EQ(e.find("LiczbaWierszySprzedazy")->second, std::to_string(e.count("LpSprzedazy")));
    EXPECT_EQ(e.find("LiczbaWierszyZakupow")->second, std::to_string(e.count("LpZakupu")));
    // The file holds A&amp;B and the parser gives back A&B, so the name was escaped once and not
    // twice.
    EXPECT_EQ(e.find("PelnaNazwa")->second, "Gmina Testowa Urząd Gminy A&B");

    // The list is written even when nothing is missing, and then holds its heading alone.
    EXPECT_EQ(Lista_Tekst(), "Wykaz błędów znalezionych w pliku danych dla JPK_VAT:\r\n");
    ASSERT_EQ(skrypt.Teksty().size(), 1u);
    // The text is compared whole, with its bare "\r" line breaks. The last sentence, on the
    // preview button, belongs to variant 3; the next test expects the message to end before it.
    EXPECT_EQ(skrypt.Teksty()[0], "Uwaga, w katalogu programu księgowego : [" + Katalog(folder) +
                                      "/JPK/]\rpowstał plik typu JPK o nazwie :\r[JPK_VAT_2024-04-02.XML]\r"
                                      "Struktura nr 4\rzaznacz pole [Pokaż błędy JPK_VAT], celem zobaczenia błędów\r\r"
                                      "naciśnij przycisk [Podgląd JPK_VAT], celem zobaczenia zawartości pliku JPK_VAT");
    EXPECT_EQ(Dzwieki(), 1);
}

// Besides "2" and "1" it runs warfor "7", which names no variant and must give exactly the file of
// variant 1.
TEST_F(Pliki_JPK_VAT, TheFilesOfVariantsTwoAndOne)
{
    struct Przypadek {
        const char* warfor;
        // Kept apart from warfor because the schema and the tax columns follow the variant really
        // written: for warfor "7" that is 1.
        int wariant;
        const std::vector<std::string>& linie;
    };
    for (const Przypadek& p : {Przypadek{"2", 2, Plik_JPK_VAT2}, Przypadek{"1", 1, Plik_JPK_VAT1},
                               Przypadek{"7", 1, Plik_JPK_VAT1}}) {
        SCOPED_TRACE(std::string("warfor ") + p.warfor);
        // Cleared on each pass, or the second export would find two messages where one is
        // expected.
        skrypt.Wyczysc_Pokazane();
        ASSERT_EQ(Start(p.warfor), vat::Eksport_JPK_VAT::Wynik::Zapisany);
        const std::string plik = Czytaj(Plik());
        EXPECT_EQ(plik, Z_Linii(p.linie));
        Schemat(p.wariant, 0);
        const auto e = Elementy(plik);
        // The same 115 + 230 = 345 in both variants, read from columns numbered one lower in
        // variant 1. Correction columns are left out, since these variants have none.
        EXPECT_EQ(Money::from_text(e.find("PodatekNaliczony")->second),
                  p.wariant == 1 ? Suma(e, {"K_43", "K_45"}) : Suma(e, {"K_44", "K_46"}));
        EXPECT_TRUE(Lista_Linie().empty());
        ASSERT_EQ(skrypt.Teksty().size(), 1u);
        const std::string k = skrypt.Teksty()[0];
        const std::string koniec = "Struktura nr 4\rzaznacz pole [Pokaż błędy JPK_VAT], celem zobaczenia błędów";
        // Compares only the tail of the message. The min keeps the start position from going below
        // zero when the message is shorter than koniec, so that this ends as a failed comparison
        // and not as an exception.
        EXPECT_EQ(k.substr(k.size() - std::min(k.size(), koniec.size())), koniec);
    }
}

// One row of a table in memory and what its file holds (and does not hold).
struct Przypadek_Wiersza {
    const char* nazwa;
    int wariant;
    std::vector<std::map<std::string, mt::Value>> wiersze;
    // The lines must stand next to each other in this order, so leaving one out of the middle
    // breaks the case. One case can check one run of lines, which is why some tables appear twice:
    // once for the sales part, once for the purchase part.
    std::vector<std::string> zawiera;      // consecutive lines, joined
    std::vector<std::string> nie_zawiera;  // texts absent from the file
};

// Amounts are given as text, so "11.50" never passes through a floating-point literal. The
// writer's form differs from the input: 11.50 comes out as 11.5 and 12.00 as 12.
mt::Value K(const char* kwota)
{
    return Money::from_text(kwota);
}

TEST_F(Pliki_JPK_VAT, SelectionAndAmounts)
{
    using Pola = std::map<std::string, mt::Value>;
    // Turns an entry into a purchase of kind "Z" unless another kind is given; "" stands for a
    // purchase of no kind. The entry is taken by value, so the changes are made to a copy.
    auto z = [&](Pola p, const char* rodzaj = "Z") {
        p["trej"] = std::string("Zakup");
        p["rodzajVAT"] = std::string(rodzaj);
        return p;
    };
    // One row can go to both parts. With tvat1 100, tvat2 23, tvat51 50 and tvat52 11.50 the sale
    // shows K_19 50 and K_20 11.5, and the purchase K_45 100 and K_46 23. A purchase register
    // holding only tvat2 counts as a sale without amounts, not as a purchase. A purchase of no
    // kind is written without K_ elements, so its tax total is 0.
    const std::vector<Przypadek_Wiersza> przypadki = {
        {"all amounts 0", 3, {Pola{}},
         {"<DataSprzedazy>2024-03-10</DataSprzedazy>", "</SprzedazWiersz>", "<SprzedazCtrl>",
          "<LiczbaWierszySprzedazy>1</LiczbaWierszySprzedazy>", "<PodatekNalezny>0</PodatekNalezny>"},
         {"<K_", "ZakupWiersz", "ZakupCtrl"}},
        {"a purchase register with only VAT", 3, {z({{"tvat2", K("23")}})},
         {"<DataSprzedazy>2024-03-10</DataSprzedazy>", "</SprzedazWiersz>"},
         {"<K_", "ZakupWiersz", "ZakupCtrl"}},
        {"a purchase with sales (decision of both walks)", 3,
         {z({{"tvat1", K("100")}, {"tvat2", K("23")}, {"tvat51", K("50")}, {"tvat52", K("11.50")}})},
         {"<K_19>50</K_19>", "<K_20>11.5</K_20>", "</SprzedazWiersz>", "<SprzedazCtrl>",
          "<LiczbaWierszySprzedazy>1</LiczbaWierszySprzedazy>", "<PodatekNalezny>11.5</PodatekNalezny>",
          "</SprzedazCtrl>", "<ZakupWiersz>", "<LpZakupu>1</LpZakupu>"},
         {"<K_43>"}},
        {"the purchase of the same row", 3,
         {z({{"tvat1", K("100")}, {"tvat2", K("23")}, {"tvat51", K("50")}, {"tvat52", K("11.50")}})},
         {"<DataWplywu>2024-03-10</DataWplywu>", "<K_45>100</K_45>", "<K_46>23</K_46>", "</ZakupWiersz>",
          "<ZakupCtrl>", "<LiczbaWierszyZakupow>1</LiczbaWierszyZakupow>",
          "<PodatekNaliczony>23</PodatekNaliczony>"},
         {}},
        {"a correction alone", 3, {z({{"tvat70", K("-20")}})},
         {"<DataSprzedazy>2024-03-10</DataSprzedazy>", "</SprzedazWiersz>", "<SprzedazCtrl>",
          "<LiczbaWierszySprzedazy>1</LiczbaWierszySprzedazy>", "<PodatekNalezny>0</PodatekNalezny>",
          "</SprzedazCtrl>", "<ZakupWiersz>"},
         {"<K_45>", "<K_46>"}},
        {"a correction alone, its purchase row", 3, {z({{"tvat70", K("-20")}})},
         {"<DataWplywu>2024-03-10</DataWplywu>", "<K_48>-20</K_48>", "</ZakupWiersz>", "<ZakupCtrl>",
          "<LiczbaWierszyZakupow>1</LiczbaWierszyZakupow>", "<PodatekNaliczony>-20</PodatekNaliczony>"},
         {}},
        {"a correction alone in variant 2", 2, {z({{"tvat70", K("-20")}})},
         {"</SprzedazWiersz>", "<SprzedazCtrl>"},
         {"ZakupWiersz", "ZakupCtrl", "<K_"}},
        {"a purchase of no kind", 3, {z({{"tvat1", K("100")}, {"tvat2", K("23")}}, "")},
         {"<DataWplywu>2024-03-10</DataWplywu>", "</ZakupWiersz>", "<ZakupCtrl>",
          "<LiczbaWierszyZakupow>1</LiczbaWierszyZakupow>", "<PodatekNaliczony>0</PodatekNaliczony>"},
         {"<K_", "SprzedazWiersz", "SprzedazCtrl"}},
        {"kind I", 3, {z({{"tvat3", K("50")}, {"tvat4", K("11.50")}}, "I")},
         {"<DataWplywu>2024-03-10</DataWplywu>", "<K_43>50</K_43>", "<K_44>11.5</K_44>", "</ZakupWiersz>",
          "<ZakupCtrl>", "<LiczbaWierszyZakupow>1</LiczbaWierszyZakupow>",
          "<PodatekNaliczony>11.5</PodatekNaliczony>"},
         {"SprzedazWiersz"}},
        {"an exempt purchase", 3, {z({{"tvat1", K("300")}})},
         {"<K_45>300</K_45>", "<K_46>0.00</K_46>", "</ZakupWiersz>"}, {}},
        {"code 17", 3, {Pola{{"tvat67", K("4.60")}}},
         {"<K_34>0.00</K_34>", "<K_35>4.6</K_35>", "</SprzedazWiersz>", "<SprzedazCtrl>",
          "<LiczbaWierszySprzedazy>1</LiczbaWierszySprzedazy>", "<PodatekNalezny>4.6</PodatekNalezny>"},
         {}},
        {"tvat68 alone", 3, {Pola{{"tvat68", K("50")}}}, {"<K_23>50</K_23>", "<K_24>0.00</K_24>"}, {}},
        {"amount forms", 3, {Pola{{"tvat59", K("0.50")}, {"tvat57", K("12.00")}, {"tvat63", K("-20.01")}}},
         {"<K_10>0.5</K_10>", "<K_13>12</K_13>", "<K_31>-20.01</K_31>", "</SprzedazWiersz>"}, {}},
        {"variant 1, kinds I and Z", 1,
         {z({{"tvat3", K("500")}, {"tvat4", K("115")}}, "I"), z({{"tvat1", K("1000")}, {"tvat2", K("230")}})},
         {"<K_42>500</K_42>", "<K_43>115</K_43>", "</ZakupWiersz>", R"(<ZakupWiersz typ="G">)",
          "<LpZakupu>2</LpZakupu>"},
         {"SprzedazWiersz"}},
        {"variant 1, kinds I and Z, the second row", 1,
         {z({{"tvat3", K("500")}, {"tvat4", K("115")}}, "I"), z({{"tvat1", K("1000")}, {"tvat2", K("230")}})},
         {"<K_44>1000</K_44>", "<K_45>230</K_45>", "</ZakupWiersz>", "<ZakupCtrl>",
          "<LiczbaWierszyZakupow>2</LiczbaWierszyZakupow>", "<PodatekNaliczony>345</PodatekNaliczony>"},
         {}},
    };
    for (const Przypadek_Wiersza& p : przypadki) {
        SCOPED_TRACE(p.nazwa);
        Tabela(p.wariant, p.wiersze);
        skrypt.Wyczysc_Pokazane();
        const std::string plik = Pisz(p.wariant);
        std::string ciag;
        for (const std::string& l : p.zawiera)
            ciag += l + "\r\n";
        // The whole file goes into the failure message, because a missing run of lines says
        // nothing about what was written instead.
        EXPECT_NE(plik.find(ciag), std::string::npos) << plik;
        for (const std::string& n : p.nie_zawiera)
            EXPECT_EQ(plik.find(n), std::string::npos) << n << "\n" << plik;
        // Every case must satisfy its schema, including rows with no amounts and files that lack
        // the whole sales or purchase part.
        Schemat(p.wariant, 0);
    }
    // The selection by itself.
    Tabela(3, {Pola{}, z({{"tvat1", K("1")}}), z({{"tvat70", K("1")}}), z({{"tvat1", K("1")}, {"tvat55", K("1")}})});
    const mt::Table& t = tabela.Tabela();
    // Row by row: no amounts is a sale only; tvat1 alone is a purchase only; tvat70 alone is a
    // sale, and a purchase just in variant 3; tvat1 with tvat55 is both. The third row is the one
    // where zakup3 and zakup2 differ, as only variant 3 has a place for the correction.
    const bool sprzedaz[] = {true, false, true, true};
    const bool zakup3[] = {false, true, true, true};
    const bool zakup2[] = {false, true, false, true};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(vat::Jest_Wierszem_Sprzedazy(t.row(i)), sprzedaz[i]) << i;
        EXPECT_EQ(vat::Jest_Wierszem_Zakupu(t.row(i), 3), zakup3[i]) << i;
        EXPECT_EQ(vat::Jest_Wierszem_Zakupu(t.row(i), 2), zakup2[i]) << i;
    }
}

// Each case changes a few settings or shared values, exports, and checks the header, the list of
// missing data and the verdict of the schema together. Missing data does not stop an export: every
// case expects Zapisany, even where the schema refuses the file.
TEST_F(Pliki_JPK_VAT, HeaderAndTaxpayer)
{
    struct Przypadek {
        const char* nazwa;
        const char* warfor;
        std::vector<std::pair<std::string, std::string>> ini;
        // An empty function means that the case leaves the shared state alone; the loop tests for
        // that before the call.
        std::function<void(core::Stan_Wspolny&)> stan;
        std::string miesiac;
        // Unlike in Przypadek_Wiersza, each text is searched on its own. Where neighbouring lines
        // matter, the "\r\n" is written inside the text.
        std::vector<std::string> zawiera;
        std::vector<std::string> nie_zawiera;
        // The complete list in its order, so an empty vector states that no line may appear.
        std::vector<std::string> linie;
        int xmllint;
    };
    // A lone space counts as blank, as the email and wojewo cases show. A missing value mostly
    // drops its element and adds a line, but a missing REGON adds none. The same gap can matter
    // differently: without wojewo the schema accepts variant 2 and refuses variant 1. celzlo 2
    // still gives CelZlozenia 1 in variant 1, while variant 3 writes the 0 it was given.
    const std::vector<Przypadek> przypadki = {
        {"email blank", "3", {{"email", " "}}, {}, "3", {"<PelnaNazwa>Gmina Testowa Urząd Gminy A&amp;B</PelnaNazwa>\r\n</Podmiot1>"},
         {"<Email>"}, {"Brak adresu mailowego podatnika"}, 0},
        {"kodurz blank", "2", {{"kodurz", ""}}, {}, "3",
         {"<DomyslnyKodWaluty>PLN</DomyslnyKodWaluty>\r\n</Naglowek>"}, {"<KodUrzedu>"},
         {"Brak kodu Urzędu Skarbowego podatnika"}, 3},
        {"the address blank", "2",
         {{"wojewo", ""}, {"powiat", ""}, {"gmina", ""}, {"ulica", ""}, {"nrdomu", ""}, {"miejsc", ""},
          {"kodpocz", ""}, {"poczta", ""}},
         {}, "3", {"<AdresPodmiotu>\r\n<KodKraju>PL</KodKraju>\r\n</AdresPodmiotu>"}, {},
         {"Brak nazwy województwa podatnika", "Brak nazwy powiatu podatnika", "Brak nazwy gminy podatnika",
          "Brak nazwy ulicy podatnika", "Brak nr domu podatnika", "Brak miejscowości podatnika",
          "Brak kodu pocztowego podatnika", "Brak poczty podatnika"},
         3},
        {"wojewo blank, variant 2", "2", {{"wojewo", " "}}, {}, "3",
         {"<KodKraju>PL</KodKraju>\r\n<Powiat>warszawski</Powiat>"}, {"Wojewodztwo"},
         {"Brak nazwy województwa podatnika"}, 0},
        {"wojewo blank, variant 1", "1", {{"wojewo", ""}}, {}, "3",
         {"<def:KodKraju>PL</def:KodKraju>\r\n<def:Powiat>warszawski</def:Powiat>"}, {"Wojewodztwo"},
         {"Brak nazwy województwa podatnika"}, 3},
        {"REGON blank", "2", {}, [](core::Stan_Wspolny& s) { s.regon = ""; }, "3",
         {"</etd:PelnaNazwa>\r\n</IdentyfikatorPodmiotu>"}, {"REGON"}, {}, 0},
        {"the full name blank", "3", {},
         [](core::Stan_Wspolny& s) {
             // The full name is made of both fields, so both must be blank. One is a space and the
             // other empty, and the element is still expected with nothing in it, not even the
             // space.
             s.nzwpe1 = " ";
             s.nzwpe2 = "";
         },
         "3", {"<PelnaNazwa></PelnaNazwa>"}, {}, {"Brak wartości pola PelnaNazwa w danych jednostki"}, 3},
        {"the full name blank, variant 2", "2", {},
         [](core::Stan_Wspolny& s) {
             s.nzwpe1 = "";
             s.nzwpe2 = "";
         },
         "3", {"<etd:PelnaNazwa></etd:PelnaNazwa>"}, {}, {"Brak wartości pola PelnaNazwa w danych jednostki"}, 3},
        {"celzlo 2, variant 1", "1", {{"celzlo", "2"}}, {}, "3", {"<CelZlozenia>1</CelZlozenia>"}, {}, {}, 0},
        {"celzlo 0, variant 3", "3", {{"celzlo", "0"}}, {}, "3", {"<CelZlozenia>0</CelZlozenia>"}, {}, {}, 0},
        {"February of a leap year", "3", {}, {}, "2",
         {"<DataOd>2024-02-01</DataOd>\r\n<DataDo>2024-02-29</DataDo>"}, {}, {}, 0},
        {"February of 2023", "3", {}, [](core::Stan_Wspolny& s) { s.Rok_Ksiegowy = 23; }, "2",
         {"<DataOd>2023-02-01</DataOd>\r\n<DataDo>2023-02-28</DataDo>"}, {}, {}, 0},
        {"variant 1 in another system month", "1", {},
         [](core::Stan_Wspolny& s) {
             // Both system months move to May while the export is asked for month 3. The period
             // and the rows must follow the argument, so FV/1/2024 of March is still in the file.
             s.Miesiac_Ksiegowy = 5;
             s.Miesiac_Roboczy = 5;
         },
         "3", {"<DataOd>2024-03-01</DataOd>\r\n<DataDo>2024-03-31</DataDo>", "<NrDokumentu>FV/1/2024</NrDokumentu>"},
         {}, {}, 0},
    };
    // The shared values the cases change, as the program read them.
    auto& stan = dm->Stan();
    // Copies, not references: the cases overwrite the very fields these values come from.
    const std::string nzwpe1 = stan.nzwpe1, nzwpe2 = stan.nzwpe2, regon = stan.regon;
    const int rok = stan.Rok_Ksiegowy, miesiac = stan.Miesiac_Ksiegowy;
    // Puts back every field that a case may change. A case that changes another field of the
    // shared state needs it saved above and restored here.
    auto przywroc = [&] {
        stan.nzwpe1 = nzwpe1;
        stan.nzwpe2 = nzwpe2;
        stan.regon = regon;
        stan.Rok_Ksiegowy = rok;
        stan.Miesiac_Ksiegowy = miesiac;
        stan.Miesiac_Roboczy = miesiac;
    };
    for (const Przypadek& p : przypadki) {
        SCOPED_TRACE(p.nazwa);
        // Writes back every key that a case may have blanked, so that one case cannot leak into
        // the next. warfor is not among them because Start sets it each time.
        core::Zapisz_Ustawienia(core::Plik_Ustawien::JPK,
                                {{"celzlo", "1"}, {"kodurz", "1471"}, {"wojewo", "mazowieckie"},
                                 {"powiat", "warszawski"}, {"gmina", "Testowa"}, {"ulica", "Polna"}, {"nrdomu", "5"},
                                 {"miejsc", "Łęczyca"}, {"kodpocz", "00-950"}, {"poczta", "Łęczyca"},
                                 {"email", "vat@gmina-testowa.pl"}},
                                folder);
        for (const auto& [k, v] : p.ini)
            Ustaw(k, v);
        // The order matters: first the original state, then the change of this case on top of it.
        przywroc();
        if (p.stan)
            p.stan(dm->Stan());
        skrypt.Wyczysc_Pokazane();
        ASSERT_EQ(Start(p.warfor, p.miesiac), vat::Eksport_JPK_VAT::Wynik::Zapisany);
        const std::string plik = Czytaj(Plik());
        for (const std::string& z : p.zawiera)
            EXPECT_NE(plik.find(z), std::string::npos) << z << "\n" << plik;
        for (const std::string& n : p.nie_zawiera)
            EXPECT_EQ(plik.find(n), std::string::npos) << n;
        EXPECT_EQ(Lista_Linie(), p.linie);
        // The cases use only warfor "1", "2" and "3", so here the number is also the variant of
        // the schema.
        Schemat(std::stoi(p.warfor), p.xmllint);
    }
    przywroc();
}

// Checks which gaps are listed, in what words and in what order, for each variant. The other sale
// and the other purchase stay complete, so all expected lines point to position 1/0 of the two
// registers.
TEST_F(Pliki_JPK_VAT, RowsWithMissingData)
{
    // The first sale and the first purchase without contractor, number and JPK date.
    tests::Wykonaj(*druga, "update FJ_DOK3 set K_IDN = '', K_NAZ = '', K_AD1 = '', K_AD2 = '', DOKNUM = '', "
                           "OPIS2 = '' where NUMEWI in (1, 3)");
    // Builds full lines from their beginnings: "Brak Nazwy Nabywcy" with "Sprzedaż 1/0" gives
    // "Brak Nazwy Nabywcy w Dzienniku Sprzedaż 1/0". The texts are compared letter for letter.
    const auto w = [](std::initializer_list<const char*> poczatki, const char* kontekst) {
        std::vector<std::string> l;
        for (const char* p : poczatki)
            l.push_back(std::string(p) + " w Dzienniku " + kontekst);
        return l;
    };
    // The lines follow the order of the elements in a sales row: number, name, address, document,
    // sale date. Variant 3 marks the date as optional.
    const auto sprzedaz3 = w({"Brak NIP-u Kontrahenta", "Brak Nazwy Nabywcy", "Brak Adresu Nabywcy",
                              "Brak Numeru Dokumentu", "(Pole opcjonalne) Brak Daty Sprzedaży"},
                             "Sprzedaż 1/0");
    // As for variant 3 but without the date line, since a sale in variant 2 has no DataSprzedazy
    // element.
    const auto sprzedaz2 = w({"Brak NIP-u Kontrahenta", "Brak Nazwy Nabywcy", "Brak Adresu Nabywcy",
                              "Brak Numeru Dokumentu"},
                             "Sprzedaż 1/0");
    // Shared by variants 3 and 2, whose purchase rows hold the same identifying elements in the
    // same order.
    const auto zakup32 = w({"Brak NIP-u Wystawcy", "Brak Nazwy Dostawcy", "Brak Adresu Dostawcy",
                            "Brak Numery Dowodu Zakupu", "Brak Daty Wpływy Faktury"},
                           "Zakup 1/0");
    // Variant 1 starts with the sale date, not marked as optional here, and has no line for the
    // contractor's number because its sales rows do not hold one.
    const auto sprzedaz1 = w({"Brak Daty Sprzedaży", "Brak Numeru Dokumentu", "Brak Nazwy Nabywcy",
                              "Brak Adresu Nabywcy"},
                             "Sprzedaż 1/0");
    // In variant 1 the name and address come before the number, as in its ZakupWiersz.
    const auto zakup1 = w({"Brak Nazwy Wystawcy", "Brak Adresu Wystawcy", "Brak NIP-u Wystawcy", "Brak Numery Faktury",
                           "Brak Daty Wpływy Faktury"},
                          "Zakup 1/0");
    // Sales lines come before purchase lines, as the two parts do in the file. The first list is
    // taken by value and extended, so the originals can be used again.
    auto razem = [](std::vector<std::string> a, const std::vector<std::string>& b) {
        a.insert(a.end(), b.begin(), b.end());
        return a;
    };
    struct Przypadek {
        const char* warfor;
        std::vector<std::string> linie;
    };
    for (const Przypadek& p : {Przypadek{"3", razem(sprzedaz3, zakup32)}, Przypadek{"2", razem(sprzedaz2, zakup32)},
                               Przypadek{"1", razem(sprzedaz1, zakup1)}}) {
        SCOPED_TRACE(p.warfor);
        ASSERT_EQ(Start(p.warfor), vat::Eksport_JPK_VAT::Wynik::Zapisany);
        EXPECT_EQ(Lista_Linie(), p.linie);
        const std::string plik = Czytaj(Plik());
        // The update left DOKDAT alone, so this date shows that the row with the gaps is still
        // written and not dropped.
        EXPECT_NE(plik.find("<DataWystawienia>2024-03-15</DataWystawienia>"), std::string::npos);
    }

    // A sale without its date: the element is written empty, with its line; the schema refuses it.
    tests::Wykonaj(*druga, "update FJ_DOK3 set K_IDN = 'brak', K_NAZ = 'Jan', K_AD1 = 'Polna', DOKNUM = 'FV/1', "
                           "OPIS2 = '2024-03-14', DOKDAT = null where NUMEWI = 3");
    ASSERT_EQ(Start("3"), vat::Eksport_JPK_VAT::Wynik::Zapisany);
    EXPECT_NE(Czytaj(Plik()).find("<DataWystawienia></DataWystawienia>"), std::string::npos);
    const auto linie = Lista_Linie();
    // Searched for and not compared as a whole list: the purchase blanked at the start of the test
    // is still blank and adds lines of its own.
    EXPECT_NE(std::find(linie.begin(), linie.end(), "Brak wartości pola DataWystawienia w Dzienniku Sprzedaż 1/0"),
              linie.end());
    Schemat(3, 3);
}

// In the contractor's name " & " becomes " i ", while in the address the ampersand stays and is
// escaped. So "A & B <X>" is written as "A i B &lt;X&gt;", and "Al. 3 Maja & Syn" with &amp;. In
// the number a country prefix is kept, as in PL5250001009, and hyphens are dropped: 525-000-10-09
// becomes 5250001009.
TEST_F(Pliki_JPK_VAT, EscapingAndTheContractorsNumber)
{
    tests::Wykonaj(*druga, "update FJ_DOK3 set K_NAZ = 'A & B <X>', K_AD1 = 'Al. 3 Maja & Syn', K_AD2 = '', "
                           "K_IDN = 'PL5250001009' where NUMEWI = 1");
    tests::Wykonaj(*druga, "update FJ_DOK3 set K_IDN = '525-000-10-09' where NUMEWI = 2");
    ASSERT_EQ(Start("3"), vat::Eksport_JPK_VAT::Wynik::Zapisany);
    const std::string plik = Czytaj(Plik());
    EXPECT_NE(plik.find("<NrDostawcy>PL5250001009</NrDostawcy>\r\n<NazwaDostawcy>A i B &lt;X&gt;</NazwaDostawcy>\r\n"
                        "<AdresDostawcy>Al. 3 Maja &amp; Syn</AdresDostawcy>"),
              std::string::npos)
        << plik;
    EXPECT_NE(plik.find("<NrDostawcy>5250001009</NrDostawcy>\r\n<NazwaDostawcy>Beta GmbH</NazwaDostawcy>"),
              std::string::npos);
    Schemat(3, 0);
    // Parsing undoes the escaping but not the replacement, which shows that the "i" is part of the
    // stored name and "<X>" is only escaped.
    EXPECT_EQ(Elementy(plik).find("NazwaDostawcy")->second, "A i B <X>");
}

// Runs the export from the window and expects the same bytes as the tests that call the exporter
// directly. It also checks that the controls are locked while the export runs and released
// afterwards.
TEST_F(Pliki_JPK_VAT, TheStartButtonWritesEachForm)
{
    vat::TForm63 okno(*dm);
    okno.show();
    okno.Pole("CheckBox3")->setChecked(true);
    QPushButton* start = okno.Przycisk("BitBtn5");
    okno.Miesiac()->setValue(3);
    // The window makes its own exporter, so the fixed clock has to reach it through this member
    // before the button is pressed.
    okno.Zegar_JPK = [] { return Chwila; };
    int kroki = 0;
    // Called while the export is running, the only moment at which the locked state can be seen
    // from a test.
    okno.Na_Postep = [&](int) {
        ++kroki;
        EXPECT_TRUE(okno.Trwa());
        for (QAbstractButton* b : okno.findChildren<QAbstractButton*>()) {
            // Buttons without a name are passed over: Qt widgets may create such helper buttons
            // themselves, and only the named ones are checked.
            if (!b->objectName().isEmpty()) {
                EXPECT_FALSE(b->isEnabled()) << b->objectName().toStdString();
            }
        }
        EXPECT_FALSE(okno.Miesiac()->isEnabled());
    };
    struct Przypadek {
        const char* warfor;
        const std::vector<std::string>& linie;
    };
    for (const Przypadek& p : {Przypadek{"3", Zlote_JPK_VAT3}, Przypadek{"2", Plik_JPK_VAT2},
                               Przypadek{"1", Plik_JPK_VAT1}}) {
        SCOPED_TRACE(p.warfor);
        // Changed while the window is already open, so it must take effect at the next press of
        // the button and not only when the window is built.
        Ustaw("warfor", p.warfor);
        skrypt.Wyczysc_Pokazane();
        // Reset on each pass, so that the count below speaks for this export alone.
        kroki = 0;
        // click() runs the connected handlers before it returns, so the file can be read straight
        // away. It does nothing on a disabled button, so the next pass depends on the button being
        // enabled again.
        start->click();
        // Without this the checks inside Na_Postep could pass simply because the callback was
        // never called.
        EXPECT_GT(kroki, 0);
        EXPECT_TRUE(start->isEnabled());
        EXPECT_EQ(Czytaj(Plik()), Z_Linii(p.linie));
        ASSERT_EQ(skrypt.Teksty().size(), 1u);
        // Only the file name is looked for here; TheGoldenJpkVat3 checks the full wording.
        EXPECT_NE(skrypt.Teksty()[0].find("[JPK_VAT_2024-04-02.XML]"), std::string::npos);
    }
    // The callback refers to local variables and expects a running export, so it is removed before
    // the window is used further and closed.
    okno.Na_Postep = {};
    okno.Pole("CheckBox3")->setChecked(false);
    okno.Wyjscie();
}

}  // namespace
