// The turnover statement of the settlement accounts without a screen: the computation over the
// stored turnovers, its filters and totals, the navigator's delete, the report data, the prints
// and exports, and the balance confirmation notes with nota.ini.
#include "balance_statement_fixture.h"

#include "core/grid_export.h"
#include "core/print_service.h"
#include "platform/os/desktop_open.h"
#include "platform/os/program_folder.h"
#include "platform/spreadsheet/xlsx_reader.h"
#include "platform/text/text.h"
#include "settlements/balance_note.h"
#include "settlements/balance_statement_output.h"
#include "settlements/settlements_menu.h"
#include "test_support.h"

#include <QProcess>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace settlements_tests {
namespace {

namespace fs = std::filesystem;
namespace mt = platform::memtable;
namespace text = platform::text;
using platform::Money;
using settlements::Parametry_Zestawienia_Rozrachunkow;
using settlements::Zestawienie_Rozrachunkow;
using Wynik = Zestawienie_Rozrachunkow::Wynik;

// The debit side adds opening 100, January 50 and March 20 to 170; the credit side adds February
// 30 and March 200 to 230. The balance is the difference, 60 on the credit side. February shows
// only in the cumulative pair.
const std::string Alfa = "201/00001 Alfa Sp. z o.o.: 100,00/–, 20,00/200,00, 170,00/230,00, –/60,00";
// Two stored accounts, 201-01/00002 and 201-02/00002, merge into this row. Each is balanced on its
// own first: 100 less 40 gives 60 debit, 50 less 10 gives 40 credit, so both sides are filled.
const std::string Beta = "201/00002 Beta S.A.: –/40,00, 100,00/50,00, 110,00/90,00, 60,00/40,00";
// Equal opening amounts cancel out, so the row has turnovers but an empty balance.
const std::string Gamma = "201/00012 Gamma: 10,00/10,00, –/–, 10,00/10,00, –/–";
// Its only turnover, 500.00, belongs to month 4. The statement is for month 3, so every cell is
// empty but the contractor still has a row.
const std::string Delta = "201/A0001 Delta: –/–, –/–, –/–, –/–";

// Binary mode keeps line endings as they are, so the result can be compared byte for byte with
// what was written.
std::string Plik_Tekst(const fs::path& p)
{
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// Trims each line but keeps blank ones as empty strings; callers that compare positions drop them
// first.
std::vector<std::string> Linie(const std::string& tekst)
{
    std::vector<std::string> w;
    std::istringstream in(tekst);
    for (std::string l; std::getline(in, l);)
        w.push_back(text::trim(l));
    return w;
}

class Zestawienie : public Baza_Zestawienia {
protected:
    // The statement is built on first use, because the database is attached only in SetUp, after
    // the fixture's constructor has run. The same object then serves the whole test, so a second
    // Start meets the rows and prefix of the first.
    Zestawienie_Rozrachunkow& Z()
    {
        if (!z)
            z = std::make_unique<Zestawienie_Rozrachunkow>(*baza, stan);
        return *z;
    }
    Wynik Start(Parametry_Zestawienia_Rozrachunkow p = {}) { return Z().Start(p); }
    std::unique_ptr<Zestawienie_Rozrachunkow> z;
};

// ---- Computation ------------------------------------------------------------------------------

TEST_F(Zestawienie, StatementCases)
{
    struct Przypadek {
        const char* opis;
        // Changes a default set of parameters, so each case states only what differs from the
        // defaults.
        std::function<void(Parametry_Zestawienia_Rozrachunkow&)> ustaw;
        std::vector<std::string> wiersze;  // the rows, then the total row
    };
    // With the defaults the total is the sum of the rows: balances 60 on the debit side and 60 +
    // 40 on the credit side. PerSaldo nets each contractor, so Beta's 60/40 becomes 20/–. A lower
    // bound of 0.01 drops Gamma and Delta and takes Gamma's 10.00 out of the totals. An upper
    // bound of 50 beside a lower bound of 0 filters nothing: Alfa with 60 stays.
    const Przypadek przypadki[] = {
        {"defaults", [](auto&) {},
         {Alfa, Beta, Gamma, Delta, "R A Z E M: 110,00/50,00, 120,00/250,00, 290,00/330,00, 60,00/100,00"}},
        {"PerSaldo", [](auto& p) { p.per_saldo = true; },
         {Alfa, "201/00002 Beta S.A.: –/40,00, 100,00/50,00, 110,00/90,00, 20,00/–", Gamma, Delta,
          "R A Z E M: 110,00/50,00, 120,00/250,00, 290,00/330,00, 20,00/60,00"}},
        {"lo 0.01", [](auto& p) { p.od_salda = "0,01"; },
         {Alfa, Beta, "R A Z E M: 100,00/40,00, 120,00/250,00, 280,00/320,00, 60,00/100,00"}},
        {"lo 0, hi 50", [](auto& p) { p.do_salda = "50"; },
         {Alfa, Beta, Gamma, Delta, "R A Z E M: 110,00/50,00, 120,00/250,00, 290,00/330,00, 60,00/100,00"}},
        {"lo 45, hi 65, PerSaldo",
         [](auto& p) {
             // Beta's netted balance of 20 lies outside 45 to 65, yet the row is expected. The
             // bounds therefore look at the 60 it has before netting.
             p.od_salda = "45";
             p.do_salda = "65.00";
             p.per_saldo = true;
         },
         {Alfa, "201/00002 Beta S.A.: –/40,00, 100,00/50,00, 110,00/90,00, 20,00/–",
          "R A Z E M: 100,00/40,00, 120,00/250,00, 280,00/320,00, 20,00/60,00"}},
        {"Zakres 12 ... 400",
         [](auto& p) {
             // The codes become 00012 and 00400, so 00012 is inside, 00001 and 00002 are below,
             // and A0001 sorts after the upper end.
             p.zakres = true;
             p.od_nr = settlements::Normuj_Kod_Zakresu("12");
             p.do_nr = settlements::Normuj_Kod_Zakresu("400");
         },
         {Gamma, "R A Z E M: 10,00/10,00, –/–, 10,00/10,00, –/–"}},
        {"Zakres a ... ZZZZZ",
         [](auto& p) {
             // The letter is raised and filled up to A0000, which starts the range just under
             // A0001 and leaves the purely numeric codes out.
             p.zakres = true;
             p.od_nr = settlements::Normuj_Kod_Zakresu("a");
             p.do_nr = settlements::Normuj_Kod_Zakresu("ZZZZZ");
         },
         {Delta, "R A Z E M: –/–, –/–, –/–, –/–"}},
        {"prefix 2ab", [](auto& p) { p.konto = " 2ab "; }, {"2AB/00001: 5,00/–, –/–, 5,00/–, 5,00/–",
                                                             "R A Z E M: 5,00/–, –/–, 5,00/–, 5,00/–"}},
        {"prefix 202 of another kind", [](auto& p) { p.konto = "202"; }, {"202/00001: 77,00/–, –/–, 77,00/–, 77,00/–",
                                                                          "R A Z E M: 77,00/–, –/–, 77,00/–, 77,00/–"}},
    };
    for (const Przypadek& p : przypadki) {
        SCOPED_TRACE(p.opis);
        Parametry_Zestawienia_Rozrachunkow par;
        p.ustaw(par);
        // One statement object runs through all the cases, so each Start has to replace the rows
        // left by the case before it.
        ASSERT_EQ(Start(par), Wynik::Policzony);
        EXPECT_EQ(Wiersze(Z().Tabela()), p.wiersze);
        EXPECT_EQ(Z().Tabela().position(), 0);
        EXPECT_EQ(Z().Wiersz_Razem(), Z().Tabela().count() - 1);
    }
    EXPECT_EQ(settlements::Normuj_Kod_Zakresu("12"), "00012");
    EXPECT_EQ(settlements::Normuj_Kod_Zakresu("a"), "A0000");
    EXPECT_EQ(settlements::Normuj_Kod_Zakresu("ZZZZZ"), "ZZZZZ");
    // One sound for each successful computation, so nine cases give nine, and no message is shown.
    EXPECT_EQ(skrypt->Dzwieki(), std::vector<std::string>(std::size(przypadki), "notify.wav"));
    EXPECT_TRUE(skrypt->Pokazane().empty());
}

TEST_F(Zestawienie, FirstMonthAndTheTotalRowAfterKeysAboveIt)
{
    // In month 1 only the opening balance and January count. Alfa has 100 + 50 = 150, and the
    // amounts of February and March stay out.
    stan.Miesiac_Ksiegowy = 1;
    ASSERT_EQ(Start(), Wynik::Policzony);
    ASSERT_GE(Z().Tabela().count(), 1);
    EXPECT_EQ(Wiersze(Z().Tabela())[0], "201/00001 Alfa Sp. z o.o.: 100,00/–, 50,00/–, 150,00/–, 150,00/–");

    stan.Miesiac_Ksiegowy = 3;
    // "S/00001" sorts after "R A Z E M", so a total row placed by key order would come first. It
    // has to stay last both in the statement and in the print data.
    Obroty("S/00001", {"5.00"});
    Parametry_Zestawienia_Rozrachunkow p;
    p.konto = "S";
    ASSERT_EQ(Start(p), Wynik::Policzony);
    EXPECT_EQ(Wiersze(Z().Tabela()), (std::vector<std::string>{"S/00001: 5,00/–, –/–, 5,00/–, 5,00/–",
                                                               "R A Z E M: 5,00/–, –/–, 5,00/–, 5,00/–"}));
    mt::Table dane;
    Z().Dane_Wydruku(dane);
    ASSERT_EQ(dane.count(), 2);
    EXPECT_EQ(text::trim(dane.row(1).text("KONTO")), "R A Z E M");
    EXPECT_EQ(Z().Prefiks(), "S");
}

TEST_F(Zestawienie, BadBoundsAndAFailedReadChangeNothingOrEmptyTheStatement)
{
    ASSERT_EQ(Start(), Wynik::Policzony);
    const auto przed = Wiersze(Z().Tabela());
    // Clears the sound of the first Start as well as any messages, so the checks after the loop
    // count only what the failed calls produced.
    skrypt->Wyczysc_Pokazane();
    // The number tells which bound is reported: "abc" is the second, while an empty text and
    // "1,234" with its three decimals are the first. One message comes for each call.
    for (auto [od, do_, ktora] : {std::tuple{"0", "abc", 2}, std::tuple{"", "999999999", 1},
                                  std::tuple{"1,234", "5", 1}}) {
        SCOPED_TRACE(std::string(od) + " ... " + do_);
        skrypt->Ok();
        Parametry_Zestawienia_Rozrachunkow p;
        // Another prefix is asked for on purpose: Prefiks must still answer 201, since a refused
        // Start may change neither the rows nor the prefix they were computed for.
        p.konto = "202";
        p.od_salda = od;
        p.do_salda = do_;
        int bledna = 0;
        EXPECT_EQ(Z().Start(p, &bledna), Wynik::Bledna_Granica);
        EXPECT_EQ(bledna, ktora);
        EXPECT_EQ(Wiersze(Z().Tabela()), przed);
        EXPECT_EQ(Z().Prefiks(), "201");
    }
    EXPECT_EQ(skrypt->Teksty(), std::vector<std::string>(3, "Błędna wartość salda ... !!!"));
    EXPECT_TRUE(skrypt->Dzwieki().empty());

    // Nothing happens for an empty prefix.
    Parametry_Zestawienia_Rozrachunkow pusty;
    // Spaces count as an empty prefix. The call is skipped without a message and the old rows
    // stay.
    pusty.konto = "   ";
    EXPECT_EQ(Start(pusty), Wynik::Pominiety);
    EXPECT_EQ(Wiersze(Z().Tabela()), przed);

    skrypt->Wyczysc_Pokazane();
    // Without the table the read itself fails. Unlike a bad bound this empties the statement, so
    // no old rows can be taken for a result, and the message must name the table.
    Sql("drop table FJ_OBR");
    skrypt->Ok();
    EXPECT_EQ(Start(), Wynik::Blad);
    EXPECT_EQ(Z().Tabela().total_count(), 0);
    EXPECT_FALSE(Z().Policzone());
    ASSERT_EQ(skrypt->Pokazane().size(), 1u);
    EXPECT_NE(skrypt->Pokazane()[0].tekst.find("FJ_OBR"), std::string::npos) << skrypt->Pokazane()[0].tekst;
    EXPECT_TRUE(skrypt->Dzwieki().empty());
}

TEST_F(Zestawienie, NavigatorDeleteRecomputesTheTotalsAndTouchesNoTable)
{
    ASSERT_EQ(Start(), Wynik::Policzony);
    const auto obroty_przed = Liczba("select count(*) from FJ_OBR");
    // Row 1 is Beta. A refusal keeps all five rows; a yes takes its amounts out of the totals: 290
    // - 110 = 180 debit and 330 - 90 = 240 credit, with the debit balance falling to nothing.
    Z().Tabela().move_to(1);
    skrypt->Nie();
    EXPECT_FALSE(Z().Usun_Biezacy());
    EXPECT_EQ(Z().Tabela().count(), 5);
    skrypt->Tak();
    EXPECT_TRUE(Z().Usun_Biezacy());
    EXPECT_EQ(Wiersze(Z().Tabela()),
              (std::vector<std::string>{Alfa, Gamma, Delta,
                                        "R A Z E M: 110,00/10,00, 20,00/200,00, 180,00/240,00, –/60,00"}));
    ASSERT_EQ(skrypt->Pokazane().size(), 2u);
    EXPECT_EQ(skrypt->Pokazane()[1].tekst, "Czy napewno wykasować daną pozycję ?");
    EXPECT_EQ(skrypt->Pokazane()[1].tytul, "Ważne Pytanie");
    // The total row itself goes as any row.
    Z().Tabela().last();
    skrypt->Tak();
    EXPECT_TRUE(Z().Usun_Biezacy());
    // With the total row deleted there is no index to return, so -1 stands for none.
    EXPECT_EQ(Z().Wiersz_Razem(), -1);
    EXPECT_EQ(Liczba("select count(*) from FJ_OBR"), obroty_przed);
}

TEST_F(Zestawienie, CardGetsTheRowAndSettleMode)
{
    // Before the first Start there is no current row, so the call refuses and leaves the shared
    // state alone.
    EXPECT_FALSE(Z().Przygotuj_Karte());
    EXPECT_EQ(stan.Start_Rozliczenia.str(), "N");
    ASSERT_EQ(Start(), Wynik::Policzony);
    // A flag shared by the whole program. It is raised here so that the check below shows that
    // preparing the card lowers it again.
    settlements::Tryb_Przywracania = true;
    ASSERT_TRUE(Z().Przygotuj_Karte());
    EXPECT_EQ(stan.Start_Rozliczenia.str(), "T");
    EXPECT_EQ(stan.Konto_Rozliczenia.str(), text::fit("201/00001", 25));
    EXPECT_FALSE(settlements::Tryb_Przywracania);
    // The total row is not treated specially: its label goes into the shared state as the account,
    // padded to 25 like a real one.
    Z().Tabela().last();
    ASSERT_TRUE(Z().Przygotuj_Karte());
    EXPECT_EQ(stan.Konto_Rozliczenia.str(), text::fit("R A Z E M", 25));
}

// ---- Prints and exports -----------------------------------------------------------------------

TEST_F(Zestawienie, PrintsChooseTheirLayoutAndNameTheComputedPrefix)
{
    ASSERT_EQ(Start(), Wynik::Policzony);
    mt::Table dane;
    Z().Dane_Wydruku(dane);
    ASSERT_EQ(dane.count(), 5);
    // Keys are stored padded to 25 characters, so the searched value has to be padded the same way
    // to be found.
    const int gamma = dane.find_row({"KONTO"}, {text::fit("201/00012", 25)});
    ASSERT_EQ(gamma, 2);
    for (const char* k : {"BILWN", "BILMA", "NARWN", "NARMA"})
        EXPECT_EQ(std::get<Money>(dane.value(gamma, k)), Money::from_text("10.00")) << k;
    // Zero amounts go into the print data as null and not as 0.00. Gamma has no March turnover and
    // a zero balance, while its opening and cumulative 10.00 remain amounts.
    for (const char* k : {"MIEWN", "MIEMA", "SALWN", "SALMA"})
        EXPECT_TRUE(mt::is_null(dane.value(gamma, k))) << k;

    struct Przypadek {
        std::string szablon;
        platform::report::Orientation orientacja;
    };
    using O = platform::report::Orientation;
    // The first three layouts are chosen by paper name, and the trailing space in "A4 " is part of
    // that name. The balances layout is named directly.
    const Przypadek przypadki[] = {{settlements::Szablon_Zestawienia_Rozrachunkow("A4 "), O::Landscape},
                                   {settlements::Szablon_Zestawienia_Rozrachunkow("A3 ciągły"), O::Portrait},
                                   {settlements::Szablon_Zestawienia_Rozrachunkow("A3 pojedynczy"), O::Landscape},
                                   {std::string(settlements::Szablon_Sald), O::Portrait}};
    EXPECT_EQ(przypadki[0].szablon, "RozZest");
    EXPECT_EQ(przypadki[1].szablon, "RozZest1");
    EXPECT_EQ(przypadki[2].szablon, "RozZest2");
    // Prints are collected in files while this object lives, so it has to exist before the first
    // print; back() is then the one just made.
    core::Wydruki_Do_Plikow wydruki(tests::fresh_folder("wydruki"));
    for (const Przypadek& p : przypadki) {
        SCOPED_TRACE(p.szablon);
        ASSERT_TRUE(settlements::Drukuj_Zestawienie_Rozrachunkow(Z(), p.szablon));
        const auto& w = wydruki.Wydruki().back();
        EXPECT_EQ(w.szablon, p.szablon);
        EXPECT_EQ(w.orientacja, p.orientacja);
        EXPECT_EQ(w.wiersze, 5);
        EXPECT_EQ(w.parametry.at("od"), "Marzec  2024");
        EXPECT_EQ(w.parametry.at("kto"), "[dla konta : 201]");
        const std::string t = wydruki.Ostatni_Tekst();
        for (const char* s : {"Gmina Testowa", "Marzec  2024", "[dla konta : 201]", "Jan Nowak", "Alfa Sp. z o.o."})
            EXPECT_NE(t.find(s), std::string::npos) << s;
        const auto linie = Linie(t);
        // Only lines that begin with a contractor's account or the total label count as data,
        // which leaves headers and footers out. Four contractors and the total make five, with the
        // total last.
        std::vector<std::string> dane_linie;
        for (const auto& l : linie)
            if (l.starts_with("201/") || l.starts_with("R A Z E M"))
                dane_linie.push_back(l);
        ASSERT_EQ(dane_linie.size(), 5u);
        EXPECT_TRUE(dane_linie.back().starts_with("R A Z E M")) << dane_linie.back();
    }
    EXPECT_TRUE(skrypt->Pokazane().empty());
}

TEST_F(Zestawienie, A3PrintsAreA3Pages)
{
    ASSERT_EQ(Start(), Wynik::Policzony);
    core::Wydruki_Do_Plikow wydruki(tests::fresh_folder("wydruki_pdf"), core::Format_Wydruku::Pdf);
    // Sizes are in points, 72 to the inch: 842 x 1191 is A3 upright, 1191 x 842 is A3 lying and
    // 842 x 595 is A4 lying.
    for (auto [szablon, strona] : {std::pair{"RozZest1", "842 x 1191"}, std::pair{"RozZest2", "1191 x 842"},
                                   std::pair{"RozZest", "842 x 595"}}) {
        SCOPED_TRACE(szablon);
        ASSERT_TRUE(settlements::Drukuj_Zestawienie_Rozrachunkow(Z(), szablon));
        QProcess info;
        // The page size is read by the external program pdfinfo, which must be found on the path;
        // if it cannot start, the wait below fails.
        info.start("pdfinfo", {QString::fromStdString(wydruki.Wydruki().back().plik.string())});
        ASSERT_TRUE(info.waitForFinished(60000));
        const std::string wynik = info.readAllStandardOutput().toStdString();
        const auto at = wynik.find("Page size:");
        ASSERT_NE(at, std::string::npos) << wynik;
        EXPECT_NE(wynik.substr(at, 40).find(strona), std::string::npos) << wynik.substr(at, 40);
    }
}

// The recorder is a member, so it is in place before the test body starts and stays until the
// fixture is destroyed.
class Eksport : public Zestawienie {
protected:
    platform::os::Recorded_Desktop_Open otwarte;
};

TEST_F(Eksport, ExportExcelTitleNamesTheComputedPrefix)
{
    ASSERT_EQ(Start(), Wynik::Policzony);
    core::Siatka_Eksportu siatka;
    // The grid description only points at the statement's table, so the statement must outlive it.
    // Columns are passed by index, and only the visible ones.
    siatka.tabela = &Z().Tabela();
    for (int k = 0; k < Z().Tabela().column_count(); ++k)
        if (Z().Tabela().column(k).visible)
            siatka.kolumny.push_back(k);
    const auto plik = settlements::Eksportuj_Zestawienie_Rozrachunkow(Z(), siatka);
    ASSERT_TRUE(plik.has_value());
    const std::string tytul = "Wykaz Zapisów na Kartach dla konta [201] za Marzec  2024";
    // The title is left in the shared state too, and must be the same text as in cell A1.
    EXPECT_EQ(stan.Tytul_Eksportu.str(), tytul);
    const auto zeszyt = platform::spreadsheet::read_workbook(*plik);
    ASSERT_NE(zeszyt.sheets.at(0).cell("A1"), nullptr);
    EXPECT_EQ(zeszyt.sheets.at(0).cell("A1")->text, tytul);
}

TEST_F(Eksport, ExcelNewWritesZerosAsNumbersAndRestoresTheGrid)
{
    ASSERT_EQ(Start(), Wynik::Policzony);
    const std::string tytul = settlements::Tytul_Zestawienia_Rozrachunkow(stan);
    // Both modes write the same cells. Only the preview turns the sheet to landscape and prints
    // its grid lines.
    for (bool podglad : {false, true}) {
        SCOPED_TRACE(podglad);
        core::Wydruki_Do_Plikow podglady(tests::fresh_folder("podglad"));
        const auto plik = settlements::Eksportuj_Zestawienie_Rozrachunkow_Nowe(Z(), tytul, podglad);
        ASSERT_TRUE(plik.has_value());
        const auto zeszyt = platform::spreadsheet::read_workbook(*plik);
        const auto* arkusz = zeszyt.sheet("Zestawienie Obrotow i Sald");
        ASSERT_NE(arkusz, nullptr);
        EXPECT_EQ(arkusz->cell("A2")->text, tytul);
        EXPECT_EQ(arkusz->cell("A4")->text, "Konto");
        EXPECT_EQ(arkusz->cell("J4")->text, "Nazwa Konta");
        EXPECT_EQ(arkusz->cell("K4")->text, "adres1");
        EXPECT_EQ(arkusz->cell("L4")->text, "adres2");
        EXPECT_EQ(arkusz->cell("M4"), nullptr);  // the total row's mark is not exported
        // Row 8 is 201/A0001: every amount a number 0.
        EXPECT_EQ(text::trim(arkusz->cell("A8")->text), "201/A0001");
        for (const char* k : {"B8", "E8", "I8"}) {
            ASSERT_NE(arkusz->cell(k), nullptr) << k;
            EXPECT_EQ(arkusz->cell(k)->kind, platform::spreadsheet::CellInfo::Kind::Number) << k;
            EXPECT_EQ(arkusz->cell(k)->number, 0) << k;
            EXPECT_EQ(arkusz->cell(k)->number_format, "####0.00") << k;
        }
        EXPECT_EQ(arkusz->orientation == "landscape", podglad);
        EXPECT_EQ(arkusz->print_gridlines, podglad);
    }
    // Row 3 is Delta. On screen its zeros are blank again, although the export has just written
    // them as numbers.
    EXPECT_EQ(Z().Tabela().display_text(3, Z().Tabela().require_column("bilwn")), "");

    // The export folder cannot be made: a file stands in its place.
    const fs::path folder = platform::os::program_folder() / "eksport";
    // The exports above may have left a directory with this name, and a plain file can take its
    // place only once that is gone.
    fs::remove_all(folder);
    std::ofstream(folder) << "x";
    skrypt->Ok();
    const auto plik = settlements::Eksportuj_Zestawienie_Rozrachunkow_Nowe(Z(), tytul, false);
    // Removed before the checks, so that whatever they find, later exports can make their folder
    // again.
    fs::remove(folder);
    EXPECT_FALSE(plik.has_value());
    // The amount format has to come back after a failed export as well, or the grid would go on
    // showing zeros.
    for (const char* k : {"bilwn", "salma"})
        EXPECT_EQ(Z().Tabela().column(Z().Tabela().require_column(k)).format, mt::Format::AmountEmptyWhenZero);
    EXPECT_EQ(Z().Tabela().display_text(3, Z().Tabela().require_column("bilwn")), "");
}

// ---- Notes ------------------------------------------------------------------------------------

class Nota : public Zestawienie {
protected:
    void SetUp() override
    {
        // The base part goes first, since it attaches the database and fills the shared state the
        // notes are printed from.
        Zestawienie::SetUp();
        folder = tests::fresh_folder("nota");
    }
    // The notes printed as text; empty when nothing was printed.
    std::string Drukuj()
    {
        // A new collector for each call, so the text returned belongs to this print alone. A
        // refused print returns early, before back() would be asked of an empty list.
        core::Wydruki_Do_Plikow wydruki(tests::fresh_folder("noty"));
        if (!settlements::Drukuj_Noty(Z(), stan, folder, tresc))
            return {};
        EXPECT_EQ(wydruki.Wydruki().back().szablon, "nota");
        return wydruki.Ostatni_Tekst();
    }
    fs::path folder;
    settlements::Tresc_Noty tresc;
};

std::vector<std::string> Naglowki_Not(const std::string& t)
{
    std::vector<std::string> w;
    for (const auto& l : Linie(t))
        if (l.starts_with("Konto: "))
            w.push_back(l.substr(7));
    return w;
}

TEST_F(Nota, MissingFileIsCreatedAndOneNotePerContractor)
{
    EXPECT_EQ(Drukuj(), "") << "no note before the first Start";
    ASSERT_EQ(Start(), Wynik::Policzony);
    // Makes sure the file is absent, whether or not the refused print above created it; removing a
    // file that does not exist is no error.
    fs::remove(folder / "nota.ini");
    const std::string t = Drukuj();
    EXPECT_EQ(Plik_Tekst(folder / "nota.ini"),
              "[tresc]\nlinia1=...\nlinia2=...\nlinia3=...\nlinia4=...\nlinia5=...\n");
    EXPECT_EQ(Naglowki_Not(t), (std::vector<std::string>{"201/00001", "201/00002", "201/00012", "201/A0001"}));
    std::vector<std::string> linie;
    for (const auto& l : Linie(t))
        if (!l.empty())
            linie.push_back(l);
    // Blank lines are dropped, which leaves 12 lines of heading, contractor and balance and 5 of
    // text, 17 for the first note. The count must hold before the range below is taken.
    ASSERT_GE(linie.size(), 17u);
    const std::vector<std::string> pierwsza(linie.begin(), linie.begin() + 17);
    EXPECT_EQ(pierwsza, (std::vector<std::string>{"Gmina Testowa", "Urząd Gminy", "ul. Długa 1", "20-950 Lublin",
                                                  "NIP: 123-456-32-18", "Lublin, dnia ....................",
                                                  "Nota Saldowa", "Alfa Sp. z o.o.", "ul. Polna 5", "20-001 Lublin",
                                                  "Konto: 201/00001", "Saldo [WN]:    Saldo [MA]: 60,00", "...",
                                                  "...", "...", "...", "..."}));
    EXPECT_EQ(t.find("R A Z E M"), std::string::npos);
    EXPECT_EQ(tresc, (settlements::Tresc_Noty{"...", "...", "...", "...", "..."}));

    // Four notes, four pages.
    core::Wydruki_Do_Plikow pdf(tests::fresh_folder("noty_pdf"), core::Format_Wydruku::Pdf);
    ASSERT_TRUE(settlements::Drukuj_Noty(Z(), stan, folder, tresc));
    QProcess info;
    info.start("pdfinfo", {QString::fromStdString(pdf.Wydruki().back().plik.string())});
    ASSERT_TRUE(info.waitForFinished(60000));
    const std::string wynik = info.readAllStandardOutput().toStdString();
    const auto at = wynik.find("Pages:");
    ASSERT_NE(at, std::string::npos) << wynik;
    // The number is parsed from just behind the 6 characters of "Pages:"; stoi skips the spaces
    // before it.
    EXPECT_EQ(std::stoi(wynik.substr(at + 6)), 4) << wynik;
}

TEST_F(Nota, FileIsReadAtEveryPressAndNeverRewritten)
{
    ASSERT_EQ(Start(), Wynik::Policzony);
    struct Przypadek {
        const char* opis;
        std::string plik;  // bytes of nota.ini
        settlements::Tresc_Noty tresc;
    };
    // A key that is present but empty stays empty, while an absent key or section gives "...". The
    // third case mixes letter case in the section and key names. Its bytes EA and E6 are ę and ć
    // in Windows-1250, and must come out as UTF-8.
    const Przypadek przypadki[] = {
        {"empty linia2", "[tresc]\nlinia1=A\nlinia2=\nlinia3=C\n", {"A", "", "C", "...", "..."}},
        {"other section only", "[inne]\r\nx=1\r\n", {"...", "...", "...", "...", "..."}},
        {"Windows-1250", std::string("[TRESC]\r\nLinia1=Prosz\xEA potwierdzi\xE6 saldo\r\n"),
         {"Proszę potwierdzić saldo", "...", "...", "...", "..."}},
    };
    for (const Przypadek& p : przypadki) {
        SCOPED_TRACE(p.opis);
        std::ofstream(folder / "nota.ini", std::ios::binary) << p.plik;
        const std::string t = Drukuj();
        EXPECT_EQ(tresc, p.tresc);
        // The bytes must be unchanged even where lines were absent: the defaults are used for the
        // print but not added to an existing file.
        EXPECT_EQ(Plik_Tekst(folder / "nota.ini"), p.plik);
        for (const std::string& l : p.tresc)
            if (!l.empty())
                EXPECT_NE(t.find(l), std::string::npos) << l;
    }
    // A changed line shows in the next print.
    std::ofstream(folder / "nota.ini", std::ios::binary) << "[tresc]\nlinia3=Nowa trzecia\n";
    EXPECT_NE(Drukuj().find("Nowa trzecia"), std::string::npos);
    // Found without regard to case.
    fs::remove(folder / "nota.ini");
    std::ofstream(folder / "NOTA.INI", std::ios::binary) << "[tresc]\nlinia5=Wielkie litery\n";
    EXPECT_NE(Drukuj().find("Wielkie litery"), std::string::npos);
    // The upper-case file was used, so no second one with default lines may appear beside it.
    EXPECT_FALSE(fs::exists(folder / "nota.ini"));
}

TEST_F(Nota, HiddenAndDeletedRowsGetNoNote)
{
    Parametry_Zestawienia_Rozrachunkow p;
    // This bound drops Gamma and Delta, whose balances are zero. Deleting the first row then
    // removes Alfa, so Beta alone is left to get a note.
    p.od_salda = "0.01";
    ASSERT_EQ(Start(p), Wynik::Policzony);
    Z().Tabela().first();
    skrypt->Tak();
    ASSERT_TRUE(Z().Usun_Biezacy());
    EXPECT_EQ(Naglowki_Not(Drukuj()), std::vector<std::string>{"201/00002"});
}

TEST_F(Nota, AFolderThatCannotHoldTheFilePrintsNothing)
{
    ASSERT_EQ(Start(), Wynik::Policzony);
    // A read-only folder where the rights allow it; else (running as root) a plain file standing
    // where the folder should be. Either way nota.ini cannot be made.
    fs::path zly = folder;
    fs::permissions(folder, fs::perms::owner_read | fs::perms::owner_exec);
    // Root may write in spite of the permissions. In that case they are restored, so that the
    // plain file can be made inside the folder and passed as the folder instead.
    if (::access(folder.c_str(), W_OK) == 0) {
        fs::permissions(folder, fs::perms::owner_all);
        zly = folder / "plik";
        std::ofstream(zly) << "x";
    }
    skrypt->Ok();
    core::Wydruki_Do_Plikow wydruki(tests::fresh_folder("noty"));
    EXPECT_FALSE(settlements::Drukuj_Noty(Z(), stan, zly, tresc));
    // The rights come back before the checks, so the folder can be cleaned up whatever they find.
    fs::permissions(folder, fs::perms::owner_all);
    EXPECT_TRUE(wydruki.Wydruki().empty());
    // One message is expected and it must name the file that could not be made; nothing may have
    // been printed before it.
    ASSERT_EQ(skrypt->Pokazane().size(), 1u);
    EXPECT_NE(skrypt->Pokazane()[0].tekst.find("nota.ini"), std::string::npos) << skrypt->Pokazane()[0].tekst;
}

}  // namespace
}  // namespace settlements_tests
