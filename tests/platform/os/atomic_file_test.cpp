// A file is written whole or not at all: the target holds the old bytes or the new ones, never a
// part, no temporary file stays behind, and every failure is reported.
#include "platform/os/atomic_file.h"
#include "test_support.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <system_error>

namespace fs = std::filesystem;
using platform::os::AtomicFile;

namespace {

std::string Read(const fs::path& p)
{
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

std::size_t Entries(const fs::path& folder)
{
    return std::size_t(std::distance(fs::directory_iterator(folder), fs::directory_iterator()));
}

}  // namespace

TEST(AtomicFile, WholeOrNotAtAll)
{
    struct Case {
        const char* name;
        bool existing;       // the target holds "old" first
        bool commit;         // false: the writer is dropped before commit
        bool keep_existing;  // commit(true)
        const char* after;   // the target's bytes afterwards ("" : no target)
        bool committed;
    };
    const Case cases[] = {
        {"new file", false, true, false, "new bytes", true},
        {"replaces", true, true, false, "new bytes", true},
        {"dropped before commit", true, false, false, "old", false},
        {"dropped, no target", false, false, false, "", false},
        {"keep existing", true, true, true, "old", false},
        {"keep existing, none there", false, true, true, "new bytes", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path folder = tests::fresh_folder("atomic");
        const fs::path target = folder / "firebird.conf";
        if (c.existing)
            std::ofstream(target, std::ios::binary) << "old";
        bool committed = false;
        {
            AtomicFile f(target);
            EXPECT_EQ(f.temporary().parent_path(), folder);
            f.write("new ");
            f.write("bytes");
            if (c.commit)
                committed = f.commit(c.keep_existing);
        }
        EXPECT_EQ(committed, c.committed);
        EXPECT_EQ(fs::exists(target) ? Read(target) : std::string(), c.after);
        EXPECT_EQ(Entries(folder), fs::exists(target) ? 1u : 0u) << "a temporary file stayed";
    }
}

TEST(AtomicFile, TwoWritersNeverShareATemporaryFile)
{
    const fs::path target = tests::fresh_folder("atomic") / "a.xml";
    AtomicFile a(target), b(target);
    EXPECT_NE(a.temporary(), b.temporary());
    a.write("first");
    b.write("second");
    EXPECT_TRUE(a.commit());
    EXPECT_TRUE(b.commit());
    EXPECT_EQ(Read(target), "second");
}

TEST(AtomicFile, FailuresAreReported)
{
    const fs::path folder = tests::fresh_folder("atomic");
    fs::permissions(folder, fs::perms::owner_read | fs::perms::owner_exec);
    try {
        tests::without_dac_override([&] { AtomicFile f(folder / "x.conf"); });
        ADD_FAILURE() << "no error in a read-only folder";
    } catch (const std::system_error& e) {
        EXPECT_EQ(e.code().value(), EACCES);
        EXPECT_NE(std::string(e.what()).find("x.conf"), std::string::npos) << e.what();
    }
    fs::permissions(folder, fs::perms::owner_all);
    EXPECT_THROW(AtomicFile(folder / "missing" / "x.conf"), std::system_error);
}

TEST(AtomicFile, GroupOfFilesAllOrNone)
{
    // Three files, two of them there before; a failure injected at each step (writing each
    // temporary file, renaming each) leaves all three as they were and no temporary file.
    for (std::size_t step = 1; step <= 6; ++step) {
        SCOPED_TRACE(step);
        const fs::path folder = tests::fresh_folder("group");
        std::ofstream(folder / "a.txt", std::ios::binary) << "old a";
        std::ofstream(folder / "c.txt", std::ios::binary) << "old c";
        platform::os::fail_group_step_for_tests(step);
        try {
            platform::os::write_files_atomically(
                {{folder / "a.txt", "new a"}, {folder / "b.txt", "new b"}, {folder / "c.txt", "new c"}});
            ADD_FAILURE() << "no failure";
        } catch (const platform::os::FileError& e) {
            EXPECT_EQ(e.code().value(), EIO);
            const char* names[] = {"a.txt", "b.txt", "c.txt"};
            EXPECT_EQ(e.file(), folder / names[(step - 1) % 3]);
        }
        EXPECT_EQ(Read(folder / "a.txt"), "old a");
        EXPECT_FALSE(fs::exists(folder / "b.txt"));
        EXPECT_EQ(Read(folder / "c.txt"), "old c");
        EXPECT_EQ(Entries(folder), 2u) << "a temporary file stayed";
    }

    // A folder where a file should be is found before any rename.
    const fs::path folder = tests::fresh_folder("group");
    std::ofstream(folder / "a.txt", std::ios::binary) << "old a";
    fs::create_directory(folder / "b.txt");
    try {
        platform::os::write_files_atomically({{folder / "a.txt", "new a"}, {folder / "b.txt", "new b"}});
        ADD_FAILURE() << "no failure";
    } catch (const platform::os::FileError& e) {
        EXPECT_EQ(e.code().value(), EISDIR);
        EXPECT_EQ(e.file(), folder / "b.txt");
    }
    EXPECT_EQ(Read(folder / "a.txt"), "old a");
    EXPECT_EQ(Entries(folder), 2u);

    // And the group in place.
    fs::remove(folder / "b.txt");
    platform::os::write_files_atomically({{folder / "a.txt", "new a"}, {folder / "b.txt", "new b"}});
    EXPECT_EQ(Read(folder / "a.txt"), "new a");
    EXPECT_EQ(Read(folder / "b.txt"), "new b");
    EXPECT_EQ(Entries(folder), 2u);
}
