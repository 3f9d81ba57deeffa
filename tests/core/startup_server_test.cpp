// The start-up against the private Firebird server: operators who are not the database's owner
// and hold only the table rights the administration tool grants, their identity, passwords, and
// many programs starting and ending at once.
#include "core/schema.h"
#include "platform/text/text.h"
#include "startup_fixture.h"
#include "test_support.h"

#include <QProcess>

#include <gtest/gtest.h>

namespace fs = std::filesystem;
namespace db = platform::db;
using core::Wynik_Startu;

namespace tests {
namespace {

// The tables whose rights the administration tool sets from its check boxes (those this schema
// has), and FJ_BAZA, which every operator gets whole.
std::vector<std::string> Tabele_Uprawnien()
{
    // The list comes to 55 names: 11 here, twelve monthly tables in each of two series, and 20
    // more below.
    std::vector<std::string> t = {"FJ_ZPLK", "FJ_STRU", "FJ_ZPUK", "FJ_ROZR", "FJ_REJV", "FJ_BWYD", "FJ_BDOC",
                                  "FJ_TYPD", "FJ_BIL",  "FJ_DKSI", "FJ_OBR"};
    for (int m = 1; m <= 12; ++m)
        t.push_back("FJ_DOK" + std::to_string(m));
    for (int m = 1; m <= 12; ++m)
        t.push_back("FJ_ZAP" + std::to_string(m));
    for (const char* x : {"FJ_VAT7", "FJ_BILAN", "FJ_BILA2", "FJ_BILA3", "FJ_STA1", "FJ_STA2", "FJ_STA3", "FJ_STA4",
                          "FJ_STA5", "FJ_STA6", "FJ_FLOP", "IMPORT_D", "IMPORT_Z", "IMPORT_R", "KOMUN_R", "IMPORT_P",
                          "PACZKA", "PRZELEWY", "IMPORT_PA", "IMPORT_PP"})
        t.push_back(x);
    return t;
}

class Start_Na_Serwerze : public ::testing::Test {
protected:
    // One database serves the whole suite, because creating it and granting the rights is slow
    // work to repeat: 55 tables for each of six accounts. Tests therefore share its rows, and
    // SetUp has to put them back to a known state.
    static void SetUpTestSuite()
    {
        const auto& s = test_server();
        folder_bazy = new fs::path(fresh_folder("serwer"));
        // The server may run as another system user: let it reach the folder.
        fs::permissions(*folder_bazy, fs::perms::all);
        db::ConnectParams p;
        p.name = s.database_name(*folder_bazy / "Bazamoxo.adb");
        p.password = s.sysdba_password;
        p.force_writes = false;
        // The raw pointer takes over ownership from the unique_ptr, and TearDownTestSuite deletes
        // it.
        wlasciciel = core::create_database(p).release();
        Utworz_Konta(*wlasciciel);
        // "Zakładowe Plany Kont" with every right ticked, as the administration tool grants them.
        db::Transaction tr(*wlasciciel);
        for (const auto& k : Konta_Testowe()) {
            for (const auto& t : Tabele_Uprawnien())
                tr.execute("GRANT ALL ON " + t + " TO " + k.login + " WITH GRANT OPTION");
            tr.execute("GRANT ALL ON FJ_BAZA TO " + k.login);
        }
        // The grants take effect with this commit, so it must come before the first operator's
        // start.
        tr.commit();
    }
    static void TearDownTestSuite()
    {
        delete wlasciciel;
        wlasciciel = nullptr;
        delete folder_bazy;
    }

    void SetUp() override
    {
        // The reset clears the count, the operators' rows and the FTECH and BILA flags, but leaves
        // ZAPI alone. The single-user test sets ZAPI to 'T', so it is put back separately on the
        // next line.
        Zeruj_Polaczenia(*wlasciciel);
        Wykonaj(*wlasciciel, "update FJ_BAZA set ZAPI = 'N' where LP = 1");
        folder = Folder_Programu();
    }

    // A program folder whose setup.ini names the server database.
    static fs::path Folder_Programu(const std::string& adres = test_server().address())
    {
        fs::path f = fresh_folder("program");
        // The path is the server's address, a colon and the folder only; the program adds the
        // database file name itself, as the expected message about a missing file shows.
        Zapisz_Setup(f, adres + ":" + folder_bazy->string(), "SYSDBA");
        return f;
    }

    std::unique_ptr<core::TDataModule1> Uruchom(const std::string& login, const std::string& haslo = Haslo_Testowe,
                                                Wynik_Startu oczekiwany = Wynik_Startu::Dziala)
    {
        // The login has to be scripted before DataModuleCreate, which asks for it. The result is
        // checked with EXPECT because ASSERT cannot be used in a function that returns a value, so
        // the caller gets the module even when the start went wrong.
        skrypt.Zaloguj(login, haslo);
        auto dm = std::make_unique<core::TDataModule1>(folder);
        EXPECT_EQ(dm->DataModuleCreate(), oczekiwany) << login;
        return dm;
    }

    // Read through the owner's connection, so the count is seen from outside the programs being
    // tested.
    std::int64_t Ile() { return Liczba(*wlasciciel, "select ILE from FJ_BAZA where LP = 1"); }

    static inline db::Database* wlasciciel = nullptr;
    static inline fs::path* folder_bazy = nullptr;
    fs::path folder;
    Skrypt skrypt;
};

TEST_F(Start_Na_Serwerze, OperatorIdentityComesFromTheOwnAccount)
{
    // Each operator's program ends before the next one starts, which is why the table of operators
    // must be empty after every round.
    for (const auto& w : Tabela_Tozsamosci()) {
        SCOPED_TRACE(w.login);
        auto dm = Uruchom(w.login);
        EXPECT_EQ(dm->Stan().Nazwa_Operatora, w.nazwa);
        EXPECT_EQ(dm->Stan().Poziom_Dostepu, w.poziom);
        // A zero number would make the query below look for a row that does not exist, so the test
        // stops here instead.
        ASSERT_NE(dm->Stan().Numer_Operatora, 0) << "the operator's row was not inserted";
        // Trailing spaces are trimmed before comparing. The expected texts all end in a digit, so
        // the trimming can remove padding but no part of the value.
        EXPECT_EQ(platform::text::trim_right(
                      Tekst(*wlasciciel, "select NAZWA from FJ_FLOP where LP = ?", {dm->Stan().Numer_Operatora})),
                  w.flop);
        Zakoncz(dm);
        EXPECT_EQ(Liczba(*wlasciciel, "select count(*) from FJ_FLOP"), 0);
    }
    // The 25-character login is not in the identity table and is checked on its own.
    auto dm = Uruchom(Login_25);
    EXPECT_EQ(dm->Stan().Nazwa_Operatora, "Maria Długa");
    Zakoncz(dm);
}

TEST_F(Start_Na_Serwerze, EveryLoginFailureEndsWithOneMessageAndWritesNothing)
{
    const std::pair<const char*, std::function<void()>> proby[] = {
        {"wrong password", [&] { skrypt.Zaloguj("JAN", Haslo_Testowe + "x"); }},
        {"unknown name", [&] { skrypt.Zaloguj("NIKT", Haslo_Testowe); }},
        {"cancelled dialog", [&] { skrypt.Anuluj_Logowanie(); }},
    };
    // The messages shown are not cleared between attempts, so the checks look only at the last
    // one. After a cancelled dialog that is the dialog itself, which proves that nothing followed
    // it.
    for (const auto& [opis, logowanie] : proby) {
        SCOPED_TRACE(opis);
        logowanie();
        core::TDataModule1 dm(folder);
        EXPECT_EQ(dm.DataModuleCreate(), Wynik_Startu::Odmowa);
        if (std::string(opis) == "cancelled dialog")
            EXPECT_EQ(skrypt.Pokazane().back().rodzaj, core::Rodzaj_Komunikatu::Logowanie) << "no message";
        else
            EXPECT_EQ(skrypt.Teksty().back(), core::Komunikat_Bledne_Haslo);
        EXPECT_EQ(Ile(), 0);
        EXPECT_EQ(Liczba(*wlasciciel, "select count(*) from FJ_FLOP"), 0);
        // The typed name reaches setup.ini only after a successful login, so the name offered at
        // first must still be there.
        EXPECT_EQ(Uzytkownik_Z_Setup(folder), "SYSDBA");
    }
    // A server that does not answer.
    const fs::path zamkniety = Folder_Programu("127.0.0.1/1");
    skrypt.Zaloguj("JAN", Haslo_Testowe);
    core::TDataModule1 dm(zamkniety);
    EXPECT_EQ(dm.DataModuleCreate(), Wynik_Startu::Odmowa);
    EXPECT_EQ(skrypt.Teksty().back(), "Serwer bazy danych 127.0.0.1/1 nie odpowiada ...\rSprawdź połączenie z "
                                      "serwerem i ścieżkę (sciezka) w pliku setup.ini ...");
    EXPECT_EQ(Uzytkownik_Z_Setup(zamkniety), "SYSDBA");
    // A folder the server does not have.
    const fs::path bez_bazy = fresh_folder("program");
    Zapisz_Setup(bez_bazy, test_server().address() + ":/nie/ma/takiego/folderu", "SYSDBA");
    skrypt.Zaloguj("JAN", Haslo_Testowe);
    core::TDataModule1 bez(bez_bazy);
    EXPECT_EQ(bez.DataModuleCreate(), Wynik_Startu::Odmowa);
    // The message gives the path as the server sees it, without the address in front.
    EXPECT_EQ(skrypt.Teksty().back(),
              "Brak pliku bazy danych /nie/ma/takiego/folderu/Bazamoxo.adb ...\rSprawdź ścieżkę (sciezka) w pliku setup.ini ...");

    // A good login afterwards must bring the count to exactly 1, which shows that none of the
    // failed starts left anything in it.
    auto dobry = Uruchom("JAN");
    EXPECT_EQ(Ile(), 1);
    Zakoncz(dobry);
}

// ---- Many programs at once ------------------------------------------------------------------------

QProcess* Uruchom_Program(const QStringList& argumenty)
{
    // The caller owns the process; both tests put it in a unique_ptr at once. Merged channels put
    // error output into the text that readAll gives, so it appears in the failure messages. The
    // call does not wait for the program to end.
    auto* p = new QProcess;
    p->setProcessChannelMode(QProcess::MergedChannels);
    p->start(MOXU_START_PEER_PROGRAM, argumenty);
    return p;
}

TEST_F(Start_Na_Serwerze, ManyStartsAndEndsAtOnceLoseNoCount)
{
    // This operator stays connected throughout, so the right final count is 1 and not 0. A lost
    // increase or decrease, or a deleted row of another operator, would then show.
    auto zostaje = Uruchom("JAN");
    const int lp = zostaje->Stan().Numer_Operatora;
    ASSERT_NE(lp, 0);

    std::vector<std::unique_ptr<QProcess>> programy;
    const char* loginy[] = {"EWA", "OLA", "PIOTR", "ADAM"};
    // Eight programs share four names, so each login runs twice at the same time: i = 0 and i = 4
    // are both EWA. Every program has a folder of its own, so they do not write the same setup.ini
    // and meet only in the database.
    for (int i = 0; i < 8; ++i) {
        const fs::path f = Folder_Programu();
        programy.emplace_back(Uruchom_Program({QString::fromStdString(f.string()), loginy[i % 4],
                                               QString::fromStdString(Haslo_Testowe), "cycles", "20"}));
    }
    for (auto& p : programy) {
        ASSERT_TRUE(p->waitForFinished(300000)) << "a program did not end";
        EXPECT_EQ(p->exitCode(), 0) << p->readAll().toStdString();
    }
    EXPECT_EQ(Ile(), 1);
    EXPECT_EQ(Liczba(*wlasciciel, "select count(*) from FJ_FLOP"), 1);
    // The surviving row must be the first operator's own, not merely some single row.
    EXPECT_EQ(Liczba(*wlasciciel, "select LP from FJ_FLOP"), lp);

    Zakoncz(zostaje);
    EXPECT_EQ(Ile(), 0);
    EXPECT_EQ(Liczba(*wlasciciel, "select count(*) from FJ_FLOP"), 0);
}

TEST_F(Start_Na_Serwerze, UnderTheSingleUserLockOnlyOneOfTwoSimultaneousStartsRuns)
{
    // With ZAPI set to 'T' a start is allowed only while the count is 0. Testing the count and
    // raising it must therefore act as one step, or both programs could see 0 and run.
    Wykonaj(*wlasciciel, "update FJ_BAZA set ZAPI = 'T' where LP = 1");
    std::unique_ptr<QProcess> a(Uruchom_Program({QString::fromStdString(Folder_Programu().string()), "JAN",
                                                 QString::fromStdString(Haslo_Testowe), "hold", "4000"}));
    std::unique_ptr<QProcess> b(Uruchom_Program({QString::fromStdString(Folder_Programu().string()), "EWA",
                                                 QString::fromStdString(Haslo_Testowe), "hold", "4000"}));
    std::string wyjscie[2];
    auto pierwsza_linia = [](QProcess& p, std::string& w) {
        return Czekaj_Az([&] {
            p.waitForReadyRead(10);
            // Output may arrive in pieces, so it is gathered until a whole line is there.
            w += p.readAll().toStdString();
            return w.find('\n') != std::string::npos;
        });
    };
    ASSERT_TRUE(pierwsza_linia(*a, wyjscie[0]));
    ASSERT_TRUE(pierwsza_linia(*b, wyjscie[1]));
    const std::string odmowa = "refused " + std::string(core::Komunikat_Dostep_Zablokowany) + "\n";
    // Each comparison tests whether the text begins with "running " and adds 1 or 0. The sum must
    // be 1, and the other text must be exactly the refusal line.
    const int dzialajace = (wyjscie[0].rfind("running ", 0) == 0) + (wyjscie[1].rfind("running ", 0) == 0);
    EXPECT_EQ(dzialajace, 1) << wyjscie[0] << wyjscie[1];
    EXPECT_TRUE(wyjscie[0] == odmowa || wyjscie[1] == odmowa) << wyjscie[0] << wyjscie[1];
    EXPECT_EQ(Ile(), 1);  // while the one that runs is still running
    EXPECT_EQ(Liczba(*wlasciciel, "select count(*) from FJ_FLOP"), 1);
    // The refused one may have ended while its line was read: waitForFinished() is false for a
    // process that has already finished.
    for (QProcess* p : {a.get(), b.get()})
        ASSERT_TRUE(p->state() == QProcess::NotRunning || p->waitForFinished(60000));
    // The running program took back its own 1, and the refused one changed nothing. Had the
    // refused one also lowered or raised the count, it would differ here or above.
    EXPECT_EQ(Ile(), 0);
}

}  // namespace
}  // namespace tests
