/*
 * Gives the tests a private program folder with its own database copy, plus helpers to watch it
 * from outside. SetUp creates the accounts, copies the schema database and only then attaches
 * druga to the copy; Uruchom starts the tool on the same folder through a scripted login. Liczba_Z
 * and Wykonaj_W work in short transactions of the connection they are given, so through druga they
 * see what the tool has committed.
 */
#include "sturno_fixture.h"

#include "test_support.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QThread>

#include <fstream>
#include <iterator>
#include <mutex>
#include <sstream>

namespace fs = std::filesystem;
namespace db = platform::db;

namespace tests {

void Utworz_Administratorow()
{
    static std::once_flag raz;
    // If the body throws, the flag stays unset and the next fixture tries again.
    std::call_once(raz, [] {
        auto baza = blank_database();
        for (const auto& [login, poziom] : {std::pair{"ADMIN", "0"}, std::pair{"EWA", "1"}}) {
            try {
                // Dropping first lets create_user succeed when an earlier run left the account
                // behind; a missing user throws and is passed over.
                db::drop_user(*baza, login);
            } catch (const db::DbError&) {
                // not there yet
            }
            db::UserAccount u;
            u.name = login;
            u.password = Haslo_Sturno;
            u.first_name = "Test";
            u.last_name = login;
            u.tags = {{"POZIOM", poziom}};
            db::create_user(*baza, u);
        }
        baza->drop();
    });
}

std::string Bajty(const fs::path& plik)
{
    std::ifstream f(plik, std::ios::binary);
    std::ostringstream s;
    s << f.rdbuf();
    return s.str();
}

bool Plik_Zawiera(const fs::path& folder, const std::string& tekst)
{
    for (const auto& w : fs::recursive_directory_iterator(folder))
        if (w.is_regular_file() && Bajty(w.path()).find(tekst) != std::string::npos)
            return true;
    return false;
}

std::int64_t Liczba_Z(db::Database& baza, const std::string& sql, const db::Params& p)
{
    db::Transaction tr(baza);
    auto w = tr.query(sql, p);
    // -1 means no row came back, while a null in the first column gives 0.
    const std::int64_t n = w.next() ? w[0].integer_or(0) : -1;
    w.close();
    tr.commit();
    return n;
}

void Wykonaj_W(db::Database& baza, const std::string& sql, const db::Params& p)
{
    db::Transaction tr(baza);
    tr.execute(sql, p);
    tr.commit();
}

bool Czekaj(const std::function<bool()>& warunek, int limit_ms)
{
    QElapsedTimer zegar;
    zegar.start();
    // The condition is tested before the clock, so one that already holds succeeds even with a
    // limit of 0.
    while (!warunek()) {
        if (zegar.elapsed() > limit_ms)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        QThread::msleep(5);
    }
    return true;
}

std::int64_t Polaczenie_Sturno(admin_tool::Wykonawca_Operacji& operacje)
{
    std::int64_t id = -1;
    operacje.Wykonaj([&](db::Transaction& tr, admin_tool::Postep_Operacji&) {
        auto w = tr.query("select CURRENT_CONNECTION from RDB$DATABASE");
        w.next();
        id = w[0].integer();
        w.close();
    });
    return id;
}

void Sturno_Wbudowany::SetUp()
{
    Utworz_Administratorow();
    folder = fresh_folder("sturno");
    fs::create_directories(folder / "MOXO_INTER");
    plik_bazy = folder / "MOXO_INTER" / "Bazamoxo.adb";
    fs::copy_file(schema_database_file(), plik_bazy);
    druga = db::Database::attach(file_params(plik_bazy));
}

void Sturno_Wbudowany::TearDown()
{
    // druga is still null when SetUp threw before attaching.
    if (druga)
        druga->detach();
}

std::unique_ptr<admin_tool::TMainDm> Sturno_Wbudowany::Uruchom(const std::string& login, const std::string& haslo,
                                                               admin_tool::Wynik_Startu oczekiwany)
{
    // The answers are scripted first because nobody is there to fill in the login once the start
    // runs.
    skrypt.Zaloguj(login, haslo);
    auto dm = std::make_unique<admin_tool::TMainDm>(folder);
    EXPECT_EQ(dm->DataModuleCreate(), oczekiwany) << "login " << login;
    return dm;
}

std::int64_t Sturno_Wbudowany::Inne_Polaczenia()
{
    return Liczba_Z(*druga, "select count(*) from MON$ATTACHMENTS where MON$ATTACHMENT_ID <> CURRENT_CONNECTION "
                            "and MON$SYSTEM_FLAG = 0");
}

}  // namespace tests
