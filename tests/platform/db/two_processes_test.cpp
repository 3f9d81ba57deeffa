// Two programs on one embedded file: the same lock folder shares it, another is refused.
#include "platform/db/event_listener.h"
#include "platform/os/program_folder.h"
#include "test_support.h"
#include "wait.h"

#include <QProcess>
#include <gtest/gtest.h>

using namespace platform::db;

namespace {

TEST(TwoProcesses, OneEmbeddedFileIsSharedOnlyThroughOneLockFolder)
{
    std::filesystem::path file;
    auto db = tests::blank_database(&file);
    run_script(*db, R"(
create table KOMUN_R (KONTO char(100), NAZWA char(200));
set term ^ ;
create trigger KOMUN_R_AI for KOMUN_R after insert as begin post_event 'KOMUNIKAT'; end^
set term ; ^
insert into KOMUN_R values ('test', 'z testu');
)");
    const std::string own_folder = platform::os::program_folder().string();
    const std::string other_folder = tests::fresh_folder("other-program").string();

    // Same program folder while the test is attached: both attached, rows and events cross.
    EventListener listener(*db, {"KOMUNIKAT"});
    int delivered = 0;
    QObject::connect(&listener, &EventListener::event_received, [&](const QString&, int c) { delivered += c; });
    tests::wait_until([] { return false; }, 300);
    std::string out;
    ASSERT_EQ(tests::run_peer({own_folder, file.string(), "query", "select trim(KONTO) from KOMUN_R"}, &out), 0) << out;
    EXPECT_EQ(out, "test\n");
    ASSERT_EQ(tests::run_peer({own_folder, file.string(), "exec", "insert into KOMUN_R values ('peer', 'z drugiego')"}, &out), 0)
        << out;
    EXPECT_TRUE(tests::wait_until([&] { return delivered == 1; }));
    {
        Transaction tr(*db);
        auto c = tr.query("select count(*) from KOMUN_R where KONTO = 'peer'");
        ASSERT_TRUE(c.next());
        EXPECT_EQ(c[0].integer(), 1);
    }

    // Another program folder while the test is attached: refused, nothing opened.
    EXPECT_EQ(tests::run_peer({other_folder, file.string(), "query", "select 1 from RDB$DATABASE"}, &out), 3);
    EXPECT_NE(out.find("Baza danych jest otwarta przez program z innym folderem blokad (" + own_folder + "/firebird/lock) ... !!!"),
              std::string::npos)
        << out;

    // Another program folder once the test has detached: opens.
    listener.cancel();
    db->detach();
    EXPECT_EQ(tests::run_peer({other_folder, file.string(), "query", "select count(*) from KOMUN_R"}, &out), 0) << out;
    EXPECT_EQ(out, "2\n");
}

}  // namespace
