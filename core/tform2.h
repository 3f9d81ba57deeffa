#pragma once
// TForm2: the dictionary menu, opened by the main window's "Zakładowe Plany Kont". Nine buttons
// (dictionary_menu.h); each hides the menu, opens its dictionary modally as a plain dictionary
// (the menu never sets the picker variables) and shows the menu again. A button whose window is
// not registered yet is disabled. Escape and "Wyjście" close the menu.
#include <QDialog>

#include <string_view>

class QPushButton;

namespace core {

class TDataModule1;

class TForm2 : public QDialog {
public:
    explicit TForm2(TDataModule1& dm, QWidget* rodzic = nullptr);

    QPushButton* Przycisk(std::string_view nazwa) const;

private:
    TDataModule1& dm_;
};

// Opens TForm2 modally over `rodzic` and frees it when it closes (the main window's entry).
void Otworz_TForm2(TDataModule1& dm, QWidget* rodzic);

}  // namespace core
