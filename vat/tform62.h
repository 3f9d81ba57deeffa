#pragma once
// TForm62 "Rejestry VAT": the VAT module's menu, opened by the main window's "System Rejestry
// VAT". Its buttons (vat_menu.h) open the register view, the VAT-7 worksheet and the yearly card
// modally over the menu, which stays visible behind them; a button whose window is not registered
// is disabled, and "Struktura Sprzedaży" always is. "Wyjście" and Esc close the menu.
#include "vat/vat_menu.h"

#include <QDialog>

#include <string_view>

class QPushButton;

namespace core {
class TDataModule1;
}

namespace vat {

class TForm62 : public QDialog {
public:
    explicit TForm62(core::TDataModule1& dm, QWidget* rodzic = nullptr);

    QPushButton* Przycisk(std::string_view nazwa) const;
    // The button's action: the registered window, if any.
    void Otworz(Okno_VAT okno);

private:
    core::TDataModule1& dm_;
};

// The main window's "System Rejestry VAT": TForm62 shown modally over `rodzic` and freed.
void Otworz_TForm62(core::TDataModule1& dm, QWidget* rodzic);

}  // namespace vat
