// equandel-host: loads the e-declaration plug-in and shows its toolbar over fixture declarations.
//   equandel-host [--protected] [--module PATH] [DOCUMENT.xml]
// --protected: the sandbox answers that the host runs in protected mode.
// --module: the plug-in to load (default: the one built beside this program).
#include "plugin/host/host.h"
#include "plugin/host/host_main_window.h"

#include <QApplication>
#include <QStringList>

#include <cstdio>
#include <string>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    eqhost::Host_Configuration konfiguracja;
    std::string modul = EQUANDEL_MODULE_DEFAULT;
    std::string dokument;
    const QStringList argumenty = QApplication::arguments();
    for (qsizetype i = 1; i < argumenty.size(); ++i) {
        const QString& a = argumenty[i];
        if (a == QLatin1String("--protected")) {
            konfiguracja.protected_mode = true;
        } else if (a == QLatin1String("--module") && i + 1 < argumenty.size()) {
            modul = argumenty[++i].toStdString();
        } else if (a.startsWith(QLatin1String("--"))) {
            std::fprintf(stderr, "equandel-host [--protected] [--module PATH] [DOCUMENT.xml]\n");
            return 2;
        } else {
            dokument = a.toStdString();
        }
    }
    eqhost::Host host(konfiguracja);
    eqhost::HostMainWindow okno(host);
    host.Load_Module(modul);
    if (!dokument.empty())
        okno.Open(dokument);
    okno.Refresh();
    okno.show();
    const int wynik = app.exec();
    host.Unload();
    return wynik;
}
