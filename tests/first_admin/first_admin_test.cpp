// The first start of an embedded installation: no operator account yet, no database file. The
// program asks for the first administrator, creates the account (full rights) and the database,
// and runs as that operator; every later start asks for the login.
#include "../core/message_script.h"
#include "core/data_module.h"
#include "core/first_administrator.h"
#include "core/settings.h"
#include "platform/db/db.h"
#include "platform/db/srp_verifier.h"
#include "test_support.h"

#include <gtest/gtest.h>

namespace fs = std::filesystem;
namespace db = platform::db;
using core::Rodzaj_Komunikatu;
using core::Wynik_Startu;

namespace tests {
namespace {

// The password holds a blank, a Polish letter and an apostrophe on purpose of the checks below: a
// blank or quote refused in the name must still work here, both when the account is made and at
// login.
const core::Dane_Administratora Anna{"ADMIN", "Anna", "Kowalska", "Pierwsze hasło'1", "Pierwsze hasło'1"};

fs::path Plik_Bazy(const fs::path& folder)
{
    return folder / "MOXO_INTER" / "Bazamoxo.adb";
}

// Runs before the account exists (tests of this program run in the order written).
TEST(Pierwszy_Start, RefusedDataAndCancelCreateNothing)
{
    // A fresh folder doesn't empty the accounts, which the tests of this program share.
    ASSERT_TRUE(core::Brak_Kont_Operatorow()) << "the security database of this test program must start empty";
    auto z = [](auto zmiana) {
        auto d = Anna;
        zmiana(d);
        return d;
    };
    // Each row breaks one rule on a copy of valid data. The empty password is set in both fields,
    // so they still match and the refusal can't come from inequality.
    const std::pair<const char*, core::Dane_Administratora> odmowy[] = {
        {"unequal passwords", z([](auto& d) { d.haslo_powtorzone += "x"; })},
        {"blank in the name", z([](auto& d) { d.login = "AD MIN"; })},
        {"quote in the name", z([](auto& d) { d.login = "AD'MIN"; })},
        {"empty password", z([](auto& d) { d.haslo = d.haslo_powtorzone = ""; })},
    };
    for (const auto& [opis, dane] : odmowy) {
        SCOPED_TRACE(opis);
        const fs::path folder = fresh_folder("odmowa");
        Skrypt s;
        // The refused data brings the prompt up again, so the script needs a second answer, the
        // cancel, to end the start.
        s.Utworz_Administratora(dane).Anuluj_Administratora();
        core::TDataModule1 dm(folder);
        EXPECT_EQ(dm.DataModuleCreate(), Wynik_Startu::Odmowa);
        // Prompt, warning, prompt again. An assertion, because the lines below index all three.
        ASSERT_EQ(s.Pokazane().size(), 3u);
        EXPECT_EQ(s.Pokazane()[0].rodzaj, Rodzaj_Komunikatu::Pierwszy_Administrator);
        EXPECT_EQ(s.Pokazane()[0].tytul, Plik_Bazy(folder).string());
        EXPECT_EQ(s.Pokazane()[1].rodzaj, Rodzaj_Komunikatu::Ostrzezenie);
        // The expected text comes from the validator itself, so this checks that its reason
        // reaches the operator, not how it is worded.
        EXPECT_EQ(s.Pokazane()[1].tekst, core::Sprawdz_Dane_Administratora(dane));
        EXPECT_EQ(s.Pokazane()[2].rodzaj, Rodzaj_Komunikatu::Pierwszy_Administrator);
        EXPECT_TRUE(core::Brak_Kont_Operatorow());
        EXPECT_FALSE(fs::exists(Plik_Bazy(folder)));
    }

    const fs::path folder = fresh_folder("anuluj");
    Skrypt s;
    s.Anuluj_Administratora();
    core::TDataModule1 dm(folder);
    EXPECT_EQ(dm.DataModuleCreate(), Wynik_Startu::Odmowa);
    EXPECT_EQ(s.Pokazane().size(), 1u);  // ends without a message
    EXPECT_TRUE(core::Brak_Kont_Operatorow());
    EXPECT_FALSE(fs::exists(Plik_Bazy(folder)));
}

// Needs the accounts still empty after the refusals above and leaves ADMIN behind, so a test that
// expects no account can't follow it.
TEST(Pierwszy_Start, TheFirstAdministratorIsCreatedWithTheDatabaseAndThenLogsIn)
{
    const fs::path folder = fresh_folder("pierwszy");
    {
        Skrypt s;
        s.Utworz_Administratora(Anna);
        core::TDataModule1 dm(folder);
        ASSERT_EQ(dm.DataModuleCreate(), Wynik_Startu::Dziala);
        EXPECT_EQ(s.Pokazane().size(), 1u);  // no login asked after the account was made
        EXPECT_EQ(dm.Stan().Nazwa_Operatora, "Anna Kowalska");
        EXPECT_EQ(dm.Stan().Poziom_Dostepu, 0);
        EXPECT_EQ(dm.Stan().Login_Bazy, "ADMIN");
        // The saved name is what the next start offers in its login prompt, checked further down.
        EXPECT_EQ(core::Czytaj_Setup_Ini(folder).user, "ADMIN");
        EXPECT_TRUE(fs::exists(Plik_Bazy(folder)));

        // The account holds an SRP verifier, not the password, so the password is tested against
        // it instead of being compared as text.
        const auto konto = db::read_srp_account("ADMIN");
        ASSERT_TRUE(konto);
        EXPECT_TRUE(db::srp_password_matches(*konto, Anna.haslo));
        // Stays false if the user, the tag or the value 0 is missing.
        bool poziom_0 = false;
        for (const auto& u : db::list_users(dm.IBDatabase1()))
            if (u.name == "ADMIN")
                for (const auto& [k, v] : u.tags)
                    poziom_0 = poziom_0 || (k == "POZIOM" && v == "0");
        EXPECT_TRUE(poziom_0);

        db::Transaction tr(dm.IBDatabase1());
        auto w = tr.query("select ILE, (select count(*) from FJ_FLOP) from FJ_BAZA where LP = 1");
        ASSERT_TRUE(w.next());
        // The running start has counted itself in: the new books show one connection.
        EXPECT_EQ(w[0].integer(), 1);
        EXPECT_EQ(w[1].integer(), 1);
        w.close();
        tr.commit();
        dm.Zapisz_Licz_OS(-1);
    }

    // The next start asks for the login, not for an administrator.
    Skrypt s;
    // Two answers for two starts: the wrong password ends the first with a refusal, leaving the
    // right one queued for the second. The name typed in small letters still finds ADMIN.
    s.Zaloguj("admin", "zle").Zaloguj("admin", Anna.haslo);
    core::TDataModule1 zle(folder);
    EXPECT_EQ(zle.DataModuleCreate(), Wynik_Startu::Odmowa);
    EXPECT_EQ(s.Pokazane().at(0).rodzaj, Rodzaj_Komunikatu::Logowanie);
    EXPECT_EQ(s.Pokazane().at(0).tekst, "ADMIN");
    EXPECT_EQ(s.Pokazane().back().tekst, core::Komunikat_Bledne_Haslo);

    // Same folder and script as the refused start, so this also shows that one wrong password
    // doesn't block the next login.
    core::TDataModule1 dobre(folder);
    EXPECT_EQ(dobre.DataModuleCreate(), Wynik_Startu::Dziala);
    EXPECT_EQ(dobre.Stan().Nazwa_Operatora, "Anna Kowalska");
    dobre.Zapisz_Licz_OS(-1);
}

}  // namespace
}  // namespace tests
