// Opening a journal: its lock BLOK, taken atomically and released on every way out, and the
// journal context put back after the menu.
#include "books_fixture.h"
#include "registration/journal_lock.h"
#include "test_support.h"

#include <QProcess>
#include <QStringList>

#include <gtest/gtest.h>

#include <csignal>
#include <optional>
#include <stdexcept>

using registration::Otworz_Dziennik;

namespace {

// The refusal for journal F/101, expected both from a call in this program and, behind "refused ",
// from the peer program.
const std::string Zajety_Kasa = "Dziennik [Kasa] zajety przez innego operatora ... !!!";
const std::string Brak = "Sprawdź Kartotekę dzienników ... !!!";

// Reads BLOK of one journal row in a transaction of its own, so it sees what has been committed by
// then, even when called from inside the menu. The three outcomes stay apart: no row gives
// nullopt, NULL gives "<null>", otherwise the stored text, so a lower-case "t" comes back as "t".
std::optional<std::string> Blok(tests::Ksiegi& k, const std::string& typ, const std::string& konto)
{
    platform::db::Transaction tr(*k.baza);
    auto c = tr.query("select BLOK from FJ_DKSI where TYPR = ? and KONR = ?", {typ, konto});
    std::optional<std::string> b;
    if (c.next())
        b = c[0].is_null() ? std::string("<null>") : c[0].text();
    c.close();
    tr.commit();
    return b;
}

}  // namespace

// Each case sets BLOK of the watched row, opens a journal and compares BLOK during and after the
// menu. With NULL before, the menu sees "T" and the row ends as "N", not NULL. A taken row keeps
// its exact value: "t" is refused like "T" and is still "t" afterwards. The S case passes "."
// padded to 25 characters and still finds the row of ".".
TEST(Blokada_Dziennika, Otwarcie)
{
    struct Przypadek {
        const char* nazwa;
        std::string typ, konto;            // the journal asked for
        // Differs from the journal asked for where that has no row: F/139 is asked for, and F/101
        // is watched to show that its lock stays untouched.
        std::string wiersz_typ, wiersz_konto;  // the FJ_DKSI row watched
        std::optional<std::string> blok_przed;  // none: NULL
        bool menu;
        // Left empty where the menu must not run, because w_menu is filled nowhere but in the menu
        // callback.
        std::string blok_w_menu;
        std::string blok_po;
        std::vector<std::string> komunikaty;
    };
    const std::vector<Przypadek> przypadki = {
        {"wolny dziennik", "F", "101", "F", "101", "N", true, "T", "N", {}},
        {"BLOK pusty", "F", "101", "F", "101", std::nullopt, true, "T", "N", {}},
        {"zajety T", "F", "101", "F", "101", "T", false, "", "T", {Zajety_Kasa}},
        {"zajety t", "F", "101", "F", "101", "t", false, "", "t", {Zajety_Kasa}},
        {"dziennik S", "S", "." + std::string(24, ' '), "S", ".", "N", true, "T", "N", {}},
        {"wielkosc liter bez znaczenia", "i", "inne-1", "I", "INNE-1", "N", true, "T", "N", {}},
        {"konto F bez wiersza", "F", "139", "F", "101", "N", false, "", "N", {Brak}},
    };
    for (const auto& p : przypadki) {
        SCOPED_TRACE(p.nazwa);
        // New books for each case, so a BLOK value left by one case cannot decide the next.
        tests::Ksiegi k;
        tests::Skrypt skrypt;
        k.Wykonaj("update FJ_DKSI set BLOK = ? where TYPR = ? and KONR = ?",
                  {p.blok_przed, p.wiersz_typ, p.wiersz_konto});
        k.stan.Typ_Dziennika = p.typ;
        k.stan.Konto_Biezace = p.konto;
        std::string w_menu;
        // Reading through a separate transaction inside the callback proves that the lock is
        // committed before the menu starts, which other programs depend on. value() throws if the
        // watched row is missing.
        const bool otwarty = Otworz_Dziennik(*k.baza, k.stan, [&] { w_menu = Blok(k, p.wiersz_typ, p.wiersz_konto).value(); });
        EXPECT_EQ(otwarty, p.menu);
        EXPECT_EQ(w_menu, p.blok_w_menu);
        EXPECT_EQ(Blok(k, p.wiersz_typ, p.wiersz_konto), p.blok_po);
        EXPECT_EQ(skrypt.Teksty(), p.komunikaty);
    }
}

// The menu may change the open journal, so the caller's type and account must be back both after a
// normal return and after an exception.
TEST(Blokada_Dziennika, Kontekst_Wraca_Po_Menu)
{
    tests::Ksiegi k;
    tests::Skrypt skrypt;
    k.stan.Typ_Dziennika = "F";
    k.stan.Konto_Biezace = "101";
    EXPECT_TRUE(Otworz_Dziennik(*k.baza, k.stan, [&] {
        // A jump to a document or the invoice payment change the context meanwhile.
        k.stan.Typ_Dziennika = "S";
        k.stan.Konto_Biezace = "130";
    }));
    EXPECT_EQ(k.stan.Typ_Dziennika.str(), "F");
    EXPECT_EQ(k.stan.Konto_Biezace.str(), "101");

    // A failure inside the menu still releases the lock and restores the context.
    EXPECT_THROW(Otworz_Dziennik(*k.baza, k.stan,
                                 [&] {
                                     // Changed before the throw; otherwise the check of the
                                     // restored account would pass with nothing to restore.
                                     k.stan.Konto_Biezace = "130";
                                     throw std::runtime_error("awaria okna");
                                 }),
                 std::runtime_error);
    EXPECT_EQ(k.stan.Konto_Biezace.str(), "101");
    EXPECT_EQ(Blok(k, "F", "101"), "N");
    // The exception goes on to the caller, and no message is shown for it on the way.
    EXPECT_TRUE(skrypt.Teksty().empty());
}

// A database error while the lock is being taken must keep the menu closed. The trigger rejects
// just the update that writes "T", so reads of the row still work and BLOK must stay "N".
TEST(Blokada_Dziennika, Blad_Zalozenia_Blokady_Nie_Otwiera_Menu)
{
    tests::Ksiegi k;
    tests::Skrypt skrypt;
    k.Wykonaj("create exception TEST_BLOKADA 'awaria zakladania blokady'");
    k.Wykonaj("create trigger TEST_BLOKADA_BU for FJ_DKSI before update as begin "
              "if (new.BLOK = 'T') then exception TEST_BLOKADA; end");
    k.stan.Typ_Dziennika = "F";
    k.stan.Konto_Biezace = "101";
    bool menu = false;
    EXPECT_FALSE(Otworz_Dziennik(*k.baza, k.stan, [&] { menu = true; }));
    EXPECT_FALSE(menu);
    EXPECT_EQ(Blok(k, "F", "101"), "N");
    // ASSERT rather than EXPECT, since the next line indexes element 0.
    ASSERT_EQ(skrypt.Pokazane().size(), 1u);
    const std::string tekst = skrypt.Pokazane()[0].tekst;
    // The message is a fixed sentence, a carriage return, then the database's own text, which is
    // looked for separately.
    EXPECT_TRUE(tekst.starts_with("Nie można zablokować dziennika [Kasa] ... !!!\r")) << tekst;
    EXPECT_NE(tekst.find("awaria zakladania blokady"), std::string::npos) << tekst;
}

// The mirror case: the trigger lets "T" in and rejects "N". The menu has already run, so the
// result is still true, but the row stays "T" and the user is told why.
TEST(Blokada_Dziennika, Blad_Zwolnienia_Jest_Pokazany)
{
    tests::Ksiegi k;
    tests::Skrypt skrypt;
    k.Wykonaj("create exception TEST_ZWOLNIENIE 'awaria zwalniania blokady'");
    k.Wykonaj("create trigger TEST_ZWOLNIENIE_BU for FJ_DKSI before update as begin "
              "if (new.BLOK = 'N') then exception TEST_ZWOLNIENIE; end");
    k.stan.Typ_Dziennika = "F";
    k.stan.Konto_Biezace = "101";
    bool menu = false;
    EXPECT_TRUE(Otworz_Dziennik(*k.baza, k.stan, [&] { menu = true; }));
    EXPECT_TRUE(menu);
    EXPECT_EQ(Blok(k, "F", "101"), "T");
    ASSERT_EQ(skrypt.Pokazane().size(), 1u);
    const std::string tekst = skrypt.Pokazane()[0].tekst;
    EXPECT_TRUE(tekst.starts_with("Nie można zwolnić blokady dziennika [Kasa] ... !!!\r")) << tekst;
    EXPECT_NE(tekst.find("awaria zwalniania blokady"), std::string::npos) << tekst;
}

// ---- Two programs ---------------------------------------------------------------------------------

namespace {

// Runs the peer program and talks to it by lines: Pisz sends one command, Linia reads one answer.
// Construction returns after the peer has reported "ready", so it is attached to the database
// before the first command.
class Drugi_Program {
public:
    Drugi_Program(const tests::Ksiegi& k)
    {
        // The order is the peer's argument order: folder, database, then type and account, which
        // are appended below.
        QStringList args = {QString::fromStdString(tests::program_folder().string()),
                            QString::fromStdString(k.Nazwa_Bazy())};
        if (!k.Haslo().empty()) {
            // setProcessEnvironment replaces the whole environment, so the password is added to a
            // copy of the current one.
            QProcessEnvironment srodowisko = QProcessEnvironment::systemEnvironment();
            srodowisko.insert("MOXU_PEER_PASSWORD", QString::fromStdString(k.Haslo()));
            proces_.setProcessEnvironment(srodowisko);
        }
        args << "F" << "101";
        // Errors go straight to the test's own error output, which leaves standard output to the
        // answers that Linia reads.
        proces_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        proces_.start(MOXU_JOURNAL_LOCK_PEER, args);
        if (!proces_.waitForStarted(10000))
            throw std::runtime_error("the peer program did not start");
        const std::string gotowy = Linia();
        // A failed attach arrives here as "error: ..." and ends up in the exception text.
        if (gotowy != "ready")
            throw std::runtime_error("the peer program said: " + gotowy);
    }
    ~Drugi_Program()
    {
        if (proces_.state() != QProcess::NotRunning) {
            // Sent whether or not the peer holds the lock: inside the menu it ends the wait,
            // outside it the peer's command loop skips it as unknown. "quit" is then read by the
            // command loop in both cases.
            Pisz("release");
            Pisz("quit");
            proces_.closeWriteChannel();
            if (!proces_.waitForFinished(10000))
                proces_.kill();
            proces_.waitForFinished();
        }
    }
    void Pisz(const std::string& polecenie)
    {
        proces_.write((polecenie + "\n").c_str());
        // The tests run no event loop here, so the bytes are pushed out by waiting for them.
        proces_.waitForBytesWritten(5000);
    }
    // Returns one answer without its line end. The limit applies to each wait for data, not to the
    // whole call. A silent or finished peer gives "<no answer>", which fails the comparison
    // instead of hanging the test.
    std::string Linia(int limit_ms = 30000)
    {
        while (!proces_.canReadLine()) {
            if (!proces_.waitForReadyRead(limit_ms))
                return "<no answer>";
        }
        std::string l = proces_.readLine().toStdString();
        while (!l.empty() && (l.back() == '\n' || l.back() == '\r'))
            l.pop_back();
        return l;
    }
    // SIGKILL cannot be caught, so the peer gets no chance to release its lock. Waiting for the
    // end leaves the process not running, and the destructor then sends nothing.
    void Zabij()
    {
        ::kill(pid_t(proces_.processId()), SIGKILL);
        proces_.waitForFinished(10000);
    }

private:
    QProcess proces_;
};

class Dwa_Programy : public ::testing::TestWithParam<tests::Polaczenie> {};

}  // namespace

// Two peers compete for F/101 and exactly one may win. The holder keeps its menu open until
// "release", so the loser meets a taken lock whatever the timing. If a answers "held", b must
// answer "refused " and the busy text.
TEST_P(Dwa_Programy, Jedna_Blokada_Dziennika)
{
    // Declared before the peers, so it is destroyed after both of them have ended.
    tests::Ksiegi k(GetParam());
    Drugi_Program a(k);
    Drugi_Program b(k);
    for (int runda = 0; runda < 12; ++runda) {
        SCOPED_TRACE("runda " + std::to_string(runda));
        a.Pisz("open");
        // Both commands are sent before either answer is read; otherwise the two attempts would
        // never overlap.
        b.Pisz("open");
        const std::string od_a = a.Linia();
        const std::string od_b = b.Linia();
        const bool a_trzyma = od_a == "held";
        const bool b_trzyma = od_b == "held";
        ASSERT_NE(a_trzyma, b_trzyma) << od_a << " / " << od_b;
        EXPECT_EQ(a_trzyma ? od_b : od_a, "refused " + Zajety_Kasa);
        EXPECT_EQ(Blok(k, "F", "101"), "T");
        Drugi_Program& trzyma = a_trzyma ? a : b;
        trzyma.Pisz("release");
        EXPECT_EQ(trzyma.Linia(), "released");
        // The next round relies on this: the journal has to be free again before both peers try
        // once more.
        EXPECT_EQ(Blok(k, "F", "101"), "N");
    }

    // A holder killed without a word leaves the journal taken; the journal register's reset
    // opens it again. (Embedded, the engine first notices the dead program's locks, which takes
    // it a few seconds.)
    a.Pisz("open");
    ASSERT_EQ(a.Linia(), "held");
    a.Zabij();
    EXPECT_EQ(Blok(k, "F", "101"), "T");
    b.Pisz("open");
    EXPECT_EQ(b.Linia(), "refused " + Zajety_Kasa);
    k.Wykonaj("update FJ_DKSI set BLOK = 'N' where TYPR = 'F' and KONR = '101'");
    b.Pisz("open");
    EXPECT_EQ(b.Linia(), "held");
    b.Pisz("release");
    EXPECT_EQ(b.Linia(), "released");
}

INSTANTIATE_TEST_SUITE_P(Polaczenia, Dwa_Programy,
                         ::testing::Values(tests::Polaczenie::Wbudowane, tests::Polaczenie::Serwer),
                         [](const auto& info) { return tests::Nazwa_Polaczenia(info.param); });
