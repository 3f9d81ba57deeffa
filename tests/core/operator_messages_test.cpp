// Operators' messages: a second connection plays the other program and inserts into KOMUN_R as the
// active-operators window does; the running program shows the newest message.
#include "startup_fixture.h"

#include <gtest/gtest.h>

namespace tests {
namespace {

using Komunikaty_Operatorow = Start_Wbudowany;

const std::string Prosba = "Proszę wyjść z programu księgowego !!!";

TEST_F(Komunikaty_Operatorow, AnotherOperatorsMessageIsShownWithTheMailSound)
{
    Wykonaj(*druga, "update FJ_BAZA set OBRO = 'T' where LP = 1");  // sounds off: this one plays anyway
    auto dm = Uruchom("JAN");
    skrypt.Wyczysc_Pokazane();

    Wykonaj(*druga, "insert into KOMUN_R (KONTO, NAZWA) values (?, ?)", {"Anna Kowalska", Prosba});
    ASSERT_TRUE(Czekaj_Az([&] { return !skrypt.Pokazane().empty(); }));
    EXPECT_EQ(skrypt.Teksty(), std::vector<std::string>{"Użytkownik Anna Kowalska napisał: \r\r" + Prosba});
    EXPECT_EQ(skrypt.Dzwieki(), std::vector<std::string>{"mail.wav"});

    // The program's own message (sent from its operator's name) only confirms the sending.
    skrypt.Wyczysc_Pokazane();
    Wykonaj(*druga, "insert into KOMUN_R (KONTO, NAZWA) values (?, ?)", {"Jan Nowak", "do wszystkich"});
    ASSERT_TRUE(Czekaj_Az([&] { return !skrypt.Pokazane().empty(); }));
    EXPECT_EQ(skrypt.Teksty(), std::vector<std::string>{std::string(core::Komunikat_Wyslano)});
    EXPECT_TRUE(skrypt.Dzwieki().empty());
    Zakoncz(dm);
}

TEST_F(Komunikaty_Operatorow, TwoRowsInOneTransactionShowTheNewerOne)
{
    auto dm = Uruchom("JAN");
    skrypt.Wyczysc_Pokazane();
    {
        platform::db::Transaction tr(*druga);
        tr.execute("insert into KOMUN_R (KONTO, NAZWA) values (?, ?)", {"Ewa Żak", "pierwsza"});
        tr.execute("insert into KOMUN_R (KONTO, NAZWA) values (?, ?)", {"Ewa Żak", "druga"});
        tr.commit();
    }
    ASSERT_TRUE(Czekaj_Az([&] { return !skrypt.Pokazane().empty(); }));
    EXPECT_EQ(skrypt.Teksty(), std::vector<std::string>{"Użytkownik Ewa Żak napisał: \r\rdruga"});
    Zakoncz(dm);
}

TEST_F(Komunikaty_Operatorow, MessagesSentBeforeTheStartShowNothing)
{
    Wykonaj(*druga, "insert into KOMUN_R (KONTO, NAZWA) values (?, ?)", {"Ewa Żak", "stara"});
    auto dm = Uruchom("JAN");
    skrypt.Wyczysc_Pokazane();
    // The next message is the first box: the old row never raised one.
    Wykonaj(*druga, "insert into KOMUN_R (KONTO, NAZWA) values (?, ?)", {"Ewa Żak", "nowa"});
    ASSERT_TRUE(Czekaj_Az([&] { return !skrypt.Pokazane().empty(); }));
    EXPECT_EQ(skrypt.Teksty(), std::vector<std::string>{"Użytkownik Ewa Żak napisał: \r\rnowa"});
    Zakoncz(dm);
}

}  // namespace
}  // namespace tests
