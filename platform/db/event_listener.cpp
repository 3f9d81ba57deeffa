/*
 * Carries Firebird event counts from a client thread to a Qt signal on the listener's thread. The
 * constructor builds a parameter block and queues it; the client's callback copies the block it
 * gets back and posts it to ListenerState::deliver, which compares it with the block kept before,
 * queues again and then emits. A queued request fires once, so without the new queuing no further
 * event would arrive. Callback, delivery and cancel meet at the state's mutex, and once the
 * cancelled flag is set, later callbacks and deliveries do nothing.
 */
#include "platform/db/event_listener.h"

#include "platform/db/fb_internal.h"

#include <QMetaObject>
#include <QPointer>

#include <atomic>

using Firebird::ThrowStatusWrapper;

namespace platform::db {
namespace {

// Event parameter block: version 1, then per name its length, the name and a 4-byte count.
std::vector<unsigned char> event_block(const std::vector<std::string>& names)
{
    std::vector<unsigned char> block{1};
    for (const auto& n : names) {
        // The length takes one byte, which limits a name to 255 bytes. The name AB gives the block
        // 1, 2, 'A', 'B', 0, 0, 0, 0.
        block.push_back(static_cast<unsigned char>(n.size()));
        block.insert(block.end(), n.begin(), n.end());
        block.insert(block.end(), 4, 0);
    }
    return block;
}

std::vector<std::uint32_t> counts_of(const std::vector<unsigned char>& block)
{
    std::vector<std::uint32_t> counts;
    // Starts past the version byte. The block 1, 2, 'A', 'B', 5, 0, 0, 0 gives the count 5, low
    // byte first; a block cut short gives the counts that are complete.
    size_t p = 1;
    while (p < block.size()) {
        size_t len = block[p++];
        p += len;
        if (p + 4 > block.size())
            break;
        counts.push_back(std::uint32_t(block[p]) | std::uint32_t(block[p + 1]) << 8 | std::uint32_t(block[p + 2]) << 16 |
                         std::uint32_t(block[p + 3]) << 24);
        p += 4;
    }
    return counts;
}

}  // namespace

// Shared with the deliveries already posted, so it can outlive the listener until the last of them
// has run.
struct ListenerState : std::enable_shared_from_this<ListenerState> {
    std::mutex mutex;
    QPointer<EventListener> target;  // cleared on cancel: later callbacks post nothing
    std::vector<std::string> names;
    // The counts last delivered; queuing them again tells the client what to compare with.
    std::vector<unsigned char> block;
    Firebird::IAttachment* attachment = nullptr;
    Firebird::IEvents* events = nullptr;
    Firebird::IEventCallback* callback = nullptr;
    bool initial = true;
    bool cancelled = false;

    void queue();
    void deliver(const std::vector<unsigned char>& updated);
    void cancel();
};

namespace {

// Runs on a thread of the Firebird client: copies the counts and posts them to the listener's
// thread, nothing more.
class EventCallback final : public Firebird::IEventCallbackImpl<EventCallback, ThrowStatusWrapper> {
public:
    explicit EventCallback(std::weak_ptr<ListenerState> state) : state_(std::move(state)) {}

    void addRef() override { ++refs_; }
    int release() override
    {
        if (--refs_ == 0) {
            delete this;
            return 0;
        }
        return 1;
    }

    void eventCallbackFunction(unsigned length, const unsigned char* events) override
    {
        if (length == 0 || !events)
            return;
        auto state = state_.lock();
        if (!state)
            return;
        std::vector<unsigned char> copy(events, events + length);
        std::lock_guard lock(state->mutex);
        if (state->cancelled || !state->target)
            return;
        // Posted under the mutex, so cancel cannot clear the target between the check above and
        // this call.
        QMetaObject::invokeMethod(
            state->target.data(), [state, copy = std::move(copy)] { state->deliver(copy); }, Qt::QueuedConnection);
    }

private:
    // Starts at one for the reference that ListenerState holds and gives back in cancel.
    std::atomic<int> refs_{1};
    // Weak, because the state points to the callback as well and the client may keep the callback
    // longer than the state.
    std::weak_ptr<ListenerState> state_;
};

}  // namespace

// Queues the block again; the client may call back at once from its own thread, so no lock of
// ours is held while it runs.
void ListenerState::queue()
{
    Firebird::IEvents* queued = fb::call([&](ThrowStatusWrapper& st) {
        return attachment->queEvents(&st, callback, static_cast<unsigned>(block.size()), block.data());
    });
    Firebird::IEvents* stale = nullptr;
    {
        std::lock_guard lock(mutex);
        if (cancelled)
            stale = queued;
        else
            events = queued;
    }
    // A cancel that ran during queEvents could not see this request, so it is cancelled here
    // instead of being stored.
    if (stale) {
        try {
            fb::call([&](ThrowStatusWrapper& st) { stale->cancel(&st); });
        } catch (...) {
            // Only the failure path releases, since a successful cancel frees the interface
            // itself.
            stale->release();
        }
    }
}

void ListenerState::deliver(const std::vector<unsigned char>& updated)
{
    std::vector<std::pair<QString, int>> fired;
    {
        std::lock_guard lock(mutex);
        if (cancelled)
            return;
        // Counts are running totals: 3 before and 5 now means the signal carries 2.
        auto before = counts_of(block);
        auto after = counts_of(updated);
        if (!initial) {
            for (size_t i = 0; i < names.size() && i < before.size() && i < after.size(); ++i)
                if (after[i] > before[i])
                    fired.emplace_back(QString::fromStdString(names[i]), int(after[i] - before[i]));
        }
        initial = false;  // the first delivery only tells the counts as they stand
        block = updated;
        if (events) {
            events->release();  // it has fired; a new one is queued below
            events = nullptr;
        }
    }
    // Queued before the signals go out, with the new counts as the base, so events posted while
    // slots run are still reported.
    queue();
    for (const auto& [name, count] : fired) {
        // Read again for each event, because a slot may cancel or delete the listener.
        EventListener* t = target.data();
        if (t)
            emit t->event_received(name, count);
    }
}

void ListenerState::cancel()
{
    Firebird::IEvents* e = nullptr;
    Firebird::IEventCallback* cb = nullptr;
    {
        std::lock_guard lock(mutex);
        if (cancelled)
            return;
        cancelled = true;
        target = nullptr;
        e = std::exchange(events, nullptr);
        cb = std::exchange(callback, nullptr);
    }
    // Done outside the mutex: the callback takes it too, and a client waiting for that callback
    // would never return.
    if (e) {
        try {
            fb::call([&](ThrowStatusWrapper& st) { e->cancel(&st); });
        } catch (...) {
            e->release();
        }
    }
    if (cb)
        cb->release();  // the client holds its own reference while it may still call
}

struct EventListener::Impl {
    std::shared_ptr<ListenerState> state;
};

EventListener::EventListener(Database& db, std::vector<std::string> names, QObject* parent)
    : QObject(parent), impl_(std::make_shared<Impl>())
{
    auto state = std::make_shared<ListenerState>();
    state->target = this;
    state->names = std::move(names);
    state->block = event_block(state->names);
    state->attachment = attachment_of(db);
    state->callback = new EventCallback(state);
    impl_->state = state;
    {
        // Registered before the first queuing, so cancel_listeners can reach it; the entry is weak
        // and does not keep the state alive.
        std::lock_guard lock(db.impl().listeners_mutex);
        db.impl().listeners.push_back(state);
    }
    state->queue();
}

EventListener::~EventListener()
{
    cancel();
}

void EventListener::cancel()
{
    if (impl_ && impl_->state)
        impl_->state->cancel();
}

void Database::Impl::cancel_listeners()
{
    std::vector<std::shared_ptr<ListenerState>> alive;
    {
        std::lock_guard lock(listeners_mutex);
        for (auto& w : listeners)
            if (auto s = w.lock())
                alive.push_back(s);
        listeners.clear();
    }
    // Cancelled after listeners_mutex is free, so calls into the client do not hold up a listener
    // being added.
    for (auto& s : alive)
        s->cancel();
}

}  // namespace platform::db
