#pragma once
// The host's main window "equandel-host": the menu "Plik", one toolbar per host toolbar with the
// plug-in's buttons, the active document's name and form fields, and a status line.
#include <QMainWindow>

#include <map>
#include <string>

class QLabel;
class QTableWidget;
class QToolButton;

namespace eqhost {

class Host;
struct Host_Button;

class HostMainWindow : public QMainWindow {
    Q_OBJECT
public:
    explicit HostMainWindow(Host& host, QWidget* parent = nullptr);
    ~HostMainWindow() override;

    // The fixture document at `path`; a document that cannot be read is refused with its reason.
    bool Open(const std::string& path);
    // Rebuilds the toolbars, the buttons' enabled state, the document view and the status line.
    void Refresh();

private:
    void otworz_z_menu();
    void pokaz_paski();
    void pokaz_dokument();
    void ustaw_wlaczenie();

    Host& host_;
    QLabel* plik_;
    QTableWidget* pola_;
    QLabel* status_;
    std::map<QToolButton*, Host_Button*> przyciski_;
};

}  // namespace eqhost
