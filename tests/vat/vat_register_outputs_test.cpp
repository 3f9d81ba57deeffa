// The VAT register's prints and exports without a database: the layout chosen for each format,
// the print's rows and parameters, the printed text and PDF pages, a missing layout, the grid
// export and the workbook of "E&xcel New" read back, on a register table filled in memory.
#include "core/dataset_export.h"
#include "core/grid_export.h"
#include "core/print_service.h"
#include "core/shared_state.h"
#include "message_script.h"
#include "platform/memtable/table.h"
#include "platform/os/desktop_open.h"
#include "platform/os/program_folder.h"
#include "platform/spreadsheet/xlsx_reader.h"
#include "test_support.h"
#include "vat/vat_register_outputs.h"
#include "vat/vat_register_table.h"

#include <QProcess>

#include <filesystem>
#include <fstream>
#include <map>

#include <gtest/gtest.h>

namespace {

namespace fs = std::filesystem;
namespace mt = platform::memtable;
namespace rep = platform::report;
namespace ss = platform::spreadsheet;
using platform::Money;
using vat::Budowa_Rejestru;

Money K(const char* s)
{
    return Money::from_text(s);
}

// The shared month is 5 while the registers below are built for month 3. Titles that say "Marzec"
// therefore prove that the month comes from the built register; the year 24 comes from here.
core::Stan_Wspolny Stan()
{
    core::Stan_Wspolny s;
    s.nzwskr = "Urząd Testowy";
    s.Nazwa_Operatora = "Jan Nowak";
    s.Rok_Ksiegowy = 24;
    s.Miesiac_Ksiegowy = 5;
    return s;
}

// One document to append. The map kwoty names only the amounts that matter, and Wypelnij sets the
// remaining amount fields to zero.
struct Dokument {
    int tnum, data;
    const char *tdok, *ndok;
    std::map<std::string, const char*> kwoty;
    const char *kkod, *kide, *knaz, *kadr;
    QDate ddok;
};

// The register as "&Start" draws it: the build recorded, the documents appended, numbered and
// summed.
void Wypelnij(vat::Tabela_Rejestru_VAT& r, const char* konto, const char* nazwa, Budowa_Rejestru budowa,
              const std::vector<Dokument>& dokumenty)
{
    // Records the account, name, month 3 and mode of the build. Printing needs this: a table that
    // was never started is refused in TextOfBothLayouts.
    r.Zacznij(konto, nazwa, 3, budowa);
    mt::Table& t = r.Tabela();
    // The update bracket spans all appended rows and is closed before the numbering and summing.
    t.begin_update();
    int newi = 0;
    for (const Dokument& d : dokumenty) {
        t.append();
        t.set("data", d.data);
        // A running number from 1 for each document. The totals rows added later have none.
        t.set("newi", ++newi);
        t.set("trej", "Zakup   ");
        t.set("tnum", d.tnum);
        t.set("tpoz", 0);
        t.set("tdok", d.tdok);
        t.set("ndok", d.ndok);
        t.set("kkod", d.kkod);
        t.set("kide", d.kide);
        t.set("knaz", d.knaz);
        t.set("kadr", d.kadr);
        t.set("ddok", d.ddok);
        t.set("kontoVAT", konto);
        // Zeroes come first and the given amounts then overwrite them. Without this step the
        // unnamed amounts would be null, and the workbook would lack the zeros that the Excel test
        // looks for.
        for (const std::string& p : vat::Pola_Kwot())
            t.set(p, Money());
        for (const auto& [p, k] : d.kwoty)
            t.set(p, K(k));
        t.post();
    }
    t.end_update();
    // Runs after all documents are posted, since it numbers them and adds the two totals rows,
    // invoices and corrections. These two rows appear even when there are no documents.
    r.Numeruj_I_Sumuj();
}

// An invoice and a correction, so that each totals row has an amount. The gross is tvat1 plus
// tvat2, 1000.00 + 230.00 = 1230.00 and -100.00 - 23.00 = -123.00; tvat5 repeats the net and is
// not added again.
const std::vector<Dokument>& Dokumenty()
{
    static const std::vector<Dokument> d = {
        {1, 5, "FV", "FV/12/2024", {{"tvat1", "1000.00"}, {"tvat5", "1000.00"}, {"tvat2", "230.00"}}, "201/00001",
         "525-000-10-09", "Alfa & Syn", "Polna 5 00-950 Łęczyca", QDate(2024, 3, 4)},
        {2, 11, "K-", "KOR/1", {{"tvat1", "-100.00"}, {"tvat5", "-100.00"}, {"tvat2", "-23.00"}}, "", "", "", "",
         QDate(2024, 3, 11)},
    };
    return d;
}

// The fixture register: 301 "Zakupy krajowe", month 3, ordinary mode.
void Rejestr_301(vat::Tabela_Rejestru_VAT& r)
{
    Wypelnij(r, "301", "Zakupy krajowe", Budowa_Rejestru::Zwykla, Dokumenty());
}

// Turns a cell of any expected type into text, so that one comparison serves all columns. Null
// becomes the word "null", which keeps it apart from an empty string and from zero.
std::string Tekst(const mt::Table& t, int w, const char* pole)
{
    const mt::Value& v = t.value(w, pole);
    if (mt::is_null(v))
        return "null";
    if (const auto* m = std::get_if<Money>(&v))
        return m->two_decimals();
    if (const auto* i = std::get_if<std::int64_t>(&v))
        return std::to_string(*i);
    if (const auto* d = std::get_if<QDate>(&v))
        return d->toString(Qt::ISODate).toStdString();
    // Text is the last type handled. A value of some other type makes std::get throw, which fails
    // the test instead of hiding the cell.
    return std::get<std::string>(v);
}

// What the grid and the table look like: shown columns, captions, labels and the current row.
std::string Stan_Siatki(const vat::Tabela_Rejestru_VAT& r)
{
    // Exports are compared by this string before and after, so a changed caption, a column left
    // hidden or shown, or a moved current row makes the test fail. Each column reads name, + or -,
    // grid title, slash, title; the end reads like "@1#4" for position 1 of 4 rows.
    const mt::Table& t = r.Tabela();
    std::string s;
    for (int k = 0; k < t.column_count(); ++k)
        s += t.column(k).name + (t.column(k).visible ? "+" : "-") + t.column(k).grid_title() + "/" +
             t.column(k).title() + ";";
    return s + "@" + std::to_string(t.position()) + "#" + std::to_string(t.count());
}

// Gives each test its own shared state, message recorder and register that has not been started.
class Wydruki_Rejestru : public ::testing::Test {
protected:
    core::Stan_Wspolny stan = Stan();
    tests::Skrypt skrypt;
    vat::Tabela_Rejestru_VAT rejestr;
};

TEST(Wydruk_Rejestru, TheLayoutOfEachFormatSmallPrintAndButton)
{
    using P = rep::Paper;
    using O = rep::Orientation;
    const struct {
        const char* format;
        bool maly;
        // The layouts expected for button 1 and button 2.
        vat::Szablon_Rejestru jeden, dwa;
    } tabela[] = {
        {"A3 ciągły", false, {"Vat11", P::A3, O::Portrait}, {"Vat21", P::A3, O::Portrait}},
        {"A3 ciągły", true, {"Vat1A4", P::A4, O::Landscape}, {"Vat2A4", P::A4, O::Landscape}},
        {"A3 pojedynczy", false, {"Vat1", P::A3, O::Landscape}, {"Vat2", P::A3, O::Landscape}},
        {"A3 pojedynczy", true, {"Vat1A4", P::A4, O::Landscape}, {"Vat2A4", P::A4, O::Landscape}},
    };
    // Small print overrides the format: both A3 formats then give the same A4 landscape layouts.
    // Without it, the continuous format is portrait and the single-sheet one landscape.
    for (const auto& w : tabela) {
        SCOPED_TRACE(std::string(w.format) + (w.maly ? " mały" : ""));
        EXPECT_EQ(vat::Szablon_Wydruku_Rejestru(w.format, w.maly, 1), w.jeden);
        EXPECT_EQ(vat::Szablon_Wydruku_Rejestru(w.format, w.maly, 2), w.dwa);
        // The shipped layout prints on the paper and in the orientation of the choice.
        for (const auto& s : {w.jeden, w.dwa}) {
            // Loads the layout file from the source tree, so a change of paper or orientation made
            // only in the XML or only in the code is noticed.
            const auto uklad = rep::Layout::load(tests::source_dir() / "raporty" / (s.nazwa + ".xml"));
            EXPECT_EQ(uklad.paper, s.papier) << s.nazwa;
            EXPECT_EQ(uklad.orientation, s.orientacja) << s.nazwa;
        }
    }
}

TEST_F(Wydruki_Rejestru, PrintRowsOfTheFixtureAndOfAnEmptyRegister)
{
    Rejestr_301(rejestr);
    const auto dane = vat::Dane_Wydruku_Rejestru(rejestr);
    const mt::Table& d = *dane;
    ASSERT_EQ(d.column_count(), 29);
    EXPECT_EQ(d.column(0).name, "lp");
    EXPECT_EQ(d.column(28).name, "ddok");
    // Two documents and two totals rows.
    ASSERT_EQ(d.count(), 4);
    // A field absent from this map is expected to be null. The amounts that Wypelnij set to zero
    // must therefore print blank, while tpoz, which is not an amount, keeps its 0.
    const std::map<std::string, std::string> pierwszy = {
        {"lp", "1"}, {"data", "5"}, {"newi", "1"}, {"trej", "Zakup   "}, {"tnum", "1"}, {"tpoz", "0"}, {"tdok", "FV"},
        {"ndok", "FV/12/2024"}, {"bru", "1230.00"}, {"net", "1000.00"}, {"vat", "230.00"}, {"tvat1", "1000.00"},
        {"tvat2", "230.00"}, {"tvat5", "1000.00"}, {"kkod", "201/00001"}, {"kide", "525-000-10-09"},
        {"knaz", "Alfa & Syn"}, {"kadr", "Polna 5 00-950 Łęczyca"}, {"ddok", "2024-03-04"}};
    for (int k = 0; k < d.column_count(); ++k) {
        const std::string& pole = d.column(k).name;
        const auto it = pierwszy.find(pole);
        EXPECT_EQ(Tekst(d, 0, pole.c_str()), it == pierwszy.end() ? "null" : it->second) << pole;
    }
    EXPECT_EQ(Tekst(d, 1, "lp"), "2");
    // The control number of a matching row is blank in print, though the Excel export below writes
    // it as 0.
    EXPECT_EQ(Tekst(d, 1, "kontrola"), "null");
    EXPECT_EQ(Tekst(d, 1, "bru"), "-123.00");
    EXPECT_EQ(Tekst(d, 1, "ddok"), "2024-03-11");
    // A totals row stands for no single document, so the columns that identify one are null rather
    // than zero.
    for (int w : {2, 3})
        for (const char* pole : {"lp", "data", "trej", "tnum", "tpoz"})
            EXPECT_EQ(Tekst(d, w, pole), "null") << w << " " << pole;
    EXPECT_EQ(Tekst(d, 2, "ndok"), "RAZEM FAKTURY");
    EXPECT_EQ(Tekst(d, 2, "bru"), "1230.00");
    EXPECT_EQ(Tekst(d, 2, "newi"), "null") << "the totals rows have no document";
    EXPECT_EQ(Tekst(d, 3, "ndok"), "RAZEM KOREKTY");
    EXPECT_EQ(Tekst(d, 3, "bru"), "-123.00");

    // A register with no documents: the two totals rows, no amounts and no numbers.
    vat::Tabela_Rejestru_VAT pusty;
    Wypelnij(pusty, "301", "Zakupy krajowe", Budowa_Rejestru::Zwykla, {});
    const auto dp = vat::Dane_Wydruku_Rejestru(pusty);
    ASSERT_EQ(dp->count(), 2);
    for (int w = 0; w < 2; ++w)
        for (int k = 0; k < dp->column_count(); ++k) {
            const std::string& pole = dp->column(k).name;
            // The text columns are left out of the check, because the totals rows carry their
            // labels there.
            if (pole != "tdok" && pole != "ndok" && pole != "kkod" && pole != "kide" && pole != "knaz" &&
                pole != "kadr")
                EXPECT_EQ(Tekst(*dp, w, pole.c_str()), "null") << w << " " << pole;
        }
}

TEST_F(Wydruki_Rejestru, ParametersNameTheBuiltRegister)
{
    // The captions in the order of the parameters p12 to p23; the position in the list gives the
    // parameter's number.
    const std::vector<std::string> zakupy = {"Netto ODL.", "VAT ODL.", "Netto ROZ.", "VAT ROZ.",  "Netto 23%", "Netto 5%",
                                             "Netto 8%",   "Netto 0%", "Netto ZW",   "Netto 12%", "Rezerwa",   "VAT niepodlega"};
    const std::vector<std::string> sprzedaz = {"Netto 23%", "VAT 23%",   "Netto 5%", "VAT 5%",    "Netto 8%", "VAT 8%",
                                               "Netto 0%K", "Netto 0%E", "Netto ZW", "Netto 12%", "VAT 12%",  "Utargi"};
    const struct {
        const char *konto, *nazwa;
        int przycisk;
        const char* kto;
        // A null pointer means that no caption parameters may be present at all. This holds for an
        // account of neither kind, for an empty account and for button 2 even with register 301.
        const std::vector<std::string>* p;
    } przypadki[] = {
        {"301", "Zakupy krajowe", 1, "Rejestr VAT [301] : Zakupy krajowe  za Marzec  2024", &zakupy},
        {"901", "Sprzedaż", 1, "Rejestr VAT [901] : Sprzedaż  za Marzec  2024", &sprzedaz},
        {"401", "Inny", 1, "Rejestr VAT [401] : Inny  za Marzec  2024", nullptr},
        {"", "", 1, "Rejestr VAT [] :   za Marzec  2024", nullptr},
        {"301", "Zakupy krajowe", 2, "Rejestr VAT [301] : Zakupy krajowe  za Marzec  2024", nullptr},
    };
    for (const auto& p : przypadki) {
        SCOPED_TRACE(std::string(p.konto) + " button " + std::to_string(p.przycisk));
        vat::Tabela_Rejestru_VAT r;
        Wypelnij(r, p.konto, p.nazwa, Budowa_Rejestru::Zwykla, {});
        // What the window asks for after the build does not relabel it.
        r.Ustaw_Podpisy("901");
        // The captions must still follow the account given to Zacznij, although the labels were
        // just changed to those of 901.
        const auto par = vat::Parametry_Wydruku_Rejestru(r, stan, p.przycisk);
        EXPECT_EQ(par.at("kto"), p.kto);
        for (int i = 0; i < 12; ++i) {
            // Index 0 gives p12 and index 11 gives p23. The count is tested before at(), so a
            // missing caption is reported as "(none)" instead of throwing.
            const std::string n = "p" + std::to_string(12 + i);
            if (p.p)
                EXPECT_EQ(par.count(n) ? par.at(n) : "(none)", (*p.p)[std::size_t(i)]) << n;
            else
                EXPECT_EQ(par.count(n), 0u) << n;
        }
    }
    Rejestr_301(rejestr);
    // Unlike the print title, the export title has no account or register name.
    EXPECT_EQ(vat::Tytul_Eksportu_Rejestru(rejestr, stan), "Rejestr VAT za okres Marzec  2024");
}

TEST_F(Wydruki_Rejestru, TextOfBothLayouts)
{
    // While this object lives, prints go to files in the folder and are listed in order, so back()
    // is the latest one.
    core::Wydruki_Do_Plikow wydruki(tests::fresh_folder("rejestr_txt"));
    Rejestr_301(rejestr);
    ASSERT_TRUE(vat::Drukuj_Rejestr_VAT(rejestr, stan, "A3 pojedynczy", false, 1));
    std::string tekst = wydruki.Ostatni_Tekst();
    EXPECT_EQ(wydruki.Wydruki().back().szablon, "Vat1");
    // rfind with position 0 succeeds only when the text begins with these two lines.
    EXPECT_EQ(tekst.rfind("Urząd Testowy\nRejestr VAT [301] : Zakupy krajowe  za Marzec  2024\n", 0), 0u) << tekst;
    // Cuts out the single heading line that starts at "Lp.", so that captions found elsewhere in
    // the text do not count.
    const std::string naglowki = tekst.substr(tekst.find("Lp."), tekst.find('\n', tekst.find("Lp.")) - tekst.find("Lp."));
    // Each search starts where the last caption was found, so the captions must stand in this
    // order. A missing one leaves the position unchanged, and the rest are still checked.
    std::size_t od = 0;
    for (const char* p : {"Brutto", "Netto ODL.", "VAT ODL.", "Netto ROZ.", "VAT ROZ.", "Netto 23%", "Netto 5%", "Netto 8%",
                          "Netto 0%", "Netto ZW", "Netto 12%", "Rezerwa", "VAT niepodlega"}) {
        const auto at = naglowki.find(p, od);
        EXPECT_NE(at, std::string::npos) << p << " in " << naglowki;
        od = at == std::string::npos ? od : at;
    }
    EXPECT_NE(tekst.find("RAZEM FAKTURY"), std::string::npos);
    EXPECT_NE(tekst.find("RAZEM KOREKTY"), std::string::npos);
    // The print uses a decimal comma, although the amounts were given with a point.
    EXPECT_NE(tekst.find("230,00"), std::string::npos) << tekst;
    EXPECT_NE(tekst.find("Wydrukował: Jan Nowak"), std::string::npos);
    EXPECT_EQ(wydruki.Wydruki().back().wiersze, 4);

    // A register of no kind: the twelve captions blank, the print runs.
    vat::Tabela_Rejestru_VAT inny;
    Wypelnij(inny, "401", "Inny", Budowa_Rejestru::Zwykla, Dokumenty());
    ASSERT_TRUE(vat::Drukuj_Rejestr_VAT(inny, stan, "A3 pojedynczy", false, 1));
    tekst = wydruki.Ostatni_Tekst();
    // Neither the captions of a known kind nor unfilled placeholders such as {p12} may remain in
    // the text.
    for (const char* p : {"Netto ODL.", "VAT niepodlega", "Netto 23%", "netto 22%", "{p12}", "{p23}"})
        EXPECT_EQ(tekst.find(p), std::string::npos) << p;
    EXPECT_NE(tekst.find("Rejestr VAT [401]"), std::string::npos);

    // The short layout: the contractor's account and address, no amount columns of a kind.
    ASSERT_TRUE(vat::Drukuj_Rejestr_VAT(rejestr, stan, "A3 ciągły", false, 2));
    EXPECT_EQ(wydruki.Wydruki().back().szablon, "Vat21");
    tekst = wydruki.Ostatni_Tekst();
    EXPECT_NE(tekst.find("Alfa & Syn"), std::string::npos);
    EXPECT_NE(tekst.find("201/00001"), std::string::npos);
    EXPECT_EQ(tekst.find("Netto ODL."), std::string::npos);
    // The short layout not only leaves the captions out of its text, it is not given them as
    // parameters either.
    EXPECT_TRUE(wydruki.Wydruki().back().parametry.count("p12") == 0);
    EXPECT_TRUE(skrypt.Pokazane().empty());

    // Nothing drawn yet: nothing printed.
    vat::Tabela_Rejestru_VAT nowy;
    EXPECT_FALSE(vat::Drukuj_Rejestr_VAT(nowy, stan, "A3 pojedynczy", false, 1));
    // The three prints made above are still the only ones, so the refused call left no file entry
    // behind.
    EXPECT_EQ(wydruki.Wydruki().size(), 3u);
}

// Asks the external program pdfinfo for the page size, so it must be installed where the test
// runs. If it does not start or takes over 60 seconds, a fixed text comes back; if the size line
// is missing, the whole output does, and either shows in the failed check.
std::string Strona_Pdf(const fs::path& plik)
{
    QProcess info;
    info.start("pdfinfo", {QString::fromStdString(plik.string())});
    if (!info.waitForFinished(60000))
        return "pdfinfo failed";
    const std::string wynik = info.readAllStandardOutput().toStdString();
    const auto at = wynik.find("Page size:");
    return at == std::string::npos ? wynik : wynik.substr(at, 40);
}

TEST_F(Wydruki_Rejestru, PdfPagesOfTheFormatsAndAnEmptyRegister)
{
    core::Wydruki_Do_Plikow wydruki(tests::fresh_folder("rejestr_pdf"), core::Format_Wydruku::Pdf);
    Rejestr_301(rejestr);
    // Page sizes are in points, width first. A3 is 842 x 1191 upright and 1191 x 842 on its side;
    // A4 on its side is 842 x 595.
    const struct {
        const char* format;
        bool maly;
        int przycisk;
        const char* strona;
    } przypadki[] = {
        {"A3 ciągły", false, 1, "842 x 1191"},
        {"A3 pojedynczy", false, 1, "1191 x 842"},
        {"A3 pojedynczy", true, 2, "842 x 595"},
    };
    for (const auto& p : przypadki) {
        SCOPED_TRACE(p.strona);
        ASSERT_TRUE(vat::Drukuj_Rejestr_VAT(rejestr, stan, p.format, p.maly, p.przycisk));
        EXPECT_NE(Strona_Pdf(wydruki.Wydruki().back().plik).find(p.strona), std::string::npos)
            << Strona_Pdf(wydruki.Wydruki().back().plik);
    }
    vat::Tabela_Rejestru_VAT pusty;
    Wypelnij(pusty, "301", "Zakupy krajowe", Budowa_Rejestru::Zwykla, {});
    ASSERT_TRUE(vat::Drukuj_Rejestr_VAT(pusty, stan, "A3 pojedynczy", false, 1));
    QProcess tekst;
    // The dash makes pdftotext write to standard output, where the test reads it.
    tekst.start("pdftotext", {QString::fromStdString(wydruki.Wydruki().back().plik.string()), "-"});
    ASSERT_TRUE(tekst.waitForFinished(60000));
    const std::string t = tekst.readAllStandardOutput().toStdString();
    EXPECT_NE(t.find("RAZEM FAKTURY"), std::string::npos) << t;
    EXPECT_NE(t.find("RAZEM KOREKTY"), std::string::npos) << t;
}

TEST_F(Wydruki_Rejestru, AMissingLayoutIsSaidAndNothingPrinted)
{
    core::Wydruki_Do_Plikow wydruki(tests::fresh_folder("rejestr_brak"));
    Rejestr_301(rejestr);
    // Taken before the attempt, to show that a print that fails leaves the grid as it was.
    const std::string przed = Stan_Siatki(rejestr);
    // The program folder's layout is gone and cannot come back from the installation while a
    // folder stands in its place.
    const fs::path szablon = platform::os::program_folder() / "raporty" / "Vat11.xml";
    // The parent folder may not exist yet, and create_directories accepts one that does. The file
    // has to go before a folder can take its name.
    fs::create_directories(szablon.parent_path());
    fs::remove(szablon);
    fs::create_directory(szablon);
    const bool wydrukowano = vat::Drukuj_Rejestr_VAT(rejestr, stan, "A3 ciągły", false, 1);
    // The blocking folder is removed before any check, so it does not stay in the way of later
    // prints of this layout.
    fs::remove(szablon);
    EXPECT_FALSE(wydrukowano);
    EXPECT_TRUE(wydruki.Wydruki().empty());
    EXPECT_EQ(skrypt.Teksty(), std::vector<std::string>{"Brak szablonu wydruku --> raporty/Vat11.xml"});
    EXPECT_EQ(Stan_Siatki(rejestr), przed);
}

TEST_F(Wydruki_Rejestru, ExportExcelWritesTheGridUnderTheTitle)
{
    // Records the files handed to the desktop instead of opening them, so it must exist before the
    // export runs.
    platform::os::Recorded_Desktop_Open otwarte;
    Rejestr_301(rejestr);
    // Moves off the first row so that an export which walks the table and does not return to the
    // same row is noticed.
    rejestr.Tabela().move_to(1);
    const std::string przed = Stan_Siatki(rejestr);
    // The grid as the window shows it: its columns in the grid's order, hidden ones left out.
    const mt::Table& t = rejestr.Tabela();
    core::Siatka_Eksportu siatka;
    siatka.tabela = &t;
    // Columns follow the grid's order, not the table's, and only visible ones are passed on. The
    // export then has nothing to hide by itself.
    for (const std::string& n : vat::Tabela_Rejestru_VAT::Kolejnosc_Siatki())
        if (t.column(t.require_column(n)).visible)
            siatka.kolumny.push_back(t.require_column(n));
    const auto plik = vat::Eksportuj_Rejestr_VAT(rejestr, stan, siatka);
    ASSERT_TRUE(plik.has_value());
    // The export also leaves its title in the shared state.
    EXPECT_EQ(stan.Tytul_Eksportu.str(), "Rejestr VAT za okres Marzec  2024");
    const auto arkusz = ss::read_workbook(*plik).sheets.at(0);
    EXPECT_EQ(arkusz.cell("A1")->text, "Rejestr VAT za okres Marzec  2024");
    std::vector<std::string> tytuly;
    // Row and column count from 0 here, so row 2 is the sheet's third row, below the title in A1.
    // The loop ends at the first missing cell.
    for (int k = 0; arkusz.cell(2, k); ++k)
        tytuly.push_back(arkusz.cell(2, k)->text);
    ASSERT_GE(tytuly.size(), 12u);
    EXPECT_EQ(std::vector<std::string>(tytuly.begin(), tytuly.begin() + 12),
              (std::vector<std::string>{"Lp.", "Data", "Dziennik", "Nr", "Poz", "Dok", "Nr Dokumentu", "Brutto", "Netto",
                                        "VAT", "Netto ODL.", "VAT ODL."}));
    EXPECT_NE(std::find(tytuly.begin(), tytuly.end(), "Rodza jVAT"), tytuly.end());
    // These fields are hidden for a purchase register, so their captions must not reach the sheet.
    for (const char* brak : {"newi", "Netto0%E", "Netto  12%", "Vat 23%", "VAT7(N) pole 31"})
        EXPECT_EQ(std::find(tytuly.begin(), tytuly.end(), brak), tytuly.end()) << brak;
    ASSERT_NE(arkusz.cell("A4"), nullptr);
    // The number is written as text with an underscore in front, unlike the new export, where the
    // same column holds the number 1.
    EXPECT_EQ(arkusz.cell("A4")->text, "_1");
    EXPECT_EQ(otwarte.opened().size(), 1u);
    EXPECT_EQ(Stan_Siatki(rejestr), przed);
}

// Reads the captions of the sheet's fourth row, which has index 3, up to the first missing cell.
// It also checks the yellow fill of each one, so every test that reads captions checks the colour
// too.
std::vector<std::string> Tytuly_Wiersza_4(const ss::SheetInfo& a)
{
    std::vector<std::string> t;
    for (int k = 0; a.cell(3, k); ++k) {
        EXPECT_EQ(a.cell(3, k)->fill_rgb, "FFFF00") << k;
        t.push_back(a.cell(3, k)->text);
    }
    return t;
}

TEST_F(Wydruki_Rejestru, ExcelNewOfEachKindAndMode)
{
    platform::os::Recorded_Desktop_Open otwarte;
    // Purchases, ordinary mode.
    Rejestr_301(rejestr);
    // Row 2 is the first totals row, after the two documents. The export must bring the current
    // row back there.
    rejestr.Tabela().move_to(2);
    std::string przed = Stan_Siatki(rejestr);
    auto plik = vat::Eksportuj_Rejestr_VAT_Nowy(rejestr, false);
    ASSERT_TRUE(plik.has_value());
    EXPECT_EQ(Stan_Siatki(rejestr), przed);
    auto zeszyt = ss::read_workbook(*plik);
    const ss::SheetInfo* a = zeszyt.sheet("Rejestr VAT");
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->cell("A2")->text, "Rejestr VAT 301");
    // Fields without a caption of their own appear under their field name, such as lp or trej. The
    // amount columns take the captions of the register's kind.
    EXPECT_EQ(Tytuly_Wiersza_4(*a),
              (std::vector<std::string>{"lp", "data", "trej", "tnum", "tpoz", "tdok", "ndok", "bru", "net", "vat",
                                        "Netto ODL.", "VAT ODL.", "Netto ROZ.", "VAT ROZ.", "Netto 23%", "Netto 5%",
                                        "Netto 8%", "Netto 0%", "Netto ZW", "VAT niepodlega", "Netto 12%", "Rezerwa",
                                        "kontrola", "kkod", "kide", "knaz", "kadr", "Data Dokumentu",
                                        "Data Wpływu Faktury", "Konto VAT", "Rodzaj VAT", "Korekta VAT", "opisJPK",
                                        "KodKraj", "termin"}));
    // Four rows down to the captions, then two documents and two totals rows.
    EXPECT_EQ(a->row_count(), 8);
    EXPECT_EQ(a->cell("A5")->number, 1);
    EXPECT_EQ(a->cell("A6")->number, 2);
    EXPECT_EQ(a->cell("G5")->text, "FV/12/2024");
    EXPECT_EQ(a->cell("G7")->text, "RAZEM FAKTURY");
    EXPECT_EQ(a->cell("G8")->text, "RAZEM KOREKTY");
    // Null fields of the totals rows produce no cell at all, not a cell with empty text.
    for (const char* pusta : {"A7", "C7", "A8", "C8"})
        EXPECT_EQ(a->cell(pusta), nullptr) << pusta;
    EXPECT_EQ(a->cell("H5")->kind, ss::CellInfo::Kind::Number);
    EXPECT_EQ(a->cell("H5")->number, 1230);
    EXPECT_EQ(a->cell("H8")->number, -123);
    // Zeros are numbers too (VAT ROZ. of the first row), the control number of a matching row 0.
    EXPECT_EQ(a->cell("N5")->kind, ss::CellInfo::Kind::Number);
    EXPECT_EQ(a->cell("N5")->number, 0);
    EXPECT_EQ(a->cell("W5")->kind, ss::CellInfo::Kind::Number);
    EXPECT_EQ(a->cell("W5")->number, 0);
    EXPECT_FALSE(a->column_widths.empty());
    EXPECT_TRUE(a->orientation.empty() || a->orientation == "portrait");

    // Sales, ordinary mode: the sales captions, the declaration's fields, no purchase correction.
    vat::Tabela_Rejestru_VAT sprzedaz;
    Wypelnij(sprzedaz, "901", "Sprzedaż", Budowa_Rejestru::Zwykla, {});
    plik = vat::Eksportuj_Rejestr_VAT_Nowy(sprzedaz, false);
    ASSERT_TRUE(plik.has_value());
    // The pointer a refers into zeszyt, so it must be fetched again after each new workbook is
    // assigned.
    zeszyt = ss::read_workbook(*plik);
    a = zeszyt.sheet("Rejestr VAT");
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->cell("A2")->text, "Rejestr VAT 901");
    auto t = Tytuly_Wiersza_4(*a);
    // The first ten columns, lp to vat, are common to both kinds, so the twelve amount captions
    // take indexes 10 to 21.
    EXPECT_EQ(std::vector<std::string>(t.begin() + 10, t.begin() + 22),
              (std::vector<std::string>{"Netto 23%", "VAT 23%", "Netto 5%", "VAT 5%", "Netto 8%", "VAT 8%", "Netto 0%K",
                                        "Netto 0%E", "Netto ZW", "Utargi", "Netto 12%", "VAT 12%"}));
    // Skips the five columns from kontrola to kadr, indexes 22 to 26, which do not depend on the
    // kind.
    EXPECT_EQ(std::vector<std::string>(t.begin() + 27, t.end()),
              (std::vector<std::string>{"Data Dokumentu", "Data Sprzedaży", "Konto VAT", "Rodzaj VAT", "VAT7(N) pole 31",
                                        "VAT7(N) pole 29", "VAT7(V) pole 30", "VAT7(N) pole 34", "VAT7(V) pole 35",
                                        "VAT7(N) pole 23", "VAT7(V) pole 24", "opisJPK", "KodKraj", "termin"}));

    // JPK mode right after the sales export: every field but newi, whatever was exported before.
    vat::Tabela_Rejestru_VAT jpk;
    // The JPK build has no single account, so both the account and the name are empty. The sheet
    // is then named "Rejestr JPK" and its title has no number.
    Wypelnij(jpk, "", "", Budowa_Rejestru::JPK, Dokumenty());
    przed = Stan_Siatki(jpk);
    plik = vat::Eksportuj_Rejestr_VAT_Nowy(jpk, false);
    ASSERT_TRUE(plik.has_value());
    EXPECT_EQ(Stan_Siatki(jpk), przed);
    zeszyt = ss::read_workbook(*plik);
    a = zeszyt.sheet("Rejestr JPK");
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->cell("A2")->text, "Rejestr JPK");
    t = Tytuly_Wiersza_4(*a);
    // All 54 fields are exported, including those hidden for one kind or the other in ordinary
    // mode.
    EXPECT_EQ(t.size(), 54u);
    for (const char* jest : {"Netto 23%", "Vat 23%", "Netto 0%E", "Netto 12%", "Vat 12%", "Korekta VAT", "VAT7(V) pole 35"})
        EXPECT_NE(std::find(t.begin(), t.end(), jest), t.end()) << jest;
    EXPECT_EQ(std::find(t.begin(), t.end(), "newi"), t.end());
    // One file was opened for each of the three exports.
    EXPECT_EQ(otwarte.opened().size(), 3u);
}

TEST_F(Wydruki_Rejestru, ExcelNewPreviewAndTheFieldSets)
{
    platform::os::Recorded_Desktop_Open otwarte;
    Rejestr_301(rejestr);
    // Both passes use the same register, so the second also shows that the first export left it
    // usable.
    for (const bool podglad : {false, true}) {
        SCOPED_TRACE(podglad);
        // A new recorder in each pass, so the count of prints below starts from zero.
        core::Wydruki_Do_Plikow podglady(tests::fresh_folder("rejestr_podglad"));
        const auto plik = vat::Eksportuj_Rejestr_VAT_Nowy(rejestr, podglad);
        ASSERT_TRUE(plik.has_value());
        EXPECT_EQ(plik->parent_path().filename(), "eksport");
        const auto a = ss::read_workbook(*plik).sheets.at(0);
        // The sheet is turned to landscape exactly when a preview is asked for.
        EXPECT_EQ(a.orientation == "landscape", podglad);
        // An ASSERT, because the preview is read by index 0 just below.
        ASSERT_EQ(podglady.Wydruki().size(), podglad ? 1u : 0u);
        if (podglad) {
            EXPECT_EQ(podglady.Wydruki()[0].wiersze, 4);
            const std::string tekst = podglady.Ostatni_Tekst();
            EXPECT_NE(tekst.find("Korekta VAT"), std::string::npos);
            EXPECT_NE(tekst.find("RAZEM FAKTURY"), std::string::npos);
            EXPECT_EQ(tekst.find("newi"), std::string::npos);
        }
    }
    // The field sets of each kind and mode, the register's first character alone deciding.
    using R = vat::Rodzaj_Rejestru;
    // The sizes agree with the captions read in the test above: 35 for purchases, 41 for sales and
    // 54 for the full set. An account of neither kind gets the full set too, and in JPK mode the
    // kind makes no difference.
    const auto zakupy = vat::Pola_Eksportu_Rejestru(Budowa_Rejestru::Zwykla, R::Zakupy);
    const auto sprzedaz = vat::Pola_Eksportu_Rejestru(Budowa_Rejestru::Zwykla, R::Sprzedaz);
    const auto inny = vat::Pola_Eksportu_Rejestru(Budowa_Rejestru::Zwykla, R::Inny);
    const auto jpk_zakupy = vat::Pola_Eksportu_Rejestru(Budowa_Rejestru::JPK, R::Zakupy);
    const auto jpk_sprzedaz = vat::Pola_Eksportu_Rejestru(Budowa_Rejestru::JPK, R::Sprzedaz);
    EXPECT_EQ(zakupy.size(), 35u);
    EXPECT_EQ(sprzedaz.size(), 41u);
    EXPECT_EQ(inny.size(), 54u);
    EXPECT_EQ(jpk_zakupy, inny);
    EXPECT_EQ(jpk_sprzedaz, inny);
    EXPECT_EQ(inny.front(), "lp");
    EXPECT_EQ(inny.back(), "termin");
    // Field tvat70 belongs to the purchase set and must be missing from the sales set, while
    // tvat66 must be in the sales set. Equal sizes alone would not show a swapped field.
    EXPECT_EQ(std::count(zakupy.begin(), zakupy.end(), "tvat70"), 1);
    EXPECT_EQ(std::count(sprzedaz.begin(), sprzedaz.end(), "tvat70"), 0);
    EXPECT_EQ(std::count(sprzedaz.begin(), sprzedaz.end(), "tvat66"), 1);
}

}  // namespace
