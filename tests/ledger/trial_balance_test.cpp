// The trial balance over an embedded database: the kinds from the chart, the names, a failed
// read, the print and the two exports.
#include "ledger/trial_balance.h"
#include "ledger/trial_balance_output.h"

#include "core/grid_export.h"
#include "core/print_service.h"
#include "ledger_fixture.h"
#include "platform/os/desktop_open.h"
#include "platform/os/program_folder.h"
#include "platform/spreadsheet/xlsx_reader.h"
#include "platform/text/text.h"
#include "test_support.h"

#include <QProcess>

#include <filesystem>
#include <fstream>

namespace ledger_tests {
namespace {

namespace fs = std::filesystem;
namespace mt = platform::memtable;
namespace text = platform::text;
using ledger::Parametry_Zestawienia;
using ledger::Zestawienie_Obrotow_I_Sald;
using platform::Money;

// Holds the same accounts and amounts as the engine test, this time as chart and turnover rows in
// the database, so the expected keys and sums agree between the two.
class Zestawienie_W_Bazie : public Baza_Ksiegi {
protected:
    void SetUp() override
    {
        // The base fixture has to be up before accounts and turnovers can be added.
        Baza_Ksiegi::SetUp();
        Konto("091", "Pozabilansowe", "P");
        Konto("130-01", "Bank pierwszy", "B", "Z");
        Konto("130-02", "Bank drugi", "B", "Z");
        Konto("201-01", "Odbiorcy", "R");
        Konto("201-02", "Dostawcy", "R");
        Konto("401", "Zużycie", "B");
        Konto("402", "Usługi", "B");
        Konto("700", "Przychody", "B");
        // 092 has no chart row: it has no kind.
        Obrot("091", {{{3, 1}, "30.00"}});
        Obrot("092", {{{3, 1}, "5.00"}, {{3, 2}, "5.00"}});
        Obrot("130-01", {{{0, 1}, "100.00"}});
        Obrot("130-02", {{{0, 2}, "40.00"}});
        Obrot("201-01", {{{0, 1}, "100.00"}});
        Obrot("201-02", {{{0, 2}, "40.00"}});
        Obrot("401", {{{3, 1}, "50.00"}, {{5, 1}, "20.00"}});
        // A turnover row without amounts: it is read but is not expected in any statement.
        Obrot("402", {});
        Obrot("700", {{{4, 2}, "190.00"}});
        // Opened after the chart rows are in. The test that adds S01 later opens the queries again
        // for the same reason.
        sprawdzanie.Otworz_Zapytania(*baza);
    }

    static Parametry_Zestawienia Parametry(const char* wzor = "*************************", int miesiac = 5)
    {
        Parametry_Zestawienia p;
        p.wzor = wzor;
        p.miesiac = miesiac;
        return p;
    }

    // Returns the keys in table order without their padding. The totals row is included, so the
    // expected lists end with "R A Z E M".
    std::vector<std::string> Klucze(const Zestawienie_Obrotow_I_Sald& z)
    {
        std::vector<std::string> k;
        for (int w = 0; w < z.Tabela().count(); ++w)
            k.push_back(text::trim(z.Tabela().row(w).text("konto")));
        return k;
    }
};

TEST_F(Zestawienie_W_Bazie, AnAccountWithoutAChartRowHasNoKindAndIsTakenInBothLedgers)
{
    Zestawienie_Obrotow_I_Sald z(*kontekst);
    // The second argument turns the account names on or off for this call.
    ASSERT_EQ(z.Start(Parametry(), false), Zestawienie_Obrotow_I_Sald::Wynik::Policzony);
    // 092 comes right after 091 (kind "P"): it must not inherit that kind.
    EXPECT_EQ(Klucze(z), (std::vector<std::string>{"092", "130-01", "130-02", "201-01", "201-02", "401", "700",
                                                   "R A Z E M"}));
    // The text for the user has a decimal comma, and a zero is written out. Here it is 270 - 270.
    EXPECT_EQ(z.Persaldo(), "Persaldo = 0,00");
    // One finished computation plays one sound. This is checked before the second Start, which
    // would add another.
    EXPECT_EQ(skrypt.Dzwieki(), std::vector<std::string>{"notify.wav"});

    // The ledger is read from the state at each Start, so the same object gives the other ledger
    // next. The new rows replace the old ones.
    stan.Tryb_Ksiegi = "P";
    ASSERT_EQ(z.Start(Parametry(), false), Zestawienie_Obrotow_I_Sald::Wynik::Policzony);
    EXPECT_EQ(Klucze(z), (std::vector<std::string>{"091", "092", "R A Z E M"}));
}

TEST_F(Zestawienie_W_Bazie, NamesComeFromTheChartInDescriptionModeOnly)
{
    // The stored flag is off while the call asks for names, so names can come only from the
    // argument.
    stan.Wyniki.Tryb_Opisu = false;
    Zestawienie_Obrotow_I_Sald z(*kontekst);
    ASSERT_EQ(z.Start(Parametry("***"), true), Zestawienie_Obrotow_I_Sald::Wynik::Policzony);
    std::map<std::string, std::string> nazwy;
    // Rows are looked up by trimmed key, which keeps the checks below independent of the row
    // order.
    for (int w = 0; w < z.Tabela().count(); ++w)
        nazwy[text::trim(z.Tabela().row(w).text("konto"))] = z.Tabela().row(w).text("nazwa");
    EXPECT_EQ(nazwy["401"], "Zużycie");
    EXPECT_EQ(nazwy["700"], "Przychody");
    EXPECT_EQ(nazwy["092"], "");       // no chart row
    EXPECT_EQ(nazwy["R A Z E M"], "");
    EXPECT_FALSE(stan.Wyniki.Tryb_Opisu);  // set for each call only

    // A second run without names must also remove those the first run left in the table.
    ASSERT_EQ(z.Start(Parametry("***"), false), Zestawienie_Obrotow_I_Sald::Wynik::Policzony);
    for (int w = 0; w < z.Tabela().count(); ++w)
        EXPECT_EQ(z.Tabela().row(w).text("nazwa"), "");
}

// Rows pass through until the n-th, then the read fails as a lost connection would.
class Przerwane_Obroty : public ledger::Zrodlo_Obrotow {
public:
    // Takes over the real source. ile is the number of calls that succeed before the failure.
    Przerwane_Obroty(std::unique_ptr<ledger::Zrodlo_Obrotow> zrodlo, int ile) : zrodlo_(std::move(zrodlo)), ile_(ile) {}
    bool Nastepny(ledger::Wiersz_Obrotow& w) override
    {
        // The value is compared before it is lowered. With 5, five calls pass through and the
        // sixth throws, so the failure comes when rows have already been gathered. The counter
        // then stands at -1, and a further call would read on.
        if (ile_-- == 0)
            throw platform::db::DbError(platform::db::ErrorKind::Other, "connection lost");
        return zrodlo_->Nastepny(w);
    }

private:
    std::unique_ptr<ledger::Zrodlo_Obrotow> zrodlo_;
    int ile_;
};

TEST_F(Zestawienie_W_Bazie, AReadFailureShowsTheErrorAndLeavesAnEmptyStatement)
{
    Zestawienie_Obrotow_I_Sald z(*kontekst);
    // The first run fills the table and the balance line, so the empty ones after the failure show
    // that old results are cleared too.
    ASSERT_EQ(z.Start(Parametry(), false), Zestawienie_Obrotow_I_Sald::Wynik::Policzony);
    // Clears the recorded sounds along with the messages; otherwise the sound of the first run
    // would break the last check.
    skrypt.Wyczysc_Pokazane();
    // Replaces the source of rows for later runs of this object. The real database source is built
    // on the transaction passed in, so reading works normally up to the failure.
    z.Zrodlo = [](platform::db::Transaction& tr) {
        return std::make_unique<Przerwane_Obroty>(std::make_unique<ledger::Obroty_Z_Bazy>(tr), 5);
    };
    EXPECT_EQ(z.Start(Parametry(), false), Zestawienie_Obrotow_I_Sald::Wynik::Blad);
    EXPECT_EQ(z.Tabela().count(), 0);
    EXPECT_EQ(z.Persaldo(), "");
    // Exactly one message is expected, and the check must stop here because the next lines index
    // the list.
    ASSERT_EQ(skrypt.Pokazane().size(), 1u);
    EXPECT_EQ(skrypt.Pokazane()[0].rodzaj, core::Rodzaj_Komunikatu::Blad_Bazy);
    // The error text reaches the user unchanged.
    EXPECT_EQ(skrypt.Pokazane()[0].tekst, "connection lost");
    EXPECT_TRUE(skrypt.Dzwieki().empty());
}

TEST_F(Zestawienie_W_Bazie, InvalidInputsChangeNothing)
{
    Zestawienie_Obrotow_I_Sald z(*kontekst);
    // The mask differs on purpose from the one in the rejected calls. If one of those did run, the
    // keys would become 130-01 and 130-02 instead of 130.
    ASSERT_EQ(z.Start(Parametry("***"), false), Zestawienie_Obrotow_I_Sald::Wynik::Policzony);
    skrypt.Wyczysc_Pokazane();
    Parametry_Zestawienia odwrotne = Parametry();
    odwrotne.od_konta = "9";
    odwrotne.do_konta = "1";
    Parametry_Zestawienia zakres = Parametry();
    zakres.zakres = true;
    zakres.od_miesiaca = 5;
    zakres.do_miesiaca = 3;
    for (const auto& p : {odwrotne, zakres}) {
        // A skipped call is a result of its own, apart from Policzony and Blad, and it keeps the
        // earlier rows and balance.
        EXPECT_EQ(z.Start(p, false), Zestawienie_Obrotow_I_Sald::Wynik::Pominiety);
        EXPECT_EQ(Klucze(z), (std::vector<std::string>{"092", "130", "201", "401", "700", "R A Z E M"}));
        EXPECT_EQ(z.Persaldo(), "Persaldo = 0,00");
    }
    // Rejection is silent: neither a message nor a sound.
    EXPECT_TRUE(skrypt.Pokazane().empty());
    EXPECT_TRUE(skrypt.Dzwieki().empty());
}

TEST_F(Zestawienie_W_Bazie, TheTotalsRowStaysLastWhateverTheBounds)
{
    Konto("S01", "Konto na S", "B");
    // Without an amount the account would be left out of the statement, as 402 is.
    Obrot("S01", {{{1, 1}, "7.00"}});
    sprawdzanie.Otworz_Zapytania(*baza);
    Parametry_Zestawienia p = Parametry();
    // The bound lies above both S01 and "R A Z E M", so it lets in an account that sorts after the
    // totals key.
    p.do_konta = "Z";
    Zestawienie_Obrotow_I_Sald z(*kontekst);
    ASSERT_EQ(z.Start(p, false), Zestawienie_Obrotow_I_Sald::Wynik::Policzony);
    const auto k = Klucze(z);
    ASSERT_GE(k.size(), 2u);
    EXPECT_EQ(k[k.size() - 2], "S01");  // sorts after "R A Z E M" as a key would
    EXPECT_EQ(k.back(), "R A Z E M");
    // The index of the totals row has to follow the table when rows are added.
    EXPECT_EQ(z.Wiersz_Razem(), z.Tabela().count() - 1);
}

TEST_F(Zestawienie_W_Bazie, EnterOnARowPreparesTheCard)
{
    Zestawienie_Obrotow_I_Sald z(*kontekst);
    EXPECT_FALSE(z.Przygotuj_Karte());  // an empty statement opens nothing
    stan.Tryb_Karty = "N";              // left by an earlier pick-mode card
    ASSERT_EQ(z.Start(Parametry(), false), Zestawienie_Obrotow_I_Sald::Wynik::Policzony);
    // Positions count from 0: 092, 130-01, 130-02, 201-01, 201-02, then 401 at 5.
    z.Tabela().move_to(5);
    ASSERT_TRUE(z.Przygotuj_Karte());
    // The account is handed over at its full width of 25, not trimmed.
    EXPECT_EQ(stan.Konto_Karty.str(), text::fit("401", 25));
    EXPECT_EQ(stan.Start_Karty.str(), "T");
    // The "N" set above must be overwritten, or the card would open in the earlier mode.
    EXPECT_EQ(stan.Tryb_Karty.str(), "T");
    // The totals row is not refused; its key goes over as if it were an account.
    z.Tabela().last();
    ASSERT_TRUE(z.Przygotuj_Karte());
    EXPECT_EQ(stan.Konto_Karty.str(), text::fit("R A Z E M", 25));
}

// ---- Print ------------------------------------------------------------------------------------

TEST_F(Zestawienie_W_Bazie, PrintChoosesTheLayoutByFormatAndSize)
{
    struct Przypadek {
        std::size_t format;
        bool maly;
        const char* szablon;
        platform::report::Orientation orientacja;
    };
    using O = platform::report::Orientation;
    const Przypadek przypadki[] = {
        {0, false, "KgZest", O::Landscape},   {0, true, "KgZestS", O::Landscape},
        {1, false, "KgZest1", O::Portrait},   {1, true, "KgZest1S", O::Portrait},
        {2, false, "KgZest2", O::Landscape},  {2, true, "KgZest2S", O::Landscape},
    };
    Zestawienie_Obrotow_I_Sald z(*kontekst);
    ASSERT_EQ(z.Start(Parametry("***"), false), Zestawienie_Obrotow_I_Sald::Wynik::Policzony);
    // This object is not passed to Drukuj_Zestawienie, so it has to exist before the first print
    // and outlive the last.
    core::Wydruki_Do_Plikow wydruki(tests::fresh_folder("wydruki"));
    for (const auto& p : przypadki) {
        SCOPED_TRACE(p.szablon);
        // The name is checked on its own first, then as the layout the print really used.
        EXPECT_EQ(ledger::Szablon_Zestawienia(ledger::Formaty_Wydruku[p.format], p.maly), p.szablon);
        ASSERT_TRUE(ledger::Drukuj_Zestawienie(z, Parametry("***"), ledger::Formaty_Wydruku[p.format], p.maly));
        // Guards the back() calls below, which need at least one recorded print.
        ASSERT_FALSE(wydruki.Wydruki().empty());
        EXPECT_EQ(wydruki.Wydruki().back().szablon, p.szablon);
        EXPECT_EQ(wydruki.Wydruki().back().orientacja, p.orientacja);
        // The five are 092, 130, 201, 401 and 700.
        EXPECT_EQ(wydruki.Wydruki().back().wiersze, 5);  // the totals row is not among the data rows
    }
    EXPECT_TRUE(skrypt.Pokazane().empty());
}

// The page of each print format, as a PDF reader sees it (width x height in points).
TEST_F(Zestawienie_W_Bazie, PrintFormatsGiveTheirPaper)
{
    struct Przypadek {
        // In points, 842 x 595 is A4 landscape, 842 x 1191 is A3 portrait and 1191 x 842 is A3
        // landscape. The small size changes the layout but not the paper.
        std::size_t format;
        const char* strona;
    } przypadki[] = {{0, "842 x 595"}, {1, "842 x 1191"}, {2, "1191 x 842"}};
    Zestawienie_Obrotow_I_Sald z(*kontekst);
    ASSERT_EQ(z.Start(Parametry("***"), false), Zestawienie_Obrotow_I_Sald::Wynik::Policzony);
    core::Wydruki_Do_Plikow wydruki(tests::fresh_folder("wydruki_pdf"), core::Format_Wydruku::Pdf);
    for (const auto& p : przypadki)
        for (const bool maly : {false, true}) {
            SCOPED_TRACE(ledger::Formaty_Wydruku[p.format] + (maly ? " maly" : ""));
            ASSERT_TRUE(ledger::Drukuj_Zestawienie(z, Parametry("***"), ledger::Formaty_Wydruku[p.format], maly));
            QProcess info;
            // pdfinfo must be installed where the test runs. If it cannot start, waitForFinished
            // returns false and the test fails there.
            info.start("pdfinfo", {QString::fromStdString(wydruki.Wydruki().back().plik.string())});
            ASSERT_TRUE(info.waitForFinished(60000));
            const std::string wynik = info.readAllStandardOutput().toStdString();
            const auto at = wynik.find("Page size:");
            // Without this stop a missing label would make substr throw.
            ASSERT_NE(at, std::string::npos) << wynik;
            // The search is held to 40 characters from the label, so a number elsewhere in the
            // output cannot match.
            EXPECT_NE(wynik.substr(at, 40).find(p.strona), std::string::npos) << wynik.substr(at, 40);
        }
}

TEST_F(Zestawienie_W_Bazie, PrintHandsOverItsParametersAndLeavesTheStatementAsItWas)
{
    Zestawienie_Obrotow_I_Sald z(*kontekst);
    Parametry_Zestawienia p = Parametry("***");
    ASSERT_EQ(z.Start(p, false), Zestawienie_Obrotow_I_Sald::Wynik::Policzony);
    // Moves off the first row, so a print that changes the position and does not restore it is
    // noticed.
    z.Tabela().move_to(2);
    const int wiersze = z.Tabela().count();
    core::Wydruki_Do_Plikow wydruki(tests::fresh_folder("wydruki"));

    ASSERT_TRUE(ledger::Drukuj_Zestawienie(z, p, "A4 ", false));
    const auto& parametry = wydruki.Wydruki().back().parametry;
    // The month name and the year are separated by two blanks, here and in the titles of the
    // exports.
    EXPECT_EQ(parametry.at("od"), "Maj  2022");
    EXPECT_EQ(parametry.at("wzor"), "Wzór Konta : [***]");
    EXPECT_EQ(parametry.at("saldo"), "Persaldo = 0,00");
    EXPECT_EQ(parametry.at("firma"), "Jednostka Testowa");
    EXPECT_EQ(parametry.at("osoba"), "Jan Nowak");
    // Expected totals for mask ***, under the parameter names the layout uses: w at the end is
    // debit, m is credit. bMIm shows that a zero total is written as 0,00, unlike the zeros in the
    // data rows, which go over as null.
    const std::map<std::string, std::string> sumy = {{"bBOw", "200,00"}, {"bBOm", "80,00"}, {"bMIw", "20,00"},
                                                     {"bMIm", "0,00"},   {"bNAw", "275,00"}, {"bNAm", "275,00"},
                                                     {"bSAw", "230,00"}, {"bSAm", "230,00"}};
    for (const auto& [nazwa, wartosc] : sumy)
        EXPECT_EQ(parametry.at(nazwa), wartosc) << nazwa;
    const std::string tekst = wydruki.Ostatni_Tekst();
    EXPECT_NE(tekst.find("Maj  2022"), std::string::npos);
    EXPECT_NE(tekst.find("Wzór Konta : [***]"), std::string::npos);
    // The totals are one row under the rows, each sum under its column, a zero sum as 0,00.
    std::string oczekiwany = text::fit("R A Z E M", 25);
    // The order is spelled out because walking the map would put credit before debit. Each sum is
    // set right in 13 characters after one blank: "200,00" has 6, so it gets 7 more blanks. A sum
    // longer than 13 would make the subtraction wrap around.
    for (const char* k : {"bBOw", "bBOm", "bMIw", "bMIm", "bNAw", "bNAm", "bSAw", "bSAm"})
        oczekiwany += " " + std::string(13 - sumy.at(k).size(), ' ') + sumy.at(k);
    std::istringstream linie(tekst);
    std::string linia;
    // Collects whatever lines start with the totals key, so comparing the whole list also catches
    // a totals row printed twice.
    std::vector<std::string> wiersze_razem;
    while (std::getline(linie, linia))
        if (linia.starts_with("R A Z E M"))
            wiersze_razem.push_back(text::trim_right(linia));
    EXPECT_EQ(wiersze_razem, std::vector<std::string>{oczekiwany}) << tekst;

    // The data rows of the print leave the totals row out, yet the table itself must still have
    // it, at its old index and with the current row unmoved.
    EXPECT_EQ(z.Tabela().count(), wiersze);
    EXPECT_EQ(z.Tabela().position(), 2);
    EXPECT_EQ(z.Wiersz_Razem(), wiersze - 1);

    // The statement is not computed again. The heading is made from the parameters given to the
    // print, so changing them is enough to get the range form.
    p.zakres = true;
    p.od_miesiaca = 3;
    p.do_miesiaca = 5;
    ASSERT_TRUE(ledger::Drukuj_Zestawienie(z, p, "A4 ", false));
    // Looks up the last print anew, since the reference taken above belongs to the first one.
    EXPECT_EQ(wydruki.Wydruki().back().parametry.at("od"), "od Marzec  2022  do Maj  2022");
}

TEST_F(Zestawienie_W_Bazie, PrintHandsZerosOverAsNull)
{
    Zestawienie_Obrotow_I_Sald z(*kontekst);
    ASSERT_EQ(z.Start(Parametry("***"), false), Zestawienie_Obrotow_I_Sald::Wynik::Policzony);
    // Starts empty; the call below gives it its columns and rows.
    mt::Table dane;
    ledger::Dane_Wydruku_Zestawienia(z.Tabela(), dane);
    // One row fewer, because the totals row stays behind.
    ASSERT_EQ(dane.count(), z.Tabela().count() - 1);
    for (int w = 0; w < dane.count(); ++w)
        for (const std::string& k : ledger::Kolumny_Kwot) {
            // The print table has its columns in upper case, so bilwn is looked up as BILWN.
            const mt::Value& v = dane.value(w, text::upper(k));
            const auto* m = std::get_if<Money>(&v);
            // A null passes and so does an amount other than zero. An amount of zero is what must
            // not appear.
            EXPECT_TRUE(mt::is_null(v) || (m && !m->is_zero())) << w << " " << k;
        }
    // 401 with mask "***": BO 0 (null), month 20.00.
    const int r = dane.find_row({"KONTO"}, {text::fit("401", 25)});
    // A negative index means the row was not found, and it must not be used below.
    ASSERT_GE(r, 0);
    EXPECT_TRUE(mt::is_null(dane.value(r, "BILWN")));
    EXPECT_EQ(std::get<Money>(dane.value(r, "MIEWN")), K("20.00"));
}

// ---- Exports ----------------------------------------------------------------------------------

class Eksport_Zestawienia : public Zestawienie_W_Bazie {
protected:
    // Being a member, it is in place for the whole of each export test and records the files
    // opened.
    platform::os::Recorded_Desktop_Open otwarte;
};

TEST_F(Eksport_Zestawienia, ExcelNewWritesTheSheetTitlesAndNumbers)
{
    Zestawienie_Obrotow_I_Sald z(*kontekst);
    ASSERT_EQ(z.Start(Parametry("***"), false), Zestawienie_Obrotow_I_Sald::Wynik::Policzony);
    core::Wydruki_Do_Plikow podglady(tests::fresh_folder("podglad"));
    // The last argument asks for the finished file to be opened, which the recorder counts below.
    const auto plik = ledger::Eksportuj_Zestawienie_Nowe(z, ledger::Tytul_Zestawienia(stan), true);
    ASSERT_TRUE(plik.has_value());
    const auto zeszyt = platform::spreadsheet::read_workbook(*plik);
    // The sheet name is written without Polish letters, unlike the title inside the sheet.
    const auto* arkusz = zeszyt.sheet("Zestawienie Obrotow i Sald");
    ASSERT_NE(arkusz, nullptr);
    ASSERT_NE(arkusz->cell("A2"), nullptr);
    // The title stands in row 2 and the headings in row 4, so the data begin in row 5.
    EXPECT_EQ(arkusz->cell("A2")->text, ledger::Tytul_Zestawienia(stan));
    EXPECT_EQ(arkusz->cell("A4")->text, "Konto");
    EXPECT_EQ(arkusz->cell("B4")->text, "BO [WN]");
    EXPECT_EQ(arkusz->cell("A4")->fill_rgb, "FFFF00");
    EXPECT_EQ(arkusz->cell("I4")->fill_rgb, "FFFF00");
    // Row 5 is 092: its BO is a zero written as a number, its cumulative 5.00.
    ASSERT_NE(arkusz->cell("B5"), nullptr);
    EXPECT_EQ(arkusz->cell("B5")->kind, platform::spreadsheet::CellInfo::Kind::Number);
    EXPECT_EQ(arkusz->cell("B5")->number, 0);
    // Columns run A account, B and C opening, D and E month, then F cumulative debit.
    EXPECT_EQ(arkusz->cell("F5")->number, 5);
    EXPECT_EQ(arkusz->cell("F5")->number_format, "####0.00");
    EXPECT_EQ(arkusz->orientation, "landscape");
    EXPECT_TRUE(arkusz->print_gridlines);
    EXPECT_EQ(otwarte.opened().size(), 1u);
    // The grid's formats are back.
    for (const std::string& k : ledger::Kolumny_Kwot)
        EXPECT_EQ(z.Tabela().column(z.Tabela().require_column(k)).format, mt::Format::AmountEmptyWhenZero);
}

TEST_F(Eksport_Zestawienia, ExportExcelWritesTheTitleAndTheGrid)
{
    Zestawienie_Obrotow_I_Sald z(*kontekst);
    ASSERT_EQ(z.Start(Parametry("***"), false), Zestawienie_Obrotow_I_Sald::Wynik::Policzony);
    core::Siatka_Eksportu siatka;
    // The grid only points at the table, so z must outlive it.
    siatka.tabela = &z.Tabela();
    // Takes the columns in table order, which puts the cumulative debit in column F here too.
    for (int k = 0; k < z.Tabela().column_count(); ++k)
        siatka.kolumny.push_back(k);
    // The 5 is the month, and it gives the "Maj" in the title.
    const auto plik = ledger::Eksportuj_Zestawienie(z, siatka, 5);
    ASSERT_TRUE(plik.has_value());
    // The export leaves its title in the state, and the same text goes to cell A1.
    EXPECT_EQ(stan.Tytul_Eksportu.str(), "Zestawienie Obrotów i Sald za Maj  2022");
    const auto zeszyt = platform::spreadsheet::read_workbook(*plik);
    const auto& arkusz = zeszyt.sheets.at(0);
    EXPECT_EQ(arkusz.cell("A1")->text, "Zestawienie Obrotów i Sald za Maj  2022");
    EXPECT_EQ(arkusz.cell("A3")->text, "Konto");
    // The underscore makes the account plain text, so its leading zero is kept. Data begin in row
    // 4 here, one row higher than in the other export.
    EXPECT_EQ(arkusz.cell("A4")->text, "_092");
    EXPECT_EQ(arkusz.cell("F4")->kind, platform::spreadsheet::CellInfo::Kind::Number);
    EXPECT_EQ(arkusz.cell("F4")->number, 5);
}

TEST_F(Eksport_Zestawienia, AFailingExportStillRestoresTheGridsFormats)
{
    Zestawienie_Obrotow_I_Sald z(*kontekst);
    ASSERT_EQ(z.Start(Parametry("***"), false), Zestawienie_Obrotow_I_Sald::Wynik::Policzony);
    // The export folder cannot be made: a file stands in its place.
    const fs::path folder = platform::os::program_folder() / "eksport";
    // A folder left by an earlier export has to go first, or the file could not be created under
    // that name.
    fs::remove_all(folder);
    // The temporary stream closes at the end of this statement, so the file is on disk before the
    // export runs.
    std::ofstream(folder) << "x";
    const auto plik = ledger::Eksportuj_Zestawienie_Nowe(z, "Tytuł", false);
    // Removed before the checks, because a failing ASSERT would leave the test early and the file
    // would block later exports.
    fs::remove(folder);
    EXPECT_FALSE(plik.has_value());
    ASSERT_EQ(skrypt.Pokazane().size(), 1u);
    // Only the beginning is compared, since the text after it is not fixed by this test.
    EXPECT_EQ(skrypt.Pokazane()[0].tekst.rfind("Błąd podczas eksportowania danych do MS Excela ...", 0), 0u);
    for (const std::string& k : ledger::Kolumny_Kwot)
        EXPECT_EQ(z.Tabela().column(z.Tabela().require_column(k)).format, mt::Format::AmountEmptyWhenZero);
    // Row 0 is 092 with no opening balance. The empty text shows the restored format at work, not
    // just its stored value.
    EXPECT_EQ(z.Tabela().display_text(0, z.Tabela().require_column("bilwn")), "");
}

}  // namespace
}  // namespace ledger_tests
