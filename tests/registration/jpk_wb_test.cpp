// The bank statement files without a database: the bank account look-up, the statement rows and
// their balances, the file names, and the all-or-none writing of a run's files.
#include "core/file_group.h"
#include "core/routines.h"
#include "registration/jpk_wb.h"

#include "books_fixture.h"
#include "test_support.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

namespace fs = std::filesystem;
using platform::Money;
using registration::Pozycja_Wyciagu;

// Reads the file as raw bytes: binary mode keeps \r\n as it is on disk. A file that cannot be
// opened gives an empty string, not an error.
std::string Czytaj(const fs::path& plik)
{
    std::ifstream we(plik, std::ios::binary);
    std::ostringstream s;
    s << we.rdbuf();
    return s.str();
}

TEST(JpkWbBankAccount, LookUpFollowsTheFileRules)
{
    const std::string jedynki(26, '1'), dwojki(26, '2');
    // The cut at 25 leaves "130" and 22 spaces. The XY is lost, so the key answers to the account
    // 130.
    const std::string dlugi_klucz = "130" + std::string(22, ' ') + "XY";  // 27 characters, cut to 25
    struct Przypadek {
        const char* opis;
        std::string bajty;
        std::string konto;
        // The expected number. For the long one the first 30 characters are the leading space and
        // 29 digits; the space is then trimmed and 29 digits remain.
        std::string numer;
    } przypadki[] = {
        {"the last matching line wins", "130=" + jedynki + "\r\n130 =" + dwojki + "\r\n", "130", dwojki},
        {"the account is trimmed", "130=" + jedynki + "\r\n", "  130  ", jedynki},
        {"a key is compared cut to 25", dlugi_klucz + "=" + jedynki + "\r\n", "130", jedynki},
        {"a number gives its first 30 characters", "130= 12345678901234567890123456789012345\r\n", "130",
         "12345678901234567890123456789"},
        {"a line without = matches only the empty account", "xyz\r\n", "", ""},
        {"a line without = does not match an account", "xyz\r\n", "xyz", ""},
    };
    for (const auto& p : przypadki) {
        // The content goes in as bytes with a name beside it, so these cases need no file on disk.
        const auto pary = core::Konta_Bankowe_JPK::Z_Bajtow(p.bajty, "BANK_JPK.TXT");
        EXPECT_EQ(registration::Rachunek_Z_Par(pary, p.konto), p.numer) << p.opis;
    }
}

TEST(JpkWbBankAccount, FileFoundWithoutRegardToCaseAndMissingFileGivesNone)
{
    const fs::path folder = tests::fresh_folder("jpk_wb_bank");
    // Asked before the file exists, the look-up gives nullopt, which differs from the empty string
    // that Rachunek_Z_Par gives for an account without a match.
    EXPECT_EQ(registration::Rachunek_JPK(folder, "130"), std::nullopt);
    // The name is in lower case on purpose. The temporary stream closes at the end of the
    // statement, so the bytes are on disk before the next look-up.
    std::ofstream(folder / "bank_jpk.txt", std::ios::binary) << "130=12345678901234567890123456\r\n";
    EXPECT_EQ(registration::Rachunek_JPK(folder, "130"), std::optional<std::string>("12345678901234567890123456"));
}

TEST(JpkWbStatement, RowsBalancesAndControlSums)
{
    const auto z = [](const char* t) { return Money::from_text(t); };
    struct Przypadek {
        const char* opis;
        // The first amount of a pair raises the balance and the second lowers it; either may be
        // negative.
        std::vector<std::pair<const char*, const char*>> rp;
        // The row amount is the difference of the pair without its sign: 100 - (-100) gives 200,
        // and -30 - 0 gives 30.
        std::vector<std::string> kwoty;   // KwotaOperacji of the written rows
        // The balance moves by the signed difference: 1000 + 100 = 1100, then 1100 - 40.10 =
        // 1059.90, while (-30, 0) goes down to 970.
        std::vector<std::string> salda;   // SaldoOperacji
    } przypadki[] = {
        {"(0, 0) is skipped, numbers stay consecutive", {{"100", "0"}, {"0", "0"}, {"0", "40.10"}},
         {"100", "40.1"}, {"1100", "1059.9"}},
        {"(50, 50) is a row of 0", {{"50", "50"}}, {"0"}, {"1000"}},
        {"a reversal (100, -100) is a row of 200", {{"100", "-100"}}, {"200"}, {"1200"}},
        {"(-30, 0) is a row of 30", {{"-30", "0"}}, {"30"}, {"970"}},
    };
    for (const auto& p : przypadki) {
        std::vector<Pozycja_Wyciagu> pozycje;
        Money r, pl;
        int n = 0;
        for (const auto& [a, b] : p.rp) {
            // The counter also runs over the (0, 0) item, so the inputs are 1, 2, 3 while the
            // written rows must be 1, 2.
            pozycje.push_back({++n, 1, "2024-03-04", "X", "Y", z(a), z(b)});
            // The control sums keep the signs of the inputs: the reversal adds 100 here and -100
            // below, and 1000 + 100 - (-100) = 1200.
            r += z(a);
            pl += z(b);
        }
        const auto w = registration::Policz_Wyciag(z("1000.00"), pozycje);
        std::vector<std::string> kwoty, salda;
        for (std::size_t i = 0; i < w.wiersze.size(); ++i) {
            EXPECT_EQ(w.wiersze[i].numer, int(i) + 1) << p.opis;
            kwoty.push_back(core::Liczba_Z_Kropka(w.wiersze[i].kwota));
            salda.push_back(core::Liczba_Z_Kropka(w.wiersze[i].saldo));
        }
        EXPECT_EQ(kwoty, p.kwoty) << p.opis;
        EXPECT_EQ(salda, p.salda) << p.opis;
        // Guards the back() below, which is undefined on an empty vector.
        ASSERT_FALSE(w.wiersze.empty());
        EXPECT_EQ(w.wiersze.back().saldo, w.koncowe) << p.opis;
        EXPECT_EQ(w.uznania, r) << p.opis;
        EXPECT_EQ(w.obciazenia, pl) << p.opis;
        EXPECT_EQ(w.poczatkowe + w.uznania - w.obciazenia, w.koncowe) << p.opis;
    }
}

TEST(JpkWbStatement, FileNamesCarryTheAccount)
{
    // Trailing spaces of the account are dropped. A slash or a dot inside it becomes an
    // underscore, while a hyphen stays.
    EXPECT_EQ(registration::Nazwa_Pliku_JPK_WB(QDate(2024, 4, 2), "130   "), "JPK_WB_2024-04-02_130.XML");
    EXPECT_EQ(registration::Nazwa_Pliku_JPK_WB(QDate(2024, 4, 2), "131/01"), "JPK_WB_2024-04-02_131_01.XML");
    EXPECT_EQ(registration::Nazwa_Pliku_JPK_WB(QDate(2024, 4, 2), "13-A.b"), "JPK_WB_2024-04-02_13-A_b.XML");
}

TEST(FileGroup, AllOrNone)
{
    const fs::path folder = tests::fresh_folder("file_group");
    for (const char* n : {"a.XML", "b.XML"})
        std::ofstream(folder / n, std::ios::binary) << "old " << n;
    // The third target is a folder: the renames never start.
    fs::create_directory(folder / "c.XML");
    {
        // The block ends the life of the group before the folder is counted, so what the group
        // leaves behind would show as a fourth entry.
        core::Zapis_Grupy_Plikow g;
        g.Dodaj(folder / "a.XML").Pisz("new a");
        g.Dodaj(folder / "b.XML").Pisz("new b");
        g.Dodaj(folder / "c.XML").Pisz("new c");
        EXPECT_THROW(g.Zatwierdz(), core::Blad);
    }
    EXPECT_EQ(Czytaj(folder / "a.XML"), "old a.XML");
    EXPECT_EQ(Czytaj(folder / "b.XML"), "old b.XML");
    EXPECT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator()), 3);
    // The folder is empty, so remove can delete it. The second group then creates c.XML as a new
    // file and replaces a.XML.
    fs::remove(folder / "c.XML");
    {
        core::Zapis_Grupy_Plikow g;
        g.Dodaj(folder / "a.XML").Pisz("new a");
        g.Dodaj(folder / "c.XML").Pisz("new c");
        g.Zatwierdz();
    }
    EXPECT_EQ(Czytaj(folder / "a.XML"), "new a");
    EXPECT_EQ(Czytaj(folder / "c.XML"), "new c");
    // The three are a.XML, the b.XML that this group did not touch, and the new c.XML.
    EXPECT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator()), 3);
}

}  // namespace
