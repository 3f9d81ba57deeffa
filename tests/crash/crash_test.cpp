// A program killed with SIGKILL in the middle of its saves loses nothing it saw committed and
// leaves no half document: a peer (crash_peer) saves a seeded stream of new documents,
// corrections and deletions into embedded books; it is killed at seeded random moments and
// started again; after every kill the independent checker runs over the whole year and the
// documents are compared with the peer's log of committed steps.
// MOXU_CRASH_KILLS sets the number of kills (30 by default; scripts/crash.sh passes its own).
#include "books_checker.h"
#include "books_fixture.h"
#include "crash_log.h"
#include "test_support.h"

#include <QProcess>

#include <gtest/gtest.h>

#include <csignal>
#include <fstream>
#include <map>
#include <random>
#include <sstream>
#include <thread>

namespace {

int Liczba_Zabic()
{
    if (const char* s = std::getenv("MOXU_CRASH_KILLS"); s && *s)
        return std::max(1, std::atoi(s));
    return 30;
}

}  // namespace

TEST(Przerwany_Zapis, Zabity_Program_Nie_Zostawia_Polowy_Dokumentu)
{
    const std::uint64_t ziarno = checker::Ziarno_Testu();
    SCOPED_TRACE(checker::Opis_Ziarna(ziarno));
    std::mt19937_64 los(ziarno);
    const int zabic = Liczba_Zabic();

    // The test holds no attachment while the peer runs and is killed: each check attaches
    // afresh. (A long-lived embedded attachment of this process was seen to hang in its next
    // transaction start after a peer was killed, while a fresh process read the books at once.)
    tests::Ksiegi k;
    k.baza->detach();
    const std::filesystem::path log = tests::fresh_folder("crash") / "kroki.log";
    int zabite = 0, sprawdzone = 0, w_toku_zapisane = 0, w_toku_cofniete = 0;
    for (int n = 1; n <= zabic; ++n) {
        SCOPED_TRACE("zabicie " + std::to_string(n));
        QProcess peer;
        peer.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        peer.start(MOXU_CRASH_PEER, {QString::fromStdString(tests::program_folder().string()),
                                     QString::fromStdString(k.Nazwa_Bazy()), QString::fromStdString(log.string()),
                                     QString::number(ziarno)});
        ASSERT_TRUE(peer.waitForStarted(10000));
        while (!peer.canReadLine())
            ASSERT_TRUE(peer.waitForReadyRead(60000)) << "the peer said nothing";
        const std::string gotowy = peer.readLine().toStdString();
        ASSERT_TRUE(gotowy.starts_with("ready")) << gotowy;
        std::this_thread::sleep_for(std::chrono::milliseconds(std::uniform_int_distribution<int>(20, 400)(los)));
        ASSERT_EQ(peer.state(), QProcess::Running) << peer.readAll().toStdString();
        ::kill(pid_t(peer.processId()), SIGKILL);
        ASSERT_TRUE(peer.waitForFinished(30000));
        ASSERT_EQ(peer.exitStatus(), QProcess::CrashExit);
        ++zabite;

        auto baza = k.Polacz();
        ASSERT_EQ(checker::Sprawdz_Ksiegi(*baza), std::vector<std::string>{});
        const tests::Porownanie p = tests::Porownaj_Z_Logiem(*baza, tests::Czytaj_Log(log));
        baza->detach();
        EXPECT_EQ(p.bledy, std::vector<std::string>{});
        sprawdzone += p.sprawdzone;
        w_toku_zapisane += p.w_toku_zapisane;
        w_toku_cofniete += p.w_toku_cofniete;
        if (HasFailure())
            break;
    }
    const tests::Log_Krokow l = tests::Czytaj_Log(log);
    EXPECT_GT(l.kroki, zabic);  // the peer got on between the kills
    // Each killed program stays counted: the count is reset by the administration tool only.
    std::int64_t ile = -1;
    {
        auto baza = k.Polacz();
        platform::db::Transaction tr(*baza);
        auto c = tr.query("select ILE from FJ_BAZA where LP = 1");
        if (c.next())
            ile = c[0].integer();
        c.close();
        tr.commit();
        baza->detach();
    }
    EXPECT_EQ(ile, zabite);
    std::printf("crash: %d kills survived, %d committed steps, %d document checks, in-flight step committed %d, "
                "rolled back %d, connection count left at %lld, %s\n",
                zabite, l.kroki, sprawdzone, w_toku_zapisane, w_toku_cofniete, (long long)ile,
                checker::Opis_Ziarna(ziarno).c_str());
    RecordProperty("zabicia", zabite);
    RecordProperty("zatwierdzone_kroki", l.kroki);
    RecordProperty("sprawdzone_dokumenty", sprawdzone);
}
