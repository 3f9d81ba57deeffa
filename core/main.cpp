// The accounting program MOXU. The data module comes first and does the whole start-up (settings,
// login, the locks of other programs, the connection count, the operator); only a running start
// gets the main window. A refused start ends with status 1, its reason already shown.
#include "core/data_module.h"
#include "core/main_window.h"
#include "core/message_service.h"
#include "core/wheel_filter.h"
#include "platform/db/db.h"
#include "platform/os/program_folder.h"

#include <QApplication>

#include <exception>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName("MOXU");

    int wynik = 1;
    try {
        platform::db::prepare_firebird(platform::os::program_folder());
    } catch (const std::exception& e) {
        core::Pokaz_Blad(e.what());
        return wynik;
    }
    {
        core::TDataModule1 dm;
        if (dm.DataModuleCreate() == core::Wynik_Startu::Dziala) {
            core::Filtr_Kolka kolko;
            app.installEventFilter(&kolko);
            core::TForm1 okno(dm);
            okno.show();
            wynik = app.exec();
        }
    }
    platform::db::shutdown_firebird();
    return wynik;
}
