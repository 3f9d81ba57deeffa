// Outside programs: only an absolute path to an executable file starts, the arguments and the
// working folder reach the program unchanged, and a waiting start keeps the event loop running.
#include "platform/os/outside_program.h"

#include "recording_program.h"
#include "test_support.h"

#include <QTimer>

#include <gtest/gtest.h>

namespace fs = std::filesystem;
using namespace platform::os;

TEST(OutsideProgram, RefusesEveryPathThatIsNotAnAbsoluteExecutableFile)
{
    const fs::path folder = tests::fresh_folder("prog");
    tests::Program_Nagrywajacy p(folder / "p");
    std::ofstream(folder / "plain.txt") << "x";
    const struct {
        fs::path path;
        bool startable;
    } cases[] = {
        {p.skrypt, true},
        {fs::path(), false},
        {"nagrywa.sh", false},                // relative: never looked for in the working folder
        {fs::path("p") / "nagrywa.sh", false},
        {folder / "missing.sh", false},
        {folder / "plain.txt", false},        // not executable
        {folder, false},                      // a folder
    };
    const fs::path before = fs::current_path();
    fs::current_path(folder / "p");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path.string());
        EXPECT_EQ(is_startable_program(c.path), c.startable);
        if (!c.startable) {
            EXPECT_FALSE(start_program(c.path));
            EXPECT_FALSE(run_program(c.path, {}, {}).has_value());
        }
    }
    fs::current_path(before);
    EXPECT_FALSE(p.Zapisal());
}

TEST(OutsideProgram, DetachedStartReturnsWhileTheProgramRuns)
{
    tests::Program_Nagrywajacy p(tests::fresh_folder("prog"));
    p.Ustaw_Flage();
    ASSERT_TRUE(start_program(p.skrypt));
    ASSERT_TRUE(tests::Program_Nagrywajacy::Czekaj([&] { return p.Zapisal(); }));
    EXPECT_FALSE(p.Skonczyl());
    EXPECT_EQ(p.Zapis().front(), "0");
    p.Zdejmij_Flage();
    EXPECT_TRUE(tests::Program_Nagrywajacy::Czekaj([&] { return p.Skonczyl(); }));
}

TEST(OutsideProgram, WaitingStartPassesArgumentsAndFolderAndKeepsTheEventLoopRunning)
{
    const fs::path folder = tests::fresh_folder("prog");
    tests::Program_Nagrywajacy p(folder / "p");
    const fs::path roboczy = folder / "roboczy folder";
    fs::create_directories(roboczy);
    p.Ustaw_Flage();

    int ticks = 0;
    QTimer timer;
    QObject::connect(&timer, &QTimer::timeout, [&] {
        // The program waits for the flag; only a running event loop takes it away.
        if (++ticks == 5)
            p.Zdejmij_Flage();
    });
    timer.start(10);
    const std::vector<std::string> args = {"z blankiem i \"cudzysłowem\"", "$HOME;*"};
    const auto wynik = run_program(p.skrypt, args, roboczy);
    timer.stop();

    ASSERT_TRUE(wynik.has_value());
    EXPECT_GE(ticks, 5);
    EXPECT_EQ(wynik->exit_code, 7);
    EXPECT_EQ(wynik->lines, (std::vector<std::string>{"line one", "line two"}));
    EXPECT_EQ(p.Zapis(), (std::vector<std::string>{"2", roboczy.string(), args[0], args[1]}));
}
