// Test main shared by every test program: its own program folder (and so its own Firebird lock
// folder), the private Firebird root prepared before any database call, the offscreen Qt platform.
#include "platform/db/db.h"
#include "platform/os/program_folder.h"
#include "test_support.h"

#include <QApplication>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

int main(int argc, char** argv)
{
    ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
    char tmpl[] = "/tmp/moxu-test-XXXXXX";
    const char* made = ::mkdtemp(tmpl);
    if (!made) {
        std::perror("mkdtemp");
        return 2;
    }
    const std::filesystem::path home = made;
    ::setenv("MOXU_HOME", home.c_str(), 1);
    platform::os::reset_program_folder();
    int rc = 0;
    {
        QApplication app(argc, argv);
        ::testing::InitGoogleTest(&argc, argv);
        platform::db::prepare_firebird(platform::os::program_folder());
        rc = RUN_ALL_TESTS();
        tests::stop_own_server();
        platform::db::shutdown_firebird();
    }
    std::error_code ec;
    if (!std::getenv("MOXU_KEEP_TEST_FOLDER"))
        std::filesystem::remove_all(home, ec);
    return rc;
}
