// The accounting program MOXU. The data module comes first and does the whole start-up (settings,
// login, the locks of other programs, the connection count, the operator); only a running start
// gets the main window. A refused start ends with status 1, its reason already shown.
#include "app/program_windows.h"
#include "core/data_module.h"
#include "core/main_window.h"
#include "core/message_service.h"
#include "core/qt_translations.h"
#include "core/report_layouts.h"
#include "core/window_factories.h"
#include "core/wheel_filter.h"
#include "platform/db/db.h"
#include "platform/os/program_folder.h"
#include "platform/os/stop_signals.h"

#include <QApplication>
#include <QDialog>
#include <QTimer>

#include <exception>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName("MOXU");
    core::Wczytaj_Tlumaczenia_Qt(&app);

    int wynik = 1;
    try {
        platform::db::prepare_firebird(platform::os::program_folder());
        core::Uzupelnij_Raporty(platform::os::program_folder());
    } catch (const std::exception& e) {
        core::Pokaz_Blad(e.what());
        return wynik;
    }
    app::Zarejestruj_Okna_Programu();
    {
        core::TDataModule1 dm;
        if (dm.DataModuleCreate() == core::Wynik_Startu::Dziala) {
            core::Filtr_Kolka kolko;
            app.installEventFilter(&kolko);
            core::TForm1 okno(dm);
            // A stop signal (logout, kill) ends the program as "Koniec programu" does, without the
            // question: every open dialog is rejected, the main window closes (log line, count
            // lowered) and the data module takes the operator row away.
            platform::os::handle_stop_signals(&app, [&](int signal) {
                auto end_all = [signal, &okno] {
                    for (QWidget* w : QApplication::topLevelWidgets())
                        if (auto* dialog = qobject_cast<QDialog*>(w); dialog && dialog->isVisible())
                            dialog->reject();
                    okno.close();
                    QApplication::exit(128 + signal);
                };
                end_all();
                auto* again = new QTimer(&app);  // a dialog opened meanwhile ends too
                QObject::connect(again, &QTimer::timeout, end_all);
                again->start(50);
            });
            okno.show();
            wynik = app.exec();
        }
    }
    platform::db::shutdown_firebird();
    return wynik;
}
