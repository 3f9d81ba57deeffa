// The VAT-7 worksheet TForm64 on a real embedded database with the seeded card: "&Start" reading
// the card and the month's VAT lines, the write-back into the card, its failures, currency
// documents, failed starts, the print, and the window reached from the VAT menu.
#include "core/print_service.h"
#include "core/routines.h"
#include "core/shared_state.h"
#include "core/window_factories.h"
#include "dictionaries_fixture.h"
#include "layout_guard.h"
#include "message_script.h"
#include "platform/text/text.h"
#include "test_support.h"
#include "vat/tform62.h"
#include "vat/tform64.h"
#include "vat/vat_menu.h"
#include "vat/vat_windows.h"
#include "window_helpers.h"

#include <QCheckBox>
#include <QProgressBar>
#include <QPushButton>
#include <QSpinBox>
#include <QTableView>

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace db = platform::db;
using platform::Money;

// Throughout the tests amounts are compared as Money, so "12" and "12.00" count as equal.
Money M(const char* s)
{
    return Money::from_text(s);
}

// Fixture with one attachment shared by the tests and the windows. Each helper commits its own
// transaction, so a worksheet started afterwards finds the data in place.
class Deklaracja_VAT7 : public ::testing::Test {
protected:
    void SetUp() override
    {
        baza = tests::schema_database();
        stan.Rok_Ksiegowy = 24;
        stan.Miesiac_Ksiegowy = 5;
        stan.Miesiac_Roboczy = 5;
        stan.Obro = "N";
        // Three registers are defined, with kinds I, Z and blank. Register 303 is left out on
        // purpose of the data below: lines booked on it must not reach the worksheet.
        for (const auto& [konto, rodzaj] : std::vector<std::pair<std::string, std::string>>{
                 {"301", "I"}, {"302", "Z"}, {"901", ""}})
            Wykonaj("insert into FJ_REJV (KONTO, NAZWA, RODZAJ) values (?, 'Rejestr', ?)", {konto, rodzaj});
    }

    void Wykonaj(const std::string& sql, const db::Params& p = {})
    {
        db::Transaction tr(*baza);
        tr.execute(sql, p);
        tr.commit();
    }

    // Adds a document header to month m and returns the NUMEWI the database stored, which Linie
    // needs to tie the lines to it.
    std::int64_t Dokument(int m, const std::string& typrej, int numdok, const std::string& opis2 = "")
    {
        db::Transaction tr(*baza);
        auto c = tr.execute_returning("insert into " + core::Tabela_DOK(m) +
                                          " (TYPREJ, KONTOW, NUMDOK, NUMPOZ, NUMEWI, OPIS2) values (?, ?, ?, 0, 0, ?) "
                                          "returning NUMEWI",
                                      {typrej, "130", numdok, opis2});
        EXPECT_TRUE(c.next());
        // The number is copied out while the cursor is still open; the cursor is then closed
        // before the commit.
        const std::int64_t numewi = c["NUMEWI"].integer();
        c.close();
        tr.commit();
        return numewi;
    }

    // Adds lines to one document, numbered from 1 in each call, so a document should get its lines
    // in a single call. The default side V is the one the worksheet counts.
    void Linie(int m, std::int64_t numewi, const std::vector<std::pair<std::string, std::string>>& linie,
               const std::string& strona = "V")
    {
        db::Transaction tr(*baza);
        int numpoz = 0;
        for (const auto& [konto, kwota] : linie)
            tr.execute("insert into " + core::Tabela_ZAP(m) + " (NUMEWI, NUMPOZ, STRONA, KONTO, KWOTA) values (?, ?, ?, ?, ?)",
                       {(long long)numewi, ++numpoz, strona, konto, Money::from_text(kwota)});
        tr.commit();
    }

    // Month 3 of the placement case, spread over documents with the registers interleaved.
    void Linie_Marca()
    {
        // Dokument is an argument here, so it has run and committed before Linie opens its own
        // transaction.
        Linie(3, Dokument(3, "Z", 1), {{"301/01", "1000"}, {"301/00", "230"}, {"901/01", "2000"}, {"901/11", "460"}});
        // The lines on 303 have no defined register, and the 999 and 99 appear in none of the
        // expected amounts.
        Linie(3, Dokument(3, "S", 2),
              {{"302/02", "500"}, {"302/00", "40"}, {"301/11", "400"}, {"301/10", "92"}, {"901/02", "300"},
               {"901/12", "24"}, {"303/01", "999"}, {"303/00", "99"}});
        // The negative amount on 301/30 is kept with its sign and comes back as V(58) = -10.
        Linie(3, Dokument(3, "S", 3),
              {{"901/05", "100"}, {"901/15", "5"}, {"301/30", "-10"}, {"301/99", "50"}, {"302/12", "300"},
               {"302/10", "24"}, {"302/30", "6"}, {"901/03", "50"}, {"901/13", "70"}, {"901/04", "200"}});
        Linie(3, Dokument(3, "S", 4),
              {{"901/06", "10"}, {"901/16", "1"}, {"901/07", "80"}, {"901/17", "18"}, {"901/08", "60"},
               {"901/18", "14"}, {"901/09", "40"}, {"901/19", "9"}, {"901/10", "30"}, {"901/20", "7"},
               {"901/99", "1234"}, {"400/01", "777"}});
        // Side W must be ignored. If it were counted, DANE46 would be 1555 instead of the expected
        // 1000.
        Linie(3, Dokument(3, "Z", 5), {{"301/01", "555"}}, "W");
    }

    // The card as text: "B3 DANE37=5.00 ..." per row, every column.
    std::map<std::string, std::map<int, std::string>> Karta()
    {
        // The outer key joins year letter and month, as in "B3"; the inner key is the number n of
        // DANEn. Nulls become "null", so comparing two snapshots also tells a null from a zero.
        std::map<std::string, std::map<int, std::string>> k;
        db::Transaction tr(*baza);
        auto c = tr.query("select * from FJ_VAT7");
        while (c.next()) {
            auto& w = k[c["ROCZ"].text() + std::to_string(c["MIES"].integer())];
            for (int n = 19; n <= 70; ++n) {
                const auto f = c["DANE" + std::to_string(n)];
                w[n] = f.is_null() ? "null" : f.text();
            }
        }
        return k;
    }

    // Changes existing rows only: for a missing month the update matches nothing and reports
    // nothing. The column number is part of the statement text because a parameter cannot stand
    // for a column name.
    void Ustaw_Karte(const std::string& rocz, int mies, const std::map<int, const char*>& kolumny)
    {
        for (const auto& [n, kwota] : kolumny)
            Wykonaj("update FJ_VAT7 set DANE" + std::to_string(n) + " = ? where ROCZ = ? and MIES = ?",
                    {M(kwota), rocz, mies});
    }

    // Reads the amounts back from the worksheet's table, P(lp) for net and V(lp) for VAT. It
    // reflects the last Start, plus whatever was typed since.
    static vat::Kwoty_VAT7 Kwoty(vat::TForm64& okno) { return vat::Kwoty_Z_Tabeli(okno.Arkusz().Tabela()); }

    // The month has to be in the spin box before Start runs, since Start takes it from there.
    void Start(vat::TForm64& okno, int miesiac)
    {
        okno.findChild<QSpinBox*>("SpinEdit1")->setValue(miesiac);
        okno.Start();
    }

    std::unique_ptr<db::Database> baza;
    core::Stan_Wspolny stan;
    tests::Skrypt skrypt;
};

// The card of the write-back case: five rows before March, A 16 outside them.
TEST_F(Deklaracja_VAT7, StartReadsTheCardAndTheLinesAndLeavingWritesTheKeptRows)
{
    Linie_Marca();
    // Far larger than the other amounts, so that taking in one row too many could not go
    // unnoticed.
    Ustaw_Karte("A", 16, {{34, "99999"}});
    Ustaw_Karte("B", 1, {{34, "4000"}, {19, "1000"}});
    Ustaw_Karte("B", 2, {{34, "6000"}, {19, "1000"}, {65, "150"}});
    std::map<int, const char*> b3 = {{37, "5"}, {42, "100"}, {43, "23"}, {44, "50"}, {45, "11.50"}, {58, "12"}};
    // These eleven columns are not the worksheet's. The odd value 7.77 shows whether a write
    // leaves them alone.
    for (int n : {21, 23, 26, 33, 36, 59, 66, 67, 68, 69, 70})
        b3[n] = "7.77";
    Ustaw_Karte("B", 3, b3);
    // Taken after the seeding and before the window exists, so later differences come from the
    // worksheet.
    const auto przed = Karta();

    vat::TForm64 okno(*baza, stan);
    Start(okno, 3);
    EXPECT_EQ(skrypt.Dzwieki(), std::vector<std::string>{"notify.wav"});
    // The streamed text is evaluated only when the check fails, and then there is a message, so
    // front() is not called on an empty list.
    EXPECT_TRUE(skrypt.Pokazane().empty()) << skrypt.Teksty().front();
    // Computing March must not move the working month that is shared with the rest of the program.
    EXPECT_EQ(stan.Miesiac_Roboczy, 5);
    EXPECT_EQ(okno.Arkusz().Tabela().count(), 49) << "the ten rows without a row are hidden";
    // The sum runs over A17, A18, A19, B1 and B2: 0 + 0 + 0 + 4000 + 6000 = 10000. S19 is formed
    // alike from 1000 + 1000.
    EXPECT_EQ(okno.Arkusz().S34(), M("10000"));
    EXPECT_EQ(okno.Arkusz().S19(), M("2000"));
    const auto k = Kwoty(okno);
    // Each entry is column, row and amount. V(9) shows rounding to whole zloty: the card's 11.50
    // becomes 12. The results fit together as 490 + 39 - 550 = -21, from V(35), V(57) and V(40),
    // so V(43) is 0 and the surplus of 21 appears in V(46), V(48) and V(50).
    const std::vector<std::tuple<char, int, const char*>> wyniki = {
        {'V', 2, "150"},  {'V', 9, "12"},   {'V', 38, "73"},  {'V', 39, "33"},   {'V', 40, "550"},
        {'V', 46, "21"},  {'V', 48, "21"},  {'V', 50, "21"},  {'V', 43, "0"},    {'P', 35, "2730"},
        {'V', 35, "490"}, {'V', 57, "39"},  {'P', 18, "1000"}, {'V', 18, "230"}, {'V', 58, "-10"}};
    for (const auto& [kolumna, lp, kwota] : wyniki)
        EXPECT_EQ(kolumna == 'P' ? k.P(lp) : k.V(lp), M(kwota)) << kolumna << "(" << lp << ")";

    // Leaving by this button is what writes the kept rows to the card; Start alone only computes.
    okno.findChild<QPushButton*>("BitBtn5")->click();
    EXPECT_FALSE(okno.isVisible());
    auto po = Karta();
    // The expected card after leaving, by column number. The surplus lands in DANE65, and DANE45
    // is stored as the rounded 12.
    const std::map<int, const char*> zapisane = {
        {37, "5"},    {38, "0"},   {39, "0"},    {40, "0"},   {41, "0"},   {42, "100"}, {43, "23"},  {44, "50"},
        {45, "12"},   {46, "1000"}, {47, "230"}, {48, "400"}, {49, "92"},  {50, "500"}, {51, "40"},  {52, "300"},
        {53, "24"},   {19, "200"}, {20, "70"},   {22, "50"},  {29, "300"}, {30, "24"},  {31, "2000"}, {32, "460"},
        {24, "100"},  {25, "5"},   {27, "10"},   {28, "1"},   {34, "2730"}, {35, "490"}, {54, "73"},  {55, "33"},
        {56, "550"},  {57, "0"},   {58, "12"},   {62, "0"},   {60, "0"},   {61, "21"},  {63, "21"},  {64, "0"},
        {65, "21"}};
    // A map silently drops a repeated key, so the size check catches a column listed twice. With
    // the eleven columns set to 7.77 it makes up the full 52.
    ASSERT_EQ(zapisane.size(), 41u);
    for (int n = 19; n <= 70; ++n) {
        const auto it = zapisane.find(n);
        // Untouched columns are compared as text, exactly as they were; written ones as amounts,
        // so their formatting does not matter.
        if (it == zapisane.end())
            EXPECT_EQ(po["B3"][n], przed.at("B3").at(n)) << "DANE" << n << " is no column of the worksheet";
        else
            EXPECT_EQ(Money::from_text(po["B3"][n]), M(it->second)) << "DANE" << n;
    }
    po.erase("B3");
    auto inne = przed;
    inne.erase("B3");
    EXPECT_EQ(po, inne) << "every other row unchanged";

    // The next month carries the surplus over.
    vat::TForm64 kwiecien(*baza, stan);
    // April finds the 21 that March has just written to DANE65 of B3, which links one month's
    // result to the next month's row 2.
    Start(kwiecien, 4);
    EXPECT_EQ(Kwoty(kwiecien).V(2), M("21"));
}

TEST_F(Deklaracja_VAT7, CardCases)
{
    Linie_Marca();
    // The untouched card serves as the common baseline for the blocks below; Linie_Marca adds
    // documents and lines but leaves the card alone.
    const auto zero = Karta();
    {
        SCOPED_TRACE("no card row for the month: the kept rows are 0, the results computed, nothing written");
        Ustaw_Karte("B", 2, {{65, "150"}});
        Wykonaj("delete from FJ_VAT7 where ROCZ = 'B' and MIES = 3");
        vat::TForm64 okno(*baza, stan);
        Start(okno, 3);
        // Without a card row there is nowhere to write, so the worksheet has no target and leaving
        // changes nothing.
        EXPECT_FALSE(okno.Arkusz().Cel_Zapisu());
        EXPECT_EQ(Kwoty(okno).V(2), Money());
        // Without the carried 150 and the other card amounts the month ends with tax to pay
        // instead of a surplus.
        EXPECT_EQ(Kwoty(okno).V(43), M("241"));
        const auto przed = Karta();
        okno.Zamknij_VAT7();
        EXPECT_FALSE(okno.isVisible());
        EXPECT_EQ(Karta(), przed);
        // Puts the row back. Its columns are then set to 0 one by one, and the final check
        // confirms that the next block starts from the baseline.
        Wykonaj("insert into FJ_VAT7 (ROCZ, MIES) values ('B', 3)");
        Ustaw_Karte("B", 2, {{65, "0"}});
        for (int n = 19; n <= 70; ++n)
            Wykonaj("update FJ_VAT7 set DANE" + std::to_string(n) + " = 0 where ROCZ = 'B' and MIES = 3");
        ASSERT_EQ(Karta(), zero);
    }
    {
        SCOPED_TRACE("the target is the last Start's row: a Start without a card row writes nothing");
        Wykonaj("delete from FJ_VAT7 where ROCZ = 'B' and MIES = 4");
        vat::TForm64 okno(*baza, stan);
        Start(okno, 3);
        // The second Start must drop the target B3 set by the first. Were it kept, leaving would
        // write April's figures into March.
        Start(okno, 4);
        okno.Zamknij_VAT7();
        EXPECT_EQ(Karta()["B3"], zero.at("B3"));
        Wykonaj("insert into FJ_VAT7 (ROCZ, MIES) values ('B', 4)");
    }
    {
        SCOPED_TRACE("a correction typed without S&umuj is what is written");
        vat::TForm64 okno(*baza, stan);
        Start(okno, 3);
        auto& t = okno.Arkusz().Tabela();
        auto* model = okno.Siatka()->model();
        // Rows are looked up by their lp, not by position, because hidden rows make the two
        // differ. The key has to be a 64-bit integer like the column.
        const int wiersz = t.find("lp", {std::int64_t(3)});
        ASSERT_GE(wiersz, 0);
        const int kolumna_vat = 3;  // Tytuł, Netto, Nr, VAT
        // Guards the fixed column number: if the columns were reordered, the test would stop here
        // instead of typing into the wrong one.
        ASSERT_EQ(model->headerData(kolumna_vat, Qt::Horizontal).toString().toStdString(), "VAT");
        // The editor accepts a blank between thousands and a decimal comma, so this is stored as
        // 1234.56.
        EXPECT_TRUE(model->setData(model->index(wiersz, kolumna_vat), QStringLiteral("1 234,56")));
        EXPECT_FALSE(model->setData(model->index(wiersz, 0), QStringLiteral("inny tytuł"))) << "titles are read-only";
        okno.Zamknij_VAT7();
        EXPECT_EQ(Money::from_text(Karta()["B3"][37]), M("1234.56"));
        // 288 is the total from Start, before the correction. Leaving writes what the worksheet
        // shows and does not recompute.
        EXPECT_EQ(Money::from_text(Karta()["B3"][56]), M("288")) << "not summed again";
    }
    {
        SCOPED_TRACE("January reads row 2 from the last row of the previous year");
        // Row A19 is December of the previous year, the month before B1, so January's carry-over
        // has to cross the year letter.
        Ustaw_Karte("A", 19, {{65, "77"}});
        vat::TForm64 okno(*baza, stan);
        Start(okno, 1);
        EXPECT_EQ(Kwoty(okno).V(2), M("77"));
    }
}

TEST_F(Deklaracja_VAT7, AFailedWriteIsShownAndTheWindowStaysOpen)
{
    Linie_Marca();
    Ustaw_Karte("B", 3, {{37, "5"}});
    const auto przed = Karta();
    Wykonaj("create exception VAT7_TEST 'zapis karty odrzucony'");
    // Created on the attachment the window uses and committed before the window opens, so the
    // write on leaving fails in the database.
    Wykonaj("create trigger VAT7_TEST_BU for FJ_VAT7 before update as begin exception VAT7_TEST; end");
    vat::TForm64 okno(*baza, stan);
    okno.show();
    Start(okno, 3);
    // Drops what Start recorded, so that the single message counted below belongs to the failed
    // write.
    skrypt.Wyczysc_Pokazane();
    okno.findChild<QPushButton*>("BitBtn5")->click();
    ASSERT_EQ(skrypt.Pokazane().size(), 1u);
    const std::string tekst = skrypt.Pokazane()[0].tekst;
    // rfind with position 0 tests for a beginning: the fixed message comes first, then a carriage
    // return, then the database's own text.
    EXPECT_EQ(tekst.rfind(std::string(vat::Komunikat_Niezapisanej_Karty_VAT7) + "\r", 0), 0u) << tekst;
    EXPECT_NE(tekst.find("zapis karty odrzucony"), std::string::npos) << tekst;
    EXPECT_EQ(Karta(), przed);
    EXPECT_TRUE(okno.isVisible());
    EXPECT_EQ(okno.Arkusz().Tabela().count(), 49);

    // With the obstacle gone the same button works without a new Start, because the open window
    // kept its computed rows and its target.
    Wykonaj("drop trigger VAT7_TEST_BU");
    okno.findChild<QPushButton*>("BitBtn5")->click();
    EXPECT_FALSE(okno.isVisible());
    EXPECT_EQ(Money::from_text(Karta()["B3"][34]), M("2730"));
}

TEST_F(Deklaracja_VAT7, ClosedBooksWriteNothing)
{
    Linie_Marca();
    const auto przed = Karta();
    // March 2024 lies before this date, so the card is closed to writing.
    stan.Setup.d2 = " 2024-12-31 ";
    vat::TForm64 okno(*baza, stan);
    okno.show();
    Start(okno, 3);
    EXPECT_EQ(Kwoty(okno).V(43), M("241")) << "computing stays available";
    skrypt.Wyczysc_Pokazane();
    // Unlike a failed write, closed books do not hold the window open: the message is shown, the
    // window closes and the card stays as it was.
    okno.Zamknij_VAT7();
    EXPECT_EQ(skrypt.Teksty(), std::vector<std::string>{tests::Komunikat_Zamkniecia});
    EXPECT_FALSE(okno.isVisible());
    EXPECT_EQ(Karta(), przed);
}

TEST_F(Deklaracja_VAT7, ACurrencyDocumentAddsItsLinesInZloty)
{
    // The rate takes the first 6 characters; 89 blanks follow, so that "0EUR$" starts at the 96th
    // character and the text is 100 long.
    const std::string opis2 = "4,5000" + std::string(89, ' ') + "0EUR$";
    Linie(4, Dokument(4, "Z", 1, opis2), {{"301/01", "100.00"}, {"301/00", "22.00"}});
    vat::TForm64 okno(*baza, stan);
    okno.findChild<QCheckBox*>("CheckBox1")->setChecked(true);
    Start(okno, 4);
    // Both amounts are multiplied by the rate: 100.00 * 4.5 = 450 and 22.00 * 4.5 = 99.
    EXPECT_EQ(Kwoty(okno).P(18), M("450"));
    EXPECT_EQ(Kwoty(okno).V(18), M("99"));
}

TEST_F(Deklaracja_VAT7, AFailedStartLeavesAnEmptyWorksheetThatWritesNothing)
{
    // Same layout as a valid description, 4 + 91 characters before "0EUR$", so the currency is
    // recognised and the rate itself is what fails to read.
    const std::string zly_kurs = "4,2x" + std::string(91, ' ') + "0EUR$";
    Linie(4, Dokument(4, "Z", 1, zly_kurs), {{"301/01", "100.00"}});
    Linie(3, Dokument(3, "S", 1), {{"901/01", "100.00"}});
    const auto przed = Karta();
    // One way for Start to fail: the month to ask for, an optional step run just before it, and
    // the expected message.
    struct Przypadek {
        const char* opis;
        int miesiac;
        std::function<void()> przygotuj;
        std::string komunikat;  // empty: any
    };
    // The order matters: the last case drops the table of March's lines for good, so no case after
    // it could read that month.
    const std::vector<Przypadek> przypadki = {
        {"month 0", 0, {}, ""},
        {"a rate that does not read", 4, {}, "Niepoprawny kurs waluty [4,2x] w dokumencie Z 1/0 miesiąca 4 ... !!!"},
        {"a failed read of the lines", 3, [&] { Wykonaj("drop table FJ_ZAP3"); }, ""},
    };
    for (const auto& p : przypadki) {
        SCOPED_TRACE(p.opis);
        vat::TForm64 okno(*baza, stan);
        okno.show();
        Start(okno, 5);  // a computed worksheet first: the failure must empty it
        ASSERT_EQ(okno.Arkusz().Tabela().count(), 49);
        // An empty function must not be called, hence the test; it marks a case that needs no
        // preparation.
        if (p.przygotuj)
            p.przygotuj();
        skrypt.Wyczysc_Pokazane();
        Start(okno, p.miesiac);
        ASSERT_EQ(skrypt.Pokazane().size(), 1u);
        if (!p.komunikat.empty()) {
            EXPECT_EQ(skrypt.Pokazane()[0].tekst, p.komunikat);
        }
        EXPECT_TRUE(skrypt.Dzwieki().empty());
        // The earlier 49 rows are gone from the table and from the grid, and the target is
        // cleared. Old figures can therefore not be taken for the failed month or written to the
        // card.
        EXPECT_EQ(okno.Arkusz().Tabela().count(), 0);
        EXPECT_EQ(okno.Siatka()->model()->rowCount(), 0);
        EXPECT_FALSE(okno.Arkusz().Cel_Zapisu());
        // The progress bar and the buttons return to their idle state after a failure too;
        // otherwise the operator could not try again.
        EXPECT_FALSE(okno.findChild<QProgressBar*>("ProgressBar1")->isVisible());
        EXPECT_TRUE(okno.findChild<QPushButton*>("BitBtn1")->isEnabled());
        EXPECT_EQ(stan.Miesiac_Roboczy, 5);
        okno.Zamknij_VAT7();
        EXPECT_FALSE(okno.isVisible());
        EXPECT_EQ(Karta(), przed);
    }
}

TEST_F(Deklaracja_VAT7, ThePrintNamesTheMonthComputedAndShowsTheRows)
{
    Linie_Marca();
    // Has to exist before the print button is clicked, since it collects the prints that the test
    // examines.
    core::Wydruki_Do_Plikow wydruki(tests::fresh_folder("wydruki"));
    vat::TForm64 okno(*baza, stan);
    Start(okno, 3);
    // The spin box now says April, but nothing has been computed for it. The print has to name
    // March, the month its figures belong to.
    okno.findChild<QSpinBox*>("SpinEdit1")->setValue(4);
    okno.findChild<QPushButton*>("BitBtn3")->click();
    ASSERT_EQ(wydruki.Wydruki().size(), 1u) << (skrypt.Teksty().empty() ? "" : skrypt.Teksty().front());
    EXPECT_EQ(wydruki.Wydruki()[0].szablon, "Vat7");
    EXPECT_EQ(wydruki.Wydruki()[0].parametry.at("kto"), "  za Marzec  2024");
    EXPECT_EQ(wydruki.Wydruki()[0].wiersze, 49);
    const std::string tekst = wydruki.Ostatni_Tekst();
    EXPECT_NE(tekst.find("Deklaracja VAT-7  za Marzec  2024"), std::string::npos) << tekst;
    std::vector<std::string> linie;
    std::istringstream s(tekst);
    for (std::string l; std::getline(s, l);)
        linie.push_back(l);
    const auto linia = [&](const std::string& poczatek) {
        for (const auto& l : linie)
            if (l.rfind(poczatek, 0) == 0)
                return l;
        return std::string("<none>");
    };
    // The whole line must equal the title, so a printed "0,00" would fail here.
    EXPECT_EQ(linia("PRZENIESIENIA"), "PRZENIESIENIA") << "zero amounts print as empty cells";
    const std::string l32 = linia("sprzedaż opodatkowana stawką 23%");
    EXPECT_NE(l32.find("2 000,00 19"), std::string::npos) << l32;
    EXPECT_NE(l32.find("460,00 20"), std::string::npos) << l32;
    EXPECT_EQ(tekst.find("====="), std::string::npos) << "no row without a row is printed";
    EXPECT_EQ(std::count(linie.begin(), linie.end(), std::string(46, '-')), 0) << "separators print without a title";
    EXPECT_GE(std::count(linie.begin(), linie.end(), std::string()), 6);
}

// ---- The window from the VAT menu -------------------------------------------------------------

class Menu_Deklaracji : public tests::Slowniki_Baza {
protected:
    // The base fixture comes first because it sets up the database and dm; the windows are
    // registered after it and removed before it is torn down.
    void SetUp() override
    {
        Slowniki_Baza::SetUp();
        vat::Zarejestruj_Okna_VAT();
    }
    void TearDown() override
    {
        vat::Usun_Okno_VAT(vat::Okno_VAT::Deklaracja);
        Slowniki_Baza::TearDown();
    }
};

TEST_F(Menu_Deklaracji, TheMenuOpensTheWorksheetWhichComputesAndWritesOnTheSecondEsc)
{
    dm->Stan().Miesiac_Ksiegowy = 5;
    dm->Stan().Miesiac_Roboczy = 5;
    dm->Stan().Rok_Ksiegowy = 24;
    dm->Stan().Obro = "N";
    tests::Wykonaj(*druga, "insert into FJ_REJV (KONTO, NAZWA, RODZAJ) values ('901', 'Sprzedaż', '')");
    // The document gets the number 7 directly, and the three lines below refer to it by the same
    // number.
    tests::Wykonaj(*druga, "insert into FJ_DOK5 (TYPREJ, KONTOW, NUMDOK, NUMPOZ, NUMEWI) values ('S', '130', 1, 0, 7)");
    for (int i = 1; i <= 3; ++i)
        tests::Wykonaj(*druga, "insert into FJ_ZAP5 (NUMEWI, NUMPOZ, STRONA, KONTO, KWOTA) values (7, ?, 'V', '901/01', 100)",
                       {i});

    vat::TForm62 menu(*dm);
    menu.show();
    ASSERT_TRUE(menu.Przycisk("BitBtn2")->isEnabled());
    tests::Okna okna;
    int kroki = 0;
    // Queued before the menu button is clicked, as it handles the dialog that the click opens.
    okna.Potem([&](QDialog& d) {
        auto& okno = tests::Jako<vat::TForm64>(d);
        okno.show();
        tests::Sprawdz_Uklad_Okna(&okno);
        EXPECT_EQ(okno.windowTitle().toStdString(), "Deklaracja VAT-7" + std::string(84, ' ') + "Maj 2024");
        EXPECT_EQ(okno.findChild<QSpinBox*>("SpinEdit1")->value(), 5);
        auto* eksport = okno.findChild<QPushButton*>("BitBtn4");
        EXPECT_EQ(eksport->text().toStdString(), "Export do formularza VAT-7(18)");
        EXPECT_TRUE(eksport->isEnabled());
        EXPECT_FALSE(okno.findChild<QProgressBar*>("ProgressBar1")->isVisible());
        // Postep is called from inside the computation, once for each of the three lines here, so
        // the checks see the window while it is busy.
        okno.Postep = [&] {
            ++kroki;
            EXPECT_TRUE(okno.Trwa());
            for (const char* nazwa : {"BitBtn1", "BitBtn2", "BitBtn3", "BitBtn5"})
                EXPECT_FALSE(okno.findChild<QPushButton*>(nazwa)->isEnabled()) << nazwa;
            EXPECT_TRUE(okno.findChild<QProgressBar*>("ProgressBar1")->isVisible());
            tests::Nacisnij(&okno, Qt::Key_Escape);  // ignored while computing
            // Closing is refused as well as Esc: a window that vanished now would go away under
            // its own running computation.
            okno.close();
            EXPECT_TRUE(okno.isVisible());
        };
        okno.findChild<QPushButton*>("BitBtn1")->click();
        // Removes the callback so that later actions on the window neither count steps nor expect
        // disabled buttons.
        okno.Postep = {};
        EXPECT_TRUE(okno.findChild<QPushButton*>("BitBtn1")->isEnabled());
        okno.findChild<QPushButton*>("BitBtn2")->click();
        tests::Nacisnij(&okno, Qt::Key_Escape);
        EXPECT_TRUE(okno.isVisible()) << "the first Esc only moves the focus";
        EXPECT_EQ(okno.focusWidget(), okno.findChild<QPushButton*>("BitBtn1"));
        // With the focus already on BitBtn1, Esc now leaves the window, and that writes the card.
        tests::Nacisnij(&okno, Qt::Key_Escape);
        EXPECT_FALSE(okno.isVisible());
        return okno.result();
    });
    menu.Przycisk("BitBtn2")->click();
    EXPECT_TRUE(okna.Wszystkie_Uzyte());
    EXPECT_EQ(kroki, 3);
    // Three lines of 100 on 901/01 add up to 300.00 in DANE31. Reading through druga shows that
    // the write was committed.
    EXPECT_EQ(tests::Tekst(*druga, "select DANE31 from FJ_VAT7 where ROCZ = 'B' and MIES = 5"), "300.00");
    EXPECT_EQ(dm->Stan().Miesiac_Roboczy, 5);
}

}  // namespace
