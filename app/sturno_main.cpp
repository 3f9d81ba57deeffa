// Sturno, the administration tool of the accounting database. The data module comes first (the
// settings, the administrator's login, the connection); a refused or cancelled login ends the
// program with status 1, its reason already shown. A database that cannot be opened still gets
// the window, so that its folder can be corrected.
#include "admin_tool/main_dm.h"
#include "admin_tool/main_form.h"
#include "core/message_service.h"
#include "core/qt_translations.h"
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
    QApplication::setApplicationName("Sturno");
    core::Wczytaj_Tlumaczenia_Qt(&app);

    int wynik = 1;
    try {
        // The accounting program's folder and Firebird root: both programs of one user share the
        // lock folder and so open the one embedded file side by side.
        platform::db::prepare_firebird(platform::os::program_folder());
    } catch (const std::exception& e) {
        core::Pokaz_Blad(e.what(), admin_tool::Tytul_Sturno);
        return wynik;
    }
    {
        admin_tool::TMainDm dm;
        if (dm.DataModuleCreate() == admin_tool::Wynik_Startu::Dziala) {
            admin_tool::TMainForm okno(dm);
            // A stop signal (logout, kill) ends the tool in order: every open dialog is rejected
            // and the main window closes, writing setup.ini as at every close. A run in progress
            // ends first (the window refuses to close meanwhile), so the timer tries again.
            platform::os::handle_stop_signals(&app, [&](int signal) {
                auto end_all = [signal, &okno] {
                    for (QWidget* w : QApplication::topLevelWidgets())
                        if (auto* dialog = qobject_cast<QDialog*>(w); dialog && dialog->isVisible())
                            dialog->reject();
                    if (okno.close())
                        QApplication::exit(128 + signal);
                };
                end_all();
                auto* again = new QTimer(&app);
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
