// The activity log writer: exact bytes of its lines, appending, and errors that reach the caller.
#include "core/activity_log.h"
#include "platform/os/os_user.h"
#include "test_support.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <system_error>
#include <unistd.h>

using core::TPlikRejestrowania;
namespace fs = std::filesystem;

namespace {

// Binary mode keeps CR LF and the Windows-1250 bytes exactly as they stand in the file.
std::string Bajty(const fs::path& plik)
{
    std::ifstream in(plik, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

QDateTime Chwila(int h, int m, int s)
{
    return QDateTime(QDate(2024, 3, 5), QTime(h, m, s));
}

// Fixes the name, the login and the clock, so that whole lines can be compared. The name ends in a
// space that the expected lines lack, which checks that it is trimmed. Each call builds a new
// writer, so appending is tested across writers.
TPlikRejestrowania Log_W(const fs::path& plik, QDateTime chwila)
{
    return TPlikRejestrowania(plik, [] { return std::string("Jan Nowak "); }, "jkowal", [chwila] { return chwila; });
}

}  // namespace

TEST(ActivityLog, FirstLineCreatesTheFileInWindows1250AndLaterLinesAppend)
{
    const fs::path plik = tests::fresh_folder("log") / "Log.txt";
    Log_W(plik, Chwila(9, 5, 7)).Dopisz("Usunięcie konta [130] w Wykazie Struktur");
    // The literal is split after \xEA because the "c" that follows is also a hexadecimal digit and
    // would be read as part of the escape.
    const std::string pierwsza =
        "2024-03-05 09:05:07  Usuni\xEA" "cie konta [130] w Wykazie Struktur (uzytkownik: jkowal --> Jan Nowak)\r\n";
    // 21 characters of date, time and spaces, 40 of text, 35 of user and 2 of line end make 98; in
    // UTF-8 the letter "ę" would make it 99.
    ASSERT_EQ(pierwsza.size(), 98u);
    EXPECT_EQ(Bajty(plik), pierwsza);

    Log_W(plik, Chwila(17, 30, 0)).Dopisz("Zamknięcie aplikacji");
    EXPECT_EQ(Bajty(plik), pierwsza + "2024-03-05 17:30:00  Zamkni\xEA" "cie aplikacji (uzytkownik: jkowal --> Jan Nowak)\r\n");
}

TEST(ActivityLog, MidnightLeavesTheTimeOut)
{
    const fs::path plik = tests::fresh_folder("log") / "Log.txt";
    Log_W(plik, Chwila(0, 0, 0)).Dopisz("Uruchomienie aplikacji");
    // The two spaces now follow the date directly.
    EXPECT_EQ(Bajty(plik), "2024-03-05  Uruchomienie aplikacji (uzytkownik: jkowal --> Jan Nowak)\r\n");
    // One second later the time is back.
    EXPECT_EQ(Log_W(plik, Chwila(0, 0, 1)).Linia("x").substr(0, 21), "2024-03-05 00:00:01  ");
}

TEST(ActivityLog, SystemUserIsTheLoginNameCutTo256Characters)
{
    // No line is written in this test, so the function giving the name can be left empty.
    const TPlikRejestrowania domyslny("Log.txt", {});
    EXPECT_EQ(domyslny.uzytkownik, platform::os::os_login_name());
    EXPECT_FALSE(domyslny.uzytkownik.empty());

    const std::string dluga(300, 'u');
    const TPlikRejestrowania log("Log.txt", {}, dluga);
    EXPECT_EQ(log.uzytkownik, std::string(256, 'u'));
    EXPECT_EQ(log.nazwaPliku, fs::path("Log.txt"));
}

TEST(ActivityLog, WriteErrorsReachTheCaller)
{
    const fs::path folder = tests::fresh_folder("log");
    std::ofstream(folder / "plik") << "x";
    fs::create_directory(folder / "katalog");
    // Three ways to fail: the parent is a file, the parent does not exist (the writer does not
    // create it), and the target itself is a folder.
    for (const fs::path& plik : {folder / "plik" / "Log.txt", folder / "brak" / "Log.txt", folder / "katalog"}) {
        SCOPED_TRACE(plik.string());
        EXPECT_THROW(Log_W(plik, Chwila(9, 5, 7)).Dopisz("Uruchomienie aplikacji"), std::system_error);
    }
}

TEST(ActivityLog, ReadOnlyFolderRaisesAnError)
{
    // Run without the capabilities that let root write anywhere, as CI runs as root.
    const fs::path folder = tests::fresh_folder("log");
    // The execute bit stays so that the folder can still be entered; what is refused is creating a
    // file in it.
    fs::permissions(folder, fs::perms::owner_read | fs::perms::owner_exec);
    EXPECT_THROW(tests::without_dac_override([&] { Log_W(folder / "Log.txt", Chwila(9, 5, 7)).Dopisz("Uruchomienie aplikacji"); }),
                 std::system_error);
    // The rights come back before the folder is examined, and so that it can be removed later.
    fs::permissions(folder, fs::perms::owner_all);
    EXPECT_FALSE(fs::exists(folder / "Log.txt"));
}
