// A second program for tests of two processes on one database.
//   peer FOLDER DATABASE exec SQL      run one statement, commit, print "ok"
//   peer FOLDER DATABASE query SQL     print each row, fields joined by "|"
//   peer FOLDER DATABASE listen NAME MS wait for an event, print "event NAME COUNT"
// A server's password comes from MOXU_PEER_PASSWORD (a command line is shown to every user).
// A database error prints "error: <text>" and exits with 3.
#include "platform/db/db.h"
#include "platform/db/event_listener.h"

#include <cstdlib>
#include <QCoreApplication>
#include <QTimer>

#include <cstdio>
#include <iostream>
#include <string>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    if (argc < 5) {
        std::cerr << "usage: peer FOLDER DATABASE exec|query|listen ...\n";
        return 2;
    }
    int a = 1;
    std::string folder = argv[a++];
    platform::db::ConnectParams params;
    params.name = argv[a++];
    if (const char* h = std::getenv("MOXU_PEER_PASSWORD"))
        params.password = h;
    std::string command = a < argc ? argv[a++] : "";
    try {
        platform::db::prepare_firebird(folder);
        auto db = platform::db::Database::attach(params);
        if (command == "exec" && a < argc) {
            platform::db::Transaction tr(*db);
            tr.execute(argv[a]);
            tr.commit();
            std::cout << "ok" << std::endl;
        } else if (command == "query" && a < argc) {
            platform::db::Transaction tr(*db);
            auto rows = tr.query(argv[a]);
            while (rows.next()) {
                for (int i = 0; i < rows.column_count(); ++i)
                    std::cout << (i ? "|" : "") << rows[i].text();
                std::cout << "\n";
            }
            tr.commit();
            std::cout.flush();
        } else if (command == "listen" && a + 1 < argc) {
            platform::db::EventListener listener(*db, {argv[a]});
            QObject::connect(&listener, &platform::db::EventListener::event_received, [&](const QString& name, int count) {
                std::cout << "event " << name.toStdString() << " " << count << std::endl;
                app.quit();
            });
            std::cout << "listening" << std::endl;
            QTimer::singleShot(std::stoi(argv[a + 1]), [&] {
                std::cout << "timeout" << std::endl;
                app.quit();
            });
            app.exec();
        } else {
            std::cerr << "unknown command\n";
            return 2;
        }
        db->detach();
        platform::db::shutdown_firebird();
    } catch (const std::exception& e) {
        std::cout << "error: " << e.what() << std::endl;
        return 3;
    }
    return 0;
}
