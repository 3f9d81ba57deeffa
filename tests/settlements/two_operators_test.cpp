// Two operators settling the same entries through the private server: neither amount is lost.
#include "settlement_fixture.h"

#include <chrono>
#include <thread>

namespace settlements_tests {
namespace {

namespace db = platform::db;
using settlements::Karta_Rozliczen;

// Leaves two amounts of 100 entered in karta but not yet saved, so each test decides what the
// second operator does before or during A's save.
class Dwaj_Operatorzy : public Baza_Rozliczen {
protected:
    void SetUp() override
    {
        // Set before the base SetUp runs, so the flag is already in place while the base prepares
        // the test.
        serwer = true;
        Baza_Rozliczen::SetUp();
        // Operator A settles S 1 against Z 1.
        ASSERT_EQ(karta->Wczytaj("201/12"), Karta_Rozliczen::Wynik_Wczytania::Wczytana);
        karta->Ustaw_Kwote(Wiersz(1, 1, 1), K("100"));
        karta->Ustaw_Kwote(Wiersz(2, 1, 1), K("100"));
    }
};

TEST_F(Dwaj_Operatorzy, ASaveWaitsForAnUncommittedAdditionAndIsRetried)
{
    auto b = Drugie_Polaczenie();
    {
        // The inner block ends the transaction before b is detached.
        db::Transaction tr_b(*b);
        // The row stays locked by B until the commit below, so A's save meets an uncommitted
        // change.
        ASSERT_EQ(tr_b.execute("update FJ_ZAP2 set KWORO = KWORO + 50 where NUMEWI = 1 and NUMPOZ = 1 and STRONA = 'M'"),
                  1u);
        Karta_Rozliczen::Wynik_Zapisu wynik = Karta_Rozliczen::Wynik_Zapisu::Nic;
        std::thread a([&] { wynik = karta->Zapisz_Rozliczenia(); });
        // Gives A's save time to reach the locked row; nothing checks that it got there.
        std::this_thread::sleep_for(std::chrono::milliseconds(500));
        tr_b.commit();
        // Joining first makes wynik, which the thread writes by reference, readable here.
        a.join();
        EXPECT_EQ(wynik, Karta_Rozliczen::Wynik_Zapisu::Zapisany);
    }
    b->detach();
    // B's 50 and A's 100 add up to 150, while the W row has A's 100 alone.
    EXPECT_EQ(Zap(2, 1, 1, "M"), K("150"));
    EXPECT_EQ(Zap(1, 1, 1, "W"), K("100"));
}

TEST_F(Dwaj_Operatorzy, AnotherOperatorsSaveInBetweenAddsUp)
{
    auto b = Drugie_Polaczenie();
    {
        core::Stan_Wspolny stan_b;
        stan_b.Obro = "T";
        stan_b.Miesiac_Roboczy = 3;
        // karta_b works on *b, so it must be gone before the detach after this block.
        Karta_Rozliczen karta_b(*b, stan_b);
        ASSERT_EQ(karta_b.Wczytaj("201/12"), Karta_Rozliczen::Wynik_Wczytania::Wczytana);
        auto wiersz_b = [&](int m, int n, int p) {
            for (int i = 0; i < karta_b.Tabela().count(); ++i)
                if (std::get<std::int64_t>(karta_b.Tabela().value(i, "mies")) == m &&
                    std::get<std::int64_t>(karta_b.Tabela().value(i, "newi")) == n &&
                    std::get<std::int64_t>(karta_b.Tabela().value(i, "npoz")) == p)
                    return i;
            return -1;
        };
        karta_b.Ustaw_Kwote(wiersz_b(0, 2, 0), K("50"));
        karta_b.Ustaw_Kwote(wiersz_b(2, 1, 1), K("50"));
        ASSERT_EQ(karta_b.Zapisz_Rozliczenia(), Karta_Rozliczen::Wynik_Zapisu::Zapisany);
    }
    b->detach();
    // A's card was loaded before B saved, so the save has to add its 100 to the stored 50 and not
    // write a total from its older view.
    EXPECT_EQ(karta->Zapisz_Rozliczenia(), Karta_Rozliczen::Wynik_Zapisu::Zapisany);
    EXPECT_EQ(Zap(2, 1, 1, "M"), K("150"));
    EXPECT_EQ(Zap(1, 1, 1, "W"), K("100"));
    EXPECT_EQ(Bo(2), K("90"));
}

}  // namespace
}  // namespace settlements_tests
