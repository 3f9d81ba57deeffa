#pragma once
// A small outside program for tests: a shell script that records its arguments and working folder
// in <folder>/record (count, folder, then one argument a line), waits while <folder>/flag exists,
// prints two lines, leaves <folder>/done and ends with exit code 7.
#include <QCoreApplication>
#include <QElapsedTimer>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

namespace tests {

struct Program_Nagrywajacy {
    std::filesystem::path folder;
    std::filesystem::path skrypt;

    explicit Program_Nagrywajacy(std::filesystem::path f, const std::string& nazwa = "nagrywa.sh")
        : folder(std::move(f)), skrypt(folder / nazwa)
    {
        std::filesystem::create_directories(folder);
        std::ofstream out(skrypt, std::ios::binary);
        const std::string d = folder.string();
        out << "#!/bin/sh\n"
            << "d='" << d << "'\n"
            << "{ echo \"$#\"; pwd; for a in \"$@\"; do printf '%s\\n' \"$a\"; done; } > \"$d/record.tmp\"\n"
            << "mv \"$d/record.tmp\" \"$d/record\"\n"
            << "while [ -e \"$d/flag\" ]; do sleep 0.02; done\n"
            << "echo 'line one'\n"
            << "echo 'line two'\n"
            << "touch \"$d/done\"\n"
            << "exit 7\n";
        out.close();
        std::filesystem::permissions(skrypt, std::filesystem::perms::owner_all | std::filesystem::perms::group_read |
                                                 std::filesystem::perms::others_read);
    }

    void Ustaw_Flage() const { std::ofstream(folder / "flag") << "x"; }
    void Zdejmij_Flage() const { std::filesystem::remove(folder / "flag"); }
    bool Zapisal() const { return std::filesystem::exists(folder / "record"); }
    bool Skonczyl() const { return std::filesystem::exists(folder / "done"); }

    // The lines of the record.
    std::vector<std::string> Zapis() const
    {
        std::ifstream in(folder / "record", std::ios::binary);
        std::vector<std::string> w;
        std::string l;
        while (std::getline(in, l))
            w.push_back(l);
        return w;
    }

    // Waits (processing events) until the condition holds; false after the limit.
    static bool Czekaj(const std::function<bool()>& warunek, int limit_ms = 10000)
    {
        QElapsedTimer t;
        t.start();
        while (!warunek()) {
            if (t.elapsed() > limit_ms)
                return false;
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        }
        return true;
    }
};

}  // namespace tests
