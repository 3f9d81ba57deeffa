// Sturno against the private Firebird server: the login checked by the server, the connection and
// the services reaching the server at the host and port of the database path, and a backup run
// through the service manager of that server.
#include "core/message_service.h"
#include "core/schema.h"
#include "core/settings.h"
#include "sturno_fixture.h"
#include "test_support.h"

#include <QApplication>

#include <gtest/gtest.h>

namespace fs = std::filesystem;
namespace db = platform::db;
using admin_tool::TMainDm;
using admin_tool::TMainForm;
using admin_tool::Wynik_Startu;
using core::Rodzaj_Komunikatu;

namespace tests {
namespace {

// The tests share one database, created once on the server, with the owner's connection held open
// in a static pointer. Each start of the program gets its own folder and logs in through Uruchom.
class Sturno_Na_Serwerze : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        const auto& s = test_server();
        folder_bazy = new fs::path(fresh_folder("serwer"));
        // The server may run as another system user: let it reach the folder.
        fs::permissions(*folder_bazy, fs::perms::all);
        db::ConnectParams p;
        p.name = s.database_name(*folder_bazy / "Bazamoxo.adb");
        p.password = s.sysdba_password;
        p.force_writes = false;
        // Ownership passes to the static pointer, and TearDownTestSuite deletes it.
        wlasciciel = core::create_database(p).release();
    }
    static void TearDownTestSuite()
    {
        delete wlasciciel;
        wlasciciel = nullptr;
        // Frees the path object only; the folder on disk is not removed here.
        delete folder_bazy;
    }

    // A program folder whose setup.ini names the server database.
    static fs::path Folder_Programu(const std::string& adres, const std::string& protokol = "")
    {
        fs::path f = fresh_folder("program");
        // The settings file is created first, then the two values are written into it. The path
        // names the folder without a file name; the tests expect the program to work with
        // Bazamoxo.adb inside it.
        core::Utworz_Plik_Ustawien(core::Plik_Ustawien::Setup, f);
        core::Zapisz_Ustawienia(core::Plik_Ustawien::Setup,
                                {{"sciezka", adres + ":" + folder_bazy->string()}, {"protokol", protokol}}, f);
        return f;
    }

    std::unique_ptr<TMainDm> Uruchom(const fs::path& folder, const std::string& haslo,
                                     Wynik_Startu oczekiwany = Wynik_Startu::Dziala)
    {
        // The answer to the login has to be ready before DataModuleCreate, which asks for it.
        skrypt.Zaloguj("SYSDBA", haslo);
        auto dm = std::make_unique<TMainDm>(folder);
        // EXPECT and not ASSERT, because a fatal assertion can only be used in a function that
        // returns void.
        EXPECT_EQ(dm->DataModuleCreate(), oczekiwany);
        return dm;
    }

    static inline db::Database* wlasciciel = nullptr;
    static inline fs::path* folder_bazy = nullptr;
    Skrypt skrypt;
};

TEST_F(Sturno_Na_Serwerze, TheServerChecksTheAdministratorsLogin)
{
    const auto& s = test_server();
    {
        const fs::path folder = Folder_Programu(s.address());
        auto dm = Uruchom(folder, s.sysdba_password);
        // A single message, the login itself, means that no error followed it. ASSERT guards the
        // indexing below.
        ASSERT_EQ(skrypt.Pokazane().size(), 1u);
        EXPECT_EQ(skrypt.Pokazane()[0].rodzaj, Rodzaj_Komunikatu::Logowanie);
        EXPECT_EQ(skrypt.Pokazane()[0].tekst, "SYSDBA") << "the name offered";
        EXPECT_TRUE(dm->Polaczona());
        EXPECT_TRUE(dm->otworz().is_server());
        EXPECT_EQ(dm->Ustaw_Usluge().server, s.address());
        admin_tool::Wykonawca_Operacji operacje(*dm);
        admin_tool::Wykonawca_Uslugi uslugi(operacje);
        std::string wersja;
        // The version is checked separately, so a run that reports success without an answer from
        // the server still fails the test.
        EXPECT_TRUE(uslugi.Wykonaj([&](db::Services& u, const db::LineCallback&) { wersja = u.server_version(); }));
        EXPECT_FALSE(wersja.empty());
        EXPECT_FALSE(Plik_Zawiera(folder, s.sysdba_password));
    }
    {
        // The script collects messages for the whole test, so each later block clears it before
        // counting its own.
        skrypt.Wyczysc_Pokazane();
        const fs::path folder = Folder_Programu(s.address());
        // Taken before the start and compared afterwards, byte for byte, to show that a refused
        // login leaves the settings as they were.
        const std::string setup = Bajty(folder / "setup.ini");
        // The added letter makes the password wrong. The start must then end the program, after
        // two messages: the login and the refusal.
        auto dm = Uruchom(folder, s.sysdba_password + "x", Wynik_Startu::Koniec);
        ASSERT_EQ(skrypt.Pokazane().size(), 2u);
        EXPECT_EQ(skrypt.Pokazane()[1].tekst, core::Komunikat_Bledne_Haslo);
        EXPECT_FALSE(dm->Polaczona());
        EXPECT_EQ(Bajty(folder / "setup.ini"), setup);
        EXPECT_FALSE(Plik_Zawiera(folder, s.sysdba_password));
    }
    {
        // A port nobody listens on: the connection error, and the window opens.
        skrypt.Wyczysc_Pokazane();
        const fs::path folder = Folder_Programu("127.0.0.1/1");
        // The default expectation applies here: unlike a wrong password, a server that cannot be
        // reached still lets the program start.
        auto dm = Uruchom(folder, s.sysdba_password);
        ASSERT_EQ(skrypt.Pokazane().size(), 2u);
        EXPECT_EQ(skrypt.Pokazane()[1].rodzaj, Rodzaj_Komunikatu::Blad_Bazy);
        EXPECT_EQ(skrypt.Pokazane()[1].tytul, "Sturno");
        EXPECT_FALSE(dm->Polaczona());
        // The main window must also open, report no connection and close while the data module is
        // not connected.
        TMainForm okno(*dm);
        okno.FormActivate();
        EXPECT_FALSE(okno.Stan());
        EXPECT_TRUE(okno.close());
        EXPECT_FALSE(Plik_Zawiera(folder, s.sysdba_password));
    }
}

TEST_F(Sturno_Na_Serwerze, AServerPathAttachesToTheServerWhateverTheProtocol)
{
    const auto& s = test_server();
    // Both protocol settings must lead to the same server connection, since the path already names
    // the server.
    for (const char* protokol : {"L", ""}) {
        SCOPED_TRACE(protokol);
        auto dm = Uruchom(Folder_Programu(s.address(), protokol), s.sysdba_password);
        ASSERT_TRUE(dm->Polaczona());
        EXPECT_TRUE(dm->Serwerowa());
        EXPECT_EQ(dm->Plik_Bazy(), (*folder_bazy / "Bazamoxo.adb").string());
        admin_tool::Wykonawca_Operacji operacje(*dm);
        admin_tool::Wykonawca_Uslugi uslugi(operacje);
        std::vector<std::string> linie;
        EXPECT_TRUE(uslugi.Wykonaj([&](db::Services& u, const db::LineCallback&) { linie = u.statistics(dm->Plik_Bazy()); }));
        // One line of the statistics has to contain the database path, which shows that they
        // describe this database. Its place in the output does not matter.
        bool ta_sama = false;
        for (const auto& l : linie)
            ta_sama = ta_sama || l.find(dm->Plik_Bazy()) != std::string::npos;
        EXPECT_TRUE(ta_sama);
    }
}

TEST_F(Sturno_Na_Serwerze, AVerboseBackupThroughTheServersServiceManager)
{
    const auto& s = test_server();
    auto dm = Uruchom(Folder_Programu(s.address()), s.sysdba_password);
    TMainForm okno(*dm);
    okno.FormActivate();
    ASSERT_TRUE(okno.Stan());
    std::vector<std::string> memo;
    // The first function runs the backup and passes `linia` on to it; the second receives the
    // reported lines and collects them in memo.
    EXPECT_TRUE(okno.Uslugi().Wykonaj(
        [&](db::Services& u, const db::LineCallback& linia) { u.backup(dm->Plik_Bazy(), dm->Plik_Kopii(), linia); },
        [&](const std::string& l) { memo.push_back(l); }));
    bool fj_baza = false;
    // FJ_BAZA has to appear in some line, so a backup that succeeds without detailed output fails
    // the test.
    for (const auto& l : memo)
        fj_baza = fj_baza || l.find("FJ_BAZA") != std::string::npos;
    EXPECT_TRUE(fj_baza);
    // The copy is expected beside the database with a lower-case name, which matters on a file
    // system that tells case apart.
    EXPECT_TRUE(fs::is_regular_file(*folder_bazy / "bazamoxo.abk"));
    // No override cursor may be left once the operation has ended.
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

}  // namespace
}  // namespace tests
