// The private Firebird server: logins, own user row, events, services, and the start script.
#include "platform/db/event_listener.h"
#include "platform/os/program_folder.h"
#include "test_support.h"
#include "wait.h"

#include <QProcess>
#include <gtest/gtest.h>

#include <fstream>

using namespace platform::db;

namespace {

// Exercises the database layer through a private Firebird server reached by way of
// tests::test_server(). The connection settings built here serve the attaches that go through that
// server. The fixture creates a new database for each of its tests, with a table whose insert
// trigger posts an event, and keeps one SYSDBA connection open meanwhile. The last test uses no
// fixture: it drives the start script as a child process in its own folder, and its steps must
// keep the order start, second start, stop, because each one relies on the state left by the one
// before.
ConnectParams server_params(const std::filesystem::path& file, const std::string& user = "SYSDBA",
                            std::string password = {})
{
    const auto& s = tests::test_server();
    ConnectParams p;
    p.name = s.database_name(file);
    p.user = user;
    // An empty password is replaced by the server's own just for SYSDBA. So server_params(file)
    // logs in, "wrong-password" is sent as given, and another user's empty password stays empty.
    p.password = password.empty() && user == "SYSDBA" ? s.sysdba_password : password;
    p.force_writes = false;
    return p;
}

class ServerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        file = tests::fresh_folder("server") / "server.fdb";
        // The server runs as another user when started by root: let it reach the folder.
        std::filesystem::permissions(file.parent_path(), std::filesystem::perms::all);
        db = Database::create(server_params(file));
        // The trigger body holds a semicolon of its own, so the terminator becomes ^ for that one
        // statement and is then set back. Firebird delivers a posted event once the inserting
        // transaction commits.
        run_script(*db, R"(
create table KOMUN_R (KONTO char(100), NAZWA char(200));
set term ^ ;
create trigger KOMUN_R_AI for KOMUN_R after insert as begin post_event 'KOMUNIKAT'; end^
set term ; ^
)");
    }
    // Set anew for each test; backups and restored copies are put in the same folder.
    std::filesystem::path file;
    std::unique_ptr<Database> db;
};

TEST_F(ServerTest, PasswordsAreCheckedAndAUserSeesOnlyItsOwnRow)
{
    try {
        Database::attach(server_params(file, "SYSDBA", "wrong-password"));
        FAIL() << "a wrong password was accepted";
    } catch (const DbError& e) {
        // The kind lets callers tell a refused login from other failures. The message is searched,
        // not compared whole, so text around it may differ.
        EXPECT_EQ(e.kind(), ErrorKind::LoginRefused);
        EXPECT_NE(std::string(e.what()).find("Your user name and password are not defined. Ask your database "
                                             "administrator to set up a Firebird login."),
                  std::string::npos)
            << e.what();
    }

    UserAccount jan{"JAN", "tajne-haslo-1", "Jan", "", "Nowak", {{"POZIOM", "2"}}, {}};
    // Accounts belong to the server, not to this test's file, so JAN can be left from a run that
    // stopped before its last line. The error for a missing JAN is expected and swallowed.
    try {
        drop_user(*db, "JAN");
    } catch (const DbError&) {
    }
    create_user(*db, jan);
    auto as_jan = Database::attach(server_params(file, "JAN", "tajne-haslo-1"));
    auto seen = list_users(*as_jan);
    // SYSDBA exists too, so a size of 1 shows that the list is limited to the asking user. The
    // assert also guards seen[0] below.
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].name, "JAN");
    EXPECT_EQ(seen[0].first_name, "Jan");
    EXPECT_EQ(seen[0].last_name, "Nowak");
    ASSERT_EQ(seen[0].tags.size(), 1u);
    EXPECT_EQ(seen[0].tags[0].second, "2");
    as_jan->detach();
    drop_user(*db, "JAN");
}

TEST_F(ServerTest, PeerInsertReachesTheListenerThroughTheServer)
{
    EventListener listener(*db, {"KOMUNIKAT"});
    int delivered = 0;
    // Adds up the counts carried by the signals, so the total is right even if several events come
    // in one signal.
    QObject::connect(&listener, &EventListener::event_received, [&](const QString&, int c) { delivered += c; });
    // The condition never holds, so this just runs the event loop for about 300 ms and lets the
    // listener settle before the peer inserts.
    tests::wait_until([] { return false; }, 300);
    const auto& s = tests::test_server();
    std::string out;
    // The insert is made by another process that connects under the server's database name, so the
    // event has to cross from one client to the other.
    ASSERT_EQ(tests::run_peer({platform::os::program_folder().string(), s.database_name(file), "exec",
                               "insert into KOMUN_R values ('peer', 'przez serwer')"},
                              &out, 30000, s.sysdba_password),
              0)
        << out;
    // One row fires the trigger once. The total must be exactly 1: a jump past it would not match,
    // and the wait would end in failure.
    EXPECT_TRUE(tests::wait_until([&] { return delivered == 1; }));
}

TEST_F(ServerTest, ServicesAndEngineExclusion)
{
    const auto& s = tests::test_server();
    // Given an address, the services run inside the server. The paths passed below are therefore
    // opened by the server's process, which needs access to the folder.
    Services services({s.address(), "SYSDBA", s.sysdba_password});
    {
        Transaction tr(*db);
        tr.execute("insert into KOMUN_R values ('a', 'b')");
        // The backup below sees committed data, so this one row is what the restored copy must
        // hold.
        tr.commit();
    }
    // In use: online validation works, offline validation is refused.
    services.validate_online(file.string());
    EXPECT_THROW(services.validate_offline(file.string()), DbError);

    // An embedded open of a file the server holds.
    try {
        // The fixture's connection is still open, so the server holds the file while this attach
        // tries to open it without the server.
        Database::attach(tests::file_params(file));
        FAIL() << "embedded attach to a server's file succeeded";
    } catch (const DbError& e) {
        EXPECT_EQ(e.kind(), ErrorKind::OtherEngine);
        EXPECT_STREQ(e.what(), "Baza danych jest używana przez serwer Firebird lub inny program ... !!!");
    }

    const auto backup = file.parent_path() / "server.abk";
    const auto restored = file.parent_path() / "restored.fdb";
    services.backup(file.string(), backup.string());
    // Restoring under a new name leaves the source file, still attached through db, untouched.
    services.restore(backup.string(), restored.string());
    auto copy = Database::attach(server_params(restored));
    Transaction tr(*copy);
    auto c = tr.query("select count(*) from KOMUN_R");
    ASSERT_TRUE(c.next());
    EXPECT_EQ(c[0].integer(), 1);
}

// A process that has ended but was not reaped yet (its parent is gone) counts as ended.
bool process_running(int pid)
{
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string line;
    // No stat file, or an empty one, means that the process is gone.
    if (!std::getline(stat, line))
        return false;
    // The command name stands in parentheses and may itself hold blanks or a ')', so the search
    // runs from the end. In "47 (a) b) S 1" it finds the last ')', and two places further stands
    // the state letter S. Z marks a process that has ended but was not reaped.
    auto close = line.rfind(')');
    return close != std::string::npos && close + 2 < line.size() && line[close + 2] != 'Z';
}

// Runs the server script under bash and returns its standard output and errors as one text, for
// use in failure messages. The exit code goes through exit_code, which must not be null.
QString run_script_command(const QStringList& args, int* exit_code)
{
    QProcess p;
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start("bash", QStringList{tests::source_dir().string().c_str() + QString("/scripts/fbserver.sh")} + args);
    p.waitForFinished(60000);
    *exit_code = p.exitCode();
    return p.readAll();
}

TEST(ServerScript, StartRefusesASecondStartListensOnLoopbackAndStopFreesThePort)
{
    const QString dir = QString::fromStdString(tests::fresh_folder("fbserver-script").string());
    int rc = 0;
    QString out = run_script_command({"start", dir}, &rc);
    ASSERT_EQ(rc, 0) << out.toStdString();
    int port = 0;
    {
        // The port is read from the configuration in the server's folder. For a line
        // "RemoteServicePort = 4000" the part after '=' is " 4000", and stoi skips the leading
        // blank. Without such a line the port stays 0 and the assert below stops the test.
        std::ifstream in((dir + "/root/firebird.conf").toStdString());
        std::string line;
        while (std::getline(in, line))
            if (line.rfind("RemoteServicePort", 0) == 0)
                port = std::stoi(line.substr(line.find('=') + 1));
    }
    ASSERT_GT(port, 0);
    std::ifstream pid_in((dir + "/server.pid").toStdString());
    int pid = 0;
    pid_in >> pid;
    // A missing or unreadable pid file leaves 0 here. Going on with it would let the later check
    // for an ended process pass for no reason.
    ASSERT_GT(pid, 0);

    out = run_script_command({"start", dir}, &rc);
    EXPECT_NE(rc, 0) << "a second start on a running folder was accepted";

    QProcess ss;
    // Lists listening TCP sockets on this port, with numeric addresses and no header line.
    ss.start("ss", {"-ltnH", QString("sport = :%1").arg(port)});
    ss.waitForFinished();
    const QString listening = ss.readAll();
    EXPECT_TRUE(listening.contains(QString("127.0.0.1:%1").arg(port))) << listening.toStdString();
    EXPECT_FALSE(listening.contains(QString("0.0.0.0:%1").arg(port))) << listening.toStdString();
    EXPECT_FALSE(listening.contains(QString("*:%1").arg(port))) << listening.toStdString();

    out = run_script_command({"stop", dir}, &rc);
    EXPECT_EQ(rc, 0) << out.toStdString();
    EXPECT_FALSE(process_running(pid));
    ss.start("ss", {"-ltnH", QString("sport = :%1").arg(port)});
    ss.waitForFinished();
    // As the header is switched off, an empty output means that nothing listens on the port any
    // more.
    EXPECT_TRUE(ss.readAll().trimmed().isEmpty());
}

}  // namespace
