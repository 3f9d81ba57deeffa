/*
 * Runs a program as a child process through the launcher, with its standard output sent to a file,
 * and turns what it leaves behind into a result. The constructor of Proces starts the child and
 * the clock; Czekaj reaps it, stops the clock, then reads two files: the peak memory and the
 * output, whose "key=value" lines become the map that Liczba reads. Uruchom does both steps in one
 * call. A Proces owns its child, so one destroyed before Czekaj kills it.
 */
#include "bench/process.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <stdexcept>

extern char** environ;

namespace bench {

// Throws with the whole output in the message, so a failed measurement shows what it printed. A
// value that does not begin with a number makes std::stod throw as well.
double Wynik_Procesu::Liczba(const std::string& klucz) const
{
    const auto it = wartosci.find(klucz);
    if (it == wartosci.end())
        throw std::runtime_error("the measurement gave no " + klucz + "; its output:\n" + wyjscie);
    return std::stod(it->second);
}

namespace {

// The launcher beside this program's executable (bench/launch.cpp says why every child goes
// through it).
const std::string& Launcher()
{
    // Resolved once, on the first call. If the lambda throws, the static stays uninitialised and
    // the next call tries again.
    static const std::string l = [] {
        std::error_code ec;
        const auto ja = std::filesystem::read_symlink("/proc/self/exe", ec);
        if (ec)
            throw std::runtime_error("cannot find this program's own path: " + ec.message());
        const auto p = ja.parent_path() / "moxu_bench_launch";
        if (::access(p.c_str(), X_OK) != 0)
            throw std::runtime_error("the launcher " + p.string() + " is missing");
        return p.string();
    }();
    return l;
}

}  // namespace

Proces::Proces(const std::vector<std::string>& argv, const std::filesystem::path& wyjscie)
    : wyjscie_(wyjscie), plik_rss_(wyjscie.string() + ".rss")
{
    std::error_code ec;
    // A figure left by an earlier run with the same output path would otherwise be read as this
    // child's peak.
    std::filesystem::remove(plik_rss_, ec);
    std::vector<std::string> pelne{Launcher(), plik_rss_.string()};
    pelne.insert(pelne.end(), argv.begin(), argv.end());
    // These pointers lead into the strings of pelne, which must stay unchanged until posix_spawn
    // returns.
    std::vector<char*> a;
    for (const std::string& s : pelne)
        a.push_back(const_cast<char*>(s.c_str()));
    a.push_back(nullptr);
    posix_spawn_file_actions_t akcje;
    posix_spawn_file_actions_init(&akcje);
    posix_spawn_file_actions_addopen(&akcje, STDOUT_FILENO, wyjscie.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&akcje, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    start_ = std::chrono::steady_clock::now();
    const int rc = posix_spawn(&pid_, a[0], &akcje, nullptr, a.data(), environ);
    posix_spawn_file_actions_destroy(&akcje);
    if (rc != 0) {
        pid_ = -1;
        throw std::runtime_error("cannot start " + argv[0] + ": " + std::strerror(rc));
    }
}

Proces::Proces(Proces&& o) noexcept
    : pid_(o.pid_), wyjscie_(std::move(o.wyjscie_)), plik_rss_(std::move(o.plik_rss_)), start_(o.start_)
{
    // The moved-from object gives up the child; otherwise its destructor would kill it.
    o.pid_ = -1;
}

Proces::~Proces()
{
    if (pid_ > 0) {
        // Never left behind: a child that was not waited for is ended and reaped.
        ::kill(pid_, SIGKILL);
        int status = 0;
        ::waitpid(pid_, &status, 0);
    }
}

// Call it once per object, since it gives up the pid.
Wynik_Procesu Proces::Czekaj()
{
    Wynik_Procesu w;
    int status = 0;
    rusage u{};
    pid_t r;
    do {
        r = ::wait4(pid_, &status, 0, &u);
    } while (r < 0 && errno == EINTR);
    // Taken before the files are read, so that parsing is not part of the measured time.
    w.sekundy = std::chrono::duration<double>(std::chrono::steady_clock::now() - start_).count();
    // The child is reaped and its pid may be reused, so the destructor must not signal it.
    pid_ = -1;
    if (r > 0) {
        w.kod = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        // The launcher's own figure is its child's; wait4's would be the launcher's.
        std::ifstream rss(plik_rss_);
        if (!(rss >> w.rss_kb))
            w.rss_kb = 0;
    }
    std::ifstream we(wyjscie_);
    std::stringstream s;
    s << we.rdbuf();
    w.wyjscie = s.str();
    std::istringstream linie(w.wyjscie);
    // A line counts only when no space stands before its first "=": "sekundy=1.5" is kept, "total
    // time = 3" is not. A repeated key keeps its last value.
    for (std::string l; std::getline(linie, l);)
        if (const auto rowne = l.find('='); rowne != std::string::npos && l.find(' ') > rowne)
            w.wartosci[l.substr(0, rowne)] = l.substr(rowne + 1);
    return w;
}

Wynik_Procesu Uruchom(const std::vector<std::string>& argv, const std::filesystem::path& wyjscie)
{
    Proces p(argv, wyjscie);
    return p.Czekaj();
}

// Empty and relative PATH entries are passed over, which keeps the result absolute.
std::string Znajdz_Program(const std::string& nazwa)
{
    const char* path = std::getenv("PATH");
    std::istringstream s(path ? path : "/usr/bin:/bin");
    for (std::string d; std::getline(s, d, ':');) {
        if (d.empty() || d[0] != '/')
            continue;
        const std::filesystem::path p = std::filesystem::path(d) / nazwa;
        if (::access(p.c_str(), X_OK) == 0)
            return p.string();
    }
    return {};
}

long Szczyt_Pamieci_kB()
{
    // VmHWM is this address space's own peak; getrusage would also count the peak of the
    // process this one was started from.
    std::ifstream s("/proc/self/status");
    for (std::string linia; std::getline(s, linia);)
        if (linia.rfind("VmHWM:", 0) == 0)
            return std::stol(linia.substr(6));
    rusage u{};
    ::getrusage(RUSAGE_SELF, &u);
    return u.ru_maxrss;
}

}  // namespace bench
