// The JPK_KR file of a month on an embedded database: the golden file, the schema check, the
// control sums against the file's own trial balance, and the month's variants.
#include "ledger/closing_balance.h"
#include "ledger/jpk_kr.h"
#include "ledger/tform38.h"

#include "core/ini_file.h"
#include "ledger/trial_balance.h"
#include "ledger/turnover_rebuild.h"
#include "ledger_fixture.h"
#include "platform/text/text.h"
#include "registration/turnover_contribution.h"
#include "test_support.h"
#include "layout_guard.h"

#include <QApplication>
#include <QCheckBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QSpinBox>
#include <QTableView>

#include <libxml/parser.h>
#include <libxml/tree.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

namespace ledger_tests {
namespace {

namespace fs = std::filesystem;
namespace text = platform::text;
using ledger::Tworz_JPK_KR;
using ledger::Zestawienie_Obrotow_I_Sald;

// Reads the bytes untranslated, so the CRLF line ends and the Windows-1250 error list reach the
// comparisons as they lie on disk. A file that cannot be opened gives an empty string, not an
// exception.
std::string Czytaj(const fs::path& plik)
{
    std::ifstream we(plik, std::ios::binary);
    std::ostringstream s;
    s << we.rdbuf();
    return s.str();
}

void Zapisz(const fs::path& plik, const std::string& bajty)
{
    std::ofstream wy(plik, std::ios::binary);
    wy << bajty;
}

// xmllint against the JPK_KR (1) schema: exit code and what it said. -1 when the schemas are
// not beside the checkout.
std::pair<int, std::string> Sprawdz_Schemat(const fs::path& plik)
{
    const fs::path schemat = tests::shared_dir() / "schemas" / "JPK_KR_1" / "Schemat_JPK_KR(1)_v1-0.xsd";
    if (tests::shared_dir().empty() || !fs::exists(schemat))
        return {-1, "no schema folder " + (tests::shared_dir() / "schemas").string()};
    QProcess p;
    // xmllint reports its findings on standard error; merging the channels puts them into the
    // returned text, where the variants look for the name of the refused element.
    p.setProcessChannelMode(QProcess::MergedChannels);
    // --nonet keeps xmllint off the network, so whatever the schema imports has to be found
    // locally.
    p.start("xmllint", {"--nonet", "--noout", "--schema", QString::fromStdString(schemat.string()),
                        QString::fromStdString(plik.string())});
    p.waitForFinished(120000);
    return {p.exitCode(), p.readAll().toStdString()};
}

// A March 2024 ledger: the documents posted by Baza_Karty plus ones that the JPK_KR writer has to
// treat specially, namely off-balance accounts, a VAT-only document and texts with characters that
// XML reserves. Start runs the preparation and the writer; Plik and Bledy then find the results in
// folder, which also holds jpk.ini.
class Baza_JPK : public Baza_Karty {
public:
    void SetUp() override
    {
        // The year has to be set before the base set-up, which copies it into FJ_BAZA, stan and
        // the dates of the documents it posts.
        rok = 24;
        Baza_Karty::SetUp();
        // An ASSERT in the base set-up returns from that function alone, so the failure is tested
        // here before more is built on a half-filled database.
        if (HasFatalFailure())
            return;
        Wykonaj(*baza, "update FJ_ZPLK set NAZWA = ? where KONTO = '401'", {std::string("Zużycie materiałów & energii")});
        Konto("975", "Zobowiązania warunkowe", "P");
        Konto("976", "Zabezpieczenia", "P");
        using R = registration::Wynik_Zapisu;
        // The same 40.00 transfer is posted in the report of account 101 and in that of account
        // 130, so the control sums must not count it twice.
        ASSERT_EQ(Zaksieguj(3, "F", "101", 2, 1, {{"40.00", "130", "101"}}).wynik, R::Zapisany);
        ASSERT_EQ(Zaksieguj(3, "F", "130", 2, 1, {{"40.00", "130", "101"}}).wynik, R::Zapisany);
        ASSERT_EQ(Zaksieguj(3, "Z", ".", 3, 0, {{"70.00", "975", "976"}}).wynik, R::Zapisany);
        // A document of a single VAT line.
        Wykonaj(*baza,
                "insert into FJ_DOK3 (TYPREJ, KONTOW, NUMDOK, NUMPOZ, DATDOK, DOKTYP, DOKNUM, DOKDAT, OPIS1, KTO, "
                "NUMEWI) values ('S', ?, 2, 0, 6, 'FV', 'S/2/2024', '2024-03-06', 'VAT', 'Jan Nowak', 0)",
                {text::fit(".", 25)});
        // The insert gives NUMEWI as 0, so the number the row carries is read back before the VAT
        // line is attached to it.
        const std::int64_t numewi = Liczba(*baza, "select NUMEWI from FJ_DOK3 where TYPREJ = 'S' and NUMDOK = 2");
        Wykonaj(*baza, "insert into FJ_ZAP3 (NUMEWI, NUMPOZ, STRONA, KONTO, KWOTA, KWORO) values (?, 1, 'V', ?, 23, 0)",
                {numewi, text::fit("300/01", 25)});
        // Document Z 2 is the one the later tests keep returning to: it has the foreign-currency
        // rate, and they blank its number, alter its description or spoil its rate.
        Wykonaj(*baza,
                "update FJ_DOK3 set DOKNUM = 'FV 2/2024', DATDOK = 5, DOKDAT = '2024-03-05', OPIS1 = ?, KTO = '' "
                "where TYPREJ = 'Z' and NUMDOK = 2",
                {std::string("Faktura <EUR> & \"usługi\"")});
        stan.nip = "526-104-08-28";
        stan.nzwpe1 = "Gmina Testowa";
        stan.nzwpe2 = "Urząd Gminy";
        stan.regon = "012345678";
        folder = tests::fresh_folder("jpk");
        Ini({});
        // The account check reads the chart as it now stands, as the window's activation does.
        sprawdzanie.Otworz_Zapytania(*baza);
        skrypt.Wyczysc_Pokazane();
    }

    // jpk.ini of the fixture with some keys changed.
    void Ini(const std::map<std::string, std::string>& zmiany)
    {
        // The whole file is written anew from these defaults, so changes from an earlier call do
        // not carry over. A key in zmiany replaces its default, and one not listed here is added.
        std::map<std::string, std::string> k = {{"warfor", "1"},     {"celzlo", "1"},         {"kodurz", "1471"},
                                                {"wojewo", "mazowieckie"}, {"powiat", "warszawski"},
                                                {"gmina", "Warszawa"}, {"miejsc", "Warszawa"}, {"poczta", "Warszawa"},
                                                {"ulica", "Polna"},  {"nrdomu", "1"},          {"kodpocz", "00-001"}};
        for (const auto& [klucz, wartosc] : zmiany)
            k[klucz] = wartosc;
        std::string ini = "[JPK]\n";
        for (const auto& [klucz, wartosc] : k)
            ini += klucz + "=" + wartosc + "\n";
        Zapisz(folder / "jpk.ini", ini);
    }

    // The clock is fixed because the date goes into the file name and the golden comparison is
    // byte for byte. Plik() repeats the same date, so the two must be changed together.
    Tworz_JPK_KR Pisarz()
    {
        Tworz_JPK_KR p(*kontekst, folder);
        p.Zegar = [] { return QDateTime(QDate(2024, 4, 2), QTime(10, 15, 0)); };
        return p;
    }

    // "&Start JPK_KR" without the window: the preparation, then the writer.
    Tworz_JPK_KR::Wynik Start(Tworz_JPK_KR* pisarz = nullptr)
    {
        Zestawienie_Obrotow_I_Sald z(*kontekst);
        // A preparation that does not end in Policzony is returned as Blad as well, so the result
        // alone does not tell which stage failed; the failure tests look at the message for that.
        if (z.Przygotuj_JPK_KR(stan.Miesiac_Ksiegowy) != Zestawienie_Obrotow_I_Sald::Wynik::Policzony)
            return Tworz_JPK_KR::Wynik::Blad;
        Tworz_JPK_KR wlasny = Pisarz();
        return (pisarz ? *pisarz : wlasny).Zapisz(z.Tabela());
    }

    fs::path Plik() const { return folder / "JPK" / "JPK_KR_2024-04-02.XML"; }
    std::string Bledy() const
    {
        return text::decode(Czytaj(folder / "JPK_KR.TXT"), text::CodePage::Windows1250);
    }

    fs::path folder;
};

const std::string Komunikat_Koncowy_Dla(const fs::path& folder, const std::string& plik)
{
    return "Uwaga, w katalogu programu księgowego : [" + folder.string() + "/JPK/]\r" +
           "powstał plik typu JPK o nazwie :\r[" + plik + "]\rStruktura nr 1\r" +
           "zaznacz pole [Pokaż błędy JPK_KR], celem zobaczenia błędów";
}

// The values of the elements of that name, in file order.
std::vector<std::string> Wartosci(const std::string& xml, const char* element)
{
    std::vector<std::string> w;
    xmlDocPtr doc = xmlReadMemory(xml.data(), int(xml.size()), "jpk.xml", nullptr, XML_PARSE_NONET);
    if (!doc) {
        ADD_FAILURE() << "not well-formed";
        return w;
    }
    // Siblings are walked in a loop and children by recursion, with the node handled before its
    // children, which yields file order. libxml2 keeps the namespace prefix out of name, so a def:
    // element has to be asked for by its local name.
    std::function<void(xmlNode*)> idz = [&](xmlNode* n) {
        for (; n; n = n->next) {
            if (n->type == XML_ELEMENT_NODE && std::string(reinterpret_cast<const char*>(n->name)) == element) {
                // xmlNodeGetContent returns a newly allocated string with the entities resolved,
                // so it is copied into the vector and then released with xmlFree.
                xmlChar* t = xmlNodeGetContent(n);
                w.emplace_back(reinterpret_cast<const char*>(t));
                xmlFree(t);
            }
            idz(n->children);
        }
    };
    idz(xmlDocGetRootElement(doc));
    xmlFreeDoc(doc);
    return w;
}

platform::Money Suma(const std::vector<std::string>& kwoty)
{
    platform::Money s;
    for (const std::string& k : kwoty)
        s += platform::Money::from_text(k);
    return s;
}

TEST_F(Baza_JPK, StartWritesTheGoldenFile)
{
    skrypt.Ok();
    ASSERT_EQ(Start(), Tworz_JPK_KR::Wynik::Zapisany);
    const std::string xml = Czytaj(Plik());
    const fs::path wzor = tests::fixture("jpk/JPK_KR_2024-04-02.XML");
    // With MOXU_WRITE_GOLDEN set, the run stores its own output as the golden file and then
    // compares against that, so such a run cannot show a difference from the former content.
    if (std::getenv("MOXU_WRITE_GOLDEN"))
        Zapisz(wzor, xml);
    EXPECT_EQ(xml, Czytaj(wzor));
    EXPECT_FALSE(xml.starts_with("\xEF\xBB\xBF"));
    EXPECT_TRUE(xml.ends_with("</JPK>\r\n"));
    for (std::size_t i = xml.find('\n'); i != std::string::npos; i = xml.find('\n', i + 1))
        ASSERT_EQ(xml[i - 1], '\r') << "a bare LF at byte " << i;
    EXPECT_EQ(skrypt.Teksty(), std::vector<std::string>{Komunikat_Koncowy_Dla(folder, "JPK_KR_2024-04-02.XML")});
    EXPECT_EQ(skrypt.Dzwieki(), std::vector<std::string>{"notify.wav"});
    // Compared as raw Windows-1250 bytes: B3, EA and F3 are ł, ę and ó. The literal is split after
    // \xea because the d that follows is a hex digit and would be read into the escape.
    EXPECT_EQ(Czytaj(folder / "JPK_KR.TXT"),
              "Wykaz b\xb3\xea" "d\xf3w znalezionych w pliku danych dla JPK_KR:\r\n");
    EXPECT_FALSE(stan.Wyniki.Tryb_Opisu);

    const auto [kod, wynik] = Sprawdz_Schemat(Plik());
    // Without the schema the test ends as skipped, but the checks above have already run and can
    // still fail it.
    if (kod == -1)
        GTEST_SKIP() << wynik;
    EXPECT_EQ(kod, 0) << wynik;
}

TEST_F(Baza_JPK, ControlSumsAgreeWithTheFilesOwnTrialBalance)
{
    skrypt.Ok();
    ASSERT_EQ(Start(), Tworz_JPK_KR::Wynik::Zapisany);
    const std::string xml = Czytaj(Plik());
    using V = std::vector<std::string>;
    EXPECT_EQ(Wartosci(xml, "LpZapisuDziennika").size(), 6u);
    EXPECT_EQ(Wartosci(xml, "LiczbaWierszyDziennika"), V{"6"});
    EXPECT_EQ(Wartosci(xml, "LpZapisu").size(), 8u);
    EXPECT_EQ(Wartosci(xml, "LiczbaWierszyKontoZapisj"), V{"8"});
    // 605.00 adds up as 100.00 at the rate 4,25, which is 425.00, then 80.00, 60.00 and the 40.00
    // transfer taken once. The off-balance 70.00 is not in it.
    const platform::Money razem = platform::Money::from_text("605.00");
    EXPECT_EQ(Suma(Wartosci(xml, "ObrotyWinien")), razem);
    EXPECT_EQ(Suma(Wartosci(xml, "ObrotyMa")), razem);
    EXPECT_EQ(Wartosci(xml, "SumaKwotOperacji"), V{"605"});
    EXPECT_EQ(Wartosci(xml, "SumaWinien"), V{"605"});
    EXPECT_EQ(Wartosci(xml, "SumaMa"), V{"605"});
    EXPECT_EQ(Suma(Wartosci(xml, "DziennikKwotaOperacji")), razem);
    // No off-balance account, no VAT document.
    for (const std::string& k : Wartosci(xml, "KodKonta"))
        EXPECT_FALSE(k.starts_with("97")) << k;
    for (const std::string& d : Wartosci(xml, "OpisDziennika"))
        EXPECT_EQ(d.find("Sprzedaży [2/0]"), std::string::npos);
}

// One change to the golden month and what the run must then give. The change receives the fixture
// because it may edit the database, jpk.ini or stan, and it is applied before Start.
struct Wariant {
    const char* opis;
    std::function<void(Baza_JPK&)> zmiana;
    std::vector<std::string> sa;      // lines of the file
    std::vector<std::string> nie_ma;  // texts not in the file
    std::vector<std::string> bledy;   // lines of the error list after its heading
    int xmllint;
    const char* element = "";         // named by xmllint's refusal
};

TEST_F(Baza_JPK, VariantsOfTheMonth)
{
    // A gap in the required data does not stop the run: the file is still written, the gap goes to
    // the error list and xmllint refuses the file with exit code 3. Blank street and REGON values
    // just drop their elements, and the form values 4 and 2 from jpk.ini still come out as 1 and
    // 1.
    const Wariant warianty[] = {
        {"form values of jpk.ini",
         [](Baza_JPK& b) { b.Ini({{"warfor", "4"}, {"celzlo", "2"}}); },
         {"<WariantFormularza>1</WariantFormularza>\r\n", "<CelZlozenia>1</CelZlozenia>\r\n"},
         {},
         {},
         0},
        {"blank street and REGON",
         [](Baza_JPK& b) {
             b.Ini({{"ulica", "  "}});
             b.stan.regon = " ";
         },
         {"<def:NrDomu>1</def:NrDomu>\r\n"},
         {"def:Ulica", "def:REGON"},
         {},
         0},
        {"a document without its number",
         [](Baza_JPK& b) { Wykonaj(*b.baza, "update FJ_DOK3 set DOKNUM = '' where TYPREJ = 'Z' and NUMDOK = 2"); },
         {"<OpisDziennika>Dziennik Zakupu [2/0]</OpisDziennika>\r\n<RodzajDowodu>FV</RodzajDowodu>\r\n"},
         {"FV 2/2024"},
         {"Brak Numeru Dokumentu w Dzienniku Zakupu [2/0]"},
         3,
         "NrDowoduKsiegowego"},
        {"an account without its chart row",
         [](Baza_JPK& b) {
             // The account is posted first and its chart row removed afterwards, which leaves 5.00
             // of turnover on an account that has no name to give.
             b.Konto("402", "Usługi obce", "B");
             ASSERT_EQ(b.Zaksieguj(3, "Z", ".", 4, 0, {{"5.00", "402", "201/00002"}}).wynik,
                       registration::Wynik_Zapisu::Zapisany);
             Wykonaj(*b.baza, "delete from FJ_ZPLK where KONTO = '402'");
         },
         {"<KodKonta>402</KodKonta>\r\n<OpisKonta></OpisKonta>\r\n"},
         {},
         {"Brak wartości pola OpisKonta dla konta 402"},
         3,
         "OpisKonta"},
        {"a control character in a description",
         [](Baza_JPK& b) {
             // XML 1.0 does not admit the character 01, so a question mark takes its place,
             // without an entry in the error list. The literal is split because the E of EUR is a
             // hex digit and would join the escape.
             Wykonaj(*b.baza, "update FJ_DOK3 set OPIS1 = ? where TYPREJ = 'Z' and NUMDOK = 2",
                     {std::string("Faktura\x01" "EUR")});
         },
         {"<OpisOperacji>Faktura?EUR</OpisOperacji>\r\n"},
         {},
         {},
         0},
    };
    for (const Wariant& w : warianty) {
        SCOPED_TRACE(w.opis);
        // Each variant on a fresh copy of the golden month.
        TearDown();
        SetUp();
        ASSERT_FALSE(HasFatalFailure());
        w.zmiana(*this);
        // An ASSERT inside the variant's lambda leaves the lambda alone, so the loop has to look
        // for the failure itself.
        ASSERT_FALSE(HasFatalFailure());
        skrypt.Ok();
        ASSERT_EQ(Start(), Tworz_JPK_KR::Wynik::Zapisany);
        const std::string xml = Czytaj(Plik());
        for (const std::string& s : w.sa)
            EXPECT_NE(xml.find(s), std::string::npos) << s;
        for (const std::string& s : w.nie_ma)
            EXPECT_EQ(xml.find(s), std::string::npos) << s;
        // The list is built whole and compared for equality, so an unexpected extra error fails
        // the variant too.
        std::string bledy = "Wykaz błędów znalezionych w pliku danych dla JPK_KR:\r\n";
        for (const std::string& b : w.bledy)
            bledy += b + "\r\n";
        EXPECT_EQ(Bledy(), bledy);
        const auto [kod, wynik] = Sprawdz_Schemat(Plik());
        if (kod == -1)
            continue;
        EXPECT_EQ(kod, w.xmllint) << wynik;
        EXPECT_NE(wynik.find(w.element), std::string::npos) << wynik;
    }
}

TEST_F(Baza_JPK, FailuresLeaveTheDaysEarlierFile)
{
    skrypt.Ok();
    ASSERT_EQ(Start(), Tworz_JPK_KR::Wynik::Zapisany);
    const std::string wczesniej = Czytaj(Plik());
    // A rerun would give the same bytes, since data and clock are unchanged. The trailing comment
    // marks the file, and a failed run that rewrote it would lose the mark.
    Zapisz(Plik(), wczesniej + "<!-- earlier -->");
    const std::string znacznik = Czytaj(Plik());
    // After a failed run the JPK folder may hold nothing beside the finished file, so a working
    // file under another name must be gone by then.
    const auto bez_tymczasowych = [&] {
        for (const auto& e : fs::directory_iterator(folder / "JPK"))
            EXPECT_EQ(e.path().filename(), "JPK_KR_2024-04-02.XML") << "left behind: " << e.path();
    };

    // A rate that does not read stops the run.
    Wykonaj(*baza, "update FJ_DOK3 set OPIS2 = ? where TYPREJ = 'Z' and NUMDOK = 2", {Opis_Walutowy("4,2x")});
    skrypt.Wyczysc_Pokazane();
    skrypt.Ok();
    EXPECT_EQ(Start(), Tworz_JPK_KR::Wynik::Blad);
    ASSERT_EQ(skrypt.Teksty().size(), 1u);
    EXPECT_EQ(skrypt.Teksty()[0], registration::Komunikat_Zlego_Kursu(3, "Z", 2, 0, "4,2x"));
    EXPECT_TRUE(skrypt.Dzwieki().empty());
    EXPECT_EQ(Czytaj(Plik()), znacznik);
    bez_tymczasowych();
    Wykonaj(*baza, "update FJ_DOK3 set OPIS2 = ? where TYPREJ = 'Z' and NUMDOK = 2", {Opis_Walutowy("4,25")});

    // A read failure in the second pass over the entry lines.
    {
        // The writer opens the entry lines twice. The first opening gets the real source and the
        // second gets it wrapped in Psujace, so the failure falls in the second reading.
        Tworz_JPK_KR p = Pisarz();
        int przebieg = 0;
        struct Psujace : ledger::Zrodlo_Linii_JPK {
            std::unique_ptr<ledger::Zrodlo_Linii_JPK> z;
            int ile = 0;
            bool Nastepna(ledger::Linia_JPK& l) override
            {
                // The count belongs to this one source: two lines are handed on and the third call
                // throws.
                if (++ile == 3)
                    throw std::runtime_error("read failed");
                return z->Nastepna(l);
            }
        };
        p.Linie = [&](platform::db::Transaction& tr, int m) -> std::unique_ptr<ledger::Zrodlo_Linii_JPK> {
            auto z = std::make_unique<ledger::Linie_JPK_Z_Bazy>(tr, m);
            if (++przebieg < 2)
                return z;
            auto psujace = std::make_unique<Psujace>();
            psujace->z = std::move(z);
            return psujace;
        };
        skrypt.Wyczysc_Pokazane();
        skrypt.Ok();
        EXPECT_EQ(Start(&p), Tworz_JPK_KR::Wynik::Blad);
        // Confirms that the wrapped source came into play; after a single opening the Blad above
        // would have had another cause.
        EXPECT_EQ(przebieg, 2);
        ASSERT_EQ(skrypt.Pokazane().size(), 1u);
        EXPECT_NE(skrypt.Teksty()[0].find("read failed"), std::string::npos) << skrypt.Teksty()[0];
        EXPECT_TRUE(skrypt.Dzwieki().empty());
        EXPECT_EQ(Czytaj(Plik()), znacznik);
        bez_tymczasowych();
    }

    // A month the schema cannot hold: no entries in April.
    stan.Miesiac_Ksiegowy = 4;
    skrypt.Wyczysc_Pokazane();
    skrypt.Ok();
    // A month without entries has its own result, apart from Blad, and its message goes both to
    // the screen and to the error list.
    EXPECT_EQ(Start(), Tworz_JPK_KR::Wynik::Brak_Danych);
    const std::string odmowa = "Brak danych do pliku JPK_KR za Kwiecień 2024 ... plik nie został utworzony ... !!!";
    EXPECT_EQ(skrypt.Teksty(), std::vector<std::string>{odmowa});
    EXPECT_EQ(Bledy(), "Wykaz błędów znalezionych w pliku danych dla JPK_KR:\r\n" + odmowa + "\r\n");
    EXPECT_TRUE(skrypt.Dzwieki().empty());
    EXPECT_EQ(Czytaj(Plik()), znacznik);
    bez_tymczasowych();
    stan.Miesiac_Ksiegowy = 3;

    // A second run the same day replaces the file.
    skrypt.Ok();
    EXPECT_EQ(Start(), Tworz_JPK_KR::Wynik::Zapisany);
    // Equality with the first output shows that the mark is gone and that the failed runs left
    // nothing in the data that alters the file.
    EXPECT_EQ(Czytaj(Plik()), wczesniej);

    // JPK as a plain file.
    fs::remove_all(folder / "JPK");
    // A plain file now stands where the folder should be, so nothing can be written below it, and
    // the message has to give that path.
    Zapisz(folder / "JPK", "x");
    skrypt.Wyczysc_Pokazane();
    skrypt.Ok();
    EXPECT_EQ(Start(), Tworz_JPK_KR::Wynik::Blad);
    ASSERT_EQ(skrypt.Teksty().size(), 1u);
    EXPECT_NE(skrypt.Teksty()[0].find((folder / "JPK").string()), std::string::npos) << skrypt.Teksty()[0];
}

TEST_F(Baza_JPK, TestRunWritesItsOwnFileFromTheRowsAsShown)
{
    skrypt.Ok();
    ASSERT_EQ(Start(), Tworz_JPK_KR::Wynik::Zapisany);
    const std::string prawdziwy = Czytaj(Plik());
    Zestawienie_Obrotow_I_Sald z(*kontekst);
    // The rows come from an ordinary trial balance, not from Przygotuj_JPK_KR, so they include the
    // R A Z E M total and a row for 201 with no description. The test run takes them over as they
    // are, while the real file leaves the total out of its sums.
    ASSERT_EQ(z.Start(ledger::Parametry_Zestawienia{"0", "A", "***", 3}, false),
              Zestawienie_Obrotow_I_Sald::Wynik::Policzony);
    skrypt.Wyczysc_Pokazane();
    skrypt.Ok();
    Tworz_JPK_KR p = Pisarz();
    // The second argument asks for the test run, whose _TEST name leaves the day's real file
    // alone.
    ASSERT_EQ(p.Zapisz(z.Tabela(), true), Tworz_JPK_KR::Wynik::Zapisany);
    EXPECT_EQ(skrypt.Teksty(), std::vector<std::string>{Komunikat_Koncowy_Dla(folder, "JPK_KR_2024-04-02_TEST.XML")});
    const std::string test = Czytaj(folder / "JPK" / "JPK_KR_2024-04-02_TEST.XML");
    EXPECT_NE(test.find("<KodKonta>R A Z E M</KodKonta>\r\n"), std::string::npos);
    EXPECT_NE(test.find("<KodKonta>201</KodKonta>\r\n<OpisKonta></OpisKonta>\r\n<TypKonta>bilansowe</TypKonta>"),
              std::string::npos);
    EXPECT_EQ(Czytaj(Plik()), prawdziwy);
}

// ---- The window -------------------------------------------------------------------------------

class Okno_JPK : public Baza_JPK {
protected:
    // Folder and clock are set before the window is used, so a run writes into the test's folder
    // under the name that Plik() expects. show() is needed because isVisible() is false for the
    // children of a window that is not shown.
    std::unique_ptr<ledger::TForm38> Okno()
    {
        auto o = std::make_unique<ledger::TForm38>(*kontekst);
        o->Folder_Programu = folder;
        o->Zegar = [] { return QDateTime(QDate(2024, 4, 2), QTime(10, 15, 0)); };
        o->show();
        tests::Sprawdz_Uklad_Okna(o);
        return o;
    }
    // Finds a control by object name and type. With T as QWidget a control of whatever kind
    // matches, which suits the tests of visibility and enabling.
    template <class T>
    static T* W(QWidget& okno, const char* nazwa)
    {
        T* w = okno.findChild<T*>(QString::fromUtf8(nazwa));
        EXPECT_NE(w, nullptr) << nazwa;
        return w;
    }
};

TEST_F(Okno_JPK, TheModeShowsAndHidesItsControls)
{
    auto okno = Okno();
    const std::vector<const char*> pliki = {"BitBtn10", "BitBtn11", "CheckBox6", "BitBtn12"};
    const std::vector<const char*> wejscia = {"Edit1", "Edit2", "Edit3", "SpinEdit1", "LabelMiesiaca",
                                              "CheckBox2", "CheckBox1", "CheckBox3"};
    // The steps run in order on one window, each starting from the state the last one left.
    // Unticking is not a return to the opening state: BitBtn12 is visible at first but hidden
    // afterwards.
    struct Stan_Okna {
        const char* opis;
        std::function<void()> krok;
        std::vector<bool> widoczne_pliki;  // in the order of `pliki`
        bool widoczne_wejscia;
    } stany[] = {
        {"open", [] {}, {false, true, false, true}, true},
        {"mode ticked", [&] { W<QCheckBox>(*okno, "CheckBox5")->setChecked(true); }, {true, true, true, true}, false},
        {"mode unticked", [&] { W<QCheckBox>(*okno, "CheckBox5")->setChecked(false); }, {false, true, false, false},
         true},
    };
    for (const auto& s : stany) {
        SCOPED_TRACE(s.opis);
        s.krok();
        for (std::size_t i = 0; i < pliki.size(); ++i)
            EXPECT_EQ(W<QWidget>(*okno, pliki[i])->isVisible(), s.widoczne_pliki[i]) << pliki[i];
        for (const char* n : wejscia)
            EXPECT_EQ(W<QWidget>(*okno, n)->isVisible(), s.widoczne_wejscia) << n;
    }
}

TEST_F(Okno_JPK, StartWritesTheGoldenFileWhateverTheMonthFieldsSaid)
{
    auto okno = Okno();
    auto* bledy = W<QCheckBox>(*okno, "CheckBox6");
    auto* panel = W<QPlainTextEdit>(*okno, "Memo1");
    W<QCheckBox>(*okno, "CheckBox5")->setChecked(true);
    bledy->setChecked(true);
    EXPECT_TRUE(panel->isVisible());
    EXPECT_EQ(panel->toPlainText().toStdString(), "Brak pliku błędów --> JPK_KR.TXT");
    bledy->setChecked(false);
    EXPECT_FALSE(panel->isVisible());

    // A month and a range chosen before the mode was ticked do not reach the file.
    W<QCheckBox>(*okno, "CheckBox5")->setChecked(false);
    W<QSpinBox>(*okno, "SpinEdit1")->setValue(5);
    W<QCheckBox>(*okno, "CheckBox1")->setChecked(true);
    W<QSpinBox>(*okno, "SpinEdit2")->setValue(2);
    W<QSpinBox>(*okno, "SpinEdit3")->setValue(5);
    W<QCheckBox>(*okno, "CheckBox5")->setChecked(true);
    // Shows after the click that the callback ran; otherwise the checks inside it could be passed
    // over without a failure.
    bool sprawdzone = false;
    skrypt.Ok([&] {
        // The final message comes while the run still holds the window.
        for (const char* n : {"BitBtn10", "BitBtn11", "BitBtn12", "CheckBox5", "BitBtn9"})
            EXPECT_FALSE(W<QWidget>(*okno, n)->isEnabled()) << n;
        // Escape and close() both arrive during the run and must have no effect; the window is
        // tested as still visible after the click.
        QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        QApplication::sendEvent(okno.get(), &esc);
        okno->close();
        sprawdzone = true;
    });
    W<QPushButton>(*okno, "BitBtn10")->click();
    EXPECT_TRUE(sprawdzone);
    EXPECT_TRUE(okno->isVisible());
    EXPECT_EQ(Czytaj(Plik()), Czytaj(tests::fixture("jpk/JPK_KR_2024-04-02.XML")));
    EXPECT_EQ(okno->focusWidget(), static_cast<QWidget*>(okno->Siatka()));
    EXPECT_EQ(okno->Zestawienie().Tabela().position(), 0);
    EXPECT_FALSE(stan.Wyniki.Tryb_Opisu);
    EXPECT_TRUE(W<QWidget>(*okno, "BitBtn10")->isEnabled());
    bledy->setChecked(true);
    EXPECT_EQ(panel->toPlainText().toStdString(), "Wykaz błędów znalezionych w pliku danych dla JPK_KR:\n");

    // A failed run leaves the description mode as it was too.
    Wykonaj(*baza, "update FJ_DOK3 set OPIS2 = ? where TYPREJ = 'Z' and NUMDOK = 2", {Opis_Walutowy("4,2x")});
    skrypt.Ok();
    W<QPushButton>(*okno, "BitBtn10")->click();
    EXPECT_FALSE(stan.Wyniki.Tryb_Opisu);
    // The one sound is from the successful run above. The lists were not cleared in between, so
    // the failed run added none.
    EXPECT_EQ(skrypt.Dzwieki(), std::vector<std::string>{"notify.wav"});
}

TEST_F(Okno_JPK, ClosingBalanceButtonWritesWithoutAMessage)
{
    stan.Miesiac_Ksiegowy = 12;
    auto okno = Okno();
    auto* miesiac = W<QSpinBox>(*okno, "SpinEdit1");
    // Computed for November, the month field then set to December: refused.
    miesiac->setValue(11);
    W<QPushButton>(*okno, "BitBtn1")->click();
    miesiac->setValue(12);
    skrypt.Wyczysc_Pokazane();
    skrypt.Ok();
    W<QPushButton>(*okno, "BitBtn12")->click();
    EXPECT_FALSE(fs::exists(folder / "BZBO.TXT"));
    EXPECT_EQ(skrypt.Teksty(), std::vector<std::string>{std::string(ledger::Komunikat_Zlego_Zestawienia_BZBO)});
    // Computed for December, the month field then set to November: written, without a message.
    W<QPushButton>(*okno, "BitBtn1")->click();
    miesiac->setValue(11);
    skrypt.Wyczysc_Pokazane();
    W<QPushButton>(*okno, "BitBtn12")->click();
    EXPECT_TRUE(fs::exists(folder / "BZBO.TXT"));
    EXPECT_TRUE(skrypt.Pokazane().empty());
    EXPECT_EQ(skrypt.Dzwieki(), std::vector<std::string>{"notify.wav"});
    EXPECT_EQ(okno->focusWidget(), static_cast<QWidget*>(okno->Siatka()));
    EXPECT_TRUE(W<QWidget>(*okno, "ProgressBar1")->isHidden());
}

}  // namespace
}  // namespace ledger_tests
