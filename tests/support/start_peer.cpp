// One more accounting program for tests of many programs on one database: the whole start-up of
// the program with a scripted login, and its end as the main window and the program entry do it.
//   start_peer FOLDER LOGIN PASSWORD cycles N   start and end N times; prints "done N" when every
//                                               start ran, else "refused <message>" and exits 4
//   start_peer FOLDER LOGIN PASSWORD hold MS    start; prints "running LP" or "refused <message>";
//                                               a running program stays MS milliseconds, then ends
// FOLDER is the program folder (its setup.ini names the database). Exit 2 on bad arguments.
#include "core/data_module.h"
#include "core/message_service.h"
#include "platform/db/db.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QThread>

#include <iostream>
#include <string>

namespace {

// One start; on success the module is left running.
bool Start(core::TDataModule1& dm, const std::string& login, const std::string& haslo, std::string* odmowa)
{
    core::Skrypt_Komunikatow skrypt;
    skrypt.Zaloguj(login, haslo);
    if (dm.DataModuleCreate() == core::Wynik_Startu::Dziala)
        return true;
    *odmowa = skrypt.Pokazane().empty() ? std::string("?") : skrypt.Pokazane().back().tekst;
    return false;
}

void Koniec(core::TDataModule1& dm)
{
    dm.Zapisz_Licz_OS(-1);
    dm.DataModuleDestroy();
}

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    if (argc != 6) {
        std::cerr << "usage: start_peer FOLDER LOGIN PASSWORD cycles N | hold MS\n";
        return 2;
    }
    const std::string folder = argv[1], login = argv[2], haslo = argv[3], polecenie = argv[4];
    const int n = std::stoi(argv[5]);
    int wynik = 0;
    try {
        platform::db::prepare_firebird(folder);
        if (polecenie == "cycles") {
            for (int i = 0; i < n && wynik == 0; ++i) {
                core::TDataModule1 dm(folder);
                std::string odmowa;
                if (!Start(dm, login, haslo, &odmowa)) {
                    std::cout << "refused " << odmowa << std::endl;
                    wynik = 4;
                } else {
                    Koniec(dm);
                }
            }
            if (wynik == 0)
                std::cout << "done " << n << std::endl;
        } else if (polecenie == "hold") {
            core::TDataModule1 dm(folder);
            std::string odmowa;
            if (Start(dm, login, haslo, &odmowa)) {
                std::cout << "running " << dm.Stan().Numer_Operatora << std::endl;
                QElapsedTimer zegar;
                zegar.start();
                while (zegar.elapsed() < n) {
                    QCoreApplication::processEvents();
                    QThread::msleep(10);
                }
                Koniec(dm);
            } else {
                std::cout << "refused " << odmowa << std::endl;
            }
        } else {
            std::cerr << "unknown command\n";
            wynik = 2;
        }
    } catch (const std::exception& e) {
        std::cout << "error: " << e.what() << std::endl;
        wynik = 3;
    }
    platform::db::shutdown_firebird();
    return wynik;
}
