// Eight programs saving at once through the server into the same journals and the same busy
// accounts (shared_accounts_peer): no save is lost, no document number is given twice, every
// conflict is retried or reported, nobody waits forever, and the connection count is back where
// it started when all have ended.
#include "books_checker.h"
#include "books_fixture.h"
#include "test_support.h"

#include <QProcess>
#include <QProcessEnvironment>

#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <set>
#include <sstream>

namespace {

// Program ids run from 0 to 7 and a program starts in journal S when its id is even, so the 8 * 15
// = 120 documents split evenly: even ids save 8 in S and 7 in Z, odd ids the reverse, 60 in either
// journal.
constexpr int Programy = 8;
constexpr int Dokumentow_Na_Program = 15;
constexpr int Limit_Ms = 240000;  // each program's bound; a program past it counts as hung

struct Wynik_Programu {
    // Stays -1 for a program that hung or crashed; the exit code is filled in by the test, not by
    // the parser.
    int kod = -1;
    int zapisane = 0, ponowione = 0, zgloszone = 0;
    std::vector<std::tuple<std::string, int, std::int64_t>> dokumenty;  // journal, number, NUMEWI
    std::string wyjscie;
};

// Lines of other kinds, such as "gotowy", "zgloszony" or "error:", are skipped here but kept in
// wyjscie for the failure messages. A program that died before its "koniec" line leaves the three
// totals at 0, which fails the check on zapisane.
Wynik_Programu Czytaj_Wyjscie(const std::string& wyjscie)
{
    Wynik_Programu w;
    w.wyjscie = wyjscie;
    std::istringstream s(wyjscie);
    std::string linia;
    while (std::getline(s, linia)) {
        std::istringstream l(linia);
        std::string rodzaj;
        l >> rodzaj;
        if (rodzaj == "zapisany") {
            std::string litera;
            int numdok = 0, przebiegi = 0;
            std::int64_t numewi = 0;
            // "zapisany S 12 345 2" becomes {"S", 12, 345}. The run count 2 is read and dropped,
            // as its one repeat is already in the "koniec" total.
            l >> litera >> numdok >> numewi >> przebiegi;
            w.dokumenty.emplace_back(litera, numdok, numewi);
        } else if (rodzaj == "koniec") {
            l >> w.zapisane >> w.ponowione >> w.zgloszone;
        }
    }
    return w;
}

}  // namespace

TEST(Osiem_Programow, Wspolne_Konta_Bez_Utraconych_Zapisow)
{
    tests::Ksiegi k(tests::Polaczenie::Serwer);
    // Both counts are taken before a program starts, so the checks at the end compare differences
    // and don't depend on what the fixture put in.
    const std::int64_t ile_przed = k.Liczba("select ILE from FJ_BAZA where LP = 1");
    const std::int64_t dokumentow_przed =
        k.Liczba("select count(*) from FJ_DOK3 where TYPREJ in ('S', 'Z')");

    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("MOXU_PEER_PASSWORD", QString::fromStdString(k.Haslo()));
    std::vector<std::unique_ptr<QProcess>> procesy;
    for (int i = 0; i < Programy; ++i) {
        auto p = std::make_unique<QProcess>();
        p->setProcessEnvironment(env);
        p->setProcessChannelMode(QProcess::ForwardedErrorChannel);
        p->start(MOXU_SHARED_ACCOUNTS_PEER,
                 {QString::fromStdString(tests::program_folder().string()), QString::fromStdString(k.Nazwa_Bazy()),
                  QString::number(i), QString::number(Dokumentow_Na_Program)});
        ASSERT_TRUE(p->waitForStarted(10000));
        procesy.push_back(std::move(p));
    }
    std::vector<Wynik_Programu> wyniki;
    for (auto& p : procesy) {
        // The programs already run side by side; this loop collects them in order, so the bound
        // counts from a program's turn here, not from its start.
        const bool skonczyl = p->waitForFinished(Limit_Ms);
        if (!skonczyl) {
            p->kill();
            p->waitForFinished(10000);
        }
        Wynik_Programu w = Czytaj_Wyjscie(p->readAllStandardOutput().toStdString());
        EXPECT_TRUE(skonczyl) << "a program waited past " << Limit_Ms << " ms:\n" << w.wyjscie;
        // An exit code means nothing after a crash or a kill, hence the -1.
        w.kod = skonczyl && p->exitStatus() == QProcess::NormalExit ? p->exitCode() : -1;
        EXPECT_EQ(w.kod, 0) << w.wyjscie;
        EXPECT_EQ(w.zapisane, Dokumentow_Na_Program) << w.wyjscie;
        wyniki.push_back(std::move(w));
    }

    // Every save a program saw committed is there, under its number, and only once.
    std::set<std::pair<std::string, int>> numery;
    int ponowione = 0, zgloszone = 0, zapisane = 0;
    for (const Wynik_Programu& w : wyniki) {
        ponowione += w.ponowione;
        zgloszone += w.zgloszone;
        for (const auto& [litera, numdok, numewi] : w.dokumenty) {
            ++zapisane;
            // The key is journal and number together: S 12 and Z 12 may both exist.
            EXPECT_TRUE(numery.insert({litera, numdok}).second) << "number " << litera << " " << numdok << " given twice";
            EXPECT_EQ(k.Liczba("select count(*) from FJ_DOK3 where TYPREJ = ? and NUMDOK = ? and NUMEWI = ?",
                               {litera, numdok, numewi}),
                      1)
                << litera << " " << numdok;
        }
    }
    EXPECT_EQ(zapisane, Programy * Dokumentow_Na_Program);
    // Finds what the reported lines can't show, such as a repeated run that left a second document
    // nobody announced.
    EXPECT_EQ(k.Liczba("select count(*) from FJ_DOK3 where TYPREJ in ('S', 'Z')") - dokumentow_przed,
              Programy * Dokumentow_Na_Program);
    EXPECT_EQ(checker::Sprawdz_Ksiegi(*k.baza), std::vector<std::string>{});
    // A program that ends through its error path skips its own -1 and would leave the count one
    // too high.
    EXPECT_EQ(k.Liczba("select ILE from FJ_BAZA where LP = 1"), ile_przed);
    std::printf("eight programs: %d documents saved, %d transaction runs repeated on conflicts, %d saves reported "
                "and done again, connection count %lld before and %lld after\n",
                zapisane, ponowione, zgloszone, (long long)ile_przed,
                (long long)k.Liczba("select ILE from FJ_BAZA where LP = 1"));
    // Recorded without a check, since the number of conflicts depends on timing.
    RecordProperty("ponowione", ponowione);
    RecordProperty("zgloszone", zgloszone);
}
