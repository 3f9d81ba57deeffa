#pragma once
// The frame of the three budget menus (expenditures TForm44, revenues TForm48, costs TForm75): a
// column of buttons, each of which may set the shared analysis mode Tryb_Analizy and then opens
// its window through the budget registry (budget_windows.h); the menu stays visible under the
// window. "Wyjście" and Esc close the menu. The menus hold no data of their own.
#include "budget_expenditures/budget_windows.h"

#include <QDialog>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

class QPushButton;

namespace budget_expenditures {

struct Przycisk_Menu_Budzetu {
    enum class Akcja { Okno, Pomoc, Wyjscie, Nieczynny };
    std::string_view nazwa;   // objectName
    std::string_view napis;   // caption
    Akcja akcja = Akcja::Okno;
    std::optional<Okno_Budzetu> okno;
    std::string_view tryb;    // "A", "S", or empty: Tryb_Analizy stays as it is
    std::string_view podpowiedz = {};
};

class Menu_Budzetu : public QDialog {
    Q_OBJECT
public:
    QPushButton* Przycisk(std::string_view nazwa) const;
    const std::vector<Przycisk_Menu_Budzetu>& Przyciski() const { return przyciski_; }
    // A button's work (also what its click does).
    void Nacisnij(const Przycisk_Menu_Budzetu& przycisk);

protected:
    Menu_Budzetu(core::TDataModule1& dm, std::string_view nazwa, const std::string& tytul,
                 std::vector<Przycisk_Menu_Budzetu> przyciski, QWidget* rodzic);

    core::TDataModule1& dm_;

private:
    std::vector<Przycisk_Menu_Budzetu> przyciski_;
};

// The name of the system month and the year after a title padded to 65 characters, as the
// expenditures and revenues menus show them: "<tytuł>...Marzec 2024".
std::string Tytul_Menu_Budzetu(std::string_view tytul, int miesiac_ksiegowy, int rok_ksiegowy);

}  // namespace budget_expenditures
