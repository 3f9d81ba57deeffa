// The month export of Sturno's tab "Export/Import" on an embedded database loaded with the test
// books: the five files byte for byte, the months and edges, the refusals that leave an earlier
// export untouched, the one consistent read, and the panel's display.
#include "admin_tool/month_export.h"
#include "admin_tool/month_export_panel.h"
#include "core/exchange_records.h"
#include "core/message_service.h"
#include "platform/text/text.h"
#include "sturno_fixture.h"
#include "test_support.h"

#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace fs = std::filesystem;
namespace db = platform::db;
using admin_tool::Eksport_Miesiaca;
using admin_tool::TMainForm;
using core::Rodzaj_Komunikatu;
using core::Uklad;

namespace tests {
namespace {

// Each test starts from the fixture Eksport, which fills the books through the second connection
// druga, starts the tool and activates its window with this fixed moment as the clock. Most runs
// then go through Eksportuj and are judged by the bytes on disk and the messages recorded in
// skrypt. The clock supplies only the default month, January, and the year 2025, while the books
// themselves are dated 2024. Expected texts with "2025" therefore follow this constant and Pliki,
// not the documents.
const QDateTime Chwila(QDate(2025, 1, 10), QTime(10, 0));

// Returns the whole file as one string for db::run_script. A path that cannot be opened yields an
// empty string, not an exception, so a wrong path shows up only later, as missing tables or rows.
std::string Skrypt_Z(const fs::path& p)
{
    std::ifstream we(p);
    std::ostringstream s;
    s << we.rdbuf();
    return s.str();
}

// Exactly 100 characters, the full width of OPIS1 in the document file, so the field has no
// padding and the next one starts right behind it. In UTF-8 the string is longer than 100 bytes
// because of the Polish letters, so a width counted in bytes would cut it too early.
const std::string Opis1 = "Sprzedaż towarów handlowych według zamówienia nr 12/2024 z dnia 1 marca, dostawa do "
                          "magazynu główneg";
// Also 100 characters: 3 + 92 spaces + 5. The inner spaces and the closing "0EUR$" must keep their
// columns, which a trim or a collapse of spaces would destroy.
const std::string Opis2_Waluty = "4,5" + std::string(92, ' ') + "0EUR$";

// Holds the running tool for one test. Data is written through druga, so the tool's own connection
// sees it only as committed work of somebody else, as it would beside the accounting program.
class Eksport : public Sturno_Wbudowany {
protected:
    void SetUp() override
    {
        // The base class has to run first: druga, used on the next line, comes from it.
        Sturno_Wbudowany::SetUp();
        db::run_script(*druga, Skrypt_Z(source_dir() / "tests" / "registration" / "fixture_books.sql"));
        // This row and the ones below are part of the expected files in the month_export fixtures,
        // which are compared byte for byte. Changing a value here means changing those files and
        // the offsets and counts in the tests too.
        Wykonaj_W(*druga, "update FJ_ROZR set BANK_1 = 'PL61 1090 1014 0000 0712 1981 2874' where KONTO = '201/00001'");
        Wykonaj_W(*druga, "insert into FJ_ZPLK (KONTO, NAZWA, POZIOM, RODZAJ, NUMUKL, REJFIN) "
                          "values ('402', 'Zużycie materiałów', '1', 'B', 12, 'N')");
        // Entry number 7 with every text filled in, a due date, and letters and quotation marks
        // outside ASCII. It becomes the first record of EX03D.TXT.
        Dokument(3, 7, "S", ".", 12, 0, 5, "FV", "FV/12/2024", "2024-03-05", "201/00001", "5250001009",
                 "Przedsiębiorstwo „Żuraw” Łódź", "ul. Źródlana 7", "90-001 Łódź", 14, "2024-03-19", Opis1, Opis2_Waluty);
        // The opposite case: empty contractor fields, a null due date, and the sign ½, which the
        // export's one-byte encoding cannot hold.
        Dokument(3, 12, "F", "101", 3, 2, 28, "KP", "KP/3/2024", "2024-03-28", "", "", "", "", "", 0, "",
                 "Wpłata ½ zaliczki", "");
        // The W line is inserted before the M line on purpose of order: the file is expected to
        // list M first within one NUMPOZ, so the result cannot come from insertion order. The five
        // lines also cover a dropped trailing zero, a null settled part, a zero and a negative
        // amount.
        Zapis(3, 7, 1, "W", "401", "1234.50", "0");
        Zapis(3, 7, 1, "M", "201/00001", "1234.50", "1234.50");
        Zapis(3, 7, 2, "V", "300/01", "230.00", "");
        Zapis(3, 12, 1, "W", "101", "0.00", "0");
        Zapis(3, 12, 1, "M", "130", "-12.34", "0");
        Wykonaj_W(*druga, "insert into FJ_BIL (NUMZAP, KONTO, KWOWN, KWOMA, KWORO, OPIS, TERDAT, NAZWA1, NAZWA2, NAZWA3) "
                          "values (1, '130', 1000.00, 0, 0, 'Bilans Otwarcia 2024', null, 'Rachunek bieżący', '', '')");
        Wykonaj_W(*druga, "insert into FJ_BIL (NUMZAP, KONTO, KWOWN, KWOMA, KWORO, OPIS, TERDAT, NAZWA1, NAZWA2, NAZWA3) "
                          "values (2, '201/00001', 0, 250.75, 100.00, 'Bilans Otwarcia 2024', '2024-02-15', "
                          "'Odbiorca Pierwszy', '', '')");
        // The tool starts only after the books are complete, and the clock is set before
        // FormActivate because the first activation takes the month and year from it. Clearing the
        // messages afterwards removes those of the start, so tests can count from zero.
        dm = Uruchom();
        okno = std::make_unique<TMainForm>(*dm);
        okno->Zegar = [] { return Chwila; };
        okno->FormActivate();
        skrypt.Wyczysc_Pokazane();
    }

    void TearDown() override
    {
        // The window was built on *dm, so it must go before the data module, and both before the
        // base class takes down what they run on.
        okno.reset();
        dm.reset();
        Sturno_Wbudowany::TearDown();
    }

    // A document of month m; an empty date is null.
    void Dokument(int m, int numewi, const char* typrej, const char* kontow, int numdok, int numpoz, int datdok,
                  const char* doktyp, const char* doknum, const char* dokdat, const char* k_kod, const char* k_idn,
                  const char* k_naz, const char* k_ad1, const char* k_ad2, int terdni, const char* terdat,
                  const std::string& opis1, const std::string& opis2)
    {
        // A default db::Param is null, so "" gives a null date. The text columns are different:
        // their "" is stored as an empty string.
        auto data = [](const char* d) { return *d ? db::Param(QDate::fromString(d, Qt::ISODate)) : db::Param(); };
        // The month is part of the table name, FJ_DOK3 for March, and a table name cannot be a
        // statement parameter, so it is joined into the text while the values are bound.
        Wykonaj_W(*druga,
                  "insert into FJ_DOK" + std::to_string(m) +
                      " (TYPREJ, KONTOW, NUMDOK, NUMPOZ, DATDOK, DOKTYP, DOKNUM, DOKDAT, K_KOD, K_IDN, K_NAZ, K_AD1, "
                      "K_AD2, TERDNI, TERDAT, OPIS1, OPIS2, KTO, NUMEWI) values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, "
                      "?, ?, ?, ?, 'Jan Nowak', ?)",
                  {typrej, kontow, numdok, numpoz, datdok, doktyp, doknum, data(dokdat), k_kod, k_idn, k_naz, k_ad1,
                   k_ad2, terdni, data(terdat), opis1, opis2, numewi});
    }

    // An entry line of month m; an empty settled part is null.
    void Zapis(int m, int numewi, int numpoz, const char* strona, const char* konto, const char* kwota,
               const char* kworo)
    {
        // Everything is joined as SQL text here: amounts must be written as number literals with a
        // point, and accounts must hold no apostrophe.
        Wykonaj_W(*druga,
                  "insert into FJ_ZAP" + std::to_string(m) + " (NUMEWI, NUMPOZ, STRONA, KONTO, KWOTA, KWORO) values (" +
                      std::to_string(numewi) + ", " + std::to_string(numpoz) + ", '" + strona + "', '" + konto + "', " +
                      kwota + ", " + (*kworo ? kworo : "null") + ")");
    }

    template <class T>
    T* K(const char* nazwa)
    {
        // Looks the widget up by object name and type. The result is null when either does not
        // match, so check it before use where the widget itself is under test.
        return okno->findChild<T*>(nazwa);
    }

    // "Start Exportu" for month m; true when it ended with its success message.
    bool Eksportuj(int m)
    {
        // The spin box accepts 1 to 12 and would clamp other values, so pass a real month. The
        // click handler is then called directly, and its return value tells success.
        K<QSpinBox>("Edit5")->setValue(m);
        return okno->Eksport().Button5Click();
    }

    // Builds an export only to ask for its paths; nothing is run. The order is fixed and tests
    // index by it: 0 documents, 1 entries, 2 ROZR, 3 BO, 4 ZPLK.
    std::vector<fs::path> Pliki(int m) const { return Eksport_Miesiaca(folder, m, 2025).Pliki(); }

    std::unique_ptr<admin_tool::TMainDm> dm;
    std::unique_ptr<TMainForm> okno;
};

// Gathers ordinary and database errors alike, in the order shown, so a refusal test need not know
// which kind a failure raises.
std::vector<std::string> Bledy(const core::Skrypt_Komunikatow& s)
{
    std::vector<std::string> b;
    for (const auto& k : s.Pokazane())
        if (k.rodzaj == Rodzaj_Komunikatu::Blad || k.rodzaj == Rodzaj_Komunikatu::Blad_Bazy)
            b.push_back(k.tekst);
    return b;
}

bool Jest_Informacja(const core::Skrypt_Komunikatow& s)
{
    for (const auto& k : s.Pokazane())
        if (k.rodzaj == Rodzaj_Komunikatu::Informacja)
            return true;
    return false;
}

// A name starting with a dot marks a temporary file of the export; one left in the folder means
// that a failed run did not clean up.
void Bez_Plikow_Tymczasowych(const fs::path& folder)
{
    for (const auto& e : fs::directory_iterator(folder))
        EXPECT_NE(e.path().filename().string()[0], '.') << "temporary file " << e.path();
}

// ---- The five files ------------------------------------------------------------------------------

TEST_F(Eksport, MarchGivesTheFiveFilesByteForByteAndTheirRecordsReadBack)
{
    ASSERT_TRUE(Eksportuj(3));
    const auto pliki = Pliki(3);
    const std::vector<std::string> nazwy = {"EX03D.TXT", "EX03Z.TXT", "ROZR.TXT", "BO.TXT", "ZPLK.TXT"};
    for (std::size_t i = 0; i < pliki.size(); ++i) {
        EXPECT_EQ(pliki[i], folder / nazwy[i]);
        EXPECT_EQ(Bajty(pliki[i]), Bajty(fixture("month_export/" + nazwy[i]))) << nazwy[i];
    }
    // A few bytes the receiving programs depend on, spelt out.
    const std::string d = Bajty(pliki[0]);
    // Two records of 499 bytes, each 497 of fields plus CR LF. The offsets below are therefore
    // positions in record one, or 499 + position for record two.
    ASSERT_EQ(d.size(), 998u);
    EXPECT_EQ(d.substr(32, 6), "0     ");
    EXPECT_EQ(d.substr(345, 100), Opis2_Waluty);
    EXPECT_EQ(d.substr(445, 6), "0     ");
    // The document's own number, 7, stands unshifted in the last six columns, followed by the line
    // end at 497.
    EXPECT_EQ(d.substr(491, 8), "7     \r\n");
    // A null due date goes out as ten spaces, not as a zero date.
    EXPECT_EQ(d.substr(499 + 235, 10), std::string(10, ' '));
    // The byte b3 is ł in Windows-1250, and ½ has no place there and turns into a question mark.
    // The literal is split after \xb3 because the following "a" is a hex digit and would be read
    // as part of the escape.
    EXPECT_EQ(d.substr(499 + 245, 17), "Wp\xb3" "ata ? zaliczki");
    const std::string z = Bajty(pliki[1]);
    ASSERT_EQ(z.size(), 350u);
    // One 70-byte entry line: NUMEWI in 6 columns as 100000 + 7, NUMPOZ in 4, the side, the
    // account in 25, two amounts of 13, the plain number 7 in 6, then CR LF. The amount 1234.50
    // loses its trailing zero.
    EXPECT_EQ(z.substr(0, 70), "1000071   M201/00001" + std::string(16, ' ') + "1234.5       1234.5       7     \r\n");
    EXPECT_EQ(z.substr(3 * 70 + 36, 13), "-12.34       ");
    EXPECT_EQ(z.substr(4 * 70 + 36, 13), "0            ");
    // Month, day, two-digit year: 31 December of the clock's year 2025, although the books are
    // from 2024.
    EXPECT_EQ(Bajty(pliki[3]).substr(128, 8), "12-31-25");

    ASSERT_EQ(skrypt.Pokazane().size(), 1u);
    EXPECT_EQ(skrypt.Pokazane()[0].rodzaj, Rodzaj_Komunikatu::Informacja);
    EXPECT_EQ(skrypt.Pokazane()[0].tytul, "Sturno");
    EXPECT_EQ(skrypt.Pokazane()[0].tekst,
              "Export Danych za  [Marzec 2025]  zakończony pomyślnie ....\rwyeksportowane pliki znajdują się w "
              "katalogu :\r\r" +
                  (folder / "EX03D.TXT").string() + "\r" + (folder / "EX03Z.TXT").string() + "\r" +
                  (folder / "ROZR.TXT").string() + "\r" + (folder / "BO.TXT").string() + "\r" +
                  (folder / "ZPLK.TXT").string());
    EXPECT_TRUE(skrypt.Dzwieki().empty());

    // W1-2's reader takes every file back: texts cut, the second description unchanged, the empty
    // due date of a document null.
    const auto dok = core::Czytaj_Plik_Wymiany(core::Uklad_Pliku(Uklad::EXD), pliki[0]);
    // Reading back checks that the columns fit the layouts shared with the importing side, which a
    // byte comparison alone would not show.
    ASSERT_EQ(dok.size(), 2u);
    EXPECT_EQ(dok[0].Tekst("K_NAZ"), platform::text::fit("Przedsiębiorstwo „Żuraw” Łódź", 60));
    EXPECT_EQ(dok[0].Tekst("OPIS1"), Opis1);
    EXPECT_EQ(dok[0].Tekst("OPIS2"), Opis2_Waluty);
    EXPECT_EQ(dok[0].Data("TERDAT"), QDate(2024, 3, 19));
    EXPECT_EQ(dok[0].Liczba("NUMEWI2"), 7);
    EXPECT_TRUE(dok[1].Jest_Null("TERDAT"));
    EXPECT_EQ(dok[1].Data("DOKDAT"), QDate(2024, 3, 28));
    const auto zap = core::Czytaj_Plik_Wymiany(core::Uklad_Pliku(Uklad::EXZ), pliki[1]);
    ASSERT_EQ(zap.size(), 5u);
    EXPECT_EQ(zap[3].Kwota("KWOTA"), platform::Money::from_hundredths(-1234));
    EXPECT_TRUE(zap[2].Jest_Null("KWORO"));
    EXPECT_EQ(core::Czytaj_Plik_Wymiany(core::Uklad_Pliku(Uklad::ROZR), pliki[2]).size(), 3u);
    const auto bo = core::Czytaj_Plik_Wymiany(core::Uklad_Pliku(Uklad::BO), pliki[3]);
    ASSERT_EQ(bo.size(), 2u);
    EXPECT_EQ(bo[1].Kwota("KWOMA"), platform::Money::from_hundredths(25075));
    EXPECT_EQ(bo[1].Data("TERDAT"), QDate(2024, 2, 15));
    EXPECT_EQ(core::Czytaj_Plik_Wymiany(core::Uklad_Pliku(Uklad::ZPLK), pliki[4]).size(), 12u);

    // The export changes nothing in the database.
    EXPECT_EQ(Liczba_Z(*druga, "select count(*) from FJ_DOK3"), 2);
    EXPECT_EQ(Liczba_Z(*druga, "select count(*) from FJ_ZAP3"), 5);
}

TEST_F(Eksport, MonthsAndEdges)
{
    Dokument(12, 4, "F", "130", 1, 1, 31, "WB", "WB 12", "2024-12-31", "", "", "", "", "", 0, "", "Wyciąg", "");
    Zapis(12, 4, 1, "W", "130", "10.00", "0");
    Dokument(1, 5, "F", "130", 1, 1, 2, "WB", "WB 1", "2024-01-02", "", "", "", "", "", 0, "", "Wyciąg", "");
    // No document 899999 exists in January, yet the line is expected in the file. The number is
    // the largest that still fits: 100000 + 899999 = 999999, six digits.
    Zapis(1, 899999, 1, "W", "130", "10.00", "0");
    struct Przypadek {
        int miesiac;
        std::size_t dokumenty;
        std::size_t zapisy;
        std::string pierwsze_numewi;  // of the entry file's first line
    };
    const std::vector<Przypadek> przypadki = {
        {7, 0, 0, ""},
        {12, 1, 1, "100004"},
        {1, 1, 1, "999999"},
    };
    for (const auto& p : przypadki) {
        SCOPED_TRACE("month " + std::to_string(p.miesiac));
        // Old files are removed first, so that what is found afterwards was made by this run.
        // Removing a file that does not exist is no error.
        for (const auto& f : Pliki(p.miesiac))
            fs::remove(f);
        ASSERT_TRUE(Eksportuj(p.miesiac));
        const auto pliki = Pliki(p.miesiac);
        EXPECT_EQ(pliki[0].filename(), core::Nazwa_Pliku_EXD(p.miesiac));
        EXPECT_EQ(Bajty(pliki[0]).size(), p.dokumenty * 499);
        EXPECT_EQ(Bajty(pliki[1]).size(), p.zapisy * 70);
        // July has no documents and no entries, so its two files are expected with zero bytes;
        // existence is checked apart from size because an empty month must still produce both.
        EXPECT_TRUE(fs::exists(pliki[0]) && fs::exists(pliki[1]));
        if (!p.pierwsze_numewi.empty())
            EXPECT_EQ(Bajty(pliki[1]).substr(0, 6), p.pierwsze_numewi);
        // The contractors, the opening balance and the chart go out whole with every month.
        EXPECT_EQ(Bajty(pliki[2]), Bajty(fixture("month_export/ROZR.TXT")));
        EXPECT_EQ(Bajty(pliki[3]), Bajty(fixture("month_export/BO.TXT")));
        EXPECT_EQ(Bajty(pliki[4]), Bajty(fixture("month_export/ZPLK.TXT")));
    }
}

// ---- Refusals ------------------------------------------------------------------------------------

TEST_F(Eksport, ARefusalLeavesTheEarlierExportByteIdentical)
{
    const auto pliki = Pliki(3);
    // Writes a recognisable text into each of the five files, to stand for the previous export.
    auto poprzednie = [&] {
        for (const auto& f : pliki) {
            std::ofstream(f, std::ios::binary | std::ios::trunc) << "earlier " << f.filename().string() << "\r\n";
        }
    };
    // Checks that text again in every file but the one the case itself replaced, and that no
    // temporary file remains.
    auto nietkniete = [&](const std::string& pominiety) {
        for (const auto& f : pliki)
            if (f.filename() != pominiety)
                EXPECT_EQ(Bajty(f), "earlier " + f.filename().string() + "\r\n") << f;
        Bez_Plikow_Tymczasowych(folder);
    };
    // Builds the exact refusal for a value wider than its column; the file is named with its full
    // path.
    auto dlugosc = [&](const std::string& tekst, const char* pole, int n, const fs::path& plik) {
        return "Wartość " + tekst + " nie mieści się w polu " + pole + " (" + std::to_string(n) + " znaków) pliku " +
               plik.string() + " ... !!!";
    };
    struct Przypadek {
        std::string nazwa;
        std::function<void()> przygotuj;
        std::function<void()> cofnij;
        std::string komunikat;  // empty: checked by the part it names
        std::string nazwany;    // a text the message must carry
        std::string pominiety;  // a file the case replaces by a folder
    };
    // The length cases each exceed the column by one character: 900000 becomes 1000000, seven for
    // six; 99999999999.99 has 14 for 13; 10000 has five for four. The last two cases fail at the
    // fifth file, so they would expose an export that replaces its files one by one.
    const std::vector<Przypadek> przypadki = {
        {"NUMEWI 900000", [&] { Zapis(3, 900000, 1, "W", "401", "1.00", "0"); },
         [&] { Wykonaj_W(*druga, "delete from FJ_ZAP3 where NUMEWI = 900000"); },
         dlugosc("1000000", "NUMEWI", 6, pliki[1]), "", ""},
        {"KWOWN too long", [&] { Wykonaj_W(*druga, "update FJ_BIL set KWOWN = 99999999999.99 where NUMZAP = 1"); },
         [&] { Wykonaj_W(*druga, "update FJ_BIL set KWOWN = 1000 where NUMZAP = 1"); },
         dlugosc("99999999999.99", "KWOWN", 13, pliki[3]), "", ""},
        {"NUMZAP 10000", [&] { Wykonaj_W(*druga, "update FJ_BIL set NUMZAP = 10000 where NUMZAP = 2"); },
         [&] { Wykonaj_W(*druga, "update FJ_BIL set NUMZAP = 2 where NUMZAP = 10000"); },
         dlugosc("10000", "NUMZAP", 4, pliki[3]), "", ""},
        {"a folder named ZPLK.TXT",
         [&] {
             // The earlier file has to go first, since a folder cannot be created over a file of
             // the same name.
             fs::remove(pliki[4]);
             fs::create_directory(pliki[4]);
         },
         [&] { fs::remove(pliki[4]); }, "", pliki[4].string(), "ZPLK.TXT"},
        {"FJ_ZPLK dropped",
         [&] {
             dm->zamknij();  // the tool's connection keeps its prepared statements on the table
             Wykonaj_W(*druga, "drop table FJ_ZPLK");
         },
         {}, "", "FJ_ZPLK", ""},
    };
    for (const auto& p : przypadki) {
        SCOPED_TRACE(p.nazwa);
        // The earlier files are written before the case is prepared: the folder case removes one
        // of them again, and writing afterwards would hit the folder.
        poprzednie();
        p.przygotuj();
        skrypt.Wyczysc_Pokazane();
        EXPECT_FALSE(Eksportuj(3));
        EXPECT_FALSE(Jest_Informacja(skrypt));
        const auto b = Bledy(skrypt);
        ASSERT_EQ(b.size(), 1u);
        if (!p.komunikat.empty())
            EXPECT_EQ(b[0], p.komunikat);
        if (!p.nazwany.empty())
            EXPECT_NE(b[0].find(p.nazwany), std::string::npos) << b[0];
        nietkniete(p.pominiety);
        if (!p.pominiety.empty())
            EXPECT_TRUE(fs::is_directory(folder / p.pominiety));
        // The dropped table has no undo, so that case must stay last in the list; a case added
        // behind it would run without FJ_ZPLK.
        if (p.cofnij)
            p.cofnij();
    }
}

// ---- One consistent read -------------------------------------------------------------------------

TEST_F(Eksport, TheFiveFilesShowOneCommittedState)
{
    bool dopisane = false;
    // The hook receives the index of the file just queried. Index 0 puts the foreign commit
    // between the document query and the four later ones, so separate reads would pick up the new
    // contractor and entries without their document.
    okno->Eksport().Po_Zapytaniu = [&](std::size_t plik) {
        if (plik != 0 || dopisane)
            return;
        dopisane = true;
        // The accounting program saves a document while the export runs.
        db::Transaction tr(*druga);
        tr.execute("insert into FJ_ROZR (KONTO, IDENT, NAZWA) values ('201/00777', '7777777777', 'Nowy Kontrahent')");
        tr.execute("insert into FJ_DOK3 (TYPREJ, KONTOW, NUMDOK, NUMPOZ, DATDOK, NUMEWI, OPIS1) "
                   "values ('Z', '.', 40, 0, 30, 40, 'Nowy dokument')");
        tr.execute("insert into FJ_ZAP3 (NUMEWI, NUMPOZ, STRONA, KONTO, KWOTA) values (40, 1, 'W', '401', 5.00)");
        tr.execute("insert into FJ_ZAP3 (NUMEWI, NUMPOZ, STRONA, KONTO, KWOTA) values (40, 1, 'M', '201/00777', 5.00)");
        tr.commit();
    };
    ASSERT_TRUE(Eksportuj(3));
    // Without this check the test would also pass if the hook never ran and nothing was written
    // during the export.
    ASSERT_TRUE(dopisane);
    const auto pliki = Pliki(3);
    const std::vector<std::string> nazwy = {"EX03D.TXT", "EX03Z.TXT", "ROZR.TXT", "BO.TXT", "ZPLK.TXT"};
    for (std::size_t i = 0; i < pliki.size(); ++i)
        EXPECT_EQ(Bajty(pliki[i]), Bajty(fixture("month_export/" + nazwy[i]))) << nazwy[i];

    // A second export starts a new read and must now see the commit: 2 + 1 documents, 5 + 2 entry
    // lines, and entry 40 as 100040. This proves that the first run left the rows out because of
    // its snapshot.
    okno->Eksport().Po_Zapytaniu = {};
    ASSERT_TRUE(Eksportuj(3));
    EXPECT_EQ(Bajty(pliki[0]).size(), 3u * 499);
    EXPECT_EQ(Bajty(pliki[1]).size(), 7u * 70);
    EXPECT_NE(Bajty(pliki[1]).find("100040"), std::string::npos);
    EXPECT_NE(Bajty(pliki[2]).find("201/00777"), std::string::npos);
}

// ---- Display -------------------------------------------------------------------------------------

TEST_F(Eksport, TheStatusTextsAndTheBarFollowTheFiles)
{
    {
        db::Transaction tr(*druga);
        tr.execute("delete from FJ_ZAP3");
        db::Statement wstaw(tr, "insert into FJ_ZAP3 (NUMEWI, NUMPOZ, STRONA, KONTO, KWOTA) values (?, 1, 'W', '401', 1)");
        // 250 lines give two full rounds of the bar and a half one, which shows what happens at
        // each hundred and at the remainder.
        for (int i = 1; i <= 250; ++i)
            wstaw.execute(tr, {100 + i});
        tr.commit();
    }
    Eksport_Miesiaca eksport(folder, 3, 2025);
    std::vector<std::string> statusy;
    std::vector<std::vector<int>> paski;  // the bar's positions, per file (from its status on)
    admin_tool::Postep_Operacji postep;
    // A file's status opens a new list of positions; the empty status only clears the label and
    // opens none.
    postep.na_status = [&](const std::string& t) {
        statusy.push_back(t);
        if (!t.empty())
            paski.emplace_back();
    };
    // Relies on a status having come before the first position, as back() on an empty vector is
    // undefined.
    postep.na_postep = [&](int p) { paski.back().push_back(p); };
    {
        // The export works inside the caller's transaction. The read-only snapshot is what gives
        // all five queries the same state, so a caller with a weaker isolation would lose that.
        db::Transaction tr(dm->otworz(), db::TransactionOptions::read_only_snapshot());
        eksport.Wykonaj(tr, postep);
        tr.commit();
    }
    const auto& p = eksport.Pliki();
    // The label is not cleared between the document and the entry file, but it is after each of
    // the other files.
    EXPECT_EQ(statusy, (std::vector<std::string>{"tworzenie pliku " + p[0].string(), "tworzenie pliku " + p[1].string(),
                                                 "", "tworzenie pliku " + p[2].string(), "",
                                                 "tworzenie pliku " + p[3].string(), "",
                                                 "tworzenie pliku " + p[4].string(), ""}));
    ASSERT_EQ(paski.size(), 5u);
    // Zero at the start, one step for each of the two documents, then 100 at the end however few
    // records there were.
    EXPECT_EQ(paski[0], (std::vector<int>{0, 1, 2, 100}));
    // The expected run is 0, then 1 to 100 twice, 1 to 50, and a closing 100: the bar starts over
    // after each hundred lines and does not show a share of the total.
    std::vector<int> zapisy{0};
    for (int n : {100, 100, 50})
        for (int i = 1; i <= n; ++i)
            zapisy.push_back(i);
    zapisy.push_back(100);
    EXPECT_EQ(paski[1], zapisy) << "250 entry lines";
}

TEST_F(Eksport, ThePanelItsFieldsAndItsControlsDuringTheRun)
{
    auto* edit5 = K<QSpinBox>("Edit5");
    auto* edit7 = K<QLineEdit>("Edit7");
    auto* label33 = K<QLabel>("Label33");
    auto* button5 = K<QPushButton>("Button5");
    // Stops the test on a missing widget, because the lines below dereference these pointers.
    ASSERT_TRUE(edit5 && edit7 && label33 && button5 && K<QLabel>("Label43") && K<QProgressBar>("ProgressBar1"));
    EXPECT_TRUE(okno->Strona("TabSheet2")->isAncestorOf(button5));
    EXPECT_EQ(button5->text(), "Start Exportu");
    EXPECT_EQ(button5->toolTip(), "Rozpoczęcie exportu danych o Dekretach za zadany m-c");
    EXPECT_EQ(edit5->minimum(), 1);
    EXPECT_EQ(edit5->maximum(), 12);

    // The first activation: the current month and year.
    EXPECT_EQ(edit5->value(), 1);
    EXPECT_EQ(label33->text(), "Styczeń ");
    EXPECT_EQ(edit7->text(), "2025");
    EXPECT_FALSE(edit7->isEnabled());
    edit5->setValue(12);
    EXPECT_EQ(label33->text(), "Grudzień ");

    // Every showing of the tab sets the month again.
    auto* zakladki = K<QTabWidget>("PageControl1");
    edit5->setValue(5);
    zakladki->setCurrentWidget(okno->Strona("TabSheet2"));
    EXPECT_EQ(edit5->value(), 1);
    EXPECT_EQ(label33->text(), "Styczeń ");
    edit5->setValue(5);
    // Another page has to be shown in between: selecting the page that is already current makes
    // QTabWidget emit no change, and the month would stay at 5.
    zakladki->setCurrentWidget(okno->Strona("ConfigTab"));
    zakladki->setCurrentWidget(okno->Strona("TabSheet2"));
    EXPECT_EQ(edit5->value(), 1);

    // The controls are disabled for the run and come back after it; the year stays disabled.
    bool sprawdzone = false;
    // Looks at the window in the middle of the run, after the query of the second file, when the
    // label must name EX03Z.TXT.
    okno->Eksport().Po_Zapytaniu = [&](std::size_t plik) {
        if (plik != 1)
            return;
        sprawdzone = true;
        EXPECT_FALSE(button5->isEnabled());
        EXPECT_FALSE(edit5->isEnabled());
        for (auto* w : okno->Kontrolki())
            EXPECT_FALSE(w->isEnabled()) << w->objectName().toStdString();
        EXPECT_EQ(K<QLabel>("Label43")->text().toStdString(), "tworzenie pliku " + (folder / "EX03Z.TXT").string());
    };
    ASSERT_TRUE(Eksportuj(3));
    // The checks inside the hook count only if it was reached.
    EXPECT_TRUE(sprawdzone);
    for (auto* w : okno->Kontrolki())
        EXPECT_TRUE(w->isEnabled()) << w->objectName().toStdString();
    EXPECT_TRUE(button5->isEnabled());
    EXPECT_TRUE(edit5->isEnabled());
    EXPECT_FALSE(edit7->isEnabled());
    EXPECT_EQ(K<QLabel>("Label43")->text(), "");
    // The label is emptied after the run, but the bar is left full.
    EXPECT_EQ(K<QProgressBar>("ProgressBar1")->value(), 100);
}

}  // namespace
}  // namespace tests
