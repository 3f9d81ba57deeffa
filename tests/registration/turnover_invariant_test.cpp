// The turnover invariant: after every save, correction and deletion each month column of FJ_OBR
// is the sum of the contributions of that month's entries, also when two programs save at once.
#include "save_helpers.h"

#include "books_checker.h"

#include "platform/text/text.h"

#include <gtest/gtest.h>

#include <atomic>
#include <barrier>
#include <chrono>
#include <cstdlib>
#include <random>
#include <thread>

using registration::Dokument_Do_Zapisu;
using registration::Wynik_Zapisu;
using registration::Zapis_Dokumentu;
using tests::Dziennik_Testowy;
using tests::Ksiegi;
using tests::Zl;
namespace text = platform::text;

namespace {

// A program of its own: an attachment, the shared state and the account check.
struct Program {
    std::unique_ptr<platform::db::Database> baza;
    core::Stan_Wspolny stan;
    // Members are initialised in the order of declaration, and this one takes stan.Wyniki, so it
    // has to stay below stan.
    core::Sprawdzanie_Konta sprawdzanie{stan.Wyniki};

    explicit Program(const Ksiegi& k) : baza(k.Polacz())
    {
        stan = {};
        stan.Rok_Ksiegowy = 24;
        // Month 3 decides which names the tests below look at: columns SUMOB31 and SUMOB32, tables
        // FJ_DOK3 and FJ_ZAP3. The random test changes Miesiac_Roboczy before each save.
        stan.Miesiac_Ksiegowy = stan.Miesiac_Roboczy = 3;
        stan.Miesiac_Otwarty = true;
        stan.Nazwa_Operatora = "Drugi Program";
    }

    // Puts the journal into the shared state and derives the save's parameters from it. The state
    // must be complete before Z_Stanu is called, so a caller wanting another month sets
    // Miesiac_Roboczy first. proby bounds the runs of one save.
    Zapis_Dokumentu Zapis(const Dziennik_Testowy& d, int proby = 5)
    {
        stan.Typ_Dziennika = d.litera;
        stan.Konto_Biezace = text::pad(d.konto, 25);
        stan.Typ_Konta_Fin = d.typ_konta_fin;
        auto p = registration::Parametry_Zapisu::Z_Stanu(stan);
        p.proby = proby;
        p.przerwa = std::chrono::milliseconds(20);
        return Zapis_Dokumentu(*baza, sprawdzanie, p);
    }
};

}  // namespace

// The test keeps its own list of stored documents, changes a random one and saves it again through
// the same Zapisz_Transakcje that stores new ones. The turnovers are then compared with the
// entries in the database.
TEST(Niezmiennik_Obrotow, Losowe_Zapisy_Korekty_I_Usuniecia)
{
    // The seed goes into the trace, so a failing sequence can be repeated. The generator takes
    // only its low 32 bits.
    const std::uint64_t ziarno = checker::Ziarno_Testu();
    SCOPED_TRACE(checker::Opis_Ziarna(ziarno));
    std::mt19937 los{std::uint32_t(ziarno)};
    // Both ends are included, which is why every index drawn below stops at size - 1.
    auto z = [&](int od, int doo) { return std::uniform_int_distribution<int>(od, doo)(los); };

    Ksiegi k;
    Program program(k);
    const std::vector<Dziennik_Testowy> dzienniki = {
        {"S", ".", ""}, {"Z", ".", ""}, {"F", "101", "Z"}, {"F", "130", "Z"}, {"F", "135/02", "A"}};
    // The list holds the leading accounts of the F journals and their neighbours, so some entries
    // must be left out of the turnovers. 201/00123 stands twice and is drawn twice as often.
    const std::vector<std::string> konta = {"401", "490", "499", "201/00001", "201/00002", "201/00123", "221",
                                            "101", "130", "135/01", "135/02", "139", "975", "976", "201/00123"};
    const std::vector<std::string> kursy = {"4,5", "4,2345", "3.9876", "1,0", "0,1234"};

    struct Zapisany {
        Dziennik_Testowy dziennik;
        int miesiac;
        Dokument_Do_Zapisu dokument;
    };
    std::vector<Zapisany> zapisane;
    std::map<std::string, int> numery;  // journal/month -> last number

    // The amount runs from 0.01 to 9999.99 and is never zero, because a zero amount is how the
    // steps below empty a line. About one line in four also gets a VAT account.
    auto losowa_linia = [&](registration::Linia_Dekretu& l) {
        l.kwota = platform::Money::from_hundredths(z(1, 999999));
        l.konwn = text::pad(konta[std::size_t(z(0, int(konta.size()) - 1))], 25);
        l.konma = text::pad(konta[std::size_t(z(0, int(konta.size()) - 1))], 25);
        l.konrv = text::pad(z(0, 3) == 0 ? "300/01" : "", 25);
        if (z(0, 9) == 0)
            l.konwn = registration::Puste_Konto();  // a line with only one side
    };
    // About one document in three is in a currency; an empty description leaves it in złoty.
    auto losowy_opis = [&]() {
        return z(0, 2) == 0 ? tests::Opis_Walutowy(kursy[std::size_t(z(0, int(kursy.size()) - 1))]) : std::string();
    };

    int zapisow = 0, korekt = 0, usuniec = 0;
    for (int krok = 1; krok <= 160; ++krok) {
        // With nothing stored the step has to be a new document. Otherwise 0-4 saves a new one,
        // 5-8 corrects and 9 deletes, so the list tends to grow.
        const int rodzaj = zapisane.empty() ? 0 : z(0, 9);
        if (rodzaj <= 4) {
            Zapisany nowy{dzienniki[std::size_t(z(0, int(dzienniki.size()) - 1))], z(1, 3), {}};
            // Numbers run separately for each journal, account and month: F, 101 and month 2 give
            // the key "F1012". The counter never goes back, so the number of a deleted document is
            // not used again.
            const std::string klucz = nowy.dziennik.litera + nowy.dziennik.konto + std::to_string(nowy.miesiac);
            const int numer = ++numery[klucz];
            nowy.dokument = tests::Dokument(numer, {}, losowy_opis(), nowy.dziennik.litera == "F" ? 1 : 0);
            for (int i = 0, n = z(1, 4); i < n; ++i)
                losowa_linia(nowy.dokument.linie[std::size_t(i)]);
            // This must come before Zapis, which reads the month from the state when it builds the
            // parameters.
            program.stan.Miesiac_Roboczy = nowy.miesiac;
            const auto r = program.Zapis(nowy.dziennik).Zapisz_Transakcje(nowy.dokument);
            ASSERT_EQ(r.wynik, Wynik_Zapisu::Zapisany) << "krok " << krok << ": " << r.komunikat;
            // Later steps save this same document again, so it has to carry the numewi assigned by
            // the first save.
            nowy.dokument.numewi = r.numewi;
            zapisane.push_back(std::move(nowy));
            ++zapisow;
        } else {
            const std::size_t ktory = std::size_t(z(0, int(zapisane.size()) - 1));
            Zapisany& d = zapisane[ktory];
            auto& linie = d.dokument.linie;
            // There is no separate call for deletion: setting every amount to zero and saving the
            // document is what deletes it.
            const bool usun = rodzaj == 9;
            if (usun) {
                for (auto& l : linie)
                    l.kwota = platform::Money();
            } else {
                // One to three changes are made, and they may fall on the same line. The index
                // covers six lines while a new document fills at most four, so a correction can
                // also fill a line that was empty.
                for (int i = 0, n = z(1, 3); i < n; ++i) {
                    auto& l = linie[std::size_t(z(0, 5))];
                    switch (z(0, 5)) {
                    case 0: l.kwota = platform::Money::from_hundredths(z(1, 999999)); break;
                    case 1: l.konwn = text::pad(konta[std::size_t(z(0, int(konta.size()) - 1))], 25); break;
                    case 2: l.konma = text::pad(konta[std::size_t(z(0, int(konta.size()) - 1))], 25); break;
                    // Changing the rate, or moving between złoty and a currency, alters the
                    // contribution of every counted entry, even when no line is touched.
                    case 3: d.dokument.naglowek.opis2 = core::Drugi_Opis(losowy_opis()); break;
                    case 4: l.kwota = platform::Money(); break;  // the line emptied
                    default: losowa_linia(l); break;
                    }
                }
            }
            program.stan.Miesiac_Roboczy = d.miesiac;
            const auto r = program.Zapis(d.dziennik).Zapisz_Transakcje(d.dokument);
            // The list was already changed in place, so after a refused save it would no longer
            // match the database; the test stops here.
            ASSERT_EQ(r.wynik, Wynik_Zapisu::Zapisany) << "krok " << krok << ": " << r.komunikat;
            if (r.usuniety) {
                // Erasing invalidates the references d and linie, so nothing may use them after
                // this point in the step.
                zapisane.erase(zapisane.begin() + std::ptrdiff_t(ktory));
                ++usuniec;
            } else {
                // A correction that emptied every line of a stored document deletes it; one that
                // still has amounts keeps it.
                ++korekt;
            }
        }
        // The comparison runs on every twentieth step, and since 160 is a multiple of 20 the final
        // state is covered too. An empty list means no mismatch.
        if (krok % 20 == 0) {
            ASSERT_EQ(tests::Niezgodnosci_Obrotow(*k.baza), std::vector<std::string>{}) << "krok " << krok;
        }
    }
    // These guard against a draw that never reached one of the three paths, in which case the
    // comparisons would prove less than they seem to.
    EXPECT_GT(zapisow, 0);
    EXPECT_GT(korekt, 0);
    EXPECT_GT(usuniec, 0);
}

// On the private server as well as embedded: the run after the conflict follows at once, and
// with the bound reached the document is not saved and nothing of it is written.
class Zapis_Po_Konflikcie : public ::testing::TestWithParam<tests::Polaczenie> {};

// One program holds a changed row while another saves to it. With five runs allowed the save must
// succeed on its second; with one it must fail and leave nothing behind.
TEST_P(Zapis_Po_Konflikcie, Czeka_Na_Cudza_Zmiane_Wiersza_I_Ponawia)
{
    for (const int proby : {5, 1}) {
        SCOPED_TRACE("proby " + std::to_string(proby));
        Ksiegi k(GetParam());
        // The row must exist and be committed beforehand, since an update that matches no row
        // would hold nothing for the save to wait on.
        k.Wykonaj("insert into FJ_OBR (KONTO) values ('401')");
        Program zapisujacy(k);
        // current_connection names the attachment that asks, so the query has to run on the saving
        // program's own one. It is done before the thread starts to use that attachment.
        const std::int64_t polaczenie = [&] {
            platform::db::Transaction tr(*zapisujacy.baza);
            auto c = tr.query("select current_connection from rdb$database");
            c.next();
            return c[0].integer();
        }();

        // Another program holds an uncommitted change of the row of 401.
        auto inny = k.Polacz();
        platform::db::Transaction trzyma(*inny);
        trzyma.execute("update FJ_OBR set SUMOB31 = SUMOB31 + 5.00 where KONTO = '401'");

        const auto d = tests::Dokument(1, {{"100.00", "401", "201/00001"}});
        // The thread writes r, and it is read only after join.
        registration::Rezultat_Zapisu r;
        std::thread watek([&] { r = zapisujacy.Zapis({"S", ".", ""}, proby).Zapisz_Transakcje(d); });

        // The save waits on the row: its update of the debit column (401 is its only debit)
        // stands active in the monitoring tables.
        bool czeka = false;
        // Polls up to 2000 times with 5 ms pauses, so for about ten seconds at least, and stops as
        // soon as the waiting update is seen.
        for (int i = 0; i < 2000 && !czeka; ++i) {
            czeka = k.Liczba("select count(*) from MON$STATEMENTS where MON$ATTACHMENT_ID = ? and MON$STATE = 1 "
                             "and MON$SQL_TEXT containing 'update FJ_OBR set SUMOB31'",
                             {polaczenie}) > 0;
            if (!czeka)
                std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        // This must not be an ASSERT: leaving the test here would destroy a thread not yet joined,
        // which ends the whole process.
        EXPECT_TRUE(czeka);
        // The commit has to precede join, because the save waits for this row and join waits for
        // the save.
        trzyma.commit();
        watek.join();

        if (proby > 1) {
            ASSERT_EQ(r.wynik, Wynik_Zapisu::Zapisany) << r.komunikat;
            EXPECT_EQ(r.przebiegi, 2);  // the conflict met after the wait, then the run again
            EXPECT_EQ(k.Obrot("401", "SUMOB31"), Zl("105.00"));  // both amounts
            // Exactly 100.00 shows that the abandoned first run left nothing behind; otherwise the
            // amount could be counted twice.
            EXPECT_EQ(k.Obrot("201/00001", "SUMOB32"), Zl("100.00"));
        } else {
            EXPECT_EQ(r.wynik, Wynik_Zapisu::Blad);
            EXPECT_EQ(r.przebiegi, 1);
            EXPECT_TRUE(r.komunikat.starts_with("Dokument nie został zapisany ... !!!\r")) << r.komunikat;
            // Only the other program's 5.00 remains, and the account that had no turnover row
            // still has none.
            EXPECT_EQ(k.Obrot("401", "SUMOB31"), Zl("5.00"));
            EXPECT_FALSE(k.Ma_Wiersz_Obrotow("201/00001"));
            EXPECT_EQ(k.Liczba("select count(*) from FJ_DOK3"), 0);
            EXPECT_EQ(k.Liczba("select count(*) from FJ_ZAP3"), 0);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Polaczenia, Zapis_Po_Konflikcie,
                         ::testing::Values(tests::Polaczenie::Wbudowane, tests::Polaczenie::Serwer),
                         [](const auto& info) { return tests::Nazwa_Polaczenia(info.param); });

class Dwa_Programy_Zapisuja : public ::testing::TestWithParam<tests::Polaczenie> {};

// Two threads, each with its own Program, save 15 documents apiece and start every round together.
// A save may fail on a conflict, but the turnovers must match whatever was stored.
TEST_P(Dwa_Programy_Zapisuja, Zaden_Obrot_Nie_Ginie)
{
    Ksiegi k(GetParam());
    constexpr int Rundy = 15;
    // The count must equal the number of threads, and each thread has to arrive in every round, or
    // the other would wait for ever.
    std::barrier start(2);
    std::atomic<int> zapisane{0}, nieudane{0}, ponowione{0};
    // Each thread appends only to its own vector, so no lock is needed; both are read after the
    // joins.
    std::vector<std::string> bledy[2];

    auto program = [&](int nr, Dziennik_Testowy dziennik) {
        Program p(k);
        std::mt19937 los(std::uint32_t(1000 + nr));
        for (int runda = 1; runda <= Rundy; ++runda) {
            // Both touch 401 and an account that has no turnover row yet.
            const std::string nowe = "201/" + std::to_string(10000 + runda);
            // The text is kept in a variable because the document is built from its c_str()
            // pointer, which must stay valid during that call. Amounts run from 1.25 to 9999.25.
            const auto kwota = std::to_string(std::uniform_int_distribution<int>(1, 9999)(los)) + ".25";
            // 401 is debited in the first line and credited in the second, so each save changes
            // both SUMOB31 and SUMOB32 of the row the two programs share. The same document number
            // serves both, as their journals differ.
            const auto d = tests::Dokument(runda, {{kwota.c_str(), "401", nowe.c_str()}, {"3.00", "499", "401"}});
            start.arrive_and_wait();
            const auto r = p.Zapis(dziennik).Zapisz_Transakcje(d);
            // The first run is not a repeat, so a save that took three runs adds 2.
            ponowione += r.przebiegi - 1;
            // The outcome is sorted and not asserted, so the thread stays in the loop and keeps
            // meeting the other at the barrier. A failure with the expected message is allowed;
            // any other text is reported after the joins.
            if (r.wynik == Wynik_Zapisu::Zapisany)
                ++zapisane;
            else if (r.wynik == Wynik_Zapisu::Blad && r.komunikat.starts_with("Dokument nie został zapisany ... !!!\r"))
                ++nieudane;
            else
                bledy[nr].push_back(r.komunikat);
        }
    };
    std::thread a(program, 0, Dziennik_Testowy{"S", ".", ""});
    std::thread b(program, 1, Dziennik_Testowy{"Z", ".", ""});
    a.join();
    b.join();

    EXPECT_TRUE(bledy[0].empty() && bledy[1].empty()) << (bledy[0].empty() ? "" : bledy[0].front())
                                                      << (bledy[1].empty() ? "" : bledy[1].front());
    EXPECT_EQ(zapisane + nieudane, 2 * Rundy);
    EXPECT_GT(zapisane.load(), 0);
    // Every successful save leaves one document row and a failed one leaves none.
    EXPECT_EQ(k.Liczba("select count(*) from FJ_DOK3"), zapisane.load());
    EXPECT_EQ(tests::Niezgodnosci_Obrotow(*k.baza), std::vector<std::string>{});
    // How often the programs collide depends on timing, so these counts go into the test report
    // and are not checked.
    RecordProperty("ponowione_przebiegi", ponowione.load());
    RecordProperty("nieudane_zapisy", nieudane.load());
}

INSTANTIATE_TEST_SUITE_P(Polaczenia, Dwa_Programy_Zapisuja,
                         ::testing::Values(tests::Polaczenie::Wbudowane, tests::Polaczenie::Serwer),
                         [](const auto& info) { return tests::Nazwa_Polaczenia(info.param); });
