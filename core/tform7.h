#pragma once
// TForm7: the technical functions menu. Fifteen buttons (technical_menu.h), each opening one
// window through the registry of technical windows after its rights check, or starting the
// support sender; "Wyjście" and Esc close it. The menu hides itself while a window runs (except
// the turnover control and the reindexing) and gives the focus back to "Baza Danych Systemu"
// whenever it becomes active. It never touches the flag ftech: the main window holds it.
#include "core/technical_menu.h"

#include <QDialog>

#include <string_view>

class QPushButton;

namespace core {

class TDataModule1;

class TForm7 : public QDialog {
    Q_OBJECT
public:
    explicit TForm7(TDataModule1& dm, QWidget* rodzic = nullptr);

    QPushButton* Przycisk(std::string_view nazwa) const;
    // Rebuilds the caption from the shared state (the calendar calls it after moving the month).
    void Odswiez_Tytul();
    // What a button does: the rights check, then its window, the exit or the outside program.
    void Wykonaj(const Przycisk_Techniczny& przycisk);

protected:
    bool event(QEvent* zdarzenie) override;
    void showEvent(QShowEvent* zdarzenie) override;

private:
    void Otworz(Okno_Techniczne okno);
    void Fokus_Na_Pierwszy();

    TDataModule1& dm_;
    QPushButton* BitBtn1 = nullptr;
};

// Opens TForm7 modally over `rodzic` and frees it (the main window's "Funkcje Techniczne").
void Otworz_TForm7(TDataModule1& dm, QWidget* rodzic);

}  // namespace core
