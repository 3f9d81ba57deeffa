// A program killed with SIGKILL in the middle of its saves loses nothing it saw committed and
// leaves no half document: a peer (crash_peer) saves a seeded stream of new documents,
// corrections and deletions into embedded books; it is killed at seeded random moments and
// started again; after every kill the independent checker runs over the whole year and the
// documents are compared with the peer's log of committed steps.
// MOXU_CRASH_KILLS sets the number of kills (30 by default; scripts/crash.sh passes its own).
#include "books_checker.h"
#include "books_fixture.h"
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

struct Stan_Dokumentu {
    std::int64_t suma_wn = 0;
    int wiersze = 0;
    bool operator==(const Stan_Dokumentu&) const = default;
};

std::string Opis(const Stan_Dokumentu& s)
{
    return s.wiersze == 0 ? "brak" : std::to_string(s.wiersze) + " wierszy, Wn " + std::to_string(s.suma_wn);
}

std::map<int, Stan_Dokumentu> Dokumenty(platform::db::Database& baza)
{
    std::map<int, Stan_Dokumentu> r;
    platform::db::Transaction tr(baza);
    auto c = tr.query(
        "select d.NUMDOK, count(z.NUMEWI), sum(case when z.STRONA = 'W' then z.KWOTA else 0 end) from FJ_DOK3 d "
        "left join FJ_ZAP3 z on z.NUMEWI = d.NUMEWI where d.TYPREJ = 'S' group by d.NUMDOK");
    while (c.next())
        r[int(c[0].integer())] = {c[2].is_null() ? 0 : c[2].money().hundredths(), int(c[1].integer())};
    c.close();
    tr.commit();
    return r;
}

// The peer's log: the state of every document after its committed steps, and the step begun
// and not logged as committed (its document may hold either state).
struct Log_Krokow {
    std::map<int, Stan_Dokumentu> zatwierdzone;
    std::optional<std::pair<int, Stan_Dokumentu>> w_toku;  // numdok, state if committed
    int kroki = 0;
};

Log_Krokow Czytaj_Log(const std::filesystem::path& plik)
{
    struct P {
        int numdok;
        Stan_Dokumentu po;
    };
    std::map<int, P> rozpoczete;
    std::vector<int> zatwierdzone;
    std::ifstream f(plik);
    std::string linia;
    while (std::getline(f, linia)) {
        std::istringstream s(linia);
        char rodzaj = 0;
        int i = 0;
        s >> rodzaj >> i;
        if (rodzaj == 'P') {
            P p{};
            s >> p.numdok >> p.po.suma_wn >> p.po.wiersze;
            rozpoczete[i] = p;
        } else if (rodzaj == 'C') {
            zatwierdzone.push_back(i);
        }
    }
    Log_Krokow l;
    int ostatni = 0;
    for (int i : zatwierdzone) {
        const P& p = rozpoczete.at(i);
        l.zatwierdzone[p.numdok] = p.po;
        ostatni = std::max(ostatni, i);
        ++l.kroki;
    }
    if (const auto it = rozpoczete.upper_bound(ostatni); it != rozpoczete.end())
        l.w_toku = std::pair(it->second.numdok, it->second.po);
    return l;
}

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

    tests::Ksiegi k;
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

        ASSERT_EQ(checker::Sprawdz_Ksiegi(*k.baza), std::vector<std::string>{});
        const Log_Krokow l = Czytaj_Log(log);
        const auto jest = Dokumenty(*k.baza);
        std::map<int, Stan_Dokumentu> wszystkie = l.zatwierdzone;
        for (const auto& [numdok, s] : jest)
            wszystkie.try_emplace(numdok);
        for (const auto& [numdok, powinno] : wszystkie) {
            const auto it = jest.find(numdok);
            const Stan_Dokumentu stan = it == jest.end() ? Stan_Dokumentu{} : it->second;
            const auto z_logu = l.zatwierdzone.find(numdok);
            const Stan_Dokumentu przed = z_logu == l.zatwierdzone.end() ? Stan_Dokumentu{} : z_logu->second;
            if (l.w_toku && l.w_toku->first == numdok) {
                EXPECT_TRUE(stan == przed || stan == l.w_toku->second)
                    << "dokument " << numdok << " w toku: jest " << Opis(stan) << ", przed " << Opis(przed) << ", po "
                    << Opis(l.w_toku->second);
                if (stan != przed)
                    ++w_toku_zapisane;
                else
                    ++w_toku_cofniete;
            } else {
                EXPECT_EQ(stan, przed) << "dokument " << numdok << ": jest " << Opis(stan) << ", powinno "
                                       << Opis(przed);
            }
            ++sprawdzone;
        }
        if (HasFailure())
            break;
    }
    const Log_Krokow l = Czytaj_Log(log);
    EXPECT_GT(l.kroki, zabic);  // the peer got on between the kills
    std::printf("crash: %d kills survived, %d committed steps, %d document checks, in-flight step committed %d, "
                "rolled back %d, %s\n",
                zabite, l.kroki, sprawdzone, w_toku_zapisane, w_toku_cofniete, checker::Opis_Ziarna(ziarno).c_str());
    RecordProperty("zabicia", zabite);
    RecordProperty("zatwierdzone_kroki", l.kroki);
    RecordProperty("sprawdzone_dokumenty", sprawdzone);
}
