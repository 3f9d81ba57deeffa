// The KW export file: exact lines, the refusal of an amount that does not fit, the folder as
// typed, the closing message, kopia.ini and the start of the outside program.
#include "core/exchange_records.h"
#include "core/kw_export.h"
#include "message_script.h"
#include "recording_program.h"
#include "test_support.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

namespace fs = std::filesystem;

namespace tests {
namespace {

// Reads the file in binary so that the "\r\n" line ends and the trailing blanks reach the
// comparisons unchanged. A file that cannot be opened gives an empty string, not an error.
std::string bajty(const fs::path& p)
{
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Replaces the whole file with exactly these bytes; no key of the earlier content survives.
void zapisz(const fs::path& p, const std::string& b)
{
    std::ofstream out(p, std::ios::binary | std::ios::trunc);
    out << b;
}

// Pads with blanks on the right up to w bytes: pole("101", 25) is "101" and 22 blanks. The text
// must not be longer than w, because the unsigned subtraction would wrap and the string
// constructor would throw.
std::string pole(const std::string& s, std::size_t w)
{
    return s + std::string(w - s.size(), ' ');
}

class EksportKW : public ::testing::Test {
protected:
    void SetUp() override
    {
        db = schema_database();
        folder = fresh_folder("kw");
        fs::create_directories(folder / "kw");
        // The export stores its folder in this file, so the starting value /a/ differs from the
        // test folder and a change can be seen.
        zapisz(folder / "kopia.ini", "[Ogolne]\nsciezkaKW=/a/\nsciezkaKWExport=/x/\n");
        zapisz(folder / "setup.ini", "[Ogolne]\nnrkp=01\n");
        platform::db::Transaction tr(*db);
        // This row names just one amount; the columns left out must come out in the file as "0".
        tr.execute("insert into FJ_OBR (KONTO, SUMOB31) values ('101', 5.00)");
        tr.execute("insert into FJ_OBR (KONTO, SUMOB01, SUMOB11, SUMOB12, SUMOB31, SUMOB121, SUMOB122) "
                   "values ('130-23-4210-01', 1000.00, 200.00, 50.00, 10.00, -12.34, 1234.50)");
        tr.commit();
    }

    // The folder carries its closing separator here, because the export appends the file name to
    // it directly. FolderAndUnitNumberCases overrides it to show the difference.
    core::Zlecenie_Eksportu_KW Zlecenie(const std::string& nrkp = "01")
    {
        return {(folder / "kw").string() + "/", "/x/", nrkp, "N", folder};
    }

    // Overwrites setup.ini, so the nrkp entry written by SetUp is gone afterwards; the unit number
    // of these exports comes from Zlecenie.
    void Ustaw_Program(const fs::path& p) { zapisz(folder / "setup.ini", "[Programy]\nkelvodar=" + p.string() + "\n"); }

    std::unique_ptr<platform::db::Database> db;
    fs::path folder;
    Skrypt skrypt;
};

TEST_F(EksportKW, LinesFollowTheLayoutAndTheExportEndsWithMessageAndProgram)
{
    Program_Nagrywajacy kelvodar(folder / "kelvodar");
    Ustaw_Program(kelvodar.skrypt);
    int kroki = 0;
    ASSERT_TRUE(core::Eksport_KW(*db, Zlecenie(), [&] { ++kroki; }));
    // Two rows in FJ_OBR, two calls of the progress function.
    EXPECT_EQ(kroki, 2);

    // A line is the unit number (2), the account (25) and 26 amounts of 13: 2 + 25 + 338 = 365
    // characters. Index 6 is the place of SUMOB31, the one amount the first row sets.
    std::string l1 = "01" + pole("101", 25);
    for (int i = 0; i < 26; ++i)
        l1 += pole(i == 6 ? "5" : "0", 13);
    // Amounts lose their trailing zeros: 1000.00 is written as "1000" and 1234.50 as "1234.5".
    // Seven fields here, 17 zeros and the last two make the 26.
    std::string l2 = "01" + pole("130-23-4210-01", 25) + pole("1000", 13) + pole("0", 13) + pole("200", 13) +
                     pole("50", 13) + pole("0", 13) + pole("0", 13) + pole("10", 13);
    for (int i = 0; i < 17; ++i)
        l2 += pole("0", 13);
    l2 += pole("-12.34", 13) + pole("1234.5", 13);
    // Checks the expected texts themselves first, so that a wrong count of fields is not mistaken
    // for a fault of the export.
    ASSERT_EQ(l1.size(), 365u);
    ASSERT_EQ(l2.size(), 365u);
    const fs::path plik = folder / "kw" / "dane01.txt";
    // The last line ends with "\r\n" too, and account 101 comes before 130-23-4210-01.
    EXPECT_EQ(bajty(plik), l1 + "\r\n" + l2 + "\r\n");

    const std::string sciezka = (folder / "kw").string() + "/dane01.txt";
    EXPECT_EQ(skrypt.Teksty(), std::vector<std::string>{
                                   "Stworzenie danych dla KW JQT zakończono pomyślnie ....\rStworzony plik znajduje się "
                                   "w katalogu :\r" + sciezka + "\r\rPlik dane01.txt należy wysłać do KW JQT"});
    EXPECT_EQ(skrypt.Dzwieki(), std::vector<std::string>{"notify.wav"});
    EXPECT_NE(bajty(folder / "kopia.ini").find("sciezkaKW=" + (folder / "kw").string() + "/"), std::string::npos);
    // The program runs as a separate process and may write its record after Eksport_KW has
    // returned, hence the wait.
    ASSERT_TRUE(Program_Nagrywajacy::Czekaj([&] { return kelvodar.Zapisal(); }));
    EXPECT_EQ(kelvodar.Zapis().at(0), "0");  // no arguments
}

TEST_F(EksportKW, AnAmountThatDoesNotFitIsRefusedAndNothingElseHappens)
{
    Program_Nagrywajacy kelvodar(folder / "kelvodar");
    Ustaw_Program(kelvodar.skrypt);
    auto z = Zlecenie();
    z.obro = "T";
    {
        platform::db::Transaction tr(*db);
        // The widest amount that still fits: a sign, nine digits, the point and two decimals are
        // exactly 13 characters.
        tr.execute("insert into FJ_OBR (KONTO, SUMOB01) values ('201', -999999999.99)");
        tr.commit();
    }
    ASSERT_TRUE(core::Eksport_KW(*db, z));
    // With obro set to "T" the export plays no sound, while the same export with "N" plays
    // notify.wav.
    EXPECT_TRUE(skrypt.Dzwieki().empty());
    const std::string przed = bajty(folder / "kw" / "dane01.txt");
    EXPECT_NE(przed.find("-999999999.99"), std::string::npos);
    // The first run must be over before its record is removed; a late write would look like a
    // second start at the end of the test.
    ASSERT_TRUE(Program_Nagrywajacy::Czekaj([&] { return kelvodar.Skonczyl(); }));
    fs::remove(kelvodar.folder / "record");
    // The successful export has changed kopia.ini, so a known content is put back to show that the
    // refused one leaves it alone.
    zapisz(folder / "kopia.ini", "[Ogolne]\nsciezkaKW=/a/\n");
    skrypt.Wyczysc_Pokazane();
    {
        platform::db::Transaction tr(*db);
        // 12345678901.23 has 14 characters, one more than the field.
        tr.execute("update FJ_OBR set SUMOB01 = 12345678901.23 where KONTO = '201'");
        tr.commit();
    }
    EXPECT_FALSE(core::Eksport_KW(*db, z));
    // One message, naming the column and the width of 13.
    ASSERT_EQ(skrypt.Teksty().size(), 1u);
    EXPECT_NE(skrypt.Teksty()[0].find("SUMOB01"), std::string::npos);
    EXPECT_NE(skrypt.Teksty()[0].find("13"), std::string::npos);
    // The earlier file survives byte for byte, so the refusal must not leave a shortened or
    // half-written file behind.
    EXPECT_EQ(bajty(folder / "kw" / "dane01.txt"), przed);
    EXPECT_EQ(bajty(folder / "kopia.ini"), "[Ogolne]\nsciezkaKW=/a/\n");
    QCoreApplication::processEvents();
    EXPECT_FALSE(kelvodar.Zapisal());
}

TEST_F(EksportKW, FolderAndUnitNumberCases)
{
    {
        platform::db::Transaction tr(*db);
        tr.execute("delete from FJ_OBR");
        tr.commit();
    }
    // An empty table gives a zero-byte file; a folder typed without its separator gives the
    // name appended to it; no program set gives the start's message after the export's.
    auto z = Zlecenie();
    // Without the separator the folder "kw" and the name "dane01.txt" join into "kwdane01.txt",
    // next to the folder and not in it.
    z.folder_kw = (folder / "kw").string();
    ASSERT_TRUE(core::Eksport_KW(*db, z));
    EXPECT_TRUE(fs::exists(folder / "kwdane01.txt"));
    EXPECT_EQ(fs::file_size(folder / "kwdane01.txt"), 0u);
    // The export still returns true when the program cannot be started: the first message is its
    // own, the second tells of the failed start.
    ASSERT_EQ(skrypt.Teksty().size(), 2u);
    EXPECT_EQ(skrypt.Teksty()[1], "Nie można uruchomić programu Kelvodar (setup.ini [Programy], klucz kelvodar) ... !!!");

    // An empty unit number: dane.txt, lines beginning with two blanks.
    {
        platform::db::Transaction tr(*db);
        tr.execute("insert into FJ_OBR (KONTO) values ('101')");
        tr.commit();
    }
    ASSERT_TRUE(core::Eksport_KW(*db, Zlecenie("")));
    EXPECT_EQ(bajty(folder / "kw" / "dane.txt").substr(0, 5), "  101");

    // A missing folder: the error, no file, kopia.ini unchanged.
    const std::string kopia = bajty(folder / "kopia.ini");
    skrypt.Wyczysc_Pokazane();
    z.folder_kw = (folder / "brak").string() + "/";
    EXPECT_FALSE(core::Eksport_KW(*db, z));
    // The export must not create the folder it was given.
    EXPECT_FALSE(fs::exists(folder / "brak"));
    EXPECT_EQ(bajty(folder / "kopia.ini"), kopia);
    ASSERT_EQ(skrypt.Teksty().size(), 1u);
    EXPECT_NE(skrypt.Teksty()[0].find("nie istnieje"), std::string::npos);
}

}  // namespace
}  // namespace tests
