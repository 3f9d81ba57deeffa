/*
 * Gives tests their work folders, throwaway databases, a Firebird server and helper processes.
 * Folders lie under the program folder and are numbered by one counter. The server is found or
 * started on the first call of test_server and kept for the process, with server_mutex guarding
 * that state. A server started here has to be ended with stop_own_server after the last test that
 * uses it.
 */
#include "test_support.h"

#include "platform/os/program_folder.h"

#include <QProcess>

#include <linux/capability.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <exception>
#include <thread>
#include <QStringList>

#include <arpa/inet.h>
#include <atomic>
#include <cstdlib>
#include <fstream>
#include <mutex>
#include <netinet/in.h>
#include <optional>
#include <sys/socket.h>
#include <unistd.h>


namespace fs = std::filesystem;
using platform::db::ConnectParams;
using platform::db::Database;

namespace tests {
namespace {

std::atomic<int> folder_counter{0};
std::optional<TestServer> server;
// Empty unless this process started the server itself, which is how stop_own_server knows whether
// there is anything to stop.
fs::path own_server_dir;
std::mutex server_mutex;

// Tries the loopback ports from 3051 to 3998 by binding each, and closes the socket at once so
// that the server can take the port.
int free_port()
{
    for (int port = 3051; port < 3999; ++port) {
        int s = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_port = htons(uint16_t(port));
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        bool ok = ::bind(s, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0;
        ::close(s);
        if (ok)
            return port;
    }
    throw std::runtime_error("no free port for a test server");
}

std::string read_first_line(const fs::path& file)
{
    std::ifstream in(file);
    std::string line;
    std::getline(in, line);
    return line;
}

}  // namespace

fs::path program_folder()
{
    return platform::os::program_folder();
}

// The counter is shared by all hints, so a first call with "blank" gives blank-1 and a next one
// with "serwer" gives serwer-2.
fs::path fresh_folder(const std::string& hint)
{
    fs::path p = program_folder() / "work" / (hint + "-" + std::to_string(++folder_counter));
    fs::create_directories(p);
    return p;
}

fs::path source_dir()
{
    // A variable that is set but empty counts as not set.
    if (const char* s = std::getenv("MOXU_SOURCE_DIR"); s && *s)
        return s;
    return MOXU_SOURCE_DIR_DEFAULT;
}

fs::path fixture(const std::string& relative)
{
    return source_dir() / "tests" / "fixtures" / relative;
}

// Returns an empty path when there is no such folder beside the source tree, so callers must check
// for that.
fs::path shared_dir()
{
    fs::path p = source_dir().parent_path() / "shared";
    return fs::is_directory(p) ? p : fs::path();
}

std::unique_ptr<Database> blank_database(fs::path* file)
{
    fs::path f = fresh_folder("blank") / "blank.fdb";
    if (file)
        *file = f;
    ConnectParams p;
    p.name = f.string();
    // Skips forced disk writes, which a throwaway file can do without.
    p.force_writes = false;
    return Database::create(p);
}

std::string TestServer::database_name(const fs::path& file) const
{
    // The server process has its own working folder, so a relative path would not name the same
    // file there.
    return address() + ":" + fs::absolute(file).string();
}

const TestServer& test_server()
{
    std::lock_guard lock(server_mutex);
    if (server)
        return *server;
    const char* host = std::getenv("MOXU_TEST_FB_HOST");
    const char* port = std::getenv("MOXU_TEST_FB_PORT");
    const char* password = std::getenv("MOXU_TEST_FB_PASSWORD");
    // The password only has to be set and may be empty; host and port need a value.
    if (host && *host && port && *port && password) {
        server = TestServer{host, std::atoi(port), password};
        return *server;
    }
    // No server from the test command: start one of our own for this process.
    fs::path dir = program_folder() / "fbserver";
    int p = free_port();
    QProcess proc;
    // Merges the script's error output into what the exception below reports.
    proc.setProcessChannelMode(QProcess::MergedChannels);
    proc.start("bash", {MOXU_FBSERVER_SCRIPT, "start", QString::fromStdString(dir.string()), QString::number(p)});
    if (!proc.waitForFinished(60000) || proc.exitCode() != 0)
        throw std::runtime_error("cannot start a Firebird server for the tests: " + proc.readAll().toStdString());
    own_server_dir = dir;
    server = TestServer{"127.0.0.1", p, read_first_line(dir / "sysdba.password")};
    return *server;
}

void stop_own_server()
{
    std::lock_guard lock(server_mutex);
    // A server named by the environment leaves the folder empty and so keeps running.
    if (own_server_dir.empty())
        return;
    QProcess proc;
    proc.start("bash", {MOXU_FBSERVER_SCRIPT, "stop", QString::fromStdString(own_server_dir.string())});
    proc.waitForFinished(30000);
    own_server_dir.clear();
}

// Lets root see permission errors as an ordinary user would. Linux keeps capabilities per thread,
// so the body runs in a thread of its own and the caller keeps its rights.
void without_dac_override(const std::function<void()>& body)
{
    std::exception_ptr blad;
    std::thread t([&] {
        if (::geteuid() == 0) {
            __user_cap_header_struct hdr{_LINUX_CAPABILITY_VERSION_3, 0};
            __user_cap_data_struct data[2]{};
            if (::syscall(SYS_capget, &hdr, data) == 0) {
                for (int cap : {CAP_DAC_OVERRIDE, CAP_DAC_READ_SEARCH, CAP_FOWNER})
                    data[cap / 32].effective &= ~(1u << (cap % 32));
                ::syscall(SYS_capset, &hdr, data);
            }
        }
        try {
            body();
        } catch (...) {
            // An exception leaving a thread's function would end the program, so it is carried
            // over and thrown again after the join.
            blad = std::current_exception();
        }
    });
    t.join();
    if (blad)
        std::rethrow_exception(blad);
}

// Returns the peer's exit code, or -1 when it did not finish in time; the output then holds what
// was printed so far and a marker.
int run_peer(const std::vector<std::string>& args, std::string* output, int timeout_ms, const std::string& password)
{
    QStringList list;
    for (const auto& a : args)
        list << QString::fromStdString(a);
    QProcess proc;
    if (!password.empty()) {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("MOXU_PEER_PASSWORD", QString::fromStdString(password));
        proc.setProcessEnvironment(env);
    }
    proc.setProcessChannelMode(QProcess::SeparateChannels);
    proc.start(MOXU_PEER_PROGRAM, list);
    if (!proc.waitForFinished(timeout_ms)) {
        proc.kill();
        // Waits for the killed process to end before its remaining output is read.
        proc.waitForFinished();
        if (output)
            *output = proc.readAllStandardOutput().toStdString() + "[peer timed out]";
        return -1;
    }
    if (output)
        *output = proc.readAllStandardOutput().toStdString();
    return proc.exitCode();
}

platform::db::ConnectParams file_params(const std::filesystem::path& file)
{
    platform::db::ConnectParams params;
    params.name = file.string();
    return params;
}

}  // namespace tests
