// The headquarters delivery: the account table of step 1 over a real database, the exact bytes
// of the two csv files, the export name and its refusal, and the archive with its checksum,
// semaphore and setup.ini keys.
#include "core/account_check.h"
#include "core/headquarters_accounts.h"
#include "core/headquarters_export.h"
#include "core/routines.h"
#include "core/settings.h"
#include "platform/crypto/digest.h"
#include "platform/text/text.h"
#include "platform/zip/zip_archive.h"
#include "test_support.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

namespace fs = std::filesystem;

namespace tests {
namespace {

using platform::Money;

// Reads in binary mode, so line ends and Windows-1250 bytes arrive unchanged. A file that cannot
// be opened gives an empty string.
std::string bajty(const fs::path& p)
{
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

Money K(const char* s)
{
    return Money::from_text(s);
}

// Gives each test its own database, folder and opened account checker. Tests build the table with
// Krok1, hand it with an order from Zlecenie to the csv writer, and archive the result.
class Centrala : public ::testing::Test {
protected:
    void SetUp() override
    {
        db = schema_database();
        folder = fresh_folder("ybn");
        platform::db::Transaction tr(*db);
        // The chart of accounts. 401 has quotes and a bar in its name, the very characters that
        // delimit the csv fields, and ZAB has no digits, which keeps it out of the table although
        // it has a turnover.
        for (auto [k, n, r] : {std::tuple{"101", "Kasa", "B"}, {"130", "Rachunek bieżący", "B"},
                               {"140", "Środki w drodze", "B"}, {"401", "Zużycie \"A|B\"", "B"},
                               {"980", "Plan finansowy wydatków", "P"}, {"ZAB", "Konto literowe", "B"}})
            tr.execute("insert into FJ_ZPLK (KONTO, NAZWA, POZIOM, RODZAJ, NUMUKL) values (?, ?, '1', ?, 0)",
                       {k, n, r});
        // The positions count from 1 and give the start of the parts: in 130-23-4210-01 the "23"
        // starts at 5, "4210" at 8 and "01" at 13.
        tr.execute("insert into FJ_STRU (KONTO, PO_ROZ, PO_PAR, PO_POZ, PO_KRE, TYPS, DLUG) "
                   "values ('130', 5, 8, 13, 0, 'W', 0)");
        // Maps the parts 23, 4210, 01 to the chapter 75023 and the two names that are joined to
        // the account's own name.
        tr.execute("insert into FJ_BWYD (ROZDZ, PARAG, ANAL, KONTO, NAZWA1, NAZWA2) "
                   "values ('23', '4210', '01', '75023', 'Urzędy wojewódzkie', 'Zakup materiałów')");
        tr.execute("insert into FJ_OBR (KONTO, SUMOB31) values ('101', 5.00)");
        // In SUMOBmn the first digit is the month, 0 being the opening balance, and the second the
        // side, 1 for Wn and 2 for Ma. For month 3 this account has an opening 1000, a month 10
        // and a turnover to date of 200 + 10 = 210 on Wn, and 50 on Ma.
        tr.execute("insert into FJ_OBR (KONTO, SUMOB01, SUMOB11, SUMOB12, SUMOB31) "
                   "values ('130-23-4210-01', 1000.00, 200.00, 50.00, 10.00)");
        tr.execute("insert into FJ_OBR (KONTO, SUMOB02, SUMOB32) values ('130-23-4210-05', 300.00, 40.00)");
        // An account without amounts, which must not show up in the table.
        tr.execute("insert into FJ_OBR (KONTO) values ('140')");
        tr.execute("insert into FJ_OBR (KONTO, SUMOB21) values ('401', 7.00)");
        tr.execute("insert into FJ_OBR (KONTO, SUMOB01, SUMOB31) values ('980', 5000.00, 1500.00)");
        tr.execute("insert into FJ_OBR (KONTO, SUMOB31) values ('ZAB', 1.00)");
        tr.commit();
        // Opened after the commit, so the checker works on the finished data. A failure here is
        // fatal and the test body is not run.
        ASSERT_TRUE(sprawdzanie.Otworz_Zapytania(*db));
    }

    // Builds the table for month 3 of year 24, which the rows carry as 2024. poziomy is the number
    // of account levels.
    std::vector<core::Wiersz_YBN> Krok1(int poziomy = 4)
    {
        return core::Konta_YBN::Oblicz(*db, sprawdzanie, {3, poziomy, 24});
    }

    // An order for the same month and year as Krok1. The two closing flags ask for the account
    // state file and the budget plan file.
    core::Zlecenie_CSV Zlecenie(const std::string& e = "1234567F01JN20240315143059123000")
    {
        return {folder, e, "JN", 24, 3, true, true};
    }

    std::unique_ptr<platform::db::Database> db;
    fs::path folder;
    // Declared before sprawdzanie, which is constructed with it, and read by the tests afterwards.
    core::Wyniki_Konta wyniki;
    core::Sprawdzanie_Konta sprawdzanie{wyniki};
};

TEST_F(Centrala, StepOneBuildsTheAccountTableOfFourLevels)
{
    const auto t = Krok1();
    // Amounts are kept as text and converted with K when compared. czesci lists dzialbudzet,
    // rozdzialbudzetu, paragraf and analityka, in this order.
    struct Oczekiwany {
        const char* konto;
        const char* flaga;
        const char* bo_wn;
        const char* bo_ma;
        const char* mie_wn;
        const char* mie_ma;
        const char* nar_wn;
        const char* nar_ma;
        const char* persaldo;
        const char* nazwa;
        std::vector<std::string> czesci;
        const char* struktura;
    };
    // An account with a structure appears as its stem (flag 2), with one part (3), with two parts
    // (4) and in full (1), and the upper levels sum the full accounts: (1000 + 210) - (300 + 90) =
    // 820 for 130. Accounts without a structure have one row with flag 1. 130-23-4210-05 is not in
    // FJ_BWYD, so it takes the name and parts of the level above and an empty analityka.
    const std::vector<Oczekiwany> o = {
        {"101", "1", "0", "0", "5", "0", "5", "0", "5", "Kasa", {"", "", "", ""}, "N"},
        {"130", "2", "1000", "300", "10", "40", "210", "90", "820", "Rachunek bieżący", {"", "", "", ""}, "T"},
        {"130-23", "3", "1000", "300", "10", "40", "210", "90", "820", "Rachunek bieżący", {"", "", "", ""}, "T"},
        {"130-23-4210", "4", "1000", "300", "10", "40", "210", "90", "820", "Rachunek bieżący-Urzędy wojewódzkie",
         {"750", "75023", "4210", ""}, "T"},
        {"130-23-4210-01", "1", "1000", "0", "10", "0", "210", "50", "1160",
         "Rachunek bieżący-Urzędy wojewódzkie-Zakup materiałów", {"750", "75023", "4210", "01"}, "T"},
        {"130-23-4210-05", "1", "0", "300", "0", "40", "0", "40", "-340", "Rachunek bieżący-Urzędy wojewódzkie",
         {"750", "75023", "4210", ""}, "T"},
        {"401", "1", "0", "0", "0", "0", "7", "0", "7", "Zużycie \"A|B\"", {"", "", "", ""}, "N"},
        {"980", "1", "5000", "0", "1500", "0", "1500", "0", "6500", "Plan finansowy wydatków", {"", "", "", ""}, "N"},
    };
    // Fatal on purpose, since the loop indexes both lists by the same i.
    ASSERT_EQ(t.size(), o.size());
    for (std::size_t i = 0; i < o.size(); ++i) {
        SCOPED_TRACE(o[i].konto);
        const auto& w = t[i];
        // Accounts stay padded to 25 characters in the table, and the csv writer drops the blanks
        // later.
        EXPECT_EQ(w.konto, platform::text::fit(o[i].konto, 25));
        EXPECT_EQ(w.flaga, o[i].flaga);
        EXPECT_EQ(w.bilwn, K(o[i].bo_wn));
        EXPECT_EQ(w.bilma, K(o[i].bo_ma));
        EXPECT_EQ(w.miewn, K(o[i].mie_wn));
        EXPECT_EQ(w.miema, K(o[i].mie_ma));
        EXPECT_EQ(w.narwn, K(o[i].nar_wn));
        EXPECT_EQ(w.narma, K(o[i].nar_ma));
        // The balance of a side is its opening plus the turnover to date, so 1000 + 210 = 1210 for
        // 130. The month's own amount is already inside the turnover.
        EXPECT_EQ(w.salwn, w.bilwn + w.narwn);
        EXPECT_EQ(w.salma, w.bilma + w.narma);
        EXPECT_EQ(w.persaldo, K(o[i].persaldo));
        EXPECT_EQ(platform::text::trim(w.nazwa), o[i].nazwa);
        EXPECT_EQ((std::vector<std::string>{w.dzialbudzet, w.rozdzialbudzetu, w.paragraf, w.analityka}), o[i].czesci);
        EXPECT_EQ(w.struktura, o[i].struktura);
        EXPECT_EQ(w.rok, 2024);
        EXPECT_EQ(w.okres, 3);
    }
    EXPECT_FALSE(wyniki.Tryb_Opisu);

    // Five levels add the full accounts again under level 5.
    const auto t5 = Krok1(5);
    // Only the two full accounts with a structure are repeated, 8 + 2 = 10 rows. Each copy comes
    // right after its flag 1 row, at indexes 5 and 7.
    ASSERT_EQ(t5.size(), o.size() + 2);
    EXPECT_EQ(t5[5].konto, platform::text::fit("130-23-4210-01", 25));
    EXPECT_EQ(t5[5].flaga, "5");
    EXPECT_EQ(t5[5].persaldo, K("1160"));
    EXPECT_EQ(t5[7].flaga, "5");
    EXPECT_EQ(t5[7].persaldo, K("-340"));
}

TEST_F(Centrala, StepOneStructureVariants)
{
    platform::db::Transaction tr(*db);
    // 1300 also begins with 130, whose structure is already stored. With one more character in the
    // stem its parts start one place later, at 6, 9 and 14, so taking the structure of 130 would
    // cut the account wrongly.
    tr.execute("insert into FJ_STRU (KONTO, PO_ROZ, PO_PAR, PO_POZ, PO_KRE, TYPS, DLUG) values ('1300', 6, 9, 14, 0, 'W', 0)");
    // Type D takes its names and chapter from FJ_BDOC, where type W uses FJ_BWYD.
    tr.execute("insert into FJ_STRU (KONTO, PO_ROZ, PO_PAR, PO_POZ, PO_KRE, TYPS, DLUG) values ('133', 5, 8, 13, 0, 'D', 0)");
    tr.execute("insert into FJ_ZPLK (KONTO, NAZWA, POZIOM, RODZAJ, NUMUKL) values ('1300', 'Rachunek 1300', '1', 'B', 0)");
    tr.execute("insert into FJ_ZPLK (KONTO, NAZWA, POZIOM, RODZAJ, NUMUKL) values ('133', 'Dochody', '1', 'B', 0)");
    tr.execute("insert into FJ_BDOC (ROZDZ, PARAG, ANAL, KONTO, NAZWA1, NAZWA2) "
               "values ('75', '0690', '01', '75618', 'Wpływy', 'Opłaty')");
    // Clears the turnovers of SetUp, so that just the two new accounts reach the table.
    tr.execute("delete from FJ_OBR");
    tr.execute("insert into FJ_OBR (KONTO, SUMOB11) values ('1300-23-4210-01', 1.00)");
    tr.execute("insert into FJ_OBR (KONTO, SUMOB11) values ('133-75-0690-01', 2.00)");
    tr.commit();
    // The queries are opened again after the new structures and dictionary rows are committed.
    ASSERT_TRUE(sprawdzanie.Otworz_Zapytania(*db));
    const auto t = Krok1();
    std::vector<std::string> konta;
    for (const auto& w : t)
        konta.push_back(platform::text::trim(w.konto) + "," + w.flaga + "," + w.dzialbudzet + "," + w.rozdzialbudzetu +
                        "," + w.paragraf + "," + w.analityka);
    // The parts are filled from the level with two parts downwards. dzialbudzet is the first three
    // characters of the chapter: 75618 gives 756.
    EXPECT_EQ(konta, (std::vector<std::string>{"1300,2,,,,", "1300-23,3,,,,", "1300-23-4210,4,750,75023,4210,",
                                               "1300-23-4210-01,1,750,75023,4210,01", "133,2,,,,", "133-75,3,,,,",
                                               "133-75-0690,4,756,75618,0690,", "133-75-0690-01,1,756,75618,0690,01"}));
}

TEST_F(Centrala, AFailingReadThrowsAndLeavesNoTable)
{
    {
        platform::db::Transaction tr(*db);
        // The test data has no account of type D, but the table is still needed: its absence must
        // end step one with the database error instead of a partial result.
        tr.execute("drop table FJ_BDOC");
        tr.commit();
    }
    EXPECT_THROW(Krok1(), platform::db::DbError);
}

TEST_F(Centrala, StepTwoWritesTheExactFiles)
{
    const auto t = Krok1();
    const auto p = core::Zapisz_Pliki_CSV(Zlecenie(), t);
    // The export name is used for two nested folders, so that the inner one can be packed under
    // its own name.
    const fs::path wewn = folder / "1234567F01JN20240315143059123000" / "1234567F01JN20240315143059123000";
    // The account state is dated with the first day of its month, the plan with the first of
    // January.
    EXPECT_EQ(p.stan, wewn / "JNSTK2024-03-01.csv");
    EXPECT_EQ(p.plan, wewn / "JNPBD2024-01-01.csv");
    // The literals here are UTF-8 and the files are Windows-1250, so the expected text is
    // converted before the bytes are compared.
    const auto w1250 = [](const std::string& s) { return platform::text::encode(s, platform::text::CodePage::Windows1250); };
    // Empty parts are written as NULL without quotes, amounts with two decimals, the month with
    // two digits, and each line ends in CR LF. The turnover columns hold the amounts to date
    // (210.00), not those of the month (10.00). In the name of 401 both quotes and the bar become
    // "-".
    const std::string stan =
        core::Naglowek_Stanu_Kont() + "\r\n" +
        "\"101\"|\"Kasa\"|NULL|NULL|NULL|NULL|NULL|NULL|5.00|0.00|5.00|0.00|5.00|2024|03\r\n"
        "\"130\"|\"Rachunek bieżący\"|NULL|NULL|NULL|NULL|NULL|NULL|210.00|90.00|1210.00|390.00|820.00|2024|03\r\n"
        "\"130-23\"|\"Rachunek bieżący\"|NULL|NULL|NULL|NULL|NULL|NULL|210.00|90.00|1210.00|390.00|820.00|2024|03\r\n"
        "\"130-23-4210\"|\"Rachunek bieżący-Urzędy wojewódzkie\"|NULL|\"750\"|\"75023\"|\"4210\"|NULL|NULL|210.00|90.00|"
        "1210.00|390.00|820.00|2024|03\r\n"
        "\"130-23-4210-01\"|\"Rachunek bieżący-Urzędy wojewódzkie-Zakup materiałów\"|NULL|\"750\"|\"75023\"|\"4210\"|"
        "\"01\"|NULL|210.00|50.00|1210.00|50.00|1160.00|2024|03\r\n"
        "\"130-23-4210-05\"|\"Rachunek bieżący-Urzędy wojewódzkie\"|NULL|\"750\"|\"75023\"|\"4210\"|NULL|NULL|0.00|40.00|"
        "0.00|340.00|-340.00|2024|03\r\n"
        "\"401\"|\"Zużycie -A-B-\"|NULL|NULL|NULL|NULL|NULL|NULL|7.00|0.00|7.00|0.00|7.00|2024|03\r\n"
        "\"980\"|\"Plan finansowy wydatków\"|NULL|NULL|NULL|NULL|NULL|NULL|1500.00|0.00|6500.00|0.00|6500.00|2024|03\r\n";
    EXPECT_EQ(bajty(p.stan), w1250(stan));
    EXPECT_EQ(core::Naglowek_Stanu_Kont(),
              "Numer Konta|Nazwa Konta|Część budżetu|Dział budżetu|Rozdział budżetu|Numer paragrafu|Analityka "
              "paragrafu|Źródło finansowania|Obroty WN|Obroty MA|Saldo WN|Saldo MA|Saldo konta|Rok budżetowy|Okres "
              "rozliczeniowy-numer miesiąca");
    // Only the 980 account goes to the plan. Its last amount is 1500.00, equal to the turnover,
    // where the state file shows the balance of 6500.00, and the line closes with the year alone.
    EXPECT_EQ(bajty(p.plan),
              w1250(core::Naglowek_Planu_Budzetu() + "\r\n" +
                    "\"980\"|\"Plan finansowy wydatków\"|NULL|NULL|NULL|NULL|NULL|NULL|1500.00|0.00|6500.00|0.00|"
                    "1500.00|2024\r\n"));

    // Without a 980 account the plan file holds its header alone.
    std::vector<core::Wiersz_YBN> bez(t.begin(), t.end() - 1);
    // The 980 account is the last row of the table, so leaving out the last element removes it.
    // The name E2 keeps these files apart from the first pair.
    const auto p2 = core::Zapisz_Pliki_CSV(Zlecenie("E2"), bez);
    EXPECT_EQ(bajty(p2.plan), w1250(core::Naglowek_Planu_Budzetu() + "\r\n"));
}

TEST_F(Centrala, ExportNameAndItsRefusals)
{
    const QDateTime t(QDate(2024, 3, 15), QTime(14, 30, 59, 123));
    // Both codes are trimmed and joined as 1234567 + F + 01 + JN, then come date and time to the
    // second, three digits of milliseconds and 000.
    EXPECT_EQ(core::Nazwa_Eksportu(" 1234567", "01 ", "JN", t), "1234567F01JN20240315143059123000");
    // 5 milliseconds must be written as 005, or the name would lose its fixed length.
    EXPECT_EQ(core::Nazwa_Eksportu("1234567", "01", "JN", QDateTime(QDate(2024, 3, 15), QTime(14, 30, 59, 5))),
              "1234567F01JN20240315143059005000");
    EXPECT_EQ(core::Trzy_Cyfry(5), "005");
    EXPECT_EQ(core::Czysc_Nazwe("  a|\"b\" "), "a--b-");

    // The prefix "./" brings characters into the name that would act as a path.
    const std::string zla = core::Nazwa_Eksportu("1234567", "01", "./", t);
    try {
        core::Zapisz_Pliki_CSV(Zlecenie(zla), {});
        // Reached only when the call above did not throw.
        ADD_FAILURE() << "no refusal";
    } catch (const core::Blad& b) {
        EXPECT_EQ(std::string(b.what()),
                  "Niedozwolony znak w nazwie eksportu " + zla + " (ustawienia nrjed, naybn, nadzi) ... !!!");
    }
    // The name is checked before anything is created, so the refusal leaves no folder behind.
    EXPECT_TRUE(fs::is_empty(folder));

    // A plain file where E must be made.
    std::ofstream(folder / "E3") << "x";
    EXPECT_THROW(core::Zapisz_Pliki_CSV(Zlecenie("E3"), {}), core::Blad);
}

TEST_F(Centrala, ArchiveChecksumSemaphoreAndSettings)
{
    const std::string e = "1234567F01JN20240315143059123000";
    // The archive packs the csv files found under this name, so they have to be written first.
    core::Zapisz_Pliki_CSV(Zlecenie(e), Krok1());
    const auto a = core::Utworz_Archiwum_YBN(folder, e);
    EXPECT_EQ(a.zip, folder / "YBN" / (e + ".zip"));
    const auto wpisy = platform::zip::read_entries(a.zip);
    ASSERT_EQ(wpisy.size(), 2u);
    // Entries are in name order, PBD before STK, and are stored with a backslash after the inner
    // folder's name.
    EXPECT_EQ(wpisy[0].name, e + "\\JNPBD2024-01-01.csv");
    EXPECT_EQ(wpisy[1].name, e + "\\JNSTK2024-03-01.csv");
    for (const auto& w : wpisy) {
        EXPECT_EQ(w.method, 8);
        EXPECT_FALSE(w.utf8_flag);
        // Skips the folder name and the backslash to get the bare file name, then compares the
        // content with the csv file on disk.
        EXPECT_EQ(w.content, bajty(folder / e / e / w.name.substr(e.size() + 1)));
    }
    // The checksum file holds the 32 hex characters and nothing else, neither a file name nor a
    // line end.
    EXPECT_EQ(bajty(a.md5), platform::crypto::md5_file_hex(a.zip));
    EXPECT_EQ(bajty(a.md5).size(), 32u);
    EXPECT_EQ(a.suma, bajty(a.md5));
    EXPECT_TRUE(fs::exists(a.sem));
    // The semaphore carries no data: its presence is the signal.
    EXPECT_EQ(fs::file_size(a.sem), 0u);
    const auto s = core::Czytaj_Setup_Ini(folder);
    EXPECT_EQ(s.nazip, a.zip.string());
    EXPECT_EQ(s.namd5, a.md5.string());
    EXPECT_EQ(s.nasem, a.sem.string());
    EXPECT_EQ(s.naarch, e);

    // A second run names the newer set; an E without csv files is refused and setup.ini stays.
    const std::string e2 = "1234567F01JN20240315143059124000";
    core::Zapisz_Pliki_CSV(Zlecenie(e2), Krok1());
    core::Utworz_Archiwum_YBN(folder, e2);
    EXPECT_EQ(core::Czytaj_Setup_Ini(folder).naarch, e2);
    EXPECT_TRUE(fs::exists(a.zip));
    const std::string przed = bajty(folder / "setup.ini");
    auto z = Zlecenie("PUSTY");
    // With both flags off the folder is made but no csv file is written to it.
    z.stan_kont = z.plan_budzetu = false;
    core::Zapisz_Pliki_CSV(z, {});
    try {
        core::Utworz_Archiwum_YBN(folder, "PUSTY");
        ADD_FAILURE() << "no refusal";
    } catch (const core::Blad& b) {
        EXPECT_EQ(std::string(b.what()),
                  "Brak plików *.csv do spakowania w katalogu " + (folder / "PUSTY").string() + " ... !!!");
    }
    // The refusal comes before the settings are touched, so they still name the last good set.
    EXPECT_EQ(bajty(folder / "setup.ini"), przed);
}

TEST_F(Centrala, LongProgramFolderPathsAreStoredWhole)
{
    // The long folder name pushes each stored path over 150 characters, so a setting cut to a
    // shorter length would show up in the comparisons below.
    const fs::path gleboki = folder / std::string(150, 'k');
    fs::create_directories(gleboki);
    core::Zlecenie_CSV z{gleboki, "E5", "JN", 24, 3, true, false};
    core::Zapisz_Pliki_CSV(z, Krok1());
    const auto a = core::Utworz_Archiwum_YBN(gleboki, "E5");
    ASSERT_GT(a.zip.string().size(), 150u);
    const auto s = core::Czytaj_Setup_Ini(gleboki);
    EXPECT_EQ(s.nazip, a.zip.string());
    EXPECT_EQ(s.namd5, a.md5.string());
    EXPECT_EQ(s.nasem, a.sem.string());
}

TEST_F(Centrala, ArchiveFolderBlockedByAPlainFile)
{
    const fs::path inny = fresh_folder("ybn2");
    const std::string e = "E4";
    core::Zlecenie_CSV z{inny, e, "JN", 24, 3, true, false};
    core::Zapisz_Pliki_CSV(z, Krok1());
    // A plain file takes the path where the archive folder has to be made.
    std::ofstream(inny / "YBN") << "x";
    EXPECT_THROW(core::Utworz_Archiwum_YBN(inny, e), core::Blad);
    // The settings are written only after the archive succeeds, so none may exist here. The
    // blocking file must also keep its single byte.
    EXPECT_FALSE(fs::exists(inny / "setup.ini"));
    EXPECT_EQ(fs::file_size(inny / "YBN"), 1u);
}

}  // namespace
}  // namespace tests
