// Where the program folder is, and what happens when it cannot be made.
#include "platform/os/program_folder.h"
#include "test_support.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <optional>

namespace fs = std::filesystem;

namespace {

// Sets an environment variable for the scope of one case and restores it afterwards.
class EnvOverride {
public:
    // A nullopt removes the variable, while an empty string sets it to empty; the cases below need
    // both. The constructor does not reset the program folder, so the caller does that once its
    // overrides stand.
    EnvOverride(const char* name, std::optional<std::string> value) : name_(name)
    {
        // The old value is copied before setenv or unsetenv runs, because the pointer from getenv
        // may not outlive a change to the environment.
        if (const char* old = std::getenv(name))
            old_ = old;
        if (value)
            ::setenv(name, value->c_str(), 1);
        else
            ::unsetenv(name);
    }
    ~EnvOverride()
    {
        // An empty old_ means the variable was not set before, so it is removed again, not left as
        // an empty string.
        if (old_)
            ::setenv(name_, old_->c_str(), 1);
        else
            ::unsetenv(name_);
        // The reset comes after the variable is restored, so a folder chosen under the override is
        // not kept for the next test.
        platform::os::reset_program_folder();
    }

private:
    // Only the pointer is kept, so the name must outlive the object; the callers pass string
    // literals.
    const char* name_;
    std::optional<std::string> old_;
};

TEST(ProgramFolder, ChosenFromMoxuHomeOrHome)
{
    const fs::path base = tests::fresh_folder("program-folder");
    const fs::path file = base / "plik";
    std::ofstream(file) << "x";

    struct Case {
        const char* name;
        std::optional<std::string> moxu_home;
        fs::path expected;  // empty: refused
    };
    const Case cases[] = {
        {"unset uses HOME", std::nullopt, base / "home" / ".local" / "share" / "moxu"},
        {"empty is unset", std::string(), base / "home" / ".local" / "share" / "moxu"},
        {"Polish letters and a blank", (base / "ą b").string(), base / "ą b"},
        {"a file is refused", file.string(), fs::path()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EnvOverride home("HOME", (base / "home").string());
        EnvOverride moxu("MOXU_HOME", c.moxu_home);
        platform::os::reset_program_folder();
        if (c.expected.empty()) {
            try {
                platform::os::program_folder();
                // FAIL returns from the whole test, yet the destructors of both overrides still
                // run and restore the environment.
                FAIL() << "a file was taken as the program folder";
            } catch (const platform::os::ProgramFolderError& e) {
                EXPECT_NE(std::string(e.what()).find(file.string()), std::string::npos) << e.what();
            }
            continue;
        }
        EXPECT_EQ(platform::os::program_folder(), c.expected);
        EXPECT_TRUE(fs::is_directory(c.expected));
        // The mask drops any bits beyond the permission bits; what is left must be exactly 0700,
        // the owner's rights and nobody else's.
        EXPECT_EQ(fs::status(c.expected).permissions() & fs::perms::all, fs::perms::owner_all);
    }
}

TEST(ProgramFolder, RelativeMoxuHomeIsTakenAgainstTheWorkingFolder)
{
    const fs::path base = tests::fresh_folder("relative");
    const fs::path old_cwd = fs::current_path();
    fs::current_path(base);
    {
        // The inner block ends the override before the working folder is put back.
        EnvOverride moxu("MOXU_HOME", std::string("dane/moxu"));
        platform::os::reset_program_folder();
        EXPECT_EQ(platform::os::program_folder(), base / "dane" / "moxu");
    }
    fs::current_path(old_cwd);
}

}  // namespace
