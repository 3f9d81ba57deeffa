// The reindexing against the private Firebird server: the program is logged in as an operator
// holding the table rights the administration tool grants, and the run asks for an account that
// may alter the indices.
#include "core/reindexing.h"
#include "core/schema.h"
#include "core/tform71.h"
#include "startup_fixture.h"
#include "test_support.h"

#include <QPushButton>

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

namespace fs = std::filesystem;
namespace db = platform::db;

namespace tests {
namespace {

// One database serves the whole suite, while each test gets a new program folder and a new login
// as JAN. Whatever a test changes in the database or in the accounts' rights stays for the next
// one unless it is undone.
class Reindeksacja_Na_Serwerze : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        const auto& s = test_server();
        folder_bazy = new fs::path(fresh_folder("serwer_reindeks"));
        // The server process creates the database file, not the test, so the folder is opened to
        // whatever account the server runs under.
        fs::permissions(*folder_bazy, fs::perms::all);
        db::ConnectParams p;
        p.name = s.database_name(*folder_bazy / "Bazamoxo.adb");
        p.password = s.sysdba_password;
        // Without forced writes the server need not wait for the disk at each write; a throwaway
        // database can do without that durability.
        p.force_writes = false;
        // The owner's connection is released into a static pointer, so TearDownTestSuite has to
        // delete it.
        wlasciciel = core::create_database(p).release();
        Utworz_Konta(*wlasciciel);
        db::Transaction tr(*wlasciciel);
        // The table rights of the administration tool: every table, no right on the indices.
        std::vector<std::string> tabele = {"FJ_ZPLK", "FJ_STRU",  "FJ_ZPUK",  "FJ_ROZR",  "FJ_REJV", "FJ_BWYD",
                                           "FJ_BDOC", "FJ_TYPD",  "FJ_BIL",   "FJ_DKSI",  "FJ_OBR",  "FJ_VAT7",
                                           "FJ_BILAN", "FJ_BILA2", "FJ_BILA3", "FJ_STA1", "FJ_STA2", "FJ_STA3",
                                           "FJ_STA4", "FJ_STA5",  "FJ_STA6",  "FJ_FLOP",  "KOMUN_R", "FJ_BAZA"};
        // Adds FJ_DOK1 to FJ_DOK12 and FJ_ZAP1 to FJ_ZAP12 to the 24 names above, 48 tables in
        // all.
        for (int m = 1; m <= 12; ++m) {
            tabele.push_back("FJ_DOK" + std::to_string(m));
            tabele.push_back("FJ_ZAP" + std::to_string(m));
        }
        for (const auto& t : tabele)
            tr.execute("GRANT ALL ON " + t + " TO JAN");
        // The grants take effect with this commit, before any test logs in as JAN.
        tr.commit();
    }
    static void TearDownTestSuite()
    {
        delete wlasciciel;
        wlasciciel = nullptr;
        delete folder_bazy;
    }
    void SetUp() override
    {
        Zeruj_Polaczenia(*wlasciciel);
        folder = fresh_folder("program");
        Zapisz_Setup(folder, test_server().address() + ":" + folder_bazy->string(), "JAN");
        // The answer to the login must be in the script before DataModuleCreate runs, because the
        // login is asked for inside it.
        skrypt.Zaloguj("JAN", Haslo_Testowe);
        dm = std::make_unique<core::TDataModule1>(folder);
        ASSERT_EQ(dm->DataModuleCreate(), core::Wynik_Startu::Dziala);
    }
    void TearDown() override { Zakoncz(dm); }

    // Runs "&Start"; the number of steps begun.
    int Start()
    {
        // A new window for each run, so nothing typed or remembered in an earlier window can take
        // part.
        core::TForm71 okno(*dm);
        int kroki = 0;
        // Connected before the click, and the click returns only after the run, so the count is
        // final when it is returned. A step that fails still counts, since the signal marks its
        // beginning.
        QObject::connect(&okno, &core::TForm71::Krok_Rozpoczety, [&] { ++kroki; });
        okno.findChild<QPushButton*>("BitBtn1")->click();
        return kroki;
    }

    static inline db::Database* wlasciciel = nullptr;
    static inline fs::path* folder_bazy = nullptr;
    fs::path folder;
    std::unique_ptr<core::TDataModule1> dm;
    Skrypt skrypt;
};

// The order of the cases matters. JAN must be refused before the later case grants him the right,
// and that right then lasts until the REVOKE after the loop.
TEST_F(Reindeksacja_Na_Serwerze, TheAdministratorLoginServesOneRun)
{
    const std::string haslo = test_server().sysdba_password;
    const std::string sukces(core::Komunikat_Reindeksacji);
    struct Przypadek {
        const char* nazwa;
        std::function<void()> logowanie;
        // Steps begun: 71 for a full run, 1 when the server refuses the first step, 0 when the
        // login fails or is cancelled.
        int kroki;
        std::function<void(const std::vector<std::string>&)> sprawdz;
    };
    const Przypadek przypadki[] = {
        {"SYSDBA", [&] { skrypt.Zaloguj("SYSDBA", haslo); }, 71,
         [&](const auto& t) { EXPECT_EQ(t.back(), sukces); }},
        {"JAN without the right", [&] { skrypt.Zaloguj("JAN", Haslo_Testowe); }, 1,
         [&](const auto& t) {
             // Text 0 is the login box and text 1 the server's refusal. A failed assertion here
             // leaves only the lambda, so the checks after it in the loop still run.
             ASSERT_EQ(t.size(), 2u);
             EXPECT_NE(t[1].find("no permission"), std::string::npos) << t[1];
         }},
        {"JAN granted ALTER ANY TABLE",
         [&] {
             // The right is granted before the run opens its own connection, so that login already
             // has it.
             Wykonaj(*wlasciciel, "GRANT ALTER ANY TABLE TO USER JAN");
             skrypt.Zaloguj("JAN", Haslo_Testowe);
         },
         71, [&](const auto& t) { EXPECT_EQ(t.back(), sukces); }},
        {"wrong password", [&] { skrypt.Zaloguj("SYSDBA", haslo + "x"); }, 0,
         [&](const auto& t) { ASSERT_EQ(t.size(), 2u); }},
        {"cancelled", [&] { skrypt.Anuluj_Logowanie(); }, 0, [&](const auto& t) { ASSERT_EQ(t.size(), 1u); }},
    };
    for (const auto& p : przypadki) {
        SCOPED_TRACE(p.nazwa);
        // Clears the boxes of the previous case, so that index 0 below is this case's login box.
        // It appears in every case, which shows that an earlier login is not reused.
        skrypt.Wyczysc_Pokazane();
        p.logowanie();
        EXPECT_EQ(Start(), p.kroki);
        ASSERT_FALSE(skrypt.Pokazane().empty());
        EXPECT_EQ(skrypt.Pokazane()[0].rodzaj, core::Rodzaj_Komunikatu::Logowanie_Administratora);
        // The box proposes SYSDBA whoever logs in afterwards, JAN included.
        EXPECT_EQ(skrypt.Pokazane()[0].tekst, "SYSDBA");
        p.sprawdz(skrypt.Teksty());
        // A step switches an index off and on again, so a run that is refused or never starts must
        // not leave an index inactive either.
        EXPECT_EQ(Liczba(*wlasciciel, "select count(*) from RDB$INDICES where RDB$INDEX_INACTIVE = 1"), 0);
        // The program's own connection stays as it was.
        EXPECT_TRUE(dm->Polaczona());
        // The administrator's connection must not be counted as another program: ILE stays 1 and
        // the operator keeps exactly one row in FJ_FLOP.
        EXPECT_EQ(Liczba(*wlasciciel, "select ILE from FJ_BAZA"), 1);
        EXPECT_EQ(Liczba(*wlasciciel, "select count(*) from FJ_FLOP where LP = ?", {dm->Stan().Numer_Operatora}), 1);
    }
    // Takes the right back, because the account is shared by the whole suite.
    Wykonaj(*wlasciciel, "REVOKE ALTER ANY TABLE FROM USER JAN");

    // No file of the program folder holds the password.
    for (const auto& plik : fs::recursive_directory_iterator(folder)) {
        if (!plik.is_regular_file())
            continue;
        // Read as raw bytes, so the password would be found in any kind of file, text or not.
        std::ifstream in(plik.path(), std::ios::binary);
        const std::string tresc((std::istreambuf_iterator<char>(in)), {});
        EXPECT_EQ(tresc.find(haslo), std::string::npos) << plik.path();
    }
}

}  // namespace
}  // namespace tests
