/*
 * Prepares everything a start-up test stands on: accounts in the security database, a program
 * folder with its setup.ini, a second connection for plain SQL, and a scripted login. The account
 * list feeds the creation of users, while the identity table holds what the program should derive
 * from the same accounts, so the two must be changed together. A test calls Uruchom to script a
 * login and start a data module, inspects the database through the second connection, and hands
 * the module to Zakoncz. The SQL helpers each commit a transaction of their own, so what they
 * write is visible to transactions the program begins later.
 */
#include "startup_fixture.h"

#include "core/ini_file.h"
#include "core/settings.h"
#include "test_support.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QThread>

#include <mutex>

namespace fs = std::filesystem;
namespace db = platform::db;

namespace tests {

const std::vector<Konto_Testowe>& Konta_Testowe()
{
    static const std::vector<Konto_Testowe> konta = {
        {"JAN", "Jan", "Nowak", {{"POZIOM", "0"}, {"USER_ID", "17"}}},
        {"EWA", "Ewa", "Żak", {{"POZIOM", "1"}}},
        {"OLA", "Aleksandra-Małgorzata", "Brzęczyszczykiewicz-Wiśniewska", {{"POZIOM", "0"}, {"USER_ID", "1234567"}}},
        {"PIOTR", "Piotr", "Lis", {}},
        {"ADAM", "Adam", "Wrona", {{"POZIOM", "x"}}},
        {Login_25, "Maria", "Długa", {{"POZIOM", "1"}}},
    };
    return konta;
}

std::vector<Wiersz_Tozsamosci> Tabela_Tozsamosci()
{
    // The expected FLOP text is the name padded or cut to 50 characters, then at most six
    // characters of USER_ID, or 0 without that tag. "Jan Nowak" has 9 characters, so 41 spaces
    // follow; the 52-character name loses its final "ka", and 1234567 is cut to 123456.
    const std::string ola = "Aleksandra-Małgorzata Brzęczyszczykiewicz-Wiśniewska";
    return {
        {"JAN", "Jan Nowak", 0, "Jan Nowak" + std::string(41, ' ') + "17"},
        {"EWA", "Ewa Żak", 1, "Ewa Żak" + std::string(43, ' ') + "0"},
        {"OLA", ola, 0, "Aleksandra-Małgorzata Brzęczyszczykiewicz-Wiśniews" "123456"},
        {"PIOTR", "Piotr Lis", 2, "Piotr Lis" + std::string(41, ' ') + "0"},
        {"ADAM", "Adam Wrona", 2, "Adam Wrona" + std::string(40, ' ') + "0"},
    };
}

void Utworz_Konta(db::Database& baza)
{
    for (const auto& k : Konta_Testowe()) {
        // Dropping first lets the function run again over accounts left by an earlier run, with
        // password and tags made anew.
        try {
            db::drop_user(baza, k.login);
        } catch (const db::DbError&) {
            // not there yet
        }
        db::UserAccount u;
        u.name = k.login;
        u.password = Haslo_Testowe;
        u.first_name = k.imie;
        u.last_name = k.nazwisko;
        u.tags = k.tagi;
        db::create_user(baza, u);
    }
}

void Utworz_Konta_Wbudowane()
{
    static std::once_flag raz;
    // The accounts outlive the temporary database, which serves only as an attachment for creating
    // them. If the lambda throws, the flag stays unset and the next call tries again.
    std::call_once(raz, [] {
        auto baza = blank_database();
        Utworz_Konta(*baza);
        baza->drop();
    });
}

void Zapisz_Setup(const fs::path& folder, const std::string& sciezka, const std::string& user)
{
    core::Utworz_Plik_Ustawien(core::Plik_Ustawien::Setup, folder);
    core::Zapisz_Ustawienia(core::Plik_Ustawien::Setup, {{"sciezka", sciezka}, {"user", user}}, folder);
}

std::string Uzytkownik_Z_Setup(const fs::path& folder)
{
    return core::Czytaj_Setup_Ini(folder).user;
}

std::int64_t Liczba(db::Database& baza, const std::string& sql, const db::Params& p)
{
    db::Transaction tr(baza);
    auto w = tr.query(sql, p);
    // A null counts as 0, while -1 means that the query gave no row.
    std::int64_t n = w.next() ? w[0].integer_or(0) : -1;
    w.close();
    tr.commit();
    return n;
}

std::string Tekst(db::Database& baza, const std::string& sql, const db::Params& p)
{
    db::Transaction tr(baza);
    auto w = tr.query(sql, p);
    std::string t = w.next() ? w[0].text() : std::string();
    w.close();
    tr.commit();
    return t;
}

void Wykonaj(db::Database& baza, const std::string& sql, const db::Params& p)
{
    db::Transaction tr(baza);
    tr.execute(sql, p);
    tr.commit();
}

void Zeruj_Polaczenia(db::Database& baza)
{
    db::Transaction tr(baza);
    tr.execute("update FJ_BAZA set FTECH = 'N' where LP = 1");
    tr.execute("delete from FJ_FLOP");
    tr.execute("set generator NUM_OPER to 0");
    tr.execute("delete from KOMUN_R");
    tr.execute("update FJ_BAZA set ILE = 0, BILA = 'N' where LP = 1");
    tr.commit();
}

bool Czekaj_Az(const std::function<bool()>& warunek, int limit_ms)
{
    QElapsedTimer zegar;
    zegar.start();
    while (!warunek()) {
        // The condition is tested before the clock, so it runs at least once even with a limit of
        // 0.
        if (zegar.elapsed() > limit_ms)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        QThread::msleep(5);
    }
    return true;
}

void Start_Wbudowany::SetUp()
{
    Utworz_Konta_Wbudowane();
    plik_bazy = schema_database_file();  // a fresh Bazamoxo.adb in a folder of its own
    folder = plik_bazy.parent_path();
    Zapisz_Setup(folder, folder.string(), "SYSDBA");
    db::ConnectParams p;
    p.name = plik_bazy.string();
    druga = db::Database::attach(p);
}

void Start_Wbudowany::TearDown()
{
    if (druga)
        druga->detach();
}

std::unique_ptr<core::TDataModule1> Start_Wbudowany::Uruchom(const std::string& login, const std::string& haslo,
                                                              core::Wynik_Startu oczekiwany)
{
    skrypt.Zaloguj(login, haslo);
    auto dm = std::make_unique<core::TDataModule1>(folder);
    EXPECT_EQ(dm->DataModuleCreate(), oczekiwany) << "login " << login;
    return dm;
}

void Zakoncz(std::unique_ptr<core::TDataModule1>& dm)
{
    // Only a connected module gives its count back; a refused one is just destroyed, and an empty
    // pointer is accepted.
    if (dm && dm->Polaczona())
        dm->Zapisz_Licz_OS(-1);
    dm.reset();
}

}  // namespace tests
