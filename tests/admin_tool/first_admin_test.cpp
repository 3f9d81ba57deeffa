// The first start of Sturno on an embedded installation whose security database holds no account
// yet: the first-administrator dialog comes before anything else, and the tool then runs as that
// administrator without asking for the login again.
#include "core/first_administrator.h"
#include "sturno_fixture.h"
#include "test_support.h"

#include <gtest/gtest.h>

namespace fs = std::filesystem;
using admin_tool::TMainDm;
using admin_tool::Wynik_Startu;
using core::Rodzaj_Komunikatu;

namespace tests {
namespace {

TEST(Sturno_Pierwszy_Start, TheFirstAdministratorIsCreatedAndTheToolRuns)
{
    ASSERT_TRUE(core::Brak_Kont_Operatorow()) << "the security database of this test program must start empty";
    const fs::path folder = fresh_folder("sturno");
    fs::create_directories(folder / "MOXO_INTER");
    fs::copy_file(schema_database_file(), folder / "MOXO_INTER" / "Bazamoxo.adb");

    {
        Skrypt s;
        s.Anuluj_Administratora();
        TMainDm dm(folder);
        EXPECT_EQ(dm.DataModuleCreate(), Wynik_Startu::Koniec);
        EXPECT_EQ(s.Pokazane().size(), 1u) << "cancel ends without a box";
        EXPECT_TRUE(core::Brak_Kont_Operatorow());
    }

    const core::Dane_Administratora anna{"ADMIN", "Anna", "Kowalska", Haslo_Sturno, Haslo_Sturno};
    {
        Skrypt s;
        s.Utworz_Administratora(anna);
        TMainDm dm(folder);
        ASSERT_EQ(dm.DataModuleCreate(), Wynik_Startu::Dziala);
        ASSERT_EQ(s.Pokazane().size(), 1u);
        EXPECT_EQ(s.Pokazane()[0].rodzaj, Rodzaj_Komunikatu::Pierwszy_Administrator);
        EXPECT_TRUE(dm.Polaczona());
        EXPECT_FALSE(core::Brak_Kont_Operatorow());
    }
    EXPECT_FALSE(Plik_Zawiera(folder, Haslo_Sturno));

    // The next start asks for the login of the account made.
    Skrypt s;
    s.Zaloguj("ADMIN", Haslo_Sturno);
    TMainDm dm(folder);
    EXPECT_EQ(dm.DataModuleCreate(), Wynik_Startu::Dziala);
    EXPECT_EQ(s.Pokazane().size(), 1u);
    EXPECT_EQ(s.Pokazane()[0].rodzaj, Rodzaj_Komunikatu::Logowanie);
}

}  // namespace
}  // namespace tests
