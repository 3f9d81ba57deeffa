// The README's move of the books from one workstation's embedded database to a Firebird server,
// step by step as written there (gbak, isql-fb), on the tests' private server; then two programs
// of two workstations start on the server's books as two operators at once.
#include "startup_fixture.h"
#include "test_support.h"

#include <QProcess>

#include <fstream>
#include <memory>

#include <gtest/gtest.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace tests {
namespace {

// Runs a Firebird tool; its output on failure.
void Narzedzie(const QString& program, const QStringList& argumenty)
{
    QProcess p;
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(program, argumenty);
    ASSERT_TRUE(p.waitForFinished(120000)) << program.toStdString() << " did not end";
    const std::string wyjscie = p.readAll().toStdString();
    ASSERT_EQ(p.exitStatus(), QProcess::NormalExit) << wyjscie;
    ASSERT_EQ(p.exitCode(), 0) << program.toStdString() << ": " << wyjscie;
    // isql-fb ends with 0 after a failed statement of a script; its message tells.
    ASSERT_EQ(wyjscie.find("Statement failed"), std::string::npos) << wyjscie;
}

QString Q(const fs::path& p) { return QString::fromStdString(p.string()); }
QString Q(const std::string& s) { return QString::fromStdString(s); }

TEST(Kilka_Stanowisk, TheBooksMovedToAServerServeTwoOperatorsAtOnce)
{
    const TestServer& s = test_server();
    // The books of the one workstation: an embedded file that no program has open.
    const fs::path ksiegi = schema_database_file();

    // Step 2: a backup of the embedded books, restored into the server's folder.
    const fs::path kopia = fresh_folder("kopia") / "moxu.fbk";
    Narzedzie("gbak", {"-b", "-user", "SYSDBA", Q(ksiegi), Q(kopia)});
    const fs::path folder = fresh_folder("srv-moxu");
    fs::permissions(folder, fs::perms::all);  // the server may run as another system user
    const std::string baza = s.database_name(folder / "Bazamoxo.adb");
    Narzedzie("gbak", {"-c", "-user", "SYSDBA", "-password", Q(s.sysdba_password), Q(kopia), Q(baza)});

    // Step 3: two operators as server users with their level in POZIOM, and their table rights.
    // The names are this process's own: other test programs share the server.
    const std::string pid = std::to_string(::getpid());
    const std::string jan = "JAN_" + pid, ewa = "EWA_" + pid;
    const std::string haslo = "Haslo-1";
    const fs::path skrypt = fresh_folder("isql") / "operatorzy.sql";
    {
        std::ofstream o(skrypt);
        o << "create user " << jan << " password '" << haslo << "' firstname 'Jan' lastname 'Nowak' tags (POZIOM = '0');\n"
          << "create user " << ewa << " password '" << haslo << "' firstname 'Ewa' lastname 'Lis' tags (POZIOM = '1');\n"
          << "commit;\n";
        for (const std::string& kto : {jan, ewa})
            o << "set term ^;\n"
                 "execute block as\n"
                 "  declare t varchar(63);\n"
                 "begin\n"
                 "  for select trim(rdb$relation_name) from rdb$relations\n"
                 "      where rdb$system_flag = 0 and rdb$view_blr is null into :t do\n"
                 "    execute statement 'grant all on ' || t || ' to "
              << kto
              << "';\n"
                 "end^\n"
                 "set term ;^\n"
                 "commit;\n";
    }
    Narzedzie("isql-fb", {"-q", "-bail", "-user", "SYSDBA", "-password", Q(s.sysdba_password), "-i", Q(skrypt), Q(baza)});
    struct Sprzatanie {
        const TestServer& s;
        std::string baza, jan, ewa;
        ~Sprzatanie()
        {
            const fs::path k = fresh_folder("isql") / "usun.sql";
            std::ofstream(k) << "drop user " << jan << ";\ndrop user " << ewa << ";\ncommit;\n";
            QProcess::execute("isql-fb", {"-q", "-user", "SYSDBA", "-password", Q(s.sysdba_password), "-i", Q(k), Q(baza)});
        }
    } sprzatanie{s, baza, jan, ewa};

    // Step 4: two workstations whose sciezka names the server's folder; two programs at once.
    std::unique_ptr<QProcess> programy[2];
    const std::string loginy[2] = {jan, ewa};
    for (int i = 0; i < 2; ++i) {
        const fs::path stanowisko = fresh_folder("stanowisko");
        Zapisz_Setup(stanowisko, s.address() + ":" + folder.string(), loginy[i]);
        programy[i] = std::make_unique<QProcess>();
        programy[i]->setProcessChannelMode(QProcess::MergedChannels);
        programy[i]->start(MOXU_START_PEER_PROGRAM, {Q(stanowisko), Q(loginy[i]), Q(haslo), "hold", "3000"});
    }
    std::string wyjscie[2];
    for (int i = 0; i < 2; ++i)
        ASSERT_TRUE(Czekaj_Az([&] {
            programy[i]->waitForReadyRead(10);
            wyjscie[i] += programy[i]->readAll().toStdString();
            return wyjscie[i].find('\n') != std::string::npos;
        }, 60000)) << "program " << i << " said nothing";
    EXPECT_EQ(wyjscie[0].rfind("running ", 0), 0u) << wyjscie[0];
    EXPECT_EQ(wyjscie[1].rfind("running ", 0), 0u) << wyjscie[1];
    EXPECT_NE(wyjscie[0], wyjscie[1]) << "each program has its own operator row";
    for (auto& p : programy) {
        ASSERT_TRUE(p->waitForFinished(60000));
        EXPECT_EQ(p->exitCode(), 0) << p->readAll().toStdString();
    }
}

}  // namespace
}  // namespace tests
