// A server that dies in the middle of a save: the saving peer (crash_peer) works through a private
// server of this test's own; the server is killed with SIGKILL at seeded random moments and
// started again. The save cut off reports the engine's error as a failed save (nothing half
// written), and after every restart the independent checker passes and every document the peer
// saw committed is there. MOXU_SERVER_KILLS sets the number of server kills (3 by default).
#include "books_checker.h"
#include "books_fixture.h"
#include "crash_log.h"
#include "test_support.h"

#include <QProcess>
#include <QProcessEnvironment>

#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>
#include <fstream>
#include <random>
#include <thread>

namespace fs = std::filesystem;

namespace {

// A private server in its own folder, stopped by its PID whatever happens.
class Wlasny_Serwer {
public:
    explicit Wlasny_Serwer(fs::path folder) : folder_(std::move(folder)) { Uruchom(); }
    ~Wlasny_Serwer() { Skrypt({"stop", QString::fromStdString(folder_.string())}); }

    void Uruchom()
    {
        QStringList a = {"start", QString::fromStdString(folder_.string())};
        if (port_ != 0)
            a << QString::number(port_);
        const std::string wy = Skrypt(a);
        const auto wartosc = [&](const std::string& klucz) {
            const auto p = wy.find(klucz + "=");
            if (p == std::string::npos)
                throw std::runtime_error("scripts/fbserver.sh start: " + wy);
            return std::stoi(wy.substr(p + klucz.size() + 1));
        };
        pid_ = wartosc("pid");
        port_ = wartosc("port");
        std::ifstream h(folder_ / "sysdba.password");
        std::getline(h, haslo_);
    }
    void Zabij()
    {
        ::kill(pid_t(pid_), SIGKILL);
        for (int i = 0; i < 1000 && ::kill(pid_t(pid_), 0) == 0; ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    std::string Nazwa(const fs::path& plik) const { return "127.0.0.1/" + std::to_string(port_) + ":" + plik.string(); }
    const std::string& Haslo() const { return haslo_; }

private:
    std::string Skrypt(const QStringList& argumenty)
    {
        QProcess p;
        p.setProcessChannelMode(QProcess::MergedChannels);
        p.start("bash", QStringList{MOXU_FBSERVER_SCRIPT} + argumenty);
        p.waitForFinished(60000);
        return p.readAll().toStdString();
    }

    fs::path folder_;
    int pid_ = 0, port_ = 0;
    std::string haslo_;
};

int Liczba_Zabic_Serwera()
{
    if (const char* s = std::getenv("MOXU_SERVER_KILLS"); s && *s)
        return std::max(1, std::atoi(s));
    return 3;
}

}  // namespace

TEST(Przerwany_Zapis, Zabity_Serwer_Nie_Zostawia_Polowy_Dokumentu)
{
    const std::uint64_t ziarno = checker::Ziarno_Testu();
    SCOPED_TRACE(checker::Opis_Ziarna(ziarno));
    std::mt19937_64 los(ziarno);
    const int zabic = Liczba_Zabic_Serwera();

    // The books made embedded, then copied to a file only the server ever opens.
    const fs::path folder = tests::fresh_folder("serwer");
    const fs::path plik = folder / "ksiegi.fdb";
    {
        tests::Ksiegi k;
        k.baza->detach();
        fs::copy_file(k.plik, plik);
    }
    Wlasny_Serwer serwer(folder / "fbserver");
    const fs::path log = folder / "kroki.log";
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("MOXU_PEER_PASSWORD", QString::fromStdString(serwer.Haslo()));

    int zabite = 0, odmowy_zapisu = 0, sprawdzone = 0;
    for (int n = 1; n <= zabic; ++n) {
        SCOPED_TRACE("zabicie serwera " + std::to_string(n));
        QProcess peer;
        peer.setProcessEnvironment(env);
        peer.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        peer.start(MOXU_CRASH_PEER, {QString::fromStdString(tests::program_folder().string()),
                                     QString::fromStdString(serwer.Nazwa(plik)), QString::fromStdString(log.string()),
                                     QString::number(ziarno)});
        ASSERT_TRUE(peer.waitForStarted(10000));
        while (!peer.canReadLine())
            ASSERT_TRUE(peer.waitForReadyRead(60000)) << "the peer said nothing";
        const std::string gotowy = peer.readLine().toStdString();
        ASSERT_TRUE(gotowy.starts_with("ready")) << gotowy;
        std::this_thread::sleep_for(std::chrono::milliseconds(std::uniform_int_distribution<int>(50, 400)(los)));
        ASSERT_EQ(peer.state(), QProcess::Running) << peer.readAll().toStdString();
        serwer.Zabij();
        ++zabite;

        // The peer's save (or its reading between saves) fails with the engine's error; it never
        // reports a cut-off save as saved, and it never hangs.
        ASSERT_TRUE(peer.waitForFinished(120000)) << "the peer hung after the server died";
        const std::string wyjscie = peer.readAll().toStdString();
        EXPECT_EQ(peer.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(peer.exitCode(), 3) << wyjscie;
        EXPECT_NE(wyjscie.find("error: "), std::string::npos) << wyjscie;
        if (wyjscie.find("Dokument nie został zapisany") != std::string::npos)
            ++odmowy_zapisu;

        serwer.Uruchom();
        platform::db::ConnectParams p;
        p.name = serwer.Nazwa(plik);
        p.password = serwer.Haslo();
        auto baza = platform::db::Database::attach(p);
        EXPECT_EQ(checker::Sprawdz_Ksiegi(*baza), std::vector<std::string>{});
        const tests::Porownanie por = tests::Porownaj_Z_Logiem(*baza, tests::Czytaj_Log(log));
        EXPECT_EQ(por.bledy, std::vector<std::string>{});
        sprawdzone += por.sprawdzone;
        baza->detach();
        if (HasFailure())
            break;
    }
    const tests::Log_Krokow l = tests::Czytaj_Log(log);
    std::printf("server kills: %d survived, %d cut-off saves reported as not saved, %d committed steps, %d document "
                "checks, %s\n",
                zabite, odmowy_zapisu, l.kroki, sprawdzone, checker::Opis_Ziarna(ziarno).c_str());
    RecordProperty("zabicia_serwera", zabite);
}
