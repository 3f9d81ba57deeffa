// The start-up of the program on an embedded database: the refusals and the connection count,
// setup.ini and the login name, Blokada, the administration tool's reset, passwords and the
// operator's identity.
#include "startup_fixture.h"

#include "core/data_module.h"
#include "core/operator_identity.h"
#include "core/settings.h"
#include "platform/db/srp_verifier.h"
#include "platform/text/text.h"
#include "test_support.h"

#include <gtest/gtest.h>

namespace fs = std::filesystem;
namespace db = platform::db;
using core::Rodzaj_Komunikatu;
using core::Wynik_Startu;

namespace tests {
namespace {

// Makes the comparison independent of the padding that a fixed-width column adds.
std::string Bez_Spacji_Na_Koncu(std::string s)
{
    return platform::text::trim_right(s);
}

// ---- Refusals and the count -------------------------------------------------------------------------

struct Wiersz_Odmowy {
    // The first four fields are written to the parameter row before the start. The last is the
    // count expected after it: one more when the program runs, unchanged when it is refused.
    const char* ftech;
    const char* zapi;
    const char* bila;
    int ile;
    std::string_view komunikat;  // empty: the program runs
    int ile_po;
};

TEST_F(Start_Wbudowany, RefusalsFollowTheFlagsAndTheCount)
{
    // The rows fix the order of the checks. FTECH wins over everything, as the row with all three
    // flags shows; next comes ZAPI, which refuses only when the count is above 0; BILA comes last.
    // With ZAPI 'T' and a count of 0 the program runs and makes it 1, while with a count of 1 it
    // is refused and the count stays 1.
    const Wiersz_Odmowy wiersze[] = {
        {"N", "N", "N", 0, "", 1},
        {"T", "N", "N", 0, core::Komunikat_Funkcje_Techniczne, 0},
        {"N", "T", "N", 0, "", 1},
        {"N", "T", "N", 1, core::Komunikat_Dostep_Zablokowany, 1},
        {"N", "N", "T", 0, core::Komunikat_Archiwizacja, 0},
        {"T", "T", "T", 2, core::Komunikat_Funkcje_Techniczne, 2},
        {"N", "T", "T", 2, core::Komunikat_Dostep_Zablokowany, 2},
        {"N", "N", "N", 5, "", 6},
    };
    EXPECT_EQ(core::Komunikat_Archiwizacja,
              "Dostęp do programu księgowego został zablokowany ... \r\rTrwa archiwizacja danych ...\r\r"
              "Spróbuj za parę minut jeszcze raz ...");
    for (const auto& w : wiersze) {
        SCOPED_TRACE(std::string("ftech ") + w.ftech + " zapi " + w.zapi + " Bila " + w.bila + " ile " +
                     std::to_string(w.ile));
        Wykonaj(*druga, "update FJ_BAZA set FTECH = ?, ZAPI = ?, BILA = ?, ILE = ? where LP = 1",
                {w.ftech, w.zapi, w.bila, w.ile});
        // The previous round left JAN in setup.ini, so the offered name is put back; otherwise the
        // expected login dialog and the check that JAN was written would prove nothing.
        Zapisz_Setup(folder, folder.string(), "SYSDBA");
        skrypt.Wyczysc_Pokazane();

        const bool dziala = w.komunikat.empty();
        auto dm = Uruchom("JAN", Haslo_Testowe, dziala ? Wynik_Startu::Dziala : Wynik_Startu::Odmowa);

        EXPECT_EQ(Liczba(*druga, "select ILE from FJ_BAZA where LP = 1"), w.ile_po);
        EXPECT_EQ(Uzytkownik_Z_Setup(folder), "JAN");  // written before the parameter row is read
        EXPECT_FALSE(fs::exists(folder / "Log.txt"));
        if (dziala) {
            EXPECT_EQ(Liczba(*druga, "select count(*) from FJ_FLOP"), 1);
            EXPECT_EQ(dm->Stan().ile, w.ile_po);
            Zakoncz(dm);
            // Ending takes away only this program's share: a count of 5 becomes 6 while it runs
            // and 5 again afterwards.
            EXPECT_EQ(Liczba(*druga, "select ILE from FJ_BAZA where LP = 1"), w.ile);
        } else {
            EXPECT_FALSE(dm->Polaczona());
            // A refusal shows exactly two things in this order: the login dialog, titled with the
            // database path and offering the stored name, and then one message. The whole list is
            // compared, so an extra message fails the test.
            const std::vector<core::Pokazany_Komunikat> oczekiwane = {
                {Rodzaj_Komunikatu::Logowanie, plik_bazy.string(), "SYSDBA"},
                {Rodzaj_Komunikatu::Informacja, "MOXU", std::string(w.komunikat)},
            };
            EXPECT_EQ(skrypt.Pokazane(), oczekiwane);
        }
        // Holds in both branches: a refused start adds no operator's row, and a finished one has
        // removed its own.
        EXPECT_EQ(Liczba(*druga, "select count(*) from FJ_FLOP"), 0);
    }
}

TEST_F(Start_Wbudowany, MissingSetupIniIsCreatedAndOffersSysdba)
{
    // The folder has no setup.ini, so the program has to fall back on its defaults: the name
    // SYSDBA and a database in the MOXO_INTER subfolder. The login is cancelled, so no database is
    // needed there.
    const fs::path pusty = fresh_folder("bez-setup");
    skrypt.Anuluj_Logowanie();
    core::TDataModule1 dm(pusty);
    EXPECT_EQ(dm.DataModuleCreate(), Wynik_Startu::Odmowa);
    EXPECT_TRUE(fs::exists(pusty / "setup.ini"));
    // Stops the test before the first element of an empty list is read.
    ASSERT_FALSE(skrypt.Pokazane().empty());
    EXPECT_EQ(skrypt.Pokazane()[0].rodzaj, Rodzaj_Komunikatu::Logowanie);
    EXPECT_EQ(skrypt.Pokazane()[0].tekst, "SYSDBA");
    EXPECT_EQ(skrypt.Pokazane()[0].tytul, (pusty / "MOXO_INTER" / "Bazamoxo.adb").string());
    EXPECT_EQ(skrypt.Pokazane().size(), 1u) << "\"Anuluj\" ends the program without a message";
}

TEST_F(Start_Wbudowany, TheNameTypedIsTheNameUsedAndRemembered)
{
    // The typed case is kept in the state and in setup.ini, and only the search for the account
    // uses upper case.
    auto dm = Uruchom("jan");
    EXPECT_EQ(dm->Stan().Login_Bazy, "jan");
    EXPECT_EQ(Uzytkownik_Z_Setup(folder), "jan");
    EXPECT_EQ(dm->Stan().Nazwa_Operatora, "Jan Nowak");  // the account is found in upper case
    Zakoncz(dm);

    // A name longer than 20 characters is kept whole and finds its account.
    dm = Uruchom(Login_25);
    EXPECT_EQ(dm->Stan().Login_Bazy, Login_25);
    EXPECT_EQ(Uzytkownik_Z_Setup(folder), Login_25);
    EXPECT_EQ(dm->Stan().Nazwa_Operatora, "Maria Długa");
    EXPECT_EQ(dm->Stan().Poziom_Dostepu, 1);
    Zakoncz(dm);
}

TEST_F(Start_Wbudowany, BlokadaSeesOtherProgramsAndResetsTheWorkingMonth)
{
    Wykonaj(*druga, "update FJ_BAZA set MIE = 3 where LP = 1");
    auto pierwszy = Uruchom("JAN");
    // The month is set to differ from the 3 in the database, so that the reset by Blokada can be
    // seen. The call returns false because no other program is connected, and still reads the
    // month again.
    pierwszy->Stan().Miesiac_Roboczy = 7;
    EXPECT_FALSE(pierwszy->Blokada());
    EXPECT_EQ(pierwszy->Stan().Miesiac_Roboczy, 3);

    auto drugi = Uruchom("EWA");
    // The answer follows the current state of the database: true while the second program is
    // connected, and false once it has ended, with no restart of the first.
    EXPECT_TRUE(pierwszy->Blokada());
    Zakoncz(drugi);
    EXPECT_FALSE(pierwszy->Blokada());
    Zakoncz(pierwszy);
    EXPECT_EQ(Liczba(*druga, "select ILE from FJ_BAZA where LP = 1"), 0);
}

TEST_F(Start_Wbudowany, EndNeverLowersTheCountBelowZero)
{
    auto dm = Uruchom("JAN");
    // The reset sets the count to 0 while this program still believes it holds 1. Its ending would
    // bring it to -1, so the lowering has to stop at 0.
    Zeruj_Polaczenia(*druga);  // the administration tool's reset while the program runs
    Zakoncz(dm);
    EXPECT_EQ(Liczba(*druga, "select ILE from FJ_BAZA where LP = 1"), 0);
}

TEST_F(Start_Wbudowany, AfterTheAdministrationToolsResetTheProgramStartsAgain)
{
    // What programs that ended abnormally leave behind.
    Wykonaj(*druga, "update FJ_BAZA set FTECH = 'T', BILA = 'T', ILE = 4 where LP = 1");
    Wykonaj(*druga, "insert into FJ_FLOP (NAZWA) values ('Stary wpis')");
    Wykonaj(*druga, "insert into KOMUN_R (KONTO, NAZWA) values ('Ktoś', 'Stara wiadomość')");
    auto dm = Uruchom("JAN", Haslo_Testowe, Wynik_Startu::Odmowa);

    Zeruj_Polaczenia(*druga);
    // The new module starts before the assignment destroys the refused one. That does no harm to
    // the count, since a refused module holds no connection.
    dm = Uruchom("JAN");
    EXPECT_EQ(Liczba(*druga, "select ILE from FJ_BAZA where LP = 1"), 1);
    EXPECT_EQ(dm->Stan().Numer_Operatora, 1);  // NUM_OPER starts again from 0
    // The only row is the new operator's, so the old entry went with the reset.
    EXPECT_EQ(Liczba(*druga, "select LP from FJ_FLOP"), 1);
    Zakoncz(dm);
    EXPECT_EQ(Liczba(*druga, "select count(*) from FJ_FLOP"), 0);
}

// ---- Passwords ---------------------------------------------------------------------------------------

TEST_F(Start_Wbudowany, EveryLoginFailureEndsWithOneMessageAndWritesNothing)
{
    // The script is passed in as a parameter, so the lambdas capture nothing.
    struct Proba {
        const char* opis;
        std::function<void(Skrypt&)> logowanie;
    };
    const Proba proby[] = {
        {"wrong password", [](Skrypt& s) { s.Zaloguj("JAN", Haslo_Testowe + "x"); }},
        {"password in other case", [](Skrypt& s) { s.Zaloguj("JAN", "tajne-hasło 1'\""); }},
        {"empty password", [](Skrypt& s) { s.Zaloguj("JAN", ""); }},
        {"unknown name", [](Skrypt& s) { s.Zaloguj("NIKT", Haslo_Testowe); }},
        {"empty name", [](Skrypt& s) { s.Zaloguj("", Haslo_Testowe); }},
        {"cancelled dialog", [](Skrypt& s) { s.Anuluj_Logowanie(); }},
    };
    // The cancelled attempt is found by its place, so it must stay at index 5 if attempts are
    // added. The comparison below is by content, because one side is a std::string.
    const std::string anulowano = proby[5].opis;
    for (const auto& p : proby) {
        SCOPED_TRACE(p.opis);
        skrypt.Wyczysc_Pokazane();
        p.logowanie(skrypt);
        core::TDataModule1 dm(folder);
        EXPECT_EQ(dm.DataModuleCreate(), Wynik_Startu::Odmowa);
        EXPECT_FALSE(dm.Polaczona());
        if (p.opis == anulowano)
            EXPECT_EQ(skrypt.Teksty(), std::vector<std::string>{"SYSDBA"}) << "the login dialog alone";
        else
            EXPECT_EQ(skrypt.Teksty().back(), core::Komunikat_Bledne_Haslo);
        EXPECT_EQ(Liczba(*druga, "select ILE from FJ_BAZA where LP = 1"), 0);
        EXPECT_EQ(Liczba(*druga, "select count(*) from FJ_FLOP"), 0);
        // Each attempt must leave setup.ini as it found it, so the loop does not need to write it
        // again.
        EXPECT_EQ(Uzytkownik_Z_Setup(folder), "SYSDBA");
    }
    auto dm = Uruchom("JAN");
    EXPECT_EQ(dm->Stan().Nazwa_Operatora, "Jan Nowak");
    Zakoncz(dm);
}

TEST_F(Start_Wbudowany, AnInactiveAccountFailsAsAWrongPasswordAMissingFileIsNamed)
{
    {
        db::UserAccount u;
        u.name = "NIECZYNNY";
        u.password = Haslo_Testowe;
        try {
            // The security database is shared by all tests in the process, so the account may
            // still be there from an earlier run of this test.
            db::drop_user(*druga, u.name);
        } catch (const db::DbError&) {
        }
        db::create_user(*druga, u);
        // The account is made active with the right password and then switched off, so the refusal
        // below can only come from its being inactive.
        Wykonaj(*druga, "alter user NIECZYNNY inactive");
    }
    skrypt.Zaloguj("NIECZYNNY", Haslo_Testowe);
    core::TDataModule1 dm(folder);
    EXPECT_EQ(dm.DataModuleCreate(), Wynik_Startu::Odmowa);
    EXPECT_EQ(skrypt.Teksty().back(), core::Komunikat_Bledne_Haslo);

    // A later start never creates a new empty database in place of a missing one.
    const fs::path gdzie_indziej = fresh_folder("brak-bazy");
    // This folder has a setup.ini but no database. The login is correct, so the missing file is
    // the sole reason for the refusal, and the last check makes sure that the start did not create
    // one.
    Zapisz_Setup(gdzie_indziej, gdzie_indziej.string(), "JAN");
    skrypt.Zaloguj("JAN", Haslo_Testowe);
    core::TDataModule1 bez_bazy(gdzie_indziej);
    EXPECT_EQ(bez_bazy.DataModuleCreate(), Wynik_Startu::Odmowa);
    EXPECT_EQ(skrypt.Teksty().back(), "Brak pliku bazy danych " + (gdzie_indziej / "Bazamoxo.adb").string() +
                                          " ...\rSprawdź ścieżkę (sciezka) w pliku setup.ini ...");
    EXPECT_FALSE(fs::exists(gdzie_indziej / "Bazamoxo.adb"));
}

// The verifier is compared with those the engine itself stored for CREATE USER.
TEST(Srp, VerifierMatchesTheEnginesOwnForEveryAccount)
{
    // This test does not use the fixture, so it has to make sure of the accounts itself; after the
    // first call in the process this costs nothing.
    Utworz_Konta_Wbudowane();
    for (const auto& k : Konta_Testowe()) {
        SCOPED_TRACE(k.login);
        const auto konto = db::read_srp_account(k.login);
        ASSERT_TRUE(konto);
        EXPECT_TRUE(konto->active);
        EXPECT_EQ(db::srp_verifier(konto->name, konto->salt, Haslo_Testowe),
                  std::string(konto->verifier.substr(konto->verifier.find_first_not_of('\0'))));
        EXPECT_TRUE(db::srp_password_matches(*konto, Haslo_Testowe));
        // A password without its first character, and an empty one, must both fail, which shows
        // that the match depends on the whole text.
        EXPECT_FALSE(db::srp_password_matches(*konto, Haslo_Testowe.substr(1)));
        EXPECT_FALSE(db::srp_password_matches(*konto, ""));
    }
    EXPECT_FALSE(db::read_srp_account("jan"));  // stored names are upper case
    EXPECT_TRUE(db::srp_has_accounts());
}

// ---- Operator identity -------------------------------------------------------------------------------

TEST_F(Start_Wbudowany, OperatorIdentityComesFromTheOwnAccount)
{
    // Index 2 is OLA. Her name has 52 characters, more than the 50 that go into the row, so this
    // guards the one case that tests the cutting. The length is in characters, as three of the
    // letters take two bytes in UTF-8.
    EXPECT_EQ(platform::text::length(Tabela_Tozsamosci()[2].nazwa), 52u);
    for (const auto& w : Tabela_Tozsamosci()) {
        SCOPED_TRACE(w.login);
        auto dm = Uruchom(w.login);
        EXPECT_EQ(dm->Stan().Nazwa_Operatora, w.nazwa);
        EXPECT_EQ(dm->Stan().Poziom_Dostepu, w.poziom);
        // The row is found by the number that the program itself keeps, so this also checks that
        // the number in the state belongs to the row inserted.
        EXPECT_EQ(Bez_Spacji_Na_Koncu(Tekst(*druga, "select NAZWA from FJ_FLOP where LP = ?", {dm->Stan().Numer_Operatora})),
                  w.flop);
        Zakoncz(dm);
    }
}

TEST_F(Start_Wbudowany, AnAccountTheConnectionCannotSeeGivesUserNotFound)
{
    auto dm = Uruchom("JAN");
    // Undoes what the successful start had settled, the row and the number, so that
    // Ustal_Operatora can be run again for a login without an account.
    Wykonaj(*druga, "delete from FJ_FLOP");
    dm->Stan().Numer_Operatora = 0;
    dm->Stan().Login_Bazy = "NIKT";
    skrypt.Wyczysc_Pokazane();
    dm->Ustal_Operatora();
    EXPECT_EQ(skrypt.Teksty(), std::vector<std::string>{"User not found."});
    EXPECT_EQ(dm->Stan().Nazwa_Operatora, "");
    // An unknown operator gets level 2, the same as an account with no usable tag, and no row is
    // inserted. The module stays connected and is ended in the usual way.
    EXPECT_EQ(dm->Stan().Poziom_Dostepu, 2);
    EXPECT_EQ(Liczba(*druga, "select count(*) from FJ_FLOP"), 0);
    Zakoncz(dm);
}

TEST(Tozsamosc, LevelFromTheTag)
{
    // The whole tag must be a number, with spaces around it allowed: " 3 " gives 3, but "1x" gives
    // 2 and not 1. Negative numbers pass unchanged. A missing or empty tag, and one of twenty
    // nines, too large even for 64 bits, all fall back to 2.
    const std::pair<std::optional<std::string>, int> przypadki[] = {
        {std::nullopt, 2}, {"0", 0}, {"1", 1}, {" 3 ", 3}, {"x", 2}, {"", 2}, {"1x", 2}, {"-1", -1},
        {"99999999999999999999", 2},
    };
    for (const auto& [tag, poziom] : przypadki)
        EXPECT_EQ(core::Poziom_Z_Tagu(tag), poziom) << (tag ? *tag : "(brak)");
}

}  // namespace
}  // namespace tests
