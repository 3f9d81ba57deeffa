#pragma once
// Database events (POST_EVENT) delivered on the Qt UI thread.
#include <QObject>
#include <QString>

#include <memory>
#include <string>
#include <vector>

namespace platform::db {

class Database;

// Listens on its own registration of the attachment. The Firebird callback only copies the counts
// and posts them to the thread that owns the listener; the signal then carries how many times the
// event was posted (and committed) since the previous delivery.
class EventListener : public QObject {
    Q_OBJECT
public:
    EventListener(Database& db, std::vector<std::string> names, QObject* parent = nullptr);
    ~EventListener() override;  // cancels first; never races a callback
    void cancel();

signals:
    void event_received(const QString& name, int count);

public:
    struct Impl;

private:
    std::shared_ptr<Impl> impl_;
};

}  // namespace platform::db
