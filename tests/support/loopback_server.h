#pragma once
// The test servers of tests/support (ftp_server.py, http_server.py) run by Debian's python3 on
// 127.0.0.1 and a free port. Each records what it received in a file of the test's folder. A
// server that does not come up within ten seconds fails the test: network tests never skip. The
// server is stopped by the PID of the process started here.
#include "test_support.h"

#include <QProcess>
#include <QStringList>
#include <QThread>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace tests {

// A port of 127.0.0.1 that nothing listens on: one the system handed out and took back.
inline int Port_Bez_Serwera()
{
    const int s = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t n = sizeof a;
    int port = 0;
    if (::bind(s, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0 &&
        ::getsockname(s, reinterpret_cast<sockaddr*>(&a), &n) == 0)
        port = ntohs(a.sin_port);
    ::close(s);
    return port;
}

class Serwer_Na_Petli {
public:
    // `skrypt`: "ftp_server.py" or "http_server.py"; `argumenty` without --record and --port-file.
    Serwer_Na_Petli(const std::string& skrypt, const std::vector<std::string>& argumenty)
        : folder_(fresh_folder("serwer")), zapis_(folder_ / "record")
    {
        const auto plik_portu = folder_ / "port";
        QStringList a;
        a << QString::fromStdString((source_dir() / "tests" / "support" / skrypt).string());
        for (const auto& x : argumenty)
            a << QString::fromStdString(x);
        a << "--record" << QString::fromStdString(zapis_.string()) << "--port-file"
          << QString::fromStdString(plik_portu.string());
        proces_.setProgram("/usr/bin/python3");
        proces_.setArguments(a);
        proces_.setProcessChannelMode(QProcess::ForwardedChannels);
        proces_.start();
        if (!proces_.waitForStarted(10000)) {
            ADD_FAILURE() << "the test server " << skrypt << " did not start";
            return;
        }
        const auto koniec = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (std::chrono::steady_clock::now() < koniec) {
            std::ifstream in(plik_portu);
            if (in >> port_)
                return;
            if (proces_.state() == QProcess::NotRunning)
                break;
            QThread::msleep(20);
        }
        port_ = 0;
        ADD_FAILURE() << "the test server " << skrypt << " did not come up";
    }
    ~Serwer_Na_Petli()
    {
        if (proces_.state() != QProcess::NotRunning) {
            proces_.kill();
            proces_.waitForFinished(5000);
        }
    }
    Serwer_Na_Petli(const Serwer_Na_Petli&) = delete;
    Serwer_Na_Petli& operator=(const Serwer_Na_Petli&) = delete;

    int port() const { return port_; }
    bool dziala() const { return port_ > 0; }
    // What the server recorded so far, one line each.
    std::vector<std::string> zapis() const
    {
        std::vector<std::string> linie;
        std::ifstream in(zapis_);
        for (std::string l; std::getline(in, l);)
            linie.push_back(l);
        return linie;
    }

private:
    std::filesystem::path folder_;
    std::filesystem::path zapis_;
    QProcess proces_;
    int port_ = 0;
};

}  // namespace tests
