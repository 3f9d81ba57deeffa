// Embedded services (backup, restore, validation, statistics, version) and user accounts.
#include "test_support.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>

using namespace platform::db;

namespace {

// Exercises backup, restore, validation and statistics without a server, then user accounts,
// quoting rules and the prepared engine folder. The services test follows one file through its
// life, and its order matters: offline validation needs the file detached, the restores need the
// backup, and the backup is cut short only after the good restores. The account test rereads the
// user list after each change. The helpers here reduce a query to one number and search the lines
// a service returns.
std::int64_t single_integer(Database& db, const std::string& sql)
{
    Transaction tr(db);
    auto c = tr.query(sql);
    // The result of next() is not looked at, so the query must yield a row. A count and a select
    // from the one-row RDB$DATABASE both do.
    c.next();
    return c[0].integer();
}

bool any_line_contains(const std::vector<std::string>& lines, const std::string& text)
{
    return std::any_of(lines.begin(), lines.end(), [&](const std::string& l) { return l.find(text) != std::string::npos; });
}

TEST(EmbeddedServices, BackupRestoreValidateAndStatistics)
{
    std::filesystem::path file;
    auto db = tests::blank_database(&file);
    // The generator is set to 41 while the table has 2 rows, so the restored copy must carry over
    // the generator's own value; it can't be mistaken for the row count.
    run_script(*db, R"(
create table FJ_ZPLK (KONTO char(25) not null primary key, NAZWA char(60));
create generator NUM_OPER;
insert into FJ_ZPLK values ('130', 'Rachunek bieżący');
insert into FJ_ZPLK values ('201', 'Rozrachunki z odbiorcami');
set generator NUM_OPER to 41;
)");
    // With no server address the services work on the file in this process.
    Services services({});

    // Offline validation refuses a file that is in use: never a clean result.
    EXPECT_THROW(services.validate_offline(file.string()), DbError);
    // Gives up the file, so the same validation that was refused above can now run. An empty list
    // means that it had nothing to report.
    db->detach();
    EXPECT_TRUE(services.validate_offline(file.string()).empty());

    const auto backup = file.parent_path() / "bazamoxo.abk";
    const auto restored = file.parent_path() / "restored.fdb";
    std::vector<std::string> verbose;
    // The callback gets the progress lines one at a time.
    services.backup(file.string(), backup.string(), [&](const std::string& l) { verbose.push_back(l); });
    EXPECT_FALSE(verbose.empty());
    services.restore(backup.string(), restored.string());
    EXPECT_THROW(services.restore(backup.string(), restored.string()), DbError);  // creating only
    // The target exists since the first restore, so overwriting it has to be asked for.
    services.restore(backup.string(), restored.string(), /*replace=*/true);

    auto copy = Database::attach(tests::file_params(restored));
    EXPECT_EQ(single_integer(*copy, "select count(*) from FJ_ZPLK"), 2);
    // A step of 0 reads the generator without moving it.
    EXPECT_EQ(single_integer(*copy, "select gen_id(NUM_OPER, 0) from RDB$DATABASE"), 41);
    copy->detach();

    // A backup cut short restores only part of the data, and the service manager reports no
    // error for it: the restore must fail all the same.
    std::filesystem::resize_file(backup, std::filesystem::file_size(backup) / 2);
    // The target name is new, so the refusal can't come from a file that already exists.
    EXPECT_THROW(services.restore(backup.string(), (file.parent_path() / "polowa.fdb").string()), DbError);

    EXPECT_TRUE(any_line_contains(services.statistics(file.string()), "FJ_ZPLK"));
    // Tests the start of the text, so the build number after 3.0 is free to differ.
    EXPECT_EQ(services.server_version().rfind("LI-V3.0", 0), 0u) << services.server_version();
}

TEST(Users, QuotedValuesSurviveCreateListAlterDrop)
{
    auto db = tests::blank_database();
    UserAccount u;
    // The name is used as an identifier, where its mixed case must survive, while the password is
    // a literal, where the apostrophe has to be doubled. Each value here tests one of the two ways
    // of quoting.
    u.name = "O'Brien";
    u.password = "a'b";
    u.first_name = "Seán";
    u.last_name = "O'Brien";
    u.tags = {{"POZIOM", "1"}};
    create_user(*db, u);

    // Reads the list anew at each call and returns a copy of the account, or an empty optional
    // when it is not there.
    auto find = [&] {
        for (auto& x : list_users(*db))
            if (x.name == "O'Brien")
                return std::optional<UserAccount>(x);
        return std::optional<UserAccount>();
    };
    auto listed = find();
    ASSERT_TRUE(listed);
    EXPECT_EQ(listed->first_name, "Seán");
    EXPECT_EQ(listed->last_name, "O'Brien");
    ASSERT_EQ(listed->tags.size(), 1u);
    EXPECT_EQ(listed->tags[0], (std::pair<std::string, std::string>{"POZIOM", "1"}));

    // Names the account and carries just the new surname and tag. The password and first name stay
    // empty here, and what becomes of them is not checked.
    UserAccount change;
    change.name = "O'Brien";
    change.last_name = "Nowak";
    change.tags = {{"POZIOM", "0"}};
    alter_user(*db, change);
    listed = find();
    ASSERT_TRUE(listed);
    EXPECT_EQ(listed->last_name, "Nowak");
    EXPECT_EQ(listed->tags.at(0).second, "0");

    drop_user(*db, "O'Brien");
    EXPECT_FALSE(find());
}

TEST(Environment, CallsBeforePreparationAndQuotingRules)
{
    // A quote inside a name or a literal is doubled: O"B becomes "O""B", and a'b becomes 'a''b'.
    EXPECT_EQ(quote_identifier("O\"B"), "\"O\"\"B\"");
    EXPECT_EQ(quote_literal("a'b"), "'a''b'");
    EXPECT_TRUE(is_server_name("127.0.0.1/3051:/tmp/x.fdb"));
    EXPECT_TRUE(is_server_name("serwer:/dane/Bazamoxo.adb"));
    EXPECT_FALSE(is_server_name("/tmp/x.fdb"));
    // A single letter before the colon is a drive and not a host, unlike "serwer:" above.
    EXPECT_FALSE(is_server_name("C:\\MOXO_INTER\\Bazamoxo.adb"));
    EXPECT_TRUE(firebird_prepared());
    const auto root = tests::program_folder() / "firebird";
    EXPECT_TRUE(std::filesystem::exists(root / "security3.fdb"));
    EXPECT_TRUE(std::filesystem::is_directory(root / "lock"));
    std::ifstream conf(root / "firebird.conf");
    // The extra parentheses keep this line from being read as the declaration of a function.
    std::string text((std::istreambuf_iterator<char>(conf)), std::istreambuf_iterator<char>());
    EXPECT_NE(text.find("ServerMode = SuperClassic"), std::string::npos);
    EXPECT_NE(text.find("SecurityDatabase = " + (root / "security3.fdb").string()), std::string::npos);
    // read_symlink gives the stored target without following it, so each link must name the engine
    // folder's entry by exactly this path.
    for (const char* link : {"intl", "plugins", "firebird.msg"})
        EXPECT_EQ(std::filesystem::read_symlink(root / link), engine_folder() / link) << link;
    // The lock folder lies under the program's own folder, and processes can share an embedded
    // file just when they use the same one.
    EXPECT_EQ(std::string(std::getenv("FIREBIRD_LOCK")), (root / "lock").string());
}

}  // namespace
