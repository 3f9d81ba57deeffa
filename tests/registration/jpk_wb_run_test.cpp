// The bank statement files of a month on an embedded database: the whole file of a bank account
// byte for byte, which accounts get files and which error lines, documents in a currency, the
// escaping of values, and failures that must leave no file of the run.
#include "core/message_service.h"
#include "platform/text/text.h"
#include "registration/journal_list.h"
#include "registration/jpk_wb.h"

#include "bench/books.h"
#include "bench/year_generator.h"
#include "ledger/ledger_context.h"
#include "ledger/turnover_rebuild.h"

#include "books_fixture.h"
#include "chooser_fixture.h"
#include "save_helpers.h"
#include "test_support.h"

#include <QProcess>

#include <algorithm>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <regex>
#include <sstream>

namespace {

namespace fs = std::filesystem;
namespace text = platform::text;
using registration::Eksport_JPK_WB;
using R = registration::Wynik_Zapisu;

// Binary mode keeps the CR LF pairs, which the byte comparisons depend on. A file that cannot be
// opened gives an empty string instead of an exception, so the comparison in the test is what
// fails.
std::string Czytaj(const fs::path& plik)
{
    std::ifstream we(plik, std::ios::binary);
    std::ostringstream s;
    s << we.rdbuf();
    return s.str();
}

// The error code overload turns an absent folder into an empty list, so "no folder" and "empty
// folder" look the same to the tests. The names are sorted because the order of directory
// iteration is unspecified.
std::vector<std::string> Pliki(const fs::path& folder)
{
    std::vector<std::string> n;
    std::error_code ec;
    for (const auto& e : fs::directory_iterator(folder, ec))
        n.push_back(e.path().filename().string());
    std::sort(n.begin(), n.end());
    return n;
}

const fs::path& Schemat()
{
    static const fs::path s = tests::shared_dir() / "schemas" / "JPK_WB_1" / "Schemat_JPK_WB(1)_v1-0.xsd";
    return s;
}

// The schema lies outside the test sources, in a shared folder that may not be configured. An
// empty shared_dir() is ruled out first, so that no relative path is probed by accident.
bool Jest_Schemat()
{
    return !tests::shared_dir().empty() && fs::exists(Schemat());
}

// xmllint against the JPK_WB (1) schema, run from the project root: exit code and what it said.
std::pair<int, std::string> Sprawdz_Schemat(const fs::path& plik)
{
    QProcess p;
    p.setWorkingDirectory(QString::fromStdString(tests::source_dir().string()));
    // xmllint writes its validation errors to stderr; merging the channels puts them into the text
    // that Waliduj prints when a file fails.
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start("xmllint", {"--nonet", "--noout", "--schema", QString::fromStdString(Schemat().string()),
                        QString::fromStdString(plik.string())});
    p.waitForFinished(120000);
    return {p.exitCode(), p.readAll().toStdString()};
}

// One element's text as libxml2 reads the file back.
std::string Odczytaj(const fs::path& plik, const std::string& element)
{
    QProcess p;
    // local-name() ignores the namespace, so "PelnaNazwa" also finds def:PelnaNazwa. string() of a
    // node set takes its first node in document order, so "OpisOperacji" gives the description of
    // the first row.
    p.start("xmllint", {"--nonet", "--xpath", QString::fromStdString("string(//*[local-name()='" + element + "'])"),
                        QString::fromStdString(plik.string())});
    p.waitForFinished(120000);
    std::string t = p.readAllStandardOutput().toStdString();
    // xmllint ends its output with a line feed that is not part of the value, so exactly one is
    // removed.
    if (t.ends_with('\n'))
        t.pop_back();
    return t;
}

// Tests change single entries by searching for text such as "ulica=Polna" or "warfor=1". If such
// an entry is altered here, find() returns npos and replace() throws.
const char* const Jpk_Ini =
    "[JPK]\r\nwarfor=1\r\ncelzlo=1\r\nkodurz=1471\r\nwojewo=mazowieckie\r\npowiat=warszawski\r\ngmina=Testowa\r\n"
    "ulica=Polna\r\nnrdomu=5\r\nmiejsc=Łęczyca\r\nkodpocz=00-950\r\npoczta=Łęczyca\r\n";

// The numbers follow from the documents in Przygotuj. The balance goes 5000 + 1000.5 = 6000.5,
// then + 149.75 = 6150.25, then + 200 = 6350.25. Credits are 1000.5 + 200 + 100 = 1300.5 and
// debits 50.25 - 100 = -49.75. Document 1/2 does not touch 130, so it has no row and the row
// numbers stay consecutive. Amounts drop their trailing zeros.
const char* const Wzorzec =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n"
    "<JPK xmlns=\"http://jpk.mf.gov.pl/wzor/2016/03/09/03092/\" "
    "xmlns:def=\"http://crd.gov.pl/xml/schematy/dziedzinowe/mf/2016/01/25/eD/DefinicjeTypy/\">\r\n"
    "<Naglowek>\r\n"
    "<KodFormularza kodSystemowy=\"JPK_WB (1)\" wersjaSchemy=\"1-0\">JPK_WB</KodFormularza>\r\n"
    "<WariantFormularza>1</WariantFormularza>\r\n"
    "<CelZlozenia>1</CelZlozenia>\r\n"
    "<DataWytworzeniaJPK>2024-04-02T10:15:30</DataWytworzeniaJPK>\r\n"
    "<DataOd>2024-03-01</DataOd>\r\n"
    "<DataDo>2024-03-31</DataDo>\r\n"
    "<DomyslnyKodWaluty>PLN</DomyslnyKodWaluty>\r\n"
    "<KodUrzedu>1471</KodUrzedu>\r\n"
    "</Naglowek>\r\n"
    "<Podmiot1>\r\n"
    "<IdentyfikatorPodmiotu>\r\n"
    "<def:NIP>5250001009</def:NIP>\r\n"
    "<def:PelnaNazwa>Gmina Testowa Urząd Gminy A&amp;B</def:PelnaNazwa>\r\n"
    "<def:REGON>123456785</def:REGON>\r\n"
    "</IdentyfikatorPodmiotu>\r\n"
    "<AdresPodmiotu>\r\n"
    "<def:KodKraju>PL</def:KodKraju>\r\n"
    "<def:Wojewodztwo>mazowieckie</def:Wojewodztwo>\r\n"
    "<def:Powiat>warszawski</def:Powiat>\r\n"
    "<def:Gmina>Testowa</def:Gmina>\r\n"
    "<def:Ulica>Polna</def:Ulica>\r\n"
    "<def:NrDomu>5</def:NrDomu>\r\n"
    "<def:Miejscowosc>Łęczyca</def:Miejscowosc>\r\n"
    "<def:KodPocztowy>00-950</def:KodPocztowy>\r\n"
    "<def:Poczta>Łęczyca</def:Poczta>\r\n"
    "</AdresPodmiotu>\r\n"
    "</Podmiot1>\r\n"
    "<NumerRachunku>PL12345678901234567890123456</NumerRachunku>\r\n"
    "<Salda>\r\n"
    "<SaldoPoczatkowe>5000</SaldoPoczatkowe>\r\n"
    "<SaldoKoncowe>6350.25</SaldoKoncowe>\r\n"
    "</Salda>\r\n"
    "<WyciagWiersz typ=\"G\">\r\n"
    "<NumerWiersza>1</NumerWiersza>\r\n"
    "<DataOperacji>2024-03-04</DataOperacji>\r\n"
    "<NazwaPodmiotu>Alfa i Syn</NazwaPodmiotu>\r\n"
    "<OpisOperacji>1/1 Wpłata &lt;zaliczki&gt;</OpisOperacji>\r\n"
    "<KwotaOperacji>1000.5</KwotaOperacji>\r\n"
    "<SaldoOperacji>6000.5</SaldoOperacji>\r\n"
    "</WyciagWiersz>\r\n"
    "<WyciagWiersz typ=\"G\">\r\n"
    "<NumerWiersza>2</NumerWiersza>\r\n"
    "<DataOperacji>2024-03-05</DataOperacji>\r\n"
    "<NazwaPodmiotu>brak nazwy</NazwaPodmiotu>\r\n"
    "<OpisOperacji>1/3 Opłaty</OpisOperacji>\r\n"
    "<KwotaOperacji>149.75</KwotaOperacji>\r\n"
    "<SaldoOperacji>6150.25</SaldoOperacji>\r\n"
    "</WyciagWiersz>\r\n"
    "<WyciagWiersz typ=\"G\">\r\n"
    "<NumerWiersza>3</NumerWiersza>\r\n"
    "<DataOperacji>2024-03-11</DataOperacji>\r\n"
    "<NazwaPodmiotu>Gamma</NazwaPodmiotu>\r\n"
    "<OpisOperacji>2/1 Storno</OpisOperacji>\r\n"
    "<KwotaOperacji>200</KwotaOperacji>\r\n"
    "<SaldoOperacji>6350.25</SaldoOperacji>\r\n"
    "</WyciagWiersz>\r\n"
    "<WyciagCtrl>\r\n"
    "<LiczbaWierszy>3</LiczbaWierszy>\r\n"
    "<SumaObciazen>-49.75</SumaObciazen>\r\n"
    "<SumaUznan>1300.5</SumaUznan>\r\n"
    "</WyciagCtrl>\r\n"
    "</JPK>\r\n";

// The list of errors carries this heading even when no error was found, so an empty list is the
// heading alone.
const std::string Naglowek_Listy = "Wykaz błędów znalezionych w pliku danych dla JPK_WB:\r\n";

// The books of the golden file: F/130 with a receipt, a document that does not touch the bank,
// a document with a nameless counterparty and a reversal; jpk.ini and BANK_JPK.TXT in a fresh
// program folder.
struct Ksiegi_WB {
    // The ASSERT macros leave only this method when they fail, so each caller checks
    // HasFatalFailure() before using the books. The documents are saved first, because Naglowek
    // updates rows that must already exist.
    void Przygotuj()
    {
        tests::Ustaw_Dziennik(k, {"F", "130", "Z"});
        ASSERT_EQ(tests::Zapisz(k, tests::Dokument(1, {{"1000.50", "130", "201/00001"}}, "", 1)).wynik, R::Zapisany);
        // The save refuses a financial journal's document that does not touch its account.
        tests::Dodaj_Dokument(k, {"F", "130", 1, 2, 4, {{"70.00", "401", "700"}}});
        // Account 130 stands on both sides of this document: 200.00 in and 50.25 out. The file
        // shows one row with the net 149.75, while the control sums take the two amounts
        // separately.
        ASSERT_EQ(tests::Zapisz(k, tests::Dokument(1, {{"200.00", "130", "201/00002"}, {"50.25", "401", "130"}}, "", 3))
                      .wynik,
                  R::Zapisany);
        // A reversal: -100.00 on the credit side lowers the debits instead of raising the credits.
        // The net movement is 100 - (-100) = 200.
        ASSERT_EQ(tests::Zapisz(k, tests::Dokument(2, {{"100.00", "130", "201/00001"}, {"-100.00", "401", "130"}}, "", 1))
                      .wynik,
                  R::Zapisany);
        // The texts are chosen for their output: the "&" in a counterparty becomes "i", the angle
        // brackets in the description are escaped, and the empty name of 1/3 turns into "brak
        // nazwy" plus a line in the error list. "Beta" belongs to 1/2 and must not appear.
        Naglowek(1, 1, "2024-03-04", "Alfa & Syn", "Wpłata <zaliczki>");
        Naglowek(1, 2, "2024-03-04", "Beta", "Przeksięgowanie");
        Naglowek(1, 3, "2024-03-05", "", "Opłaty");
        Naglowek(2, 1, "2024-03-11", "Gamma", "Storno");
        folder = tests::fresh_folder("jpk_wb");
        Pisz(folder / "jpk.ini", Jpk_Ini);
        Pisz(folder / "BANK_JPK.TXT", "130=12345678901234567890123456\r\n");
        // The dashes are there to be dropped: the file holds 5250001009. The two name fields below
        // are joined with a single space.
        k.stan.nip = "525-000-10-09";
        k.stan.nzwpe1 = "Gmina Testowa";
        k.stan.nzwpe2 = "Urząd Gminy A&B";
        k.stan.regon = "123456785";
        k.stan.Typ_Dziennika = "F";
    }

    // Sets the date, counterparty and description of one saved document of an F journal. The
    // account is fitted to 25 characters to match the stored key. An update that matches no row
    // changes nothing and raises no error, so the numbers must be those the save gave.
    void Naglowek(int numdok, int numpoz, const char* data, const std::string& k_naz, const std::string& opis,
                  const char* konto = "130")
    {
        k.Wykonaj("update FJ_DOK3 set DOKDAT = ?, K_NAZ = ?, OPIS1 = ? where TYPREJ = 'F' and KONTOW = ? and "
                  "NUMDOK = ? and NUMPOZ = ?",
                  {std::string(data), k_naz, opis, text::fit(konto, 25), std::int64_t(numdok), std::int64_t(numpoz)});
    }

    // Writes the bytes as given, without line end translation, and replaces an existing file. The
    // stream is a temporary, so the file is closed when the call returns.
    static void Pisz(const fs::path& plik, const std::string& bajty) { std::ofstream(plik, std::ios::binary) << bajty; }

    // The run as "&Start JPK_WB" does it on the list read now (the F list unless `inne`); every
    // message answered Ok.
    Eksport_JPK_WB::Wynik Uruchom(std::vector<std::string>* teksty = nullptr, std::vector<std::string>* dzwieki = nullptr,
                                  const std::function<void(Eksport_JPK_WB&)>& przygotuj = {}, bool inne = false)
    {
        // The list is read anew on each run, so journals and accounts that a test added after
        // Przygotuj are taken into account. The 3 is March, the month of the documents.
        if (inne)
            lista.Lista_Dziennikow_Innych(*k.baza);
        else
            lista.Lista_Kont_Wiodacych(*k.baza, 3);
        core::Skrypt_Komunikatow skrypt([](const std::string&) {});
        // More answers are queued than the tests expect messages; what was really shown is checked
        // through `teksty`.
        for (int i = 0; i < 10; ++i)
            skrypt.Ok();
        Eksport_JPK_WB e(k.kontekst, lista, folder);
        // The clock is fixed because both DataWytworzeniaJPK and the file name depend on it.
        // Plik() uses the same day, 2024-04-02, and the two have to be changed together.
        e.Zegar = [] { return QDateTime(QDate(2024, 4, 2), QTime(10, 15, 30)); };
        // Runs after the clock is set and just before the export, so a test can replace any of
        // these settings or hook into the run.
        if (przygotuj)
            przygotuj(e);
        const auto wynik = e.Uruchom();
        // The vectors are assigned, not appended to, so a test may pass the same ones to several
        // runs and sees the last run alone.
        if (teksty)
            *teksty = skrypt.Teksty();
        if (dzwieki)
            *dzwieki = skrypt.Dzwieki();
        return wynik;
    }

    // The bank account 131 with positions 01 and 02 and their journals.
    void Dodaj_131()
    {
        k.Wykonaj("insert into FJ_ZPLK (KONTO, NAZWA, POZIOM, RODZAJ, NUMUKL, REJFIN) "
                  "values ('131', 'Rachunki pomocnicze', '1', 'B', 1, 'A')");
        k.Wykonaj("insert into FJ_DKSI (TYPR, KONR, NAZW, BLOK) values ('F', '131/01', 'Pomocniczy', 'N')");
        k.Wykonaj("insert into FJ_DKSI (TYPR, KONR, NAZW, BLOK) values ('F', '131/02', 'Walutowy', 'N')");
        // Comes after the inserts, so that the account checks are opened with 131 already in the
        // chart before a document is saved on 131/01.
        ASSERT_TRUE(k.sprawdzanie.Otworz_Zapytania(*k.baza));
    }

    // The program writes this list in Windows-1250; decoding it lets the tests compare it with
    // UTF-8 literals.
    std::string Bledy() const { return text::decode(Czytaj(folder / "JPK_WB.TXT"), text::CodePage::Windows1250); }
    // Builds the expected path with the program's own naming function. A slash in the account
    // becomes an underscore, as in JPK_WB_2024-04-02_131_01.XML for 131/01.
    fs::path Plik(const char* konto = "130") const
    {
        return folder / "JPK" / registration::Nazwa_Pliku_JPK_WB(QDate(2024, 4, 2), konto);
    }

    tests::Ksiegi k{"fixture_jpk_wb.sql"};
    registration::Lista_Dziennikow lista;
    fs::path folder;
};

// Does nothing when the schema is not available, so the remaining checks of a test still count on
// a machine without it. `opis` names the case in a failure.
void Waliduj(const fs::path& plik, const std::string& opis = {})
{
    if (!Jest_Schemat())
        return;
    const auto [kod, wynik] = Sprawdz_Schemat(plik);
    EXPECT_EQ(kod, 0) << opis << "\n" << wynik;
}

TEST(JpkWbRun, GoldenFile)
{
    Ksiegi_WB b;
    b.Przygotuj();
    ASSERT_FALSE(HasFatalFailure());
    std::vector<std::string> teksty, dzwieki;
    ASSERT_EQ(b.Uruchom(&teksty, &dzwieki), Eksport_JPK_WB::Wynik::Zapisany);
    EXPECT_EQ(Pliki(b.folder / "JPK"), std::vector<std::string>{"JPK_WB_2024-04-02_130.XML"});
    const std::string xml = Czytaj(b.Plik());
    EXPECT_EQ(xml, Wzorzec);
    // One error line is expected, for the nameless counterparty of 1/3. An error line of this sort
    // does not stop the file from being written.
    EXPECT_EQ(Czytaj(b.folder / "JPK_WB.TXT"),
              text::encode(Naglowek_Listy + "Brak nazwy Podmiotu/Kontrahenta 130 1/3\r\n", text::CodePage::Windows1250));
    EXPECT_EQ(teksty, std::vector<std::string>{"Uwaga, w katalogu programu księgowego : [" + b.folder.string() +
                                               "/JPK/]\rpowstał plik typu JPK o nazwie :\r"
                                               "[JPK_WB_2024-04-02_130.XML]\rStruktura nr 2\r"
                                               "zaznacz pole [Pokaż błędy JPK_WB], celem zobaczenia błędów"});
    EXPECT_EQ(dzwieki, std::vector<std::string>{"notify.wav"});
    // The journal context stays on the last bank account of the list.
    EXPECT_EQ(b.k.stan.Konto_Biezace.str(), text::pad("130", 25));

    // The form values of jpk.ini are for the VAT files: the file stays the same.
    std::string ini = Jpk_Ini;
    // Both replaced entries are 8 characters long, "warfor=1" and "celzlo=1". The second run goes
    // to the same folder and has to overwrite the first file with identical bytes.
    ini.replace(ini.find("warfor=1"), 8, "warfor=4");
    ini.replace(ini.find("celzlo=1"), 8, "celzlo=2");
    Ksiegi_WB::Pisz(b.folder / "jpk.ini", ini);
    ASSERT_EQ(b.Uruchom(), Eksport_JPK_WB::Wynik::Zapisany);
    EXPECT_EQ(Czytaj(b.Plik()), Wzorzec);

    // The skip comes after the byte comparison, so without the schema only the validation and the
    // reading back are left out.
    if (!Jest_Schemat())
        GTEST_SKIP() << "no schema folder " << (tests::shared_dir() / "schemas").string();
    Waliduj(b.Plik());
    EXPECT_EQ(Odczytaj(b.Plik(), "PelnaNazwa"), "Gmina Testowa Urząd Gminy A&B");
    EXPECT_EQ(Odczytaj(b.Plik(), "OpisOperacji"), "1/1 Wpłata <zaliczki>");
}

TEST(JpkWbRun, AccountsAndFiles)
{
    // One change to the golden books and everything expected after the run. `bledy` is compared as
    // a whole, in order, without the heading; the texts in `sa` need only occur somewhere in the
    // files.
    struct Przypadek {
        const char* opis;
        std::function<void(Ksiegi_WB&)> zmiana;
        std::vector<std::string> pliki;
        std::vector<std::string> bledy;
        std::vector<std::string> sa;  // texts of the files
        Eksport_JPK_WB::Wynik wynik = Eksport_JPK_WB::Wynik::Zapisany;
        // The data faults that only add an error line leave a file the schema refuses.
        bool wazny = true;
    };
    // Adds a second bank account with one document of 300.00 and gives it `numer` as its bank
    // number. It needs books already prepared, since it builds on the chart and the folder. 131/02
    // stays without documents and so earns an error line instead of a file.
    const auto konta_131 = [](Ksiegi_WB& b, const char* numer) {
        b.Dodaj_131();
        tests::Ustaw_Dziennik(b.k, {"F", "131/01", "A"});
        ASSERT_EQ(tests::Zapisz(b.k, tests::Dokument(1, {{"300.00", "131/01", "201/00001"}}, "", 1)).wynik, R::Zapisany);
        b.Naglowek(1, 1, "2024-03-06", "Delta", "Wpływ", "131/01");
        // Replaces the whole file, so the line for 130 has to be repeated, or 130 would get a bank
        // number error as well.
        Ksiegi_WB::Pisz(b.folder / "BANK_JPK.TXT",
             std::string("130=12345678901234567890123456\r\n131/01=") + numer + "\r\n");
    };
    // A bad bank number adds an error line but does not hold back the file: 25 digits are written
    // as they stand, and without BANK_JPK.TXT only "PL" is left. The 25-digit case is still
    // expected to pass the schema, the bare "PL" is not. With no bank account in the chart there
    // is no file, and the error list has its heading only.
    const Przypadek przypadki[] = {
        {"130 and 131/01 with rows, 131/02 without documents",
         [&](Ksiegi_WB& b) { konta_131(b, "98765432109876543210987654"); },
         {"JPK_WB_2024-04-02_130.XML", "JPK_WB_2024-04-02_131_01.XML"},
         {"Brak nazwy Podmiotu/Kontrahenta 130 1/3", "Brak operacji na rachunku dla konta 131/02"},
         {"<NumerRachunku>PL98765432109876543210987654</NumerRachunku>\r\n<Salda>\r\n<SaldoPoczatkowe>0</SaldoPoczatkowe>"
          "\r\n<SaldoKoncowe>300</SaldoKoncowe>",
          "<NumerWiersza>1</NumerWiersza>\r\n<DataOperacji>2024-03-06</DataOperacji>"}},
        {"a chart with 101 only",
         [](Ksiegi_WB& b) { b.k.Wykonaj("update FJ_ZPLK set REJFIN = 'N' where KONTO <> '101'"); },
         {},
         {},
         {},
         Eksport_JPK_WB::Wynik::Brak_Pliku},
        {"the 131/01 number of 25 digits",
         [&](Ksiegi_WB& b) { konta_131(b, "9876543210987654321098765"); },
         {"JPK_WB_2024-04-02_130.XML", "JPK_WB_2024-04-02_131_01.XML"},
         {"Brak nazwy Podmiotu/Kontrahenta 130 1/3", "Błędny rachunek bankowy dla konta 131/01",
          "Brak operacji na rachunku dla konta 131/02"},
         {"<NumerRachunku>PL9876543210987654321098765</NumerRachunku>"}},
        {"no BANK_JPK.TXT",
         [](Ksiegi_WB& b) { fs::remove(b.folder / "BANK_JPK.TXT"); },
         {"JPK_WB_2024-04-02_130.XML"},
         {"Błędny rachunek bankowy dla konta 130", "Brak nazwy Podmiotu/Kontrahenta 130 1/3"},
         {"<NumerRachunku>PL</NumerRachunku>"},
         Eksport_JPK_WB::Wynik::Zapisany,
         false},
        {"a document without its date",
         [](Ksiegi_WB& b) {
             tests::Ustaw_Dziennik(b.k, {"F", "130", "Z"});
             ASSERT_EQ(tests::Zapisz(b.k, tests::Dokument(2, {{"10.00", "130", "201/00001"}}, "", 2)).wynik, R::Zapisany);
             // Naglowek takes the date as text and cannot write null, hence the direct update. The
             // row is kept as number 4, after 2/1, but without its DataOperacji element, which
             // makes the file invalid against the schema.
             b.k.Wykonaj("update FJ_DOK3 set DOKDAT = null, K_NAZ = 'Zeta' where NUMDOK = 2 and NUMPOZ = 2");
         },
         {"JPK_WB_2024-04-02_130.XML"},
         {"Brak nazwy Podmiotu/Kontrahenta 130 1/3", "Brak Daty Operacji 130 2/2"},
         {"<NumerWiersza>4</NumerWiersza>\r\n<NazwaPodmiotu>Zeta</NazwaPodmiotu>"},
         Eksport_JPK_WB::Wynik::Zapisany,
         false},
    };
    for (const auto& p : przypadki) {
        // Each case gets new books and a fresh folder, so the changes of one cannot show up in the
        // next.
        Ksiegi_WB b;
        b.Przygotuj();
        ASSERT_FALSE(HasFatalFailure()) << p.opis;
        p.zmiana(b);
        // A failed ASSERT inside `zmiana` returns from the lambda alone; this check ends the whole
        // test, because the later expectations would mean nothing.
        if (HasFatalFailure())
            return;
        std::vector<std::string> teksty, dzwieki;
        EXPECT_EQ(b.Uruchom(&teksty, &dzwieki), p.wynik) << p.opis;
        EXPECT_EQ(Pliki(b.folder / "JPK"), p.pliki) << p.opis;
        std::string bledy = Naglowek_Listy;
        for (const auto& l : p.bledy)
            bledy += l + "\r\n";
        EXPECT_EQ(b.Bledy(), bledy) << p.opis;
        // The texts of all files are joined, so an expected fragment may come from any of them;
        // which files exist has been checked just above.
        std::string wszystko;
        for (const auto& n : p.pliki) {
            wszystko += Czytaj(b.folder / "JPK" / n);
            if (p.wazny)
                Waliduj(b.folder / "JPK" / n, p.opis);
        }
        for (const auto& s : p.sa)
            EXPECT_NE(wszystko.find(s), std::string::npos) << p.opis << ": " << s;
        // A run without files shows this single message and plays no sound. The comparison of the
        // whole vector also rules out any further message.
        if (p.pliki.empty()) {
            EXPECT_EQ(teksty, std::vector<std::string>{"Uwaga, nie powstał żaden plik typu JPK_WB ...\r"
                                                       "zaznacz pole [Pokaż błędy JPK_WB], celem zobaczenia błędów"})
                << p.opis;
            EXPECT_TRUE(dzwieki.empty()) << p.opis;
        }
        // The absent bank number file is reported to the user in one message, besides the error
        // line for the account.
        if (!fs::exists(b.folder / "BANK_JPK.TXT"))
            EXPECT_EQ(std::count(teksty.begin(), teksty.end(),
                                 std::string(registration::Komunikat_Brak_Pliku_Kont_Bankowych)),
                      1)
                << p.opis;
    }
}

TEST(JpkWbRun, OtherListsAndASecondRun)
{
    {
        // An "other" journal led by an account of 13 has no receipts or payments of a bank.
        Ksiegi_WB b;
        b.Przygotuj();
        ASSERT_FALSE(HasFatalFailure());
        b.k.Wykonaj("insert into FJ_DKSI (TYPR, KONR, NAZW, BLOK) values ('I', '130', 'Inny bankowy', 'N')");
        tests::Dodaj_Dokument(b.k, {"I", "130", 1, 0, 6, {{"20.00", "130", "201/00001"}}});
        b.k.stan.Typ_Dziennika = "I";
        // The last argument makes Uruchom read the list of other journals instead of the F list.
        // The account has a document in journal I, yet it is reported as having no operations.
        EXPECT_EQ(b.Uruchom(nullptr, nullptr, {}, true), Eksport_JPK_WB::Wynik::Brak_Pliku);
        EXPECT_EQ(Pliki(b.folder / "JPK"), std::vector<std::string>{});
        EXPECT_EQ(b.Bledy(), Naglowek_Listy + "Brak operacji na rachunku dla konta 130\r\n");
    }
    {
        Ksiegi_WB b;
        b.Przygotuj();
        ASSERT_FALSE(HasFatalFailure());
        ASSERT_EQ(b.Uruchom(), Eksport_JPK_WB::Wynik::Zapisany);
        // Selects the journal again before saving, so that the new document lands in F/130.
        tests::Ustaw_Dziennik(b.k, {"F", "130", "Z"});
        ASSERT_EQ(tests::Zapisz(b.k, tests::Dokument(3, {{"9.99", "130", "201/00001"}}, "", 1)).wynik, R::Zapisany);
        b.Naglowek(3, 1, "2024-03-20", "Omega", "Dopłata");
        // The fixed clock gives the second file the same name, so it must replace the first one
        // instead of standing beside it.
        ASSERT_EQ(b.Uruchom(), Eksport_JPK_WB::Wynik::Zapisany);
        EXPECT_EQ(Pliki(b.folder / "JPK"), std::vector<std::string>{"JPK_WB_2024-04-02_130.XML"});
        const std::string xml = Czytaj(b.Plik());
        // The new document becomes row 4, and the balance continues from the golden file's closing
        // one: 6350.25 + 9.99 = 6360.24.
        EXPECT_NE(xml.find("<NumerWiersza>4</NumerWiersza>\r\n<DataOperacji>2024-03-20</DataOperacji>\r\n"
                           "<NazwaPodmiotu>Omega</NazwaPodmiotu>\r\n<OpisOperacji>3/1 Dopłata</OpisOperacji>\r\n"
                           "<KwotaOperacji>9.99</KwotaOperacji>\r\n<SaldoOperacji>6360.24</SaldoOperacji>"),
                  std::string::npos);
        // The error list is written anew by each run; if it were appended to, the heading and the
        // line for 1/3 would appear twice.
        EXPECT_EQ(b.Bledy(), Naglowek_Listy + "Brak nazwy Podmiotu/Kontrahenta 130 1/3\r\n");
        Waliduj(b.Plik());
    }
}

TEST(JpkWbRun, FailuresLeaveNoFileOfTheRun)
{
    Ksiegi_WB b;
    b.Przygotuj();
    ASSERT_FALSE(HasFatalFailure());
    // Gives the run further accounts after 130, so that it can fail when 130 has already been
    // handled.
    b.Dodaj_131();
    fs::create_directories(b.folder / "JPK");
    // Stands for the file of an earlier run. It has the very name the new run would use, so the
    // test can tell whether a failed run touched it.
    Ksiegi_WB::Pisz(b.Plik(), "earlier");
    std::vector<std::string> teksty, dzwieki;
    EXPECT_EQ(b.Uruchom(&teksty, &dzwieki,
                        [](Eksport_JPK_WB& e) {
                            // Throws when the run reaches 131/01. By then 130 has been dealt with,
                            // and its result must neither replace the earlier file nor remain
                            // under another name in the folder.
                            e.Przed_Kontem = [](std::string_view konto) {
                                if (konto == "131/01")
                                    throw platform::db::DbError(platform::db::ErrorKind::Other, "read failed");
                            };
                        }),
              Eksport_JPK_WB::Wynik::Blad);
    EXPECT_EQ(Czytaj(b.Plik()), "earlier");
    EXPECT_EQ(Pliki(b.folder / "JPK"), std::vector<std::string>{"JPK_WB_2024-04-02_130.XML"});
    ASSERT_EQ(teksty.size(), 1u);
    EXPECT_NE(teksty[0].find("read failed"), std::string::npos) << teksty[0];
    EXPECT_TRUE(dzwieki.empty());

    // A plain file where the folder JPK belongs.
    fs::remove_all(b.folder / "JPK");
    Ksiegi_WB::Pisz(b.folder / "JPK", "not a folder");
    // The folder cannot be made where a plain file of that name exists. The run has to end in
    // Blad, name the path in its one message and leave the plain file as it was.
    EXPECT_EQ(b.Uruchom(&teksty, &dzwieki), Eksport_JPK_WB::Wynik::Blad);
    ASSERT_EQ(teksty.size(), 1u);
    EXPECT_NE(teksty[0].find((b.folder / "JPK").string()), std::string::npos) << teksty[0];
    EXPECT_TRUE(dzwieki.empty());
    EXPECT_EQ(Czytaj(b.folder / "JPK"), "not a folder");
}

TEST(JpkWbRun, CurrencyDocumentsCountInZloty)
{
    // Amounts are converted and rounded line by line. 100.00 at 4,5 is 450, and 1300.5 + 450 =
    // 1750.5. 33.33 at 4,2345 is 141.135885, rounded to 141.14; two lines make 282.28 and the sum
    // 1582.78. Converting the total of 66.66 instead would give 282.27 and end in 1582.77.
    struct Przypadek {
        const char* opis;
        const char* kurs;
        std::vector<tests::Linia_Dokumentu> linie;
        const char* uznania;  // SumaUznan with the golden documents' 1300.50
    } przypadki[] = {
        {"100.00 at 4,5", "4,5", {{"100.00", "130", "201/00001"}}, "1750.5"},
        {"two lines of 33.33 at 4,2345", "4,2345", {{"33.33", "130", "201/00001"}, {"33.33", "130", "201/00002"}},
         "1582.78"},
    };
    for (const auto& p : przypadki) {
        Ksiegi_WB b;
        b.Przygotuj();
        ASSERT_FALSE(HasFatalFailure());
        tests::Dodaj_Dokument(b.k, {"F", "130", 5, 1, 12, p.linie, tests::Opis_Walutowy(p.kurs), "WB", "", "Waluta",
                                    "Kontrahent"});
        ASSERT_EQ(b.Uruchom(), Eksport_JPK_WB::Wynik::Zapisany) << p.opis;
        const std::string xml = Czytaj(b.Plik());
        EXPECT_NE(xml.find(std::string("<SumaUznan>") + p.uznania + "</SumaUznan>"), std::string::npos)
            << p.opis << "\n" << xml;
        Waliduj(b.Plik(), p.opis);
    }
    Ksiegi_WB b;
    b.Przygotuj();
    ASSERT_FALSE(HasFatalFailure());
    // The rate has a letter after the digits. It is refused as a whole, not read as 4,5 up to the
    // letter.
    tests::Dodaj_Dokument(b.k, {"F", "130", 5, 1, 12, {{"100.00", "130", "201/00001"}}, tests::Opis_Walutowy("4,5x")});
    std::vector<std::string> teksty, dzwieki;
    EXPECT_EQ(b.Uruchom(&teksty, &dzwieki), Eksport_JPK_WB::Wynik::Blad);
    // The message names the month, the journal type, the document's two numbers and the rate as
    // typed, so the user can find the document.
    EXPECT_EQ(teksty, std::vector<std::string>{registration::Komunikat_Zlego_Kursu(3, "F", 5, 1, "4,5x")});
    EXPECT_TRUE(dzwieki.empty());
    // One unreadable rate stops the whole run, even though the other documents of 130 are in
    // order.
    EXPECT_EQ(Pliki(b.folder / "JPK"), std::vector<std::string>{});
}

TEST(JpkWbRun, EscapingAndOptionalElements)
{
    // `sa` is checked in the raw bytes. Where `element` is given and the schema folder is present,
    // the value is also read back through libxml2, which shows that the escaping undoes itself. An
    // empty `element` marks the cases where an element is expected to be left out.
    struct Przypadek {
        const char* opis;
        std::function<void(Ksiegi_WB&)> zmiana;
        std::string sa;       // in the file
        std::string element;  // read back by libxml2...
        std::string czytane;  // ...as this
    };
    // Rewrites jpk.ini with one entry exchanged. `z` must occur in Jpk_Ini, or replace() throws.
    const auto ini = [](Ksiegi_WB& b, const std::string& z, const std::string& na) {
        std::string s = Jpk_Ini;
        s.replace(s.find(z), z.size(), na);
        Ksiegi_WB::Pisz(b.folder / "jpk.ini", s);
    };
    // Two kinds of treatment meet here: company data and address keep their "&" as an entity,
    // while a counterparty's "&" becomes "i". A line feed turns into a space and a control
    // character into "?". The literal "Al\x01" "fa" is split because the letters f and a would
    // otherwise be read as further hex digits.
    const Przypadek przypadki[] = {
        {"NZWPE2 with markup", [](Ksiegi_WB& b) { b.k.stan.nzwpe2 = "A&B <Sp. z o.o.> \"X\""; },
         "<def:PelnaNazwa>Gmina Testowa A&amp;B &lt;Sp. z o.o.&gt; &quot;X&quot;</def:PelnaNazwa>\r\n", "PelnaNazwa",
         "Gmina Testowa A&B <Sp. z o.o.> \"X\""},
        {"a street with &", [&](Ksiegi_WB& b) { ini(b, "ulica=Polna", "ulica=Al. 3 Maja & Syn"); },
         "<def:Ulica>Al. 3 Maja &amp; Syn</def:Ulica>\r\n", "Ulica", "Al. 3 Maja & Syn"},
        {"a line feed in OPIS1", [](Ksiegi_WB& b) { b.Naglowek(1, 1, "2024-03-04", "Alfa", "Wpłata\nzaliczki"); },
         "<OpisOperacji>1/1 Wpłata zaliczki</OpisOperacji>\r\n", "OpisOperacji", "1/1 Wpłata zaliczki"},
        {"a control character in K_NAZ", [](Ksiegi_WB& b) { b.Naglowek(1, 1, "2024-03-04", "Al\x01" "fa", "W"); },
         "<NazwaPodmiotu>Al?fa</NazwaPodmiotu>\r\n", "NazwaPodmiotu", "Al?fa"},
        {"K_NAZ A&B", [](Ksiegi_WB& b) { b.Naglowek(1, 1, "2024-03-04", "A&B", "W"); },
         "<NazwaPodmiotu>AiB</NazwaPodmiotu>\r\n", "NazwaPodmiotu", "AiB"},
        {"an empty REGON", [](Ksiegi_WB& b) { b.k.stan.regon = ""; },
         "</def:PelnaNazwa>\r\n</IdentyfikatorPodmiotu>\r\n", "", ""},
        {"an empty street", [&](Ksiegi_WB& b) { ini(b, "ulica=Polna", "ulica="); },
         "<def:Gmina>Testowa</def:Gmina>\r\n<def:NrDomu>5</def:NrDomu>\r\n", "", ""},
    };
    for (const auto& p : przypadki) {
        Ksiegi_WB b;
        b.Przygotuj();
        ASSERT_FALSE(HasFatalFailure());
        p.zmiana(b);
        ASSERT_EQ(b.Uruchom(), Eksport_JPK_WB::Wynik::Zapisany) << p.opis;
        const std::string xml = Czytaj(b.Plik());
        EXPECT_NE(xml.find(p.sa), std::string::npos) << p.opis << "\n" << xml;
        Waliduj(b.Plik(), p.opis);
        if (!p.element.empty() && Jest_Schemat())
            EXPECT_EQ(Odczytaj(b.Plik(), p.element), p.czytane) << p.opis;
    }
}

}  // namespace

// A seeded year posted through the save, its bank statement files for months 1 to 12: every file
// valid, each file's running balance ending on its closing balance, the control sums matching the
// rows, and the balances chained month to month and equal to the turnovers' balance of the account.
namespace wb_rok {

// The leaf elements of a file in document order (the file has no mixed content).
std::vector<std::pair<std::string, std::string>> Liscie(const std::string& xml)
{
    // Matches an opening tag, text without "<" and then "</". A container is passed over, since
    // its text is followed by another opening tag. The prefix is left out of the captured name, so
    // def:NIP comes back as NIP. Entities in the text are not decoded, which does not matter for
    // the amounts read here.
    static const std::regex lisc(R"(<(?:[A-Za-z]+:)?([A-Za-z]+)(?: [^>]*)?>([^<]*)</)");
    std::vector<std::pair<std::string, std::string>> w;
    for (auto it = std::sregex_iterator(xml.begin(), xml.end(), lisc); it != std::sregex_iterator(); ++it)
        w.emplace_back((*it)[1].str(), (*it)[2].str());
    return w;
}

platform::Money Kwota_Pliku(const std::string& t)
{
    const auto k = platform::Money::parse(t);
    // The function returns a value, so ASSERT cannot be used. An unreadable amount is reported and
    // the test goes on with zero.
    EXPECT_TRUE(k.has_value()) << t;
    return k.value_or(platform::Money());
}

// The account's balance from FJ_OBR at the end of month m (the opening balance and months 1..m).
platform::Money Saldo_Obrotow(platform::db::Database& baza, const std::string& konto, int m)
{
    // `konto` must come padded to 25 characters, as the callers do. An account without a row has a
    // balance of zero.
    platform::db::Transaction tr(baza);
    auto r = tr.query("select * from FJ_OBR where KONTO = ?", {konto});
    platform::Money s;
    if (r.next())
        for (int i = 0; i <= m; ++i) {
            // The column name is SUMOB, the month and a side, 1 for debit and 2 for credit:
            // SUMOB01 is the opening debit, SUMOB31 the debit of March, SUMOB122 the credit of
            // December. With m = 0 only the opening balance is read.
            const std::string c = "SUMOB" + (i == 0 ? std::string("0") : std::to_string(i));
            const auto wn = r[c + "1"], ma = r[c + "2"];
            // A null turnover counts as zero. The balance is debit minus credit, so money in a
            // bank account is positive, as in the files.
            s += (wn.is_null() ? platform::Money() : wn.money()) - (ma.is_null() ? platform::Money() : ma.money());
        }
    return s;
}

}  // namespace wb_rok

TEST(JpkWbRun, SeededYearChainsItsBalances)
{
    // A constant seed makes the year repeatable, and the trace prints it with any failure.
    const std::uint64_t ziarno = 20240917;
    SCOPED_TRACE("seed " + std::to_string(ziarno));
    const bench::Ksiegi_Roku rok(ziarno, 4000);
    const fs::path folder = tests::fresh_folder("wb-rok");
    const fs::path plik = folder / "rok.fdb";
    bench::Utworz_Baze(plik, false, rok);
    auto baza = platform::db::Database::attach(tests::file_params(plik));
    // The opening balance is written before the rebuild of month 0, which carries it into the
    // turnovers, and the documents follow after that. In another order the January opening balance
    // would not be in FJ_OBR when the files are compared with it.
    bench::Zapisz_Bilans_Otwarcia(*baza, rok);
    core::Skrypt_Komunikatow skrypt([](const std::string&) {});
    core::Stan_Wspolny stan;
    stan.Rok_Ksiegowy = bench::Ksiegi_Roku::Rok;
    stan.Miesiac_Ksiegowy = 12;
    stan.Miesiac_Roboczy = 12;
    stan.Obro = "T";
    core::Sprawdzanie_Konta sprawdzanie{stan.Wyniki};
    {
        // The opening balance reaches the turnovers through the ledger's rebuild of month 0.
        ledger::Kontekst_Ksiegi ksiega{*baza, stan, sprawdzanie, [] { return false; }, {}};
        ledger::Kontrola_Obrotow kontrola(ksiega);
        ASSERT_EQ(kontrola.Start(0), ledger::Kontrola_Obrotow::Wynik::Zakonczona);
    }
    {
        bench::Zapis_Programu zapis(*baza, rok, std::chrono::milliseconds(2));
        bench::Zapisz_Dokumenty(zapis, rok.Dokumenty(), rok.Dokumenty().size());
    }
    // The turnovers serve below as the reference for the balances in the files, so the test stops
    // here if they do not agree with the generated year.
    ASSERT_EQ(bench::Niezgodnosci_Obrotow(*baza, rok), std::vector<std::string>{});

    stan.Typ_Dziennika = "F";
    stan.nip = "526-104-08-28";
    stan.nzwpe1 = "Jednostka";
    stan.nzwpe2 = "Testowa";
    registration::Kontekst_Rejestracji k{*baza, stan, sprawdzanie};

    // account -> the balances of the months that have a file
    std::map<std::string, std::map<int, std::pair<platform::Money, platform::Money>>> salda;
    int plikow = 0;
    for (int m = 1; m <= 12; ++m) {
        SCOPED_TRACE("month " + std::to_string(m));
        // Each month gets its own folder: the file name holds the day of creation and the account
        // but not the month, so in one folder the months would overwrite each other.
        const fs::path mf = folder / ("m" + std::to_string(m));
        fs::create_directories(mf);
        Ksiegi_WB::Pisz(mf / "jpk.ini", Jpk_Ini);
        Ksiegi_WB::Pisz(mf / "BANK_JPK.TXT", "130=12345678901234567890123456\r\n131=23456789012345678901234567\r\n");
        // Has to be set before the list and the export are made, as it decides which month they
        // work on.
        stan.Miesiac_Roboczy = m;
        registration::Lista_Dziennikow lista;
        lista.Lista_Kont_Wiodacych(*baza, m);
        for (int i = 0; i < 4; ++i)
            skrypt.Ok();
        Eksport_JPK_WB eksport(k, lista, mf);
        ASSERT_EQ(eksport.Uruchom(), Eksport_JPK_WB::Wynik::Zapisany);
        for (const fs::path& p : eksport.Pliki()) {
            ++plikow;
            Waliduj(p, p.string());
            const std::string nazwa = p.filename().string();
            // Cuts the account out of the name: for JPK_WB_2024-04-02_130.XML the last underscore
            // is at 17 and the length is 25, so 25 - 17 - 5 = 3 characters are taken from 18 on,
            // "130". This works because the accounts of this year have no slash, which would
            // become another underscore.
            const std::string konto = nazwa.substr(nazwa.rfind('_') + 1, nazwa.size() - nazwa.rfind('_') - 5);
            // A row's amount is the document's net movement without its sign: the running balance
            // moves by exactly that amount, one way or the other.
            platform::Money poczatkowe, koncowe, saldo, kwota, suma_obc, suma_uzn;
            // The -1 can never equal the number of rows, so a file without LiczbaWierszy fails the
            // comparison below.
            int wiersze = 0, liczba = -1;
            // Relies on the order of the elements: the opening balance comes before the rows, and
            // within a row KwotaOperacji comes before SaldoOperacji.
            for (const auto& [e, t] : wb_rok::Liscie(Czytaj(p))) {
                if (e == "SaldoPoczatkowe")
                    poczatkowe = saldo = wb_rok::Kwota_Pliku(t);
                else if (e == "SaldoKoncowe")
                    koncowe = wb_rok::Kwota_Pliku(t);
                else if (e == "KwotaOperacji") {
                    kwota = wb_rok::Kwota_Pliku(t);
                    ++wiersze;
                } else if (e == "SaldoOperacji") {
                    const platform::Money nowe = wb_rok::Kwota_Pliku(t);
                    // The direction is not written in the row, so both are accepted here. The
                    // check of the control sums further down would catch a movement that went the
                    // wrong way.
                    EXPECT_TRUE(nowe - saldo == kwota || saldo - nowe == kwota) << nazwa << " row " << wiersze;
                    saldo = nowe;
                } else if (e == "LiczbaWierszy")
                    liczba = std::stoi(t);
                else if (e == "SumaObciazen")
                    suma_obc = wb_rok::Kwota_Pliku(t);
                else if (e == "SumaUznan")
                    suma_uzn = wb_rok::Kwota_Pliku(t);
            }
            EXPECT_GT(wiersze, 0) << nazwa;
            EXPECT_EQ(saldo, koncowe) << nazwa;
            EXPECT_EQ(liczba, wiersze) << nazwa;
            // Ties the control sums to the balances independently of the rows. In the golden file
            // this is 5000 + 1300.5 - (-49.75) = 6350.25.
            EXPECT_EQ(poczatkowe + suma_uzn - suma_obc, koncowe) << nazwa;
            // The opening balance is that of the month before; for January m - 1 is 0, which
            // leaves the year's opening balance alone.
            EXPECT_EQ(poczatkowe, wb_rok::Saldo_Obrotow(*baza, text::pad(konto, 25), m - 1)) << nazwa;
            EXPECT_EQ(koncowe, wb_rok::Saldo_Obrotow(*baza, text::pad(konto, 25), m)) << nazwa;
            salda[konto][m] = {poczatkowe, koncowe};
        }
    }
    // Both bank accounts have rows in most months; a month without rows has no file, so each
    // file opens where the account's previous file closed.
    EXPECT_EQ(salda.size(), 2u);
    // Twelve is the lower bound, because each month's run had to end in Zapisany and so gave at
    // least one file.
    EXPECT_GE(plikow, 12);
    // An account enters the map together with its first month, so the inner map is never empty and
    // std::next(begin()) is valid. The map is ordered by month, which makes std::prev the previous
    // file even when a month in between has none.
    for (const auto& [konto, miesiace] : salda)
        for (auto it = std::next(miesiace.begin()); it != miesiace.end(); ++it)
            EXPECT_EQ(it->second.first, std::prev(it)->second.second) << konto << " month " << it->first;
}
