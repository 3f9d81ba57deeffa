#pragma once
// SIGTERM and SIGINT as an orderly end. The database client installs handlers of its own that
// only refuse further calls, so without this a program with an open connection would ignore a
// desktop logout or `kill`. The handler only writes a byte to a pipe; `on_stop` runs later on
// the Qt UI thread, where ending the event loops and the connection is safe.
#include <QObject>

#include <functional>

namespace platform::os {

// Installs (or re-installs, taking the signals back from whoever set them since) the handlers.
// Call it after the first database connection is open.
void handle_stop_signals(QObject* context, std::function<void(int signal)> on_stop);
// Takes the signals back for the handlers installed before (after a further connection has been
// opened, whose client set its own); does nothing when none were installed.
void reclaim_stop_signals();

}  // namespace platform::os
