// Test main shared by every test program: its own program folder (and so its own Firebird lock
// folder), the private Firebird root prepared before any database call, the offscreen Qt platform.
#include "platform/db/db.h"
#include "platform/os/program_folder.h"
#include "layout_guard.h"
#include "test_support.h"

#include <QApplication>
#include <QDialog>
#include <QMainWindow>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <iostream>

namespace {

// MOXU_LAYOUT_SURVEY=1 prints the layout guard's faults of every dialog and main window any test
// shows, with the test's name: a survey of the windows that no smoke test checks yet.
class Przeglad_Ukladu : public QObject {
public:
    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (e->type() == QEvent::Show)
            if (auto* w = qobject_cast<QWidget*>(o);
                w && w->isWindow() && (qobject_cast<QDialog*>(w) || qobject_cast<QMainWindow*>(w))) {
                const auto* t = ::testing::UnitTest::GetInstance()->current_test_info();
                for (const std::string& b : tests::Bledy_Ukladu(w))
                    std::cerr << "LAYOUT " << (t ? std::string(t->test_suite_name()) + "." + t->name() : "")
                              << " " << w->metaObject()->className() << " " << b << "\n";
            }
        return false;
    }
};

}  // namespace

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
        Przeglad_Ukladu przeglad;
        if (std::getenv("MOXU_LAYOUT_SURVEY"))
            app.installEventFilter(&przeglad);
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
