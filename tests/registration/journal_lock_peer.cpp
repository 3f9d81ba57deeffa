// A second program for the tests of two programs taking one journal's lock:
//   journal_lock_peer FOLDER DATABASE TYPE ACCOUNT
// A server's password comes from MOXU_PEER_PASSWORD (a command line is shown to every user).
// Reads commands from standard input, one per line:
//   open     opens the journal (Otworz_Dziennik); while its menu is "open" prints "held" and
//            waits for "release", then prints "released"; a refusal prints "refused " + the
//            message shown
//   quit     ends the program
// A database error prints "error: <text>" and exits with 3.
#include "core/message_service.h"
#include "core/shared_state.h"
#include "platform/db/db.h"
#include "registration/journal_lock.h"

#include <cstdlib>
#include <QCoreApplication>

#include <iostream>
#include <string>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    if (argc < 5) {
        std::cerr << "usage: journal_lock_peer FOLDER DATABASE TYPE ACCOUNT\n";
        return 2;
    }
    int a = 1;
    const std::string folder = argv[a++];
    platform::db::ConnectParams params;
    params.name = argv[a++];
    if (const char* h = std::getenv("MOXU_PEER_PASSWORD"))
        params.password = h;
    if (a + 1 >= argc) {
        std::cerr << "missing TYPE ACCOUNT\n";
        return 2;
    }
    core::Stan_Wspolny stan;
    const std::string typ = argv[a];
    const std::string konto = argv[a + 1];
    try {
        platform::db::prepare_firebird(folder);
        auto db = platform::db::Database::attach(params);
        std::cout << "ready" << std::endl;
        std::string polecenie;
        while (std::getline(std::cin, polecenie)) {
            if (polecenie == "quit")
                break;
            if (polecenie != "open")
                continue;
            stan.Typ_Dziennika = typ;
            stan.Konto_Biezace = konto;
            core::Skrypt_Komunikatow skrypt;
            const bool otwarty = registration::Otworz_Dziennik(*db, stan, [] {
                std::cout << "held" << std::endl;
                std::string zwolnij;
                while (std::getline(std::cin, zwolnij) && zwolnij != "release") {
                }
            });
            if (otwarty) {
                std::cout << "released" << std::endl;
            } else {
                std::string teksty;
                for (const auto& t : skrypt.Teksty())
                    teksty += t;
                std::cout << "refused " << teksty << std::endl;
            }
        }
        db->detach();
        platform::db::shutdown_firebird();
    } catch (const std::exception& e) {
        std::cout << "error: " << e.what() << std::endl;
        return 3;
    }
    return 0;
}
