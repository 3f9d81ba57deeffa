// Database events reach the UI thread with the number of committed posts since the last delivery.
#include "platform/db/event_listener.h"
#include "test_support.h"
#include "wait.h"

#include <QThread>
#include <gtest/gtest.h>

using namespace platform::db;

namespace {

struct Delivery {
    QString name;
    int count;
    bool on_ui_thread;
};

// Two attachments to one database file: a listens while b inserts, so the events come from another
// connection. The trigger posts one event for each inserted row.
class EventsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        a = tests::blank_database(&file);
        // The terminator is changed to ^ while the trigger is defined, because its body contains a
        // semicolon.
        run_script(*a, R"(
create table KOMUN_R (LP integer, KONTO char(100), NAZWA char(200));
set term ^ ;
create trigger KOMUN_R_AI for KOMUN_R after insert as begin post_event 'KOMUNIKAT'; end^
set term ; ^
)");
        b = Database::attach(tests::file_params(file));
    }

    // Call it before the inserts a test wants to see. The lambda has no receiver object, so it
    // runs in the thread that emits the signal, and that is the thread it records.
    void listen()
    {
        listener = std::make_unique<EventListener>(*a, std::vector<std::string>{"KOMUNIKAT"});
        QObject::connect(listener.get(), &EventListener::event_received, [this](const QString& n, int c) {
            deliveries.push_back({n, c, QThread::currentThread() == qApp->thread()});
        });
        // Let the initial delivery (the counts as they stand) pass.
        tests::wait_until([] { return false; }, 300);
    }

    void insert(Transaction& tr, int lp)
    {
        tr.execute("insert into KOMUN_R (LP, KONTO, NAZWA) values (?, ?, ?)",
                   {lp, "Jan Nowak", "Proszę wyjść z programu księgowego !!!"});
    }

    std::filesystem::path file;
    std::unique_ptr<Database> a, b;
    // Declared after the databases and therefore destroyed before them.
    std::unique_ptr<EventListener> listener;
    std::vector<Delivery> deliveries;
};

TEST_F(EventsTest, CommittedMessageArrivesOnTheUiThread)
{
    listen();
    Transaction tr(*b);
    insert(tr, 1);
    tr.commit();
    ASSERT_TRUE(tests::wait_until([&] { return !deliveries.empty(); }));
    EXPECT_EQ(deliveries[0].name, "KOMUNIKAT");
    EXPECT_EQ(deliveries[0].count, 1);
    EXPECT_TRUE(deliveries[0].on_ui_thread);
    // Started after the event has arrived, so the transaction sees the row whose commit caused it.
    Transaction read(*a);
    auto newest = read.query("select first 1 NAZWA from KOMUN_R order by LP desc");
    ASSERT_TRUE(newest.next());
    EXPECT_EQ(QString::fromStdString(newest[0].text()).trimmed(), "Proszę wyjść z programu księgowego !!!");
}

TEST_F(EventsTest, RolledBackPostsCountNothingAndOneTransactionIsOneDelivery)
{
    listen();
    {
        // Comes first, so a post wrongly kept from it would raise the next count to 2.
        Transaction tr(*b);
        insert(tr, 1);
        tr.rollback();
    }
    {
        Transaction tr(*b);
        insert(tr, 2);
        tr.commit();
    }
    ASSERT_TRUE(tests::wait_until([&] { return !deliveries.empty(); }));
    // The condition is never true, so this waits the full time and gives a second delivery the
    // chance to show up.
    tests::wait_until([] { return false; }, 300);
    ASSERT_EQ(deliveries.size(), 1u);
    EXPECT_EQ(deliveries[0].count, 1);

    deliveries.clear();
    {
        Transaction tr(*b);
        insert(tr, 3);
        insert(tr, 4);
        tr.commit();
    }
    ASSERT_TRUE(tests::wait_until([&] { return !deliveries.empty(); }));
    tests::wait_until([] { return false; }, 300);
    ASSERT_EQ(deliveries.size(), 1u);
    // Two inserts under one commit come as one delivery with a count of 2.
    EXPECT_EQ(deliveries[0].count, 2);
}

TEST_F(EventsTest, DestroyingOrDetachingWhileEventsAreQueuedIsSafe)
{
    listen();
    for (int i = 0; i < 20; ++i) {
        Transaction tr(*b);
        insert(tr, i);
        tr.commit();
    }
    listener.reset();  // deliveries may still be posted to the UI thread
    // Taken right after the listener is destroyed, before the wait gives queued deliveries a
    // chance to run.
    const std::size_t po_usunieciu = deliveries.size();
    tests::wait_until([] { return false; }, 200);
    // A destroyed listener delivers nothing more, whatever was queued.
    EXPECT_EQ(deliveries.size(), po_usunieciu);

    listen();
    deliveries.clear();
    for (int i = 0; i < 20; ++i) {
        Transaction tr(*b);
        insert(tr, 100 + i);
        tr.commit();
    }
    ASSERT_TRUE(tests::wait_until([&] { return !deliveries.empty(); }));
    a->detach();  // cancels the listener before the attachment goes
    EXPECT_FALSE(a->attached());
    tests::wait_until([] { return false; }, 200);
    // Counted after a pause, so the insert that follows is the only thing that could still raise
    // it.
    const std::size_t po_odlaczeniu = deliveries.size();
    {
        Transaction tr(*b);
        insert(tr, 200);
        tr.commit();
    }
    tests::wait_until([] { return false; }, 300);
    EXPECT_EQ(deliveries.size(), po_odlaczeniu);  // nothing after the detach
    int dostarczone = 0;
    for (const Delivery& d : deliveries) {
        EXPECT_TRUE(d.on_ui_thread);
        dostarczone += d.count;
    }
    // At most the 20 posts of this round: the detach may come before the last of them are
    // delivered, and those of the first round must not be counted again.
    EXPECT_LE(dostarczone, 20);
    // Here the listener goes after its database was detached, the reverse of the first half.
    listener.reset();
    // Every committed row stays, the events were only notices.
    Transaction tr(*b);
    auto c = tr.query("select count(*) from KOMUN_R");
    ASSERT_TRUE(c.next());
    // 20 rows from the first round, 20 from the second and the one inserted after the detach.
    EXPECT_EQ(c[0].integer(), 41);
}

}  // namespace
