#pragma once
// Running the program's measurements and the reference tools as child processes: each gets a
// fresh address space, started through the small launcher (bench/launch.cpp), so its peak
// resident memory is its own.
#include <sys/types.h>

#include <chrono>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace bench {

struct Wynik_Procesu {
    int kod = -1;             // exit code; -1 when killed by a signal or not started
    double sekundy = 0;       // wall time from start to end
    long rss_kb = 0;          // peak resident set of the child
    std::map<std::string, std::string> wartosci;  // "key=value" lines of its standard output
    std::string wyjscie;      // its standard output

    double Liczba(const std::string& klucz) const;  // a value as a number; throws when missing
};

class Proces {
public:
    // Starts argv[0] (a path, never looked up in PATH) with standard output to `wyjscie`, through
    // the launcher beside this program.
    Proces(const std::vector<std::string>& argv, const std::filesystem::path& wyjscie);
    Proces(Proces&&) noexcept;
    ~Proces();
    // Waits for the end and reads the output.
    Wynik_Procesu Czekaj();
    pid_t pid() const { return pid_; }

private:
    pid_t pid_ = -1;
    std::filesystem::path wyjscie_;
    std::filesystem::path plik_rss_;  // the launcher writes the child's peak here
    std::chrono::steady_clock::time_point start_;
};

Wynik_Procesu Uruchom(const std::vector<std::string>& argv, const std::filesystem::path& wyjscie);

// The absolute path of a program found in PATH, or empty.
std::string Znajdz_Program(const std::string& nazwa);

// Peak resident memory of this process, in kB.
long Szczyt_Pamieci_kB();

}  // namespace bench
