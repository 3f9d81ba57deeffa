#pragma once
// TForm1: the main window, alive for the whole run. Its caption shows the unit and the system
// month; one button per module hides it, opens the module's window modally and shows it again.
// It writes the start and the end of the program to the activity log, lowers the connection count
// when the program ends, and holds the technical functions' flag while an operator is inside.
// What it shows is decided in main_window_buttons.h.
#include "core/main_window_buttons.h"

#include <QMainWindow>

#include <string_view>

class QPushButton;

namespace core {

class TDataModule1;

class TForm1 : public QMainWindow {
    Q_OBJECT
public:
    // Creation: caption, buttons, the log writer Log_Programu and "Uruchomienie aplikacji".
    explicit TForm1(TDataModule1& dm, QWidget* parent = nullptr);

    // Rebuilds the caption from the shared state (the calendar calls it after a change of month).
    void Odswiez_Tytul();
    // Enables the buttons by the module switches (on every show).
    void Ustaw_Przyciski();

    QPushButton* Przycisk(std::string_view nazwa) const;

protected:
    void showEvent(QShowEvent* zdarzenie) override;
    void keyPressEvent(QKeyEvent* zdarzenie) override;
    // The end of the program: "Zamknięcie aplikacji" logged, the connection count lowered.
    void closeEvent(QCloseEvent* zdarzenie) override;

private:
    void Nacisnieto(const Przycisk_Glowny& p);
    void Otworz_Modul(const Przycisk_Glowny& p);
    void Funkcje_Techniczne();
    void Koniec_Programu();
    void O_Programie();
    void Dopisz_Do_Logu(std::string_view tekst);

    TDataModule1& dm_;
    bool zakonczony_ = false;
};

}  // namespace core
