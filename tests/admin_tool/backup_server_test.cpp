// Sturno's backup and restore against the private Firebird server: the server's services write
// and read the files in the database folder, the monitoring table refuses a restore while another
// connection is attached, and the server serves the restored file after the swap.
#include "admin_tool/backup_panel.h"
#include "core/message_service.h"
#include "core/schema.h"
#include "core/settings.h"
#include "core/shared_state.h"
#include "sturno_fixture.h"
#include "test_support.h"

#include <gtest/gtest.h>

namespace fs = std::filesystem;
namespace db = platform::db;
using admin_tool::TMainForm;

namespace tests {
namespace {

TEST(Kopia_Na_Serwerze, ABackupAndARestoreThroughTheServersServices)
{
    const auto& s = test_server();
    const fs::path folder_bazy = fresh_folder("serwer kopia");
    // The server may run as another system user: let it reach the folder.
    fs::permissions(folder_bazy, fs::perms::all);
    db::ConnectParams p;
    p.name = s.database_name(folder_bazy / "Bazamoxo.adb");
    p.password = s.sysdba_password;
    p.force_writes = false;
    core::create_database(p)->detach();

    const fs::path folder = fresh_folder("program");
    core::Utworz_Plik_Ustawien(core::Plik_Ustawien::Setup, folder);
    core::Zapisz_Ustawienia(core::Plik_Ustawien::Setup, {{"sciezka", s.address() + ":" + folder_bazy.string()}}, folder);

    Skrypt skrypt;
    skrypt.Zaloguj("SYSDBA", s.sysdba_password);
    admin_tool::TMainDm dm(folder);
    ASSERT_EQ(dm.DataModuleCreate(), admin_tool::Wynik_Startu::Dziala);
    TMainForm okno(dm);
    okno.FormActivate();
    int koniec = 0;
    okno.Ustaw_Koniec_Programu([&] { ++koniec; });
    okno.Kopia().Kopia().zegar = [] { return QDateTime(QDate(2025, 2, 1), QTime(7, 5)); };
    skrypt.Wyczysc_Pokazane();

    skrypt.Ok();
    ASSERT_TRUE(okno.Kopia().Kopia().Kopiuj());
    EXPECT_TRUE(fs::is_regular_file(folder_bazy / "bazamoxo.abk"));
    EXPECT_FALSE(fs::exists(folder_bazy / "bazamoxo.abk.nowa"));

    {
        auto druga = db::Database::attach(p);
        Wykonaj_W(*druga, "insert into KOMUN_R (KONTO, NAZWA) values ('X', 'po kopii')");
        skrypt.Wyczysc_Pokazane();
        skrypt.Tak();
        EXPECT_FALSE(okno.Kopia().Kopia().Odtworz());
        ASSERT_EQ(skrypt.Pokazane().size(), 2u);
        EXPECT_EQ(skrypt.Pokazane()[1].tekst, core::Komunikat_Blokady);
        EXPECT_EQ(Liczba_Z(*druga, "select count(*) from KOMUN_R"), 1);
        druga->detach();
    }

    skrypt.Wyczysc_Pokazane();
    skrypt.Tak().Ok().Ok();
    EXPECT_TRUE(okno.Kopia().Kopia().Odtworz());
    EXPECT_TRUE(skrypt.Bledy().empty());
    ASSERT_EQ(skrypt.Pokazane().size(), 3u);
    EXPECT_EQ(skrypt.Pokazane()[1].tekst, "Odtwarzanie Bazy zakończono pomyślnie ...");
    EXPECT_EQ(skrypt.Pokazane()[2].tekst.rfind("Powstał dodatkowy plik kopii o nazwie 25020107.arj", 0), 0u)
        << skrypt.Pokazane()[2].tekst;
    EXPECT_EQ(koniec, 1);
    EXPECT_FALSE(fs::exists(folder_bazy / "Bazamoxo.adb.odtw"));
    dm.zamknij();

    auto po = db::Database::attach(p);
    EXPECT_EQ(Liczba_Z(*po, "select count(*) from KOMUN_R"), 0) << "the server serves the restored file";
    po->detach();
}

}  // namespace
}  // namespace tests
