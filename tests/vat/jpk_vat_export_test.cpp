// The JPK export of the VAT registers on a started program over a fresh embedded database
// (fixture_jpk.sql, month 3 of 2024): the rebuild of both variant groups, its findings and
// failures, the dispatch by warfor, the frame of the writers run with a small test writer (its
// file, error list, amount forms, pairs, message and failures), and "&Start JPK_VAT" of TForm63.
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
#include "vat/tform63.h"
#include "window_helpers.h"

#include <QAbstractItemModel>
#include <QCheckBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTableView>

#include <libxml/parser.h>

#include <fstream>
#include <map>
#include <sstream>

#include <gtest/gtest.h>

namespace {

namespace fs = std::filesystem;
namespace mt = platform::memtable;
namespace txt = platform::text;
using platform::Money;

// The exporter's clock is pinned to this moment, so its date gives the file name
// JPK_VAT_2024-04-02.XML and its time comes back as 2024-04-02T10:15:30 in the Wytworzenie
// element.
const QDateTime Chwila(QDate(2024, 4, 2), QTime(10, 15, 30));

// Read in binary, so the CR LF line ends and the Windows-1250 bytes can be compared exactly as
// written. A file that does not open gives an empty string and no error, which is why the tests
// that expect no file ask fs::exists instead.
std::string Czytaj(const fs::path& p)
{
    std::ifstream we(p, std::ios::binary);
    std::ostringstream s;
    s << we.rdbuf();
    return s.str();
}

std::string Skrypt_JPK()
{
    return Czytaj(tests::source_dir() / "tests" / "vat" / "fixture_jpk.sql");
}

// A row as "field=text" of its fields that are not empty and not a zero amount; texts as stored.
using W = std::map<std::string, std::string>;
// NULL and a zero amount both leave the field out, so a comparison with the result can't tell them
// apart; where that matters a test looks at the stored value itself. An amount in an unexpected
// column does show, as an extra entry in the map.
W Wiersz(const mt::Table& t, int w, const std::vector<std::string>& pola)
{
    W m;
    for (const std::string& p : pola) {
        const mt::Value& v = t.value(w, p);
        if (mt::is_null(v))
            continue;
        if (const auto* kwota = std::get_if<Money>(&v)) {
            if (*kwota != Money())
                m[p] = kwota->two_decimals();
        } else if (const auto* s = std::get_if<std::string>(&v)) {
            // The quotes keep a stored empty text (shown as "") apart from NULL, which has no
            // entry, and make the two blanks of KodKraj visible.
            m[p] = "\"" + *s + "\"";
        } else if (const auto* i = std::get_if<std::int64_t>(&v)) {
            // Other value types, such as a QDate, match no branch and are dropped without notice,
            // so the ddok date is checked directly and not through this map.
            m[p] = std::to_string(*i);
        }
    }
    return m;
}

// The amount columns come from vat::Pola_Kwot(), so a column added there joins the row comparisons
// without a change here.
std::vector<std::string> Pola_Porownania()
{
    std::vector<std::string> p = {"lp", "trej", "tnum", "tpoz", "tdok", "kide", "KodKraj", "kontoVAT", "rodzajVAT",
                                  "dataJPK", "termin"};
    for (const std::string& k : vat::Pola_Kwot())
        p.push_back(k);
    return p;
}

// Gives each test the fixture month in the database, a jpk.ini with warfor 3 and the list of
// registers. The rebuild, the register calculation and the exporter share the one tabela, so a
// rebuild by one replaces what the others see.
class Eksport_JPK : public tests::Slowniki_Baza {
protected:
    void SetUp() override
    {
        // The base goes first: the database connection, dm, the folder and the message script used
        // below are not set up here.
        Slowniki_Baza::SetUp();
        platform::db::run_script(*druga, Skrypt_JPK());
        auto& stan = dm->Stan();
        ASSERT_TRUE(dm->Czytaj_Baza());
        // Both months start equal, so the later checks that Miesiac_Roboczy equals
        // Miesiac_Ksiegowy show that a run put the working month back.
        stan.Miesiac_Roboczy = stan.Miesiac_Ksiegowy;
        // These settings are written to disk because the exporter takes them from the folder. The
        // tests look for some of them again in the output: kodurz as the Urzad element, email in
        // the data handed to the writer.
        core::Zapisz_Ustawienia(core::Plik_Ustawien::JPK,
                                {{"warfor", "3"}, {"celzlo", "1"}, {"kodurz", "1471"}, {"wojewo", "mazowieckie"},
                                 {"powiat", "warszawski"}, {"gmina", "Testowa"}, {"ulica", "Polna"}, {"nrdomu", "5"},
                                 {"miejsc", "Łęczyca"}, {"kodpocz", "00-950"}, {"poczta", "Łęczyca"},
                                 {"email", "vat@gmina-testowa.pl"}},
                                folder);
        licz = std::make_unique<vat::Licz_Rejestr_VAT>(dm->IBDatabase1(), stan, tabela);
        // The rebuild and the exporter are both given licz->Rejestry(), so the registers are read
        // before any test creates them.
        licz->Czytaj_Rejestry();
        // Drops whatever was recorded during the start, so the tests can count messages and sounds
        // from zero.
        skrypt.Wyczysc_Pokazane();
    }
    void TearDown() override
    {
        // Released before the base tears down, because it was built on the database and state of
        // dm.
        licz.reset();
        Slowniki_Baza::TearDown();
    }

    // Changes the setting on disk only. An exporter that already exists picks it up at its next
    // Start, which the dispatch test relies on.
    void Warfor(const std::string& w)
    {
        core::Zapisz_Ustawienie(core::Plik_Ustawien::JPK, "warfor", w, folder);
    }

    // Each call gives a new exporter over the shared table with the clock already fixed. The
    // writers are left to the test, which sets them before calling Start.
    std::unique_ptr<vat::Eksport_JPK_VAT> Eksport()
    {
        auto e = std::make_unique<vat::Eksport_JPK_VAT>(dm->IBDatabase1(), dm->Stan(), tabela, licz->Rejestry(), folder);
        e->Zegar = [] { return Chwila; };
        return e;
    }

    // The name carries the day of the export and not the month exported: month 3 written on 2
    // April gives 2024-04-02. A second export on that day therefore meets the same name.
    fs::path Plik() const { return folder / "JPK" / "JPK_VAT_2024-04-02.XML"; }
    fs::path Lista() const { return folder / "JPK_VAT.TXT"; }
    std::string Lista_Tekst() const { return txt::decode(Czytaj(Lista()), txt::CodePage::Windows1250); }
    // Counts just the sound notify.wav, which a completed export plays once and a failed one not
    // at all; other sounds are passed over.
    int Dzwieki() const
    {
        int n = 0;
        for (const std::string& d : skrypt.Dzwieki())
            n += d == "notify.wav";
        return n;
    }

    // Declared before licz, which was built with a reference to it, so it is destroyed after licz.
    vat::Tabela_Rejestru_VAT tabela;
    std::unique_ptr<vat::Licz_Rejestr_VAT> licz;
};

TEST_F(Eksport_JPK, TheRebuildOfVariantsThreeToFiveOfTheFixtureMonth)
{
    vat::Rejestr_JPK r(dm->IBDatabase1(), dm->Stan(), tabela, licz->Rejestry());
    ASSERT_TRUE(r.Licz_Rejestr_JPK3(3));
    const mt::Table& t = tabela.Tabela();
    ASSERT_EQ(t.count(), 4) << "one row per document, no totals rows";
    // lp follows the order of the finished table and not the document number, so the sale with
    // tnum 2 is lp 1. The net of a purchase stands twice, as 1000.00 in tvat1 and again in tvat5,
    // while a sale has one net column. DE123456789 is split into KodKraj DE and kide 123456789.
    const W oczekiwane[] = {
        {{"lp", "1"}, {"trej", "\"Sprzedaż\""}, {"tnum", "2"}, {"tpoz", "0"}, {"tdok", "\"FP\""}, {"kide", "\"8992736629\""},
         {"KodKraj", "\"  \""}, {"kontoVAT", "\"901\""}, {"rodzajVAT", "\"\""}, {"dataJPK", "\"2024-03-20\""},
         {"termin", "\"\""}, {"tvat51", "100.00"}, {"tvat52", "23.00"}},
        {{"lp", "2"}, {"trej", "\"Sprzedaż\""}, {"tnum", "1"}, {"tpoz", "0"}, {"tdok", "\"FV\""}, {"kide", "\"brak\""},
         {"KodKraj", "\"\""}, {"kontoVAT", "\"901\""}, {"rodzajVAT", "\"\""}, {"dataJPK", "\"2024-03-14\""},
         {"termin", "\"2024-03-29\""}, {"tvat51", "2000.00"}, {"tvat52", "460.00"}, {"tvat55", "100.00"},
         {"tvat56", "8.00"}, {"tvat68", "50.00"}},
        {{"lp", "3"}, {"trej", "\"Zakup   \""}, {"tnum", "1"}, {"tpoz", "0"}, {"tdok", "\"FZ\""},
         {"kide", "\"123-456-32-18\""}, {"KodKraj", "\"  \""}, {"kontoVAT", "\"301\""}, {"rodzajVAT", "\"Z\""},
         {"dataJPK", "\"2024-03-05\""}, {"termin", "\"2024-03-16\""}, {"tvat1", "1000.00"}, {"tvat5", "1000.00"},
         {"tvat2", "230.00"}},
        {{"lp", "4"}, {"trej", "\"Zakup   \""}, {"tnum", "2"}, {"tpoz", "0"}, {"tdok", "\"FZ\""}, {"kide", "\"123456789\""},
         {"KodKraj", "\"DE\""}, {"kontoVAT", "\"302\""}, {"rodzajVAT", "\"I\""}, {"dataJPK", "\"2024-03-09\""},
         {"termin", "\"\""}, {"tvat3", "500.00"}, {"tvat5", "500.00"}, {"tvat4", "115.00"}, {"tvat70", "-20.01"}},
    };
    for (int w = 0; w < 4; ++w)
        EXPECT_EQ(Wiersz(t, w, Pola_Porownania()), oczekiwane[w]) << "row " << w + 1;
    // Every amount of group 3-5 starts at 0, tvat70 included.
    for (const std::string& p : vat::Pola_Kwot())
        EXPECT_TRUE(std::holds_alternative<Money>(t.value(0, p))) << p;
    // The codes follow the date in brackets, with a comma after the last one too.
    EXPECT_EQ(t.row(1).text("opisJPK"), "2024-03-14 [GTU_06,TP,]");
    EXPECT_EQ(t.row(3).text("opisJPK"), "2024-03-09 [IMP,]");
    // rfind from position 0 compares the beginning only, so text after the town does not matter.
    EXPECT_EQ(t.row(1).text("kadr").rfind("Polna 2 99-100 Łęczyca", 0), 0u) << t.row(1).text("kadr");
    EXPECT_EQ(t.row(2).text("knaz"), "Alfa & Syn");
    EXPECT_EQ(t.row(2).text("ndok"), "FZ/12/2024");
    EXPECT_EQ(std::get<QDate>(t.value(2, "ddok")), QDate(2024, 3, 2));
    EXPECT_EQ(std::get<std::int64_t>(t.value(2, "newi")), 1);
    // Each VAT line of the month found its document; a line without one would leave a finding
    // here.
    EXPECT_TRUE(r.Ustalenia().empty());
    // The JPK build: its captions, columns and formulas.
    EXPECT_EQ(tabela.Budowa(), vat::Budowa_Rejestru::JPK);
    EXPECT_EQ(t.column(t.require_column("tvat1")).title(), "Netto ODL.");
    EXPECT_EQ(t.column(t.require_column("tvat10")).title(), "VAT niepodlega");
    EXPECT_EQ(t.column(t.require_column("tvat12")).title(), "Rezerwa");
    EXPECT_EQ(t.column(t.require_column("dataJPK")).title(), "Data Wpływu Faktury/Sprzedaży");
    // tvat66 is the one column of this range hidden in variants 3-5, where no code leads to it; in
    // variants 1-2 it takes sales code 09.
    for (int i = 51; i <= 70; ++i)
        EXPECT_EQ(t.column(t.require_column("tvat" + std::to_string(i))).visible, i != 66) << i;
    // The gross is the sum of the sale's amounts: 2000.00 + 460.00 + 100.00 + 8.00 + 50.00 =
    // 2618.00.
    EXPECT_EQ(std::get<Money>(t.value(1, "bru")), Money::from_text("2618.00"));
    // tvat70 counts towards the VAT with its sign: 115.00 - 20.01 = 94.99.
    EXPECT_EQ(std::get<Money>(t.value(3, "vat")), Money::from_text("94.99"));
    EXPECT_TRUE(mt::is_null(t.value(0, "kontrola")));
    // The rebuilt month and the working month are both 3 here, so this can't show a switch and
    // return; the next test uses month 5 for that.
    EXPECT_EQ(dm->Stan().Miesiac_Roboczy, 3);
    EXPECT_TRUE(skrypt.Pokazane().empty());
}

TEST_F(Eksport_JPK, TheRebuildOfVariantsOneAndTwoAndTheWorkingMonth)
{
    // Codes that count in one group only: sales 09, 19 (variants 1-2) and 17 (3-5), purchase 30.
    tests::Wykonaj(*druga, "insert into FJ_ZAP3 (NUMEWI, NUMPOZ, STRONA, KONTO, KWOTA) values (3, 6, 'V', '901/09', 7.00)");
    tests::Wykonaj(*druga, "insert into FJ_ZAP3 (NUMEWI, NUMPOZ, STRONA, KONTO, KWOTA) values (3, 7, 'V', '901/19', 3.00)");
    tests::Wykonaj(*druga, "insert into FJ_ZAP3 (NUMEWI, NUMPOZ, STRONA, KONTO, KWOTA) values (3, 8, 'V', '901/17', 2.00)");
    auto& stan = dm->Stan();
    // The program stands in month 5 while month 3 is rebuilt, which makes both the temporary
    // switch and the return to 5 visible.
    stan.Miesiac_Ksiegowy = 5;
    stan.Miesiac_Roboczy = 5;
    vat::Rejestr_JPK r(dm->IBDatabase1(), stan, tabela, licz->Rejestry());
    std::vector<int> pozycje;
    // Called from inside the rebuild, so it can look at the working month while the lines are
    // being read. The count of positions tells which phase is running.
    r.Postep = [&](int p) {
        pozycje.push_back(p);
        // The month's tables are read under the rebuilt month; the rows are numbered after.
        if (pozycje.size() <= 15)
            EXPECT_EQ(stan.Miesiac_Roboczy, 3);
    };
    ASSERT_TRUE(r.Licz_Rejestr_JPK2(3));
    EXPECT_EQ(stan.Miesiac_Roboczy, 5);
    // 15 VAT lines, then the bar from 0 again for the 4 rows numbered.
    std::vector<int> oczekiwane;
    // The three lines inserted above are among these 15.
    for (int i = 1; i <= 15; ++i)
        oczekiwane.push_back(i);
    // Five calls for four rows, because the bar is first set back to 0.
    for (int i = 0; i <= 4; ++i)
        oczekiwane.push_back(i);
    EXPECT_EQ(pozycje, oczekiwane);

    const mt::Table& t = tabela.Tabela();
    ASSERT_EQ(t.count(), 4);
    W fv = Wiersz(t, 1, Pola_Porownania());
    // operator[] adds a missing field as an empty string, so a missing field fails the comparison.
    // It also means that count() proves absence only for fields not yet read this way.
    EXPECT_EQ(fv["kide"], "\"brak\"");
    EXPECT_EQ(fv["tvat66"], "7.00");
    EXPECT_EQ(fv["tvat67"], "3.00");
    // No entry means NULL here, since a stored empty text would appear as "" in quotes: variants
    // 1-2 leave KodKraj and termin unfilled.
    EXPECT_EQ(fv.count("KodKraj"), 0u);
    EXPECT_EQ(fv.count("termin"), 0u);
    W beta = Wiersz(t, 3, Pola_Porownania());
    // Variants 1-2 keep the country letters in the number, where variants 3-5 split them off into
    // KodKraj.
    EXPECT_EQ(beta["kide"], "\"DE123456789\"");
    EXPECT_EQ(beta.count("tvat70"), 0u) << "purchase code 30 counts in variants 3-5 only";
    EXPECT_TRUE(mt::is_null(t.value(3, "tvat70"))) << "tvat70 is not started in variants 1-2";
    EXPECT_TRUE(t.row(3).text("opisJPK").empty());
    // The opposite of variants 3-5: the rebuild also switches which columns are shown, so the
    // table always has to be judged by the last group built.
    EXPECT_TRUE(t.column(t.require_column("tvat66")).visible);
    EXPECT_FALSE(t.column(t.require_column("tvat70")).visible);

    // Without this the list would already hold 20 positions, and the callback's month check,
    // limited to the first 15, would be skipped for the second rebuild.
    pozycje.clear();
    ASSERT_TRUE(r.Licz_Rejestr_JPK3(3));
    fv = Wiersz(t, 1, Pola_Porownania());
    EXPECT_EQ(fv.count("tvat66"), 0u);
    // tvat67 is shared by two codes: it held 3.00 from code 19 in the previous rebuild and now
    // holds 2.00 from code 17. Nothing of the old 3.00 is carried over.
    EXPECT_EQ(fv["tvat67"], "2.00");
    EXPECT_EQ(stan.Miesiac_Roboczy, 5);
}

TEST_F(Eksport_JPK, PlacementOfTheJpkColumnsByGroup)
{
    using vat::Grupa_JPK;
    using vat::Rodzaj_Rejestru;
    struct Przypadek {
        Rodzaj_Rejestru rodzaj;
        const char* kod;
        const char* g12;  // column in variants 1-2 ("" none), rate column after "+"
        const char* g35;
    };
    // Purchases have a net column and a rate column, sales a single one. The groups part at codes
    // 09, 17, 19 and purchase 30; tvat67 takes code 19 in variants 1-2 but 17 in variants 3-5. An
    // empty string expects the amount to be placed nowhere.
    const Przypadek przypadki[] = {
        {Rodzaj_Rejestru::Zakupy, "01", "tvat1+tvat5", "tvat1+tvat5"},
        {Rodzaj_Rejestru::Zakupy, "16", "tvat3+tvat11", "tvat3+tvat11"},
        {Rodzaj_Rejestru::Zakupy, "99", "tvat10", "tvat10"},
        {Rodzaj_Rejestru::Zakupy, "30", "", "tvat70"},
        {Rodzaj_Rejestru::Zakupy, "21", "", ""},
        {Rodzaj_Rejestru::Sprzedaz, "01", "tvat51", "tvat51"},
        {Rodzaj_Rejestru::Sprzedaz, "16", "tvat62", "tvat62"},
        {Rodzaj_Rejestru::Sprzedaz, "99", "tvat60", "tvat60"},
        {Rodzaj_Rejestru::Sprzedaz, "09", "tvat66", ""},
        {Rodzaj_Rejestru::Sprzedaz, "19", "tvat67", ""},
        {Rodzaj_Rejestru::Sprzedaz, "17", "", "tvat67"},
        {Rodzaj_Rejestru::Sprzedaz, "20", "tvat69", "tvat69"},
        {Rodzaj_Rejestru::Sprzedaz, "30", "", ""},
        {Rodzaj_Rejestru::Inny, "01", "", ""},
    };
    // Turns a placement into one comparable text: no placement gives "", a net alone "tvat51", a
    // net with its rate column "tvat1+tvat5".
    auto opis = [](Grupa_JPK g, Rodzaj_Rejestru r, std::string_view kod) {
        const auto m = vat::Miejsce_Kwoty_JPK(g, r, kod);
        if (!m)
            return std::string();
        return m->kolumna + (m->kolumna_stawki.empty() ? "" : "+" + m->kolumna_stawki);
    };
    for (const Przypadek& p : przypadki) {
        EXPECT_EQ(opis(Grupa_JPK::Warianty_1_2, p.rodzaj, p.kod), p.g12) << p.kod;
        EXPECT_EQ(opis(Grupa_JPK::Warianty_3_5, p.rodzaj, p.kod), p.g35) << p.kod;
    }
    // tvat12 never receives anything.
    for (int k = 0; k <= 99; ++k) {
        // Codes are two characters, so 5 is asked for as "05".
        const std::string kod = (k < 10 ? "0" : "") + std::to_string(k);
        for (auto g : {Grupa_JPK::Warianty_1_2, Grupa_JPK::Warianty_3_5})
            for (auto r : {Rodzaj_Rejestru::Zakupy, Rodzaj_Rejestru::Sprzedaz})
                EXPECT_EQ(opis(g, r, kod).find("tvat12"), std::string::npos) << kod;
    }

    struct Kraj {
        const char* k_idn;
        const char* kod;
        const char* numer;
    };
    // Two leading letters are cut off as the country, and a number starting with a digit gets two
    // blanks. The word brak, in any case and with a trailing blank, gives an empty country and
    // stays as the number. Ł takes two bytes in UTF-8, so ŁX12 shows that the cut is by characters
    // and not bytes. A field of blanks gives two empty texts.
    for (const Kraj& k : {Kraj{"DE123456789", "DE", "123456789"}, Kraj{"8992736629", "  ", "8992736629"},
                          Kraj{"BrAk", "", "BrAk"}, Kraj{"brak ", "", "brak "}, Kraj{"", "", ""},
                          Kraj{"ŁX12", "ŁX", "12"}, Kraj{"PL5250001009", "PL", "5250001009"},
                          Kraj{"525-000-10-09", "  ", "525-000-10-09"}, Kraj{"BRAK", "", "BRAK"},
                          Kraj{"             ", "", ""}}) {
        const auto wynik = vat::Kraj_Z_Numeru(k.k_idn);
        EXPECT_EQ(wynik.kod_kraju, k.kod) << k.k_idn;
        EXPECT_EQ(wynik.numer, k.numer) << k.k_idn;
    }
}

TEST_F(Eksport_JPK, LinesWithoutTheirDocumentTwoRegistersAndAnUnlistedCode)
{
    // Month 4: a line of NUMEWI 7 without its header first, then a document whose first VAT line
    // is of register 902 with code 21, then one of 301, and a currency document.
    const std::string eur = "4,5000" + std::string(89, ' ') + "0EUR$";
    tests::Wykonaj(*druga, "insert into FJ_DOK4 (TYPREJ, KONTOW, NUMDOK, NUMPOZ, DATDOK, DOKTYP, DOKNUM, OPIS2, NUMEWI) "
                           "values ('S', ' ', 1, 0, 3, 'FV', 'FV/4', '2024-04-03', 8)");
    // The currency text has a fixed layout: 6 characters of rate and 89 blanks put the tail at
    // offset 95. The unreadable rate in the next test keeps this offset with 4 characters and 91
    // blanks.
    tests::Wykonaj(*druga, "insert into FJ_DOK4 (TYPREJ, KONTOW, NUMDOK, NUMPOZ, DATDOK, DOKTYP, DOKNUM, OPIS2, NUMEWI) "
                           "values ('Z', ' ', 1, 0, 5, 'FZ', 'EUR/1', ?, 9)",
                   {eur});
    // The first number joins a line to its document. Numbers 7 and 10 have no document in this
    // month, 8 mixes three registers and 9 is the currency document.
    for (const char* z : {"(7, 1, 'V', '301/01', 77.00)", "(7, 2, 'V', '301/00', 17.71)", "(8, 1, 'V', '902/21', 5.00)",
                          "(8, 2, 'V', '901/01', 10.00)", "(8, 3, 'V', '301/00', 2.30)", "(9, 1, 'V', '301/01', 100.00)",
                          "(10, 1, 'V', '901/11', 1.00)"})
        tests::Wykonaj(*druga, std::string("insert into FJ_ZAP4 (NUMEWI, NUMPOZ, STRONA, KONTO, KWOTA) values ") + z);
    vat::Rejestr_JPK r(dm->IBDatabase1(), dm->Stan(), tabela, licz->Rejestry());
    ASSERT_TRUE(r.Licz_Rejestr_JPK3(4));
    const mt::Table& t = tabela.Tabela();
    // Only documents 8 and 9 make rows; a line without a document adds neither a row nor an
    // amount.
    ASSERT_EQ(t.count(), 2);
    const W sprzedaz = Wiersz(t, 0, Pola_Porownania());
    EXPECT_EQ(sprzedaz.at("kontoVAT"), "\"902\"") << "the first VAT line names the register";
    EXPECT_EQ(sprzedaz.at("rodzajVAT"), "\"\"");
    // The 10.00 comes from the second line, 901/01, although the row is named after register 902
    // of the first. The 5.00 under code 21 is not added to it.
    EXPECT_EQ(sprzedaz.at("tvat51"), "10.00");
    EXPECT_EQ(sprzedaz.at("tvat2"), "2.30") << "a purchase line of the same document adds too";
    const W zakup = Wiersz(t, 1, Pola_Porownania());
    // 100.00 at the rate 4,5000 gives 450.00.
    EXPECT_EQ(zakup.at("tvat1"), "450.00") << "in złoty at the document's rate";
    EXPECT_EQ(zakup.at("dataJPK"), "\"\"") << "a currency document carries no JPK date";
    // One finding per VAT line and not per document number, so number 7 is named twice, in the
    // order of the lines.
    EXPECT_EQ(r.Ustalenia(),
              (std::vector<std::string>{"Brak dokumentu dla zapisu VAT o numerze ewidencyjnym 7 (konto 301/01)",
                                        "Brak dokumentu dla zapisu VAT o numerze ewidencyjnym 7 (konto 301/00)",
                                        "Brak dokumentu dla zapisu VAT o numerze ewidencyjnym 10 (konto 901/11)"}));

    // A month without VAT lines of "3" or "9": an empty table.
    ASSERT_TRUE(r.Licz_Rejestr_JPK2(6));
    // A month without lines is still a successful rebuild. The rows and the three findings of
    // month 4 are gone, so both belong to the last rebuild only.
    EXPECT_EQ(t.count(), 0);
    EXPECT_TRUE(r.Ustalenia().empty());
}

TEST_F(Eksport_JPK, EdgeDocumentsOfMonthFourInOneTable)
{
    // Each document shows one rule of the rebuild; the table is compared whole, in its order.
    const std::string eur = "4,5000" + std::string(89, ' ') + "1EUR$";
    struct Dokument {
        const char* typrej;
        const char* kontow;
        int numdok, dzien;
        const char* doktyp;
        std::string opis2;
        int numewi;
    };
    // The last number is the one the VAT lines below refer to. The dates sit in the description
    // text, once with leading blanks and codes after it, and the sixth document has a rate there
    // instead of a date.
    const Dokument dokumenty[] = {
        {"Z", " ", 1, 2, "FZ", "2024-04-02", 1},      {"Z", " ", 2, 3, "FZ", "2024-04-03", 2},
        {"S", " ", 1, 5, "FV", "2024-04-05", 3},      {"F", "130-01-001", 1, 6, "WB", "   2024-04-06 [GTU_01,]", 4},
        {"D", " ", 1, 7, "PK", "2024-04-07", 5},      {"Z", " ", 3, 8, "FZ", eur, 6},
        {"Z", " ", 4, 9, "FZ", "2024-04-09", 7},
    };
    for (const Dokument& d : dokumenty)
        tests::Wykonaj(*druga,
                       "insert into FJ_DOK4 (TYPREJ, KONTOW, NUMDOK, NUMPOZ, DATDOK, DOKTYP, DOKNUM, OPIS2, NUMEWI) "
                       "values (?, ?, ?, 0, ?, ?, 'N', ?, ?)",
                       {std::string(d.typrej), std::string(d.kontow), std::int64_t(d.numdok), std::int64_t(d.dzien),
                        std::string(d.doktyp), d.opis2, std::int64_t(d.numewi)});
    // Document 7 has a line on account 401 and one on side M; neither counts, so it gets no row.
    // Number 99 has no document at all.
    for (const char* z : {"(1, 1, 'V', '302/01', 100.00)", "(1, 2, 'V', '301/00', 23.00)",
                          "(2, 1, 'V', '301/21', 5.00)",   "(2, 2, 'V', '301/30', 7.00)",
                          "(3, 1, 'V', '901/09', 10.00)",  "(3, 2, 'V', '901/19', 2.30)",
                          "(3, 3, 'V', '901/17', 4.60)",   "(4, 1, 'V', '901/04', 40.00)",
                          "(5, 1, 'V', '303/01', 10.00)",  "(6, 1, 'V', '301/01', 10.00)",
                          "(7, 1, 'V', '401/01', 10.00)",  "(7, 1, 'M', '301/01', 10.00)",
                          "(99, 1, 'V', '301/01', 55.00)"})
        tests::Wykonaj(*druga, std::string("insert into FJ_ZAP4 (NUMEWI, NUMPOZ, STRONA, KONTO, KWOTA) values ") + z);

    vat::Rejestr_JPK r(dm->IBDatabase1(), dm->Stan(), tabela, licz->Rejestry());
    const std::vector<std::string> pola = {"lp", "trej", "tnum", "kontoVAT", "rodzajVAT", "dataJPK"};
    // Drops empty texts so that the expected rows stay short, except trej and rodzajVAT, whose
    // emptiness is itself under test. erase returns the following element, so the loop goes on
    // without stepping over one.
    auto bez_pustych = [](W w) {
        for (auto it = w.begin(); it != w.end();)
            it = it->second == "\"\"" && it->first != "trej" && it->first != "rodzajVAT" ? w.erase(it) : std::next(it);
        return w;
    };
    ASSERT_TRUE(r.Licz_Rejestr_JPK3(4));
    const mt::Table& t = tabela.Tabela();
    // Seven documents but six rows, because document 7 has no line that counts.
    ASSERT_EQ(t.count(), 6);
    std::vector<std::string> kwoty = pola;
    for (const std::string& k : vat::Pola_Kwot())
        kwoty.push_back(k);
    // The register F with account 130-01-001 becomes "F 130-01", and type D gets an empty name.
    // The sale keeps just the 4.60 of code 17; the 10.00 and 2.30 of codes 09 and 19 have no
    // column in variants 3-5. Row 5 loses the 5.00 of code 21 but keeps 7.00 in tvat70. Row 6 is
    // 10.00 at 4,5000, that is 45.00, and has no JPK date.
    const W oczekiwane35[] = {
        {{"lp", "1"}, {"trej", "\"\""}, {"tnum", "1"}, {"kontoVAT", "\"303\""}, {"rodzajVAT", "\"\""},
         {"dataJPK", "\"2024-04-07\""}, {"tvat1", "10.00"}, {"tvat5", "10.00"}},
        {{"lp", "2"}, {"trej", "\"F 130-01\""}, {"tnum", "1"}, {"kontoVAT", "\"901\""}, {"rodzajVAT", "\"\""},
         {"dataJPK", "\"2024-04-06\""}, {"tvat59", "40.00"}},
        {{"lp", "3"}, {"trej", "\"Sprzedaż\""}, {"tnum", "1"}, {"kontoVAT", "\"901\""}, {"rodzajVAT", "\"\""},
         {"dataJPK", "\"2024-04-05\""}, {"tvat67", "4.60"}},
        {{"lp", "4"}, {"trej", "\"Zakup   \""}, {"tnum", "1"}, {"kontoVAT", "\"302\""}, {"rodzajVAT", "\"I\""},
         {"dataJPK", "\"2024-04-02\""}, {"tvat1", "100.00"}, {"tvat5", "100.00"}, {"tvat2", "23.00"}},
        {{"lp", "5"}, {"trej", "\"Zakup   \""}, {"tnum", "2"}, {"kontoVAT", "\"301\""}, {"rodzajVAT", "\"Z\""},
         {"dataJPK", "\"2024-04-03\""}, {"tvat70", "7.00"}},
        {{"lp", "6"}, {"trej", "\"Zakup   \""}, {"tnum", "3"}, {"kontoVAT", "\"301\""}, {"rodzajVAT", "\"Z\""},
         {"tvat1", "45.00"}, {"tvat5", "45.00"}},
    };
    for (int w = 0; w < 6; ++w) {
        W wiersz = bez_pustych(Wiersz(t, w, kwoty));
        // These fields are left out of this comparison; erasing one that is already missing does
        // nothing.
        for (const char* p : {"tpoz", "tdok", "kide", "KodKraj", "termin"})
            wiersz.erase(p);
        EXPECT_EQ(wiersz, oczekiwane35[w]) << "row " << w + 1;
    }
    EXPECT_EQ(r.Ustalenia(),
              std::vector<std::string>{"Brak dokumentu dla zapisu VAT o numerze ewidencyjnym 99 (konto 301/01)"});

    // Variants 1-2: the sale of day 5 carries codes 09 and 19; purchase code 30 counts nowhere.
    ASSERT_TRUE(r.Licz_Rejestr_JPK2(4));
    ASSERT_EQ(t.count(), 6);
    // Row 3 is the same sale as before, now showing the two amounts that variants 3-5 left out.
    const W sprzedaz = bez_pustych(Wiersz(t, 2, kwoty));
    EXPECT_EQ(sprzedaz.at("tvat66"), "10.00");
    EXPECT_EQ(sprzedaz.at("tvat67"), "2.30");
    EXPECT_EQ(bez_pustych(Wiersz(t, 4, kwoty)).count("tvat70"), 0u);

    // A rate that does not read ends the rebuild with its message and an empty table.
    tests::Wykonaj(*druga, "update FJ_DOK4 set OPIS2 = ? where NUMEWI = 6", {"4,2x" + std::string(91, ' ') + "1EUR$"});
    skrypt.Wyczysc_Pokazane();
    EXPECT_FALSE(r.Licz_Rejestr_JPK3(4));
    // The message names the document as type Z, number 3, position 0, and quotes the rate without
    // its padding blanks.
    EXPECT_EQ(skrypt.Teksty(),
              std::vector<std::string>{"Niepoprawny kurs waluty [4,2x] w dokumencie Z 3/0 miesiąca 4 ... !!!"});
    // The six rows of the rebuild before are cleared too, so a failed month can't be taken for a
    // finished one.
    EXPECT_EQ(t.count(), 0);
    // The working month is put back on the failure path as well.
    EXPECT_EQ(dm->Stan().Miesiac_Roboczy, dm->Stan().Miesiac_Ksiegowy);
}

// A small writer of the frame's routines: the header through every kind of element, then one
// element per row in table order, with its context.
void Pisarz_Testowy(const vat::Dane_JPK_VAT& d, vat::Ramka_JPK_VAT& r)
{
    auto& x = r.Xml();
    x.declaration();
    // The root stays open over all the rows and is closed by the last x.end().
    x.start("JPK", {{"xmlns", "urn:test"}});
    // The outer blanks are trimmed and the & in the name is escaped by the XML writer; the third
    // argument is the finding for an empty text.
    r.Tekst("Nazwa", "  " + d.nzwpe1 + " " + d.nzwpe2 + " ", "Brak nazwy podatnika");
    // A blank text writes no element and puts its message in the error list, so Email is missing
    // from the expected file.
    r.Tekst("Email", "  ", "Brak adresu e-mail podatnika");
    r.Wymagany("NIP", d.nip);
    // A required field that is empty behaves differently from Tekst: the element is still written,
    // empty, and the finding is made from its name.
    r.Wymagany("KodUrzedu", "");
    r.Tekst("Urzad", d.jpk.kodurz, "x");
    r.Tekst("Wytworzenie", d.chwila.toString(Qt::ISODate).toStdString(), "x");
    r.Tekst("Miesiac", std::to_string(d.miesiac), "x");
    Money suma;
    r.Zeruj_Postep();
    for (int w = 0; w < d.tabela.count(); ++w) {
        const auto wiersz = d.tabela.row(w);
        // Sets the row that later findings refer to. That is how an empty DataWplywu is reported
        // with "w Dzienniku Sprzedaż 2/0", while KodUrzedu, checked before any row, is reported
        // for the unit's data.
        r.Wiersz(wiersz);
        x.start("Wiersz");
        // std::get throws if the field is NULL or of another type, so the rebuild must have
        // numbered the rows before a writer runs.
        r.Wymagany("Lp", std::to_string(std::get<std::int64_t>(wiersz.value("lp"))));
        r.Tekst("Kontrahent", wiersz.text("knaz"), "Brak Nazwy Nabywcy w Dzienniku ");
        r.Wymagany("DataWplywu", wiersz.text("termin"));
        // A pair is written whole or not at all. In row 4, 500.00 and 0 give both K_43 and K_44,
        // the second as 0.00; in rows 1 and 2 both are zero and neither appears.
        r.Para("K_43", std::get<Money>(wiersz.value("tvat5")), "K_44", std::get<Money>(wiersz.value("tvat2")));
        r.Kwota("K_51", std::get<Money>(wiersz.value("tvat51")));
        // Kwota skips a zero but not a negative amount, so -20.01 is written. The std::get needs
        // tvat70 to be an amount, which it is in variants 3-5 but not in 1-2, where it stays NULL.
        r.Kwota("K_70", std::get<Money>(wiersz.value("tvat70")));
        suma += std::get<Money>(wiersz.value("tvat52"));
        x.end();
        r.Koniec_Wiersza();
        r.Krok();
    }
    // The last argument replaces the 0.00 of a zero member, so P_15 comes out as 0 beside P_16
    // with 7.
    r.Para("P_15", Money(), "P_16", Money::from_text("7"), "0");
    // The sum of tvat52 over the rows: 23.00 + 460.00 = 483.
    r.Suma_Kontrolna("Suma", suma);
    x.end();
    // Chooses the closing message, here with the line about the preview button. The short writer
    // in the next test sets none, and its run ends without that line.
    r.Ustaw_Komunikat_Konca(r.Komunikat_JPK_VAT(true));
}

// Puts the same writer in each slot, so a test need not know which variant will be chosen. With
// wolane given, the slot number is noted before the writer runs; the vector must outlive the
// returned table, which keeps the bare pointer.
vat::Pisarze_JPK_VAT Pisarze(vat::Pisarz_JPK_VAT p, std::vector<vat::Wariant_JPK>* wolane = nullptr)
{
    vat::Pisarze_JPK_VAT t;
    for (std::size_t i = 0; i < t.size(); ++i)
        t[i] = [p, wolane, i](const vat::Dane_JPK_VAT& d, vat::Ramka_JPK_VAT& r) {
            if (wolane)
                wolane->push_back(vat::Wariant_JPK(i));
            p(d, r);
        };
    return t;
}

TEST_F(Eksport_JPK, TheFrameWritesTheFileTheErrorListAndTheMessage)
{
    // Two findings of the rebuild (lines without their document) and an earlier file of the day.
    tests::Wykonaj(*druga, "insert into FJ_ZAP3 (NUMEWI, NUMPOZ, STRONA, KONTO, KWOTA) values (99, 1, 'V', '901/01', 5.00)");
    tests::Wykonaj(*druga, "insert into FJ_ZAP3 (NUMEWI, NUMPOZ, STRONA, KONTO, KWOTA) values (99, 2, 'V', '301/00', 1.00)");
    // The day's file and list already exist with other content, so the checks below also show that
    // both are replaced and not appended to.
    fs::create_directories(folder / "JPK");
    std::ofstream(Plik(), std::ios::binary) << "stary";
    std::ofstream(Lista(), std::ios::binary) << "stara lista\r\n";

    auto e = Eksport();
    e->Pisarze = Pisarze(Pisarz_Testowy);
    std::vector<int> pozycje;
    e->Postep = [&](int p) { pozycje.push_back(p); };
    ASSERT_EQ(e->Start("3"), vat::Eksport_JPK_VAT::Wynik::Zapisany);
    EXPECT_EQ(e->Wariant(), vat::Wariant_JPK::JPK_VAT3);
    // Whatever steps the writer made, the bar ends at 100.
    EXPECT_EQ(pozycje.back(), 100);
    EXPECT_EQ(tabela.Tabela().position(), 0) << "the table on its first row";

    const std::string plik = Czytaj(Plik());
    // Amounts lose their trailing zeros (100.00 becomes 100), but cents stay, as in -20.01. Lines
    // end in CR LF.
    const std::string oczekiwany =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n"
        "<JPK xmlns=\"urn:test\">\r\n"
        "<Nazwa>Gmina Testowa Urząd Gminy A&amp;B</Nazwa>\r\n"
        "<NIP>525-000-10-09</NIP>\r\n"
        "<KodUrzedu></KodUrzedu>\r\n"
        "<Urzad>1471</Urzad>\r\n"
        "<Wytworzenie>2024-04-02T10:15:30</Wytworzenie>\r\n"
        "<Miesiac>3</Miesiac>\r\n"
        "<Wiersz>\r\n<Lp>1</Lp>\r\n<Kontrahent>Gamma S.A.</Kontrahent>\r\n<DataWplywu></DataWplywu>\r\n"
        "<K_51>100</K_51>\r\n</Wiersz>\r\n"
        "<Wiersz>\r\n<Lp>2</Lp>\r\n<Kontrahent>Jan Kowalski</Kontrahent>\r\n<DataWplywu>2024-03-29</DataWplywu>\r\n"
        "<K_51>2000</K_51>\r\n</Wiersz>\r\n"
        "<Wiersz>\r\n<Lp>3</Lp>\r\n<Kontrahent>Alfa &amp; Syn</Kontrahent>\r\n<DataWplywu>2024-03-16</DataWplywu>\r\n"
        "<K_43>1000</K_43>\r\n<K_44>230</K_44>\r\n</Wiersz>\r\n"
        "<Wiersz>\r\n<Lp>4</Lp>\r\n<Kontrahent>Beta GmbH</Kontrahent>\r\n<DataWplywu></DataWplywu>\r\n"
        "<K_43>500</K_43>\r\n<K_44>0.00</K_44>\r\n<K_70>-20.01</K_70>\r\n</Wiersz>\r\n"
        "<P_15>0</P_15>\r\n<P_16>7</P_16>\r\n"
        "<Suma>483</Suma>\r\n"
        "</JPK>\r\n";
    EXPECT_EQ(plik, oczekiwany);
    // Parsing shows that the file is well formed; XML_PARSE_NONET keeps the parser off the
    // network. xmlFreeDoc accepts the null pointer a failed parse would give.
    xmlDocPtr doc = xmlReadMemory(plik.data(), int(plik.size()), "jpk.xml", nullptr, XML_PARSE_NONET);
    EXPECT_NE(doc, nullptr);
    xmlFreeDoc(doc);
    // Nothing else is left in JPK/ (no temporary file).
    int pliki = 0;
    for ([[maybe_unused]] const auto& p : fs::directory_iterator(folder / "JPK"))
        ++pliki;
    EXPECT_EQ(pliki, 1);

    const std::string lista_bajty = Czytaj(Lista());
    // C4 85 is the letter ą in UTF-8.
    EXPECT_EQ(lista_bajty.find("\xC4\x85"), std::string::npos) << "Windows-1250, not UTF-8";
    // The literal is split after \xea because a hex escape takes in as many hex digits as follow,
    // and the d of the word would be read as one. B3 is ł, EA is ę and BF is ż in Windows-1250.
    EXPECT_EQ(lista_bajty.rfind("Wykaz b\xb3\xea" "d\xf3w znalezionych w pliku danych dla JPK_VAT:\r\n", 0), 0u);
    EXPECT_NE(lista_bajty.find("Sprzeda\xbf 2/0\r\n"), std::string::npos);
    // The findings of the rebuild come first, then those of the writer in the order of its calls.
    // Rows 1 and 4 have an empty termin, hence the last two lines.
    EXPECT_EQ(Lista_Tekst(), "Wykaz błędów znalezionych w pliku danych dla JPK_VAT:\r\n"
                             "Brak dokumentu dla zapisu VAT o numerze ewidencyjnym 99 (konto 901/01)\r\n"
                             "Brak dokumentu dla zapisu VAT o numerze ewidencyjnym 99 (konto 301/00)\r\n"
                             "Brak adresu e-mail podatnika\r\n"
                             "Brak wartości pola KodUrzedu w danych jednostki\r\n"
                             "Brak wartości pola DataWplywu w Dzienniku Sprzedaż 2/0\r\n"
                             "Brak wartości pola DataWplywu w Dzienniku Zakup 2/0\r\n");
    // The window's error list reads the same file.
    EXPECT_EQ(core::Czytaj_Liste_Bledow_JPK(folder, vat::Plik_Bledow_JPK_VAT), Lista_Tekst());

    // The message joins its own "/JPK/" to the folder, so a slash at the end of the folder is
    // removed before the comparison; a lone "/" is kept.
    std::string katalog = folder.string();
    while (katalog.size() > 1 && katalog.back() == '/')
        katalog.pop_back();
    ASSERT_EQ(skrypt.Pokazane().size(), 1u);
    EXPECT_EQ(skrypt.Pokazane()[0].rodzaj, core::Rodzaj_Komunikatu::Informacja);
    EXPECT_EQ(skrypt.Pokazane()[0].tekst,
              "Uwaga, w katalogu programu księgowego : [" + katalog +
                  "/JPK/]\rpowstał plik typu JPK o nazwie :\r[JPK_VAT_2024-04-02.XML]\rStruktura nr 4\r"
                  "zaznacz pole [Pokaż błędy JPK_VAT], celem zobaczenia błędów\r\r"
                  "naciśnij przycisk [Podgląd JPK_VAT], celem zobaczenia zawartości pliku JPK_VAT");
    EXPECT_EQ(Dzwieki(), 1);

    // Sounds off: the same run, no sound; the message of variants 1-2 has no preview line.
    dm->Stan().Obro = "T";
    skrypt.Wyczysc_Pokazane();
    // A writer of one empty element is enough, since this run is about the sound and the message.
    e->Pisarze = Pisarze([](const vat::Dane_JPK_VAT&, vat::Ramka_JPK_VAT& r) {
        r.Xml().declaration();
        r.Xml().leaf("JPK", "");
    });
    Warfor("2");
    // Blanks around the month are ignored.
    ASSERT_EQ(e->Start(" 3 "), vat::Eksport_JPK_VAT::Wynik::Zapisany);
    EXPECT_EQ(Dzwieki(), 0);
    ASSERT_EQ(skrypt.Teksty().size(), 1u);
    EXPECT_EQ(skrypt.Teksty()[0].find("naciśnij"), std::string::npos);
    EXPECT_NE(skrypt.Teksty()[0].find("Struktura nr 4\rzaznacz pole [Pokaż błędy JPK_VAT], celem zobaczenia błędów"),
              std::string::npos);
    // The longer file of the first run is replaced whole, with nothing of its tail left.
    EXPECT_EQ(Czytaj(Plik()), "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<JPK></JPK>\r\n");
}

TEST_F(Eksport_JPK, DispatchByWarforAndTheWriterTable)
{
    struct Przypadek {
        const char* warfor;
        vat::Wariant_JPK wariant;
        bool grupa_3_5;
    };
    using V = vat::Wariant_JPK;
    // An empty or unlisted warfor falls back to the first variant, and so to the rebuild of
    // variants 1-2.
    const Przypadek przypadki[] = {{"1", V::JPK_VAT1, false}, {"", V::JPK_VAT1, false}, {"7", V::JPK_VAT1, false},
                                   {"2", V::JPK_VAT2, false}, {"3", V::JPK_VAT3, true},  {"4", V::JPK_V7M1, true},
                                   {"5", V::JPK_V7M2, true}};
    std::vector<V> wolane;
    // One exporter serves the whole loop, so the variant has to be decided anew at each Start.
    auto e = Eksport();
    for (const Przypadek& p : przypadki) {
        SCOPED_TRACE(std::string("warfor ") + p.warfor);
        Warfor(p.warfor);
        wolane.clear();
        bool tvat70 = false;
        // The checks run inside the writer, where the data handed over can be seen. The lambda
        // refers to tvat70 of this pass, and a new one is set in each pass.
        e->Pisarze = Pisarze(
            [&](const vat::Dane_JPK_VAT& d, vat::Ramka_JPK_VAT& r) {
                EXPECT_EQ(d.miesiac, 3);
                // The year is handed over with two digits, 24 for 2024.
                EXPECT_EQ(d.rok, 24);
                EXPECT_EQ(d.nip, "525-000-10-09");
                EXPECT_EQ(d.nzwpe2, "Urząd Gminy A&B");
                EXPECT_EQ(d.regon, "123456785");
                EXPECT_EQ(d.jpk.email, "vat@gmina-testowa.pl");
                EXPECT_EQ(d.chwila, Chwila);
                EXPECT_EQ(d.tabela.count(), 4);
                // By the time the writer runs, the working month has been put back.
                EXPECT_EQ(dm->Stan().Miesiac_Roboczy, dm->Stan().Miesiac_Ksiegowy);
                // Tells which rebuild ran: the field starts as an amount in variants 3-5 and stays
                // NULL in variants 1-2.
                tvat70 = std::holds_alternative<Money>(d.tabela.value(3, "tvat70"));
                r.Xml().declaration();
                r.Xml().leaf("JPK", "");
            },
            &wolane);
        ASSERT_EQ(e->Start("3"), vat::Eksport_JPK_VAT::Wynik::Zapisany);
        // Exactly one writer ran, and from the slot of the chosen variant.
        EXPECT_EQ(wolane, std::vector<V>{p.wariant});
        EXPECT_EQ(tvat70, p.grupa_3_5);
    }

    // The program's table has the writers of all five forms.
    const vat::Pisarze_JPK_VAT programu = vat::Pisarze_Programu();
    for (V v : {V::JPK_VAT1, V::JPK_VAT2, V::JPK_VAT3, V::JPK_V7M1, V::JPK_V7M2})
        EXPECT_TRUE(programu[std::size_t(v)]) << vat::Nazwa_Pisarza(v);

    // A form without its writer: the table is rebuilt, the form named, nothing written.
    fs::remove_all(folder / "JPK");
    // Files of the runs above are removed so that the final checks on existence mean something.
    fs::remove(Lista());
    for (const char* w : {"1", "3", "5"}) {
        Warfor(w);
        skrypt.Wyczysc_Pokazane();
        e->Pisarze = programu;
        // An empty slot stands for a form without a writer; the other four stay in place.
        e->Pisarze[std::size_t(vat::Wariant_Z_Warfor(w))] = {};
        EXPECT_EQ(e->Start("3"), vat::Eksport_JPK_VAT::Wynik::Brak_Pisarza);
        EXPECT_EQ(skrypt.Teksty(), std::vector<std::string>{vat::Komunikat_Braku_Pisarza(e->Wariant())});
    }
    // The messages are cleared in each pass, so this is the one of the last pass, warfor 5.
    EXPECT_EQ(skrypt.Teksty()[0], "Brak programu zapisu pliku JPK_V7M (2) (Tworz_JPK_V7M2) ... !!!");
    EXPECT_EQ(tabela.Tabela().count(), 4);
    // The missing writer is noticed before the folder is created and before the error list is
    // written.
    EXPECT_FALSE(fs::exists(folder / "JPK"));
    EXPECT_FALSE(fs::exists(Lista()));
}

TEST_F(Eksport_JPK, BadMonthsAndAFailedReadWriteNothing)
{
    auto e = Eksport();
    bool wolany = false;
    e->Pisarze = Pisarze([&](const vat::Dane_JPK_VAT&, vat::Ramka_JPK_VAT&) { wolany = true; });
    // SetUp created this file, so it is deleted to let the check after the loop show whether Start
    // touched the settings.
    fs::remove(folder / "jpk.ini");
    struct Przypadek {
        const char* miesiac;
        const char* komunikat;
    };
    // 3,5 is refused as not whole, while -3 is a whole number and fails on the range, with the
    // other message.
    for (const Przypadek& p : {Przypadek{"x", "Pole za miesiąc musi być liczbą całkowitą !!! ..."},
                               Przypadek{"3,5", "Pole za miesiąc musi być liczbą całkowitą !!! ..."},
                               Przypadek{"", "Pole za miesiąc musi być liczbą całkowitą !!! ..."},
                               Przypadek{"0", "Wybierz miesiąc od 1 do 12 ... !!!"},
                               Przypadek{"13", "Wybierz miesiąc od 1 do 12 ... !!!"},
                               Przypadek{"-3", "Wybierz miesiąc od 1 do 12 ... !!!"}}) {
        SCOPED_TRACE(p.miesiac);
        skrypt.Wyczysc_Pokazane();
        EXPECT_EQ(e->Start(p.miesiac), vat::Eksport_JPK_VAT::Wynik::Zly_Miesiac);
        EXPECT_EQ(skrypt.Teksty(), std::vector<std::string>{p.komunikat});
    }
    EXPECT_FALSE(fs::exists(folder / "jpk.ini")) << "nothing read before the month is checked";

    // A month table that is gone: the error, the table of month 3 emptied, no file, no error list.
    Warfor("3");
    // Month 4 loses its VAT lines but month 3 stays complete, so the table can be filled first and
    // the failure must then empty it.
    tests::Wykonaj(*druga, "drop table FJ_ZAP4");
    ASSERT_TRUE(vat::Rejestr_JPK(dm->IBDatabase1(), dm->Stan(), tabela, licz->Rejestry()).Licz_Rejestr_JPK3(3));
    ASSERT_EQ(tabela.Tabela().count(), 4);
    skrypt.Wyczysc_Pokazane();
    EXPECT_EQ(e->Start("4"), vat::Eksport_JPK_VAT::Wynik::Blad_Odczytu);
    ASSERT_EQ(skrypt.Pokazane().size(), 1u);
    // A failed read is reported as a database error, a different kind from the file errors in the
    // next test.
    EXPECT_EQ(skrypt.Pokazane()[0].rodzaj, core::Rodzaj_Komunikatu::Blad_Bazy);
    EXPECT_EQ(tabela.Tabela().count(), 0);
    EXPECT_FALSE(wolany);
    EXPECT_FALSE(fs::exists(folder / "JPK"));
    EXPECT_FALSE(fs::exists(Lista()));
    EXPECT_EQ(Dzwieki(), 0);
    EXPECT_EQ(dm->Stan().Miesiac_Roboczy, dm->Stan().Miesiac_Ksiegowy);
}

TEST_F(Eksport_JPK, AFailureKeepsTheDaysEarlierFile)
{
    fs::create_directories(folder / "JPK");
    // This content must still be there after each failed run, which shows that the day's file is
    // replaced only once the new one is complete.
    std::ofstream(Plik(), std::ios::binary) << "wczorajszy stan";
    auto e = Eksport();

    // The writer's own error, after some elements and a finding.
    e->Pisarze = Pisarze([](const vat::Dane_JPK_VAT&, vat::Ramka_JPK_VAT& r) {
        // Some output and a finding exist before the throw, so both have to be dealt with: the
        // output is discarded and the finding kept.
        r.Xml().declaration();
        r.Xml().start("JPK");
        r.Dopisz_Blad_JPK_VAT("Brak NIP podatnika");
        throw std::runtime_error("Zła kwota w wierszu");
    });
    EXPECT_EQ(e->Start("3"), vat::Eksport_JPK_VAT::Wynik::Blad_Zapisu);
    // The text of the exception is placed after the path of the final file, not of the temporary
    // one.
    EXPECT_EQ(skrypt.Teksty(), std::vector<std::string>{"Nie można zapisać pliku " + Plik().string() +
                                                        ": Zła kwota w wierszu ... !!!"});
    EXPECT_EQ(skrypt.Pokazane()[0].rodzaj, core::Rodzaj_Komunikatu::Blad);
    EXPECT_EQ(Czytaj(Plik()), "wczorajszy stan");
    int pliki = 0;
    for ([[maybe_unused]] const auto& p : fs::directory_iterator(folder / "JPK"))
        ++pliki;
    EXPECT_EQ(pliki, 1) << "the temporary file is removed";
    // The error list is written even when the file fails, with the findings made up to that point.
    EXPECT_EQ(Lista_Tekst(), "Wykaz błędów znalezionych w pliku danych dla JPK_VAT:\r\nBrak NIP podatnika\r\n");
    EXPECT_EQ(Dzwieki(), 0);

    // A container left open is a writer's error too.
    skrypt.Wyczysc_Pokazane();
    // The root is started but not ended, so the error arises after the writer has returned.
    e->Pisarze = Pisarze([](const vat::Dane_JPK_VAT&, vat::Ramka_JPK_VAT& r) { r.Xml().start("JPK"); });
    EXPECT_EQ(e->Start("3"), vat::Eksport_JPK_VAT::Wynik::Blad_Zapisu);
    ASSERT_EQ(skrypt.Teksty().size(), 1u);
    // Just the beginning is compared, because the rest is the error's own text.
    EXPECT_EQ(skrypt.Teksty()[0].rfind("Nie można zapisać pliku " + Plik().string() + ": ", 0), 0u);
    EXPECT_EQ(Czytaj(Plik()), "wczorajszy stan");

    // JPK is a plain file: the error names the folder.
    fs::remove_all(folder / "JPK");
    // A file in the folder's place makes creating the folder fail, which the message reports as
    // ENOTDIR for the folder's path.
    std::ofstream(folder / "JPK") << "x";
    skrypt.Wyczysc_Pokazane();
    e->Pisarze = Pisarze([](const vat::Dane_JPK_VAT&, vat::Ramka_JPK_VAT& r) { r.Xml().declaration(); });
    EXPECT_EQ(e->Start("3"), vat::Eksport_JPK_VAT::Wynik::Blad_Zapisu);
    EXPECT_EQ(skrypt.Teksty(), std::vector<std::string>{core::Komunikat_Bledu_Zapisu(folder / "JPK", ENOTDIR)});
    EXPECT_EQ(Czytaj(folder / "JPK"), "x");
    EXPECT_EQ(Dzwieki(), 0);
}

TEST_F(Eksport_JPK, TheStartButtonOfTheWindow)
{
    vat::TForm63 okno(*dm);
    okno.show();
    okno.Pole("CheckBox3")->setChecked(true);
    QPushButton* start = okno.Przycisk("BitBtn5");
    ASSERT_TRUE(start->isEnabled());
    okno.Miesiac()->setValue(3);
    // Clock and writers are set on the window before the click, since the run starts inside it.
    okno.Zegar_JPK = [] { return Chwila; };
    okno.Pisarze_JPK = Pisarze(Pisarz_Testowy);
    int kroki = 0;
    // Runs in the middle of the export, when the window must refuse a second start, the Escape key
    // and closing. Those attempts are made here because before or after the run they would not be
    // held back in the same way.
    okno.Na_Postep = [&](int) {
        ++kroki;
        EXPECT_TRUE(okno.Trwa());
        EXPECT_FALSE(start->isEnabled());
        EXPECT_FALSE(okno.Pole("CheckBox3")->isEnabled());
        tests::Nacisnij(&okno, Qt::Key_Escape);
        okno.close();
        EXPECT_TRUE(okno.isVisible());
    };
    start->click();
    // The callback refers to a local counter and expects a running export, so it is taken off
    // before the window is used further.
    okno.Na_Postep = {};
    // Without at least one step none of the checks in the callback would have run.
    EXPECT_GT(kroki, 0);
    EXPECT_TRUE(start->isEnabled());
    EXPECT_FALSE(okno.Trwa());
    // isHidden asks about the bar itself and not about its parents.
    EXPECT_TRUE(okno.Kontrolka("ProgressBar1")->isHidden());
    EXPECT_TRUE(fs::exists(Plik()));
    EXPECT_EQ(skrypt.Teksty().size(), 1u);
    // The window shows the JPK table until the next Start.
    EXPECT_EQ(okno.Rejestr().Budowa(), vat::Budowa_Rejestru::JPK);
    EXPECT_EQ(okno.Rejestr().Tabela().count(), 4);
    // The grid's own model has the four rows too, so what the user sees follows the rebuilt table.
    EXPECT_EQ(okno.Siatka()->model()->rowCount(), 4);

    // Its error list box shows the list the run wrote.
    okno.Pole("CheckBox4")->setChecked(true);
    // KodUrzedu is left empty by the test writer, so its finding is sure to be in the list.
    EXPECT_NE(okno.Memo()->toPlainText().toStdString().find("Brak wartości pola KodUrzedu w danych jednostki"),
              std::string::npos);
    okno.Pole("CheckBox3")->setChecked(false);
    okno.Wyjscie();
}

}  // namespace
