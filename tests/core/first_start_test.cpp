// The first start of `moxu` (issue W1-1, Part 1.102 "First start"), table-driven over three starts,
// and the stand-in window.
#include "core/first_start.h"
#include "core/stand_in_window.h"
#include "platform/os/program_folder.h"
#include "test_support.h"

#include <gtest/gtest.h>

#include <QDate>
#include <QLabel>

#include <cstdlib>
#include <fstream>
#include <functional>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

std::string read_file(const fs::path& file)
{
    // Binary mode keeps the bytes as they are, so callers can compare the result with what they
    // wrote. A file that can't be opened gives an empty string, not an error.
    std::ifstream in(file, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Sets MOXU_HOME for the scope of a test and puts back the process's own program folder and
// Firebird environment afterwards (the test main prepared them).
class MoxuHomeScope {
public:
    explicit MoxuHomeScope(const fs::path& home)
    {
        // Copied into a std::string before setenv runs, because setenv may invalidate the pointer
        // that getenv returned.
        if (const char* old = std::getenv("MOXU_HOME"))
            old_ = old;
        ::setenv("MOXU_HOME", home.c_str(), 1);
        platform::os::reset_program_folder();
    }
    ~MoxuHomeScope()
    {
        if (old_)
            ::setenv("MOXU_HOME", old_->c_str(), 1);
        else
            ::unsetenv("MOXU_HOME");
        // The variable has to be back in place before the reset, and Firebird is prepared last,
        // for the test program's own folder.
        platform::os::reset_program_folder();
        platform::db::prepare_firebird(tests::program_folder());
    }

private:
    // Empty when MOXU_HOME was not set at all, which the destructor restores with unsetenv; a
    // variable set to "" is kept as a value.
    std::optional<std::string> old_;
};

// One row of the table. A row fills in only the callback for its expected outcome and leaves the
// other nullptr; the ASSERTs on `succeeds` in the loop return before an empty one could be called.
struct StartCase {
    std::string name;
    // Runs while MOXU_HOME still has its earlier value, so it must work on the path it is given.
    std::function<void(const fs::path& home)> before;  // prepares the folder
    bool succeeds;
    bool creates;
    std::function<void(const fs::path& home, core::FirstStart& start)> after_success;
    std::function<void(const fs::path& home, const std::string& error)> after_failure;
};

const std::string marker_account = "201-ąę";

// Checks the `firebird` folder under the program folder: its own configuration, security database
// and lock folder, with the rest linked to the engine's folder.
void expect_private_root(const fs::path& home)
{
    const fs::path root = home / "firebird";
    EXPECT_NE(read_file(root / "firebird.conf").find("ServerMode = SuperClassic"), std::string::npos);
    for (const char* name : {"intl", "plugins", "UDF", "firebird.msg", "plugins.conf", "fbtrace.conf"}) {
        const fs::path target = platform::db::engine_folder() / name;
        // An entry that this engine folder lacks needs no link, so it is skipped.
        if (!fs::exists(target))
            continue;
        EXPECT_TRUE(fs::is_symlink(root / name)) << name;
        // Compares the stored link text, so a relative link to the same place would fail.
        EXPECT_EQ(fs::read_symlink(root / name), target) << name;
    }
    EXPECT_TRUE(fs::is_regular_file(root / "security3.fdb"));
    EXPECT_TRUE(fs::is_directory(root / "lock"));
}

// The order of the rows matters: the second start opens the database that the first one made and
// changed.
TEST(FirstStart, ThreeStarts)
{
    // The year is held as two digits, so 2026 gives 26.
    const int this_year = QDate::currentDate().year() % 100;
    const fs::path base = tests::fresh_folder("start");
    // A program folder that does not exist yet, with a space and Polish letters.
    const fs::path home = base / "dom ą b" / "moxu";
    const fs::path text_home = base / "tekst";
    const std::string text = "To nie jest baza danych.\nZażółć gęślą jaźń\n";

    const std::vector<StartCase> cases = {
        {"fresh MOXU_HOME", [](const fs::path& h) { ASSERT_FALSE(fs::exists(h)); }, true, true,
         [&](const fs::path& h, core::FirstStart& s) {
             EXPECT_TRUE(fs::is_directory(h));
             expect_private_root(h);
             EXPECT_TRUE(fs::is_regular_file(h / "MOXO_INTER" / "Bazamoxo.adb"));
             EXPECT_EQ(s.rok, this_year);
             // A row written now must survive the next start.
             platform::db::Transaction tr(*s.database);
             tr.execute("insert into FJ_ZPLK (KONTO, NAZWA) values (?, ?)", {marker_account, "Rachunek bieżący"});
             // Last year's number marks this database: with 26 as the current year it stores 25,
             // while a newly made database would show 26 again.
             tr.execute("update FJ_BAZA set ROK = ? where LP = 1", {this_year - 1});
             tr.commit();
         },
         nullptr},
        {"same folder again", [](const fs::path& h) { ASSERT_TRUE(fs::exists(h / "MOXO_INTER" / "Bazamoxo.adb")); },
         true, false,
         [&](const fs::path& h, core::FirstStart& s) {
             EXPECT_EQ(s.rok, this_year - 1) << "the database was made again";
             platform::db::Transaction tr(*s.database);
             auto rows = tr.query("select NAZWA from FJ_ZPLK where KONTO = ?", {marker_account});
             ASSERT_TRUE(rows.next()) << "the row written before did not survive";
             std::string name = rows[0].text();
             // Cuts trailing spaces before comparing. For an all-blank value find_last_not_of
             // gives npos, and npos + 1 is 0, so everything is erased.
             name.erase(name.find_last_not_of(' ') + 1);
             EXPECT_EQ(name, "Rachunek bieżący");
         },
         nullptr},
        {"a text file at the database path",
         [&](const fs::path& h) {
             fs::create_directories(h / "MOXO_INTER");
             // The temporary stream is closed at the end of this statement, so the text is on disk
             // before the start reads it.
             std::ofstream(h / "MOXO_INTER" / "Bazamoxo.adb", std::ios::binary) << text;
         },
         false, false, nullptr,
         [&](const fs::path& h, const std::string& error) {
             const fs::path file = h / "MOXO_INTER" / "Bazamoxo.adb";
             EXPECT_NE(error.find(file.string()), std::string::npos) << error;
             EXPECT_NE(error.find("nie jest bazą danych"), std::string::npos) << error;
             EXPECT_EQ(read_file(file), text) << "the file was changed";
         }},
        {"a file where the database folder belongs",
         [&](const fs::path& h) {
             fs::create_directories(h);
             std::ofstream(h / "MOXO_INTER", std::ios::binary) << text;
         },
         false, false, nullptr,
         [&](const fs::path& h, const std::string& error) {
             EXPECT_NE(error.find((h / "MOXO_INTER").string()), std::string::npos) << error;
             EXPECT_EQ(read_file(h / "MOXO_INTER"), text);
         }},
    };
    // Matched to `cases` by index, so both lists must keep the same length and order. The first
    // two rows share `home` on purpose.
    const std::vector<fs::path> homes = {home, home, text_home, base / "folder"};

    for (size_t i = 0; i < cases.size(); ++i) {
        const auto& c = cases[i];
        const fs::path& h = homes[i];
        SCOPED_TRACE(c.name);
        c.before(h);
        // Declared outside the try block, so the environment is put back after `start` is gone,
        // also when an ASSERT leaves the test early.
        MoxuHomeScope scope(h);
        try {
            core::FirstStart start = core::first_start();
            ASSERT_TRUE(c.succeeds) << "the start went on";
            EXPECT_EQ(start.program_folder, h);
            EXPECT_EQ(start.database_path, h / "MOXO_INTER" / "Bazamoxo.adb");
            EXPECT_EQ(start.created, c.creates);
            ASSERT_TRUE(start.database && start.database->attached());
            c.after_success(h, start);
            // Detached while MOXU_HOME still points to this case's folder, and before the next row
            // may open the same file.
            start.database->detach();
        } catch (const core::FirstStartError& e) {
            ASSERT_FALSE(c.succeeds) << e.what();
            c.after_failure(h, e.what());
        }
    }
}

TEST(FirstStart, StandInDatabasePath)
{
    EXPECT_EQ(core::stand_in_database_path("/x/moxu"), fs::path("/x/moxu/MOXO_INTER/Bazamoxo.adb"));
}

TEST(StandInWindow, ShowsCaptionPathAndYear)
{
    struct Row {
        int rok;
        const char* year;
    };
    // 5 shows that a one-digit year is padded: it must read 2005, not 205.
    for (const Row& row : {Row{26, "Rok 2026"}, Row{5, "Rok 2005"}}) {
        core::StandInWindow window("/dom/ą b/MOXO_INTER/Bazamoxo.adb", row.rok);
        EXPECT_EQ(window.windowTitle(), "MOXU");
        // findChild looks up by Qt object name and gives null when there is no match, so both
        // labels are checked before use.
        auto* path = window.findChild<QLabel*>("database_path");
        auto* year = window.findChild<QLabel*>("year");
        ASSERT_TRUE(path && year);
        EXPECT_EQ(path->text(), QString("/dom/ą b/MOXO_INTER/Bazamoxo.adb"));
        EXPECT_EQ(year->text(), QString(row.year));
    }
}

}  // namespace
