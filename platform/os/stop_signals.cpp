/*
 * Turns SIGTERM and SIGINT into calls from the Qt event loop: the handler writes the signal number
 * into a socket pair, and a notifier on the other end reads it and calls on_stop.
 */
#include "platform/os/stop_signals.h"

#include <QSocketNotifier>

#include <csignal>
#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>

namespace platform::os {
namespace {

int pipe_fds[2] = {-1, -1};

extern "C" void on_signal(int signal)
{
    const unsigned char byte = static_cast<unsigned char>(signal);
    // A handler may call write(); the non-blocking socket drops the byte rather than hang when it
    // is full.
    [[maybe_unused]] ssize_t n = ::write(pipe_fds[1], &byte, 1);
}

}  // namespace

void handle_stop_signals(QObject* context, std::function<void(int)> on_stop)
{
    if (pipe_fds[0] < 0) {
        if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0, pipe_fds) != 0)
            return;
    }
    auto* notifier = new QSocketNotifier(pipe_fds[0], QSocketNotifier::Read, context);
    QObject::connect(notifier, &QSocketNotifier::activated, context, [on_stop = std::move(on_stop)] {
        unsigned char byte = 0;
        // Empties the socket, since several signals may be waiting behind one activation.
        while (::read(pipe_fds[0], &byte, 1) == 1)
            on_stop(byte);
    });
    reclaim_stop_signals();
}

void reclaim_stop_signals()
{
    if (pipe_fds[0] < 0)
        return;
    struct sigaction action {};
    action.sa_handler = on_signal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    ::sigaction(SIGTERM, &action, nullptr);
    ::sigaction(SIGINT, &action, nullptr);
}

}  // namespace platform::os
